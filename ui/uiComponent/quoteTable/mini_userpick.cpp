#include "ui/uiComponent/quoteTable/mini_userpick.h"

#include <climits>

#include <QAction>
#include <QCoreApplication>
#include <QVBoxLayout>

#include "ayers_data.pb.h"
#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/services/i_trade_status_client.h"
#include "bussiness/services/i_zhongtai_http_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "common/utils/time_utils.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "core/UiCore/Table/table_header.h"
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
#include "ui/uiComponent/quoteTable/watch_list_support.h"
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
using IMessagePtr = std::shared_ptr<google::protobuf::Message>;
using RowPtr = std::shared_ptr<ui::CHpfCustomCodeData>;
namespace wl = norva::pylon::ui::watchlist;

constexpr std::uint32_t kRowClicked = 39;
constexpr std::uint32_t kHeaderClicked = 47;
constexpr std::uint32_t kChangeColumnChosen = 5000038;
constexpr std::uint32_t kShowTradingPage = 5000002;
constexpr int kLanguageSetting = 5000005;
constexpr int kColourSetting = 5000006;
constexpr int kUsStatusExchange = 35;
constexpr int kCategoryFuture = 2;
constexpr int kCategoryForex = 3;
constexpr int kCategoryOpt = 4;
constexpr int kSehk = 15;
const char* const kContext = "CMiniUserPick";

QString translated(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

std::shared_ptr<dc::IDataCenter> dataCenter()
{
    return ui::quotePanelDataCenter();
}

using wl::basicKey;
using wl::categoryOf;
using wl::contracts;
using wl::isUs;
using wl::marketImages;
using wl::middleOfficeClient;
using wl::newTradeStatusClient;
using wl::omsClient;
using wl::requestDelCustomCode;
using wl::snapshotKey;
using wl::zhongTaiClient;

}  // namespace

