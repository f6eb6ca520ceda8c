#pragma once

#include <QHash>
#include <QString>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "ui/uiPannel/self/self_panel_base_widget.h"

class QHBoxLayout;

namespace norva::pylon::uicore {
class CLabel;
class CPushButton;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// One business service of the broker: its caption (translated), button image and web address.
struct CBusinessEntry
{
    std::string caption;
    std::string imageKey;
    std::string url;
};

// The "常用" grid under a market's summary: rows of service buttons, each row opened by its group
// label. A click switches to trading, the order history or the IPO subscription (messages up the
// chain), or opens the service's page of the web business centre in the browser. The rows are
// built once for the login type saved then (enterprise logins get no services row and fewer
// entries). GUI thread.
class CSelfBusinessBase : public CSelfPanelBaseWidget
{
    Q_OBJECT

public:
    enum EntryId
    {
        Trade = 40010,
        OrderHistory = 40011,
        Deposit = 40012,
        Withdraw = 40013,
        Transfer = 40014,
        Exchange = 40015,
        FundRecords = 40016,
        BankSubAccount = 40018,
        TradingAccounts = 40019,
        StructuredProducts = 40020,
        BankCards = 40022,
        IpoSubscription = 40023,
        QuoteService = 40025,
    };
    enum GroupId
    {
        TradeGroup = 50010,
        FundsGroup = 50011,
        AccountGroup = 50012,
        ServicesGroup = 50013,
    };

    // market: 0 Hong Kong stocks, 1 US stocks, 2 futures, 3 forex.
    explicit CSelfBusinessBase(int market, QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CSelfBusinessBase() override;

    void createGrid();
    void setEntryVisible(int id, bool visible);

    int market() const { return m_nMarket; }
    std::shared_ptr<CBusinessEntry> entry(int id) const { return m_entries.value(id); }
    uicore::CPushButton* entryButton(int id) const { return m_buttons.value(id); }
    uicore::CLabel* groupLabel(int id) const { return m_groupLabels.value(id); }
    // The entry ids of a row in order (0 trade, 1 funds, 2 account, 3 services); empty for a row
    // the login type has not.
    QList<int> rowEntries(int row) const;

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    virtual void fillEntries() = 0;
    void addTradeEntry(int id, bool stretch);
    void addFundsEntry(int id, bool stretch);
    void addAccountEntry(int id, bool stretch);
    void addServiceEntry(int id, bool stretch);
    enum Row
    {
        TradeRow,
        FundsRow,
        AccountRow,
        ServicesRow,
    };
    // The entries of one row, each with whether only personal logins get it; a stretch follows
    // the last one the login type gets.
    void placeRow(int row, std::initializer_list<std::pair<int, bool>> entries);
    // Personal logins (login type 0) get the entries marked for them and the services row.
    bool personalLogin() const { return m_bPersonal; }

private:
    using RowAdder = void (CSelfBusinessBase::*)(int, bool);
    void fillEntryTable();
    void addEntry(int row, int id, bool stretch);
    uicore::CPushButton* createEntryButton(int id, const CBusinessEntry& entry);
    void switchView(int type);
    bool hasMarketAccount() const;

    const int m_nMarket;
    bool m_bPersonal = true;
    QHash<int, std::shared_ptr<CBusinessEntry>> m_entries;
    QHBoxLayout* m_rows[4] = {};
    QList<int> m_rowEntries[4];
    QHash<int, uicore::CPushButton*> m_buttons;
    QHash<int, uicore::CLabel*> m_groupLabels;
};

class CSelfHKStockBusinessWidget : public CSelfBusinessBase
{
    Q_OBJECT
public:
    explicit CSelfHKStockBusinessWidget(QWidget* parent = nullptr, CTradeLoginServices services = {})
        : CSelfBusinessBase(0, parent, std::move(services))
    {
    }

protected:
    void fillEntries() override;
};

class CSelfUSStockBusinessWidget : public CSelfBusinessBase
{
    Q_OBJECT
public:
    explicit CSelfUSStockBusinessWidget(QWidget* parent = nullptr, CTradeLoginServices services = {})
        : CSelfBusinessBase(1, parent, std::move(services))
    {
    }

protected:
    void fillEntries() override;
};

class CSelfFutureBusinessWidget : public CSelfBusinessBase
{
    Q_OBJECT
public:
    explicit CSelfFutureBusinessWidget(QWidget* parent = nullptr, CTradeLoginServices services = {})
        : CSelfBusinessBase(2, parent, std::move(services))
    {
    }

protected:
    void fillEntries() override;
};

class CSelfFxBusinessWidget : public CSelfBusinessBase
{
    Q_OBJECT
public:
    explicit CSelfFxBusinessWidget(QWidget* parent = nullptr, CTradeLoginServices services = {})
        : CSelfBusinessBase(3, parent, std::move(services))
    {
    }

protected:
    void fillEntries() override;
};

}  // namespace norva::pylon::ui
