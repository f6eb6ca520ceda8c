// Merging, decoding and encoding of the quote classes as the clients rely on them: zero values
// do not merge, oneof members switch, unknown fields are kept and written back, packed and
// unpacked lists are both read, and field order on the wire follows the numbers.

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "proto/quote/schema_test_support.h"
#include "quote_msg_def.pb.h"

namespace norva::prototest {
namespace {
namespace gp = google::protobuf;
namespace nc = norva::common;
namespace nq = norva::quote;

// Turns unseparated hex pairs into bytes, so "1038" gives 0x10 0x38. Unlike fromHex it does not
// skip other characters: std::stoi throws when a pair does not start with a number. A single digit
// left at the end is dropped.
std::string bytesOf(const char* hex)
{
    std::string bytes;
    // p[1] is read only when p[0] is not the terminator, so the loop stays inside the string for
    // odd lengths and for empty text.
    for (const char* p = hex; p[0] && p[1]; p += 2) {
        bytes += static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16));
    }
    return bytes;
}

// Plain proto3 scalars have no presence, so a merge cannot tell zero from unset and skips it. A
// client therefore cannot reset a price to 0 by merging an update.
TEST(QuoteMerge, ZeroAndEmptySourceValuesLeaveTheDestination)
{
    nq::QuoteSnapshot destination;
    destination.set_last(100);
    destination.set_high(120);
    destination.set_turnover(9);
    destination.set_rise_fall(4);
    destination.mutable_common_info()->set_instr_code("00700");
    nq::QuoteSnapshot source;
    source.set_high(130);
    source.set_rise_fall(-5);
    // Sub-records merge recursively: the source's common_info brings only precision, and the
    // instr_code already in the destination stays.
    source.mutable_common_info()->set_precision(3);
    destination.MergeFrom(source);
    EXPECT_EQ(destination.last(), 100);
    EXPECT_EQ(destination.high(), 130);
    EXPECT_EQ(destination.turnover(), 9);
    // A non-zero value replaces the old one and is not added to it: 4 becomes -5, not -1.
    EXPECT_EQ(destination.rise_fall(), -5);
    EXPECT_EQ(destination.common_info().instr_code(), "00700");
    EXPECT_EQ(destination.common_info().precision(), 3u);
}

// Unlike scalars, sub-records do have presence. One that exists but is empty still makes the
// destination create its own.
TEST(QuoteMerge, DefaultSourceCreatesNothingButAnEmptySubRecordIsCarried)
{
    nq::QuoteSnapshot destination;
    destination.MergeFrom(nq::QuoteSnapshot::default_instance());
    EXPECT_FALSE(destination.has_common_info());
    nq::QuoteSnapshot source;
    // The call is made for its side effect: mutable access creates the record and marks it
    // present.
    source.mutable_common_info();
    destination.MergeFrom(source);
    EXPECT_TRUE(destination.has_common_info());
}

// Covers the three outcomes of merging a oneof: an unset source changes nothing, a different
// member replaces the old one, and the same member is merged field by field.
TEST(QuoteMerge, OtherMemberReplacesSameMemberMergesEmptyCaseKeeps)
{
    nq::QuoteSnapshot destination;
    destination.mutable_future()->set_settlement_price(5);
    nq::QuoteSnapshot empty;
    destination.MergeFrom(empty);
    EXPECT_TRUE(destination.has_future());
    nq::QuoteSnapshot index;
    index.mutable_index()->set_advance(3);
    // The source holds index, so the destination's future record is destroyed together with its
    // settlement price.
    destination.MergeFrom(index);
    EXPECT_EQ(destination.data_case(), nq::QuoteSnapshot::kIndex);

    nq::QuoteBasicInfo basic;
    basic.mutable_stock()->set_lot_size(100);
    nq::QuoteBasicInfo update;
    update.mutable_stock()->set_casflag("Y");
    // Both sides hold stock, so lot_size from the first and casflag from the second end up in one
    // record.
    basic.MergeFrom(update);
    EXPECT_EQ(basic.stock().lot_size(), 100u);
    EXPECT_EQ(basic.stock().casflag(), "Y");
}

