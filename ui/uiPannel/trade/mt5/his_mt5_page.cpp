/*
 * Fills the three MT5 history tables (deals, orders, closed positions) from the replies to period
 * queries. The query bar calls the page's query(), which empties the table and sends the request;
 * the reply comes back through UpdateData, which checks its type and account, wraps its records in
 * row objects and ends in replyDone. A row object answers per column index, so the switches, the
 * model's column list, the sort column and the widths of one page must agree on the same
 * numbering. Positions have no reply of their own: they are computed from a deals reply by
 * grouping the deals on their position ticket.
 */
#include "ui/uiPannel/trade/mt5/his_mt5_page.h"

#include <algorithm>
#include <cfloat>
#include <unordered_map>

#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/account_data.h"
#include "datacenter/data_center_helpers.h"
#include "datacenter/i_data_center.h"
#include "mt5_msg.pb.h"
#include "ui/uiPannel/trade/mt5/mt5_row_support.h"

namespace norva::pylon::ui {

namespace {

namespace mt5 = norva::mt5;

const QColor& skinColor(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

// A history figure: the record's decimals, no thousands separators.
QString plain(double value, std::uint32_t digits)
{
    // The record carries its decimals as an unsigned number, while formatNumber is given a signed
    // one, hence the cast.
    return uicore::formatNumber(value, static_cast<int>(digits));
}

}  // namespace

// The bar and the table are not built here. setupTable is pure virtual at this level, and the
// object name that setupUi reads is set in the body of the derived constructor, which runs after
// this one.
CHisMt5Page::CHisMt5Page(QString slowLogName, Ids ids, bool deals, bool typed, CTradeLoginServices services,
                         QWidget* parent)
    : CTradeListPage(ETradePageKind::Forex, std::move(slowLogName), std::move(services), parent),
      m_ids(ids),
      m_bDeals(deals),
      m_bTyped(typed)
{
}

CHisMt5Page::~CHisMt5Page() = default;

// Counts the model's rows, and gives 0 as long as there is no model, so it can be asked before
// setupUi has built the table.
int CHisMt5Page::rowCount() const
{
    return model() != nullptr ? model()->rowCount() : 0;
}

void CHisMt5Page::setupUi()
{
    CHisQueryBar::Options options;
    options.ids = m_ids;
    // The child names are derived from the page's own name, which keeps them distinct between the
    // three pages: the deals page gets "CHisDealMt5Page_query_bar". The object name therefore has
    // to be set before setupUi runs.
    options.names = {objectName() + QStringLiteral("_query_bar"),
                     objectName() + QStringLiteral("_start_date"), objectName() + QStringLiteral("_end_date"),
                     objectName() + QStringLiteral("_query_button")};
    options.typedDates = m_bTyped;
    options.followsToday = true;
    // Looks the data center up at each call instead of capturing it, so the answer follows the
    // login state of that moment. A missing data center counts as not logged in.
    const auto unlocked = [this] {
        const auto center = services().dataCenter;
        return center && center->hasLoggedInFxAccount();
    };
    installQueryBar(options, {unlocked, [this](const QDate& start, const QDate& end) { query(start, end); }},
                    this, contentList());
    // A virtual call: each derived page installs its own model and column widths here.
    setupTable();
}

std::vector<data::IMessagePtr> CHisMt5Page::storedRecords(datacenter::CAccountData& store)
{
    // Rows come from the replies to queries made after the login; an older reply is not replayed.
    Q_UNUSED(store);
    return {};
}

bool CHisMt5Page::acceptsReply(const std::string& account) const
{
    const std::string current = currentKindAccountNumber();
    // The empty test comes first because a reply without an account code would otherwise equal an
    // empty current account and be let through when no account is selected.
    if (current.empty() || account != current) {
        NLOG_INFO << "MT5 history of another account than the current one dropped";
        return false;
    }
    return true;
}

bool CHisMt5Page::rowsAllowed() const
{
    const auto center = services().dataCenter;
    // Both conditions are needed: the login of this page's kind and a logged-in forex account in
    // the data center. Callers test this apart from acceptsReply, so a reply for the right account
    // that fails here adds no rows but still reaches replyDone.
    return isKindLoggedIn() && center && center->hasLoggedInFxAccount();
}

void CHisMt5Page::replyDone()
{
    // The UpdateData methods add their rows first and leave the repaint to this one call, so a
    // long reply does not repaint the page row by row.
    repaintRows();
    // Deals and positions receive the same replies, so an empty one could raise the tip twice.
    // tipsHere prevents that: the deals page wants history tab 2, the positions page wants tab 0
    // and a query of its own still pending. The null test on the table must stay ahead of the row
    // count.
    if (isVisible() && table() != nullptr && table()->rowCount() == 0 && tipsHere()) {
        CHisQueryBar::tellNoData(this);
    }
}

bool CHisMt5Page::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // The query bar's messages are tried first; one that it takes ends here, and the rest go on to
    // the base page with their arguments unchanged.
    if (takeQueryMsg(code, w)) {
        return true;
    }
    return CTradeListPage::handleMsg(code, w, l, text, data);
}

void CHisMt5Page::query(const QDate& start, const QDate& end)
{
    // Rows are merged by key when a reply arrives, so rows of the previous period would remain
    // next to the new ones if they were not cleared first.
    clearRows();
    // Runs before the request goes out, so that a page which tracks its pending query has the flag
    // set by the time a reply can reach it.
    queryStarted();
    // Without a trade client no request is sent, and the table stays empty after the clear above.
    if (services().zhongTai) {
        services().zhongTai->DoMt5HisDealOrderReq(start, end, m_bDeals);
    }
}

void CHisMt5Page::retranslateUi()
{
    CTradeListPage::retranslateUi();
    retranslateQueryBar();
}

// ---- deals ----

QString CHisDealMt5Data::text(int column) const
{
    if (!m_pDeal) {
        return QStringLiteral("-");
    }
    const mt5::ClientTradeRsp& d = *m_pDeal;
    // Prices use the symbol's decimals and the two charges (8 and 9) the decimals of the account
    // currency, while the profit has a fixed two. The tickets in 10 to 12 are written as bare
    // integers.
    switch (column) {
        case 0:
            return QString::fromStdString(d.symbol());
        case 1:
            return plain(d.price(), d.digits());
        case 2:
            return tradehelper::getMt5DealTypeText(d.action());
        case 3:
            return tradehelper::getMt5DealEntryText(d.entry());
        case 4:
            return mt5_rows::lotsText(d.volume());
        case 5:
            return plain(d.profit(), 2);
        case 6:
            return plain(d.price_sl(), d.digits());
        case 7:
            return plain(d.price_tp(), d.digits());
        case 8:
            return plain(d.storage(), d.digits_currency());
        case 9:
            return plain(d.commission(), d.digits_currency());
        case 10:
            return QString::number(d.position_id());
        case 11:
            return QString::number(d.deal());
        case 12:
            return QString::number(d.order());
        case 13:
            return mt5_rows::localDateTime(d.time());
        case 14:
            return QString::fromStdString(d.comment());
        default:
            return QStringLiteral("-");
    }
}

QString CHisDealMt5Data::dataText(int column) const
{
    // The counterpart of doubleValue: symbol, direction, entry, tickets, time and comment are
    // given as text, whereas the price, volume and money columns (1 and 4 to 9) give only the
    // placeholder.
    if (m_pDeal && (column == 0 || column == 2 || column == 3 || column >= 10)) {
        return text(column);
    }
    return QStringLiteral("--");
}

double CHisDealMt5Data::doubleValue(int column) const
{
    if (!m_pDeal) {
        // DBL_MAX stands for "no number", which keeps a missing record distinct from a genuine
        // figure of 0.
        return DBL_MAX;
    }
    // Column 9, the commission, is answered here; all other columns are passed on to the shared
    // dealFigure helper.
    return column == 9 ? m_pDeal->commission() : mt5_rows::dealFigure(*m_pDeal, column);
}

const QColor& CHisDealMt5Data::textColor(int column) const
{
    return m_pDeal && column == 2 ? mt5_rows::dealSideColor(m_pDeal->action()) : noChangeColor();
}

// The position in this list is the column index used by CHisDealMt5Data, by setupTable and by
// sortColumn (13, the time). Inserting a title in the middle shifts all of them. QT_TRANSLATE_NOOP
// only marks a title for extraction and yields the source text, so the translation itself takes
// place elsewhere.
CHisDealMt5Model::CHisDealMt5Model()
    : CTradeColumnsModel("norva::pylon::ui::CHisDealMt5Model",
                         {{QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealMt5Model", "交易品种"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealMt5Model", "成交价"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealMt5Model", "方向"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealMt5Model", "趋势"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealMt5Model", "交易量"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealMt5Model", "盈亏"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealMt5Model", "止损"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealMt5Model", "止盈"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealMt5Model", "库存费"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealMt5Model", "手续费"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealMt5Model", "开仓单号"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealMt5Model", "成交号"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealMt5Model", "订单号"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealMt5Model", "时间"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealMt5Model", "备注"), 10}})
{
}

// The two flags select the deals query and allow typed dates.
CHisDealMt5Page::CHisDealMt5Page(CTradeLoginServices services, QWidget* parent)
    : CHisMt5Page(QStringLiteral("CHisDealMt5Page::slotHisDealSub"), {81, 82, 83}, true, true,
                  std::move(services), parent)
{
    setObjectName(QStringLiteral("CHisDealMt5Page"));
}

void CHisDealMt5Page::setupTable()
{
    mt5_rows::styleTable(installTable(std::make_unique<CHisDealMt5Model>(), 0x8), {2, 1},
                         {{13, mt5_rows::kTimeColumnWidth}});
}

int CHisDealMt5Page::recordType() const
{
    // The positions page returns the same type, which is why one deals reply serves both pages.
    return datacenter::recordTypeId<mt5::QryClientTradeRsp>();
}

void CHisDealMt5Page::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    Q_UNUSED(repaint);
    const auto reply = std::dynamic_pointer_cast<mt5::QryClientTradeRsp>(record);
    // The cast gives null for a record of another type, and the model is null until setupTable has
    // run. Both tests precede acceptsReply, which reads the account out of the reply.
    if (!reply || model() == nullptr || !acceptsReply(reply->client_acc_code())) {
        return;
    }
    if (rowsAllowed()) {
        for (const mt5::ClientTradeRsp& deal : reply->trades()) {
            // The loop variable refers into the reply, so each deal is copied into a shared object
            // of its own, which the row can keep after the reply is gone.
            upsertRow(std::make_shared<CHisDealMt5Data>(std::make_shared<mt5::ClientTradeRsp>(deal)), false);
        }
    }
    replyDone();
}

// ---- orders ----

CHisOrderMt5Data::CHisOrderMt5Data(std::shared_ptr<mt5::QueryOrderRsp> order) : m_pOrder(std::move(order)) {}

QString CHisOrderMt5Data::key() const
{
    // The order ticket identifies the row, so the same order in a later reply maps to the same
    // key. A row without an order has an empty key.
    return m_pOrder ? QString::number(m_pOrder->order()) : QString();
}

data::IMessagePtr CHisOrderMt5Data::record() const
{
    return m_pOrder;
}

QString CHisOrderMt5Data::text(int column) const
{
    const QString none = QStringLiteral("--");
    if (!m_pOrder) {
        return none;
    }
    const mt5::QueryOrderRsp& o = *m_pOrder;
    switch (column) {
        case 0:
            return QString::fromStdString(o.symbol());
        case 1:
            // An order price of exactly 0 is shown as "market". That also covers a price the
            // sender left out, because an unset protobuf number reads as 0. doubleValue still
            // returns 0 for such a row.
            return o.price_order() == 0.0 ? QStringLiteral("market") : plain(o.price_order(), o.digits());
        case 2:
            return tradehelper::getMt5OrderTypeText(o.type());
        case 3:
            return mt5_rows::lotsText(o.volume_intial());
        case 4:
            return plain(o.price_sl(), o.digits());
        case 5:
            return plain(o.price_tp(), o.digits());
        case 6:
            return tradehelper::getMt5OrderStateText(o.state());
        case 7:
            return QString::number(o.order());
        case 8:
            return mt5_rows::localDateTime(o.time_setup());
        case 9:
            return QString::fromStdString(o.comment());
        default:
            return none;
    }
}

QString CHisOrderMt5Data::dataText(int column) const
{
    if (!m_pOrder) {
        return QStringLiteral("-");
    }
    // Text is given for exactly the columns that doubleValue does not handle: 1, 3, 4 and 5 are
    // numbers there, while 0, 2 and 6 to 9 are text here. A new column needs a place on one of the
    // two sides.
    if (column == 0 || column == 2 || column >= 6) {
        return text(column);
    }
    return QStringLiteral("--");
}

double CHisOrderMt5Data::doubleValue(int column) const
{
    if (!m_pOrder) {
        return DBL_MAX;
    }
    const mt5::QueryOrderRsp& o = *m_pOrder;
    switch (column) {
        case 1:
            return o.price_order();
        case 3:
            return mt5_rows::lots(o.volume_intial());
        case 4:
            return o.price_sl();
        case 5:
            return o.price_tp();
        default:
            return DBL_MAX;
    }
}

const QColor& CHisOrderMt5Data::textColor(int column) const
{
    if (m_pOrder && column == 2) {
        const int type = m_pOrder->type();
        // MT5 numbers its order types in buy and sell pairs: 0 buy, 1 sell, 2 buy limit, 3 sell
        // limit, and so on up to 7. Odd types thus take the fall colour and even ones the rise
        // colour; a type outside 0 to 7, such as 8, keeps the neutral colour.
        if (type == 1 || type == 3 || type == 5 || type == 7) {
            return skinColor("clr_fall");
        }
        if (type == 0 || type == 2 || type == 4 || type == 6) {
            return skinColor("clr_rise");
        }
    }
    return noChangeColor();
}

// The list order fixes the column indexes used by CHisOrderMt5Data, by the time width in
// setupTable and by sortColumn (both column 8).
CHisOrderMt5Model::CHisOrderMt5Model()
    : CTradeColumnsModel("norva::pylon::ui::CHisOrderMt5Model",
                         {{QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderMt5Model", "交易品种"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderMt5Model", "价格"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderMt5Model", "方向"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderMt5Model", "交易量"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderMt5Model", "止损"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderMt5Model", "止盈"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderMt5Model", "状态"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderMt5Model", "开仓单号"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderMt5Model", "时间"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderMt5Model", "备注"), 10}})
{
}

// The two flags select the orders query and switch typed dates off, unlike on the other two pages.
CHisOrderMt5Page::CHisOrderMt5Page(CTradeLoginServices services, QWidget* parent)
    : CHisMt5Page(QStringLiteral("CHisOrderMt5Page::slotHisOrderSub"), {113, 114, 115}, false, false,
                  std::move(services), parent)
{
    setObjectName(QStringLiteral("CHisOrderMt5Page"));
}

void CHisOrderMt5Page::setupTable()
{
    mt5_rows::styleTable(installTable(std::make_unique<CHisOrderMt5Model>(), 0x8), {2, 1},
                         {{8, mt5_rows::kTimeColumnWidth}});
}

int CHisOrderMt5Page::recordType() const
{
    return datacenter::recordTypeId<mt5::QryClientOrderRsp>();
}

void CHisOrderMt5Page::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    Q_UNUSED(repaint);
    // Declared ahead of the checks, so the object lives through the whole method, whichever return
    // ends it.
    net::CSlowLog slow(300, -1, QStringLiteral("CHisOrderMt5Page"));
    const auto reply = std::dynamic_pointer_cast<mt5::QryClientOrderRsp>(record);
    if (!reply || model() == nullptr || !acceptsReply(reply->client_acc_code())) {
        return;
    }
    if (rowsAllowed()) {
        for (const mt5::QueryOrderRsp& order : reply->orders()) {
            // As with the deals, each order gets its own shared copy, since the loop variable only
            // refers into the reply.
            upsertRow(std::make_shared<CHisOrderMt5Data>(std::make_shared<mt5::QueryOrderRsp>(order)), false);
        }
    }
    replyDone();
}

// ---- closed positions ----

std::vector<CMt5DealGroup> groupClosedPositions(
    const std::vector<std::shared_ptr<mt5::ClientTradeRsp>>& deals)
{
    std::vector<CMt5DealGroup> groups;
    // Maps a position ticket to a slot number in groups, not to a pointer, because push_back may
    // move the groups in memory. The slots hold until the erase at the end, after which the map is
    // no longer used.
    std::unordered_map<std::uint64_t, size_t> index;
    for (const auto& deal : deals) {
        // A deal that closed no volume counts as an opening deal, whatever its entry field says.
        // Null entries are skipped in both passes.
        if (!deal || deal->volume_closed() != 0) {
            continue;
        }
        const auto found = index.find(deal->position_id());
        if (found != index.end()) {
            groups[found->second].opening.push_back(deal);
            continue;
        }
        // The size is read before the push_back, so it is the slot that the new group is about to
        // take.
        index.emplace(deal->position_id(), groups.size());
        groups.push_back({{deal}, {}});
    }
    // Closing deals need a second pass because the list may name a closing deal before its opening
    // one. Example: close of 7, open of 7, open of 9. The first pass makes groups 7 and 9, this
    // one adds the close to 7, and 9 is erased below for having none. A closing deal whose opening
    // is not in the list finds no group and is left out.
    for (const auto& deal : deals) {
        if (!deal || deal->volume_closed() == 0) {
            continue;
        }
        const auto found = index.find(deal->position_id());
        if (found != index.end()) {
            groups[found->second].closing.push_back(deal);
        }
    }
    // A position still open, or closed outside the period, gives no row.
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                                [](const CMt5DealGroup& g) { return g.closing.empty(); }),
                 groups.end());
    return groups;
}

