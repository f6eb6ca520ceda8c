/*
 * Checks how the data tables align columns and headers, which row their context menu acts on, what
 * they report to their owner, and what is left after a detach or a clear. A small model with
 * chosen column types drives the alignment case, which reads both the alignment held by the
 * panel's columns and the pixels painted in the header. The cases about menus, notices and
 * clearing put a table under a recording host and read its state back. The attached models live on
 * the stack and are not owned by the tables, so a table is detached with setModel(nullptr) before
 * its model goes away.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "support/recording_host.h"
#include "support/table_body_rows.h"
#include "ui/common/hpf_data_table.h"

namespace norva::pylon::ui {
namespace {

using uicore::CUIResMgr;

// Text rows under columns of given QVariant types.
class TypedModel : public test::BodyModel
{
public:
    // The base class is built first, so types.size() is read before the vector is moved into
    // m_types. Four types give a model of four columns.
    explicit TypedModel(std::vector<int> types) : BodyModel(static_cast<int>(types.size())), m_types(std::move(types)) {}
    // A column outside the given list makes at() throw instead of reading past the vector.
    int columnType(int column) const override { return m_types.at(static_cast<size_t>(column)); }

private:
    std::vector<int> m_types;
};

// Where a header cell's caption is inked: its pixels of the header text colour.
struct Ink
{
    // The starting values mean that no pixel matched: maxX stays -1, minX and minY stay INT_MAX.
    int minX = INT_MAX;
    int maxX = -1;
    int minY = INT_MAX;
    int width = 0;
};

// Shows the table, grabs each header cell as an image and scans it for caption pixels. The result
// has one entry per column, in column order.
std::vector<Ink> headerInk(CHpfDataTable& table)
{
    table.resize(480, 200);
    table.show();
    const QColor text = CUIResMgr::getInstance()->color(QStringLiteral("clr_table_header_default"));
    std::vector<Ink> inks;
    for (int i = 0; i < table.columnCount(); ++i) {
        QWidget* cell = table.header()->cellOf(i);
        const QImage shot = cell->grab().toImage();
        Ink ink;
        // The width comes from the image, not from the cell, so it is in the same pixels as minX
        // and maxX even when screen scaling makes the grab larger than the widget.
        ink.width = shot.width();
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // The differences of the three colour channels are added, so softened glyph edges
                // count as ink too. For a text colour of (200, 200, 200), a pixel of (180, 175,
                // 170) gives 20 + 25 + 30 = 75 and counts, while (170, 170, 170) gives 90 and does
                // not.
                if (std::abs(c.red() - text.red()) + std::abs(c.green() - text.green()) + std::abs(c.blue() - text.blue()) < 90) {
                    ink.minX = std::min(ink.minX, x);
                    ink.maxX = std::max(ink.maxX, x);
                    ink.minY = std::min(ink.minY, y);
                }
            }
        }
        inks.push_back(ink);
    }
    return inks;
}

std::vector<int> cellAlignments(const CHpfDataTable& table)
{
    std::vector<int> alignments;
    for (int i = 0; i < table.columnCount(); ++i) {
        alignments.push_back(table.hpfPanel()->columnOf(i)->alignment());
    }
    return alignments;
}

TEST(HpfDataTable, VariantsAlignNumberColumnsRightAndEveryOtherTypeLeft)
{
    // The LongLong column is expected on the left, like the text column: of these four types Int
    // and Double alone go to the right.
    TypedModel model({QMetaType::QString, QMetaType::Int, QMetaType::LongLong, QMetaType::Double});
    // 0x81 is Qt::AlignLeft plus Qt::AlignVCenter (0x01 + 0x80), and 0x82 is Qt::AlignRight plus
    // the same vertical part.
    const std::vector<int> cells{0x81, 0x82, 0x81, 0x82};
    CPriceDataTable price(11, nullptr, 16);
    price.setModel(&model);
    CMiniPriceDataTable mini(12, nullptr, 16);
    mini.setModel(&model);
    ASSERT_EQ(price.columnCount(), 4);
    EXPECT_EQ(cellAlignments(price), cells);
    EXPECT_EQ(cellAlignments(mini), cells);

    // Headers: texts (0x101 / 0x181) start at the left, numbers (0x102 / 0x182) end at the right;
    // the mini table's headers are centred vertically (0x80), the price table's stand at the top.
    const std::vector<Ink> priceInk = headerInk(price);
    const std::vector<Ink> miniInk = headerInk(mini);
    for (int i = 0; i < 4; ++i) {
        for (const Ink& ink : {priceInk[static_cast<size_t>(i)], miniInk[static_cast<size_t>(i)]}) {
            // Without any ink the position checks below would compare the starting values, so a
            // cell with no caption stops the test here.
            ASSERT_GE(ink.maxX, 0) << i;
            // Even columns are the left-aligned ones. In an image 120 pixels wide a left caption
            // must begin before x = 40 and a right caption must reach beyond x = 80.
            if (i % 2 == 0) {
                EXPECT_LT(ink.minX, ink.width / 3) << i;
            } else {
                EXPECT_GT(ink.maxX, ink.width * 2 / 3) << i;
            }
        }
        EXPECT_LT(priceInk[static_cast<size_t>(i)].minY, miniInk[static_cast<size_t>(i)].minY) << i;
    }
    price.setModel(nullptr);
    mini.setModel(nullptr);

    // The plain table aligns nothing: its columns keep the framework's centre.
    CHpfDataTable plain(13, "key", nullptr, 16);
    plain.setModel(&model);
    EXPECT_EQ(cellAlignments(plain), (std::vector<int>(4, Qt::AlignCenter)));
    plain.setModel(nullptr);
}

TEST(HpfDataTable, NullModelOnlyDetaches)
{
    TypedModel model({QMetaType::Int, QMetaType::QString});
    CPriceDataTable table(11, nullptr, 16);
    table.setModel(nullptr);
    EXPECT_EQ(table.columnCount(), 0);
    table.setModel(&model);
    // An owner's own alignment survives a detach and re-attach of nothing.
    table.setColumnAlignment(0, Qt::AlignCenter, false);
    // The column is fetched while the model is attached, because the table counts no columns after
    // the detach; its alignment is read again afterwards. The Int column would be 0x82 by its
    // type, so finding AlignCenter shows that the owner's value was kept.
    uicore::CBaseHpfTablePanelColumn* column = table.hpfPanel()->columnOf(0);
    table.setModel(nullptr);
    EXPECT_EQ(table.model(), nullptr);
    EXPECT_EQ(table.columnCount(), 0);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->alignment(), static_cast<int>(Qt::AlignCenter));
}

TEST(HpfDataTable, RowActionsShowOnlyWithACurrentRow)
{
    test::CRecordingHost owner;
    owner.resize(400, 300);
    test::BodyModel model(2);
    model.addRow(test::BodyRow::make("a", {"1", "2"}));
    model.addRow(test::BodyRow::make("b", {"3", "4"}));
    auto* table = new CPriceDataTable(21, &owner, 16);
    table->setGeometry(0, 0, 400, 300);
    table->setModel(&model);
    // The four actions are added the same way and differ in their captions. The first three
    // concern a row and are hidden without one; the fourth, an export, stays visible.
    QAction* remove = table->addMenuAction(QStringLiteral("删除自选"));
    QAction* add = table->addMenuAction(QStringLiteral("添加自选"));
    QAction* trade = table->addMenuAction(QStringLiteral("快捷交易"));
    QAction* other = table->addMenuAction(QStringLiteral("导出"));
    ASSERT_NE(remove, nullptr);
    owner.show();

    table->selectRow(-1);
    // The message is handed straight to the table, with its own id 21, so the menu is prepared
    // without a mouse press moving the current row.
    table->handleMsg(uicore::msg::MsgTableContextMenu, 21, 0, QString(), nullptr);
    EXPECT_FALSE(remove->isVisible());
    EXPECT_FALSE(add->isVisible());
    EXPECT_FALSE(trade->isVisible());
    EXPECT_TRUE(other->isVisible());
    // The first menu is closed so that the second message opens it anew with row 1 current.
    table->contextMenu()->close();

    table->selectRow(1);
    ASSERT_EQ(table->currentRow(), 1);
    table->handleMsg(uicore::msg::MsgTableContextMenu, 21, 0, QString(), nullptr);
    EXPECT_TRUE(remove->isVisible());
    EXPECT_TRUE(add->isVisible());
    EXPECT_TRUE(trade->isVisible());
    EXPECT_TRUE(other->isVisible());
    table->contextMenu()->close();
    table->setModel(nullptr);
}

// A right press on a row makes it the table's row before the menu shows: 快捷交易 trades the row
// the menu opened over, not the row clicked before. Off the rows the row stays.
TEST(HpfDataTable, ARightPressMakesTheRowUnderThePointerTheTablesRow)
{
    test::CRecordingHost owner;
    owner.resize(400, 300);
    test::BodyModel model(2);
    model.addRow(test::BodyRow::make("a", {"1", "2"}));
    model.addRow(test::BodyRow::make("b", {"3", "4"}));
    model.addRow(test::BodyRow::make("c", {"5", "6"}));
    auto* table = new CPriceDataTable(22, &owner, 16);
    table->setGeometry(0, 0, 400, 300);
    table->setModel(&model);
    table->refreshTable();
    QAction* trade = table->addMenuAction(QStringLiteral("快捷交易"));
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    uicore::CBaseHpfTablePanel* panel = table->hpfPanel();
    ASSERT_NE(panel, nullptr);
    const int pitch = panel->rowHeight();
    // Presses and releases the right button at height y of the panel, then runs the event loop so
    // the menu can open. An open menu is closed again, or it would stand in the way of the next
    // press.
    const auto rightPress = [&](int y) {
        QTest::mousePress(panel, Qt::RightButton, Qt::NoModifier, QPoint(60, y));
        QTest::mouseRelease(panel, Qt::RightButton, Qt::NoModifier, QPoint(60, y));
        QApplication::processEvents();
        if (table->contextMenu()->isVisible()) {
            table->contextMenu()->close();
        }
    };
    table->selectRow(0);
    // Half a row is added to hit the middle of a row: with a row height of 30, y = 75 lies in row
    // 2, which spans 60 to 89.
    rightPress(2 * pitch + pitch / 2);
    EXPECT_EQ(table->currentRow(), 2);
    // This is the action's own visibility, which can be read although the menu has been closed by
    // now.
    EXPECT_TRUE(trade->isVisible());
    rightPress(pitch + pitch / 2);
    EXPECT_EQ(table->currentRow(), 1);
    // Below the last row: no row under the pointer, the table's row is kept.
    rightPress(280);
    EXPECT_EQ(table->currentRow(), 1);
    table->setModel(nullptr);
}

TEST(HpfDataTable, PaintedColumnNoticeGoesUpWithTheTableId)
{
    test::CRecordingHost owner;
    owner.resize(300, 200);
    test::BodyModel model(2);
    model.addRow(test::BodyRow::make("a", {"1", "2"}));
    auto* table = new CMiniPriceDataTable(1537, &owner, 16);
    table->setGeometry(0, 0, 300, 200);
    table->setModel(&model);
    table->refreshTable();
    owner.show();
    table->setActive(true);
    // Grabbing the owner paints the table within the call, so the notices have been recorded when
    // it returns.
    owner.grab();
    const auto notices = owner.of(uicore::msg::MsgActiveColumnPainted);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(notices.empty());
    for (const auto& notice : notices) {
        EXPECT_EQ(notice.w, 1537u);
        EXPECT_EQ(notice.l, 0u);
        EXPECT_TRUE(notice.text.isEmpty());
        EXPECT_EQ(notice.data, static_cast<void*>(table));
    }
    table->setModel(nullptr);
}

TEST(HpfDataTable, ClearTableDropsTheSelectionButNotTheOwnersRows)
{
    test::CRecordingHost owner;
    test::BodyModel model(1);
    model.addRow(test::BodyRow::make("a", {"1"}));
    model.addRow(test::BodyRow::make("b", {"2"}));
    auto* table = new CPriceDataTable(5, &owner, 16);
    table->resize(300, 200);
    table->setModel(&model);
    table->selectRow(1);
    table->clearTable();
    EXPECT_EQ(table->currentRow(), -1);
    // The rows belong to the model, so the count is still 2 after the clear.
    EXPECT_EQ(table->rowCount(), 2);
    table->setModel(nullptr);
}

TEST(HpfDataTable, BuiltInModelHasNoColumnsAndAlternatingRows)
{
    CHpfDataTable table(3, std::string(), nullptr, 16);
    const CHpfDataModel* model = table.builtInModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->columnCount(), 0);
    EXPECT_TRUE(model->headerText(0).isEmpty());
    EXPECT_EQ(model->columnType(0), 0);
    EXPECT_EQ(*model->rowBackground(0), CUIResMgr::getInstance()->color(QStringLiteral("clr_table_background")));
    EXPECT_EQ(*model->rowBackground(1), CUIResMgr::getInstance()->color(QStringLiteral("clr_table_background2")));
    // Guards the two checks above: if both skin keys gave the same colour, they would pass without
    // any alternation.
    EXPECT_NE(*model->rowBackground(0), *model->rowBackground(1));
}

}  // namespace
}  // namespace norva::pylon::ui
