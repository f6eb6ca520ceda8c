/*
 * Shows the user's watch list as one table of live quotes, narrowed by an exchange filter and a
 * category. The table is built once, in setUp, when the UI manager is ready. Watch-list records,
 * instrument-table updates and quotes reach this thread over three relays; quotes and instruments
 * end in slotPushQuoteOptionData, which replaces a row and schedules a repaint. Additions are
 * gathered into one queued followStoredOrder, while a deleted record takes its row away at once.
 * refresh keeps the quote subscriptions in step with the painted rows.
 */
#include "ui/uiPannel/quote/quote_option.h"

#include <QAction>
#include <QStringList>
#include <QTimer>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/utils/text_convert.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiPannel/quote/hpf_quoter_forex_model.h"
#include "ui/uiPannel/quote/hpf_quoter_future_model.h"
#include "ui/uiPannel/quote/hpf_quoter_option_model.h"
#include "ui/uiPannel/quote/hpf_quoter_stocks_model.h"
#include "ui/uiPannel/quote/hpf_quoter_stocks_us_model.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;
using Message = std::shared_ptr<google::protobuf::Message>;
using datacenter::CCustomCode;

constexpr int kMainTable = 0;
constexpr int kRiseColourSetting = 5000006;
constexpr int kRepaintMs = 16;
// How long rebuilt rows wait for the paint that shows them before an empty screen counts.
constexpr double kRebuiltPaintWaitMs = 3000;

const char* const kDefaultCodes[] = {"00700", "00175", "00080", "AAL", "AAPL", "USEG", "QMmain", "GCmain", "HSImain"};

std::shared_ptr<datacenter::CContractData> contractData()
{
    const auto center = quotePanelDataCenter();
    return center ? center->getContractData() : nullptr;
}

cfg::CSettingsConfigureItem* openSettings()
{
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    return settings != nullptr && settings->isOpen() ? settings : nullptr;
}

// Falls back to mode 0 when the settings are missing or not open, and also when the stored mode is
// -1.
int currentUpColor()
{
    cfg::CSettingsConfigureItem* settings = openSettings();
    const int mode = settings != nullptr ? settings->getUpColor() : 0;
    return mode == -1 ? 0 : mode;
}

// The record's instrument in the contract data; null for a record that is none or unknown.
QuoteInstrumentPtr recordInstrument(const Message& message)
{
    const auto* record = dynamic_cast<const CCustomCode*>(message.get());
    const auto contracts = contractData();
    if (record == nullptr || !contracts) {
        return nullptr;
    }
    return contracts->findInstrument(static_cast<int>(record->exchange()), record->instr_code());
}

}  // namespace

// Prepares timers, relays and the subscriber id, but no table: m_pTable and m_pModel stay null
// until setUp, which is why most methods test them. The one-second timer is not started here
// either, as it has no rows to look after yet.
CQuoteOption::CQuoteOption(int panelId, int kind, int third, QWidget* parent)
    : CPanelQuoterBase(parent), m_nPanelId(panelId), m_nKind(kind), m_nThird(third)
{
    setObjectName(QStringLiteral("quoterpanel"));
    m_pWidgetList = new uicore::CWidgetList(2, this);
    m_pWidgetList->setSpacing(0);
    m_pWidgetList->setMargins(0, 10, 0, 0);
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QStringLiteral("CQuoteOption"));
    m_pTimer->setInterval(1000);
    connect(m_pTimer, &QTimer::timeout, this, &CQuoteOption::slotCheckBgStatus);
    m_pRepaintTimer = new QTimer(this);
    m_pRepaintTimer->setSingleShot(true);
    m_pRepaintTimer->setInterval(kRepaintMs);
    connect(m_pRepaintTimer, &QTimer::timeout, this, [this] { repaintTable(m_pTable); });
    connect(this, &CQuoteOption::sigQuoteOptionData, this, &CQuoteOption::slotPushQuoteOptionData);
    m_pQuoteRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pQuoteRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            &CQuoteOption::slotPushQuoteOptionData);
    // Watch-list records and instrument-table updates come from the facade's worker, the
    // middle-office reply or the quote thread: the rows change on this thread only.
    m_pCodeRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pCodeRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](const Message& record) { onCustomCodeChanged(record); });
    m_pUpdateRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pUpdateRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](const Message& record) { onQuoterUpdate(record); });
    if (const auto proxy = quotePanelQuoteProxy()) {
        m_nSubscriberId = proxy->RegisterSubscriber("CQuoteOption", false);
    }
}

