// Field numbers, names, types, oneofs, declaration order and enum values of the MT5 gateway
// schema against the tables in mt5_field_table.h.

#include "mt5_field_table.h"
#include "mt5_msg.pb.h"
#include "mt5_type.pb.h"

#include "common/msg/message_type_registry.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using google::protobuf::DescriptorPool;
using norva::mt5test::kMt5Enums;
using norva::mt5test::kMt5Messages;
namespace pt = norva::prototest;

// Any message of the schema leads to its file descriptor; the tests then look messages up in it by
// bare name.
const google::protobuf::FileDescriptor* msgFile()
{
    return norva::mt5::TradeMsgCarrier::descriptor()->file();
}

TEST(Mt5Schema, FilesAreRegisteredUnderTheirBareNamesInPackageNorvaMt5)
{
    // The generated pool knows a file by the path protoc was given, so a build that passes a
    // folder prefix makes these lookups return null.
    const auto* pool = DescriptorPool::generated_pool();
    const auto* msg = pool->FindFileByName("mt5_msg.proto");
    const auto* type = pool->FindFileByName("mt5_type.proto");
    ASSERT_NE(msg, nullptr);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(msg->package(), "norva.mt5");
    EXPECT_EQ(type->package(), "norva.mt5");
    EXPECT_EQ(msg->syntax(), google::protobuf::FileDescriptor::SYNTAX_PROTO3);
    EXPECT_EQ(type->syntax(), google::protobuf::FileDescriptor::SYNTAX_PROTO3);
    // The count is asserted first because dependency(0) needs an entry. Descriptors are unique
    // within a pool, so comparing pointers proves the import is the very file found above.
    ASSERT_EQ(msg->dependency_count(), 1);
    EXPECT_EQ(msg->dependency(0), type);
    EXPECT_EQ(msg->enum_type_count(), 0);
}

TEST(Mt5Schema, TypeFileHoldsTwentySevenEnumsAndNoMessages)
{
    const auto* type = norva::mt5::RequestType_descriptor()->file();
    EXPECT_EQ(type->message_type_count(), 0);
    EXPECT_EQ(type->enum_type_count(), 27);
    // The table has to grow with the schema: Mt5EnumValues runs once per row, so an enum without a
    // row would go unchecked there.
    EXPECT_EQ(kMt5Enums.size(), 27u);
}

TEST(Mt5Schema, MessageFileHoldsThirtyEightMessagesInIdOrder)
{
    EXPECT_EQ(kMt5Messages.size(), 38u);
    pt::expectMessageOrder(msgFile(), kMt5Messages);
}

class Mt5MessageFields : public testing::TestWithParam<pt::MessageRow>
{
};

TEST_P(Mt5MessageFields, MatchTable)
{
    pt::expectFields(msgFile()->FindMessageTypeByName(GetParam().name), GetParam());
}

// The row's name becomes the test name suffix, which must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Mt5, Mt5MessageFields, testing::ValuesIn(kMt5Messages), pt::rowName<pt::MessageRow>);

class Mt5EnumValues : public testing::TestWithParam<pt::EnumRow>
{
};

