#pragma once

#include <cstdint>
#include <memory>

#include "core/UiCore/Widgets/common_dialog.h"

namespace norva::mt5 {
class DealResultRsp;
}
namespace norva::pylon::uicore {
class CLabel;
class CPushButton;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The requote question ("报价更新"): whether to accept the dealer's new price and place the order
// again. exec gives 40099 (确认), 40098 (取消) or 101 (the close button); only 40099 makes the page
// send a new order. GUI thread.
class CTradeUpdatePriceDlg : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    static constexpr int kConfirmId = 40099;
    static constexpr int kCancelId = 40098;

    explicit CTradeUpdatePriceDlg(QWidget* parent = nullptr);

    // The order's price and the dealer's, then the symbol, side and lots of the requoted order.
    void setRequote(const std::shared_ptr<norva::mt5::DealResultRsp>& reply);

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    uicore::CLabel* priceLabel() const { return m_pPriceChange; }
    uicore::CLabel* orderLabel() const { return m_pOrder; }
    uicore::CPushButton* confirmButton() const { return m_pConfirm; }
    uicore::CPushButton* cancelButton() const { return m_pCancel; }

private:
    uicore::CPushButton* m_pConfirm;
    uicore::CPushButton* m_pCancel;
    uicore::CLabel* m_pPriceChange;
    uicore::CLabel* m_pOrder;
};

}  // namespace norva::pylon::ui
