#pragma once

// The futures order requests, written once for both trade clients (the socket.io one and the
// OMS one): each builds its request from the caller's record and the core's session, sends it
// through the core's host on "/futures" and books what the replies and pushes need, before the
// carrier can be answered. Caller's thread (the GUI); a missing record, an empty account or an
// invalid date sends, books and logs nothing.

#include <QDate>

#include <functional>
#include <memory>

#include "trade_type_def.pb.h"

#include "bussiness/zhongtai/trade_client_core.h"

namespace norva::trade_gateway {
class InsertOrderReq;
}

namespace norva::pylon::zhongtai {

// The client's futures reply dispatcher (onRespone): reply, error, first, expected reply type and
// the caller's callback.
using FuturesDispatcher = std::function<void(data::IMessagePtr, data::IMessagePtr, bool,
                                             norva::trade_gateway::TradeMsgType, const ResponseCallback&)>;

// Sets the caller's session_id and account; an HKFE market order goes out as an auction order.
void SendFuturesInsert(CTradeClientCore& core, const FuturesDispatcher& dispatch,
                       const std::shared_ptr<norva::trade_gateway::InsertOrderReq>& order, ResponseCallback callback);
// Writes exchange, code, session_id and account into the caller's new values.
void SendFuturesModify(CTradeClientCore& core, const FuturesDispatcher& dispatch,
                       const std::shared_ptr<norva::trade_gateway::FutureOrderInfo>& order,
                       const std::shared_ptr<norva::trade_gateway::InsertOrderReq>& values, ResponseCallback callback);
// The account comes from the order record.
void SendFuturesCancel(CTradeClientCore& core, const FuturesDispatcher& dispatch,
                       const std::shared_ptr<norva::trade_gateway::FutureOrderInfo>& order, ResponseCallback callback);
// Deals (true) or orders (false) between the two dates.
void SendFuturesHistory(CTradeClientCore& core, const FuturesDispatcher& dispatch, const QDate& from, const QDate& to,
                        bool deals);

// "%04d-%02d-%02d" of a valid date.
std::string FormatTradeDate(const QDate& date);

}  // namespace norva::pylon::zhongtai
