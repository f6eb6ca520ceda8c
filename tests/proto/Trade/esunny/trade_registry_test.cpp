// Type ids and enum names of the futures schemas as the message-type registry gives them.

#include <gtest/gtest.h>

#include <memory>

#include "common/msg/message_type_registry.h"
#include "trade_common_msg_def.pb.h"
#include "trade_msg_def.pb.h"

namespace {

namespace tg = norva::trade_gateway;
namespace tc = norva::trade::common;
using norva::pylon::utils::GetEnumValueByName;
using norva::pylon::utils::GetEnumValueName;
using norva::pylon::utils::GetMessageTypeId;

// Checks the numbers and names that the message-type registry reports for the futures schemas. The
// registry is filled once, before the first test of the suite, and the tests then query it with a
// message instance, so they share that filled registry and change nothing in it. One test maps
// messages to numeric ids, the other maps enum numbers of a named field to names and back.
class TradeRegistry : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { norva::pylon::utils::InitMessageTypeRegistry(); }
};

// The gateway messages count from 800 and the trade common ones from 600, so a balance request at
// 820 stands 20 places after the carrier. Inserting or reordering a message in a schema shifts the
// ids behind it.
TEST_F(TradeRegistry, IdsAreFileBasePlusPosition)
{
    struct Row
    {
        const char* name;
        std::shared_ptr<google::protobuf::Message> message;
        int id;
    };
    const Row rows[] = {
        {"carrier", std::make_shared<tg::TradeMsgCarrier>(), 800},
        {"balance request", std::make_shared<tg::QueryFutureBalanceReq>(), 820},
        {"balance record", std::make_shared<tg::FutureBalance>(), 821},
        {"balance reply", std::make_shared<tg::QueryFutureBalanceRsp>(), 822},
        {"position", std::make_shared<tg::PositionInfo>(), 833},
        {"insert order", std::make_shared<tg::InsertOrderReq>(), 848},
        {"option quote, never sent", std::make_shared<tg::OptionQuoteReq>(), 854},
        {"contact push", std::make_shared<tg::ContactInfo>(), 874},
        {"last message", std::make_shared<tg::SetVertificateCodeReq>(), 877},
        {"trade common heartbeat", std::make_shared<tc::HeartReqMsg>(), 600},
        {"trade common instrument", std::make_shared<tc::InstrumentInfo>(), 608},
        {"trade common last", std::make_shared<tc::InstrumentInfos>(), 613},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetMessageTypeId(row.message), row.id);
    }
}

TEST_F(TradeRegistry, TradeSideEnumNames)
{
    tg::FutureOrderInfo order;
    EXPECT_EQ(GetEnumValueName(order, "exchange", 6), "HKFE");
    // A number without a name gives an empty string, not an error, so callers must test for it.
    EXPECT_EQ(GetEnumValueName(order, "exchange", 9), "");
    EXPECT_EQ(GetEnumValueByName(order, "exchange", "HKFE"), 6);
    EXPECT_EQ(GetEnumValueName(tg::FutureBalance(), "currency", 3), "HKD");
    EXPECT_EQ(GetEnumValueName(tg::TradeMsgCarrier(), "type", 269), "PUSH_2FA_CONTACTINFO");
    EXPECT_EQ(GetEnumValueName(tg::MatchInfo(), "currency", 10), "CNH");
}

}  // namespace
