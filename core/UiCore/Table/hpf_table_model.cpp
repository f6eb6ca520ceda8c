/*
 * Keeps the rows of a live table in two ordered lists of raw pointers, the full list and the
 * filtered view, over a key map that owns the stored rows. Feeders queue their adds and updates,
 * and one thread at a time carries them out under the exclusive lock; readers take the shared
 * lock. A write keeps both lists, the view's statistics and the followers' logs in step. Filters
 * rebuild the view from the full list, and m_bViewIsFull lets an update search once for both lists
 * while they agree.
 */
#include "core/UiCore/Table/hpf_table_model.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <exception>
#include <mutex>
#include <typeinfo>

#include "common/log/norva_log.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/column_delegates.h"

namespace norva::pylon::uicore {

// Two traits objects rather than a shared one: setViewTraits() may delete and replace the view's
// comparator while the full list goes on with its own. The model owns both.
IBaseHpfTableModel::IBaseHpfTableModel(bool appendMode)
    : m_bAppendMode(appendMode),
      m_pViewTraits(new CHpfTableModelCompareTraits(this)),
      m_pFullTraits(new CHpfTableModelCompareTraits(this))
{
}

IBaseHpfTableModel::~IBaseHpfTableModel()
{
    delete m_pViewTraits;
    delete m_pFullTraits;
}

void IBaseHpfTableModel::reloadRows() {}

// ---- reading ----

namespace {

// Makes an owning handle from a list's raw pointer. The lists own nothing, so this must run under
// the lock: otherwise a write could replace the row and let its last owner go first.
HpfRowPtr handleOf(IBaseHpfTableData* row)
{
    return row != nullptr ? row->shared_from_this() : HpfRowPtr();
}

QList<HpfRowPtr> handlesOf(const HpfRowList& rows)
{
    QList<HpfRowPtr> handles;
    handles.reserve(static_cast<int>(rows.size()));
    rows.forEach([&handles](IBaseHpfTableData* row) { handles.append(row->shared_from_this()); });
    return handles;
}

}  // namespace

// An index outside the view answers null, as the view may have shrunk since the caller learned the
// index. The pointer is good only while the lock is held.
IBaseHpfTableData* IBaseHpfTableModel::viewRowUnlocked(int viewIndex) const
{
    if (viewIndex < 0 || viewIndex >= static_cast<int>(m_viewRows.size())) {
        return nullptr;
    }
    return m_viewRows[static_cast<size_t>(viewIndex)];
}

HpfRowPtr IBaseHpfTableModel::rowAt(int viewIndex) const
{
    ReadLock lock(m_lock);
    return handleOf(viewRowUnlocked(viewIndex));
}

HpfRowPtr IBaseHpfTableModel::findRow(const QString& key) const
{
    ReadLock lock(m_lock);
    const auto found = m_keyMap.constFind(key);
    return found == m_keyMap.constEnd() ? HpfRowPtr() : found->row;
}

int IBaseHpfTableModel::rowCount() const
{
    ReadLock lock(m_lock);
    return static_cast<int>(m_viewRows.size());
}

QList<HpfRowPtr> IBaseHpfTableModel::allRows() const
{
    ReadLock lock(m_lock);
    return handlesOf(m_fullRows);
}

QList<HpfRowPtr> IBaseHpfTableModel::viewRows() const
{
    ReadLock lock(m_lock);
    return handlesOf(m_viewRows);
}

// Fills rows with exactly count handles, null for places outside the view: with 5 rows in the
// view, first 3 and count 4 give rows 3 and 4 and two nulls. The hint keeps the walk in the block
// of the last access.
void IBaseHpfTableModel::copyViewRows(int first, int count, std::vector<HpfRowPtr>& rows) const
{
    rows.clear();
    rows.reserve(static_cast<size_t>(std::max(count, 0)));
    ReadLock lock(m_lock);
    const int size = static_cast<int>(m_viewRows.size());
    size_t hint = 0;
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        rows.push_back(index >= 0 && index < size ? handleOf(m_viewRows.at(static_cast<size_t>(index), hint))
                                                  : HpfRowPtr());
    }
}

int IBaseHpfTableModel::indexOfRow(const HpfRowPtr& row) const
{
    ReadLock lock(m_lock);
    if (!row || m_pViewTraits == nullptr) {
        return -1;
    }
    const int index = exactSearch(m_viewRows, row.get(), *m_pViewTraits);
    if (index >= 0) {
        return index;
    }
    // The caller may hold an object that an update has since replaced; its key leads to the row
    // now stored, whose place is the answer.
    const auto found = m_keyMap.constFind(row->key());
    if (found == m_keyMap.constEnd() || !found->inView) {
        return -1;
    }
    // Not used further: under the shared lock a row found out of order cannot be moved.
    bool outOfPlace = false;
    return locate(m_viewRows, found->row.get(), m_pViewTraits, &outOfPlace);
}

int IBaseHpfTableModel::indexOfKey(const QString& key) const
{
    ReadLock lock(m_lock);
    const auto found = m_keyMap.constFind(key);
    if (found == m_keyMap.constEnd() || !found->inView || m_pViewTraits == nullptr) {
        return -1;
    }
    bool outOfPlace = false;
    return locate(m_viewRows, found->row.get(), m_pViewTraits, &outOfPlace);
}

