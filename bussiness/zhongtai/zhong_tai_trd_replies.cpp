// The futures and stock reply dispatchers of the socket.io trade client: session state, filing in
// the current account's store, and the signals of failures.

#include <optional>

#include "ayers_data.pb.h"
#include "base_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/zhongtai/trade_reply_filing.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "network/engine/asy_task.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::zhongtai {

namespace {

namespace tg = norva::trade_gateway;
namespace ag = norva::ayers_gateway;
using norva::base::ErrorMsg;

// Carried by the errors parseError builds for replies whose bytes do not parse. They pass through
// the same failure handlers as gateway errors, but in the general branch of those handlers only
// the next two ids can end a session.
constexpr uint64_t kParseErrId = 9998;
constexpr uint64_t kNotLoginErrId = 9996;
constexpr uint64_t kSessionErrId = 9997;
constexpr int kAccountStoreSize = 3000;

// An order reply's bytes decide nothing: its pushes do.
bool isFuturesOrderReply(int type)
{
    return type == tg::INSERT_ORDER_RSP || type == tg::CANCEL_ORDER_RSP || type == tg::MOD_ORDER_RSP;
}

// The failure a reply whose data does not parse takes.
std::shared_ptr<ErrorMsg> parseError(uint64_t seriesId, int type)
{
    // The error keeps the series id and type of the reply it stands for, so the failure handlers
    // treat it like one that came from outside. No server message exists, so the text is looked up
    // by id with an empty message.
    auto error = std::make_shared<ErrorMsg>();
    error->set_series_id(seriesId);
    error->set_err_id(kParseErrId);
    error->set_err_type(static_cast<uint64_t>(type));
    error->set_err_msg(tradehelper::getTradeErrorText(false, static_cast<int>(kParseErrId), QString()).toStdString());
    return error;
}

// The reply parsed as T, logged and handed to `use`; bytes that do not parse take `fail`.
template <class T, class Use, class Fail>
void withReply(const std::string& data, int type, const char* name, Use&& use, Fail&& fail)
{
    // Exactly one of `fail` and `use` runs, and it runs before this returns, so callers can pass
    // lambdas that capture their locals by reference. An empty result means the bytes were not a
    // T.
    const auto record = ParsedWhole<T>(data, type);
    if (!record) {
        fail();
        return;
    }
    NLOG_INFO << " " << name << " " << utils::messageToSingleLine(*record);
    use(record);
}

// For replies that matter only in being parsed and logged, such as heartbeats.
const auto kNothing = [](const auto&) {};

template <class T>
int typeIdOf()
{
    return datacenter::recordTypeId<T>();
}

std::shared_ptr<ErrorMsg> copyOf(const std::shared_ptr<ErrorMsg>& error)
{
    // The handlers go on reading err_id, series_id and err_msg after relaying an error, and others
    // may hold the same pointer. A changed type or text therefore goes into a copy, never into the
    // error received.
    return std::make_shared<ErrorMsg>(*error);
}

QString text(const std::shared_ptr<ErrorMsg>& error, bool securities)
{
    // The id selects the user's wording for the chosen market, with the error's own message passed
    // along. The log lines at the end of the failure handlers use the raw error instead.
    return tradehelper::getTradeErrorText(securities, static_cast<int>(error->err_id()),
                                          QString::fromStdString(error->err_msg()));
}

// Clears is_login of a logged-in account record; true when it was set (so a lost session is told
// once however many failures report it).
bool clearLogin(const std::shared_ptr<datacenter::CAccountData>& store)
{
    // Without a store or a record there is no login to lose, so callers see the same false as for
    // an account already offline and tell the host nothing.
    if (!store || !store->getAccountInfo()) {
        return false;
    }
    // The old flag is read in the same callback that clears it. Of two failures reporting one lost
    // session, the first gets true and the second false, so only the first leads to a notice.
    bool was = false;
    store->updateAccountInfo([&was](datacenter::CAccountInfo& info) {
        was = info.is_login();
        info.set_is_login(false);
    });
    return was;
}

// The current store of the market, unless it is another account's: a login of a number the
// data center does not know would otherwise overwrite that account's record.
std::shared_ptr<datacenter::CAccountData> ownStore(std::shared_ptr<datacenter::CAccountData> store,
                                                  const std::string& account)
{
    // A record with no number yet counts as free and its store is returned. For example, if
    // account A is current and the login is for B, the result is null and the caller creates a
    // separate store for B. A null store also gives null.
    const auto info = store ? store->getAccountInfo() : nullptr;
    if (info && !info->tradeaccountnumber().empty() && info->tradeaccountnumber() != account) {
        NLOG_WARN << " login of " << account << " while " << info->tradeaccountnumber()
                  << " is current: its store is left alone";
        return nullptr;
    }
    return store;
}

}  // namespace

void CZhongTaiClient::tellQuoteAccount(std::shared_ptr<datacenter::CAccountData> account)
{
    // The sink is copied under the mutex and called after it is released, so a slow sink does not
    // hold the lock and one that comes back to code taking m_sinkMutex does not deadlock. In
    // exchange, a sink replaced at that moment may still get one last call. A null account is
    // passed on as it is.
    QuoteAccountSink sink;
    {
        std::lock_guard<std::mutex> lock(m_sinkMutex);
        sink = m_quoteAccountSink;
    }
    if (sink) {
        sink(std::move(account));
    }
}

