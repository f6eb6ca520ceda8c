/*
 * Fills the Hong Kong hot-spot board: index tabs on top and six ranking cards below, numbered 0,
 * 2, 3, 4, 5 and 6. subscribeSortData ties each ranking to a card number and sendQueries asks for
 * the same rankings, so a change of zone, field or order has to be made in both. makeRow turns a
 * quote snapshot into a table row, and the tabs of the last two cards choose the ranked field and
 * its columns. Card building, query helpers and common handling come from the base class.
 */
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

// Plain integers, cast to the protobuf enums where a message or a proxy call needs the enum type.
constexpr int kHkZone = 1;
constexpr int kSehk = 15;
constexpr int kEtfPlate = 5;
// One number links a card with its columns, its subscriptions and its tab handler, so it has to be
// the same in all of these places.
constexpr int kActivityTarget = 5;
constexpr int kRangeTarget = 6;

// Source texts in the base class's context, where it translates them.
const CHotSpotBoardBase::TabList& indexTabs()
{
    // Built on the first call and kept for the life of the program. It holds untranslated texts,
    // so after a language change retranslateUi only has to pass the same list on again.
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

}  // namespace

CPanelHKSHotSpot::CPanelHKSHotSpot(QWidget* parent) : CHotSpotBoardBase(QStringLiteral("CPanelHKSHotSpot"), parent)
{
    initTopArea(indexTabs(), "HK_hotspot_minchart", false, 200, false);
    // emitRfCount raises this signal and the slot hands the record to rfCountRsp. With Qt's
    // automatic connection, an emit on another thread is queued to the thread this object lives
    // in.
    connect(this, &CPanelHKSHotSpot::sigRfCountRsp, this, &CPanelHKSHotSpot::slotRfCountRsp);
}

CPanelHKSHotSpot::~CPanelHKSHotSpot() = default;

uicore::CTabBar* CPanelHKSHotSpot::activityTabBar() const
{
    return cardTabBar(kActivityTarget);
}

uicore::CTabBar* CPanelHKSHotSpot::rangeTabBar() const
{
    return cardTabBar(kRangeTarget);
}

void CPanelHKSHotSpot::buildCards(QVBoxLayout* lower)
{
    const auto [top, bottom] = addCardRows(lower);
    // The top row takes cards 0, 2 and 3, the bottom row 4, 5 and 6; number 1 is not given out
    // here. The rankings subscribed in subscribeSortData are addressed to these numbers.
    addTitledCard(top, 0, 1500, 175, 0);
    addTitledCard(top, 2, 1502, 174, 0);
    addTitledCard(top, 3, 1503, 175, 0);
    addTitledCard(bottom, 4, 1504, 175, 0);
    // This reference is used again after the second tabbed card has been added, so the base class
    // has to store its cards where adding one does not move the others.
    Card& activity = addTabbedCard(bottom, kActivityTarget, 1505, 174, activityTabs(), 225, 38, 0);
    Card& range = addTabbedCard(bottom, kRangeTarget, 1506, 175, rangeTabs(), 150, 38, 0);
    showColumns(0, leadingColumns(4));
    showColumns(2, leadingColumns(3, {30}));
    showColumns(3, leadingColumns(4));
    showColumns(4, leadingColumns(3, {15}));
    // The starting columns have to suit the first tab: 22 is what activityChanged sets for
    // TURNOVER_RATE, the first field in activityTabs, and the 19 below is the number rangeChanged
    // gives to rangeColumns.
    showColumns(kActivityTarget, leadingColumns(3, {22}));
    showColumns(kRangeTarget, leadingColumns(3, {19}));
    // Connected last, so the currentChanged that QTabBar emits when it gets its first tab does not
    // run the handlers while the cards are being set up.
    connect(activity.tabBar, &QTabBar::currentChanged, this, &CPanelHKSHotSpot::activityChanged);
    connect(range.tabBar, &QTabBar::currentChanged, this, &CPanelHKSHotSpot::rangeChanged);
}

