#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

#include "core/UiCore/Table/hpf_compare_traits.h"
#include "core/UiCore/Table/hpf_table_data.h"
#include "core/UiCore/Table/row_model_lock.h"

namespace norva::pylon::uicore {

class CBaseTableColumnWidgetDelegate;

// What entered and left a model's view since its follower last took it (followView): one row
// with true for a row that entered, false for one that left, in the order it happened.
using HpfViewChange = std::pair<HpfRowPtr, bool>;

struct HpfViewChanges
{
    // The whole view changed: rows holds every row of the view now, each entered.
    bool reset = false;
    std::vector<HpfViewChange> rows;
};

// The log a model keeps for a follower (IBaseHpfTableModel::followView), shared by both so that
// either may go first. Filled under the model's exclusive lock, taken by takeViewChanges.
class CHpfViewLog
{
public:
    // The follower is gone: the model logs no more and lets the log go. Any thread.
    void abandon() { m_bAbandoned.store(true, std::memory_order_relaxed); }

private:
    friend class IBaseHpfTableModel;

    std::atomic<bool> m_bAbandoned{false};
    // Something to take: read without the lock, so that a fit with nothing changed takes none.
    std::atomic<bool> m_bPending{true};
    bool m_bReset = true;
    std::vector<HpfViewChange> m_changes;
};

// The rows of one live table: a full list of every row, a view list of the rows that pass the
// column filters in display order, and a map from row key to row, all under one non-recursive
// shared/exclusive lock. Feeders on any thread add, update and remove rows by key (each change a
// new row object); the GUI thread reads rows and cells while it paints, and sorts and filters.
// Readers get shared row handles and copies, valid after the lock is released. addRow and
// updateRow calls that meet are done in turn by one of their callers, each under the exclusive
// lock as its own call would (see submitWrite).
//
// Lock order: the model's lock, then a delegate's own mutex. Sorting, filtering, columnType and the
// delegates' value calls run under the model's lock and never take it again. Delegates, the view
// comparator, the match-any flag and the painted-row bookkeeping are set on the GUI thread.
class IBaseHpfTableModel
{
public:
    using ReadLock = std::shared_lock<CRowModelLock>;
    using WriteLock = std::unique_lock<CRowModelLock>;

    explicit IBaseHpfTableModel(bool appendMode);
    virtual ~IBaseHpfTableModel();

    IBaseHpfTableModel(const IBaseHpfTableModel&) = delete;
    IBaseHpfTableModel& operator=(const IBaseHpfTableModel&) = delete;

    virtual void reloadRows();
    virtual int columnCount() const = 0;
    virtual QString headerText(int column) const = 0;
    // A QVariant type id: 2 int, 4 64-bit int, 6 double, 10 text, 11 string list, 0 none. Runs
    // under the model's lock: must not lock.
    virtual int columnType(int column) const = 0;
    // change 0: a row entered the view, 1: one left it (both rows the same), 2: a view row was
    // replaced (old, new). Runs under the exclusive lock.
    virtual void updateStatistic(int column, QVariant& value, int change, const HpfRowPtr& oldRow,
                                 const HpfRowPtr& newRow) = 0;
    // Derived models take the shared lock themselves (sharedLock()).
    virtual QString statisticText(int column) const = 0;
    virtual bool modelFlag() const = 0;
    virtual const QColor* rowBackground(int viewIndex) const = 0;
    virtual int cellFlags(int column) const = 0;
    // Any thread, without the lock held (as applyFilter).
    virtual void clear();
    virtual void applyFilter(std::vector<int> columns, std::vector<ColumnFilterEntry> filters);
    // What updateRow tells of the view: the row is not in it, or the view is sorted, so the
    // update may have moved rows (else the row's own view index).
    static constexpr int kNotInView = -1;
    static constexpr int kViewReordered = -2;

    // Insert-or-update and in-place update; the caller holds the exclusive lock, overrides must not lock.
    virtual void addRowUnlocked(const HpfRowPtr& row);
    virtual int updateRowUnlocked(const HpfRowPtr& row);

