// The rise/fall distribution: captions, classes and totals from protoc-encoded replies, rebuild
// against update in place, the colour modes, and the bars on grab() with the probe skin.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "quote_msg_def.pb.h"
#include "support/protoc_record.h"
#include "ui/uiComponent/quoteTable/histogram_widget.h"

namespace norva::pylon::ui {
namespace {

using norva::quote::QueryRFCountRsp;

const QColor& skinColor(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

// Eleven buckets as the server sends them, with the given counts.
std::shared_ptr<QueryRFCountRsp> elevenSections(const std::vector<int>& vols)
{
    // Bounds are in hundredths of a percent, so -2000 is -20%. In the outer buckets 0 stands for
    // an open end: {0, -2000} is everything below -20% and {2000, 0} everything above 20%, while
    // {0, 0} is the unchanged bucket.
    const int bounds[11][2] = {{0, -2000}, {-2000, -1500}, {-1500, -1000}, {-1000, -500}, {-500, 0}, {0, 0},
                               {0, 500},   {500, 1000},    {1000, 1500},   {1500, 2000},  {2000, 0}};
    std::string text;
    for (int i = 0; i < 11; ++i) {
        // Builds protobuf text format, one section_info per bucket, which protocRecord turns into
        // a message. vols needs at least eleven entries, since the index is not checked.
        text += "section_info { min_rf_ratio: " + std::to_string(bounds[i][0]) + " max_rf_ratio: " +
                std::to_string(bounds[i][1]) + " vol: " + std::to_string(vols[static_cast<size_t>(i)]) + " } ";
    }
    return test::protocRecord<QueryRFCountRsp>(text);
}

QStringList captions(const CHistogramWidget& chart)
{
    QStringList out;
    for (const CHistogramColItem* bar : chart.bars()) {
        // Reads the label as displayed, not captionText(), so a line break put in for a narrow bar
        // would make the comparison fail.
        out << bar->captionLabel()->text();
    }
    return out;
}

int countColour(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Counts exact matches only; blended edge pixels are left out, so the tests compare
            // the result with loose limits.
            n += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

const QStringList kCaptions = {"<-20%", "-20%~-15%", "-15%~-10%", "-10%~-5%", "-5%~0", "0",
                               "0~5%",  "5%~10%",    "10%~15%",   "15%~20%",  ">20%"};

TEST(Histogram, DefaultAndRepliedBucketsCarryTheirCaptions)
{
    CHistogramWidget chart;
    EXPECT_EQ(chart.objectName(), QStringLiteral("norva_panel_bg_white"));
    EXPECT_EQ(chart.minimumSize(), QSize(885, 252));
    EXPECT_EQ(captions(chart), kCaptions);
    // The default bars already carry the eleven captions, yet the chart still asks for a rebuild
    // until the first reply has come in.
    EXPECT_TRUE(chart.needsRebuild());
    chart.setData(elevenSections({5, 10, 20, 40, 80, 30, 90, 45, 22, 11, 6}));
    EXPECT_FALSE(chart.needsRebuild());
    EXPECT_EQ(captions(chart), kCaptions);
    EXPECT_EQ(chart.bars().value(5)->width(), 54);
    EXPECT_EQ(chart.bars().value(0)->barArea()->objectName(), QStringLiteral("histogram_col_item"));
    // The totals: five falling buckets, the flat one, five rising ones.
    EXPECT_EQ(chart.total(0)->count(), 155);
    // Totals are indexed by class: 0 fall, 1 flat, 2 rise. Here they are 5 + 10 + 20 + 40 + 80 =
    // 155, then 30, then 90 + 45 + 22 + 11 + 6 = 174.
    EXPECT_EQ(chart.total(1)->count(), 30);
    EXPECT_EQ(chart.total(2)->count(), 174);
    EXPECT_EQ(chart.total(0)->labelText(), QStringLiteral("下跌 155"));
    // 30 of 155 + 30 + 174 = 359 is 8.36%.
    EXPECT_EQ(chart.total(1)->shareText(), QStringLiteral("8.36%"));
    EXPECT_EQ(chart.bars().value(4)->count(), 80);
    // A bar is given the sum over all buckets, not that of its own class, as the base for its
    // count.
    EXPECT_EQ(chart.bars().value(4)->total(), 359);
}

TEST(Histogram, SectionClassesAndCaptions)
{
    struct Case
    {
        qint64 min, max;
        int cls;
        const char* caption;
    };
    // Class 1 needs both bounds at 0. A maximum below the minimum marks an open end, so {0, -2000}
    // reads "<-20%" and {2000, 0} reads ">20%". With {-500, 0} and {0, 500} the 0 is a real bound,
    // and the other bound decides the class.
    const Case cases[] = {
        {0, 0, 1, "0"},          {-300, 500, 0, "-3%~5%"}, {0, -2000, 0, "<-20%"}, {2000, 0, 2, ">20%"},
        {-500, 0, 0, "-5%~0"},  {0, 500, 2, "0~5%"},     {700, 1000, 2, "7%~10%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CHistogramWidget::sectionClass(c.min, c.max), c.cls) << c.caption;
        EXPECT_EQ(CHistogramWidget::sectionCaption(c.min, c.max), QLatin1String(c.caption));
    }
    // A bucket across zero counts as fall.
    CHistogramWidget chart;
    chart.setData(test::protocRecord<QueryRFCountRsp>(
        "section_info { min_rf_ratio: -300 max_rf_ratio: 500 vol: 7 } section_info { min_rf_ratio: 0 max_rf_ratio: 0 vol: 2 } "
        "section_info { min_rf_ratio: 500 max_rf_ratio: 1000 vol: 1 }"));
    // The 7 from the bucket of -3% to 5% goes wholly to the fall total; it is not shared out over
    // the classes.
    EXPECT_EQ(chart.total(0)->count(), 7);
    EXPECT_EQ(chart.total(1)->count(), 2);
    EXPECT_EQ(chart.total(2)->count(), 1);
}

TEST(Histogram, ASecondReplyOfTheSameSizeKeepsLayoutAndColours)
{
    CHistogramWidget chart;
    chart.resize(885, 252);
    chart.setData(elevenSections({5, 10, 20, 40, 80, 30, 90, 45, 22, 11, 6}));
    // Keeps the widget pointers themselves, so the comparison after the second reply tells reuse
    // from a rebuild that merely looks the same.
    const QList<CHistogramColItem*> before = chart.bars().values();
    CHistogramButtomItem* rise = chart.total(2);
    QStringList keys;
    for (const CHistogramColItem* bar : before) {
        keys << bar->barColorKey();
    }
    EXPECT_EQ(keys.front(), QStringLiteral("clr_updown_fall"));
    EXPECT_EQ(keys[5], QStringLiteral("clr_updown_noChange"));
    EXPECT_EQ(before[5]->textColorKey(), QStringLiteral("clr_updown_txt_noChange"));
    EXPECT_EQ(keys.back(), QStringLiteral("clr_updown_rise"));

    // Eleven buckets again, so the chart may update in place. The changed lower bound of the last
    // one checks that captions are refreshed even when the bars are kept.
    auto second = elevenSections({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 91});
    second->mutable_section_info(10)->set_min_rf_ratio(2500);
    chart.setData(second);
    // Equal pointers mean that no bar was recreated; the same is checked for the total below.
    EXPECT_EQ(chart.bars().values(), before);
    EXPECT_EQ(chart.total(2), rise);
    EXPECT_EQ(chart.bars().value(10)->captionText(), QStringLiteral(">25%"));
    EXPECT_EQ(chart.bars().value(10)->count(), 91);
    // The rising buckets give 1 + 1 + 1 + 1 + 91 = 95, and 95 of 101 is 94.06%.
    EXPECT_EQ(chart.total(2)->count(), 95);
    EXPECT_EQ(chart.total(2)->shareText(), QStringLiteral("94.06%"));
    QStringList after;
    for (const CHistogramColItem* bar : chart.bars()) {
        after << bar->barColorKey();
    }
    EXPECT_EQ(after, keys);
}

TEST(Histogram, ModeOneSwapsColoursAndIconsAcrossARebuild)
{
    CHistogramWidget chart;
    // Set before any reply, so the mode has to be stored and applied to the bars that the first
    // setData builds.
    chart.setRiseFallMode(1);
    chart.setData(elevenSections({5, 10, 20, 40, 80, 30, 90, 45, 22, 11, 6}));
    EXPECT_EQ(chart.bars().value(0)->barColorKey(), QStringLiteral("clr_updown_rise"));
    EXPECT_EQ(chart.bars().value(10)->barColorKey(), QStringLiteral("clr_updown_fall"));
    // Mode 1 exchanges the colours but not the directions: the rise total keeps its upward arrow
    // and turns green, and the fall total keeps its downward arrow and turns red.
    EXPECT_EQ(chart.total(2)->iconKey(), QStringLiteral("norva_ico_green_up"));
    EXPECT_EQ(chart.total(2)->colorKey(), QStringLiteral("clr_updown_fall"));
    EXPECT_EQ(chart.total(0)->iconKey(), QStringLiteral("norva_ico_red_down"));
    // A reply of another size rebuilds in the stored mode.
    chart.setData(test::protocRecord<QueryRFCountRsp>(
        "section_info { min_rf_ratio: -500 max_rf_ratio: 0 vol: 3 } section_info { min_rf_ratio: 0 max_rf_ratio: 0 vol: 2 } "
        "section_info { min_rf_ratio: 0 max_rf_ratio: 500 vol: 4 }"));
    // Three buckets replace eleven, so the old bars are gone and pointers kept from before this
    // reply must not be used. The assert protects the lookups that follow.
    ASSERT_EQ(chart.bars().size(), 3);
    EXPECT_EQ(chart.bars().value(0)->barColorKey(), QStringLiteral("clr_updown_rise"));
    EXPECT_EQ(chart.bars().value(1)->barColorKey(), QStringLiteral("clr_updown_noChange"));
    EXPECT_EQ(chart.bars().value(2)->barColorKey(), QStringLiteral("clr_updown_fall"));
    EXPECT_EQ(chart.total(2)->iconKey(), QStringLiteral("norva_ico_green_up"));
    // Back to mode 0.
    chart.setRiseFallMode(0);
    // No new reply is needed: changing the mode recolours the existing bars and totals at once.
    EXPECT_EQ(chart.bars().value(0)->barColorKey(), QStringLiteral("clr_updown_fall"));
    EXPECT_EQ(chart.total(2)->iconKey(), QStringLiteral("norva_ico_red_up"));
    EXPECT_EQ(chart.total(2)->colorKey(), QStringLiteral("clr_updown_rise"));
    // The flat total has no direction and so no icon, whatever the mode.
    EXPECT_TRUE(chart.total(1)->iconKey().isEmpty());
}

TEST(Histogram, BarsShowOnTheScreenAndAnAllZeroReplyDrawsEmptyBars)
{
    CHistogramWidget chart;
    chart.resize(885, 252);
    chart.show();
    chart.setData(elevenSections({5, 10, 20, 40, 80, 30, 90, 45, 22, 11, 6}));
    // The layout has to run before the grab, or the bars would not have their final sizes.
    QApplication::processEvents();
    QImage image = chart.grab().toImage();
    // The limits are far below the area of a drawn bar, so they prove that the colour is present
    // without fixing the exact geometry.
    EXPECT_GT(countColour(image, skinColor("clr_updown_fall")), 500);
    EXPECT_GT(countColour(image, skinColor("clr_updown_rise")), 500);
    EXPECT_GT(countColour(image, skinColor("clr_updown_noChange")), 200);

    // With a total of 0 a share has no meaningful quotient; the chart must show 0.00% and draw no
    // bar height.
    chart.setData(elevenSections(std::vector<int>(11, 0)));
    QApplication::processEvents();
    image = chart.grab().toImage();
    // Only the totals' strips keep the colours: 8 px high each.
    const int strips = countColour(image, skinColor("clr_updown_fall"));
    // Allows the fall total's strip, its width times 8 pixels, and 200 pixels more for other
    // marks. A fall bar still drawn from the previous reply would exceed this.
    EXPECT_LE(strips, chart.total(0)->width() * 8 + 200);
    for (int type = 0; type < 3; ++type) {
        EXPECT_EQ(chart.total(type)->shareText(), QStringLiteral("0.00%")) << type;
    }
    for (const CHistogramColItem* bar : chart.bars()) {
        EXPECT_EQ(bar->total(), 0);
    }
    // A null reply changes nothing.
    chart.setData(nullptr);
    // The eleven bars of the last reply remain, so a caller may pass null when a request brought
    // nothing.
    EXPECT_EQ(chart.bars().size(), 11);
}

TEST(Histogram, NarrowBarsShowWholeCaptionsAndTotalsKeepTheirShareClear)
{
    // Beside the US board's minute chart: captions break after their "~" in the smaller font,
    // and no total's share is drawn over its label.
    CHistogramWidget chart;
    // The default minimum is 885 wide; without lowering it the resize to the compact width would
    // be held at 885.
    chart.setMinimumSize(500, 250);
    chart.setData(elevenSections({5, 10, 20, 40, 80, 30, 90, 45, 22, 11, 6}));
    // Read after setData, so that it reflects the captions and totals just filled in.
    const int compact = chart.compactWidth();
    EXPECT_GT(compact, 500);
    EXPECT_LT(compact, 885);
    chart.resize(compact, 250);
    chart.show();
    QApplication::processEvents();
    int broken = 0;
    for (const CHistogramColItem* bar : chart.bars()) {
        const QString shown = bar->captionLabel()->text();
        // Taking the breaks out must give the full caption back, which shows that the text was
        // wrapped and not cut or elided.
        EXPECT_EQ(QString(shown).remove(QLatin1Char('\n')), bar->captionText());
        const QFontMetrics metrics(bar->captionLabel()->font());
        for (const QString& line : shown.split(QLatin1Char('\n'))) {
            // Measured line by line with the label's own font, since the chart may have switched
            // that font for narrow bars.
            EXPECT_LE(metrics.horizontalAdvance(line), bar->captionLabel()->width()) << line.toStdString();
        }
        broken += shown.contains(QLatin1Char('\n')) ? 1 : 0;
    }
    // At least one caption must have wrapped; otherwise the checks in the loop would say nothing
    // about wrapping.
    EXPECT_GT(broken, 0);
    for (int type = 0; type < 3; ++type) {
        // Both values are offsets within the same total, so they compare directly; equality means
        // touching without overlap.
        EXPECT_GE(chart.total(type)->shareLeft(), chart.total(type)->labelRight()) << type;
    }
    // At the chart's own width every caption has one line.
    chart.resize(1200, 252);
    QApplication::processEvents();
    for (const CHistogramColItem* bar : chart.bars()) {
        EXPECT_FALSE(bar->captionLabel()->text().contains(QLatin1Char('\n'))) << bar->captionText().toStdString();
    }
}

// The Hong Kong board's chart in a narrow window: its layout cannot squeeze it below what its
// totals take, so "平盘 157" and its "13.23%" stay clear of "上涨" beside them, and "下跌" of them.
TEST(Histogram, ANarrowWindowKeepsEachTotalClearOfTheNext)
{
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    auto* chart = new CHistogramWidget(&window);
    chart->setMinimumSize(500, 250);
    row->addWidget(chart);
    // 157 flat of 1187: 13.23 %.
    chart->setData(elevenSections({95, 157, 39, 101, 163, 157, 107, 169, 51, 113, 35}));
    // The classes sum to 555 falling, 157 flat and 475 rising, which makes 1187 in all.
    ASSERT_EQ(chart->total(1)->shareText(), QStringLiteral("13.23%"));
    // Narrower gaps first: the chart asks for less than with its full ones.
    EXPECT_LT(chart->minimumWidth(), chart->compactWidth());
    // 400 is below the 500 set as the chart's minimum, so that pass asks the window for less than
    // its layout can give.
    for (const int width : {400, 520, 700}) {
        window.resize(width, 260);
        window.show();
        QApplication::processEvents();
        // Measures the share text in the regular 14 font to find its right edge.
        const QFontMetrics metrics(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_14")));
        EXPECT_GE(chart->width(), chart->minimumWidth()) << width;
        for (const CHistogramColItem* bar : chart->bars()) {
            const QFontMetrics caption(bar->captionLabel()->font());
            for (const QString& line : bar->captionLabel()->text().split(QLatin1Char('\n'))) {
                EXPECT_LE(caption.horizontalAdvance(line), bar->captionLabel()->width())
                    << width << " " << line.toStdString();
            }
        }
        for (int type = 0; type < 3; ++type) {
            const CHistogramButtomItem* item = chart->total(type);
            // shareLeft() counts from the total's own left edge, so adding x() gives a position in
            // the chart. The text's width then leads to its right end, which has to stay within
            // the total.
            const int shareRight =
                item->x() + item->shareLeft() + metrics.horizontalAdvance(item->shareText());
            EXPECT_GE(item->shareLeft(), item->labelRight()) << width << " total " << type;
            EXPECT_LE(shareRight, item->x() + item->width()) << width << " total " << type;
            // The last total has no neighbour on its right. For the others x + width is the first
            // pixel past the item, so the strict comparison asks for at least one free pixel
            // between them.
            if (type < 2) {
                EXPECT_LT(item->x() + item->width(), chart->total(type + 1)->x())
                    << width << " total " << type;
            }
        }
    }
}

TEST(Histogram, HostileRepliesAreBoundedAndCountsCannotOverflow)
{
    CHistogramWidget chart;
    // A normal reply first, so there is a known state to compare with once the oversized one has
    // been refused.
    chart.setData(elevenSections({5, 10, 20, 40, 80, 30, 90, 45, 22, 11, 6}));
    const QList<CHistogramColItem*> before = chart.bars().values();
    // Thousands of buckets: refused, the chart stays as it was.
    std::string many;
    for (int i = 0; i < 5000; ++i) {
        many += "section_info { min_rf_ratio: " + std::to_string(i) + " max_rf_ratio: " + std::to_string(i + 1) + " vol: 1 } ";
    }
    chart.setData(test::protocRecord<QueryRFCountRsp>(many));
    // The same pointers and the old rise total of 174 show that the refusal comes before any part
    // of the chart is touched.
    EXPECT_EQ(chart.bars().values(), before);
    EXPECT_EQ(chart.total(2)->count(), 174);
    // Counts beyond 32 bits: clamped, summed without overflow, shares still between 0 and 100.
    chart.setData(test::protocRecord<QueryRFCountRsp>(
        "section_info { min_rf_ratio: -500 max_rf_ratio: 0 vol: 3000000000 } "
        "section_info { min_rf_ratio: 0 max_rf_ratio: 0 vol: 2147483647 } "
        "section_info { min_rf_ratio: 0 max_rf_ratio: 500 vol: 1099511627776 }"));
    ASSERT_EQ(chart.bars().size(), 3);
    for (int type = 0; type < 3; ++type) {
        // 3000000000 and 1099511627776 are cut to 2147483647, the largest signed 32-bit value; the
        // middle count is exactly that and passes unchanged.
        EXPECT_EQ(chart.total(type)->count(), 2147483647) << type;
        // The three clamped counts add up to 6442450941, which needs a 64-bit sum. With it, each
        // class has a third, about 33.33%; a wrapped sum would give a wrong or negative share.
        EXPECT_NEAR(chart.total(type)->share(), 100.0 / 3, 0.01) << type;
    }
    for (const CHistogramColItem* bar : chart.bars()) {
        // A total that had wrapped round would come out smaller than a bar's count, and this
        // catches it.
        EXPECT_LE(bar->count(), bar->total());
        EXPECT_GE(bar->count(), 0);
    }
    chart.resize(885, 252);
    // Paints the chart once with these extreme counts, so the bar height arithmetic runs as well;
    // the picture itself is not examined.
    chart.grab();
}

}  // namespace
}  // namespace norva::pylon::ui
