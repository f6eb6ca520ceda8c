/*
 * Keeps the rows of a trade table in step with one trading account. A logged-in status makes
 * slotLoginStatus bind the page to the account, subscribe its record type through a relay and
 * replay what the store holds. Live records come back through the relay, sigInfoData and
 * slotUpdateInfoData. Both routes end in the subclass's UpdateData, for which upsertRow does the
 * work on the model. The subscription table, the relay and the account of the rows belong together
 * and are replaced together in followAccount.
 */
#include "ui/uiPannel/trade/trade_list_page.h"

#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/slow_log.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "datacenter/account_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "ui/uiPannel/trade/base_trade_table.h"

namespace norva::pylon::ui {

using bussiness::EInitAccStatus;

CTradeListPage::CTradeListPage(ETradePageKind kind, QString slowLogName, CTradeLoginServices services,
                               QWidget* parent)
    : CCommonPage(parent), m_kind(kind), m_strSlowLogName(std::move(slowLogName)), m_services(std::move(services))
{
    m_pContent = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    m_pContent->setSpacing(0);
    m_pContent->setMargins(0, 0, 0, 0);
    setContentWidget(m_pContent, true, 0, 0, 0, 0);
    connect(this, &CTradeListPage::sigInfoData, this, &CTradeListPage::slotUpdateInfoData);
    // Queued from the clients' own threads, as the subscription table is the GUI thread's alone;
    // at once from this thread: a reload asked here announces itself before its replies can reach
    // the page, so its reset never empties rows that came after it.
    if (followsLogin()) {
        if (m_services.zhongTai) {
            connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigLoginStatus, this,
                    &CTradeListPage::slotLoginStatus, Qt::AutoConnection);
        }
        // A futures page hears both clients, and slotLoginStatus does not ask which of them sent a
        // status: it judges by the status and the current account alone.
        if (m_kind == ETradePageKind::Futures && m_services.oms) {
            connect(m_services.oms.get(), &oms::COmsTrdClient::sigLoginStatus, this, &CTradeListPage::slotLoginStatus,
                    Qt::AutoConnection);
        }
    }
    connect(this, &CTradeListPage::sigLogOut, this, &CTradeListPage::slotLogOut);
}

// The handles go before the relay, so the subscriptions end first and then whatever the relay
// still had queued. The table is detached by hand because the members, the model among them, are
// destroyed before the base class deletes the child widgets; the table would otherwise be left
// pointing at a dead model.
CTradeListPage::~CTradeListPage()
{
    m_mapSubscriptions.clear();
    m_pRelay.reset();
    if (m_pTable != nullptr) {
        m_pTable->setModel(nullptr);
    }
}

uicore::HpfRowPtr CTradeListPage::getCurrentData() const
{
    if (m_pTable == nullptr || !m_pModel) {
        return nullptr;
    }
    return m_pModel->rowAt(m_pTable->currentRow());
}

// A missing row and a row of a class other than CBaseTradeData both make the cast give null, so
// callers have one empty result to test for.
data::IMessagePtr CTradeListPage::currentRecord() const
{
    const auto* row = dynamic_cast<const CBaseTradeData*>(getCurrentData().get());
    return row != nullptr ? row->record() : nullptr;
}

// Counts accounts under each record type, not record types: one type held for one account gives 1,
// and 0 follows once followAccount has cleared the table.
size_t CTradeListPage::subscriptionCount() const
{
    size_t count = 0;
    for (const auto& entry : m_mapSubscriptions) {
        count += entry.second.size();
    }
    return count;
}

bool CTradeListPage::isKindCurrent() const
{
    if (!m_services.dataCenter) {
        return false;
    }
    switch (m_kind) {
    case ETradePageKind::Futures:
        return m_services.dataCenter->isCurrentAccountFuture();
    case ETradePageKind::Stock:
        return m_services.dataCenter->isCurrentAccountStock();
    case ETradePageKind::Forex:
        return m_services.dataCenter->isCurrentAccountFx();
    }
    return false;
}

bool CTradeListPage::isKindLoggedIn() const
{
    if (!m_services.dataCenter) {
        return false;
    }
    switch (m_kind) {
    case ETradePageKind::Futures:
        return m_services.dataCenter->isCurrentFutureAccountLoggedIn();
    case ETradePageKind::Stock:
        // The stock kind needs both answers to be yes; the other two kinds rest on a single test.
        return m_services.dataCenter->isCurrentStockAccountLoggedIn() &&
               m_services.dataCenter->hasLoggedInStockAccount();
    case ETradePageKind::Forex:
        return m_services.dataCenter->isCurrentFxAccountLoggedIn();
    }
    return false;
}

