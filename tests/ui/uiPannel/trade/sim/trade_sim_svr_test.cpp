// The trade simulator on the real data center, with and without the account "0000": its one
// worker, the canned replies, the follow-up queries of an insert order, what it stores (read back
// through protoc --decode_raw) and its stop.

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "common/msg/message_type_registry.h"
#include "datacenter/account_data.h"
#include "datacenter/data_center.h"
#include "quote_msg_def.pb.h"
#include "trade_msg_def.pb.h"
#include "ui/uiPannel/trade/sim/data_generator_tester.h"
#include "ui/uiPannel/trade/sim/trade_sim_svr.h"

namespace {

namespace tg = norva::trade_gateway;
namespace dc = norva::pylon::datacenter;
using norva::pylon::ui::CTradeSimSvr;

// Polls on the calling thread. The condition is tested before the deadline, so it is tried at
// least once even with ms at 0, and one that comes true during the last sleep still counts as met.
bool waitUntil(const std::function<bool()>& done, int ms = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Reads the kernel's own count for this process, so it sees a thread whoever started it. Gives -1
// when the file can't be read or has no such line.
int threadCount()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind with position 0 is a prefix test. "Threads:" is 8 characters long, and stoi skips
        // the tab before the number, so "Threads:\t5" gives 5.
        if (line.rfind("Threads:", 0) == 0) {
            return std::stoi(line.substr(8));
        }
    }
    return -1;
}

// What protoc makes of the bytes without a schema.
std::string decodeRaw(const std::string& bytes)
{
    // The process id keeps test programs running side by side apart. Within one process the name
    // repeats, so the file must be gone before the next call.
    const std::string file = ::testing::TempDir() + "trade_sim_" + std::to_string(::getpid()) + ".bin";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before protoc opens it.
    std::ofstream(file, std::ios::binary) << bytes;
    const std::string command = std::string("'") + NORVA_PROTOC + "' --decode_raw < '" + file + "'";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            out += buffer;
        }
        // A non-zero status means protoc could not read the bytes as a message, and the calling
        // test then fails here.
        EXPECT_EQ(::pclose(pipe), 0);
    }
    std::remove(file.c_str());
    return out;
}

// The field numbers of the top level of protoc's raw decoding ("0000" may be shown as a nested
// group of varints: protoc guesses).
std::vector<int> topFields(const std::string& bytes)
{
    std::vector<int> fields;
    int depth = 0;
    std::istringstream lines(decodeRaw(bytes));
    std::string line;
    while (std::getline(lines, line)) {
        // Tested before the depth is updated: "2 {" is still at depth 0 and counts as field 2,
        // while the lines inside it and its closing brace are passed over. stoi stops at the first
        // character that is no digit, so "2: ..." gives 2 as well.
        if (depth == 0 && !line.empty() && line[0] != '}') {
            fields.push_back(std::stoi(line));
        }
        depth += line.find('{') != std::string::npos ? 1 : 0;
        depth -= line.find('}') != std::string::npos ? 1 : 0;
    }
    return fields;
}

template <class Reply>
std::string accountOf(const std::string& bytes)
{
    // Bytes that don't parse give a text of their own, so they can't pass for a reply whose
    // account is empty.
    Reply reply;
    return reply.ParseFromString(bytes) ? reply.account() : std::string("(damaged)");
}

std::shared_ptr<tg::TradeMsgCarrier> carrier(int type, const std::string& data = std::string())
{
    auto made = std::make_shared<tg::TradeMsgCarrier>();
    made->set_type(static_cast<tg::TradeMsgType>(type));
    made->set_data(data);
    return made;
}

class TradeSimTest : public ::testing::Test
{
protected:
    // Done once for the suite, since stored() asks the registry for type ids; the data center, in
    // contrast, is made anew for each test.
    static void SetUpTestSuite() { norva::pylon::utils::InitMessageTypeRegistry(); }

    void SetUp() override { m_center = std::make_shared<dc::CDataCenter>(); }

