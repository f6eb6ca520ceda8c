#include "ui/uiComponent/quoteTable/recently_viewed.h"

#include <QThread>
#include <QVBoxLayout>

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/localData/task_queue_core.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/services/i_trade_status_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/time_utils.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Widgets/widget_geometry.h"
#include "datacenter/account_data.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "mt5_msg.pb.h"
#include "quote_msg_def.pb.h"
#include "trade_msg_def.pb.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiComponent/quoteTable/multi_row_delegate.h"
#include "ui/uiPannel/quote/hpf_custom_code_model.h"
#include "ui/uiPannel/quote/quote_panel_services.h"
#include "ui/uiPannel/quote/select_widget.h"

namespace {

namespace pbq = norva::quote;
namespace pbc = norva::common;
namespace dc = norva::pylon::datacenter;
namespace ui = norva::pylon::ui;
namespace uicore = norva::pylon::uicore;
namespace tradehelper = norva::pylon::tradehelper;
namespace wl = norva::pylon::ui::watchlist;
using IMessagePtr = std::shared_ptr<google::protobuf::Message>;
using RowPtr = std::shared_ptr<ui::CHpfCustomCodeData>;
using InstrumentPtr = std::shared_ptr<pbc::InstrumentInfo>;

constexpr std::uint32_t kRowClicked = 39;
constexpr std::uint32_t kHeaderClicked = 47;
constexpr std::uint32_t kChangeColumnChosen = 5000040;
constexpr int kLanguageSetting = 5000005;
constexpr int kColourSetting = 5000006;
constexpr int kUsStatusExchange = 35;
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

std::string entryKey(const pbc::InstrumentInfo& instrument)
{
    return norva::pylon::utils::GetExchangeName(instrument.base()) + "_" + instrument.base().instr_code();
}

}  // namespace

CPersistTask::CPersistTask(std::list<std::string> keys) : m_keys(std::move(keys)) {}

CPersistTask::~CPersistTask() = default;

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
    finish();
    NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "doTask")
        << " set recent op:" << norva::pylon::utils::GetTickCountMs() - start << " thread:" << reinterpret_cast<std::uintptr_t>(m_ranOn);
}