// The order matters. The row subscriptions are released while the table and the handle map still
// exist, the remaining handles go before the relays they deliver to, and the table lets go of the
// model before the base destructors run.
CQuoteOption::~CQuoteOption()
{
    releaseAllSubscriptions(m_pTable, m_mapSubscribedRows);
    m_mapDataSub.clear();
    m_pQuoteRelay.reset();
    m_pCodeRelay.reset();
    m_pUpdateRelay.reset();
    if (m_pTable != nullptr) {
        m_pTable->setModel(nullptr);
    }
}

// Adds to the filter instead of replacing it: a filter of 1 followed by a call with 2 lets both
// exchanges through.
void CQuoteOption::setExchangeFilter(const QList<int>& exchanges)
{
    m_exchangeFilter = exchanges + m_exchangeFilter;
}

// An empty filter lets every exchange pass.
bool CQuoteOption::passesFilter(std::int64_t exchange) const
{
    return m_exchangeFilter.isEmpty() || m_exchangeFilter.contains(static_cast<int>(exchange));
}

// The widget list is placed by hand, not by a layout. setUp sets its geometry once more because
// the table is added after the first resize may have come.
void CQuoteOption::resizeEvent(QResizeEvent* event)
{
    CPanelQuoterBase::resizeEvent(event);
    m_pWidgetList->setGeometry(rect());
}

// Must choose by the same kinds as createRow, since the model and its rows are made for each
// other. Kinds 2 and 4 share the futures model, yet acceptsCategory keeps their instruments apart.
uicore::IBaseHpfTableModel* CQuoteOption::createModel()
{
    switch (m_nKind) {
    case 1:
        return new CHpfQuoterStocksTableModel(false, this);
    case 2:
    case 4:
        return new CHpfQuoterFutureTableModel(false, this);
    case 3:
        return new CHpfQuoterForexTableModel(false, this);
    default:
        return new CHpfQuoterOptionTableModel(false, this);
    }
}

QuoterRowPtr CQuoteOption::createRow() const
{
    switch (m_nKind) {
    case 1:
        return std::make_shared<CHpfQuoterStocksData>();
    case 2:
    case 4:
        return std::make_shared<CHpfQuoterFutureData>();
    case 3:
        return std::make_shared<CHpfQuoterForexData>();
    default:
        return std::make_shared<CHpfQuoterOptionData>();
    }
}

// Kind 0 takes every category; any other kind takes the instruments whose category number equals
// it.
bool CQuoteOption::acceptsCategory(int category) const
{
    return m_nKind == 0 || category == m_nKind;
}

// Tells applyQuote whether pre-market and post-market snapshots go to figures of their own. For
// the other kinds a snapshot of any session goes to the ordinary figures.
bool CQuoteOption::routesBySession() const
{
    return m_nKind == 0;
}

