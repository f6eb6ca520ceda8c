// The ticket's fields into gateway requests, and the checks before an order is built. Prices go
// out as integers: the value x 10^precision, rounded to the precision through its text, then cut
// toward zero; MT5 volumes in ten-thousandths of a lot.
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "bussiness/calculator/tradehelper/hk_price_steps.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/mt5_volume.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/CustomerWidgets/soft_time.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/order_type_combo_box.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "mt5_msg.pb.h"
#include "trade_msg_def.pb.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiComponent/order_param_table/order_param_panel.h"

namespace norva::pylon::ui {

namespace {

using uicore::CParameterCell;
namespace tg = norva::trade_gateway;

// Value types as valueType() reports them. numberOf takes 2 and 6 as numbers; 10 marks a cell
// holding words, which the price and range checks in checkTicket pass over.
constexpr int kTypeInt = 2;
constexpr int kTypeDouble = 6;
constexpr int kTypeText = 10;
constexpr int kCategoryIndex = 8;
// Stock orders for any US exchange go out under this one code.
constexpr int kExchangeNasdaq = 36;
constexpr int kExchangeHkfe = 16;
// The ticket has two choices where the futures gateway has one type: 37 goes out as 17 with mode
// 1, 17 itself with mode 0.
constexpr int kOrderTypeSo = 17;
constexpr int kOrderTypeSoFalling = 37;
constexpr int kOrderTypeTrailingStop = 18;
constexpr int kVolCondAll = 3;
constexpr int kMt5ActionMarket = 200;
constexpr int kMt5ActionPending = 201;
// The two pending types that carry a trigger price besides the order price.
constexpr int kMt5StopLimitBuy = 6;
constexpr int kMt5StopLimitSell = 7;
// Market orders go out with the first filling, pending ones with the second.
constexpr int kMt5FillIoc = 1;
constexpr int kMt5FillReturn = 2;

// The factor between a price and its integer form: 100 for precision 2. Zero or a negative
// precision gives 1, so the value keeps its size.
double scaleOf(int precision)
{
    return precision > 0 ? std::pow(10.0, precision) : 1.0;
}

// Cuts toward zero, so 1.9 is 1 and -1.9 is -1. NaN and the infinities become 0.
std::int64_t toInt64(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    // The cast is undefined outside the range; no real price comes near it.
    if (value >= 9.2e18) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -9.2e18) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(std::trunc(value));
}

// P x value formatted with p decimals, parsed back and cut: 0.29 at p 2 is 29, not 28.
std::int64_t scaleLikePrice(double value, int precision)
{
    // In binary 0.29 x 100 is 28.999999999999996, which a plain cut would turn into 28; as text
    // with two decimals it reads 29.00. Digits beyond the precision are still cut, not rounded:
    // 1.239 at 2 gives 123.90 and then 123.
    const QString text = uicore::formatNumber(scaleOf(precision) * value, precision);
    bool ok = false;
    const double parsed = text.toDouble(&ok);
    // A text that does not parse gives 0, which a caller cannot tell from a real zero.
    return ok ? toInt64(parsed) : 0;
}

// For unsigned request fields: a negative value becomes 0 instead of wrapping round to a huge
// number.
std::uint64_t scaleUnsigned(double value, int precision)
{
    const std::int64_t scaled = scaleLikePrice(value, precision);
    return scaled > 0 ? static_cast<std::uint64_t>(scaled) : 0;
}

// A whole 32-bit volume: 2.7 becomes 2, and NaN, zero or a negative value becomes 0.
std::uint32_t toVolume(double value)
{
    if (!std::isfinite(value) || value <= 0) {
        return 0;
    }
    // The upper bound is tested before the cast, which is undefined for a value outside the type's
    // range.
    return value >= 4294967295.0 ? std::numeric_limits<std::uint32_t>::max()
                                 : static_cast<std::uint32_t>(std::trunc(value));
}

// Null when the widget under the id is of another class, such as a combo box, so callers test the
// result. The page itself must not be null.
CParameterCell* cellOf(const COrderParamPage* page, int id)
{
    return qobject_cast<CParameterCell*>(page->getParamCell(id));
}

// The number of an integer or floating cell; nothing for a missing cell or another type.
std::optional<double> numberOf(const CParameterCell* cell)
{
    if (cell == nullptr) {
        return std::nullopt;
    }
    const int type = cell->valueType(QString());
    if (type == kTypeInt) {
        return static_cast<double>(cell->intValue());
    }
    if (type == kTypeDouble) {
        return cell->doubleValue();
    }
    return std::nullopt;
}

// A hidden cell gives nothing, so a number left in it by another order type stays out of the
// request. isVisible() is also false while a parent is hidden, unlike the isVisibleTo(page) used
// by checkTicket.
std::optional<double> visibleNumber(const COrderParamPage* page, int id)
{
    const CParameterCell* cell = cellOf(page, id);
    return cell != nullptr && cell->isVisible() ? numberOf(cell) : std::nullopt;
}

// Stricter than numberOf: an integer cell gives nothing here. The MT5 lots and prices are read
// this way, and most callers put 0 in place of nothing.
std::optional<double> doubleOf(const COrderParamPage* page, int id)
{
    const CParameterCell* cell = cellOf(page, id);
    if (cell == nullptr || cell->valueType(QString()) != kTypeDouble) {
        return std::nullopt;
    }
    return cell->doubleValue();
}

// Nothing when the widget is no combo box or has no row chosen. Row data that is no number reads
// as 0, through toInt().
std::optional<int> comboData(const COrderParamPage* page, int id)
{
    const auto* combo = qobject_cast<uicore::CComboBox*>(page->getParamCell(id));
    if (combo == nullptr || combo->currentIndex() < 0) {
        return std::nullopt;
    }
    return combo->currentData().toInt();
}

QString dateText(const QDate& date)
{
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

// Null as soon as the data center, the current account or its info is missing. The builders then
// leave the session and account fields unset and still return a request.
std::shared_ptr<datacenter::CAccountInfo> currentAccountInfo()
{
    const auto center = uicore::sellOrBuyDataCenter();
    const auto account = center ? center->getCurrentAccount() : nullptr;
    return account ? account->getAccountInfo() : nullptr;
}

// What differs between the ticket's own order and the one-click orders; the rest is read from the
// page. quantity and shownPrice count only when fast is set.
struct InsertParams
{
    bool futures = true;
    int direct = 0;  // 0 no side, 1 buy, 2 sell
    bool fast = false;
    double quantity = 0;
    double shownPrice = std::numeric_limits<double>::quiet_NaN();  // the quick box's, NaN for none
    bool trailing = true;  // chase and gradient cells read
};

// The size of one spread step in price units. A futures tick is stored as a scaled integer: 25 at
// precision 2 is 0.25. The price is needed because the Hong Kong step depends on it.
double offsetTick(const norva::common::InstrumentInfo& instrument, const std::shared_ptr<norva::common::InstrumentInfo>& shared,
                  bool futures, double price, int precision)
{
    if (futures) {
        return static_cast<double>(instrument.price_tick()) / scaleOf(precision);
    }
    const int exchange = instrument.base().exchange();
    if (tradehelper::isSehk(exchange)) {
        return tradehelper::getHkTickSize(shared, price);
    }
    // A cent for US stocks, a whole unit on the remaining exchanges.
    return tradehelper::isUsExchange(exchange) ? 0.01 : 1.0;
}

bool isMainContract(const norva::common::InstrumentInfo& instrument)
{
    return instrument.has_future() && instrument.future().is_master_instr();
}

// NaN is the callers' mark for no shown price. It fails here, and the builders fall back on the
// ticket's price or the page's quote.
bool isShownPrice(double price)
{
    return std::isfinite(price) && tradehelper::isValidPrice(price);
}

// price on a grid of tick, rounded down for a buy and up for a sell: never worse for the trader
// than the price shown. Counted in millionths (or the price's own finer unit), so that a price
// already on the grid stays where it is whatever its binary form.
double onGridForSide(double price, double tick, int precision, bool sell)
{
    // At least millionths, so that ticks finer than the precision still count, and at most 10^9,
    // which keeps the scaled price well within 64 bits.
    const double fine = scaleOf(std::clamp(precision, 6, 9));
    // Rounding removes the binary error, after which the arithmetic is in whole numbers. A price
    // of 10.07 on a tick of 0.05 has step 50000 and scaled 10070000: 201 steps and a rest of
    // 20000, so a buy gets 10.05 and a sell 10.10.
    const long long step = std::llround(tick * fine);
    // A tick of zero, or one too small for the fine unit, has no grid: the price goes back
    // unchanged, and the division below never meets a zero step.
    if (!(tick > 0) || step <= 0) {
        return price;
    }
    const long long scaled = std::llround(price * fine);
    long long steps = scaled / step;
    const long long rest = scaled % step;
    // Integer division cuts toward zero, which rounds a negative price up. For -10.07 on 0.05 it
    // gives -201 with a rest of -20000; the step down makes -202, so a buy gets -10.10 and a sell,
    // one step up again, -10.05.
    if (rest < 0) {
        --steps;
    }
    // A price already on the grid has no rest and must not move up a step.
    if (sell && rest != 0) {
        ++steps;
    }
    return static_cast<double>(steps * step) / fine;
}

// A price a quick box's half showed, on the instrument's grid for its side: a step of its price
// tick (futures), of its spread table (Hong Kong), a cent (US), else of the request's decimals.
double onPriceGrid(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, bool futures, double price,
                   int precision, bool sell)
{
    // The smallest step the request's integer price can hold; it stands when nothing below gives
    // another, as for a futures contract whose tick is 0.
    double tick = 1.0 / scaleOf(precision);
    if (futures) {
        if (instrument->price_tick() > 0) {
            tick = static_cast<double>(instrument->price_tick()) / scaleOf(precision);
        }
    } else if (tradehelper::isSehk(instrument->base().exchange())) {
        // The Hong Kong step changes with the price level, so it is looked up for the price shown,
        // not for the ticket's.
        tick = tradehelper::getHkTickSize(instrument, price);
    }
    return onGridForSide(price, tick, precision, sell);
}

// The ticket's order type carries a price: its price cell holds a number and may be edited (a
// market order shows "市价", a trailing stop hides it).
bool carriesPrice(const COrderParamPage* page)
{
    // isEnabledTo(page) looks no higher than the page, so a panel disabled as a whole does not
    // turn a limit order into one without a price.
    const CParameterCell* cell = cellOf(page, order_param::kPrice);
    return cell != nullptr && numberOf(cell).has_value() && cell->isEnabledTo(page);
}

// The ticket's futures and stock orders and both one-click ones are built here. The checks of
// checkTicket are not repeated, apart from the main contract: an empty or wordy price simply goes
// out as 0, so the ticket has to be checked first.
std::shared_ptr<tg::InsertOrderReq> buildInsertOrder(const COrderParamPage* page, const InsertParams& params)
{
    const auto instrument = page->orderInstrument();
    // A main contract goes out as its month or not at all.
    if (!instrument || isMainContract(*instrument)) {
        return nullptr;
    }
    // With no current account the request is still made, without session and account.
    auto request = std::make_shared<tg::InsertOrderReq>();
    if (const auto info = currentAccountInfo()) {
        request->set_session_id(info->session_id());
        request->set_account(info->tradeaccountnumber());
    }
    const auto& base = instrument->base();
    const int exchange = base.exchange();
    const bool us = tradehelper::isUsExchange(exchange);
    // A futures gateway knows a contract by its exchange code, a contract without one by its own.
    request->set_instr_code(params.futures && !base.internal_code().empty() ? base.internal_code() : base.instr_code());
    request->set_category(static_cast<norva::trade::common::CategoryType>(instrument->proc().category_type()));
    request->set_product(static_cast<norva::trade::common::ProductType>(instrument->proc().product_type()));
    if (params.futures) {
        request->set_exchange(static_cast<norva::trade::common::ExchangeType>(tradehelper::convertExchange(exchange, false)));
    } else {
        // The US exchanges are folded into one code; other stock exchanges keep their own.
        request->set_exchange(static_cast<norva::trade::common::ExchangeType>(us ? kExchangeNasdaq : exchange));
    }
    request->set_currency(static_cast<norva::trade::common::CurrencyType>(base.settle_currency()));
    // Each price below is scaled by this same precision, which is sent along so that the integers
    // can be read back. It comes from the contract for futures and from the exchange for stocks.
    const int precision = params.futures ? static_cast<int>(instrument->precision()) : tradehelper::stockPriceDecimals(exchange);
    request->set_precision(static_cast<std::uint32_t>(precision));
    // With no side pressed the direction stays unset rather than defaulting to buy.
    if (params.direct != 0) {
        request->set_direct(static_cast<tg::BSDirectType>(params.direct));
    }

    if (const auto type = comboData(page, order_param::kOrderType)) {
        int orderType = *type;
        std::uint32_t mode = 0;
        // Futures only: for a stock ticket the value 37 would go out as it is, with mode 0.
        if (params.futures && orderType == kOrderTypeSoFalling) {
            orderType = kOrderTypeSo;
            mode = 1;
        }
        request->set_order_type(static_cast<tg::OrderTypeType>(orderType));
        request->set_mode(mode);
    }

    // A price cell that shows words, as for a market order, counts as 0.
    double price = numberOf(cellOf(page, order_param::kPrice)).value_or(0);
    const CParameterCell* spread = cellOf(page, order_param::kSpread);
    // A shown price comes first and is taken without the spread, even when the spread cell is
    // visible: it is the figure the trader saw. A one-click order without one follows the ticket's
    // price and spread like any other.
    if (params.fast && isShownPrice(params.shownPrice) && carriesPrice(page)) {
        // The price the trader pressed, not the ticket's of an older moment.
        price = onPriceGrid(instrument, params.futures, params.shownPrice, precision, params.direct == 2);
    } else if (spread != nullptr && spread->isVisible() && params.direct != 0) {
        // The spread moves a buy up and a sell down. From 100.50 with 2 ticks of 0.25, a buy goes
        // out at 101.00 and a sell at 100.00. Without a side there is no direction to move in, so
        // the price stays.
        const double ticks = static_cast<double>(spread->intValue());
        const double tick = offsetTick(*instrument, instrument, params.futures, price, precision);
        price = params.direct == 1 ? price + ticks * tick : price - ticks * tick;
    }
    request->set_price(scaleLikePrice(price, precision));

    // A one-click order takes its quantity from the caller, never from the ticket's cell.
    if (params.fast) {
        request->set_vol(toVolume(params.quantity));
    } else if (const CParameterCell* quantity = cellOf(page, order_param::kQuantity)) {
        request->set_vol(toVolume(quantity->intValue()));
    }
    // The trigger, like the chase and gradient below, goes out only while its cell shows;
    // otherwise the field stays unset.
    if (const auto trigger = visibleNumber(page, order_param::kTrigger)) {
        request->set_stop_price(scaleLikePrice(*trigger, precision));
    }
    if (params.trailing) {
        if (const auto chase = visibleNumber(page, order_param::kChase)) {
            request->set_toler(scaleUnsigned(*chase, precision));
        }
        if (const auto gradient = visibleNumber(page, order_param::kGradient)) {
            request->set_price_step(scaleUnsigned(*gradient, precision));
        }
    }
    if (const auto validity = comboData(page, order_param::kValidity)) {
        request->set_time_codition(static_cast<tg::TimeInForceType>(*validity));
    }
    if (const auto* date = qobject_cast<uicore::CSoftCalendarLineEdit*>(page->getParamCell(order_param::kDate))) {
        // The calendar keeps a date while it is hidden, and that date must not become the order's
        // expiry.
        if (date->isVisible()) {
            request->set_expire_datetime(dateText(date->date()).toStdString());
        }
    }
    if (const auto* box = qobject_cast<uicore::CCheckBox*>(page->getParamCell(order_param::kTPlusOne))) {
        // A page with the box sends Y or N, and a hidden box counts as N even if ticked. A page
        // without it leaves the field unset.
        request->set_is_add_one(box->isVisible() && box->isChecked() ? "Y" : "N");
    }
    request->set_vol_cond_type(static_cast<tg::MatchVolumeConditionType>(kVolCondAll));
    // One reading of the clock serves date and time, so an order at midnight cannot pair the old
    // day with the new hour.
    const QDateTime now = QDateTime::currentDateTime();
    request->set_local_time(QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", now.date().year(), now.date().month(),
                                              now.date().day(), now.time().hour(), now.time().minute(),
                                              now.time().second())
                                .toStdString());
    return request;
}

// Any other side, such as the -1 before a first press, gives 0: the request then has no direction
// and the spread is not applied.
int directOfSide(int side)
{
    return side == order_param::kSell ? 2 : side == order_param::kBuy ? 1 : 0;
}

void fillMt5Account(norva::mt5::OrderAddReq& request)
{
    if (const auto info = currentAccountInfo()) {
        request.set_session_no(static_cast<std::int64_t>(info->session_id()));
        request.set_client_acc_code(info->tradeaccountnumber());
    }
}

// The result is true whatever is pressed, so a check can show its reason and refuse the order in
// one return statement.
bool askUser(QWidget* parent, const QString& text)
{
    uicore::CMessageBox::question(parent, QString(), COrderParamPanel::tr("提示"), text, uicore::CMessageBox::Ok,
                                  uicore::CMessageBox::Ok);
    return true;
}

}  // namespace