void CPanelHKSHotSpot::subscribeSortData()
{
    // The last argument is the number of the card that shows the ranking.
    subscribeStockSort(kHkZone, pbc::R_F_RATIO, pbq::INTRADAY, 0);
    subscribeStockSort(kHkZone, pbc::DIVIDEND_RATIO_TTM, pbq::INTRADAY, 2);
    // An answer message with only its identifying fields filled in describes the ranking to
    // subscribe to. Zone and plate type here, and exchange, field and direction for the warrants
    // below, have to agree with the arguments in sendQueries.
    auto plate = std::make_shared<pbq::QueryPlateSortMsgRsp>();
    plate->set_zone(static_cast<pbc::ZoneType>(kHkZone));
    plate->set_plate_type(static_cast<pbc::PlateType>(kEtfPlate));
    subscribeSort(plate, 3);
    auto warrant = std::make_shared<pbq::QueryShareWarrantSortMsgRsp>();
    warrant->set_exchange(static_cast<pbc::ExchangeType>(kSehk));
    warrant->set_sortfiled(pbc::TURNOVER);
    warrant->set_sort_direct(pbq::DESCENDING_ORDER);
    subscribeSort(warrant, 4);
    // Each field a tab can rank by is subscribed for the same card, whichever tab is current.
    for (int field : {pbc::TURNOVER_RATE, pbc::PE_TTM_RATIO, pbc::QUANTITY_RATIO}) {
        subscribeStockSort(kHkZone, field, pbq::INTRADAY, kActivityTarget);
    }
    for (int field : {pbc::AMPLITUDE, pbc::COMMITTEE}) {
        subscribeStockSort(kHkZone, field, pbq::INTRADAY, kRangeTarget);
    }
}

void CPanelHKSHotSpot::sendQueries()
{
    const auto proxy = quotePanelQuoteProxy();
    // Without a quote proxy nothing is asked for, and the rising and falling count query at the
    // end is left out too.
    if (!proxy) {
        return;
    }
    const int quoteType = subQuoteType("HK_STOCK");
    queryStockSort(*proxy, kHkZone, pbc::R_F_RATIO, quoteType, pbq::INTRADAY);
    queryStockSort(*proxy, kHkZone, pbc::DIVIDEND_RATIO_TTM, quoteType, pbq::INTRADAY);
    proxy->QueryPlateSort(static_cast<pbc::ZoneType>(kHkZone), static_cast<pbc::PlateType>(kEtfPlate),
                          pbq::DESCENDING_ORDER, kRankCount, static_cast<pbq::SubQuoteMsgType>(quoteType));
    proxy->QuerySharedWarrantSort(static_cast<pbc::ExchangeType>(kSehk), pbc::TURNOVER, pbq::DESCENDING_ORDER,
                                  kRankCount, static_cast<pbq::SubQuoteMsgType>(quoteType));
    // The tab bar goes along with the fields its tabs can rank by, the same three that
    // subscribeSortData registers for this card.
    queryTabSort(*proxy, activityTabBar(), {pbc::PE_TTM_RATIO, pbc::TURNOVER_RATE, pbc::QUANTITY_RATIO}, kHkZone,
                 quoteType);
    queryTabSort(*proxy, rangeTabBar(), {pbc::AMPLITUDE, pbc::COMMITTEE}, kHkZone, quoteType);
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
    // This comes first because it starts the row and returns the snapshot that recalcData works
    // from.
    const auto snapshot = startRankRow(*row, base, snap, productType);
    // The row gets its own shared copy, since base is only a reference to the caller's object. It
    // is set before recalcData so that the calculation can already find it.
    row->setBaseInfo(std::make_shared<norva::common::InstrBaseInfo>(base));
    row->recalcData(snapshot);
    return row;
}

void CPanelHKSHotSpot::emitRfCount(const data::IMessagePtr& carrier)
{
    emit sigRfCountRsp(carrier);
}

void CPanelHKSHotSpot::slotRfCountRsp(data::IMessagePtr dataPtr)
{
    rfCountRsp(dataPtr);
}

void CPanelHKSHotSpot::activityChanged(int index)
{
    // Each entry pairs a sort field with its columns, so entries are told apart by field and need
    // not follow the tab order. Only the extra column differs: 27, 22 or 21 after the three
    // leading ones.
    tabChanged(kActivityTarget, index,
               {{pbc::PE_TTM_RATIO, leadingColumns(3, {27})},
                {pbc::TURNOVER_RATE, leadingColumns(3, {22})},
                {pbc::QUANTITY_RATIO, leadingColumns(3, {21})}});
}

void CPanelHKSHotSpot::rangeChanged(int index)
{
    tabChanged(kRangeTarget, index, rangeColumns(19));
}

void CPanelHKSHotSpot::retranslateUi()
{
    // The tab bars and cards used below belong to the finished board, so an early language event
    // is ignored.
    if (!m_bInit) {
        return;
    }
    setTabTexts(m_pTradeViewTabBar, indexTabs());
    setCardTabTexts(kActivityTarget, activityTabs());
    setCardTabTexts(kRangeTarget, rangeTabs());
    // The four titles follow the order of the titled cards in buildCards: 0, 2, 3 and 4.
    retranslateCommon({tr("今日涨幅"), tr("股息率"), tr("ETF涨幅"), tr("权证交易额")});
}

}  // namespace norva::pylon::ui