void CZhongTaiClient::settleLogout(const std::shared_ptr<datacenter::CAccountData>& store, const char* logText)
{
    // The sink first gets null and then, once the record shows the logout, the store again. If
    // there is no store or no account record, it stays at null and nothing else changes.
    tellQuoteAccount(nullptr);
    if (!store || !store->getAccountInfo()) {
        return;
    }
    // The session id is zeroed together with the login flag, so the record does not keep a session
    // that has ended. The updated record is returned and supplies the account number and the log
    // line below.
    const auto info = store->updateAccountInfo([](datacenter::CAccountInfo& record) {
        record.set_is_login(false);
        record.set_session_id(0);
    });
    if (const auto center = m_core.dataCenter()) {
        center->setCurrentAccount(info->tradeaccountnumber());
    }
    tellQuoteAccount(store);
    NLOG_INFO << logText << utils::messageToSingleLine(*info);
}

bool CZhongTaiClient::relayOrderFailure(const std::shared_ptr<ErrorMsg>& error, int nType, int insertType,
                                        const ResponseCallback& callback, const data::IMessagePtr& rsp, bool futures)
{
    // Returns true only if the failure belonged to an order request still on record and was told
    // to the callback. Without a callback nothing is looked up, so the request's entry and the
    // pending marks stay as they are.
    if (!callback) {
        return false;
    }
    std::string orderNo;
    // Finding and erasing the entry in one withSession call makes the failure tellable once: a
    // second failure with the same series id finds nothing and returns false. The order number is
    // saved first because erasing the iterator destroys it, and the pending mark is cleared by
    // that number later.
    const bool found = m_core.withSession([&](CTradeSession& s) {
        const auto it = s.m_mapSeriesOrder.find(error->series_id());
        if (it == s.m_mapSeriesOrder.end()) {
            return false;
        }
        orderNo = it->second;
        s.m_mapSeriesOrder.erase(it);
        s.m_setStockInsert.erase(error->series_id());
        return true;
    });
    if (!found) {
        return false;
    }
    // The callback gets the reply type that failed as err_type, whatever the error carried before.
    // It runs between the two withSession calls, not inside one, so it may use the session itself.
    // Only the futures side passes the response object on.
    auto relayed = copyOf(error);
    relayed->set_err_type(static_cast<uint64_t>(nType));
    callback(futures ? rsp : nullptr, relayed, false);
    m_core.withSession([&](CTradeSession& s) {
        // A failed insert releases the market's adding flag, as there is no order number to clear.
        // Any other type, such as a cancel or a change, releases the mark of the order it was
        // aimed at. Both happen only after the callback has returned.
        if (nType == insertType) {
            (futures ? s.m_bOrderAdding : s.m_bStockOrderAdding) = false;
        } else {
            s.m_setPendingOrder.erase(orderNo);
        }
    });
    return true;
}

// ---- futures ----

std::optional<CSentSessions> CZhongTaiClient::takeSentSessions(uint64_t seriesId)
{
    // Returns the session ids recorded when the request was sent, and drops the record. Both
    // response entry points call this for successes as well as failures, so answered requests
    // leave nothing behind in the map. An unknown series id gives nullopt.
    return m_core.withSession([seriesId](CTradeSession& s) -> std::optional<CSentSessions> {
        const auto it = s.m_mapSentSessions.find(seriesId);
        if (it == s.m_mapSentSessions.end()) {
            return std::nullopt;
        }
        const CSentSessions sent = it->second;
        s.m_mapSentSessions.erase(it);
        return sent;
    });
}

bool CZhongTaiClient::staleSessionAnswer(const std::optional<CSentSessions>& sent, bool futures, uint64_t seriesId)
{
    // Decides whether a "not logged in" or session error speaks of the present session. Say a
    // request went out under session 7 and a login has since stored 8: its refusal concerns 7, so
    // it is stale and 8 stays. While a login is pending, every such answer counts as stale. With
    // no record of the sent sessions and no login pending, the answer is taken as current.
    const bool stale = m_core.withSession([&](CTradeSession& s) {
        if (futures ? s.m_bFuturesLoginPending : s.m_bStockLoginPending) {
            return true;  // the login's reply decides
        }
        return sent && (futures ? sent->futures != s.m_nSessionId : sent->stock != s.m_nStockSessionNo);
    });
    if (stale) {
        NLOG_INFO << " id= " << seriesId << (futures ? " futures" : " stock")
                  << " request of an older session refused: the session stays";
    }
    return stale;
}

