/*
 * Fills the US market overview with six ranking cards, an index chart and the rise/fall counts, on
 * top of the shared board base. A card is known by its target number, which ties together its
 * layout, its column set, its subscriptions and the replies it takes. Cards 0 to 3 have a fixed
 * ranking; 6 and 7 have tabs that change what is ranked and which columns show. Replies become
 * rows in makeRow, after acceptsReply has been asked whether the card still wants that session.
 */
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
// The target numbers are used in buildCards, subscribeSortData, acceptsReply and the tab handlers;
// a card must carry the same number in all of them.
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

const CHotSpotBoardBase::TabList& sessionTabs()
{
    static const CHotSpotBoardBase::TabList s_tabs = {
        {QT_TRANSLATE_NOOP("norva::pylon::ui::CHotSpotBoardBase", "盘前跌涨幅"), pbq::PRE_MARKET},
        {QT_TRANSLATE_NOOP("norva::pylon::ui::CHotSpotBoardBase", "盘后跌涨幅"), pbq::POST_MARKET},
    };
    return s_tabs;
}

}  // namespace

CPanelUSSHotSpot::CPanelUSSHotSpot(QWidget* parent) : CHotSpotBoardBase(QStringLiteral("CPanelUSSHotSpot"), parent)
{
    initTopArea(indexTabs(), "US_hotspot_minchart", true, 300, true);
    // The count reply goes through a signal so that one emitted on another thread is queued to
    // this object's thread; slotUsRfCountRsp then touches the widgets there.
    connect(this, &CPanelUSSHotSpot::sigUsRfCountRsp, this, &CPanelUSSHotSpot::slotUsRfCountRsp);
}

CPanelUSSHotSpot::~CPanelUSSHotSpot() = default;

uicore::CTabBar* CPanelUSSHotSpot::sessionTabBar() const
{
    return cardTabBar(kSessionTarget);
}

uicore::CTabBar* CPanelUSSHotSpot::rangeTabBar() const
{
    return cardTabBar(kRangeTarget);
}

// The top row holds cards 0, 6 and 1 from the left, the bottom row 2, 3 and 7. The columns chosen
// here belong to the first tab of the two tabbed cards and must agree with the sets in
// sessionChanged and rangeChanged.
void CPanelUSSHotSpot::buildCards(QVBoxLayout* lower)
{
    const auto [top, bottom] = addCardRows(lower);
    addTitledCard(top, 0, 2500, 175, 1);
    Card& session = addTabbedCard(top, kSessionTarget, kSessionTable, 174, sessionTabs(), 225, 38, 0);
    addTitledCard(top, 1, 2502, 174, 1);
    addTitledCard(bottom, 2, 2503, 175, 1);
    addTitledCard(bottom, 3, 2504, 174, 1);
    Card& range = addTabbedCard(bottom, kRangeTarget, kRangeTable, 174, rangeTabs(), 150, 0, 0);
    showColumns(0, leadingColumns(4));
    showColumns(kSessionTarget, {0, 1, 5, 6, 7});
    showColumns(1, leadingColumns(3, {28}));
    showColumns(2, leadingColumns(3, {33}));
    showColumns(3, leadingColumns(3, {27}));
    showColumns(kRangeTarget, leadingColumns(3, {25}));
    // The tab signals are connected last, so a current-tab change made while the tabs are being
    // filled does not run the handlers on a half-built board.
    connect(session.tabBar, &QTabBar::currentChanged, this, &CPanelUSSHotSpot::sessionChanged);
    connect(range.tabBar, &QTabBar::currentChanged, this, &CPanelUSSHotSpot::rangeChanged);
}

// Both outer sessions feed card 6 and both range fields feed card 7, whichever tab is open. The
// target numbers 0 to 3 follow the order of the titles given in retranslateUi.
void CPanelUSSHotSpot::subscribeSortData()
{
    subscribeStockSort(kUsZone, pbc::R_F_RATIO, pbq::INTRADAY, 0);
    subscribeStockSort(kUsZone, pbc::R_F_RATIO, pbq::PRE_MARKET, kSessionTarget);
    subscribeStockSort(kUsZone, pbc::R_F_RATIO, pbq::POST_MARKET, kSessionTarget);
    subscribeStockSort(kUsZone, pbc::TURNOVER_RATE, pbq::INTRADAY, 1);
    subscribeStockSort(kUsZone, pbc::PE_TTM_RATIO, pbq::INTRADAY, 2);
    subscribeStockSort(kUsZone, pbc::QUANTITY_RATIO, pbq::INTRADAY, 3);
    for (int field : {pbc::AMPLITUDE, pbc::COMMITTEE}) {
        subscribeStockSort(kUsZone, field, pbq::INTRADAY, kRangeTarget);
    }
}

