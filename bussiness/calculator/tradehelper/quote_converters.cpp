/*
 * Turns wire quote records, whose prices are integers, into the local messages with prices as
 * doubles, and works out forex and MT5 figures. Each converter takes its divisor from the record
 * through priceScale; the full snapshot converters then let withCommon fill the shared fields
 * chosen by a mask and add the part for their product. Those converters leave last unset, which
 * comes from the smaller last-price converters with their fallbacks. No state is kept between
 * calls, and apart from the null checks on positions and instruments the pointers passed in must
 * not be null.
 */
#include "bussiness/calculator/tradehelper/quote_converters.h"

#include <limits>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "calc_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/utils/number_utils.h"
#include "common_msg_def.pb.h"
#include "mt5_msg.pb.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::tradehelper {

namespace {

using norva::pylon::calc::LocalQuoteSnapshot;

// Category values as category_type() carries them. The converters branch on them, and a category
// that is none of the expected ones leaves its specific fields unset.
constexpr int kStocks = 1;
constexpr int kFuture = 2;
constexpr int kOpt = 4;

// Ratios arrive in ten-thousandths whatever the record's price precision, so a raw 1234 becomes
// 0.1234.
constexpr double kRatioScale = 10000.0;
// 10^18 is the largest power of ten a 64-bit multiplier can be divided by.
constexpr std::uint64_t kMaxMultiplierPrecision = 18;

// The divisor of a record's prices: 10^precision of its common part, 1 without one.
template <class Message>
double priceScale(const Message& message)
{
    // With precision 3 the divisor is 1000, and a raw price of 12345 becomes 12.345.
    return message.has_common_info() ? uicore::powerOfTen(message.common_info().precision()) : 1.0;
}

// Integers beyond 2^53 are rounded to the nearest double here, which is why withCommon copies the
// volume without going through it.
template <class Integer>
double scaled(Integer value, double scale)
{
    return static_cast<double>(value) / scale;
}

// Which common fields a snapshot converter sets.
enum CommonField : unsigned
{
    kOpen = 1u << 0,
    kHighLow = 1u << 1,
    kClose = 1u << 2,
    kAverage = 1u << 3,
    kTurnoverVolume = 1u << 4,
    kRiseFall = 1u << 5,
    kDailyIncrease = 1u << 6,
    // This flag and kTimeSeconds write the same target field, so a mask should hold one of them.
    // With both, the seconds would win because withCommon sets them later.
    kTimeNs = 1u << 7,
    kTimeSeconds = 1u << 8,
    kPrecision = 1u << 9,
};

constexpr unsigned kStockFields = kOpen | kHighLow | kClose | kAverage | kTurnoverVolume | kRiseFall;
// Shared by the index, CBBC, warrant and inner converters. Unlike the stock mask it leaves close
// unset.
constexpr unsigned kIndexFields = kOpen | kHighLow | kAverage | kTurnoverVolume | kRiseFall;
constexpr unsigned kTrustFields = kOpen | kHighLow | kTurnoverVolume | kRiseFall;
constexpr unsigned kFutureFields = kStockFields | kDailyIncrease;
// The one mask that hands on the precision and keeps the update time undivided.
constexpr unsigned kForexFields = kHighLow | kTimeNs | kPrecision;
constexpr unsigned kRiseFallFields = kClose | kRiseFall | kTimeSeconds;

// Builds a fresh message and sets just the groups named in fields; the rest keep their protobuf
// defaults and read as zero. p must be the source's own price scale, since the prices and the
// turnover are divided by it.
LocalSnapshotPtr withCommon(const norva::quote::QuoteSnapshot& source, unsigned fields, double p)
{
    auto target = std::make_shared<LocalQuoteSnapshot>();
    if (fields & kOpen) {
        target->set_open(scaled(source.open(), p));
    }
    if (fields & kHighLow) {
        target->set_high(scaled(source.high(), p));
        target->set_low(scaled(source.low(), p));
    }
    if (fields & kClose) {
        target->set_close(scaled(source.close(), p));
    }
    if (fields & kAverage) {
        target->set_average(scaled(source.average(), p));
    }
    if (fields & kTurnoverVolume) {
        target->set_turnover(scaled(source.turnover(), p));
        target->set_volume(source.volume());
    }
    if (fields & kRiseFall) {
        // The change is a price and goes by p, its ratio by the fixed scale. At precision 2, raw
        // values of 150 and 125 give 1.5 and 0.0125.
        target->set_rise_fall(scaled(source.rise_fall(), p));
        target->set_r_f_ratio(scaled(source.r_f_ratio(), kRatioScale));
    }
    if (fields & kDailyIncrease) {
        target->set_daily_increase(source.daily_increase());
    }
    if (fields & kTimeNs) {
        target->set_source_update_time(source.source_update_time());
    }
    if (fields & kTimeSeconds) {
        // Whole-number division drops the part below a second: 1700000000999999999 becomes
        // 1700000000.
        target->set_source_update_time(source.source_update_time() / 1000000000ull);
    }
    if (fields & kPrecision) {
        // Taking the mutable part creates it, so the target then reports a common part although
        // only the precision in it is filled.
        target->mutable_common_info()->set_precision(source.common_info().precision());
    }
    return target;
}

}  // namespace

