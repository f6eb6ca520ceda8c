#include "ui/uiPannel/quote/panel_quoter_forex.h"

#include <QAction>
#include <QTimer>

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
#include "ui/uiPannel/quote/hpf_quoter_forex_model.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;
using Message = std::shared_ptr<google::protobuf::Message>;

constexpr int kMainTable = 0;
constexpr int kRiseColourSetting = 5000006;
constexpr int kRepaintMs = 16;
constexpr int kFx = 39;
constexpr int kCategoryForex = 3;

std::shared_ptr<datacenter::CContractData> contractData()
{
    const auto center = quotePanelDataCenter();
    return center ? center->getContractData() : nullptr;
}

// The three (type id, key) pairs of a symbol's quotes; the snapshot and book keys carry the level.
std::vector<std::pair<int, std::string>> quoteKeys(const QuoteInstrumentPtr& instrument, int level)
{
    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    basic->mutable_common_info()->set_exchange(instrument->base().exchange());
    basic->mutable_common_info()->set_instr_code(instrument->base().instr_code());
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    *snapshot->mutable_common_info() = basic->common_info();
    snapshot->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(level));
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    *book->mutable_common_info() = basic->common_info();
    book->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(level));
    return {{datacenter::recordTypeId<pbq::QuoteBasicInfo>(), tradehelper::GetBasicInfoKey(basic)},
            {datacenter::recordTypeId<pbq::QuoteSnapshot>(), tradehelper::MakeSnapshotKey(snapshot)},
            {datacenter::recordTypeId<pbq::QuoteOrderBookData>(), tradehelper::GetOrderBookKey(book)}};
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

CPanelQuoterForex::CPanelQuoterForex(int panelId, int exchangeType, int categoryType, int productType,
                                     QWidget* parent)
    : CPanelQuoterBase(parent),
      m_nPanelId(panelId),
      m_nExchangeType(exchangeType),
      m_nCategoryType(categoryType),
      m_nProductType(productType)
{
    setObjectName(QStringLiteral("CPanelQuoterForex"));
    connect(this, &CPanelQuoterForex::sigQuoterData, this, &CPanelQuoterForex::slotPushQuoteData);
    m_pWidgetList = new uicore::CWidgetList(2, this);
    m_pWidgetList->setSpacing(0);
    m_pWidgetList->setMargins(0, 10, 0, 0);
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(1000);
    connect(m_pTimer, &QTimer::timeout, this, &CPanelQuoterForex::slotCheckBgStatus);
    m_pRepaintTimer = new QTimer(this);
    m_pRepaintTimer->setSingleShot(true);
    m_pRepaintTimer->setInterval(kRepaintMs);
    connect(m_pRepaintTimer, &QTimer::timeout, this, [this] { repaintTable(m_pTable); });
    m_pRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this, &CPanelQuoterForex::slotPushQuoteData);
    if (const auto proxy = quotePanelQuoteProxy()) {
        m_nSubscriberId = proxy->RegisterSubscriber("CPanelQuoterForex", false);
    }
}

CPanelQuoterForex::~CPanelQuoterForex()
{
    // A closed list leaves the proxy counting no gone subscriber.
    releaseAllSubscriptions(m_pTable, m_mapSubscribedRows);
    m_mapDataSub.clear();
    m_pRelay.reset();
    if (m_pTable != nullptr) {
        m_pTable->setModel(nullptr);
    }
}

void CPanelQuoterForex::resizeEvent(QResizeEvent* event)
{
    CPanelQuoterBase::resizeEvent(event);
    m_pWidgetList->setGeometry(rect());
}

void CPanelQuoterForex::setUp()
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
    m_pModel = new CHpfQuoterForexTableModel(true, this);
    m_pTable->setModel(m_pModel);
    m_pTable->setColumnWidth(1, 150);
    m_pTable->setColumnWidth(6, 150);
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

void CPanelQuoterForex::updateSkin(int a, int b)
{
    if (m_pTable != nullptr) {
        m_pTable->updateSkin(a, b);
    }
}

void CPanelQuoterForex::retranslateUi()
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

bool CPanelQuoterForex::setActive(bool on, bool force)
{
    if (!on) {
        m_bNeedSubDataAfterMainPaint = true;
    }
    m_bUnsubscribeAll = !on;
    return CPanelQuoterBase::setActive(on, force);
}

void CPanelQuoterForex::refresh()
{
    updateVisibleSubscription(m_pTable, m_pModel, utils::GetTickCountMs(), m_mapSubscribedRows);
    m_bUnsubscribeAll = false;
}

bool CPanelQuoterForex::listsInstrument(const norva::common::InstrumentInfo& instrument) const
{
    if (m_nExchangeType != kFx && m_nCategoryType != kCategoryForex) {
        return false;
    }
    return instrument.base().exchange() == m_nExchangeType && instrument.proc().category_type() == m_nCategoryType &&
           (m_nProductType == 0 || instrument.proc().product_type() == m_nProductType);
}

void CPanelQuoterForex::reloadRows()
{
    const auto contracts = contractData();
    std::vector<QuoteInstrumentPtr> instruments;
    if (contracts && (m_nExchangeType == kFx || m_nCategoryType == kCategoryForex)) {
        if (m_nProductType != 0) {
            contracts->getInstrumentsByProduct(m_nExchangeType, m_nCategoryType, m_nProductType, instruments);
        } else {
            contracts->getInstrumentsByCategory(m_nExchangeType, m_nCategoryType, instruments);
        }
    }
    if (m_pModel == nullptr) {
        return;
    }
    m_pModel->clear();
    if (instruments.empty()) {
        repaintTable(m_pTable);
        return;
    }
    if (m_pUserData) {
        for (const auto& instrument : instruments) {
            if (instrument) {
                applyInstrument(instrument);
            }
        }
    }
    m_pModel->sortByColumn(0, 0);
    repaintTable(m_pTable);
}