// The flag is set first, so a message handled while the table is being built cannot start a second
// build. m_pUserData and the model must stand before loadWatchRows, which adds no rows without
// them. pushDefaultCodes comes last: by then loadWatchRows has subscribed to the watch-list
// records that its additions cause.
void CQuoteOption::setUp()
{
    m_bInited = true;
    const auto center = quotePanelDataCenter();
    m_pUserData = center ? center->getUserData(std::string()) : nullptr;
    m_pTable = new CPriceDataTable(kMainTable, this, 16);
    m_pTable->setTableOptions(m_pTable->tableOptions()
                                  .without(uicore::StatisticsRow)
                                  .without(uicore::Sorting)
                                  .with(uicore::RowDrag));
    m_pWidgetList->addStretchWidget(m_pTable, 1, 3, true);
    m_pModel = createModel();
    m_pTable->setModel(m_pModel);
    m_pTable->setColumnWidth(1, 150);
    m_pTable->setColumnLocked(0, true);
    m_pTable->setColumnLocked(1, true);
    m_pDelCustomAction = m_pTable->addMenuAction(tr("删除自选"));
    if (m_pDelCustomAction != nullptr) {
        connect(m_pDelCustomAction, &QAction::triggered, this, &CQuoteOption::slotDelCustomCode);
    }
    m_pTable->setVisible(true);
    m_pWidgetList->setActive(true, false);
    m_pTable->updateSkin(0, 0);
    m_pWidgetList->setGeometry(rect());
    loadWatchRows();
    m_pTimer->start();
    onSettingChanged(kRiseColourSetting, currentUpColor());
    pushDefaultCodes();
}

void CQuoteOption::updateSkin(int a, int b)
{
    if (m_pTable != nullptr) {
        m_pTable->updateSkin(a, b);
    }
}

void CQuoteOption::retranslateUi()
{
    if (m_pDelCustomAction != nullptr) {
        m_pDelCustomAction->setText(tr("删除自选"));
    }
    if (m_pTable != nullptr) {
        m_pTable->retranslateUi();
    }
}

// Switching off arms two flags: one makes the next refresh pass run even while rebuilt rows await
// their paint, the other asks for a refresh after the next paint reported by message 55. Switching
// on clears the first and leaves the second for that paint.
bool CQuoteOption::setActive(bool on, bool force)
{
    if (!on) {
        m_bNeedSubDataAfterMainPaint = true;
    }
    m_bUnsubscribeAll = !on;
    return CPanelQuoterBase::setActive(on, force);
}

// One periodic pass with three steps: build the table if that is still due, take note of rebuilt
// rows, then bring the subscriptions in line with what was painted.
void CQuoteOption::refresh()
{
    // The dock shows its first tab before the UI manager has finished its start-up: that tab
    // is built at the first tick after it.
    if (!m_bInited && isActive() && quotePanelUiReady()) {
        setUp();
    }
    const double now = utils::GetTickCountMs();
    if (m_pModel != nullptr && m_bQuoterUpdated) {
        // The rows were rebuilt: what the last paint showed stands elsewhere now. No push asks for
        // a paint of rows whose quotes were let go, so the paint is asked for here.
        m_pModel->stampPaintedRows(now);
        m_bQuoterUpdated = false;
        m_dRowsRebuiltAt = now;
        repaintTable(m_pTable);
    }
    // Until a paint shows the rebuilt rows, nothing painted does not mean nothing on screen: the
    // rows keep their quotes (a release here left them without any after each new login).
    const bool awaitingPaint = m_pModel != nullptr && m_pModel->paintedRows().isEmpty() &&
                               now - m_dRowsRebuiltAt < kRebuiltPaintWaitMs;
    // With rows rebuilt at 10000 ms and nothing painted since, passes before 13000 ms leave the
    // subscriptions alone; from 13000 ms on an empty screen counts as empty. A panel that was
    // switched off does not wait.
    if (!awaitingPaint || m_bUnsubscribeAll) {
        updateVisibleSubscription(m_pTable, m_pModel, now, m_mapSubscribedRows);
    }
    m_bUnsubscribeAll = false;
}

void CQuoteOption::reloadRows()
{
    loadWatchRows();
}