// A buy position is closed by selling at the bid, and any other action is taken as a sell, closed
// by buying at the ask.
double mt5ClosingPrice(const norva::mt5::PositionRsp& position, double bid, double ask)
{
    return position.action() == norva::mt5::POSITION_BUY ? bid : ask;
}

// Profit is the price difference times lots, profit rate and contract size. A null position is
// logged and gives 0, while a position lacking its size or rate gives NaN, so callers have to be
// ready for both.
double calForexPositionProfitLoss(const std::shared_ptr<norva::mt5::PositionRsp>& position, double bid,
                                  double ask)
{
    if (!position) {
        NLOG_ERR << " positionPtr is nullptr";
        return 0;
    }
    // Without the server's contract size or profit rate no figure can be made: NaN, which the
    // pages show blank, never a zero that looks like a flat position.
    if (!(position->contract_size() > 0) || !(position->rate_profit() > 0)) {
        // The negated comparisons also send a NaN size or rate here, which a test for <= 0 would
        // let through.
        return std::numeric_limits<double>::quiet_NaN();
    }
    const bool buy = position->action() == norva::mt5::POSITION_BUY;
    const double price = mt5ClosingPrice(*position, bid, ask);
    // Each side is signed so that a gain is positive. A buy opened at 1.1000 with the bid at
    // 1.1050 and a volume of 5700 is 0.005 * 0.57 lots, which with rate 1 and contract size 100000
    // makes 285.
    const double difference = buy ? bid - position->price_open() : position->price_open() - ask;
    // Volumes are held in ten-thousandths of a lot.
    const double lots = static_cast<double>(position->volume()) / 10000.0;
    const double result = difference * lots * position->rate_profit() * position->contract_size();
    NLOG_DEBUG << "m_data->position()=" << static_cast<unsigned long long>(position->position())
               << ", price_current=" << price << ", price_open=" << position->price_open()
               << ", volume=" << lots << ", rate_profit=" << position->rate_profit()
               << ", contract_size=" << position->contract_size() << ", before m_dProfit=" << result;
    return result;
}

