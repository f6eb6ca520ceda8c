/*
 * Answers questions about instruments and orders from plain numbers: which market an exchange and
 * category make, how many decimals a price shows, which order states are still open, and which
 * session a US trading status means. The overloads taking an instrument unpack its fields and pass
 * them to the integer versions, so each rule is held in one place. Price decimals build up in
 * layers, from the exchange's default through the sub-dollar and index rules to the rule for a
 * change. Nothing is kept between calls, but the name and code helpers read the configuration and
 * the expiry check reads the market clock.
 */
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/shown_instrument_code.h"

#include <QDateTime>

#include <cmath>
#include <cstdint>

#include "common/utils/market_time.h"
#include "common_msg_def.pb.h"
#include "common_type_def.pb.h"
#include "configure/configure_mgr.h"

namespace norva::pylon::tradehelper {

namespace {

// Common numbering.
constexpr int kNymex = norva::common::NYMEX;
constexpr int kComex = norva::common::COMEX;
constexpr int kCbot = norva::common::CBOT;
constexpr int kCme = norva::common::CME;
constexpr int kSgx = norva::common::SGX;
constexpr int kSehk = norva::common::SEHK;
constexpr int kHkfe = norva::common::HKFE;
constexpr int kAse = norva::common::ASE;
constexpr int kFx = norva::common::FX;

constexpr int kStocks = norva::common::STOCKS;
constexpr int kFuture = norva::common::FUTURE;
constexpr int kForex = norva::common::FOREX;
constexpr int kOpt = norva::common::OPT;
constexpr int kIndex = norva::common::INDEX;

}  // namespace

bool isValidPrice(double price)
{
    // Both comparisons are false for a NaN, which is why it passes; writing this as price >= 1e-10
    // would turn it away.
    return !(price < 1e-10) && !(price > 1e12);
}

std::int64_t boardLot(const norva::common::InstrumentInfo& instrument)
{
    return instrument.has_stock() ? instrument.stock().lotsize() : 0;
}

std::int64_t refusedOddLot(const norva::common::InstrumentInfo& instrument, std::int64_t quantity)
{
    const std::int64_t lot = boardLot(instrument);
    const bool lotted = isStockOrIndex(instrument.base().exchange(), instrument.proc().category_type());
    // The lot > 0 test must come before the remainder, or a missing lot would divide by zero. With
    // a lot of 100, 250 shares return 100 and 300 return -1; a quantity of 0 also returns -1.
    return lotted && lot > 0 && quantity % lot != 0 ? lot : -1;
}

std::int64_t shownBoardLot(std::int64_t instrumentLot, std::int64_t basicLot)
{
    return instrumentLot > 0 ? instrumentLot : basicLot;
}

bool isForex(int exchange, int category)
{
    return category == kForex || exchange == kFx;
}

bool isFutures(int exchange, int category)
{
    // The range test relies on the enum keeping these exchanges in one run from NYMEX to SGX; HKFE
    // lies outside it and is tested by itself.
    return category == kFuture && ((exchange >= kNymex && exchange <= kSgx) || exchange == kHkfe);
}

bool isUsFutures(int exchange, int category)
{
    return category == kFuture && exchange >= kNymex && exchange <= kCme;
}

bool isHkFutures(int exchange, int category)
{
    return exchange == kHkfe && category == kFuture;
}

bool isHkFuturesOption(int exchange, int category)
{
    return exchange == kHkfe && category == kOpt;
}

bool isHkExchange(int exchange)
{
    return exchange == kSehk || exchange == kHkfe;
}

bool isSehk(int exchange)
{
    return exchange == kSehk;
}

bool isHkfeTradeExchange(int exchange)
{
    // This is the gateway's number, which convertExchange pairs with 16, so a common exchange
    // number must not be passed here.
    return exchange == 6;
}

bool isUsExchange(int exchange)
{
    return exchange == kAse || (exchange >= 35 && exchange <= 38);
}

bool isHkStock(int exchange, int category, bool withIndex)
{
    return exchange == kSehk && (category == kStocks || (withIndex && category == kIndex));
}

bool isUsStock(int exchange, int category)
{
    return (category == kStocks || category == kIndex) && isUsExchange(exchange);
}

bool isStockOrIndex(int exchange, int category)
{
    // An index counts on either side here, whereas isHkStock takes one only when asked to.
    return (category == kStocks || category == kIndex) && (exchange == kSehk || isUsExchange(exchange));
}

int stockPriceDecimals(int exchange)
{
    return isUsExchange(exchange) ? 2 : 3;
}

int quotedPriceDecimals(int category, int precision, int stockDecimals)
{
    // A precision past what a double's digits hold is no instrument's: the stock's decimals.
    constexpr int kMaxIndexDecimals = 8;
    // Only an index uses its own precision; a negative one falls back to the stock's decimals as
    // well.
    if (category == kIndex && precision >= 0 && precision <= kMaxIndexDecimals) {
        return precision;
    }
    return stockDecimals;
}

int tradedPriceDecimals(int exchange, int category, int precision, double price)
{
    // A US order below a dollar is priced in hundredths of a cent.
    constexpr double kDollar = 1.0 - 1e-9;
    constexpr int kSubDollarDecimals = 4;
    // A US stock at 0.85 gets four decimals and at 1.00 two. The margin under a dollar keeps a
    // price that is 1 but for rounding at two, and the price > 0 test does the same for an unknown
    // price.
    const int stockDecimals = isUsExchange(exchange) && category == kStocks && price > 0 && price < kDollar
                                  ? kSubDollarDecimals
                                  : stockPriceDecimals(exchange);
    return quotedPriceDecimals(category, precision, stockDecimals);
}

int tradedPriceDecimals(const norva::common::InstrumentInfo& instrument, double price)
{
    return tradedPriceDecimals(instrument.base().exchange(), instrument.proc().category_type(),
                               static_cast<int>(instrument.precision()), price);
}

int tradedChangeDecimals(int exchange, int category, int precision, double price, double change)
{
    const double base = price - change;
    // A price of 1.02 after a rise of 0.05 came from 0.97, so the change shows four decimals;
    // after a fall of 0.05 it came from 1.07, and 1.02 itself decides on two. A base that is not
    // finite or not positive is ignored.
    const double lower = std::isfinite(base) && base > 0 && base < price ? base : price;
    return tradedPriceDecimals(exchange, category, precision, lower);
}

int tradedChangeDecimals(const norva::common::InstrumentInfo& instrument, double price, double change)
{
    return tradedChangeDecimals(instrument.base().exchange(), instrument.proc().category_type(),
                                static_cast<int>(instrument.precision()), price, change);
}

bool isShowInternalCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    if (!instrument || !cfg::CConfigureMgr::getInstance()->getSystemItem()->getShowInternalCode()) {
        return false;
    }
    const int category = instrument->proc().category_type();
    // A contract whose code contains "main" keeps that code even when the setting is on.
    return (category == kFuture || category == kOpt) &&
           instrument->base().instr_code().find("main") == std::string::npos;
}

