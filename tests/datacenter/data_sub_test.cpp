/*
 * Pins down how a CDataSub files records by type id and key and which subscribers it calls, in
 * what order. Most tests build a fresh store, subscribe with a Journal or a counting lambda, keep
 * the returned handle so that the subscription lives, publish with setData and compare what was
 * recorded. Delivery is over by the time setData or subscribe returns, so results are checked at
 * once, without waiting. The later tests cover replacing a whole type, ordered reads, updating
 * through a copy and the ordering of keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_msg_def.pb.h"
#include "datacenter/data_sub.h"
#include "quote_msg_def.pb.h"
#include "test_support.h"

namespace norva::pylon::datacenter {
namespace {

std::shared_ptr<CMarket> market(const std::string& name)
{
    auto record = std::make_shared<CMarket>();
    record->set_market(name);
    return record;
}

int marketType()
{
    return recordTypeId<CMarket>();
}

// Records each call as "<tag>:<market or empty>".
struct Journal
{
    std::vector<std::string> m_lines;
    // The callback holds a pointer to this Journal, so the Journal must stay where it is and
    // outlive the subscriptions. The tests declare it before the handles, which are therefore
    // destroyed first.
    RecordCallback callback(const std::string& tag)
    {
        return [this, tag](const Record& record) {
            // The cast gives null for an empty record and for a record of another message type
            // alike, so both are logged as "-".
            auto value = std::dynamic_pointer_cast<CMarket>(record);
            m_lines.push_back(tag + ":" + (value ? value->market() : std::string("-")));
        };
    }
};

TEST(DataSubTest, KeySubscribersAreCalledBeforeEveryKeySubscribersInSubscriptionOrder)
{
    CDataSub store;
    Journal journal;
    // Subscribed first but expected last: this tells the rule "exact key before every key" apart
    // from plain subscription order.
    auto all = store.subscribe(marketType(), "", journal.callback("all"));
    auto first = store.subscribe(marketType(), "sub", journal.callback("first"));
    auto second = store.subscribe(marketType(), "sub", journal.callback("second"));
    auto other = store.subscribe(marketType(), "history", journal.callback("other"));
    store.setData(marketType(), "sub", market("a"));
    EXPECT_EQ(journal.m_lines, (std::vector<std::string>{"first:a", "second:a", "all:a"}));
}

TEST(DataSubTest, SubscriberOfKeyAndOfEveryKeyIsCalledTwiceAndEmptyKeyOnce)
{
    CDataSub store;
    Journal journal;
    auto cb = journal.callback("x");
    // Setting "sub" matches both subscriptions and logs "x:a" twice. Setting the empty key matches
    // only the second and logs "x:b" once, although the empty key is both its own key and the sign
    // for every key.
    auto byKey = store.subscribe(marketType(), "sub", cb);
    auto all = store.subscribe(marketType(), "", cb);
    store.setData(marketType(), "sub", market("a"));
    store.setData(marketType(), "", market("b"));
    EXPECT_EQ(journal.m_lines, (std::vector<std::string>{"x:a", "x:a", "x:b"}));
}

TEST(DataSubTest, SubscribeReplaysStoredRecordToEveryoneOfThatKeyBeforeReturning)
{
    CDataSub store;
    Journal journal;
    auto old = store.subscribe(marketType(), "sub", journal.callback("old"));
    auto all = store.subscribe(marketType(), "", journal.callback("all"));
    store.setData(marketType(), "sub", market("a"));
    // Drops the "old:a" and "all:a" lines of the first publication, so that only the replay is
    // compared.
    journal.m_lines.clear();
    // A replay is a full round for the key, not a private call to the newcomer. Subscribers that
    // already had the record get it again and have to cope with repeats.
    auto late = store.subscribe(marketType(), "sub", journal.callback("new"));
    EXPECT_EQ(journal.m_lines, (std::vector<std::string>{"old:a", "new:a", "all:a"}));
}

TEST(DataSubTest, EmptyKeySubscriptionReplaysOnlyARecordStoredUnderTheEmptyKey)
{
    CDataSub store;
    Journal journal;
    store.setData(marketType(), "sub", market("a"));
    auto all = store.subscribe(marketType(), "", journal.callback("all"));
    // For replay the empty key is looked up literally, so the record under "sub" is not found,
    // even though this subscription would hear later changes to "sub".
    EXPECT_TRUE(journal.m_lines.empty());
    store.setData(marketType(), "", market("e"));
    journal.m_lines.clear();
    auto again = store.subscribe(marketType(), "", journal.callback("again"));
    EXPECT_EQ(journal.m_lines, (std::vector<std::string>{"all:e", "again:e"}));
}

TEST(DataSubTest, StoredEmptyPointerIsReplayed)
{
    CDataSub store;
    Journal journal;
    // A stored null is an entry, unlike a key that was never set, so the subscription below is
    // called once with an empty record.
    store.setData(marketType(), "sub", nullptr);
    auto handle = store.subscribe(marketType(), "sub", journal.callback("s"));
    EXPECT_EQ(journal.m_lines, (std::vector<std::string>{"s:-"}));
}

TEST(DataSubTest, TradeTickIsNeverReplayed)
{
    CDataSub store;
    int calls = 0;
    const int tickType = recordTypeId<norva::quote::TradeTick>();
    store.setData(tickType, "HKFE_HSI2701", std::make_shared<norva::quote::TradeTick>());
    auto handle = store.subscribe(tickType, "HKFE_HSI2701", [&](const Record&) { ++calls; });
    EXPECT_EQ(calls, 0);
    // The tick was stored all the same, so it is the replay that is left out for this type, not
    // the storing.
    EXPECT_NE(store.getData(tickType, "HKFE_HSI2701"), nullptr);
}

TEST(DataSubTest, KlineDataIsNeitherStoredNorPublishedByThePlainStore)
{
    CDataSub store;
    int calls = 0;
    const int type = recordTypeId<norva::quote::KlineData>();
    auto key = store.subscribe(type, "k", [&](const Record&) { ++calls; });
    auto all = store.subscribe(type, "", [&](const Record&) { ++calls; });
    store.setData(type, "k", std::make_shared<norva::quote::KlineData>());
    // Neither the exact-key nor the every-key subscriber hears of the bar, and the read below
    // finds nothing.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(store.getData(type, "k"), nullptr);
}

TEST(DataSubTest, KlineDataMinIsPublishedButNotStored)
{
    CDataSub store;
    int calls = 0;
    const int type = recordTypeId<norva::quote::KlineDataMin>();
    auto key = store.subscribe(type, "k", [&](const Record&) { ++calls; });
    auto all = store.subscribe(type, "", [&](const Record&) { ++calls; });
    store.setData(type, "k", std::make_shared<norva::quote::KlineDataMin>());
    // One call for the exact key and one for the every-key subscription.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(store.getData(type, "k"), nullptr);
}

TEST(DataSubTest, HandleDestroyedInsideItsOwnCallbackEndsTheSubscription)
{
    CDataSub store;
    int calls = 0;
    // Declared before subscribing so that the lambda can capture it by reference. Nothing is
    // stored under "sub" yet, so no replay can run the callback before the handle is assigned.
    RecordHandle handle;
    handle = store.subscribe(marketType(), "sub", [&](const Record&) {
        ++calls;
        // Ends the subscription while its own callback is still running. The store has to survive
        // this, and the second setData then finds nobody, which leaves the count at 1.
        handle.reset();
    });
    store.setData(marketType(), "sub", market("a"));
    store.setData(marketType(), "sub", market("b"));
    EXPECT_EQ(calls, 1);
}

TEST(DataSubTest, SubscriptionMadeDuringARoundIsNotCalledInThatRound)
{
    CDataSub store;
    Journal journal;
    std::vector<RecordHandle> made;
    auto first = store.subscribe(marketType(), "sub", [&](const Record& record) {
        // Makes the nested subscription once at most, and not for an empty record.
        if (!record || made.size() > 0) {
            return;
        }
        // The handle goes into an outer vector because a local one would end the subscription when
        // the callback returns. Nothing is stored under "history", so there is no replay; a
        // "nested" line would otherwise come before "first".
        made.push_back(store.subscribe(marketType(), "history", journal.callback("nested")));
        journal.m_lines.push_back("first");
    });
    auto later = store.subscribe(marketType(), "sub", journal.callback("later"));
    store.setData(marketType(), "sub", market("a"));
    EXPECT_EQ(journal.m_lines, (std::vector<std::string>{"first", "later:a"}));
}

TEST(DataSubTest, SubscriptionEndedBeforeItsTurnIsSkipped)
{
    CDataSub store;
    Journal journal;
    RecordHandle second;
    // The lambda captures the handle while it is still empty; the next line fills it before
    // anything is published. As "first" runs first, it ends "second" in the middle of the round,
    // so the store must check each subscription when its turn comes and not only when the round
    // starts.
    auto first = store.subscribe(marketType(), "sub", [&](const Record&) { second.reset(); });
    second = store.subscribe(marketType(), "sub", journal.callback("second"));
    store.setData(marketType(), "sub", market("a"));
    EXPECT_TRUE(journal.m_lines.empty());
}

TEST(DataSubTest, CallbackMayWriteAndSubscribeAgainWithoutDeadlock)
{
    CDataSub store;
    Journal journal;
    std::vector<RecordHandle> handles;
    auto writer = store.subscribe(marketType(), "sub", [&](const Record& record) {
        auto value = std::dynamic_pointer_cast<CMarket>(record);
        if (value && value->market() == "a") {
            // Writing and subscribing from inside a callback re-enter the store, which would hang
            // if it held a plain mutex while calling out. Both use "history", so this callback is
            // not entered again.
            store.setData(marketType(), "history", market("h"));
            // The record was set before this subscription existed, so the single "replayed:h" line
            // comes from the replay.
            handles.push_back(store.subscribe(marketType(), "history", journal.callback("replayed")));
        }
    });
    store.setData(marketType(), "sub", market("a"));
    EXPECT_EQ(journal.m_lines, (std::vector<std::string>{"replayed:h"}));
}

TEST(DataSubTest, DroppedHandleGetsTheReplayAndNothingAfter)
{
    CDataSub store;
    int calls = 0;
    store.setData(marketType(), "sub", market("a"));
    // The returned handle is a temporary that dies at the end of this statement. The replay of "a"
    // has already happened inside subscribe, and the later "b" reaches nobody, so the count is 1.
    store.subscribe(marketType(), "sub", [&](const Record&) { ++calls; });
    store.setData(marketType(), "sub", market("b"));
    EXPECT_EQ(calls, 1);
}

TEST(DataSubTest, SameCallbackSubscribedTwiceIsCalledTwice)
{
    CDataSub store;
    int calls = 0;
    RecordCallback cb = [&](const Record&) { ++calls; };
    // Each subscribe call makes a subscription of its own; equal callbacks are not merged.
    auto a = store.subscribe(marketType(), "sub", cb);
    auto b = store.subscribe(marketType(), "sub", cb);
    store.setData(marketType(), "sub", market("a"));
    EXPECT_EQ(calls, 2);
}

TEST(DataSubTest, HandleOutlivingItsStoreIsHarmless)
{
    RecordHandle handle;
    {
        // The store dies at the end of this inner block while the handle lives on, so the reset
        // below must not reach into the dead store.
        CDataSub store;
        handle = store.subscribe(marketType(), "sub", [](const Record&) {});
    }
    handle.reset();
    SUCCEED();
}

TEST(DataSubTest, RemoveAndClearCallNobodyAndLaterSubscribeReplaysNothing)
{
    CDataSub store;
    int calls = 0;
    store.setData(marketType(), "sub", market("a"));
    store.setData(marketType(), "history", market("h"));
    auto all = store.subscribe(marketType(), "", [&](const Record&) { ++calls; });
    store.removeData(marketType(), "sub", nullptr);
    EXPECT_EQ(store.getData(marketType(), "sub"), nullptr);
    // "history" is still stored here, but only the subscribed key counts for replay, and "sub" has
    // just been removed.
    auto again = store.subscribe(marketType(), "sub", [&](const Record&) { ++calls; });
    store.clearData(marketType());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(store.getDataList(marketType()).empty());
}

// A whole answer: what it lists is set, a stored record it no longer lists leaves the store and
// only its gone copy is told (none when the copy is none); other types stay as they were.
TEST(DataSubTest, ReplaceDataKeepsWhatTheAnswerListsAndTellsTheRestGone)
{
    // One row: the keys stored beforehand, the keys the answer lists, whether a gone copy is
    // supplied, the expected calls as "<key>:<market>" in order, and the keys expected to remain.
    struct Case
    {
        const char* name;
        std::vector<std::string> stored;
        std::vector<std::string> listed;
        bool tellGone;
        std::vector<std::string> told;
        std::vector<std::string> kept;
    };
    // In the first row 600 and 601 are listed again and told first; 80002 is not listed, so it
    // leaves the store and is told last, as "gone 80002".
    const std::vector<Case> cases = {
        {"one gone", {"600", "601", "80002"}, {"600", "601"}, true,
         {"600:600", "601:601", "80002:gone 80002"}, {"600", "601"}},
        {"all gone", {"600", "601"}, {}, true, {"600:gone 600", "601:gone 601"}, {}},
        {"gone untold", {"600", "601"}, {"601"}, false, {"601:601"}, {"601"}},
        {"new and listed", {"600"}, {"600", "700"}, true, {"600:600", "700:700"}, {"600", "700"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDataSub store;
        for (const auto& key : c.stored) {
            store.setData(marketType(), key, market(key));
        }
        // Filed under a key that the first row removes, so a replacement that matched on the key
        // alone would lose this record and fail the last check.
        store.setData(recordTypeId<CUserBaseInfo>(), "80002", std::make_shared<CUserBaseInfo>());
        std::vector<std::string> told;
        // Subscribed after the storing; nothing is held under the empty key, so there is no replay
        // and "told" starts out empty.
        auto all = store.subscribeKeyed(marketType(), "", [&](const tradecommon::IDataKey& key, const Record& record) {
            const auto value = std::dynamic_pointer_cast<CMarket>(record);
            told.push_back(key.m_strKey + ":" + (value ? value->market() : std::string("-")));
        });
        std::vector<std::pair<std::string, Record>> listed;
        for (const auto& key : c.listed) {
            listed.emplace_back(key, market(key));
        }
        store.replaceData(marketType(), listed, [&](const Record& record) -> Record {
            // Builds a new record from the held one instead of changing it. Returning null makes
            // the record leave without a call, as in the "gone untold" row.
            const auto held = std::dynamic_pointer_cast<CMarket>(record);
            return c.tellGone && held ? market("gone " + held->market()) : nullptr;
        });
        EXPECT_EQ(told, c.told);
        std::vector<std::string> kept;
        for (const auto& [key, record] : store.getDataMap(marketType())) {
            kept.push_back(key);
        }
        EXPECT_EQ(kept, c.kept);
        EXPECT_TRUE(store.getData(recordTypeId<CUserBaseInfo>(), "80002")) << "another type";
    }
}

TEST(DataSubTest, ListsAndMapsAreInAscendingKeyOrderAndDownCastsAreChecked)
{
    CDataSub store;
    store.setData(marketType(), "b", market("b"));
    store.setData(marketType(), "a", market("a"));
    // Files an account under the market type id, which the store accepts without comparing the
    // two. The typed reads then give null for it.
    store.setData(marketType(), "c", std::make_shared<CAccountInfo>());
    auto list = store.getDataListAs<CMarket>(marketType());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->market(), "a");
    EXPECT_EQ(list[1]->market(), "b");
    // A failed cast keeps its place in the list, so the size still matches the number of keys and
    // callers must check each element.
    EXPECT_EQ(list[2], nullptr);
    auto map = store.getDataMap(marketType());
    std::vector<std::string> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(store.getDataAs<CMarket>(marketType(), "c"), nullptr);
    EXPECT_EQ(store.getDataAs<CMarket>(marketType(), "a")->market(), "a");
    EXPECT_TRUE(store.getDataMap(12345).empty());
}

TEST(DataSubTest, PrintTestTableCallsEverySubscriberWithAnEmptyRecord)
{
    CDataSub store;
    std::vector<bool> seenEmpty;
    auto a =
        store.subscribe(marketType(), "sub", [&](const Record& r) { seenEmpty.push_back(r == nullptr); });
    auto b = store.subscribe(marketType(), "", [&](const Record& r) { seenEmpty.push_back(r == nullptr); });
    // An empty std::function throws std::bad_function_call when called, so the store has to pass
    // over this subscription.
    auto none = store.subscribe(marketType(), "x", RecordCallback());
    store.printTestTable();
    EXPECT_EQ(seenEmpty, (std::vector<bool>{true, true}));
}

TEST(DataSubTest, UpdateDataAsPublishesAChangedCopyAndLeavesTheHeldRecordAlone)
{
    CDataSub store;
    store.setData(marketType(), "sub", market("a"));
    // Taken before the update, to show that a reader holding the old record does not see it
    // change.
    auto held = store.getDataAs<CMarket>(marketType(), "sub");
    std::vector<std::string> seen;
    auto handle = store.subscribe(marketType(), "sub", [&](const Record& r) {
        if (auto m = std::dynamic_pointer_cast<CMarket>(r)) {
            seen.push_back(m->ip());
        }
    });
    auto updated = store.updateDataAs<CMarket>("sub", [](CMarket& m) { m.set_ip("10.0.0.1"); });
    EXPECT_EQ(held->ip(), "");
    EXPECT_EQ(updated->market(), "a");
    // Compares pointers: the returned record is the very object now stored, not another copy.
    EXPECT_EQ(store.getDataAs<CMarket>(marketType(), "sub"), updated);
    // The empty address comes from the replay on subscribing, the second entry from the update.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "10.0.0.1"}));
}

TEST(DataKeyTest, OrdersByTypeThenByUnsignedBytesShorterFirst)
{
    using tradecommon::IDataKey;
    // The type decides first, so "z" under -1 sorts before "a" under 0.
    EXPECT_TRUE(IDataKey(-1, "z") < IDataKey(0, "a"));
    EXPECT_TRUE(IDataKey(1, "ab") < IDataKey(1, "abc"));
    // The byte 0xC3 is 195 unsigned and sorts after "a" (97); as a signed char it would be -61 and
    // sort before it.
    EXPECT_TRUE(IDataKey(1, "a") < IDataKey(1, "\xc3\xa9"));
    EXPECT_TRUE(IDataKey(1, "k") == IDataKey(1, "k"));
}

}  // namespace
}  // namespace norva::pylon::datacenter