// Never returns null: a null instrument, or one that is neither a future nor an option, gives an
// empty message.
std::shared_ptr<norva::pylon::calc::LocalFtOrOptInstr> toLocalFtOrOptInstr(InstrumentPtr instrument)
{
    auto target = std::make_shared<norva::pylon::calc::LocalFtOrOptInstr>();
    if (!instrument) {
        return target;
    }
    // A generic lambda, because the future and option parts are different types that share these
    // getters.
    auto copy = [&target](const auto& source) {
        const std::uint64_t precision = source.contract_multiplier_precision();
        if (precision <= kMaxMultiplierPrecision) {
            // In whole numbers: 10^18 still fits, and no multiplier loses digits to a double.
            std::uint64_t divisor = 1;
            // Precision 2 gives a divisor of 100, so a multiplier of 5000 becomes 50. Precision 0
            // skips the loop and leaves the multiplier as it is.
            for (std::uint64_t i = 0; i < precision; ++i) {
                divisor *= 10;
            }
            target->set_contract_multiplier(source.contract_multiplier() / divisor);
        } else {
            NLOG_WARN << "contract_multiplier_precision " << static_cast<unsigned long long>(precision)
                      << " is outside 0.." << static_cast<unsigned long long>(kMaxMultiplierPrecision)
                      << "; contract_multiplier left empty";
        }
        // The precision is passed on unchanged although the multiplier is already divided by it,
        // so a reader of the target must not apply it a second time.
        target->set_contract_multiplier_precision(source.contract_multiplier_precision());
        target->set_expire_date(source.expire_date());
        target->set_expire_month(source.expire_month());
        target->set_is_enable(source.is_enable());
        target->set_last_trade_date(source.last_trade_date());
    };
    const int category = instrument->proc().category_type();
    if (category == kFuture) {
        copy(instrument->future());
    } else if (category == kOpt) {
        copy(instrument->opt());
    }
    return target;
}

// Gives a last price before any trade is known: the previous close, or for futures and options the
// previous settlement price when isValidPrice rejects that close. Other categories keep the
// previous close whatever it is.
LocalSnapshotPtr toLocalQuoteSnapshot(BasicInfoPtr basic, int category)
{
    auto target = std::make_shared<LocalQuoteSnapshot>();
    const double p = priceScale(*basic);
    target->set_last(scaled(basic->pre_close(), p));
    if (category == kFuture) {
        // A spread is left out of the fallback and keeps its previous close even when isValidPrice
        // rejects it.
        if (!basic->future().is_spread() && !isValidPrice(target->last())) {
            target->set_last(scaled(basic->future().pre_settlement_price(), p));
        }
    } else if (category == kOpt) {
        if (!isValidPrice(target->last())) {
            target->set_last(scaled(basic->opt().pre_settlement_price(), p));
        }
    }
    return target;
}

// Takes the first bid as the last price and the first ask only when there are no bids. With both
// sides empty last stays unset and reads as 0.
LocalSnapshotPtr toLocalQuoteSnapshotFromOrderBook(OrderBookDataPtr book)
{
    auto target = std::make_shared<LocalQuoteSnapshot>();
    const double p = priceScale(*book);
    const auto& orders = book->order_book();
    if (orders.bids_data_size() > 0) {
        target->set_last(scaled(orders.bids_data(0).price(), p));
    } else if (orders.asks_data_size() > 0) {
        target->set_last(scaled(orders.asks_data(0).price(), p));
    }
    return target;
}

// The part the snapshot really carries decides first. The product type counts only when none of
// the five stock parts is set.
StockPart stockPartOf(const norva::quote::QuoteSnapshot& snapshot, int productType)
{
    switch (snapshot.data_case()) {
    case norva::quote::QuoteSnapshot::kStock:
        return StockPart::Share;
    case norva::quote::QuoteSnapshot::kWarrant:
        return StockPart::Warrant;
    case norva::quote::QuoteSnapshot::kCbbc:
        return StockPart::Cbbc;
    case norva::quote::QuoteSnapshot::kInner:
        return StockPart::Inner;
    case norva::quote::QuoteSnapshot::kTrst:
        return StockPart::Fund;
    default:
        break;
    }
    // Without a stock part, type 18 gives Warrant and 23 gives Fund, while a type outside these
    // ranges, such as 21, falls through to Share.
    if (productType >= 17 && productType <= 19) {
        return StockPart::Warrant;
    }
    if (productType == 20) {
        return StockPart::Cbbc;
    }
    if (productType >= 22 && productType <= 25) {
        return StockPart::Fund;
    }
    if (productType == 27) {
        return StockPart::Inner;
    }
    return StockPart::Share;
}

