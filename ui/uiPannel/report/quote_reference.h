#pragma once

#include <QString>

#include <cstdint>

namespace norva::common {
class InstrumentInfo;
}
namespace norva::quote {
class QuoteSnapshot;
}

namespace norva::pylon::ui {

// The wire price a level or a tick is coloured against: a stock's previous close from the part
// tradehelper::stockPartOf names (a US fund's trust part), the settlement price for futures and
// options, the index's previous close. False for any other category (no comparison); a snapshot
// without the part gives 0.
bool referencePrice(const norva::common::InstrumentInfo& instrument, const norva::quote::QuoteSnapshot& snapshot,
                    std::int64_t& reference);

// 0 rise, 1 fall, 2 flat: price against the reference.
inline int trendAgainst(std::int64_t price, std::int64_t reference)
{
    return price > reference ? 0 : price < reference ? 1 : 2;
}

// A wire price as text: the precision's decimals for futures (2) and options (4), a stock's as
// every screen reads it (tradehelper::tradedPriceDecimals), else three.
QString quotePriceText(std::int64_t price, int precision, int category, int exchange);

}  // namespace norva::pylon::ui