CRecentlyViewed::CRecentlyViewed(QWidget* parent, int kind) : CBaseWidget(parent), m_nKind(kind)
{
    setObjectName(QStringLiteral("CRecentlyViewed"));
    if (auto* item = settings()) {
        m_nUpColor = item->getUpColor() == 1 ? 1 : 0;
    }
    if (m_nKind == kAllMarkets) {
        m_pWorker = std::make_unique<norva::pylon::local::CQTaskQueueCore>();
    }
    connect(this, &CRecentlyViewed::sigUserPosData, this, &CRecentlyViewed::slotPushUserPosData);

    m_pTable = new ui::CMiniPriceDataTable(4, this, 16);
    const std::uint32_t cleared = 0x01 | 0x02 | 0x08 | 0x20 | 0x40;
    m_pTable->setTableOptions(uicore::TableOptions((m_pTable->tableOptions().value() & ~cleared) | 0x800000u));
    m_pModel = new ui::CHpfCustomCodeModel(false);
    m_pTable->setModel(m_pModel);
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
    for (int column = 0; column <= 2; ++column) {
        auto* delegate = new ui::CBaseTableColumnMultiRowDelegate(column, m_pTable);
        wl::setBadgeImages(delegate);
        if (column >= 1) {
            delegate->setBadgeSwitch(false);
            delegate->setFonts(QStringLiteral("fnt_default_normal"), QStringLiteral("fnt_11"),
                               QStringLiteral("clr_default"));
        }
        m_pTable->setColumnDelegate(column, delegate);
    }
    m_pTable->setRowHeight(50);

    m_pSelectWidget = new ui::CSelectWidget("img_global_msg_dialog_bgV6", this);
    m_pSelectWidget->setMessageId(static_cast<int>(kChangeColumnChosen));
    m_pSelectWidget->addItem(2, m_pModel->headerText(2));
    m_pSelectWidget->addItem(3, m_pModel->headerText(3));
    m_pSelectWidget->setItemChecked(2, true);
    m_pSelectWidget->setFixedSize(66, 63);
    m_pSelectWidget->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pTable, 1);

    connect(this, &CRecentlyViewed::sigUpdateData, this, &CRecentlyViewed::slotUpdateData);
    m_pRelay = dc::CGuiRecordRelay::create();
    connect(m_pRelay.get(), &dc::CGuiRecordRelay::sigRecord, this, &CRecentlyViewed::sigUpdateData);
    m_pPositionRelay = dc::CGuiRecordRelay::create();
    connect(m_pPositionRelay.get(), &dc::CGuiRecordRelay::sigRecord, this, &CRecentlyViewed::applyPositionRecord);

    m_zhongTaiClient = wl::zhongTaiClient();
    m_omsTrdClient = wl::omsClient();
    for (const auto& client : {m_zhongTaiClient, m_omsTrdClient}) {
        if (client) {
            // Both clients' signal carries (EInitAccStatus, QString); queued from their threads.
            QObject::connect(client.get(), SIGNAL(sigLoginStatus(norva::pylon::bussiness::EInitAccStatus, QString)),
                             this, SLOT(slotPostionSub(norva::pylon::bussiness::EInitAccStatus, QString)));
        }
    }

    loadRecentlyView();

    if (const auto proxy = ui::quotePanelQuoteProxy()) {
        m_nSubscriberId = proxy->RegisterSubscriber("CRecentlyViewed", false);
    }
    if (m_pWorker) {
        emit m_pWorker->sigStart();
    }
    m_middleOffice = wl::middleOfficeClient();
    if (m_middleOffice) {
        // A signal of the concrete middle-office client only.
        QObject::connect(m_middleOffice.get(), SIGNAL(UpdateCountUI()), this, SLOT(slotUpdateCountUI()));
    }
    // Last: the client may report the session at once, which walks the rows.
    m_tradeStatusClient = wl::newTradeStatusClient();
    if (m_tradeStatusClient) {
        connect(m_tradeStatusClient.get(), &norva::pylon::oms::ITradeStatusClient::sigUpdateTradeStatus, this,
                [this](pbc::ProductTradeStatus status) {
                    slotUsStockSessionType(static_cast<pbq::SessionType>(tradehelper::getUsSessionType(status, true)));
                });
        m_tradeStatusClient->QueryTradeStatus("DIA", kUsStatusExchange);
    }
}

CRecentlyViewed::~CRecentlyViewed()
{
    QList<InstrumentPtr> held;
    for (const auto& row : m_visibleRows) {
        held.push_back(row.instrument);
    }
    m_visibleRows.clear();
    if (!held.isEmpty()) {
        subscribeRowIndexes(held, false);
    }
    m_subHandles.clear();
    m_keys.clear();
    if (m_pWorker) {
        m_pWorker->m_running = false;
        m_pWorker.reset();
    }
    m_pRelay.reset();
    m_pPositionRelay.reset();
    m_tradeStatusClient.reset();
    if (m_pTable != nullptr) {
        m_pTable->setModel(nullptr);
    }
    delete m_pModel;
}

bool CRecentlyViewed::isNonUsExchange(int exchange)
{
    return !tradehelper::isUsExchange(exchange);
}