void CZhongTaiClient::onRespone(data::IMessagePtr rsp, data::IMessagePtr error, bool, tg::TradeMsgType nType,
                                const ResponseCallback& callback)
{
    // An error takes precedence over a response, and if neither cast succeeds nothing happens. The
    // sent-session record is taken before the failure is handled, because the handler needs it to
    // tell an old session's refusal from a current one.
    if (const auto failure = std::dynamic_pointer_cast<ErrorMsg>(error)) {
        onFuturesFailure(failure, nType, callback, rsp, takeSentSessions(failure->series_id()));
    } else if (const auto carrier = std::dynamic_pointer_cast<tg::TradeMsgCarrier>(rsp)) {
        // The returned sessions are not needed for a success; the call only removes the record.
        takeSentSessions(carrier->series_id());
        onFuturesReply(*carrier, nType, callback);
    }
}

void CZhongTaiClient::insertTimedOut(const std::shared_ptr<ErrorMsg>& error, const ResponseCallback& callback,
                                     const data::IMessagePtr& rsp, bool futures)
{
    // An entry with an empty order number marks an insert still waiting for its order. An entry
    // that already has a number is left in place, and so is the rest of the state. Erasing the
    // series from all three containers here keeps a later failure with the same id from being
    // relayed as well.
    const bool waiting = m_core.withSession([&](CTradeSession& s) {
        const auto it = s.m_mapSeriesOrder.find(error->series_id());
        const bool insert = it != s.m_mapSeriesOrder.end() && it->second.empty();
        if (insert) {
            s.m_mapSeriesOrder.erase(it);
            s.m_mapInsertRef.erase(error->series_id());
            s.m_setStockInsert.erase(error->series_id());
        }
        return insert;
    });
    if (!waiting) {
        NLOG_INFO << " id= " << error->series_id() << " insert timed out after its order came: nothing to tell";
        return;
    }
    // The order may well be working (its reply lost with a dropped link): its state is asked for,
    // and its first push still announces it.
    auto unknown = copyOf(error);
    // The caller is told under the insert's reply type but with a text saying that the state is
    // unknown, since a time-out does not prove that the order was refused. The adding flag is not
    // released here, unlike in relayOrderFailure.
    unknown->set_err_type(futures ? static_cast<uint64_t>(tg::INSERT_ORDER_RSP)
                                  : static_cast<uint64_t>(ag::ORDER_ACTION_ADD_RSP));
    unknown->set_err_msg(tr("委托状态未知，请查询委托").toStdString());
    if (callback) {
        callback(futures ? rsp : nullptr, unknown, false);
    }
    // The state is asked for even when there is no callback to tell.
    if (futures) {
        queryCoalesced(tg::QUERY_ORDER_REQ, 0, m_timings.accountRepeatMs);
    } else {
        fetchStockCoalesced();
    }
}

void CZhongTaiClient::onFuturesFailure(const std::shared_ptr<ErrorMsg>& error, int nType,
                                       const ResponseCallback& callback, const data::IMessagePtr& rsp,
                                       const std::optional<CSentSessions>& sent)
{
    const QString reason = text(error, false);
    const bool history = nType == tg::QUERY_HIS_ORDER_RSP || nType == tg::QUERY_HIS_MATCH_RSP;
    if (nType == tg::LOGIN_RSP) {
        // The pending mark and the relogin mark are taken in one step. From here on
        // staleSessionAnswer no longer waits for this login, and the next login starts without an
        // old relogin mark.
        const bool relogin = m_core.withSession([](CTradeSession& s) {
            s.m_bFuturesLoginPending = false;
            return std::exchange(s.m_bFuturesRelogin, false);
        });
        hostLoginStatus(bussiness::IAS_LOGIN_FAILED,
                        (m_variation.asciiLoginFailureText ? tr("登录失败,原因:") : tr("登录失败，原因：")) + reason);
        loginFailed(ETradeMarket::Futures, relogin, *error);
    } else if (nType == tg::LOGOUT_RSP && (error->err_id() != kNotLoginErrId || m_variation.logoutFailureAlways18)) {
        m_core.withSession([](CTradeSession& s) { s.m_bLogoutPending = false; });
        hostLoginStatus(bussiness::IAS_LOGOUT_FAILED, tr("登出失败,原因:") + reason);
    } else if (nType == tg::MOD_PWD_RSP) {
        auto shown = copyOf(error);
        shown->set_err_msg(reason.toStdString());
        Q_EMIT sigChangeTradePwdRsp(shown, nType);
    } else if (nType == tg::VERTIFICATE_CODE_RSP) {
        hostLoginStatus(bussiness::IAS_FUTURE_VERIFY, reason);
    } else if (history && m_variation.historyFailureStatus) {
        hostLoginStatus(bussiness::IAS_QUERY_FAILED, tr("查询失败，原因：") + reason);
    } else if (nType == tg::RESET_PWD_RSP) {
        // Both traces of a reset request are consumed: the account kept under the series id and
        // the general flag. If neither is present, no reset is waiting for an answer and the
        // failure is only logged.
        const std::string account = takeResetAccount(error->series_id());
        const bool flagged = m_core.withSession([](CTradeSession& s) { return std::exchange(s.m_bResetPwd, false); });
        if (!account.empty() || flagged) {
            failReset(account, tr("修改失败,原因:") + QString::fromStdString(error->err_msg()));
        }
    } else {
        // A timed-out insert is kept apart from a definite failure because the order may exist.
        // The results of both calls are ignored on purpose of what follows: the link and session
        // checks apply whether or not an order was waiting.
        if (nType == tg::INSERT_ORDER_RSP && error->err_id() == kTimeoutErrId) {
            insertTimedOut(error, callback, rsp, true);
        } else {
            relayOrderFailure(error, nType, tg::INSERT_ORDER_RSP, callback, rsp, true);
        }
        if (error->err_id() == kLinkLostErrId) {
            hostLoginStatus(bussiness::IAS_LINK_LOST, text(error, true));
        } else if ((error->err_id() == kNotLoginErrId || error->err_id() == kSessionErrId) &&
                   !staleSessionAnswer(sent, true, error->series_id())) {
            sessionEnded(ETradeMarket::Futures);
        }
    }
    NLOG_ERR << " " << error->err_msg() << " id= " << error->series_id();
}