CHisPositionMt5Data::CHisPositionMt5Data(CMt5DealGroup group) : m_group(std::move(group)) {}

template <class F>
double CHisPositionMt5Data::sum(F&& field) const
{
    double total = 0.0;
    // Takes in both halves, since a charge may fall on either: commissions of -3 on the opening
    // and -3 on the closing deal give -6.
    for (const auto* part : {&m_group.opening, &m_group.closing}) {
        for (const auto& deal : *part) {
            total += field(*deal);
        }
    }
    return total;
}

std::uint64_t CHisPositionMt5Data::openedVolume() const
{
    std::uint64_t total = 0;
    for (const auto& deal : m_group.opening) {
        total += deal->volume();
    }
    return total;
}

std::uint64_t CHisPositionMt5Data::closedVolume() const
{
    std::uint64_t total = 0;
    // The opening half is added as well, but in groups made by groupClosedPositions it contributes
    // 0, because only deals with no closed volume are put there.
    for (const auto* part : {&m_group.opening, &m_group.closing}) {
        for (const auto& deal : *part) {
            total += deal->volume_closed();
        }
    }
    return total;
}

namespace {

// The average price of the deals weighted by the volume each one counts with; the plain average
// when no deal has a volume.
template <class Volume>
double weightedPrice(const std::vector<std::shared_ptr<mt5::ClientTradeRsp>>& deals, Volume&& volume)
{
    double weighted = 0.0;
    double weights = 0.0;
    double plainSum = 0.0;
    for (const auto& deal : deals) {
        // Example: prices 1.10 with volume 1 and 1.20 with volume 3 give (1.10 + 3.60) / 4 =
        // 1.175, where the plain average would be 1.15. The unit of the volume cancels out, so raw
        // volumes need no conversion to lots.
        const double w = static_cast<double>(volume(*deal));
        weighted += deal->price() * w;
        weights += w;
        plainSum += deal->price();
    }
    // Must stay ahead of the division: with no deals the weights are 0 and the plain average would
    // divide by a size of 0.
    if (deals.empty()) {
        return 0.0;
    }
    return weights > 0.0 ? weighted / weights : plainSum / static_cast<double>(deals.size());
}

}  // namespace

