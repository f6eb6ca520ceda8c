#pragma once

#include <cstdint>
#include <memory>

namespace norva::common {
class InstrumentInfo;
}
namespace norva::quote {
class QuoteBasicInfo;
class QuoteOrderBookData;
class QuoteSnapshot;
}  // namespace norva::quote
namespace norva::mt5 {
class PositionRsp;
}
namespace norva::pylon::calc {
class LocalFtOrOptInstr;
class LocalOrderBook;
class LocalQuoteBasicInfo;
class LocalQuoteSnapshot;
}  // namespace norva::pylon::calc

// Quote messages (prices scaled by 10^precision, ratios by 10,000) into calculation records of
// plain doubles. Each call returns a new record; only the fields named for the converter are set.
// Stateless: any thread, while no one changes the source.
namespace norva::pylon::tradehelper {

using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;
using BasicInfoPtr = std::shared_ptr<norva::quote::QuoteBasicInfo>;
using OrderBookDataPtr = std::shared_ptr<norva::quote::QuoteOrderBookData>;
using SnapshotPtr = std::shared_ptr<norva::quote::QuoteSnapshot>;
using LocalSnapshotPtr = std::shared_ptr<norva::pylon::calc::LocalQuoteSnapshot>;

// The side of the book an MT5 position closes at and is priced at: a buy's bid, a sell's ask.
double mt5ClosingPrice(const norva::mt5::PositionRsp& position, double bid, double ask);
// Profit of an MT5 position at the given bid (buy) or ask (sell); 0 without a position.
double calForexPositionProfitLoss(const std::shared_ptr<norva::mt5::PositionRsp>& position, double bid,
                                  double ask);

std::shared_ptr<norva::pylon::calc::LocalFtOrOptInstr> toLocalFtOrOptInstr(InstrumentPtr instrument);

// Records with last only.
LocalSnapshotPtr toLocalQuoteSnapshot(BasicInfoPtr basic, int category);
LocalSnapshotPtr toLocalQuoteSnapshotFromOrderBook(OrderBookDataPtr book);
LocalSnapshotPtr toLocalQuoteSnapshotFromSnapshot(SnapshotPtr snapshot, int category);
// The part of a stock-like snapshot its figures (previous close, 52-week range, amplitude, ...) are
// read from: the part the snapshot carries, else the one its product type names (warrants 17 to 19,
// CBBC 20, trusts 22 to 25, inline warrants 27, every other type a share's). A US fund is a US
// equity type whose snapshot carries a fund's trust part: read by its type alone it was zeros.
enum class StockPart
{
    Share,
    Warrant,
    Cbbc,
    Inner,
    Fund,
};
StockPart stockPartOf(const norva::quote::QuoteSnapshot& snapshot, int productType);
// That part's previous close, unscaled (the snapshot's price scale).
std::int64_t stockPartPreclose(const norva::quote::QuoteSnapshot& snapshot, int productType);
// The last of toLocalQuoteSnapshotFromSnapshot without building the record (a push's hot path). A
// stock-like instrument not traded yet stands on the previous close of the part its snapshot
// carries: a share's stock part, a fund's trust part, a warrant's, CBBC's or inline warrant's own.
double snapshotLast(const norva::quote::QuoteSnapshot& snapshot, int category);
// Whether the snapshot's own last is a price (an instrument not traded yet today has 0): a change,
// range or level the server worked out from any other last is no figure to show.
bool hasTradedLast(const norva::quote::QuoteSnapshot& snapshot);

// A forex pair's figures as the lists show them: the snapshot's last and its move from the previous
// close (the snapshot's, else `close`, the one known before). Change and ratio (a fraction) are NaN
// without a traded last or a close.
struct ForexMove
{
    double last = 0;
    double close = 0;
    double change = 0;
    double ratio = 0;
};
ForexMove forexMove(const norva::quote::QuoteSnapshot& snapshot, double close);

// The best level of each side; an empty pointer when the book has no entries at all.
std::shared_ptr<norva::pylon::calc::LocalOrderBook> toLocalOrderBook(OrderBookDataPtr book,
                                                                     unsigned int category);
std::shared_ptr<norva::pylon::calc::LocalQuoteBasicInfo> toLocalQuoteBasicInfo(BasicInfoPtr basic,
                                                                               int category);

LocalSnapshotPtr toLocalStockSnapshot(SnapshotPtr snapshot);
LocalSnapshotPtr toLocalIndexSnapshot(SnapshotPtr snapshot);
LocalSnapshotPtr toLocalCBBCSnapshot(SnapshotPtr snapshot);
LocalSnapshotPtr toLocalWarrantSnapshot(SnapshotPtr snapshot);
LocalSnapshotPtr toLocalInnerSnapshot(SnapshotPtr snapshot);
LocalSnapshotPtr toLocalTrstSnapshot(SnapshotPtr snapshot);
// A fund's snapshot as the lists and the fund grids show it: the trust conversion and the average,
// which that conversion does not carry, from the snapshot itself.
LocalSnapshotPtr toLocalFundSnapshot(SnapshotPtr snapshot);
LocalSnapshotPtr toLocalForexSnapshot(SnapshotPtr snapshot);
LocalSnapshotPtr toLocalQuoteSnapshotRiseFall(SnapshotPtr snapshot);
LocalSnapshotPtr toLocalFutureSnapshot(SnapshotPtr snapshot, int category);

}  // namespace norva::pylon::tradehelper
