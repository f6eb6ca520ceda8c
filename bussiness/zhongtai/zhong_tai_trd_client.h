#pragma once

// The socket.io trade client: one object serves the user's futures, stock and MT5 accounts over
// the trade gateway. It connects when a request needs the link, gives every carrier its series id
// and reports progress through the signals below (emitted on the thread that runs the emitting
// code; GUI receivers get them queued).

#include <QDate>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ayers_type.pb.h"
#include "mt5_type.pb.h"
#include "trade_type_def.pb.h"

#include "bussiness/services/login_status.h"
#include "bussiness/zhongtai/link_logins.h"
#include "bussiness/zhongtai/trade_client_core.h"
#include "bussiness/zhongtai/trade_futures_orders.h"
#include "bussiness/zhongtai/trade_futures_pushes.h"
#include "bussiness/zhongtai/zhong_tai_sio_client.h"

class QDate;
class QTimer;

namespace norva::base {
class ErrorMsg;
}
namespace norva::trade_gateway {
class TradeMsgCarrier;
class InsertOrderReq;
class FutureOrderInfo;
class ModPassWordReq;
class ResetPassWordReq;
}
namespace norva::ayers_gateway {
class TradeMsgCarrier;
class QryClientOrderSubRsp;
class ChangePasswordReq;
class ResetPasswordReq;
}
namespace norva::mt5 {
class TradeMsgCarrier;
class OrderAddReq;
class PositionRsp;
class QueryOrderRsp;
class ChangePasswordReq;
class ResetPasswordReq;
}
namespace norva::pylon::datacenter {
class CAccountData;
class CAccountInfo;
}

namespace norva::pylon::zhongtai {

class CZhongTaiClient : public CZhongTaiSioClient, public ITradeClientHost, public IFuturesPushClient
{
    Q_OBJECT

public:
    static constexpr const char* kAuthPrefix = "Bearer ";

    // loop: the network engine's pool; the text is not used. Without a data center the one the
    // business center registered with the trade helpers.
    explicit CZhongTaiClient(event_wrap::CEvLoop* loop, const std::string& unused = std::string(),
                             CTradeTimings timings = CTradeTimings(),
                             std::shared_ptr<datacenter::IDataCenter> dataCenter = nullptr,
                             CTradeVariation variation = CTradeVariation());
    ~CZhongTaiClient() override;

    // Any thread.
    void SetUserData(std::shared_ptr<datacenter::CUserData> userData) override;
    // Any thread. Told the account store at a login and at a logout (empty first there).
    void SetQuoteAccountSink(QuoteAccountSink sink) override;

    // Sessions. Caller's thread (the GUI); progress through sigLoginStatus. The password is kept
    // only by the connect continuation, in a holder that wipes it when the continuation goes.
    void DoInitLogin(const std::string& account, const std::string& pwd, const std::string& newPwd);
    void DoLoginReq(const std::string& account, const std::string& pwd, const std::string& newPwd,
                    ResponseCallback callback);
    void DoLogoutReq();
    void DoStockInitLogin(const std::string& account, const std::string& pwd);
    void DoStockLoginReq(const std::string& account, const std::string& pwd, ResponseCallback callback);
    void DoStockLogoutReq();

    // Account data. Fetches are throttled by trade_fund_req_Interva; series run on the worker
    // with a pause between their queries. Any thread.
    void DoFetchAccData(std::string account, bool force);
    void DoStockFetchAccData(std::string account, bool sync, bool force);
    void DoRefreshAccData(bool sync, bool reselect);
    void DoStockRefreshAccData(bool sync, bool reselect);
    // One query of the futures (TradeMsgType) or stock (RequestType) table; other types send nothing.
    void DoReqAccData(int type, bool sync, bool showStatus);
    void DoStockReqAccData(int type, bool sync, bool showStatus);

