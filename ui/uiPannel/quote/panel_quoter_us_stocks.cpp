#include "ui/uiPannel/quote/panel_quoter_us_stocks.h"

#include <QAction>
#include <QTimer>

#include <algorithm>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/utils/text_convert.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiPannel/quote/hpf_quoter_stocks_us_model.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;
using Message = std::shared_ptr<google::protobuf::Message>;

constexpr int kMainTable = 0;
constexpr int kRiseColourSetting = 5000006;
constexpr int kRepaintMs = 16;
constexpr int kUsZone = 2;
constexpr int kCategoryStocks = 1;

std::shared_ptr<datacenter::CContractData> contractData()
{
    const auto center = quotePanelDataCenter();
    return center ? center->getContractData() : nullptr;
}

int currentUpColor()
{
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    if (settings == nullptr || !settings->isOpen()) {
        return 0;
    }
    const int mode = settings->getUpColor();
    return mode == -1 ? 0 : mode;
}

}  // namespace

CPanelQuoterUsStocks::CPanelQuoterUsStocks(int panelId, int zone, int plate, int exchange, QWidget* parent)
    : CPanelQuoterBase(parent), m_nPanelId(panelId), m_nZone(zone), m_nPlate(plate), m_nExchange(exchange)
{
    setObjectName(QStringLiteral("CPanelQuoterUsStocks"));
    connect(this, &CPanelQuoterUsStocks::sigQuoterData, this, &CPanelQuoterUsStocks::slotPushQuoteData);
    m_pWidgetList = new uicore::CWidgetList(2, this);
    m_pWidgetList->setSpacing(0);
    m_pWidgetList->setMargins(0, 10, 0, 0);
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QStringLiteral("CPanelQuoterStocks"));
    m_pTimer->setInterval(1000);
    connect(m_pTimer, &QTimer::timeout, this, &CPanelQuoterUsStocks::slotCheckBgStatus);
    m_pRepaintTimer = new QTimer(this);
    m_pRepaintTimer->setSingleShot(true);
    m_pRepaintTimer->setInterval(kRepaintMs);
    connect(m_pRepaintTimer, &QTimer::timeout, this, [this] { repaintTable(m_pTable); });
    m_pRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this, &CPanelQuoterUsStocks::slotPushQuoteData);
    // The US lists share the Hong Kong lists' name at the proxy; each still gets its own id.
    if (const auto proxy = quotePanelQuoteProxy()) {
        m_nSubscriberId = proxy->RegisterSubscriber("CPanelQuoterStocks", false);
    }
}

CPanelQuoterUsStocks::~CPanelQuoterUsStocks()
{
    // A closed list leaves the proxy counting no gone subscriber.
    releaseAllSubscriptions(m_pTable, m_mapSubscribedRows);
    m_mapDataSub.clear();
    m_pRelay.reset();
    if (m_pTable != nullptr) {
        m_pTable->setModel(nullptr);
    }
}

void CPanelQuoterUsStocks::resizeEvent(QResizeEvent* event)
{
    CPanelQuoterBase::resizeEvent(event);
    m_pWidgetList->setGeometry(rect());
}

void CPanelQuoterUsStocks::setUp()
{
    m_pTable = new CPriceDataTable(kMainTable, this, 16);
    m_pTable->setTableOptions(m_pTable->tableOptions().without(uicore::StatisticsRow).without(uicore::Sorting));
    m_pAddCustomAction = m_pTable->addMenuAction(tr("添加自选"));
    if (m_pAddCustomAction != nullptr) {
        connect(m_pAddCustomAction, &QAction::triggered, this, &CPanelQuoterBase::slotAddCustomCode);
    }
    m_pQuickTradeAction = m_pTable->addMenuAction(tr("快捷交易"));
    if (m_pQuickTradeAction != nullptr) {
        connect(m_pQuickTradeAction, &QAction::triggered, this, &CPanelQuoterBase::slotQuickTrade);
    }
    m_pWidgetList->addStretchWidget(m_pTable, 1, 3, true);
    m_pModel = new CHpfQuoterStocksUSTableModel(true, this);
    m_pTable->setModel(m_pModel);
    m_pTable->setColumnWidth(1, 150);
    m_pTable->setColumnLocked(0, true);
    m_pTable->setColumnLocked(1, true);
    m_pTable->setVisible(true);
    m_pTable->updateSkin(0, 0);
    const auto center = quotePanelDataCenter();
    m_pUserData = center ? center->getUserData(std::string()) : nullptr;
    reloadRows();
    m_pTimer->start();
    onSettingChanged(kRiseColourSetting, currentUpColor());
    m_bInited = true;
    m_pWidgetList->setActive(true, false);
    m_pWidgetList->setGeometry(rect());
}