// Subscribes before it reads the store, so a record that arrives in between is not lost. The
// handle is kept under the key of a default record, which is the same on each call, so a reload
// replaces the handle instead of piling up another.
void CQuoteOption::loadWatchRows()
{
    const auto center = quotePanelDataCenter();
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    const auto contracts = contractData();
    if (!user || !contracts || m_pModel == nullptr) {
        return;
    }
    const int type = datacenter::recordTypeId<CCustomCode>();
    m_mapDataSub[type][tradehelper::MakeCustomCodeKey(std::make_shared<CCustomCode>())] =
        user->subscribe(type, std::string(), datacenter::CGuiRecordRelay::callbackFor(m_pCodeRelay));
    const auto instruments = storedWatchInstruments();
    m_pModel->clear();
    addInstrumentRows(instruments);
    repaintTable(m_pTable);
}

// Walks the store backwards because each row added later lands on top: stored X, Y, Z gives Z, Y,
// X here and X, Y, Z from the top of the table. Records of unknown instruments are left out.
std::vector<QuoteInstrumentPtr> CQuoteOption::storedWatchInstruments() const
{
    const auto center = quotePanelDataCenter();
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    const auto contracts = contractData();
    std::vector<QuoteInstrumentPtr> instruments;
    if (!user || !contracts) {
        return instruments;
    }
    const auto records = tradehelper::GetCustomCodeList(user, datacenter::recordTypeId<CCustomCode>());
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const auto& record = *it;
        // A record the middle office marked removed is no longer on the list.
        if (!record || record->deleted() || !passesFilter(record->exchange())) {
            continue;
        }
        if (auto instrument = contracts->findInstrument(static_cast<int>(record->exchange()), record->instr_code())) {
            instruments.push_back(std::move(instrument));
        }
    }
    return instruments;
}

// Rebuilds the rows only when their order or membership differs from the store. The pending flag
// is cleared first, so an entry that arrives later can queue a new pass.
void CQuoteOption::followStoredOrder()
{
    m_bOrderPending = false;
    if (m_pModel == nullptr) {
        return;
    }
    // The keys the rows would have, top first, when built from the store: each row is added on
    // top, and an instrument added again keeps its row.
    const auto instruments = storedWatchInstruments();
    // Instruments A, B, A give A, then B, A, and the second A is skipped, which matches what
    // addInstrumentRows would produce.
    QStringList wanted;
    for (const auto& instrument : instruments) {
        const QString key = uicore::toQString(instrument->base().instr_code());
        if (acceptsCategory(instrument->proc().category_type()) && !wanted.contains(key)) {
            wanted.prepend(key);
        }
    }
    QStringList shown;
    for (const auto& row : m_pModel->viewRows()) {
        shown.append(row->key());
    }
    // Equal lists end the work here, so the rows keep their figures and the selection is not
    // touched.
    if (wanted == shown) {
        return;
    }
    uicore::CBaseHpfTablePanel* panel = m_pTable != nullptr ? m_pTable->hpfPanel() : nullptr;
    const int current = panel != nullptr ? panel->currentRow() : -1;
    // The selection is remembered by key, as its row number may mean another instrument after the
    // rebuild. If the key is gone, no row is selected again.
    const QString currentKey = current >= 0 && current < shown.size() ? shown.at(current) : QString();
    m_pModel->clear();
    addInstrumentRows(instruments);
    showStoredQuotes();
    if (panel != nullptr && !currentKey.isEmpty()) {
        const int index = m_pModel->indexOfKey(currentKey);
        if (index >= 0) {
            panel->selectRow(index);
        }
    }
    m_bQuoterUpdated = true;  // the rows were rebuilt: the next pass re-reads the painted rows
    repaintTable(m_pTable);
}

// The signal is emitted and received on the same thread, so its slot runs at once and the rows
// exist when this returns. Callers rely on that: showStoredQuotes and the search for the selected
// key need the rows to be there. A queued connection would break both.
void CQuoteOption::addInstrumentRows(const std::vector<QuoteInstrumentPtr>& instruments)
{
    if (!m_pUserData) {
        return;
    }
    for (const auto& instrument : instruments) {
        if (instrument) {
            emit sigQuoteOptionData(instrument);
        }
    }
}