std::shared_ptr<tg::InsertOrderReq> COrderParamPanel::GetOrderReqByParam(bool futures)
{
    // A page without a code entry gives no request, nor does one without a page.
    if (m_pCurrentPage == nullptr || m_pCurrentPage->codeEntry() == nullptr) {
        return nullptr;
    }
    InsertParams params;
    params.futures = futures;
    // The side comes from the button pressed last, while the one-click builders below are told
    // theirs.
    params.direct = directOfSide(m_nSide);
    auto request = buildInsertOrder(m_pCurrentPage, params);
    if (request) {
        NLOG_DEBUG << m_pCurrentPage->getCurrentInstrument()->base().cn_full_name();
    }
    return request;
}

// Order type, validity, trigger and the other terms still come from the ticket's current page; the
// caller brings side, quantity and perhaps a price.
std::shared_ptr<tg::InsertOrderReq> GetFutureReqByFast(COrderParamPanel* ticket, double quantity, bool sell,
                                                       double shownPrice)
{
    if (ticket == nullptr || ticket->currentPage() == nullptr) {
        return nullptr;
    }
    InsertParams params;
    params.futures = true;
    params.direct = sell ? 2 : 1;
    params.fast = true;
    params.quantity = quantity;
    params.shownPrice = shownPrice;
    auto request = buildInsertOrder(ticket->currentPage(), params);
    if (request) {
        NLOG_DEBUG << ticket->currentPage()->getCurrentInstrument()->base().cn_full_name();
    }
    return request;
}