    // Returns the store itself, so a test can look into it directly after the simulator has worked
    // on the same data center.
    std::shared_ptr<dc::CAccountData> addAccount(const std::string& number)
    {
        auto info = std::make_shared<dc::CAccountInfo>();
        info->set_tradeaccountnumber(number);
        info->set_type("FUTURES");
        auto store = std::make_shared<dc::CAccountData>(100);
        store->setAccountInfo(info);
        m_center->addAccount(number, store);
        return store;
    }
    template <class Reply>
    std::shared_ptr<Reply> stored(const std::shared_ptr<dc::CAccountData>& store)
    {
        // The empty Reply serves just to ask for its type id. The replies are looked up under an
        // empty key, and a missing one comes back as a null pointer, which the tests read as
        // false.
        return store->getDataAs<Reply>(norva::pylon::utils::GetMessageTypeId(std::make_shared<Reply>()), std::string());
    }

    std::shared_ptr<dc::CDataCenter> m_center;
};

TEST_F(TradeSimTest, TheGeneratorAnswersEachRequestItKnowsWithAReplyForTheAccount0000)
{
    const norva::pylon::zhongtai::CDataGeneratorTester generator;
    // Each reply type is the request type plus one, as 103 becomes 104. The carrier is rewritten
    // in place, and its data "old" has to be replaced as a whole for the field check below to
    // hold.
    for (int type : {103, 105, 107, 120, 126, 128, 132, 134, 136, 190}) {
        auto request = carrier(type, "old");
        ASSERT_TRUE(generator.handleRequest(request)) << type;
        EXPECT_EQ(request->type(), type + 1);
        // On the wire the reply holds the account alone: field 2, or 3 in the login reply.
        EXPECT_EQ(topFields(request->data()), std::vector<int>{type == 103 ? 3 : 2}) << type;
    }
    const auto reply = [&](int type) {
        auto request = carrier(type);
        generator.handleRequest(request);
        return request->data();
    };
    // The raw decoding above proves which field is set; parsing with the real types proves its
    // value.
    EXPECT_EQ(accountOf<tg::UsrLoginRsp>(reply(103)), "0000");
    EXPECT_EQ(accountOf<tg::QueryLoginStatusRsp>(reply(120)), "0000");
    EXPECT_EQ(accountOf<tg::QueryHisMatchRsp>(reply(136)), "0000");
    EXPECT_EQ(accountOf<tg::InsertOrderRsp>(reply(190)), "0000");
    // A type that is refused must leave the carrier as it was. 137 is itself the reply to 136, so
    // replies are not answered again.
    for (int type : {124, 137, 0}) {
        auto other = carrier(type, "kept");
        EXPECT_FALSE(generator.handleRequest(other)) << type;
        EXPECT_EQ(other->type(), type);
        EXPECT_EQ(other->data(), "kept");
    }
    EXPECT_FALSE(generator.handleRequest(nullptr));
}

TEST_F(TradeSimTest, StartedTwiceItRunsOneWorkerWhichDropsWhatIsNoCarrier)
{
    CTradeSimSvr sim(m_center);
    // Counted after the construction, so the difference below is what start() alone adds.
    const int before = threadCount();
    sim.start();
    sim.start();
    EXPECT_EQ(threadCount(), before + 1);
    // Both go in ahead of the real carrier, so a trace left by either would stand before 127 in
    // the list.
    sim.post(std::make_shared<norva::quote::QuoteSnapshot>());
    sim.post(nullptr);
    sim.post(carrier(126));
    ASSERT_TRUE(waitUntil([&] { return !sim.processedTypes().empty(); }));
    // The wait above ends at the first entry; the pause gives an unwanted second one time to
    // appear.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(sim.processedTypes(), std::vector<int>{127});
    ASSERT_TRUE(sim.currentCarrier());
    EXPECT_EQ(sim.currentCarrier()->type(), 127);
}

