// Random adds, updates, removals, sorts and filters against a brute-force reference built from the
// ordering and filter rules: a map of rows, a comparator of its own, std::stable_sort and a filter
// test of its own. The view and full lists' keys must match after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "core/UiCore/CustomerWidgets/pinyin_initials.h"
#include "core/UiCore/Table/table_test_rows.h"

using namespace norva::pylon::uicore;
using namespace norva::test;

namespace {

struct Config
{
    // True lists unsorted rows in the order they came, false the newest first.
    bool append;
    // Zero asks that every text under a plain filter passes, any other value that at least one
    // does.
    int matchAny;
    bool withDelegate;
    // Filters seldom: most of the run the view holds every row, as in a list without a filter.
    bool fewFilters = false;
};

// Mode 0 wants the whole text among the values, mode 1 wants one keyword to match, and other modes
// let everything through. Keywords ignore case, so "ab" finds "Abc", and may also match by pinyin
// initials.
bool referencePasses(const ColumnFilterEntry& entry, const QString& text)
{
    if (entry.mode == 0) {
        return entry.values.contains(text);
    }
    if (entry.mode != 1) {
        return true;
    }
    for (const QString& value : entry.values) {
        // An empty keyword matches an empty text only. The plain search would accept it
        // everywhere, since every string contains the empty one.
        if (value.isEmpty() ? text.isEmpty()
                            : (text.toLower().contains(value.toLower()) ||
                               matchPinyinInitials(toPinyinLocal8Bit(text), toPinyinLocal8Bit(value.toUpper()), 0))) {
            return true;
        }
    }
    return false;
}

// Keeps the rows in a map by key and works out both lists anew whenever keys() is called, so no
// order is kept up from step to step. What it does keep is each row's arrival number and whether
// the row is in the view, because these depend on the history and cannot be told from the values.
class Reference
{
public:
    struct Row
    {
        RowValues values;
        // The arrival number, which orders the rows while no column is sorted.
        int sequence = 0;
        // Stored rather than computed on demand: an update leaves it as it was even if the new
        // values would now pass or fail the filters.
        bool inView = false;
    };

    Reference(const Config& config, const ValueDelegate* delegate) : m_config(config), m_pDelegate(delegate) {}

    // A row in the view takes the new values and keeps its number and its place in the view. A row
    // hidden by a filter counts as a new arrival: with number 0 and a counter at 5 it comes back
    // as number 5 and is tested against the filters again.
    void add(const RowValues& values)
    {
        auto found = m_rows.find(values.key);
        if (found != m_rows.end() && found->second.inView) {
            found->second.values = values;
            return;
        }
        Row row{values, m_nCounter++, false};
        row.inView = passes(row);
        m_rows[values.key] = row;
    }
    // Neither adds an absent key nor tests the filters again; the row stays in or out of the view
    // until refilter() or a new add.
    void update(const RowValues& values)
    {
        auto found = m_rows.find(values.key);
        if (found != m_rows.end()) {
            found->second.values = values;
        }
    }
    void remove(const QString& key) { m_rows.erase(key); }
    void clear()
    {
        // The sort column and the filters outlast a clear. The counter may start again at zero
        // because no row is left to compare with.
        m_rows.clear();
        m_nCounter = 0;
    }
    // Only remembers the choice; the next keys() call applies it.
    void sort(int column, int order)
    {
        m_nSortColumn = column;
        m_nSortOrder = order;
    }
    // A column's filter lives in one of the two maps, so it is erased from the other. An entry
    // without values takes the filter off. Rows are not tested here: the caller sets all columns
    // of one operation and then calls refilter() once.
    void setFilter(int column, const ColumnFilterEntry& entry)
    {
        const bool delegated = m_pDelegate != nullptr && column == ColDelegate;
        (delegated ? m_plainFilters : m_delegateFilters).erase(column);
        auto& chosen = delegated ? m_delegateFilters : m_plainFilters;
        if (entry.values.isEmpty()) {
            chosen.erase(column);
        } else {
            chosen[column] = entry;
        }
    }
    void refilter()
    {
        for (auto& [key, row] : m_rows) {
            row.inView = passes(row);
        }
    }
    bool has(const QString& key) const { return m_rows.count(key) != 0; }

    QStringList keys(bool viewOnly) const
    {
        std::vector<const Row*> rows;
        for (const auto& [key, row] : m_rows) {
            if (!viewOnly || row.inView) {
                rows.push_back(&row);
            }
        }
        // The rows come out of the map in key order and compare() breaks ties by key, so the
        // result is fully determined.
        std::stable_sort(rows.begin(), rows.end(), [this](const Row* a, const Row* b) { return compare(*a, *b) < 0; });
        QStringList result;
        for (const Row* row : rows) {
            result << row->values.key;
        }
        return result;
    }

private:
    // A column may give several texts, as the aliases do. A column other than the aliases and the
    // name gives one empty text.
    static QStringList textsOf(const RowValues& v, int column)
    {
        if (column == ColAlias) {
            return v.aliases;
        }
        return QStringList{column == ColName ? v.name : QString()};
    }