// Returns the raw integer, which the caller still has to divide by the price scale. When the
// product type picked a part the snapshot lacks, protobuf hands out a default part and the result
// is 0.
std::int64_t stockPartPreclose(const norva::quote::QuoteSnapshot& snapshot, int productType)
{
    switch (stockPartOf(snapshot, productType)) {
    case StockPart::Warrant:
        return snapshot.warrant().preclose();
    case StockPart::Cbbc:
        return snapshot.cbbc().preclose();
    case StockPart::Inner:
        return snapshot.inner().preclose();
    case StockPart::Fund:
        return snapshot.trst().preclose();
    case StockPart::Share:
        break;
    }
    return snapshot.stock().preclose();
}

// The snapshot's own last price if isValidPrice accepts it, otherwise a substitute by category:
// the settlement price for futures and options, the previous close for stocks. Other categories
// get the rejected price back.
double snapshotLast(const norva::quote::QuoteSnapshot& snapshot, int category)
{
    const double p = priceScale(snapshot);
    const double last = scaled(snapshot.last(), p);
    if (isValidPrice(last)) {
        return last;
    }
    if (category == kFuture) {
        // A spread keeps its own last price even though isValidPrice rejected it; the settlement
        // price is not put in its place.
        return snapshot.future().is_spread() ? last : scaled(snapshot.future().settlement_price(), p);
    }
    if (category == kOpt) {
        return scaled(snapshot.opt().settlement_price(), p);
    }
    if (category == kStocks) {
        // Product type 0 lies in none of the ranges of stockPartOf, so the part set in the
        // snapshot alone decides, and with none set the share's previous close is read.
        return scaled(stockPartPreclose(snapshot, 0), p);
    }
    return last;
}

// Tests the raw last price without the fallbacks of snapshotLast, so it tells a price the snapshot
// carries from one substituted there.
bool hasTradedLast(const norva::quote::QuoteSnapshot& snapshot)
{
    return isValidPrice(scaled(snapshot.last(), priceScale(snapshot)));
}

// The snapshot's own close goes before the caller's, which serves only when isValidPrice rejects
// the first. The close passed in must already be a scaled price, since it is not divided here.
ForexMove forexMove(const norva::quote::QuoteSnapshot& snapshot, double close)
{
    ForexMove move;
    const double p = priceScale(snapshot);
    move.last = scaled(snapshot.last(), p);
    const double own = scaled(snapshot.close(), p);
    move.close = isValidPrice(own) ? own : close;
    if (isValidPrice(move.close) && isValidPrice(move.last)) {
        move.change = move.last - move.close;
        // A fraction, not a percentage: from 1.1000 to 1.1050 the change is 0.005 and the ratio
        // about 0.0045.
        move.ratio = move.change / move.close;
    } else {
        // Without two usable prices both figures are NaN, so a missing price cannot be mistaken
        // for an unchanged one; last and close still hold what was found.
        move.change = move.ratio = std::numeric_limits<double>::quiet_NaN();
    }
    return move;
}

// Carries nothing but the last price, with the fallbacks of snapshotLast already applied.
LocalSnapshotPtr toLocalQuoteSnapshotFromSnapshot(SnapshotPtr snapshot, int category)
{
    auto target = std::make_shared<LocalQuoteSnapshot>();
    target->set_last(snapshotLast(*snapshot, category));
    return target;
}

// Keeps just the best level of each side. There are two empty outcomes to tell apart: another
// category gives an empty book, while a book without bids and asks gives null, which callers must
// check for.
std::shared_ptr<norva::pylon::calc::LocalOrderBook> toLocalOrderBook(OrderBookDataPtr book,
                                                                     unsigned int category)
{
    auto target = std::make_shared<norva::pylon::calc::LocalOrderBook>();
    if (category != kStocks && category != kFuture && category != kOpt) {
        return target;
    }
    const auto& orders = book->order_book();
    if (orders.asks_data_size() == 0 && orders.bids_data_size() == 0) {
        return nullptr;
    }
    const double p = priceScale(*book);
    // Each side is added only when present, so a one-sided book yields one entry and readers must
    // check the size before taking index 0.
    if (orders.asks_data_size() > 0) {
        auto* entry = target->add_asks_data();
        entry->set_price(scaled(orders.asks_data(0).price(), p));
        entry->set_volume(orders.asks_data(0).volume());
    }
    if (orders.bids_data_size() > 0) {
        auto* entry = target->add_bids_data();
        entry->set_price(scaled(orders.bids_data(0).price(), p));
        entry->set_volume(orders.bids_data(0).volume());
    }
    return target;
}

