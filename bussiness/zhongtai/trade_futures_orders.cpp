/*
 * Builds the futures insert, cancel, modify and history requests and sends them on one channel,
 * with replies routed to the client's dispatcher. Each sender reads the session in a short
 * withSession call that ends before the send, because the booking takes the same non-recursive
 * mutex again. The three order actions go through emitBooked and leave a series-to-order entry
 * that the push handling reads later: an empty number marks a waiting insert, a real one a cancel
 * or modify. History queries change no order state and go straight to the host.
 */
#include "bussiness/zhongtai/trade_futures_orders.h"

#include <cstdio>

#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::zhongtai {

namespace {

namespace tg = norva::trade_gateway;
namespace tc = norva::trade::common;

// The caller's callback is not run here but handed on to the dispatcher, which also gets the reply
// type this request expects. The dispatcher is captured by copy, since the reply can come after
// the sender has returned.
ResponseCallback bindDispatch(const FuturesDispatcher& dispatch, tg::TradeMsgType expected, ResponseCallback callback)
{
    return [dispatch, expected, callback = std::move(callback)](data::IMessagePtr reply, data::IMessagePtr error,
                                                                const bool& first) {
        dispatch(std::move(reply), std::move(error), first, expected, callback);
    };
}

// Only an OMS-flagged account learns of a cancel or modify from a push without a state of its own.
bool isOmsAccount(const CTradeClientCore& core)
{
    // Reads the current futures account; with no data center, account or record the answer is
    // false and no pending type is booked.
    const auto center = core.dataCenter();
    const auto store = center ? center->getCurrentFutureAccount() : nullptr;
    const auto info = store ? store->getAccountInfo() : nullptr;
    return info && info->future().is_oms_account();
}

// The bookkeeping of a cancel or modify: pending and no longer an insert's answer; the pushes
// resolve it with pendingType for an OMS-flagged account.
CTradeClientCore::Booking bookAction(const std::string& orderNo, bool oms, int pendingType)
{
    // The number goes into the notified set so that resolveOrder cannot take a push for this order
    // as the answer to an insert still waiting. The series entry lets settleActionsOf find and
    // drop the request if the order ends first.
    return [orderNo, oms, pendingType](CTradeSession& s, uint64_t seriesId) {
        s.m_setPendingOrder.insert(orderNo);
        s.m_setNotifiedOrder.insert(orderNo);
        s.m_mapSeriesOrder[seriesId] = orderNo;
        // For other accounts the type is recorded by a push in state CANCELING or MODIFYING, and a
        // later push confirms it. Booking it here for them would make the very first push count as
        // the confirmation.
        if (oms) {
            s.m_mapPendingOrderType[orderNo] = pendingType;
        }
    };
}

}  // namespace

std::string FormatTradeDate(const QDate& date)
{
    // Ten characters and the terminator fit for a four-digit year: 5 March 2024 gives
    // "2024-03-05".
    char text[16];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d", date.year(), date.month(), date.day());
    return text;
}

void SendFuturesInsert(CTradeClientCore& core, const FuturesDispatcher& dispatch,
                       const std::shared_ptr<tg::InsertOrderReq>& order, ResponseCallback callback)
{
    if (!order) {
        return;
    }
    // The flag is raised before the send, so a push that overtakes the reply and carries neither
    // series id nor reference can still be matched to the oldest waiting insert.
    const auto [account, sessionId] = core.withSession([](CTradeSession& s) {
        s.m_bOrderAdding = true;
        return std::make_pair(s.m_strAccount, s.m_nSessionId);
    });
    order->set_session_id(sessionId);
    order->set_account(account);
    // Has to come before makeCarrier, which serializes the order at once.
    if (order->exchange() == tc::HKFE && order->order_type() == tg::MARKET) {
        order->set_order_type(tg::HKEX_AUCTION);
    }
    const int64_t id = core.emitBooked(
        "/futures", core.makeCarrier<tg::TradeMsgCarrier>(tg::INSERT_ORDER_REQ, *order),
        bindDispatch(dispatch, tg::INSERT_ORDER_RSP, std::move(callback)),
        [reference = order->order_local_id()](CTradeSession& s, uint64_t seriesId) {
            s.m_mapSeriesOrder[seriesId] = std::string();
            // The reference picks the right insert when several wait: with series 100 under "a"
            // and 101 under "b", a push with local_no "b" and no series id resolves to 101, not to
            // the older 100.
            if (!reference.empty()) {
                s.m_mapInsertRef[seriesId] = reference;
            }
        });
    NLOG_FUNC(::norva::logutils::LEVEL_INFO, "DoInsertOrdReq")
        << " id " << id << " INSERT_ORDER_REQ SessionID " << sessionId << " " << utils::messageToSingleLine(*order);
}