    // The plain filters are judged together over all texts of all their columns, the delegated
    // ones one by one. Take the name "abc" and the aliases "zzz" and "abd" under exact filters for
    // "abc" and "abd": two texts pass and one fails, so the row shows when any match will do and
    // is hidden when all must.
    bool passes(const Row& row) const
    {
        if (!m_plainFilters.empty()) {
            bool any = false;
            bool all = true;
            for (const auto& [column, entry] : m_plainFilters) {
                for (const QString& text : textsOf(row.values, column)) {
                    const bool ok = referencePasses(entry, text);
                    any = any || ok;
                    all = all && ok;
                }
            }
            if (m_config.matchAny != 0 ? !any : !all) {
                return false;
            }
        }
        // Each delegated filter must pass, whatever matchAny says.
        for (const auto& [column, entry] : m_delegateFilters) {
            if (!referencePasses(entry, m_pDelegate->keyFilterText(row.values.key))) {
                return false;
            }
        }
        return true;
    }

    // Negative when a comes first. The result is worked out for ascending order and flipped at the
    // end, so a rule that must hold in both orders has to undo the flip itself.
    int compare(const Row& a, const Row& b) const
    {
        // Column -1 means unsorted, and the sort order is ignored.
        if (m_nSortColumn == -1) {
            return m_config.append ? a.sequence - b.sequence : b.sequence - a.sequence;
        }
        const bool descending = m_nSortOrder != 0;
        int r = 0;
        // With x missing and a descending sort this gives 1 * -1 = -1, which the final flip turns
        // into 1, so x still comes last. Two missing values tie and go on to the key.
        const auto missingLast = [descending](bool xMissing, bool yMissing, int valueOrder) {
            if (xMissing || yMissing) {
                if (xMissing && yMissing) {
                    return 0;
                }
                // Missing after present in both orders, undoing the final flip.
                return (xMissing ? 1 : -1) * (descending ? -1 : 1);
            }
            return valueOrder;
        };
        switch (m_nSortColumn) {
        case ColInt: {
            const int x = a.values.i;
            const int y = b.values.i;
            // Compared and not subtracted: INT_MAX less a negative value would overflow.
            r = missingLast(x == INT_MAX, y == INT_MAX, x < y ? -1 : (x > y ? 1 : 0));
            break;
        }
        case ColDouble: {
            const double x = a.values.d;
            const double y = b.values.d;
            // Values within 1e-10 are equal. The generator puts its doubles on steps of 0.5 with
            // at most 1e-12 added, so 1.5 and 1.5 + 1e-12 tie while different steps stay far
            // apart, and the tolerance cannot make the ordering inconsistent.
            r = missingLast(x == DBL_MAX, y == DBL_MAX, std::abs(x - y) <= 1e-10 ? 0 : (x < y ? -1 : 1));
            break;
        }
        case ColName:
            r = a.values.name < b.values.name ? -1 : (b.values.name < a.values.name ? 1 : 0);
            break;
        case ColDelegate: {
            const int x = m_pDelegate->keyInt(a.values.key);
            const int y = m_pDelegate->keyInt(b.values.key);
            // Through a delegate a missing value is last ascending, first descending.
            if (x == INT_MAX || y == INT_MAX) {
                // No flip is undone here: a missing x gives 1, and the descending flip makes it
                // -1, which puts it first.
                r = x == y ? 0 : (x == INT_MAX ? 1 : -1);
            } else {
                r = x < y ? -1 : (x > y ? 1 : 0);
            }
            break;
        }
        default:
            break;
        }
        // The key settles ties before the flip, so equal values run from k01 to k02 ascending and
        // from k02 to k01 descending.
        if (r == 0) {
            r = a.values.key < b.values.key ? -1 : (b.values.key < a.values.key ? 1 : 0);
        }
        return descending ? -r : r;
    }

    Config m_config;
    // Not owned, and null when no column is delegated. It is asked again in each comparison, so a
    // changed delegate value shows in the next keys() call.
    const ValueDelegate* m_pDelegate;
    std::map<QString, Row> m_rows;
    int m_nCounter = 0;
    int m_nSortColumn = -1;
    int m_nSortOrder = 0;
    // Filters judged on the row's own texts, by column.
    std::map<int, ColumnFilterEntry> m_plainFilters;
    // Filters judged on the delegate's text for the row's key, by column.
    std::map<int, ColumnFilterEntry> m_delegateFilters;
};

// Draws everything from one seeded engine, so a run can be repeated from its seed. Each draw moves
// the engine on: adding or reordering one changes all later steps of the run.
class Generator
{
public:
    explicit Generator(unsigned seed) : m_rng(seed) {}

