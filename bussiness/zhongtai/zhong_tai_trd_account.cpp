// Account data of the socket.io trade client: throttled fetches, refreshes, the query series on
// the worker, the query builders and the account heartbeat.

#include <algorithm>
#include <chrono>
#include <thread>

#include "ayers_data.pb.h"
#include "base_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common/utils/time_utils.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "network/engine/asy_task.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::zhongtai {

namespace {

namespace tg = norva::trade_gateway;
namespace ag = norva::ayers_gateway;

// Account details are nested two levels deep, and either level can be missing; mapping both cases
// to null lets callers make a single check before they read the account.
std::shared_ptr<datacenter::CAccountInfo> infoOf(const std::shared_ptr<datacenter::CAccountData>& store)
{
    return store ? store->getAccountInfo() : nullptr;
}

// The throttle interval, read at every fetch as an unsigned 32-bit value.
double repeatIntervalMs()
{
    // The cast to unsigned makes a negative setting a huge interval rather than none: -1 becomes
    // 4294967295 ms, about 49 days, so unforced repeats for the same account would be held back
    // that long.
    return static_cast<double>(
        static_cast<uint32_t>(cfg::CConfigureMgr::getInstance()->getSystemItem()->getTradeFundReqInterva()));
}

// Ties a request type to the reply type its completion is registered with and to the function that
// fills the request body. The tables below are keyed by request type, so supporting another query
// means adding one entry there.
struct CQuery
{
    int replyType;
    std::function<std::unique_ptr<google::protobuf::Message>(uint64_t session, const std::string& account)> build;
};

// Works for any futures request that has a session id and an account. The caller passes both in,
// so the builder reads no shared state itself.
template <class T>
std::unique_ptr<google::protobuf::Message> futuresQuery(uint64_t session, const std::string& account)
{
    auto query = std::make_unique<T>();
    query->set_session_id(session);
    query->set_account(account);
    return query;
}

// Looks up a futures request type; null means the type is not a query this client can build, and
// the caller then sends nothing.
const CQuery* futuresQueryOf(int type)
{
    // Built once on first use and never changed, so the returned pointers stay valid for the life
    // of the program and can be read from several threads. Balance and free balance share one body
    // type, as do the two position sums; the request type alone tells them apart.
    static const std::map<int, CQuery> kQueries = {
        {tg::ACCOUNT_HEARTBEAT_REQ, {tg::ACCOUNT_HEARTBEAT_RSP, futuresQuery<tg::AccountHeartBeatReq>}},
        {tg::QUERY_BALANCE_REQ, {tg::QUERY_BALANCE_RSP, futuresQuery<tg::QueryFutureBalanceReq>}},
        {tg::QUERY_FREE_BALANCE_REQ, {tg::QUERY_FREE_BALANCE_RSP, futuresQuery<tg::QueryFutureBalanceReq>}},
        {tg::QUERY_ORDER_REQ, {tg::QUERY_ORDER_RSP, futuresQuery<tg::QueryOrderReq>}},
        {tg::QUERY_POSITION_SUM_REQ, {tg::QUERY_POSITION_SUM_RSP, futuresQuery<tg::QueryPositionSummaryReq>}},
        // The gateway answers 157 with 168.
        {tg::QUERY_FREE_POSITION_SUM_REQ, {tg::QUERY_FREE_POSITION_SUM_RSP, futuresQuery<tg::QueryPositionSummaryReq>}},
        {tg::QUERY_POSITION_DETAIL_REQ, {tg::QUERY_POSITION_DETAIL_RSP, futuresQuery<tg::QueryPositionReq>}},
        {tg::QUERY_MATCH_REQ, {tg::QUERY_MATCH_RSP, futuresQuery<tg::QueryMatchReq>}},
    };
    const auto it = kQueries.find(type);
    return it == kQueries.end() ? nullptr : &it->second;
}

// The session number goes in only when withSession is true; the currency and IPO enquiries are
// instantiated with false and carry just the client account code.
template <class T, bool withSession = true>
std::unique_ptr<google::protobuf::Message> stockQuery(uint64_t session, const std::string& account)
{
    auto query = std::make_unique<T>();
    // Must stay "if constexpr": the discarded branch is not instantiated, so a message type used
    // with false need not have a set_session_no member.
    if constexpr (withSession) {
        query->set_session_no(static_cast<int64_t>(session));
    }
    query->set_client_acc_code(account);
    return query;
}

// The stock counterpart of futuresQueryOf, with the same rules: null for an unknown type, and a
// pointer into a table that is never destroyed while the program runs normally.
const CQuery* stockQueryOf(int type)
{
    static const std::map<int, CQuery> kQueries = {
        {ag::ACCT_HEART_BEATING_REQ, {ag::ACCT_HEART_BEATING_RSP, stockQuery<ag::AccountHeartBeatReq>}},
        {ag::CLIENT_BALANCE_REQ, {ag::CLIENT_BALANCE_RSP, stockQuery<ag::ClientBalanceReq>}},
        {ag::CCY_ENQ_REQ, {ag::CCY_ENQ_RSP, stockQuery<ag::CcyEnqReq, false>}},
        {ag::IPO_ENQ_REQ, {ag::IPO_ENQ_RSP, stockQuery<ag::IpoEnqReq, false>}},
        {ag::CLIENT_ORDER_REQ, {ag::CLIENT_ORDER_RSP, stockQuery<ag::ClientOrderReq>}},
        {ag::CLIENT_TRADE_REQ, {ag::CLIENT_TRADE_RSP, stockQuery<ag::ClientTradeReq>}},
        {ag::PORTFOLIO_REQ, {ag::PORTFOLIO_RSP, stockQuery<ag::PortfolioReq>}},
        {ag::OS_ORDER_REQ, {ag::OS_ORDER_RSP, stockQuery<ag::OsOrderReq>}},
        {ag::PORTFOLIO_HOLD_REQ, {ag::PORTFOLIO_HOLD_RSP, stockQuery<ag::PortfolioReq>}},
    };
    const auto it = kQueries.find(type);
    return it == kQueries.end() ? nullptr : &it->second;
}

// The blocking queries whose failure is logged before it is dispatched.
bool logsBlockingFailure(int type, bool futures)
{
    // Futures and stock types come from two separate enums whose numbers may overlap, so the flag
    // has to pick the enum before the type is compared.
    if (futures) {
        return type == tg::ACCOUNT_HEARTBEAT_REQ || type == tg::QUERY_BALANCE_REQ || type == tg::QUERY_FREE_BALANCE_REQ;
    }
    return type == ag::ACCT_HEART_BEATING_REQ || type == ag::CLIENT_BALANCE_REQ || type == ag::CCY_ENQ_REQ ||
           type == ag::IPO_ENQ_REQ || type == ag::PORTFOLIO_REQ || type == ag::OS_ORDER_REQ;
}

}  // namespace

