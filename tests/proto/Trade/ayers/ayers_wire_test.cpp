// Encoding and decoding of the securities gateway classes at the edges the gateway exercises:
// two-byte tags, near-twin records with other numbers, undeclared enum numbers, UTF-8 checks.

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ayers_data.pb.h"
#include "proto/Trade/proto_test_support.h"

namespace {

namespace ag = norva::ayers_gateway;
using norva::prototest::fromHex;
using norva::prototest::RuntimeLogCapture;
using norva::prototest::toHex;

using norva::prototest::encode;

TEST(AyersWireEncode, WritesTheGatewayBytes)
{
    struct Row
    {
        const char* name;
        std::string bytes;
        const char* hex;
    };
    ag::ClientOrderReq orders;
    orders.set_session_no(7);
    orders.set_client_acc_code("A1");
    ag::IpoEnqReq ipo;
    ipo.set_client_acc_code("ABC");
    ag::QryClientOrderSubRsp record;
    record.set_order_no("9");
    record.set_extended_trading(ag::EXTENDED_TRADING_N);
    ag::MultiOrderSubRsp history;
    history.set_avail_sell_qty("100");
    ag::OrderActionAddReq us;
    us.set_exchange_code(ag::NASDAQ);
    us.set_extended_trading(ag::EXTENDED_TRADING_Y);
    ag::IpoRsp issue;
    issue.add_ipo_qtr();
    issue.mutable_ret();
    ag::ProductMasterRsp master;
    master.mutable_ret();
    ag::IpoEnqSubRsp application;
    application.mutable_ret();
    application.set_interest_rate(1.0);
    ag::OrderActionAddReq marketOrder;  // AT_AUCTION_MKT carries no price
    marketOrder.set_order_type(ag::AT_AUCTION_MKT);
    marketOrder.set_price(0.0);
    ag::ClientAuthReq auth;
    auth.set_client_acc_code("C1");

    const Row rows[] = {
        {"order enquiry holds session and account only", encode(orders), "08 07 12 02 41 31"},
        {"IPO enquiry leaves session 0 off the wire", encode(ipo), "12 03 41 42 43"},
        {"order_no and extended_trading take two-byte tags", encode(record), "82 01 01 39 f0 02 02"},
        {"avail_sell_qty is field 31 text", encode(history), "fa 01 03 31 30 30"},
        {"US order with extended trading", encode(us), "20 24 c8 01 01"},
        {"IPO quantity list and ret", encode(issue), "f2 01 00 fa 01 00"},
        {"product master ret at field 41", encode(master), "ca 02 00"},
        {"interest_rate follows ret", encode(application), "7a 00 81 01 00 00 00 00 00 00 f0 3f"},
        {"zero price is not written", encode(marketOrder), "30 02"},
        {"empty login fields stay off the wire", encode(auth), "12 02 43 31"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(toHex(row.bytes), row.hex);
    }
}

TEST(AyersWireEncode, RequestCarrierHoldsFieldsOneTwoFiveSixSeven)
{
    ag::CcyEnqReq inner;
    inner.set_client_acc_code("A");
    ag::TradeMsgCarrier carrier;
    carrier.set_series_id(1);
    carrier.set_type(ag::CCY_ENQ_REQ);
    carrier.set_data(inner.SerializeAsString());
    carrier.set_platform("PC");
    carrier.set_device_id("d");
    EXPECT_EQ(toHex(encode(carrier)), "08 01 10 b0 02 2a 03 0a 01 41 32 02 50 43 3a 01 64");
    EXPECT_EQ(carrier.ret().code(), ag::SUCCESSED);
    EXPECT_FALSE(carrier.has_ret());
}

TEST(AyersWireEncode, NanPriceIsWritten)
{
    ag::QryClientOrderSubRsp record;
    record.set_price(std::numeric_limits<double>::quiet_NaN());
    ag::QryClientOrderSubRsp back;
    ASSERT_TRUE(back.ParseFromString(encode(record)));
    EXPECT_TRUE(std::isnan(back.price()));
}

TEST(AyersWireDecode, TwinRecordsReadTheSameBytesByTheirOwnNumbers)
{
    const std::string bytes = fromHex("fa 01 03 31 30 30");
    ag::QryClientOrderSubRsp today;
    ASSERT_TRUE(today.ParseFromString(bytes));
    EXPECT_EQ(today.gb(), "100");
    ag::MultiOrderSubRsp history;
    ASSERT_TRUE(history.ParseFromString(bytes));
    EXPECT_EQ(history.avail_sell_qty(), "100");

    ag::QryClientOrderRsp orders;
    ag::QryClientTradeRsp trades;
    ASSERT_TRUE(orders.ParseFromString(fromHex("1a 01 41 0a 03 82 01 00")));
    ASSERT_TRUE(trades.ParseFromString(fromHex("1a 01 41 0a 03 82 01 00")));
    EXPECT_EQ(orders.client_acc_code(), trades.client_acc_code());
    EXPECT_EQ(orders.orders_size(), 1);
    EXPECT_EQ(trades.orders_size(), 1);
    RuntimeLogCapture log;
    EXPECT_FALSE(orders.ParseFromString(fromHex("1a 01 ff")));
    EXPECT_FALSE(trades.ParseFromString(fromHex("1a 01 ff")));
    EXPECT_NE(log.text().find("norva.ayers_gateway.QryClientOrderRsp.client_acc_code"), std::string::npos);
    EXPECT_NE(log.text().find("norva.ayers_gateway.QryClientTradeRsp.client_acc_code"), std::string::npos);
}

TEST(AyersWireDecode, UndeclaredEnumNumbersSurvive)
{
    ag::ProductMasterRsp master;
    ASSERT_TRUE(master.ParseFromString(fromHex("40 07")));
    EXPECT_EQ(master.status(), 7);
    EXPECT_EQ(toHex(encode(master)), "40 07");

    ag::TradeMsgCarrier carrier;
    carrier.set_type(static_cast<ag::RequestType>(7777));
    ag::TradeMsgCarrier back;
    ASSERT_TRUE(back.ParseFromString(encode(carrier)));
    EXPECT_EQ(back.type(), 7777);

    ag::ClientOrderReq req;
    ASSERT_TRUE(req.ParseFromString(fromHex("18 01")));  // InputChannel 1 is not declared
    EXPECT_EQ(req.input_channel(), 1);
}

TEST(AyersWireDecode, Utf8IsCheckedOnStringsOnly)
{
    ag::TradeMsgCarrier carrier;
    EXPECT_TRUE(carrier.ParseFromString(fromHex("2a 02 c3 28")));
    EXPECT_FALSE(carrier.ParseFromString(fromHex("0a 00 22 03 12 01 ff")));  // ret.msg
    ag::MultiOrderTradeAllocationReq allocation;
    EXPECT_FALSE(allocation.ParseFromString(fromHex("0a 01 41 0a 01 ff")));
    ASSERT_TRUE(allocation.ParseFromString(fromHex("0a 01 41 0a 00")));
    EXPECT_EQ(allocation.order_nos_size(), 2);
}

TEST(AyersWireDecode, WrongWireTypeGoesToUnknownFieldsAndIsWrittenLast)
{
    ag::ClientAuthRsp rsp;
    // session_no (field 1) sent length-delimited, then client_acc_code.
    ASSERT_TRUE(rsp.ParseFromString(fromHex("0a 01 58 12 01 41")));
    EXPECT_EQ(rsp.session_no(), 0);
    EXPECT_EQ(rsp.client_acc_code(), "A");
    EXPECT_EQ(rsp.GetReflection()->GetUnknownFields(rsp).field_count(), 1);
    EXPECT_EQ(toHex(encode(rsp)), "12 01 41 0a 01 58");
}

TEST(AyersWireDecode, RepeatedOccurrencesMergeOrAppend)
{
    ag::ClientAuthRsp rsp;
    ASSERT_TRUE(rsp.ParseFromString(fromHex("42 03 12 01 41 42 02 08 01 08 05 08 09")));
    EXPECT_EQ(rsp.ret().msg(), "A");
    EXPECT_EQ(rsp.ret().code(), 1);
    EXPECT_EQ(rsp.session_no(), 9);
}

TEST(AyersWireRoundTrip, NestedListsKeepTheirOrder)
{
    ag::OsOrderRsp rsp;
    for (int i = 0; i < 2; ++i) {
        auto* sub = rsp.add_trades();
        sub->set_order_no("O" + std::to_string(i));
        for (int j = 0; j < 2; ++j)
            sub->add_trade()->set_trade_id("T" + std::to_string(i) + std::to_string(j));
    }
    ag::OsOrderRsp back;
    ASSERT_TRUE(back.ParseFromString(encode(rsp)));
    ASSERT_EQ(back.trades_size(), 2);
    EXPECT_EQ(back.trades(1).order_no(), "O1");
    EXPECT_EQ(back.trades(1).trade(0).trade_id(), "T10");
    EXPECT_EQ(back.trades(1).trade(1).trade_id(), "T11");
    EXPECT_EQ(encode(back), encode(rsp));
}

TEST(AyersMerge, NeverResetsAndClearDropsSubMessages)
{
    ag::ClientAuthRsp dest;
    dest.set_session_no(5);
    dest.set_client_acc_code("A");
    dest.mutable_ret()->set_code(ag::ACCOUNT_NOT_LOGIN);
    dest.MergeFrom(ag::ClientAuthRsp());
    EXPECT_EQ(dest.session_no(), 5);
    EXPECT_EQ(dest.client_acc_code(), "A");
    dest.CopyFrom(dest);
    EXPECT_EQ(dest.ret().code(), ag::ACCOUNT_NOT_LOGIN);
    dest.Clear();
    EXPECT_FALSE(dest.has_ret());
    EXPECT_EQ(encode(dest), "");
    EXPECT_FALSE(ag::ClientAuthRsp::default_instance().has_ret());
    EXPECT_EQ(ag::ClientAuthRsp::default_instance().ret().code(), ag::SUCCESSED);
}

}  // namespace
