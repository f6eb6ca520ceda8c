/*
 * Checks the row model behind the table: ordering, filters, updates, statistics, the log of view
 * changes, paint marks and the rise and fall colours. The model keeps a full list of all rows and
 * a view of those that pass the filters, and many tests compare both, since an add or update has
 * to keep each in its own order. Rows are known by their key; a new row object with a known key
 * replaces the stored one. INT_MAX, LLONG_MAX and DBL_MAX stand for a missing value. The last test
 * opens the process-wide settings store, so any other test that needs it closed cannot follow in
 * the same process.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "common/net/log_capture.h"
#include "configure/configure_mgr.h"
#include "core/UiCore/Table/table_test_rows.h"

using namespace norva::pylon::uicore;
using namespace norva::test;

namespace {

// Sets only the key and the int value and leaves the other fields at their defaults. The key's
// characters are copied, so a caller may pass qPrintable() of a temporary string.
RowValues withInt(const char* key, int value)
{
    RowValues v;
    v.key = QLatin1String(key);
    v.i = value;
    return v;
}

QStringList keys(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* key : list) {
        result << QLatin1String(key);
    }
    return result;
}

// The values are alternatives, one match being enough. Mode 1 looks for them as keywords inside
// the text, mode 0 wants the whole text equal, and other modes let every text pass.
ColumnFilterEntry keywords(std::initializer_list<QString> values, int mode = 1)
{
    ColumnFilterEntry entry;
    entry.mode = mode;
    for (const QString& value : values) {
        entry.values.insert(value);
    }
    return entry;
}

}  // namespace

// ---- ordering ----

TEST(HpfOrdering, MissingValuesWithAndWithoutDelegate)
{
    TestModel model;
    ValueDelegate delegate;
    const std::pair<const char*, int> values[] = {{"a", 5}, {"b", INT_MAX}, {"c", 1}};
    for (const auto& [key, value] : values) {
        model.addRow(TestRow::make(withInt(key, value)));
        delegate.setInt(QLatin1String(key), value);
    }
    model.setColumnDelegate(ColDelegate, &delegate);

    model.sortByColumn(ColInt, 0);
    EXPECT_EQ(model.viewKeys(), keys({"c", "a", "b"}));
    // Order 1 is descending, yet b, whose INT_MAX means no value, stays last as it did ascending:
    // 5, 1, none.
    model.sortByColumn(ColInt, 1);
    EXPECT_EQ(model.viewKeys(), keys({"a", "c", "b"}));
    EXPECT_EQ(model.fullKeys(), keys({"a", "c", "b"}));

    model.sortByColumn(ColDelegate, 0);
    EXPECT_EQ(model.viewKeys(), keys({"c", "a", "b"}));
    // Through the delegate INT_MAX is compared like any other number, so descending it comes
    // first: b, a, c.
    model.sortByColumn(ColDelegate, 1);
    EXPECT_EQ(model.viewKeys(), keys({"b", "a", "c"}));
    // The delegate was declared after the model and is destroyed before it, so the model has to
    // let go of the pointer first.
    model.setColumnDelegate(ColDelegate, nullptr);
}

TEST(HpfOrdering, ValueTypesAndTies)
{
    // The rows are added in the order given, and the expected keys hold for the view and the full
    // list alike, as no filter is set.
    struct Case
    {
        const char* name;
        int column;
        int order;
        std::vector<RowValues> rows;
        QStringList expected;
    };
    RowValues one;
    one.key = "b";
    // Differs from 1.0 by 1e-11, which is less than the 1e-10 within which doubles count as equal,
    // so the key decides.
    one.d = 1.00000000001;
    RowValues oneExact;
    oneExact.key = "a";
    oneExact.d = 1.0;
    RowValues big;
    big.key = "big";
    // Does not fit 32 bits: narrowed to an int it would become -1294967296 and sort before 0.
    big.l = 3000000000LL;
    RowValues zero;
    zero.key = "zero";
    zero.l = 0;
    RowValues missing64;
    // The 64-bit value is left at its default, which means missing and sorts last in both
    // directions.
    missing64.key = "none";
    const std::vector<Case> cases = {
        {"doubles within 1e-10 tie, key order", ColDouble, 0, {one, oneExact}, keys({"a", "b"})},
        {"the tie's key order flips descending", ColDouble, 1, {one, oneExact}, keys({"b", "a"})},
        {"3000000000 after 0", ColInt64, 0, {big, zero, missing64}, keys({"zero", "big", "none"})},
        {"64-bit descending, missing last", ColInt64, 1, {zero, missing64, big}, keys({"big", "zero", "none"})},
        {"equal ints by key", ColInt, 0, {withInt("y", 3), withInt("x", 3), withInt("w", 1)}, keys({"w", "x", "y"})},
        {"equal ints by key descending", ColInt, 1, {withInt("y", 3), withInt("x", 3), withInt("w", 1)},
         keys({"y", "x", "w"})},
        {"a string list without delegate orders by key", ColList, 0, {withInt("q", 1), withInt("p", 2)},
         keys({"p", "q"})},
    };
    for (const Case& c : cases) {
        // A new model for each case, so that no sort order or sequence number carries over from
        // the case before.
        TestModel model;
        for (const RowValues& row : c.rows) {
            model.addRow(TestRow::make(row));
        }
        model.sortByColumn(c.column, c.order);
        EXPECT_EQ(model.viewKeys(), c.expected) << c.name;
        EXPECT_EQ(model.fullKeys(), c.expected) << c.name;
    }
}

TEST(HpfOrdering, StringListsThroughADelegate)
{
    ValueDelegate delegate(ColDelegateList);
    TestModel model;
    model.setColumnDelegate(ColDelegateList, &delegate);
    // The two lists differ only in length. Led by "1" the longer one comes first in ascending
    // order; led by "0", as further down, the shorter one does.
    delegate.setTexts("short", {"1", "A"});
    delegate.setTexts("long", {"1", "A", "B"});
    model.addRow(TestRow::make(withInt("short", 0)));
    model.addRow(TestRow::make(withInt("long", 0)));
    model.sortByColumn(ColDelegateList, 0);
    EXPECT_EQ(model.viewKeys(), keys({"long", "short"}));

    delegate.setTexts("short", {"0", "A"});
    delegate.setTexts("long", {"0", "A", "B"});
    // The column and order are the same as before and only the delegate's texts have changed, so
    // the sort must compare afresh and not treat the call as already done.
    model.sortByColumn(ColDelegateList, 0);
    EXPECT_EQ(model.viewKeys(), keys({"short", "long"}));

    // Doubles through the delegate: no value is last ascending, first descending.
    ValueDelegate doubles(ColDelegateDouble);
    model.setColumnDelegate(ColDelegateDouble, &doubles);
    doubles.setDouble("short", 2.5);
    model.sortByColumn(ColDelegateDouble, 0);
    EXPECT_EQ(model.viewKeys(), keys({"short", "long"}));
    model.sortByColumn(ColDelegateDouble, 1);
    EXPECT_EQ(model.viewKeys(), keys({"long", "short"}));
}

// Calls the comparator directly. Equal values fall back to the key, and the sign of that tie-break
// flips with the order as well.
TEST(HpfOrdering, ComparatorBasics)
{
    TestModel model;
    CHpfTableModelCompareTraits traits(&model);
    const HpfRowPtr a = TestRow::make(withInt("a", 1));
    const HpfRowPtr b = TestRow::make(withInt("b", 1));
    traits.setSort(ColInt, 0);
    EXPECT_EQ(traits.compareRows(a, a), 0);
    EXPECT_LT(traits.compareRows(a, b), 0);
    traits.setSort(ColInt, 1);
    EXPECT_GT(traits.compareRows(a, b), 0);
    // The order is still descending here: an empty row comes before a real one whatever the
    // direction.
    EXPECT_EQ(traits.compareRows(nullptr, a), -1);
    EXPECT_EQ(traits.compareRows(a, nullptr), 1);
    // Without a model there is nothing to compare by, so any two rows count as equal.
    CHpfTableModelCompareTraits orphan(nullptr);
    orphan.setSort(ColInt, 0);
    EXPECT_EQ(orphan.compareRows(a, b), 0);
}

TEST(HpfOrdering, SequenceOrderAppendAndClear)
{
    for (const bool append : {true, false}) {
        // The flag decides where rows go while no column is sorted: at the end when appending,
        // else at the front.
        TestModel model(append);
        for (const char* key : {"k1", "k2", "k3"}) {
            model.addRow(TestRow::make(withInt(key, 7)));
        }
        const QStringList oldestFirst = keys({"k1", "k2", "k3"});
        const QStringList newestFirst = keys({"k3", "k2", "k1"});
        const QStringList& expected = append ? oldestFirst : newestFirst;
        EXPECT_EQ(model.viewKeys(), expected) << append;
        model.sortByColumn(ColKey, 1);
        // Column -1 goes back to the order of arrival. The order argument has no say in it, as the
        // 1 here does not turn the rows round.
        model.sortByColumn(-1, 1);
        EXPECT_EQ(model.viewKeys(), expected) << append;
        EXPECT_EQ(model.fullKeys(), expected) << append;
        // Sequence numbers count arrivals from 0 and do not depend on the end at which rows go in,
        // so the third row has 2 in both modes.
        EXPECT_EQ(model.findRow("k3")->sequence(), 2);

        model.clear();
        EXPECT_EQ(model.rowCount(), 0);
        model.addRow(TestRow::make(withInt("after", 1)));
        // clear() starts the numbering again.
        EXPECT_EQ(model.findRow("after")->sequence(), 0);
    }
}

TEST(HpfOrdering, InPlaceSortIsStable)
{
    TestModel model;
    // A comparator without the key tie-break shows stability: equal values keep their order.
    struct ValueOnly : CHpfTableModelCompareTraits
    {
        using CHpfTableModelCompareTraits::CHpfTableModelCompareTraits;
        // Looks at the values alone, so many rows compare as equal. They lie between 0 and 8, so
        // the subtraction cannot overflow.
        int compare(const IBaseHpfTableData* a, const IBaseHpfTableData* b) const override
        {
            return static_cast<const TestRow*>(a)->values().i - static_cast<const TestRow*>(b)->values().i;
        }
    } valueOnly(&model);
    // Blocks of the default size, and of three rows: the sort joins the blocks and splits them again.
    for (const int maxBlock : {0, 3}) {
        SCOPED_TRACE(maxBlock);
        // The list holds bare pointers, so the rows need an owner that lives as long as the list
        // is used.
        std::vector<HpfRowPtr> owners;
        const auto list = maxBlock == 0 ? std::make_unique<HpfRowList>() : std::make_unique<HpfRowList>(maxBlock);
        HpfRowList& rows = *list;
        std::vector<std::pair<int, int>> expected;
        unsigned seed = 7;
        for (int n = 0; n < 900; ++n) {
            // A fixed seed gives the same rows in each run and for both block sizes. With 900 rows
            // and nine values there are many ties to keep in order.
            seed = seed * 1103515245u + 12345u;
            const int value = static_cast<int>((seed >> 16) % 9);
            owners.push_back(TestRow::make(withInt(qPrintable(QString::number(n)), value)));
            rows.push_back(owners.back().get());
            // The second number is the place at which the row went in, and also its key, so the
            // loop at the end can tell equal values apart.
            expected.emplace_back(value, n);
        }
        stableSortInPlace(rows, valueOnly);
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        // The blocks have to be sound before the loop below reads rows by index.
        ASSERT_TRUE(rows.isConsistent());
        for (size_t n = 0; n < rows.size(); ++n) {
            ASSERT_EQ(rows[n]->key(), QString::number(expected[n].second)) << n;
        }
    }
}

// ---- filters ----

TEST(HpfFilters, FilterTest)
{
    // The pinyin cases match the initials of the characters: 中国 gives zg, in either case, but not
    // in the other order. An empty keyword matches just the empty text, though every text contains
    // an empty string.
    struct Case
    {
        const char* name;
        ColumnFilterEntry entry;
        QString text;
        bool passes;
    };
    const std::vector<Case> cases = {
        {"keyword ignores case", keywords({"ab"}), "xABy", true},
        {"keyword not contained", keywords({"ab"}), "xAy", false},
        {"empty keyword passes the empty text", keywords({""}), "", true},
        {"empty keyword fails other texts", keywords({""}), "x", false},
        {"pinyin initials", keywords({"zg"}), QStringLiteral("中国"), true},
        {"pinyin initials upper", keywords({"ZG"}), QStringLiteral("中国银行"), true},
        {"pinyin miss", keywords({"GZ"}), QStringLiteral("中国"), false},
        {"exact value", keywords({"HK", "US"}, 0), "US", true},
        {"exact is case-sensitive", keywords({"HK"}, 0), "hk", false},
        {"other modes pass", keywords({"HK"}, 2), "anything", true},
        {"no values pass", ColumnFilterEntry{0, {}}, "anything", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(passesFilter(c.entry, c.text), c.passes) << c.name;
    }
}

TEST(HpfFilters, MatchAllAndMatchAny)
{
    const auto row = [](const char* key, const char* name) {
        RowValues v;
        v.key = QLatin1String(key);
        v.name = QLatin1String(name);
        return TestRow::make(v);
    };
    for (const int matchAny : {0, 1}) {
        // Setting the filters one column at a time and applying them together must end in the same
        // view.
        for (const bool useApply : {false, true}) {
            TestModel model;
            model.setMatchAny(matchAny);
            model.addRow(row("00700", "tencent"));
            model.addRow(row("00005", "hsbc"));
            model.addRow(row("00701", "other"));
            if (useApply) {
                model.applyFilter({ColKey, ColName}, {keywords({"007"}), keywords({"ten"})});
            } else {
                model.setColumnFilter(ColKey, keywords({"007"}));
                model.setColumnFilter(ColName, keywords({"ten"}));
            }
            // Both rows come after the filters are set, so this also checks that an add tests
            // them: 00702 passes on both columns, 00003 on neither.
            model.addRow(row("00702", "tenth"));
            model.addRow(row("00003", "gas"));
            const QStringList all = keys({"00700", "00702"});
            // 00701 matches by its key alone, so it is the row that tells match any from match
            // all.
            const QStringList any = keys({"00700", "00701", "00702"});
            EXPECT_EQ(model.viewKeys(), matchAny ? any : all) << matchAny << useApply;
            // Filters decide about the view only; the full list keeps all five rows.
            EXPECT_EQ(model.fullKeys().size(), 5);
        }
    }
}

TEST(HpfFilters, FilterMapsAndEdges)
{
    TestModel model;
    for (const char* key : {"a1", "b1", "a2"}) {
        model.addRow(TestRow::make(withInt(key, 1)));
    }
    model.setColumnFilter(ColKey, keywords({"a"}));
    EXPECT_EQ(model.viewKeys(), keys({"a1", "a2"}));
    // Mismatched vectors change nothing.
    model.applyFilter({ColKey, ColName}, {keywords({"b"})});
    EXPECT_EQ(model.viewKeys(), keys({"a1", "a2"}));
    // An entry without values removes the filter.
    model.setColumnFilter(ColKey, ColumnFilterEntry{1, {}});
    EXPECT_EQ(model.viewKeys(), keys({"a1", "b1", "a2"}));

    // A filtered-out row stays out after updateRow; addRow tests the filters again.
    model.setColumnFilter(ColKey, keywords({"a1", "b1"}, 0));
    // The new a2 replaces the stored one but is not let into the view.
    model.updateRow(TestRow::make(withInt("a2", 5)));
    EXPECT_EQ(model.viewKeys(), keys({"a1", "b1"}));
    model.setColumnFilter(ColKey, keywords({"a1", "a2"}, 0));
    EXPECT_EQ(model.viewKeys(), keys({"a1", "a2"}));
    // Here the updated row would not pass the filter anyway; the view must be left as it is.
    model.updateRow(TestRow::make(withInt("b1", 9)));
    EXPECT_EQ(model.viewKeys(), keys({"a1", "a2"}));
    model.setColumnFilter(ColKey, keywords({"b1"}, 0));
    // The new row fails the filter for b1, so it goes to the full list and the view stays at b1.
    model.addRow(TestRow::make(withInt("a2", 6)));
    EXPECT_EQ(model.viewKeys(), keys({"b1"}));

    // A filter of a delegate column tests keyFilterText; with the delegate gone, the empty text.
    model.setColumnFilter(ColKey, ColumnFilterEntry{});
    ValueDelegate delegate;
    delegate.setText("a1", "hk");
    delegate.setText("b1", "us");
    model.setColumnDelegate(ColDelegate, &delegate);
    model.setColumnFilter(ColDelegate, keywords({"us"}, 0));
    EXPECT_EQ(model.viewKeys(), keys({"b1"}));
    model.setColumnDelegate(ColDelegate, nullptr);
    // An empty entry for another column makes the model filter again. The filter of ColDelegate is
    // still in force and now compares "us" with the empty text, so no row is left.
    model.setColumnFilter(ColName, ColumnFilterEntry{});
    EXPECT_TRUE(model.viewKeys().isEmpty());
}

TEST(HpfFilters, ExactMatchesLeadASortedSearch)
{
    TestModel model;
    // zab contains neither keyword and is missing from both results; the other four contain ab1 or
    // ab2.
    for (const char* key : {"ab1", "xab1", "ab12", "zab", "ab2"}) {
        model.addRow(TestRow::make(withInt(key, 1)));
    }
    model.sortByColumn(ColKey, 1);
    model.applyFilter({ColKey}, {keywords({"ab1", "ab2"})});
    // Descending: xab1 ab2 ab12 ab1; exact ab1 and ab2 lead, the later one (ab1) above.
    EXPECT_EQ(model.viewKeys(), keys({"ab1", "ab2", "xab1", "ab12"}));
    // Unsorted the view keeps the full-list order.
    model.sortByColumn(-1, 0);
    model.applyFilter({ColKey}, {keywords({"ab1", "ab2"})});
    EXPECT_EQ(model.viewKeys(), keys({"ab1", "xab1", "ab12", "ab2"}));
}

TEST(HpfFilters, MatchedTextIndexDuringASearch)
{
    // A comparator ordering by the matched alias sees the index while the row is placed.
    struct ByMatchedAlias : CHpfTableModelCompareTraits
    {
        using CHpfTableModelCompareTraits::CHpfTableModelCompareTraits;
        // Mutable because compare() is const and yet has to record what it sees.
        mutable std::vector<int> seen;
        int compare(const IBaseHpfTableData* a, const IBaseHpfTableData* b) const override
        {
            // Noted during the comparison, because the index is set only while a search places the
            // row and is gone afterwards.
            seen.push_back(b->matchedTextIndex());
            return QString::compare(a->key(), b->key());
        }
    };
    TestModel model;
    auto* traits = new ByMatchedAlias(&model);
    model.setViewTraits(traits);
    model.setMatchAny(1);
    for (const char* key : {"r1", "r2", "r3"}) {
        RowValues v;
        v.key = QLatin1String(key);
        // The alias at index 0 does not contain "hit" and the one at index 1 does, so a matched
        // index of 1 cannot be mistaken for a default of 0 or -1.
        v.aliases = QStringList{QStringLiteral("zz"), QStringLiteral("hit-") + QLatin1String(key)};
        model.addRow(TestRow::make(v));
    }
    model.sortByColumn(ColAlias, 0);
    // Drops what was recorded while the rows were added and sorted, before any search.
    traits->seen.clear();
    model.applyFilter({ColAlias}, {keywords({"hit"})});
    EXPECT_EQ(model.rowCount(), 3);
    ASSERT_FALSE(traits->seen.empty());
    // Every index seen must be 1: a single comparison made before the index was set, or after it
    // was reset, would break the equality.
    EXPECT_EQ(std::count(traits->seen.begin(), traits->seen.end(), 1), static_cast<long>(traits->seen.size()));
    // After the search the row is back at -1, which means no matched text.
    EXPECT_EQ(model.findRow("r2")->matchedTextIndex(), -1);
}

// The line is written for every row and keyword tested, so it must cost nothing in the log below
// level 8. The logger is process-wide, and each round gives it a new capture and level.
TEST(HpfFilters, MatchColumnLinesOnlyAtDebug)
{
    for (const int level : {8, 7}) {
        auto capture = CLogCapture::attach();
        norva::logutils::norva_logger::instance().initialize(capture, level);
        TestModel model;
        RowValues v;
        v.key = "00700";
        v.name = "tencent";
        model.addRow(TestRow::make(v));
        model.applyFilter({ColKey}, {keywords({"007"})});
        int matchLines = 0;
        for (const std::string& line : capture->finish()) {
            if (line.find("matchColumn") != std::string::npos) {
                ++matchLines;
                // The line holds the cell's text, the number in its place, here INT_MAX as the key
                // column has none, and the keyword.
                EXPECT_NE(line.find(" str:00700 data str:" + std::to_string(INT_MAX) + " filter:007 code:"),
                          std::string::npos)
                    << line;
            }
        }
        EXPECT_EQ(matchLines, level == 8 ? 1 : 0) << level;
    }
}

// ---- model edges ----

TEST(HpfModel, MissingRowsAndIgnoredCalls)
{
    // An empty row, an update of an unknown key and the removal of one are ignored and must not
    // create a row.
    TestModel model;
    model.addRow(nullptr);
    model.updateRow(TestRow::make(withInt("never", 1)));
    model.removeRowByKey("never");
    EXPECT_EQ(model.rowCount(), 0);
    model.addRow(TestRow::make(withInt("a", 1)));
    EXPECT_FALSE(model.rowAt(-1));
    EXPECT_FALSE(model.rowAt(model.rowCount()));
    EXPECT_FALSE(model.findRow("never"));
    // A cell outside the view gives the same marker as a missing value, so callers cannot tell the
    // two apart by the number.
    EXPECT_EQ(model.cellInt(-1, ColInt), 2147483647);
    EXPECT_EQ(model.cellInt64(5, ColInt64), LLONG_MAX);
    EXPECT_EQ(model.cellDouble(5, ColDouble), DBL_MAX);
    EXPECT_EQ(model.cellText(5, ColKey), QString());
    EXPECT_EQ(model.cellTextColor(5, ColKey), CUIResMgr::getInstance()->color("clr_default"));
    EXPECT_EQ(model.cellInt(0, ColInt), 1);
    EXPECT_EQ(model.indexOfKey("a"), 0);
    EXPECT_EQ(model.indexOfKey("never"), -1);
    EXPECT_EQ(model.indexOfRow(nullptr), -1);

    // The rows a paint copies: slots outside the view give the empty row, and the copy replaces
    // what the vector held.
    model.addRow(TestRow::make(withInt("b", 2)));
    std::vector<HpfRowPtr> rows{model.rowAt(0), model.rowAt(0), model.rowAt(0), model.rowAt(0), model.rowAt(0)};
    // Four slots from row -1 cover the rows -1, 0, 1 and 2. The view has two rows, so the first
    // and last slots come back empty.
    model.copyViewRows(-1, 4, rows);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(rows[0]);
    EXPECT_EQ(rows[1], model.rowAt(0));
    EXPECT_EQ(rows[2], model.rowAt(1));
    EXPECT_FALSE(rows[3]);
    // A count of 0 leaves an empty vector, not the rows of the copy before.
    model.copyViewRows(0, 0, rows);
    EXPECT_TRUE(rows.empty());
    model.removeRowByKey("b");

    // Without a view comparator adds are ignored.
    model.setViewTraits(nullptr);
    model.addRow(TestRow::make(withInt("b", 1)));
    // Just a is left: b was removed above, and the second add did not reach the full list either.
    EXPECT_EQ(model.allRows().size(), 1);
}

TEST(HpfModel, UpdatesKeepPlaceAndSequence)
{
    TestModel model;
    for (const auto& [key, value] : {std::pair{"a", 10}, {"b", 20}, {"c", 30}}) {
        model.addRow(TestRow::make(withInt(key, value)));
    }
    model.sortByColumn(ColInt, 0);
    // A known key that is in the view is replaced where it stands and keeps its sequence number.
    model.addRow(TestRow::make(withInt("b", 20)));
    EXPECT_EQ(model.indexOfKey("b"), 1);
    EXPECT_EQ(model.findRow("b")->sequence(), 1);
    // The value goes from 10 to 40, so the row moves behind c in both lists, still with the
    // sequence number of its first add.
    model.updateRow(TestRow::make(withInt("a", 40)));
    EXPECT_EQ(model.viewKeys(), keys({"b", "c", "a"}));
    EXPECT_EQ(model.fullKeys(), keys({"b", "c", "a"}));
    EXPECT_EQ(model.findRow("a")->sequence(), 0);
    model.removeRow(model.findRow("c"));
    EXPECT_EQ(model.viewKeys(), keys({"b", "a"}));
    // Moves the row by hand within the view, against the sort order.
    model.moveRow(1, 0);
    EXPECT_EQ(model.viewKeys(), keys({"a", "b"}));
    // Row 9 does not exist, so the move is ignored; it is not cut down to the last row.
    model.moveRow(0, 9);
    EXPECT_EQ(model.viewKeys(), keys({"a", "b"}));
}

// As written, a known key outside the view kept its old full-list place under its new number, so
// exact searches missed it and a removed row came back at the next rebuild.
TEST(HpfModel, KnownKeyOutsideTheViewKeepsTheFullListInOrder)
{
    for (const int sortColumn : {-1, int(ColInt)}) {
        TestModel model;
        for (const auto& [key, value] : {std::pair{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}) {
            model.addRow(TestRow::make(withInt(key, value)));
        }
        model.sortByColumn(sortColumn, 0);
        model.setColumnFilter(ColKey, keywords({"c", "d"}, 0));
        // The row goes last under both orders: unsorted because it gets a new sequence number,
        // sorted because 9 is greater than the 4 of d.
        model.addRow(TestRow::make(withInt("a", 9)));  // outside the view: the add path
        const QStringList expected = keys({"b", "c", "d", "a"});
        EXPECT_EQ(model.fullKeys(), expected) << sortColumn;
        model.removeRowByKey("a");
        // Taking the filter off rebuilds the view from the full list, so a row left behind there
        // by the removal would show up again.
        model.setColumnFilter(ColKey, ColumnFilterEntry{});
        EXPECT_EQ(model.viewKeys(), keys({"b", "c", "d"})) << sortColumn;
        EXPECT_EQ(model.fullKeys(), keys({"b", "c", "d"})) << sortColumn;
    }
}

// Rows must not change while they are stored, since their place is found by comparing values. This
// breaks the rule on purpose and checks that the model still finds the rows and puts both lists
// right.
TEST(HpfModel, AStoredRowChangedInPlaceIsFoundAndRepaired)
{
    auto capture = CLogCapture::attach();
    norva::logutils::norva_logger::instance().initialize(capture, norva::logutils::LEVEL_INFO);
    TestModel model;
    std::vector<std::shared_ptr<TestRow>> rows;
    for (int n = 0; n < 40; ++n) {
        // The number is padded to two digits, so the keys sort in the same order as the values.
        auto row = std::make_shared<TestRow>(withInt(qPrintable(QString("k%1").arg(n, 2, 10, QChar('0'))), n));
        rows.push_back(row);
        model.addRow(row);
    }
    model.sortByColumn(ColInt, 0);
    // The rule broken twice: the stored rows change and are handed back as updates.
    rows[3]->mutableValues().i = 100;
    // The object handed in is the stored one. Its old value 3 is already overwritten by 100, so a
    // search by comparison would look for it in the wrong place.
    model.updateRow(rows[3]);
    rows[30]->mutableValues().i = -1;
    // A second break of the rule, this time towards the front, made when the first has already
    // been put right.
    model.updateRow(rows[30]);
    const QStringList view = model.viewKeys();
    EXPECT_EQ(view.first(), "k30");
    EXPECT_EQ(view.last(), "k03");
    EXPECT_EQ(view.size(), 40);
    EXPECT_EQ(model.fullKeys(), view);
    // Removing needs the right place in both lists, so the counts show that no stale entry of k03
    // is left in either.
    model.removeRowByKey("k03");
    EXPECT_EQ(model.rowCount(), 39);
    EXPECT_EQ(model.allRows().size(), 39);
    int warnings = 0;
    for (const std::string& line : capture->finish()) {
        warnings += line.find("updated with the stored row object itself") != std::string::npos;
    }
    // Two updates broke the rule, but the warning is given once and does not fill the log.
    EXPECT_EQ(warnings, 1);
}

TEST(HpfModel, AnUpdateTellsTheViewRowItChangedAfterRowsCameAndWent)
{
    // Without an order the list keeps each row's place; new rows go first when not appending.
    TestModel model(false);
    for (const char* key : {"a", "b", "c"}) {
        model.addRow(TestRow::make(withInt(key, 1)));
    }
    ASSERT_EQ(model.viewKeys(), keys({"c", "b", "a"}));
    // The result is the row of the view to repaint. With c, b, a in the view the row of a is 2.
    EXPECT_EQ(model.updateRow(TestRow::make(withInt("a", 2))), 2);
    EXPECT_EQ(model.updateRow(TestRow::make(withInt("a", 3))), 2);
    model.addRow(TestRow::make(withInt("d", 1)));
    // d went in at the front and pushed a down by one; a row number remembered from the last
    // update would now be wrong.
    EXPECT_EQ(model.updateRow(TestRow::make(withInt("a", 4))), 3);
    model.removeRowByKey("c");
    model.removeRowByKey("d");
    // With c and d removed the view is b, a. The number has to follow rows that leave as well.
    EXPECT_EQ(model.updateRow(TestRow::make(withInt("a", 5))), 1);
    EXPECT_EQ(model.updateRow(TestRow::make(withInt("b", 5))), 0);
    EXPECT_EQ(model.viewKeys(), keys({"b", "a"}));
    EXPECT_EQ(model.findRow("a")->intValue(ColInt), 5);
    EXPECT_EQ(model.updateRow(TestRow::make(withInt("x", 5))), IBaseHpfTableModel::kNotInView);
    // A sorted view may move rows with any update.
    model.sortByColumn(ColInt, 0);
    // The new 0 puts b ahead of a. In a sorted view the result is this marker and not a row
    // number, so the caller has to treat the whole view as changed.
    EXPECT_EQ(model.updateRow(TestRow::make(withInt("b", 0))), IBaseHpfTableModel::kViewReordered);
    EXPECT_EQ(model.viewKeys(), keys({"b", "a"}));
    EXPECT_EQ(model.updateRow(TestRow::make(withInt("b", 9))), IBaseHpfTableModel::kViewReordered);
    EXPECT_EQ(model.viewKeys(), keys({"a", "b"}));
    EXPECT_EQ(model.fullKeys(), keys({"a", "b"}));
}

// Without a filter the view holds the full list's rows in the same order, and an update changes
// both alike; a view with its own comparator, a dragged row or a filter keeps them apart.
TEST(HpfModel, UpdatesKeepBothListsInTheirOrders)
{
    struct Reversed : CHpfTableModelCompareTraits
    {
        using CHpfTableModelCompareTraits::CHpfTableModelCompareTraits;
        // Turns the key tie-break round along with the value, which sortedKeys matches by
        // comparing whole pairs the other way.
        int compare(const IBaseHpfTableData* a, const IBaseHpfTableData* b) const override
        {
            return -CHpfTableModelCompareTraits::compare(a, b);
        }
    };
    // Sorts a copy of all rows by value and key without using the model's comparator, so a mistake
    // there cannot hide itself. It covers every row and so fits the view only while no filter is
    // set.
    const auto sortedKeys = [](const TestModel& model, bool descending) {
        QList<HpfRowPtr> rows = model.allRows();
        std::sort(rows.begin(), rows.end(), [descending](const HpfRowPtr& a, const HpfRowPtr& b) {
            const auto x = std::make_pair(valuesOf(a).i, a->key());
            const auto y = std::make_pair(valuesOf(b).i, b->key());
            return descending ? y < x : x < y;
        });
        QStringList result;
        for (const HpfRowPtr& row : rows) {
            result << row->key();
        }
        return result;
    };
    unsigned seed = 5;
    const auto next = [&seed] {
        // Unsigned arithmetic wraps, so the sequence is the same in every run. The results lie
        // between 0 and 49, which gives plenty of equal values among 120 rows.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % 50);
    };
    const auto keyOf = [](int n) { return QStringLiteral("r%1").arg(n, 3, 10, QChar('0')); };
    for (const bool ownOrder : {false, true}) {
        TestModel model;
        for (int n = 0; n < 120; ++n) {
            model.addRow(TestRow::make(withInt(qPrintable(keyOf(n)), next())));
        }
        if (ownOrder) {
            // Only the view gets this comparator; the full list goes on with the default one.
            model.setViewTraits(new Reversed(&model));
        }
        model.sortByColumn(ColInt, 0);
        for (int step = 0; step < 600; ++step) {
            // Maps 0 to 49 onto keys from r000 to 49 * 120 / 50 = r117, so the same fifty rows are
            // updated again and again while the rest stand still.
            const QString key = keyOf(next() * 120 / 50);
            model.updateRow(TestRow::make(withInt(qPrintable(key), next())));
            if (step == 200) {
                // A filter hides rows for a while; the view holds every row again after it.
                model.setColumnFilter(ColKey, keywords({"r0"}));
            } else if (step == 300) {
                model.setColumnFilter(ColKey, ColumnFilterEntry{});
            }
            // The keyword r0 leaves r100 to r119 out of the view, so it cannot equal the list of
            // all rows. The updates go on unchecked, and the comparison at step 300 shows whether
            // they were kept.
            if (step >= 200 && step < 300) {
                continue;
            }
            ASSERT_EQ(model.fullKeys(), sortedKeys(model, false)) << ownOrder << " step " << step;
            ASSERT_EQ(model.viewKeys(), sortedKeys(model, ownOrder)) << ownOrder << " step " << step;
        }
        // A dragged row leaves the view out of order; an update places its own row by its
        // neighbours there, and the full list stays in order.
        model.moveRow(0, 60);
        const QStringList dragged = model.viewKeys();
        // Replaces the row at 10 by one with the same value, so nothing has a reason to move and
        // the view must stay as it was dragged.
        model.updateRow(TestRow::make(withInt(qPrintable(dragged.at(10)), valuesOf(model.findRow(dragged.at(10))).i)));
        EXPECT_EQ(model.viewKeys(), dragged);
        EXPECT_EQ(model.fullKeys(), sortedKeys(model, false));
        // The dragged row is out of order at 60, where a search that trusts the sort order could
        // miss it.
        EXPECT_EQ(model.indexOfKey(dragged.at(60)), 60);
    }
}

TEST(HpfModel, ARowReplacedFromTheStoredOneByItsKey)
{
    TestModel model;
    for (const auto& [key, value] : {std::pair{"a", 1}, {"b", 2}, {"c", 3}}) {
        model.addRow(TestRow::make(withInt(key, value)));
    }
    // Holds the old row, so that its sequence number can still be compared after it has been
    // replaced.
    const HpfRowPtr before = model.findRow("b");
    // The callback gets the stored row and returns its successor, here with 2 + 10 = 12, and the
    // call returns the row's place in the view.
    const int at = model.replaceRow(QStringLiteral("b"), [&](const HpfRowPtr& stored) {
        EXPECT_EQ(stored, before);
        return TestRow::make(withInt("b", stored->intValue(ColInt) + 10));
    });
    EXPECT_EQ(at, 1);
    EXPECT_EQ(model.findRow("b")->intValue(ColInt), 12);
    // The new object takes over the number of the row it replaces, although it was built without
    // one.
    EXPECT_EQ(model.findRow("b")->sequence(), before->sequence());
    // No new row: the stored one stays; an unknown key asks nothing.
    EXPECT_EQ(model.replaceRow(QStringLiteral("c"), [](const HpfRowPtr&) { return HpfRowPtr(); }),
              IBaseHpfTableModel::kNotInView);
    EXPECT_EQ(model.findRow("c")->intValue(ColInt), 3);
    bool asked = false;
    EXPECT_EQ(model.replaceRow(QStringLiteral("x"),
                               [&](const HpfRowPtr&) {
                                   asked = true;
                                   return HpfRowPtr();
                               }),
              IBaseHpfTableModel::kNotInView);
    // The callback must not run for an unknown key, as there is no stored row to give it.
    EXPECT_FALSE(asked);
    EXPECT_EQ(model.viewKeys(), keys({"a", "b", "c"}));
}

// The model's sum is compared with one added up anew from the view after adds, replacements,
// removals and filters, so an old value that is not taken out shows up as a difference.
TEST(HpfModel, StatisticsFollowTheView)
{
    TestModel model;
    model.enableSum();
    const auto add = [&model](const char* key, double d, const char* name) {
        RowValues v;
        v.key = QLatin1String(key);
        v.d = d;
        v.name = QLatin1String(name);
        model.addRow(TestRow::make(v));
    };
    const auto recomputed = [&model] {
        double sum = 0;
        for (const HpfRowPtr& row : model.viewRows()) {
            // DBL_MAX means no value and counts as 0; added in, it would swamp the sum.
            sum += valuesOf(row).d == DBL_MAX ? 0 : valuesOf(row).d;
        }
        return sum;
    };
    add("a", 1.5, "x");
    add("b", 2.25, "y");
    add("c", DBL_MAX, "x");
    EXPECT_DOUBLE_EQ(model.statisticDouble(ColDouble), recomputed());
    // A statistic of a column that is not a double column.
    EXPECT_EQ(model.statisticDouble(ColInt), DBL_MAX);
    EXPECT_EQ(model.statisticInt64(ColInt), 5);
    EXPECT_EQ(model.statisticDouble(ColName), DBL_MAX);
    EXPECT_EQ(model.statisticInt64(ColDouble), LLONG_MAX);
    // Replaces the 1.5 of a by 10. With b removed as well the sum is 10, where adding without
    // taking out the old value would give 11.5.
    add("a", 10, "x");
    model.removeRowByKey("b");
    EXPECT_DOUBLE_EQ(model.statisticDouble(ColDouble), recomputed());
    add("d", 4, "y");
    // Of the rows named y only d is left, as b has been removed, so the sum falls to 4.
    model.setColumnFilter(ColName, keywords({"y"}, 0));
    EXPECT_DOUBLE_EQ(model.statisticDouble(ColDouble), 4);
    // e passes the filter and adds 0.5; f does not, and its 100 must stay out of the sum.
    add("e", 0.5, "y");
    add("f", 100, "x");
    model.updateRow(TestRow::make([] {
        RowValues v;
        v.key = "d";
        v.d = 8;
        v.name = "y";
        return v;
    }()));
    EXPECT_DOUBLE_EQ(model.statisticDouble(ColDouble), recomputed());
    // 8 for the updated d plus 0.5 for e.
    EXPECT_DOUBLE_EQ(model.statisticDouble(ColDouble), 8.5);
    model.applyFilter({ColName}, {ColumnFilterEntry{}});
    // Without the filter the rows named x count again: 10 + 8 + 0.5 + 100 = 118.5, with c giving
    // nothing.
    EXPECT_DOUBLE_EQ(model.statisticDouble(ColDouble), recomputed());
    EXPECT_EQ(model.statisticText(ColDouble), QString::number(recomputed()));
    model.clear();
    EXPECT_DOUBLE_EQ(model.statisticDouble(ColDouble), 0);
}

// What a follower of the view gets, step by step: rows a1 and b1 (names x and y) stood before it
// followed. A change is "+" or "-", the key and the int value; a reset lists the view's rows.
TEST(HpfModel, TheViewLogTellsWhatEnteredAndLeftTheView)
{
    TestModel model;
    const auto row = [](const char* key, const char* name, int value) {
        RowValues v = withInt(key, value);
        v.name = QLatin1String(name);
        return TestRow::make(v);
    };
    // The value is part of the text so that the old and the new object of one key can be told
    // apart.
    const auto tag = [](const HpfRowPtr& changed) {
        return changed->key() + QString::number(valuesOf(changed).i);
    };
    model.addRow(row("a", "x", 1));
    model.addRow(row("b", "y", 1));
    const std::shared_ptr<CHpfViewLog> log = model.followView();
    const auto taken = [&] {
        // Taking the changes also empties the log, so each step sees just what has happened since
        // the step before.
        HpfViewChanges changes = model.takeViewChanges(*log);
        QStringList told;
        for (const HpfViewChange& change : changes.rows) {
            // In a reset the rows are the view's present content, not single changes, so they get
            // no sign.
            told << (changes.reset ? QString() : QString(change.second ? "+" : "-")) + tag(change.first);
        }
        if (changes.reset) {
            // The view's rows, whatever their order.
            told.sort();
            // Put in front after the sort, so that it comes first whatever the keys are.
            told.prepend(QStringLiteral("reset"));
        }
        return told.join(' ');
    };
    struct Step
    {
        const char* name;
        std::function<void()> act;
        const char* told;
    };
    // The steps share one model and build on each other, so their order matters. An update is told
    // as the old row out and the new row in. The step "filtered" gives a reset without rows,
    // because b, the only row named y, was removed before it.
    const std::vector<Step> steps = {
        {"followed", [] {}, "reset a1 b1"},
        {"nothing since", [] {}, ""},
        {"a row added", [&] { model.addRow(row("c", "x", 1)); }, "+c1"},
        {"a view row updated", [&] { model.updateRow(row("a", "x", 2)); }, "-a1 +a2"},
        {"a known key added again", [&] { model.addRow(row("c", "x", 2)); }, "-c1 +c2"},
        {"a row removed", [&] { model.removeRowByKey("b"); }, "-b1"},
        {"sorted and a row dragged",
         [&] {
             // The log tells which rows are in the view and not where they stand, so sorting and
             // dragging leave it empty.
             model.sortByColumn(ColInt, 1);
             model.moveRow(0, 1);
         },
         ""},
        {"filtered", [&] { model.setColumnFilter(ColName, keywords({"y"}, 0)); }, "reset"},
        {"a row filtered out added and updated",
         [&] {
             // d is added under a name that the filter rejects. The update gives it the name y,
             // but an update does not test the filter again, so d stays outside and nothing is
             // told.
             model.addRow(row("d", "x", 1));
             model.updateRow(row("d", "y", 2));
         },
         ""},
        {"a row that passes added", [&] { model.addRow(row("e", "y", 1)); }, "+e1"},
        {"the filter taken off",
         [&] { model.applyFilter({ColName}, {ColumnFilterEntry{}}); },
         "reset a2 c2 d2 e1"},
        {"the view set by hand", [&] { model.setViewRows({model.findRow("e")}); }, "reset e1"},
        {"cleared and a row added",
         [&] {
             // The clear and the add are told as one reset with the view as it is at the time of
             // taking.
             model.clear();
             model.addRow(row("f", "x", 1));
         },
         "reset f1"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(taken(), QString::fromUtf8(step.told)) << step.name;
    }
}

TEST(HpfModel, TheViewLogStaysBoundedAndEndsWithItsFollower)
{
    TestModel model;
    std::shared_ptr<CHpfViewLog> log = model.followView();
    // A new follower is given the whole view first, here an empty one, so that it knows where to
    // start.
    EXPECT_TRUE(model.takeViewChanges(*log).reset);
    // Past the view's rows and a slack, the log turns into a reset with the view.
    for (int i = 0; i < 1200; ++i) {
        model.addRow(TestRow::make(withInt(qPrintable(QString::number(i)), i)));
    }
    for (int i = 0; i < 1200; ++i) {
        model.removeRowByKey(QString::number(i));
    }
    // By now 1200 rows have come and gone without the follower taking anything. It must get the
    // one row that is there, not 2401 changes.
    model.addRow(TestRow::make(withInt("last", 1)));
    HpfViewChanges changes = model.takeViewChanges(*log);
    EXPECT_TRUE(changes.reset);
    ASSERT_EQ(changes.rows.size(), 1u);
    EXPECT_EQ(changes.rows[0].first->key(), QStringLiteral("last"));

    // A second follower starts from the view; the first goes on with what changed.
    const std::shared_ptr<CHpfViewLog> second = model.followView();
    model.addRow(TestRow::make(withInt("next", 1)));
    // A log of another model gets nothing there.
    TestModel another;
    // A log belongs to the model that made it. The other model hands nothing over, and the next
    // line shows that the log has not been emptied by the attempt.
    EXPECT_TRUE(another.takeViewChanges(*second).rows.empty());
    // The second follower started at the view that held last, and next has been added since: two
    // rows in all.
    EXPECT_EQ(model.takeViewChanges(*second).rows.size(), 2u);
    changes = model.takeViewChanges(*log);
    EXPECT_FALSE(changes.reset);
    ASSERT_EQ(changes.rows.size(), 1u);
    EXPECT_TRUE(changes.rows[0].second);
    // These changes hold a pointer to the row next, which would keep it alive and spoil the check
    // that it has expired.
    changes = HpfViewChanges();

    // Both followers gone: the model lets their logs go at the next change and holds no row for them.
    const std::weak_ptr<CHpfViewLog> held = second;
    // A weak pointer, so that the test itself does not hold the row it is watching.
    const std::weak_ptr<IBaseHpfTableData> row = model.findRow("next");
    second->abandon();
    log->abandon();
    // The removal is also the change at which the model drops the abandoned logs. If it kept them,
    // they would record the row and hold on to it.
    model.removeRowByKey("next");
    // The one owner left is the test's own pointer second; the same goes for log below.
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(log.use_count(), 1);
    EXPECT_TRUE(row.expired());
}

TEST(HpfModel, PaintedRowBookkeeping)
{
    TestModel model;
    model.markRowPainted(2);
    model.markRowPainted(5);
    // Gives row 7 a time without marking it as painted, so the stamping further down must pass it
    // over.
    model.setRowPaintTime(7, 1.0);
    EXPECT_EQ(model.paintedRows(), QSet<int>({2, 5}));
    // Writes the time for the marked rows 2 and 5 and takes the marks off, ready for the next
    // paint.
    model.stampPaintedRows(42.0);
    EXPECT_TRUE(model.paintedRows().isEmpty());
    EXPECT_EQ(model.paintTimes().value(2), 42.0);
    EXPECT_EQ(model.paintTimes().value(5), 42.0);
    EXPECT_EQ(model.paintTimes().value(7), 1.0);
    model.markRowPainted(1);
    // Takes the marks off without a time being given.
    model.clearPaintedRows();
    EXPECT_TRUE(model.paintedRows().isEmpty());
}

// One test: the store is process-wide and stays open once opened.
TEST(HpfRowData, RiseFallColoursAndTheUpColourSetting)
{
    const QColor& rise = CUIResMgr::getInstance()->color("clr_rise");
    const QColor& fall = CUIResMgr::getInstance()->color("clr_fall");
    const QColor& flat = CUIResMgr::getInstance()->color("clr_noChange");
    // If the two colours were equal, the checks for swapping them would prove nothing.
    ASSERT_NE(rise, fall);
    auto* settings = norva::pylon::cfg::CConfigureMgr::getInstance()->getSettingsItem();
    // The first half depends on a store that is not open yet, and nothing here could close it
    // again.
    ASSERT_FALSE(settings->isOpen());
    {
        TestRow row(withInt("a", 1));
        EXPECT_EQ(row.upColorMode(), 0);  // the getter's -1 without a store must not swap
        EXPECT_EQ(row.getRiseFallColor(2, 1), rise);
        EXPECT_EQ(row.getRiseFallColor(1, 2), fall);
        EXPECT_EQ(row.getRiseFallColor(1, 1), flat);
        // A value that is not a number is neither above nor below the other, so the row gets the
        // colour for no change.
        EXPECT_EQ(row.getRiseFallColor(NAN, 1), flat);
        EXPECT_EQ(row.getRiseFallColorName(2, 1), "clr_rise");
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("setting.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Common]\nupColor=1\n");
    // Closing writes the buffered text out, so it is in the file before the store opens it.
    file.close();
    norva::pylon::cfg::CConfigureMgr::getInstance()->initSettings(path.toStdString());
    TestRow swapped(withInt("b", 1));
    EXPECT_EQ(swapped.upColorMode(), 1);
    // With mode 1 the two colours change places for a rise and a fall, and so do the colour names,
    // while the colour for no change stays.
    EXPECT_EQ(swapped.getRiseFallColor(2, 1), fall);
    EXPECT_EQ(swapped.getRiseFallColor(1, 2), rise);
    EXPECT_EQ(swapped.getRiseFallColor(NAN, 1), flat);
    EXPECT_EQ(swapped.getRiseFallColorName(2, 1), "clr_fall");
    // A mode set on the row wins over the one from the settings.
    swapped.setUpColorMode(0);
    EXPECT_EQ(swapped.getRiseFallColor(2, 1), rise);
}