// The name and previous close are set for every category; the rest depends on it, and a category
// other than the three gets no further part.
std::shared_ptr<norva::pylon::calc::LocalQuoteBasicInfo> toLocalQuoteBasicInfo(BasicInfoPtr basic,
                                                                               int category)
{
    auto target = std::make_shared<norva::pylon::calc::LocalQuoteBasicInfo>();
    target->set_instr_name(basic->instr_name());
    target->set_pre_close(scaled(basic->pre_close(), priceScale(*basic)));
    if (category == kFuture) {
        target->mutable_future()->set_pre_open_interrest(basic->future().pre_open_interrest());
    } else if (category == kOpt) {
        // The option rows read the open interest from the future part.
        target->mutable_future()->set_pre_open_interrest(basic->opt().pre_open_interest());
    } else if (category == kStocks) {
        const auto& source = basic->stock();
        auto* stock = target->mutable_stock();
        stock->set_lot_size(source.lot_size());
        stock->set_issued_shares(source.issued_shares());
        stock->set_outstanding_shares(source.outstanding_shares());
        stock->set_maturity_date(source.maturity_date());
        stock->set_lasttradeday(source.lasttradeday());
        stock->set_trade_currency(source.trade_currency());
    }
    return target;
}

// Here p divides the prices and the turnover, and kRatioScale the ratios. The part is created even
// if the snapshot has no stock data, and its fields then come out as zeros.
LocalSnapshotPtr toLocalStockSnapshot(SnapshotPtr snapshot)
{
    const double p = priceScale(*snapshot);
    auto target = withCommon(*snapshot, kStockFields, p);
    const auto& s = snapshot->stock();
    auto* t = target->mutable_stock();
    t->set_preclose(scaled(s.preclose(), p));
    t->set_amplitude(scaled(s.amplitude(), kRatioScale));
    t->set_committee(scaled(s.committee(), kRatioScale));
    t->set_quantity_ratio(scaled(s.quantity_ratio(), kRatioScale));
    t->set_turnover_rate(scaled(s.turnover_rate(), kRatioScale));
    t->set_pe_ttm_ratio(scaled(s.pe_ttm_ratio(), kRatioScale));
    t->set_pb_ratio(scaled(s.pb_ratio(), kRatioScale));
    t->set_dividend_ttm(scaled(s.dividend_ttm(), kRatioScale));
    t->set_dividend_ratio_ttm(scaled(s.dividend_ratio_ttm(), kRatioScale));
    // The 52-week prices go by the fixed scale and not by p. At precision 3 a raw 123400 is 12.34
    // here, whereas the previous close above would read it as 123.4.
    t->set_highest52weeks_price(scaled(s.highest52weeks_price(), kRatioScale));
    t->set_lowest52weeks_price(scaled(s.lowest52weeks_price(), kRatioScale));
    // Market values are copied undivided, unlike the turnover, which withCommon scales by p.
    t->set_total_market_val(s.total_market_val());
    t->set_circular_market_val(s.circular_market_val());
    return target;
}

LocalSnapshotPtr toLocalIndexSnapshot(SnapshotPtr snapshot)
{
    const double p = priceScale(*snapshot);
    auto target = withCommon(*snapshot, kIndexFields, p);
    const auto& s = snapshot->index();
    auto* t = target->mutable_index();
    t->set_preclose(scaled(s.preclose(), p));
    t->set_amplitude(scaled(s.amplitude(), kRatioScale));
    // These three are copied as they arrive, with neither scale applied.
    t->set_advance(s.advance());
    t->set_decline(s.decline());
    t->set_flat_flate(s.flat_flate());
    return target;
}

