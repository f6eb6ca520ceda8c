#include "ui/uiPannel/quote/panel_hks_hotspot.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "bussiness/proxy/proxy_quote_client.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Widgets/tab_bar.h"
#include "quote_msg_def.pb.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiPannel/quote/hpf_quoter_stocks_model.h"
#include "ui/uiPannel/quote/panel_quoter_base.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;
namespace pbc = norva::common;

constexpr int kHkZone = 1;
constexpr int kSehk = 15;
constexpr int kEtfPlate = 5;
constexpr int kCount = 5;
constexpr int kActivityTarget = 5;
constexpr int kRangeTarget = 6;

// Source texts in the base class's context, where it translates them.
const CHotSpotBoardBase::TabList& indexTabs()
{
    static const CHotSpotBoardBase::TabList s_tabs = {
        {QT_TRANSLATE_NOOP("norva::pylon::ui::CHotSpotBoardBase", "恒生指数"), QStringLiteral("SEHK_0000100")},
        {QT_TRANSLATE_NOOP("norva::pylon::ui::CHotSpotBoardBase", "国企指数"), QStringLiteral("SEHK_0001400")},
    };
    return s_tabs;
}

const CHotSpotBoardBase::TabList& activityTabs()
{
    static const CHotSpotBoardBase::TabList s_tabs = {
        {QT_TRANSLATE_NOOP("norva::pylon::ui::CHotSpotBoardBase", "换手率"), pbc::TURNOVER_RATE},
        {QT_TRANSLATE_NOOP("norva::pylon::ui::CHotSpotBoardBase", "市盈率"), pbc::PE_TTM_RATIO},
        {QT_TRANSLATE_NOOP("norva::pylon::ui::CHotSpotBoardBase", "量比"), pbc::QUANTITY_RATIO},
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

QVector<int> firstColumnsAnd(int last, QVector<int> extra)
{
    QVector<int> shown;
    for (int c = 0; c <= last; ++c) {
        shown.append(c);
    }
    return shown + extra;
}

std::shared_ptr<pbq::QueryStockSortMsgRsp> stockTemplate(int field)
{
    auto templ = std::make_shared<pbq::QueryStockSortMsgRsp>();
    templ->set_zone(static_cast<pbc::ZoneType>(kHkZone));
    templ->set_sortfiled(static_cast<pbc::SnapshotSortField>(field));
    templ->set_sort_direct(pbq::DESCENDING_ORDER);
    templ->set_session_type(pbq::INTRADAY);
    return templ;
}

}  // namespace

CPanelHKSHotSpot::CPanelHKSHotSpot(QWidget* parent) : CHotSpotBoardBase(QStringLiteral("CPanelHKSHotSpot"), parent)
{
    initTopArea(indexTabs(), "HK_hotspot_minchart", false, 200, false);
    connect(this, &CPanelHKSHotSpot::sigRfCountRsp, this, &CPanelHKSHotSpot::slotRfCountRsp);
}

CPanelHKSHotSpot::~CPanelHKSHotSpot() = default;

uicore::CTabBar* CPanelHKSHotSpot::activityTabBar() const
{
    const Card* c = card(kActivityTarget);
    return c ? c->tabBar : nullptr;
}

uicore::CTabBar* CPanelHKSHotSpot::rangeTabBar() const
{
    const Card* c = card(kRangeTarget);
    return c ? c->tabBar : nullptr;
}

void CPanelHKSHotSpot::buildCards(QVBoxLayout* lower)
{
    auto* top = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    for (QHBoxLayout* row : {top, bottom}) {
        row->setSpacing(19);
        row->setContentsMargins(0, 0, 0, 0);
        lower->addLayout(row, 1);
    }
    addTitledCard(top, 0, 1500, 175, 0);
    addTitledCard(top, 2, 1502, 174, 0);
    addTitledCard(top, 3, 1503, 175, 0);
    addTitledCard(bottom, 4, 1504, 175, 0);
    Card& activity = addTabbedCard(bottom, kActivityTarget, 1505, 174, activityTabs(), 225, 38, 0);
    Card& range = addTabbedCard(bottom, kRangeTarget, 1506, 175, rangeTabs(), 150, 38, 0);
    showColumns(0, firstColumnsAnd(4, {}));
    showColumns(2, firstColumnsAnd(3, {30}));
    showColumns(3, firstColumnsAnd(4, {}));
    showColumns(4, firstColumnsAnd(3, {15}));
    showColumns(kActivityTarget, firstColumnsAnd(3, {22}));
    showColumns(kRangeTarget, firstColumnsAnd(3, {19}));
    connect(activity.tabBar, &QTabBar::currentChanged, this, &CPanelHKSHotSpot::activityChanged);
    connect(range.tabBar, &QTabBar::currentChanged, this, &CPanelHKSHotSpot::rangeChanged);
}

void CPanelHKSHotSpot::subscribeSortData()
{
    subscribeSort(stockTemplate(pbc::R_F_RATIO), 0);
    subscribeSort(stockTemplate(pbc::DIVIDEND_RATIO_TTM), 2);
    auto plate = std::make_shared<pbq::QueryPlateSortMsgRsp>();
    plate->set_zone(static_cast<pbc::ZoneType>(kHkZone));
    plate->set_plate_type(static_cast<pbc::PlateType>(kEtfPlate));
    subscribeSort(plate, 3);
    auto warrant = std::make_shared<pbq::QueryShareWarrantSortMsgRsp>();
    warrant->set_exchange(static_cast<pbc::ExchangeType>(kSehk));
    warrant->set_sortfiled(pbc::TURNOVER);
    warrant->set_sort_direct(pbq::DESCENDING_ORDER);
    subscribeSort(warrant, 4);
    subscribeSort(stockTemplate(pbc::TURNOVER_RATE), kActivityTarget);
    subscribeSort(stockTemplate(pbc::PE_TTM_RATIO), kActivityTarget);
    subscribeSort(stockTemplate(pbc::QUANTITY_RATIO), kActivityTarget);
    subscribeSort(stockTemplate(pbc::AMPLITUDE), kRangeTarget);
    subscribeSort(stockTemplate(pbc::COMMITTEE), kRangeTarget);
}

void CPanelHKSHotSpot::sendQueries()
{
    const auto proxy = quotePanelQuoteProxy();
    if (!proxy) {
        return;
    }
    const auto quoteType = static_cast<pbq::SubQuoteMsgType>(subQuoteType("HK_STOCK"));
    const auto zone = static_cast<pbc::ZoneType>(kHkZone);
    proxy->QueryStockSort(zone, pbc::R_F_RATIO, pbq::DESCENDING_ORDER, kCount, quoteType, pbq::INTRADAY);
    proxy->QueryStockSort(zone, pbc::DIVIDEND_RATIO_TTM, pbq::DESCENDING_ORDER, kCount, quoteType, pbq::INTRADAY);
    proxy->QueryPlateSort(zone, static_cast<pbc::PlateType>(kEtfPlate), pbq::DESCENDING_ORDER, kCount, quoteType);
    proxy->QuerySharedWarrantSort(static_cast<pbc::ExchangeType>(kSehk), pbc::TURNOVER, pbq::DESCENDING_ORDER, kCount,
                                  quoteType);
    const int activity = currentTabData(activityTabBar()).toInt();
    if (activity == pbc::PE_TTM_RATIO || activity == pbc::TURNOVER_RATE || activity == pbc::QUANTITY_RATIO) {
        proxy->QueryStockSort(zone, static_cast<pbc::SnapshotSortField>(activity), pbq::DESCENDING_ORDER, kCount,
                              quoteType, pbq::INTRADAY);
    }
    const int range = currentTabData(rangeTabBar()).toInt();
    if (range == pbc::AMPLITUDE || range == pbc::COMMITTEE) {
        proxy->QueryStockSort(zone, static_cast<pbc::SnapshotSortField>(range), pbq::DESCENDING_ORDER, kCount,
                              quoteType, pbq::INTRADAY);
    }
    sendRfCountQuery(pbq::hk_stock);
}

uicore::IBaseHpfTableModel* CPanelHKSHotSpot::makeModel()
{
    return new CHpfQuoterStocksTableModel(false, this);
}

uicore::HpfRowPtr CPanelHKSHotSpot::makeRow(const norva::common::InstrBaseInfo& base,
                                            const std::shared_ptr<pbq::QuoteSnapshot>& snap, int productType,
                                            int session)
{
    Q_UNUSED(session);
    auto row = std::make_shared<CHpfQuoterStocksData>();
    const auto snapshot = snap ? snap : std::make_shared<pbq::QuoteSnapshot>();
    row->commonInfo = std::make_shared<pbq::QuoteCommonInfo>(snapshot->common_info());
    // Without a snapshot the row still names its instrument.
    if (!snap) {
        row->commonInfo->set_exchange(base.exchange());
        row->commonInfo->set_instr_code(base.instr_code());
    }
    row->category = 1;
    row->productType = productType;
    row->setBaseInfo(std::make_shared<norva::common::InstrBaseInfo>(base));
    row->recalcData(std::make_shared<pbq::QuoteSnapshot>(*snapshot));
    return row;
}

void CPanelHKSHotSpot::emitRfCount(const data::IMessagePtr& carrier)
{
    emit sigRfCountRsp(carrier);
}

void CPanelHKSHotSpot::slotTimeOut()
{
    slotTimeOutBase();
}

void CPanelHKSHotSpot::slotTradeViewChanged(int index)
{
    tradeViewChanged(index);
}

void CPanelHKSHotSpot::slotAddSortData(data::IMessagePtr dataPtr, int type)
{
    addSortData(dataPtr, type);
}

void CPanelHKSHotSpot::slotRfCountRsp(data::IMessagePtr dataPtr)
{
    rfCountRsp(dataPtr);
}

void CPanelHKSHotSpot::activityChanged(int index)
{
    slotTimeOut();
    Card* c = m_cards.contains(kActivityTarget) ? &m_cards[kActivityTarget] : nullptr;
    if (c == nullptr || index < 0) {
        return;
    }
    switch (c->tabBar->tabData(index).toInt()) {
    case pbc::PE_TTM_RATIO:
        showColumns(kActivityTarget, firstColumnsAnd(3, {27}));
        break;
    case pbc::TURNOVER_RATE:
        showColumns(kActivityTarget, firstColumnsAnd(3, {22}));
        break;
    case pbc::QUANTITY_RATIO:
        showColumns(kActivityTarget, firstColumnsAnd(3, {21}));
        break;
    default:
        return;
    }
    CPanelQuoterBase::repaintTable(c->table);
}

void CPanelHKSHotSpot::rangeChanged(int index)
{
    slotTimeOut();
    Card* c = m_cards.contains(kRangeTarget) ? &m_cards[kRangeTarget] : nullptr;
    if (c == nullptr || index < 0) {
        return;
    }
    switch (c->tabBar->tabData(index).toInt()) {
    case pbc::AMPLITUDE:
        showColumns(kRangeTarget, firstColumnsAnd(3, {19}));
        break;
    case pbc::COMMITTEE:
        showColumns(kRangeTarget, firstColumnsAnd(3, {20}));
        break;
    default:
        return;
    }
    CPanelQuoterBase::repaintTable(c->table);
}

void CPanelHKSHotSpot::retranslateUi()
{
    if (!m_bInit) {
        return;
    }
    setTabTexts(m_pTradeViewTabBar, indexTabs());
    setTabTexts(activityTabBar(), activityTabs());
    setTabTexts(rangeTabBar(), rangeTabs());
    retranslateCommon({tr("今日涨幅"), tr("股息率"), tr("ETF涨幅"), tr("权证交易额")});
}

}  // namespace norva::pylon::ui
