#pragma once

#include <cstdint>
#include <memory>

#include "bussiness/calculator/tradehelper/quote_converters.h"

namespace norva::pylon::ui {

class CHpfQuoterBaseData;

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

// The snapshot converted by the row's category (1 stocks, 8 index) and product type: warrants
// (17-19), callable bull/bear contracts (20), trusts (22-25), inline warrants (27), every other
// stock as ordinary shares. Any thread.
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

// The part's fields into a stock row's fields of the same names (Hong Kong, US, watch-list rows).
template <typename Fields>
void applySnapshotParts(const SnapshotParts& parts, Fields& row)
{
    using F = SnapshotParts::Field;
    if (parts.has(F::PreClose)) {
        row.dYesterdayClose = parts.preClose;
    }
    if (parts.has(F::Week52)) {
        row.dHigh52Week = parts.high52Week;
        row.dLow52Week = parts.low52Week;
    }
    if (parts.has(F::Amplitude)) {
        row.dAmplitude = parts.amplitude;
    }
    if (parts.has(F::TradingRatios)) {
        row.dCommittee = parts.committee;
        row.dQuantityRatio = parts.quantityRatio;
        row.dTurnoverRate = parts.turnoverRate;
    }
    if (parts.has(F::MarketValues)) {
        row.nTotalMarketValue = parts.totalMarketValue;
        row.nCirculatingMarketValue = parts.circulatingMarketValue;
    }
    if (parts.has(F::Valuation)) {
        row.dPeTtm = parts.peTtm;
        row.dPb = parts.pb;
    }
    if (parts.has(F::Dividend)) {
        row.dDividendTtm = parts.dividendTtm;
        row.dDividendRatioTtm = parts.dividendRatioTtm;
    }
}

}  // namespace norva::pylon::ui
