// The instrument-list replies into the real contract tables.

#include <google/protobuf/text_format.h>

#include "datacenter/contract_data.h"
#include "tests/bussiness/zhongtai/reference_fixture.h"

namespace {

using namespace zhongtai_test;
using norva::common::InstrumentInfo;

// Each test hands a fixture body to dispatch on its own thread, then reads the outcome back from
// the data center's contract tables and from the captured log. No wire traffic is involved, so a
// result can be checked as soon as dispatch returns. The tests start from empty tables; the one
// for failed replies depends on that.
class InstrumentRepliesTest : public ReferenceTest
{
protected:
    std::shared_ptr<datacenter::CContractData> contracts() { return m_dataCenter->getContractData(); }

    // The key is the pair of exchange and code. An absent key gives a null pointer, so callers
    // assert the result before dereferencing it and use the null to prove a removal.
    std::shared_ptr<InstrumentInfo> find(int exchange, const std::string& code)
    {
        return contracts()->findInstrument(exchange, code);
    }

    // Each instrument becomes "exchange:code", for example "15:00700" for SEHK. Sorting makes the
    // comparison independent of the table's own order; it is text order, so "0:" comes before
    // "15:".
    std::vector<std::string> codes()
    {
        std::vector<std::shared_ptr<InstrumentInfo>> all;
        contracts()->getAllInstruments(all);
        std::vector<std::string> out;
        for (const auto& info : all) {
            out.push_back(std::to_string(info->base().exchange()) + ":" + info->base().instr_code());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Parsing the expected text and printing it with the printer used for the actual message evens
    // out spacing and field order, so callers may write the fields in any order.
    static std::string textOf(const std::string& text)
    {
        InstrumentInfo info;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &info)) << text;
        return utils::messageToSingleLine(info);
    }
};

// The parts of a stock element of the fixtures that the rows do not change.
std::string stockBase(const std::string& code, const std::string& exchange = "SEHK")
{
    // Every name derives from the code: "00700" gives series_id "S-00700" and internal_code
    // "I-00700". Fixture elements compared through this must follow the same pattern. The exchange
    // goes in unquoted because it is an enum name.
    return "base { instr_type: NORMAL exchange: " + exchange + " series_id: \"S-" + code + "\" instr_code: \"" + code +
           "\" internal_code: \"I-" + code + "\" counter_code: \"C-" + code + "\" cn_full_name: \"中文" + code +
           "\" tc_full_name: \"繁體" + code + "\" en_full_name: \"EN " + code + "\" } ";
}

// Gives only the inside of a proc block, without braces, so the caller can append call_market and
// trade entries before closing it.
std::string productHead(const std::string& code, const std::string& kind = "category_type: STOCKS product_type: EQUITY_ORDINARY_SHARES")
{
    return kind + " code: \"P-" + code + "\" cn_full_name: \"中文" + code + "\" tc_full_name: \"繁體" + code +
           "\" en_full_name: \"EN " + code + "\" timespin: \"09:30-16:00\" ";
}

// Belongs inside proc, whereas kStockFuture below stands beside it at the top level.
const std::string kTrade = "trade { start: 930 end: 1200 } trade { start: 1300 end: 1600 } ";
const std::string kStockFuture = "future { is_enable: true contract_multiplier: 1 }";

TEST_F(InstrumentRepliesTest, FullListBuildsTheTablesByTheKindsOfEachKey)
{
    // Opened before the dispatch so the counts at the end cover this reply alone.
    CLogWindow log;
    m_reply->dispatch(zhongtai::ID_INSTR_DATA_REQ, fixtureText("instruments_full.json"));
    EXPECT_EQ(codes(), (std::vector<std::string>{"0:MOON1", "15:00005", "15:00011", "15:00700", "16:HSImain"}));

    // "09:30" 930, "09:30:00" 93000, "ab" 0; a stamp beyond 32 bits keeps its low 32 bits.
    const auto tencent = find(norva::common::SEHK, "00700");
    ASSERT_TRUE(tencent);
    // Comparing whole messages also catches a field that should have stayed unset, which checks on
    // single fields would miss.
    EXPECT_EQ(utils::messageToSingleLine(*tencent),
              textOf(stockBase("00700") + "proc { " + productHead("00700") +
                     "call_market { start: 930 end: 93000 } call_market { end: 1610 } " + kTrade +
                     "} lot_size: 100 price_tick: 1 denoinator: 1000 trade_able: true precision: 3 "
                     "create_date: \"20040616\" open_date: \"20040616\" update_stamp: 1 " + kStockFuture));

    // "int, widened": -1 and 3000000000 as 32-bit values, sign-extended.
    const auto hsi = find(norva::common::HKFE, "HSImain");
    ASSERT_TRUE(hsi);
    // -1 sign-extended to 64 bits is 2^64 - 1.
    EXPECT_EQ(hsi->future().contract_multiplier(), 18446744073709551615ull);
    // 3000000000 - 2^32 is -1294967296; widened with its sign, it is stored as
    // 18446744072414584320, not as 3000000000.
    EXPECT_EQ(hsi->update_stamp(), static_cast<std::uint64_t>(static_cast<std::int64_t>(-1294967296)));
    EXPECT_TRUE(hsi->future().is_master_instr());
    EXPECT_EQ(hsi->future().related_instr(), "HSIF7");
    EXPECT_EQ(hsi->proc().category_type(), norva::common::FUTURE);
    EXPECT_EQ(hsi->proc().product_type(), norva::common::EQUITY_INDEX_FUTURE);

    // An unknown exchange name gives 0.
    const auto moon = find(0, "MOON1");
    ASSERT_TRUE(moon);
    EXPECT_EQ(moon->base().exchange(), 0);
    EXPECT_EQ(moon->base().cn_full_name(), "中文MOON1");

    // Without "priceTick": lot size only, the other parts whole.
    const auto hsbc = find(norva::common::SEHK, "00005");
    ASSERT_TRUE(hsbc);
    // The missing key also costs the fields read after it, down to the dates and update_stamp. The
    // future part survives because its formatter runs separately.
    EXPECT_EQ(utils::messageToSingleLine(*hsbc),
              textOf(stockBase("00005") + "proc { " + productHead("00005") + "call_market { start: 900 end: 920 } " +
                     kTrade + "} lot_size: 100 " + kStockFuture));

    // 2000.9 is cut to 2000; a number where a boolean belongs ends that formatter.
    const auto hangSeng = find(norva::common::SEHK, "00011");
    ASSERT_TRUE(hangSeng);
    // Values read before the bad boolean stay, while trade_able and precision keep their defaults.
    EXPECT_EQ(hangSeng->lot_size(), 2000u);
    EXPECT_EQ(hangSeng->price_tick(), 1u);
    EXPECT_EQ(hangSeng->denoinator(), 1000u);
    EXPECT_FALSE(hangSeng->trade_able());
    EXPECT_EQ(hangSeng->precision(), 0u);
    EXPECT_EQ(hangSeng->base().instr_code(), "00011");

    EXPECT_EQ(log.count("results 5"), 1);
    // The wording after "errMsg:" comes from the JSON library, so an upgrade that rewords its
    // exceptions would break these counts.
    EXPECT_EQ(log.count("errMsg:[json.exception.out_of_range.403] key 'priceTick' not found"), 1);
    EXPECT_EQ(log.count("errMsg:[json.exception.type_error.302] type must be boolean, but is number"), 1);
    EXPECT_EQ(log.count("info:"), 5);
}

TEST_F(InstrumentRepliesTest, TradingTimesAndFormattersStopAtTheirFirstBadKey)
{
    m_reply->dispatch(zhongtai::ID_INSTR_DATA_REQ, fixtureText("instruments_call_market.json"));
    // "callMarketArray" not an array: no call-market times, the trade times still read.
    const auto first = find(norva::common::SEHK, "00001");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->proc().call_market_size(), 0);
    EXPECT_EQ(first->proc().trade_size(), 2);
    // Absent: the product formatter ends there.
    const auto second = find(norva::common::SEHK, "00002");
    ASSERT_TRUE(second);
    // timespin is read before the call-market times and so survives; the trade times come after
    // them and are lost.
    EXPECT_EQ(second->proc().timespin(), "09:30-16:00");
    EXPECT_EQ(second->proc().trade_size(), 0);
    EXPECT_TRUE(second->future().is_enable());
    // An entry is added before its texts are read.
    const auto third = find(norva::common::SEHK, "00003");
    ASSERT_TRUE(third);
    // Asserted, not expected, because trade(0) below needs an entry. The bad end text leaves that
    // entry half filled.
    ASSERT_EQ(third->proc().trade_size(), 1);
    EXPECT_EQ(third->proc().trade(0).start(), 930u);
    EXPECT_EQ(third->proc().trade(0).end(), 0u);
    // A boolean "int" is 1; a fraction outside 32 bits is refused, not converted.
    const auto fourth = find(norva::common::SEHK, "00004");
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->lot_size(), 1u);
    EXPECT_TRUE(fourth->trade_able());
    // The refused fraction ends the formatter here, so create_date, read later, stays empty too.
    EXPECT_EQ(fourth->precision(), 0u);
    EXPECT_EQ(fourth->create_date(), "");
}