void CZhongTaiClient::loginFailed(ETradeMarket market, bool relogin, const ErrorMsg& error)
{
    // A login that never reached the gateway, or got no answer, tells nothing of the account.
    if (error.err_id() == kTimeoutErrId || error.err_id() == kLinkLostErrId) {
        return;
    }
    if (relogin) {
        sessionEnded(market);
    } else {
        m_logins.forget(market);
    }
}

void CZhongTaiClient::sessionEnded(ETradeMarket market)
{
    // The login is forgotten in every case, even if the account is already shown as offline and no
    // notice follows.
    m_logins.forget(market);
    const auto center = m_core.dataCenter();
    switch (market) {
    case ETradeMarket::Futures:
        futuresOffline();
        break;
    case ETradeMarket::Stock:
        // The variation is tested first, so with stockOnLink off the record's login flag is not
        // touched at all. With it on, clearLogin lets the two notices out only for the first
        // failure of a session. The Mt5 case works the same way with its own flag and store.
        if (m_variation.stockOnLink && clearLogin(center ? center->getCurrentStockAccount() : nullptr)) {
            hostLoginStatus(bussiness::IAS_STOCK_RESET, QString());
            hostConnectStatus(bussiness::IAS_STOCK_DROPPED, tr("您的证券交易账号已掉线，请重新登录！"));
        }
        break;
    case ETradeMarket::Mt5:
        if (m_variation.mt5OnLink && clearLogin(center ? center->getCurrentFxAccount() : nullptr)) {
            hostLoginStatus(bussiness::IAS_FX_RESET, QString());
            hostConnectStatus(bussiness::IAS_FX_DROPPED, tr("您的外汇交易账号已掉线，请重新登录！"));
        }
        break;
    case ETradeMarket::None:
        break;
    }
}

void CZhongTaiClient::futuresOffline()
{
    const auto store = m_core.dataCenter() ? m_core.dataCenter()->getCurrentFutureAccount() : nullptr;
    // Another link's account: its session is not this link's to end.
    const auto served = store ? store->getAccountInfo() : nullptr;
    if (!served || !m_variation.servesFutures(*served)) {
        return;
    }
    const QString notice = tr("您的期货交易账号已掉线，请重新登录！");
    // The variation decides what a host sees if it reads the record while handling the reset
    // status: still logged in when told before clearing, logged out otherwise. Both ways return
    // early for an account that is already offline, so the dropped notice below is not repeated.
    if (m_variation.offlineToldBeforeClearing) {
        const auto info = store ? store->getAccountInfo() : nullptr;
        if (!info || !info->is_login()) {
            return;
        }
        hostLoginStatus(bussiness::IAS_FUTURE_RESET, QString());
        clearLogin(store);
    } else {
        if (!clearLogin(store)) {
            return;
        }
        hostLoginStatus(bussiness::IAS_FUTURE_RESET, QString());
    }
    hostConnectStatus(bussiness::IAS_FUTURE_DROPPED, notice);
    NLOG_INFO << " IAC_FUTURE_DISCONNECT " << notice.toStdString();
}