    // Any thread. addRow and updateRow may run addRowUnlocked and updateRowUnlocked on the
    // thread of another caller whose write was under way; each call returns once its own is done.
    void addRow(const HpfRowPtr& row);
    // The view index the row kept, kNotInView or kViewReordered: which rows a view must draw anew.
    int updateRow(const HpfRowPtr& row);
    // updateRow of make(stored row), found by key once: for a feeder that builds the new row (its
    // key the same) from the one stored. make(const HpfRowPtr&) returns the new row or null for
    // none; it runs under the exclusive lock and must not use the model. Answers as updateRow,
    // kNotInView for an unknown key or no new row. The update is the base model's own.
    template <class Make>
    int replaceRow(const QString& key, Make&& make)
    {
        HpfRowPtr retired;  // let go of after the lock
        WriteLock lock(m_lock);
        const auto found = m_keyMap.find(key);
        if (found == m_keyMap.end()) {
            return kNotInView;
        }
        const HpfRowPtr row = make(static_cast<const HpfRowPtr&>(found->row));
        const int shown = row ? updateEntryUnlocked(found, row) : kNotInView;
        retired = std::move(m_retired);
        return shown;
    }
    void removeRow(const HpfRowPtr& row);
    void removeRowByKey(const QString& key);
    HpfRowPtr rowAt(int viewIndex) const;
    HpfRowPtr findRow(const QString& key) const;
    int rowCount() const;
    QList<HpfRowPtr> allRows() const;
    // A copy of the view list.
    QList<HpfRowPtr> viewRows() const;
    // The view rows first to first + count - 1 under one short shared lock, in place of rows; an
    // index outside the view gives the empty row. What a paint reads, so that a frame takes the
    // lock once per column instead of once per cell.
    void copyViewRows(int first, int count, std::vector<HpfRowPtr>& rows) const;
    int indexOfRow(const HpfRowPtr& row) const;
    int indexOfKey(const QString& key) const;
    void moveRow(int from, int to);
    void setViewRows(const QList<HpfRowPtr>& rows);
    QString cellText(int viewIndex, int column) const;
    int cellInt(int viewIndex, int column) const;
    qint64 cellInt64(int viewIndex, int column) const;
    double cellDouble(int viewIndex, int column) const;
    QColor cellTextColor(int viewIndex, int column) const;
    void cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const;
    double statisticDouble(int column) const;
    qint64 statisticInt64(int column) const;
    void sortByColumn(int column, int order);
    void setColumnFilter(int column, const ColumnFilterEntry& entry);

    // GUI thread. setColumnDelegate waits for running model operations, so a delegate that was
    // replaced or removed is no longer used by any feeder once it returns.
    void setColumnDelegate(int column, CBaseTableColumnWidgetDelegate* delegate);
    // GUI thread, or under the model's lock.
    CBaseTableColumnWidgetDelegate* columnDelegate(int column) const;
    // GUI thread; takes ownership (null leaves the model without a view order: adds are ignored).
    void setViewTraits(CHpfTableModelCompareTraits* traits);
    bool isAppendMode() const { return m_bAppendMode; }
    // GUI thread.
    void setMatchAny(int matchAny);
    int sortColumn() const { return m_nSortColumn.load(std::memory_order_relaxed); }
    int sortOrder() const { return m_nSortOrder.load(std::memory_order_relaxed); }

    // GUI thread. A log of the rows that enter and leave the view from now on, for a follower
    // that keeps a figure over the view's rows (the widest texts of a column) by what changed
    // instead of reading every row; it starts with a reset. A sort, a row moved or a change of a
    // row outside the view is no change. The follower abandons the log when it goes.
    std::shared_ptr<CHpfViewLog> followView();
    // GUI thread. What the log holds, emptied: the rows that entered and left the view (a view
    // row replaced is its old row leaving and its new one entering); a reset with every row of
    // the view after the view was set anew (cleared, filtered, its rows set), or once the log
    // held more changes than the view rows. Nothing for a log this model does not fill.
    HpfViewChanges takeViewChanges(CHpfViewLog& log);

    // GUI thread, no lock.
    const QSet<int>& paintedRows() const { return m_paintedRows; }
    void clearPaintedRows() { m_paintedRows.clear(); }
    void markRowPainted(int viewIndex) { m_paintedRows.insert(viewIndex); }
    void setRowPaintTime(int viewIndex, double ms) { m_paintTimes[viewIndex] = ms; }
    const QMap<int, double>& paintTimes() const { return m_paintTimes; }
    void stampPaintedRows(double ms);

protected:
    struct KeyEntry
    {
        HpfRowPtr row;
        bool inView = false;
        // Where the row stood in the full and the view list at its last update: checked first.
        int fullAt = -1;
        int viewAt = -1;
    };

    CRowModelLock& modelLock() const { return m_lock; }
    // Under the model's lock.
    QMap<int, QVariant>& statistics() { return m_statistics; }
    const QMap<int, QVariant>& statistics() const { return m_statistics; }
    const HpfRowList& viewList() const { return m_viewRows; }
    const HpfRowList& fullList() const { return m_fullRows; }
    CHpfTableModelCompareTraits* viewTraits() const { return m_pViewTraits; }
    CHpfTableModelCompareTraits* fullTraits() const { return m_pFullTraits; }

private:
    // One addRow or updateRow waiting to be done by the thread that does the waiting ones.
    struct WriteRequest;
    int submitWrite(WriteRequest& request);
    void doWaitingWrites();
    void doWrite(WriteRequest& request);

