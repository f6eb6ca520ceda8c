// The strategies: one task per delivered record with the period, start, end and count their
// record asks for; the records reach the strategy's thread from any publisher.

#include <thread>

#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/localData/cache_strategies.h"
#include "bussiness/localData/req_srv_task.h"
#include "client_msg_def.pb.h"
#include "common/net/log_capture.h"
#include "datacenter/contract_data.h"
#include "tests/bussiness/localData/cache_fakes.h"
#include "tests/bussiness/localData/cache_test_support.h"

namespace {

using namespace cache_test;
using local::CReqSrvTask;

// One instrument for each market rule the strategies know. The tests compare these shared pointers
// themselves, so an expected instrument is this very object and not an equal copy.
struct Instruments
{
    std::shared_ptr<norva::common::InstrumentInfo> hkStock = instrumentOf(norva::common::SEHK, "00700", norva::common::STOCKS);
    std::shared_ptr<norva::common::InstrumentInfo> hkIndex = instrumentOf(norva::common::SEHK, "HSI", norva::common::INDEX);
    std::shared_ptr<norva::common::InstrumentInfo> usStock = instrumentOf(norva::common::NASDAQ, "AAPL", norva::common::STOCKS);
    // instrumentOf takes exchange, code and category only, so the product type is added here
    // before the pointer is stored.
    std::shared_ptr<norva::common::InstrumentInfo> future = [] {
        auto future = instrumentOf(norva::common::HKFE, "HSImain", norva::common::FUTURE);
        future->mutable_proc()->set_product_type(norva::common::EQUITY_INDEX_FUTURE);
        return future;
    }();
    std::shared_ptr<norva::common::InstrumentInfo> usStock2 = instrumentOf(norva::common::NYSE, "IBM", norva::common::STOCKS);
    std::shared_ptr<norva::common::InstrumentInfo> forex = instrumentOf(norva::common::UNKNOWN, "EURUSD", norva::common::FOREX);
};

class CacheStrategiesTest : public CacheWorldTest
{
protected:
    void SetUp() override
    {
        CacheWorldTest::SetUp();
        m_services->m_chartPeriod = norva::quote::MINUTE;
        // The HK index is left out of the contract data. The switch test can still use it, because
        // there the record itself carries the instrument and no code has to be looked up.
        m_services->m_dataCenter->getContractData()->Initialize(
            {m_i.hkStock, m_i.usStock, m_i.usStock2, m_i.future, m_i.forex}, false);
        // The flag is a global that outlives the fixture and one test clears it, so it is set both
        // here and in TearDown to keep tests independent of their order.
        local::g_useDefaultKlinePeriod = true;
    }
    void TearDown() override
    {
        local::g_useDefaultKlinePeriod = true;
        CacheWorldTest::TearDown();
    }

    // Gathers the tasks a strategy emits. Call it before doOperation, since the watch list
    // strategy already emits tasks for the stored codes during that call. The strategy is also the
    // context object, so the lambda runs in its thread and the connection ends with it.
    template <class Strategy>
    void collect(Strategy& strategy)
    {
        QObject::connect(&strategy, &local::CAbsStrategy::sigAddTask, &strategy,
                         [this](const std::shared_ptr<CReqSrvTask>& task) { m_tasks.push_back(task); });
    }

    std::shared_ptr<datacenter::CCustomCode> code(int exchange, const std::string& instr, bool deleted = false)
    {
        auto record = std::make_shared<datacenter::CCustomCode>();
        record->set_exchange(exchange);
        record->set_instr_code(instr);
        record->set_deleted(deleted);
        return record;
    }
    // The key is made from the record and does not tell deleted entries from live ones. A second
    // record for the same exchange and code therefore replaces the first, which is how a test
    // marks a stored code as deleted.
    void storeCode(const std::shared_ptr<datacenter::CCustomCode>& record)
    {
        m_services->m_user->setData(datacenter::recordTypeId<datacenter::CCustomCode>(),
                                    tradehelper::MakeCustomCodeKey(record), record);
    }