std::shared_ptr<datacenter::CAccountData> CTradeListPage::currentKindAccount() const
{
    if (!m_services.dataCenter) {
        return nullptr;
    }
    switch (m_kind) {
    case ETradePageKind::Futures:
        return m_services.dataCenter->getCurrentFutureAccount();
    case ETradePageKind::Stock:
        return m_services.dataCenter->getCurrentStockAccount();
    case ETradePageKind::Forex:
        return m_services.dataCenter->getCurrentFxAccount();
    }
    return nullptr;
}

// Empty when the data center, the kind's account or its info is missing, so an empty result stands
// for no account and not for an error.
std::string CTradeListPage::currentKindAccountNumber() const
{
    const auto store = currentKindAccount();
    const auto info = store ? store->getAccountInfo() : nullptr;
    return info ? info->tradeaccountnumber() : std::string();
}

std::string CTradeListPage::subscriptionKey(const std::string& account) const
{
    Q_UNUSED(account);
    return std::string();
}

void CTradeListPage::slotLoginStatus(EInitAccStatus status, QString description)
{
    Q_UNUSED(description);
    // The one reset this page answers to. The resets of the other two kinds pass through this slot
    // without effect.
    const EInitAccStatus reset = m_kind == ETradePageKind::Futures ? bussiness::IAS_FUTURE_RESET
                                 : m_kind == ETradePageKind::Stock ? bussiness::IAS_STOCK_RESET
                                                                   : bussiness::IAS_FX_RESET;
    if (!isKindCurrent()) {
        // A session's end is its account's, whichever account is on screen: the rows of the
        // kind's account go with it, and do not come back when it is chosen while locked.
        const auto store = currentKindAccount();
        if (status == reset && store && store->sessionEnded()) {
            emit sigLogOut();
        }
        return;
    }
    if (status == bussiness::IAS_LOGGED_IN) {
        const auto store = m_services.dataCenter->getCurrentAccount();
        const auto info = store ? store->getAccountInfo() : nullptr;
        if (!info) {
            return;
        }
        const std::string account = info->tradeaccountnumber();
        // Has to come before callbackFor below: it may replace the relay, and a callback taken
        // from the old one would lead nowhere.
        followAccount(account);
        const int type = recordType();
        // The callback holds copies of the relay and the label and never the page itself, so a
        // record that arrives while the page is being destroyed touches no page member.
        QString name = m_strSlowLogName;
        datacenter::RecordCallback relay = datacenter::CGuiRecordRelay::callbackFor(m_pRelay);
        // Storing the new handle under the same pair ends the older subscription.
        m_mapSubscriptions[type][account] =
            store->subscribe(type, subscriptionKey(account), [relay, name](const datacenter::Record& record) {
                if (!record) {
                    return;
                }
                net::CSlowLog slow(300, -50, name);
                relay(record);
            });
        // Subscribing first and loading second means that a record arriving in between is
        // delivered and not missed. One that arrives both ways is harmless where UpdateData goes
        // through upsertRow, since the second copy finds the row by its key.
        reloadData();
        // A reset already queued behind this status was sent before the reload it announced, whose
        // records the store handed over just now (or hands on through the new subscription): it
        // must not empty them. Statuses queued later come after the marker.
        ++m_nLoadsSettling;
        // A counter and not a flag, because loads can overlap. Two logged-in statuses in a row
        // make it 2, the first marker brings it to 1, and a reset handled then is still ignored;
        // only after the second marker does a reset empty the page.
        QMetaObject::invokeMethod(
            this, [this] { --m_nLoadsSettling; }, Qt::QueuedConnection);
    } else if (status == reset && m_nLoadsSettling == 0) {
        emit sigLogOut();
    }
}

// Binds the page to an account; for the account it already follows, the relay and the rows stay.
// The test of m_pRelay lets the first call through even if the account number is empty, as
// m_strRowsAccount is at the start.
void CTradeListPage::followAccount(const std::string& account)
{
    if (m_pRelay && account == m_strRowsAccount) {
        return;
    }
    // What was kept for another account goes, and with the old relay whatever it still had queued.
    m_mapSubscriptions.clear();
    m_pRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](std::shared_ptr<google::protobuf::Message> record) { emit sigInfoData(std::move(record)); });
    // Rows loaded by reloadData before any status also go here: m_strRowsAccount is still empty
    // then, so it differs from a numbered account. The load that follows in slotLoginStatus fills
    // them in again.
    if (account != m_strRowsAccount && m_pModel && !m_pModel->allRows().isEmpty()) {
        clearRows();
    }
    m_strRowsAccount = account;
}