// Records of a filtered exchange or an unknown instrument are dropped before either path is taken,
// so the two row methods see records that can belong to this list.
void CQuoteOption::onCustomCodeChanged(const Message& message)
{
    const auto* record = dynamic_cast<const CCustomCode*>(message.get());
    if (record == nullptr || !passesFilter(record->exchange()) || !recordInstrument(message)) {
        return;
    }
    if (record->deleted()) {
        removeCustomCodeRow(message);
    } else {
        addCustomCodeRow(message);
    }
}

// Nine records in one burst lead to one rebuild: the first sets the flag and queues the call, the
// other eight find the flag set and return.
void CQuoteOption::addCustomCodeRow(const Message& record)
{
    if (!recordInstrument(record) || m_bOrderPending) {
        return;
    }
    // The rows take the place the store gives the entry, once the records of one reply are all
    // stored: a query publishes its entries one by one.
    m_bOrderPending = true;
    QMetaObject::invokeMethod(this, [this] { followStoredOrder(); }, Qt::QueuedConnection);
}

void CQuoteOption::removeCustomCodeRow(const Message& record)
{
    const QuoteInstrumentPtr instrument = recordInstrument(record);
    if (!instrument || m_pModel == nullptr) {
        return;
    }
    const QString key = uicore::toQString(instrument->base().instr_code());
    const auto row = std::dynamic_pointer_cast<CHpfQuoterBaseData>(m_pModel->findRow(key));
    if (!row) {
        // Not a row of this tab: the selection stays where it is.
        return;
    }
    const int index = m_pModel->indexOfRow(row);
    uicore::CBaseHpfTablePanel* panel = m_pTable != nullptr ? m_pTable->hpfPanel() : nullptr;
    const int current = panel != nullptr ? panel->currentRow() : -1;
    // The selection is moved before the row goes. With row 4 selected and row 2 removed, row 3 is
    // selected, which is the same instrument after the removal. If the selected row itself goes,
    // the one below moves into its place; if it was the last, the one above is selected.
    if (panel != nullptr && index >= 0 && current >= 0) {
        if (index == current && index == m_pModel->rowCount() - 1) {
            panel->selectRow(current - 1);
        } else if (index < current) {
            panel->selectRow(current - 1);
        }
    }
    m_pModel->removeRowByKey(key);
    repaintTable(m_pTable);
}

// Sends the codes of the stored hot list to the watch list, then subscribes to instrument-table
// updates. An empty hot list is first filled with the defaults and saved; without open settings
// the list stays empty and nothing is added.
void CQuoteOption::pushDefaultCodes()
{
    m_hotList.clear();
    cfg::CSettingsConfigureItem* settings = openSettings();
    if (settings != nullptr) {
        settings->getHotList(m_hotList);
        if (m_hotList.empty()) {
            for (const char* code : kDefaultCodes) {
                m_hotList.emplace_back(QString::fromLatin1(code), 1);
            }
            settings->setHotList(m_hotList);
        }
    }
    const auto contracts = contractData();
    const auto client = quotePanelProxyClient();
    if (contracts && client) {
        // A code that the contract data does not know is skipped. The rest are sent as copies, so
        // the contract data's own instrument is not shared with the request.
        for (const auto& entry : m_hotList) {
            // The facade's add runs on its worker.
            if (auto instrument = contracts->findInstrumentByCode(entry.first.toStdString())) {
                client->AddCustomCode(std::make_shared<norva::common::InstrumentInfo>(*instrument));
            }
        }
    }
    if (contracts) {
        const int type = datacenter::recordTypeId<datacenter::QuoterUpdate>();
        // The update already present is remembered before subscribing, so that onQuoterUpdate can
        // tell it by its pointer from a new one. setUp has just built the rows from that data, and
        // a second build would gain nothing.
        m_pLoadedUpdate = contracts->getData(type, "QUpdate");
        m_mapDataSub[type]["QUpdate"] =
            contracts->subscribe(type, "QUpdate", datacenter::CGuiRecordRelay::callbackFor(m_pUpdateRelay));
    }
}