// The previous close goes by the record's precision, but the strike and conversion prices go by
// the fixed ten-thousandths like the ratios, so a change of precision does not touch them.
LocalSnapshotPtr toLocalCBBCSnapshot(SnapshotPtr snapshot)
{
    const double p = priceScale(*snapshot);
    auto target = withCommon(*snapshot, kIndexFields, p);
    const auto& s = snapshot->cbbc();
    auto* t = target->mutable_cbbc();
    t->set_preclose(scaled(s.preclose(), p));
    t->set_strikeprice(scaled(s.strikeprice(), kRatioScale));
    t->set_premium(scaled(s.premium(), kRatioScale));
    t->set_leverage_ratio(scaled(s.leverage_ratio(), kRatioScale));
    t->set_make_point(scaled(s.make_point(), kRatioScale));
    t->set_conversion_price(scaled(s.conversion_price(), kRatioScale));
    t->set_conversion_ratio(scaled(s.conversion_ratio(), kRatioScale));
    t->set_outstanding_ratio(scaled(s.outstanding_ratio(), kRatioScale));
    t->set_outstanding_quantity(static_cast<double>(s.outstanding_quantity()));
    return target;
}

// Differs from the CBBC converter in its extra leverage, hedge and volatility fields; the split
// between p and the fixed scale is the same.
LocalSnapshotPtr toLocalWarrantSnapshot(SnapshotPtr snapshot)
{
    const double p = priceScale(*snapshot);
    auto target = withCommon(*snapshot, kIndexFields, p);
    const auto& s = snapshot->warrant();
    auto* t = target->mutable_warrant();
    t->set_preclose(scaled(s.preclose(), p));
    t->set_strikeprice(scaled(s.strikeprice(), kRatioScale));
    t->set_premium(scaled(s.premium(), kRatioScale));
    t->set_leverage_ratio(scaled(s.leverage_ratio(), kRatioScale));
    t->set_make_point(scaled(s.make_point(), kRatioScale));
    t->set_effective_leverage(scaled(s.effective_leverage(), kRatioScale));
    t->set_conversion_price(scaled(s.conversion_price(), kRatioScale));
    t->set_conversion_ratio(scaled(s.conversion_ratio(), kRatioScale));
    t->set_outstanding_ratio(scaled(s.outstanding_ratio(), kRatioScale));
    t->set_hedge_value(scaled(s.hedge_value(), kRatioScale));
    // The volatility arrives in hundredths, not ten-thousandths: a raw 2550 becomes 25.5.
    t->set_implied_volatility(scaled(s.implied_volatility(), 100.0));
    t->set_outstanding_quantity(static_cast<double>(s.outstanding_quantity()));
    return target;
}

// Uses the index mask, so close stays unset and the previous close is found in the inner part.
LocalSnapshotPtr toLocalInnerSnapshot(SnapshotPtr snapshot)
{
    const double p = priceScale(*snapshot);
    auto target = withCommon(*snapshot, kIndexFields, p);
    const auto& s = snapshot->inner();
    auto* t = target->mutable_inner();
    t->set_preclose(scaled(s.preclose(), p));
    t->set_leverage_ratio(scaled(s.leverage_ratio(), kRatioScale));
    t->set_conversion_ratio(scaled(s.conversion_ratio(), kRatioScale));
    t->set_outstanding_ratio(scaled(s.outstanding_ratio(), kRatioScale));
    t->set_effective_leverage(scaled(s.effective_leverage(), kRatioScale));
    t->set_hedge_value(scaled(s.hedge_value(), kRatioScale));
    // The upper and lower prices and the distances to them share the fixed scale, so they can be
    // compared with one another whatever the record's precision.
    t->set_upper_price(scaled(s.upper_price(), kRatioScale));
    t->set_lower_price(scaled(s.lower_price(), kRatioScale));
    t->set_distance_upper_price(scaled(s.distance_upper_price(), kRatioScale));
    t->set_distance_lower_price(scaled(s.distance_lower_price(), kRatioScale));
    t->set_potential_profit(scaled(s.potential_profit(), kRatioScale));
    t->set_potential_loss(scaled(s.potential_loss(), kRatioScale));
    t->set_implied_volatility(scaled(s.implied_volatility(), 100.0));
    t->set_outstanding_quantity(static_cast<double>(s.outstanding_quantity()));
    t->set_in_out_ner(static_cast<double>(s.in_out_ner()));
    return target;
}