std::string shownInstrumentCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    if (!instrument) {
        return std::string();
    }
    const std::string& internal = instrument->base().internal_code();
    // An empty internal code falls back to the ordinary one, so the setting cannot blank the
    // display.
    return isShowInternalCode(instrument) && !internal.empty() ? internal : instrument->base().instr_code();
}

bool isFutureMarketOrderType(int orderType)
{
    return orderType == 1 || orderType == 3 || orderType == 11;
}

bool isFutureOrderPending(int status)
{
    // A status not listed, an unknown one included, counts as no longer pending.
    switch (status) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 8:
        case 9:
        case 14:
        case 17:
        case 18:
            return true;
        default:
            return false;
    }
}

bool isStockOrderPending(int status)
{
    return (status >= 1 && status <= 4) || status == 6;
}

bool isMt5OrderPending(int state)
{
    return state == 0 || state == 1 || state == 3 || state == 7 || state == 8 || state == 9;
}

bool isFutureOrderTypeModifiable(int orderType, int exchange)
{
    if (orderType == 2 || orderType == 17 || orderType == 18) {
        return true;
    }
    // HKFE allows fewer types: 3 and 4 can be modified on other exchanges but not here.
    if (exchange == kHkfe) {
        return orderType == 1;
    }
    return orderType == 1 || orderType == 3 || orderType == 4;
}