QString IBaseHpfTableModel::cellText(int viewIndex, int column) const
{
    ReadLock lock(m_lock);
    const IBaseHpfTableData* row = viewRowUnlocked(viewIndex);
    return row != nullptr ? row->text(column) : QString();
}

int IBaseHpfTableModel::cellInt(int viewIndex, int column) const
{
    ReadLock lock(m_lock);
    const IBaseHpfTableData* row = viewRowUnlocked(viewIndex);
    return row != nullptr ? row->intValue(column) : INT_MAX;
}

qint64 IBaseHpfTableModel::cellInt64(int viewIndex, int column) const
{
    ReadLock lock(m_lock);
    const IBaseHpfTableData* row = viewRowUnlocked(viewIndex);
    return row != nullptr ? row->int64Value(column) : LLONG_MAX;
}

double IBaseHpfTableModel::cellDouble(int viewIndex, int column) const
{
    ReadLock lock(m_lock);
    const IBaseHpfTableData* row = viewRowUnlocked(viewIndex);
    return row != nullptr ? row->doubleValue(column) : DBL_MAX;
}

QColor IBaseHpfTableModel::cellTextColor(int viewIndex, int column) const
{
    // The handle keeps the row alive after the lock is released, so textColor() runs without
    // holding up writers. The colour it refers to is copied into the answer before the handle
    // goes.
    HpfRowPtr row;
    {
        ReadLock lock(m_lock);
        row = handleOf(viewRowUnlocked(viewIndex));
    }
    return row != nullptr ? row->textColor(column) : CUIResMgr::getInstance()->color(QStringLiteral("clr_default"));
}

void IBaseHpfTableModel::cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const
{
    ReadLock lock(m_lock);
    const IBaseHpfTableData* row = viewRowUnlocked(viewIndex);
    // For an index outside the view both keys stay as the caller passed them.
    if (row) {
        row->cellStyle(column, viewIndex, backgroundKey, frameKey);
    }
}

double IBaseHpfTableModel::statisticDouble(int column) const
{
    ReadLock lock(m_lock);
    const auto found = m_statistics.constFind(column);
    if (found == m_statistics.constEnd() || columnType(column) != QMetaType::Double) {
        return DBL_MAX;
    }
    return found->toDouble();
}

qint64 IBaseHpfTableModel::statisticInt64(int column) const
{
    ReadLock lock(m_lock);
    const auto found = m_statistics.constFind(column);
    // Type 0 marks a column without a statistic and fails the test below, so found is read only
    // when it points at an entry.
    const int type = found == m_statistics.constEnd() ? 0 : columnType(column);
    if (type != QMetaType::LongLong && type != QMetaType::Int) {
        return LLONG_MAX;
    }
    return found->toLongLong();
}

// ---- changing ----

// Feeders on several threads: each addRow or updateRow goes into a list of waiting writes, and one
// caller at a time takes the exclusive lock and does every write waiting then, while the other
// callers wait for theirs to be done. Handed from feeder to feeder for each write, the lock would
// send the lists, the key map and the rows last compared to another processor's cache every time;
// done in turn by one thread, the writes of a burst find them where the write before left them.
// A write is still one addRowUnlocked or updateRowUnlocked under the exclusive lock, in the order
// the calls came, and its caller gets what it answers or throws.
struct IBaseHpfTableModel::WriteRequest
{
    enum Kind { Add, Update };
    WriteRequest(Kind kind, const HpfRowPtr& row) : kind(kind), row(row) {}

    Kind kind;
    // A reference to the caller's handle, which saves a count change. It stays valid because the
    // caller does not leave submitWrite() before done is set.
    const HpfRowPtr& row;
    int result = kNotInView;
    std::exception_ptr error;
    // The row the write replaced: let go of by the caller, outside the lock.
    HpfRowPtr retired;
    WriteRequest* next = nullptr;
    std::atomic<bool> done{false};
};

void IBaseHpfTableModel::addRow(const HpfRowPtr& row)
{
    WriteRequest request{WriteRequest::Add, row};
    submitWrite(request);
}

int IBaseHpfTableModel::updateRow(const HpfRowPtr& row)
{
    WriteRequest request{WriteRequest::Update, row};
    return submitWrite(request);
}

// Pushes the request on the waiting chain, then takes the writer's turn or sleeps until its write
// is done. The request lives on the caller's stack while other threads hold pointers to it, so
// there must be no way out of here before done is set.
int IBaseHpfTableModel::submitWrite(WriteRequest& request)
{
    WriteRequest* head = m_pWaitingWrites.load(std::memory_order_relaxed);
    do {
        // A failed exchange loads the current head into head, so next has to be set again on each
        // try.
        request.next = head;
    } while (!m_pWaitingWrites.compare_exchange_weak(head, &request, std::memory_order_seq_cst,
                                                     std::memory_order_relaxed));
    for (;;) {
        if (request.done.load(std::memory_order_acquire)) {
            break;
        }
        // The plain load comes first so that, while another thread writes, callers do not keep
        // pulling the flag's cache line away with an exchange.
        if (!m_bWriting.load(std::memory_order_relaxed) && !m_bWriting.exchange(true, std::memory_order_acquire)) {
            doWaitingWrites();
            // Back to the check of done: after its turn this caller finds its write done, by
            // itself or by the writer before it.
            continue;
        }
        // Ends the wait when the write is done or when the turn is free. The second case is needed
        // for a request pushed after the writer emptied the chain: nobody has taken it, so this
        // caller must do the work itself.
        m_lock.waitUntil([this, &request] {
            return request.done.load(std::memory_order_seq_cst) || !m_bWriting.load(std::memory_order_seq_cst);
        });
    }
    // The acquire load of done makes result, error and retired visible here when another thread
    // wrote them. An exception surfaces in the caller whose row caused it.
    if (request.error) {
        std::rethrow_exception(request.error);
    }
    return request.result;
}

