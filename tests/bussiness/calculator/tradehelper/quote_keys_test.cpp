/*
 * Pins the text keys under which quote records are stored. One table pairs each key builder with
 * the exact string expected from a sample message, including empty strings for null input. A
 * second test feeds enum values without a name and extreme session numbers, which must still give
 * a well-formed key.
 */
#include "bussiness/calculator/tradehelper/quote_keys.h"

#include <gtest/gtest.h>

#include <functional>

#include "quote_msg_def.pb.h"

using namespace norva::pylon::tradehelper;
using namespace norva::quote;

namespace {

// Holds the call rather than its result, so builders taking different message types fit in one
// table.
struct KeyCase
{
    const char* name;
    std::function<std::string()> build;
    const char* key;
};

}  // namespace

// The formats differ by kind. Snapshots, basic info, order books and minute klines join their
// parts with underscores, while ticks, trade status and brokers put exchange and code together
// with nothing between. A changed separator would make lookups miss records already stored.
TEST(QuoteKeysTest, EachKindKeysItsRecordByItsOwnRule)
{
    auto snapshot = std::make_shared<QuoteSnapshot>();
    snapshot->mutable_common_info()->set_exchange(norva::common::SEHK);
    snapshot->mutable_common_info()->set_instr_code("00700");
    snapshot->set_session_type(PRE_MARKET);
    auto basic = std::make_shared<QuoteBasicInfo>();
    basic->mutable_common_info()->set_exchange(norva::common::NASDAQ);
    basic->mutable_common_info()->set_instr_code("AAPL");
    auto book = std::make_shared<QuoteOrderBookData>();
    book->mutable_common_info()->set_exchange(norva::common::HKFE);
    book->mutable_common_info()->set_instr_code("HSImain");
    auto tick = std::make_shared<QuoteTradeData>();
    tick->mutable_common_info()->set_exchange(norva::common::SEHK);
    tick->mutable_common_info()->set_instr_code("00700");
    auto status = std::make_shared<TradeStatusData>();
    status->set_exchange(norva::common::HKFE);
    status->set_productcode("HSI");
    auto broker = std::make_shared<PushBrokerSnapshot>();
    broker->set_exchange(norva::common::SEHK);
    broker->set_code("00005");
    // No exchange is set: this key holds the code, the period and the kline key, giving
    // 00700_2_930.
    auto kline = std::make_shared<PushKLineData>();
    kline->set_code("00700");
    kline->set_peroid_type(static_cast<KLinePeriodType>(2));
    kline->mutable_kdata()->set_klinekey(930);
    auto minute = std::make_shared<PushKLineMinData>();
    minute->set_exchange(norva::common::NYSE);
    minute->set_code("IBM");
    minute->set_session_type(POST_MARKET);

    // The lambdas capture the messages by reference, so they must run while those locals are
    // alive, as the loop below does.
    const KeyCase cases[] = {
        {"snapshot", [&] { return MakeSnapshotKey(snapshot); }, "SEHK_00700_1"},
        {"snapshot, other name", [&] { return GetSnapshotKey(snapshot); }, "SEHK_00700_1"},
        {"basic", [&] { return GetBasicInfoKey(basic); }, "NASDAQ_AAPL"},
        {"order book", [&] { return GetOrderBookKey(book); }, "HKFE_HSImain"},
        {"tick", [&] { return MakeTradeDataKey(tick); }, "SEHK00700"},
        {"trade status", [&] { return MakeTradeStatusKey(status); }, "HKFEHSI"},
        {"broker", [&] { return MakeBrokerSnapshotKey(broker); }, "SEHK00005"},
        {"kline", [&] { return MakeKlineKey(kline); }, "00700_2_930"},
        {"minute kline", [&] { return MakeKlineMinKey(minute); }, "NYSE_IBM_2"},
        {"null snapshot", [] { return MakeSnapshotKey(nullptr); }, ""},
        {"null kline", [] { return MakeKlineKey(nullptr); }, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.build(), c.key) << c.name;
    }
}

// The separators stay when the exchange has no name: 999 gives _X_0, where 0 is the unset session.
TEST(QuoteKeysTest, AnExchangeWithoutANameLeavesItsPartEmpty)
{
    auto snapshot = std::make_shared<QuoteSnapshot>();
    snapshot->mutable_common_info()->set_exchange(static_cast<norva::common::ExchangeType>(999));
    snapshot->mutable_common_info()->set_instr_code("X");
    EXPECT_EQ(MakeSnapshotKey(snapshot), "_X_0");
    // Values a server may send outside the enumerations: the last listed exchange, a negative
    // exchange, a session number of any sign and width.
    snapshot->mutable_common_info()->set_exchange(norva::common::FX);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the lowest value
    // cannot be written directly.
    snapshot->set_session_type(static_cast<norva::quote::SessionType>(-2147483647 - 1));
    EXPECT_EQ(MakeSnapshotKey(snapshot), "FX_X_-2147483648");
    snapshot->mutable_common_info()->set_exchange(static_cast<norva::common::ExchangeType>(-1));
    snapshot->set_session_type(static_cast<norva::quote::SessionType>(123456789));
    EXPECT_EQ(MakeSnapshotKey(snapshot), "_X_123456789");
}
