// Field numbers, names, types, oneofs, declaration order and enum values of the data-center and
// calculation records against the tables in client_field_table.h.

#include "calc_msg_def.pb.h"
#include "client_field_table.h"
#include "client_msg_def.pb.h"
#include "client_type_def.pb.h"

#include "common/msg/message_type_registry.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

namespace {

using google::protobuf::DescriptorPool;
using google::protobuf::FileDescriptor;
using norva::clienttest::kCalcMessages;
using norva::clienttest::kClientEnums;
using norva::clienttest::kClientMessages;
namespace pt = norva::prototest;

const FileDescriptor* clientFile()
{
    return norva::pylon::datacenter::CAccountInfo::descriptor()->file();
}

const FileDescriptor* calcFile()
{
    return norva::pylon::calc::LocalQuoteSnapshot::descriptor()->file();
}

std::vector<std::string> dependencies(const FileDescriptor* file)
{
    std::vector<std::string> names;
    for (int i = 0; i < file->dependency_count(); ++i) {
        names.push_back(file->dependency(i)->name());
    }
    return names;
}

struct FileRow
{
    const char* name;
    const char* package;
    int messages;
    int enums;
    std::vector<std::string> imports;
};

void PrintTo(const FileRow& row, std::ostream* out)
{
    *out << row.name;
}

class ClientFiles : public testing::TestWithParam<FileRow>
{
};

TEST_P(ClientFiles, RegisteredUnderTheBareNameInItsPackage)
{
    const auto* file = DescriptorPool::generated_pool()->FindFileByName(GetParam().name);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->package(), GetParam().package);
    EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO3);
    EXPECT_EQ(file->message_type_count(), GetParam().messages);
    EXPECT_EQ(file->enum_type_count(), GetParam().enums);
    EXPECT_EQ(dependencies(file), GetParam().imports);
}