// Rebuilds the rows after the instrument table has changed, since they hold instruments of the
// earlier table. The flag makes the next refresh restamp the painted rows and ask for a paint; the
// stored quotes then fill the empty rows.
void CQuoteOption::onQuoterUpdate(const Message& message)
{
    const auto* update = dynamic_cast<const datacenter::QuoterUpdate*>(message.get());
    if (update == nullptr || !update->isupdate() || message == m_pLoadedUpdate) {
        return;
    }
    m_bQuoterUpdated = true;
    reloadRows();
    showStoredQuotes();
}

void CQuoteOption::showStoredQuotes()
{
    // Rebuilt rows start empty, and the quotes they keep come again only with their next push
    // (a quiet instrument's may be long): what the store already holds is shown at once.
    if (!m_pUserData) {
        return;
    }
    for (const int type : {datacenter::recordTypeId<pbq::QuoteBasicInfo>(), datacenter::recordTypeId<pbq::QuoteSnapshot>(),
                           datacenter::recordTypeId<pbq::QuoteOrderBookData>()}) {
        const auto handles = m_mapDataSub.find(type);
        if (handles == m_mapDataSub.end()) {
            continue;
        }
        // The loop walks the live handle map while the slot runs inside it, so nothing reached
        // from slotPushQuoteOptionData may add or erase handles. Only records with a handle are
        // replayed, basic info first, then snapshots, then order books.
        for (const auto& entry : handles->second) {
            if (auto record = m_pUserData->getData(type, entry.first)) {
                slotPushQuoteOptionData(std::move(record));
            }
        }
    }
}

// The common entry for pushed quotes, replayed quotes and the instruments sent by
// addInstrumentRows. An instrument makes or renews a row; anything else is tried as a quote, which
// can change a row but cannot add one.
void CQuoteOption::slotPushQuoteOptionData(IMessagePtr priceData)
{
    if (m_pModel != nullptr && priceData) {
        if (auto instrument = std::dynamic_pointer_cast<norva::common::InstrumentInfo>(priceData)) {
            applyInstrument(instrument);
        } else {
            applyQuote(priceData);
        }
    }
    scheduleRepaint();
}

// Rows are found by instrument code alone; the exchange plays no part in the match. A row that
// exists is cloned, changed and swapped in, which keeps its figures; the category is tested just
// for new rows.
void CQuoteOption::applyInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    const auto fill = [&instrument](const QuoterRowPtr& row) {
        auto common = std::make_shared<pbq::QuoteCommonInfo>(*row->commonInfo);
        common->set_exchange(instrument->base().exchange());
        common->set_instr_code(instrument->base().instr_code());
        common->set_product_code(instrument->proc().code());
        row->commonInfo = std::move(common);
    };
    const QString key = uicore::toQString(instrument->base().instr_code());
    if (const auto found = std::dynamic_pointer_cast<CHpfQuoterBaseData>(m_pModel->findRow(key))) {
        QuoterRowPtr row = found->cloneRow();
        row->setInstrumentInfo(instrument);
        fill(row);
        m_pModel->updateRow(row);
        return;
    }
    QuoterRowPtr row = createRow();
    row->commonInfo = std::make_shared<pbq::QuoteCommonInfo>();
    fill(row);
    row->category = instrument->proc().category_type();
    row->productType = instrument->has_stock() ? instrument->stock().producttype() : 0;
    row->setInstrumentInfo(instrument);
    if (!acceptsCategory(instrument->proc().category_type())) {
        return;
    }
    // onSettingChanged recolours the rows present at that moment, so a row made later has to fetch
    // the current mode itself.
    row->setUpColorMode(currentUpColor());
    m_pModel->addRow(row);
}

