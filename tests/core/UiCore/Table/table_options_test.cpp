/*
 * Pins the default set of table options bit by bit and checks how the table manager tracks
 * widgets. With and without derive a new set from a const one, while setFlag edits its object in
 * place. The manager is one shared instance that may already hold tables, so its test compares
 * against a snapshot and leaves the registry as it found it.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "core/UiCore/Table/table_manager.h"
#include "core/UiCore/Table/table_options.h"

using namespace norva::pylon::uicore;

TEST(TableOptions, DefaultFlags)
{
    const TableOptions options;
    EXPECT_EQ(options.value(), 0x584FFBu);
    EXPECT_EQ(options.value(), 5787643u);
    for (const TableOption on : {RowNumbers, ContextMenu, StatisticsRow, ColumnResize, ColumnMove, Sorting,
                                 ColumnLockButton, ColumnHideButton, ColumnFilter, FilterIcon, WholeRowScroll,
                                 DeleteKey, FirstColumnMovable, RowLines}) {
        EXPECT_TRUE(options.testFlag(on)) << std::hex << on;
    }
    for (const TableOption off : {ElidedTextTip, LayoutLockMenu, MultiSelection, PasteMenu, DeleteSelectedMenu,
                                  DeleteAllMenu, RowDrag, HeaderFiller, ColumnLines, ModelRowBackground,
                                  EmptyRowGrid, CellBorder, RightToLeft}) {
        EXPECT_FALSE(options.testFlag(off)) << std::hex << off;
    }
    const TableOptions page = options.with(ElidedTextTip).without(StatisticsRow).without(Sorting);
    EXPECT_TRUE(page.testFlag(ElidedTextTip));
    EXPECT_FALSE(page.testFlag(Sorting));
    TableOptions edited = options;
    // This bit is in neither list above, yet it is part of the default value. Clearing it alone
    // must make the sets unequal, and setting it again must restore equality.
    edited.setFlag(ReservedDefaultBit, false);
    EXPECT_NE(edited, options);
    edited.setFlag(ReservedDefaultBit);
    EXPECT_EQ(edited, options);
}

TEST(TableManager, RegistersTables)
{
    CTableManager* manager = CTableManager::getInstance();
    EXPECT_EQ(manager, CTableManager::getInstance());
    const QSet<QWidget*> before = manager->tables();
    QWidget never;
    manager->unregisterTable(&never);
    EXPECT_EQ(manager->tables(), before);
    {
        QWidget table;
        manager->registerTable(&table);
        // A repeated registration adds no second entry, so the size grows by one and a single
        // unregister is enough to remove the widget before its scope ends.
        manager->registerTable(&table);
        EXPECT_EQ(manager->tables().size(), before.size() + 1);
        manager->unregisterTable(&table);
    }
    EXPECT_EQ(manager->tables(), before);
}