void IBaseHpfTableModel::doWaitingWrites()
{
    // However this ends, the next caller may do the writes that wait then.
    struct Finished
    {
        IBaseHpfTableModel* model;
        ~Finished()
        {
            // The flag drops before the wake, so that a woken caller finds the turn free. The
            // exclusive lock of the block below is released by then.
            model->m_bWriting.store(false, std::memory_order_seq_cst);
            model->m_lock.wakeWaiters();
        }
    } finished{this};
    // The writer before may have done this caller's write just before the turn changed; with
    // nothing waiting, the exclusive lock is left alone.
    if (m_pWaitingWrites.load(std::memory_order_seq_cst) != nullptr) {
        WriteLock lock(m_lock);
        // What is waiting now (a write per waiting caller), not what comes meanwhile: this
        // caller's own write waits for the others done before it returns.
        WriteRequest* newestFirst = m_pWaitingWrites.exchange(nullptr, std::memory_order_acquire);
        // The chain is a stack: calls A, B, C are found as C, B, A, and turning the links round
        // gives A, B, C again. Otherwise, of two updates to one key, the older row would end up
        // stored.
        WriteRequest* oldestFirst = nullptr;
        while (newestFirst != nullptr) {
            WriteRequest* const next = newestFirst->next;
            newestFirst->next = oldestFirst;
            oldestFirst = newestFirst;
            newestFirst = next;
        }
        while (oldestFirst != nullptr) {
            // Once done, a request belongs to its caller again: read on before marking it.
            WriteRequest* const next = oldestFirst->next;
            doWrite(*oldestFirst);
            oldestFirst->done.store(true, std::memory_order_seq_cst);
            oldestFirst = next;
        }
    }
}

void IBaseHpfTableModel::doWrite(WriteRequest& request)
{
    // An exception is kept in its own request, so one failing row does not stop the batch or leave
    // the callers behind it waiting.
    try {
        if (request.kind == WriteRequest::Add) {
            addRowUnlocked(request.row);
        } else {
            request.result = updateRowUnlocked(request.row);
        }
    } catch (...) {
        request.error = std::current_exception();
    }
    // Emptied after each write, so that the next one does not overwrite m_retired and destroy this
    // row inside the lock.
    request.retired = std::move(m_retired);
}

void IBaseHpfTableModel::removeRow(const HpfRowPtr& row)
{
    if (!row) {
        return;
    }
    // The key decides: the stored row is removed even when the caller holds another object with
    // the same key.
    const QString key = row->key();
    // Declared before the lock and so destroyed after it: if this is the last handle, the row's
    // destructor does not hold up other threads.
    HpfRowPtr retired;
    WriteLock lock(m_lock);
    removeStoredUnlocked(key);
    retired = std::move(m_retired);
}

void IBaseHpfTableModel::removeRowByKey(const QString& key)
{
    HpfRowPtr retired;
    WriteLock lock(m_lock);
    removeStoredUnlocked(key);
    retired = std::move(m_retired);
}

// Stores a row under its key. A key already in the view is treated as an update; a known key
// outside the view is offered to the view again and its full-list entry replaced; a new key goes
// into the full list, and into the view if the filters pass it.
void IBaseHpfTableModel::addRowUnlocked(const HpfRowPtr& row)
{
    if (!row || m_pViewTraits == nullptr) {
        return;
    }
    const QString key = row->key();
    const auto found = m_keyMap.find(key);
    IBaseHpfTableData* const stored = found == m_keyMap.end() ? nullptr : found->row.get();
    if (stored && found->inView) {
        updateRowUnlocked(row);
        return;
    }
    // A known key outside the view: its full-list entry is found before the row takes a new
    // number, replaced, and moved to where the new row belongs.
    bool outOfPlace = false;
    const int fullIndex = stored ? locate(m_fullRows, stored, m_pFullTraits, &outOfPlace) : -1;
    // Must be read before offerToView(), which puts the row into the view while the full list does
    // not have it yet.
    const bool mirrored = !stored && mirrorsFull();
    row->setSequence(m_nSequence++);
    const int viewIndex = offerToView(row, false);
    KeyEntry& entry = m_keyMap[key];
    // For a new key entry.row is empty and nothing is retired.
    m_retired = std::move(entry.row);
    entry.row = row;
    entry.inView = viewIndex >= 0;
    entry.fullAt = -1;
    entry.viewAt = viewIndex;
    if (fullIndex >= 0 || stored) {
        // False is the cautious answer: updates then search each list on its own until a sort, a
        // rebuild or clear() sets the flag again.
        m_bViewIsFull = false;
    }
    if (fullIndex >= 0) {
        m_fullRows[static_cast<size_t>(fullIndex)] = row.get();
        entry.fullAt = place(m_fullRows, fullIndex, m_pFullTraits, outOfPlace);
        return;
    }
    // Unsorted, a new row goes to the end in append mode and to the front otherwise, as
    // offerToView() does in the view.
    int position = m_bAppendMode ? static_cast<int>(m_fullRows.size()) : 0;
    if (mirrored && viewIndex >= 0) {
        // The view is the full list, ordered alike: the row's place there is its place here.
        position = viewIndex;
    } else if (m_nSortColumn >= 0 && m_pFullTraits != nullptr) {
        position = insertionPosition(m_fullRows, row.get(), *m_pFullTraits);
    }
    m_fullRows.insert(static_cast<size_t>(position), row.get());
    entry.fullAt = position;
    // A new row at place 2 in both lists leaves them alike. A row the filters held back has
    // viewIndex -1, which ends the match.
    m_bViewIsFull = m_bViewIsFull && !stored && viewIndex == position;
}