double CHisPositionMt5Data::openPrice() const
{
    return weightedPrice(m_group.opening, [](const mt5::ClientTradeRsp& d) { return d.volume(); });
}

double CHisPositionMt5Data::closePrice() const
{
    // Weighted by the closed volume instead of the deal's full volume, so a deal of volume 3 that
    // closed only 1 counts with 1.
    return weightedPrice(m_group.closing, [](const mt5::ClientTradeRsp& d) { return d.volume_closed(); });
}

QString CHisPositionMt5Data::key() const
{
    return valid() ? QString::number(first().position_id()) : QString();
}

data::IMessagePtr CHisPositionMt5Data::record() const
{
    // The first opening deal stands in for the whole position. Totals and average prices can't be
    // read from this record, only from the row.
    return valid() ? m_group.opening.front() : nullptr;
}

QString CHisPositionMt5Data::text(int column) const
{
    if (!valid()) {
        return QStringLiteral("-");
    }
    // Symbol, direction, stops and decimals come from the first opening deal. The direction has
    // to, as a position is closed by a deal of the opposite side.
    const mt5::ClientTradeRsp& f = first();
    switch (column) {
        case 0:
            return QString::fromStdString(f.symbol());
        case 1:
            return plain(openPrice(), f.digits());
        case 2:
            return plain(closePrice(), f.digits());
        case 3:
            return tradehelper::getMt5DealTypeText(f.action());
        case 4: {
            const std::uint64_t opened = openedVolume();
            const std::uint64_t closed = closedVolume();
            // A fully closed position shows one figure. If 1 of 3 lots was closed within the deals
            // at hand, the cell shows the closed lots, a slash, then the opened lots.
            if (closed == opened) {
                return mt5_rows::lotsText(opened);
            }
            return mt5_rows::lotsText(closed) + QStringLiteral(" / ") + mt5_rows::lotsText(opened);
        }
        case 5:
            // The summed columns go through doubleValue, so the displayed text and the numeric
            // value come from the same calculation.
            return plain(doubleValue(5), 2);
        case 6:
            return plain(f.price_sl(), f.digits());
        case 7:
            return plain(f.price_tp(), f.digits());
        case 8:
            return plain(doubleValue(8), f.digits_currency());
        case 9:
            return plain(doubleValue(9), f.digits_currency());
        case 10:
            return QString::number(f.position_id());
        case 11:
            return mt5_rows::localDateTime(f.time());
        case 12:
            // The first closing deal in reply order gives the time, even if the position was
            // closed in several steps. valid() has already ensured that there is one.
            return mt5_rows::localDateTime(m_group.closing.front()->time());
        default:
            return QStringLiteral("-");
    }
}

