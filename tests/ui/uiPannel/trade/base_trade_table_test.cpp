// The trade table's locked columns beside its scrolling ones, on a bare table and rows of given
// texts: at the table's least width every scrolling column shows whole at some turn of the bar,
// a locked figure is never cut, and a cell cut at an edge shows "..." rather than run on.

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "core/UiCore/Table/table_stat_row.h"
#include "core/UiCore/Widgets/scroll_bar.h"
#include "ui/uiPannel/trade/base_trade_table.h"

namespace {

using norva::pylon::ui::CBaseTradeData;
using norva::pylon::ui::CBaseTradeTable;
using norva::pylon::ui::CTradeColumnsModel;
namespace uicore = norva::pylon::uicore;

// A row without a trade record behind it: each cell is the text given for its column, so a test
// decides exactly how wide a column's contents are.
class CTextRow : public CBaseTradeData
{
public:
    CTextRow(int key, QStringList texts) : m_nKey(key), m_texts(std::move(texts)) {}
    // A column past the end of the list gives an empty text instead of failing.
    QString text(int column) const override { return m_texts.value(column); }
    // The key is the number in decimal, so the row added with 20 is removed by the text "20".
    QString key() const override { return QString::number(m_nKey); }

private:
    int m_nKey;
    QStringList m_texts;
};

// One layout to test: which columns stay in sight beside column 0, which scrolling ones get a
// fixed width, and the texts that fill them.
struct LayoutCase
{
    // Also becomes part of the test's name, so two cases must still differ once their punctuation
    // is replaced.
    const char* name;
    int columns;
    // The instrument, locked by the page itself, then the kept ones.
    std::vector<int> kept;
    // Widths the page gives its scrolling columns.
    std::vector<std::pair<int, int>> widths;
    // One list a row, with a text for every column in column order.
    std::vector<QStringList> rows;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside the struct; failures
// then print the case's name instead of its raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<LayoutCase>& layoutCases()
{
    // Built at the first call, so it is ready whenever the instantiation at the end of the file
    // asks for it.
    static const std::vector<LayoutCase> cases = {
        {"an order: side and price beside the instrument, the wide times scrolling",
         9,
         {2, 3},
         {{6, 144}, {8, 146}},
         {{"腾讯控股", "00700.HK", "买入", "350.200", "100", "0", "2023-04-04 09:30:00", "已报", "2023-04-04 09:30:00"},
          {"小米集团-W", "01810.HK", "卖出", "12.340", "2000", "0", "2023-04-04 09:31:00", "已撤单", "2023-04-04 09:31:00"}}},
        {"a position whose profit outgrows the least kept width",
         8,
         {2, 3, 7},
         {{4, 120}},
         {{"恒指期货", "HSI2301", "买入", "12", "19,800", "19,650", "-0.76%", "+16,500,000.00"},
          {"小恒指", "MHI2301", "卖出", "3", "19,700", "19,650", "0.25%", "-1,500.00"}}},
        {"an English title wider than its figures",
         6,
         {2, 4},
         {{5, 102}},
         {{"EURUSD", "Action", "Buy", "1.08", "0.27", "2023-04-04 09:21:30"}}},
    };
    return cases;
}

// Takes the first titles of a fixed list of ten, so count must not exceed 10; the callers here ask
// for 6 to 9.
std::vector<CTradeColumnsModel::Column> columnsOf(int count)
{
    static const char* const titles[] = {"名称", "代码", "方向", "价格", "数量", "时间", "状态", "盈亏", "更新",
                                         "备注"};
    std::vector<CTradeColumnsModel::Column> columns;
    for (int i = 0; i < count; ++i) {
        columns.push_back({titles[i], 10});
    }
    return columns;
}

// The case's table at its least width, shown: column 0 locked by the page, the kept ones beside
// it, the given widths and rows.
class BaseTradeTableTest : public ::testing::TestWithParam<LayoutCase>
{
protected:
    void SetUp() override
    {
        const LayoutCase& c = GetParam();
        m_pModel = std::make_unique<CTradeColumnsModel>("BaseTradeTableTest", columnsOf(c.columns));
        m_pTable = std::make_unique<CBaseTradeTable>(4, std::string(), nullptr);
        m_pTable->setModel(m_pModel.get());
        m_pTable->setColumnLocked(0, true);
        for (const int column : c.kept) {
            // One column a call, and the calls add up: kept columns 2 and 3 with column 0 make the
            // three locked columns the first test expects.
            m_pTable->keepInView({column});
        }
        for (const auto& [column, width] : c.widths) {
            m_pTable->setColumnWidth(column, width);
        }
        int key = 0;
        for (const QStringList& texts : c.rows) {
            // Keys start at 1 and differ, so no row takes another's place.
            m_pModel->addRow(std::make_shared<CTextRow>(++key, texts));
        }
        // The kept columns are fitted to their rows at a repaint, so this comes before the least
        // width is asked for; otherwise the table would be sized for columns not yet widened by
        // their figures.
        m_pTable->repaintRows();
        m_pTable->resize(m_pTable->leastWidth(), 300);
        m_pTable->show();
        // Handles the pending show and resize events, so the tests read settled geometry and a
        // settled scroll bar.
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The table lets go of the model while both are alive, and is then destroyed first.
        m_pTable->setModel(nullptr);
        m_pTable.reset();
    }

