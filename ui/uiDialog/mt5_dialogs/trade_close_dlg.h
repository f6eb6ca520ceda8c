#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <memory>

#include "ui/uiDialog/mt5_dialogs/mt5_quote_dialog.h"

namespace norva::mt5 {
class PositionRsp;
}
namespace norva::pylon::uicore {
class CComboBox;
class CLineEdit;
class CParameterCell;
class CPushButton;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CAttributeItem;
class COrderParamPage;

// Closes all or part of one MT5 position ("平仓"): the position's details, the volume to
// close (in the lot step of the instrument), the live Bid and Ask and, in the OK button, the profit
// closing that volume would realise now. exec gives 1 for OK, 0 for the close button; the page then
// sends getClosePosition. GUI thread.
class CTradeCloseDlg : public CMt5QuoteDialog
{
    Q_OBJECT

public:
    static constexpr int kPageId = 40003;
    static constexpr int kVolumeId = 40004;
    static constexpr int kDeviationId = 40005;
    static constexpr int kFillTypeId = 40006;

    explicit CTradeCloseDlg(QWidget* parent = nullptr);
    ~CTradeCloseDlg() override;

    void setPosition(const std::shared_ptr<norva::mt5::PositionRsp>& position);
    // The dialog's copy with the volume to close (lots x 10000); the same object on every call.
    std::shared_ptr<norva::mt5::PositionRsp> getClosePosition();

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    double profit() const { return m_dProfit; }
    double closeVolume() const { return m_dCloseVolume; }
    double positionVolume() const { return m_dPositionVolume; }
    uicore::CParameterCell* volumeCell() const { return m_pVolumeCell; }
    uicore::CParameterCell* deviationCell() const { return m_pDeviationCell; }
    uicore::CComboBox* fillTypeCombo() const { return m_pFillType; }
    uicore::CPushButton* okButton() const { return m_pOk; }
    COrderParamPage* paramPage() const { return m_pParamPage; }
    CAttributeItem* volumeItem() const { return m_pVolume; }

protected:
    void showEvent(QShowEvent* event) override;
    int snapshotDigits() const override;
    void afterQuote() override;

private:
    // The cells a close may not go without, each with the name its row shows.
    QList<QPair<const uicore::CParameterCell*, QString>> requiredFields() const;
    void recomputeProfit();
    void showProfit();

    uicore::CLineEdit* m_pSymbol = nullptr;
    CAttributeItem* m_pOpenPrice = nullptr;
    CAttributeItem* m_pVolume = nullptr;
    CAttributeItem* m_pDirection = nullptr;
    CAttributeItem* m_pSwap = nullptr;
    CAttributeItem* m_pOpenTime = nullptr;
    CAttributeItem* m_pTicket = nullptr;
    COrderParamPage* m_pParamPage = nullptr;
    uicore::CParameterCell* m_pVolumeCell = nullptr;
    uicore::CParameterCell* m_pDeviationCell = nullptr;
    uicore::CComboBox* m_pFillType = nullptr;
    uicore::CPushButton* m_pOk = nullptr;
    std::shared_ptr<norva::mt5::PositionRsp> m_pPosition;
    double m_dProfit = 0;
    double m_dCloseVolume = 0;
    double m_dPositionVolume = 0;
    double m_dLeastVolume = 0;  // lots: the least a close may carry
    std::uint64_t m_nPositionUnits = 0;
};

}  // namespace norva::pylon::ui