    // Orders. Caller's thread (the GUI). A placed, modified or cancelled order shows in the pushes;
    // a failure reaches the callback. The futures insert and modify write into the caller's record.
    void DoInsertOrdReq(std::shared_ptr<norva::trade_gateway::InsertOrderReq> order, ResponseCallback callback);
    void DoModOrdReq(std::shared_ptr<norva::trade_gateway::FutureOrderInfo> order,
                     std::shared_ptr<norva::trade_gateway::InsertOrderReq> values, ResponseCallback callback);
    void DoCancelOrdReq(std::shared_ptr<norva::trade_gateway::FutureOrderInfo> order, ResponseCallback callback);
    void DoHisDealOrderReq(const QDate& from, const QDate& to, bool deals);
    // The order record is read with securities values in direct, exchange, order_type, time_codition.
    void DoStockInsertOrdReq(std::shared_ptr<norva::trade_gateway::InsertOrderReq> order, bool extendedHours,
                             ResponseCallback callback);
    void DoStockModOrdReq(std::shared_ptr<norva::ayers_gateway::QryClientOrderSubRsp> order,
                          std::shared_ptr<norva::trade_gateway::InsertOrderReq> values, ResponseCallback callback);
    void DoStockCancelOrdReq(std::shared_ptr<norva::ayers_gateway::QryClientOrderSubRsp> order,
                             ResponseCallback callback);
    void DoStockOrderChargeReq(std::shared_ptr<norva::trade_gateway::InsertOrderReq> order);
    void DoStockHisDealOrderReq(const QDate& from, const QDate& to, bool trades);

    // Passwords and verification. Caller's thread; answers through the password signals and
    // sigLoginStatus. Passwords and codes never reach a log.
    void DoChangeTradePwdReq(std::shared_ptr<norva::trade_gateway::ModPassWordReq> request);
    void DoStockChangeTradePwdReq(std::shared_ptr<norva::ayers_gateway::ChangePasswordReq> request);
    void DoResetFuturePwd(std::shared_ptr<norva::trade_gateway::ResetPassWordReq> request);
    void DoResetPwdReq(std::shared_ptr<norva::ayers_gateway::ResetPasswordReq> request);
    void DoStockUpdatePwdReq();
    void DoVertifiCateReq(const std::string& contact);
    void DoSetVertificateReq(const std::string& code);

    // The completion of every futures and stock request: files the reply in the current account's
    // store or turns it into its signal. The thread that completes the request.
    void onRespone(data::IMessagePtr rsp, data::IMessagePtr error, bool first,
                   norva::trade_gateway::TradeMsgType nType, const ResponseCallback& callback);
    void onStockRespone(data::IMessagePtr rsp, data::IMessagePtr error, bool first,
                        norva::ayers_gateway::RequestType nType, const ResponseCallback& callback);

    // MT5 (forex) accounts on "/mt5", any thread. Answers reach onMt5Respone, the current forex
    // account's store and the signals; the order operations ignore an empty record and send the
    // caller's record as a copy. sync: the answer is handled on the calling thread (asynchronous on
    // a thread that delivers answers).
    void DoMt5InitLogin(const std::string& account, const std::string& pwd);
    void DoMt5LoginReq(const std::string& account, const std::string& pwd, ResponseCallback callback);
    void DoMt5LogoutReq();
    // Throttled by trade_fund_req_Interva unless forced; an empty account is the current one.
    void DoMt5ClientBalanceReq(std::string account, bool sync, bool force);
    void DoMt5OrderAddReq(std::shared_ptr<const norva::mt5::OrderAddReq> order, ResponseCallback callback);
    void DoMt5ClsPosReq(std::shared_ptr<const norva::mt5::PositionRsp> position, ResponseCallback callback);
    void DoMt5DeleteOrdReq(std::shared_ptr<const norva::mt5::QueryOrderRsp> order, ResponseCallback callback);
    void DoMt5ModOrdReq(std::shared_ptr<const norva::mt5::QueryOrderRsp> order, ResponseCallback callback);
    void DoMt5ModPosReq(std::shared_ptr<const norva::mt5::PositionRsp> position, ResponseCallback callback);
    void DoMt5OrderReq(const std::string& account, bool sync);
    void DoMt5DealReq(const std::string& account, bool sync);
    void DoMt5PositionReq(const std::string& account, bool sync);
    void DoMt5HisDealOrderReq(const QDate& from, const QDate& to, bool deals);
    void DoMt5HeartReq();
    // 120 heartbeat, 500 orders, 502 deals, 504 positions, 510 balance (forced); others send nothing.
    void DoMt5ReqAccData(int type, bool sync);
    void DoMt5RefreshAccData(bool sync, bool reselect);
    void DoChangePsw(std::shared_ptr<const norva::mt5::ChangePasswordReq> request, bool sync);
    void DoResetPsw(std::shared_ptr<const norva::mt5::ResetPasswordReq> request, bool sync);
    // The completion of every MT5 request. The thread that completes the request.
    void onMt5Respone(data::IMessagePtr rsp, data::IMessagePtr error, bool first, norva::mt5::RequestType nType,
                      const ResponseCallback& callback);

