/*
 * Checks the in-memory user store and the free helpers beside it: typed members, watch lists, bar
 * caches, merged loaded ranges and market rights. Most tests build their own CUserData, store
 * small records through setData, and read them back as lists, levels or notifications, so they
 * share no state. The builder functions put a distinguishing mark into each record (a name, a
 * close price), and the assertions use it to see which copy survived a replacement. Tables of rows
 * drive the range merge and the market key. The last test instead deals with process-wide helpers,
 * which must have been registered before it runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datacenter/data_center_helpers.h"
#include "datacenter/user_data/user_data.h"
#include "test_support.h"

namespace norva::pylon::datacenter {
namespace {

// The name is free for a test to use as a version mark: storing "AAPL" again with the name "*"
// makes the newer record recognisable.
std::shared_ptr<CCustomCode> watchEntry(int exchange, const std::string& code, const std::string& name = "")
{
    auto entry = std::make_shared<CCustomCode>();
    entry->set_exchange(exchange);
    entry->set_instr_code(code);
    entry->set_name(name);
    return entry;
}

// Code and name are joined, so the second version of an entry reads "AAPL*" and one comparison
// checks both order and content. A null record or one of another type becomes "?" and keeps its
// position, so the list length stays comparable.
std::vector<std::string> names(const std::vector<Record>& list)
{
    std::vector<std::string> out;
    for (const auto& record : list) {
        auto entry = std::dynamic_pointer_cast<CCustomCode>(record);
        out.push_back(entry ? entry->instr_code() + entry->name() : std::string("?"));
    }
    return out;
}

int watchType()
{
    return recordTypeId<CCustomCode>();
}

TEST(UserDataTest, TypedMembersStartEmptyAndKeepWhatIsSet)
{
    CUserData user(3000);
    EXPECT_EQ(user.getLoginToken(), nullptr);
    EXPECT_EQ(user.getAccountInfo(), nullptr);
    // -1 means that no count was ever set. It differs from 0, which the rights tests below treat
    // as a real count.
    EXPECT_EQ(user.getHKLevel1Count(), -1);
    EXPECT_FALSE(user.isNewDeviceAccess());
    auto token = std::make_shared<CUserBaseInfo>();
    user.setLoginToken(token);
    user.setHKLevel1Count(5);
    user.setNewDeviceAccess(true);
    EXPECT_EQ(user.getLoginToken(), token);
    EXPECT_EQ(user.getHKLevel1Count(), 5);
    EXPECT_TRUE(user.isNewDeviceAccess());
    // The update works on a copy: the callback's change lands in the returned record, which
    // becomes the stored one, while the token handed in earlier keeps its empty access token. Code
    // holding the old pointer therefore never sees it change.
    auto refreshed = user.updateLoginToken([](CUserBaseInfo& info) { info.set_access_token("t2"); });
    EXPECT_EQ(token->access_token(), "");
    EXPECT_EQ(user.getLoginToken(), refreshed);
}

TEST(UserDataTest, WatchListKeepsStoringOrderAndReplacesAnEntryInPlace)
{
    CUserData user(3000);
    user.setData(watchType(), "SEHK_00700", watchEntry(15, "00700"));
    user.setData(watchType(), "NASDAQ_AAPL", watchEntry(36, "AAPL"));
    user.setData(watchType(), "HKFE_HSImain", watchEntry(16, "HSImain"));
    // Same key as the second entry, so the new record takes over the middle place; the list stays
    // at three entries instead of growing to four.
    user.setData(watchType(), "NASDAQ_AAPL", watchEntry(36, "AAPL", "*"));
    EXPECT_EQ(names(user.getDataList(watchType())), (std::vector<std::string>{"00700", "AAPL*", "HSImain"}));
    EXPECT_EQ(user.getDataMap(watchType()).size(), 3u);
}

TEST(UserDataTest, AnEntryStoredFirstGoesOnTopUnlessTheListHoldsIt)
{
    CUserData user(3000);
    std::vector<std::string> told;
    // The empty key subscribes to the records of this type under whatever key they are stored.
    auto handle = user.subscribe(watchType(), "", [&](const Record& record) {
        told.push_back(std::dynamic_pointer_cast<CCustomCode>(record)->instr_code());
    });
    user.setData(watchType(), "SEHK_00700", watchEntry(15, "00700"));
    user.setData(watchType(), "NASDAQ_AAPL", watchEntry(36, "AAPL"));
    user.setDataFirst(watchType(), "COMEX_GCmain", watchEntry(11, "GCmain"));
    // This key is already listed, so the record is replaced where it stands and does not move to
    // the top. The new keys before and after it do go on top, the latest one first.
    user.setDataFirst(watchType(), "NASDAQ_AAPL", watchEntry(36, "AAPL", "*"));
    user.setDataFirst(watchType(), "SEHK_00005", watchEntry(15, "00005"));
    EXPECT_EQ(names(user.getDataList(watchType())), (std::vector<std::string>{"00005", "GCmain", "00700", "AAPL*"}));
    EXPECT_EQ(user.getDataMap(watchType()).size(), 4u);
    // A replacement is announced like a new entry, so AAPL appears twice. The order here is that
    // of the calls, not that of the list.
    EXPECT_EQ(told, (std::vector<std::string>{"00700", "AAPL", "GCmain", "AAPL", "00005"}));
    // Then removed and stored again as any entry.
    user.removeData(watchType(), "COMEX_GCmain", nullptr);
    user.setData(watchType(), "COMEX_GCmain", watchEntry(11, "GCmain"));
    // Removal also forgets the place on top: stored again with setData, GCmain goes to the end.
    EXPECT_EQ(names(user.getDataList(watchType())), (std::vector<std::string>{"00005", "00700", "AAPL*", "GCmain"}));
}

TEST(UserDataTest, WatchListRemoveAndClearTouchOrderAndStoreAndCallNobody)
{
    CUserData user(3000);
    int calls = 0;
    user.setData(watchType(), "SEHK_00700", watchEntry(15, "00700"));
    user.setData(watchType(), "NASDAQ_AAPL", watchEntry(36, "AAPL"));
    // Subscribed after the two stores, so that the counter can only rise through the removal or
    // the clearing.
    auto handle = user.subscribe(watchType(), "", [&](const Record&) { ++calls; });
    user.removeData(watchType(), "SEHK_00700", nullptr);
    EXPECT_EQ(names(user.getDataList(watchType())), (std::vector<std::string>{"AAPL"}));
    EXPECT_EQ(user.getData(watchType(), "SEHK_00700"), nullptr);
    user.clearData(watchType());
    EXPECT_TRUE(user.getDataList(watchType()).empty());
    EXPECT_TRUE(user.getDataMap(watchType()).empty());
    EXPECT_EQ(calls, 0);
}

TEST(UserDataTest, WatchListCopyOnWriteKeepsItsPlace)
{
    CUserData user(3000);
    user.setData(watchType(), "SEHK_00700", watchEntry(15, "00700"));
    user.setData(watchType(), "NASDAQ_AAPL", watchEntry(36, "AAPL"));
    user.updateDataAs<CCustomCode>("SEHK_00700", [](CCustomCode& code) { code.set_deleted(true); });
    auto list = user.getDataList(watchType());
    // Stops the test here when the size is wrong, because list[0] is read next.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<CCustomCode>(list[0])->deleted());
}

// The key places a bar within its cache, the period selects which bars a read returns, and the
// close serves as a mark to tell two bars with the same key apart.
std::shared_ptr<norva::quote::KlineData> bar(std::uint64_t key, int period, std::int64_t close = 0)
{
    auto record = std::make_shared<norva::quote::KlineData>();
    record->set_klinekey(key);
    record->set_peroid_type(static_cast<norva::quote::KLinePeriodType>(period));
    record->set_close(close);
    return record;
}

TEST(UserDataTest, WatchListEntriesAreMatchedByTheKeyTheyWereStoredUnder)
{
    CUserData user(3000);
    // Stored under a key that is not the one the record itself would give.
    for (const char* name : {"a", "b", "c"}) {
        user.setData(watchType(), "group1/00700", watchEntry(15, "00700", name));
    }
    // Same exchange and code as the entry above but another storing key, so it is a second entry.
    // Matching by the record's own fields would have merged the two and left one.
    user.setData(watchType(), "SEHK_00700", watchEntry(15, "00700", "d"));
    EXPECT_EQ(names(user.getDataList(watchType())), (std::vector<std::string>{"00700c", "00700d"}));
    user.removeData(watchType(), "group1/00700", nullptr);
    EXPECT_EQ(names(user.getDataList(watchType())), (std::vector<std::string>{"00700d"}));
}

TEST(UserDataTest, FiftyThousandBarsOldestFirstAreCachedInOrderWithLateAndRepeatedBars)
{
    constexpr std::uint64_t kBars = 50000;
    CUserData user(3000);
    const int type = recordTypeId<norva::quote::KlineData>();
    for (std::uint64_t key = 1; key <= kBars; ++key) {
        // Keys run from 60 to 3,000,000 in steps of 60, which leaves room below the first one for
        // the late bar with key 30.
        user.setData(type, "HK_00700", bar(key * 60, 1, static_cast<std::int64_t>(key)));
    }
    user.setData(type, "HK_00700", bar(30, 1, -1));          // late: before every cached bar
    user.setData(type, "HK_00700", bar(25000 * 60, 1, -2));  // repeated: replaces its bar
    std::vector<std::shared_ptr<norva::quote::KlineData>> cached;
    user.getKlineData(type, "HK_00700", 1, cached);
    // The late bar adds one and the repeated bar adds none.
    ASSERT_EQ(cached.size(), kBars + 1);
    EXPECT_EQ(cached.front()->close(), -1);
    // The late bar sits at index 0 and shifts the others by one, so the bar with key n * 60 is
    // found at index n.
    EXPECT_EQ(cached[25000]->close(), -2);
    // Strictly rising keys prove both the order and the absence of duplicates. ASSERT ends the
    // test at the first bad pair instead of reporting thousands.
    for (size_t i = 1; i < cached.size(); ++i) {
        ASSERT_LT(cached[i - 1]->klinekey(), cached[i]->klinekey()) << "position " << i;
    }
}

TEST(UserDataTest, KlineCacheIsSortedByKeyReplacesEqualKeysAndIsNotPublished)
{
    CUserData user(3000);
    const int type = recordTypeId<norva::quote::KlineData>();
    int calls = 0;
    auto handle = user.subscribe(type, "", [&](const Record&) { ++calls; });
    user.setData(type, "HKFE_HSI", bar(3, 1));
    user.setData(type, "HKFE_HSI", bar(1, 1));
    user.setData(type, "HKFE_HSI", bar(2, 1));
    auto replacement = bar(2, 1, 99);
    user.setData(type, "HKFE_HSI", replacement);
    std::vector<KlinePtr> out;
    user.getKlineData(type, "HKFE_HSI", 1, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]->klinekey(), 1u);
    // Compares pointers: the cache hands out the very record that was stored last under key 2.
    EXPECT_EQ(out[1], replacement);
    EXPECT_EQ(out[2]->klinekey(), 3u);
    std::vector<KlinePtr> other;
    // Neither another period nor another record type under the same key may see these bars.
    user.getKlineData(type, "HKFE_HSI", 2, other);
    user.getKlineData(recordTypeId<norva::quote::KlineDataMin>(), "HKFE_HSI", 1, other);
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(calls, 0);
}

TEST(UserDataTest, MinuteBarsAreCachedThenPublishedAndClearedPerKey)
{
    CUserData user(3000);
    const int type = recordTypeId<norva::quote::KlineDataMin>();
    std::vector<size_t> cachedWhenCalled;
    // Reads the cache from inside the callback, which shows that the bar is already cached when
    // subscribers are called. Publishing must therefore allow a subscriber to call back into the
    // store.
    auto byKey = user.subscribe(type, "k", [&](const Record& r) {
        if (r) {
            std::vector<KlineMinPtr> now;
            user.getKlineDataMin(type, "k", now);
            cachedWhenCalled.push_back(now.size());
        }
    });
    auto all = user.subscribe(type, "", [&](const Record& r) { cachedWhenCalled.push_back(r ? 100 : 0); });
    auto late = std::make_shared<norva::quote::KlineDataMin>();
    late->set_update_date_time(20);
    auto early = std::make_shared<norva::quote::KlineDataMin>();
    early->set_update_date_time(10);
    user.setData(type, "k", late);
    user.setData(type, "k", early);
    // Each store calls the subscriber of the key first and then the one for all keys, which pushes
    // 100. The cache holds one bar at the first store and two at the second.
    EXPECT_EQ(cachedWhenCalled, (std::vector<size_t>{1, 100, 2, 100}));
    std::vector<KlineMinPtr> out;
    user.getKlineDataMin(type, "k", out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], early);
    user.clearKlineDataMin(type, "k");
    // The vector still holds the two bars of the earlier read, so it is emptied to show what the
    // read after clearing delivers.
    out.clear();
    user.getKlineDataMin(type, "k", out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(user.getData(type, "k"), nullptr);
}

// One merge case: the ranges before, the range merged in and the ranges expected. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct MergeRow
{
    const char* m_name;
    std::vector<KlineRange> m_before;
    KlineRange m_range;
    std::vector<KlineRange> m_after;
};

class MergeRangeTest : public ::testing::TestWithParam<MergeRow>
{
};

TEST_P(MergeRangeTest, MergesIntoSortedDisjointRanges)
{
    // A copy, because the merge edits the list in place and the parameter is const.
    auto list = GetParam().m_before;
    mergeKlineFinishTimePair(list, GetParam().m_range);
    EXPECT_EQ(list, GetParam().m_after);
}

const std::vector<KlineRange> kBase{{-100, -1}, {10, 20}};

// A shared end point is enough to join: {20, 30} extends {10, 20} to {10, 30}, and {20, 40}
// bridges {10, 20} and {40, 50} into {10, 50}. {1, 5} shares no point with its neighbours and
// stays a range of its own, inserted in order.
INSTANTIATE_TEST_SUITE_P(
    Rows, MergeRangeTest,
    ::testing::Values(
        MergeRow{"ExtendsAtTheEnd", kBase, {20, 30}, {{-100, -1}, {10, 30}}},
        MergeRow{"OverlapsTheEnd", kBase, {15, 25}, {{-100, -1}, {10, 25}}},
        MergeRow{"TouchesTheStart", kBase, {5, 10}, {{-100, -1}, {5, 20}}},
        MergeRow{"Inside", kBase, {12, 18}, kBase},
        MergeRow{"Before", kBase, {1, 5}, {{-100, -1}, {1, 5}, {10, 20}}},
        MergeRow{"After", kBase, {30, 40}, {{-100, -1}, {10, 20}, {30, 40}}},
        MergeRow{"JoinsTwoRanges", {{-100, -1}, {10, 20}, {40, 50}}, {20, 40}, {{-100, -1}, {10, 50}}},
        MergeRow{"IntoEmpty", {}, {3, 4}, {{3, 4}}}),
    [](const auto& info) { return std::string(info.param.m_name); });

TEST(UserDataTest, LoadedRangesStartWithTheHeadRangeAndAnswerTheCoveredStart)
{
    CUserData user(3000);
    user.updateKlineFinishTimePair("k", 1, {10, 20});
    // Merges with the first range into {10, 25}. Asking for a time inside it, both ends included,
    // answers 10; a time outside, such as 26, comes back unchanged.
    user.updateKlineFinishTimePair("k", 1, {15, 25});
    EXPECT_EQ(user.getKlineFinishStart("k", 1, 10), 10);
    EXPECT_EQ(user.getKlineFinishStart("k", 1, 15), 10);
    EXPECT_EQ(user.getKlineFinishStart("k", 1, 25), 10);
    EXPECT_EQ(user.getKlineFinishStart("k", 1, 26), 26);
    // Ranges are kept per key and per period, so neither period 2 nor another key sees those of
    // period 1.
    EXPECT_EQ(user.getKlineFinishStart("k", 2, 15), 15);
    EXPECT_EQ(user.getKlineFinishStart("other", 1, 15), 15);
    user.updateKlineFinishTimePair("k", 2, {1, 2});
    EXPECT_EQ(user.getKlineFinishStart("k", 2, 2), 1);
}

// With a negative product the stock part is never touched, because calling mutable_stock() would
// already create it in the record.
std::shared_ptr<norva::common::InstrumentInfo> instrument(int exchange, int category, int stockProduct = -1)
{
    auto record = std::make_shared<norva::common::InstrumentInfo>();
    record->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    record->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(category));
    if (stockProduct >= 0) {
        record->mutable_stock()->set_producttype(static_cast<norva::common::ProductType>(stockProduct));
    }
    return record;
}

struct MarketKeyRow
{
    const char* m_name;
    int m_exchange;
    int m_category;
    const char* m_key;
};

class MarketKeyTest : public ::testing::TestWithParam<MarketKeyRow>
{
};

TEST_P(MarketKeyTest, KeyOfCategoryAndExchange)
{
    EXPECT_EQ(CUserData::getMarketTypeKey(instrument(GetParam().m_exchange, GetParam().m_category)),
              GetParam().m_key);
}

// Category and exchange decide together: category 4 gives a key on exchange 16 but none on 15,
// while categories 1 and 8 on exchange 15 share one. An empty key means that the pair belongs to
// no market.
INSTANTIATE_TEST_SUITE_P(Rows, MarketKeyTest,
                         ::testing::Values(MarketKeyRow{"HkStock", 15, 1, "HK_STOCK"},
                                           MarketKeyRow{"HkIndex", 15, 8, "HK_STOCK"},
                                           MarketKeyRow{"UsStockOnIex", 38, 1, "US_STOCK"},
                                           MarketKeyRow{"HkFuture", 16, 2, "HK_FUTURES"},
                                           MarketKeyRow{"SgxFuture", 14, 2, "SINGAPORE_FUTURES"},
                                           MarketKeyRow{"CmeFuture", 13, 2, "CHICAGO_FUTURES"},
                                           MarketKeyRow{"HkfeOption", 16, 4, "HK_FUTURES"},
                                           MarketKeyRow{"SehkOption", 15, 4, ""},
                                           MarketKeyRow{"SehkFuture", 15, 2, ""}),
                         [](const auto& info) { return std::string(info.param.m_name); });

// Each pair is a market type and the kind of right held for it. The record is stored whole under
// the key, so a second call with the same key replaces the earlier rights and does not add to
// them.
void storeRights(CUserData& user, const std::string& key,
                 std::vector<std::pair<std::string, std::string>> rights)
{
    auto market = std::make_shared<CMarket>();
    market->set_market(key);
    for (const auto& right : rights) {
        auto* item = market->add_rights();
        item->set_markettype(right.first);
        item->set_type(right.second);
    }
    user.setData(recordTypeId<CMarket>(), key, market);
}

TEST(UserDataTest, MarketRightsFromTheSubOrOldSubRecord)
{
    CUserData user(3000);
    EXPECT_FALSE(user.hasMarketRight(nullptr, false));
    // Nothing is stored yet, so this product and the instrument in the next check are granted
    // without any rights record; the plain one after them is not.
    EXPECT_TRUE(user.hasMarketRight(instrument(15, 1, 28), false));
    EXPECT_TRUE(user.hasMarketRight(instrument(39, 3), false));
    EXPECT_FALSE(user.hasMarketRight(instrument(36, 1), false));
    storeRights(user, "sub", {{"US_STOCK", "DELAYED"}});
    EXPECT_FALSE(user.hasMarketRight(instrument(36, 1), false));
    // A market may be listed more than once. The REAL entry counts although another entry for the
    // same market comes before it.
    storeRights(user, "sub", {{"US_STOCK", "BMP"}, {"US_STOCK", "REAL"}});
    EXPECT_TRUE(user.hasMarketRight(instrument(36, 1), false));
    // The flag selects the "oldSub" record, which does not exist yet; rights under "sub" do not
    // stand in for it.
    EXPECT_FALSE(user.hasMarketRight(instrument(36, 1), true));
    storeRights(user, "oldSub", {{"HK_FUTURES", "REAL"}});
    EXPECT_TRUE(user.hasMarketTypeRight("HK_FUTURES", true));
    EXPECT_EQ(user.getMarketTypeRightLevel("HK_FUTURES", true), 2);
    EXPECT_EQ(user.getMarketTypeRightLevel("HK_STOCK", false), 0);
    // A count of 0 already lifts the level from 0 to 1: what matters is that it is no longer -1,
    // not how large it is.
    user.setHKLevel1Count(0);
    EXPECT_EQ(user.getMarketTypeRightLevel("HK_STOCK", false), 1);
}

TEST(UserDataTest, LevelOneCountsHkStocksAndOnlyTheQuoteLevelCountsHkIndexes)
{
    CUserData user(3000);
    auto stock = instrument(15, 1);
    auto index = instrument(15, 8);
    EXPECT_EQ(user.getMarketRightLevel(stock, false), 0);
    user.setHKLevel1Count(0);
    EXPECT_EQ(user.getMarketRightLevel(stock, false), 1);
    EXPECT_EQ(user.getMarketRightLevel(index, false), 0);
    EXPECT_EQ(user.getQuoteRightLevel(index), 1);
    EXPECT_EQ(user.getQuoteRightLevel(instrument(36, 1)), 0);
    // A REAL right gives level 2 and outranks the level 1 that comes from the count, for the stock
    // and for the index alike.
    storeRights(user, "sub", {{"HK_STOCK", "REAL"}});
    EXPECT_EQ(user.getMarketRightLevel(stock, false), 2);
    EXPECT_EQ(user.getQuoteRightLevel(index), 2);
}

TEST(DataCenterHelpersTest, RegistrationIsOnceOnlyAndTheFirstHelpersStay)
{
    DataCenterHelpers late;
    // These helpers answer differently from what is expected below, so a replacement would show up
    // in the date or in the stock check.
    late.m_fnToday = [] { return QDate(2000, 1, 1); };
    late.m_fnIsHkStock = [](int, int, bool) { return false; };
    EXPECT_FALSE(setDataCenterHelpers(std::move(late)));
    EXPECT_EQ(dataCenterToday(), QDate(test::kTodayYear, test::kTodayMonth, test::kTodayDay));
    EXPECT_TRUE(dataCenterIsHkStock(15, 1, false));
}

}  // namespace
}  // namespace norva::pylon::datacenter
