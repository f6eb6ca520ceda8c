/*
 * Turns a market snapshot into the figures a quote row shows. convertSnapshotParts picks a
 * conversion by category and product kind, copies the part's values and marks in a bit mask which
 * of them the part really has. recalcSessionSnapshot builds on it for one extended session and
 * writes through the references in SessionFigures straight into the row, then colours the cells.
 */
#include "ui/uiPannel/quote/quote_snapshot_parts.h"

#include <limits>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "calc_msg_def.pb.h"
#include "ui/uiPannel/quote/hpf_quoter_base_data.h"

namespace norva::pylon::ui {

namespace {

constexpr int kCategoryStocks = 1;
constexpr int kCategoryIndex = 8;

}  // namespace

// A null snapshot or an unconverted category comes back with a null local and no field bits, which
// makes applySnapshotParts leave the row as it was. A converted part without a field's bit blanks
// that field instead, so a bit may be set only where the value is filled in here.
SnapshotParts convertSnapshotParts(const tradehelper::SnapshotPtr& snapshot, int category, int productType)
{
    SnapshotParts parts;
    if (!snapshot) {
        return parts;
    }
    using F = SnapshotParts::Field;
    if (category == kCategoryIndex) {
        parts.local = tradehelper::toLocalIndexSnapshot(snapshot);
        const auto& part = parts.local->index();
        // The index conversion carries no 52-week range.
        parts.fields = F::PreClose | F::Amplitude;
        parts.preClose = part.preclose();
        parts.amplitude = part.amplitude();
        return parts;
    }
    if (category != kCategoryStocks) {
        return parts;
    }
    switch (tradehelper::stockPartOf(*snapshot, productType)) {
    case tradehelper::StockPart::Warrant:
        parts.local = tradehelper::toLocalWarrantSnapshot(snapshot);
        // With PreClose as the sole bit, a row that is given this part gets its previous close,
        // while its P/E, 52-week range and market values turn blank.
        parts.fields = F::PreClose;
        parts.preClose = parts.local->warrant().preclose();
        break;
    case tradehelper::StockPart::Cbbc:
        parts.local = tradehelper::toLocalCBBCSnapshot(snapshot);
        parts.fields = F::PreClose;
        parts.preClose = parts.local->cbbc().preclose();
        break;
    case tradehelper::StockPart::Inner:
        parts.local = tradehelper::toLocalInnerSnapshot(snapshot);
        parts.fields = F::PreClose;
        parts.preClose = parts.local->inner().preclose();
        break;
    case tradehelper::StockPart::Fund: {
        parts.local = tradehelper::toLocalFundSnapshot(snapshot);
        const auto& part = parts.local->trst();
        // A fund lacks the MarketValues and Valuation bits, so its market values, P/E and P/B come
        // out blank rather than as 0.
        parts.fields = F::PreClose | F::Week52 | F::Amplitude | F::TradingRatios | F::Dividend;
        parts.preClose = part.preclose();
        parts.high52Week = part.highest52weeks_price();
        parts.low52Week = part.lowest52weeks_price();
        parts.amplitude = part.amplitude();
        parts.committee = part.committee();
        parts.quantityRatio = part.quantity_ratio();
        parts.turnoverRate = part.turnover_rate();
        parts.dividendTtm = part.dividend_ttm();
        parts.dividendRatioTtm = part.dividend_ratio_ttm();
        break;
    }
    case tradehelper::StockPart::Share: {
        parts.local = tradehelper::toLocalStockSnapshot(snapshot);
        const auto& part = parts.local->stock();
        parts.fields = F::PreClose | F::Week52 | F::Amplitude | F::TradingRatios | F::Dividend | F::MarketValues |
                       F::Valuation;
        parts.preClose = part.preclose();
        parts.high52Week = part.highest52weeks_price();
        parts.low52Week = part.lowest52weeks_price();
        parts.amplitude = part.amplitude();
        parts.committee = part.committee();
        parts.quantityRatio = part.quantity_ratio();
        parts.turnoverRate = part.turnover_rate();
        parts.totalMarketValue = part.total_market_val();
        parts.circulatingMarketValue = part.circular_market_val();
        parts.peTtm = part.pe_ttm_ratio();
        parts.pb = part.pb_ratio();
        parts.dividendTtm = part.dividend_ttm();
        parts.dividendRatioTtm = part.dividend_ratio_ttm();
        break;
    }
    }
    return parts;
}

void recalcSessionSnapshot(CHpfQuoterBaseData& row, const tradehelper::SnapshotPtr& snapshot,
                           const SessionFigures& figures)
{
    if (!snapshot) {
        return;
    }
    const SnapshotParts parts = convertSnapshotParts(snapshot, row.category, row.productType);
    // Before the session's first trade (a last of 0) its change is one from no price: unknown.
    const bool traded = tradehelper::hasTradedLast(*snapshot);
    // Without a converted part the row keeps the change and ratio it had, and the colours below
    // follow those.
    if (parts.local) {
        figures.change = traded ? parts.local->rise_fall() : std::numeric_limits<double>::quiet_NaN();
        figures.ratio = traded ? parts.local->r_f_ratio() : std::numeric_limits<double>::quiet_NaN();
    }
    const double last = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, row.category)->last();
    // An invalid last leaves the earlier price standing, uncoloured. The change must be written
    // before this point, since the price cell takes its colour from it.
    if (tradehelper::isValidPrice(last)) {
        figures.price = last;
        row.setCellBackground(figures.priceColumn, row.getRiseFallBgColorName(figures.change, 0));
    }
    row.setCellBackground(figures.changeColumn, row.getRiseFallBgColorName(figures.change, 0));
    row.setCellBackground(figures.ratioColumn, row.getRiseFallBgColorName(figures.ratio, 0));
}

}  // namespace norva::pylon::ui