    // Gives 0 to n - 1; n must be at least 1, or the distribution's range would be empty.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool chance(int percent) { return pick(100) < percent; }

    // Only 90 keys, k00 to k89, so adds often meet a key already held, and updates and removals
    // often hit one.
    QString key() { return QStringLiteral("k%1").arg(pick(90), 2, 10, QChar('0')); }
    // Texts of three characters or more; keywords are shorter, so no search value equals a text.
    QString text()
    {
        static const QStringList words = {QStringLiteral("abc"), QStringLiteral("abd"), QStringLiteral("xab"),
                                          QStringLiteral("zzz"), QStringLiteral("中国a"), QStringLiteral("国中b"),
                                          QStringLiteral("Abc"), QStringLiteral("bca")};
        return words.at(pick(words.size()));
    }
    QString keyword()
    {
        static const QStringList words = {QStringLiteral("ab"), QStringLiteral("a"), QStringLiteral("zg"),
                                          QStringLiteral("ZZ"), QStringLiteral("c"), QStringLiteral("gz")};
        return words.at(pick(words.size()));
    }
    RowValues row(const QString& key)
    {
        RowValues v;
        v.key = key;
        // One in ten is missing; the others lie between -3 and 8, few enough to make ties common.
        v.i = chance(10) ? INT_MAX : pick(12) - 3;
        // Steps of 0.5 from 0 to 3.5, some raised by 1e-12 so that equal values differ in their
        // last bits and the comparison's tolerance is put to use.
        v.d = chance(10) ? DBL_MAX : pick(8) * 0.5 + (chance(30) ? 1e-12 : 0.0);
        v.name = text();
        // At least one alias, so a filter on that column has a text to judge in every row.
        const int aliases = 1 + pick(3);
        for (int n = 0; n < aliases; ++n) {
            v.aliases << text();
        }
        return v;
    }
    ColumnFilterEntry entry(bool keywordsOnly)
    {
        ColumnFilterEntry entry;
        entry.mode = keywordsOnly ? 1 : pick(2);
        // One entry in five stays empty, which takes the column's filter off; without it, filters
        // would only be replaced and seldom leave the view whole.
        const int count = chance(20) ? 0 : 1 + pick(2);
        for (int n = 0; n < count; ++n) {
            entry.values.insert(entry.mode == 0 ? text() : keyword());
        }
        return entry;
    }

private:
    std::mt19937 m_rng;
};

// Gives the same random step to the model and to the reference and compares both key lists after
// it. Its assertions return from this function alone, so a caller running several configurations
// must look for a fatal failure itself.
void runDifferential(const Config& config, unsigned seed, int steps)
{
    TestModel model(config.append);
    model.setMatchAny(config.matchAny);
    ValueDelegate delegate;
    if (config.withDelegate) {
        model.setColumnDelegate(ColDelegate, &delegate);
    }
    Reference reference(config, config.withDelegate ? &delegate : nullptr);
    Generator gen(seed);
    std::vector<int> sortColumns = {-1, ColInt, ColDouble, ColName};
    std::vector<int> filterColumns = {ColName, ColAlias};
    if (config.withDelegate) {
        sortColumns.push_back(ColDelegate);
        filterColumns.push_back(ColDelegate);
    }
    for (int step = 0; step < steps; ++step) {
        int op = gen.pick(100);
        // Filters and searches take 21 of 100 draws. Here nine in ten of them become updates,
        // which leaves about 2 and raises the updates from 18 to about 37; clears, at 99, are not
        // touched.
        if (config.fewFilters && op >= 78 && op < 99 && !gen.chance(10)) {
            op = 40 + gen.pick(18);  // an update instead
        }
        QString what;
        if (op < 40) {
            const QString key = gen.key();
            // Rows hidden by a filter count as present too. A delegate value changed under a held
            // row would move that row in the reference at once, though the model was given no
            // call.
            if (!reference.has(key)) {
                // A key's delegate values are fixed while the key is in the model.
                delegate.setInt(key, gen.chance(15) ? INT_MAX : gen.pick(6));
                delegate.setText(key, gen.chance(50) ? QStringLiteral("hk") : QStringLiteral("us"));
            }
            const RowValues values = gen.row(key);
            model.addRow(TestRow::make(values));
            reference.add(values);
            what = "add " + key;
        } else if (op < 58) {
            const QString key = gen.key();
            const RowValues values = gen.row(key);
            model.updateRow(TestRow::make(values));
            // No refilter() after it: the model, too, is expected to leave the row in or out of
            // the view as it was.
            reference.update(values);
            what = "update " + key;
        } else if (op < 70) {
            const QString key = gen.key();
            model.removeRowByKey(key);
            reference.remove(key);
            what = "remove " + key;
        } else if (op < 78) {
            const int column = sortColumns.at(static_cast<size_t>(gen.pick(static_cast<int>(sortColumns.size()))));
            const int order = gen.pick(2);
            model.sortByColumn(column, order);
            reference.sort(column, order);
            what = QStringLiteral("sort %1 %2").arg(column).arg(order);
        } else if (op < 90) {
            const int column = filterColumns.at(static_cast<size_t>(gen.pick(static_cast<int>(filterColumns.size()))));
            ColumnFilterEntry entry = gen.entry(false);
            // The delegate's texts are "hk" and "us", so an exact value from the generator's words
            // would match no row. An empty entry is left alone, since it has to take the filter
            // off.
            if (column == ColDelegate && entry.mode == 0 && !entry.values.isEmpty()) {
                entry.values = {gen.chance(50) ? QStringLiteral("hk") : QStringLiteral("us")};
            }
            model.setColumnFilter(column, entry);
            reference.setFilter(column, entry);
            reference.refilter();
            what = QStringLiteral("filter %1 mode %2").arg(column).arg(entry.mode);
        } else if (op < 99) {
            // One search over both plain columns, keywords only, as the table's search does.
            const ColumnFilterEntry name = gen.entry(true);
            const ColumnFilterEntry alias = gen.entry(true);
            // The model gets both columns in one call; the reference sets them one after the other
            // and tests its rows once both are in place.
            model.applyFilter({ColName, ColAlias}, {name, alias});
            reference.setFilter(ColName, name);
            reference.setFilter(ColAlias, alias);
            reference.refilter();
            what = "search";
        } else {
            model.clear();
            reference.clear();
            what = "clear";
        }
        // Fatal, because after the first difference the later steps would only repeat it. The
        // message names the step that caused it.
        ASSERT_EQ(model.viewKeys(), reference.keys(true)) << "step " << step << ": " << what.toStdString();
        ASSERT_EQ(model.fullKeys(), reference.keys(false)) << "step " << step << ": " << what.toStdString();
        ASSERT_EQ(model.rowCount(), model.viewKeys().size());
        // In 1500 steps this comes 16 times, from step 0 to step 1455, and holds the lookup by key
        // against each row's real place in the view.
        if (step % 97 == 0) {
            const QStringList view = model.viewKeys();
            for (int i = 0; i < view.size(); ++i) {
                ASSERT_EQ(model.indexOfKey(view.at(i)), i) << view.at(i).toStdString();
            }
        }
    }
}

}  // namespace