// ---- fetches and refreshes ----

void CZhongTaiClient::DoFetchAccData(std::string account, bool force)
{
    fetchFunds(std::move(account), force, nullptr);
}

// Returns true only when the balance query of a logged-in account was handed on with "answered"
// attached. On false the callback is dropped uncalled, even though a logged-out series or a
// connect may have been started, so the caller must settle its own bookkeeping.
bool CZhongTaiClient::fetchFunds(std::string account, bool force, std::function<void()> answered)
{
    const auto info = infoOf(m_core.dataCenter() ? m_core.dataCenter()->getCurrentFutureAccount() : nullptr);
    // Another link's account is read by that link.
    if (!info || !m_variation.servesFutures(*info) || !passThrottle(info, account, force, &CTradeSession::m_strAccount, &CTradeSession::m_dAccDataReqTime,
                               bussiness::IAS_FUTURE_RESET)) {
        return false;
    }
    // Login state selects the request type: a session holder asks for the normal balance, a
    // logged-out account goes through the "free" balance and position queries below.
    if (info->is_login()) {
        reqAccData(tg::QUERY_BALANCE_REQ, false, false, std::move(answered));
        return true;
    }
    if (IsConnected()) {
        // Posted to the worker because the series sleeps between its queries and would otherwise
        // block the calling thread.
        m_asyTask->post([this]() { runFuturesSeries({tg::QUERY_FREE_BALANCE_REQ, tg::QUERY_FREE_POSITION_SUM_REQ}, false); });
    } else {
        DoConnect(futuresFetchContinuation());
    }
    return false;
}