TEST_F(TradeSimTest, AnInsertOrderIsFollowedByThePositionOrderAndDealQueriesStoredUnder0000)
{
    const auto mine = addAccount("0000");
    const auto other = addAccount("F1001");
    CTradeSimSvr sim(m_center);
    sim.start();
    sim.post(carrier(190));
    // The stores are read as soon as the fourth type is listed, so a type may be listed only once
    // its reply has been stored.
    ASSERT_TRUE(waitUntil([&] { return sim.processedTypes().size() == 4; }));
    // The list holds the types after answering: 190 became 191, and the follow-ups 128, 126 and
    // 132 became 129, 127 and 133.
    EXPECT_EQ(sim.processedTypes(), (std::vector<int>{191, 129, 127, 133}));
    const auto positions = stored<tg::QueryPositionSummaryRsp>(mine);
    const auto orders = stored<tg::QueryOrderRsp>(mine);
    const auto deals = stored<tg::QueryMatchRsp>(mine);
    ASSERT_TRUE(positions && orders && deals);
    EXPECT_EQ(orders->account(), "0000");
    for (const std::string& bytes : {positions->SerializeAsString(), orders->SerializeAsString(), deals->SerializeAsString()}) {
        EXPECT_EQ(topFields(bytes), std::vector<int>{2});
    }
    // The order reply itself is not stored; nor is anything under another account.
    EXPECT_FALSE(stored<tg::InsertOrderRsp>(mine));
    EXPECT_FALSE(stored<tg::QueryOrderRsp>(other));
}

TEST_F(TradeSimTest, WithoutTheAccount0000TheFollowUpsRunAndNothingIsStored)
{
    const auto other = addAccount("F1001");
    CTradeSimSvr sim(m_center);
    sim.start();
    sim.post(carrier(190));
    sim.post(carrier(134));
    ASSERT_TRUE(waitUntil([&] { return sim.processedTypes().size() == 5; }));
    // 134 was posted right behind 190, yet its answer 135 must come after the three follow-ups:
    // they are worked off before the next posted message.
    EXPECT_EQ(sim.processedTypes(), (std::vector<int>{191, 129, 127, 133, 135}));
    // The simulator must not create the missing account in order to store something.
    EXPECT_EQ(m_center->getAccount("0000"), nullptr);
    EXPECT_FALSE(stored<tg::QueryOrderRsp>(other));
    EXPECT_FALSE(stored<tg::QueryHisOrderRsp>(other));
}

TEST_F(TradeSimTest, OnlyTheSixReplyTypesAreStoredAndADamagedReplyIsDropped)
{
    const auto mine = addAccount("0000");
    // The match number makes this reply recognisable when it is read back from the store.
    tg::QueryHisMatchRsp history;
    history.set_account("0000");
    history.add_matchs()->set_match_no("M-7");
    CTradeSimSvr sim(m_center);
    sim.start();
    sim.post(carrier(124));                                 // not answered, not stored
    sim.post(carrier(137, history.SerializeAsString()));    // a reply as it stands: stored
    // Every byte 0xff says that another byte follows, so the tag never ends and parsing fails. The
    // length is given explicitly.
    sim.post(carrier(135, std::string("\xff\xff\xff", 3)));  // damaged: dropped
    sim.post(carrier(105));                                 // answered with 106: not stored
    ASSERT_TRUE(waitUntil([&] { return sim.processedTypes().size() == 4; }));
    // Being listed means handled, not stored: 124 and the damaged 135 are listed too.
    EXPECT_EQ(sim.processedTypes(), (std::vector<int>{124, 137, 135, 106}));
    const auto kept = stored<tg::QueryHisMatchRsp>(mine);
    ASSERT_TRUE(kept);
    EXPECT_NE(decodeRaw(kept->SerializeAsString()).find("\"M-7\""), std::string::npos);
    EXPECT_FALSE(stored<tg::QueryHisOrderRsp>(mine));
    EXPECT_FALSE(stored<tg::UsrLogoutRsp>(mine));
}

TEST_F(TradeSimTest, StopJoinsTheWorkerWithinASecondAndADestroyedStartedServiceEndsQuietly)
{
    CTradeSimSvr sim(m_center);
    sim.start();
    for (int i = 0; i < 50; ++i) {
        sim.post(carrier(126));
    }
    QElapsedTimer clock;
    clock.start();
    sim.stop();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(sim.isRunning());
    // stop() lets the worker finish the 50 queued carriers before it joins; none is thrown away.
    EXPECT_EQ(sim.processedTypes().size(), 50u);
    sim.stop();
    // Started again, then destroyed while its worker waits.
    {
        CTradeSimSvr other(m_center);
        other.start();
        other.post(carrier(128));
        // Once the single carrier is listed the queue is empty, so the destructor at the end of
        // this block meets an idle worker and has to wake and end it without a call of stop().
        ASSERT_TRUE(waitUntil([&] { return other.processedTypes().size() == 1; }));
    }
    SUCCEED();
}

}  // namespace