CMiniUserPick::CMiniUserPick(int kind, QWidget* parent) : CBaseWidget(parent), m_nKind(kind)
{
    setObjectName(QStringLiteral("CMiniUserPick"));
    connect(this, &CMiniUserPick::sigUserPickData, this, &CMiniUserPick::slotPushUserPickData);
    connect(this, &CMiniUserPick::sigUserPosData, this, &CMiniUserPick::slotPushUserPosData);

    m_pTable = new ui::CMiniPriceDataTable(4, this, 0);
    const std::uint32_t cleared = 0x01 | 0x04 | 0x08 | 0x20 | 0x40;
    m_pTable->setTableOptions(
        uicore::TableOptions((m_pTable->tableOptions().value() & ~cleared) | 0x40000u | 0x800000u));
    m_pModel = new ui::CHpfCustomCodeModel(false);
    m_pTable->setModel(m_pModel);
    m_pTable->setColumnArrow(2, true, true);
    m_pTable->setColumnArrow(3, true, true);
    m_pTable->setColumnVisible(3, false);
    m_pTable->setColumnVisible(4, false);
    m_pTable->setColumnVisible(5, false);
    m_pTable->setColumnVisible(1, true);
    connect(this, &CMiniUserPick::sigCategoryChange, this, &CMiniUserPick::switchColumns, Qt::DirectConnection);

    for (int column = 0; column < ui::CHpfCustomCodeData::kColumnCount; ++column) {
        auto* delegate = new ui::CBaseTableColumnMultiRowDelegate(column, m_pTable);
        if (column <= 3) {
            delegate->setMarketImages(marketImages(), 1);
            delegate->setPositionImages({QStringLiteral("icon_chicang")}, 1);
            delegate->setDelayImages({QStringLiteral("icon_yan")}, 1);
        }
        if (column >= 1 && column <= 3) {
            delegate->setBadgeSwitch(false);
            delegate->setFonts(QStringLiteral("fnt_default_normal"), QStringLiteral("fnt_11"),
                               QStringLiteral("clr_default"));
        }
        m_pTable->setColumnDelegate(column, delegate);
    }
    const int rowHeight = uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_option_table_item_height"));
    if (rowHeight > 0) {
        m_pTable->setRowHeight(rowHeight);
    }
    applyChangeColumn(2);

    m_pSelectWidget = new ui::CSelectWidget("img_global_msg_dialog_bgV6", this);
    m_pSelectWidget->setMessageId(static_cast<int>(kChangeColumnChosen));
    m_pSelectWidget->addItem(2, m_pModel->headerText(2));
    m_pSelectWidget->addItem(3, m_pModel->headerText(3));
    m_pSelectWidget->setItemChecked(2, true);
    m_pSelectWidget->setFixedSize(66, 63);
    m_pSelectWidget->hide();

    m_zhongTaiClient = zhongTaiClient();
    m_omsTrdClient = omsClient();
    for (const auto& client : {m_zhongTaiClient, m_omsTrdClient}) {
        if (client) {
            // Both clients' signal carries (EInitAccStatus, QString); queued from their threads.
            QObject::connect(client.get(),
                             SIGNAL(sigLoginStatus(norva::pylon::bussiness::EInitAccStatus, QString)), this,
                             SLOT(slotPostionSub(norva::pylon::bussiness::EInitAccStatus, QString)));
        }
    }

    m_pDelAction = m_pTable->addMenuAction(translated("删除自选"));
    if (m_pDelAction != nullptr) {
        connect(m_pDelAction, &QAction::triggered, this, &CMiniUserPick::slotDelCustomCode);
    }
    m_pQuickTradeAction = m_pTable->addMenuAction(translated("快捷交易"));
    if (m_pQuickTradeAction != nullptr) {
        connect(m_pQuickTradeAction, &QAction::triggered, this, &CMiniUserPick::slotQuickTradeAct);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pTable, 1);

    const auto center = dataCenter();
    m_userData = center ? center->getUserData(std::string()) : nullptr;
    m_pRelay = dc::CGuiRecordRelay::create();
    connect(m_pRelay.get(), &dc::CGuiRecordRelay::sigRecord, this, &CMiniUserPick::sigUserPickData);
    m_pPositionRelay = dc::CGuiRecordRelay::create();
    connect(m_pPositionRelay.get(), &dc::CGuiRecordRelay::sigRecord, this, &CMiniUserPick::applyPositionRecord);
    if (const auto proxy = ui::quotePanelQuoteProxy()) {
        const std::string name = "CMiniUserPick" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
        m_nSubscriberId = proxy->RegisterSubscriber(name, false);
        m_nUsSubscriberId = proxy->RegisterSubscriber(name + "Us", false);
    }
    m_middleOffice = middleOfficeClient();
    if (m_middleOffice) {
        // A signal of the concrete middle-office client only.
        QObject::connect(m_middleOffice.get(), SIGNAL(UpdateCountUI()), this, SLOT(slotUpdateCountUI()));
    }
    // Last: the client may report the session at once, which walks the rows.
    m_tradeStatusClient = newTradeStatusClient();
    if (m_tradeStatusClient) {
        connect(m_tradeStatusClient.get(), &norva::pylon::oms::ITradeStatusClient::sigUpdateTradeStatus, this,
                [this](pbc::ProductTradeStatus status) {
                    slotUsStockSessionType(static_cast<pbq::SessionType>(tradehelper::getUsSessionType(status, true)));
                });
        m_tradeStatusClient->QueryTradeStatus("DIA", kUsStatusExchange);
    }
}

CMiniUserPick::~CMiniUserPick()
{
    QList<InstrumentPtr> held;
    for (const auto& row : m_visibleRows) {
        held.push_back(row.instrument);
    }
    m_visibleRows.clear();
    if (!held.isEmpty()) {
        subscribeInstruments(held, false);
    }
    m_subHandles.clear();
    m_pRelay.reset();
    m_pPositionRelay.reset();
    if (m_pTable != nullptr) {
        m_pTable->setModel(nullptr);
    }
    delete m_pModel;
}

