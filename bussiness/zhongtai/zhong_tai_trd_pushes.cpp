// Pushes of the socket.io trade client: the futures ones through the shared handler, the stock
// ones here (filing, the pending order actions, the end of a session taken over elsewhere).

#include "ayers_data.pb.h"
#include "base_msg_def.pb.h"
#include "bussiness/zhongtai/trade_reply_filing.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common/msg/message_type_registry.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::zhongtai {

namespace {

namespace tg = norva::trade_gateway;
namespace ag = norva::ayers_gateway;

// Compared with an order's last action code in resolveStockOrder. For a pending modify it means
// neither done nor rejected, so the order stays pending.
const char* const kExchangeCancel = "ExchangeCancel";
// Marks a refused change; it ends a pending modify as rejected, and a pending cancel too if the
// order still works.
const char* const kRejectCR = "RejectCR";

// The order still works: a cancel is not done yet.
bool isWorking(int status)
{
    // Any status outside these five counts as ended. A pending cancel thus waits while the order
    // is QUEUED and is done once the status leaves this set.
    return status == ag::NEW || status == ag::WFA || status == ag::PRO || status == ag::QUEUED || status == ag::PEX;
}

}  // namespace

// ---- futures ----

void CZhongTaiClient::onPushData(const std::string& payload)
{
    CFuturesPushRules rules;
    // This rule and the next are both the negation of failNoticeOnlyKnown: when it is set, neither
    // applies.
    rules.completeFailedOrder = !m_variation.failNoticeOnlyKnown;
    rules.announceAnyFailedOrder = !m_variation.failNoticeOnlyKnown;
    rules.fundLineAtInfo = m_variation.fundLineAtInfo;
    // Inverted as well: telling the host first means that the login is not cleared first.
    rules.clearLoginFirst = !m_variation.offlineToldBeforeClearing;
    rules.orderRequeryMs = m_timings.accountRepeatMs;
    rules.positionWindowMs = m_timings.accountRepeatMs;
    HandleFuturesPush(m_core, *this, rules, payload);
}

void CZhongTaiClient::pushFetchFunds(bool force)
{
    // A forced fetch goes through queryCoalesced with no delay and no gap; otherwise the usual
    // account fetch is used.
    if (force) {
        queryCoalesced(tg::QUERY_BALANCE_REQ, 0, 0);
    } else {
        DoFetchAccData(std::string(), false);
    }
}

void CZhongTaiClient::pushQuery(int type)
{
    DoReqAccData(type, false, false);
}

void CZhongTaiClient::pushQueryCoalesced(int type, int delayMs, int gapMs)
{
    queryCoalesced(type, delayMs, gapMs);
}

void CZhongTaiClient::pushLater(int delayMs, std::function<void()> fn)
{
    postAfter(delayMs, std::move(fn));
}

// ---- stock ----

void CZhongTaiClient::onStockPushData(const std::string& payload)
{
    // Shared, because it is handed on whole to hostOrderNotify together with the order push.
    auto carrier = std::make_shared<ag::TradeMsgCarrier>();
    if (!carrier->ParseFromString(payload)) {
        NLOG_ERR << " Parse Error";
        return;
    }
    // A push with an error code is logged and dropped before its data is looked at.
    if (carrier->ret().code() != 0) {
        NLOG_ERR << " " << utils::messageToSingleLine(*carrier);
        return;
    }
    NLOG_DEBUG << " msg:" << utils::GetEnumValueName(*carrier, "type", carrier->type())
               << " err info:" << utils::messageToSingleLine(carrier->ret());
    const auto center = m_core.dataCenter();
    const auto store = center ? center->getCurrentStockAccount() : nullptr;
    // Without a current stock account there is nowhere to file the data, so the push is dropped
    // whatever its type.
    if (!store) {
        return;
    }
    const auto info = store->getAccountInfo();
    // Falls back to the session's account if the data center has no info yet.
    const std::string own =
        info ? info->tradeaccountnumber() : m_core.withSession([](CTradeSession& s) { return s.m_strStockAccount; });
    // Another account's push must not land in this account's lists nor end its session.
    const auto foreign = [&](const std::string& account) {
        // A push that names no account is taken as this account's own.
        if (account.empty() || account == own) {
            return false;
        }
        NLOG_INFO << " push of " << account << " dropped: the stock account is " << own;
        return true;
    };
    const std::string& data = carrier->data();
    switch (carrier->type()) {
    case ag::PUSH_ORDER:
    case ag::PUSH_TRADE: {
        // Both push types carry the same order message, so one parse serves them and the carrier's
        // type tells them apart.
        const auto order = ParsedWhole<ag::QryClientOrderSubRsp>(data, carrier->type());
        if (!order) {
            // The order it told of is fetched instead.
            fetchStockCoalesced();
            break;
        }
        if (foreign(order->client_acc_code())) {
            break;
        }
        const bool isOrder = carrier->type() == ag::PUSH_ORDER;
        // Filed as it is: its text is made on the log's thread.
        NLOG_INFO << (isOrder ? " PUSH_ORDER " : " PUSH_TRADE ") << utils::singleLineLater(order);
        // Filed under its order number before the host is told, so the notice doesn't run ahead of
        // the stored order.
        store->setData(datacenter::recordTypeId<ag::QryClientOrderSubRsp>(), order->order_no(), order);
        if (isOrder) {
            // An order push reaches the host only if it settles an insert, modify or cancel; a
            // trade push is announced every time.
            resolveStockOrder(carrier, *order);
        } else {
            hostOrderNotify(carrier, nullptr, ag::PUSH_TRADE);
        }
        // A flood of pushes fetches once per interval, the last after the last push.
        fetchStockCoalesced();
        break;
    }
    case ag::PUSH_CASH_IO: {
        // Unlike an unreadable order push, an unreadable cash push is dropped without a fetch in
        // its place.
        const auto cash = ParsedWhole<ag::NotificationCashIoRsp>(data, ag::PUSH_CASH_IO);
        if (!cash || foreign(cash->client_acc_code())) {
            break;
        }
        NLOG_INFO << " PUSH_CASH_IO " << utils::singleLineLater(cash);
        store->setData(datacenter::recordTypeId<ag::NotificationCashIoRsp>(), cash->client_acc_code(), cash);
        DoStockFetchAccData(std::string(), false, true);
        break;
    }
    case ag::PUSH_DUPLICATE_LOGIN: {
        ag::NotificationDuplicateRsp notice;
        if (!ParseWhole(notice, data, ag::PUSH_DUPLICATE_LOGIN) || foreign(notice.client_acc_code())) {
            break;
        }
        const int64_t sessionNo = m_core.withSession([](CTradeSession& s) { return s.m_nStockSessionNo; });
        // The notice names the session it is about. The same number as ours is our own login; a
        // different one means that the account was opened elsewhere.
        if (notice.session_no() == sessionNo) {
            break;  // this client's own session
        }
        // Set inside the update, from the record as it is at that moment. If the login was already
        // cleared, by an earlier notice for instance, it stays false and the host isn't told
        // again.
        bool was = false;
        if (info && info->is_login()) {
            store->updateAccountInfo([&was](datacenter::CAccountInfo& record) {
                was = record.is_login();
                record.set_is_login(false);
            });
        }
        if (!was) {
            break;
        }
        NLOG_INFO << " PUSH_DUPLICATE_LOGIN " << utils::messageToSingleLine(notice);
        hostLoginStatus(bussiness::IAS_STOCK_RESET, QString());
        hostConnectStatus(bussiness::IAS_STOCK_DROPPED, tr("您的证券交易账号在其他设备登录，请检查是否您本人操作！"));
        break;
    }
    default:
        break;
    }
}