QString CHisPositionMt5Data::dataText(int column) const
{
    // Column 4 counts as text here because it can hold two figures, and doubleValue accordingly
    // has no case for it.
    if (valid() && (column == 0 || column == 3 || column == 4 || column >= 10)) {
        return text(column);
    }
    return QStringLiteral("--");
}

double CHisPositionMt5Data::doubleValue(int column) const
{
    if (!valid()) {
        return DBL_MAX;
    }
    const mt5::ClientTradeRsp& f = first();
    switch (column) {
        case 1:
            return openPrice();
        case 2:
            return closePrice();
        case 5:
            return sum([](const mt5::ClientTradeRsp& d) { return d.profit(); });
        case 6:
            return f.price_sl();
        case 7:
            return f.price_tp();
        case 8:
            return sum([](const mt5::ClientTradeRsp& d) { return d.storage(); });
        case 9:
            return sum([](const mt5::ClientTradeRsp& d) { return d.commission(); });
        default:
            return DBL_MAX;
    }
}

const QColor& CHisPositionMt5Data::textColor(int column) const
{
    // Coloured by the opening side, matching the direction text of column 3.
    return valid() && column == 3 ? mt5_rows::dealSideColor(first().action()) : noChangeColor();
}

// The list order fixes the indexes used by CHisPositionMt5Data, by setupTable (times in 11 and 12)
// and by sortColumn (11, the opening time).
CHisPositionMt5Model::CHisPositionMt5Model()
    : CTradeColumnsModel("norva::pylon::ui::CHisPositionMt5Model",
                         {{QT_TRANSLATE_NOOP("norva::pylon::ui::CHisPositionMt5Model", "交易品种"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisPositionMt5Model", "开仓价"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisPositionMt5Model", "平仓价"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisPositionMt5Model", "方向"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisPositionMt5Model", "交易量"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisPositionMt5Model", "盈亏"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisPositionMt5Model", "止损"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisPositionMt5Model", "止盈"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisPositionMt5Model", "库存费"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisPositionMt5Model", "手续费"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisPositionMt5Model", "开仓单号"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisPositionMt5Model", "成交时间"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisPositionMt5Model", "平仓时间"), 10}})
{
}