    Instruments m_i;
    std::vector<std::shared_ptr<CReqSrvTask>> m_tasks;
};

TEST_F(CacheStrategiesTest, AnInstrumentSwitchAsksForTheLatest500BarsOfThePeriodOfItsMarket)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<norva::common::InstrumentInfo> instrument;
        bool useDefault;
        int period;
    };
    // With the flag set the market decides: HK stocks and the index get DAY, US stocks and futures
    // FIFTEEN_MIN, although the future trades on a Hong Kong exchange. Forex has no rule of its
    // own and takes the MINUTE set as chart period in SetUp. With the flag clear the same HK stock
    // and future get MINUTE too.
    const Case cases[] = {
        {"HK stock", m_i.hkStock, true, norva::quote::DAY},
        {"HK index", m_i.hkIndex, true, norva::quote::DAY},
        {"US stock", m_i.usStock, true, norva::quote::FIFTEEN_MIN},
        {"future", m_i.future, true, norva::quote::FIFTEEN_MIN},
        {"other: the chart's", m_i.forex, true, norva::quote::MINUTE},
        {"flag clear: HK stock", m_i.hkStock, false, norva::quote::MINUTE},
        {"flag clear: future", m_i.future, false, norva::quote::MINUTE},
    };
    local::CDataChangedStrategy strategy;
    collect(strategy);
    strategy.doOperation();
    const int type = datacenter::recordTypeId<norva::common::InstrumentInfo>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the size of 1 below belongs to this switch alone.
        m_tasks.clear();
        local::g_useDefaultKlinePeriod = c.useDefault;
        // From the GUI thread the slot runs at once.
        m_services->m_user->setData(type, "", c.instrument);
        ASSERT_EQ(m_tasks.size(), 1u);
        const auto& task = m_tasks[0];
        EXPECT_EQ(task->m_instrument, c.instrument);
        EXPECT_EQ(task->m_period, c.period);
        // The start is the services' clock written as the digits of year, month, day, hour, minute
        // and second: 13 June 2024, 09:30:05. An end of 0 leaves the other side open, so the count
        // of 500 sets the length.
        EXPECT_EQ(task->m_startTime, 20240613093005u);
        EXPECT_EQ(task->m_endTime, 0u);
        EXPECT_EQ(task->m_count, 500);
        EXPECT_EQ(task->m_queryType, norva::quote::BY_VOL);
    }
    // From another thread it is queued to the strategy's; the same record twice gives two tasks.
    m_tasks.clear();
    // Moving the clock after doOperation shows that the time is read for each switch and not kept
    // from the start: the tasks must carry 20241231235959.
    m_services->setNow(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
    std::thread([&] {
        m_services->m_user->setData(type, "", m_i.usStock);
        m_services->m_user->setData(type, "", m_i.usStock);
    }).join();
    // The join proves both records were published, yet this thread has not run its event loop
    // since, so the queued calls cannot have been delivered. waitQt then runs the loop until both
    // arrive.
    EXPECT_TRUE(m_tasks.empty());
    ASSERT_TRUE(waitQt([&] { return m_tasks.size() == 2; }));
    EXPECT_EQ(m_tasks[1]->m_startTime, 20241231235959u);
    // Records of another type are not watched.
    m_services->m_user->setData(datacenter::recordTypeId<datacenter::CKLineReqInfo>(), "",
                                std::make_shared<datacenter::CKLineReqInfo>());
    // No wait is needed here: the record was published from the strategy's own thread, where a
    // watched type would have added its task at once.
    EXPECT_EQ(m_tasks.size(), 2u);
}

TEST_F(CacheStrategiesTest, TheWatchListStrategyAsksForStoredCodesLastFirstAndSkipsDeletedAndUnknownOnes)
{
    storeCode(code(norva::common::SEHK, "00700"));
    storeCode(code(norva::common::NASDAQ, "AAPL"));
    storeCode(code(norva::common::HKFE, "HSImain", true));
    // This code is not in the contract data, so no instrument is found for it and it must not
    // appear among the tasks.
    storeCode(code(norva::common::SEHK, "99999"));
    storeCode(code(norva::common::HKFE, "HSImain"));
    local::COptionalStrategy strategy;
    collect(strategy);
    // The codes already in the store are handled inside this call, which is why the tasks can be
    // read right after it without an event loop.
    strategy.doOperation();
    std::vector<std::string> codes;
    for (const auto& task : m_tasks) {
        // The period is written as its enum number. The future and the US stock share one value
        // and the HK stock has another, in line with the market rule of the switch test.
        codes.push_back(task->m_instrument->base().instr_code() + "/" + std::to_string(task->m_period));
    }
    // The deleted entry shares its key with the last one: the store holds the later record.
    EXPECT_EQ(codes, (std::vector<std::string>{"HSImain/13", "AAPL/13", "00700/18"}));

    m_tasks.clear();
    storeCode(code(norva::common::SEHK, "00700", true));
    // The deleted record was published from this thread, so a task for it would already be in the
    // list.
    EXPECT_TRUE(m_tasks.empty());
    std::thread([&] { storeCode(code(norva::common::NYSE, "IBM")); }).join();
    ASSERT_TRUE(waitQt([&] { return m_tasks.size() == 1; }));
    EXPECT_EQ(m_tasks[0]->m_instrument, m_i.usStock2);
    EXPECT_EQ(m_tasks[0]->m_count, 500);
}

