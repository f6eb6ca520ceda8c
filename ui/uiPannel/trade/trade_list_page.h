#pragma once

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bussiness/services/login_status.h"
#include "common/msg/message_ptr.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "datacenter/data_sub.h"
#include "ui/uiDialog/account_login/trade_login_services.h"
#include "ui/uiPannel/trade/common_page.h"

namespace norva::pylon::datacenter {
class CAccountData;
class CGuiRecordRelay;
}  // namespace norva::pylon::datacenter

namespace norva::pylon::uicore {
class CWidgetList;
}

namespace norva::pylon::ui {

class CBaseTradeTable;

// The market a list page follows: its trade clients, its "current account" test and its reset
// status (11 futures, 12 stock, 13 MT5).
enum class ETradePageKind
{
    Futures,
    Stock,
    Forex,
};

// The life every trade list page shares. Its content is one vertical widget list holding the
// page's table (history pages put a query bar above it). The login status of the kind's trade
// clients arrives queued from their threads, and at once when emitted on the GUI thread (a
// reload's reset empties the page before any of the reload's replies reach it); only that slot
// and the page touch the subscription table. On 21 while the current trade account is of the page's kind the page subscribes its
// record type on that account's store, releases whatever it held for another account (emptying
// rows that were another account's) and loads what the store already holds; on the kind's reset
// it empties itself and keeps its subscription, unless that reset was queued before the load (the
// store's records already stand for the reload it announced). Store callbacks reach the page only through a
// record relay made per account, so nothing reaches a destroyed page or the rows of an account
// that is no longer current. GUI thread.
class CTradeListPage : public CCommonPage
{
    Q_OBJECT

public:
    // slowLogName: the timing label of the store callback ("CTodayOrderPage::slotTodayOrderSub").
    CTradeListPage(ETradePageKind kind, QString slowLogName, CTradeLoginServices services,
                   QWidget* parent = nullptr);
    ~CTradeListPage() override;

    ETradePageKind pageKind() const { return m_kind; }
    // The row at the table's current row (the model's empty row when none is current); empty
    // before set-up.
    uicore::HpfRowPtr getCurrentData() const;
    // The record of that row; empty without one.
    data::IMessagePtr currentRecord() const;
    // Rebuilds the rows from what the current account of the kind holds; nothing without one.
    virtual void reloadData();
    // 5000006 gives every row the new colour mode.
    virtual void settingDataChanged(int kind, int value);
    void retranslateUi() override;

    CBaseTradeTable* table() const { return m_pTable; }
    uicore::IBaseHpfTableModel* model() const { return m_pModel.get(); }
    uicore::CWidgetList* contentList() const { return m_pContent; }
    // The account the rows and the subscriptions belong to; empty before the first 21.
    const std::string& rowsAccount() const { return m_strRowsAccount; }
    size_t subscriptionCount() const;

signals:
    void sigInfoData(norva::pylon::data::IMessagePtr messagePtr);
    void sigLogOut();

public slots:
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void slotUpdateInfoData(norva::pylon::data::IMessagePtr messagePtr);
    void slotLogOut();

protected:
    // The type id subscribed and loaded.
    virtual int recordType() const = 0;
    // The key subscribed under; empty: every key of the type.
    virtual std::string subscriptionKey(const std::string& account) const;
    // Adds, replaces or removes the row of one record; repaint after a live one.
    virtual void UpdateData(const data::IMessagePtr& record, bool repaint) = 0;
    // What reloadData replays; the store's records of recordType() by default.
    virtual std::vector<data::IMessagePtr> storedRecords(datacenter::CAccountData& store);
    // Refresh and the page's sort order.
    virtual void repaintRows();
    // The page's sort column (descending after every repaint); -1 sorts nothing.
    virtual int sortColumn() const { return -1; }

    // For setupUi: the table with the trade options (second panel off, empty-row grid on, and
    // clearOptions off), the model attached (owned by the page), the table added to the list.
    CBaseTradeTable* installTable(std::unique_ptr<uicore::IBaseHpfTableModel> model, std::uint32_t clearOptions = 0);
    // The shape of every upsert: drop removes the row of that key and never adds one.
    void upsertRow(const uicore::HpfRowPtr& row, bool drop);
    virtual void clearRows();

    // The kind's account tests and stores.
    bool isKindCurrent() const;
    bool isKindLoggedIn() const;
    std::shared_ptr<datacenter::CAccountData> currentKindAccount() const;
    std::string currentKindAccountNumber() const;
    const CTradeLoginServices& services() const { return m_services; }

private:
    void followAccount(const std::string& account);

    ETradePageKind m_kind;
    QString m_strSlowLogName;
    CTradeLoginServices m_services;
    uicore::CWidgetList* m_pContent = nullptr;
    CBaseTradeTable* m_pTable = nullptr;
    std::unique_ptr<uicore::IBaseHpfTableModel> m_pModel;
    std::string m_strRowsAccount;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelay;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_mapSubscriptions;
    // Loads on 21 whose queue marker has not come round yet; resets meanwhile are stale.
    int m_nLoadsSettling = 0;
};

}  // namespace norva::pylon::ui
