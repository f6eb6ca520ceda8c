#pragma once

#include <cstdint>

namespace norva::pylon::uicore {

// The option flags of one table, handed to its header, header cells, panel and columns, each of
// which reads its own bits (they are built before the table itself).
enum TableOption : std::uint32_t
{
    RowNumbers = 0x1,
    ContextMenu = 0x2,
    ElidedTextTip = 0x4,
    StatisticsRow = 0x8,
    ColumnResize = 0x10,
    ColumnMove = 0x20,
    Sorting = 0x40,
    ColumnLockButton = 0x80,
    ColumnHideButton = 0x100,
    ColumnFilter = 0x200,
    FilterIcon = 0x400,
    WholeRowScroll = 0x800,
    LayoutLockMenu = 0x1000,
    MultiSelection = 0x2000,
    ReservedDefaultBit = 0x4000,  // part of the default value; nothing reads it
    PasteMenu = 0x8000,
    DeleteSelectedMenu = 0x10000,
    DeleteAllMenu = 0x20000,
    RowDrag = 0x40000,
    DeleteKey = 0x80000,
    FirstColumnMovable = 0x100000,
    HeaderFiller = 0x200000,
    RowLines = 0x400000,
    ColumnLines = 0x800000,
    ModelRowBackground = 0x1000000,
    EmptyRowGrid = 0x2000000,
    CellBorder = 0x4000000,
    RightToLeft = 0x8000000,
};

class TableOptions
{
public:
    static constexpr std::uint32_t kDefault = 0x584FFB;

    constexpr TableOptions() = default;
    constexpr explicit TableOptions(std::uint32_t flags) : m_flags(flags) {}

    constexpr bool testFlag(TableOption option) const { return (m_flags & option) != 0; }
    constexpr TableOptions with(TableOption option) const { return TableOptions(m_flags | option); }
    constexpr TableOptions without(TableOption option) const { return TableOptions(m_flags & ~std::uint32_t(option)); }
    void setFlag(TableOption option, bool on = true)
    {
        m_flags = on ? (m_flags | option) : (m_flags & ~std::uint32_t(option));
    }
    constexpr std::uint32_t value() const { return m_flags; }
    constexpr bool operator==(TableOptions other) const { return m_flags == other.m_flags; }
    constexpr bool operator!=(TableOptions other) const { return m_flags != other.m_flags; }

private:
    std::uint32_t m_flags = kDefault;
};

}  // namespace norva::pylon::uicore
