// Byte images of the schemas' documented wire examples: the message built in C++, the text
// fixture encoded by protoc and the expected bytes must agree, and protoc must decode the C++
// bytes back to the same text.

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "common_msg_def.pb.h"
#include "proto/quote/schema_test_support.h"
#include "quote_msg_def.pb.h"

namespace norva::prototest {
namespace {
namespace gp = google::protobuf;
namespace nc = norva::common;
namespace nq = norva::quote;

// Checks the wire format of the quote schemas against fixed byte images. Each table row pairs a
// message builder with a protoc type, a text fixture and expected hex; the parameterised test
// serialises the built message, has protoc encode the fixture, and then has protoc decode the C++
// bytes back to text. The WireRules tests need no protoc: they parse hand-written bytes to pin
// down how the parser treats packed lists, undeclared values and fields, bad UTF-8 and two request
// types with matching layouts.
struct GoldenRow
{
    const char* name;  // also the fixture file name
    // Full protobuf name handed to protoc; it must name the same message type that build creates.
    const char* type;
    const char* hex;
    // Called twice per test, so it has to return a fresh, identically filled message each time.
    std::function<std::unique_ptr<gp::Message>()> build;
};

// T has to be spelled out at the call, since it cannot be deduced from a lambda through
// std::function. The returned builder holds its own copy of fill and so outlives this call.
template <typename T>
std::function<std::unique_ptr<gp::Message>()> make(std::function<void(T&)> fill)
{
    return [fill] {
        auto message = std::make_unique<T>();
        fill(*message);
        return message;
    };
}

class WireGolden : public testing::TestWithParam<GoldenRow>
{
};

TEST_P(WireGolden, CppBytesEqualProtocEncodingAndTheDocumentedBytes)
{
    const GoldenRow& row = GetParam();
    const std::string bytes = row.build()->SerializeAsString();
    EXPECT_EQ(toHex(bytes), row.hex);

    bool ok = false;
    const std::string encoded = runCommand(
        protocCommand(std::string("--encode=") + row.type) + " < '" + fixturePath(row.name) + "'", &ok);
    ASSERT_TRUE(ok) << "protoc --encode failed for " << row.name;
    EXPECT_EQ(toHex(encoded), row.hex);

    const std::string binary = tempPath(std::string(row.name) + ".bin");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before protoc reads it.
    std::ofstream(binary, std::ios::binary) << bytes;
    const std::string decoded =
        runCommand(protocCommand(std::string("--decode=") + row.type) + " < '" + binary + "'", &ok);
    // Removed ahead of the assertion, because a failing ASSERT_TRUE returns at once and would
    // leave the file behind.
    std::remove(binary.c_str());
    ASSERT_TRUE(ok) << "protoc --decode failed for " << row.name;
    EXPECT_EQ(decoded, row.build()->DebugString());
}

// The row name also becomes the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Examples, WireGolden,
    testing::Values(
        // The heartbeat's inner record is empty, so the carrier holds id and type only.
        GoldenRow{"heartbeat_carrier", "norva.quote.QuoteMsgCarrier", "08011001",
                  make<nq::QuoteMsgCarrier>([](nq::QuoteMsgCarrier& m) {
                      m.set_id(1);
                      m.set_type(nq::HEARTBEAT_REQ);
                      m.set_data(nc::HeartReqMsg().SerializeAsString());
                  })},
        GoldenRow{"capital_flow_negative_ratio", "norva.common.CapitalFlowItem", "4801",
                  make<nc::CapitalFlowItem>([](nc::CapitalFlowItem& m) { m.set_r_f_ratio(-1); })},
        GoldenRow{"range_change_negative", "norva.quote.RangeChange", "2001",
                  make<nq::RangeChange>([](nq::RangeChange& m) { m.set_today_chg(-1); })},
        GoldenRow{"wrnt_issuer_negative_id", "norva.common.WRNTIssuer", "08ffffffffffffffffff01",
                  make<nc::WRNTIssuer>([](nc::WRNTIssuer& m) { m.set_id(-1); })},
        GoldenRow{"newshares_negative_change", "norva.quote.NewsharesQuoteSnapshot", "18ffffffffffffffffff01",
                  make<nq::NewsharesQuoteSnapshot>([](nq::NewsharesQuoteSnapshot& m) {
                      // A plain varint sign-extends -1 to 64 bits and takes ten bytes, nine ff and
                      // 01. The zigzag fields in the rows above map -1 to 1 and need a single
                      // byte.
                      m.set_grey_market_rise_fall(-1);
                  })},
        GoldenRow{"filter_cond_one_value", "norva.common.WRNTQryFilterCond", "08011a0105",
                  make<nc::WRNTQryFilterCond>([](nc::WRNTQryFilterCond& m) {
                      m.set_filterfiled(nc::issuer);
                      m.add_intset(5);
                  })},
        GoldenRow{
            "filter_cond_no_values", "norva.common.WRNTQryFilterCond", "0801",
            make<nc::WRNTQryFilterCond>([](nc::WRNTQryFilterCond& m) { m.set_filterfiled(nc::issuer); })},
        GoldenRow{"kline_his_exchanges", "norva.quote.QueryKLineHisReq", "0a020f1012053030373030",
                  make<nq::QueryKLineHisReq>([](nq::QueryKLineHisReq& m) {
                      // Repeated enums are packed: tag 0a, length 02, then 0f and 10 for the two
                      // exchanges in the order added.
                      m.add_exchange(nc::SEHK);
                      m.add_exchange(nc::HKFE);
                      m.set_code("00700");
                  })},
        // data_type (29) is declared after the oneof but written before stock (30).
        GoldenRow{"instrument_oneof_order", "norva.common.InstrumentInfo", "e80101f201022064",
                  make<nc::InstrumentInfo>([](nc::InstrumentInfo& m) {
                      // Tags from field 16 up take two bytes: 29 << 3 is 232, written e8 01, and
                      // 30 << 3 | 2 is 242, written f2 01.
                      m.mutable_stock()->set_lotsize(100);
                      m.set_data_type(nc::EX_STOCK);
                  })},
        GoldenRow{"rf_count_request", "norva.quote.QueryRFCountReq", "0801",
                  make<nq::QueryRFCountReq>([](nq::QueryRFCountReq& m) { m.set_querytype(nq::hk_stock); })},
        GoldenRow{"plate_without_members", "norva.common.PlateSharedInfo", "08011006",
                  make<nc::PlateSharedInfo>([](nc::PlateSharedInfo& m) {
                      m.set_zone(nc::HK);
                      m.set_plate_type(nc::MAIN);
                  })},
        GoldenRow{"cbbc_item_without_range", "norva.common.CBBCOutstandingDistributeItem", "1007",
                  make<nc::CBBCOutstandingDistributeItem>([](nc::CBBCOutstandingDistributeItem& m) {
                      m.set_relative_volume(7);
                  })},
        // Fields leave in number order: the oneof member 22 between 12 and 30, zigzag changes.
        GoldenRow{"snapshot_cbbc", "norva.quote.QuoteSnapshot",
                  "0a0b080f1a0536393939392003"
                  "30b960"
                  "58f303"
                  "60f403"
                  "b2010610c4ac4b5801"
                  "f00103"
                  "a00301",
                  make<nq::QuoteSnapshot>([](nq::QuoteSnapshot& m) {
                      // The setters run roughly backwards to show that call order does not affect
                      // the bytes.
                      m.set_session_type(nq::PRE_MARKET);
                      m.mutable_cbbc()->set_callput_type(nq::PUT);
                      m.mutable_cbbc()->set_strikeprice(1234500);
                      m.set_curr5days_rf_ratio(3);
                      m.set_r_f_ratio(250);
                      // Zigzag turns -250 into 499 (f3 03) and the 250 above into 500 (f4 03),
                      // while last is a plain varint, 12345 as b9 60.
                      m.set_rise_fall(-250);
                      m.set_last(12345);
                      m.mutable_common_info()->set_precision(3);
                      m.mutable_common_info()->set_instr_code("69999");
                      m.mutable_common_info()->set_exchange(nc::SEHK);
                  })}),
    [](const testing::TestParamInfo<GoldenRow>& info) { return std::string(info.param.name); });

TEST(WireRules, PackedListIsAlsoReadUnpacked)
{
    nc::WRNTQryFilterCond cond;
    // Tag 18 is field 3 as a single varint, given twice; writing the list back yields one packed
    // run under tag 1a.
    ASSERT_TRUE(cond.ParseFromString(std::string("\x18\x05\x18\x06", 4)));
    ASSERT_EQ(cond.intset_size(), 2);
    EXPECT_EQ(cond.intset(1), 6);
    EXPECT_EQ(toHex(cond.SerializeAsString()), "1a020506");
}

TEST(WireRules, UndeclaredNumbersAndFieldsSurviveARoundTrip)
{
    // Exchange 41 is not declared; OptionInstr has no field 12.
    nc::InstrBaseInfo base;
    ASSERT_TRUE(base.ParseFromString(std::string("\x10\x29", 2)));
    EXPECT_EQ(base.exchange(), 41);
    EXPECT_EQ(toHex(base.SerializeAsString()), "1029");

    nc::OptionInstr option;
    // The literal is split because a hex escape swallows every hex digit after it, so "\x03abc"
    // would be read as one escape.
    ASSERT_TRUE(
        option.ParseFromString(std::string("\x62\x03"
                                           "abc",
                                           5)));
    EXPECT_EQ(toHex(option.SerializeAsString()), "6203616263");
}

TEST(WireRules, InvalidUtf8InAStringFieldFailsTheParse)
{
    nc::InstrBaseInfo base;
    // Tag 22 is field 4, length-delimited; ff can never occur in valid UTF-8.
    EXPECT_FALSE(base.ParseFromString(std::string("\x22\x02\xff\xfe", 4)));
    // bytes carry anything.
    nq::QuoteMsgCarrier carrier;
    EXPECT_TRUE(carrier.ParseFromString(std::string("\x22\x02\xff\xfe", 4)));
}

TEST(WireRules, UnsubscribeBodyIsReadAsTheSubscribeRequest)
{
    nq::SubscribeQuoteMsgReq request;
    request.set_sub_type(nq::SUB_WITH_MSG_DATA);
    request.set_child_type(nq::SUB_SNAPSHOT);
    auto* info = request.add_base_info();
    info->set_exchange(nc::SEHK);
    info->set_code("00700");
    request.set_sub_quote_type(nq::REAL_QUOTE_MSG);
    nq::UnsubscribeQuoteMsgReq unsubscribe;
    ASSERT_TRUE(unsubscribe.ParseFromString(request.SerializeAsString()));
    EXPECT_EQ(unsubscribe.SerializeAsString(), request.SerializeAsString());
    // Equal bytes alone would not prove the layouts match, since unknown fields are written back
    // too; reading the code shows that it landed in a declared field.
    EXPECT_EQ(unsubscribe.base_info(0).code(), "00700");
}

}  // namespace
}  // namespace norva::prototest
