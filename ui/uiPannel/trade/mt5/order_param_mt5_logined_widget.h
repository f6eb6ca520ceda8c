#pragma once

#include <QTimer>

#include <cstdint>
#include <memory>

#include "ui/uiComponent/order_param_table/order_param_panel.h"
#include "ui/uiDialog/mt5_dialogs/mt5_pending_rules.h"

namespace norva::common {
class InstrumentInfo;
}
namespace norva::pylon::uicore {
class CComboBox;
class CParameterCell;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class COrderParamPage;

// The chart lines of the ticket, the result pointer of 5000016.
struct OrderLineValues
{
    double takeProfit = 0;
    double stopLoss = 0;
    double price = 0;
};

// The MT5 order ticket: instrument, kind (市价 or 挂单), pending type, volume, price, stop-limit,
// stop loss, take profit, deviation, filling, expiration with date and time, the bid and ask,
// a tip row and the unlock, buy/sell and trade rows. A pending order whose price stands on the
// wrong side of the book or too near it is refused at 交易 with the rule's words. It sends nothing: its buttons climb to the MT5
// panel as command 5, its stops and price as 5000016 for the chart lines. GUI thread.
class COderParamPanelMt5Logined : public COrderParamPanel
{
    Q_OBJECT

public:
    static constexpr int kMarketKind = 200;
    static constexpr int kPendingKind = 201;
    static constexpr std::uint32_t kLinesMsg = 5000016;

    explicit COderParamPanelMt5Logined(QWidget* parent = nullptr);
    ~COderParamPanelMt5Logined() override;

    COrderParamPage* ticketPage() const { return m_pPage; }
    bool isBuilt() const { return m_bRowsBuilt && m_bKindRowsBuilt; }
    std::shared_ptr<norva::common::InstrumentInfo> instrument() const { return m_pInsPtr; }
    const OrderLineValues& lineValues() const { return *m_pLines; }
    uicore::CParameterCell* cell(int id) const;
    uicore::CComboBox* combo(int id) const;

    // 200 or 201; -1 without the kind combo.
    int currentOrderKind() const;
    // The buttons' rows of the kind (or 271 while the MT5 account is locked).
    void showRowsForKind();
    void showRowsForOrderType(int id);
    void lockTradeButtons(int delayMs);
    // The summary of the pending order just placed, shown under the pending rows.
    void showTip(const QString& text);
    QString tipText() const;
    void clearTip();
    void applySetting(int kind, int value);
    // The stops-level rule for the ticket's instrument and the page's bid and ask.
    bool checkStopDistance(int id, double v, double r) const;
    // A pending order's 交易 row takes every press; the press is checked by refusePending.
    void updateButtonStates();
    // The words of the first rule the pending order on the ticket breaks (its prices against the
    // book and the stop level, then its expiry); empty when it keeps them or is no pending order.
    QString pendingRefusal() const;
    // That refusal told in a box, true; false when there is none.
    bool refusePending();

    bool handleMsg(std::uint32_t msg, std::uint32_t w, std::uint32_t l, QString text, void* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslateUi() override;

public slots:
    void slotUpdateBtnStates();

private:
    void buildRows();
    void fillCombos();
    bool onInstrumentChosen(const QString& text);
    void setInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    void onKindChanged(int index);
    void onTypeChanged();
    void onValidityChanged();
    void onDateChosen(const QString& text);
    void sendLines();
    void seedStep(int id, std::uint32_t direction);
    int pendingTypeIndex() const;
    CMt5StopQuote stopQuote() const;
    bool expiryAhead() const;
    double valueOf(int id) const;
    void setValue(int id, double value);
    bool isLoggedIn() const;

    COrderParamPage* m_pPage = nullptr;
    OrderLineValues* m_pLines = nullptr;
    bool m_bRowsBuilt = false;
    bool m_bKindRowsBuilt = false;
    std::shared_ptr<norva::common::InstrumentInfo> m_pInsPtr;
    std::uint8_t m_nKindIndex = 0;
    QTimer m_unlockTimer;
};

}  // namespace norva::pylon::ui
