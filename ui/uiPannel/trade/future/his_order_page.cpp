/*
 * Shows past futures orders: a query bar picks the dates, the trading back end is asked, and each
 * order in the answer becomes one table row. A query empties the table, then goes to one of two
 * clients depending on the account. The answer comes back through UpdateData, which wraps each
 * order with its instrument in a CHisOrderData and upserts it into the model. Rows compute cell
 * text, numbers and colours on demand from the order they hold. Column numbers tie the column
 * table, the row switches and the page set-up together, so they have to change together.
 */
#include "ui/uiPannel/trade/future/his_order_page.h"

#include <cfloat>
#include <climits>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "datacenter/account_data.h"
#include "datacenter/data_center_helpers.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"
#include "ui/uiPannel/trade/common/his_query_bar.h"
#include "ui/uiPannel/trade/future/future_row_support.h"

namespace norva::pylon::ui {

namespace {

namespace tg = norva::trade_gateway;

// The three ids are handed to the query bar in setupUi; handleMsg lets takeQueryMsg look at a
// message before the base page does.
constexpr int kQueryId = 113;
constexpr int kStartId = 114;
constexpr int kEndId = 115;
constexpr int kBookTrade = 20;
constexpr int kCanceled = 10;

// An entry's position here is its column number in text(), intValue(), doubleValue(), textColor(),
// sortColumn() and setupUi(). Inserting or moving an entry means renumbering all of them. Int
// columns (6 and 7) are answered by intValue(), Double columns (3, 4, 5, 8 and 9) by
// doubleValue().
const CTradeColumnsModel::Column kColumns[] = {
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderModel", "合约代码"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderModel", "买卖方向"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderModel", "订单类型"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderModel", "委托价格"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderModel", "止损触发价"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderModel", "成交均价"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderModel", "委托数量"), QMetaType::Int},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderModel", "成交数量"), QMetaType::Int},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderModel", "追价"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderModel", "梯度"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderModel", "有效期类型"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderModel", "有效日期"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderModel", "港期保留时间"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderModel", "委托时间"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderModel", "委托状态"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderModel", "委托编号"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderModel", "更新时间"), QMetaType::QString},
};

// Keeps a cell from being blank when a lookup yields no text.
QString orNone(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("--") : text;
}

}  // namespace

CHisOrderData::CHisOrderData(std::shared_ptr<tg::HisOrderInfo> order, InstrumentPtr instrument)
    : m_pOrder(std::move(order)), m_pInstrument(std::move(instrument))
{
}

// Scales by the order's own precision and dereferences m_pOrder, so callers test the order for
// null first, as text() and doubleValue() do.
double CHisOrderData::price(double raw) const
{
    return future_rows::scaled(raw, m_pOrder->precision());
}

// The order number identifies the row; a row without an order has an empty key.
QString CHisOrderData::key() const
{
    return m_pOrder ? QString::fromStdString(m_pOrder->order_no()) : QString();
}

data::IMessagePtr CHisOrderData::record() const
{
    return m_pOrder;
}

// Both conditions must hold: type 20 with status 10 is hidden, while type 20 with another status
// is not. UpdateData passes the result along with the row to upsertRow.
bool CHisOrderData::hidden() const
{
    return m_pOrder && m_pOrder->order_type() == kBookTrade && m_pOrder->order_status_type() == kCanceled;
}

