#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <memory>

#include "ui/uiDialog/mt5_dialogs/mt5_quote_dialog.h"

namespace norva::mt5 {
class QueryOrderRsp;
}
namespace norva::pylon::uicore {
class CComboBox;
class CLabel;
class CLineEdit;
class CParameterCell;
class CPushButton;
class CSoftCalendarLineEdit;
class CSoftTimeLineEdit;
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// Changes one pending MT5 order ("修改订单"): its price, stop-limit price, stop loss, take profit
// and validity. OK is enabled only while the order keeps the rules the ticket places it by
// (mt5_pending_rules.h: every price keeps the instrument's stop level, in points, from the live
// market price and from each other on the side its type requires, a price is set, the expiry is
// still ahead), and something differs from the order as loaded. exec gives the id of the button that ended it;
// the page then sends getModifyReq. GUI thread.
class CTradeModifyOrderDlg : public CMt5QuoteDialog
{
    Q_OBJECT

public:
    static constexpr int kSymbolId = 400000001;
    static constexpr int kDirectionId = 400000002;
    static constexpr int kValidityId = 400000003;
    static constexpr int kPriceId = 400000004;
    static constexpr int kStopLossId = 400000005;
    static constexpr int kTakeProfitId = 400000006;
    static constexpr int kOkId = 400000007;
    static constexpr int kCancelId = 400000008;
    static constexpr int kDateId = 400000009;
    static constexpr int kTimeId = 400000010;
    static constexpr int kStopLimitId = 400000011;

    explicit CTradeModifyOrderDlg(QWidget* parent = nullptr);
    ~CTradeModifyOrderDlg() override;

    void setOrder(const std::shared_ptr<norva::mt5::QueryOrderRsp>& order);
    // The dialog's copy with the edited fields; empty before setOrder, the same object afterwards.
    std::shared_ptr<norva::mt5::QueryOrderRsp> getModifyReq();

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    int stopLevel() const { return m_nStopLevel; }
    uicore::CParameterCell* priceCell() const { return m_pPrice; }
    uicore::CParameterCell* stopLimitCell() const { return m_pStopLimit; }
    uicore::CParameterCell* stopLossCell() const { return m_pStopLoss; }
    uicore::CParameterCell* takeProfitCell() const { return m_pTakeProfit; }
    uicore::CComboBox* directionCombo() const { return m_pDirection; }
    uicore::CComboBox* validityCombo() const { return m_pValidity; }
    uicore::CSoftCalendarLineEdit* dateEdit() const { return m_pDate; }
    uicore::CSoftTimeLineEdit* timeEdit() const { return m_pTime; }
    uicore::CPushButton* okButton() const { return m_pOk; }
    uicore::CLabel* summaryLabel() const { return m_pSummary; }
    uicore::CLabel* hintLabel() const { return m_pHint; }
    QWidget* stopLimitRow() const { return m_pStopLimitRow; }

protected:
    int snapshotDigits() const override;
    void onInstrumentFound() override;
    void afterQuote() override;

private:
    uicore::CWidgetList* addRow(const QString& caption, QWidget* input, bool priceRow);
    uicore::CParameterCell* newPriceCell(int id);
    void check();
    // The prices an order may not go without, each with the name its row shows.
    QList<QPair<const uicore::CParameterCell*, QString>> requiredFields() const;
    // The required ones and the stops, each read at the press.
    QList<QPair<const uicore::CParameterCell*, QString>> enteredFields() const;
    bool isChanged() const;
    std::int64_t editedExpiry() const;
    void applyValidity(int index);
    void chooseValidity(int index);
    void showHint();
    bool expiryAhead() const;
    // True, with the rule told, when the expiry shown is gone.
    bool refuseGoneExpiry();

    uicore::CLineEdit* m_pSymbol = nullptr;
    uicore::CComboBox* m_pDirection = nullptr;
    uicore::CComboBox* m_pValidity = nullptr;
    uicore::CParameterCell* m_pPrice = nullptr;
    uicore::CParameterCell* m_pStopLimit = nullptr;
    uicore::CParameterCell* m_pStopLoss = nullptr;
    uicore::CParameterCell* m_pTakeProfit = nullptr;
    uicore::CLabel* m_pSummary = nullptr;
    uicore::CLabel* m_pHint = nullptr;
    uicore::CSoftCalendarLineEdit* m_pDate = nullptr;
    uicore::CSoftTimeLineEdit* m_pTime = nullptr;
    uicore::CPushButton* m_pOk = nullptr;
    uicore::CPushButton* m_pCancel = nullptr;
    uicore::CWidgetList* m_pRowList = nullptr;
    QWidget* m_pStopLimitRow = nullptr;
    std::shared_ptr<norva::mt5::QueryOrderRsp> m_pOrder;
    int m_nStopLevel = 10;
    double m_dLoadedPrice = 0;
    double m_dLoadedStopLimit = 0;
    double m_dLoadedStopLoss = 0;
    double m_dLoadedTakeProfit = 0;
    std::int64_t m_nLoadedExpiration = 0;
    int m_nLoadedValidity = 0;
    bool m_bExpiryGone = false;  // the hint tells the expiry's rule, not the stop level's
    QString m_strRefusal;        // the rule the prices break, told by the hint; empty when none
};

}  // namespace norva::pylon::ui