// Merges bursts of asks for one query type on the current futures account. delayMs is the least
// wait before a new query goes out, gapMs the least distance from the previous one; without a
// current account the ask is dropped.
void CZhongTaiClient::queryCoalesced(int type, double delayMs, double gapMs)
{
    const std::string account = coalescedAccount(false);
    if (!account.empty()) {
        startCoalesced({account, type, false}, delayMs, gapMs);
    }
}

// Coalesces the whole stock series as one unit: kStockFetchQuery stands in the key where a message
// type would, so asks for the series share one entry per account.
void CZhongTaiClient::fetchStockCoalesced()
{
    const std::string account = coalescedAccount(true);
    if (!account.empty()) {
        startCoalesced({account, kStockFetchQuery, true}, 0, m_timings.accountRepeatMs);
    }
}

// An empty string means there is no data center, no current account or no account number. Callers
// also compare it with a key's account to find out whether the user has switched accounts since
// the query was asked for.
std::string CZhongTaiClient::coalescedAccount(bool stock) const
{
    const auto center = m_core.dataCenter();
    const auto info = infoOf(center ? (stock ? center->getCurrentStockAccount() : center->getCurrentFutureAccount())
                                    : nullptr);
    return info ? info->tradeaccountnumber() : std::string();
}

// Decides what becomes of an ask: absorbed by an armed timer, noted as owed behind a query in
// flight, delayed by a new timer, or sent now. The decision and its state change happen in one
// withSession call, so two threads asking together cannot both send; the sending and arming follow
// after it, as they enter withSession again.
void CZhongTaiClient::startCoalesced(const CCoalescedKey& key, double delayMs, double gapMs)
{
    const double now = utils::GetTickCountMs();
    double waitMs = 0;
    // Ticket 0 stands for "do not send". Together with waitMs it gives the outcome: a ticket
    // sends, a positive wait arms the timer, and neither means the ask was absorbed.
    const uint64_t ticket = m_core.withSession([&](CTradeSession& s) -> uint64_t {
        CCoalescedQuery& query = s.m_mapCoalesced[key];
        if (query.waiting) {
            return 0;  // the timer's query goes after this ask
        }
        // However many asks arrive while a query is in flight, they leave one owed repeat, which
        // coalescedAnswered starts. The age limit is needed because a query lost in sendQuery's
        // exception handler never reports back; without it the entry would stay blocked for good.
        if (query.ticket != 0 && now - query.sentMs < kCoalescedStaleMs) {
            query.owed = true;
            return 0;
        }
        query.ticket = 0;
        // The longer of the two waits wins. With lastMs 50000, gapMs 1000, delayMs 0 and now
        // 50300, the gap leaves 700 ms, so a timer is armed; at 51000 the result is 0 and the
        // query goes out. A lastMs of 0 means nothing was sent yet, so the gap does not apply.
        waitMs = std::max(delayMs, query.lastMs > 0 ? query.lastMs + gapMs - now : 0.0);
        if (waitMs > 0) {
            query.waiting = true;
            return 0;
        }
        // A fresh ticket marks this query as the one in flight and clears both flags. The send
        // time also serves as a first lastMs, which the answer later moves forward.
        query = CCoalescedQuery{++s.m_nCoalescedTicket, now, now, false, false};
        return query.ticket;
    });
    if (ticket != 0) {
        sendCoalesced(key, ticket, gapMs);
    } else if (waitMs > 0) {
        armCoalesced(key, waitMs, gapMs);
    }
}

