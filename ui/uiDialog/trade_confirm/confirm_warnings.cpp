/*
 * Picks at most one warning text for a request, by the category of its instrument. The tests run
 * in a fixed order; for stocks the first that fails gives the text, for futures stop orders a
 * later one replaces an earlier. Scaled integers of the request are turned into prices with its
 * precision, and the reference price and buying power come from the caller. A missing reference or
 * unknown buying power skips the tests that need it, so an empty result may also mean that a test
 * could not be made.
 */
#include "ui/uiDialog/trade_confirm/confirm_warnings.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdint>

#include "bussiness/calculator/tradehelper/hk_price_steps.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "common_msg_def.pb.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::ui {

namespace {

constexpr int kCancelAction = 18;
constexpr int kPlaceAction = 19;
constexpr int kAuctionMarket = 2;
constexpr int kGreyMarketProduct = 28;

QString text(const char* source)
{
    // The texts are looked up in the context of the form class, so its translations apply although
    // these are free functions.
    return QCoreApplication::translate("norva::pylon::ui::CTradeFormWidget", source);
}

QString stopText()
{
    return text("该止损单发出后可能会立即触发或下单失败，是否继续？");
}

QString deviationText()
{
    return text("下单已偏离高市价3%，是否继续？");
}

QString stockWarning(const trade_gateway::InsertOrderReq& req,
                     const std::shared_ptr<common::InstrumentInfo>& instrument, int action, double reference,
                     const CConfirmBuyingPower& power)
{
    const double scale = std::pow(10.0, static_cast<int>(req.precision()));
    const double price = static_cast<double>(req.price()) / scale;
    const int exchange = static_cast<int>(instrument->base().exchange());
    const bool sehk = tradehelper::isSehk(exchange);
    const std::int64_t lot = instrument->has_stock() ? instrument->stock().lotsize() : 0;

    if (req.order_type() != kAuctionMarket) {
        const double tick = sehk ? tradehelper::getHkTickSize(instrument, price) : 0.01;
        // Rounded, not truncated: 10^3 x 0.02 is 19.999... in binary.
        const auto step = static_cast<std::int64_t>(std::llround(scale * tick));
        // With precision 3 and a tick of 0.02 the step is 20: price 12340 passes, 12345 leaves 5
        // and warns. A tick finer than the precision rounds to step 0, which must be skipped
        // because a remainder by 0 is undefined.
        if (req.price() != 0 && step != 0 && req.price() % step != 0) {
            return text("委托价格必须是%1的整数倍，是否继续？").arg(tick, 0, 'g', 6);
        }
        const bool grey = instrument->has_stock() && instrument->stock().producttype() == kGreyMarketProduct;
        if (sehk && !grey && tradehelper::isValidPrice(reference)) {
            const double down = tradehelper::getHkPriceLimit24(instrument, price, true);
            const double up = tradehelper::getHkPriceLimit24(instrument, price, false);
            // The band is taken around the order price and the reference must lie strictly inside
            // it: with limits 9.50 and 10.50, a reference of 10.48 passes and 10.50 warns.
            if (down >= reference || up <= reference) {
                return text("价格输入范围不可超过现价上下24个价位");
            }
        }
    }
    // Where "确定" will refuse the quantity the warning says so, and offers no going on.
    if (const std::int64_t refused = tradehelper::refusedOddLot(*instrument, static_cast<std::int64_t>(req.vol()));
        refused > 0) {
        return text("请输入正确数量(每手股数%1)").arg(refused);
    }
    if (lot != 0 && static_cast<std::int64_t>(req.vol()) % lot != 0) {
        return text("委托数量必须是%1的整数倍，是否继续？").arg(lot);
    }
    if (power.known && action == kPlaceAction && req.direct() == 1 && lot != 0) {
        const double rate = power.rate > 0.0 ? power.rate : 1.0;
        // A price of 0 counts as 1 so that the division below stays finite.
        const double unit = price == 0.0 ? 1.0 : price;
        const double raw = std::trunc(power.availPp / rate / unit);
        // 64 bits and clamped: a large buying power must not wrap to a negative count.
        const std::int64_t buyable = raw >= 9.0e18    ? INT64_MAX
                                     : raw <= -9.0e18 ? INT64_MIN
                                                      : static_cast<std::int64_t>(raw);
        // Cut down to whole lots: 100000 available at rate 1 and price 33 buys 3030, with a lot of
        // 100 that is 3000, so a volume of 3100 warns.
        const std::int64_t max = buyable - (buyable % lot);
        if (static_cast<std::int64_t>(req.vol()) > max) {
            return text("委托数量超过可买数，是否继续？");
        }
    }
    return QString();
}

QString futuresWarning(const trade_gateway::InsertOrderReq& req, double last)
{
    // Every futures test compares with the last price and two divide by it, so none runs without a
    // valid one.
    if (!tradehelper::isValidPrice(last)) {
        return QString();
    }
    const double scale = std::pow(10.0, static_cast<int>(req.precision()));
    const double price = static_cast<double>(req.price()) / scale;
    const double trigger = static_cast<double>(req.stop_price()) / scale;
    const bool buy = req.direct() == 1;
    const int type = req.order_type();
    // Type 3 is judged by its trigger alone, type 4 also by its limit price. With last 100, a type
    // 4 buy with trigger 101 passes at price 102 and warns at 100.5, below its own trigger.
    if (type == 3 || type == 4) {
        QString warning;
        if (type == 3) {
            if ((buy && trigger <= last) || (!buy && trigger > last)) {
                warning = stopText();
            }
        } else if (buy ? (trigger <= last || price < trigger) : (trigger >= last || price > trigger)) {
            warning = stopText();
        }
        // Tested last, so it replaces the stop text: a buy trigger of 96 against last 100 fails
        // both tests and shows the deviation.
        if (std::fabs(trigger - last) / last >= 0.03) {
            warning = deviationText();
        }
        return warning;
    }
    // Type 2 carries a price to compare here, unlike the 2 that skips the price tests for stocks.
    if (type == 2 && std::fabs(price - last) / last >= 0.03) {
        return deviationText();
    }
    return QString();
}

}  // namespace

QString confirmationWarning(const trade_gateway::InsertOrderReq* request,
                            const std::shared_ptr<common::InstrumentInfo>& instrument, int action,
                            double referencePrice, const CConfirmBuyingPower& power)
{
    if (request == nullptr || instrument == nullptr || action == kCancelAction) {
        return QString();
    }
    switch (static_cast<int>(instrument->proc().category_type())) {
        case 1:
            return stockWarning(*request, instrument, action, referencePrice, power);
        case 2:
            return futuresWarning(*request, referencePrice);
        default:
            return QString();
    }
}

}  // namespace norva::pylon::ui
