// Order requests of the socket.io trade client: futures orders through the shared builders,
// stock orders, charges and histories here.

#include <cmath>

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/zhongtai/trade_futures_orders.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::zhongtai {

namespace {

namespace tg = norva::trade_gateway;
namespace ag = norva::ayers_gateway;

// A scaled integer price as the securities gateway reads it.
double stockPrice(const tg::InsertOrderReq& order)
{
    // The division runs in double, so the decimals survive: a price of 12345 with precision 2
    // gives 12345 / 100 = 123.45, while precision 0 leaves the number as it is.
    return static_cast<double>(order.price()) / std::pow(10.0, static_cast<double>(order.precision()));
}

// The bookkeeping of a stock modify or cancel: resolved by the order pushes with pendingType.
CTradeClientCore::Booking bookStockAction(const std::string& orderNo, int pendingType)
{
    // The order number and type are captured by value, as the booking runs later, once the series
    // id is known. The pending set and its type are what resolveStockOrder looks up when a push
    // arrives. The entry in m_setNotifiedOrder keeps that push from being taken for the order of a
    // new insert, which is recognised by its number not being there yet.
    return [orderNo, pendingType](CTradeSession& s, uint64_t seriesId) {
        s.m_setPendingOrder.insert(orderNo);
        s.m_setNotifiedOrder.insert(orderNo);
        s.m_mapPendingOrderType[orderNo] = pendingType;
        s.m_mapSeriesOrder[seriesId] = orderNo;
    };
}

// The stock dispatcher bound to an order request's expected reply and the caller's callback.
ResponseCallback stockOrderCompletion(CZhongTaiClient* client, ag::RequestType expected, ResponseCallback callback)
{
    // The lambda owns the caller's callback, but holds the client only as a raw pointer, so the
    // client has to outlive the reply.
    return [client, expected, callback = std::move(callback)](data::IMessagePtr reply, data::IMessagePtr error,
                                                              const bool& first) {
        // The expected type goes along with the reply, so one handler can serve inserts, modifies
        // and cancels.
        client->onStockRespone(std::move(reply), std::move(error), first, expected, callback);
    };
}

}  // namespace

// Gives the shared futures builders a way back into onRespone without knowing this class. It
// captures this, so a dispatcher must not be used after the client is gone.
FuturesDispatcher CZhongTaiClient::futuresDispatcher()
{
    return [this](data::IMessagePtr reply, data::IMessagePtr error, bool first, tg::TradeMsgType type,
                  const ResponseCallback& callback) {
        onRespone(std::move(reply), std::move(error), first, type, callback);
    };
}

// ---- futures ----

void CZhongTaiClient::DoInsertOrdReq(std::shared_ptr<tg::InsertOrderReq> order, ResponseCallback callback)
{
    SendFuturesInsert(m_core, futuresDispatcher(), order, std::move(callback));
}

void CZhongTaiClient::DoModOrdReq(std::shared_ptr<tg::FutureOrderInfo> order, std::shared_ptr<tg::InsertOrderReq> values,
                                  ResponseCallback callback)
{
    SendFuturesModify(m_core, futuresDispatcher(), order, values, std::move(callback));
}

void CZhongTaiClient::DoCancelOrdReq(std::shared_ptr<tg::FutureOrderInfo> order, ResponseCallback callback)
{
    SendFuturesCancel(m_core, futuresDispatcher(), order, std::move(callback));
}

// Takes no callback, unlike the order requests above; the dispatcher passed here is the route for
// the reply.
void CZhongTaiClient::DoHisDealOrderReq(const QDate& from, const QDate& to, bool deals)
{
    SendFuturesHistory(m_core, futuresDispatcher(), from, to, deals);
}

// ---- stock ----

void CZhongTaiClient::refreshStockAccount()
{
    // Each step may yield null: no data center, no current stock account, or no info for it. In
    // these cases, and for an empty account number, the session keeps the account it had, so a gap
    // in the data center doesn't blank a usable value.
    const auto center = m_core.dataCenter();
    const auto store = center ? center->getCurrentStockAccount() : nullptr;
    const auto info = store ? store->getAccountInfo() : nullptr;
    if (info && !info->tradeaccountnumber().empty()) {
        m_core.withSession([&](CTradeSession& s) { s.m_strStockAccount = info->tradeaccountnumber(); });
    }
}

// Marks the session as adding, takes the current account and session number, fills the request and
// sends it with a booking. The new order can then be settled by its reply or by the first push of
// an unknown order number, handled in resolveStockOrder. A null order returns without calling the
// callback.
void CZhongTaiClient::DoStockInsertOrdReq(std::shared_ptr<tg::InsertOrderReq> order, bool extendedHours,
                                          ResponseCallback callback)
{
    if (!order) {
        return;
    }
    // Set before the send, because the order's push may overtake the reply. resolveStockOrder
    // accepts a push as the new order only while this flag is set, and clears it on the first
    // match.
    m_core.withSession([](CTradeSession& s) { s.m_bStockOrderAdding = true; });
    refreshStockAccount();
    // Read after the refresh, so the request carries the account just selected, and in one
    // withSession call, so account and session number belong to the same state.
    const auto [account, sessionNo] = m_core.withSession(
        [](CTradeSession& s) { return std::make_pair(s.m_strStockAccount, s.m_nStockSessionNo); });
    ag::OrderActionAddReq add;
    add.set_session_no(sessionNo);
    add.set_client_acc_code(account);
    // The casts here and below carry the numbers over without a mapping. The caller has to fill
    // side, exchange, order type and validity with the values of the stock gateway's enums,
    // although the request is a futures gateway message.
    add.set_bs_flag(static_cast<ag::BSFlag>(order->direct()));
    add.set_exchange_code(static_cast<ag::ExchangeCode>(order->exchange()));
    add.set_product_code(order->instr_code());
    add.set_order_type(static_cast<ag::OrderType>(order->order_type()));
    add.set_price(stockPrice(*order));
    // The quantity goes out as a 32-bit integer, so it has to stay within 2147483647.
    add.set_qty(static_cast<int32_t>(order->vol()));
    add.set_order_validity(static_cast<ag::OrderValidity>(order->time_codition()));
    add.set_order_expiry_date(order->expire_datetime());
    add.set_reference(CTradeClientCore::kPlatform);
    // For other exchanges the field stays unset and extendedHours has no effect. For a US exchange
    // it is written either way, so a plain order says N outright.
    if (tradehelper::isUsExchange(order->exchange())) {
        add.set_extended_trading(extendedHours ? ag::EXTENDED_TRADING_Y : ag::EXTENDED_TRADING_N);
    }
    const int64_t id = m_core.emitBooked(
        "/stock", m_core.makeCarrier<ag::TradeMsgCarrier>(ag::ORDER_ACTION_ADD_REQ, add),
        stockOrderCompletion(this, ag::ORDER_ACTION_ADD_RSP, std::move(callback)),
        [](CTradeSession& s, uint64_t seriesId) {
            // The order number is unknown until the gateway answers, so the series id is mapped to
            // an empty string for now. Listing the id in m_setStockInsert as well lets
            // resolveStockOrder find the waiting insert and remove both entries when a push
            // settles it first.
            s.m_mapSeriesOrder[seriesId] = std::string();
            s.m_setStockInsert.insert(seriesId);
        });
    NLOG_INFO << " id " << id << " ORDER_ACTION_ADD_REQ SessionID " << sessionNo << " "
              << utils::messageToSingleLine(add);
}

// The order supplies the number of the order to change, and values supplies the new price and
// quantity; other fields of values are not sent. If either is null, nothing goes out and the
// callback isn't called.
void CZhongTaiClient::DoStockModOrdReq(std::shared_ptr<ag::QryClientOrderSubRsp> order,
                                       std::shared_ptr<tg::InsertOrderReq> values, ResponseCallback callback)
{
    if (!order || !values) {
        return;
    }
    refreshStockAccount();
    const auto [account, sessionNo] = m_core.withSession(
        [](CTradeSession& s) { return std::make_pair(s.m_strStockAccount, s.m_nStockSessionNo); });
    ag::OrderActionUpdateReq update;
    update.set_session_no(sessionNo);
    update.set_client_acc_code(account);
    // Scaled by the precision in values, not by anything in the existing order, so price and
    // precision have to be set together.
    update.set_price(stockPrice(*values));
    update.set_qty(static_cast<int32_t>(values->vol()));
    update.set_order_no(order->order_no());
    update.set_reference(CTradeClientCore::kPlatform);
    // The update reply type is used twice: as the answer expected by the completion, and as the
    // pending type by which resolveStockOrder later picks the rules for a modify.
    const int64_t id = m_core.emitBooked(
        "/stock", m_core.makeCarrier<ag::TradeMsgCarrier>(ag::ORDER_ACTION_UPDATE_REQ, update),
        stockOrderCompletion(this, ag::ORDER_ACTION_UPDATE_RSP, std::move(callback)),
        bookStockAction(order->order_no(), ag::ORDER_ACTION_UPDATE_RSP));
    NLOG_INFO << " id " << id << " ORDER_ACTION_UPDATE_REQ SessionID " << sessionNo << " "
              << utils::messageToSingleLine(update);
}

// Needs no more than the order number, account and session. The reply is not the only end of a
// cancel: the booking leaves the order pending until a push shows that it no longer works or that
// the cancel was rejected.
void CZhongTaiClient::DoStockCancelOrdReq(std::shared_ptr<ag::QryClientOrderSubRsp> order, ResponseCallback callback)
{
    if (!order) {
        return;
    }
    refreshStockAccount();
    const auto [account, sessionNo] = m_core.withSession(
        [](CTradeSession& s) { return std::make_pair(s.m_strStockAccount, s.m_nStockSessionNo); });
    ag::OrderActionCancelReq cancel;
    cancel.set_session_no(sessionNo);
    cancel.set_client_acc_code(account);
    cancel.set_order_no(order->order_no());
    cancel.set_reference(CTradeClientCore::kPlatform);
    // Booking with the cancel type makes resolveStockOrder judge by the order's status, not by its
    // change action as for a modify.
    const int64_t id = m_core.emitBooked(
        "/stock", m_core.makeCarrier<ag::TradeMsgCarrier>(ag::ORDER_ACTION_CANCEL_REQ, cancel),
        stockOrderCompletion(this, ag::ORDER_ACTION_CANCEL_RSP, std::move(callback)),
        bookStockAction(order->order_no(), ag::ORDER_ACTION_CANCEL_RSP));
    NLOG_INFO << " id " << id << " ORDER_ACTION_CANCEL_REQ SessionID " << sessionNo << " "
              << utils::messageToSingleLine(cancel);
}

// A query that changes no order, so it goes through emitRequest without a booking. It uses the
// account already in the session and doesn't refresh it first.
void CZhongTaiClient::DoStockOrderChargeReq(std::shared_ptr<tg::InsertOrderReq> order)
{
    if (!order) {
        return;
    }
    const auto [account, sessionNo] = m_core.withSession(
        [](CTradeSession& s) { return std::make_pair(s.m_strStockAccount, s.m_nStockSessionNo); });
    ag::OrderChargeReq charge;
    charge.set_session_no(sessionNo);
    charge.set_client_acc_code(account);
    charge.set_bs_flag(static_cast<ag::BSFlag>(order->direct()));
    charge.set_exchange_code(static_cast<ag::ExchangeCode>(order->exchange()));
    charge.set_product_code(order->instr_code());
    charge.set_price(stockPrice(*order));
    charge.set_qty(static_cast<int32_t>(order->vol()));
    const auto carrier = m_core.makeCarrier<ag::TradeMsgCarrier>(ag::ORDER_CHARGE_REQ, charge);
    const int64_t id = emitRequest("/stock", carrier, stockCompletion(ag::ORDER_CHARGE_RSP));
    NLOG_INFO << " id " << id << " ORDER_CHARGE_REQ SessionID " << sessionNo << " "
              << utils::messageToSingleLine(*carrier);
}

// Asks for trades or orders of a date range; both share the same fields and differ in message type
// and expected reply.
void CZhongTaiClient::DoStockHisDealOrderReq(const QDate& from, const QDate& to, bool trades)
{
    refreshStockAccount();
    // Named copies, not a structured binding: the lambda below captures them (clang 14 refuses
    // to capture a binding).
    const auto session = m_core.withSession(
        [](CTradeSession& s) { return std::make_pair(s.m_strStockAccount, s.m_nStockSessionNo); });
    const std::string account = session.first;
    const auto sessionNo = session.second;
    // An empty account or an invalid date ends the call silently: no request, log line or error
    // follows. The order of from and to isn't checked here.
    if (account.empty() || !from.isValid() || !to.isValid()) {
        return;
    }
    // A generic lambda, since the two query messages are separate types that merely share these
    // setter names.
    const auto fill = [&](auto& query) {
        query.set_session_no(sessionNo);
        query.set_client_acc_code(account);
        query.set_from_trade_date(FormatTradeDate(from));
        query.set_to_trade_date(FormatTradeDate(to));
    };
    std::shared_ptr<ag::TradeMsgCarrier> carrier;
    // Has to match the request built below. It starts as the trade reply, and the order branch
    // replaces it; changing one branch without the other would make the completion expect the
    // wrong type.
    ag::RequestType expected = ag::MULTI_TRADE_RSP;
    if (trades) {
        ag::MultiTradeReq query;
        fill(query);
        carrier = m_core.makeCarrier<ag::TradeMsgCarrier>(ag::MULTI_TRADE_REQ, query);
    } else {
        ag::MultiOrderReq query;
        fill(query);
        carrier = m_core.makeCarrier<ag::TradeMsgCarrier>(ag::MULTI_ORDER_REQ, query);
        expected = ag::MULTI_ORDER_RSP;
    }
    const int64_t id = emitRequest("/stock", carrier, stockCompletion(expected));
    NLOG_INFO << " id " << id << " DoStockHisDealOrderReq SessionID " << sessionNo << " "
              << utils::messageToSingleLine(*carrier);
}

}  // namespace norva::pylon::zhongtai