ui::CBaseTableColumnMultiRowDelegate* CRecentlyViewed::columnDelegate(int column) const
{
    return m_pTable ? dynamic_cast<ui::CBaseTableColumnMultiRowDelegate*>(m_pTable->columnDelegate(column)) : nullptr;
}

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

    if (m_nKind == kAllMarkets && m_pModel->rowCount() > kMaxRows && !m_keys.empty()) {
        const std::string oldest = m_keys.front();
        m_keys.pop_front();
        const auto store = wl::contracts();
        if (const InstrumentPtr dropped = store ? store->findInstrumentByKey(oldest) : nullptr) {
            unsubscribeQuotes(dropped);
            m_pModel->removeRowByKey(wl::rowKey(*dropped));
            m_visibleRows.remove(ui::CPanelQuoterBase::instrumentKey(dropped));
        }
    }
    pushCachedQuotes(instrument);
    const double subDone = norva::pylon::utils::GetTickCountMs();

    if (m_bLoaded && m_nKind == kAllMarkets) {
        const std::string entry = entryKey(*instrument);
        m_keys.remove(entry);
        m_keys.push_back(entry);
        auto task = std::make_shared<CPersistTask>(m_keys);
        if (m_pWorker) {
            m_tasks.push_back(task);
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
    m_bLoaded = true;
    if (withDefault && stored.isEmpty()) {
        if (const InstrumentPtr fallback = store ? store->findInstrumentByKey(kDefaultKey) : nullptr) {
            AddData(fallback);
        }
    }
}

void CRecentlyViewed::applyChangeColumn(int item)
{
    const auto entry = [this](int column, bool shown) {
        return QStringLiteral("%1-%2-%3").arg(column).arg(shown ? 1 : 0).arg(m_pTable->columnWidth(column));
    };
    QStringList entries{entry(0, true), entry(1, true)};
    if (item == 2) {
        entries << entry(2, true) << entry(3, false);
    } else {
        entries << entry(3, true) << entry(2, false);
    }
    m_pTable->applyLayoutText(entries.join(QLatin1Char(',')));
}

bool CRecentlyViewed::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case kRowClicked:
        if (const InstrumentPtr instrument = rowInstrument(static_cast<int>(l))) {
            emit sigDataChange(instrument);
        }
        return true;
    case kHeaderClicked:
        if (m_pSelectWidget != nullptr && m_nKind != kForexKind) {
            const int x = m_pTable->columnWidth(0) + m_pTable->columnWidth(1);
            const int y = m_pTable->hpfPanel() != nullptr ? m_pTable->hpfPanel()->y() : 0;
            m_pSelectWidget->move(uicore::fitPopupToScreen(mapToGlobal(QPoint(x, y)), this, m_pSelectWidget));
            m_pSelectWidget->show();
            m_pSelectWidget->raise();
        }
        break;
    case kChangeColumnChosen:
        applyChangeColumn(static_cast<int>(l));
        break;
    default:
        break;
    }
    return CBaseWidget::handleMsg(code, w, l, std::move(text), data);
}

void CRecentlyViewed::resizeEvent(QResizeEvent* event)
{
    const int q = width() / 4;
    for (int column = 1; column < m_pModel->columnCount(); ++column) {
        m_pTable->setColumnWidth(column, q + 2);
    }
    m_pTable->setColumnWidth(0, 2 * q - 21);
    CBaseWidget::resizeEvent(event);
}

bool CRecentlyViewed::setActive(bool on, bool force)
{
    m_bInactive = !on;
    return CBaseWidget::setActive(on, force);
}

void CRecentlyViewed::updateSkin(int a, int b)
{
    m_pTable->updateSkin(a, b);
    m_pTable->setRowHeight(50);
}

void CRecentlyViewed::updateSkin()
{
    if (ui::CBaseTableColumnMultiRowDelegate* names = columnDelegate(0)) {
        wl::setBadgeImages(names);
    }
    CBaseWidget::updateSkin();
}

void CRecentlyViewed::retranslateUi()
{
    updateSkin();
    if (ui::CBaseTableColumnMultiRowDelegate* names = columnDelegate(0)) {
        for (const InstrumentPtr& instrument : rowInstruments()) {
            const QString key = wl::rowKey(*instrument);
            ui::ST_MultiRowInfo info = names->record(key);
            info.firstLine = tradehelper::GetInstrDisplayName(instrument);
            names->setRecord(key, info);
        }
    }
    ui::CBaseTableColumnMultiRowDelegate* change = columnDelegate(2);
    for (const InstrumentPtr& instrument : rowInstruments()) {
        if (change == nullptr) {
            break;
        }
        const QString key = wl::rowKey(*instrument);
        ui::ST_MultiRowInfo info = change->record(key);
        if (!info.secondLine.simplified().isEmpty()) {
            info.secondLine = tradehelper::getSessionTypeText(m_sessType) + info.secondLine.mid(2);
            change->setRecord(key, info);
        }
    }
    m_pTable->retranslateUi();
    m_pSelectWidget->setItemText(2, m_pModel->headerText(2));
    m_pSelectWidget->setItemText(3, m_pModel->headerText(3));
    // The chosen change column stays through the table's new texts.
    if (m_nKind != kForexKind) {
        applyChangeColumn(m_pSelectWidget->currentId() == 3 ? 3 : 2);
    }
}

