// The statistics row: the totals painted in their column's colour (the default pen without one),
// the "合计" title cell over the left end, and its place inside the row's border.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/high_performance_table.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "core/UiCore/Table/table_stat_row.h"
#include "support/table_body_rows.h"

namespace norva::pylon::uicore {
namespace {

// Totals under columns 1 and 2, none under the others.
class TotalsModel : public test::BodyModel
{
public:
    TotalsModel() : BodyModel(4) {}
    QString statisticText(int column) const override
    {
        // Columns 0 and 3 return an empty string; the background-only case below depends on that
        // for position 3.
        return column == 1 ? QStringLiteral("8888.88") : column == 2 ? QStringLiteral("-12.50") : QString();
    }
};

QColor skin(const char* key)
{
    return CUIResMgr::getInstance()->color(QString::fromLatin1(key));
}

// A font without smoothing, so that painted text has pixels of its exact pen colour.
QByteArray plainFontKey()
{
    // The font is registered before its key is requested. The key comes back as a QByteArray that
    // callers keep in a local variable, because constData() points into it and must stay valid
    // while the style is being set.
    QFont font = QApplication::font();
    font.setPixelSize(17);
    font.setStyleStrategy(QFont::NoAntialias);
    CUIResMgr::getInstance()->registerFont(font);
    return CUIResMgr::getInstance()->fontKey(font).toLatin1();
}

int pixelsOf(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only an exact colour match counts, so a blended edge pixel would be missed; this is
            // why the text is drawn without antialiasing.
            n += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

struct StatRowFixture : ::testing::Test
{
    StatRowFixture()
    {
        table.setGridLine("clr_table_split_line", 1, 1, "clr_table_sort_split_line", "clr_table_sort_noactive_split_line");
        table.setHeaderHeight(24);
        table.setStatisticsRowHeight(24);
        table.setTableOptions(TableOptions().with(StatisticsRow).without(RowNumbers));
        for (int i = 0; i < 3; ++i) {
            model.addRow(test::BodyRow::make(QStringLiteral("k%1").arg(i), {"a", "b", "c", "d"}));
        }
        owner.resize(640, 300);
        table.setGeometry(0, 0, 640, 300);
        table.setModel(&model);
        owner.show();
        // Delivers the events still pending after show(), so that the tests start from a table
        // that has been shown and laid out.
        QApplication::processEvents();
    }
    CHpfTableStatWidget* row() const { return table.statisticsRow(); }

    // The declaration order matters. Members are destroyed in reverse, so the table goes first,
    // while its model still exists, and it leaves its parent before the owner is destroyed;
    // otherwise the owner would try to delete a child that is not on the heap.
    QWidget owner;
    TotalsModel model;
    CBaseHighPerformanceTable table{7, &owner, 0};
};

TEST_F(StatRowFixture, TotalsArePaintedInTheirColumnsTextColour)
{
    ASSERT_NE(row(), nullptr);
    ASSERT_EQ(row()->columnCount(), 4);
    const QByteArray font = plainFontKey();
    struct Case
    {
        const char* name;
        int position;
        const char* colour;  // null: the column has none
        bool painted;
    } const cases[] = {
        {"a total in the column's colour", 1, "clr_rise", true},
        {"another column, another colour", 2, "clr_fall", true},
        {"no colour: the default pen", 1, nullptr, true},
        {"no total: only the background", 3, "clr_rise", false},
    };
    // All cases run on the same table, so styles carry over: the third case reuses position 1,
    // which the first case painted in "clr_rise", and so also shows that a null colour clears an
    // earlier one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IBaseTablePanelColumn* column = row()->columnAt(c.position);
        ASSERT_NE(column, nullptr);
        column->setTextStyle(c.colour, font.constData());
        const QImage image = column->grab().toImage();
        const QColor pen = skin(c.colour != nullptr ? c.colour : "clr_default");
        if (c.painted) {
            EXPECT_GT(pixelsOf(image, pen), 10);
        } else {
            EXPECT_EQ(pixelsOf(image, pen), 0);
        }
        if (c.colour != nullptr) {
            // Skipped for a null colour, where "clr_default" is itself the expected pen.
            EXPECT_EQ(pixelsOf(image, skin("clr_default")), 0) << "never the default pen beside a colour";
        }
    }
}

TEST_F(StatRowFixture, TheTitleCoversTheLeftEndInsideTheBorder)
{
    CBaseTableStatTitleWidget* title = row()->title();
    ASSERT_NE(title, nullptr);
    const QByteArray font = plainFontKey();
    row()->setTitleStyle("clr_rise", font.constData());
    row()->setBorder("clr_table_split_line", 2);
    // A border of 2 takes 2 pixels above and 2 below, hence the 4: a row height of 24 gives a
    // widget height of 28.
    EXPECT_EQ(row()->height(), row()->rowHeight() + 4) << "the row height and the border twice";
    row()->setTitleMargin(6);
    const QSize hint = title->minimumSizeHint();
    ASSERT_GT(hint.width(), 0);
    // The margin of 6 is added on both sides of the hint, which does not include it. With a hint
    // 34 wide and a row 28 high, the title is 46 by 24, placed at (2, 2) just inside the border.
    EXPECT_EQ(title->geometry(), QRect(2, 2, hint.width() + 12, row()->height() - 4));
    // Above the columns it covers.
    EXPECT_EQ(row()->childAt(title->geometry().center()), title);

    // A row narrower than the title keeps it inside the border.
    row()->resize(hint.width(), row()->height());
    // With the same hint of 34 the row is now 34 wide, so the title is cut from 46 to 30, the
    // width left between the borders. No events are processed in between, so the title must follow
    // the resize at once.
    EXPECT_EQ(title->geometry(), QRect(2, 2, hint.width() - 4, row()->height() - 4));

    // "合计" in its colour, centred, on the title's background.
    row()->resize(640, row()->height());
    const QImage image = title->grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), skin("clr_table_background"));
    EXPECT_GT(pixelsOf(image, skin("clr_rise")), 10);
    // Starting from opposite extremes lets the first matching pixel set both bounds, which then
    // widen to the text's leftmost and rightmost columns.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == skin("clr_rise")) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // Compares the blank columns on each side: in an image 46 wide with text from 6 to 39, both
    // are 6. The tolerance of 3 allows for uneven space around the glyphs.
    EXPECT_NEAR(left, image.width() - 1 - right, 3) << "centred across";
    row()->setBackgroundKeys("clr_table_background", "clr_fall");
    // The second key colours the title. The corner pixel is sampled because it lies outside the
    // centred text.
    EXPECT_EQ(title->grab().toImage().pixelColor(0, 0), skin("clr_fall"));
}

}  // namespace
}  // namespace norva::pylon::uicore