void CPanelUSSHotSpot::sendQueries()
{
    const auto proxy = quotePanelQuoteProxy();
    if (!proxy) {
        return;
    }
    const int quoteType = subQuoteType("US_STOCK");
    queryStockSort(*proxy, kUsZone, pbc::R_F_RATIO, quoteType, pbq::INTRADAY);
    // One outer session is queried, that of the open tab. If the tab's data is neither of the two
    // sessions, this query is left out and the rest still go.
    const int session = currentTabData(sessionTabBar()).toInt();
    if (session == pbq::PRE_MARKET || session == pbq::POST_MARKET) {
        queryStockSort(*proxy, kUsZone, pbc::R_F_RATIO, quoteType, session);
    }
    for (int field : {pbc::PE_TTM_RATIO, pbc::TURNOVER_RATE, pbc::QUANTITY_RATIO}) {
        queryStockSort(*proxy, kUsZone, field, quoteType, pbq::INTRADAY);
    }
    queryTabSort(*proxy, rangeTabBar(), {pbc::AMPLITUDE, pbc::COMMITTEE}, kUsZone, quoteType);
    sendRfCountQuery(pbq::us_stock);
}

uicore::IBaseHpfTableModel* CPanelUSSHotSpot::makeModel()
{
    return new CHpfQuoterStocksUSTableModel(false, this);
}

// Builds a ranking row from the stock's base data and one snapshot. The figures are taken from the
// snapshot that startRankRow returns, not from the argument, and the session decides which group
// of columns they fill.
uicore::HpfRowPtr CPanelUSSHotSpot::makeRow(const norva::common::InstrBaseInfo& base,
                                            const std::shared_ptr<pbq::QuoteSnapshot>& snap, int productType,
                                            int session)
{
    auto row = std::make_shared<CHpfQuoterStocksUsData>();
    const auto snapshot = startRankRow(*row, base, snap, productType);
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

// Only card 6 is choosy. If the user moves from the pre-market to the post-market tab while a
// pre-market list is on its way, that list arrives with the earlier session and is turned down.
bool CPanelUSSHotSpot::acceptsReply(int target, int session) const
{
    // A late list of the other session would fill columns that are not shown.
    return target != kSessionTarget || session == currentTabData(sessionTabBar()).toInt();
}

void CPanelUSSHotSpot::emitRfCount(const data::IMessagePtr& carrier)
{
    emit sigUsRfCountRsp(carrier);
}

void CPanelUSSHotSpot::slotUsRfCountRsp(data::IMessagePtr dataPtr)
{
    rfCountRsp(dataPtr);
}

void CPanelUSSHotSpot::sessionChanged(int index)
{
    // Columns 0 and 1 stay in both tabs; 5 to 7 hold the pre-market figures and 8 to 10 the
    // post-market ones.
    tabChanged(kSessionTarget, index, {{pbq::PRE_MARKET, {0, 1, 5, 6, 7}}, {pbq::POST_MARKET, {0, 1, 8, 9, 10}}});
}

void CPanelUSSHotSpot::rangeChanged(int index)
{
    tabChanged(kRangeTarget, index, rangeColumns(25), true);
}

void CPanelUSSHotSpot::retranslateUi()
{
    if (!m_bInit) {
        return;
    }
    setTabTexts(m_pTradeViewTabBar, indexTabs());
    setCardTabTexts(kRangeTarget, rangeTabs());
    setCardTabTexts(kSessionTarget, sessionTabs());
    // The titles go to the titled cards by position, so their order must stay that of targets 0 to
    // 3: gain, turnover rate, P/E, volume ratio.
    retranslateCommon({tr("今日涨幅"), tr("换手率"), tr("市盈率"), tr("量比")});
}

}  // namespace norva::pylon::ui