// Leaves average and close unset; a caller that needs the average goes through
// toLocalFundSnapshot.
LocalSnapshotPtr toLocalTrstSnapshot(SnapshotPtr snapshot)
{
    const double p = priceScale(*snapshot);
    auto target = withCommon(*snapshot, kTrustFields, p);
    const auto& s = snapshot->trst();
    auto* t = target->mutable_trst();
    t->set_preclose(scaled(s.preclose(), p));
    t->set_amplitude(scaled(s.amplitude(), kRatioScale));
    t->set_committee(scaled(s.committee(), kRatioScale));
    t->set_quantity_ratio(scaled(s.quantity_ratio(), kRatioScale));
    t->set_turnover_rate(scaled(s.turnover_rate(), kRatioScale));
    t->set_dividend_ttm(scaled(s.dividend_ttm(), kRatioScale));
    t->set_dividend_ratio_ttm(scaled(s.dividend_ratio_ttm(), kRatioScale));
    t->set_highest52weeks_price(scaled(s.highest52weeks_price(), kRatioScale));
    t->set_lowest52weeks_price(scaled(s.lowest52weeks_price(), kRatioScale));
    return target;
}

// The trust snapshot plus the average, the one common field added here. It is scaled by the same
// record's p so that it agrees with the other prices.
LocalSnapshotPtr toLocalFundSnapshot(SnapshotPtr snapshot)
{
    auto target = toLocalTrstSnapshot(snapshot);
    target->set_average(scaled(snapshot->average(), priceScale(*snapshot)));
    return target;
}

// The high and low of each side are scaled like bid and ask, and the precision travels along in
// the target's common part.
LocalSnapshotPtr toLocalForexSnapshot(SnapshotPtr snapshot)
{
    const double p = priceScale(*snapshot);
    auto target = withCommon(*snapshot, kForexFields, p);
    const auto& s = snapshot->forexs();
    auto* t = target->mutable_forexs();
    t->set_ask(scaled(s.ask(), p));
    t->set_bid(scaled(s.bid(), p));
    t->set_askhigh(scaled(s.askhigh(), p));
    t->set_asklow(scaled(s.asklow(), p));
    t->set_bidhigh(scaled(s.bidhigh(), p));
    t->set_bidlow(scaled(s.bidlow(), p));
    // The spread is copied undivided while bid and ask are prices: a raw 15 stays 15.
    t->set_spread(s.spread());
    return target;
}

// A light version with only the close, the change with its ratio, and the time in seconds. No
// product part is created.
LocalSnapshotPtr toLocalQuoteSnapshotRiseFall(SnapshotPtr snapshot)
{
    return withCommon(*snapshot, kRiseFallFields, priceScale(*snapshot));
}

// Serves futures and options alike. Any other category still gets the common fields but no future
// part.
LocalSnapshotPtr toLocalFutureSnapshot(SnapshotPtr snapshot, int category)
{
    const double p = priceScale(*snapshot);
    auto target = withCommon(*snapshot, kFutureFields, p);
    if (category == kFuture) {
        target->mutable_future()->set_settlement_price(scaled(snapshot->future().settlement_price(), p));
        target->mutable_future()->set_open_interrest(snapshot->future().open_interrest());
    } else if (category == kOpt) {
        // An option's settlement price and open interest are written to the future part, so
        // readers find both categories in one place and no option part is set.
        target->mutable_future()->set_settlement_price(scaled(snapshot->opt().settlement_price(), p));
        target->mutable_future()->set_open_interrest(snapshot->opt().open_interest());
    }
    return target;
}

}  // namespace norva::pylon::tradehelper