    // The 45 s account heartbeat (the timer "zhongtaiHeartBeat"): the futures account served by
    // this link and the stock account, each when logged in and the link is up.
    void onHeartBeat();
    // Any thread. "connect", "disconnect", or a carrier of the channel's family; a request while
    // the link is down fails at once on the calling thread with err_id 3.
    void request(const std::string& name, data::IMessagePtr message, std::shared_ptr<net::IResult> result,
                 int64_t* id, int unused) override;
    // Owner thread.
    void Release() override;

    CTradeClientCore& core() { return m_core; }
    const CTradeVariation& variation() const { return m_variation; }

    // ITradeClientHost
    int64_t hostEmit(const std::string& channel, data::IMessagePtr carrier, ResponseCallback callback) override;
    int64_t hostConnect(ResponseCallback callback) override;
    bool hostConnected() const override;
    std::string hostErrorText(int type, const std::string& code) override;
    void hostLoginStatus(bussiness::EInitAccStatus status, const QString& description) override;
    void hostConnectStatus(bussiness::EInitAccStatus status, const QString& description) override;
    void hostOrderNotify(data::IMessagePtr data, data::IMessagePtr error, int type) override;
    void hostForgetRequest(uint64_t seriesId) override;

    // IFuturesPushClient
    void pushFetchFunds(bool force) override;
    void pushQuery(int type) override;
    void pushQueryCoalesced(int type, int delayMs, int gapMs) override;
    void pushLater(int delayMs, std::function<void()> fn) override;

signals:
    void sigConnectStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void sigLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void sigOrderNotify(norva::pylon::data::IMessagePtr data, norva::pylon::data::IMessagePtr error, int nType);
    void sigChangeTradePwdRsp(norva::pylon::data::IMessagePtr data, int nType);
    void sigResetPwdRsp(norva::pylon::data::IMessagePtr data);
    void sigResetPwdErrorRsp(QString description);
    // The same failure with the account whose reset it ends.
    void sigResetPwdAccountErrorRsp(QString account, QString description);
    void sigUpdatePwdErrorRsp(QString description);

protected:
    // Owner thread. Waits for a running job of the worker (an account series) and posts none
    // afterwards. A derived client that overrides the request calls runs it in its destructor:
    // a job still running when only this base is left would call them on a half-destroyed object.
    void stopWork();

    // Socket.io thread: the pushes of each namespace, the serialised carrier.
    virtual void onPushData(const std::string& payload);
    virtual void onStockPushData(const std::string& payload);
    virtual void onMt5PushData(const std::string& payload);

    std::map<std::string, std::string> handshakeHeaders() override;
    // Every logged-in account read again once the rebuilt link is up.
    ResponseCallback rebuildContinuation() override;
    std::shared_ptr<datacenter::IDataCenter> dataCenter() const override { return m_core.dataCenter(); }
    void OnConnected(const std::string& nsp) override;

    // Any thread. Opens the link for a request that needs no login when nothing has opened it;
    // false when it is opening or up already.
    virtual bool openLinkWithoutLogin();
    // Any thread: the link came up; the resets waiting for it are sent.
    void linkCameUp();
    // Any thread: the link went down; the accounts it logged in log in again once it is back.
    void onLinkDropped() override;