QString CHisOrderData::text(int column) const
{
    const QString none = QStringLiteral("--");
    if (!m_pOrder) {
        return none;
    }
    // The null test above makes this reference valid for all the cases below.
    const tg::HisOrderInfo& order = *m_pOrder;
    const int decimals = future_rows::displayDecimals(m_pInstrument);
    switch (column) {
    case 0:
        return orNone(future_rows::contractCode(m_pInstrument, order.instr_code()));
    case 1:
        return orNone(future_rows::sideText(order.order_side()));
    case 2:
        // Type 17 names its trigger direction by mode: 0 gives the rising text, 1 the falling one.
        // Another mode falls through to the general order type text.
        if (order.order_type() == 17 && (order.mode() == 0 || order.mode() == 1)) {
            return order.mode() == 1 ? QObject::tr("限价跌势触发") : QObject::tr("限价升势触发");
        }
        return orNone(tradehelper::getOrderTypeText(order.order_type(), tradehelper::convertExchange(order.exchange(), true)));
    case 3:
        return future_rows::plain(price(static_cast<double>(order.order_price())), decimals);
    case 4: {
        const int type = order.order_type();
        // Only these four types show a trigger price, and only a positive one: type 3 with
        // stop_price 0 gives "--", and so does type 2 whatever its stop_price.
        const bool trigger = type == 3 || type == 4 || type == 17 || type == 18;
        return trigger && order.stop_price() > 0 ? future_rows::plain(price(static_cast<double>(order.stop_price())), decimals)
                                                 : none;
    }
    case 5:
        // An average can lie between two quoted prices, hence one more decimal: fills at 100.1 and
        // 100.2 in equal size average 100.15.
        return future_rows::plain(price(static_cast<double>(order.match_price())), decimals + 1);
    case 6:
        return QString::number(order.order_qty());
    case 7:
        return QString::number(order.match_qty());
    case 8:
        // Zero or less means there is nothing to show, here and for the price step in the next
        // column.
        return order.toler() > 0 ? future_rows::plain(price(static_cast<double>(order.toler())), decimals) : none;
    case 9:
        return order.price_step() > 0 ? future_rows::plain(price(static_cast<double>(order.price_step())), decimals) : none;
    case 10:
        return orNone(tradehelper::getFutureTimeInForceText(order.time_in_force()));
    case 11:
        // The expiry date is shown only when time_in_force is 2; other values give "--" even if
        // the field is filled.
        return order.time_in_force() == 2 ? orNone(QString::fromStdString(order.expire_time())) : none;
    case 12:
        // The T or T+1 mark applies only to HKFE exchanges; for others the column stays "--".
        if (!tradehelper::isHkfeTradeExchange(order.exchange())) {
            return none;
        }
        return order.is_add_one() == "Y" ? QStringLiteral("T+1") : QStringLiteral("T");
    case 13:
        // The time is passed on as the server sent it. This is also the column sortColumn() names.
        return QString::fromStdString(order.order_insert_time());
    case 14:
        return tradehelper::getOrderStatusText(order.order_status_type());
    case 15:
        return QString::fromStdString(order.order_no());
    case 16:
        return QString::fromStdString(order.order_update_time());
    default:
        return none;
    }
}

QString CHisOrderData::dataText(int column) const
{
    return text(column);
}

// INT_MAX is the answer for a missing order and for a column that holds no integer, so it must not
// be read as a quantity.
int CHisOrderData::intValue(int column) const
{
    if (!m_pOrder) {
        return INT_MAX;
    }
    if (column == 6) {
        return m_pOrder->order_qty();
    }
    if (column == 7) {
        return m_pOrder->match_qty();
    }
    return INT_MAX;
}

// Gives the scaled but unrounded price, where text() rounds to the instrument's decimals. DBL_MAX
// marks a missing order or a column without a double.
double CHisOrderData::doubleValue(int column) const
{
    if (!m_pOrder) {
        return DBL_MAX;
    }
    switch (column) {
    case 3:
        return price(static_cast<double>(m_pOrder->order_price()));
    case 4:
        return price(static_cast<double>(m_pOrder->stop_price()));
    case 5:
        return price(static_cast<double>(m_pOrder->match_price()));
    case 8:
        return price(static_cast<double>(m_pOrder->toler()));
    case 9:
        return price(static_cast<double>(m_pOrder->price_step()));
    default:
        return DBL_MAX;
    }
}

// Only the direction column is coloured, by whether the side is 1; the rest uses the neutral
// colour.
const QColor& CHisOrderData::textColor(int column) const
{
    if (column == 1 && m_pOrder) {
        return sideColor(m_pOrder->order_side() == 1);
    }
    return noChangeColor();
}

CHisOrderModel::CHisOrderModel()
    : CTradeColumnsModel("norva::pylon::ui::CHisOrderModel", std::vector<Column>(std::begin(kColumns), std::end(kColumns)))
{
}