int IBaseHpfTableModel::updateRowUnlocked(const HpfRowPtr& row)
{
    if (!row) {
        return kNotInView;
    }
    const auto found = m_keyMap.find(row->key());
    // An update does not add: an unknown key gets the same answer as a row outside the view.
    if (found == m_keyMap.end()) {
        return kNotInView;
    }
    return updateEntryUnlocked(found, row);
}

// Swaps the stored row for the new one in the full list, then in the view. Each list is searched
// with the old row, whose values its order was built on, then given the new pointer and only then
// reordered. Answers the row's index in an unsorted view, kViewReordered for a sorted one, or
// kNotInView.
int IBaseHpfTableModel::updateEntryUnlocked(QHash<QString, KeyEntry>::iterator found, const HpfRowPtr& row)
{
    // The stored row stays alive in m_retired, its owner once the key map holds the new row.
    IBaseHpfTableData* const stored = found->row.get();
    // With the same object the values the lists were ordered by may be gone already, and the
    // search may have to fall back on identity. Logged once per model.
    if (stored == row.get() && !m_bWarnedSelfUpdate.exchange(true)) {
        NLOG_WARN << "row " << row->key()
                  << " updated with the stored row object itself; feeders must hand over a new row";
    }
    // The replacement takes over its predecessor's number, whereas addRowUnlocked() gives out a
    // new one.
    row->setSequence(stored->sequence());
    bool outOfPlace = false;
    const int fullIndex = locateFrom(found->fullAt, m_fullRows, stored, m_pFullTraits, &outOfPlace);
    // The view holding the full list's rows in the same order, with a comparator alike: the search
    // and the move there would find what they found here.
    const bool mirrored = fullIndex >= 0 && found->inView && mirrorsFull() &&
                          static_cast<size_t>(fullIndex) < m_viewRows.size() &&
                          m_viewRows[static_cast<size_t>(fullIndex)] == stored;
    m_bViewIsFull = mirrored;
    found->fullAt = fullIndex;
    int placed = fullIndex;
    if (fullIndex >= 0) {
        m_fullRows[static_cast<size_t>(fullIndex)] = row.get();
        placed = place(m_fullRows, fullIndex, m_pFullTraits, outOfPlace);
        found->fullAt = placed;
    }
    m_retired = std::move(found->row);
    found->row = row;
    // One search and one placing serve both lists: if the row went from 7 to 3 in the full list,
    // the view moves 7 to 3 without comparing anything.
    if (mirrored) {
        viewChanged(2, m_retired, row);
        m_viewRows[static_cast<size_t>(fullIndex)] = row.get();
        if (m_nSortColumn >= 0) {
            m_viewRows.move(static_cast<size_t>(fullIndex), static_cast<size_t>(placed));
            found->viewAt = placed;
            return kViewReordered;
        }
        // Unsorted, the view keeps its order even where the full list's moved.
        m_bViewIsFull = placed == fullIndex;
        found->viewAt = fullIndex;
        return fullIndex;
    }
    if (!found->inView) {
        return kNotInView;
    }
    // The search sets outOfPlace afresh, so the full list's result does not carry over to the
    // view.
    const int viewIndex = locateFrom(found->viewAt, m_viewRows, stored, m_pViewTraits, &outOfPlace);
    found->viewAt = viewIndex;
    // The entry said the row was in the view, but the list does not hold it: the entry is
    // corrected and the followers are told that the old row left.
    if (viewIndex < 0) {
        found->inView = false;
        logViewChange(m_retired, false);
        return kNotInView;
    }
    viewChanged(2, m_retired, row);
    m_viewRows[static_cast<size_t>(viewIndex)] = row.get();
    if (m_nSortColumn >= 0) {
        found->viewAt = place(m_viewRows, viewIndex, m_pViewTraits, outOfPlace);
        // Answered for a sorted view even when the row stayed where it was.
        return kViewReordered;
    }
    return viewIndex;
}

void IBaseHpfTableModel::removeStoredUnlocked(const QString& key)
{
    const auto found = m_keyMap.find(key);
    if (found == m_keyMap.end()) {
        return;
    }
    // A reference into the key map entry: it is empty once the row moves to m_retired, so the
    // searches and viewChanged() have to come before that.
    const HpfRowPtr& stored = found->row;
    bool outOfPlace = false;
    int viewIndex = -1;
    if (found->inView) {
        viewIndex = locate(m_viewRows, stored.get(), m_pViewTraits, &outOfPlace);
        if (viewIndex >= 0) {
            m_viewRows.erase(static_cast<size_t>(viewIndex));
            viewChanged(1, stored, stored);
        }
    }
    const int fullIndex = locate(m_fullRows, stored.get(), m_pFullTraits, &outOfPlace);
    if (fullIndex >= 0) {
        m_fullRows.erase(static_cast<size_t>(fullIndex));
    }
    // Taking index 4 out of both lists leaves them alike; a row found at different places, or in
    // one list only, does not.
    m_bViewIsFull = m_bViewIsFull && viewIndex >= 0 && viewIndex == fullIndex;
    m_retired = std::move(found.value().row);
    m_keyMap.erase(found);
}

