// Generated behaviour of the records that the data center and the calculators rely on: oneof
// members replace each other, absent members read as defaults, unknown numbers survive, the
// bytes match protoc and invalid UTF-8 fails a parse.

#include "calc_msg_def.pb.h"
#include "client_msg_def.pb.h"
#include "client_samples.h"
#include "proto/hex_text.h"

#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace dc = norva::pylon::datacenter;
namespace calc = norva::pylon::calc;

using norva::prototest::toHex;

using norva::prototest::fromHex;

TEST(ClientWire, AccountMemberOfAnotherMarketReplacesTheCurrentOne)
{
    dc::CAccountInfo account;
    account.set_type("STOCK");
    account.mutable_stock()->add_total_info()->set_zone("HK");
    account.mutable_stock()->add_total_info()->set_zone("US");
    EXPECT_EQ(account.AccountInfoData_case(), dc::CAccountInfo::kStock);
    EXPECT_EQ(static_cast<int>(account.AccountInfoData_case()), 7);

    account.mutable_future()->set_is_oms_account(true);
    EXPECT_EQ(static_cast<int>(account.AccountInfoData_case()), 8);
    EXPECT_FALSE(account.has_stock());
    // Asking for another kind gives the empty default instance and keeps the member.
    EXPECT_EQ(account.stock().total_info_size(), 0);
    EXPECT_TRUE(account.has_future());

    account.mutable_fx();
    EXPECT_EQ(static_cast<int>(account.AccountInfoData_case()), 9);
    account.clear_AccountInfoData();
    EXPECT_EQ(static_cast<int>(account.AccountInfoData_case()), 0);
}

TEST(ClientWire, LocalOneofCasesAreTheFieldNumbers)
{
    calc::LocalQuoteBasicInfo basic;
    basic.mutable_future()->set_pre_open_interrest(12);
    EXPECT_EQ(static_cast<int>(basic.data_case()), 16);
    EXPECT_FALSE(basic.has_opt());

    calc::LocalQuoteSnapshot snapshot = norva::clienttest::optionSnapshotSample();
    EXPECT_EQ(static_cast<int>(snapshot.data_case()), 18);
    snapshot.mutable_index()->set_advance(3);
    EXPECT_EQ(static_cast<int>(snapshot.data_case()), 25);
    EXPECT_FALSE(snapshot.has_future());
}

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

class ClientGoldenBytes : public testing::TestWithParam<GoldenRow>
{
};

TEST_P(ClientGoldenBytes, SerialiseToProtocEncoding)
{
    EXPECT_EQ(toHex(GetParam().bytes), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(
    Client, ClientGoldenBytes,
    testing::Values(
        GoldenRow{"forex_account", norva::clienttest::forexAccountSample().SerializeAsString(),
                  "0a044f50454e120835303031323334351a034d54352205464f52455828b0c286a6ce1930014a300a2e"
                  "0a083530303132333435190000000000506f4021000000000088c34029000000000096c4404100"
                  "00000000002940"},
        GoldenRow{"option_snapshot", norva::clienttest::optionSnapshotSample().SerializeAsString(),
                  "11713d0ad7a3b0284048dc0b618d28ed0dbe30893f780592010c08e0441100000000000029"
                  "40"}),
    [](const testing::TestParamInfo<GoldenRow>& info) { return std::string(info.param.name); });

TEST(ClientWire, WatchListEntryKeepsAnIncomingField11AsUnknown)
{
    // 2 instr_code = "00700", 11 (unused) = 7, 10 deleted = true
    const std::string incoming = fromHex(
        "12053030373030"
        "5807"
        "5001");
    dc::CCustomCode entry;
    ASSERT_TRUE(entry.ParseFromString(incoming));
    EXPECT_EQ(entry.instr_code(), "00700");
    EXPECT_TRUE(entry.deleted());
    const auto& unknown = entry.GetReflection()->GetUnknownFields(entry);
    ASSERT_EQ(unknown.field_count(), 1);
    EXPECT_EQ(unknown.field(0).number(), 11);
    EXPECT_EQ(toHex(entry.SerializeAsString()),
              "12053030373030"
              "5001"
              "5807");
}

TEST(ClientWire, NewsPageRoundTripKeepsItemsAndLeavesUnfilledPartsAbsent)
{
    dc::CCollectionNews news;
    news.set_size(20);
    news.set_total_elements(41);
    auto* item = news.add_content();
    item->set_title("腾讯公布业绩");
    item->add_labellist("财报");
    item->add_stock_list()->set_instr_code("00700");
    auto* rating = item->add_stock_rating();
    rating->set_instr_code("00700");
    rating->set_stock_rating("买入");

    dc::CCollectionNews parsed;
    ASSERT_TRUE(parsed.ParseFromString(news.SerializeAsString()));
    ASSERT_EQ(parsed.content_size(), 1);
    EXPECT_EQ(parsed.content(0).title(), "腾讯公布业绩");
    EXPECT_EQ(parsed.content(0).labellist(0), "财报");
    EXPECT_EQ(parsed.content(0).stock_rating(0).stock_rating(), "买入");
    EXPECT_EQ(parsed.total_elements(), 41);
    EXPECT_FALSE(parsed.has_pageable());
    EXPECT_FALSE(parsed.has_sort());
    EXPECT_FALSE(parsed.empty());
}

TEST(ClientWire, AbsentNoticeTextsReadEmpty)
{
    dc::NoticeTask notice;
    notice.set_notice_id("n1");
    EXPECT_FALSE(notice.has_notice_title());
    EXPECT_EQ(notice.notice_title().tccontent(), "");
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
    const google::protobuf::Message* prototype;
    std::string bytes;
    const char* fullName;
};

void PrintTo(const Utf8Row& row, std::ostream* out)
{
    *out << row.name;
}

class ClientUtf8 : public testing::TestWithParam<Utf8Row>
{
};

TEST_P(ClientUtf8, InvalidStringFailsTheParseAndNamesTheField)
{
    CapturedProtobufLog log;
    CapturedProtobufLog::lines().clear();
    std::unique_ptr<google::protobuf::Message> message(GetParam().prototype->New());
    EXPECT_FALSE(message->ParseFromString(GetParam().bytes));
    bool named = false;
    for (const auto& line : CapturedProtobufLog::lines()) {
        named = named || line.find(GetParam().fullName) != std::string::npos;
    }
    EXPECT_TRUE(named) << GetParam().fullName;
}

INSTANTIATE_TEST_SUITE_P(
    Client, ClientUtf8,
    testing::Values(Utf8Row{"account_number", &dc::CAccountInfo::default_instance(), fromHex("1201ff"),
                            "norva.pylon.datacenter.CAccountInfo.tradeAccountNumber"},
                    Utf8Row{"notice_id", &dc::NoticeTask::default_instance(), fromHex("0a02c328"),
                            "norva.pylon.datacenter.NoticeTask.Notice_Id"},
                    Utf8Row{"repeated_label", &dc::CContent::default_instance(), fromHex("1a01ff"),
                            "norva.pylon.datacenter.CContent.labelList"},
                    Utf8Row{"index_status", &calc::LocalIndexSnapshot::default_instance(), fromHex("0a01ff"),
                            "norva.pylon.calc.LocalIndexSnapshot.indexstatus"}),
    [](const testing::TestParamInfo<Utf8Row>& info) { return std::string(info.param.name); });

}  // namespace