TEST_F(InstrumentRepliesTest, IncrementalListsAddRemoveAndUpdate)
{
    m_reply->dispatch(zhongtai::ID_INSTR_DATA_REQ, fixtureText("instruments_full.json"));
    {
        CLogWindow log;
        m_reply->dispatch(zhongtai::ID_LAST_INSTR_DATA_REQ, fixtureText("instruments_add_only.json"));
        // A list of the wrong kind is logged and skipped without stopping the others: both
        // additions still land.
        EXPECT_EQ(log.count("itResults is not array"), 2);
        EXPECT_EQ(log.count("add 2"), 1);
    }
    EXPECT_TRUE(find(norva::common::SEHK, "00388"));
    EXPECT_TRUE(find(norva::common::HKFE, "MHImain"));
    // Loaded by the full list and still present, so an incremental reply merges into the tables
    // instead of replacing them.
    EXPECT_TRUE(find(norva::common::SEHK, "00005"));

    CLogWindow log;
    m_reply->dispatch(zhongtai::ID_LAST_INSTR_DATA_REQ, fixtureText("instruments_upd_del.json"));
    EXPECT_EQ(log.count("itResults is not array"), 1);
    EXPECT_FALSE(find(norva::common::SEHK, "00005"));
    const auto tencent = find(norva::common::SEHK, "00700");
    ASSERT_TRUE(tencent);
    // The full list had set 100, so the update overwrote the stored instrument.
    EXPECT_EQ(tencent->lot_size(), 500u);
}