INSTANTIATE_TEST_SUITE_P(Client, ClientFiles,
                         testing::Values(FileRow{"client_type_def.proto", "norva.pylon.client", 0, 2, {}},
                                         FileRow{"client_msg_def.proto",
                                                 "norva.pylon.datacenter",
                                                 37,
                                                 0,
                                                 {"quote_type_def.proto", "client_type_def.proto"}},
                                         FileRow{"calc_msg_def.proto",
                                                 "norva.pylon.calc",
                                                 20,
                                                 0,
                                                 {"common_type_def.proto", "quote_type_def.proto"}}),
                         [](const testing::TestParamInfo<FileRow>& info) {
                             std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

TEST(ClientSchema, RecordFileHoldsThirtySevenMessagesInIdOrder)
{
    EXPECT_EQ(kClientMessages.size(), 37u);
    pt::expectMessageOrder(clientFile(), kClientMessages);
}

TEST(ClientSchema, CalcFileHoldsTwentyMessagesInIdOrder)
{
    EXPECT_EQ(kCalcMessages.size(), 20u);
    pt::expectMessageOrder(calcFile(), kCalcMessages);
}

class ClientMessageFields : public testing::TestWithParam<pt::MessageRow>
{
};

TEST_P(ClientMessageFields, MatchTable)
{
    pt::expectFields(clientFile()->FindMessageTypeByName(GetParam().name), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Client, ClientMessageFields, testing::ValuesIn(kClientMessages),
                         pt::rowName<pt::MessageRow>);

class CalcMessageFields : public testing::TestWithParam<pt::MessageRow>
{
};

TEST_P(CalcMessageFields, MatchTable)
{
    pt::expectFields(calcFile()->FindMessageTypeByName(GetParam().name), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Calc, CalcMessageFields, testing::ValuesIn(kCalcMessages),
                         pt::rowName<pt::MessageRow>);

class ClientEnumValues : public testing::TestWithParam<pt::EnumRow>
{
};

TEST_P(ClientEnumValues, MatchTable)
{
    const auto* file = norva::pylon::client::MianNavTreeType_descriptor()->file();
    pt::expectEnum(file->FindEnumTypeByName(GetParam().name), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Client, ClientEnumValues, testing::ValuesIn(kClientEnums), pt::rowName<pt::EnumRow>);

struct IdRow
{
    const char* name;
    int id;
};

void PrintTo(const IdRow& row, std::ostream* out)
{
    *out << row.name;
}

// A sample of the id tables of both files.
const IdRow kIdRows[] = {
    {"CAccountInfo", 1400},
    {"CAccountFxInfo", 1406},
    {"CUserBaseInfo", 1407},
    {"CMarket", 1408},
    {"CKLineReqInfo", 1412},
    {"CCollectionNews", 1413},
    {"CNewStocksSummaryInfo", 1421},
    {"CBatchAgreementInfo", 1426},
    {"FixKlineInfo", 1429},
    {"QuoterUpdate", 1432},
    {"QRCodeInfo", 1434},
    {"NoticeTask", 1436},
    {"LocalQuoteCommonInfo", 1800},
    {"LocalQuoteSnapshot", 1806},
    {"LocalOrderBook", 1818},
    {"LocalFtOrOptInstr", 1819},
};

class ClientMessageIds : public testing::TestWithParam<IdRow>
{
};

TEST_P(ClientMessageIds, BasePlusPosition)
{
    const auto* descriptor = DescriptorPool::generated_pool()->FindMessageTypeByName(
        (GetParam().id < 1800 ? "norva.pylon.datacenter." : "norva.pylon.calc.") +
        std::string(GetParam().name));
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ((GetParam().id < 1800 ? 1400 : 1800) + descriptor->index(), GetParam().id);
}

TEST_P(ClientMessageIds, ThroughTheRegistry)
{
    norva::pylon::utils::InitMessageTypeRegistry();
    const auto* descriptor = DescriptorPool::generated_pool()->FindMessageTypeByName(
        (GetParam().id < 1800 ? "norva.pylon.datacenter." : "norva.pylon.calc.") +
        std::string(GetParam().name));
    ASSERT_NE(descriptor, nullptr);
    std::shared_ptr<google::protobuf::Message> message(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
    EXPECT_EQ(norva::pylon::utils::GetMessageTypeId(message), GetParam().id);
}

TEST(ClientSchema, RegistryNamesErrorCodeKindsForTheErrorTextKey)
{
    norva::pylon::datacenter::CZhongtaiErrorCodeInfo info;
    EXPECT_EQ(norva::pylon::utils::GetEnumValueName(info, "type", 2) + "1001", "STOCK1001");
    EXPECT_EQ(norva::pylon::utils::GetEnumValueName(info, "type", 3), "FOREX");
    norva::pylon::calc::LocalStockBasicInfo stock;
    stock.set_trade_currency(static_cast<norva::common::CurrencyType>(
        norva::pylon::utils::GetEnumValueByName(stock, "trade_currency", "HKD")));
    EXPECT_EQ(norva::pylon::utils::GetEnumValueName(stock, "trade_currency", stock.trade_currency()), "HKD");
}

INSTANTIATE_TEST_SUITE_P(Client, ClientMessageIds, testing::ValuesIn(kIdRows),
                         [](const testing::TestParamInfo<IdRow>& info) {
                             return std::string(info.param.name);
                         });

TEST(ClientSchema, MisspelledNamesStandAsDeclared)
{
    EXPECT_NE(DescriptorPool::generated_pool()->FindEnumTypeByName("norva.pylon.client.MianNavTreeType"),
              nullptr);
    EXPECT_NE(DescriptorPool::generated_pool()->FindMessageTypeByName("norva.pylon.datacenter.MultiLanguate"),
              nullptr);
    EXPECT_NE(norva::pylon::datacenter::CKLineReqInfo::descriptor()->FindFieldByName("peroid_type"), nullptr);
    EXPECT_NE(norva::pylon::calc::LocalQuoteBasicInfo::descriptor()->FindFieldByName("tradind_day"), nullptr);
}

}  // namespace
