#include "core/UiCore/Table/hpf_table_model.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <mutex>

#include "common/log/norva_log.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/column_delegates.h"

namespace norva::pylon::uicore {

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

HpfRowPtr handleOf(IBaseHpfTableData* row)
{
    return row != nullptr ? row->shared_from_this() : HpfRowPtr();
}

QList<HpfRowPtr> handlesOf(const HpfRowList& rows)
{
    QList<HpfRowPtr> handles;
    handles.reserve(static_cast<int>(rows.size()));
    for (IBaseHpfTableData* row : rows) {
        handles.append(row->shared_from_this());
    }
    return handles;
}

}  // namespace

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

void IBaseHpfTableModel::copyViewRows(int first, int count, std::vector<HpfRowPtr>& rows) const
{
    rows.clear();
    rows.reserve(static_cast<size_t>(std::max(count, 0)));
    CRowModelBriefReader reader(m_lock);
    std::shared_lock<CRowModelBriefReader> lock(reader);
    for (int i = 0; i < count; ++i) {
        rows.push_back(handleOf(viewRowUnlocked(first + i)));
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
    const auto found = m_keyMap.constFind(row->key());
    if (found == m_keyMap.constEnd() || !found->inView) {
        return -1;
    }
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
    const int type = found == m_statistics.constEnd() ? 0 : columnType(column);
    if (type != QMetaType::LongLong && type != QMetaType::Int) {
        return LLONG_MAX;
    }
    return found->toLongLong();
}

// ---- changing ----

void IBaseHpfTableModel::addRow(const HpfRowPtr& row)
{
    WriteLock lock(m_lock);
    addRowUnlocked(row);
}

int IBaseHpfTableModel::updateRow(const HpfRowPtr& row)
{
    WriteLock lock(m_lock);
    return updateRowUnlocked(row);
}

void IBaseHpfTableModel::removeRow(const HpfRowPtr& row)
{
    if (!row) {
        return;
    }
    const QString key = row->key();
    WriteLock lock(m_lock);
    removeStoredUnlocked(key);
}

void IBaseHpfTableModel::removeRowByKey(const QString& key)
{
    WriteLock lock(m_lock);
    removeStoredUnlocked(key);
}

void IBaseHpfTableModel::addRowUnlocked(const HpfRowPtr& row)
{
    if (!row || m_pViewTraits == nullptr) {
        return;
    }
    const QString key = row->key();
    const auto found = m_keyMap.find(key);
    const HpfRowPtr stored = found == m_keyMap.end() ? HpfRowPtr() : found->row;
    if (stored && found->inView) {
        updateRowUnlocked(row);
        return;
    }
    // A known key outside the view: its full-list entry is found before the row takes a new
    // number, replaced, and moved to where the new row belongs.
    bool outOfPlace = false;
    const int fullIndex = stored ? locate(m_fullRows, stored.get(), m_pFullTraits, &outOfPlace) : -1;
    row->setSequence(m_nSequence++);
    const bool inView = offerToView(row, false);
    KeyEntry& entry = m_keyMap[key];
    entry.row = row;
    entry.inView = inView;
    if (fullIndex >= 0) {
        m_fullRows[static_cast<size_t>(fullIndex)] = row.get();
        place(m_fullRows, fullIndex, m_pFullTraits, outOfPlace);
        return;
    }
    int position = m_bAppendMode ? static_cast<int>(m_fullRows.size()) : 0;
    if (m_nSortColumn >= 0 && m_pFullTraits != nullptr) {
        position = insertionPosition(m_fullRows, row.get(), *m_pFullTraits);
    }
    m_fullRows.insert(m_fullRows.begin() + position, row.get());
}

int IBaseHpfTableModel::updateRowUnlocked(const HpfRowPtr& row)
{
    if (!row) {
        return kNotInView;
    }
    const auto found = m_keyMap.find(row->key());
    if (found == m_keyMap.end()) {
        return kNotInView;
    }
    return updateEntryUnlocked(found, row);
}

int IBaseHpfTableModel::updateEntryUnlocked(QHash<QString, KeyEntry>::iterator found, const HpfRowPtr& row)
{
    const HpfRowPtr stored = found->row;
    if (stored == row && !m_bWarnedSelfUpdate.exchange(true)) {
        NLOG_WARN << "row " << row->key()
                  << " updated with the stored row object itself; feeders must hand over a new row";
    }
    row->setSequence(stored->sequence());
    bool outOfPlace = false;
    const int fullIndex = locateFrom(found->fullAt, m_fullRows, stored.get(), m_pFullTraits, &outOfPlace);
    found->fullAt = fullIndex;
    if (fullIndex >= 0) {
        m_fullRows[static_cast<size_t>(fullIndex)] = row.get();
        place(m_fullRows, fullIndex, m_pFullTraits, outOfPlace);
    }
    found->row = row;
    if (!found->inView) {
        return kNotInView;
    }
    const int viewIndex = locateFrom(found->viewAt, m_viewRows, stored.get(), m_pViewTraits, &outOfPlace);
    found->viewAt = viewIndex;
    if (viewIndex < 0) {
        found->inView = false;
        return kNotInView;
    }
    changeStatistics(2, stored, row);
    m_viewRows[static_cast<size_t>(viewIndex)] = row.get();
    if (m_nSortColumn >= 0) {
        place(m_viewRows, viewIndex, m_pViewTraits, outOfPlace);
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
    const HpfRowPtr stored = found->row;
    bool outOfPlace = false;
    if (found->inView) {
        const int viewIndex = locate(m_viewRows, stored.get(), m_pViewTraits, &outOfPlace);
        if (viewIndex >= 0) {
            m_viewRows.erase(m_viewRows.begin() + viewIndex);
            changeStatistics(1, stored, stored);
        }
    }
    const int fullIndex = locate(m_fullRows, stored.get(), m_pFullTraits, &outOfPlace);
    if (fullIndex >= 0) {
        m_fullRows.erase(m_fullRows.begin() + fullIndex);
    }
    m_keyMap.erase(found);
}

void IBaseHpfTableModel::clear()
{
    WriteLock lock(m_lock);
    m_viewRows.clear();
    m_viewOwners.clear();
    m_fullRows.clear();
    m_keyMap.clear();
    resetStatistics();
    m_nSequence = 0;
}

void IBaseHpfTableModel::moveRow(int from, int to)
{
    WriteLock lock(m_lock);
    const int size = static_cast<int>(m_viewRows.size());
    if (from < 0 || from >= size || to < 0 || to >= size || from == to) {
        return;
    }
    const auto begin = m_viewRows.begin();
    if (from < to) {
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    } else {
        std::rotate(begin + to, begin + from, begin + from + 1);
    }
}

void IBaseHpfTableModel::setViewRows(const QList<HpfRowPtr>& rows)
{
    WriteLock lock(m_lock);
    m_viewRows.clear();
    m_viewOwners.clear();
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
}

// ---- filters ----

void IBaseHpfTableModel::storeFilter(int column, const ColumnFilterEntry& entry)
{
    // A column has one filter; a delegate set or removed since the last one moves it between maps.
    const bool delegated = m_delegates.value(column, nullptr) != nullptr;
    QMap<int, ColumnFilterEntry>& chosen = delegated ? m_delegateFilters : m_plainFilters;
    QMap<int, ColumnFilterEntry>& other = delegated ? m_plainFilters : m_delegateFilters;
    other.remove(column);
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
    if (columns.size() != filters.size()) {
        return;
    }
    WriteLock lock(m_lock);
    for (size_t i = 0; i < columns.size(); ++i) {
        storeFilter(columns[i], filters[i]);
    }
    rebuildView(true);
}

bool IBaseHpfTableModel::passesFilters(const IBaseHpfTableData* row, int* matchedIndex, bool logMatches) const
{
    const bool logging = logMatches && norva::logutils::norva_logger::instance().isLogged(norva::logutils::LEVEL_DEBUG);
    const auto logMatch = [row](const QString& text, const ColumnFilterEntry& entry) {
        NLOG_FUNC(norva::logutils::LEVEL_DEBUG, "matchColumn")
            << " str:" << text << " data str:" << row->dataText(1) << " filter:" << *entry.values.constBegin()
            << " code:" << row->dataText(2);
    };
    if (!m_plainFilters.isEmpty()) {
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
    for (auto filter = m_delegateFilters.constBegin(); filter != m_delegateFilters.constEnd(); ++filter) {
        const CBaseTableColumnWidgetDelegate* delegate = m_delegates.value(filter.key(), nullptr);
        const QString text = delegate != nullptr ? delegate->keyFilterText(row->key()) : QString();
        if (!passesFilter(filter.value(), text)) {
            return false;
        }
    }
    return true;
}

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

bool IBaseHpfTableModel::offerToView(const HpfRowPtr& row, bool forceEnd)
{
    if (!passesFilters(row.get(), nullptr, false)) {
        return false;
    }
    int position = (forceEnd || m_bAppendMode) ? static_cast<int>(m_viewRows.size()) : 0;
    if (m_nSortColumn >= 0 && m_pViewTraits != nullptr) {
        position = insertionPosition(m_viewRows, row.get(), *m_pViewTraits);
    }
    m_viewRows.insert(m_viewRows.begin() + position, row.get());
    changeStatistics(0, row, row);
    return true;
}

void IBaseHpfTableModel::rebuildView(bool searchOrder)
{
    resetStatistics();
    m_viewRows.clear();
    m_viewOwners.clear();
    for (IBaseHpfTableData* raw : m_fullRows) {
        const auto found = m_keyMap.find(raw->key());
        if (found == m_keyMap.end()) {
            continue;
        }
        KeyEntry& entry = found.value();
        const HpfRowPtr& row = entry.row;
        if (!searchOrder) {
            entry.inView = offerToView(row, true);
            continue;
        }
        int matchedIndex = -1;
        entry.inView = passesFilters(raw, &matchedIndex, true);
        if (entry.inView) {
            row->setMatchedTextIndex(matchedIndex);
            int position = static_cast<int>(m_viewRows.size());
            if (m_nSortColumn >= 0 && m_pViewTraits != nullptr) {
                position = isExactMatch(raw) ? 0 : insertionPosition(m_viewRows, raw, *m_pViewTraits);
            }
            m_viewRows.insert(m_viewRows.begin() + position, raw);
            changeStatistics(0, row, row);
        }
        row->setMatchedTextIndex(-1);
    }
}

// ---- bookkeeping ----

int IBaseHpfTableModel::locateFrom(int hint, const HpfRowList& list, const IBaseHpfTableData* stored,
                                   const CHpfTableModelCompareTraits* traits, bool* outOfPlace) const
{
    const int size = static_cast<int>(list.size());
    if (hint >= 0 && hint < size && stored != nullptr && traits != nullptr && list[static_cast<size_t>(hint)] == stored) {
        const bool afterPrevious = hint == 0 || traits->compare(list[static_cast<size_t>(hint - 1)], stored) < 0;
        const bool beforeNext = hint + 1 == size || traits->compare(stored, list[static_cast<size_t>(hint + 1)]) < 0;
        if (afterPrevious && beforeNext) {
            *outOfPlace = false;
            return hint;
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
    const auto found = std::find(list.begin(), list.end(), stored);
    if (found == list.end()) {
        return -1;
    }
    *outOfPlace = true;
    if (&list == &m_fullRows || m_nSortColumn >= 0) {
        noteOutOfPlace();
    }
    return static_cast<int>(found - list.begin());
}

void IBaseHpfTableModel::place(HpfRowList& list, int index, const CHpfTableModelCompareTraits* traits, bool outOfPlace)
{
    if (traits == nullptr) {
        return;
    }
    if (!outOfPlace) {
        repositionRow(list, index, *traits);
        return;
    }
    moveToOrderedPlace(list, index, *traits);
}

void IBaseHpfTableModel::noteOutOfPlace() const
{
    if (!m_bWarnedOutOfPlace.exchange(true)) {
        NLOG_WARN << "row model: a row was found out of its order and put back (a stored row was changed)";
    }
}

void IBaseHpfTableModel::changeStatistics(int change, const HpfRowPtr& oldRow, const HpfRowPtr& newRow)
{
    for (auto statistic = m_statistics.begin(); statistic != m_statistics.end(); ++statistic) {
        updateStatistic(statistic.key(), statistic.value(), change, oldRow, newRow);
    }
}

void IBaseHpfTableModel::resetStatistics()
{
    for (QVariant& value : m_statistics) {
        value = QVariant();
    }
}

// ---- GUI-thread settings ----

void IBaseHpfTableModel::setColumnDelegate(int column, CBaseTableColumnWidgetDelegate* delegate)
{
    WriteLock lock(m_lock);
    if (delegate == nullptr) {
        m_delegates.remove(column);
    } else {
        m_delegates.insert(column, delegate);
    }
}

CBaseTableColumnWidgetDelegate* IBaseHpfTableModel::columnDelegate(int column) const
{
    return m_delegates.value(column, nullptr);
}

void IBaseHpfTableModel::setViewTraits(CHpfTableModelCompareTraits* traits)
{
    WriteLock lock(m_lock);
    delete m_pViewTraits;
    m_pViewTraits = traits;
}

void IBaseHpfTableModel::setMatchAny(int matchAny)
{
    WriteLock lock(m_lock);
    m_nMatchAny = matchAny;
}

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
    return &CUIResMgr::getInstance()->color(viewIndex % 2 == 0 ? QStringLiteral("clr_table_background")
                                                                : QStringLiteral("clr_table_background2"));
}

int CStripedHpfTableModel::cellFlags(int column) const
{
    Q_UNUSED(column);
    return 0;
}

}  // namespace norva::pylon::uicore