CHisOrderPage::CHisOrderPage(CTradeLoginServices services, QWidget* parent)
    : CTradeListPage(ETradePageKind::Futures, QStringLiteral("CHisOrderPage::slotHisOrderSub"), std::move(services),
                     parent)
{
    setObjectName(QStringLiteral("CHisOrderPage"));
}

CHisOrderPage::~CHisOrderPage() = default;

void CHisOrderPage::setupUi()
{
    CHisQueryBar::Options options;
    options.ids = {kQueryId, kStartId, kEndId};
    // Tells the query bar whether a futures account is logged in. It is a callable, so the state
    // is read at the time of the call and not fixed during set-up.
    const auto unlocked = [this] {
        const auto& center = services().dataCenter;
        return center && center->hasLoggedInFutureAccount();
    };
    installQueryBar(options, {unlocked, [this](const QDate& start, const QDate& end) { query(start, end); }}, this,
                    contentList());
    CBaseTradeTable* table = installTable(std::make_unique<CHisOrderModel>());
    table->setColumnLocked(0, true);
    table->keepInView({1, 3});
    // Columns 13, 15 and 16 hold the two timestamps and the order number, which get a wider fixed
    // start width.
    table->setColumnWidth(13, 144);
    table->setColumnWidth(15, 144);
    table->setColumnWidth(16, 144);
}

int CHisOrderPage::recordType() const
{
    return datacenter::recordTypeId<tg::QueryHisOrderRsp>();
}

std::vector<data::IMessagePtr> CHisOrderPage::storedRecords(datacenter::CAccountData& store)
{
    Q_UNUSED(store);
    return {};
}

// Takes one whole answer with many orders. Records of another type are dropped, as is anything
// that arrives before the model exists or while no futures account is logged in.
void CHisOrderPage::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    const auto reply = std::dynamic_pointer_cast<tg::QueryHisOrderRsp>(record);
    if (!reply || model() == nullptr || !isKindLoggedIn()) {
        return;
    }
    // An answer can arrive after the user has switched accounts; without this test its orders
    // would mix with those of the current account.
    if (reply->account() != currentKindAccountNumber()) {
        NLOG_INFO << "history orders of " << reply->account() << " are not the current futures account's";
        return;
    }
    for (const auto& entry : reply->orders()) {
        // The row gets its own copy of the order, so it doesn't depend on the lifetime of the
        // reply.
        auto order = std::make_shared<tg::HisOrderInfo>(entry);
        auto row = std::make_shared<CHisOrderData>(
            order, future_rows::findInstrument(services().dataCenter.get(), *order, order->exchange(), order->instr_code()));
        upsertRow(row, row->hidden());
    }
    // Without repaint the rows are stored but neither drawn nor checked for emptiness.
    if (!repaint) {
        return;
    }
    repaintRows();
    // The notice is only for a page the user is looking at.
    if (isVisible() && model()->rowCount() == 0) {
        CHisQueryBar::tellNoData(this);
    }
}

// Rows are cleared first because answers are merged by upserting; orders of the previous date
// range would otherwise remain among the new ones.
void CHisOrderPage::query(const QDate& start, const QDate& end)
{
    clearRows();
    const auto account = services().dataCenter->getCurrentFutureAccount();
    const auto info = account ? account->getAccountInfo() : nullptr;
    // Missing account info counts as not OMS, so the request then goes to the other client.
    const bool oms = info && info->has_future() && info->future().is_connect_gts();
    // The two clients don't stand in for each other: if the one the account needs is absent, no
    // request is sent and the table stays empty.
    if (oms && services().oms) {
        services().oms->DoHisDealOrderReq(start, end, false);
    } else if (!oms && services().zhongTai) {
        services().zhongTai->DoHisDealOrderReq(start, end, false);
    }
}

// The query bar gets the first look; a message it takes does not reach the base page.
bool CHisOrderPage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (takeQueryMsg(code, w)) {
        return true;
    }
    return CTradeListPage::handleMsg(code, w, l, text, data);
}

void CHisOrderPage::retranslateUi()
{
    CTradeListPage::retranslateUi();
    retranslateQueryBar();
}

}  // namespace norva::pylon::ui