void CZhongTaiClient::armCoalesced(const CCoalescedKey& key, double waitMs, double gapMs)
{
    // One timer per account and type, however many asks it sums up.
    postAfter(static_cast<int>(waitMs + 0.5), [this, key, gapMs]() {
        // Cleared before startCoalesced runs, which would otherwise see the flag and absorb the
        // timer's own ask. It is cleared for a switched account too, so that the entry works again
        // when that account comes back.
        m_core.withSession([&](CTradeSession& s) { s.m_mapCoalesced[key].waiting = false; });
        // Another account's query is moot: its pushes are no longer this store's.
        if (coalescedAccount(key.stock) == key.account) {
            // The delay has been served by the timer, so 0 is passed; the gap is checked again in
            // case another query was recorded meanwhile.
            startCoalesced(key, 0, gapMs);
        }
    });
}

// Sends the query that holds the ticket and makes sure the ticket is given back: by
// coalescedAnswered when the fetch reports its end, or below when the fetch will not report.
void CZhongTaiClient::sendCoalesced(const CCoalescedKey& key, uint64_t ticket, double gapMs)
{
    auto answered = [this, key, ticket, gapMs]() { coalescedAnswered(key, ticket, gapMs); };
    // Stays true for the plain query branch, since reqAccData returns nothing and passes the
    // callback on to the completion.
    bool waits = true;
    if (key.stock) {
        // The stock series: "answered" once its last query went out.
        waits = stockFetch(std::string(), false, true, std::move(answered));
    } else if (key.type == tg::QUERY_BALANCE_REQ) {
        // Forced, because the coalescing has already spaced the query; the ordinary throttle could
        // otherwise swallow it.
        waits = fetchFunds(std::string(), true, std::move(answered));
    } else {
        reqAccData(key.type, false, false, std::move(answered));
    }
    if (!waits) {
        // Nothing in flight to wait for: the fetch went another way (a series, a connect).
        m_core.withSession([&](CTradeSession& s) {
            const auto it = s.m_mapCoalesced.find(key);
            // The session was not held during the send, so a later query may own the entry by now;
            // only this send's own ticket may be cleared.
            if (it != s.m_mapCoalesced.end() && it->second.ticket == ticket) {
                it->second.ticket = 0;
                it->second.owed = false;
            }
        });
    }
}

// Ends the query with this ticket and starts the owed repeat, if there is one. It runs after an
// error reply as well, so a failed query does not hold up the next.
void CZhongTaiClient::coalescedAnswered(const CCoalescedKey& key, uint64_t ticket, double gapMs)
{
    const bool current = coalescedAccount(key.stock) == key.account;
    const bool again = m_core.withSession([&](CTradeSession& s) {
        const auto it = s.m_mapCoalesced.find(key);
        // If ticket 7 went stale and ticket 8 was sent, the late answer to 7 finds 8 here and
        // changes nothing; 8 stays in flight and keeps its owed flag.
        if (it == s.m_mapCoalesced.end() || it->second.ticket != ticket) {
            return false;  // overtaken by a later query
        }
        it->second.ticket = 0;
        // Moves the start of the gap from the send to the answer, so a slow gateway gets the full
        // pause after each reply.
        it->second.lastMs = utils::GetTickCountMs();
        // The exchange must stand left of the test: it clears the owed flag even when the account
        // has changed, where the repeat itself is skipped.
        return std::exchange(it->second.owed, false) && current;
    });
    if (again) {
        // lastMs has just been set, so with a positive gap this normally arms a timer for about
        // gapMs instead of sending at once.
        startCoalesced(key, 0, gapMs);
    }
}

void CZhongTaiClient::DoStockFetchAccData(std::string account, bool sync, bool force)
{
    stockFetch(std::move(account), sync, force, nullptr);
}

