#pragma once

#include <QSet>
#include <QString>

#include "core/UiCore/Table/hpf_row_list.h"
#include "core/UiCore/Table/hpf_table_data.h"

namespace norva::pylon::uicore {

class IBaseHpfTableModel;

// The filter of one table column, kept by the table and applied by the row model.
struct ColumnFilterEntry
{
    // 0: the text must equal one of the values; 1: the values are keywords (substring ignoring case,
    // or pinyin initials); any other value: every text passes.
    int mode = 0;
    QSet<QString> values;
};

// Whether a text passes a filter entry (an entry without values passes).
bool passesFilter(const ColumnFilterEntry& entry, const QString& text);

// The order of a row list. Runs under the lock of the model operation that calls it and reads the
// model's column types, delegates and append mode without locking.
class CHpfTableModelCompareTraits
{
public:
    explicit CHpfTableModelCompareTraits(IBaseHpfTableModel* model);
    // Virtual: the model deletes a replacement comparator through this class.
    virtual ~CHpfTableModelCompareTraits();

    // Negative when a comes first, positive when b does, 0 only for the same key. Takes the rows
    // themselves: the model's lists hold plain pointers (their owners are the key map's handles).
    virtual int compare(const IBaseHpfTableData* a, const IBaseHpfTableData* b) const;
    int compareRows(const HpfRowPtr& a, const HpfRowPtr& b) const { return compare(a.get(), b.get()); }

    int sortOrder() const { return m_nSortOrder; }
    int sortColumn() const { return m_nSortColumn; }
    void setSort(int column, int order)
    {
        m_nSortColumn = column;
        m_nSortOrder = order;
    }
    IBaseHpfTableModel* model() const { return m_pModel; }

private:
    int m_nSortOrder = 0;
    int m_nSortColumn = -1;
    IBaseHpfTableModel* m_pModel;  // not owned
};

// Binary search for an element comparing equal to row (the list element is compare's first
// argument); -1 when there is none.
int exactSearch(const HpfRowList& list, const IBaseHpfTableData* row, const CHpfTableModelCompareTraits& traits);
// The index of an element equal to row, else of the first greater one, else the list size.
int insertionPosition(const HpfRowList& list, const IBaseHpfTableData* row, const CHpfTableModelCompareTraits& traits);
// Stable sort, a before b exactly when compare(a, b) < 0; merges in place by rotating ranges.
void stableSortInPlace(HpfRowList& list, const CHpfTableModelCompareTraits& traits);
// Moves list[index] to its place when it no longer lies between its neighbours; the new index.
int repositionRow(HpfRowList& list, int index, const CHpfTableModelCompareTraits& traits);
// Moves list[index] to the insertion position of the list without it; the new index.
int moveToOrderedPlace(HpfRowList& list, int index, const CHpfTableModelCompareTraits& traits);

}  // namespace norva::pylon::uicore