    // What a connect continuation does itself on an answer of its connect: called with the error
    // (empty on success) and whether it is the first answer (of a success: the first success).
    // It returns the market it logs in, out or reads itself on a success, None for none.
    using ConnectStep = std::function<ETradeMarket(const data::IMessagePtr& reply, const data::IMessagePtr& error,
                                                   bool first)>;
    // The continuation of every connect of this client: the step, then on each success the link's
    // own work (onLinkUp). Any thread.
    ResponseCallback connectContinuation(ConnectStep step);

private:
    // A connect continuation of a login or logout (defined with the sessions).
    // once: the first answer ends it, also a failed one.
    ResponseCallback futuresLoginContinuation(const std::string& account, const std::string& pwd,
                                              const std::string& newPwd, bool once = false);
    ResponseCallback stockLoginContinuation(const std::string& account, const std::string& pwd);
    // One-shot: acts on its first answer only.
    ResponseCallback logoutContinuation(bool stock);
    // A step that acts on its connect's first answer only, a failure too; what it holds goes then.
    static ConnectStep firstAnswerOnly(std::function<ETradeMarket(const data::IMessagePtr& error)> act);
    // Status 1 with the error's text (securities or futures table); false when it is no ErrorMsg.
    bool reportConnectFailure(const data::IMessagePtr& error, bool securities);
    void sendLogout();
    void sendStockLogout();
    // A success answer of a connect; own is the market its continuation looked after itself, again
    // whether it is a later answer of the same connect. After a loss of the link (or on such a later
    // answer), each account this link had logged in that is still logged in logs in again (a gateway
    // may have ended its session with the link); then, once the first connect has run, the other
    // logged-in accounts of this link are read again.
    void onLinkUp(ETradeMarket own, bool again);
    // Whether the first connect of the client has run (its connect continuations read the other
    // market then).
    bool firstConnectDone() const;
    // The held login of a market sent again; its reply leaves the trader's current account.
    void loginAgain(const CLinkLogins::CLogin& login);
    // The logged-in accounts of this link's markets but those in skip, read again.
    void refetchAfterConnect(const std::vector<ETradeMarket>& skip);
    // Whether the market's current account is this link's and logged in.
    bool loggedInHere(ETradeMarket market) const;
    // The logged-in MT5 account, shown or not, read again whole (positions, orders, deals,
    // balance) on the worker; false when there is none to read.
    bool readMt5Again();
    // The market's account lost its session on this link (the gateway refused it, or the link's
    // login of it after its return): logged out, told dropped, and not logged in again.
    void sessionEnded(ETradeMarket market);
    // A login reply's failure: the held login goes when the gateway refused it; a login of the
    // link's return refused ends the session it stood for.
    void loginFailed(ETradeMarket market, bool relogin, const norva::base::ErrorMsg& error);
    // A fetch's throttle: false when the same account was fetched within the interval; stores
    // the account and the fetch time otherwise, and reports `reset` for another account.
    bool passThrottle(const std::shared_ptr<datacenter::CAccountInfo>& info, std::string account, bool force,
                      std::string CTradeSession::*stored, double CTradeSession::*lastTime,
                      bussiness::EInitAccStatus reset);
    // After a logout reply: the account record logged out, its store selected again and handed
    // to the quote client (an empty store first).
    void settleLogout(const std::shared_ptr<datacenter::CAccountData>& store, const char* logText);
    // DoFetchAccData; answered runs once the balance query it sent is answered. False when it
    // sent no balance query (answered never runs).
    bool fetchFunds(std::string account, bool force, std::function<void()> answered);
    // DoStockFetchAccData; sent runs on the worker once the series' last query went out. False
    // when no series was posted (sent never runs).
    bool stockFetch(std::string account, bool sync, bool force, std::function<void()> sent);
    // A query the pushes ask for (QUERY_BALANCE_REQ: the forced fund fetch), per account: one in
    // flight, and one more after its answer when asked for meanwhile, so the last push is always
    // followed by a fresh answer; delayMs from now and gapMs after the one before at the earliest.
    void queryCoalesced(int type, double delayMs, double gapMs);
    // The stock account's fetch (its series, the order list included) the stock pushes and a lost
    // insert ask for, coalesced the same way per stock account: at once, then one per interval.
    void fetchStockCoalesced();
    static constexpr int kStockFetchQuery = 0;
    // The current account number of the market, empty for none.
    std::string coalescedAccount(bool stock) const;
    void startCoalesced(const CCoalescedKey& key, double delayMs, double gapMs);
    void sendCoalesced(const CCoalescedKey& key, uint64_t ticket, double gapMs);
    void coalescedAnswered(const CCoalescedKey& key, uint64_t ticket, double gapMs);
    void armCoalesced(const CCoalescedKey& key, double waitMs, double gapMs);
    // A query whose answer is overdue (a dropped link keeps it until its time-out) no longer holds
    // the next one back.
    static constexpr double kCoalescedStaleMs = 5000;
    // DoReqAccData; answered, when given, runs after the reply's dispatcher.
    void reqAccData(int type, bool sync, bool showStatus, std::function<void()> answered);
    // The connect completions of the fetches.
    ResponseCallback futuresFetchContinuation();
    ResponseCallback stockFetchContinuation(bool sync);
    // Worker. Queries one after another with the series pause between them.
    void runFuturesSeries(const std::vector<int>& types, bool sync);
    void runStockSeries(bool sync);
    void pause() const;
    // Builds and sends one account query (blocking when sync) and hands its answer to dispatch;
    // a standard exception on the way reports status 17.
    void sendQuery(const std::string& channel, const std::string& typeName, bool sync, bool announce,
                   bool logBlockingFailure, const std::function<data::IMessagePtr()>& build,
                   const ResponseCallback& dispatch);
    ResponseCallback futuresCompletion(norva::trade_gateway::TradeMsgType type, std::function<void()> answered = nullptr);
    ResponseCallback stockCompletion(norva::ayers_gateway::RequestType type);
    // Reply halves of the dispatchers.
    // sent: the sessions the request went out with, when known.
    void onFuturesFailure(const std::shared_ptr<norva::base::ErrorMsg>& error, int nType,
                          const ResponseCallback& callback, const data::IMessagePtr& rsp,
                          const std::optional<CSentSessions>& sent = std::nullopt);
    void onFuturesReply(const norva::trade_gateway::TradeMsgCarrier& carrier, int nType,
                        const ResponseCallback& callback);
    void onFuturesLogin(const norva::trade_gateway::TradeMsgCarrier& carrier, const ResponseCallback& callback);
    void onFuturesLogout(const norva::trade_gateway::TradeMsgCarrier& carrier, const ResponseCallback& callback);
    void futuresOffline();
    void onStockFailure(const std::shared_ptr<norva::base::ErrorMsg>& error, int nType,
                        const ResponseCallback& callback, const data::IMessagePtr& rsp,
                        const std::optional<CSentSessions>& sent = std::nullopt);
    // The sessions a request went out with, forgotten as its answer comes.
    std::optional<CSentSessions> takeSentSessions(uint64_t seriesId);
    // A "not logged in" answer that tells nothing of the session now: the request went out with
    // an older one, or a login of the market awaits its reply.
    bool staleSessionAnswer(const std::optional<CSentSessions>& sent, bool futures, uint64_t seriesId);
    // An insert without an answer: its state is unknown unless its order came meanwhile.
    void insertTimedOut(const std::shared_ptr<norva::base::ErrorMsg>& error, const ResponseCallback& callback,
                        const data::IMessagePtr& rsp, bool futures);
    void onStockReply(const norva::ayers_gateway::TradeMsgCarrier& carrier, int nType,
                      const ResponseCallback& callback);
    void onStockLogin(const norva::ayers_gateway::TradeMsgCarrier& carrier, const ResponseCallback& callback);
    void onStockLogout(const norva::ayers_gateway::TradeMsgCarrier& carrier, const ResponseCallback& callback);
    // An order failure relayed to its caller; true when the series id was an order request's.
    bool relayOrderFailure(const std::shared_ptr<norva::base::ErrorMsg>& error, int nType, int insertType,
                           const ResponseCallback& callback, const data::IMessagePtr& rsp, bool futures);
    void tellQuoteAccount(std::shared_ptr<datacenter::CAccountData> account);
    // Posts job to the worker after delayMs, on a timer of the loop; never once the client goes.
    void postAfter(int delayMs, std::function<void()> job);