// Returns true only when a series was posted and a "sent" callback was given to report its end.
// Login is not checked here, since runStockSeries chooses its queries by it. When throttled or
// while the link is down, the callback is dropped uncalled.
bool CZhongTaiClient::stockFetch(std::string account, bool sync, bool force, std::function<void()> sent)
{
    const auto info = infoOf(m_core.dataCenter() ? m_core.dataCenter()->getCurrentStockAccount() : nullptr);
    if (!info || !passThrottle(info, account, force, &CTradeSession::m_strStockAccount,
                               &CTradeSession::m_dStockAccDataReqTime, bussiness::IAS_STOCK_RESET)) {
        return false;
    }
    if (!IsConnected()) {
        DoConnect(stockFetchContinuation(sync));
        return false;
    }
    // Has to be read before the capture below moves "sent" away; a moved-from std::function no
    // longer tells whether it held a target.
    const bool tells = static_cast<bool>(sent);
    m_asyTask->post([this, sync, sent = std::move(sent)]() {
        runStockSeries(sync);
        if (sent) {
            sent();
        }
    });
    return tells;
}

// Shared by the futures and stock fetches; the two member pointers select which remembered account
// and fetch time are used. Returns false only for an unforced fetch of the remembered account
// within the interval. An empty account argument means the current account's own number.
bool CZhongTaiClient::passThrottle(const std::shared_ptr<datacenter::CAccountInfo>& info, std::string account,
                                   bool force, std::string CTradeSession::*stored, double CTradeSession::*lastTime,
                                   bussiness::EInitAccStatus reset)
{
    if (account.empty()) {
        account = info->tradeaccountnumber();
    }
    const double now = utils::GetTickCountMs();
    const double interval = repeatIntervalMs();
    enum { throttled, same, other } kind = same;
    m_core.withSession([&](CTradeSession& s) {
        if (!force && account == s.*stored) {
            // With an interval of 3000, a last fetch at 8000 and now 10000, 2000 ms have passed
            // and the fetch is throttled; had the last fetch been at 6500, 3500 ms have passed and
            // it goes ahead. An age exactly equal to the interval is still throttled.
            kind = interval >= now - s.*lastTime ? throttled : same;
        } else {
            // The comparison must come before the assignment, or a change of account would go
            // unnoticed and the reset status below would not be sent.
            kind = account != s.*stored ? other : same;
            s.*stored = account;
        }
        // Renewed also when the fetch only starts opening the link.
        if (kind != throttled) {
            s.*lastTime = now;
        }
    });
    // A reset is announced only for a different account, so forced fetches of the same one do not
    // reset the display. It is sent after withSession has returned, keeping the host's reaction
    // outside the session access.
    if (kind == other) {
        hostLoginStatus(reset, QString());
    }
    return kind != throttled;
}

// Builds what runs when the connect started by a futures fetch is answered. The fetch itself was
// given up at that point, so the continuation has to issue the queries again.
ResponseCallback CZhongTaiClient::futuresFetchContinuation()
{
    return connectContinuation([this](const data::IMessagePtr&, const data::IMessagePtr& error, bool first) {
        if (error) {
            // The connect is a subscription: after its first answer an error is a later loss of
            // the link (the link logs it), as at the terminal's own close, not a failed connect.
            if (!first) {
                NLOG_INFO << " futures fetch: the link closed " << utils::messageToSingleLine(error);
            } else {
                NLOG_ERR << " futures fetch: connect failed " << utils::messageToSingleLine(error);
            }
            return ETradeMarket::None;
        }
        // A logged-in account is the link's to log in again or read, with its session, once the link
        // has been up (on its first connect nobody else reads it); a logged-out one is read here, and
        // after the first connect the stock account's that is logged out too.
        if (!loggedInHere(ETradeMarket::Stock) && firstConnectDone()) {
            DoStockFetchAccData(std::string(), false, true);
        }
        if (loggedInHere(ETradeMarket::Futures) && firstConnectDone()) {
            return ETradeMarket::None;
        }
        // Runs on the worker, as the pauses in the series would hold up the thread delivering the
        // connect answer.
        m_asyTask->post([this]() { runFuturesSeries({tg::QUERY_FREE_BALANCE_REQ, tg::QUERY_FREE_POSITION_SUM_REQ}, false); });
        return ETradeMarket::Futures;
    });
}