void CPanelQuoterUsStocks::updateSkin(int a, int b)
{
    if (m_pTable != nullptr) {
        m_pTable->updateSkin(a, b);
    }
}

void CPanelQuoterUsStocks::retranslateUi()
{
    if (m_pTable == nullptr) {
        return;
    }
    if (m_pAddCustomAction != nullptr) {
        m_pAddCustomAction->setText(tr("添加自选"));
    }
    if (m_pQuickTradeAction != nullptr) {
        m_pQuickTradeAction->setText(tr("快捷交易"));
    }
    m_pTable->retranslateUi();
}

bool CPanelQuoterUsStocks::setActive(bool on, bool force)
{
    if (!on) {
        m_bNeedSubDataAfterMainPaint = true;
    }
    m_bUnsubscribeAll = !on;
    return CPanelQuoterBase::setActive(on, force);
}

void CPanelQuoterUsStocks::refresh()
{
    updateVisibleSubscription(m_pTable, m_pModel, utils::GetTickCountMs(), m_mapSubscribedRows);
    m_bUnsubscribeAll = false;
}

void CPanelQuoterUsStocks::reloadRows()
{
    const auto contracts = contractData();
    // Each stock's base record with its instrument; a record the contract data does not know
    // adds no row.
    std::vector<std::pair<const norva::common::InstrBaseInfo*, QuoteInstrumentPtr>> stocks;
    std::vector<std::shared_ptr<norva::common::InstrBaseInfo>> records;
    std::vector<QuoteInstrumentPtr> instruments;
    if (contracts) {
        if (m_nExchange == 0 && m_nPlate == 0) {
            contracts->getStockList(m_nZone, records);
        } else if (m_nExchange == 0) {
            contracts->getPlateInstruments(m_nZone, m_nPlate, records);
        } else {
            contracts->getInstrumentsByCategory(m_nExchange, kCategoryStocks, instruments);
        }
        for (const auto& record : records) {
            if (record) {
                stocks.emplace_back(record.get(), contracts->findInstrument(record->exchange(), record->instr_code()));
            }
        }
        for (const auto& instrument : instruments) {
            if (instrument) {
                stocks.emplace_back(&instrument->base(), instrument);
            }
        }
    }
    if (m_pModel == nullptr) {
        return;
    }
    m_pModel->clear();
    // "全部美股" keeps the contract data's order; the others stand in code order, and rows added in
    // that order are placed without moving the ones before them.
    const bool byCode = m_nZone == kUsZone && (m_nExchange != 0 || m_nPlate != 0);
    if (byCode) {
        std::stable_sort(stocks.begin(), stocks.end(), [](const auto& a, const auto& b) {
            return a.first->instr_code() < b.first->instr_code();
        });
    }
    if (m_pUserData) {
        for (const auto& [base, instrument] : stocks) {
            if (instrument) {
                addInstrumentRow(*base, instrument);
            }
        }
    }
    if (byCode) {
        m_pModel->sortByColumn(0, 0);
    }
    if (m_pTable != nullptr) {
        m_pTable->refreshTable();
    }
}

void CPanelQuoterUsStocks::applyInstrument(const Message& record)
{
    const auto base = std::dynamic_pointer_cast<norva::common::InstrBaseInfo>(record);
    const auto contracts = contractData();
    const auto instrument = contracts ? contracts->findInstrument(base->exchange(), base->instr_code()) : nullptr;
    if (instrument) {
        addInstrumentRow(*base, instrument);
    }
}

void CPanelQuoterUsStocks::addInstrumentRow(const norva::common::InstrBaseInfo& base,
                                            const QuoteInstrumentPtr& instrument)
{
    const auto found =
        std::dynamic_pointer_cast<CHpfQuoterStocksUsData>(m_pModel->findRow(uicore::toQString(base.instr_code())));
    std::shared_ptr<CHpfQuoterStocksUsData> row;
    if (found) {
        row = std::static_pointer_cast<CHpfQuoterStocksUsData>(found->cloneRow());
    } else {
        row = std::make_shared<CHpfQuoterStocksUsData>();
        row->productType = instrument->has_stock() ? instrument->stock().producttype() : 0;
        row->category = instrument->proc().category_type();
    }
    auto common = std::make_shared<pbq::QuoteCommonInfo>(*row->commonInfo);
    common->set_exchange(base.exchange());
    common->set_instr_code(base.instr_code());
    row->commonInfo = std::move(common);
    row->setBaseInfo(base);
    if (found) {
        m_pModel->updateRow(row);
    } else {
        m_pModel->addRow(row);
    }
}

void CPanelQuoterUsStocks::slotPushQuoteData(Message priceData)
{
    if (m_pModel == nullptr || !priceData) {
        return;
    }
    if (std::dynamic_pointer_cast<norva::common::InstrBaseInfo>(priceData)) {
        applyInstrument(priceData);
        scheduleRepaint();
        return;
    }
    if (applyQuote(priceData)) {
        scheduleRepaint();
    }
}