// Picks the common info by message type, finds the row by code and updates a clone of it.
// Snapshots and order books of another quote level are dropped. For kind 0, a snapshot outside the
// three known sessions is dropped as well.
void CQuoteOption::applyQuote(const IMessagePtr& priceData)
{
    const pbq::QuoteCommonInfo* common = nullptr;
    auto basic = std::dynamic_pointer_cast<pbq::QuoteBasicInfo>(priceData);
    auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(priceData);
    auto book = std::dynamic_pointer_cast<pbq::QuoteOrderBookData>(priceData);
    if (basic) {
        common = &basic->common_info();
    } else if (snapshot && tradehelper::isSubQuoteTypeMatched(snapshot, false)) {
        common = &snapshot->common_info();
    } else if (book && tradehelper::isSubQuoteTypeMatched(book, false)) {
        common = &book->common_info();
    } else {
        return;
    }
    const auto found =
        std::dynamic_pointer_cast<CHpfQuoterBaseData>(m_pModel->findRow(uicore::toQString(common->instr_code())));
    if (!found) {
        return;
    }
    const bool bySession = snapshot && routesBySession();
    if (bySession && snapshot->session_type() != pbq::INTRADAY && snapshot->session_type() != pbq::PRE_MARKET &&
        snapshot->session_type() != pbq::POST_MARKET) {
        return;
    }
    QuoterRowPtr row = found->cloneRow();
    row->expireCellBackgrounds();
    row->commonInfo = std::make_shared<pbq::QuoteCommonInfo>(*common);
    // Null when the row is not of the US stock class. A pre-market or post-market snapshot then
    // changes no figure, but the row is still replaced with its new common info and expired
    // backgrounds.
    const auto extended = std::dynamic_pointer_cast<CHpfQuoterStocksUsData>(row);
    if (basic) {
        row->recalcData(basic);
    } else if (book) {
        row->recalcData(book);
    } else if (bySession && snapshot->session_type() == pbq::PRE_MARKET) {
        if (extended) {
            extended->recalcPreMarket(snapshot);
        }
    } else if (bySession && snapshot->session_type() == pbq::POST_MARKET) {
        if (extended) {
            extended->recalcPostMarket(snapshot);
        }
    } else {
        row->recalcData(snapshot);
    }
    m_pModel->updateRow(row);
}

// A running timer is left alone, not restarted: pushes at 0, 5 and 12 ms share the paint due at 16
// ms, and a steady stream cannot keep putting it off.
void CQuoteOption::scheduleRepaint()
{
    if (m_pTable != nullptr && !m_pRepaintTimer->isActive()) {
        m_pRepaintTimer->start();
    }
}

void CQuoteOption::slotCheckBgStatus()
{
    takeOffDueFlashes(m_pTable, m_pModel);
}

// Asks for the removal without touching the rows. The row leaves through onCustomCodeChanged when
// the deleted record arrives, so the list keeps showing what the store holds.
void CQuoteOption::slotDelCustomCode()
{
    uicore::CBaseHpfTablePanel* panel = m_pTable != nullptr ? m_pTable->hpfPanel() : nullptr;
    const int current = panel != nullptr ? panel->currentRow() : -1;
    NLOG_DEBUG << "CQuoteOption::slotDelCustomCode----------" << current;
    if (m_pModel == nullptr || panel == nullptr || current < 0 || current >= m_pModel->rowCount()) {
        return;
    }
    const QuoteInstrumentPtr instrument = modelRowInstrument(m_pModel, current);
    const auto client = quotePanelProxyClient();
    if (!instrument || !client) {
        return;
    }
    // The facade posts the request to its worker: the reply's deleted record removes the row; a
    // failure leaves it and is told with its reason.
    client->DelCustomCode(std::static_pointer_cast<google::protobuf::Message>(
                              std::make_shared<norva::common::InstrumentInfo>(*instrument)),
                          this, [this](int nRet, QString text) {
                              if (nRet != 0 && !text.isEmpty()) {
                                  // Plain text: markup from the middle office shows literally.
                                  uicore::CMessageBox::warning(this, QString(), tr("提示"), text, uicore::CMessageBox::Ok,
                                                               0, false);
                              }
                          });
}

