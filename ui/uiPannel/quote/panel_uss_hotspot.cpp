#include "ui/uiPannel/quote/panel_uss_hotspot.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "bussiness/proxy/proxy_quote_client.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Widgets/tab_bar.h"
#include "quote_msg_def.pb.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiPannel/quote/hpf_quoter_stocks_us_model.h"
#include "ui/uiPannel/quote/panel_quoter_base.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;
namespace pbc = norva::common;

constexpr int kUsZone = 2;
constexpr int kCount = 5;
constexpr int kSessionTarget = 6;
constexpr int kRangeTarget = 7;
constexpr int kSessionTable = 2510;
constexpr int kRangeTable = 2508;

// Source texts in the base class's context, where it translates them.
const CHotSpotBoardBase::TabList& indexTabs()
{
    static const CHotSpotBoardBase::TabList s_tabs = {
        {QT_TRANSLATE_NOOP("norva::pylon::ui::CHotSpotBoardBase", "道琼斯指数ETF"), QStringLiteral("NYSE_DIA")},
        {QT_TRANSLATE_NOOP("norva::pylon::ui::CHotSpotBoardBase", "纳指100ETF"), QStringLiteral("NASDAQ_QQQ")},
    };
    return s_tabs;
}

const CHotSpotBoardBase::TabList& rangeTabs()
{
    static const CHotSpotBoardBase::TabList s_tabs = {
        {QT_TRANSLATE_NOOP("norva::pylon::ui::CHotSpotBoardBase", "振幅"), pbc::AMPLITUDE},
        {QT_TRANSLATE_NOOP("norva::pylon::ui::CHotSpotBoardBase", "委比"), pbc::COMMITTEE},
    };
    return s_tabs;
}

const CHotSpotBoardBase::TabList& sessionTabs()
{
    static const CHotSpotBoardBase::TabList s_tabs = {
        {QT_TRANSLATE_NOOP("norva::pylon::ui::CHotSpotBoardBase", "盘前跌涨幅"), pbq::PRE_MARKET},
        {QT_TRANSLATE_NOOP("norva::pylon::ui::CHotSpotBoardBase", "盘后跌涨幅"), pbq::POST_MARKET},
    };
    return s_tabs;
}

QVector<int> columnsAnd(QVector<int> first, QVector<int> extra)
{
    return first + extra;
}

const QVector<int> kFirstFour = {0, 1, 2, 3};

std::shared_ptr<pbq::QueryStockSortMsgRsp> stockTemplate(int field, int session)
{
    auto templ = std::make_shared<pbq::QueryStockSortMsgRsp>();
    templ->set_zone(static_cast<pbc::ZoneType>(kUsZone));
    templ->set_sortfiled(static_cast<pbc::SnapshotSortField>(field));
    templ->set_sort_direct(pbq::DESCENDING_ORDER);
    templ->set_session_type(static_cast<pbq::SessionType>(session));
    return templ;
}

}  // namespace

CPanelUSSHotSpot::CPanelUSSHotSpot(QWidget* parent) : CHotSpotBoardBase(QStringLiteral("CPanelUSSHotSpot"), parent)
{
    initTopArea(indexTabs(), "US_hotspot_minchart", true, 300, true);
    connect(this, &CPanelUSSHotSpot::sigUsRfCountRsp, this, &CPanelUSSHotSpot::slotUsRfCountRsp);
}

CPanelUSSHotSpot::~CPanelUSSHotSpot() = default;

uicore::CTabBar* CPanelUSSHotSpot::sessionTabBar() const
{
    const Card* c = card(kSessionTarget);
    return c ? c->tabBar : nullptr;
}

uicore::CTabBar* CPanelUSSHotSpot::rangeTabBar() const
{
    const Card* c = card(kRangeTarget);
    return c ? c->tabBar : nullptr;
}

