// The width a table fits a tracked column to (trackFitWidth: kept by the rows that came, changed and
// went) against a measure of every row, as it fits a column it does not track, after each step a
// live table takes; and what a refit reads of the rows.

#include <gtest/gtest.h>

#include <QFont>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "core/UiCore/Table/high_performance_table.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "core/UiCore/Table/table_stat_row.h"
#include "support/table_body_rows.h"

namespace norva::pylon::uicore {
namespace {

using test::BodyModel;
using test::BodyRow;

// These match the order of the cells that row() fills in; cell 0 holds the key's number.
constexpr int kSide = 1;
constexpr int kPrice = 2;
constexpr int kName = 3;

// The language of the moment: a side's text follows it while the row stays the same object.
bool g_english = false;
// The price texts read.
std::atomic<int> g_priceReads{0};

class SpokenRow : public BodyRow
{
public:
    using BodyRow::BodyRow;
    // The cell holds the code "b" or another one, and the text shown is chosen at each call. A
    // change of language therefore changes widths without any row being replaced, which a width
    // kept from row changes alone would miss.
    QString text(int column) const override
    {
        const QString own = BodyRow::text(column);
        if (column == kSide) {
            if (g_english) {
                return own == QLatin1String("b") ? QStringLiteral("Buy to open") : QStringLiteral("Sell");
            }
            return own == QLatin1String("b") ? QStringLiteral("买入") : QStringLiteral("卖出");
        }
        if (column == kPrice) {
            g_priceReads.fetch_add(1, std::memory_order_relaxed);
        }
        return own;
    }
};

// The row's key is "k7" for 7, while its first cell shows "7"; lookups and removals need the form
// with the letter.
HpfRowPtr row(int key, const char* side, const QString& price, const char* name = "x")
{
    return std::make_shared<SpokenRow>(
        QStringLiteral("k%1").arg(key),
        QStringList{QString::number(key), QLatin1String(side), price, QLatin1String(name)});
}

// Always two decimals, so the text's length follows the size of the number: 8 gives "8.00" and
// 1234567.89 gives "1234567.89".
QString price(double value)
{
    return QString::number(value, 'f', 2);
}

class Table : public CBaseHighPerformanceTable
{
public:
    Table() : CBaseHighPerformanceTable(7, nullptr, 0)
    {
        setGridLine("clr_table_split_line", 1, 1, "clr_table_sort_split_line",
                    "clr_table_sort_noactive_split_line");
        setHeaderHeight(24);
        resize(600, 300);
    }
};

// What the table asks for the column when it measures every row.
int measured(Table& table, int column)
{
    // The panel and the statistics row are asked by position, while the header takes the column's
    // number.
    const int position = table.columnPosition(column);
    // The widest of header, rows and statistics, and not below zero. It goes through every row
    // each time, so it owes nothing to the tracked widths it is compared with.
    return std::max({table.headerCellWidth(column), table.panel()->allRowsFitWidth(position),
                     table.statisticsRow()->allRowsFitWidth(position), 0});
}

// An exact filter: only rows with this very name stay in the view.
ColumnFilterEntry names(const char* name)
{
    ColumnFilterEntry entry;
    entry.mode = 0;
    entry.values.insert(QLatin1String(name));
    return entry;
}

struct Fit
{
    Fit()
    {
        table.setModel(&model);
        table.trackFitWidth(kSide);
        table.trackFitWidth(kPrice);
        table.show();
    }
    // The table lets go of whichever model it has before the members are destroyed, and the
    // language goes back so that the next test starts with the same texts.
    ~Fit()
    {
        table.setModel(nullptr);
        g_english = false;
    }

