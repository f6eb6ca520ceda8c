#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <cstdint>
#include <memory>

namespace norva::common {
class InstrBaseInfo;
class InstrumentInfo;
}  // namespace norva::common

// Stateless predicates and helpers over exchanges, categories and order states. Exchanges and
// categories are ints in the common numbering unless a name says otherwise. Any thread.
namespace norva::pylon::tradehelper {

// Shown only within [1e-10, 1e12]; a NaN passes.
bool isValidPrice(double price);
bool isForex(int exchange, int category);
bool isFutures(int exchange, int category);
bool isUsFutures(int exchange, int category);
bool isHkFutures(int exchange, int category);
bool isHkFuturesOption(int exchange, int category);
bool isHkExchange(int exchange);
bool isSehk(int exchange);
// The exchange in the futures gateway's numbering.
bool isHkfeTradeExchange(int exchange);
bool isUsExchange(int exchange);
bool isHkStock(int exchange, int category, bool withIndex);
bool isUsStock(int exchange, int category);
bool isStockOrIndex(int exchange, int category);
// Decimals of a securities order's price as the gateway carries it: 2 on a US exchange, else 3.
// Every ticket, form, card and order or deal list of stocks shows a price with these.
int stockPriceDecimals(int exchange);
// Decimals of a quoted price of a stock or an index where a screen shows it: an index's own
// precision (two for HSI and DJI), as the watch lists give it; `stockDecimals` for a stock.
int quotedPriceDecimals(int category, int precision, int stockDecimals);
// Decimals of a price of a stock or an index, one rule for every screen that shows one (the
// instrument page, the lists and boards, the watch lists, the ticket's line and the quick box), so
// that one price reads the same on each. A US stock's or fund's are those of the tick it is
// ordered in at that price: two from a dollar up, four below, so that no price reads rounded to
// one it is not. Any other stock's three; an index's its own precision. A price not known yet (0)
// reads as one of a dollar and more. Futures, options and forex keep their own precision.
int tradedPriceDecimals(int exchange, int category, int precision, double price);
int tradedPriceDecimals(const norva::common::InstrumentInfo& instrument, double price);
// The same for a change of `change` to `price` (a day's change, a session's): the decimals of the
// lower of the two prices it lies between, so that it reads as the prices do.
int tradedChangeDecimals(int exchange, int category, int precision, double price, double change);
int tradedChangeDecimals(const norva::common::InstrumentInfo& instrument, double price, double change);
// Reads the system configuration.
bool isShowInternalCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
bool isFutureOrderPending(int status);
bool isStockOrderPending(int status);
bool isMt5OrderPending(int state);
bool isFutureOrderTypeModifiable(int orderType, int exchange);
// A futures order type that carries no price of its own: market (1), stop market (3) and HKFE's
// auction market order (11, 竞价市价单). Its form and result card read "市价".
bool isFutureMarketOrderType(int orderType);

// The board lot of a stock-like instrument, shares a lot, that the tickets step and check a quantity
// by: its stock part's lot size; 0 (no lot rule) without one.
std::int64_t boardLot(const norva::common::InstrumentInfo& instrument);
// The lot of a stock or an index of SEHK or a US exchange when quantity is not a whole number of
// them: the stock trade panel sends no such order. -1 for whole lots, no lot or another market.
std::int64_t refusedOddLot(const norva::common::InstrumentInfo& instrument, std::int64_t quantity);
// The board lot a quote list or page shows: the instrument's (boardLot), else the basic
// information's where the instrument has none.
std::int64_t shownBoardLot(std::int64_t instrumentLot, std::int64_t basicLot);

// The display name in the interface language of the saved-user list; "--" without a record.
QString getInstrumentName(const norva::common::InstrBaseInfo& base);
QString getInstrumentName(const std::shared_ptr<norva::common::InstrBaseInfo>& base);
QString getInstrumentName(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
int getDecimalPlaces(double value);
// Between the common and the futures gateway's exchange numbering.
int convertExchange(int exchange, bool toCommon);
// Seconds since 1970 of an MT5 order's expiry; 0 for a type without one.
unsigned int getMt5ExpirationTime(int type, const QDate& date, const QTime& time);
// Whether an MT5 order's expiry is still ahead: always for validity 0 (till cancelled); for 1 (the
// day), 2 (date and time) and 3 (date) once expiration (seconds since 1970) lies after now; never
// for another validity. The ticket, the modify dialog and the confirmation before either send by
// it, and tell getMt5ExpiryRuleText when it fails.
bool mt5ExpirationAhead(int validity, std::int64_t expiration);
int getMt5OrderKind(int orderType);
int getUsSessionType(int tradeStatus, bool preMarketTrading);
// The quote session (0 regular, 1 pre-market, 2 post-market) whose snapshot prices a US stock
// while the US market (DIA's trading status) is in tradeStatus: every pad, ticket and page that
// picks a US price by the session asks this, and every extended-session line (盘前 / 盘后) beside
// the regular figures shows this session: none while the regular session trades. A resting
// market its latest session's as it stands: the weekend's suspension the post-market's, the
// night between two days the regular close.
int usPriceSession(int tradeStatus);

}  // namespace norva::pylon::tradehelper