// A member of a oneof has presence even when it is an enum, so its zero value does travel in a
// merge, in contrast to a plain scalar.
TEST(QuoteMerge, EnumOneofTakesTheSourceMemberEvenAtZero)
{
    nq::TradeTick destination;
    destination.set_future(nq::FUTURE_TRADE_TYPE_O);
    nq::TradeTick none;
    // The source has no case set, so the future member survives.
    destination.MergeFrom(none);
    EXPECT_EQ(destination.future(), nq::FUTURE_TRADE_TYPE_O);
    nq::TradeTick source;
    source.set_stock(nq::UNKNOWN_STOCK_TRADE);
    destination.MergeFrom(source);
    EXPECT_EQ(destination.tradeType_case(), nq::TradeTick::kStock);
    EXPECT_EQ(destination.stock(), nq::UNKNOWN_STOCK_TRADE);
}

TEST(QuoteMerge, ListsAreAppendedInOrder)
{
    nq::QueryKLineMsgRsp destination;
    destination.add_kdata()->set_klinekey(1);
    destination.add_kdata()->set_klinekey(2);
    nq::QueryKLineMsgRsp source;
    for (uint64_t key : {3u, 4u, 5u})
        source.add_kdata()->set_klinekey(key);
    // A list element counts even when it holds no values, which makes four elements in the source.
    source.add_kdata();
    destination.MergeFrom(source);
    // Two elements plus four appended make six; index 4 is the third appended one, with key 5, and
    // index 5 is the empty record.
    ASSERT_EQ(destination.kdata_size(), 6);
    EXPECT_EQ(destination.kdata(4).klinekey(), 5u);
    nq::QueryTradeStatusMsgReq status;
    status.add_productlist("DIA");
    nq::QueryTradeStatusMsgReq more;
    // An empty string in a list is an element like any other and is not skipped as an empty
    // singular string would be.
    more.add_productlist("");
    status.MergeFrom(more);
    EXPECT_EQ(status.productlist_size(), 2);
}

// Empty input is a valid encoding of a message with all defaults, so success alone does not show
// that a reply carried any data.
TEST(QuoteDecode, EmptyBytesAndEmptyCarrierDataGiveDefaults)
{
    nq::QuoteMsgCarrier carrier;
    ASSERT_TRUE(carrier.ParseFromString(std::string()));
    nq::LoginRsp reply;
    EXPECT_TRUE(reply.ParseFromString(carrier.data()));
    EXPECT_FALSE(reply.has_ret_result());
    nq::QuoteMsgCarrier withGarbage;
    ASSERT_TRUE(
        withGarbage.ParseFromString(bytesOf("1038"
                                            "2202ffff")));
    // 10 38 is field 2 with value 56, the type. 22 02 ff ff is field 4 with two bytes, which the
    // carrier accepts unchecked because data is a bytes field.
    EXPECT_EQ(withGarbage.type(), nq::PUSH_SNAPSHOT);
    nq::QuoteSnapshot inner;
    // The fault appears only when the payload is decoded: ff ff is a tag whose last byte still
    // announces another one.
    EXPECT_FALSE(inner.ParseFromString(withGarbage.data()));
}

TEST(QuoteDecode, WrongWireTypeAndUnknownNumbersAreKeptAndWrittenBack)
{
    nq::QuoteMsgCarrier carrier;
    // id (1) as length-delimited, field 99 as varint, type 3000 undeclared.
    ASSERT_TRUE(
        carrier.ParseFromString(bytesOf("0a0141"
                                        "98060c"
                                        "10b817")));
    // Field 1 arrived with a wire type that does not fit id, so it went to the unknown fields and
    // id kept its default.
    EXPECT_EQ(carrier.id(), 0u);
    // Proto3 enums are open: 3000 is kept as a number. From b8 17 it is 56 + 23 * 128. Code that
    // switches on the type needs a default branch.
    EXPECT_EQ(carrier.type(), 3000);
    // The declared field is written first and the unknown ones follow in the order of their
    // arrival, so the output is not byte-identical to the input.
    EXPECT_EQ(toHex(carrier.SerializeAsString()),
              "10b817"
              "0a0141"
              "98060c");
    // Clear drops the unknown fields along with the declared ones.
    carrier.Clear();
    EXPECT_EQ(carrier.SerializeAsString(), "");
}

