#pragma once

// What the socket.io and OMS trade clients share, written once: the session state and order
// bookkeeping under one client mutex, the request carrier, the series id and the instrument-code
// converters. Not a QObject; it reaches its host (the client that owns the link and the signals)
// through ITradeClientHost.
// Lock: m_mutex is held for a read or an update only, never across a send, a callback or a signal.

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>

#include "bussiness/services/login_status.h"
#include "bussiness/zhongtai/zhong_tai_sio_client.h"

namespace norva::trade_gateway {
class FutureOrderInfo;
class MatchInfo;
class HisOrderInfo;
class HisMatchInfo;
class PositionInfo;
class InsertOrderRsp;
}  // namespace norva::trade_gateway
namespace norva::pylon::datacenter {
class CAccountInfo;
class CUserData;
}

namespace norva::pylon::zhongtai {

// The host of a trade client core. Every operation: any thread.
class ITradeClientHost
{
public:
    virtual ~ITradeClientHost() = default;
    // A carrier on a channel ("/futures", "/stock", "/mt5"); the series id, 0 when not sent, -1
    // while the host is released.
    virtual int64_t hostEmit(const std::string& channel, data::IMessagePtr carrier, ResponseCallback callback) = 0;
    virtual int64_t hostConnect(ResponseCallback callback) = 0;
    virtual bool hostConnected() const = 0;
    // The gateway error table's text (type: ZhongtaiErrorCodeType), empty when it has none.
    virtual std::string hostErrorText(int type, const std::string& code) = 0;
    virtual void hostLoginStatus(bussiness::EInitAccStatus status, const QString& description) = 0;
    virtual void hostConnectStatus(bussiness::EInitAccStatus status, const QString& description) = 0;
    virtual void hostOrderNotify(data::IMessagePtr data, data::IMessagePtr error, int type) = 0;
    // Drops a pending request unanswered (its time-out stopped): its pushes have answered it.
    virtual void hostForgetRequest(uint64_t seriesId) = 0;
};

// A query of one futures account asked for by pushes: one in flight at most, one more owed when
// asked for while it was, and none sooner than its gap after the one before was sent and answered
// (a busy link may hold a send back: the answer bounds it).
struct CCoalescedQuery
{
    uint64_t ticket = 0;  // of the query in flight, 0 for none
    double sentMs = 0;    // of the last one sent, ms of the millisecond clock; 0 for none yet
    double lastMs = 0;    // of the last send or answer, whichever came later
    bool owed = false;
    bool waiting = false;  // a timer sends the next one
};

// A coalesced query's key: the account, the query type, and whether it is the stock account's.
struct CCoalescedKey
{
    std::string account;
    int type = 0;
    bool stock = false;
    bool operator<(const CCoalescedKey& other) const
    {
        return std::tie(stock, account, type) < std::tie(other.stock, other.account, other.type);
    }
};

// The sessions a request went out with (to tell an answer to an older session).
struct CSentSessions
{
    uint64_t futures = 0;
    int64_t stock = 0;
};

// The session and order state of one trade client (one futures, stock and MT5 account at once).
struct CTradeSession
{
    uint64_t m_nSessionId = 0;
    int64_t m_nStockSessionNo = 0;
    int64_t m_nMt5SessionNo = 0;
    std::string m_strAccount;
    std::string m_strStockAccount;
    std::string m_strMt5Account;
    std::set<std::string> m_setNotifiedOrder;
    std::set<std::string> m_setPendingOrder;
    std::set<uint64_t> m_setModifyingPosition;
    std::set<uint64_t> m_setClosingPosition;
    std::map<std::string, int> m_mapPendingOrderType;
    std::map<uint64_t, std::string> m_mapSeriesOrder;
    bool m_bLogoutPending = false;
    bool m_bFirstConnect = true;
    bool m_bOrderAdding = false;
    bool m_bStockOrderAdding = false;
    bool m_bMt5OrderAdding = false;
    bool m_bResetPwd = false;
    double m_dAccDataReqTime = 0;  // ms of the millisecond clock, as the three below
    double m_dLastPosSumTime = 0;
    bool m_bPosSumDropped = false;  // a position-summary push fell inside the current window
    double m_dStockAccDataReqTime = 0;
    double m_dMt5BalanceReqTime = 0;
    std::map<CCoalescedKey, CCoalescedQuery> m_mapCoalesced;
    uint64_t m_nCoalescedTicket = 0;
    // Futures inserts with an order reference (order_local_id), by series id.
    std::map<uint64_t, std::string> m_mapInsertRef;
    // Stock inserts awaiting their answer or their order, by series id (a futures push must not
    // complete one).
    std::set<uint64_t> m_setStockInsert;
    // By series id, until the answer; the oldest go first beyond kMaxSentSessions.
    std::map<uint64_t, CSentSessions> m_mapSentSessions;
    static constexpr size_t kMaxSentSessions = 4096;
    // A login request awaits its reply: its reply, not an earlier request's answer, tells the session.
    bool m_bFuturesLoginPending = false;
    bool m_bStockLoginPending = false;
    // The login in flight is the link's own after it came back: its reply logs the market's
    // account in again but leaves the account the trader chose current.
    bool m_bFuturesRelogin = false;
    bool m_bStockRelogin = false;
    bool m_bMt5Relogin = false;
};

// Where the order-management (OMS) trade client behaves otherwise than the socket.io one; the
// defaults are the socket.io client's. Read only after construction.
struct CTradeVariation
{
    // The rejected-login text reads "登录失败,原因:" (ASCII comma and colon).
    bool asciiLoginFailureText = false;
    // A dropped futures session (a failure or a takeover push) tells status 11 before the record's
    // is_login is cleared.
    bool offlineToldBeforeClearing = false;
    // Every failed logout (also "not logged in") ends the pending logout with status 18.
    bool logoutFailureAlways18 = false;
    // Failed history queries go to the common failure steps: no status 26.
    bool historyFailureStatus = true;
    // A futures login request makes the account the current futures account.
    bool loginSetsCurrentAccount = true;
    // is_oms_account of a logged-in futures record: the login reply's value, else true.
    bool omsAccountFromReply = false;
    // The link serves the futures accounts flagged is_connect_gts (the OMS link), else the
    // others: only its own accounts are kept alive, read, logged in again or told dropped by it.
    bool servesConnectGts = false;
    // The link carries securities carriers; without it the stock queries build nothing.
    bool stockOnLink = true;
    // A failed order (state 12) is announced only for an order number already announced, with
    // the gateway's text, and is not completed from the stored order.
    bool failNoticeOnlyKnown = false;
    // The fund push's line at INFO (else DEBUG).
    bool fundLineAtInfo = true;
    // The link carries the MT5 account (read again after a reconnection, logged in again).
    bool mt5OnLink = true;