void CPanelUSSHotSpot::buildCards(QVBoxLayout* lower)
{
    auto* top = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    for (QHBoxLayout* row : {top, bottom}) {
        row->setSpacing(19);
        row->setContentsMargins(0, 0, 0, 0);
        lower->addLayout(row, 1);
    }
    addTitledCard(top, 0, 2500, 175, 1);
    Card& session = addTabbedCard(top, kSessionTarget, kSessionTable, 174, sessionTabs(), 225, 38, 0);
    addTitledCard(top, 1, 2502, 174, 1);
    addTitledCard(bottom, 2, 2503, 175, 1);
    addTitledCard(bottom, 3, 2504, 174, 1);
    Card& range = addTabbedCard(bottom, kRangeTarget, kRangeTable, 174, rangeTabs(), 150, 0, 0);
    showColumns(0, columnsAnd(kFirstFour, {4}));
    showColumns(kSessionTarget, {0, 1, 5, 6, 7});
    showColumns(1, columnsAnd(kFirstFour, {28}));
    showColumns(2, columnsAnd(kFirstFour, {33}));
    showColumns(3, columnsAnd(kFirstFour, {27}));
    showColumns(kRangeTarget, columnsAnd(kFirstFour, {25}));
    connect(session.tabBar, &QTabBar::currentChanged, this, &CPanelUSSHotSpot::sessionChanged);
    connect(range.tabBar, &QTabBar::currentChanged, this, &CPanelUSSHotSpot::rangeChanged);
}

void CPanelUSSHotSpot::subscribeSortData()
{
    subscribeSort(stockTemplate(pbc::R_F_RATIO, pbq::INTRADAY), 0);
    subscribeSort(stockTemplate(pbc::R_F_RATIO, pbq::PRE_MARKET), kSessionTarget);
    subscribeSort(stockTemplate(pbc::R_F_RATIO, pbq::POST_MARKET), kSessionTarget);
    subscribeSort(stockTemplate(pbc::TURNOVER_RATE, pbq::INTRADAY), 1);
    subscribeSort(stockTemplate(pbc::PE_TTM_RATIO, pbq::INTRADAY), 2);
    subscribeSort(stockTemplate(pbc::QUANTITY_RATIO, pbq::INTRADAY), 3);
    subscribeSort(stockTemplate(pbc::AMPLITUDE, pbq::INTRADAY), kRangeTarget);
    subscribeSort(stockTemplate(pbc::COMMITTEE, pbq::INTRADAY), kRangeTarget);
}

void CPanelUSSHotSpot::sendQueries()
{
    const auto proxy = quotePanelQuoteProxy();
    if (!proxy) {
        return;
    }
    const auto quoteType = static_cast<pbq::SubQuoteMsgType>(subQuoteType("US_STOCK"));
    const auto zone = static_cast<pbc::ZoneType>(kUsZone);
    proxy->QueryStockSort(zone, pbc::R_F_RATIO, pbq::DESCENDING_ORDER, kCount, quoteType, pbq::INTRADAY);
    const int session = currentTabData(sessionTabBar()).toInt();
    if (session == pbq::PRE_MARKET || session == pbq::POST_MARKET) {
        proxy->QueryStockSort(zone, pbc::R_F_RATIO, pbq::DESCENDING_ORDER, kCount, quoteType,
                              static_cast<pbq::SessionType>(session));
    }
    proxy->QueryStockSort(zone, pbc::PE_TTM_RATIO, pbq::DESCENDING_ORDER, kCount, quoteType, pbq::INTRADAY);
    proxy->QueryStockSort(zone, pbc::TURNOVER_RATE, pbq::DESCENDING_ORDER, kCount, quoteType, pbq::INTRADAY);
    proxy->QueryStockSort(zone, pbc::QUANTITY_RATIO, pbq::DESCENDING_ORDER, kCount, quoteType, pbq::INTRADAY);
    const int range = currentTabData(rangeTabBar()).toInt();
    if (range == pbc::AMPLITUDE || range == pbc::COMMITTEE) {
        proxy->QueryStockSort(zone, static_cast<pbc::SnapshotSortField>(range), pbq::DESCENDING_ORDER, kCount,
                              quoteType, pbq::INTRADAY);
    }
    sendRfCountQuery(pbq::us_stock);
}

