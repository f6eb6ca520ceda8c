// Facts of the securities schemas that the gateway and the message-type registry depend on.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <string>

#include "ayers_data.pb.h"

namespace {

namespace gp = google::protobuf;
namespace ag = norva::ayers_gateway;

const gp::FileDescriptor* fileNamed(const std::string& name)
{
    return gp::DescriptorPool::generated_pool()->FindFileByName(name);
}

TEST(AyersSchemaFiles, RegisteredUnderBareNamesWithTheirCounts)
{
    const auto* data = fileNamed("ayers_data.proto");
    const auto* types = fileNamed("ayers_type.proto");
    ASSERT_NE(data, nullptr);
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(data->package(), "norva.ayers_gateway");
    EXPECT_EQ(types->package(), "norva.ayers_gateway");
    EXPECT_EQ(data->message_type_count(), 76);
    ASSERT_EQ(data->enum_type_count(), 1);
    EXPECT_EQ(data->enum_type(0)->name(), "ProtoVersion");
    EXPECT_EQ(types->message_type_count(), 0);
    EXPECT_EQ(types->enum_type_count(), 19);
    ASSERT_EQ(data->dependency_count(), 1);
    EXPECT_EQ(data->dependency(0), types);
    EXPECT_EQ(types->dependency_count(), 0);
    EXPECT_TRUE(data->options().java_multiple_files());
    EXPECT_TRUE(types->options().java_multiple_files());
}

TEST(AyersSchemaFiles, DeclarationPositionsGiveTheTypeIds1000To1075)
{
    struct Row
    {
        const gp::Descriptor* descriptor;
        int id;
    };
    const Row rows[] = {
        {ag::TradeMsgCarrier::descriptor(), 1000},
        {ag::OrderResponseRsp::descriptor(), 1003},
        {ag::ClientAuthRsp::descriptor(), 1007},
        {ag::ClientBalanceRsp::descriptor(), 1019},
        {ag::OrderChargeRsp::descriptor(), 1026},
        {ag::OrderActionAddReq::descriptor(), 1036},
        {ag::QryClientTradeRsp::descriptor(), 1043},
        {ag::QryClientOrderSubRsp::descriptor(), 1044},
        {ag::PortfolioRsp::descriptor(), 1050},
        {ag::MultiTradeChargeRsp::descriptor(), 1054},
        {ag::NotificationDuplicateRsp::descriptor(), 1068},
        {ag::MultiOrderTradeAllocationRsp::descriptor(), 1075},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.descriptor->full_name());
        EXPECT_EQ(row.descriptor->file()->name(), "ayers_data.proto");
        EXPECT_EQ(1000 + row.descriptor->index(), row.id);
    }
}

TEST(AyersSchemaFiles, OnlyConditionCodeIsDeprecatedAndListsAreNeverPacked)
{
    const auto* data = fileNamed("ayers_data.proto");
    int deprecated = 0;
    int stringLists = 0;
    for (int m = 0; m < data->message_type_count(); ++m) {
        const auto* message = data->message_type(m);
        EXPECT_EQ(message->oneof_decl_count(), 0) << message->full_name();
        EXPECT_EQ(message->nested_type_count(), 0) << message->full_name();
        for (int f = 0; f < message->field_count(); ++f) {
            const auto* field = message->field(f);
            EXPECT_FALSE(field->is_packed()) << field->full_name();
            if (field->options().deprecated()) {
                ++deprecated;
                EXPECT_EQ(field->full_name(), "norva.ayers_gateway.OrderActionAddReq.condition_code");
            }
            if (field->is_repeated() && field->type() != gp::FieldDescriptor::TYPE_MESSAGE) {
                ++stringLists;
                EXPECT_EQ(field->full_name(), "norva.ayers_gateway.MultiOrderTradeAllocationReq.order_nos");
            }
        }
    }
    EXPECT_EQ(deprecated, 1);
    EXPECT_EQ(stringLists, 1);
}

TEST(AyersSchemaFiles, EnumValueNamesResolveThroughReflection)
{
    const auto* ccy = ag::PortfolioCashRsp::descriptor()->FindFieldByName("ccy")->enum_type();
    EXPECT_EQ(ccy->FindValueByNumber(3)->name(), "HKD");
    EXPECT_EQ(ccy->FindValueByNumber(0)->name(), "CurrencyNA");
    EXPECT_EQ(ccy->FindValueByNumber(14), nullptr);
    const auto* exchange =
        ag::QryClientOrderSubRsp::descriptor()->FindFieldByName("exchange_code")->enum_type();
    EXPECT_EQ(exchange->FindValueByNumber(14)->name(), "SGX");
    EXPECT_EQ(exchange->FindValueByNumber(37), nullptr);
    EXPECT_EQ(ag::RequestType_Name(ag::PUSH_DUPLICATE_LOGIN), "PUSH_DUPLICATE_LOGIN");
    EXPECT_EQ(ag::RequestType_descriptor()->value_count(), 79);
    EXPECT_EQ(ag::TreadeRetCode_descriptor()->value(4)->name(), "CONNECT_AYERS_FAILED");
    EXPECT_EQ(ag::InputChannel_descriptor()->FindValueByNumber(1), nullptr);
}

}  // namespace
