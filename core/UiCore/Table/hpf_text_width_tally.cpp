/*
 * Keeps, for each counted column, a sorted map from text width to the number of held rows that
 * need it. The work is done in widest: it measures the column again if its stale flag or font
 * stamp asks for it, then takes the logged view changes and either applies them row by row or
 * rebuilds from a full row list. Each held row owns one slot in a flat array of widths, and a
 * leaving row is taken out of the maps by those stored widths, not by measuring it again.
 */
#include "core/UiCore/Table/hpf_text_width_tally.h"

#include <algorithm>
#include <utility>

#include "core/UiCore/Table/hpf_table_model.h"

namespace norva::pylon::uicore {

CHpfTextWidthTally::CHpfTextWidthTally(Measure measure) : m_measure(std::move(measure)) {}

CHpfTextWidthTally::~CHpfTextWidthTally()
{
    // The model may be gone already: only the shared log is told.
    if (m_pLog) {
        m_pLog->abandon();
    }
}

void CHpfTextWidthTally::setModel(IBaseHpfTableModel* model)
{
    if (m_pLog) {
        m_pLog->abandon();
        m_pLog.reset();
    }
    // The counted columns stay, so the next model is tallied for them without another addColumn.
    m_rows.clear();
    m_widths.clear();
    m_freeSlots.clear();
    m_nSlots = 0;
    for (std::map<int, int>& counts : m_counts) {
        counts.clear();
    }
    m_pModel = model;
    if (model != nullptr) {
        m_pLog = model->followView();
    }
}

void CHpfTextWidthTally::addColumn(int column)
{
    if (counts(column)) {
        return;
    }
    // One more width a slot; the new column's are measured at the next widest.
    const std::size_t before = m_columns.size();
    // Every slot moves, as a slot is as long as the column count: with 3 slots and 2 columns, slot
    // 2 goes from offset 4 of 6 to offset 6 of 9. m_columns must grow along with the array, since
    // widthsOf takes its step from it.
    std::vector<int> widths(m_nSlots * (before + 1), 0);
    for (std::size_t slot = 0; slot < m_nSlots; ++slot) {
        std::copy_n(m_widths.begin() + static_cast<std::ptrdiff_t>(slot * before), before,
                    widths.begin() + static_cast<std::ptrdiff_t>(slot * (before + 1)));
    }
    m_widths.swap(widths);
    m_columns.push_back(column);
    m_counts.emplace_back();
    m_stamps.push_back(0);
    // The flag forces the first measuring even when the caller's first stamp is 0, the value just
    // stored.
    m_stale.push_back(true);
}

bool CHpfTextWidthTally::counts(int column) const
{
    return std::find(m_columns.begin(), m_columns.end(), column) != m_columns.end();
}

void CHpfTextWidthTally::invalidate()
{
    std::fill(m_stale.begin(), m_stale.end(), true);
}

int CHpfTextWidthTally::widest(int column, std::uint64_t fontStamp)
{
    const auto found = std::find(m_columns.begin(), m_columns.end(), column);
    if (found == m_columns.end()) {
        return -1;
    }
    const auto index = static_cast<std::size_t>(found - m_columns.begin());
    // The rows held first, in the font of now; the rows that come are measured in it as they come.
    if (m_stale[index] || m_stamps[index] != fontStamp) {
        measureColumn(index);
        m_stale[index] = false;
        m_stamps[index] = fontStamp;
    }
    catchUp();
    const std::map<int, int>& counts = m_counts[index];
    // The map is sorted by width, so its last key is the widest; rows with only empty texts may
    // give 0, which is not the -1 of no rows.
    return counts.empty() ? -1 : counts.rbegin()->first;
}

void CHpfTextWidthTally::catchUp()
{
    if (m_pModel == nullptr || !m_pLog) {
        return;
    }
    HpfViewChanges changes = m_pModel->takeViewChanges(*m_pLog);
    if (changes.reset) {
        reset(changes);
        return;
    }
    // Applied in the order logged: a row that left and came back must be let go before it is
    // entered, or it would end up not held.
    for (const HpfViewChange& change : changes.rows) {
        if (change.second) {
            enter(change.first);
        } else {
            leave(change.first.get());
        }
    }
}

void CHpfTextWidthTally::reset(HpfViewChanges& changes)
{
    // The rows held keep their widths; only the others are measured.
    std::unordered_map<const IBaseHpfTableData*, Held> kept;
    kept.reserve(changes.rows.size());
    std::vector<HpfRowPtr> fresh;
    for (HpfViewChange& change : changes.rows) {
        const IBaseHpfTableData* row = change.first.get();
        if (row == nullptr) {
            continue;
        }
        const auto held = m_rows.find(row);
        if (held != m_rows.end()) {
            kept.emplace(row, std::move(held->second));
            m_rows.erase(held);
        } else if (kept.count(row) == 0) {
            // A row listed twice is counted once: a kept one is skipped here, a new one by the
            // check in enter.
            fresh.push_back(std::move(change.first));
        }
    }
    // What is left in m_rows is no longer in the view. Its slots are freed before the new rows
    // enter, so they are reused before the array grows.
    for (const auto& gone : m_rows) {
        m_freeSlots.push_back(gone.second.slot);
    }
    m_rows.swap(kept);
    for (std::map<int, int>& counts : m_counts) {
        counts.clear();
    }
    for (const auto& held : m_rows) {
        count(held.second.slot);
    }
    for (const HpfRowPtr& row : fresh) {
        enter(row);
    }
}

void CHpfTextWidthTally::enter(const HpfRowPtr& row)
{
    if (!row || m_rows.count(row.get()) != 0) {
        return;
    }
    std::size_t slot = 0;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = m_nSlots++;
        m_widths.resize(m_nSlots * m_columns.size());
    }
    // Taken only after the resize, which may move the array.
    int* widths = widthsOf(slot);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        widths[i] = m_measure(*row, m_columns[i]);
    }
    count(slot);
    m_rows.emplace(row.get(), Held{row, slot});
}

void CHpfTextWidthTally::leave(const IBaseHpfTableData* row)
{
    const auto held = m_rows.find(row);
    if (held == m_rows.end()) {
        return;
    }
    // Must come before the slot is freed and the row erased, as the stored widths are found
    // through them.
    uncount(held->second.slot);
    m_freeSlots.push_back(held->second.slot);
    m_rows.erase(held);
}

void CHpfTextWidthTally::count(std::size_t slot)
{
    const int* widths = widthsOf(slot);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        ++m_counts[i][widths[i]];
    }
}

void CHpfTextWidthTally::uncount(std::size_t slot)
{
    const int* widths = widthsOf(slot);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        std::map<int, int>& counts = m_counts[i];
        const auto found = counts.find(widths[i]);
        // A width no row needs is erased, so the last key stays true: {40: 2, 75: 1} becomes {40:
        // 2} when the 75 leaves. A column not measured yet may lack the width; its map is rebuilt
        // at its next widest.
        if (found != counts.end() && --found->second == 0) {
            counts.erase(found);
        }
    }
}

void CHpfTextWidthTally::measureColumn(std::size_t index)
{
    std::map<int, int>& counts = m_counts[index];
    counts.clear();
    const int column = m_columns[index];
    for (const auto& held : m_rows) {
        const int width = m_measure(*held.second.row, column);
        widthsOf(held.second.slot)[index] = width;
        ++counts[width];
    }
}

}  // namespace norva::pylon::uicore