QString CMiniUserPick::rowKey(std::int64_t exchange, const std::string& code)
{
    return QString::number(exchange) + QString::fromStdString(code);
}

QString CMiniUserPick::rowKey(const pbc::InstrumentInfo& instrument)
{
    return rowKey(static_cast<std::int64_t>(instrument.base().exchange()), instrument.base().instr_code());
}

ui::CBaseTableColumnMultiRowDelegate* CMiniUserPick::columnDelegate(int column) const
{
    return m_pTable ? dynamic_cast<ui::CBaseTableColumnMultiRowDelegate*>(m_pTable->columnDelegate(column)) : nullptr;
}

void CMiniUserPick::setCategory(const QString& title)
{
    struct Entry
    {
        const char* text;
        int category;
        std::vector<int> exchanges;
    };
    static const std::vector<Entry> entries{
        {QT_TRANSLATE_NOOP("CMiniUserPick", "全部"), 0, {}},
        {QT_TRANSLATE_NOOP("CMiniUserPick", "港股"), 0, {kSehk}},
        {QT_TRANSLATE_NOOP("CMiniUserPick", "美股"), 0, {17, 35, 36, 37, 38}},
        {QT_TRANSLATE_NOOP("CMiniUserPick", "期货"), kCategoryFuture, {}},
        {QT_TRANSLATE_NOOP("CMiniUserPick", "期权"), kCategoryOpt, {}},
        {QT_TRANSLATE_NOOP("CMiniUserPick", "外汇"), kCategoryForex, {}},
    };
    for (const Entry& entry : entries) {
        if (title == translated(entry.text)) {
            m_nCategory = entry.category;
            m_vecExchanges = entry.exchanges;
            break;
        }
    }
    emit sigCategoryChange();
}

bool CMiniUserPick::acceptsInstrument(const InstrumentPtr& instrument) const
{
    if (!instrument) {
        return false;
    }
    const int category = categoryOf(*instrument);
    if (m_nCategory == 0) {
        if (category == kCategoryForex) {
            return false;
        }
        if (m_vecExchanges.empty()) {
            return true;
        }
        const int exchange = static_cast<int>(instrument->base().exchange());
        return std::find(m_vecExchanges.begin(), m_vecExchanges.end(), exchange) != m_vecExchanges.end();
    }
    return category == m_nCategory;
}

void CMiniUserPick::switchColumns()
{
    if (m_pTable == nullptr) {
        return;
    }
    if (m_nCategory == kCategoryForex) {
        m_pTable->setColumnVisible(4, true);
        m_pTable->setColumnVisible(5, true);
        m_pTable->setColumnVisible(1, false);
        m_pTable->setColumnVisible(2, false);
        m_pTable->setColumnVisible(3, false);
        return;
    }
    m_pTable->setColumnVisible(4, false);
    m_pTable->setColumnVisible(5, false);
    // The change column checked in the chooser, also after a language change re-set the category.
    applyChangeColumn(m_pSelectWidget != nullptr ? m_pSelectWidget->currentId() : 2);
}

void CMiniUserPick::applyChangeColumn(int item)
{
    const auto entry = [this](int column, bool shown) {
        return QStringLiteral("%1-%2-%3").arg(column).arg(shown ? 1 : 0).arg(m_pTable->columnWidth(column));
    };
    QStringList entries{entry(0, true), entry(1, true)};
    if (item == 3) {
        entries << entry(3, true) << entry(2, false);
    } else {
        entries << entry(2, true) << entry(3, false);
    }
    m_pTable->applyLayoutText(entries.join(QLatin1Char(',')));
}