// Matches an order push with what this client is waiting for. The outcome is decided and the
// bookkeeping cleared inside withSession; the host is told only afterwards, so its handlers don't
// run within the session access.
void CZhongTaiClient::resolveStockOrder(const std::shared_ptr<ag::TradeMsgCarrier>& carrier,
                                        const ag::QryClientOrderSubRsp& order)
{
    enum { nothing, inserted, done, rejected } outcome = nothing;
    int type = 0;
    m_core.withSession([&](CTradeSession& s) {
        const std::string& no = order.order_no();
        // While an insert is under way, the first order number not yet notified is taken as the
        // new order. Numbers of modified or cancelled orders are already in the set through
        // bookStockAction, so their pushes go on to the pending checks.
        if (s.m_bStockOrderAdding && s.m_setNotifiedOrder.count(no) == 0) {
            s.m_bStockOrderAdding = false;
            s.m_setNotifiedOrder.insert(no);
            outcome = inserted;
            // Answered by its order (the push's own series id, else the oldest insert): a lost
            // reply must not end it at its time-out.
            auto insert = s.m_setStockInsert.find(carrier->series_id());
            if (insert == s.m_setStockInsert.end()) {
                insert = s.m_setStockInsert.begin();
            }
            // Nothing may be waiting any more; the bookkeeping is then left alone, but the order
            // is still announced as inserted.
            if (insert != s.m_setStockInsert.end()) {
                s.m_mapSeriesOrder.erase(*insert);
                s.m_setStockInsert.erase(insert);
            }
            return;
        }
        // The order isn't waiting for a modify or cancel of this client, so the push needs no
        // notice.
        if (s.m_setPendingOrder.count(no) == 0) {
            return;
        }
        const auto it = s.m_mapPendingOrderType.find(no);
        type = it == s.m_mapPendingOrderType.end() ? 0 : it->second;
        const std::string& last = order.last_order_action_code();
        if (type == ag::ORDER_ACTION_UPDATE_RSP) {
            // A modify is done once the order no longer shows UPDATE as its change action and its
            // last action is neither of the two codes. RejectCR ends it as rejected; in the
            // remaining cases it waits for a later push.
            if (order.cr_action_code() != ag::UPDATE && last != kExchangeCancel && last != kRejectCR) {
                outcome = done;
            } else if (last == kRejectCR) {
                outcome = rejected;
            }
        } else if (type == ag::ORDER_ACTION_CANCEL_RSP) {
            // The status comes first: an order that no longer works counts as cancelled even if
            // its last action is RejectCR.
            if (!isWorking(order.order_status())) {
                outcome = done;
            } else if (last == kRejectCR) {
                outcome = rejected;
            }
        }
        // Without an outcome the entries stay, so the next push of this order is checked again.
        if (outcome != nothing) {
            s.m_setPendingOrder.erase(no);
            s.m_mapPendingOrderType.erase(no);
        }
    });
    switch (outcome) {
    case inserted:
        hostOrderNotify(carrier, nullptr, ag::ORDER_ACTION_ADD_RSP);
        break;
    case done:
        hostOrderNotify(carrier, nullptr, type);
        break;
    case rejected: {
        // A rejection is passed as an error without a carrier, with the action's type in err_type,
        // so the host can tell a refused modify from a refused cancel.
        auto notice = std::make_shared<norva::base::ErrorMsg>();
        notice->set_err_msg(tr("提交的订单已被系统拒绝。").toStdString());
        notice->set_err_type(static_cast<uint64_t>(type));
        hostOrderNotify(nullptr, notice, type);
        break;
    }
    case nothing:
        break;
    }
}

}  // namespace norva::pylon::zhongtai
