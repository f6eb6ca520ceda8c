// Builds sample messages through the generated setters and writes their encodings where the
// Python check (trade_schema_test.py) compares them with protoc's encoding of the text fixtures
// of the same name and decodes them with Python classes of the same schema files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "trade_common_msg_def.pb.h"
#include "trade_msg_def.pb.h"
#include "proto/Trade/proto_test_support.h"

namespace {

namespace tg = norva::trade_gateway;
namespace tc = norva::trade::common;

// Builds messages with fixed contents and hands them, wrapped by encoder, to a shared helper that
// checks and dumps them under a sample name. The builders take no input and give equal messages on
// each call, which lets the test at the end call them again to compare encodings. That test then
// parses two of the samples back and looks at single fields. A value changed in a builder must be
// changed in the text fixture of the same name too.
tg::InsertOrderReq insertOrder()
{
    tg::InsertOrderReq req;
    req.set_session_id(123456789012ULL);
    req.set_account("F001");
    req.set_instr_code("HSIZ6");
    req.set_category(tc::FUTURES);
    req.set_exchange(tc::HKFE);
    req.set_currency(tc::HKD);
    req.set_price(2345600);
    req.set_vol(3);
    req.set_direct(tg::SELL);
    req.set_order_type(tg::SO);
    req.set_precision(2);
    req.set_time_codition(tg::GTD);
    req.set_expire_datetime("2026-12-31");
    req.set_vol_cond_type(tg::ALL_VOL);
    req.set_stop_price(2340000);
    req.set_local_time("2026-12-21 14:00:00");
    req.set_is_add_one("Y");
    req.set_toler(500);
    req.set_mode(1);
    req.set_price_step(100);
    return req;
}

tg::TradeMsgCarrier carrier()
{
    tg::TradeMsgCarrier msg;
    msg.set_series_id(1766325600000000000ULL);
    msg.set_type(tg::INSERT_ORDER_RSP);
    // Repeated mutable_ret calls return the same sub-message, so these three lines fill one ret.
    msg.mutable_ret()->set_code(tg::ACCOUNT_NOT_LOGIN);
    msg.mutable_ret()->set_msg("用户未登录");
    msg.mutable_ret()->set_gts_errcode(-7);
    // The explicit length keeps the zero byte: built from the literal alone, the string would end
    // after 08 01 and lose two of its four bytes.
    msg.set_data(std::string("\x08\x01\x00\xff", 4));
    msg.set_platform("PC");
    msg.set_device_id("dev-1");
    return msg;
}

tg::QueryFutureBalanceRsp balances()
{
    tg::QueryFutureBalanceRsp rsp;
    rsp.set_account("F001");
    auto* sum = rsp.mutable_sum_balance();
    sum->set_precision(2);
    sum->set_currency(tc::HKD);
    sum->set_equity(123456);
    // Zero is the default of a numeric field, and proto3 writes nothing for it unless the field
    // tracks presence.
    sum->set_initial_margin(0);
    auto* usd = rsp.add_balances();
    usd->set_account("F001");
    usd->set_currency(tc::USD);
    usd->set_precision(4);
    usd->set_available(-500);
    usd->set_exchange_rate(78000);
    auto* hkd = rsp.add_balances();
    hkd->set_account("F001");
    hkd->set_currency(tc::HKD);
    // Larger than 4294967295, so the value would not survive in a 32-bit field.
    hkd->set_with_draw(9999999999LL);
    return rsp;
}

tg::FutureOrderInfo order()
{
    tg::FutureOrderInfo info;
    info.set_account("F001");
    info.set_exchange(tc::CME);
    info.set_instr_code("ES2612");
    info.set_direct(tg::BUY);
    info.set_precision(2);
    info.set_order_type(tg::STOP_LIMIT);
    info.set_price(612500);
    info.set_vol(2);
    info.set_state(tg::FAIL);
    info.set_order_no("ON-42");
    info.set_is_add_one("N");
    info.set_error_code(10016);
    info.set_error_text("没有绑定二次认证信息");
    // Sets the text alone: ret becomes present while its code stays at the default.
    info.mutable_ret()->set_msg("rejected");
    info.set_toler(25);
    info.set_trigger(tc::TRIGGER_TYPE_OPEN);
    return info;
}

tg::UsrLoginRsp login()
{
    tg::UsrLoginRsp rsp;
    rsp.mutable_ret()->set_code(tg::GTS_ERROR_NEED_2FA);
    rsp.set_session_id(77);
    rsp.set_account("F001");
    rsp.add_contact("+852 5555 0000");
    // An empty element of a list still counts and is encoded, so the list keeps three entries and
    // the order of the last one.
    rsp.add_contact("");
    rsp.add_contact("user@example.com");
    rsp.set_token_type(tc::TOKEN_TYPE_EMAIL);
    rsp.set_resend_interval(60);
    rsp.set_is_oms_account(true);
    return rsp;
}

tc::InstrumentInfo instrument()
{
    tc::InstrumentInfo info;
    info.mutable_base()->set_exchange(tc::HKFE);
    info.mutable_base()->set_instr_code("HSI2612");
    info.mutable_base()->set_cn_simple_name("恒指期货");
    auto* span = info.mutable_proc()->add_call_market();
    span->set_start(915);
    span->set_end(930);
    info.set_lot_size(1);
    info.set_price_tick(100);
    info.set_precision(2);
    info.set_price_tick_precision(2);
    // Touching future selects that member of the instrData oneof; a later mutable call on another
    // member would drop it.
    info.mutable_future()->set_contract_multiplier(50);
    info.mutable_future()->mutable_market_order_qty()->set_max_order_qty(10);
    return info;
}

tg::CommodityInfo commodity()
{
    tg::CommodityInfo info;
    // The exchange is text in this message, while the order samples set it from the enum.
    info.set_exchange("HKFE");
    info.set_category(tc::FUTURES);
    info.set_contract_size(10.5);
    // 0.01 has no exact binary form, so equal encodings need both sides to round it to the same
    // double; 10.5 above is exact.
    info.set_commodity_tick_size(0.01);
    info.set_commodity_denominator(-3);
    info.set_is_add_one(true);
    return info;
}

using norva::prototest::encoder;
using norva::prototest::Sample;

TEST(TradeSamples, EncodeParseAndReencodeIdentically)
{
    const Sample samples[] = {
        {"insert_order", encoder(insertOrder)},
        {"carrier", encoder(carrier)},
        {"balances", encoder(balances)},
        {"order", encoder(order)},
        {"login", encoder(login)},
        {"instrument", encoder(instrument)},
        {"commodity", encoder(commodity)},
    };
    norva::prototest::checkAndDumpSamples(samples);
    // A fatal assertion inside the helper returns from the helper alone, so the test has to stop
    // itself here.
    if (HasFatalFailure())
        return;
    tg::FutureOrderInfo back;
    ASSERT_TRUE(back.ParseFromString(order().SerializeAsString()));
    EXPECT_EQ(back.SerializeAsString(), order().SerializeAsString());
    EXPECT_EQ(back.error_text(), "没有绑定二次认证信息");
    tc::InstrumentInfo instr;
    ASSERT_TRUE(instr.ParseFromString(instrument().SerializeAsString()));
    // The oneof case is not written as such; the parser derives it from the field number it meets.
    EXPECT_EQ(instr.instrData_case(), tc::InstrumentInfo::kFuture);
    EXPECT_EQ(instr.future().market_order_qty().max_order_qty(), 10u);
}

}  // namespace