TEST_P(Mt5EnumValues, MatchTable)
{
    const auto* type = norva::mt5::RequestType_descriptor()->file();
    pt::expectEnum(type->FindEnumTypeByName(GetParam().name), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Mt5, Mt5EnumValues, testing::ValuesIn(kMt5Enums), pt::rowName<pt::EnumRow>);

// Finding every number of the runs shows that none is missing. As the runs add up to 174 distinct
// numbers and the enum has exactly 174 values, there is also no alias and no value outside the
// runs.
TEST(Mt5Schema, RetcodeEnumHas174ValuesInThirteenRuns)
{
    const auto* retcode = norva::mt5::EnMTAPIRetcode_descriptor();
    ASSERT_EQ(retcode->value_count(), 174);
    // First number and length of each run of consecutive codes; there is no 2002.
    const std::vector<std::pair<int, int>> runs = {{0, 18},    {1000, 35}, {2000, 2}, {2003, 18},  {3001, 19},
                                                   {4001, 9},  {5001, 8},  {6001, 1}, {10001, 46}, {11000, 3},
                                                   {12000, 5}, {14000, 2}, {15000, 8}};
    int total = 0;
    for (const auto& [first, length] : runs) {
        for (int n = first; n < first + length; ++n) {
            EXPECT_NE(retcode->FindValueByNumber(n), nullptr) << n;
        }
        total += length;
    }
    EXPECT_EQ(total, 174);
    EXPECT_EQ(retcode->FindValueByNumber(2002), nullptr);
}

// Generated constants such as VERIFY_SESSION_FAILD would stop compiling after a respelling, while
// names looked up as strings fail only when the test runs.
TEST(Mt5Schema, MisspelledNamesStandAsDeclared)
{
    EXPECT_EQ(norva::mt5::TradeRetCode::descriptor()->FindFieldByName("code")->enum_type()->name(),
              "TreadeRetCode");
    EXPECT_EQ(norva::mt5::RequestType_Name(norva::mt5::POSITION_ACTION_MODIRY_REQ),
              "POSITION_ACTION_MODIRY_REQ");
    EXPECT_EQ(norva::mt5::TreadeRetCode_Name(norva::mt5::VERIFY_SESSION_FAILD), "VERIFY_SESSION_FAILD");
    EXPECT_NE(norva::mt5::QueryOrderRsp::descriptor()->FindFieldByName("volume_intial"), nullptr);
}

TEST(Mt5Schema, FlagCombinationsAreTheOrOfTheirBits)
{
    using namespace norva::mt5;
    // Five single bits make up the default: 1 + 2 + 32 + 64 + 256 = 355.
    EXPECT_EQ(USER_RIGHT_DEFAULT, USER_RIGHT_ENABLED | USER_RIGHT_PASSWORD | USER_RIGHT_TRAILING |
                                      USER_RIGHT_EXPERT | USER_RIGHT_REPORTS);
    EXPECT_EQ(USER_RIGHT_DEFAULT, 355);
    // Every declared bit from 1 to 8192 except 128; 4096 is not declared, 16384 not included.
    int all = 0;
    // The loop visits 14 bits, which sum to 16383; leaving out 128 and 4096 gives 12159. Each
    // remaining bit must be a declared enumerator before it is added, so a removed flag is
    // reported by its own number.
    for (int bit = 1; bit <= 8192; bit <<= 1) {
        if (bit != 128 && bit != 4096) {
            ASSERT_TRUE(EnUsersRights_IsValid(bit)) << bit;
            all |= bit;
        }
    }
    EXPECT_FALSE(EnUsersRights_IsValid(4096));
    EXPECT_EQ(USER_RIGHT_ALL, all);
    // 127 is the seven bits 1 to 64, and 255 the eight bits 1 to 128.
    EXPECT_EQ(ACTIV_FLAGS_ALL, 127);
    EXPECT_EQ(MODIFY_FLAGS_ALL, 255);
}

struct IdRow
{
    const char* name;
    int id;
};

// GoogleTest finds this overload through the argument's namespace, so it must stay beside IdRow;
// failures then show the message name instead of raw bytes.
void PrintTo(const IdRow& row, std::ostream* out)
{
    *out << row.name;
}

// A sample of the id table, spread over the file.
const IdRow kIdRows[] = {
    {"TradeRetCode", 1200},       {"TradeMsgCarrier", 1201},
    {"QueryOrderRsp", 1205},      {"ClientTradeRsp", 1206},
    {"PositionRsp", 1207},        {"ClientLoginReq", 1208},
    {"ClientLoginRsp", 1209},     {"ClientBalanceRsp", 1219},
    {"QryClientOrderRsp", 1221},  {"NotificationDuplicateRsp", 1228},
    {"PushClientPosition", 1231}, {"OrderAddReq", 1232},
    {"OrderModifyReq", 1234},     {"DealResultRsp", 1236},
    {"PositionModifyReq", 1237},
};

// Every row runs through both tests below: one derives the id from the descriptor, the other asks
// the registry, so the two must agree.
class Mt5MessageIds : public testing::TestWithParam<IdRow>
{
};

TEST_P(Mt5MessageIds, BasePlusPosition)
{
    const auto* descriptor = msgFile()->FindMessageTypeByName(GetParam().name);
    ASSERT_NE(descriptor, nullptr);
    // index() is the zero-based place of the message in the file, so PushClientPosition at index
    // 31 gives 1231. Inserting or moving a message shifts the id of those after it.
    EXPECT_EQ(1200 + descriptor->index(), GetParam().id);
}

TEST_P(Mt5MessageIds, ThroughTheRegistry)
{
    // Called in each case because a test may be run alone through a filter. In a full run it is
    // repeated for every row in one process, so it has to tolerate that.
    norva::pylon::utils::InitMessageTypeRegistry();
    const auto* descriptor = msgFile()->FindMessageTypeByName(GetParam().name);
    ASSERT_NE(descriptor, nullptr);
    // The factory keeps ownership of the prototype; New() returns a separate empty message, which
    // the shared_ptr owns and frees.
    std::shared_ptr<google::protobuf::Message> message(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
    EXPECT_EQ(norva::pylon::utils::GetMessageTypeId(message), GetParam().id);
}

TEST(Mt5Schema, RegistryNamesCarrierTypesByEnumeratorName)
{
    // The carrier's own type is never set. Number and name are passed as arguments, and the
    // message serves to reach the enum behind its "type" field, once in each direction.
    norva::mt5::TradeMsgCarrier carrier;
    EXPECT_EQ(norva::pylon::utils::GetEnumValueName(carrier, "type", 411), "POSITION_ACTION_MODIRY_RSP");
    EXPECT_EQ(norva::pylon::utils::GetEnumValueByName(carrier, "type", "PUSH_DUPLICATE_IO"), 604);
}

INSTANTIATE_TEST_SUITE_P(Mt5, Mt5MessageIds, testing::ValuesIn(kIdRows),
                         [](const testing::TestParamInfo<IdRow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