void CZhongTaiClient::onFuturesReply(const tg::TradeMsgCarrier& carrier, int nType, const ResponseCallback& callback)
{
    if (nType == tg::LOGIN_RSP) {
        onFuturesLogin(carrier, callback);
        return;
    }
    // Login and logout are handled before the store lookup below, because a login may be what
    // creates the store and a logout must clear the session even without one.
    if (nType == tg::LOGOUT_RSP) {
        onFuturesLogout(carrier, callback);
        return;
    }
    if (isFuturesOrderReply(nType)) {
        // Answered: neither its time-out nor its order's push is to end it any more.
        m_core.withSession([&](CTradeSession& s) {
            s.m_mapSeriesOrder.erase(carrier.series_id());
            s.m_mapInsertRef.erase(carrier.series_id());
        });
    }
    // Also ahead of the store lookup, since a password reset can be answered while no futures
    // account is current, and the lookup would then drop the reply.
    if (nType == tg::RESET_PWD_RSP) {
        takeResetAccount(carrier.series_id());
        // The reset dialogs read the securities record, whose first two fields are the same.
        withReply<ag::ResetPasswordRsp>(
            carrier.data(), nType, "RESET_PWD_RSP", [&](const auto& record) { Q_EMIT sigResetPwdRsp(record); },
            [&]() { onFuturesFailure(parseError(carrier.series_id(), nType), nType, callback, nullptr); });
        return;
    }
    const auto store = m_core.dataCenter() ? m_core.dataCenter()->getCurrentFutureAccount() : nullptr;
    if (!store) {
        return;
    }
    // Data replies are filed in whichever futures account is current now. Three outcomes follow: a
    // filed reply is finished, one that does not parse becomes a failure unless it answers an
    // order request, and only a type the filing does not know reaches the switch below.
    const EFiling filing = FileFuturesReply(m_core, *store, nType, carrier.data(), carrier.series_id());
    if (filing == EFiling::ParseError && !isFuturesOrderReply(nType)) {
        onFuturesFailure(parseError(carrier.series_id(), nType), nType, callback, nullptr);
    }
    if (filing != EFiling::NotFiled) {
        return;
    }
    const auto fail = [&]() { onFuturesFailure(parseError(carrier.series_id(), nType), nType, callback, nullptr); };
    const std::string& data = carrier.data();
    switch (nType) {
    case tg::ACCOUNT_HEARTBEAT_RSP:
        withReply<tg::AccountHearBeatRsp>(data, nType, "ACCOUNT_HEARTBEAT_RSP", kNothing, fail);
        break;
    case tg::MOD_PWD_RSP:
        withReply<tg::ModPassWordRsp>(data, nType, "MOD_PWD_RSP",
                                      [&](const auto& record) { Q_EMIT sigChangeTradePwdRsp(record, nType); }, fail);
        break;
    case tg::VERTIFICATE_CODE_RSP:
        // The payload's own code tells a refused code (the carrier's is 0 on every reply here).
        withReply<tg::VertificateCodeRsp>(
            data, nType, "VERTIFICATE_CODE_RSP",
            [&](const auto& record) {
                // The same status serves both results: an empty text means the code was accepted,
                // any other text is the reason for the refusal.
                hostLoginStatus(bussiness::IAS_FUTURE_VERIFY,
                                record->ret().code() != 0
                                    ? tradehelper::getTradeErrorText(false, record->ret().code(),
                                                                     QString::fromStdString(record->ret().msg()))
                                    : QString());
            },
            fail);
        break;
    case tg::RESET_PWD_RSP:
        // The reset dialogs read the securities record, whose first two fields are the same.
        withReply<ag::ResetPasswordRsp>(data, nType, "RESET_PWD_RSP",
                                        [&](const auto& record) { Q_EMIT sigResetPwdRsp(record); }, fail);
        break;
    default:
        break;
    }
}

void CZhongTaiClient::onFuturesLogin(const tg::TradeMsgCarrier& carrier, const ResponseCallback& callback)
{
    const auto login = ParsedWhole<tg::UsrLoginRsp>(carrier.data(), tg::LOGIN_RSP);
    if (!login) {
        // A truncated reply must not log the account in without a session.
        onFuturesFailure(parseError(carrier.series_id(), tg::LOGIN_RSP), tg::LOGIN_RSP, callback, nullptr);
        return;
    }
    // A reply can parse and still refuse the login through its code. It then goes through the same
    // session and record updates, but is_login is not set, the host gets the verification status
    // with the reason, and no account data is requested.
    const bool accepted = login->ret().code() == 0;
    if (accepted) {
        hostLoginStatus(bussiness::IAS_LOADING_ACCOUNT, tr("登录成功,正在初始化账号数据..."));
    }
    const bool relogin = m_core.withSession([&](CTradeSession& s) {
        s.m_strAccount = login->account();
        s.m_nSessionId = login->session_id();
        s.m_bFuturesLoginPending = false;
        return std::exchange(s.m_bFuturesRelogin, false);
    });
    // The copy exists to keep the session id out of the log.
    tg::UsrLoginRsp shown(*login);
    shown.clear_session_id();
    NLOG_INFO << " LOGIN_RSP " << utils::messageToSingleLine(shown);
    const auto center = m_core.dataCenter();
    if (!center) {
        return;
    }
    // The current account has to be set before ownStore reads it back below. A relogin sets only
    // the current futures account, while a first login goes through the general setter.
    if (relogin) {
        center->setCurrentFutureAccount(login->account());
    } else {
        center->setCurrentAccount(login->account());
    }
    // Null here means that no futures store is current, or that the current one belongs to another
    // account. The sink is told either way, so on null it lets go of the account it had.
    auto store = ownStore(center->getCurrentFutureAccount(), login->account());
    tellQuoteAccount(store);
    if (store) {
        store->setData(datacenter::recordTypeId<tg::UsrLoginRsp>(), login->account(), login);
    } else {
        // Registered only: it becomes current when some other party selects it.
        store = std::make_shared<datacenter::CAccountData>(kAccountStoreSize);
        center->addAccount(login->account(), store);
    }
    // Must be read before the update, after which a record exists. The account types are filled in
    // only for a new record, so those of an account already known are kept.
    const bool fresh = !store->getAccountInfo();
    store->updateAccountInfo([&](datacenter::CAccountInfo& info) {
        if (fresh) {
            info.set_tradeaccounttype("FUTURES_MARGIN");
            info.set_type("FUTURES");
        }
        info.set_tradeaccountnumber(login->account());
        info.set_session_id(login->session_id());
        info.mutable_future()->set_is_oms_account(m_variation.omsAccountFromReply ? login->is_oms_account() : true);
        if (accepted) {
            info.set_is_login(true);
        }
    });
    if (!accepted) {
        hostLoginStatus(bussiness::IAS_FUTURE_VERIFY,
                        tradehelper::getTradeErrorText(false, login->ret().code(),
                                                       QString::fromStdString(login->ret().msg())));
        return;
    }
    hostLoginStatus(bussiness::IAS_LOGGED_IN, tr("登录成功..."));
    // The queries are posted so that the pauses between them do not hold up the handling of this
    // reply. The task captures this, so the client must still exist when it runs.
    m_asyTask->post([this]() {
        DoReqAccData(tg::QUERY_POSITION_SUM_REQ, false, false);
        pause();
        DoReqAccData(tg::QUERY_ORDER_REQ, false, false);
        pause();
        DoReqAccData(tg::QUERY_MATCH_REQ, false, false);
        pause();
        DoReqAccData(tg::QUERY_BALANCE_REQ, false, true);
    });
}

