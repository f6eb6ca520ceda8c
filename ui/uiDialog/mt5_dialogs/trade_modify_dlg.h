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
class CLabel;
class CLineEdit;
class CParameterCell;
class CPushButton;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CAttributeItem;
class COrderParamPage;

// Sets or changes the stop loss and take profit of one MT5 position ("修改持仓"). OK is enabled
// only while both keep the instrument's stop level from the Bid (buy) or Ask (sell) and one of them
// differs from the position's; 0 removes a level and is never checked. exec gives 1 for OK, 0 for
// the close button; the page then sends getModifiedPosition. GUI thread.
class CTradeModifyDlg : public CMt5QuoteDialog
{
    Q_OBJECT

public:
    static constexpr int kPageId = 50003;
    static constexpr int kTakeProfitId = 50004;
    static constexpr int kStopLossId = 50005;

    explicit CTradeModifyDlg(QWidget* parent = nullptr);
    ~CTradeModifyDlg() override;

    void setPosition(const std::shared_ptr<norva::mt5::PositionRsp>& position);
    std::shared_ptr<norva::mt5::PositionRsp> getModifiedPosition();
    double stopLossValue() const;
    double takeProfitValue() const;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    int stopLevel() const { return m_nStopLevel; }
    double profit() const { return m_dProfit; }
    uicore::CParameterCell* stopLossCell() const { return m_pStopLoss; }
    uicore::CParameterCell* takeProfitCell() const { return m_pTakeProfit; }
    uicore::CPushButton* okButton() const { return m_pOk; }
    uicore::CLabel* hintLabel() const { return m_pHint; }
    CAttributeItem* volumeItem() const { return m_pVolume; }

protected:
    int snapshotDigits() const override;
    void onInstrumentFound() override;
    void afterQuote() override;

private:
    void check();
    QList<QPair<const uicore::CParameterCell*, QString>> stopFields() const;
    double market() const;
    void showProfit();
    void showHint();

    CAttributeItem* m_pOpenPrice = nullptr;
    CAttributeItem* m_pVolume = nullptr;
    CAttributeItem* m_pDirection = nullptr;
    CAttributeItem* m_pSwap = nullptr;
    CAttributeItem* m_pOpenDate = nullptr;
    CAttributeItem* m_pTicket = nullptr;
    uicore::CLineEdit* m_pSymbol = nullptr;
    uicore::CPushButton* m_pOk = nullptr;
    COrderParamPage* m_pParamPage = nullptr;
    uicore::CParameterCell* m_pStopLoss = nullptr;
    uicore::CParameterCell* m_pTakeProfit = nullptr;
    std::shared_ptr<norva::mt5::PositionRsp> m_pPosition;
    // No instrument in the contract data: the server's usual minimum distance.
    int m_nStopLevel = 10;
    int m_nDigits = 0;
    uicore::CLabel* m_pHint = nullptr;
    double m_dProfit = 0;
    double m_dLoadedTakeProfit = 0;
    double m_dLoadedStopLoss = 0;
};

}  // namespace norva::pylon::ui