TEST_F(InstrumentRepliesTest, TradeDatesAreAFullList)
{
    CLogWindow log;
    m_reply->dispatch(zhongtai::ID_TRADE_DATE_REQ, fixtureText("trade_dates.json"));
    EXPECT_EQ(codes(), (std::vector<std::string>{"15:00001"}));
    int named = 0;
    for (const std::string& line : log.settled()) {
        // Both names must stand in one line: the trade-date handler's tag and the instrument
        // parser it passes through. The bool adds 0 or 1.
        named += line.find(":parseTradeDateData:") != std::string::npos && line.find("parseInstrData:") != std::string::npos;
    }
    EXPECT_EQ(named, 1);
}

// What a handler refuses reaches no table; a "data" that is no object leaves its text as the
// thread's message.
TEST_F(InstrumentRepliesTest, FailedRepliesReachNoTable)
{
    // log and message must appear together in a single line. An empty message means that only the
    // tables are checked for that row.
    struct Row
    {
        unsigned int reqId;
        const char* fixture;
        const char* log;
        const char* message;
    };
    // The same body is sent under different request ids because the handlers report differently:
    // the non-string description is logged as [ERR] for the instrument list but as [DEBUG] for the
    // trade dates.
    for (const Row& row : {Row{zhongtai::ID_INSTR_DATA_REQ, "instruments_code_500.json", ":parseInstrData:", "error code = 500"},
                           Row{zhongtai::ID_TRADE_DATE_REQ, "instruments_code_500.json", ":parseTradeDateData:", "error code = 500"},
                           Row{zhongtai::ID_LAST_INSTR_DATA_REQ, "instruments_code_500.json", "", ""},
                           Row{zhongtai::ID_INSTR_DATA_REQ, "instruments_no_data.json", "", ""},
                           Row{zhongtai::ID_INSTR_DATA_REQ, "instruments_description_number.json", "[ERR]",
                               "type must be string, but is number"},
                           Row{zhongtai::ID_TRADE_DATE_REQ, "instruments_description_number.json", "[DEBUG]",
                               "type must be string, but is number"}}) {
        SCOPED_TRACE(row.fixture);
        CLogWindow log;
        m_reply->dispatch(row.reqId, fixtureText(row.fixture));
        // The rows share one data center, so an instrument let in by an earlier row would fail
        // here as well.
        EXPECT_TRUE(codes().empty());
        if (*row.message != '\0') {
            int found = 0;
            for (const std::string& line : log.settled()) {
                found += line.find(row.log) != std::string::npos && line.find(row.message) != std::string::npos;
            }
            EXPECT_EQ(found, 1);
        }
    }
    std::string text;
    m_reply->dispatch(zhongtai::ID_LAST_INSTR_DATA_REQ, fixtureText("instruments_no_data.json"));
    // Must run on the thread that dispatched, since the message is kept per thread.
    m_client->GetLastErrMsg(text);
    EXPECT_EQ(text, "list not ready");
}

}  // namespace