void CMiniUserPick::InitNameData()
{
    NLOG_DEBUG << " DIA--m_sessType= " << m_sessType;
    const auto center = dataCenter();
    m_userData = center ? center->getUserData(std::string()) : nullptr;
    if (!m_userData) {
        return;
    }
    const int type = dc::recordTypeId<dc::CCustomCode>();
    // Every record counts (a deletion follows its addition), so each one is relayed.
    std::weak_ptr<dc::CGuiRecordRelay> relay = m_pRelay;
    m_subHandles[type]["CMiniUserPick"] = m_userData->subscribe(type, std::string(), [relay](IMessagePtr record) {
        if (!record) {
            return;
        }
        const norva::pylon::net::CSlowLog slow(300, -50, QStringLiteral("CMiniUserPick::CCustomCode"));
        if (const auto target = relay.lock()) {
            emit target->sigRecord(std::move(record));
        }
    });
    const auto list = tradehelper::GetCustomCodeList(m_userData, type);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it) {
            emit sigUserPickData(*it);
        }
    }
}

void CMiniUserPick::slotTabbarChanged(QString title)
{
    setCategory(title);
    for (const auto& row : m_pModel->allRows()) {
        if (auto code = std::dynamic_pointer_cast<ui::CHpfCustomCodeData>(row)) {
            removeCodeRow(code);
        }
    }
    InitNameData();
}

void CMiniUserPick::slotPushUserPickData(IMessagePtr priceData)
{
    if (!priceData) {
        return;
    }
    if (auto record = std::dynamic_pointer_cast<dc::CCustomCode>(priceData)) {
        applyCustomCode(record);
        return;
    }
    pushQuote(priceData);
}

void CMiniUserPick::applyCustomCode(const std::shared_ptr<dc::CCustomCode>& record)
{
    const auto store = contracts();
    const InstrumentPtr instrument =
        store ? store->findInstrument(static_cast<int>(record->exchange()), record->instr_code()) : nullptr;
    if (!instrument || !acceptsInstrument(instrument)) {
        return;
    }
    const QString key = rowKey(*instrument);
    const auto found = std::dynamic_pointer_cast<ui::CHpfCustomCodeData>(m_pModel->findRow(key));
    if (found) {
        if (record->deleted()) {
            removeCodeRow(found);
            return;
        }
        auto row = found->cloneRow();
        row->m_pInstrument = instrument;
        row->setName(instrument);
        m_pModel->updateRow(row);
        wl::writeNameCell(columnDelegate(0), row, false, true, m_userData);
    } else {
        if (record->deleted()) {
            return;
        }
        auto row = std::make_shared<ui::CHpfCustomCodeData>();
        row->m_pInstrument = instrument;
        row->setName(instrument);
        wl::writeNameCell(columnDelegate(0), row, true, true, m_userData);
        m_pModel->addRow(row);
        pushCachedQuotes(instrument);
        subscribeInstruments({instrument}, true);
        // The row counts as seen now: the visible-row pass releases it when it is not painted
        // within the second, so a row that never comes on screen does not stay subscribed.
        const QString instrumentKey = ui::CPanelQuoterBase::instrumentKey(instrument);
        if (!m_visibleRows.contains(instrumentKey)) {
            m_visibleRows.insert(instrumentKey, {instrument, currentTime()});
        }
    }
    m_pTable->refreshTable();
    repaintRows();
}

void CMiniUserPick::removeCodeRow(const RowPtr& row)
{
    if (row->m_pInstrument) {
        if (isUs(*row->m_pInstrument) && m_sessType != 0) {
            unsubscribeCode(row->m_pInstrument, m_sessType);
        }
        unsubscribeCode(row->m_pInstrument, 0);
        m_visibleRows.remove(ui::CPanelQuoterBase::instrumentKey(row->m_pInstrument));
    }
    m_pModel->removeRow(row);
    m_pTable->refreshTable();
    repaintRows();
}

void CMiniUserPick::pushCachedQuotes(const InstrumentPtr& instrument)
{
    if (!m_userData || !instrument) {
        return;
    }
    if (auto basic = m_userData->getData(dc::recordTypeId<pbq::QuoteBasicInfo>(), basicKey(*instrument))) {
        emit sigUserPickData(basic);
    }
    const int snapshotType = dc::recordTypeId<pbq::QuoteSnapshot>();
    if (auto snapshot = m_userData->getData(snapshotType, snapshotKey(*instrument, 0))) {
        emit sigUserPickData(snapshot);
    }
    if (isUs(*instrument) && (m_sessType == 1 || m_sessType == 2)) {
        if (auto snapshot = m_userData->getData(snapshotType, snapshotKey(*instrument, m_sessType))) {
            emit sigUserPickData(snapshot);
        }
    }
}

