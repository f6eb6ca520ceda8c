// The MT5 reply and push dispatchers of the socket.io trade client: session state, filing in the
// current forex account's store, order bookkeeping and the notices.

#include <functional>
#include <set>
#include <vector>

#include "base_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/mt5_error_text.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/zhongtai/mt5_carrier_text.h"
#include "bussiness/zhongtai/trade_reply_filing.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "mt5_msg.pb.h"
#include "network/engine/asy_task.h"

namespace norva::pylon::zhongtai {

namespace {

namespace mt5 = norva::mt5;
using norva::base::ErrorMsg;

// parseError puts this id on a reply whose bytes do not parse. With err_type 0 such an error
// counts as the client's own, so reasonOf reads it through the general table and not the MT5 one.
constexpr uint64_t kParseErrId = 9998;
// Either this id or kSessionErrId in a failed reply ends the MT5 session, unless a relogin is
// under way. This one also keeps a failed logout from showing its own status.
constexpr uint64_t kSystemErrId = 9996;
constexpr uint64_t kSessionErrId = 9997;
constexpr int kAccountStoreSize = 3000;

// The store files by this id together with a key, so an order and a position with the same ticket
// number, say 55, do not replace each other.
template <class T>
int typeIdOf()
{
    return datacenter::recordTypeId<T>();
}

template <class T>
void file(datacenter::CDataSub& store, const std::string& key, std::shared_ptr<T> record)
{
    store.setData(typeIdOf<T>(), key, std::move(record));
}

// A local failure (err_type 0) for a reply whose data does not parse.
std::shared_ptr<ErrorMsg> parseError(uint64_t seriesId)
{
    auto error = std::make_shared<ErrorMsg>();
    error->set_series_id(seriesId);
    error->set_err_id(kParseErrId);
    error->set_err_msg(
        tradehelper::getTradeErrorText(true, static_cast<int>(kParseErrId), QString()).toStdString());
    return error;
}

// The gateway's codes (err_type its reply's type) read by the MT5 table; the client's own errors
// (err_type 0: time-out, lost link, unreadable reply) keep their ids' texts.
QString reasonOf(const ErrorMsg& error)
{
    const auto code = static_cast<int>(error.err_id());
    const QString text = QString::fromStdString(error.err_msg());
    return error.err_type() == 0 ? tradehelper::getTradeErrorText(true, code, text)
                                 : tradehelper::getMt5TradeErrorText(code, text);
}

// Empty when there is no store or no account info yet. onMt5Login takes the empty text to mean
// that the current store belongs to no account so far.
std::string ownNumber(datacenter::CAccountData* store)
{
    const auto info = store != nullptr ? store->getAccountInfo() : nullptr;
    return info ? info->tradeaccountnumber() : std::string();
}

// The whole reply handed to use, or fail when its bytes do not parse.
template <class T, class Fail, class Use>
void withParsed(const std::string& data, int type, Fail&& fail, Use&& use)
{
    // Exactly one of the two handlers runs, and before this returns, so the lambdas passed in may
    // hold references to the caller's locals.
    if (const auto reply = ParsedWhole<T>(data, type)) {
        use(reply);
    } else {
        fail();
    }
}

std::string byOrder(const mt5::QueryOrderRsp& order)
{
    return std::to_string(order.order());
}
// A deal's own ticket: the fills of one order, and the deals of no order, stay apart.
std::string byDeal(const mt5::ClientTradeRsp& deal)
{
    return std::to_string(deal.deal());
}
std::string byPosition(const mt5::PositionRsp& position)
{
    return std::to_string(position.position());
}

// A copy of each record, last to first, under its key; appended to `reversed` in that order.
template <class Element, class Key>
void fileLastToFirst(datacenter::CDataSub& store, const google::protobuf::RepeatedPtrField<Element>& records,
                     Key&& key, google::protobuf::RepeatedPtrField<Element>* reversed = nullptr)
{
    // Records A, B, C are filed as C, B, A, and `reversed` ends up holding C, B, A. If two records
    // share a key, the one nearer the front of the list is filed last.
    for (int k = records.size() - 1; k >= 0; --k) {
        const Element& record = records.Get(k);
        file(store, key(record), std::make_shared<Element>(record));
        if (reversed != nullptr) {
            *reversed->Add() = record;
        }
    }
}

// A whole list: a copy of each record, last to first, under its key; a stored record of the type
// that the list lacks leaves the store, and `gone` of it, when it gives one, is published.
template <class Element, class Key>
void replaceLastToFirst(datacenter::CDataSub& store,
                        const google::protobuf::RepeatedPtrField<Element>& records, Key&& key,
                        const std::function<datacenter::Record(const datacenter::Record&)>& gone)
{
    // The list is gathered completely before the store is touched, because only the full set of
    // keys shows which stored records are missing from it. Passing a part of a list here would
    // drop the records of the other part.
    std::vector<std::pair<std::string, datacenter::Record>> listed;
    for (int k = records.size() - 1; k >= 0; --k) {
        const Element& record = records.Get(k);
        listed.emplace_back(key(record), std::make_shared<Element>(record));
    }
    store.replaceData(typeIdOf<Element>(), listed, gone);
}

// A history list, under the account's own number, which it names.
template <class List>
void fileHistory(datacenter::CAccountData& store, const std::shared_ptr<List>& list)
{
    // The number comes from the store and not from the reply, so an empty list made for a refused
    // query is filed under the same key as a real one. Order and trade histories share that key
    // and are told apart by their type id.
    const std::string own = ownNumber(&store);
    list->set_client_acc_code(own);
    file(store, own, list);
}

// Result codes of a done or accepted order action.
bool isDone(int code)
{
    // A partly done request counts as done. A requote is not in the set, so onMt5Reply gets to
    // handle it apart from the plain refusals.
    static const std::set<int> kDone = {mt5::MT_RET_OK,
                                        mt5::MT_RET_OK_NONE,
                                        mt5::MT_RET_REQUEST_ACCEPTED,
                                        mt5::MT_RET_REQUEST_PROCESS,
                                        mt5::MT_RET_REQUEST_DONE,
                                        mt5::MT_RET_REQUEST_DONE_PARTIAL};
    return kDone.count(code) > 0;
}

// The copy of a closed position that tells the pages to drop its row: its side reversed, and no
// volume, so that a reader holding no row for it never shows it as a position of the other side.
std::shared_ptr<mt5::PositionRsp> closedCopy(const mt5::PositionRsp& position)
{
    // Works on a copy because the position passed in may be a record the store still holds. A BUY
    // with volume 100 and profit 25 becomes a SELL with volume 0 and profit 0; a position of any
    // other action becomes a BUY. The ticket stays, so the copy has the same key as the row it
    // ends.
    auto copy = std::make_shared<mt5::PositionRsp>(position);
    copy->set_action(position.action() == mt5::POSITION_BUY ? mt5::POSITION_SELL : mt5::POSITION_BUY);
    copy->set_volume(0);
    copy->set_profit(0);
    return copy;
}

// Published reversed, then gone from the store: no later reader sees it open.
void endPosition(datacenter::CDataSub& store, const mt5::PositionRsp& position)
{
    // The order matters: the reversed copy is filed while the key still exists, and only then
    // removed. Removing alone would leave the last filed record for this ticket showing the
    // position as open.
    const std::string key = byPosition(position);
    auto copy = closedCopy(position);
    file(store, key, copy);
    store.removeData(typeIdOf<mt5::PositionRsp>(), key, copy);
}

}  // namespace

void CZhongTaiClient::onMt5Respone(data::IMessagePtr rsp, data::IMessagePtr error, bool,
                                   mt5::RequestType nType, const ResponseCallback& callback)
{
    NLOG_DEBUG << " type:" << mt5::RequestType_Name(nType);
    // The error is looked at first, so a reply that comes with one is treated as failed and its
    // data is not read here. If neither cast succeeds, nothing happens and the callback is not
    // run.
    if (const auto failure = std::dynamic_pointer_cast<ErrorMsg>(error)) {
        // A copy: the shared record may be read elsewhere while its text changes here.
        onMt5Failure(std::make_shared<ErrorMsg>(*failure), nType, callback, rsp);
    } else if (const auto carrier = std::dynamic_pointer_cast<mt5::TradeMsgCarrier>(rsp)) {
        onMt5Reply(carrier, nType, callback);
    }
}

// Every failure of an MT5 request ends here: those handed in by onMt5Respone and, through
// parseError, the replies whose bytes do not parse. It changes the error's text and type as it
// goes, so the caller must pass a record of its own.
void CZhongTaiClient::onMt5Failure(std::shared_ptr<ErrorMsg> error, int nType,
                                   const ResponseCallback& callback, const data::IMessagePtr& rsp)
{
    // Replaced before the switch, so the password signals and the callback below carry this text
    // too.
    if (error->err_id() == kTimeoutErrId) {
        error->set_err_msg(tr("网络连接超时,请在检查网络后,查看持仓信息;如有需要请联络客服").toStdString());
    }
    const auto center = m_core.dataCenter();
    const auto store = center ? center->getCurrentFxAccount() : nullptr;
    // The client's own failures carry no carrier type; the gateway's 3 is not a lost link.
    const bool linkLost = error->err_id() == kLinkLostErrId && error->err_type() == 0;
    switch (nType) {
        case mt5::CHG_PWD_RSP:
            // Only the gateway's 3 means a wrong old password; the client's own 3 is a lost link.
            if (error->err_id() == kLinkLostErrId && !linkLost) {
                error->set_err_msg(tr("原始密码错误").toStdString());
            }
            Q_EMIT sigChangeTradePwdRsp(error, mt5::CHG_PWD_REQ);
            break;
        case mt5::RESET_PWD_RSP:
            // The flag is read and cleared in one step inside the session, so one reset request
            // reports its failure at most once. A failure with the flag unset emits nothing.
            if (m_core.withSession([](CTradeSession& s) { return std::exchange(s.m_bResetPwd, false); })) {
                Q_EMIT sigResetPwdErrorRsp(tr("修改失败,原因:") + QString::fromStdString(error->err_msg()));
            }
            break;
        case mt5::LOGIN_RSP: {
            // Taken here, so the `relogging` test further down already sees false for a failed
            // login. A relogin refused with a session or system error can therefore still end the
            // session.
            const bool relogin = m_core.withSession([](CTradeSession& s) { return std::exchange(s.m_bMt5Relogin, false); });
            hostLoginStatus(bussiness::IAS_LOGIN_FAILED, tr("登录失败，原因：") + reasonOf(*error));
            loginFailed(ETradeMarket::Mt5, relogin, *error);
            break;
        }
        case mt5::LOGOUT_RSP:
            // A system error is not shown as a failed logout: the check at the end of this method
            // ends the session for it instead.
            if (error->err_id() != kSystemErrId) {
                hostLoginStatus(bussiness::IAS_LOGOUT_FAILED, tr("登出失败,原因:") + reasonOf(*error));
            }
            break;
        case mt5::MULTI_ORDER_RSP:
        case mt5::MULTI_TRADE_RSP:
            // An err_type equal to the reply's type marks the gateway's own refusal. A time-out or
            // unreadable reply has err_type 0 and goes to the other branch, where the history
            // already filed stays and only the status is told.
            if (error->err_type() == static_cast<uint64_t>(nType)) {
                // The gateway refused the query: the history page empties.
                if (store && nType == mt5::MULTI_ORDER_RSP) {
                    fileHistory(*store, std::make_shared<mt5::QryClientOrderRsp>());
                } else if (store) {
                    fileHistory(*store, std::make_shared<mt5::QryClientTradeRsp>());
                }
            } else {
                hostLoginStatus(bussiness::IAS_QUERY_FAILED, tr("查询失败,原因:") + reasonOf(*error));
            }
            break;
        default:
            break;
    }
    if (callback) {
        // From here on the error names the reply type for the caller and no longer tells where it
        // came from. Checks on the origin, and calls of reasonOf, belong above this line; the
        // lost-link status below reads its text table directly for that reason.
        error->set_err_type(static_cast<uint64_t>(nType));
        callback(rsp, error, false);
        if (nType == mt5::ORDER_ACTION_ADD_RSP) {
            // Cleared after the callback has run. While the flag is set, onMt5OrderPush takes the
            // next order it has not seen as the one being added.
            m_core.withSession([](CTradeSession& s) { s.m_bMt5OrderAdding = false; });
        }
    }
    if (nType == mt5::ORDER_ACTION_ADD_RSP && error->err_id() == kTimeoutErrId) {
        // Unanswered, the order or close may well be working or done: the lists are read again
        // from what the gateway holds.
        postAfter(m_timings.accountRepeatMs, [this]() {
            DoMt5ReqAccData(mt5::CLIENT_ORDER_REQ, false);
            DoMt5ReqAccData(mt5::POSITION_REQ, false);
        });
    }
    if (linkLost) {
        hostLoginStatus(bussiness::IAS_LINK_LOST,
                        tradehelper::getTradeErrorText(true, static_cast<int>(kLinkLostErrId),
                                                       QString::fromStdString(error->err_msg())));
    }
    // While the link logs the account in again after its return, an answer to the old session
    // tells nothing: the login's reply decides.
    const bool relogging = m_core.withSession([](CTradeSession& s) { return s.m_bMt5Relogin; });
    if ((error->err_id() == kSystemErrId || error->err_id() == kSessionErrId) && !relogging) {
        sessionEnded(ETradeMarket::Mt5);
    }
    NLOG_INFO << " " << utils::messageToSingleLine(*error);
}

// Files what the reply carries in the current forex account's store. The callback is not run for a
// successful query, login or logout: it hears of failures, and of order actions that were refused
// or requoted.
void CZhongTaiClient::onMt5Reply(const std::shared_ptr<mt5::TradeMsgCarrier>& carrier, int nType,
                                 const ResponseCallback& callback)
{
    const auto center = m_core.dataCenter();
    const auto store = center ? center->getCurrentFxAccount() : nullptr;
    // This holds for a login reply as well, so a current forex store must exist before the login
    // is answered. A reply dropped here does not reach its callback.
    if (!store) {
        NLOG_WARN << " MT5 reply " << nType << " without a current forex account dropped";
        return;
    }
    const std::string& data = carrier->data();
    // The error made here has err_type 0, so an unreadable history reply is handled as a failed
    // query and does not empty the history page as a refusal would.
    const auto fail = [&]() { onMt5Failure(parseError(carrier->series_id()), nType, callback, nullptr); };
    switch (nType) {
        case mt5::LOGIN_RSP:
            onMt5Login(*carrier, callback);
            break;
        case mt5::LOGOUT_RSP:
            onMt5Logout(*carrier, callback);
            break;
        case mt5::ACCT_HEART_BEATING_RSP:
            break;
        case mt5::CHG_PWD_RSP:
            withParsed<mt5::ChangePasswordRsp>(data, nType, fail, [&](const auto& reply) {
                Q_EMIT sigChangeTradePwdRsp(reply, mt5::CHG_PWD_REQ);
                NLOG_INFO << " data:" << utils::messageToSingleLine(*reply);
            });
            break;
        case mt5::RESET_PWD_RSP:
            withParsed<mt5::ResetPasswordRsp>(data, nType, fail, [&](const auto& reply) {
                Q_EMIT sigResetPwdRsp(reply);
                NLOG_INFO << " " << utils::messageToSingleLine(*reply);
            });
            break;
        case mt5::CLIENT_ORDER_RSP:
            withParsed<mt5::QryClientOrderRsp>(data, nType, fail, [&](const auto& reply) {
                // The carrier is filed under the reply type's number, apart from the orders, which
                // are filed under their tickets.
                file(*store, std::to_string(nType), carrier);
                // The working orders whole: one filled or ended while the link was down goes. No
                // copy of it is told, as no state would be true; the pages take the carrier whole.
                replaceLastToFirst(*store, reply->orders(), byOrder, nullptr);
                NLOG_INFO << " CLIENT_ORDER_RSP= " << utils::messageToSingleLine(*reply);
            });
            break;
        case mt5::CLIENT_TRADE_RSP:
            withParsed<mt5::QryClientTradeRsp>(data, nType, fail, [&](const auto& reply) {
                file(*store, std::to_string(nType), carrier);
                // Unlike the working orders, deals are only added or refreshed: a stored deal that
                // this list lacks stays.
                fileLastToFirst(*store, reply->trades(), byDeal);
                NLOG_INFO << " CLIENT_TRADE_RSP= " << utils::messageToSingleLine(*reply);
            });
            break;
        case mt5::POSITION_RSP:
            withParsed<mt5::QueryPositionRsp>(data, nType, fail, [&](const auto& reply) {
                // The whole list; a position closed while the link was down goes as a closing
                // push ends it.
                replaceLastToFirst(*store, reply->positions(), byPosition, [](const datacenter::Record& record) {
                    const auto held = std::dynamic_pointer_cast<mt5::PositionRsp>(record);
                    // A null result means there is no closing copy to publish for that record.
                    return held ? closedCopy(*held) : nullptr;
                });
                NLOG_INFO << " POSITION_RSP= " << utils::messageToSingleLine(*reply);
            });
            break;
        case mt5::MULTI_ORDER_RSP:
            withParsed<mt5::QryClientOrderRsp>(data, nType, fail, [&](const auto& reply) {
                auto list = std::make_shared<mt5::QryClientOrderRsp>();
                // One pass does both jobs: it files each order under its ticket and builds the
                // reversed list for the history page. The list is filed after the single records,
                // once it is complete.
                fileLastToFirst(*store, reply->orders(), byOrder, list->mutable_orders());
                NLOG_INFO << " MULTI_ORDER_RSP= " << utils::messageToSingleLine(*reply);
                fileHistory(*store, list);
            });
            break;
        case mt5::MULTI_TRADE_RSP:
            withParsed<mt5::QryClientTradeRsp>(data, nType, fail, [&](const auto& reply) {
                auto list = std::make_shared<mt5::QryClientTradeRsp>();
                fileLastToFirst(*store, reply->trades(), byDeal, list->mutable_trades());
                NLOG_INFO << " MULTI_TRADE_RSP= " << utils::messageToSingleLine(*reply);
                fileHistory(*store, list);
            });
            break;
        case mt5::CLIENT_BALANCE_RSP:
        case mt5::CLIENT_BALANCE_NOLOGIN_RSP:
            withParsed<mt5::ClientBalanceRsp>(data, nType, fail, [&](const auto& reply) {
                // The key is the account code named in the reply, not the number of the current
                // account.
                file(*store, reply->client_acc_code(), reply);
                NLOG_INFO << " data:" << utils::messageToSingleLine(*reply);
            });
            break;
        default:
            // The order actions: only a refused request is told to its caller; a done one is told
            // by its pushes. Unreadable bytes decide nothing either.
            if (const auto reply = ParsedWhole<mt5::DealResultRsp>(data, nType)) {
                // A reply without a result reads as code 0 and then takes the same isDone test as
                // the others.
                const int code =
                    reply->has_result() ? static_cast<int>(reply->result().result_ret_code()) : 0;
                if (!isDone(code) && callback) {
                    if (code == mt5::MT_RET_REQUEST_REQUOTE) {
                        // A requote goes back without an error, so the caller gets the carrier and
                        // can read the reply from it. Other refusals get the carrier together with
                        // an error whose err_id is the result code and whose err_type is the reply
                        // type.
                        callback(carrier, nullptr, false);
                    } else {
                        auto error = std::make_shared<ErrorMsg>();
                        error->set_series_id(carrier->series_id());
                        error->set_err_type(static_cast<uint64_t>(nType));
                        error->set_err_id(static_cast<uint64_t>(code));
                        error->set_err_msg(tradehelper::getMt5RetcodeText(code).toStdString());
                        callback(carrier, error, false);
                    }
                }
            }
            break;
    }
    NLOG_INFO << " " << mt5CarrierText(*carrier);
}

// Runs only after onMt5Reply has found a current forex store. It sets the session first, then
// picks and fills the account's store, makes it current, and last starts the loading of the
// account data.
void CZhongTaiClient::onMt5Login(const mt5::TradeMsgCarrier& carrier, const ResponseCallback& callback)
{
    const auto login = ParsedWhole<mt5::ClientLoginRsp>(carrier.data(), mt5::LOGIN_RSP);
    if (!login) {
        // A cut reply must not log the account in without a session.
        onMt5Failure(parseError(carrier.series_id()), mt5::LOGIN_RSP, callback, nullptr);
        return;
    }
    // The session number is removed from a copy so that it stays out of the log. The reply itself
    // keeps it, as it is still needed below for the session and the account info.
    mt5::ClientLoginRsp shown(*login);
    shown.clear_session_no();
    NLOG_INFO << " MT5 LOGIN_RSP" << utils::messageToSingleLine(shown);
    // Leaves before a session number or a store is written, so the account does not count as
    // logged in. A relogin ends the session that was being restored; a first login only has its
    // remembered entry forgotten.
    if (login->status() == mt5::LOGIN_FORCE_CHANGE_PWD) {
        const bool relogin = m_core.withSession([](CTradeSession& s) { return std::exchange(s.m_bMt5Relogin, false); });
        hostLoginStatus(bussiness::IAS_LOGIN_FAILED, tr("登录失败，原因：需要强制修改密码"));
        if (relogin) {
            sessionEnded(ETradeMarket::Mt5);
        } else {
            m_logins.forget(ETradeMarket::Mt5);
        }
        return;
    }
    hostLoginStatus(bussiness::IAS_LOADING_ACCOUNT, tr("登录成功,正在初始化账号数据..."));
    const std::string& account = login->client_acc_code();
    // Account, session number and relogin flag change in one step, so other users of the session
    // do not see the new number with the old account. The old flag value decides below how the
    // account is made current.
    const bool relogin = m_core.withSession([&](CTradeSession& s) {
        s.m_strMt5Account = account;
        s.m_nMt5SessionNo = login->session_no();
        return std::exchange(s.m_bMt5Relogin, false);
    });
    const auto center = m_core.dataCenter();
    auto store = center->getCurrentFxAccount();
    const std::string current = ownNumber(store.get());
    // With 1001 current and a login of 2002, the store of 2002 is looked up, or created and added,
    // and 1001's records stay untouched. When the current store has no number yet, the login fills
    // that store.
    if (!current.empty() && current != account) {
        // Another account is current: this login writes into a store of its own.
        store = center->getAccount(account);
        if (!store) {
            NLOG_WARN << " MT5 login of " << account << " while " << current
                      << " is current: a store of its own";
            store = std::make_shared<datacenter::CAccountData>(kAccountStoreSize);
            center->addAccount(account, store);
        }
    }
    // Must be read before the update below, which fills the info. The account types are set only
    // for a store that had none, so a relogin leaves them as they are.
    const bool fresh = !store->getAccountInfo();
    store->updateAccountInfo([&](datacenter::CAccountInfo& info) {
        if (fresh) {
            info.set_tradeaccounttype("MT5");
            info.set_type("FOREX");
        }
        info.set_tradeaccountnumber(account);
        info.set_session_id(static_cast<uint64_t>(login->session_no()));
        info.set_is_login(true);
    });
    if (relogin) {
        center->setCurrentFxAccount(account);
    } else {
        center->setCurrentAccount(account);
    }
    tellQuoteAccount(store);
    file(*store, account, login);
    hostLoginStatus(bussiness::IAS_LOGGED_IN, tr("登录成功..."));
    // Posted as a task, so the loading does not run inside the handling of this reply. By then the
    // session, the store and the current account are all set.
    m_asyTask->post([this]() { runMt5Series(false); });
}

void CZhongTaiClient::onMt5Logout(const mt5::TradeMsgCarrier& carrier, const ResponseCallback& callback)
{
    // An unreadable reply leaves the session and the store as they were and goes out as a failure,
    // so the account is not shown as logged out.
    if (!ParsedWhole<mt5::ClientLogoutRsp>(carrier.data(), mt5::LOGOUT_RSP)) {
        onMt5Failure(parseError(carrier.series_id()), mt5::LOGOUT_RSP, callback, nullptr);
        return;
    }
    // The store is settled before the session's account and number are cleared; the statuses
    // follow once both are done.
    settleLogout(m_core.dataCenter()->getCurrentFxAccount(), " LOGOUT_RSP ");
    m_core.withSession([](CTradeSession& s) {
        s.m_strMt5Account.clear();
        s.m_nMt5SessionNo = 0;
    });
    hostLoginStatus(bussiness::IAS_FX_RESET, QString());
    hostLoginStatus(bussiness::IAS_FX_LOGGED_OUT, tr("登出成功"));
    NLOG_INFO << "SessionID " << 0;
}

// ---- pushes ----

void CZhongTaiClient::onMt5PushData(const std::string& payload)
{
    auto carrier = std::make_shared<mt5::TradeMsgCarrier>();
    if (!carrier->ParseFromString(payload)) {
        NLOG_ERR << " Parse Error";
        return;
    }
    NLOG_INFO << " series_id= " << carrier->series_id();
    // A push with a non-zero return code is only logged; nothing of it is stored.
    if (carrier->ret().code() != 0) {
        NLOG_ERR << " " << mt5CarrierText(*carrier);
        return;
    }
    const auto center = m_core.dataCenter();
    const auto store = center ? center->getCurrentFxAccount() : nullptr;
    // Without account info there is no own number to compare the push with, so pushes that arrive
    // before a login has filled it are dropped.
    if (!store || !store->getAccountInfo()) {
        return;
    }
    switch (carrier->type()) {
        case mt5::PUSH_ORDER:
            onMt5OrderPush(carrier, *store);
            break;
        case mt5::PUSH_TRADE:
            onMt5TradePush(carrier, *store);
            break;
        case mt5::PUSH_POSITION:
            onMt5PositionPush(carrier, *store);
            break;
        case mt5::PUSH_DUPLICATE_IO:
            onMt5DuplicatePush(*carrier, *store);
            break;
        default:
            break;
    }
}

namespace {

// The push parsed, when it names this account; nothing of another account's push is stored.
template <class T>
std::shared_ptr<T> ownPush(const mt5::TradeMsgCarrier& carrier, datacenter::CAccountData& store)
{
    // Null has two causes: bytes that do not parse, or a push for another account. Only the second
    // is logged here. Callers must test the result before they file anything.
    auto push = ParsedWhole<T>(carrier.data(), carrier.type());
    if (push && push->client_acc_code() != ownNumber(&store)) {
        NLOG_WARN << " MT5 push " << carrier.type() << " for another account dropped";
        return nullptr;
    }
    return push;
}

}  // namespace

void CZhongTaiClient::onMt5OrderPush(const std::shared_ptr<mt5::TradeMsgCarrier>& carrier,
                                     datacenter::CAccountData& store)
{
    const auto push = ownPush<mt5::PushClientOrder>(*carrier, store);
    if (!push) {
        return;
    }
    // Filed only after ownPush has accepted it, so a carrier of another account does not get into
    // this store.
    file(store, std::to_string(mt5::PUSH_ORDER), carrier);
    NLOG_INFO << " PUSH_ORDER " << utils::messageToSingleLine(*push);
    const auto& order = push->order();
    const std::string key = byOrder(order);
    file(store, key, std::make_shared<mt5::QueryOrderRsp>(order));
    // The push is filed whatever state its order is in. The full list read after the delay removes
    // it again if it is no longer working, as replaceLastToFirst drops what the list lacks.
    postAfter(m_timings.accountRepeatMs, [this]() { DoMt5ReqAccData(mt5::CLIENT_ORDER_REQ, false); });
    int notice = 0;
    bool confirmed = false;
    // Only the decision is made inside the session; the notice and the balance request follow
    // outside it. Order 501, first seen while an order is being added, gives the add notice. A
    // second push for 501 gives none, unless a change or cancel of it is pending, and then gives
    // the notice type stored for that.
    m_core.withSession([&](CTradeSession& s) {
        if (s.m_setNotifiedOrder.count(key) == 0) {
            if (s.m_bMt5OrderAdding) {
                s.m_bMt5OrderAdding = false;
                notice = mt5::ORDER_ACTION_ADD_RSP;
            } else {
                // An unseen order that was not being added is taken as closing a position. The
                // position's id is kept so that onMt5TradePush does not announce the resulting
                // deal a second time.
                s.m_setClosingPosition.insert(order.position_id());
                notice = mt5::POSITION_RSP;
            }
            s.m_setNotifiedOrder.insert(key);
        } else if (s.m_setPendingOrder.count(key) > 0) {
            const auto it = s.m_mapPendingOrderType.find(key);
            // A pending order without a stored type gives notice 0 but still counts as confirmed,
            // which is why the test below looks at both values.
            notice = it == s.m_mapPendingOrderType.end() ? 0 : it->second;
            s.m_setPendingOrder.erase(key);
            s.m_mapPendingOrderType.erase(key);
            confirmed = true;
        }
    });
    if (notice == 0 && !confirmed) {
        return;
    }
    hostOrderNotify(carrier, nullptr, notice);
    DoMt5ClientBalanceReq(std::string(), false, true);
    if (confirmed) {
        NLOG_INFO << " 改单撤单成功 " << utils::messageToSingleLine(*push);
    }
}

void CZhongTaiClient::onMt5TradePush(const std::shared_ptr<mt5::TradeMsgCarrier>& carrier,
                                     datacenter::CAccountData& store)
{
    const auto push = ownPush<mt5::PushClientTrade>(*carrier, store);
    if (!push) {
        return;
    }
    file(store, std::to_string(mt5::PUSH_TRADE), carrier);
    NLOG_INFO << " PUSH_TRADE " << utils::messageToSingleLine(*push);
    const auto& deal = push->trade();
    file(store, byDeal(deal), std::make_shared<mt5::ClientTradeRsp>(deal));
    DoMt5ClientBalanceReq(std::string(), false, true);
    // The erase both tests and uses up the mark left by onMt5OrderPush. With position 77 marked,
    // its next deal is filed without a notice; a further deal on 77 is announced again.
    const bool closing = m_core.withSession(
        [&](CTradeSession& s) { return s.m_setClosingPosition.erase(deal.position_id()) > 0; });
    if (!closing) {
        hostOrderNotify(carrier, nullptr, mt5::PUSH_TRADE);
    }
}

void CZhongTaiClient::onMt5PositionPush(const std::shared_ptr<mt5::TradeMsgCarrier>& carrier,
                                        datacenter::CAccountData& store)
{
    const auto push = ownPush<mt5::PushClientPosition>(*carrier, store);
    if (!push) {
        return;
    }
    NLOG_INFO << " PUSH_POSITION " << utils::messageToSingleLine(*push);
    const auto& position = push->position();
    // The reason of the push decides, not the volume: a deletion goes through endPosition, and any
    // other reason files the position as it stands under its ticket.
    if (push->push_reason() == mt5::POSITION_DELETE) {
        endPosition(store, position);
    } else {
        file(store, byPosition(position), std::make_shared<mt5::PositionRsp>(position));
    }
    // The mark is used up by the first push for the position, so one modification gives one
    // notice. Later pushes, such as profit changes, only refresh the record and the balance.
    const bool modified = m_core.withSession(
        [&](CTradeSession& s) { return s.m_setModifyingPosition.erase(position.position()) > 0; });
    if (modified) {
        hostOrderNotify(carrier, nullptr, mt5::POSITION_ACTION_MODIRY_RSP);
    }
    DoMt5ClientBalanceReq(std::string(), false, true);
}

void CZhongTaiClient::onMt5DuplicatePush(const mt5::TradeMsgCarrier& carrier, datacenter::CAccountData& store)
{
    const auto push = ownPush<mt5::NotificationDuplicateRsp>(carrier, store);
    if (!push) {
        return;
    }
    bool was = false;
    // The old value is read and the flag cleared in the same update. A repeated push, or one for
    // an account already logged out, finds false and shows no second warning.
    store.updateAccountInfo([&was](datacenter::CAccountInfo& info) {
        was = info.is_login();
        info.set_is_login(false);
    });
    if (!was) {
        return;
    }
    // The forex state is reset first and the dropped connection told after it, so the warning is
    // the last thing the host hears.
    hostLoginStatus(bussiness::IAS_FX_RESET, QString());
    hostConnectStatus(bussiness::IAS_FX_DROPPED,
                      tr("您的外汇交易账号在其他设备登录，请检查是否您本人操作！"));
    NLOG_INFO << " PUSH_DUPLICATE_IO " << utils::messageToSingleLine(*push);
}

}  // namespace norva::pylon::zhongtai