void SendFuturesCancel(CTradeClientCore& core, const FuturesDispatcher& dispatch,
                       const std::shared_ptr<tg::FutureOrderInfo>& order, ResponseCallback callback)
{
    if (!order) {
        return;
    }
    const uint64_t sessionId = core.withSession([](CTradeSession& s) { return s.m_nSessionId; });
    tg::CancelOrderReq cancel;
    cancel.set_session_id(sessionId);
    cancel.set_account(order->account());
    cancel.set_order_no(order->order_no());
    cancel.set_server_flag(order->server_flag());
    const int64_t id = core.emitBooked("/futures", core.makeCarrier<tg::TradeMsgCarrier>(tg::CANCEL_ORDER_REQ, cancel),
                                       bindDispatch(dispatch, tg::CANCEL_ORDER_RSP, std::move(callback)),
                                       bookAction(order->order_no(), isOmsAccount(core), tg::CANCELING));
    NLOG_FUNC(::norva::logutils::LEVEL_INFO, "DoCancelOrdReq")
        << " id " << id << " CANCEL_ORDER_REQ SessionID " << sessionId << " " << utils::messageToSingleLine(cancel);
}

void SendFuturesModify(CTradeClientCore& core, const FuturesDispatcher& dispatch,
                       const std::shared_ptr<tg::FutureOrderInfo>& order, const std::shared_ptr<tg::InsertOrderReq>& values,
                       ResponseCallback callback)
{
    if (!order || !values) {
        return;
    }
    const auto [account, sessionId] =
        core.withSession([](CTradeSession& s) { return std::make_pair(s.m_strAccount, s.m_nSessionId); });
    values->set_exchange(order->exchange());
    // The held order carries the quote code; the gateway is asked by the code it was placed with.
    values->set_instr_code(core.gatewayCodeOf(*order));
    values->set_session_id(sessionId);
    values->set_account(account);
    // The nested request is a copy, so the new values must be complete by now.
    tg::ModOrderReq modify;
    modify.set_account(account);
    *modify.mutable_orderreq() = *values;
    modify.set_order_no(order->order_no());
    modify.set_server_flag(order->server_flag());
    // With MODIFYING booked, an OMS push with error code 0 confirms the change, and another code
    // is announced as a MOD_ORDER_RSP refusal.
    const int64_t id = core.emitBooked("/futures", core.makeCarrier<tg::TradeMsgCarrier>(tg::MOD_ORDER_REQ, modify),
                                       bindDispatch(dispatch, tg::MOD_ORDER_RSP, std::move(callback)),
                                       bookAction(order->order_no(), isOmsAccount(core), tg::MODIFYING));
    NLOG_FUNC(::norva::logutils::LEVEL_INFO, "DoModOrdReq")
        << " id " << id << " MOD_ORDER_REQ SessionID " << sessionId << " " << utils::messageToSingleLine(modify);
}

void SendFuturesHistory(CTradeClientCore& core, const FuturesDispatcher& dispatch, const QDate& from, const QDate& to,
                        bool deals)
{
    // Named copies, not a structured binding: the lambda below captures them (clang 14 refuses
    // to capture a binding).
    const auto session =
        core.withSession([](CTradeSession& s) { return std::make_pair(s.m_strAccount, s.m_nSessionId); });
    const std::string account = session.first;
    const auto sessionId = session.second;
    if (account.empty() || !from.isValid() || !to.isValid()) {
        return;
    }
    // Generic because the two query messages are separate types with the same four setters.
    const auto fill = [&](auto& query) {
        query.set_session_id(sessionId);
        query.set_account(account);
        query.set_begin_date(FormatTradeDate(from));
        query.set_end_date(FormatTradeDate(to));
    };
    std::shared_ptr<tg::TradeMsgCarrier> carrier;
    // Holds for deals; the order branch replaces it together with the request type, as the two
    // must match.
    tg::TradeMsgType expected = tg::QUERY_HIS_MATCH_RSP;
    if (deals) {
        tg::QueryHisMatchReq query;
        fill(query);
        carrier = core.makeCarrier<tg::TradeMsgCarrier>(tg::QUERY_HIS_MATCH_REQ, query);
    } else {
        tg::QueryHisOrderReq query;
        fill(query);
        carrier = core.makeCarrier<tg::TradeMsgCarrier>(tg::QUERY_HIS_ORDER_REQ, query);
        expected = tg::QUERY_HIS_ORDER_RSP;
    }
    // No caller's callback: the dispatcher receives an empty one.
    const int64_t id = core.host().hostEmit("/futures", carrier, bindDispatch(dispatch, expected, nullptr));
    NLOG_FUNC(::norva::logutils::LEVEL_INFO, "DoHisDealOrderReq")
        << " id " << id << "SessionID " << sessionId << " " << utils::messageToSingleLine(*carrier);
}

}  // namespace norva::pylon::zhongtai