TEST(QuoteDecode, ZigzagRepeatedAndRepeatedOccurrences)
{
    nq::QuoteSnapshot snapshot;
    // The tag 0x58 is field 11 as a varint. Zigzag maps 1 to -1 and 4 to 2, so small negative
    // values stay short.
    ASSERT_TRUE(snapshot.ParseFromString(bytesOf("5801")));
    EXPECT_EQ(snapshot.rise_fall(), -1);
    // ParseFromString clears the message first, so the same object can be reused without leftovers
    // from the previous input.
    ASSERT_TRUE(snapshot.ParseFromString(bytesOf("5804")));
    EXPECT_EQ(snapshot.rise_fall(), 2);

    nq::QueryKLineHisReq history;
    ASSERT_TRUE(
        history.ParseFromString(bytesOf("0a020102"
                                        "0803")));
    // 0a 02 01 02 is the packed form with two values and 08 03 the unpacked form with one. Both
    // append to the same list, so the third value is 3.
    ASSERT_EQ(history.exchange_size(), 3);
    EXPECT_EQ(history.exchange(2), nc::CZCE);

    // common_info twice merges; stock then future keeps future only.
    ASSERT_TRUE(
        snapshot.ParseFromString(bytesOf("0a02080f"
                                         "0a022003"
                                         "8a01020801"
                                         "9201021002")));
    // The first occurrence sets exchange to 15 and the second sets precision to 3; both remain
    // because repeated occurrences of a singular record are merged.
    EXPECT_EQ(snapshot.common_info().exchange(), nc::SEHK);
    EXPECT_EQ(snapshot.common_info().precision(), 3u);
    // The tags 8a 01 and 92 01 are 138 = 17 * 8 + 2 and 146 = 18 * 8 + 2, stock and then future.
    // The later member on the wire wins.
    EXPECT_EQ(snapshot.data_case(), nq::QuoteSnapshot::kFuture);

    nq::TradeTick tick;
    ASSERT_TRUE(
        tick.ParseFromString(bytesOf("2801"
                                     "3802")));
    // 28 is field 5, stock, and 38 is field 7, us_stock. The last one read decides the case for
    // enum members as well.
    EXPECT_EQ(tick.tradeType_case(), nq::TradeTick::kUsStock);
    EXPECT_EQ(tick.us_stock(), nq::C);
}

// Each input breaks a different rule of the wire format, and the parse must report failure rather
// than return what it had read so far as a success.
TEST(QuoteDecode, MalformedDataFails)
{
    nq::QuoteSnapshot snapshot;
    EXPECT_FALSE(snapshot.ParseFromString(bytesOf("30ff")));      // cut varint
    EXPECT_FALSE(snapshot.ParseFromString(bytesOf("0a05080f")));  // length past the end
    EXPECT_FALSE(
        snapshot.ParseFromString(bytesOf("3001"
                                         "00")));  // tag 0 as the last byte
    nq::AuthReq auth;
    // The single payload byte 0xFF is neither valid UTF-8 nor a complete tag, so field 1 cannot be
    // accepted.
    EXPECT_FALSE(auth.ParseFromString(bytesOf("0a01ff")));
}

// The encoder returns raw bytes, and hex holds the expected text in lower case without separators,
// the form toHex gives by default.
struct EncodeRow
{
    const char* name;
    std::function<std::string()> encode;
    const char* hex;
};

