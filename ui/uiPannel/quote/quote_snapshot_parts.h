#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"

namespace norva::pylon::ui {

class CHpfQuoterBaseData;

// A figure no snapshot has given, or that the snapshot's kind does not carry: its cell is blank and
// sorts as no value.
inline constexpr double kUnknownFigure = std::numeric_limits<double>::quiet_NaN();
// The same for a count or value of 64 bits.
inline constexpr std::int64_t kUnknownCount = std::numeric_limits<std::int64_t>::max();

// The fields a snapshot's own part (stock, trust, index, warrant, ...) gives a stock row; which of
// them the part holds depends on the row's category and product type.
struct SnapshotParts
{
    enum Field : unsigned
    {
        PreClose = 1u << 0,
        Week52 = 1u << 1,          // the 52-week high and low
        Amplitude = 1u << 2,
        TradingRatios = 1u << 3,   // order imbalance, volume ratio, turnover rate
        Dividend = 1u << 4,        // dividend and dividend yield (TTM)
        MarketValues = 1u << 5,    // total and circulating market value
        Valuation = 1u << 6,       // P/E (TTM) and P/B
    };

    // Null for a category without a part conversion (neither stocks nor an index).
    tradehelper::LocalSnapshotPtr local;
    unsigned fields = 0;
    double preClose = 0;
    double high52Week = 0;
    double low52Week = 0;
    double amplitude = 0;
    double committee = 0;
    double quantityRatio = 0;
    double turnoverRate = 0;
    double dividendTtm = 0;
    double dividendRatioTtm = 0;
    std::int64_t totalMarketValue = 0;
    std::int64_t circulatingMarketValue = 0;
    double peTtm = 0;
    double pb = 0;

    bool has(Field field) const { return (fields & field) != 0; }
};

// The snapshot converted by the row's category (1 stocks, 8 index) and, for stocks, by the part
// tradehelper::stockPartOf names: the one the snapshot carries (a US fund's trust part), else the
// product type's. A fund's conversion carries the snapshot's average. Any thread.
SnapshotParts convertSnapshotParts(const tradehelper::SnapshotPtr& snapshot, int category, int productType);

// One US extended session's figures of a row (the US row's pre-market and post-market columns,
// and those of every row that shows them): change and ratio from the snapshot's common part
// (stocks and indexes only), the price from a valid last with a flash of the price column by the
// change's sign, then the change and ratio columns flashed by their signs. GUI thread.
struct SessionFigures
{
    double& price;
    double& ratio;
    double& change;
    int priceColumn;
    int ratioColumn;
    int changeColumn;
};
void recalcSessionSnapshot(CHpfQuoterBaseData& row, const tradehelper::SnapshotPtr& snapshot,
                           const SessionFigures& figures);

// The part's fields into a stock row's fields of the same names (Hong Kong, US, watch-list rows). A
// converted kind's part that lacks a field (a fund's P/E, a warrant's 52-week range) leaves no
// figure for it: blank, not 0.
template <typename Fields>
void applySnapshotParts(const SnapshotParts& parts, Fields& row)
{
    using F = SnapshotParts::Field;
    const bool converted = parts.local != nullptr;
    const auto figure = [&](F field, double& target, double value) {
        if (parts.has(field)) {
            target = value;
        } else if (converted) {
            target = kUnknownFigure;
        }
    };
    if (parts.has(F::PreClose)) {
        row.dYesterdayClose = parts.preClose;
    }
    figure(F::Week52, row.dHigh52Week, parts.high52Week);
    figure(F::Week52, row.dLow52Week, parts.low52Week);
    figure(F::Amplitude, row.dAmplitude, parts.amplitude);
    figure(F::TradingRatios, row.dCommittee, parts.committee);
    figure(F::TradingRatios, row.dQuantityRatio, parts.quantityRatio);
    figure(F::TradingRatios, row.dTurnoverRate, parts.turnoverRate);
    figure(F::Valuation, row.dPeTtm, parts.peTtm);
    figure(F::Valuation, row.dPb, parts.pb);
    figure(F::Dividend, row.dDividendTtm, parts.dividendTtm);
    figure(F::Dividend, row.dDividendRatioTtm, parts.dividendRatioTtm);
    if (parts.has(F::MarketValues)) {
        row.nTotalMarketValue = parts.totalMarketValue;
        row.nCirculatingMarketValue = parts.circulatingMarketValue;
    } else if (converted) {
        row.nTotalMarketValue = kUnknownCount;
        row.nCirculatingMarketValue = kUnknownCount;
    }
}

// A day's price as a row keeps it: one that is no price (a low of 0 before the first trade) is an
// unknown figure, as the detail grids show it.
inline double dayPrice(double price)
{
    return tradehelper::isValidPrice(price) ? price : kUnknownFigure;
}

// The day's figures of a converted snapshot (a LocalQuoteSnapshot) into a stock row: the open, the
// range (an end that is no price blank, and no amplitude worked out from it), the average, the
// volume and the turnover.
template <typename Local, typename Fields>
void applyDayFigures(const Local& local, Fields& row)
{
    if (!tradehelper::isValidPrice(local.high()) || !tradehelper::isValidPrice(local.low())) {
        row.dAmplitude = kUnknownFigure;
    }
    row.dOpen = local.open();
    row.dHighest = dayPrice(local.high());
    row.dLowest = dayPrice(local.low());
    row.dAverage = local.average();
    row.nDeal = static_cast<std::int64_t>(local.volume());
    row.dTurnover = local.turnover();
}

}  // namespace norva::pylon::ui