    IBaseHpfTableData* viewRowUnlocked(int viewIndex) const;
    // updateRowUnlocked once the row's entry is found.
    int updateEntryUnlocked(QHash<QString, KeyEntry>::iterator found, const HpfRowPtr& row);
    // The index of stored in the list: binary search, then, when the list should hold the row, a
    // walk that finds it where a changed row or delegate value left it out of place.
    int locate(const HpfRowList& list, const IBaseHpfTableData* stored, const CHpfTableModelCompareTraits* traits,
               bool* outOfPlace) const;
    // The same, trying first the place the row had (hint) and kNearWindow places on either side:
    // when it is found there, in order with its two neighbours, two comparisons instead of a
    // search over a flood's random rows, each a row another feeder's processor wrote.
    static constexpr size_t kNearWindow = 256;
    int locateFrom(int hint, const HpfRowList& list, const IBaseHpfTableData* stored,
                   const CHpfTableModelCompareTraits* traits, bool* outOfPlace) const;
    // Puts the replaced list[index] where it belongs: by its neighbours, or by a fresh search when
    // it was found out of place. The row's new index.
    int place(HpfRowList& list, int index, const CHpfTableModelCompareTraits* traits, bool outOfPlace);
    void noteOutOfPlace() const;
    bool passesFilters(const IBaseHpfTableData* row, int* matchedIndex, bool logMatches) const;
    bool isExactMatch(const IBaseHpfTableData* row) const;
    // Filter test and placement of one row; its view index, -1 when it did not enter the view.
    int offerToView(const HpfRowPtr& row, bool forceEnd);
    // Whether the view list holds the full list's rows in the same order and the view comparator
    // orders as the full list's does: then a row's place in one is its place in the other.
    bool mirrorsFull() const;
    // m_bViewIsFull from a walk over both lists.
    void checkViewIsFull();
    // After a sort the places the rows had say nothing of where they are.
    void forgetPlaces();
    // The view set anew: the statistics start again, the view logs with a reset.
    void viewReset();
    void storeFilter(int column, const ColumnFilterEntry& entry);
    void rebuildView(bool searchOrder);
    void removeStoredUnlocked(const QString& key);
    // A row entered, left or was replaced in the view (change as updateStatistic's): the
    // statistics and the view logs follow.
    void viewChanged(int change, const HpfRowPtr& oldRow, const HpfRowPtr& newRow);
    void logViewChange(const HpfRowPtr& row, bool entered);
    static constexpr size_t kViewLogSlack = 1024;

    mutable CRowModelLock m_lock;
    // The addRow and updateRow calls waiting, newest first, and whether a thread does them now.
    alignas(64) std::atomic<WriteRequest*> m_pWaitingWrites{nullptr};
    alignas(64) std::atomic<bool> m_bWriting{false};
    alignas(64) std::atomic<int> m_nSortColumn{-1};
    std::atomic<int> m_nSortOrder{0};
    const bool m_bAppendMode;
    int m_nSequence = 0;
    QMap<int, double> m_paintTimes;
    QSet<int> m_paintedRows;
    // The lists hold plain pointers (moving a row is a move of pointers); the key map's handles own
    // the rows, and m_viewOwners those of setViewRows.
    HpfRowList m_viewRows;
    HpfRowList m_fullRows;
    QHash<QString, KeyEntry> m_keyMap;
    QList<HpfRowPtr> m_viewOwners;
    // The view list holds the full list's rows in the full list's order (no row filtered out,
    // none moved in one list only): kept by every change of the lists, set anew by a walk after a
    // sort or a filter.
    bool m_bViewIsFull = true;
    // The row an update or add replaced, kept until the lock is let go, so that its destruction
    // (and the free of its memory) is not done under the lock.
    HpfRowPtr m_retired;
    CHpfTableModelCompareTraits* m_pViewTraits;  // owned
    CHpfTableModelCompareTraits* m_pFullTraits;  // owned
    QMap<int, QVariant> m_statistics;
    int m_nMatchAny = 0;
    QMap<int, ColumnFilterEntry> m_plainFilters;
    QMap<int, ColumnFilterEntry> m_delegateFilters;
    QMap<int, CBaseTableColumnWidgetDelegate*> m_delegates;  // not owned
    std::vector<std::shared_ptr<CHpfViewLog>> m_viewLogs;
    mutable std::atomic<bool> m_bWarnedOutOfPlace{false};
    std::atomic<bool> m_bWarnedSelfUpdate{false};
};

// A plain list's model: no statistics row, no model flag, no cell flags, rows striped in the
// table's two background colours. Subclasses give the columns and override what they show more.
class CStripedHpfTableModel : public IBaseHpfTableModel
{
public:
    using IBaseHpfTableModel::IBaseHpfTableModel;

    void updateStatistic(int column, QVariant& value, int change, const HpfRowPtr& oldRow,
                         const HpfRowPtr& newRow) override;
    QString statisticText(int column) const override;
    bool modelFlag() const override { return false; }
    const QColor* rowBackground(int viewIndex) const override;
    int cellFlags(int column) const override;
};

}  // namespace norva::pylon::uicore