// Mirror of the futures continuation with the markets swapped. "sync" is carried along so that the
// series started after the connect blocks or not as the original fetch asked.
ResponseCallback CZhongTaiClient::stockFetchContinuation(bool sync)
{
    return connectContinuation([this, sync](const data::IMessagePtr&, const data::IMessagePtr& error, bool) {
        if (error) {
            reportConnectFailure(error, true);
            return ETradeMarket::None;
        }
        if (!loggedInHere(ETradeMarket::Futures) && firstConnectDone()) {
            DoFetchAccData(std::string(), true);
        }
        if (loggedInHere(ETradeMarket::Stock) && firstConnectDone()) {
            return ETradeMarket::None;
        }
        m_asyTask->post([this, sync]() { runStockSeries(sync); });
        return ETradeMarket::Stock;
    });
}

// Reloads a logged-in futures account without the throttle; a logged-out one is left alone. With
// reselect the account also becomes the current one and is announced as logged in, otherwise only
// a futures reset is announced.
void CZhongTaiClient::DoRefreshAccData(bool sync, bool reselect)
{
    const auto store = m_core.dataCenter() ? m_core.dataCenter()->getCurrentFutureAccount() : nullptr;
    const auto info = infoOf(store);
    if (!info || !info->is_login()) {
        return;
    }
    // Must precede the posted series: reqAccData builds its queries from these two fields, so a
    // stale value would ask for the wrong account or session.
    m_core.withSession([&](CTradeSession& s) {
        s.m_strAccount = info->tradeaccountnumber();
        s.m_nSessionId = info->session_id();
    });
    if (reselect) {
        m_core.dataCenter()->setCurrentAccount(info->tradeaccountnumber());
        hostLoginStatus(bussiness::IAS_LOGGED_IN, QString());
    } else {
        hostLoginStatus(bussiness::IAS_FUTURE_RESET, QString());
    }
    m_asyTask->post([this, sync]() {
        runFuturesSeries({tg::QUERY_BALANCE_REQ, tg::QUERY_POSITION_SUM_REQ, tg::QUERY_ORDER_REQ, tg::QUERY_MATCH_REQ},
                         sync);
    });
}

void CZhongTaiClient::DoStockRefreshAccData(bool sync, bool reselect)
{
    const auto store = m_core.dataCenter() ? m_core.dataCenter()->getCurrentStockAccount() : nullptr;
    const auto info = infoOf(store);
    if (!info || !info->is_login()) {
        return;
    }
    // The stock query builders read the account and session number from here, so both are set
    // before the series is posted. The session number is kept signed, unlike the futures session
    // id.
    m_core.withSession([&](CTradeSession& s) {
        s.m_strStockAccount = info->tradeaccountnumber();
        s.m_nStockSessionNo = static_cast<int64_t>(info->session_id());
    });
    if (reselect) {
        m_core.dataCenter()->setCurrentAccount(info->tradeaccountnumber());
        hostLoginStatus(bussiness::IAS_LOGGED_IN, QString());
    } else {
        hostLoginStatus(bussiness::IAS_STOCK_RESET, QString());
    }
    m_asyTask->post([this, sync]() { runStockSeries(sync); });
}

// ---- series ----

void CZhongTaiClient::pause() const
{
    // Blocks the calling thread, so it belongs on the worker.
    std::this_thread::sleep_for(std::chrono::milliseconds(m_timings.accountSeriesPauseMs));
}

// Sends the queries in the order given, with a pause between them but none before the first: four
// types at the default 200 ms spend 600 ms in pauses. When sync is set, the waits for the answers
// add to that.
void CZhongTaiClient::runFuturesSeries(const std::vector<int>& types, bool sync)
{
    for (size_t i = 0; i < types.size(); ++i) {
        if (i > 0) {
            pause();
        }
        DoReqAccData(types[i], sync, false);
    }
}