void CRecentlyViewed::settingDataChanged(int kind, int value)
{
    if (kind == kLanguageSetting) {
        retranslateUi();
        return;
    }
    if (kind != kColourSetting || m_pTable == nullptr || m_pModel == nullptr) {
        return;
    }
    m_nUpColor = value;
    for (const auto& row : m_pModel->allRows()) {
        const auto code = std::dynamic_pointer_cast<ui::CHpfCustomCodeData>(row);
        if (!code) {
            continue;
        }
        auto copy = code->cloneRow();
        copy->setUpColorMode(value);
        m_pModel->updateRow(copy);
        if (copy->m_pInstrument) {
            const QString key = wl::rowKey(*copy->m_pInstrument);
            for (int column : {1, 2}) {
                if (ui::CBaseTableColumnMultiRowDelegate* delegate = columnDelegate(column)) {
                    ui::ST_MultiRowInfo info = delegate->record(key);
                    info.colorKey = copy->getRiseFallColorName(copy->m_dChange, 0);
                    delegate->setRecord(key, info);
                }
            }
        }
    }
    m_pTable->refreshTable();
    repaintRows();
}

// Quotes

InstrumentPtr CRecentlyViewed::rowInstrument(int viewIndex) const
{
    const auto row = std::dynamic_pointer_cast<ui::CHpfCustomCodeData>(m_pModel->rowAt(viewIndex));
    return row ? row->m_pInstrument : nullptr;
}

std::vector<InstrumentPtr> CRecentlyViewed::rowInstruments() const
{
    std::vector<InstrumentPtr> out;
    for (const auto& row : m_pModel->allRows()) {
        const auto code = std::dynamic_pointer_cast<ui::CHpfCustomCodeData>(row);
        if (code && code->m_pInstrument) {
            out.push_back(code->m_pInstrument);
        }
    }
    return out;
}

double CRecentlyViewed::currentTime() const
{
    return m_clock ? m_clock() : norva::pylon::utils::GetTickCountMs();
}

void CRecentlyViewed::updateVisibleRows()
{
    updateVisibleSubscription(currentTime());
    m_bInactive = false;
}

void CRecentlyViewed::updateVisibleSubscription(double now)
{
    const auto instrumentAt = [](uicore::IBaseHpfTableModel* model, int index) -> ui::QuoteInstrumentPtr {
        const auto row = std::dynamic_pointer_cast<ui::CHpfCustomCodeData>(model->rowAt(index));
        return row ? row->m_pInstrument : nullptr;
    };
    const ui::ST_VisibleRowChange change =
        ui::diffVisibleRows(m_pTable, m_pModel, now, m_visibleRows, m_bInactive, instrumentAt);
    if (!change.added.isEmpty()) {
        subscribeRowIndexes(change.added, true);
    }
    if (!change.released.isEmpty()) {
        subscribeRowIndexes(change.released, false);
    }
}

void CRecentlyViewed::subscribeRowIndexes(const QList<InstrumentPtr>& instruments, bool subscribe)
{
    if (!currentUser()) {
        return;
    }
    const QList<InstrumentPtr> us = wl::usInstruments(instruments);
    if (m_sessType != 0 && !us.isEmpty()) {
        subscribeQuotes(us, subscribe, m_sessType);
    }
    subscribeQuotes(instruments, subscribe, 0);
}

void CRecentlyViewed::subscribeQuotes(const QList<InstrumentPtr>& instruments, bool subscribe, int session)
{
    wl::subscribeRowQuotes(m_subHandles, m_pRelay, currentUser(), instruments, subscribe, session, m_nSubscriberId,
                           "CRecentlyViewed");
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
    subscribeRowIndexes({instrument}, false);
}

