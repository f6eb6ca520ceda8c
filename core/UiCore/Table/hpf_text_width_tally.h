#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/UiCore/Table/hpf_table_data.h"

namespace norva::pylon::uicore {

class CHpfViewLog;
class IBaseHpfTableModel;
struct HpfViewChanges;

// The widest text of some columns over the rows of a model's view, kept by the rows that entered
// and left the view (the model's view log) instead of measuring every row at each fit. Each row's
// widths are kept, with a count of rows per width, so a row that leaves gives its widths back and
// when the widest leaves the next is at hand; a reset of the view (cleared, filtered) measures only
// the rows not held already. The rows held stay alive until they are seen leaving, so a held
// address is never a new row's. GUI thread; the model may be fed on any thread meanwhile.
class CHpfTextWidthTally
{
public:
    // The width the row's text in the column needs, margins aside.
    using Measure = std::function<int(const IBaseHpfTableData& row, int column)>;

    explicit CHpfTextWidthTally(Measure measure);
    ~CHpfTextWidthTally();

    CHpfTextWidthTally(const CHpfTextWidthTally&) = delete;
    CHpfTextWidthTally& operator=(const CHpfTextWidthTally&) = delete;

    // Follows this model's view from its rows now; null follows none. The model is alive at each
    // call (the table's, attached), not necessarily when the tally goes.
    void setModel(IBaseHpfTableModel* model);
    // Counts the column too; its widths are measured at the next widest.
    void addColumn(int column);
    bool counts(int column) const;
    // Every width measured again at the next widest: the texts changed (another language).
    void invalidate();
    // The widest text of the column over the view's rows, -1 without rows or for a column not
    // counted. fontStamp names the font the measure uses for it: another stamp than the last
    // call's measures the column again.
    int widest(int column, std::uint64_t fontStamp);

private:
    struct Held
    {
        HpfRowPtr row;
        std::size_t slot;
    };

    void catchUp();
    void reset(HpfViewChanges& changes);
    void enter(const HpfRowPtr& row);
    void leave(const IBaseHpfTableData* row);
    void count(std::size_t slot);
    void uncount(std::size_t slot);
    void measureColumn(std::size_t index);
    int* widthsOf(std::size_t slot) { return m_widths.data() + slot * m_columns.size(); }

    Measure m_measure;
    IBaseHpfTableModel* m_pModel = nullptr;  // not owned
    std::shared_ptr<CHpfViewLog> m_pLog;
    std::vector<int> m_columns;
    // By counted column: how many rows need each width.
    std::vector<std::map<int, int>> m_counts;
    std::vector<std::uint64_t> m_stamps;
    std::vector<bool> m_stale;
    std::unordered_map<const IBaseHpfTableData*, Held> m_rows;
    // Each held row's widths, one slot of m_columns.size() widths a row.
    std::vector<int> m_widths;
    std::size_t m_nSlots = 0;
    std::vector<std::size_t> m_freeSlots;
};

}  // namespace norva::pylon::uicore