// A logged-out account gets three queries with two pauses, 400 ms at the default; a logged-in one
// gets five with four pauses, 800 ms.
void CZhongTaiClient::runStockSeries(bool sync)
{
    DoStockReqAccData(ag::PORTFOLIO_REQ, sync, false);
    pause();
    DoStockReqAccData(ag::CCY_ENQ_REQ, sync, false);
    pause();
    DoStockReqAccData(ag::CLIENT_BALANCE_REQ, sync, false);
    // Checked here: a login that completes during the series adds the order and trade lists.
    const auto store = m_core.dataCenter() ? m_core.dataCenter()->getCurrentStockAccount() : nullptr;
    const auto info = infoOf(store);
    if (info && info->is_login()) {
        pause();
        DoStockReqAccData(ag::CLIENT_ORDER_REQ, sync, false);
        pause();
        DoStockReqAccData(ag::CLIENT_TRADE_REQ, sync, false);
    }
}

// ---- query builders ----

void CZhongTaiClient::DoReqAccData(int type, bool sync, bool showStatus)
{
    reqAccData(type, sync, showStatus, nullptr);
}

// Resolves the type, then leaves sending to sendQuery. An unknown type returns without calling
// "answered".
void CZhongTaiClient::reqAccData(int type, bool sync, bool showStatus, std::function<void()> answered)
{
    const CQuery* query = futuresQueryOf(type);
    if (query == nullptr) {
        return;
    }
    // Only the two balance queries may show the loading status, even when the caller asks for it
    // with another type.
    const bool announce = showStatus && (type == tg::QUERY_BALANCE_REQ || type == tg::QUERY_FREE_BALANCE_REQ);
    const auto replyType = static_cast<tg::TradeMsgType>(query->replyType);
    // The builder captures by reference, which holds because sendQuery runs it before returning.
    // The completion outlives this call and therefore owns its captures; it is given the reply
    // type up front because an error arrives with no reply to read it from.
    sendQuery("/futures", tg::TradeMsgType_Name(static_cast<tg::TradeMsgType>(type)), sync, announce,
              logsBlockingFailure(type, true),
              [&]() -> data::IMessagePtr {
                  const auto [account, session] = m_core.withSession(
                      [](CTradeSession& s) { return std::make_pair(s.m_strAccount, s.m_nSessionId); });
                  return m_core.makeCarrier<tg::TradeMsgCarrier>(type, *query->build(session, account));
              },
              futuresCompletion(replyType, std::move(answered)));
}

void CZhongTaiClient::DoStockReqAccData(int type, bool sync, bool showStatus)
{
    // The current stock account once one is known; the stored one otherwise.
    const auto info = infoOf(m_core.dataCenter() ? m_core.dataCenter()->getCurrentStockAccount() : nullptr);
    if (info && !info->tradeaccountnumber().empty()) {
        m_core.withSession([&](CTradeSession& s) { s.m_strStockAccount = info->tradeaccountnumber(); });
    }
    const CQuery* query = stockQueryOf(type);
    // Nothing goes out for an unknown type or on a link that does not carry stock, though the
    // stored account has been updated by then.
    if (query == nullptr || !m_variation.stockOnLink) {
        return;
    }
    const bool announce = showStatus && (type == ag::PORTFOLIO_REQ || type == ag::IPO_ENQ_REQ);
    sendQuery("/stock", ag::RequestType_Name(static_cast<ag::RequestType>(type)), sync, announce,
              logsBlockingFailure(type, false),
              [&]() -> data::IMessagePtr {
                  const auto [account, session] = m_core.withSession(
                      [](CTradeSession& s) { return std::make_pair(s.m_strStockAccount, s.m_nStockSessionNo); });
                  // The build signature is shared with futures and takes an unsigned session;
                  // stockQuery casts it back to signed.
                  return m_core.makeCarrier<ag::TradeMsgCarrier>(type, *query->build(static_cast<uint64_t>(session), account));
              },
              stockCompletion(static_cast<ag::RequestType>(query->replyType)));
}

