// The blocked row list against a plain vector: random insertions, removals, moves and
// replacements with blocks of a few rows (every change splits or merges blocks) and of the default
// size; reads by index, with a hint, by iterator and by walk; the search near an index; standard
// algorithms over its iterators.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/UiCore/Table/hpf_row_list.h"
#include "core/UiCore/Table/table_test_rows.h"

using namespace norva::pylon::uicore;
using namespace norva::test;

namespace {

// Distinct row pointers that the list never follows.
IBaseHpfTableData* fakeRow(int n)
{
    // One byte of storage stands for one row, so two different n in 0..4095 give different
    // pointers and the same n gives the same pointer in each call and each test. An n of 4096 or
    // more would leave the array. As the pointers lie in one array they can be compared with <,
    // and they ascend with n, which the sorting test relies on.
    static char storage[4096];
    return reinterpret_cast<IBaseHpfTableData*>(&storage[n]);
}

// An ASSERT here returns only from this function, not from the calling test, so a caller that must
// stop has to look at HasFatalFailure itself. The size is compared before the loop because the
// loop indexes the list with the vector's bounds.
void expectSame(const HpfRowList& list, const std::vector<IBaseHpfTableData*>& expected, const char* what)
{
    ASSERT_TRUE(list.isConsistent()) << what;
    ASSERT_EQ(list.size(), expected.size()) << what;
    ASSERT_EQ(list.empty(), expected.empty()) << what;
    // One hint variable serves the whole ascending pass instead of a fresh one per index.
    size_t hint = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(list[i], expected[i]) << what << " at " << i;
        ASSERT_EQ(list.at(i, hint), expected[i]) << what << " at " << i;
    }
    std::vector<IBaseHpfTableData*> walked;
    list.forEach([&walked](IBaseHpfTableData* row) { walked.push_back(row); });
    ASSERT_EQ(walked, expected) << what;
    ASSERT_EQ(std::vector<IBaseHpfTableData*>(list.begin(), list.end()), expected) << what;
}

}  // namespace

TEST(HpfRowList, RandomChangesMatchAVector)
{
    for (const int maxBlock : {2, 3, 5, 256}) {
        SCOPED_TRACE(::testing::Message() << "blocks of " << maxBlock);
        // The seed is derived from the block size (1002, 1003, 1005, 1256), so a failing run
        // repeats with the same standard library.
        std::mt19937 rng(1000u + static_cast<unsigned>(maxBlock));
        // Returns 0..n-1. n must be at least 1, since n - 1 would wrap around for 0.
        const auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
        HpfRowList list(maxBlock);
        std::vector<IBaseHpfTableData*> expected;
        int next = 0;
        for (int step = 0; step < 6000; ++step) {
            // Grows to a few hundred rows, then shrinks to none, then grows again.
            const bool growing = (step / 1500) % 2 == 0;
            // While growing, 45 of 100 steps insert, 5 append and 10 erase, a gain of about 40
            // rows per 100 steps, or 600 over 1500. While shrinking, 15 insert, 5 append and 60
            // erase, which loses them at the same rate.
            const size_t op = pick(100);
            // An empty list is forced to insert, so the branches below can call
            // pick(expected.size()) without a zero.
            if (expected.empty() || op < (growing ? 45u : 15u)) {
                // The + 1 allows an insertion behind the last row as well.
                const size_t at = pick(expected.size() + 1);
                // The counter gives each new row a fresh pointer until 4096 are used up. The
                // lookups by identity need this, because a duplicate could be found at another
                // index.
                IBaseHpfTableData* row = fakeRow(next++ % 4096);
                list.insert(at, row);
                expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), row);
            } else if (op < (growing ? 55u : 75u)) {
                const size_t at = pick(expected.size());
                list.erase(at);
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
            } else if (op < 85) {
                const size_t from = pick(expected.size());
                const size_t to = pick(expected.size());
                // The target is the index after the removal, as the erase and insert on the vector
                // show: with a b c d, move(0, 2) gives b c a d.
                list.move(from, to);
                IBaseHpfTableData* row = expected[from];
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(from));
                expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(to), row);
            } else if (op < 90) {
                const size_t at = pick(expected.size());
                IBaseHpfTableData* row = fakeRow(next++ % 4096);
                list[at] = row;
                expected[at] = row;
            } else if (op < 95) {
                // Both calls must get the same pointer, so only the second one advances the
                // counter.
                list.push_back(fakeRow(next % 4096));
                expected.push_back(fakeRow(next++ % 4096));
            } else {
                // Looked up by identity, everywhere and near an index.
                const size_t at = pick(expected.size());
                EXPECT_EQ(list.indexOf(expected[at]), static_cast<int>(at));
                const size_t around = pick(expected.size());
                const size_t window = pick(40);
                // Subtracts the smaller index from the larger because size_t would wrap below
                // zero.
                const size_t distance = at > around ? at - around : around - at;
                EXPECT_EQ(list.findNear(expected[at], around, window),
                          distance <= window ? static_cast<int>(at) : -1)
                    << "row " << at << " around " << around << " window " << window;
            }
            expectSame(list, expected, "after a change");
            // Without this the steps would go on with a list that no longer matches, and one fault
            // would be reported thousands of times.
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        }
        EXPECT_EQ(list.indexOf(fakeRow(4095)) >= 0,
                  std::find(expected.begin(), expected.end(), fakeRow(4095)) != expected.end());
        list.clear();
        expected.clear();
        expectSame(list, expected, "cleared");
    }
}

