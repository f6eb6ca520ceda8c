/*
 * Keeps the lists of recently opened instruments, from the stored entry keys to the rows with live
 * quotes. AddData is the one way in: it puts the instrument's row into the model, fills the name
 * cell, replays cached quotes and, in the all-markets list, updates the stored order and hands a
 * copy of it to a worker thread. Loading runs the stored keys through the same path with storing
 * switched off by m_bLoaded. Quote records arrive through the relay and sigUpdateData, and the
 * owner's tick decides which rows are subscribed.
 */
#include "ui/uiComponent/quoteTable/recently_viewed.h"

#include <QThread>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/localData/task_queue_core.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/time_utils.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiPannel/quote/hpf_custom_code_model.h"
#include "ui/uiPannel/quote/quote_panel_services.h"
#include "ui/uiPannel/quote/select_widget.h"

namespace {

namespace pbc = norva::common;
namespace dc = norva::pylon::datacenter;
namespace ui = norva::pylon::ui;
namespace tradehelper = norva::pylon::tradehelper;
namespace wl = norva::pylon::ui::watchlist;
using IMessagePtr = std::shared_ptr<google::protobuf::Message>;
using InstrumentPtr = std::shared_ptr<pbc::InstrumentInfo>;

constexpr int kColourSetting = 5000006;
constexpr int kCategoryStocks = 1;
constexpr int kCategoryFuture = 2;
constexpr int kCategoryForex = 3;
constexpr int kAllMarkets = 0;
constexpr int kForexKind = 5;
const char* const kDefaultKey = "HKFE_HSImain";

norva::pylon::cfg::CSettingsConfigureItem* settings()
{
    return norva::pylon::cfg::CConfigureMgr::getInstance()->getSettingsItem();
}

std::shared_ptr<dc::IDataCenter> dataCenter()
{
    return ui::quotePanelDataCenter();
}

std::shared_ptr<dc::CUserData> currentUser()
{
    const auto center = dataCenter();
    return center ? center->getUserData(std::string()) : nullptr;
}

// The stored form of an entry, exchange name and code, as in "HKFE_HSImain". findInstrumentByKey
// reads it back, so both must keep to this form; it differs from the numeric row key.
std::string entryKey(const pbc::InstrumentInfo& instrument)
{
    return norva::pylon::utils::GetExchangeName(instrument.base()) + "_" + instrument.base().instr_code();
}

wl::ListShape listShape(int kind)
{
    wl::ListShape shape;
    shape.tableOptions = 16;
    // The base constructor clears these bits first and adds addedOptions afterwards. Together they
    // are 0x6B, which does not contain the 16 given as tableOptions, so that bit survives.
    shape.clearedOptions = 0x01 | 0x02 | 0x08 | 0x20 | 0x40;
    shape.addedOptions = 0x800000u;
    // The forex list shows 卖价 and 买价 (columns 4 and 5) in place of the others: they are drawn
    // and written as in the watch list's forex list.
    shape.delegateColumns = kind == kForexKind ? ui::CHpfCustomCodeData::kColumnCount : 3;
    shape.lastValueColumn = 2;
    shape.rowHeight = 50;
    shape.chooserMessage = 5000040;
    shape.chooser = kind != kForexKind;
    shape.valueExtra = 2;
    shape.nameExtra = -21;
    // These three choose the accounts whose positions mark the rows: the futures list ignores
    // stock and forex accounts, the all-markets list follows each of the three.
    shape.followsFutures = kind == kAllMarkets || kind == 3;
    shape.followsStock = kind == kAllMarkets || kind == 1 || kind == 2;
    shape.followsForex = kind == kAllMarkets || kind == kForexKind;
    return shape;
}

}  // namespace

CPersistTask::CPersistTask(std::list<std::string> keys) : m_keys(std::move(keys)) {}

CPersistTask::~CPersistTask() = default;

// Works on the task's own copy of the keys, so the list may go on changing m_keys on the GUI
// thread meanwhile.
void CPersistTask::doTask()
{
    const double start = norva::pylon::utils::GetTickCountMs();
    m_ranOn = QThread::currentThreadId();
    QStringList list;
    for (const std::string& key : m_keys) {
        list << QString::fromStdString(key);
    }
    // The settings item takes its own lock for every caller.
    if (auto* item = settings()) {
        item->setRecentlyView(list);
    }
    // Comes after the store and after m_ranOn is set, because readers look at m_ranOn once the
    // task reports that it is finished.
    finish();
    NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "doTask")
        << " set recent op:" << norva::pylon::utils::GetTickCountMs() - start << " thread:" << reinterpret_cast<std::uintptr_t>(m_ranOn);
}

