// Encoding, decoding and merging of the futures trade-gateway classes at their edges: the bytes a
// gateway sends or expects, unknown fields, strings that must be UTF-8, sub-message presence and
// oneof switching.

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "proto/Trade/proto_test_support.h"
#include "trade_common_msg_def.pb.h"
#include "trade_msg_def.pb.h"

namespace {

namespace tg = norva::trade_gateway;
namespace tc = norva::trade::common;
using norva::prototest::fromHex;
using norva::prototest::RuntimeLogCapture;
using norva::prototest::toHex;

using norva::prototest::encode;

// Pins the futures classes to exact bytes, written as hex, in both directions: what encoding
// yields, which inputs parsing takes or refuses, and what merging and copying leave behind. The
// tests are independent and build their own messages; most go through encode, toHex and fromHex
// from the support header. In the hex a tag is the field number times 8 plus the wire type, so 1a
// is field 3 with a length-delimited value. Varints carry seven bits a byte, lowest group first.
TEST(TradeWireEncode, WritesTheGatewayBytes)
{
    struct Row
    {
        const char* name;
        std::string bytes;
        const char* hex;
    };
    tg::ModOrderReq modWithEmptyOrder;
    modWithEmptyOrder.mutable_orderreq();
    tg::UsrLogoutRsp logoutWithEmptyRet;
    logoutWithEmptyRet.mutable_ret();
    tg::TradeRetCode negativeErrcode;
    negativeErrcode.set_gts_errcode(-1);
    tg::UsrLoginRsp maxInterval;
    maxInterval.set_resend_interval(std::numeric_limits<uint32_t>::max());
    tg::UsrLoginRsp emptyContact;
    emptyContact.add_contact("");
    tg::FutureOrderInfo order;
    order.set_trigger(tc::TRIGGER_TYPE_OPEN);
    order.mutable_ret();
    tg::InsertOrderReq negativePrice;
    negativePrice.set_price(-1);
    tg::AccountHearBeatRsp heartbeat;
    heartbeat.set_account("A");
    tg::QueryFeeRsp feeOnlyRet;
    feeOnlyRet.mutable_ret()->set_code(tg::ACCOUNT_NOT_LOGIN);
    tc::InstrumentInfo emptyBase;
    emptyBase.mutable_base();
    tg::CommodityInfo addOne;
    addOne.set_is_add_one(true);

    const Row rows[] = {
        {"all defaults write nothing", encode(tg::InsertOrderReq()), ""},
        {"present empty orderReq", encode(modWithEmptyOrder), "12 00"},
        {"present empty ret", encode(logoutWithEmptyRet), "0a 00"},
        {"negative int32 takes ten bytes", encode(negativeErrcode), "18 ff ff ff ff ff ff ff ff ff 01"},
        {"uint32 max takes five bytes", encode(maxInterval), "68 ff ff ff ff 0f"},
        {"empty list element still written", encode(emptyContact), "52 00"},
        {"two-byte tags of fields 41 and 50", encode(order), "ca 02 00 90 03 01"},
        {"negative int64 below field 16", encode(negativePrice), "40 ff ff ff ff ff ff ff ff ff 01"},
        {"account is field 3 of the heartbeat reply", encode(heartbeat), "1a 01 41"},
        {"ret is field 9 of the fee reply", encode(feeOnlyRet), "4a 03 08 8c 4e"},
        {"empty sub-message of trade common", encode(emptyBase), "0a 00"},
        {"bool at field 17", encode(addOne), "88 01 01"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(toHex(row.bytes), row.hex);
    }
    EXPECT_EQ(negativePrice.ByteSizeLong(), 11u);
}

TEST(TradeWireEncode, DefaultInstanceWritesNoSubMessages)
{
    EXPECT_EQ(encode(tg::ModOrderReq::default_instance()), "");
    EXPECT_FALSE(tg::ModOrderReq::default_instance().has_orderreq());
    // Reading an absent sub-message gives its default instance, so a missing ret reads as
    // SUCCESSED; has_ret tells the two apart.
    EXPECT_EQ(tg::TradeMsgCarrier().ret().code(), tg::SUCCESSED);
}

// The two directions differ: encoding bad text logs the full field name and still writes the byte,
// while parsing the same bytes fails. A sender therefore gets no error for a message its receiver
// will refuse.
TEST(TradeWireEncode, InvalidUtf8IsLoggedAndWrittenAnyway)
{
    tc::FutureInstr future;
    future.set_related_instr(std::string("\xff", 1));
    RuntimeLogCapture log;
    EXPECT_EQ(toHex(encode(future)), "5a 01 ff");
    EXPECT_NE(log.text().find("norva.trade.common.FutureInstr.related_instr"), std::string::npos)
        << log.text();
    tc::FutureInstr back;
    EXPECT_FALSE(back.ParseFromString(fromHex("5a 01 ff")));
}

// NaN does not count as the default zero, so the field is written: tag 21 (field 4, 64-bit) plus
// eight bytes makes nine.
TEST(TradeWireEncode, NanDoubleIsWritten)
{
    tg::OptionQuoteReq req;
    req.set_vol(std::numeric_limits<double>::quiet_NaN());
    const std::string bytes = encode(req);
    ASSERT_EQ(bytes.size(), 9u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x21);
}

// Unknown fields are kept but moved behind the declared ones, so parsing and encoding again need
// not return the input bytes: field 8 arrives first here and leaves last.
TEST(TradeWireEncode, UnknownFieldsComeAfterTheKnownOnes)
{
    tg::FutureOrderInfo order;
    ASSERT_TRUE(order.ParseFromString(fromHex("40 05 90 03 01")));  // field 8 (not declared), then 50
    EXPECT_EQ(order.trigger(), tc::TRIGGER_TYPE_OPEN);
    ASSERT_EQ(order.GetReflection()->GetUnknownFields(order).field_count(), 1);
    EXPECT_EQ(order.GetReflection()->GetUnknownFields(order).field(0).number(), 8);
    EXPECT_EQ(toHex(encode(order)), "90 03 01 40 05");
}

TEST(TradeWireDecode, AcceptsWhatTheGatewayMaySend)
{
    struct Row
    {
        const char* name;
        const char* hex;
    };
    const Row rows[] = {
        {"empty input", ""},
        {"ten-byte varint", "08 ff ff ff ff ff ff ff ff ff 01"},
        {"undeclared field 2 of the heartbeat reply", "12 01 41"},
        {"unknown group with its own end", "0b 08 01 0c 1a 01 41"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tg::AccountHearBeatRsp message;
        EXPECT_TRUE(message.ParseFromString(fromHex(row.hex)));
    }
}

TEST(TradeWireDecode, RejectsMalformedInput)
{
    struct Row
    {
        const char* name;
        const char* hex;
    };
    const Row rows[] = {
        {"eleven-byte varint", "08 ff ff ff ff ff ff ff ff ff ff 01"},
        {"tag 0 after complete fields", "1a 01 41 00"},
        {"end-group tag of another field", "0b 08 01 14"},
        {"length beyond the input", "1a 05 41"},
        {"invalid UTF-8 in account", "1a 01 ff"},
        {"wire type 7", "0f"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tg::AccountHearBeatRsp message;
        EXPECT_FALSE(message.ParseFromString(fromHex(row.hex)));
    }
}

// Parsing clears the message at the start, not on failure, so after a false return it holds what
// was read up to the bad tag. Callers must not take it for an empty message.
TEST(TradeWireDecode, FieldsBeforeAFailureStaySet)
{
    tg::AccountHearBeatRsp message;
    EXPECT_FALSE(message.ParseFromString(fromHex("1a 01 41 00")));
    EXPECT_EQ(message.account(), "A");
}

// c3 opens a two-byte UTF-8 character and 28 cannot continue it. The same two bytes fail in
// platform, a string, and pass in data, a bytes field.
TEST(TradeWireDecode, OnlyStringsAreCheckedAsUtf8)
{
    tg::TradeMsgCarrier carrier;
    {
        RuntimeLogCapture log;
        EXPECT_FALSE(carrier.ParseFromString(fromHex("32 02 c3 28")));  // platform
        EXPECT_NE(log.text().find("norva.trade_gateway.TradeMsgCarrier.platform"), std::string::npos)
            << log.text();
    }
    // The carrier can be reused after the failed parse because ParseFromString clears it first.
    EXPECT_TRUE(carrier.ParseFromString(fromHex("2a 02 c3 28")));  // data
    EXPECT_EQ(carrier.data(), fromHex("c3 28"));

    tg::UsrLoginRsp login;
    // One bad element in the middle is enough to fail the whole message.
    EXPECT_FALSE(login.ParseFromString(fromHex("52 01 61 52 01 ff 52 01 63")));
    ASSERT_TRUE(login.ParseFromString(fromHex("52 01 61 52 00 52 01 63")));
    ASSERT_EQ(login.contact_size(), 3);
    EXPECT_EQ(login.contact(0), "a");
    EXPECT_EQ(login.contact(1), "");
    EXPECT_EQ(login.contact(2), "c");
}

TEST(TradeWireDecode, SecuritiesReturnCodeKeepsItsTextCodeAsUnknown)
{
    // Field 3 is a text code in the securities schema and an int32 here.
    tg::TradeRetCode ret;
    // 8e 4e is 14 + 78 * 128 = 9998. Tag 1a announces field 3 as length-delimited, which does not
    // fit an int32, so the parser stores it as unknown instead of failing and gts_errcode stays 0.
    ASSERT_TRUE(ret.ParseFromString(fromHex("08 8e 4e 1a 03 45 2e 31")));
    EXPECT_EQ(ret.code(), tg::PARSE_PROTO_FAILED);
    EXPECT_EQ(ret.gts_errcode(), 0);
    const auto& unknown = ret.GetReflection()->GetUnknownFields(ret);
    ASSERT_EQ(unknown.field_count(), 1);
    EXPECT_EQ(unknown.field(0).number(), 3);
    EXPECT_EQ(unknown.field(0).length_delimited(), "E.1");
    EXPECT_EQ(toHex(encode(ret)), "08 8e 4e 1a 03 45 2e 31");
}

// Proto3 enums are open: a number without a name is stored and written back unchanged, so code
// that switches on such a field needs a default branch.
TEST(TradeWireDecode, UnnamedEnumNumbersSurvive)
{
    tg::TradeMsgCarrier carrier;
    carrier.set_type(static_cast<tg::TradeMsgType>(7777));
    tg::TradeMsgCarrier back;
    ASSERT_TRUE(back.ParseFromString(encode(carrier)));
    EXPECT_EQ(back.type(), 7777);

    tg::MatchInfo deal;
    ASSERT_TRUE(deal.ParseFromString(fromHex("18 09")));  // exchange 9 has no name
    EXPECT_EQ(deal.exchange(), 9);
    EXPECT_EQ(toHex(encode(deal)), "18 09");
}

// The input holds field 3 twice, field 4 twice and field 2 twice. The two sum_balance parts merge
// into one, the two balances become separate elements, the first of them empty, and the account
// ends as the later value, B.
TEST(TradeWireDecode, ScalarsTakeTheLastOccurrenceAndSubMessagesMerge)
{
    tg::QueryFutureBalanceRsp rsp;
    // sum_balance twice (precision 2, then currency HKD), balances twice.
    ASSERT_TRUE(rsp.ParseFromString(fromHex("1a 02 18 02 1a 02 20 03 22 00 22 02 20 02 12 01 41 12 01 42")));
    EXPECT_EQ(rsp.sum_balance().precision(), 2u);
    EXPECT_EQ(rsp.sum_balance().currency(), tc::HKD);
    EXPECT_EQ(rsp.balances_size(), 2);
    EXPECT_EQ(rsp.balances(1).currency(), tc::USD);
    EXPECT_EQ(rsp.account(), "B");

    tg::UsrLoginReq login;
    ASSERT_TRUE(login.ParseFromString(fromHex("28 02")));  // bool from varint 2
    EXPECT_TRUE(login.change_pwd());
    tg::TradeRetCode ret;
    // Negative int32 values arrive sign-extended to 64 bits, hence ten bytes for -5.
    ASSERT_TRUE(ret.ParseFromString(fromHex("18 fb ff ff ff ff ff ff ff ff 01")));
    EXPECT_EQ(ret.gts_errcode(), -5);
}

TEST(TradeWireDecode, ReadsTheTwoByteTagOfOrderRet)
{
    tg::FutureOrderInfo order;
    // ca 02 is 74 + 2 * 128 = 330, which is 41 * 8 + 2: field 41, length-delimited.
    ASSERT_TRUE(order.ParseFromString(fromHex("ca 02 02 08 0c")));
    ASSERT_TRUE(order.has_ret());
    EXPECT_EQ(order.ret().code(), 12);
}

// An absent ret in the source changes nothing. A present but empty one creates ret in a target
// that lacks it, yet leaves an existing code alone, since default values are not merged. CopyFrom
// clears the target first, so there the absent ret and the empty account do carry over.
TEST(TradeMerge, SubMessagePresenceAndNonDefaultValues)
{
    tg::UsrLoginRsp dest;
    dest.mutable_ret()->set_code(tg::GTS_ERROR_NEED_2FA);
    dest.set_account("old");

    tg::UsrLoginRsp noRet;
    dest.MergeFrom(noRet);
    EXPECT_EQ(dest.ret().code(), tg::GTS_ERROR_NEED_2FA);

    tg::UsrLoginRsp emptyRet;
    emptyRet.mutable_ret();
    tg::UsrLoginRsp fresh;
    fresh.MergeFrom(emptyRet);
    EXPECT_TRUE(fresh.has_ret());
    dest.MergeFrom(emptyRet);
    EXPECT_EQ(dest.ret().code(), tg::GTS_ERROR_NEED_2FA);
    EXPECT_EQ(dest.account(), "old");

    dest.CopyFrom(noRet);
    EXPECT_FALSE(dest.has_ret());
    EXPECT_EQ(dest.account(), "");
}

TEST(TradeMerge, ListsAppendIndependentCopies)
{
    tg::QueryOrderRsp dest;
    dest.add_orders()->set_order_no("A");
    tg::QueryOrderRsp source;
    source.add_orders()->set_order_no("B");
    source.add_orders()->set_order_no("C");
    dest.MergeFrom(source);
    // Changing the source after the merge shows that the elements were copied, not shared.
    source.mutable_orders(0)->set_order_no("changed");
    ASSERT_EQ(dest.orders_size(), 3);
    EXPECT_EQ(dest.orders(0).order_no(), "A");
    EXPECT_EQ(dest.orders(1).order_no(), "B");
    EXPECT_EQ(dest.orders(2).order_no(), "C");
}

// The source order has no price, so 100 stays, while its vol of 7 replaces 5. Merging a partial
// order thus updates it and does not replace it.
TEST(TradeMerge, NestedOrderMergesFieldByField)
{
    tg::ModOrderReq dest;
    dest.mutable_orderreq()->set_price(100);
    dest.mutable_orderreq()->set_vol(5);
    tg::ModOrderReq source;
    source.mutable_orderreq()->set_vol(7);
    dest.MergeFrom(source);
    EXPECT_EQ(dest.orderreq().price(), 100);
    EXPECT_EQ(dest.orderreq().vol(), 7u);

    tg::InsertOrderReq order;
    order.set_instr_code("HSI");
    tg::ModOrderReq copied;
    copied.mutable_orderreq()->CopyFrom(order);
    EXPECT_EQ(copied.orderreq().instr_code(), "HSI");
}

TEST(TradeMerge, DoublesBytesAndSelfCopy)
{
    tg::CommodityInfo dest;
    dest.set_contract_size(50.0);
    tg::CommodityInfo zero;
    dest.MergeFrom(zero);
    EXPECT_EQ(dest.contract_size(), 50.0);
    tg::CommodityInfo nan;
    nan.set_contract_size(std::numeric_limits<double>::quiet_NaN());
    // Unlike the zero before it, NaN is not the default and does overwrite 50.
    dest.MergeFrom(nan);
    EXPECT_TRUE(std::isnan(dest.contract_size()));

    tg::TradeMsgCarrier carrier;
    // The length is needed because the data starts with a zero byte; as a plain literal it would
    // be empty.
    carrier.set_data(std::string("\0\xff", 2));
    tg::TradeMsgCarrier other;
    other.set_data("keep");
    other.MergeFrom(tg::TradeMsgCarrier());
    EXPECT_EQ(other.data(), "keep");
    other.CopyFrom(carrier);
    EXPECT_EQ(other.data(), std::string("\0\xff", 2));

    // MergeFromString adds to the message, so data survives; ParseFromString would have cleared
    // it.
    ASSERT_TRUE(carrier.MergeFromString(fromHex("50 01")));  // unknown field 10
    // Copying onto itself must be a no-op: clearing the target first would wipe the source as
    // well.
    carrier.CopyFrom(carrier);
    EXPECT_EQ(carrier.data(), std::string("\0\xff", 2));
    EXPECT_EQ(carrier.GetReflection()->GetUnknownFields(carrier).field_count(), 1);
}

TEST(TradeMerge, NewGivesAnEmptyInstanceOfTheSameClass)
{
    tg::InsertOrderReq filled;
    filled.set_account("A");
    // New returns a raw pointer that the caller owns, so the unique_ptr takes it at once.
    std::unique_ptr<google::protobuf::Message> created(filled.New());
    ASSERT_NE(dynamic_cast<tg::InsertOrderReq*>(created.get()), nullptr);
    EXPECT_EQ(created->ByteSizeLong(), 0u);
}

TEST(TradeCommonOneof, SwitchingMembers)
{
    tc::InstrumentInfo info;
    info.mutable_future()->set_deliver_year(2020);
    // Asking for stock drops future together with its year. Reading future afterwards gives the
    // default instance and does not switch the oneof back.
    info.mutable_stock();
    EXPECT_EQ(info.instrData_case(), tc::InstrumentInfo::kStock);
    EXPECT_FALSE(info.has_future());
    EXPECT_EQ(info.future().deliver_year(), 0u);

    tc::InstrumentInfo parsed;
    // fa 01 is field 31 and f2 01 field 30; with different members in one input the last one wins.
    ASSERT_TRUE(parsed.ParseFromString(fromHex("fa 01 02 38 01 f2 01 02 08 01")));  // future, then stock
    EXPECT_EQ(parsed.instrData_case(), tc::InstrumentInfo::kStock);
    EXPECT_EQ(parsed.stock().reserve(), 1u);

    // The same member twice is merged, so the year from the first part (e4 0f is 100 + 15 * 128 =
    // 2020) and the month from the second both remain.
    ASSERT_TRUE(parsed.ParseFromString(fromHex("fa 01 03 38 e4 0f fa 01 02 40 06")));  // future twice
    EXPECT_EQ(parsed.instrData_case(), tc::InstrumentInfo::kFuture);
    EXPECT_EQ(parsed.future().deliver_year(), 2020u);
    EXPECT_EQ(parsed.future().deliver_month(), 6u);

    parsed.clear_instrData();
    EXPECT_EQ(parsed.instrData_case(), tc::InstrumentInfo::INSTRDATA_NOT_SET);
}

// MergeFrom cannot reset a number to zero, because it skips zeros in the source. Taking over a
// full state, zeros included, needs CopyFrom.
TEST(TradeCommonMerge, ZeroNeverOverwritesButCopyDoes)
{
    tc::InstrumentInfo dest;
    dest.set_lot_size(5);
    tc::InstrumentInfo source;
    dest.MergeFrom(source);
    EXPECT_EQ(dest.lot_size(), 5u);
    dest.CopyFrom(source);
    EXPECT_EQ(dest.lot_size(), 0u);
}

}  // namespace