void CPanelQuoterForex::applyInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    const auto found =
        std::dynamic_pointer_cast<CHpfQuoterForexData>(m_pModel->findRow(uicore::toQString(instrument->base().instr_code())));
    std::shared_ptr<CHpfQuoterForexData> row;
    if (found) {
        row = std::static_pointer_cast<CHpfQuoterForexData>(found->cloneRow());
    } else {
        row = std::make_shared<CHpfQuoterForexData>();
        row->category = instrument->proc().category_type();
    }
    auto common = std::make_shared<pbq::QuoteCommonInfo>(*row->commonInfo);
    common->set_exchange(instrument->base().exchange());
    common->set_instr_code(instrument->base().instr_code());
    row->commonInfo = std::move(common);
    row->setInstrumentInfo(instrument);
    if (found) {
        m_pModel->updateRow(row);
    } else {
        m_pModel->addRow(row);
    }
}

void CPanelQuoterForex::slotPushQuoteData(Message priceData)
{
    if (m_pModel == nullptr || !priceData) {
        return;
    }
    if (const auto instrument = std::dynamic_pointer_cast<norva::common::InstrumentInfo>(priceData)) {
        applyInstrument(instrument);
        scheduleRepaint();
        return;
    }
    if (std::dynamic_pointer_cast<pbq::QuoteBasicInfo>(priceData)) {
        NLOG_INFO << "QuoteBasicInfo->";
        scheduleRepaint();
        return;
    }
    if (const auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(priceData)) {
        if (applySnapshot(snapshot)) {
            scheduleRepaint();
        }
        return;
    }
    if (const auto book = std::dynamic_pointer_cast<pbq::QuoteOrderBookData>(priceData)) {
        if (tradehelper::isSubQuoteTypeMatched(book, false)) {
            NLOG_INFO << "QuoteOrderBookData->" << book->ShortDebugString();
            scheduleRepaint();
        }
    }
}

bool CPanelQuoterForex::applySnapshot(const std::shared_ptr<pbq::QuoteSnapshot>& snapshot)
{
    // Forex is always real time: a delayed snapshot is dropped.
    if (!tradehelper::isSubQuoteTypeMatched(snapshot, false)) {
        return false;
    }
    NLOG_INFO << "QuoteSnapshot->" << snapshot->ShortDebugString();
    const auto& common = snapshot->common_info();
    const auto found =
        std::dynamic_pointer_cast<CHpfQuoterForexData>(m_pModel->findRow(uicore::toQString(common.instr_code())));
    std::shared_ptr<CHpfQuoterForexData> row;
    if (found) {
        row = std::static_pointer_cast<CHpfQuoterForexData>(found->cloneRow());
        row->expireCellBackgrounds();
    } else {
        // A symbol of this list that came after the reload gets its row, with its symbol shown;
        // another list's symbol gets none.
        const auto contracts = contractData();
        const auto instrument = contracts ? contracts->findInstrument(common.exchange(), common.instr_code()) : nullptr;
        if (!instrument || !listsInstrument(*instrument)) {
            return true;
        }
        row = std::make_shared<CHpfQuoterForexData>();
        row->category = instrument->proc().category_type();
        row->setInstrumentInfo(instrument);
    }
    row->commonInfo = std::make_shared<pbq::QuoteCommonInfo>(common);
    row->recalcData(snapshot);
    if (found) {
        m_pModel->updateRow(row);
    } else {
        m_pModel->addRow(row);
    }
    return true;
}

void CPanelQuoterForex::scheduleRepaint()
{
    if (!m_pRepaintTimer->isActive()) {
        m_pRepaintTimer->start();
    }
}

void CPanelQuoterForex::slotCheckBgStatus()
{
    if (m_pModel == nullptr || m_pTable == nullptr) {
        return;
    }
    bool due = false;
    for (int index : m_pModel->paintTimes().keys()) {
        const auto row = std::dynamic_pointer_cast<CHpfQuoterForexData>(m_pModel->rowAt(index));
        if (row && row->hasDueFlash()) {
            due = true;
            break;
        }
    }
    if (due) {
        repaintTable(m_pTable);
    }
}

void CPanelQuoterForex::subscribeRows(uicore::IBaseTable* table, const QList<QuoteInstrumentPtr>& instruments,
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
        const int level = m_pUserData->hasMarketRight(instrument, false) ? 1 : 0;
        for (const auto& [type, key] : quoteKeys(instrument, level)) {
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
    // Snapshots and books only: a forex symbol has no basic information to ask for.
    proxy::CProxyQuoteClient::InstrumentList request;
    request[pbq::SUB_SNAPSHOT] = list;
    request[pbq::SUB_ORDER_BOOK] = list;
    proxy->Subscribe(m_nSubscriberId, request, pbq::SUB_WITH_MSG_DATA,
                     [](Message error, proxy::CProxyQuoteClient::InstrumentList, const bool&) {
                         if (error) {
                             NLOG_DEBUG << "subQuoteData " << error->ShortDebugString();
                         }
                     },
                     subscribe, pbq::INTRADAY);
}

bool CPanelQuoterForex::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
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

void CPanelQuoterForex::onSettingChanged(int kind, int value)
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