std::shared_ptr<tg::InsertOrderReq> GetStockReqByFast(COrderParamPanel* ticket, double quantity, bool sell,
                                                      double shownPrice)
{
    if (ticket == nullptr || ticket->currentPage() == nullptr) {
        return nullptr;
    }
    InsertParams params;
    params.futures = false;
    params.direct = sell ? 2 : 1;
    params.fast = true;
    params.quantity = quantity;
    params.shownPrice = shownPrice;
    // Chase and gradient stay out of a one-click stock order even while their cells show.
    params.trailing = false;
    return buildInsertOrder(ticket->currentPage(), params);
}

// The action decides where the order's type comes from: the side pressed for a market order, the
// direction box for a pending one. The type then decides the price, filling and time fields.
std::shared_ptr<norva::mt5::OrderAddReq> COrderParamPanel::GetMT5OrderReqByParam()
{
    const COrderParamPage* page = m_pCurrentPage;
    const auto instrument = page != nullptr ? page->orderInstrument() : nullptr;
    if (!instrument) {
        return nullptr;
    }
    int action = 0;
    if (page->getParamCell(order_param::kMt5Type) != nullptr && page->getParamCell(order_param::kMt5Direction) != nullptr) {
        action = comboData(page, order_param::kMt5Type).value_or(0);
    }
    int type = 0;
    if (action == kMt5ActionMarket) {
        // Types 0 and 1 are market buy and sell; the test for market below rests on these two
        // values.
        type = m_nSide == order_param::kSell ? 1 : 0;
    } else if (action == kMt5ActionPending) {
        type = comboData(page, order_param::kMt5Direction).value_or(0);
    }
    const bool market = type == 0 || type == 1;
    // Before the symbol's first quote the page has no bid or ask of it: no order at another's.
    if (market && !tradehelper::isValidPrice(type == 0 ? page->mt5Ask() : page->mt5Bid())) {
        return nullptr;
    }
    auto request = std::make_shared<norva::mt5::OrderAddReq>();
    fillMt5Account(*request);
    request->set_symbol(instrument->base().instr_code());
    request->set_action(static_cast<norva::mt5::EnTradeActions>(action));
    request->set_type(static_cast<norva::mt5::EnOrderType>(type));
    if (const auto lots = doubleOf(page, order_param::kMt5Volume)) {
        // Rounded to the nearest unit: 0.57 lot is 5700, never 5699.
        request->set_volume(tradehelper::mt5LotsToVolume(*lots));
    }
    request->set_type_fill(static_cast<norva::mt5::EnOrderFilling>(market ? kMt5FillIoc : kMt5FillReturn));
    if (market) {
        // A buy trades at the ask and a sell at the bid, the same quote that was tested above. The
        // ticket's price cell is not read for a market order.
        request->set_price_order(type == 0 ? page->mt5Ask() : page->mt5Bid());
        request->set_position(0);
    } else {
        request->set_price_order(doubleOf(page, order_param::kMt5Price).value_or(0));
        if (const auto validity = comboData(page, order_param::kMt5Validity)) {
            request->set_type_time(static_cast<norva::mt5::EnOrderTime>(*validity));
            const auto* date = qobject_cast<uicore::CSoftCalendarLineEdit*>(page->getParamCell(order_param::kMt5Date));
            const auto* time = qobject_cast<uicore::CSoftTimeLineEdit*>(page->getParamCell(order_param::kMt5Time));
            // The expiry needs both the date and the time field; with either missing it is 0.
            request->set_time_expiration(date != nullptr && time != nullptr
                                             ? tradehelper::getMt5ExpirationTime(*validity, date->date(), time->time())
                                             : 0);
        }
        if (type == kMt5StopLimitBuy || type == kMt5StopLimitSell) {
            request->set_price_trigger(doubleOf(page, order_param::kMt5StopLimit).value_or(0));
        }
    }
    // Stop loss and take profit go with market and pending orders alike, as 0 when the page has no
    // such cell.
    request->set_price_sl(doubleOf(page, order_param::kMt5StopLoss).value_or(0));
    request->set_price_tp(doubleOf(page, order_param::kMt5TakeProfit).value_or(0));
    if (const CParameterCell* deviation = cellOf(page, order_param::kMt5Deviation)) {
        // The request's field is unsigned, so a negative deviation must not reach the cast. Zero
        // leaves the field unset.
        if (deviation->valueType(QString()) == kTypeInt && deviation->intValue() > 0) {
            request->set_price_deviation(static_cast<std::uint64_t>(deviation->intValue()));
        }
    }
    NLOG_DEBUG << instrument->base().cn_full_name();
    return request;
}

