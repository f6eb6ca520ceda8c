// The python classes generated from the same schema files decode what the C++ classes wrote:
// the re-encoded bytes are identical and the text forms agree.

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "base_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "proto/quote/schema_test_support.h"
#include "quote_msg_def.pb.h"

namespace norva::prototest {
namespace {
namespace gp = google::protobuf;
namespace nc = norva::common;
namespace nq = norva::quote;

// One message to send through python. The name serves as test suffix and as part of the temporary
// file name, so it must be unique and hold only letters, digits and underscores. The builder is a
// function because googletest copies parameters, and a unique_ptr to a message cannot be copied.
struct PythonRow
{
    const char* name;
    std::function<std::unique_ptr<gp::Message>()> build;
};

// Wraps a fill function into a builder that hides the concrete message type. Each call creates a
// new T and fills it, so runs share no state. T has to be named by the caller, because it cannot
// be deduced from a lambda passed as std::function.
template <typename T>
std::function<std::unique_ptr<gp::Message>()> make(std::function<void(T&)> fill)
{
    return [fill] {
        auto message = std::make_unique<T>();
        fill(*message);
        return message;
    };
}

// Gives the one-line text form that is compared character by character with the python output, so
// each printer setting here affects the expected result.
std::string singleLine(const gp::Message& message)
{
    gp::TextFormat::Printer printer;
    printer.SetSingleLineMode(true);
    // Without this the Chinese names would be printed as octal escapes of their bytes instead of
    // readable UTF-8.
    printer.SetUseUtf8StringEscaping(true);
    std::string text;
    printer.PrintToString(message, &text);
    // Single-line mode puts a space after each field, the last one included. It is stripped so
    // that the newline follows the text directly.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

class PythonDecode : public testing::TestWithParam<PythonRow>
{
};

// Serialises the built message into a file, lets the python script decode it with the python
// schema classes, and compares the script's output with the text and hex computed here. A
// differing value shows in the first line, a differing encoding in the second.
TEST_P(PythonDecode, ReadsTheSameValuesAndReencodesTheSameBytes)
{
    const auto message = GetParam().build();
    const std::string bytes = message->SerializeAsString();
    // The row name keeps the files of different rows apart within one process.
    const std::string binary = tempPath(std::string(GetParam().name) + ".bin");
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before python opens it. Binary mode prevents newline translation of the
    // bytes.
    std::ofstream(binary, std::ios::binary) << bytes;
    bool ok = false;
    // The arguments are the schema class folder, the full message name that selects the class, and
    // the data file. The single quotes keep paths with spaces in one piece.
    const std::string output = runCommand(
        std::string("/usr/bin/python3 '") + NORVA_SOURCE_DIR + "/tests/proto/quote/decode_check.py' '" +
            NORVA_PY_SCHEMA_DIR + "' " + message->GetDescriptor()->full_name() + " '" + binary + "'",
        &ok);
    // Removal comes before the assertion, because ASSERT_TRUE returns from the test on failure and
    // would leave the file behind.
    std::remove(binary.c_str());
    ASSERT_TRUE(ok) << output;
    // The expected output is two lines, the text form and the unseparated hex of the bytes, both
    // ending in a newline.
    EXPECT_EQ(output, singleLine(*message) + "\n" + toHex(bytes) + "\n");
}

// Between them the rows cover enums, nested and repeated records, oneof members, negative numbers,
// 64-bit values and non-ASCII text.
INSTANTIATE_TEST_SUITE_P(
    Records, PythonDecode,
    testing::Values(PythonRow{"error_record", make<norva::base::ErrorMsg>([](norva::base::ErrorMsg& m) {
                                  m.set_series_id(42);
                                  m.set_err_id(norva::base::ERR_TIMEOUT);
                                  // Non-ASCII text checks that both sides handle UTF-8 alike, in
                                  // the bytes and in the printed form.
                                  m.set_err_msg("已超时");
                              })},
                    PythonRow{"instrument_with_future", make<nc::InstrumentInfo>([](nc::InstrumentInfo& m) {
                                  m.mutable_base()->set_exchange(nc::HKFE);
                                  m.mutable_base()->set_instr_code("HSImain");
                                  m.mutable_base()->set_cn_simple_name("恒指主连");
                                  m.mutable_proc()->set_category_type(nc::FUTURE);
                                  // The returned pointer belongs to the message; the span is
                                  // filled in place and must not be deleted.
                                  auto* span = m.mutable_proc()->add_trade();
                                  span->set_start(91500);
                                  span->set_end(120000);
                                  m.set_precision(0);
                                  m.mutable_future()->set_is_master_instr(true);
                                  m.mutable_future()->set_related_instr("HSIZ6");
                                  m.mutable_future()->mutable_limit_order_qty()->set_max_order_qty(200);
                                  m.set_data_type(nc::EX_FUTURE);
                              })},
                    PythonRow{"snapshot_with_stock", make<nq::QuoteSnapshot>([](nq::QuoteSnapshot& m) {
                                  m.mutable_common_info()->set_exchange(nc::NASDAQ);
                                  m.mutable_common_info()->set_instr_code("AAPL");
                                  m.mutable_common_info()->set_precision(4);
                                  m.set_last(1893400);
                                  // rise_fall is zigzag encoded, so -12000 goes out as 23999 in
                                  // three bytes. Decoding it as a plain varint would give a large
                                  // positive number.
                                  m.set_rise_fall(-12000);
                                  m.set_r_f_ratio(-63);
                                  // This value is above 2^53, so passing it through a double
                                  // anywhere would change its last digits and fail the comparison.
                                  m.set_source_update_time(1686614400123456789ULL);
                                  m.mutable_stock()->set_pe_ttm_ratio(-31234);
                                  m.mutable_stock()->set_highest52weeks_price(1999900);
                                  m.set_session_type(nq::POST_MARKET);
                                  m.set_sub_quote_type(nq::REAL_QUOTE_MSG);
                              })},
                    PythonRow{"kline_bar", make<nq::KlineData>([](nq::KlineData& m) {
                                  m.set_high(105);
                                  m.set_open(100);
                                  m.set_low(95);
                                  m.set_close(97);
                                  m.set_curr_vol(3000);
                                  m.set_rise_fall(-3);
                                  m.set_r_f_ratio(-300);
                                  m.set_peroid_type(nq::FIVE_MIN);
                                  // The key needs more than 32 bits, so truncation on either side
                                  // would show.
                                  m.set_klinekey(20230613130500ULL);
                                  m.set_incr_open_interrest(-5);
                              })},
                    PythonRow{"trade_push", make<nq::QuoteTradeData>([](nq::QuoteTradeData& m) {
                                  m.mutable_common_info()->set_exchange(nc::NYSE);
                                  auto* tick = m.mutable_trade_tick();
                                  tick->set_price(12345);
                                  tick->set_vol(100);
                                  tick->set_time(1686614400123456789ULL);
                                  tick->set_direct(nc::SELL);
                                  // The tick carries its trade type in a oneof; us_stock is the
                                  // member that must come back as the active one.
                                  tick->set_us_stock(nq::AT);
                                  m.set_session_type(nq::PRE_MARKET);
                              })},
                    PythonRow{"broker_queue", make<nq::PushBrokerSnapshot>([](nq::PushBrokerSnapshot& m) {
                                  m.set_exchange(nc::SEHK);
                                  m.set_code("00700");
                                  // Repeated records inside repeated records: each add call
                                  // appends an element that the parent owns.
                                  auto* position = m.mutable_data()->add_queue_buy();
                                  position->set_position(1);
                                  auto* broker = position->add_brokes();
                                  broker->set_broker_code("8130");
                                  broker->set_broker_name("高盛");
                              })},
                    PythonRow{"warrant_filter", make<nq::QueryWRNTSortMsgReq>([](nq::QueryWRNTSortMsgReq& m) {
                                  m.set_exchange(nc::SEHK);
                                  m.set_sortfiled(nc::WRNT_turnover);
                                  auto* cond = m.add_filtercond();
                                  cond->set_filterfiled(nc::leverageRatio);
                                  // One filter condition fills three lists of different element
                                  // types, with a negative number in the first.
                                  cond->add_intset(-2);
                                  cond->add_intset(300);
                                  cond->add_strset("HSBC");
                                  auto* range = cond->add_rangeset();
                                  range->set_min(-10);
                                  range->set_max(10);
                              })}),
    [](const testing::TestParamInfo<PythonRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norva::prototest