// Handles on the local store are taken or dropped per record key, and the proxy is then told about
// the whole list. The local part is done even when there is no proxy.
void CQuoteOption::subscribeRows(uicore::IBaseTable* table, const QList<QuoteInstrumentPtr>& instruments,
                                 bool subscribe)
{
    Q_UNUSED(table);
    if (!m_pUserData) {
        return;
    }
    std::vector<QuoteInstrumentPtr> list;
    for (const auto& instrument : instruments) {
        if (!instrument) {
            continue;
        }
        list.push_back(instrument);
        for (const auto& [type, key] : sessionQuoteKeys(instrument)) {
            auto& handles = m_mapDataSub[type];
            if (subscribe) {
                // A key that already has a handle keeps it, so asking twice for the same row does
                // not subscribe twice. Erasing a key that is absent does nothing.
                if (handles.count(key) == 0) {
                    handles[key] =
                        datacenter::CGuiRecordRelay::subscribeLatest(m_pQuoteRelay, m_pUserData, type, key);
                }
            } else {
                handles.erase(key);
            }
        }
    }
    const auto proxy = quotePanelQuoteProxy();
    if (!proxy) {
        return;
    }
    const auto logError = [](Message error, proxy::CProxyQuoteClient::InstrumentList, const bool&) {
        if (error) {
            NLOG_DEBUG << error->ShortDebugString();
        }
    };
    proxy::CProxyQuoteClient::InstrumentList kinds;
    kinds[pbq::SUB_BASIC] = list;
    kinds[pbq::SUB_SNAPSHOT] = list;
    kinds[pbq::SUB_ORDER_BOOK] = list;
    // The three kinds of quote are asked for in each of the three sessions, nine subscriptions per
    // instrument. A release goes through the same loop and so covers the same nine.
    for (const pbq::SessionType session : {pbq::INTRADAY, pbq::PRE_MARKET, pbq::POST_MARKET}) {
        proxy->Subscribe(m_nSubscriberId, kinds, pbq::SUB_WITH_MSG_DATA, logError, subscribe, session);
    }
}

// Message 0 is one of the two ways into setUp, refresh being the other. Message 41 carries the
// table id in w and the row in l; 5 and 39 are taken without any action, and unknown codes go to
// the base class.
bool CQuoteOption::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case 0:
        if (!m_bInited && quotePanelUiReady()) {
            setUp();
        }
        return true;
    case 5:
    case 39:
        return true;
    case 41:
        OnItemDoubleClicked(w == kMainTable ? m_pModel : nullptr, static_cast<int>(l), false);
        return true;
    case 55:
        // Message 55 acts only after the panel has been switched off or the flag was otherwise
        // set. The refresh then subscribes the rows this paint has shown, without waiting for the
        // next tick.
        if (m_bNeedSubDataAfterMainPaint) {
            NLOG_DEBUG << " m_bNeedSubDataAfterMainPaint:" << m_bNeedSubDataAfterMainPaint;
            if (w == kMainTable) {
                refresh();
            }
            m_bNeedSubDataAfterMainPaint = false;
        }
        return true;
    default:
        return CPanelQuoterBase::handleMsg(code, w, l, text, data);
    }
}

// Recolours the rows in place, without clones, and paints at once. setUp calls it directly, so
// rows loaded at the start follow the same path as a later change of the setting.
void CQuoteOption::onSettingChanged(int kind, int value)
{
    if (kind != kRiseColourSetting || m_pTable == nullptr || m_pModel == nullptr) {
        return;
    }
    for (const auto& row : m_pModel->allRows()) {
        row->setUpColorMode(value);
    }
    repaintTable(m_pTable);
}

}  // namespace norva::pylon::ui