// A market order whatever action the ticket has chosen. Only the instrument, and the quote when no
// price was shown, come from the page: its stop loss, take profit and deviation are not sent.
std::shared_ptr<norva::mt5::OrderAddReq> GetMT5ReqByFast(COrderParamPanel* ticket, double lots, bool sell,
                                                         double shownPrice)
{
    const COrderParamPage* page = ticket != nullptr ? ticket->currentPage() : nullptr;
    const auto instrument = page != nullptr ? page->orderInstrument() : nullptr;
    const double quote = page != nullptr ? (sell ? page->mt5Bid() : page->mt5Ask()) : 0;
    // Either price will do: a valid shown price allows the order even when the page has no quote
    // yet.
    if (!instrument || (!isShownPrice(shownPrice) && !tradehelper::isValidPrice(quote))) {
        return nullptr;
    }
    auto request = std::make_shared<norva::mt5::OrderAddReq>();
    fillMt5Account(*request);
    request->set_symbol(instrument->base().instr_code());
    request->set_action(static_cast<norva::mt5::EnTradeActions>(kMt5ActionMarket));
    request->set_type(static_cast<norva::mt5::EnOrderType>(sell ? 1 : 0));
    request->set_volume(tradehelper::mt5LotsToVolume(lots));
    request->set_type_fill(static_cast<norva::mt5::EnOrderFilling>(kMt5FillIoc));
    if (isShownPrice(shownPrice)) {
        const int digits = static_cast<int>(instrument->precision());
        // The grid is one unit of the last digit. At 5 digits a shown 1.234567 becomes 1.23456 for
        // a buy and 1.23457 for a sell.
        request->set_price_order(onGridForSide(shownPrice, 1.0 / scaleOf(digits), digits, sell));
    } else {
        request->set_price_order(quote);
    }
    request->set_position(0);
    return request;
}