class QuoteEncode : public testing::TestWithParam<EncodeRow>
{
};

TEST_P(QuoteEncode, WritesTheDocumentedBytes)
{
    EXPECT_EQ(toHex(GetParam().encode()), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, QuoteEncode,
    testing::Values(EncodeRow{"defaults_are_empty",
                              [] {
                                  // Two default messages are joined, so one comparison with the
                                  // empty text covers both.
                                  return nq::QuoteMsgCarrier().SerializeAsString() +
                                         nq::QueryWRNTIssuerListMsgReq().SerializeAsString();
                              },
                              ""},
                    EncodeRow{"long_data_length",
                              [] {
                                  // 22 is the tag of field 4. The length 300 takes two bytes: its
                                  // low seven bits, 0x2c, with the continuation bit give ac, and
                                  // 300 >> 7 gives 02. Only these three bytes are compared, not
                                  // the 300 that follow.
                                  nq::QuoteMsgCarrier carrier;
                                  carrier.set_data(std::string(300, 'x'));
                                  return carrier.SerializeAsString().substr(0, 3);
                              },
                              "22ac02"},
                    EncodeRow{"empty_sub_record_is_written",
                              [] {
                                  nq::LoginRsp reply;
                                  // Creating the record is enough to have it written, as tag 0a
                                  // with length 0.
                                  reply.mutable_ret_result();
                                  return reply.SerializeAsString();
                              },
                              "0a00"},
                    EncodeRow{"enum_member_at_zero",
                              [] {
                                  nq::TradeTick tick;
                                  // Field 5 is written as 28 00 although its value is zero,
                                  // because the reader needs it to know which member is active.
                                  tick.set_stock(nq::UNKNOWN_STOCK_TRADE);
                                  return tick.SerializeAsString();
                              },
                              "2800"},
                    EncodeRow{"enum_minus_one",
                              [] {
                                  nq::QuoteMsgCarrier carrier;
                                  // A negative enum value is sign-extended to 64 bits. At seven
                                  // bits per byte that makes nine bytes of ff and a final 01 for
                                  // the top bit.
                                  carrier.set_type(static_cast<nq::QuoteMsgType>(-1));
                                  return carrier.SerializeAsString();
                              },
                              "10ffffffffffffffffff01"},
                    EncodeRow{"repeated_strings_each_written",
                              [] {
                                  nq::SubscribeEquipriceReq request;
                                  // The empty string is written as 12 00, so the reader gets two
                                  // elements and the positions in the list are preserved.
                                  request.add_code("");
                                  request.add_code("abc");
                                  return request.SerializeAsString();
                              },
                              "12001203616263"},
                    EncodeRow{"oneof_member_and_two_byte_tags",
                              [] {
                                  nq::QuoteSnapshot snapshot;
                                  // data_type is set first but written last: stock is field 17,
                                  // giving 8a 01 00, while 90 03 is 400 = 50 * 8, field 50. Tags
                                  // take two bytes from field 16 on.
                                  snapshot.set_data_type(nq::EX_STOCK);
                                  snapshot.mutable_stock();
                                  return snapshot.SerializeAsString();
                              },
                              "8a01009003"
                              "01"}),
    [](const testing::TestParamInfo<EncodeRow>& info) { return std::string(info.param.name); });

// The setters run in opposite order, yet the encoder goes by field number, so the bytes agree.
TEST(QuoteEncode, EqualContentGivesEqualBytesWhateverTheSettingOrder)
{
    nq::QueryTradeStatusMsgReq first;
    first.set_exchange(nc::NYSE);
    first.add_productlist("DIA");
    nq::QueryTradeStatusMsgReq second;
    second.add_productlist("DIA");
    second.set_exchange(nc::NYSE);
    EXPECT_EQ(first.SerializeAsString(), second.SerializeAsString());
}

// Field-type census of quote_msg_def: which kinds of field the schema holds where.
TEST(QuoteFieldCensus, MatchesTheSchemaWideCounts)
{
    // Walks every field of every top-level message once and collects the names by type. The fixed
    // totals make a field whose type changes stand out even where no other test uses that message.
    const gp::FileDescriptor* file =
        gp::DescriptorPool::generated_pool()->FindFileByName("quote_msg_def.proto");
    ASSERT_NE(file, nullptr);
    // Counts string fields, whereas stringMessages holds each message once: 102 fields are spread
    // over 73 messages.
    int strings = 0;
    std::set<std::string> stringMessages, sint64Messages, sint32Messages, bytesFields, repeatedScalars,
        repeatedStrings;
    for (int m = 0; m < file->message_type_count(); ++m) {
        const gp::Descriptor* message = file->message_type(m);
        for (int f = 0; f < message->field_count(); ++f) {
            const gp::FieldDescriptor* field = message->field(f);
            const std::string name = message->name() + "." + field->name();
            // The schema has no floating-point fields, so values keep their exact digits; a new
            // double or float fails with its name.
            EXPECT_NE(field->type(), gp::FieldDescriptor::TYPE_DOUBLE) << name;
            EXPECT_NE(field->type(), gp::FieldDescriptor::TYPE_FLOAT) << name;
            switch (field->type()) {
                case gp::FieldDescriptor::TYPE_STRING:
                    ++strings;
                    stringMessages.insert(message->name());
                    if (field->is_repeated())
                        repeatedStrings.insert(name);
                    break;
                case gp::FieldDescriptor::TYPE_BYTES:
                    bytesFields.insert(name);
                    break;
                case gp::FieldDescriptor::TYPE_SINT64:
                    sint64Messages.insert(message->name());
                    break;
                case gp::FieldDescriptor::TYPE_SINT32:
                    sint32Messages.insert(message->name());
                    break;
                default:
                    break;
            }
            // Strings and bytes share CPPTYPE_STRING and are left out here; repeated strings are
            // gathered in the switch above. Enums do count as scalars, which is why the enum list
            // QueryKLineHisReq.exchange is the one entry expected below.
            if (field->is_repeated() && field->cpp_type() != gp::FieldDescriptor::CPPTYPE_MESSAGE &&
                field->cpp_type() != gp::FieldDescriptor::CPPTYPE_STRING) {
                repeatedScalars.insert(name);
            }
        }
    }
    EXPECT_EQ(strings, 102);
    EXPECT_EQ(stringMessages.size(), 73u);
    EXPECT_EQ(bytesFields, (std::set<std::string>{"QuoteMsgCarrier.data"}));
    EXPECT_EQ(repeatedScalars, (std::set<std::string>{"QueryKLineHisReq.exchange"}));
    EXPECT_EQ(
        repeatedStrings,
        (std::set<std::string>{"QueryWRNTSortCodeListMsgRsp.codeList", "QueryOptionsChainRsp.options_chain",
                               "QueryOptionsAllExpireDateRsp.dates", "SubscribeEquipriceReq.code",
                               "UnsubscribeEquipriceReq.code", "QueryTradeStatusMsgReq.productList"}));
    // These messages hold zigzag fields. Changing one to int64 would keep its tag, since both are
    // varints, but old and new readers would disagree on the value: 1 means -1 in one and 1 in the
    // other.
    EXPECT_EQ(sint64Messages,
              (std::set<std::string>{"QuoteSnapshot", "KlineData", "KlineDataMin", "GreyMarketQuoteSnapshot",
                                     "IndexSnapshot", "StockSnapshot", "TrstSnapshot", "WarrantSnapshot",
                                     "CBBCSnapshot", "InnerSnapshot", "PlateInfo", "SectionInfo"}));
    // The 32-bit zigzag fields occur in three other messages, none of which is in the 64-bit set.
    EXPECT_EQ(sint32Messages, (std::set<std::string>{"BreakNewHigh", "ListedNewShare", "RangeChange"}));
}

}  // namespace
}  // namespace norva::prototest
