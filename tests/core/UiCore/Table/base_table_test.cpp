/*
 * Drives CBaseHighPerformanceTable and its popups the way a page would, with a filled model and an
 * owner widget that records the messages the table sends up. The tests act through setters, scroll
 * bars, synthetic events or handleMsg() with the codes the popups send. They then check that
 * header, body and statistics row agree, or that the owner got the right message. The later parts
 * cover popups made on first use, the filter popup alone and inside a table, and the column
 * settings, whose layout text travels through the table to the owner.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <map>
#include <set>

#include "common/net/log_capture.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/high_performance_table.h"
#include "core/UiCore/Table/table_column_setting.h"
#include "core/UiCore/Table/table_filter_popup.h"
#include "core/UiCore/Widgets/radio_button.h"
#include "core/UiCore/Widgets/simple_text.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "core/UiCore/Table/table_popups.h"
#include "core/UiCore/Table/table_stat_row.h"
#include "core/UiCore/Table/table_tip_widget.h"
#include "core/UiCore/Widgets/base_slider.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/scroll_bar.h"
#include "support/recording_host.h"
#include "support/table_body_rows.h"

namespace norva::pylon::uicore {
namespace {

using test::BodyModel;
using test::BodyRow;

// An owner that also keeps the row sets of the delete requests (their pointer lives only as long
// as the delivery).
class Owner : public test::CRecordingHost
{
public:
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        // The set is copied before the base records the message. A request without data adds
        // nothing here but is still recorded.
        if (code == msg::MsgDeleteRows && data != nullptr) {
            deleted.push_back(*static_cast<const std::set<int>*>(data));
        }
        return CRecordingHost::handleMsg(code, w, l, text, data);
    }
    std::vector<std::set<int>> deleted;
};

// A table as the pages make them: options applied at the end of the constructor.
class Table : public CBaseHighPerformanceTable
{
public:
    // The 7 is the table's id: it comes back as `w` in the messages the owner receives.
    Table(QWidget* parent, unsigned int menuFlags, TableOptions options = TableOptions())
        : CBaseHighPerformanceTable(7, parent, menuFlags)
    {
        setGridLine("clr_table_split_line", 1, 1, "clr_table_sort_split_line", "clr_table_sort_noactive_split_line");
        setHeaderHeight(24);
        setStatisticsRowHeight(20);
        setTableOptions(options);
    }
};

struct Fixture
{
    explicit Fixture(int columns, int rows, TableOptions options = TableOptions(), unsigned int menuFlags = 0x7F)
        : model(columns), table(&owner, menuFlags, options)
    {
        // The rows are in the model before the table gets it. Tests that add rows later call
        // refreshTable() themselves.
        fill(rows);
        owner.resize(600, 400);
        table.setGeometry(0, 0, 600, 400);
        table.setModel(&model);
        owner.show();
    }

    // Numbers are padded to four digits, so row 5 of column 2 reads "c2r0005" and a search for
    // "r0005" hits that row alone. Counting starts at 0 each time, so a second call on the same
    // model would repeat the keys.
    void fill(int rows)
    {
        for (int i = 0; i < rows; ++i) {
            QStringList texts;
            for (int c = 0; c < model.columnCount(); ++c) {
                texts << QStringLiteral("c%1r%2").arg(c).arg(i, 4, 10, QLatin1Char('0'));
            }
            model.addRow(BodyRow::make(QStringLiteral("k%1").arg(i, 4, 10, QLatin1Char('0')), texts));
        }
    }

    // The order of these members matters. The table is a child of the owner and uses the model,
    // and members are destroyed in reverse order, so the table goes first. Otherwise the owner
    // would delete a child that is not on the heap.
    Owner owner;
    BodyModel model;
    Table table;
};

TEST(HighPerformanceTable, ModelDecidesTheColumns)
{
    Fixture f(8, 3);
    EXPECT_EQ(f.table.columnCount(), 8);
    BodyModel five(5);
    f.table.setModel(&five);
    EXPECT_EQ(f.table.columnCount(), 5);
    EXPECT_EQ(f.table.panel()->columnCount(), 5);
    EXPECT_EQ(f.table.statisticsRow()->columnCount(), 5);
    EXPECT_EQ(f.table.header()->columnText(4), QStringLiteral("4"));
    // This also releases `five`, which is destroyed before the table is.
    f.table.setModel(nullptr);
    EXPECT_EQ(f.table.columnCount(), 0);
    EXPECT_EQ(f.table.panel()->columnCount(), 0);
    EXPECT_EQ(f.table.model(), nullptr);
    EXPECT_EQ(f.table.rowCount(), 0);
}

TEST(HighPerformanceTable, RefreshSetsTheVerticalRange)
{
    Fixture f(4, 0);
    f.fill(1000);
    f.table.refreshTable();
    CScrollBar* bar = f.table.verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    // A row takes 21 pixels and one more is added: 1 + 1000 * 21 = 21001 pixels of content, less
    // the height in which rows are seen.
    EXPECT_EQ(bar->maximum(), 1 + 1000 * 21 - f.table.rowAreaHeight(f.table.height()));
    EXPECT_EQ(f.table.panel()->height(), f.table.rowAreaHeight(f.table.height()));

    // Whole-row scrolling: the panel's offset is a multiple of the pitch except at the maximum.
    f.table.setTableOptions(TableOptions().with(WholeRowScroll));
    EXPECT_EQ(bar->singleStep(), 21);
    bar->setValue(100);
    // 100 / 21 gives 4 whole rows, so the panel stands at 4 * 21 = 84 while the bar itself may be
    // at 100.
    EXPECT_EQ(f.table.panel()->verticalOffset(), 84);
    // The end is not rounded down to a whole row: the maximum is no multiple of 21, and rounding
    // it would leave the last row partly out of sight.
    bar->setValue(bar->maximum());
    EXPECT_EQ(f.table.panel()->verticalOffset(), bar->maximum());
    EXPECT_NE(bar->maximum() % 21, 0);

    // The wheel: half a notch does nothing, two notches down move two steps.
    bar->setValue(210);
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(50, 50), f.table.mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&f.table, &event);
    };
    wheel(60);
    EXPECT_EQ(bar->value(), 210);
    // A notch is 120 units, so -240 is two steps of 21 downwards: 210 + 42 = 252.
    wheel(-240);
    EXPECT_EQ(bar->value(), 252);
    EXPECT_EQ(f.table.panel()->verticalOffset(), 252);
}

TEST(HighPerformanceTable, SidewaysScrollMovesHeaderBodyAndStatistics)
{
    Fixture f(10, 50, TableOptions());  // the default options show the statistics row
    CScrollBar* bar = f.table.horizontalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    CBaseTableHeader* header = f.table.header();
    const int before = header->xOf(3);
    bar->setValue(50);
    // Scrolling by 50 moves the columns 50 pixels to the left. Body and statistics row are
    // compared with the header's place, so the three cannot drift apart.
    EXPECT_EQ(header->xOf(3), before - 50);
    EXPECT_EQ(f.table.panel()->columnAt(3)->x(), header->xOf(3));
    EXPECT_EQ(f.table.statisticsRow()->columnAt(3)->x(), header->xOf(3));
    EXPECT_EQ(f.table.statisticsRow()->verticalOffset(), 0);
    const auto scrolls = f.owner.of(msg::MsgScroll);
    ASSERT_FALSE(scrolls.empty());
    // The owner learns of the scroll with the table's id in `w` and the new position as text.
    EXPECT_EQ(scrolls.back().w, 7u);
    EXPECT_EQ(scrolls.back().l, 0u);
    EXPECT_EQ(scrolls.back().text, QStringLiteral("50"));

    // The statistics row gives its height back to the rows when it goes.
    const int withRow = f.table.panel()->height();
    // Both heights are read before the row is hidden, so the gain of the panel can be compared
    // with what the row took up.
    const int statHeight = f.table.statisticsRow()->height();
    EXPECT_GT(statHeight, 0);
    EXPECT_TRUE(f.table.statisticsRow()->isVisible());
    f.table.setTableOptions(TableOptions().without(StatisticsRow));
    EXPECT_FALSE(f.table.statisticsRow()->isVisible());
    EXPECT_EQ(f.table.panel()->height(), withRow + statHeight);
}

// Right-to-left: the same places as from the left, reflected in the header's width, whatever the
// sideways scroll; the body and the number column follow, and the edges swap their roles.
TEST(HighPerformanceTable, RightToLeftMirrorsEveryPlace)
{
    // Two tables that differ in RightToLeft alone. The plain one supplies the places from which
    // the mirrored ones are calculated.
    Fixture plain(10, 50, TableOptions().without(StatisticsRow));
    Fixture mirrored(10, 50, TableOptions().without(StatisticsRow).with(RightToLeft));
    CScrollBar* bar = mirrored.table.horizontalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->isInverted());
    EXPECT_FALSE(plain.table.horizontalScrollBar()->isInverted());
    CBaseTableHeader* header = mirrored.table.header();
    const int width = header->width();
    ASSERT_EQ(width, plain.table.header()->width());
    // The start, a place in between and the far end, because the mirroring must hold at whatever
    // scroll position.
    for (int scroll : {0, 50, bar->maximum()}) {
        SCOPED_TRACE(scroll);
        plain.table.horizontalScrollBar()->setValue(scroll);
        bar->setValue(scroll);
        for (int position = 0; position < header->cellCount(); ++position) {
            const int id = header->columnIdAt(position);
            // The distance from the right edge takes the place of the one from the left: in a
            // header 600 wide, a column at 100 with width 80 belongs at 600 - 100 - 80 = 420.
            const int reflected = width - plain.table.header()->xOf(id) - header->widthOf(id);
            // A column the far (left) edge would cut stands out of view, header and body alike.
            if (reflected < 0 && reflected + header->widthOf(id) > 0) {
                // Its right edge has to lie at or left of 0, so no part of the column shows. How
                // far out it stands is left open.
                EXPECT_LE(header->xOf(id) + header->widthOf(id), 0) << id;
            } else {
                EXPECT_EQ(header->xOf(id), reflected) << id;
            }
            EXPECT_EQ(mirrored.table.panel()->columnAt(position)->x(), header->xOf(id)) << id;
        }
    }
    // At the start the first columns and the row numbers stand at the right edge.
    bar->setValue(0);
    const IBaseTablePanelColumn* numbers = mirrored.table.panel()->numberColumn();
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->x() + numbers->width(), mirrored.table.panel()->width());
    // The number cell begins at width - numberCellWidth(), and the first column reaches one pixel
    // past that line.
    EXPECT_EQ(header->xOf(0) + header->widthOf(0), width - header->numberCellWidth() + 1);
    EXPECT_LT(header->xOf(1), header->xOf(0));
    // Hit tests read the mirrored places: over the number cell counts as the first column.
    EXPECT_EQ(header->positionAtX(header->xOf(3) + 2), 3);
    EXPECT_EQ(header->positionAtX(width - 2), 0);

    // The far border of a cell, its left one, resizes it as the right one does from the left.
    const auto dragBorder = [](CBaseTableHeader* on, int from, int by) {
        const int y = on->height() / 2;
        const auto mouse = [&](QEvent::Type type, int x, Qt::MouseButtons held) {
            QMouseEvent event(type, QPoint(x, y), on->mapToGlobal(QPoint(x, y)),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(on, &event);
        };
        // The pointer first moves onto the border with no button held, as a real mouse would, and
        // is pressed there.
        mouse(QEvent::MouseMove, from, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Read while the button is held, between press and drag. The result tells the caller
        // whether the press caught a border at all, so a missed border is not mistaken for a
        // failed resize.
        const bool resizing = on->resizeState() == 3;
        mouse(QEvent::MouseMove, from + by, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
        return resizing;
    };
    // The loop above left this table at its far end, and the places used below are those of the
    // start.
    plain.table.horizontalScrollBar()->setValue(0);
    plain.table.setTableOptions(TableOptions().without(StatisticsRow).with(ColumnResize));
    mirrored.table.setTableOptions(TableOptions().without(StatisticsRow).with(RightToLeft).with(ColumnResize));
    CBaseTableHeader* ltr = plain.table.header();
    const int right = header->xOf(2) + header->widthOf(2);
    ASSERT_TRUE(dragBorder(ltr, ltr->xOf(2) + ltr->widthOf(2) + 1, 20));
    // The mirrored drag goes 20 pixels to the left. That is away from the column, just as +20 is
    // for the plain table, so both columns grow.
    ASSERT_TRUE(dragBorder(header, header->xOf(2) - 2, -20));
    // Column 3 was not dragged and serves as the measure of the width before the drag.
    EXPECT_GT(ltr->widthOf(2), plain.table.header()->widthOf(3));
    EXPECT_EQ(header->widthOf(2), ltr->widthOf(2));
    EXPECT_EQ(header->xOf(2) + header->widthOf(2), right);  // its near edge stays
    EXPECT_EQ(header->xOf(2), width - ltr->xOf(2) - ltr->widthOf(2));
}

TEST(HighPerformanceTable, LayoutTextSetsRowsSortAndColumns)
{
    Fixture f(4, 5);
    // Before the colon stand row height 24, font size 14, sort column 3 and the sort direction,
    // here 1 for descending. After it comes one id-flags-width entry per column in display order,
    // where flags 3 means shown and locked, 1 shown and 0 hidden. Column 3 is not listed and ends
    // up behind the others.
    f.table.applyLayoutText(QStringLiteral("24!14!3!1:0-3-80,2-1-120,1-0-100"));
    CBaseTableHeader* header = f.table.header();
    EXPECT_EQ(f.table.panel()->rowHeight(), 24);
    EXPECT_EQ(f.table.fontPixelSize(), 14);
    EXPECT_EQ(header->cellOf(3)->sortIconKey(), QStringLiteral("img_table_sort_descending"));
    EXPECT_EQ(f.model.sortColumn(), 3);
    EXPECT_EQ(header->columnIdAt(0), 0);
    EXPECT_EQ(header->columnIdAt(1), 2);
    EXPECT_EQ(header->columnIdAt(2), 1);
    EXPECT_TRUE(header->isColumnLocked(0));
    EXPECT_FALSE(header->isColumnVisible(1));
    EXPECT_EQ(header->cellOf(2)->width(), 120);
    for (int position = 0; position < 3; ++position) {
        EXPECT_EQ(f.table.panel()->columnAt(position)->columnId(), header->columnIdAt(position));
    }
    EXPECT_FALSE(f.table.panel()->columnAt(2)->isVisible());
    EXPECT_TRUE(f.table.panel()->columnAt(0)->isLocked());
    EXPECT_TRUE(f.table.defaultLayout().isEmpty());

    // Two layouts in one text: the first is applied, which puts column 3 in front, and the second
    // is kept as the default layout.
    f.table.applyLayoutText(QStringLiteral("20!12:3-1-60:20!12:0-1-70"));
    EXPECT_EQ(f.table.defaultLayout(), QStringLiteral("20!12:0-1-70"));
    EXPECT_EQ(header->columnIdAt(0), 3);

    // A layout from the column settings popup reaches the owner with the same text.
    f.owner.clear();
    const QString text = QStringLiteral("2-1-90,0-1-90");
    // The popup sends the column part alone, without row height or font. The table applies it and
    // passes it on with its own id in `w`.
    f.table.handleMsg(msg::MsgTableLayout, 0, 0, text, nullptr);
    ASSERT_EQ(f.owner.of(msg::MsgTableLayout).size(), 1u);
    EXPECT_EQ(f.owner.of(msg::MsgTableLayout).back().text, text);
    EXPECT_EQ(f.owner.of(msg::MsgTableLayout).back().w, 7u);
    EXPECT_EQ(header->columnIdAt(0), 2);
}

TEST(HighPerformanceTable, CopyLeavesHiddenColumnsOut)
{
    Fixture f(3, 4);
    f.table.setColumnVisible(1, false);
    f.table.copyToClipboard();
    const QString copied = QApplication::clipboard()->text(QClipboard::Clipboard);
    const QStringList lines = copied.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 6);  // header, four rows, the empty rest after the last "\n"
    EXPECT_EQ(lines[0], QStringLiteral("0\t2"));
    EXPECT_EQ(lines[1], QStringLiteral("c0r0000\tc2r0000"));
    EXPECT_EQ(lines[4], QStringLiteral("c0r0003\tc2r0003"));
    EXPECT_TRUE(lines[5].isEmpty());

    Fixture empty(3, 0);
    // Without rows the header line still comes, with its line end.
    EXPECT_EQ(empty.table.tableText(), QStringLiteral("0\t1\t2\n"));
}

// What the test tools read through the meta-object: the rows on screen, shown columns only.
TEST(HighPerformanceTable, VisibleCellTextsAreTheRowsOnScreen)
{
    Fixture f(3, 0);
    f.fill(1000);
    f.table.refreshTable();
    f.table.setColumnVisible(1, false);
    // Ten whole rows of 21 pixels, so row 10 is the first in sight.
    f.table.verticalScrollBar()->setValue(10 * 21);
    QVariantList rows;
    // The method is found by its name at run time, so a rename would show up here and not in the
    // compiler. The direct connection fills `rows` before the call returns.
    ASSERT_TRUE(QMetaObject::invokeMethod(&f.table, "visibleCellTexts", Qt::DirectConnection, Q_RETURN_ARG(QVariantList, rows)));
    // Rows 10 up to the one cut by the panel's lower edge.
    const int last = (10 * 21 + f.table.panel()->height() - 1) / 21;
    // With a panel 300 high, last is (210 + 299) / 21 = 24, which makes 15 rows. The - 1 in the
    // formula keeps out a row whose top lies exactly on the lower edge.
    ASSERT_EQ(rows.size(), last - 10 + 1);
    EXPECT_EQ(rows.first().toStringList(), (QStringList{"c0r0010", "c2r0010"}));
    EXPECT_EQ(rows.last().toStringList(), (QStringList{QStringLiteral("c0r%1").arg(last, 4, 10, QLatin1Char('0')),
                                                       QStringLiteral("c2r%1").arg(last, 4, 10, QLatin1Char('0'))}));

    Fixture empty(3, 0);
    ASSERT_TRUE(QMetaObject::invokeMethod(&empty.table, "visibleCellTexts", Qt::DirectConnection, Q_RETURN_ARG(QVariantList, rows)));
    // `rows` still held the texts of the first table, so an empty list proves that the call wrote
    // its result.
    EXPECT_TRUE(rows.isEmpty());
}

TEST(HighPerformanceTable, VisibleTitlesNameTheCellsWhereverAColumnStands)
{
    Fixture f(4, 3);
    f.table.refreshTable();
    f.table.setColumnVisible(1, false);
    // A locked column moves in front of the others.
    f.table.setColumnLocked(2, true);
    QStringList titles;
    QVariantList rows;
    ASSERT_TRUE(QMetaObject::invokeMethod(&f.table, "visibleTitles", Qt::DirectConnection, Q_RETURN_ARG(QStringList, titles)));
    ASSERT_TRUE(QMetaObject::invokeMethod(&f.table, "visibleCellTexts", Qt::DirectConnection, Q_RETURN_ARG(QVariantList, rows)));
    // Column 1 is hidden and the locked column 2 comes first. Titles and cell texts must follow
    // the same order, because a reader can pair them by position alone.
    EXPECT_EQ(titles, (QStringList{"2", "0", "3"}));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first().toStringList(), (QStringList{"c2r0000", "c0r0000", "c3r0000"}));
}

// A scrolling column sliding under a locked one: its title is painted in the part in sight as its
// cells are, whole while it fits there, then cut with dots, never blank over cells that still read.
TEST(HighPerformanceTable, ATitleHalfUnderTheLockedColumnsIsCutOrWholeAsItsCells)
{
    Fixture f(10, 3);
    f.table.setHeaderTextStyle("clr_table_text_default", "fnt_table_text_default");
    f.table.setHeaderText(1, QStringLiteral("盈亏比例"));
    f.table.setColumnLocked(0, true);
    f.table.refreshTable();
    // Lets pending layout and paint events run before places are read and pixels grabbed.
    QApplication::processEvents();
    CBaseTableHeader* header = f.table.header();
    CBaseTableHeaderCell* cell = header->cellOf(1);
    const IBaseTablePanelColumn* cells = f.table.panel()->columnAt(header->positionOf(1));
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cells, nullptr);
    const QColor ink = CUIResMgr::getInstance()->color(QStringLiteral("clr_table_text_default"));
    // Pixels of the title's ink (nearer it than the cell's fill, the glyphs' edges blended) right
    // of x, or left of it.
    const auto inkPixels = [&](int from, bool right) {
        const QImage image = cell->grab().toImage();
        // The colour found most often in the picture is taken as the cell's fill, so no skin key
        // for the background has to be known here.
        std::map<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                ++counts[image.pixel(x, y)];
            }
        }
        const QColor fill(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                              return a.second < b.second;
                          })->first);
        const auto distance = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        // Inside the cell's border lines.
        int count = 0;
        for (int y = 2; y < image.height() - 2; ++y) {
            // Looks from `from` to the right border, or from the left border up to `from`. Two
            // pixels at the sides are left out as border lines, like those at top and bottom.
            for (int x = right ? std::max(from, 2) : 2; x < (right ? image.width() - 2 : std::min(from, image.width())); ++x) {
                // A pixel counts when it is less than half as far from the ink as the fill is.
                // With black ink on white the full distance is 765, so a pixel counts up to a
                // distance of 382.
                count += distance(image.pixelColor(x, y), ink) * 2 < distance(ink, fill) ? 1 : 0;
            }
        }
        return count;
    };
    int cut = 0;
    int whole = 0;
    for (const int scroll : {10, 25, 40, 55, 70}) {
        f.table.horizontalScrollBar()->setValue(scroll);
        QApplication::processEvents();
        SCOPED_TRACE(scroll);
        // Guards the loop: at each of these positions the cell must really lie partly under the
        // locked column, otherwise the checks below would prove nothing.
        ASSERT_GT(cell->coveredLeft(), 0);
        const QString shown = cell->shownTitle();
        const bool cellsRead = !cells->shownText(0).isEmpty();
        // A shown title is the whole text or a beginning of it with three dots, which chopped(3)
        // takes off before the comparison. The dots alone pass as well, since a text starts with
        // the empty string.
        EXPECT_TRUE(shown == cell->text() ||
                    (shown.endsWith(QStringLiteral("...")) && cell->text().startsWith(shown.chopped(3))))
            << shown.toStdString();
        // Cells that are themselves down to mere dots make no demand on the title.
        if (cellsRead && cells->shownText(0) != QStringLiteral("...")) {
            EXPECT_FALSE(shown.isEmpty()) << "a blank title over " << cells->shownText(0).toStdString();
        }
        if (!shown.isEmpty()) {
            // shownTitle() only reports a text. Counting ink checks that the title is really
            // painted in the part in sight.
            EXPECT_GT(inkPixels(cell->coveredLeft(), true), 5) << shown.toStdString();
        }
        EXPECT_EQ(inkPixels(cell->coveredLeft(), false), 0) << "no tail under the locked column";
        (shown == cell->text() ? whole : cut) += 1;
    }
    // Both cases must have come up among the five positions, or the loop would have tested just
    // one of them.
    EXPECT_GT(whole, 0);
    EXPECT_GT(cut, 0);
    f.table.horizontalScrollBar()->setValue(0);
    QApplication::processEvents();
    EXPECT_EQ(cell->coveredLeft(), 0);
    EXPECT_EQ(cell->shownTitle(), QStringLiteral("盈亏比例"));
}

TEST(HighPerformanceTable, MenuEntriesAndDeleteRequests)
{
    // Menu flags 0 and the default options: only separators, a right press opens nothing.
    Fixture bare(3, 3, TableOptions(), 0);
    // Stands for the message a right press in the table sends, so no mouse event is needed.
    bare.table.handleMsg(msg::MsgTableContextMenu, 7, 0, QString(), nullptr);
    EXPECT_FALSE(bare.table.contextMenu()->isVisible());
    for (const QAction* action : bare.table.contextMenu()->actions()) {
        EXPECT_TRUE(action->isSeparator());
    }

    Fixture f(3, 5, TableOptions().with(PasteMenu).with(DeleteAllMenu), 0x7F);
    const QList<QAction*> actions = f.table.contextMenu()->actions();
    // Makes sure that two entries exist before they are addressed from the end of the list.
    ASSERT_GE(actions.size(), 2);
    EXPECT_EQ(actions[actions.size() - 2]->text(), QStringLiteral("粘贴数据"));
    EXPECT_EQ(actions.back()->text(), QStringLiteral("删除所有"));
    for (const QAction* action : actions) {
        EXPECT_NE(action->text(), QStringLiteral("导出数据"));
    }
    EXPECT_FALSE(f.table.exportData());

    // Delete with DeleteKey: 50 with the selected row ids.
    f.table.setTableOptions(TableOptions().with(DeleteKey).with(MultiSelection));
    f.table.selectRow(1);
    // Adds row 3 to the selected row 1, which is what MultiSelection was switched on for.
    f.table.panel()->toggleRowSelection(3);
    QTest::keyClick(&f.table, Qt::Key_Delete);
    ASSERT_EQ(f.owner.deleted.size(), 1u);
    EXPECT_EQ(f.owner.deleted.back(), (std::set<int>{1, 3}));
    EXPECT_EQ(f.owner.of(msg::MsgDeleteRows).back().w, 7u);

    Fixture empty(3, 0);
    // Deleting everything in an empty table still sends the request, with an empty set.
    empty.table.onDelAllTriggered(false);
    ASSERT_EQ(empty.owner.deleted.size(), 1u);
    EXPECT_TRUE(empty.owner.deleted.back().empty());
}

TEST(HighPerformanceTable, ColumnsTagReachesEveryColumn)
{
    Fixture f(3, 2);
    f.table.setColumnsTag(1);
    EXPECT_EQ(f.table.panel()->columnsTag(), 1);
    EXPECT_EQ(f.table.panel()->columnAt(2)->tag(), 1);
    // The number column is reached by its own accessor, not by a position, so it is checked apart
    // from the others.
    EXPECT_EQ(f.table.panel()->numberColumn()->tag(), 1);
}

TEST(HighPerformanceTable, FiltersGoThroughTheModel)
{
    Fixture f(3, 6);
    f.model.addRow(BodyRow::make(QStringLiteral("blank"), {QStringLiteral("x"), QString(), QStringLiteral("y")}));
    f.table.refreshTable();
    // Mode 0 compares with the listed values, so two values leave two rows.
    f.table.setColumnFilter(0, 0, {QStringLiteral("c0r0002"), QStringLiteral("c0r0004")});
    EXPECT_EQ(f.table.panel()->numberColumn()->rowCount(), 2);
    EXPECT_EQ(f.table.rowCount(), 7);  // every row of the model, the hidden ones too
    EXPECT_TRUE(f.table.header()->cellOf(0)->isFiltered());
    EXPECT_EQ(f.owner.of(msg::MsgColumnFilterSet).size(), 1u);
    // An empty list of values takes the filter away, so the 6 filled rows and the blank one are
    // back.
    f.table.setColumnFilter(0, 0, {});
    EXPECT_EQ(f.table.panel()->numberColumn()->rowCount(), 7);
    EXPECT_FALSE(f.table.header()->cellOf(0)->isFiltered());
    // One empty value among the offered ones.
    const QStringList values = f.table.filterValues(1);
    // Six different texts and one empty value make seven.
    EXPECT_EQ(values.size(), 7);
    EXPECT_EQ(values.count(QString()), 1);
    // A keyword search over two columns in one pass; a column without an entry changes nothing.
    f.table.doMatch({0, 2}, 1, {QStringLiteral("r0005")});
    // Mode 1 looks for the keyword inside the text: "r0005" is found in "c0r0005" and "c2r0005",
    // both in the same row.
    EXPECT_EQ(f.table.panel()->numberColumn()->rowCount(), 1);
    f.table.applyFilters({0, 1});
    EXPECT_EQ(f.table.panel()->numberColumn()->rowCount(), 1);
}

}  // namespace
}  // namespace norva::pylon::uicore

namespace norva::pylon::uicore {
namespace {

// A table is built with none of its popups nor its columns' tips: each is made, once, when
// first used, so a page of tables that are never set up costs none of their widgets.
TEST(TablePopups, MadeAtTheirFirstUseOnly)
{
    Fixture f(3, 5);
    // findChildren() searches the whole tree below the table, so a popup made by the header or a
    // cell would be found as well.
    EXPECT_TRUE(f.table.findChildren<CBaseTableColumnFilterWidget*>().isEmpty());
    EXPECT_TRUE(f.table.findChildren<CBaseTableColumnSettingWidget*>().isEmpty());
    EXPECT_TRUE(f.table.findChildren<CBaseTableRowSettingWidget*>().isEmpty());
    EXPECT_TRUE(f.table.findChildren<CBaseTableUiSettingWidget*>().isEmpty());
    EXPECT_TRUE(f.table.findChildren<CBaseTableTipWidget*>().isEmpty());
    EXPECT_TRUE(f.table.findChildren<CBaseTableHeaderCellToolWidget*>().isEmpty());

    f.table.showColumnSettingPopup();
    CBaseTableColumnSettingWidget* columns = f.table.columnSettingPopup();
    EXPECT_TRUE(columns->isVisible());
    EXPECT_EQ(f.table.findChildren<CBaseTableColumnSettingWidget*>().size(), 1);
    columns->hide();
    f.table.showColumnSettingPopup();
    // Hiding does not destroy the popup: the second call shows the same object, and the count
    // below stays at one.
    EXPECT_EQ(f.table.columnSettingPopup(), columns);
    EXPECT_EQ(f.table.findChildren<CBaseTableColumnSettingWidget*>().size(), 1);
    EXPECT_TRUE(f.table.findChildren<CBaseTableColumnFilterWidget*>().isEmpty());

    // A cell locked before its buttons are made gives them its state.
    f.table.setColumnLocked(1, true);
    CBaseTableHeaderCellToolWidget* tool = f.table.header()->cellOf(1)->tool();
    EXPECT_TRUE(tool->isLocked());
    // Asking for the buttons makes them but does not show them.
    EXPECT_FALSE(tool->isVisible());
    f.table.setColumnLocked(1, false);
    EXPECT_FALSE(tool->isLocked());
    EXPECT_FALSE(f.table.header()->cellOf(1)->isLocked());
}

TEST(TablePopups, RowAndFormatPopupsDriveTheTable)
{
    Fixture f(3, 5);
    f.table.setRowHeight(24);
    f.table.showRowSettingPopup();
    CBaseTableRowSettingWidget* rows = f.table.rowSettingPopup();
    EXPECT_TRUE(rows->isVisible());
    // The slider ends at 20, so a row height of 24 is shown as 20. The lower end works the same
    // way further down, where 12 is shown as 16.
    EXPECT_EQ(rows->slider()->value(), 20);
    EXPECT_EQ(rows->size(), QSize(200, 65));
    // A click elsewhere deactivates it: it closes and shows again.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(rows, &deactivate);
    EXPECT_FALSE(rows->isVisible());
    f.table.setRowHeight(12);
    f.table.showRowSettingPopup();
    EXPECT_TRUE(rows->isVisible());
    EXPECT_EQ(rows->slider()->value(), 16);
    // Stands for a move of the slider to 18, which the popup passes on to the table at once,
    // before it is closed.
    rows->handleMsg(msg::MsgSliderMoved, 0, 18, QString(), rows->slider());
    EXPECT_EQ(f.table.panel()->rowHeight(), 18);
    rows->hide();

    f.table.setFontSize(12);
    // Much wider than the cell texts need, so the fit made when the popup closes has to narrow the
    // column.
    f.table.setColumnWidth(1, 400);
    f.table.onAdjustFontTriggered(false);
    CBaseTableUiSettingWidget* format = f.table.formatPopup();
    ASSERT_TRUE(format->isVisible());
    EXPECT_EQ(format->fontSlider()->value(), 12);
    EXPECT_EQ(format->rowSlider()->value(), 18);
    // The last argument names the slider that moved. This popup has two, and here it is the font
    // slider, so the font size changes.
    format->handleMsg(msg::MsgSliderMoved, 0, 13, QString(), format->fontSlider());
    EXPECT_EQ(f.table.fontPixelSize(), 13);
    // The cast is needed because the font is asked of the concrete column class, not of the
    // interface that columnAt() returns.
    EXPECT_EQ(static_cast<CBaseHpfTablePanelColumn*>(f.table.panel()->columnAt(1))->columnFont().pixelSize(), 13);
    // Closing it fits every column to its visible rows.
    format->hide();
    EXPECT_LT(f.table.header()->cellOf(1)->width(), 400);
    EXPECT_EQ(f.table.header()->cellOf(1)->width(), f.table.fitVisibleColumnWidth(1) + 2);
}

}  // namespace
}  // namespace norva::pylon::uicore

namespace norva::pylon::uicore {
namespace {

// The filter popup on its own, without a table. What it reports through its callback is collected
// in `reports`, so tests can check how often it reported and with which values.
struct FilterPopup
{
    // A start size of 200 matches neither width expected later (120 to 160, and 300), so the popup
    // must have set its own.
    FilterPopup() { popup.resize(200, 200); }

    void show(const QStringList& values, const QStringList& checked = {})
    {
        // The 4 is the column number that has to come back in the report. The callback holds
        // `this`, so the object must stay where it is while the popup can still report.
        popup.showFilter(QPoint(10, 10), 4, values, checked, [this](int column, int mode, QSet<QString> chosen) {
            reports.push_back({column, mode, chosen});
        });
    }

    struct Report
    {
        int column;
        int mode;
        QSet<QString> values;
    };
    CBaseTableColumnFilterWidget popup{nullptr};
    std::vector<Report> reports;
};

// Measures with the same font key for each value and gives 0 for an empty list. The size test
// derives its expected popup width from this result.
int widestOf(const QStringList& values)
{
    int widest = 0;
    for (const QString& value : values) {
        widest = std::max(widest, CSimpleText::textSize(value, QStringLiteral("fnt_btn_default")).width());
    }
    return widest;
}

TEST(TableFilterPopup, SizeFollowsTheValues)
{
    FilterPopup f;
    QStringList values;
    for (int i = 0; i < 30; ++i) {
        values << QStringLiteral("值%1").arg(i);
    }
    const int widest = widestOf(values);
    // Keeps the case below the upper limit: with at most 100 pixels of text the popup is between
    // 120 and 160 wide. A text of 40 gives the minimum of 120, one of 80 gives 140.
    ASSERT_LE(widest, 100);
    f.show(values);
    EXPECT_EQ(f.popup.width(), std::max(120, widest + 60));
    EXPECT_LE(f.popup.height(), 314);
    EXPECT_EQ(f.popup.drawList()->itemCount(), 30);
    EXPECT_TRUE(f.popup.isVisible());

    const QStringList wide{QStringLiteral("一个非常非常非常非常非常非常非常非常非常非常非常非常长的值")};
    // From 240 on, the 60 pixels added to the text reach the limit of 300, so a wider text shows
    // that the width is capped.
    ASSERT_GT(widestOf(wide), 240);
    f.show(wide);
    EXPECT_EQ(f.popup.width(), 300);
}

TEST(TableFilterPopup, SearchReturnAndCancel)
{
    FilterPopup f;
    const QStringList values{QStringLiteral("中国银行"), QStringLiteral("工商银行"), QStringLiteral("ABC"), QString()};
    f.show(values);
    // ZG are the pinyin initials of 中国 (zhong guo), so the search finds Chinese values by Latin
    // letters too. 工商银行 begins with G and S and drops out.
    f.popup.handleMsg(msg::MsgLineTextEdited, 1, 0, QStringLiteral("ZG"), nullptr);
    EXPECT_EQ(f.popup.drawList()->items(), QStringList{QStringLiteral("中国银行")});
    f.popup.handleMsg(msg::MsgLineTextEdited, 1, 0, QStringLiteral("银行"), nullptr);
    EXPECT_EQ(f.popup.drawList()->allItems(), (QSet<QString>{QStringLiteral("中国银行"), QStringLiteral("工商银行")}));
    // Return accepts what the search has left in the list, without a check mark being set, and
    // closes the popup.
    f.popup.handleMsg(msg::MsgLineReturnPressed, 1, 0, QStringLiteral("银行"), nullptr);
    ASSERT_EQ(f.reports.size(), 1u);
    EXPECT_EQ(f.reports.back().column, 4);
    EXPECT_EQ(f.reports.back().mode, 1);
    EXPECT_EQ(f.reports.back().values, (QSet<QString>{QStringLiteral("中国银行"), QStringLiteral("工商银行")}));
    EXPECT_FALSE(f.popup.isVisible());

    f.show(values, {QStringLiteral("ABC")});
    EXPECT_EQ(f.popup.drawList()->checkedItems(), QSet<QString>{QStringLiteral("ABC")});
    // Command 103 cancels: the popup reports an empty set, which the table takes as removing the
    // filter.
    f.popup.handleMsg(msg::MsgCommand, 103, 0, QString(), nullptr);
    ASSERT_EQ(f.reports.size(), 2u);
    EXPECT_TRUE(f.reports.back().values.isEmpty());
    EXPECT_FALSE(f.popup.isVisible());
}

TEST(TableFilterPopup, TableFiltersThroughThePopup)
{
    Fixture f(3, 4);
    f.model.addRow(BodyRow::make(QStringLiteral("blank"), {QStringLiteral("c0r0001"), QString(), QString()}));
    f.table.refreshTable();
    f.table.showColumnFilter(0, QRect(QPoint(20, 20), QSize(80, 24)));
    CBaseTableColumnFilterWidget* popup = f.table.filterPopup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->drawList()->items().size(), 4);  // c0r0001 twice, offered once
    popup->drawList()->setCheckedItems(QStringList{QStringLiteral("c0r0002")});
    // Command 102 applies the checked values. They reach the table in mode 1, as the stored filter
    // below shows.
    popup->handleMsg(msg::MsgCommand, 102, 0, QString(), nullptr);
    EXPECT_EQ(f.table.panel()->numberColumn()->rowCount(), 1);
    EXPECT_EQ(f.table.columnFilters().value(0).mode, 1);
    // Cancel: the filter goes.
    f.table.showColumnFilter(0, QRect(QPoint(20, 20), QSize(80, 24)));
    popup->handleMsg(msg::MsgCommand, 103, 0, QString(), nullptr);
    // The four filled rows and the blank one are back, so the empty report removed the filter.
    EXPECT_EQ(f.table.panel()->numberColumn()->rowCount(), 5);
    // A column with empty cells offers one empty value.
    f.table.showColumnFilter(1, QRect(QPoint(20, 20), QSize(80, 24)));
    EXPECT_EQ(popup->drawList()->items().count(QString()), 1);
    popup->hide();
}

TEST(TableFilterPopup, DoMatchLogsItsTime)
{
    Fixture f(3, 4);
    // Attached before the search, so that the line it logs is caught.
    const auto capture = CLogCapture::attach();
    f.table.doMatch({0}, 1, {QStringLiteral("r0002")});
    const std::vector<std::string> lines = capture->finish();
    int timed = 0;
    for (const std::string& line : lines) {
        // Both parts must stand in the same line, so timings that other code logs are not counted.
        timed += line.find(" time:") != std::string::npos && line.find("doMatch") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(timed, 1);
    EXPECT_EQ(f.table.panel()->numberColumn()->rowCount(), 1);
}

}  // namespace
}  // namespace norva::pylon::uicore

namespace norva::pylon::uicore {
namespace {

TEST(TableColumnSettings, ScrollBarChecksAndCommit)
{
    Fixture f(10, 2);
    f.table.setColumnLocked(4, true);
    f.table.setColumnVisible(6, false);
    f.table.showColumnSettingPopup();
    CBaseTableColumnSettingWidget* popup = f.table.columnSettingPopup();
    ASSERT_TRUE(popup->isVisible());
    CBaseTableColumnList* list = popup->columnList();
    ASSERT_EQ(list->items().size(), 10u);
    EXPECT_EQ(list->contentHeight(), 310);
    popup->resize(popup->width(), 300);
    EXPECT_TRUE(popup->scrollBar()->isVisible());
    // Ten entries of 31 pixels make 310. At a popup height of 300 the list has 182 pixels, so 310
    // - 182 = 128 remain to scroll.
    EXPECT_EQ(popup->scrollBar()->maximum(), 128);
    EXPECT_EQ(popup->scrollBar()->pageSize(), 182);
    EXPECT_EQ(list->lockedCount(), 1);
    EXPECT_EQ(list->items().front()->id(), 4);
    // Column 6 is hidden, so not all entries are checked.
    EXPECT_FALSE(popup->checkAllRadio()->isChecked());

    // "反选" flips the unlocked entries only.
    popup->slotRadioChanged(1);
    EXPECT_TRUE(list->items().front()->isChecked());  // the locked column 4 keeps its state
    // Column 6 was the one unchecked entry, so the flip checks it and clears the other unlocked
    // ones.
    EXPECT_TRUE(list->items()[list->indexOfColumn(6)]->isChecked());
    EXPECT_FALSE(list->items()[list->indexOfColumn(0)]->isChecked());
    // Checks all entries, column 6 included, so that column is shown once the popup commits.
    popup->slotRadioChanged(0);
    EXPECT_TRUE(list->allChecked());

    // A locked entry dragged down stays in the locked block; an unlocked one dragged up stops below it.
    list->startDrag(4, 5);
    // Puts the pointer in the middle of entry 5, at 5 * 31 + 15 = 170. The slot still comes out as
    // 0, because column 4 is the only locked entry and its block ends there.
    QCursor::setPos(list->mapToGlobal(QPoint(10, 5 * 31 + 15)));
    list->dragTo(5);
    EXPECT_EQ(list->dropSlot(), 0);
    list->endDrag();
    EXPECT_EQ(list->items().front()->id(), 4);
    // Remembered so that the last check of this part can tell a real move from an entry that stood
    // at 1 from the start.
    const int index = list->indexOfColumn(7);
    list->startDrag(7, 5);
    // The middle of entry 0, which belongs to the locked column, so the nearest slot allowed is 1.
    QCursor::setPos(list->mapToGlobal(QPoint(10, 15)));
    list->dragTo(5);
    EXPECT_EQ(list->dropSlot(), 1);
    list->endDrag();
    EXPECT_EQ(list->indexOfColumn(7), 1);
    EXPECT_NE(index, 1);

    // Closing commits the layout through the table to the owner.
    f.owner.clear();
    // Closing is what commits. There is no separate confirmation, so the owner hears of the
    // changes exactly here.
    popup->close();
    ASSERT_EQ(f.owner.of(msg::MsgTableLayout).size(), 1u);
    const QString text = f.owner.of(msg::MsgTableLayout).back().text;
    // Column 4 comes first with flags 3, shown and locked. The column 7 dragged up follows further
    // on with flags 1, shown and not locked.
    EXPECT_TRUE(text.startsWith(QStringLiteral("4-3-")));
    EXPECT_TRUE(text.contains(QStringLiteral(",7-1-")));
    EXPECT_EQ(f.table.header()->columnIdAt(1), 7);
    EXPECT_TRUE(f.table.header()->isColumnVisible(6));

    // Without a change the same text comes again.
    f.owner.clear();
    f.table.showColumnSettingPopup();
    // The pointer from the first showing is still good, because the table makes this popup once
    // and shows it again.
    popup->close();
    ASSERT_EQ(f.owner.of(msg::MsgTableLayout).size(), 1u);
    // Reading the table into the popup and writing it back must lose nothing, or a mere look at
    // the settings would change the layout.
    EXPECT_EQ(f.owner.of(msg::MsgTableLayout).back().text, text);
}

}  // namespace
}  // namespace norva::pylon::uicore