void IBaseHpfTableModel::clear()
{
    // The rows are let go of after the lock.
    QHash<QString, KeyEntry> rows;
    QList<HpfRowPtr> viewOwners;
    WriteLock lock(m_lock);
    m_viewRows.clear();
    viewOwners.swap(m_viewOwners);
    m_fullRows.clear();
    rows.swap(m_keyMap);
    m_bViewIsFull = true;
    viewReset();
    // No stored row is left whose number the restarted count could repeat.
    m_nSequence = 0;
}

// Reorders the view alone; the full list keeps its order, and a later sort orders the view anew.
// The view still has the same rows, so neither statistics nor followers are told. The places noted
// in viewAt may go stale, which is fine for a mere starting point.
void IBaseHpfTableModel::moveRow(int from, int to)
{
    WriteLock lock(m_lock);
    const int size = static_cast<int>(m_viewRows.size());
    if (from < 0 || from >= size || to < 0 || to >= size || from == to) {
        return;
    }
    m_viewRows.move(static_cast<size_t>(from), static_cast<size_t>(to));
    m_bViewIsFull = false;
}

// Shows the given rows in the given order, past filters and sorting. They need not be in the key
// map, so m_viewOwners keeps them alive while m_viewRows holds raw pointers.
void IBaseHpfTableModel::setViewRows(const QList<HpfRowPtr>& rows)
{
    WriteLock lock(m_lock);
    viewReset();
    m_viewRows.clear();
    m_viewOwners.clear();
    m_bViewIsFull = false;
    for (KeyEntry& entry : m_keyMap) {
        entry.inView = false;
    }
    for (const HpfRowPtr& row : rows) {
        if (!row) {
            continue;
        }
        m_viewRows.push_back(row.get());
        m_viewOwners.append(row);
        const auto found = m_keyMap.find(row->key());
        // Only the stored object itself counts as in the view. Marking a key whose given row is
        // another object would make updates look for a pointer the view does not hold.
        if (found != m_keyMap.end() && found->row == row) {
            found->inView = true;
        }
    }
}

void IBaseHpfTableModel::sortByColumn(int column, int order)
{
    WriteLock lock(m_lock);
    m_nSortColumn = column;
    m_nSortOrder = order;
    if (m_pViewTraits != nullptr) {
        m_pViewTraits->setSort(column, order);
        stableSortInPlace(m_viewRows, *m_pViewTraits);
    }
    if (m_pFullTraits != nullptr) {
        m_pFullTraits->setSort(column, order);
        stableSortInPlace(m_fullRows, *m_pFullTraits);
    }
    // Any row may have moved, so the noted places are no longer worth a search nearby.
    forgetPlaces();
    // A view with all rows may match the full list again after the sort, even if moveRow() had
    // parted them.
    checkViewIsFull();
}

// ---- filters ----

void IBaseHpfTableModel::storeFilter(int column, const ColumnFilterEntry& entry)
{
    // A column has one filter; a delegate set or removed since the last one moves it between maps.
    const bool delegated = m_delegates.value(column, nullptr) != nullptr;
    QMap<int, ColumnFilterEntry>& chosen = delegated ? m_delegateFilters : m_plainFilters;
    QMap<int, ColumnFilterEntry>& other = delegated ? m_plainFilters : m_delegateFilters;
    other.remove(column);
    // An entry without values means no filter and is removed. The maps thus hold only entries with
    // at least one value, which logMatch in passesFilters() relies on when it reads the first.
    if (entry.values.isEmpty()) {
        chosen.remove(column);
    } else {
        chosen.insert(column, entry);
    }
}

void IBaseHpfTableModel::setColumnFilter(int column, const ColumnFilterEntry& entry)
{
    WriteLock lock(m_lock);
    storeFilter(column, entry);
    rebuildView(false);
}

void IBaseHpfTableModel::applyFilter(std::vector<int> columns, std::vector<ColumnFilterEntry> filters)
{
    // Lists of different lengths are ignored as a whole; no filter is changed.
    if (columns.size() != filters.size()) {
        return;
    }
    WriteLock lock(m_lock);
    for (size_t i = 0; i < columns.size(); ++i) {
        storeFilter(columns[i], filters[i]);
    }
    // One rebuild after all the filters are stored, not one per column.
    rebuildView(true);
}