void CZhongTaiClient::onFuturesLogout(const tg::TradeMsgCarrier& carrier, const ResponseCallback& callback)
{
    // An unreadable logout reply changes no session state here; it goes to the failure handler and
    // is shown as a failed logout.
    if (!ParsedWhole<tg::UsrLogoutRsp>(carrier.data(), tg::LOGOUT_RSP)) {
        onFuturesFailure(parseError(carrier.series_id(), tg::LOGOUT_RSP), tg::LOGOUT_RSP, callback, nullptr);
        return;
    }
    m_core.withSession([](CTradeSession& s) { s.m_bLogoutPending = false; });
    // The store is settled and the session fields are cleared before the host hears of the logout,
    // so a host that reads either on the status finds the account already out.
    settleLogout(m_core.dataCenter() ? m_core.dataCenter()->getCurrentFutureAccount() : nullptr, " LOGOUT_RSP ");
    m_core.withSession([](CTradeSession& s) {
        s.m_strAccount.clear();
        s.m_nSessionId = 0;
    });
    hostLoginStatus(bussiness::IAS_FUTURE_RESET, QString());
    hostLoginStatus(bussiness::IAS_FUTURE_LOGGED_OUT, tr("登出成功"));
}

// ---- stock ----

void CZhongTaiClient::onStockRespone(data::IMessagePtr rsp, data::IMessagePtr error, bool, ag::RequestType nType,
                                     const ResponseCallback& callback)
{
    // Works as onRespone does, with the stock gateway's own carrier type.
    if (const auto failure = std::dynamic_pointer_cast<ErrorMsg>(error)) {
        onStockFailure(failure, nType, callback, rsp, takeSentSessions(failure->series_id()));
    } else if (const auto carrier = std::dynamic_pointer_cast<ag::TradeMsgCarrier>(rsp)) {
        takeSentSessions(carrier->series_id());
        onStockReply(*carrier, nType, callback);
    }
}

void CZhongTaiClient::onStockFailure(const std::shared_ptr<ErrorMsg>& error, int nType,
                                     const ResponseCallback& callback, const data::IMessagePtr& rsp,
                                     const std::optional<CSentSessions>& sent)
{
    const QString reason = text(error, true);
    if (nType == ag::CLIENT_AUTH_RSP) {
        // Taken in one step as for futures, but on the stock marks, so a futures login in progress
        // is not disturbed.
        const bool relogin = m_core.withSession([](CTradeSession& s) {
            s.m_bStockLoginPending = false;
            return std::exchange(s.m_bStockRelogin, false);
        });
        QString description = tr("登录失败，原因：") + reason;
        // The error code is put in front with a # so that the receiver can recognise this case:
        // the text becomes "Error.InactiveUserLogin#" followed by the usual failure text. Changing
        // the prefix or the separator changes what the receiver has to match.
        if (error->ayers_errcode() == "Error.InactiveUserLogin") {
            description = QStringLiteral("Error.InactiveUserLogin#") + description;
        }
        hostLoginStatus(bussiness::IAS_LOGIN_FAILED, description);
        loginFailed(ETradeMarket::Stock, relogin, *error);
    } else if (nType == ag::CLIENT_LOGOUT_RSP && error->err_id() != kNotLoginErrId) {
        hostLoginStatus(bussiness::IAS_LOGOUT_FAILED, tr("登出失败,原因:") + reason);
    } else if (nType == ag::RESET_PWD_RSP) {
        const std::string account = takeResetAccount(error->series_id());
        const bool flagged = m_core.withSession([](CTradeSession& s) { return std::exchange(s.m_bResetPwd, false); });
        if (!account.empty() || flagged) {
            failReset(account, tr("修改失败,原因:") + reason);
        }
    } else if (nType == ag::CHG_PWD_RSP) {
        // Only the gateway's code 3 means a wrong old password; the client's own 3 (err_type 0)
        // is a lost link and keeps its text.
        auto shown = copyOf(error);
        if (error->err_id() == kLinkLostErrId && error->err_type() != 0) {
            shown->set_err_msg(tr("原始密码错误").toStdString());
        }
        Q_EMIT sigChangeTradePwdRsp(shown, nType);
    } else if (nType == ag::UPDATE_PWD_DATE_RSP) {
        // Passes on the gateway's own message, not the translated reason used by the other
        // branches.
        Q_EMIT sigUpdatePwdErrorRsp(QString::fromStdString(error->err_msg()));
    } else if (nType == ag::MULTI_ORDER_RSP || nType == ag::MULTI_TRADE_RSP) {
        hostLoginStatus(bussiness::IAS_QUERY_FAILED, tr("查询失败,原因:") + reason);
    } else {
        // As for futures, a timed-out insert goes to the unknown-state path and every other
        // failure to the relay, and then the link and session checks run in both cases.
        if (nType == ag::ORDER_ACTION_ADD_RSP && error->err_id() == kTimeoutErrId) {
            insertTimedOut(error, callback, rsp, false);
        } else {
            relayOrderFailure(error, nType, ag::ORDER_ACTION_ADD_RSP, callback, rsp, false);
        }
        if (error->err_id() == kLinkLostErrId) {
            hostLoginStatus(bussiness::IAS_LINK_LOST, reason);
        } else if ((error->err_id() == kNotLoginErrId || error->err_id() == kSessionErrId) &&
                   !staleSessionAnswer(sent, false, error->series_id())) {
            sessionEnded(ETradeMarket::Stock);
        }
    }
    NLOG_ERR << " " << utils::messageToSingleLine(*error) << " type " << nType;
}