bool CPanelQuoterUsStocks::applyQuote(const Message& priceData)
{
    const pbq::QuoteCommonInfo* common = nullptr;
    auto basic = std::dynamic_pointer_cast<pbq::QuoteBasicInfo>(priceData);
    auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(priceData);
    auto book = std::dynamic_pointer_cast<pbq::QuoteOrderBookData>(priceData);
    if (basic) {
        NLOG_DEBUG << "QuoteBasicInfo->" << basic->ShortDebugString();
        common = &basic->common_info();
    } else if (snapshot && tradehelper::isSubQuoteTypeMatched(snapshot, false)) {
        NLOG_DEBUG << "QuoteSnapshot->" << snapshot->ShortDebugString();
        common = &snapshot->common_info();
    } else if (book && tradehelper::isSubQuoteTypeMatched(book, false)) {
        NLOG_DEBUG << "QuoteOrderBookData->" << book->ShortDebugString();
        common = &book->common_info();
    } else {
        // Another quote level than the user's, or not a quote: no repaint.
        return false;
    }
    const auto found =
        std::dynamic_pointer_cast<CHpfQuoterStocksUsData>(m_pModel->findRow(uicore::toQString(common->instr_code())));
    if (!found) {
        return true;
    }
    // A snapshot of a session the list does not show (the full hours) changes no figure.
    if (snapshot && snapshot->session_type() != pbq::INTRADAY && snapshot->session_type() != pbq::PRE_MARKET &&
        snapshot->session_type() != pbq::POST_MARKET) {
        return true;
    }
    auto row = std::static_pointer_cast<CHpfQuoterStocksUsData>(found->cloneRow());
    row->expireCellBackgrounds();
    row->commonInfo = std::make_shared<pbq::QuoteCommonInfo>(*common);
    if (basic) {
        row->recalcData(basic);
    } else if (book) {
        row->recalcData(book);
    } else if (snapshot->session_type() == pbq::PRE_MARKET) {
        row->recalcPreMarket(snapshot);
    } else if (snapshot->session_type() == pbq::POST_MARKET) {
        row->recalcPostMarket(snapshot);
    } else {
        row->recalcData(snapshot);
    }
    m_pModel->updateRow(row);
    return true;
}

void CPanelQuoterUsStocks::scheduleRepaint()
{
    if (!m_pRepaintTimer->isActive()) {
        m_pRepaintTimer->start();
    }
}

void CPanelQuoterUsStocks::slotCheckBgStatus()
{
    if (m_pModel == nullptr || m_pTable == nullptr) {
        return;
    }
    // A flash's time is up at its age: only a repaint is needed to take it off.
    bool due = false;
    for (int index : m_pModel->paintTimes().keys()) {
        const auto row = std::dynamic_pointer_cast<CHpfQuoterStocksUsData>(m_pModel->rowAt(index));
        if (row && row->hasDueFlash()) {
            due = true;
            break;
        }
    }
    if (due) {
        repaintTable(m_pTable);
    }
}

void CPanelQuoterUsStocks::subscribeRows(uicore::IBaseTable* table, const QList<QuoteInstrumentPtr>& instruments,
                                         bool subscribe)
{
    Q_UNUSED(table);
    // Without a logged-in user's data there is nothing to deliver to.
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
                if (handles.count(key) == 0) {
                    handles[key] = datacenter::CGuiRecordRelay::subscribeLatest(m_pRelay, m_pUserData, type, key);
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
            NLOG_DEBUG << "subQuoteData " << error->ShortDebugString();
        }
    };
    proxy::CProxyQuoteClient::InstrumentList intraday;
    intraday[pbq::SUB_BASIC] = list;
    intraday[pbq::SUB_SNAPSHOT] = list;
    intraday[pbq::SUB_ORDER_BOOK] = list;
    proxy->Subscribe(m_nSubscriberId, intraday, pbq::SUB_WITH_MSG_DATA, logError, subscribe, pbq::INTRADAY);
    proxy::CProxyQuoteClient::InstrumentList snapshots;
    snapshots[pbq::SUB_SNAPSHOT] = list;
    proxy->Subscribe(m_nSubscriberId, snapshots, pbq::SUB_WITH_MSG_DATA, logError, subscribe, pbq::PRE_MARKET);
    proxy->Subscribe(m_nSubscriberId, snapshots, pbq::SUB_WITH_MSG_DATA, logError, subscribe, pbq::POST_MARKET);
}

bool CPanelQuoterUsStocks::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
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

void CPanelQuoterUsStocks::onSettingChanged(int kind, int value)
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