CRecentlyViewed::CRecentlyViewed(QWidget* parent, int kind) : CWatchListBase(kind, listShape(kind), parent)
{
    setObjectName(QStringLiteral("CRecentlyViewed"));
    if (auto* item = settings()) {
        m_nUpColor = item->getUpColor() == 1 ? 1 : 0;
    }
    if (m_nKind == kAllMarkets) {
        m_pWorker = std::make_unique<norva::pylon::local::CQTaskQueueCore>();
    }
    connect(this, &CRecentlyViewed::sigUserPosData, this, &CRecentlyViewed::slotPushUserPosData);

    // The forex list hides columns 1 to 3; the others hide 3 to 5 and start with column 2 as the
    // change column, matching the item checked in the chooser.
    if (m_nKind == kForexKind) {
        for (int column : {1, 2, 3}) {
            m_pTable->setColumnVisible(column, false);
        }
    } else {
        m_pTable->setColumnVisible(3, false);
        m_pTable->setColumnVisible(4, false);
        m_pTable->setColumnVisible(5, false);
        m_pTable->setColumnArrow(2, true, true);
        m_pTable->setColumnArrow(3, true, true);
    }

    // Both connections must exist before loadRecentlyView: AddData replays cached quotes by
    // emitting sigUpdateData, and without the slot the first figures would be lost.
    connect(this, &CRecentlyViewed::sigUpdateData, this, &CRecentlyViewed::slotUpdateData);
    connect(m_pRelay.get(), &dc::CGuiRecordRelay::sigRecord, this, &CRecentlyViewed::sigUpdateData);

    loadRecentlyView();

    if (const auto proxy = ui::quotePanelQuoteProxy()) {
        m_nSubscriberId = proxy->RegisterSubscriber("CRecentlyViewed", false);
    }
    if (m_pWorker) {
        emit m_pWorker->sigStart();
    }
    startServices();
}

CRecentlyViewed::~CRecentlyViewed()
{
    // Must run in this destructor: releasing goes through the virtual quoteUser, which no longer
    // reaches this class once the base destructor runs.
    releaseRows();
    m_keys.clear();
    if (m_pWorker) {
        m_pWorker->m_running = false;
        m_pWorker.reset();
    }
}

std::shared_ptr<dc::CUserData> CRecentlyViewed::quoteUser() const
{
    return currentUser();
}

bool CRecentlyViewed::isNonUsExchange(int exchange)
{
    return !tradehelper::isUsExchange(exchange);
}

// Filters stored entries only; AddData itself takes whatever it is given. Stocks are split by
// exchange into kinds 1 and 2, futures and forex by category alone.
bool CRecentlyViewed::acceptsStored(const InstrumentPtr& instrument) const
{
    const int category = wl::categoryOf(*instrument);
    const bool nonUs = isNonUsExchange(static_cast<int>(instrument->base().exchange()));
    switch (m_nKind) {
    case kAllMarkets:
        return true;
    case 1:
        return category == kCategoryStocks && nonUs;
    case 2:
        return category == kCategoryStocks && !nonUs;
    case 3:
        return category == kCategoryFuture;
    case kForexKind:
        return category == kCategoryForex;
    default:
        // The options list shows only what was opened since the start.
        return false;
    }
}

// Opening an instrument again moves it to the top: its old row is removed by key and a fresh one
// added, so there is never a second row for it.
void CRecentlyViewed::AddData(InstrumentPtr instrument)
{
    if (!instrument) {
        return;
    }
    const double start = norva::pylon::utils::GetTickCountMs();
    auto row = std::make_shared<ui::CHpfCustomCodeData>();
    row->m_pInstrument = instrument;
    row->setName(instrument);
    row->m_nCategory = wl::categoryOf(*instrument);
    row->setUpColorMode(m_nUpColor);
    const QString key = wl::rowKey(*instrument);
    m_pModel->removeRowByKey(key);
    // Every market's instrument has its row here, a forex symbol's too: the list shows what was
    // opened last.
    m_pModel->addRow(row);
    wl::writeNameCell(columnDelegate(0), row, false, false, currentUser());
    const double modelDone = norva::pylon::utils::GetTickCountMs();

    // With 30 rows, a new instrument makes 31 and the oldest key goes. Reopening one keeps the
    // count at 30, since its old row was removed first, and drops nothing.
    if (m_nKind == kAllMarkets && m_pModel->rowCount() > kMaxRows && !m_keys.empty()) {
        const std::string oldest = m_keys.front();
        m_keys.pop_front();
        const auto store = wl::contracts();
        if (const InstrumentPtr dropped = store ? store->findInstrumentByKey(oldest) : nullptr) {
            unsubscribeQuotes(dropped);
            m_pModel->removeRowByKey(wl::rowKey(*dropped));
            // Has to follow unsubscribeQuotes, which releases only instruments still found in
            // m_visibleRows; removing the entry first would leave the subscription running.
            m_visibleRows.remove(ui::CPanelQuoterBase::instrumentKey(dropped));
        }
    }
    pushCachedQuotes(instrument);
    const double subDone = norva::pylon::utils::GetTickCountMs();

    // While loading, m_bLoaded is false, so stored entries are shown without being reordered or
    // written back.
    if (m_bLoaded && m_nKind == kAllMarkets) {
        const std::string entry = entryKey(*instrument);
        // Removing before appending keeps the keys unique and the oldest in front: A, B, C becomes
        // B, C, A when A is opened.
        m_keys.remove(entry);
        m_keys.push_back(entry);
        auto task = std::make_shared<CPersistTask>(m_keys);
        if (m_pWorker) {
            m_tasks.push_back(task);
            // Only finished tasks at the front are dropped, so the list can exceed four while the
            // worker is behind.
            while (m_tasks.size() > 4 && m_tasks.front()->isFinished()) {
                m_tasks.pop_front();
            }
            m_pWorker->AddTask(task);
        }
    }
    m_pTable->refreshTable();
    repaintRows();
    const double end = norva::pylon::utils::GetTickCountMs();
    NLOG_DEBUG << " data modedl op:" << modelDone - start << " sub op:" << subDone - modelDone
               << " set recent op:" << end - subDone << " all op:" << end - start;
}

