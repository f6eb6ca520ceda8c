// The generated descriptors of the base, common and quote schemas against a table transcribed
// field by field, the file layout, the enum value sets and the embedded descriptor lengths.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <map>

#include "base_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "common_type_def.pb.h"
#include "proto/quote/schema_test_support.h"
#include "quote_msg_def.pb.h"
#include "quote_type_def.pb.h"

namespace norva::prototest {
namespace {
namespace gp = google::protobuf;

// The pool of the descriptors linked into this binary. Lookups by name return null when the
// generated code of a schema is not linked in or the name is wrong, so callers assert on the
// result.
const gp::DescriptorPool* pool()
{
    return gp::DescriptorPool::generated_pool();
}

// Spells a field type exactly as the type column of the table does. Enums and messages carry their
// full name, as in "enum norva.common.ExchangeType", so pointing a field at a different type of
// the same kind is noticed; scalars give just their keyword, such as "sint64".
std::string describeType(const gp::FieldDescriptor* field)
{
    switch (field->type()) {
        case gp::FieldDescriptor::TYPE_ENUM:
            return "enum " + field->enum_type()->full_name();
        case gp::FieldDescriptor::TYPE_MESSAGE:
            return "message " + field->message_type()->full_name();
        default:
            return gp::FieldDescriptor::TypeName(field->type());
    }
}

// Runs once for each message of the transcribed table.
class SchemaFields : public testing::TestWithParam<MessageEntry>
{
};

// Looks the message up by its full name and walks its fields in declaration order alongside the
// table rows. Declaration order matters here, not just the set of numbers: two swapped
// declarations fail although the wire format would be the same.
TEST_P(SchemaFields, MatchDeclarationOrderNumbersNamesTypesAndLabels)
{
    const MessageEntry& want = GetParam();
    const gp::Descriptor* descriptor = pool()->FindMessageTypeByName(want.fullName);
    ASSERT_NE(descriptor, nullptr) << want.fullName;
    // This excludes map fields as well, since protobuf represents each map by a nested entry type.
    EXPECT_EQ(descriptor->nested_type_count(), 0);
    EXPECT_EQ(descriptor->extension_range_count(), 0);
    // Must stop the test on a mismatch, because the loop uses the descriptor's field index to read
    // want.fields.
    ASSERT_EQ(descriptor->field_count(), static_cast<int>(want.fields.size()));
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const gp::FieldDescriptor* field = descriptor->field(i);
        const FieldEntry& row = want.fields[static_cast<size_t>(i)];
        // Adds the message and field name to any failure in this pass of the loop.
        SCOPED_TRACE(want.fullName + "." + row.name);
        // The table keeps its cells as text, so the number is converted to text for the
        // comparison.
        EXPECT_EQ(std::to_string(field->number()), row.number);
        EXPECT_EQ(field->name(), row.name);
        EXPECT_EQ(describeType(field), row.type);
        // A singular proto3 field counts as optional in the descriptor, so "optional" here just
        // means not repeated.
        EXPECT_EQ(field->is_repeated() ? "repeated" : "optional", row.label);
        const gp::OneofDescriptor* oneof = field->containing_oneof();
        // A field declared with the proto3 keyword optional sits in a synthetic oneof, so adding
        // that keyword would also fail a row marked "-".
        EXPECT_EQ(oneof ? oneof->name() : "-", row.oneof);
        // Repeated scalars rely on proto3's default packing; an explicit option would change the
        // embedded descriptor.
        EXPECT_FALSE(field->options().has_packed());
    }
}

// Googletest accepts only letters, digits and underscores in these names, so
// norva.quote.QuoteSnapshot becomes norva_quote_QuoteSnapshot. Keeping the package in the name
// separates equal message names from different packages.
std::string messageRowName(const testing::TestParamInfo<MessageEntry>& info)
{
    std::string name = info.param.fullName;
    for (char& c : name) {
        if (c == '.')
            c = '_';
    }
    return name;
}

// The table is loaded while the tests are being registered, so a missing file throws before any
// test body runs.
INSTANTIATE_TEST_SUITE_P(Transcribed, SchemaFields, testing::ValuesIn(loadSchemaTable()), messageRowName);

// Checks from the file's side what SchemaFields checks from the table's side: a message added to a
// schema but not to the table is found only here, by the count.
TEST(SchemaFiles, DeclareTheirMessagesInTheTranscribedOrder)
{
    // The map groups by file, while each vector keeps the table order of its messages. A schema
    // file without messages has no row in the table and gets no entry.
    std::map<std::string, std::vector<std::string>> byFile;
    for (const MessageEntry& entry : loadSchemaTable()) {
        const gp::Descriptor* descriptor = pool()->FindMessageTypeByName(entry.fullName);
        ASSERT_NE(descriptor, nullptr) << entry.fullName;
        byFile[descriptor->file()->name()].push_back(descriptor->name());
    }
    for (const auto& [fileName, names] : byFile) {
        const gp::FileDescriptor* file = pool()->FindFileByName(fileName);
        // Equal counts make names[i] valid in the loop below, hence ASSERT rather than EXPECT.
        ASSERT_EQ(file->message_type_count(), static_cast<int>(names.size())) << fileName;
        for (int i = 0; i < file->message_type_count(); ++i) {
            EXPECT_EQ(file->message_type(i)->name(), names[static_cast<size_t>(i)])
                << fileName << " position " << i;
        }
    }
}

// Expected layout of one schema file. The imports are listed in the order of the import
// statements, and name becomes the test suffix.
struct FileRow
{
    const char* name;
    const char* file;
    const char* package;
    int messages;
    int enums;
    std::vector<std::string> imports;
    int embeddedSize;  // -1: no fixed length
};

class SchemaFileLayout : public testing::TestWithParam<FileRow>
{
};

// Compares the file-level properties of one schema: package, syntax, counts, imports and options.
// Only top-level messages and enums are counted.
TEST_P(SchemaFileLayout, HasPackageCountsImportsAndTheOneFileOption)
{
    const FileRow& row = GetParam();
    const gp::FileDescriptor* file = pool()->FindFileByName(row.file);
    ASSERT_NE(file, nullptr) << row.file;
    EXPECT_EQ(file->package(), row.package);
    EXPECT_EQ(file->syntax(), gp::FileDescriptor::SYNTAX_PROTO3);
    EXPECT_EQ(file->message_type_count(), row.messages);
    EXPECT_EQ(file->enum_type_count(), row.enums);
    EXPECT_EQ(file->service_count(), 0);
    EXPECT_EQ(file->extension_count(), 0);
    // Guards the index into row.imports below, where the order of the imports is compared too.
    ASSERT_EQ(file->dependency_count(), static_cast<int>(row.imports.size()));
    for (int i = 0; i < file->dependency_count(); ++i) {
        EXPECT_EQ(file->dependency(i)->name(), row.imports[static_cast<size_t>(i)]);
    }
    gp::FileDescriptorProto proto;
    file->CopyTo(&proto);
    gp::FileOptions expected;
    expected.set_java_multiple_files(true);
    // Comparing the serialised options proves more than that java_multiple_files is set: any
    // further file option would add bytes and fail.
    EXPECT_EQ(proto.options().SerializeAsString(), expected.SerializeAsString());
    if (row.embeddedSize >= 0) {
        // The descriptor the compiler embeds is the file's FileDescriptorProto as CopyTo gives
        // it: no source info and no json names.
        EXPECT_EQ(static_cast<int>(proto.ByteSizeLong()), row.embeddedSize);
    }
}

// The sizes change with nearly any edit of a schema, even a renamed field, so an intended change
// needs new numbers here and in EmbeddedDescriptors. The base schema has -1 and skips the size
// check.
INSTANTIATE_TEST_SUITE_P(
    Family, SchemaFileLayout,
    testing::Values(
        FileRow{"base", "base_msg_def.proto", "norva.base", 2, 1, {}, -1},
        FileRow{"common_type", "common_type_def.proto", "norva.common", 0, 20, {}, 6688},
        FileRow{"common_msg", "common_msg_def.proto", "norva.common", 31, 5, {"common_type_def.proto"}, 7666},
        FileRow{"quote_type", "quote_type_def.proto", "norva.quote", 0, 23, {}, 7468},
        FileRow{"quote_msg",
                "quote_msg_def.proto",
                "norva.quote",
                168,
                1,
                {"common_type_def.proto", "quote_type_def.proto", "common_msg_def.proto"},
                35109}),
    [](const testing::TestParamInfo<FileRow>& info) { return std::string(info.param.name); });

// The serialised descriptor tables that the generated code itself registers.
TEST(EmbeddedDescriptors, HaveTheFixedLengths)
{
    // The generated names encode the file name, with _5f for an underscore and _2e for the dot.
    // The lengths equal those in the SchemaFileLayout rows but are read from the registration
    // record, without going through CopyTo.
    EXPECT_EQ(descriptor_table_quote_5fmsg_5fdef_2eproto.size, 35109);
    EXPECT_EQ(descriptor_table_quote_5ftype_5fdef_2eproto.size, 7468);
    EXPECT_EQ(descriptor_table_common_5fmsg_5fdef_2eproto.size, 7666);
    EXPECT_EQ(descriptor_table_common_5ftype_5fdef_2eproto.size, 6688);
}

// Full enum name and the number of values it declares.
struct EnumRow
{
    const char* name;
    int count;
};

class SchemaEnums : public testing::TestWithParam<EnumRow>
{
};

// The count notices an added or removed value, but not a renamed or renumbered one;
// SchemaEnumValues checks that for selected values.
TEST_P(SchemaEnums, HaveTheirValueCount)
{
    const gp::EnumDescriptor* descriptor = pool()->FindEnumTypeByName(GetParam().name);
    ASSERT_NE(descriptor, nullptr) << GetParam().name;
    // Each declared name counts, so two names sharing one number would count twice.
    EXPECT_EQ(descriptor->value_count(), GetParam().count);
    EXPECT_EQ(descriptor->value(0)->number(), 0) << "proto3 default first";
}

// The 50 rows match the enum totals of the file layout rows: 1 in base, 20 + 5 in common and 23 +
// 1 in quote. A new enum needs a row here and a higher count there.
INSTANTIATE_TEST_SUITE_P(
    Counts, SchemaEnums,
    testing::Values(EnumRow{"norva.base.ErrorType", 4}, EnumRow{"norva.common.RetCode", 58},
                    EnumRow{"norva.common.InstrType", 3}, EnumRow{"norva.common.InstrStatusType", 16},
                    EnumRow{"norva.common.InstrRateType", 3}, EnumRow{"norva.common.ExchangeType", 40},
                    EnumRow{"norva.common.CurrencyType", 26}, EnumRow{"norva.common.CategoryType", 9},
                    EnumRow{"norva.common.ProductType", 50}, EnumRow{"norva.common.MarketStatus", 9},
                    EnumRow{"norva.common.ProductTradeStatus", 20}, EnumRow{"norva.common.TicksDirect", 4},
                    EnumRow{"norva.common.TimeZone", 11}, EnumRow{"norva.common.InstrDisplay", 3},
                    EnumRow{"norva.common.PlateType", 9}, EnumRow{"norva.common.IndexType", 7},
                    EnumRow{"norva.common.SnapshotSortField", 21}, EnumRow{"norva.common.ZoneType", 3},
                    EnumRow{"norva.common.WRNTSortQryFilterField", 12},
                    EnumRow{"norva.common.WRNTSortField", 25}, EnumRow{"norva.common.CapitalFlowPeriod", 5},
                    EnumRow{"norva.common.InstrumentInfoType", 6}, EnumRow{"norva.common.InstrumentCode", 4},
                    EnumRow{"norva.common.MarketCode", 13}, EnumRow{"norva.common.IndexCode", 4},
                    EnumRow{"norva.common.ExecutionMode", 4}, EnumRow{"norva.quote.ProtoVersion", 2},
                    EnumRow{"norva.quote.QuoteMsgType", 169}, EnumRow{"norva.quote.SubQuoteMsgType", 4},
                    EnumRow{"norva.quote.SyncInstrMsgType", 13}, EnumRow{"norva.quote.SubscribeMsgType", 5},
                    EnumRow{"norva.quote.SubChildMsgType", 4}, EnumRow{"norva.quote.LevelType", 3},
                    EnumRow{"norva.quote.QueryTradeDayType", 3}, EnumRow{"norva.quote.SessionType", 4},
                    EnumRow{"norva.quote.BasicInfoType", 5}, EnumRow{"norva.quote.SnapshotExType", 10},
                    EnumRow{"norva.quote.SnapshotType", 4}, EnumRow{"norva.quote.CallPutType", 3},
                    EnumRow{"norva.quote.WarrentType", 3}, EnumRow{"norva.quote.StockTradeType", 9},
                    EnumRow{"norva.quote.USStockTradeType", 5}, EnumRow{"norva.quote.FutureTradeType", 4},
                    EnumRow{"norva.quote.QueryKLineMsgType", 3},
                    EnumRow{"norva.quote.QueryKLineDirectType", 3}, EnumRow{"norva.quote.ReqHisDataType", 2},
                    EnumRow{"norva.quote.KLinePeriodType", 25}, EnumRow{"norva.quote.QueryInstrSortType", 3},
                    EnumRow{"norva.quote.QueryInstrSortCondition", 17},
                    EnumRow{"norva.quote.QueryMarketRFType", 3}),
    [](const testing::TestParamInfo<EnumRow>& info) {
        // Drops the package, as dots are not allowed in test names: in "norva.common.RetCode" the
        // last dot is at 12, and the text from 13 on is "RetCode". The short names must therefore
        // differ across packages.
        std::string name = info.param.name;
        return name.substr(name.rfind('.') + 1);
    });

// One enum value looked up by its spelling. The separate name is needed because the same test
// suffix may not occur twice.
struct ValueRow
{
    const char* name;
    const char* enumName;
    const char* value;
    int number;
};

class SchemaEnumValues : public testing::TestWithParam<ValueRow>
{
};

// The lookup is exact and case-sensitive, so changing a letter of a value's name fails with a null
// descriptor, while renumbering it fails on the number.
TEST_P(SchemaEnumValues, KeepTheirSpellingAndNumber)
{
    const gp::EnumDescriptor* descriptor = pool()->FindEnumTypeByName(GetParam().enumName);
    ASSERT_NE(descriptor, nullptr);
    const gp::EnumValueDescriptor* value = descriptor->FindValueByName(GetParam().value);
    ASSERT_NE(value, nullptr) << GetParam().value;
    EXPECT_EQ(value->number(), GetParam().number);
}

// The odd spellings are the names declared in the schema and have to stay as they are here.
// Numbers need not be contiguous: ProductType has 50 values, yet FX_SILVER is 51. CALL is 0, so a
// CallPutType field that was never set reads as CALL.
INSTANTIATE_TEST_SUITE_P(
    Spelling, SchemaEnumValues,
    testing::Values(
        ValueRow{"snapshot_failed", "norva.common.RetCode", "SYNC_SNAPSHSOT_DATA_FAILD", 27050003},
        ValueRow{"token_timeout", "norva.common.RetCode", "CHECK_TOKEN_TIMEOUT", 27061000},
        ValueRow{"stop_chart", "norva.common.RetCode", "STOP_CHART_SUCCES", 27060023},
        ValueRow{"token_invalid", "norva.common.RetCode", "CHECK_TOKEN_INVAILD", 27060027},
        ValueRow{"trade_day_failure", "norva.common.RetCode", "TRADE_DAY_REQ_FAILURE", 27020019},
        ValueRow{"sehk", "norva.common.ExchangeType", "SEHK", 15},
        ValueRow{"fx", "norva.common.ExchangeType", "FX", 39},
        ValueRow{"equity_rights", "norva.common.ProductType", "EQUITY_RIGHTS", 16},
        ValueRow{"fx_silver", "norva.common.ProductType", "FX_SILVER", 51},
        ValueRow{"red_ships", "norva.common.PlateType", "RED_SHIPS", 4},
        ValueRow{"gme", "norva.common.PlateType", "GME", 7},
        ValueRow{"us_post_market", "norva.common.ProductTradeStatus", "US_POST_MARKET", 31},
        ValueRow{"unknown_sort", "norva.common.SnapshotSortField", "UNKNOWN_QUERY_FILED", 0},
        ValueRow{"lower_case_filter", "norva.common.WRNTSortQryFilterField", "maturityDate", 2},
        ValueRow{"wrnt_unknown", "norva.common.WRNTSortField", "WRNT_unknow_Sort_Filed", 0},
        ValueRow{"wrnt_last_trade_day", "norva.common.WRNTSortField", "WRNT_lasttradeday", 24},
        ValueRow{"currency_x", "norva.common.CurrencyType", "X", 25},
        ValueRow{"palte_sort", "norva.quote.QuoteMsgType", "QUERY_PALTE_SORT_REQ", 78},
        ValueRow{"gray_market", "norva.quote.QuoteMsgType", "QUERY_GRAY_MARKET_LIST_RSP", 623},
        ValueRow{"equiprice", "norva.quote.QuoteMsgType", "SUBSCRIBE_EQUIPRRCE_REQ", 808},
        ValueRow{"kline_min_unsub", "norva.quote.QuoteMsgType", "UNSUBSCRIBE_KLINE_MIN_REQ", 45},
        ValueRow{"kline_min_sub", "norva.quote.QuoteMsgType", "SUBSCRIBE_KLINE_MIN_REQ", 47},
        ValueRow{"last_code", "norva.quote.QuoteMsgType", "QUERY_CUSTOM_PLATE_CLASSIFY_SHARED_RSP", 908},
        ValueRow{"level_unknown", "norva.quote.LevelType", "UnKnown_Level", 0},
        ValueRow{"interrest", "norva.quote.QueryInstrSortCondition", "BY_PRE_OPEN_INTERREST", 4},
        ValueRow{"rf_hk", "norva.quote.QueryMarketRFType", "hk_stock", 1},
        ValueRow{"max_period", "norva.quote.KLinePeriodType", "MAX_PERIOD_TYPE", 24},
        ValueRow{"call_default", "norva.quote.CallPutType", "CALL", 0}),
    [](const testing::TestParamInfo<ValueRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norva::prototest
