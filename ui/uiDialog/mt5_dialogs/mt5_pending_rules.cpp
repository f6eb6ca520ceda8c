/*
 * Decides whether the prices and expiry of a pending MT5 order may stand, and words the refusal
 * when the prices may not. Prices become whole points first, so distances are compared with the
 * stop level as integers. One distance test handles a single price, the full check chains it in a
 * fixed order, and the refusal text walks that order again to find the price that failed. The
 * expiry functions limit the pickers and test a chosen expiry. Nothing is kept between calls.
 */
#include "ui/uiDialog/mt5_dialogs/mt5_pending_rules.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cmath>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "common/utils/market_time.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/CustomerWidgets/soft_time.h"

namespace norva::pylon::ui {

namespace {

constexpr double kZero = 1e-10;
constexpr int kTimeGtc = 0;
constexpr int kTimeSpecified = 2;
constexpr int kTimeSpecifiedDay = 3;

// With scale 100, 0.29 multiplies to 28.999999999999996, which a bare cast would cut to 28; the
// small addition makes it 29.
std::int64_t points(double price, std::int64_t scale)
{
    return static_cast<std::int64_t>(price * static_cast<double>(scale) + 0.000001);
}

QString said(const char* text)
{
    return QCoreApplication::translate("norva::pylon::ui::CMt5PendingRules", text);
}

}  // namespace

// A price on the wrong side of its reference gives a negative distance, which fails whenever the
// stop level is zero or more; a distance equal to the level passes. With 5 digits, an Ask of
// 1.10000 and a level of 50, a buy limit at 1.09950 gives 110000 - 109950 = 50 and passes, while
// 1.09960 gives 40 and fails.
bool mt5StopDistanceOk(const CMt5StopQuote& quote, int price, int typeIndex, double v, double r)
{
    if (typeIndex < 0 || typeIndex > 5) {
        return false;
    }
    // Buys sit at the even indexes and sells at the odd ones; the choices of side below rest on
    // this alternation.
    const bool buy = typeIndex % 2 == 0;
    const bool zero = std::fabs(v) < kZero;
    const auto scale = static_cast<std::int64_t>(std::pow(10.0, static_cast<double>(quote.digits)));
    const std::int64_t pv = points(v, scale);
    const std::int64_t pr = points(r, scale);
    const std::int64_t bid = points(quote.bid, scale);
    const std::int64_t ask = points(quote.ask, scale);
    std::int64_t distance = 0;
    switch (price) {
        case kMt5OrderPrice:
            if (zero) {
                return false;
            }
            if (typeIndex == 0) {
                distance = ask - pv;
            } else if (typeIndex == 1) {
                distance = pv - bid;
            } else {
                distance = buy ? pv - ask : bid - pv;
            }
            break;
        case kMt5StopLimitPrice:
            if (zero || typeIndex < 4) {
                return false;
            }
            distance = buy ? pr - pv : pv - pr;
            break;
        case kMt5StopLossPrice:
            if (zero) {
                return true;
            }
            distance = buy ? pr - pv : pv - pr;
            break;
        case kMt5TakeProfitPrice:
            if (zero) {
                return true;
            }
            distance = buy ? pv - pr : pr - pv;
            break;
        default:
            return false;
    }
    return distance >= quote.stopLevel;
}

bool mt5PendingPricesOk(const CMt5StopQuote& quote, int typeIndex, double price, double stopLimit,
                        double stopLoss, double takeProfit)
{
    // The order price goes first because the later checks measure from it, directly or through the
    // stop limit.
    if (!mt5StopDistanceOk(quote, kMt5OrderPrice, typeIndex, price, 0)) {
        return false;
    }
    double guarded = price;
    if (typeIndex == 4 || typeIndex == 5) {
        if (!mt5StopDistanceOk(quote, kMt5StopLimitPrice, typeIndex, stopLimit, price)) {
            return false;
        }
        guarded = stopLimit;
    }
    return mt5StopDistanceOk(quote, kMt5StopLossPrice, typeIndex, stopLoss, guarded) &&
           mt5StopDistanceOk(quote, kMt5TakeProfitPrice, typeIndex, takeProfit, guarded);
}

// The failing price is found by running the checks of mt5PendingPricesOk again in the same order.
// A check added there needs its own branch here, or its failure would fall through to the take
// profit text at the end.
QString mt5PendingRefusal(const CMt5StopQuote& quote, int typeIndex, double price, double stopLimit,
                          double stopLoss, double takeProfit)
{
    // Without the book's two sides no price can be held against them.
    if (!(quote.bid > kZero) || !(quote.ask > kZero)) {
        return said("尚无报价，请稍候");
    }
    if (mt5PendingPricesOk(quote, typeIndex, price, stopLimit, stopLoss, takeProfit)) {
        return QString();
    }
    if (typeIndex < 0 || typeIndex > 5) {
        return said("请选择挂单类型");
    }
    const auto scale = static_cast<std::int64_t>(std::pow(10.0, static_cast<double>(quote.digits)));
    const int digits = static_cast<int>(quote.digits);
    // A bound in points back to a price with the instrument's decimals.
    const auto priceOf = [scale, digits](std::int64_t pointsValue) {
        return QString::number(static_cast<double>(pointsValue) / static_cast<double>(scale), 'f', digits);
    };
    const bool buy = typeIndex % 2 == 0;
    const std::int64_t level = quote.stopLevel;
    const std::int64_t bid = points(quote.bid, scale);
    const std::int64_t ask = points(quote.ask, scale);
    const QString name = tradehelper::getMt5OrderTypeText(typeIndex + 2);
    // Each bound is the distance test solved for the price: for a buy limit, ask - pv >= level
    // becomes pv <= ask - level, so 110000 points and a level of 50 name 1.09950 as the highest
    // price.
    if (!mt5StopDistanceOk(quote, kMt5OrderPrice, typeIndex, price, 0)) {
        if (std::fabs(price) < kZero) {
            return said("请输入正确的价位");
        }
        switch (typeIndex) {
            case 0:
                return said("%1的价位不可高于%2").arg(name, priceOf(ask - level));
            case 1:
                return said("%1的价位不可低于%2").arg(name, priceOf(bid + level));
            default:
                return buy ? said("%1的价位不可低于%2").arg(name, priceOf(ask + level))
                           : said("%1的价位不可高于%2").arg(name, priceOf(bid - level));
        }
    }
    double guarded = price;
    if (typeIndex == 4 || typeIndex == 5) {
        if (!mt5StopDistanceOk(quote, kMt5StopLimitPrice, typeIndex, stopLimit, price)) {
            if (std::fabs(stopLimit) < kZero) {
                return said("请输入正确的停损限价");
            }
            const std::int64_t stop = points(price, scale);
            return buy ? said("%1不可高于%2").arg(said("停损限价"), priceOf(stop - level))
                       : said("%1不可低于%2").arg(said("停损限价"), priceOf(stop + level));
        }
        guarded = stopLimit;
    }
    const std::int64_t r = points(guarded, scale);
    if (!mt5StopDistanceOk(quote, kMt5StopLossPrice, typeIndex, stopLoss, guarded)) {
        return buy ? said("%1不可高于%2").arg(said("止损"), priceOf(r - level))
                   : said("%1不可低于%2").arg(said("止损"), priceOf(r + level));
    }
    // Only the take profit is left: the full check failed, and the other prices have passed by
    // here.
    return buy ? said("%1不可低于%2").arg(said("止盈"), priceOf(r + level))
               : said("%1不可高于%2").arg(said("止盈"), priceOf(r - level));
}

QDate mt5EarliestExpiryDate()
{
    return uicore::calendarToday();
}

QTime mt5EarliestExpiryTime(const QDate& date)
{
    // One clock reading gives both day and time, so the two cannot straddle midnight.
    const QDateTime now = uicore::marketNow();
    if (date != now.date()) {
        return QTime();
    }
    // Seconds are dropped before the step, so 14:05:30 offers 14:06. From 23:59 the step would
    // wrap to 00:00, hence the exception below.
    const QTime minute(now.time().hour(), now.time().minute());
    // No minute of today is left after 23:59: the last one is offered, and refused as gone.
    return minute == QTime(23, 59) ? minute : minute.addSecs(60);
}

// Either picker may be null. The time limit depends on the date shown, so it must be set again
// when that date changes.
void limitMt5Expiry(uicore::CSoftCalendarLineEdit* date, uicore::CSoftTimeLineEdit* time, const QDate& shown)
{
    if (date != nullptr) {
        date->setMinimumDate(mt5EarliestExpiryDate());
    }
    if (time != nullptr) {
        time->setMinimumTime(mt5EarliestExpiryTime(shown));
    }
}

bool mt5ExpiryAhead(int validity, const QDate& date, const QTime& time)
{
    if (validity == kTimeGtc) {
        return true;
    }
    // Only the date and time validity needs a valid time; the other dated ones pass this test
    // without one.
    if (validity < 0 || validity > kTimeSpecifiedDay || !date.isValid() ||
        (validity == kTimeSpecified && !time.isValid())) {
        return false;
    }
    return tradehelper::mt5ExpirationAhead(validity, tradehelper::getMt5ExpirationTime(validity, date, time));
}

}  // namespace norva::pylon::ui