bool IBaseHpfTableModel::passesFilters(const IBaseHpfTableData* row, int* matchedIndex, bool logMatches) const
{
    // Asked once per row, so that no log text is built for the matches when debug logging is off.
    const bool logging = logMatches && norva::logutils::norva_logger::instance().isLogged(norva::logutils::LEVEL_DEBUG);
    const auto logMatch = [row](const QString& text, const ColumnFilterEntry& entry) {
        NLOG_FUNC(norva::logutils::LEVEL_DEBUG, "matchColumn")
            << " str:" << text << " data str:" << row->dataText(1) << " filter:" << *entry.values.constBegin()
            << " code:" << row->dataText(2);
    };
    if (!m_plainFilters.isEmpty()) {
        // Here each text of each filtered column has to pass. A cell with the texts ab and cd,
        // under a filter that passes only ab, fails here, while in the other branch ab alone is
        // enough.
        if (m_nMatchAny == 0) {
            for (auto filter = m_plainFilters.constBegin(); filter != m_plainFilters.constEnd(); ++filter) {
                for (const QString& text : row->texts(filter.key())) {
                    if (!passesFilter(filter.value(), text)) {
                        return false;
                    }
                    if (logging) {
                        logMatch(text, filter.value());
                    }
                }
            }
        } else {
            bool passed = false;
            for (auto filter = m_plainFilters.constBegin(); filter != m_plainFilters.constEnd() && !passed; ++filter) {
                const QStringList texts = row->texts(filter.key());
                for (int i = 0; i < texts.size(); ++i) {
                    if (passesFilter(filter.value(), texts.at(i))) {
                        passed = true;
                        // Noted only for a cell with several texts; otherwise the caller's value
                        // stays.
                        if (matchedIndex != nullptr && texts.size() > 1) {
                            *matchedIndex = i;
                        }
                        if (logging) {
                            logMatch(texts.at(i), filter.value());
                        }
                        break;
                    }
                }
            }
            if (!passed) {
                return false;
            }
        }
    }
    // Delegate filters must all pass, even where one plain filter is enough. The delegate gives
    // its text by row key; a column whose delegate is gone is tested with an empty text.
    for (auto filter = m_delegateFilters.constBegin(); filter != m_delegateFilters.constEnd(); ++filter) {
        const CBaseTableColumnWidgetDelegate* delegate = m_delegates.value(filter.key(), nullptr);
        const QString text = delegate != nullptr ? delegate->keyFilterText(row->key()) : QString();
        if (!passesFilter(filter.value(), text)) {
            return false;
        }
    }
    return true;
}

// One text found among the values of one plain filter is enough, whatever m_nMatchAny says.
// Delegate filters are not looked at.
bool IBaseHpfTableModel::isExactMatch(const IBaseHpfTableData* row) const
{
    for (auto filter = m_plainFilters.constBegin(); filter != m_plainFilters.constEnd(); ++filter) {
        for (const QString& text : row->texts(filter.key())) {
            if (filter.value().values.contains(text)) {
                return true;
            }
        }
    }
    return false;
}

// Puts the row into the view if it passes the filters and answers its index, or -1 if it does not.
// forceEnd is for a rebuild, which walks the full list from the front: inserting A, B, C at place
// 0 each time would turn them into C, B, A. A sort column overrides both.
int IBaseHpfTableModel::offerToView(const HpfRowPtr& row, bool forceEnd)
{
    if (!passesFilters(row.get(), nullptr, false)) {
        return -1;
    }
    int position = (forceEnd || m_bAppendMode) ? static_cast<int>(m_viewRows.size()) : 0;
    if (m_nSortColumn >= 0 && m_pViewTraits != nullptr) {
        position = insertionPosition(m_viewRows, row.get(), *m_pViewTraits);
    }
    m_viewRows.insert(static_cast<size_t>(position), row.get());
    viewChanged(0, row, row);
    return position;
}

void IBaseHpfTableModel::rebuildView(bool searchOrder)
{
    // The reset comes first: the statistics start empty and viewChanged() builds them up again row
    // by row, while logs marked for reset skip these single changes.
    viewReset();
    m_viewRows.clear();
    // The new view points only at rows the key map owns, so the owners kept by setViewRows() can
    // go.
    m_viewOwners.clear();
    for (IBaseHpfTableData* raw : m_fullRows) {
        const auto found = m_keyMap.find(raw->key());
        if (found == m_keyMap.end()) {
            continue;
        }
        KeyEntry& entry = found.value();
        const HpfRowPtr& row = entry.row;
        // Later inserts may shift the rows placed so far, so no place is noted and the next update
        // searches for it.
        entry.viewAt = -1;
        if (!searchOrder) {
            entry.inView = offerToView(row, true) >= 0;
            continue;
        }
        int matchedIndex = -1;
        entry.inView = passesFilters(raw, &matchedIndex, true);
        if (entry.inView) {
            row->setMatchedTextIndex(matchedIndex);
            int position = static_cast<int>(m_viewRows.size());
            if (m_nSortColumn >= 0 && m_pViewTraits != nullptr) {
                // In a sorted view an exact match goes to the front instead of its sorted place.
                // Of two such rows, A before B in the full list, B ends up first.
                position = isExactMatch(raw) ? 0 : insertionPosition(m_viewRows, raw, *m_pViewTraits);
            }
            m_viewRows.insert(static_cast<size_t>(position), raw);
            viewChanged(0, row, row);
        }
        row->setMatchedTextIndex(-1);
    }
    checkViewIsFull();
}

void IBaseHpfTableModel::forgetPlaces()
{
    for (KeyEntry& entry : m_keyMap) {
        entry.fullAt = -1;
        entry.viewAt = -1;
    }
}

// True when an index found in the full list can be used in the view. Equal content is not enough:
// the comparators must also agree in type, model, column and order, or the next insertion would
// place the row differently in the two lists.
bool IBaseHpfTableModel::mirrorsFull() const
{
    return m_bViewIsFull && m_pViewTraits != nullptr && m_pFullTraits != nullptr &&
           typeid(*m_pViewTraits) == typeid(*m_pFullTraits) && m_pViewTraits->model() == m_pFullTraits->model() &&
           m_pViewTraits->sortColumn() == m_pFullTraits->sortColumn() &&
           m_pViewTraits->sortOrder() == m_pFullTraits->sortOrder();
}

