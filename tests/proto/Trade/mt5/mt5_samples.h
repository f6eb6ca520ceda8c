#pragma once

// Sample MT5 messages shared by the golden-byte tests and the sample writer that feeds the
// Python decoder test, so both check the very same bytes.

#include "mt5_msg.pb.h"
#include "proto/hex_text.h"

#include <string>

namespace norva::mt5test {

// A login request carrier as the trade client frames it: series id, type, platform and the
// user's device id; no data, so the bytes can be checked against protoc's text encoder.
inline norva::mt5::TradeMsgCarrier loginCarrierSample()
{
    norva::mt5::TradeMsgCarrier carrier;
    carrier.set_series_id(1718000000000000ULL);
    carrier.set_type(norva::mt5::LOGIN_REQ);
    carrier.set_platform("PC");
    carrier.set_device_id("5f3a9c1e-dev");
    return carrier;
}

// A failed position reply: the session was lost.
inline norva::mt5::TradeMsgCarrier sessionLostReplySample()
{
    norva::mt5::TradeMsgCarrier carrier;
    carrier.set_series_id(1718086400001000ULL);
    carrier.set_type(norva::mt5::POSITION_RSP);
    carrier.mutable_ret()->set_code(norva::mt5::VERIFY_SESSION_FAILD);
    carrier.mutable_ret()->set_msg("会话校验失败");
    carrier.mutable_ret()->set_other_errcode(1002);
    return carrier;
}

// A market buy of 0.5 lot at the ask.
inline norva::mt5::OrderAddReq marketBuySample()
{
    norva::mt5::OrderAddReq order;
    order.set_client_acc_code("50012345");
    order.set_session_no(880011223344LL);
    order.set_action(norva::mt5::TA_DEALER_POS_EXECUTE);
    order.set_type(norva::mt5::OP_BUY);
    order.set_volume(5000);
    order.set_symbol("EURUSD");
    order.set_price_order(1.08512);
    order.set_type_fill(norva::mt5::ORDER_FILL_IOC);
    return order;
}

// A position push for a closed sell position, the record carried serialised in `data`.
inline norva::mt5::PushClientPosition closedPositionSample()
{
    norva::mt5::PushClientPosition push;
    push.set_client_acc_code("50012345");
    push.set_push_reason(norva::mt5::POSITION_DELETE);
    auto* position = push.mutable_position();
    position->set_login(50012345);
    position->set_symbol("XAUUSD");
    position->set_action(norva::mt5::POSITION_SELL);
    position->set_digits(2);
    position->set_contract_size(100.0);
    position->set_position(9000000123ULL);
    position->set_time_create(1718000000);
    position->set_price_open(2315.25);
    position->set_price_current(2310.75);
    position->set_volume(12000);
    position->set_profit(540.0);
    position->set_rate_profit(1.0);
    position->set_comment("平仓");
    position->set_reason(norva::mt5::POSITION_REASON_MOBILE);
    return push;
}

inline norva::mt5::TradeMsgCarrier closedPositionPushSample()
{
    norva::mt5::TradeMsgCarrier carrier;
    carrier.set_series_id(0);
    carrier.set_type(norva::mt5::PUSH_POSITION);
    carrier.set_data(closedPositionSample().SerializeAsString());
    return carrier;
}

using norva::prototest::fromHex;

// An OrderModifyReq as a newer peer might send it, with a value in the unassigned number 12
// between time_expiration (11) and comment (13).
inline std::string orderModifyWithField12()
{
    return fromHex(
        "2093c52f"      // 4 order = 778899
        "5880b39ab306"  // 11 time_expiration = 1718000000
        "602a"          // 12 (unassigned) = 42
        "6a046b656570"  // 13 comment = "keep"
        "70904e");      // 14 volume = 10000
}

}  // namespace norva::mt5test