    // Whether the futures account of this record is served by this link.
    bool servesFutures(const datacenter::CAccountInfo& info) const;

    static CTradeVariation Oms()
    {
        CTradeVariation v;
        v.asciiLoginFailureText = true;
        v.offlineToldBeforeClearing = true;
        v.logoutFailureAlways18 = true;
        v.historyFailureStatus = false;
        v.loginSetsCurrentAccount = false;
        v.omsAccountFromReply = true;
        v.servesConnectGts = true;
        v.stockOnLink = false;
        v.failNoticeOnlyKnown = true;
        v.fundLineAtInfo = false;
        v.mt5OnLink = false;
        return v;
    }
};

class CTradeClientCore
{
public:
    static constexpr const char* kPlatform = "PC";

    CTradeClientCore(ITradeClientHost& host, std::shared_ptr<datacenter::IDataCenter> dataCenter);

    // Any thread. f(CTradeSession&) runs under the client mutex; it must not send or emit.
    template <typename F>
    auto withSession(F&& f)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return f(m_session);
    }
    CTradeSession session() const;

    // Any thread.
    void setUserData(std::shared_ptr<datacenter::CUserData> userData);
    std::shared_ptr<datacenter::CUserData> userData() const;
    std::shared_ptr<datacenter::IDataCenter> dataCenter() const { return m_dataCenter; }
    // The login record's access token and device id; empty before login.
    std::string accessToken() const;
    std::string deviceId() const;

    // A request carrier of any of the three families: data, type, platform "PC" and the user's
    // device id; the series id is left to the sender.
    template <typename Carrier>
    std::shared_ptr<Carrier> makeCarrier(int type, const google::protobuf::Message& inner) const
    {
        auto carrier = std::make_shared<Carrier>();
        carrier->set_data(inner.SerializeAsString());
        carrier->set_type(static_cast<decltype(carrier->type())>(type));
        carrier->set_platform(kPlatform);
        carrier->set_device_id(deviceId());
        return carrier;
    }

    // Sends a carrier through the host and runs book(session, series id) under the client mutex as
    // soon as the series id is known, before any answer can run (the sender calls seriesAssigned
    // once it stamped the carrier): a request that fails at once still finds its bookkeeping. A
    // carrier never stamped (the host released) is booked under the returned id. Any thread.
    using Booking = std::function<void(CTradeSession&, uint64_t seriesId)>;
    int64_t emitBooked(const std::string& channel, data::IMessagePtr carrier, ResponseCallback callback,
                       const Booking& book);
    // The sender, on the thread that called emitBooked, as soon as the carrier has its series id.
    void seriesAssigned(uint64_t seriesId);

    // The series id of the counter's n-th request: now moved forward by n days, ms since the
    // epoch, times 1,000.
    static uint64_t MakeSeriesId(int64_t counter);

    // Rewrite a gateway record's instr_code to the instrument code of the contract whose internal
    // or counter code it is ("main" contracts skipped); unknown keys keep the record's code.
    void convertInstrCode(const std::shared_ptr<norva::trade_gateway::FutureOrderInfo>& record) const;
    void convertInstrCode(const std::shared_ptr<norva::trade_gateway::MatchInfo>& record) const;
    void convertInstrCode(const std::shared_ptr<norva::trade_gateway::HisOrderInfo>& record) const;
    void convertInstrCode(const std::shared_ptr<norva::trade_gateway::HisMatchInfo>& record) const;
    void convertInstrCode(const std::shared_ptr<norva::trade_gateway::PositionInfo>& record) const;
    void convertInstrCode(const std::shared_ptr<norva::trade_gateway::InsertOrderRsp>& record) const;

    // The contract's instrument code for a gateway code on an exchange (the contracts' number; -1
    // for none), else code.
    std::string tradeCode(int contractExchange, const std::string& code) const;
    // The other way: the code the gateway knows an order's contract by, the contract's internal
    // code as an insert names it; the order's own code when the contract data has no internal one.
    std::string gatewayCodeOf(const norva::trade_gateway::FutureOrderInfo& order) const;

    ITradeClientHost& host() { return m_host; }

private:

    ITradeClientHost& m_host;
    const std::shared_ptr<datacenter::IDataCenter> m_dataCenter;
    mutable std::mutex m_mutex;  // the client mutex: m_session and m_userData
    CTradeSession m_session;
    std::shared_ptr<datacenter::CUserData> m_userData;
};

}  // namespace norva::pylon::zhongtai