// Compares the lists pointer by pointer, as the same rows in another order do not count. The flag
// stays false on the first difference; each list has its own hint, so both walks stay in their
// blocks.
void IBaseHpfTableModel::checkViewIsFull()
{
    m_bViewIsFull = false;
    if (m_viewRows.size() != m_fullRows.size()) {
        return;
    }
    size_t viewHint = 0;
    size_t fullHint = 0;
    for (size_t i = 0; i < m_viewRows.size(); ++i) {
        if (m_viewRows.at(i, viewHint) != m_fullRows.at(i, fullHint)) {
            return;
        }
    }
    m_bViewIsFull = true;
}

// ---- bookkeeping ----

int IBaseHpfTableModel::locateFrom(int hint, const HpfRowList& list, const IBaseHpfTableData* stored,
                                   const CHpfTableModelCompareTraits* traits, bool* outOfPlace) const
{
    // The hint is only a starting point: noted at 40, a row stands at 38 after two rows above it
    // moved below it. A hint of -1 goes straight to locate().
    const int size = static_cast<int>(list.size());
    if (hint >= 0 && hint < size && stored != nullptr && traits != nullptr) {
        // Where it stood at its last change, or near: the rows that moved since, across it, shifted
        // it by a place each. Found by identity, reading only the list, and taken when it is in
        // order with its two neighbours, which the update compares with next anyway.
        const int near = list.findNear(stored, static_cast<size_t>(hint), kNearWindow);
        if (near >= 0) {
            // At either end of the list there is no neighbour, and that side counts as in order.
            const bool afterPrevious = near == 0 || traits->compare(list[static_cast<size_t>(near - 1)], stored) < 0;
            const bool beforeNext =
                near + 1 == size || traits->compare(stored, list[static_cast<size_t>(near + 1)]) < 0;
            if (afterPrevious && beforeNext) {
                *outOfPlace = false;
                return near;
            }
        }
    }
    return locate(list, stored, traits, outOfPlace);
}

int IBaseHpfTableModel::locate(const HpfRowList& list, const IBaseHpfTableData* stored,
                               const CHpfTableModelCompareTraits* traits, bool* outOfPlace) const
{
    *outOfPlace = false;
    if (stored == nullptr || traits == nullptr || list.empty()) {
        return -1;
    }
    const int index = exactSearch(list, stored, *traits);
    if (index >= 0) {
        return index;
    }
    // A row changed after it was handed over, or a delegate value that changed, left it out of
    // the order; find it by identity so it is neither lost nor duplicated.
    const int found = list.indexOf(stored);
    if (found < 0) {
        return -1;
    }
    *outOfPlace = true;
    // An unsorted view may have been arranged by moveRow() or setViewRows(), so a row out of the
    // comparator's order is normal there and not worth a warning.
    if (&list == &m_fullRows || m_nSortColumn >= 0) {
        noteOutOfPlace();
    }
    return found;
}

// Moves the row at index, already replaced by its new object, to where it now belongs and answers
// that index. outOfPlace tells that the old row was not in order, so its old place says nothing
// about the new one.
int IBaseHpfTableModel::place(HpfRowList& list, int index, const CHpfTableModelCompareTraits* traits, bool outOfPlace)
{
    if (traits == nullptr) {
        return index;
    }
    if (!outOfPlace) {
        return repositionRow(list, index, *traits);
    }
    return moveToOrderedPlace(list, index, *traits);
}

void IBaseHpfTableModel::noteOutOfPlace() const
{
    // Readers get here through locate() under the shared lock, several at once perhaps; the atomic
    // exchange lets just one of them log.
    if (!m_bWarnedOutOfPlace.exchange(true)) {
        NLOG_WARN << "row model: a row was found out of its order and put back (a stored row was changed)";
    }
}

// The change is 0 for a row that entered, 1 for one that left and 2 for one replaced. The logs
// have only entered and left, so a replacement is written as the old row leaving, then the new one
// entering.
void IBaseHpfTableModel::viewChanged(int change, const HpfRowPtr& oldRow, const HpfRowPtr& newRow)
{
    for (auto statistic = m_statistics.begin(); statistic != m_statistics.end(); ++statistic) {
        updateStatistic(statistic.key(), statistic.value(), change, oldRow, newRow);
    }
    if (change != 0) {
        logViewChange(oldRow, false);
    }
    if (change != 1) {
        logViewChange(newRow, true);
    }
}

// Drops the statistics' values but keeps their columns, so viewChanged() still finds them.
// Followers are told to take the whole view instead of single changes.
void IBaseHpfTableModel::viewReset()
{
    for (QVariant& value : m_statistics) {
        value = QVariant();
    }
    for (const std::shared_ptr<CHpfViewLog>& log : m_viewLogs) {
        log->m_bReset = true;
        log->m_bPending.store(true, std::memory_order_relaxed);
    }
}