uicore::IBaseHpfTableModel* CPanelUSSHotSpot::makeModel()
{
    return new CHpfQuoterStocksUSTableModel(false, this);
}

uicore::HpfRowPtr CPanelUSSHotSpot::makeRow(const norva::common::InstrBaseInfo& base,
                                            const std::shared_ptr<pbq::QuoteSnapshot>& snap, int productType,
                                            int session)
{
    auto row = std::make_shared<CHpfQuoterStocksUsData>();
    const auto snapshot = snap ? std::make_shared<pbq::QuoteSnapshot>(*snap) : std::make_shared<pbq::QuoteSnapshot>();
    row->commonInfo = std::make_shared<pbq::QuoteCommonInfo>(snapshot->common_info());
    // Without a snapshot the row still names its instrument.
    if (!snap) {
        row->commonInfo->set_exchange(base.exchange());
        row->commonInfo->set_instr_code(base.instr_code());
    }
    row->category = 1;
    row->productType = productType;
    row->setBaseInfo(base);
    switch (session) {
    case pbq::PRE_MARKET:
        row->recalcPreMarket(snapshot);
        break;
    case pbq::POST_MARKET:
        row->recalcPostMarket(snapshot);
        break;
    default:
        row->recalcData(snapshot);
        break;
    }
    return row;
}

bool CPanelUSSHotSpot::acceptsReply(int target, int session) const
{
    // A late list of the other session would fill columns that are not shown.
    return target != kSessionTarget || session == currentTabData(sessionTabBar()).toInt();
}

void CPanelUSSHotSpot::emitRfCount(const data::IMessagePtr& carrier)
{
    emit sigUsRfCountRsp(carrier);
}

void CPanelUSSHotSpot::slotTimeOut()
{
    slotTimeOutBase();
}

void CPanelUSSHotSpot::slotTradeViewChanged(int index)
{
    tradeViewChanged(index);
}

void CPanelUSSHotSpot::slotAddSortData(data::IMessagePtr dataPtr, int type)
{
    addSortData(dataPtr, type);
}

void CPanelUSSHotSpot::slotUsRfCountRsp(data::IMessagePtr dataPtr)
{
    rfCountRsp(dataPtr);
}

void CPanelUSSHotSpot::sessionChanged(int index)
{
    slotTimeOut();
    Card* c = m_cards.contains(kSessionTarget) ? &m_cards[kSessionTarget] : nullptr;
    if (c == nullptr || index < 0) {
        return;
    }
    switch (c->tabBar->tabData(index).toInt()) {
    case pbq::PRE_MARKET:
        showColumns(kSessionTarget, {0, 1, 5, 6, 7});
        break;
    case pbq::POST_MARKET:
        showColumns(kSessionTarget, {0, 1, 8, 9, 10});
        break;
    default:
        return;
    }
    CPanelQuoterBase::repaintTable(c->table);
}

void CPanelUSSHotSpot::rangeChanged(int index)
{
    slotTimeOut();
    Card* c = m_cards.contains(kRangeTarget) ? &m_cards[kRangeTarget] : nullptr;
    if (c == nullptr || index < 0) {
        return;
    }
    if (c->model != nullptr) {
        c->model->clear();
    }
    switch (c->tabBar->tabData(index).toInt()) {
    case pbc::AMPLITUDE:
        showColumns(kRangeTarget, columnsAnd(kFirstFour, {25}));
        break;
    case pbc::COMMITTEE:
        showColumns(kRangeTarget, columnsAnd(kFirstFour, {26}));
        break;
    default:
        break;
    }
    c->table->refreshTable();
    CPanelQuoterBase::repaintTable(c->table);
}

void CPanelUSSHotSpot::retranslateUi()
{
    if (!m_bInit) {
        return;
    }
    setTabTexts(m_pTradeViewTabBar, indexTabs());
    setTabTexts(rangeTabBar(), rangeTabs());
    setTabTexts(sessionTabBar(), sessionTabs());
    retranslateCommon({tr("今日涨幅"), tr("换手率"), tr("市盈率"), tr("量比")});
}

}  // namespace norva::pylon::ui
