#pragma once

#include <memory>

#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/trade_list_page.h"

namespace norva::common {
class InstrumentInfo;
}
namespace norva::trade_gateway {
class FutureOrderInfo;
}
namespace norva::pylon::uicore {
class CBaseTableColumnMultiButtonsDelegate;
}

namespace norva::pylon::ui {

// One working futures order.
class CPendingOrderData : public CBaseTradeData
{
public:
    using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

    CPendingOrderData(std::shared_ptr<norva::trade_gateway::FutureOrderInfo> order, InstrumentPtr instrument);

    QString text(int column) const override;
    QString dataText(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    const QColor& textColor(int column) const override;
    QString key() const override;
    data::IMessagePtr record() const override;

    const std::shared_ptr<norva::trade_gateway::FutureOrderInfo>& order() const { return m_pOrder; }
    const InstrumentPtr& instrument() const { return m_pInstrument; }

private:
    double price(std::int64_t raw) const;

    std::shared_ptr<norva::trade_gateway::FutureOrderInfo> m_pOrder;
    InstrumentPtr m_pInstrument;
};

// The 19 columns of the working-order page.
class CPendOrderModel : public CTradeColumnsModel
{
public:
    CPendOrderModel();
};

// "当前挂单": the working orders of the futures account, one row per order number, with "改单"
// and "撤单" in each row. A button click takes the row of the order whose buttons were clicked
// (by its key, whatever the current row is at that moment), selects it and sends it up as 5000020
// (modify) or 5000021 (cancel); an order that ends leaves the page. The count goes up as 5000029
// whenever a row comes or goes. GUI thread.
class CPendingOrderPage : public CTradeListPage
{
    Q_OBJECT

public:
    CPendingOrderPage(int pageKind, CTradeLoginServices services, QWidget* parent = nullptr);
    ~CPendingOrderPage() override;

    // Selects the row of the order number; nothing without it.
    void selectRowByData(const QString& key);
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    uicore::CBaseTableColumnMultiButtonsDelegate* buttons() const { return m_pButtons; }

protected:
    void setupUi() override;
    int recordType() const override;
    void UpdateData(const data::IMessagePtr& record, bool repaint) override;
    int sortColumn() const override { return 17; }
    void clearRows() override;

private:
    void setButtonsEnabled(const QString& key, bool enabled);
    void sendCount();
    // The row of the clicked order, made current; null when it is gone.
    std::shared_ptr<CPendingOrderData> takeRow(const QString& key);
    void sendCommand(int button, const std::shared_ptr<CPendingOrderData>& row);

    uicore::CBaseTableColumnMultiButtonsDelegate* m_pButtons = nullptr;
};

}  // namespace norva::pylon::ui