void CRecentlyViewed::loadRecentlyView()
{
    if (m_bLoaded) {
        return;
    }
    loadStored(true);
}

// Clearing m_bLoaded keeps AddData from storing during the reload; loadStored sets it again at the
// end.
void CRecentlyViewed::reloadRecentlyView()
{
    m_bLoaded = false;
    loadStored(false);
}

void CRecentlyViewed::loadStored(bool withDefault)
{
    QStringList stored;
    if (auto* item = settings()) {
        item->getRecentlyView(stored);
    }
    m_keys.clear();
    for (const QString& key : stored) {
        m_keys.push_back(key.toStdString());
    }
    const auto store = wl::contracts();
    // A copy: adding may drop the oldest entry.
    const std::list<std::string> keys = m_keys;
    for (const std::string& key : keys) {
        const InstrumentPtr instrument = store ? store->findInstrumentByKey(key) : nullptr;
        // Unknown keys stay stored and are tried again at the next start.
        if (instrument && acceptsStored(instrument)) {
            AddData(instrument);
        }
    }
    // Set before the default is added, so in the all-markets list the default is also stored like
    // an opened instrument.
    m_bLoaded = true;
    if (withDefault && stored.isEmpty()) {
        if (const InstrumentPtr fallback = store ? store->findInstrumentByKey(kDefaultKey) : nullptr) {
            AddData(fallback);
        }
    }
}

void CRecentlyViewed::retranslateUi()
{
    CWatchListBase::retranslateUi();
    // The chosen change column stays through the table's new texts.
    if (m_nKind != kForexKind) {
        applyChangeColumn(m_pSelectWidget->currentId());
    }
}

void CRecentlyViewed::settingDataChanged(int kind, int value)
{
    if (kind == kColourSetting) {
        // Remembered for rows added later; the base class recolours those already present.
        m_nUpColor = value;
    }
    CWatchListBase::settingDataChanged(kind, value);
}

// Quotes

void CRecentlyViewed::updateVisibleRows()
{
    updateVisibleSubscription(currentTime());
    // The inactive flag set by setActive(false) is passed to one visible-row pass and then
    // dropped.
    m_bInactive = false;
}

void CRecentlyViewed::unsubscribeQuotes(const InstrumentPtr& instrument)
{
    if (!instrument || !currentUser()) {
        return;
    }
    // Only what the visible-row pass subscribed is released at the proxy.
    if (!m_visibleRows.contains(ui::CPanelQuoterBase::instrumentKey(instrument))) {
        return;
    }
    subscribeInstruments({instrument}, false);
}

// The last column written is one below the delegate count: three delegates give columns 1 and 2,
// column 0 being the name cell.
void CRecentlyViewed::slotUpdateData(IMessagePtr priceData)
{
    wl::applyQuoteRecord(
        m_pModel, priceData, [this](int column) { return columnDelegate(column); }, m_shape.delegateColumns - 1,
        m_sessType);
    repaintRows();
}

// Position marks

void CRecentlyViewed::slotPushUserPosData(IMessagePtr priceData)
{
    // Marks handed in from outside (the market is not known): set or cleared as they say.
    if (m_marks.applyHanded(columnDelegate(0), priceData)) {
        repaintRows();
    }
}
