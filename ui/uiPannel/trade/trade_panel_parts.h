#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "common/msg/message_ptr.h"
#include "core/UiCore/Widgets/base_widget.h"

class QComboBox;

namespace norva::pylon::uicore {
class CSimpleTextWidget;
}

namespace norva::common {
class InstrumentInfo;
}

namespace norva::pylon::ui {

// Account kinds in the trade widgets' messages.
enum ETradeKind
{
    kStockKind = 1,
    kFuturesKind = 2,
    kForexKind = 3,
};

// What the trading widget asks of the logged-in panel of one kind (stock, futures, MT5). GUI thread.
class ILoggedInTradePanel
{
public:
    virtual ~ILoggedInTradePanel() = default;

    virtual QWidget* widget() = 0;
    virtual void createUI() = 0;
    virtual void setTradeType(int category, int exchange) = 0;
    virtual void SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument) = 0;
    virtual void setPrice(const QString& price) = 0;
    virtual void showRowsForOrderType(int orderType) = 0;
    virtual void resetTicket() = 0;
    virtual void closeConfirmForm() = 0;
    // The ticket's instrument; null when it has none.
    virtual data::IMessagePtr getCurrentInstrument() = 0;
    virtual bool isOrderParamVisible() = 0;
    virtual void setOrderParamVisible(bool visible) = 0;
    virtual void setTicketGap(int gap) = 0;
    virtual void setRightMargin(int margin) = 0;
    virtual void showOrderHistory() = 0;
    // action: the stock and futures panels get 0 (cancel) or 1, the MT5 panel 0-4.
    virtual void onTableAction(void* row, int action) = 0;
    virtual void settingDataChanged(int kind, int value) = 0;
    virtual void retranslateUi() = 0;
    virtual void setBuyingPower(const QString& text) = 0;
    virtual bool isUsOrder(void* row) = 0;
    // price: what the quick box's half showed at the press, NaN when it showed none.
    virtual void showFastOrderForm(double quantity, bool sell, double price) = 0;
    // MT5 only. Visible: asked for and shown; asked for, it gives way while the row lacks its room.
    virtual bool isChartVisible() { return false; }
    virtual void setChartVisible(bool visible) { Q_UNUSED(visible); }
    // The width the trading widget's row has without scrolling.
    virtual void setRowRoom(int room) { Q_UNUSED(room); }
    virtual int loggedInOrderType() { return 272; }
};

// The account bar's summary of one kind: "--" until it has data. GUI thread.
class ITradeAccountSummary
{
public:
    virtual ~ITradeAccountSummary() = default;

    virtual QWidget* widget() = 0;
    // A new pick: "--" until the picked account's data comes.
    virtual void clearData() = 0;
    // An account of the kind logged out or dropped: the shown one, when its session ended
    // (CAccountData::sessionEnded), shows "--" until it logs in again, picked anew or not.
    virtual void sessionChanged() = 0;
    virtual void updateAccountData(data::IMessagePtr record) = 0;
    virtual void retranslateUi() = 0;
    // The stock summary's market selector (items' data 15 or a US exchange); null elsewhere.
    virtual QComboBox* marketSelector() { return nullptr; }
};

// Who makes the panels and summaries; empty makers give the placeholders below. Set at start-up.
struct CTradePanelMakers
{
    std::function<ILoggedInTradePanel*(int kind, QWidget* owner, QWidget* parent)> panel;
    std::function<ITradeAccountSummary*(int kind, QWidget* parent)> summary;
};
CTradePanelMakers& tradePanelMakers();

ILoggedInTradePanel* makeLoggedInTradePanel(int kind, QWidget* owner, QWidget* parent);
ITradeAccountSummary* makeTradeAccountSummary(int kind, QWidget* parent);

// Stands in for a logged-in panel not built yet: its kind's name in the middle and a log of the
// calls it received ("setTradeType 2 16"), which tests read.
class CTradePanelPlaceholder : public uicore::CBaseWidget, public ILoggedInTradePanel
{
    Q_OBJECT

public:
    CTradePanelPlaceholder(int kind, QWidget* parent = nullptr);

    int kind() const { return m_nKind; }
    const QStringList& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    void setInstrument(data::IMessagePtr instrument) { m_instrument = std::move(instrument); }

    QWidget* widget() override { return this; }
    void createUI() override;
    void setTradeType(int category, int exchange) override;
    void SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    void setPrice(const QString& price) override;
    void showRowsForOrderType(int orderType) override;
    void resetTicket() override;
    void closeConfirmForm() override;
    data::IMessagePtr getCurrentInstrument() override { return m_instrument; }
    bool isOrderParamVisible() override { return m_bTicketVisible; }
    void setOrderParamVisible(bool visible) override;
    void setTicketGap(int gap) override;
    void setRightMargin(int margin) override;
    void showOrderHistory() override;
    void onTableAction(void* row, int action) override;
    void settingDataChanged(int kind, int value) override;
    void retranslateUi() override;
    void setBuyingPower(const QString& text) override;
    bool isUsOrder(void* row) override;
    void showFastOrderForm(double quantity, bool sell, double price) override;
    bool isChartVisible() override { return m_bChartVisible; }
    void setChartVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void record(const QString& call) { m_calls.append(call); }

    int m_nKind;
    QStringList m_calls;
    data::IMessagePtr m_instrument;
    bool m_bTicketVisible = true;
    bool m_bChartVisible = false;
};

// Stands in for an account summary not built yet: "--".
class CTradeSummaryPlaceholder : public uicore::CBaseWidget, public ITradeAccountSummary
{
    Q_OBJECT

public:
    CTradeSummaryPlaceholder(int kind, QWidget* parent = nullptr);

    int clearCount() const { return m_nClears; }
    data::IMessagePtr lastRecord() const { return m_lastRecord; }
    QString shownText() const;

    QWidget* widget() override { return this; }
    void clearData() override { ++m_nClears; }
    void sessionChanged() override { ++m_nSessionChanges; }
    int sessionChanges() const { return m_nSessionChanges; }
    void updateAccountData(data::IMessagePtr record) override { m_lastRecord = std::move(record); }
    void retranslateUi() override {}

private:
    uicore::CSimpleTextWidget* m_pText;
    int m_nClears = 0;
    int m_nSessionChanges = 0;
    data::IMessagePtr m_lastRecord;
};

}  // namespace norva::pylon::ui