TEST_F(CacheStrategiesTest, AKlineRequestRecordGivesItsOwnWindowAlsoWithoutAKnownInstrument)
{
    local::CKLineChangedStrategy strategy;
    collect(strategy);
    strategy.doOperation();
    auto request = std::make_shared<datacenter::CKLineReqInfo>();
    request->set_instr_code("00700");
    request->set_exchange(norva::common::SEHK);
    request->set_start_time(20240601000000);
    request->set_end_time(20240610000000);
    request->set_count(4294967296LL + 300);  // cut to 32 bits
    request->set_peroid_type(norva::quote::WEEK);
    request->set_type(norva::quote::BY_DATE_TIME);
    const int type = datacenter::recordTypeId<datacenter::CKLineReqInfo>();
    auto capture = CLogCapture::attach();
    m_services->m_user->setData(type, "00700", request);
    // A copy, because the first record is held by shared pointer: changing its code in place would
    // also change the record already published as 00700.
    auto unknown = std::make_shared<datacenter::CKLineReqInfo>(*request);
    unknown->set_instr_code("NOPE");
    m_services->m_user->setData(type, "NOPE", unknown);
    const auto lines = capture->finish();
    ASSERT_EQ(m_tasks.size(), 2u);
    EXPECT_EQ(m_tasks[0]->m_instrument, m_i.hkStock);
    EXPECT_EQ(m_tasks[0]->m_startTime, 20240601000000u);
    EXPECT_EQ(m_tasks[0]->m_endTime, 20240610000000u);
    EXPECT_EQ(m_tasks[0]->m_period, norva::quote::WEEK);
    EXPECT_EQ(m_tasks[0]->m_queryType, norva::quote::BY_DATE_TIME);
    // The record's count is 64 bits wide and the task's is 32: 4294967296 is 2 to the power of 32,
    // so 4294967596 keeps only its low part, 300.
    EXPECT_EQ(m_tasks[0]->m_count, 300);
    // An unknown code still yields a task, with a null instrument, so code that handles tasks must
    // check the pointer before using it.
    EXPECT_FALSE(m_tasks[1]->m_instrument);
    EXPECT_TRUE(norva::test::containsLine(lines, " Strategy instr_code: \"NOPE\""));
    // Looks for a log line that names the unknown code and ends in "info:", meaning that nothing
    // was printed for the missing instrument.
    bool emptyInfo = false;
    for (const auto& line : lines) {
        std::string text = line;
        // Line ends are stripped first, otherwise the comparison with the last five characters
        // would meet a line break.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        // The size test must come before compare: size() is unsigned, so for a text of 3
        // characters size() - 5 would wrap to a huge position and compare would throw.
        emptyInfo = emptyInfo || (text.find("\"NOPE\"") != std::string::npos && text.size() >= 5 &&
                                  text.compare(text.size() - 5, 5, "info:") == 0);
    }
    EXPECT_TRUE(emptyInfo);
}

TEST_F(CacheStrategiesTest, ADestroyedStrategyGetsNothingMore)
{
    auto strategy = std::make_unique<local::CDataChangedStrategy>();
    collect(*strategy);
    strategy->doOperation();
    strategy.reset();
    // The user data outlives the strategy and still announces the record, so this publishes to a
    // receiver that is gone.
    m_services->m_user->setData(datacenter::recordTypeId<norva::common::InstrumentInfo>(), "", m_i.hkStock);
    // Gives a call that might still be queued the chance to run before the list is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_tasks.empty());
}

}  // namespace
