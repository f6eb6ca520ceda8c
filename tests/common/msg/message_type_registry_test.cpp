/*
 * Checks the lookups that tie protobuf messages to numbers and texts: a message's type id, the
 * names of enum values in both directions, the display texts of exchanges and product types, and
 * the text form of a single field. Table rows carry a factory, a setter or the lookup itself as a
 * function, so one parameterized body can serve unrelated message classes. The type ids come from
 * a registry that InitMessageTypeRegistry fills, and the shared fixture runs it before the id
 * tests; the other tests do without that call. The last test changes the locale of the whole
 * process and puts it back before it reports.
 */
#include "common/msg/message_type_registry.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/timestamp.pb.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

#include "base_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::utils {
namespace {
namespace gp = google::protobuf;
namespace nc = norva::common;
namespace nq = norva::quote;

class MessageTypeRegistry : public testing::Test
{
protected:
    // GoogleTest calls this once per suite, not once per process. The suite derived from this
    // fixture inherits it, so the registry is filled again for that suite and filling it must be
    // repeatable.
    static void SetUpTestSuite() { InitMessageTypeRegistry(); }
};

// One expected id. The factory gives a shared_ptr to the base class because that is what
// GetMessageTypeId is called with.
struct IdRow
{
    const char* name;
    std::function<std::shared_ptr<gp::Message>()> make;
    int id;
};

// Wraps make_shared for T. The return type of the std::function turns the shared_ptr<T> into a
// pointer to the base, which lets rows of different classes sit in one table.
template <typename T>
std::function<std::shared_ptr<gp::Message>()> of()
{
    return [] { return std::make_shared<T>(); };
}

// Takes WithParamInterface and not TestWithParam, because testing::Test already comes in through
// the fixture and a second copy of that base would be ambiguous.
class MessageTypeIds : public MessageTypeRegistry, public testing::WithParamInterface<IdRow>
{
};

TEST_P(MessageTypeIds, AreTheFileBasePlusTheIndex)
{
    EXPECT_EQ(GetMessageTypeId(GetParam().make()), GetParam().id);
}

// An id is the base of the proto file plus the message's index in it. QuoteSnapshot has index 107
// and id 307, so its file has base 200. Since the index follows the order of declaration, a
// message inserted or moved in a proto file shifts the ids after it, and rows here change with
// them.
INSTANTIATE_TEST_SUITE_P(Linked, MessageTypeIds,
                         testing::Values(IdRow{"heart_req", of<nc::HeartReqMsg>(), 0},
                                         IdRow{"instrument_info", of<nc::InstrumentInfo>(), 8},
                                         IdRow{"plate_shared_info", of<nc::PlateSharedInfo>(), 16},
                                         IdRow{"capital_flow_item", of<nc::CapitalFlowItem>(), 30},
                                         IdRow{"ex_info", of<nq::ExInfo>(), 200},
                                         IdRow{"quote_carrier", of<nq::QuoteMsgCarrier>(), 201},
                                         IdRow{"quote_snapshot", of<nq::QuoteSnapshot>(), 307},
                                         IdRow{"market_balance", of<nq::MarketBalance>(), 367},
                                         IdRow{"error_msg", of<norva::base::ErrorMsg>(), 1600},
                                         IdRow{"version_msg", of<norva::base::VersionMsg>(), 1601},
                                         // A file outside the table counts with base 0.
                                         IdRow{"outside_table", of<gp::Timestamp>(), 0}),
                         [](const testing::TestParamInfo<IdRow>& info) {
                             // GoogleTest makes this part of the test name, so each row's name
                             // must be unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(MessageTypeRegistry, EmptyPointerHasNoType)
{
    // The answer is -1 because 0 is a real id, the one of HeartReqMsg.
    EXPECT_EQ(GetMessageTypeId(nullptr), -1);
}

TEST_F(MessageTypeRegistry, ObjectsOfOneClassShareTheIdAndRebuildingKeepsIt)
{
    auto first = std::make_shared<nq::QuoteSnapshot>();
    auto second = std::make_shared<nq::QuoteSnapshot>();
    // Gives the two objects different contents, so equal ids cannot come from equal data.
    second->set_last(1);
    EXPECT_EQ(GetMessageTypeId(first), GetMessageTypeId(second));
    // Fills a registry that is already full; the id must neither move nor get lost.
    InitMessageTypeRegistry();
    EXPECT_EQ(GetMessageTypeId(first), 307);
}

TEST_F(MessageTypeRegistry, MessageOfAnotherPoolCountsWithBaseZero)
{
    // Same file name, but not the generated pool's file object.
    gp::DescriptorPool pool;
    gp::FileDescriptorProto proto;
    // Copies the schema of the compiled-in file, so the second pool holds the same names in the
    // same order under different descriptor objects.
    nq::QuoteSnapshot::descriptor()->file()->CopyTo(&proto);
    // The imports go in before the file that needs them: BuildFile returns null when a dependency
    // is not yet in the pool. An import added to the quote file has to be added here too, in
    // dependency order.
    for (const char* name : {"common_type_def.proto", "quote_type_def.proto", "common_msg_def.proto"}) {
        gp::FileDescriptorProto dependency;
        gp::DescriptorPool::generated_pool()->FindFileByName(name)->CopyTo(&dependency);
        ASSERT_NE(pool.BuildFile(dependency), nullptr);
    }
    const gp::FileDescriptor* file = pool.BuildFile(proto);
    ASSERT_NE(file, nullptr);
    gp::DynamicMessageFactory factory(&pool);
    // Declared after the pool and the factory so that it is destroyed before them; a dynamic
    // message relies on both while it lives.
    std::shared_ptr<gp::Message> message(
        factory.GetPrototype(file->FindMessageTypeByName("QuoteSnapshot"))->New());
    // Only the index is left: 0 + 107, against 200 + 107 = 307 for the compiled-in class. The base
    // therefore hangs on the file descriptor object, not on the file's name.
    EXPECT_EQ(GetMessageTypeId(message), 107);
}

// One number and its name in an enum field. An empty valueName means that the lookup finds no
// name.
struct EnumNameRow
{
    const char* name;
    std::function<std::unique_ptr<gp::Message>()> make;
    const char* field;
    int number;
    const char* valueName;
};

// The counterpart of of() for lookups that take the message by reference, where single ownership
// is enough.
template <typename T>
std::function<std::unique_ptr<gp::Message>()> unique()
{
    return [] { return std::make_unique<T>(); };
}

class EnumValueNames : public testing::TestWithParam<EnumNameRow>
{
};

TEST_P(EnumValueNames, NameTheNumberAndBack)
{
    const auto message = GetParam().make();
    EXPECT_EQ(GetEnumValueName(*message, GetParam().field, GetParam().number), GetParam().valueName);
    // Rows without a name are checked in one direction only. Number 99 gives an empty name, and no
    // name leads back from there to 99.
    if (*GetParam().valueName != '\0') {
        EXPECT_EQ(GetEnumValueByName(*message, GetParam().field, GetParam().valueName), GetParam().number);
    }
}

// Field names must be spelled as the schema spells them, including "sortFiled" and "peroid_type".
// The last two rows show that a field of another type and a name that matches no field both give
// an empty text rather than a failure.
INSTANTIATE_TEST_SUITE_P(
    Fields, EnumValueNames,
    testing::Values(
        EnumNameRow{"exchange_sehk", unique<nc::InstrBaseInfo>(), "exchange", 15, "SEHK"},
        EnumNameRow{"exchange_undeclared", unique<nc::InstrBaseInfo>(), "exchange", 99, ""},
        EnumNameRow{"carrier_type", unique<nq::QuoteMsgCarrier>(), "type", 56, "PUSH_SNAPSHOT"},
        EnumNameRow{"zone", unique<nc::PlateSharedInfo>(), "zone", 1, "HK"},
        EnumNameRow{"plate_type", unique<nc::PlateSharedInfo>(), "plate_type", 6, "MAIN"},
        EnumNameRow{"sort_field", unique<nq::QueryStockSortMsgRsp>(), "sortFiled", 6, "R_F_RATIO"},
        EnumNameRow{"sort_direct", unique<nq::QueryStockSortMsgRsp>(), "sort_direct", 2, "DESCENDING_ORDER"},
        EnumNameRow{"period", unique<nq::KlineData>(), "peroid_type", 18, "DAY"},
        EnumNameRow{"sub_quote_type", unique<nq::SubscribeQuoteMsgReq>(), "sub_quote_type", 1,
                    "REAL_QUOTE_MSG"},
        EnumNameRow{"not_an_enum_field", unique<nc::InstrBaseInfo>(), "instr_code", 1, ""},
        EnumNameRow{"no_such_field", unique<nc::InstrBaseInfo>(), "exchnage", 15, ""}),
    [](const testing::TestParamInfo<EnumNameRow>& info) { return std::string(info.param.name); });

// Zero is also the number of the declared value UNKNOWN, so a caller cannot tell a failed lookup
// from that value by the result alone. Matching is case-sensitive: "HKFE" gives 16, "Hkfe" gives
// 0.
TEST(EnumValueByName, UnknownOrWronglyCasedNamesGiveZero)
{
    nc::InstrBaseInfo info;
    EXPECT_EQ(GetEnumValueByName(info, "exchange", "sehk"), 0);
    EXPECT_EQ(GetEnumValueByName(info, "exchange", "NOWHERE"), 0);
    EXPECT_EQ(GetExchangeByName("HKFE"), 16);
    EXPECT_EQ(GetExchangeByName("Hkfe"), 0);
    EXPECT_EQ(GetExchangeByName(""), 0);
}

TEST(ExchangeName, IsTheNameOfTheRecordsOwnExchange)
{
    nc::InstrBaseInfo info;
    EXPECT_EQ(GetExchangeName(info), "UNKNOWN");
    info.set_exchange(nc::SEHK);
    EXPECT_EQ(GetExchangeName(info), "SEHK");
    // A number the enum does not declare. It gives an empty name, while UNKNOWN is the name of the
    // default 0.
    info.set_exchange(static_cast<nc::ExchangeType>(41));
    EXPECT_EQ(GetExchangeName(info), "");
}

// The lookup is stored as a function from int to string, so exchange and product tables share one
// test body.
struct DisplayRow
{
    const char* name;
    std::function<std::string(int)> lookup;
    int number;
    const char* text;
};

class DisplayTexts : public testing::TestWithParam<DisplayRow>
{
};

TEST_P(DisplayTexts, ComeFromTheTableOrAreADash)
{
    EXPECT_EQ(GetParam().lookup(GetParam().number), GetParam().text);
}

// A number without a text gives a dash here, not the empty string of the enum names. The rows sit
// on both sides of an edge: 34 has a text and 35 has none, 8 has one and 9 has none, and negative
// numbers get the dash too. Numbers 12 and 13 share one text, so a text does not identify its
// exchange.
INSTANTIATE_TEST_SUITE_P(
    Tables, DisplayTexts,
    testing::Values(DisplayRow{"exchange_unknown", GetExchangeChineseName, 0, "未知"},
                    DisplayRow{"exchange_cbot", GetExchangeChineseName, 12, "芝加哥商品交易所"},
                    DisplayRow{"exchange_cme", GetExchangeChineseName, 13, "芝加哥商品交易所"},
                    DisplayRow{"exchange_sehk", GetExchangeChineseName, 15, "香港证券交易所"},
                    DisplayRow{"exchange_icca", GetExchangeChineseName, 25, "ICE加拿大期货交易所"},
                    DisplayRow{"exchange_tse", GetExchangeChineseName, 34, "东京证券交易所"},
                    DisplayRow{"exchange_nyse", GetExchangeChineseName, 35, "-"},
                    DisplayRow{"exchange_negative", GetExchangeChineseName, -1, "-"},
                    DisplayRow{"product_unknown", GetProductTypeChineseName, 0, "未知类型"},
                    DisplayRow{"product_agricultural", GetProductTypeChineseName, 8, "农产品期货"},
                    DisplayRow{"product_crypto", GetProductTypeChineseName, 9, "-"},
                    DisplayRow{"product_negative", GetProductTypeChineseName, -5, "-"}),
    [](const testing::TestParamInfo<DisplayRow>& info) { return std::string(info.param.name); });

// The expected text is a std::string because the bytes row holds a zero in the middle; a plain
// char pointer would end at "a" and lose two of the three bytes.
struct ValueTextRow
{
    const char* name;
    std::function<void(gp::Message&)> fill;
    const char* field;
    std::string text;
};

class FieldValueTexts : public testing::TestWithParam<ValueTextRow>
{
};

// A row names only a field, and the first message in the array that has it is used. The setter
// then casts to a fixed class without a check, so a field name that occurs in several of these
// messages must belong to the earliest one, or the cast goes to the wrong type.
TEST_P(FieldValueTexts, FormatEachType)
{
    nc::ForexInstr forex;
    nq::KlineData kline;
    nc::InstrumentInfo instrument;
    nq::QuoteMsgCarrier carrier;
    nc::StockInstr stock;
    nc::TradingTimespin span;
    gp::Message* messages[] = {&forex, &kline, &instrument, &carrier, &stock, &span};
    for (gp::Message* message : messages) {
        const gp::FieldDescriptor* field = message->GetDescriptor()->FindFieldByName(GetParam().field);
        if (field == nullptr)
            continue;
        GetParam().fill(*message);
        EXPECT_EQ(GetFieldValueString(*message, message->GetReflection(), field), GetParam().text);
        return;
    }
    // Reached only when no message has the field, so a misspelled row fails instead of passing
    // without a check.
    FAIL() << "no message has " << GetParam().field;
}

// The rows take each type to a telling value: 1.5 prints with six decimals, the 64-bit numbers are
// at their limits, where a detour through a narrower or signed type would show, and booleans print
// as 1 and 0. Enums print as names, so the undeclared 77 gives an empty text, as does a field that
// is itself a message.
INSTANTIATE_TEST_SUITE_P(
    Types, FieldValueTexts,
    testing::Values(
        ValueTextRow{"double_six_decimals",
                     [](gp::Message& m) { static_cast<nc::ForexInstr&>(m).set_contract_size(1.5); },
                     "contract_size", "1.500000"},
        ValueTextRow{"int32_negative",
                     [](gp::Message& m) { static_cast<nc::ForexInstr&>(m).set_stop_level(-7); }, "stop_level",
                     "-7"},
        ValueTextRow{"uint32", [](gp::Message& m) { static_cast<nc::TradingTimespin&>(m).set_start(93000); },
                     "start", "93000"},
        ValueTextRow{
            "uint64_large",
            [](gp::Message& m) { static_cast<nq::KlineData&>(m).set_klinekey(18446744073709551615ULL); },
            "KLineKey", "18446744073709551615"},
        ValueTextRow{"sint64_negative",
                     [](gp::Message& m) { static_cast<nq::KlineData&>(m).set_rise_fall(-120); }, "rise_fall",
                     "-120"},
        ValueTextRow{"int64_min",
                     [](gp::Message& m) { static_cast<nc::StockInstr&>(m).set_preclose(INT64_MIN); },
                     "preclose", "-9223372036854775808"},
        ValueTextRow{"bool_true",
                     [](gp::Message& m) { static_cast<nc::InstrumentInfo&>(m).set_trade_able(true); },
                     "trade_able", "1"},
        ValueTextRow{"bool_false", [](gp::Message&) {}, "trade_able", "0"},
        ValueTextRow{"enum_zero", [](gp::Message&) {}, "peroid_type", "UNKNOWN_PERIOD"},
        ValueTextRow{"enum_undeclared",
                     [](gp::Message& m) {
                         static_cast<nq::KlineData&>(m).set_peroid_type(static_cast<nq::KLinePeriodType>(77));
                     },
                     "peroid_type", ""},
        ValueTextRow{"string_utf8",
                     [](gp::Message& m) { static_cast<nc::StockInstr&>(m).set_isincode("港股"); }, "isincode",
                     "港股"},
        ValueTextRow{
            "bytes",
            [](gp::Message& m) { static_cast<nq::QuoteMsgCarrier&>(m).set_data(std::string("a\0b", 3)); },
            "data", std::string("a\0b", 3)},
        ValueTextRow{"message_field", [](gp::Message&) {}, "base", ""}),
    [](const testing::TestParamInfo<ValueTextRow>& info) { return std::string(info.param.name); });

// Protobuf's reflection treats a singular read of a repeated field, or of a field from another
// message type, as a fatal error. These cases must be turned down before the value is read.
TEST(FieldValueText, RepeatedOrForeignFieldsGiveAnEmptyText)
{
    nc::ProductInfo product;
    product.add_trade()->set_start(1);
    const gp::FieldDescriptor* trade = product.GetDescriptor()->FindFieldByName("trade");
    EXPECT_EQ(GetFieldValueString(product, product.GetReflection(), trade), "");
    const gp::FieldDescriptor* foreign = nq::KlineData::descriptor()->FindFieldByName("vol");
    EXPECT_EQ(GetFieldValueString(product, product.GetReflection(), foreign), "");
    EXPECT_EQ(GetFieldValueString(product, nullptr, trade), "");
}

// A locale whose decimal separator is a comma, compiled into a temporary folder that goes with
// the object; the process is back in the C locale by then.
class CCommaLocale
{
public:
    // Each step that fails returns early and leaves m_bInUse false, which the test takes as a
    // reason to skip.
    CCommaLocale()
    {
        // A writable array, since mkdtemp replaces the X characters in place with the name it
        // made.
        char dir[] = "/tmp/norva_locale_XXXXXX";
        if (::mkdtemp(dir) == nullptr)
            return;
        // Stored before the locale is built, so the destructor removes the folder even when
        // localedef fails.
        m_dir = dir;
        const std::string command = "localedef -i de_DE -f UTF-8 '" + m_dir + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return;
        ::setenv("LOCPATH", dir, 1);
        // Comes after LOCPATH is set, because the C library looks there for the compiled locale
        // when this call loads it.
        m_bInUse = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~CCommaLocale()
    {
        // Sets the C locale whatever was in effect before, and does so before the files of the
        // locale are deleted.
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
        // Empty when mkdtemp failed; there is no folder to remove then.
        if (!m_dir.empty()) {
            // The overload with an error code reports failures without throwing, which a
            // destructor must not do.
            std::error_code ignored;
            std::filesystem::remove_all(m_dir, ignored);
        }
    }
    // A copy would delete the folder and reset the locale while the other object still counts on
    // them.
    CCommaLocale(const CCommaLocale&) = delete;
    CCommaLocale& operator=(const CCommaLocale&) = delete;

    bool inUse() const { return m_bInUse; }

private:
    std::string m_dir;
    bool m_bInUse = false;
};

TEST(FieldValueText, DoubleIgnoresTheProcessLocale)
{
    // Built in place because the class cannot be copied or moved. The optional lets the test end
    // the locale before its scope ends.
    std::optional<CCommaLocale> comma(std::in_place);
    if (!comma->inUse()) {
        GTEST_SKIP() << "no locale with a decimal comma can be built here";
    }
    char printed[32];
    // A control: printf follows the locale, so this text shows whether the comma is really in
    // effect.
    std::snprintf(printed, sizeof(printed), "%f", 1.5);
    nc::ForexInstr forex;
    forex.set_contract_size(1.5);
    const std::string text = GetFieldValueString(forex, forex.GetReflection(),
                                                 forex.GetDescriptor()->FindFieldByName("contract_size"));
    // Both texts are taken by now, so the locale can go before the checks run and print.
    comma.reset();
    // Without this check the next one could pass merely because the locale never changed.
    EXPECT_STREQ(printed, "1,500000") << "the locale is in effect";
    EXPECT_EQ(text, "1.500000");
}

}  // namespace
}  // namespace norva::pylon::utils