void CTradeListPage::slotUpdateInfoData(data::IMessagePtr messagePtr)
{
    if (!messagePtr) {
        return;
    }
    // A record can arrive before the page has been shown. The model exists only after installTable
    // has run, and upsertRow ignores rows while there is none.
    ensureSetUp();
    UpdateData(messagePtr, true);
}

void CTradeListPage::slotLogOut()
{
    if (m_pModel) {
        clearRows();
    }
}

void CTradeListPage::clearRows()
{
    if (!m_pModel) {
        return;
    }
    m_pModel->clear();
    if (m_pTable != nullptr) {
        m_pTable->clearTable();
        m_pTable->repaintRows();
    }
}

std::vector<data::IMessagePtr> CTradeListPage::storedRecords(datacenter::CAccountData& store)
{
    return store.getDataList(recordType());
}

// Records are handed over with repaint off and one repaintRows covers them all, so 500 stored
// records cost one refresh and one sort instead of 500. Null records are skipped.
void CTradeListPage::reloadData()
{
    const auto store = currentKindAccount();
    if (!store) {
        return;
    }
    ensureSetUp();
    for (const data::IMessagePtr& record : storedRecords(*store)) {
        if (record) {
            UpdateData(record, false);
        }
    }
    if (m_pTable != nullptr) {
        repaintRows();
    }
}

// The order matters: the table takes in the model's rows, then they are sorted, then they are
// drawn. Sorting before the refresh would leave out rows added since the last one.
void CTradeListPage::repaintRows()
{
    if (m_pTable == nullptr) {
        return;
    }
    m_pTable->refreshTable();
    if (sortColumn() >= 0) {
        m_pTable->setSortIndicator(sortColumn(), 1);
    }
    m_pTable->repaintRows();
}

void CTradeListPage::settingDataChanged(int kind, int value)
{
    if (kind != 5000006 || m_pTable == nullptr || !m_pModel) {
        return;
    }
    // The rows are changed in place. Their keys and their order stay the same, so a repaint is
    // enough and no refresh is needed.
    for (const uicore::HpfRowPtr& row : m_pModel->allRows()) {
        if (row) {
            row->setUpColorMode(value);
        }
    }
    m_pTable->repaintRows();
}

void CTradeListPage::retranslateUi()
{
    if (m_pTable != nullptr) {
        m_pTable->retranslateUi();
    }
}

// The table belongs to its parent list and only borrows the model, which the page owns; the
// destructor relies on this when it detaches the two.
CBaseTradeTable* CTradeListPage::installTable(std::unique_ptr<uicore::IBaseHpfTableModel> model,
                                              std::uint32_t clearOptions)
{
    // Made in the list that holds it: moved there, the whole table would be polished again.
    m_pTable = new CBaseTradeTable(4, std::string(), m_pContent);
    // The bits to clear are masked out first and EmptyRowGrid is added last, so the empty-row grid
    // ends up on even if clearOptions names it.
    const std::uint32_t options =
        (m_pTable->tableOptions().value() & ~(std::uint32_t(uicore::StatisticsRow) | clearOptions)) |
        uicore::EmptyRowGrid;
    m_pTable->setTableOptions(uicore::TableOptions(options));
    m_pModel = std::move(model);
    m_pTable->setModel(m_pModel.get());
    m_pContent->addStretchWidget(m_pTable, 1, 3);
    m_pContent->relayout();
    uicore::showWithParent(m_pTable);
    return m_pTable;
}

// The row's key decides what happens. A record of key "A1" that comes twice and then a third time
// with drop set is added, replaced and removed; a fourth time with drop set it changes nothing.
// Nothing happens before installTable has provided a model.
void CTradeListPage::upsertRow(const uicore::HpfRowPtr& row, bool drop)
{
    if (!row || !m_pModel) {
        return;
    }
    const QString key = row->key();
    const uicore::HpfRowPtr existing = m_pModel->findRow(key);
    const bool found = existing != nullptr;
    if (drop) {
        if (found) {
            m_pModel->removeRowByKey(key);
        }
        return;
    }
    if (found) {
        m_pModel->updateRow(row);
    } else {
        m_pModel->addRow(row);
    }
}

}  // namespace norva::pylon::ui
