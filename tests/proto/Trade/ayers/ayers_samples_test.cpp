// Builds sample securities messages through the generated setters and writes their encodings
// where the Python check (ayers_schema_test.py) compares them with protoc's encoding of the text
// fixtures of the same name and decodes them with Python classes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "ayers_data.pb.h"
#include "proto/Trade/proto_test_support.h"

namespace {

namespace ag = norva::ayers_gateway;

ag::OrderActionAddReq addOrder()
{
    ag::OrderActionAddReq req;
    req.set_session_no(-9000000000LL);
    req.set_bs_flag(ag::SELL);
    req.set_client_acc_code("S001");
    req.set_exchange_code(ag::NASDAQ);
    req.set_product_code("AAPL");
    req.set_order_type(ag::PRICE_LIMIT_ORDER);
    req.set_price(187.25);
    req.set_qty(1000);
    req.set_reference("PC");
    req.set_order_validity(ag::GTD);
    req.set_order_expiry_date("2026-12-28");
    req.set_extended_trading(ag::EXTENDED_TRADING_Y);
    return req;
}

ag::QryClientOrderSubRsp orderRecord()
{
    ag::QryClientOrderSubRsp rec;
    rec.mutable_trade()->set_trade_id("T1");
    rec.mutable_trade()->set_qty(400);
    rec.set_updated_time("2026-12-21 10:00:01");
    rec.set_price(10.5);
    rec.set_qty(1000);
    rec.set_outstand_qty(600);
    rec.set_exec_qty(400);
    rec.set_exec_price(10.48);
    rec.set_order_status(ag::PEX);
    rec.set_cr_action_code(ag::UPDATE);
    rec.set_last_order_action_code("Cancel");
    rec.set_order_no("700123");
    rec.set_bs_flag(ag::BUY);
    rec.set_exchange_code(ag::SEHK);
    rec.set_product_code("00700");
    rec.set_order_type(ag::ENHANCED_PRICE_LMT_ODR);
    rec.set_ccy(ag::HKD);
    rec.set_product_name_gb("腾讯控股");
    rec.set_msgid(18446744073709551615ULL);
    auto* fee = rec.add_charges();
    fee->set_eng("Stamp duty");
    fee->set_amt(4.2);
    rec.set_charge(35.2);
    return rec;
}

ag::PortfolioRsp portfolio()
{
    ag::PortfolioRsp rsp;
    rsp.set_client_acc_code("S001");
    rsp.set_acc_type(ag::MARGIN);
    rsp.set_avail_pp(123456.78);
    rsp.set_total_margin_value(-1.5);
    auto* cash = rsp.add_cash();
    cash->set_ccy(ag::USD);
    cash->set_rate(7.8);
    cash->set_amt(1000);
    auto* limit = rsp.add_limit();
    limit->set_limit_code(ag::LOAN);
    limit->set_limit_value(5e6);
    auto* product = rsp.add_product();
    product->set_exchange_code(ag::SEHK);
    product->set_product_code("00005");
    product->set_qty(800);
    product->set_avg_cost(61.35);
    product->set_avail_sell_qty(400);
    product->set_productapproved_withdrawal_qty(-2);
    product->mutable_ret();
    return rsp;
}

ag::TradeMsgCarrier carrier()
{
    ag::TradeMsgCarrier msg;
    msg.set_series_id(99);
    msg.set_type(ag::CLIENT_AUTH_RSP);
    msg.mutable_ret()->set_code(ag::AYERS_SERVER_ERROR);
    msg.mutable_ret()->set_msg("inactive");
    msg.mutable_ret()->set_ayers_errcode("Error.InactiveUserLogin,=key,3");
    msg.set_data(std::string("\xff\x00", 2));
    return msg;
}

ag::IpoRsp ipo()
{
    ag::IpoRsp rsp;
    rsp.set_exchange_code(ag::SEHK);
    rsp.set_product_code("09999");
    rsp.set_name_big("網易");
    rsp.set_interest_rate(3.5);
    rsp.set_interest_day(7);
    auto* qty = rsp.add_ipo_qtr();
    qty->set_id("Q1");
    qty->set_qty(100);
    qty->set_amount(12625.98);
    rsp.mutable_ret()->set_code(ag::SUCCESSED);
    return rsp;
}

ag::MultiOrderTradeAllocationReq allocation()
{
    ag::MultiOrderTradeAllocationReq req;
    req.add_order_nos("1");
    req.add_order_nos("");
    req.add_order_nos("3");
    req.set_exchange_code(ag::HKFE);
    req.set_bs_flag(ag::BUY);
    auto* a = req.add_allocations();
    a->set_client_acc_code("S001");
    a->set_price(1.25);
    a->set_qty(-1);
    return req;
}

using norva::prototest::encoder;
using norva::prototest::Sample;

TEST(AyersSamples, EncodeParseAndReencodeIdentically)
{
    const Sample samples[] = {
        {"add_order", encoder(addOrder)},
        {"order_record", encoder(orderRecord)},
        {"portfolio", encoder(portfolio)},
        {"carrier", encoder(carrier)},
        {"ipo", encoder(ipo)},
        {"allocation", encoder(allocation)},
    };
    norva::prototest::checkAndDumpSamples(samples);
    if (HasFatalFailure())
        return;
    ag::QryClientOrderSubRsp back;
    ASSERT_TRUE(back.ParseFromString(orderRecord().SerializeAsString()));
    EXPECT_EQ(back.SerializeAsString(), orderRecord().SerializeAsString());
    EXPECT_EQ(back.product_name_gb(), "腾讯控股");
    EXPECT_EQ(back.charges(0).amt(), 4.2);
}

}  // namespace