bool COrderParamPanel::checkOrderParam()
{
    return checkTicket(true);
}

bool COrderParamPanel::checkMt5FastOrder(double lots)
{
    // The ticket's checks run first and stop at a refusal, so the user sees one message and not
    // two.
    return checkTicket(false) || checkMt5Volume(lots);
}

bool COrderParamPanel::checkMt5Volume(double lots)
{
    // Volumes and the symbol's minimum are in 1/10000 lot, as the gateway counts them.
    const auto instrument = getCurrentInstrument();
    const std::uint64_t volume = tradehelper::mt5LotsToVolume(lots);
    // An instrument without forex data has a minimum of 0, which no volume falls below.
    const std::uint64_t minimum = instrument && instrument->has_forex() ? instrument->forex().volume_min() : 0;
    // Zero is tested on its own, since a minimum of 0 would let it pass. With a minimum of 100, a
    // volume of 0.005 lot counts as 50 and is refused with 0.01 in the message.
    if (volume == 0) {
        return askUser(this, tr("请输入正确的交易量"));
    }
    if (volume < minimum) {
        return askUser(this, tr("交易量不可小于最小交易量%1")
                                 .arg(uicore::formatNumber(tradehelper::mt5VolumeToLots(minimum), 2)));
    }
    return false;
}

