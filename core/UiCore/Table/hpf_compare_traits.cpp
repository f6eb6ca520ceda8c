/*
 * Gives the rows of a table model their order and decides which texts pass a column filter. The
 * comparator reads the model's column type and optional delegate, compares two rows by that value,
 * falls back to their keys on a tie and flips the result for a descending order. The searches and
 * the single-row moves find places by halving the list, so they need a list already ordered by the
 * same comparator with the same sort settings. After setSort changes those settings,
 * stableSortInPlace has to put the list in order before they are used again.
 */
#include "core/UiCore/Table/hpf_compare_traits.h"

#include <QVariant>

#include <algorithm>
#include <cfloat>
#include <climits>

#include "core/UiCore/CustomerWidgets/pinyin_initials.h"
#include "core/UiCore/Table/column_delegates.h"
#include "core/UiCore/Table/hpf_table_model.h"

namespace norva::pylon::uicore {

namespace {

// An absolute bound, the same for large and small values: 0.1 + 0.2 and 0.3 differ by far less,
// tie here, and leave the order to the row keys.
constexpr double kTolerance = 1e-10;

// Compares instead of subtracting, since a difference such as INT_MIN - 1 would overflow.
template <class T>
int threeWay(T x, T y)
{
    return x < y ? -1 : (y < x ? 1 : 0);
}

// Case-sensitive and by character code, so "10" comes before "9" and "Z" before "a".
int textCompare(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Two equal infinities give a NaN difference; both tests are then false and the result is 0, as it
// should be for equal values.
int doubleCompare(double x, double y)
{
    const double d = x - y;
    return d < -kTolerance ? -1 : (d > kTolerance ? 1 : 0);
}

// Rows without a value come last in both orders (the final flip of a descending order is undone).
template <class T>
int rowValueCompare(T x, T y, T none, int order, int (*cmp)(T, T))
{
    // Example with order 1 and only x missing: -1 is returned here, compare negates it to 1, and
    // the row still goes after the other. Two missing values tie, and the keys decide.
    if (x == none) {
        return y == none ? 0 : (order != 0 ? -1 : 1);
    }
    if (y == none) {
        return order != 0 ? 1 : -1;
    }
    return cmp(x, y);
}

// Delegate values without a value come last ascending and first descending.
template <class T>
int delegateValueCompare(T x, T y, T none, int (*cmp)(T, T))
{
    if (x == none) {
        return y == none ? 0 : 1;
    }
    if (y == none) {
        return -1;
    }
    return cmp(x, y);
}

// The first element is a flag: with 1 a longer list sorts before a shorter one it starts with.
int listCompare(const QStringList& la, const QStringList& lb)
{
    // Also protects the call of first() below, which needs a list with at least one element.
    if (la.isEmpty() || lb.isEmpty()) {
        return 0;
    }
    bool ok = false;
    int flag = la.first().toInt(&ok);
    if (!ok) {
        flag = 0;
    }
    const int common = std::min(la.size(), lb.size());
    // Starts at 1 because element 0 is the flag and not a text to compare.
    for (int i = 1; i < common; ++i) {
        int r = textCompare(la.at(i), lb.at(i));
        // The lengths count only once the last common element is equal too. With la = {1, x, y}
        // and lb = {1, x}, common is 2 and x ties at i = 1; flag 1 gives 2 - 3 = -1, so la comes
        // first, while flag 0 gives 1.
        if (r == 0 && la.size() != lb.size() && i == common - 1) {
            r = flag == 1 ? lb.size() - la.size() : la.size() - lb.size();
        }
        if (r != 0) {
            return r;
        }
    }
    return 0;
}

// The sort runs over the list laid out in one piece (HpfRowList::inOnePiece).
using Iter = IBaseHpfTableData**;

// A binary search waits for memory at each step: the row in the middle, in a large list one that
// another processor wrote last (a feeder made it, a reader took a handle of it). While it compares
// with the middle row it fetches the two rows it may compare with next, the middles of the halves
// it may go on with (lo to leftEnd, mid + 1 to hi, the ends as the search counts them), so that
// the next step finds its row on the way. Only fetches: the comparisons are those of the search.
inline void prefetchRow(const IBaseHpfTableData* row)
{
#if defined(__GNUC__) || defined(__clang__)
    // A row's start (its virtual table, and in the small rows the values) and the line after.
    __builtin_prefetch(row);
    // For a row shorter than 64 bytes this address lies beyond it; a prefetch is only a hint and
    // does not fault on such an address.
    __builtin_prefetch(reinterpret_cast<const char*>(row) + 64);
#else
    (void)row;
#endif
}

// leftEnd is the hi the caller would set when it goes left: mid - 1 in exactSearch, mid in the
// searches with an exclusive end. With lo 0, hi 10 and leftEnd 5 the middle is 5 and rows 2 and 8
// are fetched, the next middles of 0 to 5 and 6 to 10.
template <class At>
inline void prefetchNextMiddles(int lo, int leftEnd, int hi, const At& at)
{
    const int mid = lo + (hi - lo) / 2;
    // With hi - lo equal to 2 the right-hand row would be hi itself, which is past the end where
    // hi is exclusive.
    if (hi - lo > 2) {
        prefetchRow(at(lo + (leftEnd - lo) / 2));
        prefetchRow(at(mid + 1 + (hi - mid - 1) / 2));
    }
}

// Merges the neighbouring sorted runs [first, middle) and [middle, last), of len1 and len2 rows.
// It halves the longer run, finds the matching cut in the other and rotates the part between the
// cuts, which leaves two independent smaller merges. For 1 4 6 | 2 3 the cuts fall before 4 and
// after 3; the rotation gives 1 2 3 4 6, with 1 | 2 3 and 4 6 left to merge.
void mergeWithoutBuffer(Iter first, Iter middle, Iter last, std::ptrdiff_t len1, std::ptrdiff_t len2,
                        const CHpfTableModelCompareTraits& traits)
{
    const auto less = [&traits](const IBaseHpfTableData* a, const IBaseHpfTableData* b) {
        return traits.compare(a, b) < 0;
    };
    while (len1 != 0 && len2 != 0) {
        // One row on each side: swapped only when the second is strictly smaller, so equal rows
        // keep their order. Past this point the longer run has at least two rows, so its half is
        // not empty and each round makes progress.
        if (len1 + len2 == 2) {
            if (less(*middle, *first)) {
                std::iter_swap(first, middle);
            }
            return;
        }
        Iter cut1;
        Iter cut2;
        std::ptrdiff_t len11;
        std::ptrdiff_t len22;
        // The choice of bound keeps the sort stable: lower_bound leaves right-hand rows equal to
        // *cut1 behind it, and upper_bound leaves left-hand rows equal to *cut2 before it.
        if (len1 > len2) {
            len11 = len1 / 2;
            cut1 = first + len11;
            cut2 = std::lower_bound(middle, last, *cut1, less);
            len22 = cut2 - middle;
        } else {
            len22 = len2 / 2;
            cut2 = middle + len22;
            cut1 = std::upper_bound(first, middle, *cut2, less);
            len11 = cut1 - first;
        }
        const Iter newMiddle = std::rotate(cut1, middle, cut2);
        // Recurse on the smaller half, loop on the larger one.
        if (len11 + len22 < (len1 - len11) + (len2 - len22)) {
            // This part holds at most half of the rows, so the recursion depth stays logarithmic.
            mergeWithoutBuffer(first, cut1, newMiddle, len11, len22, traits);
            first = newMiddle;
            middle = cut2;
            len1 -= len11;
            len2 -= len22;
        } else {
            mergeWithoutBuffer(newMiddle, cut2, last, len1 - len11, len2 - len22, traits);
            last = newMiddle;
            middle = cut1;
            len1 = len11;
            len2 = len22;
        }
    }
}

void inPlaceMergeSort(Iter first, Iter last, const CHpfTableModelCompareTraits& traits)
{
    const std::ptrdiff_t length = last - first;
    if (length < 2) {
        return;
    }
    const Iter middle = first + length / 2;
    inPlaceMergeSort(first, middle, traits);
    inPlaceMergeSort(middle, last, traits);
    mergeWithoutBuffer(first, middle, last, middle - first, last - middle, traits);
}

}  // namespace

bool passesFilter(const ColumnFilterEntry& entry, const QString& text)
{
    if (entry.values.isEmpty()) {
        return true;
    }
    if (entry.mode == 0) {
        return entry.values.contains(text);
    }
    if (entry.mode != 1) {
        return true;
    }
    // The text is converted at most once per call, and only when a keyword fails the plain
    // substring test.
    QByteArray textBytes;
    bool converted = false;
    for (const QString& value : entry.values) {
        // An empty keyword matches only an empty text. Without this branch contains would accept
        // every text, since each string contains the empty one.
        if (value.isEmpty()) {
            if (text.isEmpty()) {
                return true;
            }
            continue;
        }
        if (text.contains(value, Qt::CaseInsensitive)) {
            return true;
        }
        if (!converted) {
            textBytes = toPinyinLocal8Bit(text);
            converted = true;
        }
        if (matchPinyinInitials(textBytes, toPinyinLocal8Bit(value.toUpper()))) {
            return true;
        }
    }
    return false;
}

CHpfTableModelCompareTraits::CHpfTableModelCompareTraits(IBaseHpfTableModel* model) : m_pModel(model) {}

CHpfTableModelCompareTraits::~CHpfTableModelCompareTraits() = default;

// Missing rows, a missing model and the unsorted case are settled first and return without the
// final flip, so the sort order has no effect on them.
int CHpfTableModelCompareTraits::compare(const IBaseHpfTableData* a, const IBaseHpfTableData* b) const
{
    if (!a) {
        return -1;
    }
    if (!b) {
        return 1;
    }
    if (m_pModel == nullptr) {
        return 0;
    }
    // No sort column: rows go by sequence number. For sequences 3 and 7, append mode gives -4 and
    // puts 3 first; otherwise the result is 4 and 7 comes first.
    if (m_nSortColumn == -1) {
        return m_pModel->isAppendMode() ? a->sequence() - b->sequence() : b->sequence() - a->sequence();
    }
    const int column = m_nSortColumn;
    const int type = m_pModel->columnType(column);
    int r = 0;
    // A delegate derives the value from the row's key, so the row's own column values are not read
    // in this branch.
    if (const CBaseTableColumnWidgetDelegate* delegate = m_pModel->columnDelegate(column)) {
        const QString ka = a->key();
        const QString kb = b->key();
        switch (type) {
        case QMetaType::Int:
            r = delegateValueCompare<int>(delegate->keyInt(ka), delegate->keyInt(kb), INT_MAX, threeWay<int>);
            break;
        case QMetaType::Double:
            r = delegateValueCompare<double>(delegate->keyDouble(ka), delegate->keyDouble(kb), DBL_MAX, doubleCompare);
            break;
        case QMetaType::QStringList:
            r = listCompare(delegate->keyTexts(ka), delegate->keyTexts(kb));
            break;
        default:
            r = textCompare(delegate->keyText(ka), delegate->keyText(kb));
            break;
        }
    } else {
        switch (type) {
        case QMetaType::Int:
            r = rowValueCompare<int>(a->intValue(column), b->intValue(column), INT_MAX, m_nSortOrder, threeWay<int>);
            break;
        case QMetaType::LongLong:
            r = rowValueCompare<qint64>(a->int64Value(column), b->int64Value(column), LLONG_MAX, m_nSortOrder,
                                        threeWay<qint64>);
            break;
        case QMetaType::Double:
            r = rowValueCompare<double>(a->doubleValue(column), b->doubleValue(column), DBL_MAX, m_nSortOrder,
                                        doubleCompare);
            break;
        case QMetaType::QString:
            r = textCompare(a->dataText(column), b->dataText(column));
            break;
        // Other types have no value comparison; r stays 0 and the keys decide.
        default:
            break;
        }
    }
    // The tie-break gives rows with equal values but different keys a fixed order, which lets
    // exactSearch single out one row among them.
    if (r == 0) {
        r = textCompare(a->key(), b->key());
    }
    return m_nSortOrder == 0 ? r : -r;
}

// The row has to compare as it did when the list was ordered; if its sort value has changed since,
// the halving can go the wrong way and miss it.
int exactSearch(const HpfRowList& list, const IBaseHpfTableData* row, const CHpfTableModelCompareTraits& traits)
{
    if (list.empty()) {
        return -1;
    }
    size_t hint = 0;
    int lo = 0;
    int hi = static_cast<int>(list.size()) - 1;
    const auto at = [&list, &hint](int k) { return list.at(static_cast<size_t>(k), hint); };
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        prefetchNextMiddles(lo, mid - 1, hi, at);
        const int c = traits.compare(at(mid), row);
        if (c > 0) {
            hi = mid - 1;
        } else if (c < 0) {
            lo = mid + 1;
        } else {
            return mid;
        }
    }
    // hi is inclusive, so one row may remain unchecked. When the range has run empty, as for a row
    // before the first of two (hi becomes -1), lo and hi differ and nothing is read.
    if (lo == hi && traits.compare(list.at(static_cast<size_t>(lo), hint), row) == 0) {
        return lo;
    }
    return -1;
}

int insertionPosition(const HpfRowList& list, const IBaseHpfTableData* row, const CHpfTableModelCompareTraits& traits)
{
    size_t hint = 0;
    int lo = 0;
    // Exclusive end, so the result can be the list size. For 25 in 10 20 30 the middles are 20 and
    // then 30, and the result is 2.
    int hi = static_cast<int>(list.size());
    const auto at = [&list, &hint](int k) { return list.at(static_cast<size_t>(k), hint); };
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        prefetchNextMiddles(lo, mid, hi, at);
        const int c = traits.compare(at(mid), row);
        if (c == 0) {
            return mid;
        }
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lo;
}

void stableSortInPlace(HpfRowList& list, const CHpfTableModelCompareTraits& traits)
{
    list.inOnePiece([&traits](IBaseHpfTableData** first, IBaseHpfTableData** last) {
        inPlaceMergeSort(first, last, traits);
    });
}

// Expects the other rows to be in order, so two comparisons with the neighbours are enough to see
// whether this one must move.
int repositionRow(HpfRowList& list, int index, const CHpfTableModelCompareTraits& traits)
{
    const int size = static_cast<int>(list.size());
    if (index < 0 || index >= size) {
        return index;
    }
    const IBaseHpfTableData* row = list[static_cast<size_t>(index)];
    const bool beforePrevious = index > 0 && traits.compare(row, list[static_cast<size_t>(index - 1)]) < 0;
    const bool afterNext = index + 1 < size && traits.compare(row, list[static_cast<size_t>(index + 1)]) > 0;
    if (!beforePrevious && !afterNext) {
        return index;
    }
    return moveToOrderedPlace(list, index, traits);
}

int moveToOrderedPlace(HpfRowList& list, int index, const CHpfTableModelCompareTraits& traits)
{
    const int size = static_cast<int>(list.size());
    if (index < 0 || index >= size) {
        return index;
    }
    // The insertion position in the list without the row, searched in place; then only the rows
    // between the old and the new place move.
    const IBaseHpfTableData* row = list[static_cast<size_t>(index)];
    size_t hint = 0;
    // Numbers the rows as if the one at index were gone: with index 2 in five rows, 0 1 2 3 stand
    // for 0 1 3 4.
    const auto shortened = [&list, index, &hint](int k) {
        return static_cast<const HpfRowList&>(list).at(static_cast<size_t>(k < index ? k : k + 1), hint);
    };
    int lo = 0;
    int hi = size - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        prefetchNextMiddles(lo, mid, hi, shortened);
        const int c = traits.compare(shortened(mid), row);
        if (c == 0) {
            lo = mid;
            break;
        }
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    // A place in the shortened list is also the row's final index. For 10 50 20 30 and index 1,
    // the search over 10 20 30 ends at 3, and the move gives 10 20 30 50.
    list.move(static_cast<size_t>(index), static_cast<size_t>(lo));
    return lo;
}

}  // namespace norva::pylon::uicore
