#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <cstdint>

namespace norva::pylon::uicore {
class CSoftCalendarLineEdit;
class CSoftTimeLineEdit;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The rules a pending MT5 order keeps, read by the ticket that places it and by the dialog that
// modifies it, so that neither takes what the other refuses. GUI thread.

// What the stops-level rule needs of the instrument and its market.
struct CMt5StopQuote
{
    double bid = 0;
    double ask = 0;
    std::uint32_t digits = 0;
    int stopLevel = 0;
};

// The prices the rule holds, numbered as the ticket's cells of them.
enum EMt5PendingPrice : int
{
    kMt5OrderPrice = 344,
    kMt5StopLimitPrice = 345,
    kMt5StopLossPrice = 352,
    kMt5TakeProfitPrice = 353,
};

// Whether the price v of that kind keeps the instrument's stop level, in points, for the pending
// type at typeIndex (0 to 5: types 2 to 7); r is the order price the stops are held against. A
// point is p x 10^digits truncated, with 0.000001 absorbing the binary error. 0 fails for the
// order price and the stop limit and passes for the stops (none set).
bool mt5StopDistanceOk(const CMt5StopQuote& quote, int price, int typeIndex, double v, double r);

// Every price of a pending order of the type at typeIndex: its price against the market, the
// limit of a stop limit (types 6 and 7 only) against that price, the stops against the price they
// guard (the limit of a stop limit).
bool mt5PendingPricesOk(const CMt5StopQuote& quote, int typeIndex, double price, double stopLimit,
                        double stopLoss, double takeProfit);

// The words of the first rule those prices break, with the bound the price must keep; empty when
// they keep every one. The order price stands against the side of the book it trades on (a buy
// limit under the Ask, a sell limit over the Bid, a buy stop over the Ask, a sell stop under the
// Bid, a stop limit's stop as its stop's); without a Bid and an Ask nothing can be held.
QString mt5PendingRefusal(const CMt5StopQuote& quote, int typeIndex, double price, double stopLimit,
                          double stopLoss, double takeProfit);

// The earliest day an expiry is offered on: the pickers' today, Beijing's.
QDate mt5EarliestExpiryDate();
// The earliest time of day offered on date: from the next minute on today (an expiry in the
// minute now running is already gone once it is sent), no limit (invalid) on another day: the
// days before today are not offered.
QTime mt5EarliestExpiryTime(const QDate& date);
// The calendar's earliest day and the time pad's earliest time on the date shown.
void limitMt5Expiry(uicore::CSoftCalendarLineEdit* date, uicore::CSoftTimeLineEdit* time, const QDate& shown);
// Whether the expiry of validity (0 till cancelled, 1 the day, 2 date and time, 3 date) on date at
// time, both Beijing's, is still ahead: always for 0, else once its instant lies after now
// (tradehelper::mt5ExpirationAhead, which the confirmation reads the sent record by).
bool mt5ExpiryAhead(int validity, const QDate& date, const QTime& time);

}  // namespace norva::pylon::ui
