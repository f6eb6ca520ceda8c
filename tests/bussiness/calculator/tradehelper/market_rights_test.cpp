/*
 * Pins how a user's market rights decide whether a pushed quote message counts. The fixture puts a
 * forex pair and a Hong Kong stock into a data center, gives it one user, and hands it to the
 * helpers through setDataCenterProvider. The tests then send messages that differ in instrument
 * and sub quote type, and change the user's level one count in between. The provider has to be set
 * before a helper is asked and cleared after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "common_msg_def.pb.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::tradehelper {
namespace {

using norva::common::InstrumentInfo;

// Takes plain numbers and casts them to the protobuf enums, so tests can name an exchange or
// category by value. Only the exchange, code and category are filled.
std::shared_ptr<InstrumentInfo> instrument(int exchange, int category, const char* code)
{
    auto info = std::make_shared<InstrumentInfo>();
    info->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    info->mutable_base()->set_instr_code(code);
    info->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(category));
    return info;
}

// Works for message types that have both common_info and sub_quote_type, so one helper builds
// snapshots, order books and trades.
template <class Message>
std::shared_ptr<Message> pushed(int exchange, const char* code, int subType)
{
    auto message = std::make_shared<Message>();
    message->mutable_common_info()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    message->mutable_common_info()->set_instr_code(code);
    message->set_sub_quote_type(static_cast<norva::quote::SubQuoteMsgType>(subType));
    return message;
}

class MarketRightsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_center = std::make_shared<datacenter::CDataCenter>();
        m_forex = instrument(39, 3, "EURUSD");
        m_hkStock = instrument(15, 1, "00700");
        m_center->getContractData()->addInstruments({m_forex, m_hkStock});
        m_user = m_center->createUserData("u");
        m_center->setUserData("u", m_user);
        // The lambda captures the fixture itself, so it must not be called once the fixture is
        // gone.
        setDataCenterProvider([this] { return std::static_pointer_cast<datacenter::IDataCenter>(m_center); });
    }

    // The provider is set through a free function and would outlast the test, so the empty one
    // drops the captured fixture pointer.
    void TearDown() override { setDataCenterProvider({}); }

    std::shared_ptr<datacenter::CDataCenter> m_center;
    std::shared_ptr<datacenter::CUserData> m_user;
    std::shared_ptr<InstrumentInfo> m_forex;
    std::shared_ptr<InstrumentInfo> m_hkStock;
};

TEST_F(MarketRightsTest, RealTimeRightMatchesRealTimePushes)
{
    // Forex quotes are always a right of the user.
    EXPECT_TRUE(isSubQuoteTypeMatched(pushed<norva::quote::QuoteSnapshot>(39, "EURUSD", 1), false));
    EXPECT_FALSE(isSubQuoteTypeMatched(pushed<norva::quote::QuoteSnapshot>(39, "EURUSD", 0), false));
    EXPECT_TRUE(isSubQuoteTypeMatched(pushed<norva::quote::QuoteOrderBookData>(39, "EURUSD", 1), true));
    // Sub type 2 is not taken as real time even where the right is held; only 1 matched above.
    EXPECT_FALSE(isSubQuoteTypeMatched(pushed<norva::quote::QuoteTradeData>(39, "EURUSD", 2), true));
}

TEST_F(MarketRightsTest, LevelsOneAndTwoCountAsRealTimeByLevel)
{
    for (const int count : {0, -1}) {
        m_user->setHKLevel1Count(count);
        // The level rules are the data center's; these answers follow from its level.
        const int level = m_user->getMarketRightLevel(m_hkStock, false);
        // Levels 1 and 2 expect sub type 1, other levels expect 0, so 1 - realTime is always the
        // type that must be refused.
        const int realTime = (level == 1 || level == 2) ? 1 : 0;
        // With false as the second argument the match follows hasMarketRight; with true it follows
        // the level worked out above.
        const int plain = m_user->hasMarketRight(m_hkStock, false) ? 1 : 0;
        EXPECT_EQ(isHkStockLevelOneRight(m_hkStock), level == 1) << count;
        EXPECT_TRUE(isSubQuoteTypeMatched(pushed<norva::quote::QuoteSnapshot>(15, "00700", realTime), true));
        EXPECT_FALSE(
            isSubQuoteTypeMatched(pushed<norva::quote::QuoteSnapshot>(15, "00700", 1 - realTime), true));
        EXPECT_TRUE(isSubQuoteTypeMatched(pushed<norva::quote::QuoteSnapshot>(15, "00700", plain), false));
        EXPECT_FALSE(isSubQuoteTypeMatched(pushed<norva::quote::QuoteSnapshot>(15, "00700", 3), true));
    }
}

TEST_F(MarketRightsTest, UnknownInstrumentOrNoDataCenterNeverMatches)
{
    EXPECT_FALSE(isSubQuoteTypeMatched(pushed<norva::quote::QuoteSnapshot>(15, "09999", 0), false));
    EXPECT_FALSE(isHkStockLevelOneRight(m_forex));
    setDataCenterProvider({});
    // The same message matches in the first test, where the provider is still set.
    EXPECT_FALSE(isSubQuoteTypeMatched(pushed<norva::quote::QuoteSnapshot>(39, "EURUSD", 1), false));
    m_user->setHKLevel1Count(0);
    EXPECT_FALSE(isHkStockLevelOneRight(m_hkStock));
}

}  // namespace
}  // namespace norva::pylon::tradehelper
