/*
 * Shows FutureOrderInfo records as rows of the futures order table. UpdateData wraps a record in a
 * CTodayOrderData, which looks up its instrument once, and passes it to upsertRow with a flag for
 * orders that must leave the list. Both text and dataText go through textOf, while intValue and
 * doubleValue supply the numbers behind the columns that dataText leaves as dashes. Column numbers
 * tie the parts together: the model's list, the switches here and the columns named in setupUi
 * have to keep the same order.
 */
#include "ui/uiPannel/trade/future/today_order_page.h"

#include <QCoreApplication>

#include <cfloat>
#include <climits>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "common_msg_def.pb.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::ui {

namespace esunny = norva::trade_gateway;
namespace rows = future_rows;

namespace {

// Matters only together with kCanceled: UpdateData drops an order when its type is 20 and its
// state is 10.
constexpr int kBookTrade = 20;
constexpr int kCanceled = 10;
constexpr int kHkfe = 6;

// Shared by the model and by the direct translate calls in textOf, so both look in the same
// context. The macros in the model repeat it as a literal, and the two have to stay equal.
const char* const kContext = "norva::pylon::ui::CTodayOrderModel";

// Order types for which column 5 may show a stop price; for other types textOf gives a dash even
// if the record holds one.
bool showsStopPrice(int orderType)
{
    return orderType == 3 || orderType == 4 || orderType == 17 || orderType == 18;
}

}  // namespace

CTodayOrderData::CTodayOrderData(std::shared_ptr<esunny::FutureOrderInfo> order, datacenter::IDataCenter* center)
    : m_pOrder(std::move(order))
{
    if (m_pOrder) {
        // Reads through m_pOrder because the parameter was moved from in the initialiser list and
        // is now empty. With a null order there is no lookup and m_pInstrument stays null.
        m_pInstrument = rows::findInstrument(center, *m_pOrder, m_pOrder->exchange(), m_pOrder->instr_code());
    }
}

CTodayOrderData::~CTodayOrderData() = default;

data::IMessagePtr CTodayOrderData::record() const
{
    return m_pOrder;
}

QString CTodayOrderData::key() const
{
    // Code and number are joined without a separator: "ABC" and "1001" give "ABC1001". A later
    // state of the same order yields the same key, which is how it can be matched to its row. A
    // null order gives a null string.
    return m_pOrder ? QString::fromStdString(m_pOrder->instr_code() + m_pOrder->order_no()) : QString();
}

QString CTodayOrderData::textOf(int column, bool exchangeTest) const
{
    // Dereferenced without a check, so callers must make sure m_pOrder is set; text and dataText
    // both do.
    const esunny::FutureOrderInfo& order = *m_pOrder;
    const int d = rows::displayDecimals(m_pInstrument);
    switch (column) {
    case 0:
        return rows::simpleName(m_pInstrument);
    case 1:
        return rows::contractCode(m_pInstrument, order.instr_code());
    case 2:
        return rows::sideText(order.direct());
    case 3:
        // Type 17 has two names of its own, chosen by mode 0 or 1. With any other mode it falls
        // through to the general type text below.
        if (order.order_type() == 17 && order.mode() == 0) {
            return QCoreApplication::translate(kContext, "限价升势触发");
        }
        if (order.order_type() == 17 && order.mode() == 1) {
            return QCoreApplication::translate(kContext, "限价跌势触发");
        }
        return tradehelper::getOrderTypeText(order.order_type(), tradehelper::convertExchange(order.exchange(), true));
    case 4:
        return rows::priceText(order.price(), order.precision(), d);
    case 5:
        // Needs both a stop type and a positive price: type 3 with a stop price of 0 shows a dash,
        // and so does a type outside the list with a price set.
        return showsStopPrice(order.order_type()) && order.stop_price() > 0
                   ? rows::plain(rows::scaled(static_cast<double>(order.stop_price()), order.precision()), d)
                   : QStringLiteral("--");
    case 6:
        // The average fill price gets one decimal more than the order price, as an average can
        // fall between two price steps: 2 display decimals give 3 here.
        return rows::priceText(order.match_price(), order.precision(), d + 1);
    case 7:
        return QString::number(order.vol());
    case 8:
        return QString::number(order.match_qty());
    case 9:
        // Zero or less counts as not set and shows a dash, so 0 is not printed as a price; the
        // next column does the same.
        return order.toler() > 0 ? rows::plain(rows::scaled(static_cast<double>(order.toler()), order.precision()), d)
                                 : QStringLiteral("--");
    case 10:
        return order.price_step() > 0
                   ? rows::plain(rows::scaled(static_cast<double>(order.price_step()), order.precision()), d)
                   : QStringLiteral("--");
    case 11:
        return tradehelper::getFutureTimeInForceText(order.time_in_force());
    case 12:
        return order.expire_time().empty() ? QStringLiteral("--") : QString::fromStdString(order.expire_time());
    case 13:
        // With exchangeTest on, as text calls it, an order from an exchange other than kHkfe shows
        // a dash. dataText turns the test off, so the same order gives "T" or "T+1" there.
        if (exchangeTest && order.exchange() != kHkfe) {
            return QStringLiteral("--");
        }
        return order.is_add_one() == "Y" ? QStringLiteral("T+1") : QStringLiteral("T");
    case 14:
        return QString::fromStdString(order.insert_time());
    case 15:
        return tradehelper::getOrderStatusText(order.state());
    case 16:
        return QString::fromStdString(order.order_no());
    case 17:
        return order.update_time().empty() ? QStringLiteral("---") : QString::fromStdString(order.update_time());
    default:
        return QStringLiteral("--");
    }
}