void CZhongTaiClient::onStockReply(const ag::TradeMsgCarrier& carrier, int nType, const ResponseCallback& callback)
{
    if (nType == ag::CLIENT_AUTH_RSP) {
        onStockLogin(carrier, callback);
        return;
    }
    if (nType == ag::CLIENT_LOGOUT_RSP) {
        onStockLogout(carrier, callback);
        return;
    }
    // Handled before the store lookup, so that a reset is answered even when no stock account is
    // current.
    if (nType == ag::RESET_PWD_RSP) {
        takeResetAccount(carrier.series_id());
        withReply<ag::ResetPasswordRsp>(
            carrier.data(), nType, "RESET_PWD_RSP", [&](const auto& record) { Q_EMIT sigResetPwdRsp(record); },
            [&]() { onStockFailure(parseError(carrier.series_id(), nType), nType, callback, nullptr); });
        return;
    }
    if (nType == ag::ORDER_ACTION_ADD_RSP) {
        // Answered: neither its time-out nor a later order's push is to end it any more.
        m_core.withSession([&](CTradeSession& s) {
            s.m_mapSeriesOrder.erase(carrier.series_id());
            s.m_setStockInsert.erase(carrier.series_id());
        });
    }
    const auto store = m_core.dataCenter() ? m_core.dataCenter()->getCurrentStockAccount() : nullptr;
    if (!store) {
        return;
    }
    // Captures by reference, which holds because it is called only while this method runs, either
    // directly or through withReply.
    const auto fail = [&]() { onStockFailure(parseError(carrier.series_id(), nType), nType, callback, nullptr); };
    const EFiling filing = FileStockReply(*store, nType, carrier.data());
    // A reply that does not parse is reported here and then leaves through the next check, since
    // ParseError is not NotFiled either.
    if (filing == EFiling::ParseError) {
        fail();
    }
    if (filing != EFiling::NotFiled) {
        return;
    }
    const std::string& data = carrier.data();
    switch (nType) {
    case ag::ACCT_HEART_BEATING_RSP:
        withReply<ag::AccountHearBeatRsp>(data, nType, "ACCT_HEART_BEATING_RSP", kNothing, fail);
        break;
    case ag::CHG_PWD_RSP:
        withReply<ag::ChangePasswordRsp>(data, nType, "CHG_PWD_RSP",
                                         [&](const auto& record) { Q_EMIT sigChangeTradePwdRsp(record, nType); }, fail);
        break;
    case ag::RESET_PWD_RSP:
        withReply<ag::ResetPasswordRsp>(data, nType, "RESET_PWD_RSP",
                                        [&](const auto& record) { Q_EMIT sigResetPwdRsp(record); }, fail);
        break;
    case ag::UPDATE_PWD_DATE_RSP:
        withReply<ag::UpdatePasswordDateRsp>(
            data, nType, "UPDATE_PWD_DATE_RSP",
            [&](const auto&) {
                const auto info = store->getAccountInfo();
                const std::string key = info ? info->tradeaccountnumber() : std::string();
                // The user kept the password: no more reminder, and no forced change either.
                if (store->getDataAs<ag::ClientAuthRsp>(typeIdOf<ag::ClientAuthRsp>(), key)) {
                    store->updateDataAs<ag::ClientAuthRsp>(key,
                                                           [](ag::ClientAuthRsp& auth) { auth.set_alert_change_pwd(false); });
                }
            },
            fail);
        break;
    case ag::ORDER_ACTION_ADD_RSP:
    case ag::ORDER_ACTION_CANCEL_RSP:
    case ag::ORDER_ACTION_UPDATE_RSP:
    case ag::IPO_ADD_RSP:
    case ag::IPO_CANCEL_RSP:
        // The order's pushes decide; a reply that does not parse stops here.
        withReply<ag::OrderActionRsp>(data, nType, ag::RequestType_Name(static_cast<ag::RequestType>(nType)).c_str(),
                                      kNothing, [] {});
        break;
    case ag::PORTFOLIO_HOLD_RSP:
        withReply<ag::PortfolioRsp>(data, nType, "PORTFOLIO_HOLD_RSP", kNothing, fail);
        break;
    default:
        // Only the type and length are logged, as the bytes have no known layout here.
        NLOG_WARN << " stock reply not handled, type " << nType << " length "
                  << static_cast<uint64_t>(data.size());
        break;
    }
}

