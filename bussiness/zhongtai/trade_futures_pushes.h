#pragma once

// The futures pushes, written once for both trade clients: the gate, filing in the current
// futures account's store, the resolution of pending order actions into order notifications, the
// account refreshes they start, and the end of a session taken over elsewhere. The thread that
// delivers pushes, one after another.

#include <functional>
#include <string>

#include "bussiness/zhongtai/trade_client_core.h"

namespace norva::pylon::zhongtai {

// What a push asks of the client that received it. Any thread.
class IFuturesPushClient
{
public:
    virtual ~IFuturesPushClient() = default;
    // The fund fetch of the logged-in futures account (DoFetchAccData with an empty account).
    virtual void pushFetchFunds(bool force) = 0;
    // One asynchronous account query without a status (DoReqAccData).
    virtual void pushQuery(int type) = 0;
    // The account query of type for the logged-in futures account, delayMs from now at the
    // earliest, coalesced: one in flight, one owed, gapMs at least between two.
    virtual void pushQueryCoalesced(int type, int delayMs, int gapMs) = 0;
    // fn on the client's worker once delayMs have passed; a timer, never a sleeping worker.
    // Dropped when the client goes first.
    virtual void pushLater(int delayMs, std::function<void()> fn) = 0;
};

// Where the two clients differ.
struct CFuturesPushRules
{
    // A failed order pushed without a code takes the stored order's code, side, price and volume.
    bool completeFailedOrder = true;
    // A failed order is announced, with the error table's text, whatever its number; else only a
    // number already announced, with the gateway's text.
    bool announceAnyFailedOrder = true;
    // The fund push's line at INFO (else DEBUG).
    bool fundLineAtInfo = true;
    // A takeover clears is_login before status 11 (else after it).
    bool clearLoginFirst = true;
    // The order re-query after an order push (also the least gap between two), and the
    // position-summary window.
    int orderRequeryMs = 1000;
    int positionWindowMs = 1000;
};

void HandleFuturesPush(CTradeClientCore& core, IFuturesPushClient& client, const CFuturesPushRules& rules,
                       const std::string& payload);

}  // namespace norva::pylon::zhongtai