QString CTodayOrderData::text(int column) const
{
    return m_pOrder ? textOf(column, true) : QStringLiteral("--");
}

QString CTodayOrderData::dataText(int column) const
{
    // Columns 4 to 10 hold prices and quantities. Their numbers are read through doubleValue (4,
    // 5, 6, 9, 10) and intValue (7, 8) instead.
    if (!m_pOrder || (column >= 4 && column <= 10)) {
        return QStringLiteral("--");
    }
    return textOf(column, false);
}

int CTodayOrderData::intValue(int column) const
{
    // The two quantities are the integer columns; anything else, a null order included, falls to
    // INT_MAX.
    if (m_pOrder && column == 7) {
        return static_cast<int>(m_pOrder->vol());
    }
    if (m_pOrder && column == 8) {
        return static_cast<int>(m_pOrder->match_qty());
    }
    return INT_MAX;
}

double CTodayOrderData::doubleValue(int column) const
{
    if (!m_pOrder) {
        return DBL_MAX;
    }
    // One precision scales all five price figures. The display checks of textOf are not repeated
    // here: a toler of 0 shows a dash as text but comes back as a scaled 0, not as DBL_MAX.
    const std::uint32_t precision = m_pOrder->precision();
    switch (column) {
    case 4:
        return rows::scaled(static_cast<double>(m_pOrder->price()), precision);
    case 5:
        return rows::scaled(static_cast<double>(m_pOrder->stop_price()), precision);
    case 6:
        return rows::scaled(static_cast<double>(m_pOrder->match_price()), precision);
    case 9:
        return rows::scaled(static_cast<double>(m_pOrder->toler()), precision);
    case 10:
        return rows::scaled(static_cast<double>(m_pOrder->price_step()), precision);
    default:
        return DBL_MAX;
    }
}

const QColor& CTodayOrderData::textColor(int column) const
{
    if (m_pOrder && column == 2 && (m_pOrder->direct() == 1 || m_pOrder->direct() == 2)) {
        return sideColor(m_pOrder->direct() == 1);
    }
    return noChangeColor();
}

// List position is the column number. The ids 10, 6 and 2 are QMetaType's QString, Double and Int,
// so a column moved or retyped here needs the same change in textOf, dataText, intValue,
// doubleValue, and in sortColumn, which returns 14 for the order time.
CTodayOrderModel::CTodayOrderModel()
    : CTradeColumnsModel(kContext, {{QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "合约名称"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "合约代码"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "买卖方向"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "订单类型"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "委托价格"), 6},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "止损触发价"), 6},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "成交均价"), 6},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "委托数量"), 2},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "成交数量"), 2},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "追价"), 6},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "梯度"), 6},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "有效期类型"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "有效日期"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "港期保留时间"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "委托时间"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "委托状态"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "委托编号"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderModel", "更新时间"), 10}})
{
}

CTodayOrderPage::CTodayOrderPage(CTradeLoginServices services, QWidget* parent)
    : CTradeListPage(ETradePageKind::Futures, QStringLiteral("CTodayOrderPage::slotTodayOrderSub"), std::move(services),
                     parent)
{
    setObjectName(QStringLiteral("future_today_order_page"));
}

void CTodayOrderPage::setupUi()
{
    CBaseTradeTable* grid = installTable(std::make_unique<CTodayOrderModel>());
    grid->setColumnLocked(0, true);
    grid->setColumnLocked(1, true);
    grid->keepInView({2, 4});
    // The two time columns and the order number get a fixed start width, wider text being expected
    // there than in the rest.
    for (int column : {14, 16, 17}) {
        grid->setColumnWidth(column, 144);
    }
}

int CTodayOrderPage::recordType() const
{
    // Names the same message type that UpdateData casts to; if the two differed, the cast would
    // fail and no row would appear.
    return datacenter::recordTypeId<esunny::FutureOrderInfo>();
}

void CTodayOrderPage::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    auto order = std::dynamic_pointer_cast<esunny::FutureOrderInfo>(record);
    if (!order || !isKindLoggedIn()) {
        return;
    }
    // Both conditions are needed. Type 20 with state 10 is dropped, type 20 in another state
    // stays, and an order of another type stays listed even when its state is 10.
    const bool drop = order->order_type() == kBookTrade && order->state() == kCanceled;
    upsertRow(std::make_shared<CTodayOrderData>(order, services().dataCenter.get()), drop);
    // A caller that delivers many records can pass false and repaint once at the end.
    if (repaint) {
        repaintRows();
    }
}

}  // namespace norva::pylon::ui