void IBaseHpfTableModel::logViewChange(const HpfRowPtr& row, bool entered)
{
    if (m_viewLogs.empty() || !row) {
        return;
    }
    // A follower gone: its log (and the rows it held) goes now.
    m_viewLogs.erase(std::remove_if(m_viewLogs.begin(), m_viewLogs.end(),
                                    [](const std::shared_ptr<CHpfViewLog>& log) {
                                        return log->m_bAbandoned.load(std::memory_order_relaxed);
                                    }),
                     m_viewLogs.end());
    for (const std::shared_ptr<CHpfViewLog>& log : m_viewLogs) {
        // Set for a log awaiting a reset too, since its follower has the whole view to fetch.
        log->m_bPending.store(true, std::memory_order_relaxed);
        if (log->m_bReset) {
            continue;
        }
        // Past as many changes as rows, taking the whole view is the cheaper; the log stays
        // bounded by the view, however long its follower does not look.
        if (log->m_changes.size() > m_viewRows.size() + kViewLogSlack) {
            log->m_bReset = true;
            continue;
        }
        log->m_changes.emplace_back(row, entered);
    }
}

// The model and the follower share the log. It stays in m_viewLogs until logViewChange() sees
// m_bAbandoned set.
std::shared_ptr<CHpfViewLog> IBaseHpfTableModel::followView()
{
    auto log = std::make_shared<CHpfViewLog>();
    WriteLock lock(m_lock);
    m_viewLogs.push_back(log);
    return log;
}

// Hands a follower what happened since its last call: the single changes in order, or, after a
// reset, each row now in the view as entered.
HpfViewChanges IBaseHpfTableModel::takeViewChanges(CHpfViewLog& log)
{
    HpfViewChanges changes;
    // With nothing pending the lock is not taken, so a follower may ask often. A change made at
    // this very moment is picked up by a later call.
    if (!log.m_bPending.load(std::memory_order_relaxed)) {
        return changes;
    }
    std::vector<HpfViewChange> taken;  // let go of after the lock
    WriteLock lock(m_lock);
    // A log this model does not hold is left untouched and answered with no changes.
    const bool mine = std::any_of(m_viewLogs.begin(), m_viewLogs.end(),
                                  [&log](const std::shared_ptr<CHpfViewLog>& held) { return held.get() == &log; });
    if (!mine) {
        return changes;
    }
    // Cleared under the exclusive lock, so a change cannot slip in between this and the swap and
    // lose its mark.
    log.m_bPending.store(false, std::memory_order_relaxed);
    taken.swap(log.m_changes);
    changes.reset = log.m_bReset;
    log.m_bReset = false;
    if (!changes.reset) {
        // After a reset this is skipped: the changes logged earlier stay in taken and are dropped,
        // as the whole view replaces them.
        changes.rows.swap(taken);
        return changes;
    }
    changes.rows.reserve(m_viewRows.size());
    m_viewRows.forEach(
        [&changes](IBaseHpfTableData* row) { changes.rows.emplace_back(row->shared_from_this(), true); });
    return changes;
}

// ---- GUI-thread settings ----

void IBaseHpfTableModel::setColumnDelegate(int column, CBaseTableColumnWidgetDelegate* delegate)
{
    // The lock is needed because passesFilters() reads m_delegates on the feeders' threads. The
    // model does not own the delegate, and the view is not rebuilt here.
    WriteLock lock(m_lock);
    if (delegate == nullptr) {
        m_delegates.remove(column);
    } else {
        m_delegates.insert(column, delegate);
    }
}

CBaseTableColumnWidgetDelegate* IBaseHpfTableModel::columnDelegate(int column) const
{
    // Read without the lock, so it has to be called on the thread that calls setColumnDelegate().
    return m_delegates.value(column, nullptr);
}

// Takes ownership of traits, which must not be the object held now, as that one is deleted first.
// The sort is not passed on and the view not reordered; sortByColumn() does both. With null,
// addRow() stores nothing and index searches answer -1.
void IBaseHpfTableModel::setViewTraits(CHpfTableModelCompareTraits* traits)
{
    WriteLock lock(m_lock);
    delete m_pViewTraits;
    m_pViewTraits = traits;
}

void IBaseHpfTableModel::setMatchAny(int matchAny)
{
    WriteLock lock(m_lock);
    // Rows already in the view stay until the next rebuild; rows offered from now on are tested
    // the new way.
    m_nMatchAny = matchAny;
}

// Gives the indexes noted since the last call one common time, then empties the list so that they
// are not stamped again.
void IBaseHpfTableModel::stampPaintedRows(double ms)
{
    for (int index : m_paintedRows) {
        m_paintTimes[index] = ms;
    }
    m_paintedRows.clear();
}

// CStripedHpfTableModel

void CStripedHpfTableModel::updateStatistic(int column, QVariant& value, int change, const HpfRowPtr& oldRow,
                                            const HpfRowPtr& newRow)
{
    Q_UNUSED(column);
    Q_UNUSED(value);
    Q_UNUSED(change);
    Q_UNUSED(oldRow);
    Q_UNUSED(newRow);
}

QString CStripedHpfTableModel::statisticText(int column) const
{
    Q_UNUSED(column);
    return QString();
}

const QColor* CStripedHpfTableModel::rowBackground(int viewIndex) const
{
    // Stripes go by place, not by row, so they stay even after a sort: places 0, 2, 4 get the
    // first colour. The pointer is to the colour the resource manager refers to, not to a copy.
    return &CUIResMgr::getInstance()->color(viewIndex % 2 == 0 ? QStringLiteral("clr_table_background")
                                                                : QStringLiteral("clr_table_background2"));
}

int CStripedHpfTableModel::cellFlags(int column) const
{
    Q_UNUSED(column);
    return 0;
}

}  // namespace norva::pylon::uicore