    // Declared before the table, so it would outlive the table even without the explicit reset.
    std::unique_ptr<CTradeColumnsModel> m_pModel;
    std::unique_ptr<CBaseTradeTable> m_pTable;
};

TEST_P(BaseTradeTableTest, AtItsLeastWidthEveryScrollingColumnShowsWholeAndNoLockedFigureIsCut)
{
    const LayoutCase& c = GetParam();
    CBaseTradeTable& table = *m_pTable;
    const std::vector<int>& kept = c.kept;

    const uicore::CBaseTableHeader* header = table.header();
    ASSERT_EQ(header->lockedCount(), static_cast<int>(kept.size()) + 1);
    // What the locked columns leave of the width is the window the scrolling ones move through.
    const int viewport = table.width() - table.lockedWidth();
    int widest = 0;
    // Positions run from the left with the locked columns first, and differ from column ids: with
    // columns 0, 2 and 3 locked, position 3 is the first scrolling one and cannot be column 3.
    for (int position = header->lockedCount(); position < header->cellCount(); ++position) {
        widest = std::max(widest, header->widthOf(header->columnIdAt(position)));
    }
    EXPECT_EQ(widest, table.widestScrolling());
    // Were the window narrower than the widest scrolling column, no turn of the bar could show
    // that column whole.
    EXPECT_GE(viewport, widest);

    // Every scrolling column whole in sight at some turn of the bar.
    const uicore::IBaseTablePanel* panel = table.panel();
    uicore::CScrollBar* bar = table.horizontalScrollBar();
    // Indexed by position. The entries of the locked columns stay false and are not looked at.
    std::vector<bool> whole(static_cast<size_t>(header->cellCount()), false);
    // Tries every value of the bar. A hidden bar means nothing scrolls, so the single value 0 is
    // enough.
    for (int value = 0; value <= (bar->isVisible() ? bar->maximum() : 0); ++value) {
        bar->setValue(value);
        for (int position = header->lockedCount(); position < header->cellCount(); ++position) {
            const uicore::IBaseTablePanelColumn* cells = panel->columnAt(position);
            // Both edges are measured inside the column: for one 120 px wide, 0 and 120 mean
            // whole, while 30 and 120 mean 30 px are hidden on the left.
            if (cells->shownLeft() == 0 && cells->shownRight() == cells->width()) {
                whole[static_cast<size_t>(position)] = true;
            }
        }
    }
    for (int position = header->lockedCount(); position < header->cellCount(); ++position) {
        EXPECT_TRUE(whole[static_cast<size_t>(position)]) << "column " << header->columnIdAt(position) << " never whole";
    }
    bar->setValue(0);

    for (const int column : kept) {
        // The panel is asked by position, so the column id is translated first.
        const uicore::IBaseTablePanelColumn* cells = panel->columnAt(table.columnPosition(column));
        ASSERT_NE(cells, nullptr);
        for (int row = 0; row < static_cast<int>(c.rows.size()); ++row) {
            // The shown text is the one after any cutting; equal to the cell's own text, it
            // carries no dots.
            EXPECT_EQ(cells->shownText(row), cells->cellText(row)) << "locked column " << column << " row " << row;
        }
    }
}

TEST_P(BaseTradeTableTest, ACellCutUnderTheLockedOnesOrAtTheEdgeShowsDotsNeverItsTail)
{
    const LayoutCase& c = GetParam();
    CBaseTradeTable& table = *m_pTable;

    const uicore::CBaseTableHeader* header = table.header();
    const uicore::IBaseTablePanel* panel = table.panel();
    const int first = header->lockedCount();
    ASSERT_LT(first, header->cellCount());
    // Scrolling by half of the first scrolling column puts its left half under the locked ones: of
    // 120 px, 60 stay in sight.
    const int half = header->widthOf(header->columnIdAt(first)) / 2;
    // Without a visible bar there would be nothing to scroll and the checks below would not meet a
    // cut cell.
    ASSERT_TRUE(table.horizontalScrollBar()->isVisible());
    table.horizontalScrollBar()->setValue(half);
    QApplication::processEvents();
    for (int position = first; position < header->cellCount(); ++position) {
        const uicore::IBaseTablePanelColumn* cells = panel->columnAt(position);
        ASSERT_NE(cells, nullptr);
        const bool cutLeft = cells->shownLeft() > 0;
        const bool cutRight = cells->shownRight() < cells->width();
        for (int row = 0; row < static_cast<int>(c.rows.size()); ++row) {
            const QString text = cells->cellText(row);
            const QString shown = cells->shownText(row);
            // Either the whole text or its beginning followed by dots: "12.340" may show as
            // "12...", but "340" fails, as does "340...". Dots alone pass too, since an empty
            // beginning fits any text.
            EXPECT_TRUE(shown == text || (shown.endsWith(QStringLiteral("...")) && text.startsWith(shown.chopped(3))))
                << position << " " << shown.toStdString();
            // An empty cell has nothing to cut, so it says nothing about the room.
            if (position == first && !text.isEmpty()) {
                // Laid out in the half in sight: whole only where it fits there.
                EXPECT_TRUE(cutLeft);
                const auto* hpf = dynamic_cast<const uicore::CBaseHpfTablePanelColumn*>(cells);
                ASSERT_NE(hpf, nullptr);
                // The width left for the text itself in the visible part of the cell.
                const int room = hpf->textRect(hpf->rowRect(row)).width();
                EXPECT_LT(room, cells->width() / 2);
                const bool fits = uicore::CBaseHpfTablePanelColumn::paintedWidth(text, hpf->columnFont()) <= room;
                // Checked in both directions: a text that fits must not be dotted, and one that
                // does not fit must be.
                EXPECT_EQ(shown == text, fits) << text.toStdString() << " in " << room << " px";
            }
            // Columns cut on neither side must be left alone, whatever happens to their
            // neighbours.
            if (!cutLeft && !cutRight) {
                EXPECT_EQ(shown, text);
            }
        }
    }
    // Back at the start nothing of the first scrolling column lies under the locked ones.
    table.horizontalScrollBar()->setValue(0);
    QApplication::processEvents();
    EXPECT_EQ(panel->columnAt(first)->shownLeft(), 0);
}

// The language of the moment: a side's text follows it while its row stays the same object.
bool g_english = false;

// A row whose side column changes its words with the language flag while nothing in the model
// changes, so a width remembered from an earlier measure would be stale.
class CSpokenRow : public CTextRow
{
public:
    using CTextRow::CTextRow;
    QString text(int column) const override
    {
        const QString own = CTextRow::text(column);
        // Only the side column is translated. Any text other than the buying one reads as a sell,
        // so the rows must hold one of the two.
        if (column == 2 && g_english) {
            return own == QStringLiteral("买入") ? QStringLiteral("Buy to open a position")
                                                 : QStringLiteral("Sell to close");
        }
        return own;
    }
};

// As rows come, change, go and are loaded again and as the language changes, each kept column is
// as wide as the least kept width, its title and a measure of every row ask, narrowing again when
// its widest row left.
TEST(BaseTradeTableKept, EachRepaintFitsTheKeptColumnsToAMeasureOfEveryRow)
{
    CTradeColumnsModel model("BaseTradeTableTest", columnsOf(8));
    CBaseTradeTable table(4, std::string(), nullptr);
    table.setModel(&model);
    table.setColumnLocked(0, true);
    table.keepInView({2, 3, 7});
    table.resize(1480, 300);
    table.show();
    // Varies just the three kept columns, 2, 3 and 7. A key already in the model replaces that
    // row, which is how later steps widen or narrow a single cell.
    const auto add = [&model](int key, const char* side, const char* price, const char* profit) {
        model.addRow(std::make_shared<CSpokenRow>(
            key, QStringList{QStringLiteral("腾讯控股"), QStringLiteral("00700.HK"), QString::fromUtf8(side),
                             QLatin1String(price), QStringLiteral("100"), QStringLiteral("19,650"),
                             QStringLiteral("-0.76%"), QLatin1String(profit)}));
    };
    // One change to the rows or the language, and the direction in which it should move one kept
    // column's width.
    struct Step
    {
        const char* name;
        std::function<void()> act;
        // The kept column the step widens (1) or narrows (-1).
        int column;
        // With 0 the direction is not checked, only that the width equals the measure.
        int moved;
    };
    // The order matters: each direction is relative to the widths the step before left behind. The
    // price of key 5 can narrow only because an earlier step widened it.
    const std::vector<Step> steps = {
        {"rows come",
         [&] {
             for (int key = 0; key < 20; ++key) {
                 add(key, key % 2 == 0 ? "买入" : "卖出", "350.200", "+1,500.00");
             }
         },
         7, 0},
        {"a kept price widens", [&] { add(5, "买入", "123456789.000", "+1,500.00"); }, 3, 1},
        {"a profit outgrows them all", [&] { add(20, "卖出", "350.200", "+16,500,000,000.00"); }, 7, 1},
        {"the widest profit goes", [&] { model.removeRowByKey(QStringLiteral("20")); }, 7, -1},
        {"the widest price narrows", [&] { add(5, "买入", "350.000", "+1,500.00"); }, 3, -1},
        {"loaded again, wider",
         [&] {
             // The profits before this step were all "+1,500.00", so the reload must widen column
             // 7 although the rows are entirely new.
             model.clear();
             for (int key = 0; key < 20; ++key) {
                 add(key, "买入", "350.200", "+16,500,000.00");
             }
         },
         7, 1},
        {"another language",
         [&] {
             // No row is touched: the wider side column can come only from measuring the same rows
             // again.
             g_english = true;
             table.retranslateUi();
         },
         2, 1},
    };
    // Empty at the first step, where a lookup would give 0; that step has no direction to check,
    // so the 0 is never compared. All three columns are recorded after each step.
    std::map<int, int> before;
    for (const Step& step : steps) {
        step.act();
        // The fitting happens here, so the widths are read only after it.
        table.repaintRows();
        for (const int column : {2, 3, 7}) {
            const int position = table.columnPosition(column);
            // The largest of four demands: the least kept width, the title, the widest row and the
            // statistics row. Rows asking less than the title leave the title deciding.
            const int measured = std::max({CBaseTradeTable::kKeptColumnWidth, table.headerCellWidth(column),
                                           table.panel()->allRowsFitWidth(position),
                                           table.statisticsRow()->allRowsFitWidth(position)});
            const int width = table.header()->cellOf(column)->contentWidth();
            EXPECT_EQ(width, measured) << step.name << ", column " << column;
            if (column == step.column && step.moved != 0) {
                // Turns the change into its sign: 90 to 120 gives 1, 120 to 90 gives -1, and no
                // change gives 0.
                EXPECT_EQ(width > before[column] ? 1 : width < before[column] ? -1 : 0, step.moved)
                    << step.name << ": " << before[column] << " -> " << width;
            }
            before[column] = width;
        }
    }
    // The flag outlives the test, so it is put back. The checks above do not end the test when
    // they fail, so this line is still reached.
    g_english = false;
    table.setModel(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, BaseTradeTableTest, ::testing::ValuesIn(layoutCases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             // GoogleTest takes only letters, digits and underscores here, so "an
                             // order: side" becomes "an_order__side", the colon and the space each
                             // giving one underscore.
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p) {
                                 // The cast matters: std::isalnum is undefined for the negative
                                 // values a plain char can hold.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

}  // namespace