    // MT5 halves (zhong_tai_trd_mt5*.cpp).
    ResponseCallback mt5Completion(norva::mt5::RequestType type, ResponseCallback callback = nullptr);
    // One MT5 carrier of inner, its answer to onMt5Respone with callback; the series id, 0 when it
    // was handled blocking. sent: the carrier, for the log.
    int64_t sendMt5(int type, const google::protobuf::Message& inner, bool sync, ResponseCallback callback,
                    data::IMessagePtr* sent = nullptr);
    // callback, after `forget` has undone an order action's bookkeeping when the action failed
    // (a refused cancel must not announce the order's next push as its success).
    ResponseCallback forgetOnFailure(std::function<void(CTradeSession&)> forget, ResponseCallback callback);
    ResponseCallback mt5LoginContinuation(const std::string& account, const std::string& pwd);
    ResponseCallback mt5BalanceContinuation(const std::string& account, bool sync);
    void sendMt5Logout();
    void sendMt5Balance(const std::string& account, bool loggedIn, bool sync);
    void runMt5Series(bool sync);
    void onMt5Failure(std::shared_ptr<norva::base::ErrorMsg> error, int nType, const ResponseCallback& callback,
                      const data::IMessagePtr& rsp);
    void onMt5Reply(const std::shared_ptr<norva::mt5::TradeMsgCarrier>& carrier, int nType,
                    const ResponseCallback& callback);
    void onMt5Login(const norva::mt5::TradeMsgCarrier& carrier, const ResponseCallback& callback);
    void onMt5Logout(const norva::mt5::TradeMsgCarrier& carrier, const ResponseCallback& callback);
    // A push of the current forex account (store); another account's is dropped before anything.
    void onMt5OrderPush(const std::shared_ptr<norva::mt5::TradeMsgCarrier>& carrier, datacenter::CAccountData& store);
    void onMt5TradePush(const std::shared_ptr<norva::mt5::TradeMsgCarrier>& carrier, datacenter::CAccountData& store);
    void onMt5PositionPush(const std::shared_ptr<norva::mt5::TradeMsgCarrier>& carrier,
                           datacenter::CAccountData& store);
    void onMt5DuplicatePush(const norva::mt5::TradeMsgCarrier& carrier, datacenter::CAccountData& store);
    // The current stock account's number replaces m_strStockAccount when it has one.
    void refreshStockAccount();
    // The futures dispatcher as the shared order requests bind it.
    FuturesDispatcher futuresDispatcher();
    // Stock pushes: the pending order actions an order push resolves.
    void resolveStockOrder(const std::shared_ptr<norva::ayers_gateway::TradeMsgCarrier>& carrier,
                           const norva::ayers_gateway::QryClientOrderSubRsp& order);
    int64_t sendStockChangePwd(const norva::ayers_gateway::ChangePasswordReq& request);
    // The current futures account's number (also an empty one) replaces m_strAccount; the result.
    std::string refreshFuturesAccount();