TEST(HpfRowList, FindNearAtTheEnds)
{
    HpfRowList list(4);
    for (int n = 0; n < 30; ++n) {
        list.push_back(fakeRow(n));
    }
    EXPECT_EQ(list.findNear(fakeRow(0), 0, 0), 0);
    EXPECT_EQ(list.findNear(fakeRow(29), 29, 0), 29);
    // Row 0 is 29 away from index 29, so a window of 28 misses it and the next check with 29 finds
    // it: the window's limit is inclusive.
    EXPECT_EQ(list.findNear(fakeRow(0), 29, 28), -1);
    EXPECT_EQ(list.findNear(fakeRow(0), 29, 29), 0);
    EXPECT_EQ(list.findNear(fakeRow(29), 0, 1000), 29);
    EXPECT_EQ(list.findNear(fakeRow(31), 10, 1000), -1);
    EXPECT_EQ(list.findNear(fakeRow(5), 30, 1000), -1);  // around outside the list
    // In an empty list even index 0 lies outside, so nothing is found.
    EXPECT_EQ(HpfRowList().findNear(fakeRow(0), 0, 10), -1);
}

TEST(HpfRowList, StandardAlgorithmsOverItsIterators)
{
    std::mt19937 rng(77);
    for (const int maxBlock : {3, 256}) {
        HpfRowList list(maxBlock);
        std::vector<IBaseHpfTableData*> expected;
        for (int n = 0; n < 700; ++n) {
            list.push_back(fakeRow(n));
            expected.push_back(fakeRow(n));
        }
        for (int round = 0; round < 50; ++round) {
            // Unlike the pick of the random test, this one includes n itself.
            const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n)(rng); };
            const int first = pick(699);
            // The range is never empty: last runs from first + 1 to 700. With first 699 it is 700,
            // and middle is then 699 or 700, both of which leave the order unchanged.
            const int last = first + pick(699 - first) + 1;
            const int middle = first + pick(last - first);
            std::rotate(list.begin() + first, list.begin() + middle, list.begin() + last);
            std::rotate(expected.begin() + first, expected.begin() + middle, expected.begin() + last);
            expectSame(list, expected, "rotated");
        }
        std::sort(expected.begin(), expected.end());
        std::sort(list.begin(), list.end());
        expectSame(list, expected, "sorted");
        // Probes rows 0, 37, 74 up to 666 and compares distances from begin(), since iterators of
        // the two containers can't be compared with each other.
        for (int n = 0; n < 700; n += 37) {
            EXPECT_EQ(std::lower_bound(list.begin(), list.end(), fakeRow(n)) - list.begin(),
                      std::lower_bound(expected.begin(), expected.end(), fakeRow(n)) - expected.begin());
        }
    }
}
