// Wire behaviour of the MT5 gateway messages that peers depend on: exact bytes of the carriers,
// defaults left out, unknown numbers kept, UTF-8 checked on parse.

#include "mt5_msg.pb.h"
#include "mt5_samples.h"
#include "proto/hex_text.h"

#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using norva::mt5test::fromHex;

using norva::prototest::toHex;

struct GoldenRow
{
    const char* name;
    std::string bytes;
    const char* hex;  // protoc --encode of golden/<name>.txtpb
};

void PrintTo(const GoldenRow& row, std::ostream* out)
{
    *out << row.name;
}

class Mt5GoldenBytes : public testing::TestWithParam<GoldenRow>
{
};

TEST_P(Mt5GoldenBytes, SerialiseToProtocEncoding)
{
    EXPECT_EQ(toHex(GetParam().bytes), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(
    Mt5, Mt5GoldenBytes,
    testing::Values(GoldenRow{"login_carrier", norva::mt5test::loginCarrierSample().SerializeAsString(),
                              "0880c0e5ddb0d086031064320250433a0c35663361396331652d646576"},
                    GoldenRow{"session_lost_reply",
                              norva::mt5test::sessionLostReplySample().SerializeAsString(),
                              "08e887c3ccf2d2860310f903221a088d4e1212e4bc9ae8af9de6a0a1e9aa8ce5a4b1e8b4a518"
                              "ea07"},
                    GoldenRow{"market_buy", norva::mt5test::marketBuySample().SerializeAsString(),
                              "0a08353030313233343510b0c286a6ce1918c801288827320645555255534439b1c403caa65c"
                              "f13f4801"}),
    [](const testing::TestParamInfo<GoldenRow>& info) { return std::string(info.param.name); });

TEST(Mt5Wire, AllDefaultCarrierIsEmpty)
{
    norva::mt5::TradeMsgCarrier carrier;
    carrier.set_version(norva::mt5::VERSION_0);
    carrier.set_platform("");
    EXPECT_EQ(carrier.ByteSizeLong(), 0u);
    EXPECT_TRUE(carrier.SerializeAsString().empty());
}

TEST(Mt5Wire, AbsentReturnRecordReadsAsSuccess)
{
    norva::mt5::TradeMsgCarrier carrier;
    ASSERT_TRUE(carrier.ParseFromString(norva::mt5test::loginCarrierSample().SerializeAsString()));
    EXPECT_FALSE(carrier.has_ret());
    EXPECT_EQ(carrier.ret().code(), norva::mt5::SUCCESSED);
    // The mutable getter creates the record on first use.
    carrier.mutable_ret();
    EXPECT_TRUE(carrier.has_ret());
}

TEST(Mt5Wire, PushCarrierRoundTripsItsInnerRecord)
{
    norva::mt5::TradeMsgCarrier carrier;
    ASSERT_TRUE(carrier.ParseFromString(norva::mt5test::closedPositionPushSample().SerializeAsString()));
    EXPECT_EQ(carrier.type(), norva::mt5::PUSH_POSITION);
    norva::mt5::PushClientPosition push;
    ASSERT_TRUE(push.ParseFromString(carrier.data()));
    EXPECT_EQ(push.push_reason(), norva::mt5::POSITION_DELETE);
    EXPECT_EQ(push.position().position(), 9000000123ULL);
    EXPECT_EQ(push.position().volume(), 12000u);
    EXPECT_EQ(push.position().comment(), "平仓");
}

TEST(Mt5Wire, OrderModifyKeepsAnIncomingField12AsUnknown)
{
    const std::string incoming = norva::mt5test::orderModifyWithField12();
    norva::mt5::OrderModifyReq request;
    ASSERT_TRUE(request.ParseFromString(incoming));
    EXPECT_EQ(request.order(), 778899u);
    EXPECT_EQ(request.time_expiration(), 1718000000);
    EXPECT_EQ(request.comment(), "keep");
    EXPECT_EQ(request.volume(), 10000u);

    const auto& unknown = request.GetReflection()->GetUnknownFields(request);
    ASSERT_EQ(unknown.field_count(), 1);
    EXPECT_EQ(unknown.field(0).number(), 12);
    EXPECT_EQ(unknown.field(0).varint(), 42u);

    // Written out again (after the known fields) and still there after a second parse.
    const std::string outgoing = request.SerializeAsString();
    EXPECT_EQ(toHex(outgoing),
              "2093c52f5880b39ab3066a046b656570"
              "70904e"
              "602a");
    norva::mt5::OrderModifyReq again;
    ASSERT_TRUE(again.ParseFromString(outgoing));
    ASSERT_EQ(again.GetReflection()->GetUnknownFields(again).field_count(), 1);
    EXPECT_EQ(again.GetReflection()->GetUnknownFields(again).field(0).number(), 12);
}

TEST(Mt5Wire, UnknownEnumNumbersAreKept)
{
    norva::mt5::ClientTradeRsp deal;
    deal.set_action(static_cast<norva::mt5::EnDealAction>(25));
    norva::mt5::ClientTradeRsp parsed;
    ASSERT_TRUE(parsed.ParseFromString(deal.SerializeAsString()));
    EXPECT_EQ(static_cast<int>(parsed.action()), 25);
    EXPECT_FALSE(norva::mt5::EnDealAction_IsValid(parsed.action()));
}

TEST(Mt5Wire, RightsFieldHoldsAnyCombinationOfBits)
{
    norva::mt5::UserRsp user;
    user.set_rights(static_cast<norva::mt5::EnUsersRights>(norva::mt5::USER_RIGHT_DEFAULT |
                                                           norva::mt5::USER_RIGHT_OTP_ENABLED));
    norva::mt5::UserRsp parsed;
    ASSERT_TRUE(parsed.ParseFromString(user.SerializeAsString()));
    EXPECT_EQ(parsed.rights(), 355 | 2048);
    EXPECT_TRUE(parsed.rights() & norva::mt5::USER_RIGHT_EXPERT);
}

TEST(Mt5Wire, NanDoubleIsWritten)
{
    norva::mt5::DealResult result;
    result.set_result_price(std::nan(""));
    norva::mt5::DealResult parsed;
    ASSERT_TRUE(parsed.ParseFromString(result.SerializeAsString()));
    EXPECT_TRUE(std::isnan(parsed.result_price()));
}

TEST(Mt5Wire, QueryRequestsPutTheSessionFirst)
{
    norva::mt5::MultiOrderReq request;
    request.set_session_no(7);
    request.set_client_acc_code("5");
    request.set_from_trade_date("2023-06-01");
    request.set_to_trade_date("2023-06-13");
    EXPECT_EQ(toHex(request.SerializeAsString()),
              "0807"
              "120135"
              "1a0a323032332d30362d3031"
              "220a323032332d30362d3133");
    norva::mt5::NotificationDuplicateRsp duplicate;
    ASSERT_TRUE(duplicate.ParseFromString(fromHex("0807120135")));
    EXPECT_EQ(duplicate.session_no(), 7);
    EXPECT_EQ(duplicate.client_acc_code(), "5");
}

class CapturedProtobufLog
{
public:
    CapturedProtobufLog() { m_pOld = google::protobuf::SetLogHandler(&CapturedProtobufLog::handle); }
    ~CapturedProtobufLog() { google::protobuf::SetLogHandler(m_pOld); }
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> s_lines;
        return s_lines;
    }

private:
    static void handle(google::protobuf::LogLevel, const char*, int, const std::string& message)
    {
        lines().push_back(message);
    }
    google::protobuf::LogHandler* m_pOld;
};

struct Utf8Row
{
    const char* name;
    std::string bytes;
    const char* fullName;
};

void PrintTo(const Utf8Row& row, std::ostream* out)
{
    *out << row.name;
}

class Mt5Utf8 : public testing::TestWithParam<Utf8Row>
{
};

TEST_P(Mt5Utf8, InvalidStringFailsTheParseAndNamesTheField)
{
    CapturedProtobufLog log;
    CapturedProtobufLog::lines().clear();
    std::unique_ptr<google::protobuf::Message> message;
    const std::string name = GetParam().name;
    if (name == "carrier_platform") {
        message = std::make_unique<norva::mt5::TradeMsgCarrier>();
    } else {
        message = std::make_unique<norva::mt5::QryClientOrderRsp>();
    }
    EXPECT_FALSE(message->ParseFromString(GetParam().bytes));
    bool named = false;
    for (const auto& line : CapturedProtobufLog::lines()) {
        named = named || line.find(GetParam().fullName) != std::string::npos;
    }
    EXPECT_TRUE(named) << GetParam().fullName;
}

INSTANTIATE_TEST_SUITE_P(
    Mt5, Mt5Utf8,
    testing::Values(
        // platform = "\xff"
        Utf8Row{"carrier_platform", fromHex("3201ff"), "norva.mt5.TradeMsgCarrier.platform"},
        // orders[0].symbol = "\xc3" (a truncated two-byte sequence)
        Utf8Row{"order_symbol_in_list", fromHex("0a032a01c3"), "norva.mt5.QueryOrderRsp.symbol"}),
    [](const testing::TestParamInfo<Utf8Row>& info) { return std::string(info.param.name); });

}  // namespace