TEST(HpfDifferential, RandomStepsMatchTheReference)
{
    unsigned seed = 20261227;
    for (const bool append : {true, false}) {
        for (const int matchAny : {0, 1}) {
            for (const bool withDelegate : {false, true}) {
                // The trace is written before the call below raises the seed, so a failure shows
                // the seed its run was started with.
                SCOPED_TRACE(::testing::Message() << "append " << append << " matchAny " << matchAny << " delegate "
                                                  << withDelegate << " seed " << seed);
                runDifferential({append, matchAny, withDelegate}, seed++, 1500);
                if (::testing::Test::HasFatalFailure()) {
                    return;
                }
            }
        }
    }
}

// The same with the row lists in blocks of three rows, so that the changes split and merge blocks
// all the time; and with few filters, so that most updates find the view holding every row.
TEST(HpfDifferential, RandomStepsMatchTheReferenceInSmallBlocks)
{
    // A static setting, so it reaches the lists of every model made in the runs below.
    HpfRowList::setMaxBlockForTesting(3);
    unsigned seed = 20261228;
    for (const bool fewFilters : {false, true}) {
        for (const bool append : {true, false}) {
            for (const bool withDelegate : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "few filters " << fewFilters << " append " << append
                                                  << " delegate " << withDelegate << " seed " << seed);
                runDifferential({append, 0, withDelegate, fewFilters}, seed++, 1500);
                if (::testing::Test::HasFatalFailure()) {
                    // Not a return: the setting has to be put back after the loops. This leaves
                    // the innermost loop only.
                    break;
                }
            }
        }
    }
    // Reached after a failure too, and after the last model of this test is gone; otherwise the
    // setting would carry over to later tests in the process.
    HpfRowList::setMaxBlockForTesting(0);
}