// The first failed check shows its message and ends the run, so the order of the checks decides
// what the user reads. withMt5Volume is false for a one-click order, which skips the ticket's
// volume and the market quote.
bool COrderParamPanel::checkTicket(bool withMt5Volume)
{
    const auto instrument = getCurrentInstrument();
    if (!instrument) {
        return askUser(this, tr("请选中要下单的合约！"));
    }
    // The page can show one instrument while an order would go out for another, as when a typed
    // code is not yet confirmed. The order is refused until both are the same.
    if (m_pCurrentPage != nullptr && m_pCurrentPage->orderInstrument() != instrument) {
        return askUser(this, tr("代码未选定，请按回车确认代码"));
    }
    if (instrument->proc().category_type() == kCategoryIndex) {
        return askUser(this, tr("指数不支持交易！"));
    }
    // A ticket holds a main contract only when the month it follows is not listed.
    if (isMainContract(*instrument)) {
        return askUser(this, tr("未找到主连跟随的月份合约，无法下单！"));
    }
    const COrderParamPage* page = m_pCurrentPage;
    // A value the order needs and the trader emptied: nothing goes without it, and no default
    // stands in for it. A one-click MT5 order brings its own lots.
    QList<QPair<const CParameterCell*, QString>> fields;
    // Combo boxes, calendars and other widgets that are not parameter cells are left out here.
    for (int id : page->paramIds()) {
        const CParameterCell* cell = cellOf(page, id);
        if (cell != nullptr && (withMt5Volume || id != order_param::kMt5Volume)) {
            const uicore::CSimpleTextWidget* caption = page->getCaption(id);
            fields.push_back({cell, caption != nullptr ? caption->text() : QString()});
        }
    }
    if (const QString missing = uicore::firstMissingTip(fields, page); !missing.isEmpty()) {
        return askUser(this, missing);
    }
    // What the trader typed stays as typed: a decimal in a whole-number field (0.5 shares, lots),
    // one past the tick's decimals or a text that is no number ("1e3") is no amount the market
    // trades. It goes nowhere, and no other number stands in for it.
    for (const auto& [cell, name] : fields) {
        // Hidden and disabled fields are passed over: the trader cannot correct what cannot be
        // edited. Visibility is judged only up to the page, so a hidden window changes nothing.
        if (cell->isVisibleTo(page) && cell->isEnabledTo(page)) {
            if (const QString tip = cell->typedRefusalTip(name); !tip.isEmpty()) {
                return askUser(this, tip);
            }
        }
    }
    if (const CParameterCell* price = cellOf(page, order_param::kPrice)) {
        // A price cell with words belongs to an order type without a price of its own, so there is
        // no number to test.
        if (price->valueType(QString()) != kTypeText) {
            const double value = numberOf(price).value_or(0);
            const bool spread = instrument->has_future() && instrument->future().is_spread();
            // Spread contracts may trade at zero or below, so they are exempt. Written as a
            // negation, the test also refuses NaN.
            if (!spread && !(value > 0)) {
                return askUser(this, tr("请输入正确的委托价格"));
            }
        }
    }
    if (const CParameterCell* quantity = cellOf(page, order_param::kQuantity)) {
        if (quantity->intValue() < 1) {
            return askUser(this, tr("请输入正确的委托数量"));
        }
    }
    // An MT5 market order trades at the bid or ask shown, and there is none before the symbol's
    // first quote of its subscription.
    if (withMt5Volume && page->getParamCell(order_param::kMt5Type) != nullptr &&
        comboData(page, order_param::kMt5Type).value_or(0) == kMt5ActionMarket &&
        !tradehelper::isValidPrice(m_nSide == order_param::kSell ? page->mt5Bid() : page->mt5Ask())) {
        return askUser(this, tradehelper::getNoQuoteYetText());
    }
    // The volume's own words first: a 0 kept below the volume's range is no volume.
    if (withMt5Volume && cellOf(page, order_param::kMt5Volume) != nullptr &&
        checkMt5Volume(doubleOf(page, order_param::kMt5Volume).value_or(0))) {
        return true;
    }
    // A number kept as typed outside its field's range goes nowhere.
    for (int id : page->paramIds()) {
        auto* cell = qobject_cast<CParameterCell*>(page->getParamCell(id));
        if (cell == nullptr || !cell->isVisibleTo(page) || !cell->isEnabledTo(page) ||
            cell->valueType(QString()) == kTypeText) {
            continue;
        }
        // This comes after the price, quantity and volume checks so that their more exact messages
        // are shown first.
        if (const QString tip = cell->outOfRangeTip(); !tip.isEmpty()) {
            return askUser(this, tip);
        }
    }
    if (const auto* combo = qobject_cast<uicore::COrderTypeComboBox*>(page->getParamCell(order_param::kOrderType))) {
        const int exchange = instrument ? instrument->base().exchange() : kExchangeHkfe;
        // The order type is recognised by the text on display, so the combo box and
        // getOrderTypeText must use the same words for the exchange.
        if (combo->currentText() == tradehelper::getOrderTypeText(kOrderTypeTrailingStop, exchange)) {
            const auto above = [page](int id) {
                const CParameterCell* cell = cellOf(page, id);
                // A cell the page does not have passes, while one that holds words counts as 0 and
                // is refused.
                return cell == nullptr || numberOf(cell).value_or(0) > 0;
            };
            if (!above(order_param::kTrigger)) {
                return askUser(this, tr("追踪止损单 触发价不可小于等于零"));
            }
            if (!above(order_param::kGradient)) {
                return askUser(this, tr("追踪止损单 梯度不可小于等于零"));
            }
        }
    }
    return false;
}

// The banner itself is the state: there is no separate flag. isVisible() also needs the parents to
// show, so the answer is false while the panel is hidden.
bool COrderParamPanel::isModifying() const
{
    return m_pBanner != nullptr && m_pBanner->isVisible();
}

// -1 when there is no instrument or no quantity cell to judge; otherwise the answer of
// refusedOddLot for the ticket's quantity.
std::int64_t COrderParamPanel::checkStockLotSize()
{
    const auto instrument = getCurrentInstrument();
    const CParameterCell* quantity = m_pCurrentPage != nullptr ? cellOf(m_pCurrentPage, order_param::kQuantity) : nullptr;
    return instrument && quantity != nullptr ? tradehelper::refusedOddLot(*instrument, quantity->intValue()) : -1;
}

}  // namespace norva::pylon::ui