CHisPositionMt5Page::CHisPositionMt5Page(CTradeLoginServices services, QWidget* parent)
    : CHisMt5Page(QStringLiteral("CHisPositionMt5Page::slotHisPositionSub"), {241, 242, 243}, true, true,
                  std::move(services), parent)
{
    setObjectName(QStringLiteral("CHisPositionMt5Page"));
}

void CHisPositionMt5Page::setupTable()
{
    mt5_rows::styleTable(installTable(std::make_unique<CHisPositionMt5Model>(), 0x8), {3, 4},
                         {{11, mt5_rows::kTimeColumnWidth}, {12, mt5_rows::kTimeColumnWidth}});
}

int CHisPositionMt5Page::recordType() const
{
    return datacenter::recordTypeId<mt5::QryClientTradeRsp>();
}

void CHisPositionMt5Page::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    Q_UNUSED(repaint);
    const auto reply = std::dynamic_pointer_cast<mt5::QryClientTradeRsp>(record);
    if (!reply || model() == nullptr || !acceptsReply(reply->client_acc_code())) {
        return;
    }
    if (rowsAllowed()) {
        // The deals are collected first because grouping needs the whole list at once: the two
        // sides of a position can be anywhere in it.
        std::vector<std::shared_ptr<mt5::ClientTradeRsp>> deals;
        deals.reserve(static_cast<size_t>(reply->trades_size()));
        for (const mt5::ClientTradeRsp& deal : reply->trades()) {
            deals.push_back(std::make_shared<mt5::ClientTradeRsp>(deal));
        }
        for (CMt5DealGroup& group : groupClosedPositions(deals)) {
            // The groups belong to a temporary list that lives as long as the loop, so each can be
            // moved into its row without copying its deal vectors.
            upsertRow(std::make_shared<CHisPositionMt5Data>(std::move(group)), false);
        }
    }
    replyDone();
    // Reset only after replyDone, because tipsHere reads the flag there; clearing it earlier would
    // suppress the empty-period tip. The early return above leaves it set, so a reply for another
    // account does not end the wait.
    m_bQueryPending = false;
}

}  // namespace norva::pylon::ui