// One path for both markets. The non-blocking form hands "dispatch" to the link, which calls it
// with the answer; the blocking form waits and calls it here on the caller's thread. The blocking
// form must not run on a thread that delivers answers, where syncRequest throws at once.
void CZhongTaiClient::sendQuery(const std::string& channel, const std::string& typeName, bool sync, bool announce,
                                bool logBlockingFailure, const std::function<data::IMessagePtr()>& build,
                                const ResponseCallback& dispatch)
{
    try {
        if (announce) {
            hostLoginStatus(bussiness::IAS_LOADING_ACCOUNT, tr("正在加载账号资金数据..."));
        }
        // The sessions the query is built with, not those current when it goes: a login's reply
        // between the two must not make an answer to the older session look like the new one's.
        const CSentSessions built = m_core.withSession(
            [](CTradeSession& s) { return CSentSessions{s.m_nSessionId, s.m_nStockSessionNo}; });
        const data::IMessagePtr carrier = build();
        if (!sync) {
            // The sessions are booked under the carrier's series id, the key by which an answer is
            // matched to its request. The blocking path books none.
            const int64_t id = m_core.emitBooked(channel, carrier, dispatch, [built](CTradeSession& s, uint64_t seriesId) {
                s.m_mapSentSessions[seriesId] = built;
            });
            NLOG_INFO << " id= " << id << " " << typeName << " " << utils::messageToSingleLine(*carrier);
            return;
        }
        data::IMessagePtr reply;
        try {
            reply = syncRequest(channel, carrier);
        } catch (const std::shared_ptr<norva::base::ErrorMsg>& error) {
            // The failure is thrown as a shared_ptr, not as a std::exception, so the outer handler
            // would not catch it. Dispatching it gives blocking and non-blocking failures the same
            // handling.
            if (logBlockingFailure) {
                NLOG_ERR << " " << typeName << " failed " << utils::messageToSingleLine(*error);
            }
            dispatch(nullptr, error, true);
            return;
        }
        // Kept outside the inner try, so that an ErrorMsg thrown while the reply is handled is not
        // mistaken for a failed request and dispatched a second time.
        dispatch(reply, nullptr, true);
    } catch (const std::exception& e) {
        // That query is lost; its series goes on.
        NLOG_ERR << " account query " << typeName << " failed: " << e.what();
        hostLoginStatus(bussiness::IAS_LOGIN_FAILED, tr("加载账号数据失败..."));
    }
}

ResponseCallback CZhongTaiClient::futuresCompletion(tg::TradeMsgType type, std::function<void()> answered)
{
    return [this, type, answered = std::move(answered)](data::IMessagePtr reply, data::IMessagePtr error,
                                                        const bool& first) {
        // The reply is processed before "answered" runs, so a repeat query started from there
        // comes after this answer has been handled. Errors take the same route.
        onRespone(std::move(reply), std::move(error), first, type, nullptr);
        if (answered) {
            answered();
        }
    };
}

// Has no "answered" hook: a coalesced stock fetch counts as finished when its series has run, not
// when each reply arrives.
ResponseCallback CZhongTaiClient::stockCompletion(ag::RequestType type)
{
    return [this, type](data::IMessagePtr reply, data::IMessagePtr error, const bool& first) {
        onStockRespone(std::move(reply), std::move(error), first, type, nullptr);
    };
}

// ---- heartbeat ----

void CZhongTaiClient::onHeartBeat()
{
    // A beat while the link is down is skipped rather than queued or used to reconnect.
    if (!IsConnected()) {
        return;
    }
    // Each market has its own session, so each logged-in one gets its own heartbeat. They are sent
    // without blocking and without a loading status, and no pause is needed between them.
    if (loggedInHere(ETradeMarket::Futures)) {
        DoReqAccData(tg::ACCOUNT_HEARTBEAT_REQ, false, false);
    }
    if (loggedInHere(ETradeMarket::Stock)) {
        DoStockReqAccData(ag::ACCT_HEART_BEATING_REQ, false, false);
    }
}

}  // namespace norva::pylon::zhongtai