void CRecentlyViewed::pushCachedQuotes(const InstrumentPtr& instrument)
{
    const auto user = currentUser();
    if (!user || !instrument) {
        return;
    }
    if (auto basic = user->getData(dc::recordTypeId<pbq::QuoteBasicInfo>(), wl::basicKey(*instrument))) {
        emit sigUpdateData(basic);
    }
    const int snapshotType = dc::recordTypeId<pbq::QuoteSnapshot>();
    if (auto snapshot = user->getData(snapshotType, wl::snapshotKey(*instrument, 0))) {
        emit sigUpdateData(snapshot);
    }
    if (wl::isUs(*instrument) && (m_sessType == 1 || m_sessType == 2)) {
        if (auto snapshot = user->getData(snapshotType, wl::snapshotKey(*instrument, m_sessType))) {
            emit sigUpdateData(snapshot);
        }
    }
}

void CRecentlyViewed::slotUpdateData(IMessagePtr priceData)
{
    wl::applyQuoteRecord(
        m_pModel, priceData, [this](int column) { return columnDelegate(column); }, 2, m_sessType);
    repaintRows();
}

void CRecentlyViewed::repaintRows()
{
    ui::CPanelQuoterBase::repaintTable(m_pTable);
}

void CRecentlyViewed::slotUsStockSessionType(pbq::SessionType sessType)
{
    const int next = static_cast<int>(sessType);
    if (next == m_sessType) {
        return;
    }
    const int old = m_sessType;
    m_sessType = next;
    clearSessionLines();
    // Only the rows the visible-row pass holds are subscribed, so only those move to the new session.
    QList<InstrumentPtr> us;
    for (const auto& row : m_visibleRows) {
        if (row.instrument && wl::isUs(*row.instrument)) {
            us.push_back(row.instrument);
        }
    }
    if (us.isEmpty()) {
        return;
    }
    if (old != 0) {
        subscribeQuotes(us, false, old);
    }
    if (next != 0) {
        subscribeQuotes(us, true, next);
    }
}

void CRecentlyViewed::clearSessionLines()
{
    wl::clearSessionLines([this](int column) { return columnDelegate(column); }, rowInstruments());
}

// Delay marks

void CRecentlyViewed::slotUpdateCountUI()
{
    ui::CBaseTableColumnMultiRowDelegate* delegate = columnDelegate(0);
    if (delegate == nullptr) {
        return;
    }
    const auto user = currentUser();
    for (const InstrumentPtr& instrument : rowInstruments()) {
        const QString key = wl::rowKey(*instrument);
        ui::ST_MultiRowInfo info = delegate->record(key);
        const int delay = wl::delayIndexFor(instrument, user);
        if (info.delayIndex != delay) {
            info.delayIndex = delay;
            delegate->setRecord(key, info);
        }
    }
    m_pTable->refreshData();
}

// Position marks

void CRecentlyViewed::slotPostionSub(norva::pylon::bussiness::EInitAccStatus status, QString description)
{
    Q_UNUSED(description);
    m_marks.reset(columnDelegate(0), status);
    repaintRows();
    m_marks.followCurrentAccount(columnDelegate(0), m_subHandles, m_pPositionRelay, m_nKind == 0 || m_nKind == 3,
                                 m_nKind == 0 || m_nKind == 1 || m_nKind == 2, m_nKind == 0 || m_nKind == kForexKind);
}

void CRecentlyViewed::applyPositionRecord(const IMessagePtr& record)
{
    std::vector<InstrumentPtr> rows;
    for (int index = m_pModel->rowCount() - 1; index >= 0; --index) {
        rows.push_back(rowInstrument(index));
    }
    if (m_marks.applyRecord(columnDelegate(0), record, rows)) {
        repaintRows();
    }
}

void CRecentlyViewed::slotPushUserPosData(IMessagePtr priceData)
{
    // Marks handed in from outside (the market is not known): set or cleared as they say.
    if (m_marks.applyHanded(columnDelegate(0), priceData)) {
        repaintRows();
    }
}
