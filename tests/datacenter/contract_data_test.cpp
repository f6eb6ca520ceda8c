/*
 * Loads instruments and plates into CContractData and checks what its lookups and lists answer
 * afterwards. Initialize() replaces the instrument tables when its flag is false and merges into
 * them when it is true; InitializePlates() takes the same flag but works list by list, and plates
 * outlive an instrument load. A lookup without a match gives null, and a list with nothing to give
 * answers -1. The load tests keep lists and weak pointers across loads, and look instruments up
 * from a second thread or inside the update callback, to pin down ownership and locking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "datacenter/contract_data.h"
#include "peers/wait_until.h"
#include "test_support.h"

namespace norva::pylon::datacenter {
namespace {

// Plain ints, passed as they are to the lookups; future() casts them to the protobuf enums before
// it stores them.
constexpr int kHkfe = 16;
constexpr int kComex = 11;
constexpr int kSehk = 15;
constexpr int kCme = 13;
constexpr int kFx = 39;
constexpr int kFuture = 2;
constexpr int kStocks = 1;
constexpr int kForex = 3;

// A null entry becomes "<null>", so one left in a vector shows up as a readable mismatch instead
// of a crash.
std::vector<std::string> codes(const std::vector<InstrumentPtr>& list)
{
    std::vector<std::string> out;
    for (const auto& item : list) {
        out.push_back(item ? item->base().instr_code() : std::string("<null>"));
    }
    return out;
}

// Unlike the overload above, this one needs every entry to be non-null.
std::vector<std::string> codes(const std::vector<InstrBasePtr>& list)
{
    std::vector<std::string> out;
    for (const auto& item : list) {
        out.push_back(item->instr_code());
    }
    return out;
}

// Each test gets its own m_contracts, still unloaded: SetUp() only reads the instruments, so a
// test can subscribe or change the Mt5 flag before it calls Initialize().
class ContractDataTest : public ::testing::Test
{
protected:
    void SetUp() override { m_instruments = test::loadInstrumentFixture(); }
    // The flag is a global that outlives the fixture. Left at false, it would hide EURUSD from the
    // tests that run later in the same process.
    void TearDown() override { test::g_bShowMt5 = true; }

    std::vector<InstrumentPtr> m_instruments;
    CContractData m_contracts;
};

// The name becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores. The two results are kept apart because a lookup by code alone ignores the exchange.
struct LookupRow
{
    const char* m_name;
    int m_exchange;
    const char* m_code;
    bool m_found;
    bool m_foundByCode;
};

class ContractLookupTest : public ContractDataTest, public ::testing::WithParamInterface<LookupRow>
{
};

TEST_P(ContractLookupTest, FullLoadKeepsAcceptedInstrumentsAndDropsTheRest)
{
    m_contracts.Initialize(m_instruments, false);
    const auto& row = GetParam();
    EXPECT_EQ(m_contracts.findInstrument(row.m_exchange, row.m_code) != nullptr, row.m_found);
    EXPECT_EQ(m_contracts.findInstrumentByCode(row.m_code) != nullptr, row.m_foundByCode);
}

// The expired rows cover a dated contract, HSI2612, and a main contract, MHImain: both are
// dropped, by exchange and by code. TCH2701 and GDU2701 are dropped although HSI2701 on the same
// exchange is kept. The last row asks for HSImain on the wrong exchange, so only the lookup by
// code finds it.
INSTANTIATE_TEST_SUITE_P(Rows, ContractLookupTest,
                         ::testing::Values(LookupRow{"Master", kHkfe, "HSImain", true, true},
                                           LookupRow{"DatedContract", kHkfe, "HSI2701", true, true},
                                           LookupRow{"Spread", kHkfe, "HSIA2702", true, true},
                                           LookupRow{"ExpiredGroupMember", kHkfe, "HSI2612", false, false},
                                           LookupRow{"ExpiredEntryOfTheSameTable", kHkfe, "MHI2612", false,
                                                     false},
                                           LookupRow{"ExpiredMaster", kHkfe, "MHImain", false, false},
                                           LookupRow{"SingleStockFuture", kHkfe, "TCH2701", false, false},
                                           LookupRow{"CommoditiesFuture", kHkfe, "GDU2701", false, false},
                                           LookupRow{"Index", kSehk, "HSI", true, true},
                                           LookupRow{"Forex", kFx, "EURUSD", true, true},
                                           LookupRow{"HkStock", kSehk, "00700", true, true},
                                           LookupRow{"WrongExchange", kCme, "HSImain", false, true}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(ContractDataTest, ForexIsDroppedWhileMt5IsHidden)
{
    test::g_bShowMt5 = false;
    m_contracts.Initialize(m_instruments, false);
    EXPECT_EQ(m_contracts.findInstrument(kFx, "EURUSD"), nullptr);
    std::vector<InstrumentPtr> out;
    // With its only source dropped the category has no list at all, which is -1 and not 0 with an
    // empty vector.
    EXPECT_EQ(m_contracts.getInstrumentsByCategory(kFx, kForex, out), -1);
}

TEST_F(ContractDataTest, MainGroupHoldsTheMasterFirstThenDatedByExpiryThenSpreadsByCode)
{
    m_contracts.Initialize(m_instruments, false);
    // The null entry shows that the group replaces what the vector held; had it been appended,
    // "<null>" would come first.
    std::vector<InstrumentPtr> group{nullptr};
    ASSERT_EQ(m_contracts.getMainContractGroup("HKFE_HSImain", group, "", false), 0);
    EXPECT_EQ(codes(group),
              (std::vector<std::string>{"HSImain", "HSI2701", "HSI2702", "HSIA2702", "HSIB2702"}));

    // The third argument names a contract to leave out, and once it is given the last argument
    // decides whether spreads are listed. Here HSImain and both spreads are missing; in the next
    // call only HSI2701 is. With an empty name, as above, the whole group comes back even though
    // the flag is false.
    ASSERT_EQ(m_contracts.getMainContractGroup("HKFE_HSImain", group, "HSImain", false), 0);
    EXPECT_EQ(codes(group), (std::vector<std::string>{"HSI2701", "HSI2702"}));

    ASSERT_EQ(m_contracts.getMainContractGroup("HKFE_HSImain", group, "HSI2701", true), 0);
    EXPECT_EQ(codes(group), (std::vector<std::string>{"HSImain", "HSI2702", "HSIA2702", "HSIB2702"}));

    // MHImain was dropped as expired, so its group does not exist. CUS is a main contract without
    // dated months, and its group is just itself.
    EXPECT_EQ(m_contracts.getMainContractGroup("HKFE_MHImain", group, "", false), -1);
    ASSERT_EQ(m_contracts.getMainContractGroup("HKFE_CUS", group, "", false), 0);
    EXPECT_EQ(codes(group), (std::vector<std::string>{"CUS"}));
}

TEST_F(ContractDataTest, MasterListsByExchangeProductAndForeignExchanges)
{
    m_contracts.Initialize(m_instruments, false);
    std::vector<InstrumentPtr> out;
    EXPECT_EQ(m_contracts.getMasterInstruments(kHkfe, kFuture, out), 0);
    EXPECT_EQ(codes(out), (std::vector<std::string>{"HSImain", "CUS"}));
    out.clear();
    // The third argument narrows the same master list by product: of HSImain and CUS only CUS has
    // product 3.
    EXPECT_EQ(m_contracts.getMasterInstrumentsByProduct(kHkfe, kFuture, 3, out), 0);
    EXPECT_EQ(codes(out), (std::vector<std::string>{"CUS"}));
    out.clear();
    EXPECT_EQ(m_contracts.getForeignMasterFutures(1, out), 0);
    EXPECT_EQ(codes(out), (std::vector<std::string>{"ESmain"}));
    EXPECT_EQ(m_contracts.getForeignMasterInstruments(kFuture, out), 0);
    EXPECT_EQ(out.size(), 2u);
    // A product without a foreign main contract answers -1 and leaves the two entries already in
    // the vector.
    EXPECT_EQ(m_contracts.getForeignMasterFutures(3, out), -1);
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(ContractDataTest, AllInstrumentsOnAFreshObjectIsMinusOneAndLeavesTheVector)
{
    // One null entry stands in for earlier content, so both "left alone" and "appended to" can be
    // seen in the size.
    std::vector<InstrumentPtr> out{nullptr};
    EXPECT_EQ(m_contracts.getAllInstruments(out), -1);
    EXPECT_EQ(out.size(), 1u);
    // After the load the return value is the number of instruments added, not 0 as with the other
    // lists: 12 are added to the one entry already there, giving 13.
    m_contracts.Initialize(m_instruments, false);
    // The accepted instruments, the index among them.
    EXPECT_EQ(m_contracts.getAllInstruments(out), 12);
    EXPECT_EQ(out.size(), 13u);
}

TEST_F(ContractDataTest, ProductAndCategoryListsAppend)
{
    m_contracts.Initialize(m_instruments, false);
    std::vector<InstrumentPtr> out;
    EXPECT_EQ(m_contracts.getInstrumentsByProduct(kHkfe, kFuture, 3, out), 0);
    EXPECT_EQ(out.size(), 2u);
    // The vector is not cleared between the calls: two futures plus one stock make 3, and the
    // failing call below adds nothing.
    EXPECT_EQ(m_contracts.getInstrumentsByCategory(kSehk, kStocks, out), 0);
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(m_contracts.getInstrumentsByProduct(kHkfe, kFuture, 2, out), -1);
    EXPECT_EQ(out.size(), 3u);
}

struct KeyRow
{
    const char* m_name;
    const char* m_key;
    const char* m_expected;  // empty: nothing found
};

class ContractKeyTest : public ContractDataTest, public ::testing::WithParamInterface<KeyRow>
{
};

TEST_P(ContractKeyTest, InstrumentKeyIsExchangeNameUnderscoreCode)
{
    m_contracts.Initialize(m_instruments, false);
    auto hit = m_contracts.findInstrumentByKey(GetParam().m_key);
    // A missing instrument is turned into an empty string, which is how the rows write "nothing
    // found".
    EXPECT_EQ(hit ? hit->base().instr_code() : std::string(), GetParam().m_expected);
}

// A key needs exactly one underscore between exchange name and code. "HKFE_HSI_2701" is refused
// rather than split at either underscore, and "HKFE_" leaves an empty code that matches nothing.
INSTANTIATE_TEST_SUITE_P(Rows, ContractKeyTest,
                         ::testing::Values(KeyRow{"Found", "HKFE_HSI2701", "HSI2701"},
                                           KeyRow{"TwoUnderscores", "HKFE_HSI_2701", ""},
                                           KeyRow{"NoUnderscore", "HKFEHSI2701", ""},
                                           KeyRow{"TrailingUnderscoreLooksUpEmptyCode", "HKFE_", ""},
                                           KeyRow{"NameIsCaseSensitive", "hkfe_HSI2701", ""},
                                           KeyRow{"Stock", "SEHK_00700", "00700"}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(ContractDataTest, CounterKeyNeverAnswersAMainContract)
{
    m_contracts.Initialize(m_instruments, false);
    // The counter code HSIF7 differs from the internal code HSI2701. Comparing the codes, and not
    // just testing for non-null, proves that the month is answered and not HSImain.
    auto byCounter = m_contracts.findInstrumentByCounterKey("HKFE_HSIF7");
    ASSERT_NE(byCounter, nullptr);
    EXPECT_EQ(byCounter->base().instr_code(), "HSI2701");
    auto byInternal = m_contracts.findInstrumentByCounterKey("HKFE_HSIG7");
    ASSERT_NE(byInternal, nullptr);
    EXPECT_EQ(byInternal->base().instr_code(), "HSI2702");
    // Text after a second underscore is not ignored: the key is refused although its beginning
    // would match.
    EXPECT_EQ(m_contracts.findInstrumentByCounterKey("HKFE_HSIF7_x"), nullptr);
}

// A counter code is never empty: an order that carries none names no contract, though many
// contracts have no counter code.
TEST_F(ContractDataTest, EmptyCounterCodeFindsNothing)
{
    m_contracts.Initialize(m_instruments, false);
    EXPECT_EQ(m_contracts.findInstrumentByCounterKey("HKFE_"), nullptr);
    EXPECT_EQ(m_contracts.findInstrumentByCounterCode(kHkfe, std::string()), nullptr);
}

// Builds a future that a load accepts. All of them, the COMEX ones included, get the same equity
// index product, so product plays no part in the traded-contract rows; master and related are what
// sets them apart.
InstrumentPtr future(int exchange, const std::string& code, bool master, const std::string& related)
{
    auto instrument = std::make_shared<norva::common::InstrumentInfo>();
    instrument->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    instrument->mutable_base()->set_instr_code(code);
    instrument->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(kFuture));
    instrument->mutable_proc()->set_product_type(norva::common::EQUITY_INDEX_FUTURE);
    instrument->mutable_future()->set_is_master_instr(master);
    instrument->mutable_future()->set_related_instr(related);
    // Far ahead, because a load drops expired contracts and the rows would then find nothing.
    instrument->mutable_future()->set_expire_date("20991231");
    return instrument;
}

struct TradedRow
{
    const char* m_name;
    int m_exchange;
    const char* m_code;
    const char* m_traded;  // empty: none
};

class TradedContractTest : public ContractDataTest, public ::testing::WithParamInterface<TradedRow>
{
};

TEST_P(TradedContractTest, MainContractTradesTheMonthItFollowsOrNothing)
{
    // HSImain names HSI2702 on its own exchange and trades it. GCmain names GC2702, which is
    // listed on HKFE only, so a search that ignored the exchange would wrongly succeed. SImain
    // names GCmain, itself a main contract, and CUSmain names nothing. MHI2702 has no main
    // contract and still trades itself.
    m_contracts.Initialize({future(kHkfe, "HSImain", true, "HSI2702"), future(kHkfe, "HSI2702", false, ""),
                            future(kHkfe, "CUSmain", true, ""), future(kComex, "GCmain", true, "GC2702"),
                            future(kComex, "SImain", true, "GCmain"), future(kHkfe, "GC2702", false, ""),
                            future(kHkfe, "MHI2702", false, "")},
                           false);
    const auto& row = GetParam();
    // For NOTLISTED the inner lookup gives null, which findTradedContract() must accept and answer
    // with null.
    const auto traded = m_contracts.findTradedContract(m_contracts.findInstrument(row.m_exchange, row.m_code));
    EXPECT_EQ(traded ? traded->base().instr_code() : std::string(), row.m_traded);
    if (traded) {
        EXPECT_EQ(traded->base().exchange(), row.m_exchange);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TradedContractTest,
    ::testing::Values(TradedRow{"MainTradesItsMonth", kHkfe, "HSImain", "HSI2702"},
                      TradedRow{"MonthTradesItself", kHkfe, "HSI2702", "HSI2702"},
                      TradedRow{"MonthWithoutAMainTradesItself", kHkfe, "MHI2702", "MHI2702"},
                      TradedRow{"MainWithoutAMonth", kHkfe, "CUSmain", ""},
                      TradedRow{"MonthOnlyOnAnotherExchange", kComex, "GCmain", ""},
                      TradedRow{"MonthThatIsAMain", kComex, "SImain", ""},
                      TradedRow{"NoInstrument", kHkfe, "NOTLISTED", ""}),
    [](const auto& info) { return std::string(info.param.m_name); });

// An index is listed among its zone's indexes, not its stocks.
TEST_F(ContractDataTest, StockListsPerZoneIndexListsApartAndUnfilledRelatedLists)
{
    m_contracts.Initialize(m_instruments, false);
    std::vector<InstrBasePtr> out;
    EXPECT_EQ(m_contracts.getStockList(1, out), 0);
    EXPECT_EQ(codes(out), (std::vector<std::string>{"00700"}));
    // A list that is found replaces the vector: 00700 from zone 1 is gone and only AAPL is left.
    EXPECT_EQ(m_contracts.getStockList(2, out), 0);
    EXPECT_EQ(codes(out), (std::vector<std::string>{"AAPL"}));
    // The stock list holds copies, so its records do not point into the instruments, which a later
    // load may let go.
    EXPECT_NE(out.front().get(), &m_contracts.findInstrumentByCode("AAPL")->base());
    // Zone 2 has no index. The answer is -1 and AAPL stays in the vector, so callers must look at
    // the return value and not at the contents. The related list below behaves the same way and
    // leaves HSI.
    EXPECT_EQ(m_contracts.getIndexList(2, out), -1);
    EXPECT_EQ(codes(out), (std::vector<std::string>{"AAPL"}));
    EXPECT_EQ(m_contracts.getIndexList(1, out), 0);
    EXPECT_EQ(codes(out), (std::vector<std::string>{"HSI"}));
    EXPECT_EQ(m_contracts.getRelatedList("00700", out), -1);
    EXPECT_EQ(codes(out), (std::vector<std::string>{"HSI"}));
}

TEST_F(ContractDataTest, MergingTheSameListAgainDoublesNoListAndPublishesNotUpdated)
{
    std::vector<bool> published;
    auto handle = m_contracts.subscribe(recordTypeId<QuoterUpdate>(), "QUpdate", [&](const Record& r) {
        // The cast gives null for a null record or one of another type, and neither is counted.
        if (auto update = std::dynamic_pointer_cast<QuoterUpdate>(r)) {
            published.push_back(update->isupdate());
        }
    });
    m_contracts.Initialize(m_instruments, true);
    m_contracts.Initialize(m_instruments, true);
    // One message per load, each saying false because both were merges; a full load publishes
    // true.
    EXPECT_EQ(published, (std::vector<bool>{false, false}));
    EXPECT_FALSE(m_contracts.isUpdated());
    std::vector<InstrumentPtr> masters;
    m_contracts.getMasterInstruments(kHkfe, kFuture, masters);
    // The second merge files the same codes again. Without a check per code this would read
    // HSImain, CUS, HSImain, CUS, and the group below would have ten members instead of five.
    EXPECT_EQ(codes(masters), (std::vector<std::string>{"HSImain", "CUS"}));
    std::vector<InstrBasePtr> stocks;
    m_contracts.getStockList(1, stocks);
    EXPECT_EQ(stocks.size(), 1u);
    std::vector<InstrumentPtr> group;
    m_contracts.getMainContractGroup("HKFE_HSImain", group, "", false);
    EXPECT_EQ(group.size(), 5u);
}

// Makes count stocks with codes rising from "00000", all under one name, so a test can tell by the
// name which load a record came from.
std::vector<InstrumentPtr> hkStocks(int count, const std::string& name)
{
    std::vector<InstrumentPtr> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto stock = std::make_shared<norva::common::InstrumentInfo>();
        // Adding 100000 and cutting the first digit pads to five places: 7 gives "100007" and then
        // "00007". Codes stay distinct up to i = 99999.
        std::string code = std::to_string(100000 + i).substr(1);
        stock->mutable_base()->set_exchange(norva::common::SEHK);
        stock->mutable_base()->set_instr_code(code);
        stock->mutable_base()->set_en_simple_name(name);
        stock->mutable_proc()->set_category_type(norva::common::STOCKS);
        out.push_back(std::move(stock));
    }
    return out;
}

TEST(ContractLoadTest, StockListsHandedOutStayWholeAfterTheTablesTheyCameFromAreReplaced)
{
    // A full load replaces the tables, a merge copies them: a list read before either keeps its
    // records, and the tables hold copies of the instruments' own information.
    for (const bool merge : {false, true}) {
        // Held by pointer so that the whole object can be destroyed below while the list taken
        // from it is still in use.
        auto contracts = std::make_unique<CContractData>();
        const auto first = hkStocks(300, "first");
        contracts->Initialize(first, false);
        std::vector<InstrBasePtr> before;
        ASSERT_EQ(contracts->getStockList(norva::common::HK, before), 0);
        ASSERT_EQ(before.size(), 300u);
        EXPECT_NE(before.front().get(), &first.front()->base());
        // The second list covers only 00000 to 00199. A full load therefore removes the last 100
        // codes from the tables and a merge files the first 200 again, yet the old list must show
        // all 300 as "first".
        contracts->Initialize(hkStocks(200, "second"), merge);
        contracts.reset();
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(before[i]->instr_code(), std::to_string(100000 + i).substr(1)) << merge;
            EXPECT_EQ(before[i]->en_simple_name(), "first") << merge;
        }
    }
}

// A weak pointer expires once its last owner is gone. An empty vector also counts as all gone, so
// the lists must be filled before this is asked.
bool allGone(const std::vector<std::weak_ptr<norva::common::InstrumentInfo>>& watched)
{
    return std::all_of(watched.begin(), watched.end(), [](const auto& weak) { return weak.expired(); });
}

TEST(ContractLoadTest, TablesAFullLoadReplacedLetGoOfTheirInstrumentsAndTheLastAtTheDestructor)
{
    std::vector<std::weak_ptr<norva::common::InstrumentInfo>> first;
    std::vector<std::weak_ptr<norva::common::InstrumentInfo>> second;
    auto contracts = std::make_unique<CContractData>();
    {
        // The list owns the instruments too, so it has to go out of scope before the test can tell
        // whether the tables still hold them.
        const auto list = hkStocks(300, "first");
        first.assign(list.begin(), list.end());
        contracts->Initialize(list, false);
    }
    ASSERT_FALSE(allGone(first)) << "the live tables hold the first list";
    {
        const auto list = hkStocks(200, "second");
        second.assign(list.begin(), list.end());
        contracts->Initialize(list, false);
    }
    // The replaced tables may be let go a little after Initialize() returns, so this polls instead
    // of checking once.
    EXPECT_TRUE(norva::test::WaitUntil([&] { return allGone(first); }));
    {
        // The inner block ends the life of kept; still held, it would keep stock 00199 alive and
        // the last check would fail.
        const auto kept = contracts->findInstrument(norva::common::SEHK, "00199");
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->base().en_simple_name(), "second");
    }
    // A load just before the end: its replaced tables are gone once the destructor returns.
    contracts->Initialize({}, false);
    contracts.reset();
    // No waiting here: nothing may still be releasing tables after the destructor.
    EXPECT_TRUE(allGone(second));
}

TEST(ContractLoadTest, ThirtyTwoThousandStocksLoadOnceEachAndLookupsDuringLoadsAlwaysFindThem)
{
    // Hides the category constant of the same name. As a constexpr it can be used in the lambdas
    // without being captured.
    constexpr int kStocks = 32000;
    test::runWithWatchdog([] {
        CContractData contracts;
        contracts.Initialize(hkStocks(kStocks, "first"), false);
        std::vector<InstrBasePtr> list;
        ASSERT_EQ(contracts.getStockList(norva::common::HK, list), 0);
        ASSERT_EQ(list.size(), static_cast<size_t>(kStocks));
        std::atomic<bool> stop{false};
        std::atomic<int> lookups{0};
        std::atomic<int> misses{0};
        std::thread reader([&] {
            // 7919 shares no factor with 32000, so the steps 0, 7919, 15838, 23757, 31676, 7595
            // and so on reach every code before one repeats, spread over the whole table.
            for (int i = 0; !stop.load(); i = (i + 7919) % kStocks) {
                const std::string code = std::to_string(100000 + i).substr(1);
                misses.fetch_add(contracts.findInstrument(norva::common::SEHK, code) ? 0 : 1);
                lookups.fetch_add(1);
            }
        });
        // All three lists hold the same codes, so a miss can only come from a reader seeing tables
        // that are partly filled.
        contracts.Initialize(hkStocks(kStocks, "second"), false);
        contracts.Initialize(hkStocks(kStocks, "merged"), true);
        // Must come before join(), or the reader would never leave its loop.
        stop.store(true);
        reader.join();
        // Without at least one lookup, zero misses would prove nothing.
        EXPECT_GT(lookups.load(), 0);
        EXPECT_EQ(misses.load(), 0);
        list.clear();
        contracts.getStockList(norva::common::HK, list);
        ASSERT_EQ(list.size(), static_cast<size_t>(kStocks));
        std::set<std::string> distinct;
        for (const auto& base : list) {
            distinct.insert(base->instr_code());
            ASSERT_EQ(base->en_simple_name(), "merged");
        }
        // The size check alone would pass if one code were doubled and another missing; the set
        // rules that out.
        EXPECT_EQ(distinct.size(), static_cast<size_t>(kStocks));
        EXPECT_EQ(contracts.findInstrument(norva::common::SEHK, "31999")->base().en_simple_name(), "merged");
    });
}

// Gives the code hkStocks() assigns to position i, and must follow the same rule.
std::string stockCode(int i)
{
    return std::to_string(100000 + i).substr(1);
}

TEST_F(ContractDataTest, ListsFiledAgainAndAgainKeepOneEntryPerCodeHoldingTheLastRecord)
{
    for (const char* name : {"first", "second", "third"}) {
        m_contracts.Initialize(hkStocks(50, name), true);
    }
    std::vector<InstrBasePtr> list;
    ASSERT_EQ(m_contracts.getStockList(norva::common::HK, list), 0);
    ASSERT_EQ(list.size(), 50u);
    for (size_t i = 0; i < list.size(); ++i) {
        // Refiling keeps each code at its first position: after three loads there are 50 entries,
        // not 150, still in the order of the first load.
        EXPECT_EQ(list[i]->instr_code(), stockCode(static_cast<int>(i)));
        EXPECT_EQ(list[i]->en_simple_name(), "third");
    }
    // A plate list holds the only copy of what it files, so a record filed again is gone at once.
    for (const char* name : {"a", "b", "c"}) {
        auto record = std::make_shared<norva::common::PlateSharedInfo>();
        record->set_zone(norva::common::HK);
        record->set_plate_type(norva::common::ETF);
        // "02800" comes twice within one record as well, so doubles must be caught inside a load
        // and not only between loads. It stays once, in first place.
        for (const char* code : {"02800", "03033", "02800", "02828"}) {
            auto* info = record->add_info();
            info->set_exchange(norva::common::SEHK);
            info->set_instr_code(code);
            info->set_en_simple_name(name);
        }
        m_contracts.InitializePlates({record}, true);
    }
    ASSERT_EQ(m_contracts.getPlateInstruments(norva::common::HK, norva::common::ETF, list), 0);
    EXPECT_EQ(codes(list), (std::vector<std::string>{"02800", "03033", "02828"}));
    for (const auto& base : list) {
        EXPECT_EQ(base->en_simple_name(), "c");
    }
}

TEST_F(ContractDataTest, EmptyFullLoadEmptiesTablesKeepsPlatesAndPublishesUpdated)
{
    auto plate = std::make_shared<norva::common::PlateSharedInfo>();
    plate->set_zone(norva::common::HK);
    plate->set_plate_type(norva::common::ETF);
    plate->add_info()->set_instr_code("02800");
    m_contracts.InitializePlates({plate}, false);
    m_contracts.Initialize(m_instruments, false);
    std::vector<bool> published;
    auto handle = m_contracts.subscribe(recordTypeId<QuoterUpdate>(), "QUpdate", [&](const Record& r) {
        if (auto update = std::dynamic_pointer_cast<QuoterUpdate>(r)) {
            published.push_back(update->isupdate());
        }
    });
    // Drops anything delivered while subscribing, since a load has already taken place, so that
    // only the empty load is counted below.
    published.clear();
    m_contracts.Initialize({}, false);
    EXPECT_EQ(published, (std::vector<bool>{true}));
    std::vector<InstrumentPtr> all;
    EXPECT_EQ(m_contracts.getAllInstruments(all), -1);
    std::vector<InstrumentPtr> masters;
    // An emptied list is reported like one that never existed, with -1 and not with 0 and no
    // entries.
    EXPECT_EQ(m_contracts.getMasterInstruments(kHkfe, kFuture, masters), -1);
    EXPECT_EQ(m_contracts.getMainContractGroup("HKFE_HSImain", masters, "", false), -1);
    std::vector<InstrBasePtr> list;
    EXPECT_EQ(m_contracts.getStockList(1, list), -1);
    // Initialize() leaves the plate lists alone, even when it empties everything else. Stock 02800
    // is in no instrument table, so the answer comes from the plate's own record.
    EXPECT_EQ(m_contracts.getPlateInstruments(norva::common::HK, norva::common::ETF, list), 0);
    EXPECT_EQ(codes(list), (std::vector<std::string>{"02800"}));
    m_contracts.setUpdated(false);
    EXPECT_FALSE(m_contracts.isUpdated());
}

TEST_F(ContractDataTest, SubscriberMayLookInstrumentsUpInsideTheUpdateCallback)
{
    InstrumentPtr seen;
    // The callback needs two things from Initialize(): the tables must be in place before the
    // update is published, or the lookup finds nothing, and no lock that the lookup needs may be
    // held, or the load hangs until the watchdog steps in.
    auto handle = m_contracts.subscribe(recordTypeId<QuoterUpdate>(), "QUpdate", [&](const Record& r) {
        if (r) {
            seen = m_contracts.findInstrumentByKey("HKFE_HSImain");
        }
    });
    test::runWithWatchdog([&] { m_contracts.Initialize(m_instruments, false); }, std::chrono::seconds(20));
    ASSERT_NE(seen, nullptr);
}

// Builds an HK plate record whose members have an exchange and a code but no name, in the order
// given.
std::shared_ptr<norva::common::PlateSharedInfo> plate(int type, std::vector<std::string> members)
{
    auto record = std::make_shared<norva::common::PlateSharedInfo>();
    record->set_zone(norva::common::HK);
    record->set_plate_type(static_cast<norva::common::PlateType>(type));
    for (const auto& code : members) {
        auto* info = record->add_info();
        info->set_exchange(norva::common::SEHK);
        info->set_instr_code(code);
    }
    return record;
}

TEST_F(ContractDataTest, FullPlateLoadReplacesTheListsItNamesAndMergeAddsOnlyNewCodes)
{
    m_contracts.InitializePlates({plate(5, {"02800", "03033"}), plate(8, {"00700"})}, false);
    // Names type 5 only: that list is replaced, so 03033 goes and 02828 comes, while the list of
    // type 8 stays as it was.
    m_contracts.InitializePlates({plate(5, {"02800", "02828"})}, false);
    std::vector<InstrBasePtr> list;
    ASSERT_EQ(m_contracts.getPlateInstruments(norva::common::HK, 5, list), 0);
    EXPECT_EQ(codes(list), (std::vector<std::string>{"02800", "02828"}));
    ASSERT_EQ(m_contracts.getPlateInstruments(norva::common::HK, 8, list), 0);
    EXPECT_EQ(codes(list), (std::vector<std::string>{"00700"}));
    // The merge finds 02828 already listed and appends only 03033, behind the codes that were
    // there.
    m_contracts.InitializePlates({plate(5, {"02828", "03033"})}, true);
    m_contracts.getPlateInstruments(norva::common::HK, 5, list);
    EXPECT_EQ(codes(list), (std::vector<std::string>{"02800", "02828", "03033"}));
    // Two records for one list in a single full load add up: the first replaces the old list and
    // the second joins it. If each replaced the list, only 03033 would be left.
    m_contracts.InitializePlates({plate(5, {"02800"}), plate(5, {"03033"})}, false);
    m_contracts.getPlateInstruments(norva::common::HK, 5, list);
    EXPECT_EQ(codes(list), (std::vector<std::string>{"02800", "03033"}));
    // Nothing was loaded for this zone, nor for type 1 below.
    EXPECT_EQ(m_contracts.getPlateInstruments(norva::common::US, 5, list), -1);
    EXPECT_EQ(m_contracts.getPlateInstruments(norva::common::HK, 1, list), -1);
}

TEST_F(ContractDataTest, PlateMembersListedAsInstrumentsAnswerWithTheirNamedRecords)
{
    // A plate names its members by code only; "00007" is listed, "00999" is not.
    m_contracts.Initialize(hkStocks(10, "named"), false);
    // hkStocks(10) lists 00000 to 00009, so two members have a named record and 00999 falls back
    // to the plate's own, whose name is empty. The plate's order is kept either way.
    m_contracts.InitializePlates({plate(6, {"00007", "00999", "00003"})}, false);
    std::vector<InstrBasePtr> list;
    ASSERT_EQ(m_contracts.getPlateInstruments(norva::common::HK, 6, list), 0);
    EXPECT_EQ(codes(list), (std::vector<std::string>{"00007", "00999", "00003"}));
    EXPECT_EQ(list[0]->en_simple_name(), "named");
    EXPECT_EQ(list[1]->en_simple_name(), "");
    EXPECT_EQ(list[2]->en_simple_name(), "named");
    // A later load of the instruments is what the plate answers with.
    m_contracts.Initialize(hkStocks(10, "renamed"), false);
    // The plate was not loaded again, yet its answer changes, so it must not hold on to the
    // instrument records of the earlier load.
    m_contracts.getPlateInstruments(norva::common::HK, 6, list);
    EXPECT_EQ(list[0]->en_simple_name(), "renamed");
}

}  // namespace
}  // namespace norva::pylon::datacenter