void CMiniUserPick::subscribeInstruments(const QList<InstrumentPtr>& instruments, bool subscribe)
{
    const QList<InstrumentPtr> us = wl::usInstruments(instruments);
    if (m_sessType != 0 && !us.isEmpty()) {
        subscribeQuotes(us, subscribe, m_sessType);
    }
    subscribeQuotes(instruments, subscribe, 0);
}

void CMiniUserPick::subscribeQuotes(const QList<InstrumentPtr>& instruments, bool subscribe, int session)
{
    // Each id releases only what it subscribed: the extended sessions go under the US id.
    const int id = session == 0 ? m_nSubscriberId : m_nUsSubscriberId;
    wl::subscribeRowQuotes(m_subHandles, m_pRelay, m_userData, instruments, subscribe, session, id, "CMiniUserPick");
}

void CMiniUserPick::unsubscribeCode(const InstrumentPtr& instrument, int session)
{
    subscribeQuotes({instrument}, false, session);
}

void CMiniUserPick::pushQuote(const IMessagePtr& record)
{
    wl::applyQuoteRecord(
        m_pModel, record, [this](int column) { return columnDelegate(column); }, INT_MAX, m_sessType);
}

ui::QuoteInstrumentPtr CMiniUserPick::rowInstrumentAt(int viewIndex) const
{
    const auto row = std::dynamic_pointer_cast<ui::CHpfCustomCodeData>(m_pModel->rowAt(viewIndex));
    return row ? row->m_pInstrument : nullptr;
}

double CMiniUserPick::currentTime() const
{
    return m_clock ? m_clock() : norva::pylon::utils::GetTickCountMs();
}

void CMiniUserPick::updateVisibleRows()
{
    const double now = currentTime();
    const auto rowInstrument = [](uicore::IBaseHpfTableModel* model, int index) -> ui::QuoteInstrumentPtr {
        const auto row = std::dynamic_pointer_cast<ui::CHpfCustomCodeData>(model->rowAt(index));
        return row ? row->m_pInstrument : nullptr;
    };
    const ui::ST_VisibleRowChange change =
        ui::diffVisibleRows(m_pTable, m_pModel, now, m_visibleRows, m_bDeactivated, rowInstrument);
    if (!change.added.isEmpty()) {
        subscribeInstruments(change.added, true);
    }
    if (!change.released.isEmpty()) {
        subscribeInstruments(change.released, false);
    }
    m_bDeactivated = false;
}

QList<ui::QuoteInstrumentPtr> CMiniUserPick::usRowInstruments() const
{
    QList<InstrumentPtr> rows;
    for (int index = 0; index < m_pModel->rowCount(); ++index) {
        rows.push_back(rowInstrumentAt(index));
    }
    return wl::usInstruments(rows);
}

void CMiniUserPick::slotUsStockSessionType(pbq::SessionType sessType)
{
    const int next = static_cast<int>(sessType);
    if (next == m_sessType) {
        return;
    }
    NLOG_INFO << " m_sessType new= " << next << " old= " << m_sessType;
    const int old = m_sessType;
    m_sessType = next;
    ClearStockSessionData();
    const QList<InstrumentPtr> us = usRowInstruments();
    if (us.isEmpty()) {
        return;
    }
    if (old != 0) {
        subscribeQuotes(us, false, old);
    }
    subscribeQuotes(us, true, next);
}

void CMiniUserPick::ClearStockSessionData()
{
    std::vector<InstrumentPtr> rows;
    for (int index = 0; index < m_pModel->rowCount(); ++index) {
        rows.push_back(rowInstrumentAt(index));
    }
    wl::clearSessionLines([this](int column) { return columnDelegate(column); }, rows);
}