void CZhongTaiClient::onStockLogin(const ag::TradeMsgCarrier& carrier, const ResponseCallback& callback)
{
    // This reply has no result code that is checked: once it parses, the login counts as
    // successful. Refusals arrive as errors and are handled in onStockFailure.
    const auto login = ParsedWhole<ag::ClientAuthRsp>(carrier.data(), ag::CLIENT_AUTH_RSP);
    if (!login) {
        onStockFailure(parseError(carrier.series_id(), ag::CLIENT_AUTH_RSP), ag::CLIENT_AUTH_RSP, callback, nullptr);
        return;
    }
    hostLoginStatus(bussiness::IAS_LOADING_ACCOUNT, tr("登录成功,正在初始化账号数据..."));
    const bool relogin = m_core.withSession([&](CTradeSession& s) {
        s.m_strStockAccount = login->client_acc_code();
        s.m_nStockSessionNo = login->session_no();
        s.m_bStockLoginPending = false;
        return std::exchange(s.m_bStockRelogin, false);
    });
    const auto center = m_core.dataCenter();
    if (!center) {
        return;
    }
    // Same order as for futures: select the account first, then read the current store back
    // through ownStore.
    if (relogin) {
        center->setCurrentStockAccount(login->client_acc_code());
    } else {
        center->setCurrentAccount(login->client_acc_code());
    }
    auto store = ownStore(center->getCurrentStockAccount(), login->client_acc_code());
    // A newly created store goes through the same steps below as a known one, so it also gets the
    // login record and is passed to the sink.
    if (!store) {
        store = std::make_shared<datacenter::CAccountData>(kAccountStoreSize);
        center->addAccount(login->client_acc_code(), store);
    }
    const bool fresh = !store->getAccountInfo();
    store->updateAccountInfo([&](datacenter::CAccountInfo& info) {
        if (fresh) {
            info.set_tradeaccounttype("STOCK_OPTIONS_CASH");
            info.set_type("STOCK");
        }
        info.set_tradeaccountnumber(login->client_acc_code());
        info.set_session_id(static_cast<uint64_t>(login->session_no()));
        info.set_is_login(true);
    });
    // The sink is told after the number, session and login flag are in the record, so it does not
    // receive a store without them.
    tellQuoteAccount(store);
    store->setData(datacenter::recordTypeId<ag::ClientAuthRsp>(), login->client_acc_code(), login);
    NLOG_INFO << " CLIENT_AUTH_RSP " << login->client_acc_code();
    hostLoginStatus(bussiness::IAS_LOGGED_IN, tr("登录成功..."));
    // Requests orders, then trades, then the portfolio, with a pause between each, from a task
    // that needs the client to be alive.
    m_asyTask->post([this]() {
        DoStockReqAccData(ag::CLIENT_ORDER_REQ, false, false);
        pause();
        DoStockReqAccData(ag::CLIENT_TRADE_REQ, false, false);
        pause();
        DoStockReqAccData(ag::PORTFOLIO_REQ, false, true);
    });
}

void CZhongTaiClient::onStockLogout(const ag::TradeMsgCarrier& carrier, const ResponseCallback& callback)
{
    if (!ParsedWhole<ag::ClientLogoutRsp>(carrier.data(), ag::CLIENT_LOGOUT_RSP)) {
        onStockFailure(parseError(carrier.series_id(), ag::CLIENT_LOGOUT_RSP), ag::CLIENT_LOGOUT_RSP, callback, nullptr);
        return;
    }
    // Settles the store first, then clears the session, then tells the host, in the same order as
    // the futures logout. With no current stock account the session is still cleared and both
    // statuses are still sent.
    settleLogout(m_core.dataCenter() ? m_core.dataCenter()->getCurrentStockAccount() : nullptr, " CLIENT_LOGOUT_RSP ");
    m_core.withSession([](CTradeSession& s) {
        s.m_strStockAccount.clear();
        s.m_nStockSessionNo = 0;
    });
    hostLoginStatus(bussiness::IAS_STOCK_RESET, QString());
    hostLoginStatus(bussiness::IAS_STOCK_LOGGED_OUT, tr("登出成功"));
}

}  // namespace norva::pylon::zhongtai