    BodyModel model{4};
    BodyModel other{4};
    // Declared after the models, so it is destroyed before them.
    Table table;
};

// The steps build on one another: each starts from the rows, filters and fonts the one before
// left. Moving or dropping one changes what the later ones should see.
TEST(TrackedFitWidth, EachStepFitsAsAMeasureOfEveryRow)
{
    Fit f;
    BodyModel& model = f.model;
    constexpr int kWider = 1;
    constexpr int kNarrower = -1;
    constexpr int kSame = 0;
    struct Step
    {
        const char* name;
        // Pairs of column and direction. A column left out is still compared with the full
        // measure, but its direction is not checked.
        std::function<void()> act;
        // How the columns moved, of those the step tells.
        std::vector<std::pair<int, int>> moved;
    };
    const std::vector<Step> steps = {
        {"rows come",
         [&] {
             for (int i = 0; i < 40; ++i) {
                 // Every third row is named "y", so the later filter to "x" has rows to hide.
                 // Prices run from 1.00 to 40.00.
                 model.addRow(row(i, i % 2 == 0 ? "b" : "s", price(i + 1), i % 3 == 0 ? "y" : "x"));
             }
         },
         {}},
        {"a price widens",
         [&] { model.updateRow(row(7, "s", price(1234567.89))); },
         {{kPrice, kWider}, {kSide, kSame}}},
        {"the widest price narrows again",
         [&] { model.updateRow(row(7, "s", price(8))); },
         {{kPrice, kNarrower}}},
        {"a widest row comes", [&] { model.addRow(row(99, "b", price(7654321))); }, {{kPrice, kWider}}},
        {"the widest row goes", [&] { model.removeRowByKey("k99"); }, {{kPrice, kNarrower}}},
        {"two rows as wide come",
         [&] {
             model.addRow(row(100, "b", price(1111111.11)));
             // As wide as the row before it, so removing k100 must leave the width alone: one
             // widest row is still there. Being named "y", it is also the row that the filter to
             // "x" hides, which narrows the column.
             model.addRow(row(101, "b", price(1111111.11), "y"));
         },
         {{kPrice, kWider}}},
        {"one of them goes", [&] { model.removeRowByKey("k100"); }, {{kPrice, kSame}}},
        {"sorted by the price",
         [&] { f.table.setSortIndicator(kPrice, 1); },
         {{kPrice, kSame}, {kSide, kSame}}},
        {"filtered to the other names",
         [&] { model.setColumnFilter(kName, names("x")); },
         {{kPrice, kNarrower}}},
        {"the filter taken off",
         [&] { model.applyFilter({kName}, {ColumnFilterEntry{}}); },
         {{kPrice, kWider}}},
        {"the view set by hand",
         [&] {
             // Their prices are 2.00 and 3.00. The widest row stays in the model but is out of the
             // view, so it must no longer count.
             model.setViewRows({model.findRow("k1"), model.findRow("k2")});
         },
         {{kPrice, kNarrower}}},
        {"cleared and loaded again",
         [&] {
             model.clear();
             for (int i = 0; i < 30; ++i) {
                 // Prices of 100000.00 and up, wider than the two rows left in view by the step
                 // before.
                 model.addRow(row(i, i % 2 == 0 ? "b" : "s", price(100000 + i)));
             }
         },
         {{kPrice, kWider}}},
        {"another language",
         [&] {
             // No row is replaced here: the widths kept so far are out of date only because the
             // same rows now give other texts.
             g_english = true;
             f.table.retranslateUi();
         },
         {{kSide, kWider}, {kPrice, kSame}}},
        {"the price column's font grows",
         [&] {
             QFont font = static_cast<CBaseHpfTablePanelColumn*>(
                              f.table.panel()->columnAt(f.table.columnPosition(kPrice)))
                              ->columnFont();
             font.setPixelSize(32);
             f.table.setColumnFont(kPrice, font, true);
         },
         {{kPrice, kWider}, {kSide, kSame}}},
        {"the table's font shrinks",
         [&] { f.table.setFontSize(8); },
         {{kPrice, kNarrower}, {kSide, kNarrower}}},
        {"another model",
         [&] {
             // The new model has its row before the table gets it, so the width has to come from
             // rows whose arrival the table did not see.
             f.other.addRow(row(1, "s", price(3)));
             f.table.setModel(&f.other);
         },
         {}},
        {"its rows gone", [&] { f.other.clear(); }, {}},
    };
    std::map<int, int> before;
    for (const Step& step : steps) {
        step.act();
        f.table.refreshTable();
        for (const int column : {kSide, kPrice}) {
            // The tracked width is taken before the full measure, so the measure cannot help it.
            const int fitted = f.table.fitColumnWidth(column);
            EXPECT_EQ(fitted, measured(f.table, column)) << step.name << ", column " << column;
            for (const auto& [moved, how] : step.moved) {
                if (moved == column) {
                    EXPECT_EQ(fitted > before[column]   ? kWider
                              : fitted < before[column] ? kNarrower
                                                        : kSame,
                              how)
                        << step.name << ", column " << column << ": " << before[column] << " -> " << fitted;
                }
            }
            // Kept for both columns after every step, even where no direction is told, so the next
            // step compares with the one just before it.
            before[column] = fitted;
        }
    }
}

TEST(TrackedFitWidth, ARefitReadsOnlyTheRowsThatChanged)
{
    Fit f;
    for (int i = 0; i < 1000; ++i) {
        f.model.addRow(row(i, "b", price(i)));
    }
    f.table.refreshTable();
    // Set to zero after the refresh, so that only what the fit itself reads is counted.
    g_priceReads = 0;
    const int first = f.table.fitColumnWidth(kPrice);
    // The first fit has to read each of the 1000 rows once.
    EXPECT_EQ(g_priceReads.load(), 1000);

    g_priceReads = 0;
    EXPECT_EQ(f.table.fitColumnWidth(kPrice), first);
    // Nothing changed since, so the width must come from what was kept, without reading a row.
    EXPECT_EQ(g_priceReads.load(), 0);

    f.model.updateRow(row(5, "s", price(99999999)));
    // Leaves 999 rows, one of them new. A row that goes must cost no read of its price.
    f.model.removeRowByKey("k6");
    f.table.refreshTable();
    g_priceReads = 0;
    EXPECT_EQ(f.table.fitColumnWidth(kPrice), measured(f.table, kPrice));
    EXPECT_GT(f.table.fitColumnWidth(kPrice), first);
    // The measure above read every row; the refit before it, the one new row.
    EXPECT_EQ(g_priceReads.load(), 1 + 999);
}

// Feeders on their own threads add, update and remove while the GUI thread refits, as pushes do.
TEST(TrackedFitWidth, FeedersOnOtherThreadsLeaveTheWidthsExact)
{
    Fit f;
    std::atomic<bool> stop{false};
    std::vector<std::thread> feeders;
    for (int t = 0; t < 3; ++t) {
        feeders.emplace_back([&f, &stop, t] {
            std::mt19937 random(static_cast<unsigned>(t + 1));
            for (int n = 0; n < 3000 && !stop.load(); ++n) {
                // All feeders draw from the same 300 keys, so they also replace and remove each
                // other's rows.
                const int key = static_cast<int>(random() % 300);
                // A number below 100000 times 1, 10, 100 or 1000: texts from "0.00" to
                // "99999000.00", so the widest row keeps changing.
                const double value = static_cast<double>(random() % 100000) * std::pow(10.0, random() % 4);
                // One draw in four removes, one updates and two add, so the model does not run
                // empty.
                switch (random() % 4) {
                    case 0:
                        f.model.removeRowByKey(QStringLiteral("k%1").arg(key));
                        break;
                    case 1:
                        f.model.updateRow(row(key, random() % 2 == 0 ? "b" : "s", price(value)));
                        break;
                    default:
                        f.model.addRow(row(key, random() % 2 == 0 ? "b" : "s", price(value)));
                        break;
                }
            }
        });
    }
    // The widths are not checked here: rows may change between a fit and a measure, so the two
    // could rightly differ. The comparison waits until the feeders are joined.
    for (int i = 0; i < 300; ++i) {
        f.table.refreshTable();
        f.table.fitColumnWidth(kPrice);
        f.table.fitColumnWidth(kSide);
    }
    for (std::thread& feeder : feeders) {
        feeder.join();
    }
    f.table.refreshTable();
    // With no rows the check below would compare little more than the headers.
    ASSERT_GT(f.model.rowCount(), 0);
    for (const int column : {kSide, kPrice}) {
        EXPECT_EQ(f.table.fitColumnWidth(column), measured(f.table, column)) << column;
    }
}

}  // namespace
}  // namespace norva::pylon::uicore