void CMiniUserPick::repaintRows()
{
    ui::CPanelQuoterBase::repaintTable(m_pTable);
}

bool CMiniUserPick::setActive(bool on, bool force)
{
    m_bDeactivated = !on;
    return CBaseWidget::setActive(on, force);
}

bool CMiniUserPick::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case kRowClicked: {
        if (const InstrumentPtr instrument = rowInstrumentAt(static_cast<int>(l))) {
            emit sigDataChange(instrument);
        }
        return true;
    }
    case kHeaderClicked:
        if (m_pSelectWidget != nullptr && m_pTable != nullptr) {
            const int x = m_pTable->columnWidth(0) + m_pTable->columnWidth(1);
            const int y = m_pTable->hpfPanel() != nullptr ? m_pTable->hpfPanel()->y() : 0;
            const QPoint global = mapToGlobal(QPoint(x, y));
            m_pSelectWidget->move(uicore::fitPopupToScreen(global, this, m_pSelectWidget));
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

void CMiniUserPick::slotDelCustomCode()
{
    const int row = m_pTable->currentRow();
    NLOG_DEBUG << "CMiniUserPick::slotDelCustomCode----------" << row;
    if (row < 0 || row >= m_pTable->rowCount()) {
        return;
    }
    if (const InstrumentPtr instrument = rowInstrumentAt(row)) {
        requestDelCustomCode(*instrument);
    }
}

void CMiniUserPick::slotQuickTradeAct()
{
    const int row = m_pTable->currentRow();
    if (row < 0 || row >= m_pTable->rowCount()) {
        return;
    }
    if (const InstrumentPtr instrument = rowInstrumentAt(row)) {
        emit sigDataChange(instrument);
        deliverMsg(kShowTradingPage, 0, 0, QString(), nullptr);
    }
}

void CMiniUserPick::slotUpdateCountUI()
{
    ui::CBaseTableColumnMultiRowDelegate* delegate = columnDelegate(0);
    if (delegate == nullptr) {
        return;
    }
    for (const auto& row : m_pModel->allRows()) {
        const auto code = std::dynamic_pointer_cast<ui::CHpfCustomCodeData>(row);
        if (!code || !code->m_pInstrument) {
            continue;
        }
        const QString key = rowKey(*code->m_pInstrument);
        ui::ST_MultiRowInfo info = delegate->record(key);
        const int delay = wl::delayIndexFor(code->m_pInstrument, m_userData);
        if (info.delayIndex != delay) {
            info.delayIndex = delay;
            delegate->setRecord(key, info);
        }
    }
    m_pTable->refreshData();
}

void CMiniUserPick::resizeEvent(QResizeEvent* event)
{
    const int q = width() / 4;
    for (int column = 1; column < m_pModel->columnCount(); ++column) {
        m_pTable->setColumnWidth(column, q + 8);
    }
    m_pTable->setColumnWidth(0, 2 * q - 28);
    CBaseWidget::resizeEvent(event);
}

void CMiniUserPick::retranslateUi()
{
    if (m_pDelAction != nullptr) {
        m_pDelAction->setText(translated("删除自选"));
    }
    if (m_pQuickTradeAction != nullptr) {
        m_pQuickTradeAction->setText(translated("快捷交易"));
    }
    updateSkin();
    if (ui::CBaseTableColumnMultiRowDelegate* names = columnDelegate(0)) {
        for (const auto& row : m_pModel->allRows()) {
            const auto code = std::dynamic_pointer_cast<ui::CHpfCustomCodeData>(row);
            if (code && code->m_pInstrument) {
                const QString key = rowKey(*code->m_pInstrument);
                ui::ST_MultiRowInfo info = names->record(key);
                info.firstLine = tradehelper::GetInstrDisplayName(code->m_pInstrument);
                names->setRecord(key, info);
            }
        }
    }
    for (int column : {2, 3}) {
        ui::CBaseTableColumnMultiRowDelegate* delegate = columnDelegate(column);
        if (delegate == nullptr) {
            continue;
        }
        for (const auto& row : m_pModel->allRows()) {
            const auto code = std::dynamic_pointer_cast<ui::CHpfCustomCodeData>(row);
            if (!code || !code->m_pInstrument) {
                continue;
            }
            const QString key = rowKey(*code->m_pInstrument);
            ui::ST_MultiRowInfo info = delegate->record(key);
            if (info.secondLine.simplified().isEmpty()) {
                continue;
            }
            info.secondLine = tradehelper::getSessionTypeText(m_sessType) + info.secondLine.mid(2);
            delegate->setRecord(key, info);
        }
    }
    m_pTable->retranslateUi();
    m_pSelectWidget->setItemText(2, m_pModel->headerText(2));
    m_pSelectWidget->setItemText(3, m_pModel->headerText(3));
}

void CMiniUserPick::updateSkin()
{
    if (ui::CBaseTableColumnMultiRowDelegate* names = columnDelegate(0)) {
        names->setMarketImages(marketImages(), 1);
        names->setPositionImages({QStringLiteral("icon_chicang")}, 1);
        names->setDelayImages({QStringLiteral("icon_yan")}, 1);
    }
    CBaseWidget::updateSkin();
}

void CMiniUserPick::updateSkin(int a, int b)
{
    m_pTable->updateSkin(a, b);
    const int rowHeight = uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_option_table_item_height"));
    if (rowHeight > 0) {
        m_pTable->setRowHeight(rowHeight);
    }
}

void CMiniUserPick::settingDataChanged(int kind, int value)
{
    if (kind == kLanguageSetting) {
        retranslateUi();
        return;
    }
    if (kind != kColourSetting) {
        return;
    }
    for (const auto& row : m_pModel->allRows()) {
        const auto code = std::dynamic_pointer_cast<ui::CHpfCustomCodeData>(row);
        if (!code) {
            continue;
        }
        auto copy = code->cloneRow();
        copy->setUpColorMode(value);
        m_pModel->updateRow(copy);
    }
    m_pTable->refreshTable();
    for (int column : {1, 2, 3}) {
        ui::CBaseTableColumnMultiRowDelegate* delegate = columnDelegate(column);
        if (delegate == nullptr) {
            continue;
        }
        for (const auto& row : m_pModel->allRows()) {
            const auto code = std::dynamic_pointer_cast<ui::CHpfCustomCodeData>(row);
            if (!code || !code->m_pInstrument) {
                continue;
            }
            const QString key = rowKey(*code->m_pInstrument);
            ui::ST_MultiRowInfo info = delegate->record(key);
            info.colorKey = code->getRiseFallColorName(code->m_dChange, 0);
            delegate->setRecord(key, info);
        }
    }
    repaintRows();
}

// Position marks

void CMiniUserPick::slotPostionSub(norva::pylon::bussiness::EInitAccStatus status, QString description)
{
    Q_UNUSED(description);
    m_marks.reset(columnDelegate(0), status);
    m_marks.followCurrentAccount(columnDelegate(0), m_subHandles, m_pPositionRelay,
                                 m_nKind == 0 || m_nKind == 3 || m_nKind == 5,
                                 m_nKind == 0 || m_nKind == 1 || m_nKind == 2, m_nKind == 0 || m_nKind == 6);
}

void CMiniUserPick::applyPositionRecord(const IMessagePtr& record)
{
    std::vector<InstrumentPtr> rows;
    for (int index = m_pModel->rowCount() - 1; index >= 0; --index) {
        rows.push_back(rowInstrumentAt(index));
    }
    if (m_marks.applyRecord(columnDelegate(0), record, rows)) {
        repaintRows();
    }
}

void CMiniUserPick::slotPushUserPosData(IMessagePtr priceData)
{
    // Marks handed in from outside: set or cleared as they say; anything else just repaints.
    if (m_marks.applyHanded(columnDelegate(0), priceData) || !std::dynamic_pointer_cast<dc::CCustomCode>(priceData)) {
        repaintRows();
    }
}