QString getInstrumentName(const norva::common::InstrBaseInfo& base)
{
    const int language = cfg::CConfigureMgr::getInstance()->getUserItem()->getLanguage();
    // Candidates are queued in order of preference, short name before full name. English closes
    // the list for each language, so a missing translation still shows a name; the result is empty
    // only when all the queued names are.
    const std::string* order[4] = {};
    int count = 0;
    if (language == 1) {
        order[count++] = &base.tc_simple_name();
        order[count++] = &base.tc_full_name();
    } else if (language != 2) {
        order[count++] = &base.cn_simple_name();
        order[count++] = &base.cn_full_name();
    }
    order[count++] = &base.en_simple_name();
    order[count++] = &base.en_full_name();
    for (int i = 0; i < count; ++i) {
        if (!order[i]->empty()) {
            return QString::fromStdString(*order[i]);
        }
    }
    return QString();
}

QString getInstrumentName(const std::shared_ptr<norva::common::InstrBaseInfo>& base)
{
    return base ? getInstrumentName(*base) : QStringLiteral("--");
}

QString getInstrumentName(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    return instrument ? getInstrumentName(instrument->base()) : QStringLiteral("--");
}

int getDecimalPlaces(double value)
{
    // Values outside the int range take the formatting path, like any other fraction.
    if (value >= INT32_MIN && value <= INT32_MAX &&
        value == static_cast<double>(static_cast<std::int32_t>(value))) {
        return 0;
    }
    // The whole part is removed first so that the six significant digits go to the fraction: 12.25
    // becomes "0.25" and gives 2.
    const QString text = QString::number(std::fmod(value, 1.0), 'g', 6);
    const int dot = text.indexOf('.');
    return dot < 0 ? 0 : text.size() - dot - 1;
}

int convertExchange(int exchange, bool toCommon)
{
    // Each pair is the gateway's number, then the common one. A number without a pair is returned
    // unchanged, so the caller gets no sign that nothing was converted.
    static const int kPairs[][2] = {{1, 10}, {2, 11}, {3, 12}, {4, 13}, {5, 14}, {6, 16}};
    for (const auto& pair : kPairs) {
        if (toCommon && exchange == pair[0]) {
            return pair[1];
        }
        if (!toCommon && exchange == pair[1]) {
            return pair[0];
        }
    }
    return exchange;
}

unsigned int getMt5ExpirationTime(int type, const QDate& date, const QTime& time)
{
    // The choosers show Beijing's day and time, as the order lists do, whatever the machine's zone.
    const auto at = [&date](const QTime& clock) {
        return static_cast<unsigned int>(
            QDateTime(date, clock, Qt::OffsetFromUTC, uicore::kMarketOffsetSeconds).toSecsSinceEpoch());
    };
    switch (type) {
        case 1:
        case 3:
            // Midnight plus 86399 seconds is 23:59:59 of the chosen day; the time argument is not
            // used for these types.
            return at(QTime(0, 0, 0)) + 86399;
        case 2:
            return at(time);
        default:
            return 0;
    }
}

bool mt5ExpirationAhead(int validity, std::int64_t expiration)
{
    if (validity == 0) {
        return true;
    }
    if (validity < 0 || validity > 3) {
        return false;
    }
    // An expiry equal to the current second already counts as past.
    return expiration > uicore::marketNow().toSecsSinceEpoch();
}

int getMt5OrderKind(int orderType)
{
    return (orderType == 0 || orderType == 1 || orderType == 8) ? 200 : 201;
}

int getUsSessionType(int tradeStatus, bool preMarketTrading)
{
    // Without the flag, statuses 3 and 23 fall through to 0, the regular session; the flag changes
    // no other status.
    if (preMarketTrading && (tradeStatus == 3 || tradeStatus == 23)) {
        return 1;
    }
    if (tradeStatus == 1 || tradeStatus == 31) {
        return 2;
    }
    if (tradeStatus == 30) {
        return 1;
    }
    return 0;
}

int usPriceSession(int tradeStatus)
{
    // Not the flag that counts trading as the pre-market: that reads a stale pre-market price all
    // through the regular session.
    return getUsSessionType(tradeStatus, false);
}

}  // namespace norva::pylon::tradehelper