    void sendCarrier(const std::string& channel, data::IMessagePtr message, std::shared_ptr<net::IResult> result,
                     int64_t* id);

    // Resets: sent once the link is up, each once, failed when it stays down; answers matched to
    // their account by series id (zhong_tai_trd_passwords.cpp).
    struct CPendingReset;
    void sendResetWhenLinked(const std::string& account, std::function<int64_t()> send);
    void fireReset(const std::shared_ptr<CPendingReset>& pending);
    // The account of a reset's series id, forgotten with the call; empty when none.
    std::string takeResetAccount(uint64_t seriesId);
    void failReset(const std::string& account, const QString& description);

    std::recursive_mutex m_resetMutex;  // the two below; a send may be answered on its own thread
    std::vector<std::shared_ptr<CPendingReset>> m_vecPendingResets;
    std::map<uint64_t, std::string> m_mapResetAccounts;
    // The link was opened by a reset: the next login still needs its connect continuation.
    std::atomic<bool> m_bLinkWithoutLogin{false};
    // The accounts this link logged in, and whether the link went down since its last connect.
    CLinkLogins m_logins;
    std::atomic<bool> m_bLinkLost{false};

    const CTradeVariation m_variation;
    std::shared_ptr<utils::CAsyTask> m_asyTask;
    CTradeClientCore m_core;
    QTimer* m_pHeartBeatTimer = nullptr;
    mutable std::mutex m_sinkMutex;
    QuoteAccountSink m_quoteAccountSink;
    // Closed by the destructor before the worker goes: a delayed job fired later posts nothing.
    struct CDelayGuard
    {
        std::mutex mutex;
        bool open = true;
    };
    const std::shared_ptr<CDelayGuard> m_delayGuard = std::make_shared<CDelayGuard>();
};

}  // namespace norva::pylon::zhongtai
