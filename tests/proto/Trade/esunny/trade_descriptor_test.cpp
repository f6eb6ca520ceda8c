// Facts of the futures schemas that peers and the message-type registry depend on: file names,
// imports, counts, declaration positions (type ids) and the size of the embedded descriptor.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trade_common_msg_def.pb.h"
#include "trade_msg_def.pb.h"

namespace {

namespace gp = google::protobuf;
namespace tg = norva::trade_gateway;
namespace tc = norva::trade::common;

const gp::FileDescriptor* fileNamed(const std::string& name)
{
    return gp::DescriptorPool::generated_pool()->FindFileByName(name);
}

TEST(TradeSchemaFiles, EmbeddedTradeMsgDescriptorIs19035Bytes)
{
    // The compiler embeds each file's FileDescriptorProto without source info and json names;
    // CopyTo rebuilds exactly that record, so its size pins every name, number and type of the file.
    gp::FileDescriptorProto proto;
    tg::TradeMsgCarrier::descriptor()->file()->CopyTo(&proto);
    EXPECT_EQ(proto.ByteSizeLong(), 19035u);
}

TEST(TradeSchemaFiles, RegisteredUnderBareNamesWithTheirCounts)
{
    struct Row
    {
        const char* file;
        const char* package;
        int messages;
        int enums;
        std::vector<std::string> imports;
    };
    const Row rows[] = {
        {"trade_common_type_def.proto", "norva.trade.common", 0, 19, {}},
        {"trade_common_msg_def.proto", "norva.trade.common", 14, 0, {"trade_common_type_def.proto"}},
        {"trade_type_def.proto", "norva.trade_gateway", 0, 25, {}},
        {"trade_msg_def.proto",
         "norva.trade_gateway",
         78,
         1,
         {"trade_common_type_def.proto", "trade_type_def.proto"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const auto* file = fileNamed(row.file);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->package(), row.package);
        EXPECT_EQ(file->syntax(), gp::FileDescriptor::SYNTAX_PROTO3);
        EXPECT_TRUE(file->options().java_multiple_files());
        EXPECT_EQ(file->message_type_count(), row.messages);
        EXPECT_EQ(file->enum_type_count(), row.enums);
        EXPECT_EQ(file->service_count(), 0);
        EXPECT_EQ(file->extension_count(), 0);
        ASSERT_EQ(file->dependency_count(), static_cast<int>(row.imports.size()));
        for (int i = 0; i < file->dependency_count(); ++i) {
            EXPECT_EQ(file->dependency(i)->name(), row.imports[static_cast<size_t>(i)]);
        }
    }
    EXPECT_EQ(fileNamed("trade_msg_def.proto")->enum_type(0)->name(), "ProtoVersion");
}

// Type id = the file's base (600 trade common, 800 trade gateway) + position in the file.
int typeIdOf(const gp::Descriptor* descriptor)
{
    const std::string& file = descriptor->file()->name();
    const int base = file == "trade_msg_def.proto" ? 800 : file == "trade_common_msg_def.proto" ? 600 : -1;
    return base + descriptor->index();
}

TEST(TradeSchemaFiles, DeclarationPositionsGiveTheTypeIds)
{
    struct Row
    {
        const gp::Descriptor* descriptor;
        int id;
    };
    const Row rows[] = {
        {tg::TradeMsgCarrier::descriptor(), 800},       {tg::TradeRetCode::descriptor(), 802},
        {tg::QueryFutureBalanceReq::descriptor(), 820}, {tg::FutureBalance::descriptor(), 821},
        {tg::QueryFutureBalanceRsp::descriptor(), 822}, {tg::FutureOrderInfo::descriptor(), 824},
        {tg::PositionInfo::descriptor(), 833},          {tg::MatchInfo::descriptor(), 838},
        {tg::InsertOrderReq::descriptor(), 848},        {tg::BulkCancelOrderReq::descriptor(), 852},
        {tg::OptionQuoteReq::descriptor(), 854},        {tg::ModOrderRsp::descriptor(), 856},
        {tg::QueryExchangeRsps::descriptor(), 873},     {tg::ContactInfo::descriptor(), 874},
        {tg::SetVertificateCodeReq::descriptor(), 877}, {tc::HeartReqMsg::descriptor(), 600},
        {tc::InstrumentInfo::descriptor(), 608},        {tc::InstrumentInfos::descriptor(), 613},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.descriptor->full_name());
        EXPECT_EQ(typeIdOf(row.descriptor), row.id);
    }
}

TEST(TradeSchemaFiles, MetadataOfTwoInstancesIsTheSameAtTheDeclaredIndex)
{
    tg::TradeMsgCarrier a;
    tg::TradeMsgCarrier b;
    EXPECT_EQ(a.GetMetadata().descriptor, b.GetMetadata().descriptor);
    EXPECT_EQ(a.GetMetadata().reflection, b.GetMetadata().reflection);
    EXPECT_EQ(a.GetMetadata().descriptor->index(), 0);
    EXPECT_EQ(tg::SetVertificateCodeReq().GetMetadata().descriptor->index(), 77);
    EXPECT_EQ(a.GetMetadata().descriptor->full_name(), "norva.trade_gateway.TradeMsgCarrier");
}

TEST(TradeSchemaFiles, NoPackedOrScalarListsAndOneOneof)
{
    // Lists hold only messages or strings, so no packed encoding can occur; the only oneof is
    // InstrumentInfo.instrData.
    int oneofs = 0;
    for (const char* name : {"trade_common_msg_def.proto", "trade_msg_def.proto"}) {
        const auto* file = fileNamed(name);
        ASSERT_NE(file, nullptr);
        for (int m = 0; m < file->message_type_count(); ++m) {
            const auto* message = file->message_type(m);
            oneofs += message->real_oneof_decl_count();
            EXPECT_EQ(message->nested_type_count(), 0) << message->full_name();
            for (int f = 0; f < message->field_count(); ++f) {
                const auto* field = message->field(f);
                EXPECT_FALSE(field->is_packed()) << field->full_name();
                EXPECT_FALSE(field->has_presence() &&
                             field->cpp_type() != gp::FieldDescriptor::CPPTYPE_MESSAGE &&
                             !field->real_containing_oneof())
                    << field->full_name();
                if (field->is_repeated()) {
                    EXPECT_TRUE(field->type() == gp::FieldDescriptor::TYPE_MESSAGE ||
                                field->type() == gp::FieldDescriptor::TYPE_STRING)
                        << field->full_name();
                }
            }
        }
    }
    EXPECT_EQ(oneofs, 1);
    EXPECT_EQ(tc::InstrumentInfo::descriptor()->oneof_decl(0)->name(), "instrData");
}

TEST(TradeSchemaFiles, EnumValueNamesResolveThroughReflection)
{
    // The terminal builds instrument and balance keys from these names.
    const auto* exchange = tg::FutureOrderInfo::descriptor()->FindFieldByName("exchange")->enum_type();
    ASSERT_NE(exchange->FindValueByNumber(6), nullptr);
    EXPECT_EQ(exchange->FindValueByNumber(6)->name(), "HKFE");
    EXPECT_EQ(exchange->FindValueByNumber(9), nullptr);
    const auto* currency = tg::FutureBalance::descriptor()->FindFieldByName("currency")->enum_type();
    EXPECT_EQ(currency->FindValueByNumber(3)->name(), "HKD");
    EXPECT_EQ(currency->full_name(), "norva.trade.common.CurrencyType");
    EXPECT_EQ(tg::TradeMsgType_Name(tg::QUERY_FREE_POSITION_SUM_RSP), "QUERY_FREE_POSITION_SUM_RSP");
    EXPECT_EQ(tg::QUERY_FREE_POSITION_SUM_RSP, 168);
    EXPECT_EQ(tg::TreadeRetCode_descriptor()->value(1)->name(), "PARSE_PROTO_FAILED");
}

}  // namespace
