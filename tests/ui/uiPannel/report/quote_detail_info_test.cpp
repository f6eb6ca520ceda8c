// The detail grids: layout and folding, the figures of each kind in their formats and colours,
// the rise/fall mode and the skin, the language, and the shipped quote-field file.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>

#include <QFontMetrics>

#include <cmath>
#include <functional>
#include <memory>

#include "calc_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/quote_field_detail_configure_item.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/format_utils.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/tab_control.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/report/quote_detail_info_widgets.h"

namespace norva::pylon::ui {
namespace {

namespace pbq = norva::quote;

const QString kAssets = QStringLiteral(NORVA_SOURCE_DIR "/assets");

// A grid over a key of its own, for the layout cases.
class CKeyGrid : public CQuoteDetailInfoBase
{
public:
    explicit CKeyGrid(const std::string& key) { m_strProductKey = key; }
    void updateInstInfo(InstrumentPtr instrument) override { buildItems(instrument); }
};

void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Writes field elements with ids 1 to count and distinct names, so fields(3) gives ids 1, 2 and 3.
// The ids must start at 1 without gaps, as the layout test walks them that way with findItem.
QByteArray fields(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i) {
        text += "<Field field_id=\"" + QByteArray::number(i) + "\" name_zh=\"项" + QByteArray::number(i) +
                "\" name_en=\"F" + QByteArray::number(i) + "\" name_tr=\"項" + QByteArray::number(i) + "\"/>";
    }
    return text;
}

// The usual path of a test here: grid() builds the cells from the field list, an update call fills
// them, and valueAt and colourAt read back the text and the colour key by field id. Comparing keys
// instead of colours keeps the tests independent of the skin's actual shades.
class DetailGrid : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        auto* item = cfg::CConfigureMgr::getInstance()->getQuoteFieldItem();
        // The shipped file goes in first and the made-up keys after it. The second Init adds to
        // the first: the tests use k3 to k10 and the shipped lists side by side.
        item->Init(kAssets.toStdString());
        // Layout keys beside the shipped ones.
        static QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/config");
        writeFile(dir.path() + "/config/quote_field_detail.xml",
                  "<Root><ProductTypes><ProductType id=\"k3\">" + fields(3) + "</ProductType><ProductType id=\"k4\">" +
                      fields(4) + "</ProductType><ProductType id=\"k9\">" + fields(9) +
                      "</ProductType><ProductType id=\"k10\">" + fields(10) + "</ProductType></ProductTypes></Root>");
        item->Init(dir.path().toStdString());
    }

    // Returns a grid with its items already built, since updateInstInfo is the call that creates
    // them. Without an instrument it passes an empty one, not null. The width of 600 gives round
    // cells of 200 px.
    template <class Grid>
    std::unique_ptr<Grid> grid(std::shared_ptr<norva::common::InstrumentInfo> instrument = nullptr)
    {
        auto g = std::make_unique<Grid>();
        g->resize(600, 23);
        g->updateInstInfo(instrument ? instrument : std::make_shared<norva::common::InstrumentInfo>());
        return g;
    }

    static QString valueAt(const CQuoteDetailInfoBase& g, int id)
    {
        CInfoItem* item = g.findItem(id);
        return item != nullptr ? item->value() : QStringLiteral("<none>");
    }

    static QString colourAt(const CQuoteDetailInfoBase& g, int id)
    {
        CInfoItem* item = g.findItem(id);
        return item != nullptr ? item->colorKey() : QStringLiteral("<none>");
    }
};

// The precision says how many digits of the integer prices are decimals: with 3, a pushed 100000
// reads 100.000. Fields a test leaves out stay at the protobuf default of zero.
std::shared_ptr<pbq::QuoteSnapshot> snapshot(int precision)
{
    auto s = std::make_shared<pbq::QuoteSnapshot>();
    s->mutable_common_info()->set_precision(static_cast<unsigned>(precision));
    return s;
}

TEST_F(DetailGrid, LayoutPlacesThreeCellsARowAndFoldsToThreeRows)
{
    struct Case
    {
        std::string key;
        int items;
        int height;
        bool foldable;
    };
    // Rows are 23 px high and hold three cells, so 4 items need two rows (46) and 10 need four
    // (92). Folding is offered only past three full rows, at 10 items and not at 9. A key without
    // a list still keeps one row's height.
    const Case cases[] = {{"k3", 3, 23, false},  {"k4", 4, 46, false}, {"k9", 9, 69, false},
                          {"k10", 10, 92, true}, {"nokey", 0, 23, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto g = std::make_unique<CKeyGrid>(c.key);
        g->resize(600, 23);
        g->updateInstInfo(std::make_shared<norva::common::InstrumentInfo>());
        EXPECT_EQ(g->itemCount(), c.items);
        EXPECT_EQ(g->height(), c.height);
        EXPECT_EQ(g->isFoldable(), c.foldable);
        if (c.items >= 3) {
            EXPECT_EQ(g->findItem(1)->geometry(), QRect(0, 0, 200, 23));
            EXPECT_EQ(g->findItem(2)->x(), 200);
            EXPECT_EQ(g->findItem(3)->x(), 400);
        }
        if (c.items >= 4) {
            EXPECT_EQ(g->findItem(4)->pos(), QPoint(0, 23));
        }
        // The height is read after layoutItems has applied the new fold state. Folded, the grid is
        // 69 px whatever it holds, so a k3 grid grows from 23 and a k10 grid shrinks from 92.
        g->setFold(true);
        g->layoutItems();
        EXPECT_EQ(g->height(), 69);
        g->setFold(false);
        g->layoutItems();
        EXPECT_EQ(g->height(), c.height);
        // Every value starts as "--", and the update of a key-less grid changes nothing.
        for (int id = 1; id <= c.items; ++id) {
            EXPECT_EQ(valueAt(*g, id), "--");
        }
    }
}

TEST_F(DetailGrid, ItemsAreTheGridsChildrenAndGoWithIt)
{
    auto g = grid<CQuoteDetailInfoHKStockWidget>();
    // The 22 items come from the shipped file, which the fixture's second Init must therefore have
    // left in place.
    ASSERT_EQ(g->itemCount(), 22);
    // QPointer becomes null when its object is destroyed, which lets the test see the item go with
    // the grid without touching freed memory.
    QPointer<CInfoItem> first = g->findItem(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), g.get());
    g.reset();  // under ASan a second delete would be reported here
    EXPECT_TRUE(first.isNull());
}

TEST_F(DetailGrid, StockFiguresInTheirFormats)
{
    auto g = grid<CQuoteDetailInfoHKStockWidget>();
    struct Case
    {
        std::uint64_t volume;
        const char* text;
    };
    // Below ten thousand the volume reads in full; from there it is divided into units with two
    // decimals: 12345 / 10^4 = 1.2345 gives 1.23万 and 123456789 / 10^8 gives 1.23亿.
    for (const Case& c : {Case{9999, "9999"}, Case{12345, "1.23万"}, Case{123456789, "1.23亿"}}) {
        auto s = snapshot(3);
        s->set_volume(c.volume);
        s->mutable_stock()->set_amplitude(523);
        s->mutable_stock()->set_preclose(100000);
        s->set_high(100000);
        s->set_low(99000);
        g->updateSnapShot(s);
        EXPECT_EQ(valueAt(*g, 3), QString::fromUtf8(c.text));
    }
    // The amplitude is in hundredths of a percent, so 523 reads 5.23%.
    EXPECT_EQ(valueAt(*g, 7), "5.23%");
    EXPECT_EQ(valueAt(*g, 5), "100.000");
    EXPECT_EQ(valueAt(*g, 2), "0.000");  // a missing figure is zero, not "--"
    // Colours are measured from the previous close: a high equal to it is unchanged, a low of
    // 99.000 against 100.000 is a fall.
    EXPECT_EQ(colourAt(*g, 1), "clr_noChange");
    EXPECT_EQ(colourAt(*g, 4), "clr_fall");
}

// A fund's figures come in the trust part of its snapshot; its average is the snapshot's own, which
// the fund conversion does not carry.
TEST_F(DetailGrid, FundFiguresFromTheTrustPart)
{
    auto g = grid<CQuoteDetailInfoHKFundWidget>();
    auto s = snapshot(3);
    s->set_high(21560);
    s->set_low(21360);
    s->set_average(21460);
    s->mutable_trst()->set_preclose(21460);
    s->mutable_trst()->set_amplitude(93);
    g->updateSnapShot(s);
    EXPECT_EQ(valueAt(*g, 5), "21.460");
    EXPECT_EQ(valueAt(*g, 8), "21.460");
    EXPECT_EQ(valueAt(*g, 7), "0.93%");
    EXPECT_EQ(colourAt(*g, 1), "clr_rise");
}

// A stock not traded yet today (a last of 0): its range ends at no price, so neither the low nor the
// amplitude worked out from it is a figure.
TEST_F(DetailGrid, ARangeEndingAtNoPriceShowsDashes)
{
    auto g = grid<CQuoteDetailInfoHKStockWidget>();
    auto s = snapshot(3);
    // What a low of zero makes of the range: 388564 / 380200 is 1.0220, sent as 10220. As a number
    // it could be formatted like any other, so the dashes have to come from looking at the low.
    s->mutable_stock()->set_amplitude(10220);
    s->mutable_stock()->set_preclose(380200);
    s->set_high(388564);
    s->set_low(0);
    g->updateSnapShot(s);
    EXPECT_EQ(valueAt(*g, 1), "388.564");
    EXPECT_EQ(valueAt(*g, 4), "--");
    EXPECT_EQ(valueAt(*g, 7), "--");
    s->set_low(-380);
    g->updateSnapShot(s);
    EXPECT_EQ(valueAt(*g, 4), "--");
    // With a real low both cells return. The amplitude field has not changed since the first push
    // and is shown as sent, not worked out again from the new low.
    s->set_low(368680);
    g->updateSnapShot(s);
    EXPECT_EQ(valueAt(*g, 4), "368.680");
    EXPECT_EQ(valueAt(*g, 7), "102.20%");
}

// Every grid with a lot shows the instrument's board lot, the one its ticket steps by, from the
// instrument on: no basic information is needed for it, and one without a lot size leaves it; the
// basic information's lot stands in only for an instrument without one.
TEST_F(DetailGrid, TheLotIsTheInstrumentsBoardLotOnEveryGridThatHasOne)
{
    // A lot of 0 stands for an instrument without a lot size. The category is STOCKS for every
    // row, the funds and warrants included, as the grid is chosen by the row and not by the
    // instrument.
    auto lotted = [](std::int64_t lot) {
        auto instrument = std::make_shared<norva::common::InstrumentInfo>();
        instrument->mutable_proc()->set_category_type(norva::common::STOCKS);
        instrument->mutable_stock()->set_lotsize(lot);
        return instrument;
    };
    const struct
    {
        const char* name;
        // Each lambda turns its own grid type into a base pointer, so one table can hold seven
        // kinds; the lot's field id differs between them, hence lotId.
        std::function<std::unique_ptr<CQuoteDetailInfoBase>(std::shared_ptr<norva::common::InstrumentInfo>)> make;
        int lotId;
    } rows[] = {
        {"HK stock", [this](auto i) { return std::unique_ptr<CQuoteDetailInfoBase>(grid<CQuoteDetailInfoHKStockWidget>(i)); }, 17},
        {"US stock", [this](auto i) { return std::unique_ptr<CQuoteDetailInfoBase>(grid<CQuoteDetailInfoUSStockWidget>(i)); }, 17},
        {"HK fund", [this](auto i) { return std::unique_ptr<CQuoteDetailInfoBase>(grid<CQuoteDetailInfoHKFundWidget>(i)); }, 12},
        {"US fund", [this](auto i) { return std::unique_ptr<CQuoteDetailInfoBase>(grid<CQuoteDetailInfoUSFundWidget>(i)); }, 12},
        {"warrant", [this](auto i) { return std::unique_ptr<CQuoteDetailInfoBase>(grid<CQuoteDetailInfoHKWarrantWidget>(i)); }, 9},
        {"CBBC", [this](auto i) { return std::unique_ptr<CQuoteDetailInfoBase>(grid<CQuoteDetailInfoHKBullBearWidget>(i)); }, 9},
        {"inline warrant",
         [this](auto i) { return std::unique_ptr<CQuoteDetailInfoBase>(grid<CQuoteDetailInfoHKInsideCertificateWidget>(i)); }, 12},
    };
    for (const auto& row : rows) {
        auto g = row.make(lotted(5000));
        EXPECT_EQ(valueAt(*g, row.lotId), "5000") << row.name;
        g->updateQuoteBs(std::make_shared<pbq::QuoteBasicInfo>());
        EXPECT_EQ(valueAt(*g, row.lotId), "5000") << row.name;

        auto bare = row.make(lotted(0));
        EXPECT_EQ(valueAt(*bare, row.lotId), "--") << row.name;
        auto basic = std::make_shared<pbq::QuoteBasicInfo>();
        // The lot arrives in the stock part of the basic info for funds, warrants and CBBCs as
        // well.
        basic->mutable_stock()->set_lot_size(400);
        bare->updateQuoteBs(basic);
        EXPECT_EQ(valueAt(*bare, row.lotId), "400") << row.name;
        // The same widget is used for the next instrument: after clearing, its lot of 100 must win
        // over the 400 taken from the earlier basic info.
        bare->clearValues();
        bare->updateInstInfo(lotted(100));
        EXPECT_EQ(valueAt(*bare, row.lotId), "100") << row.name;
    }
}

// A warrant's and a CBBC's close and terms are read from their own parts; an index grid shows its
// part's close, amplitude and constituent counts and the turnover.
TEST_F(DetailGrid, WarrantCbbcAndIndexFiguresFromTheirOwnParts)
{
    auto warrant = grid<CQuoteDetailInfoHKWarrantWidget>();
    // Only the prices use the snapshot's precision of 3: 215 reads 0.215. The terms carry scales
    // of their own. Strike, leverage, conversion ratio, make_point and hedge_value are divided by
    // 10^4 (4200000 gives 420.000, 176837 gives 17.68), while premium and implied volatility are
    // in hundredths (1612 gives 16.12%).
    auto s = snapshot(3);
    s->set_high(270);
    s->set_low(215);
    auto* part = s->mutable_warrant();
    part->set_preclose(215);
    part->set_strikeprice(4200000);
    part->set_leverage_ratio(176837);
    part->set_conversion_ratio(1000000);
    part->set_premium(1612);
    part->set_make_point(4415000);
    part->set_hedge_value(3200);
    part->set_implied_volatility(3850);
    warrant->updateSnapShot(s);
    for (const auto& [id, text] : {std::pair{5, "0.215"}, std::pair{7, "420.000"}, std::pair{8, "17.68"},
                                   std::pair{12, "100.00"}, std::pair{13, "16.12%"}, std::pair{16, "441.500"},
                                   std::pair{18, "0.32"}, std::pair{10, "38.50"}}) {
        EXPECT_EQ(valueAt(*warrant, id), QString::fromUtf8(text)) << "warrant " << id;
    }
    EXPECT_EQ(colourAt(*warrant, 1), "clr_rise");

    auto cbbc = grid<CQuoteDetailInfoHKBullBearWidget>();
    auto c = snapshot(3);
    c->mutable_cbbc()->set_preclose(410);
    c->mutable_cbbc()->set_strikeprice(3400000);
    c->mutable_cbbc()->set_conversion_ratio(1000000);
    c->mutable_cbbc()->set_leverage_ratio(92732);
    cbbc->updateSnapShot(c);
    for (const auto& [id, text] :
         {std::pair{5, "0.410"}, std::pair{7, "340.000"}, std::pair{8, "9.27"}, std::pair{10, "100.00"}}) {
        EXPECT_EQ(valueAt(*cbbc, id), QString::fromUtf8(text)) << "cbbc " << id;
    }

    auto index = grid<CQuoteDetailInfoHKStockIndexWidget>();
    auto i = snapshot(2);
    // Two implied digits come off first: 112345678900 is then 1123.456789 times 10^8 and reads
    // 1123.46亿.
    i->set_turnover(11234567890000);
    i->set_high(2002732);
    i->set_low(1987034);
    i->mutable_index()->set_preclose(1987034);
    i->mutable_index()->set_amplitude(79);
    i->mutable_index()->set_advance(52);
    i->mutable_index()->set_decline(27);
    i->mutable_index()->set_flat_flate(3);
    index->updateSnapShot(i);
    // An index's prices with its own precision, two here, as the watch lists show them.
    for (const auto& [id, text] : {std::pair{5, "19870.34"}, std::pair{1, "20027.32"}, std::pair{3, "1123.46亿"},
                                   std::pair{6, "0.79%"},
                                   std::pair{7, "52"}, std::pair{8, "3"}, std::pair{9, "27"}}) {
        EXPECT_EQ(valueAt(*index, id), QString::fromUtf8(text)) << "index " << id;
    }
}

// On a narrow instrument page (an index's, 330 px beside the chart) in English every figure reads
// whole inside the part of its cell that shows, the next cell lying over an item's right end: a
// title gives way, cut with its whole text in its tip, never the figure.
TEST_F(DetailGrid, OnANarrowPageEveryFigureReadsWholeAndATitleGivesWay)
{
    for (const int width : {330, 300, 600}) {
        auto index = grid<CQuoteDetailInfoHKStockIndexWidget>();
        index->setLanguage(2);
        index->resize(width, index->height());
        // A hidden widget gets its resize event only when shown, so the test lays the items out
        // itself after changing the width.
        index->layoutItems();
        auto i = snapshot(3);
        i->set_turnover(112345678900000);
        i->set_high(42599870);
        i->set_low(42417340);
        i->set_open(42517340);
        i->mutable_index()->set_preclose(42517340);
        i->mutable_index()->set_amplitude(79);
        index->updateSnapShot(i);
        ASSERT_EQ(valueAt(*index, 5), QStringLiteral("42517.340"));
        const int cell = static_cast<int>(std::lround(width / 3.0));
        bool cut = false;
        for (int column = 0; column < index->itemCount(); ++column) {
            CInfoItem* item = index->findItem(column + 1);
            ASSERT_NE(item, nullptr);
            const auto* value = item->valueLabel();
            const QString text = item->value();
            // The text inside its label, the label inside the part of the cell that shows.
            EXPECT_GE(value->width(), QFontMetrics(value->font()).horizontalAdvance(text))
                << width << " px: [" << text.toStdString() << "] of item " << item->fieldId();
            // An item may reach past its cell, where the next one covers it, and the last column
            // ends at the grid's edge; the nearer of the two limits what can be seen.
            const int shownRight = std::min(item->x() + cell, width);
            EXPECT_LE(item->x() + value->geometry().right(), shownRight) << width << " px: item " << item->fieldId();
            const auto* title = item->titleLabel();
            // A shortened title shows in the label only; item->title() still returns the whole
            // text, which the tip must repeat.
            if (title->text() != item->title()) {
                cut = true;
                EXPECT_EQ(title->toolTip(), item->title()) << width << " px";
            }
        }
        // At 300 px the figures are checked but nothing is demanded of the titles; only the widest
        // page must cut none, and 330 px must cut at least one.
        if (width >= 600) {
            EXPECT_FALSE(cut) << "a wide page cuts no title";
        }
        if (width == 330) {
            EXPECT_TRUE(cut) << "\"Prev. Close\" gives way at 330 px";
        }
    }
}

// A figure in units whose two decimals would cut its title reads rounded to its unit beside the
// whole title, the whole figure in its tip: 流通市值 at the window's least width (a 339 px grid)
// in either Chinese, and with its decimals where the cell holds them.
TEST_F(DetailGrid, AFigureInUnitsRoundsBeforeItsTitleIsCut)
{
    // At 339 px a cell is 113 px wide. 1395492000000 is 13954.92 units of 10^8 and rounds to
    // 13955亿 there; 179.60亿 is short enough to keep its decimals. The title has the same
    // characters in both Chinese scripts, so one expected text does for languages 0 and 1.
    const struct
    {
        const char* name;
        int language;
        int width;
        double value;
        const char* shown;
        const char* title;
    } cases[] = {
        {"00005 at the least width", 0, 339, 1395492000000.0, "13955亿", "流通市值"},
        {"00388 at the least width", 0, 339, 490612000000.0, "4906亿", "流通市值"},
        {"00005 in 繁體", 1, 339, 1395492000000.0, "13955亿", "流通市值"},
        {"00005 on a wide page", 0, 600, 1395492000000.0, "13954.92亿", "流通市值"},
        {"a figure that fits", 0, 339, 17960000000.0, "179.60亿", "流通市值"},
    };
    for (const auto& c : cases) {
        auto g = grid<CQuoteDetailInfoHKStockWidget>();
        g->setLanguage(c.language);
        g->resize(c.width, g->height());
        g->layoutItems();
        auto s = snapshot(3);
        // Pushed unscaled: the snapshot's precision of 3 does not apply to the market value,
        // unlike the prices.
        s->mutable_stock()->set_circular_market_val(static_cast<std::int64_t>(c.value));
        s->mutable_stock()->set_preclose(100000);
        g->updateSnapShot(s);
        CInfoItem* item = g->findItem(14);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->titleLabel()->text(), QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(item->value(), QString::fromUtf8(c.shown)) << c.name;
        const QString whole = uicore::formatNumber(c.value, 2, uicore::FormatChineseUnits);
        EXPECT_EQ(item->valueLabel()->toolTip(), item->value() == whole ? QString() : whole) << c.name;
        const auto* value = item->valueLabel();
        EXPECT_GE(value->width(), QFontMetrics(value->font()).horizontalAdvance(item->value())) << c.name;
    }
}

// Answers for a single text in a single context. endsWith lets the context carry its namespaces in
// front of the class name, and the null string for the rest makes Qt go on to other translators or
// the source text.
class CLossTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return QByteArray(context).endsWith("CQuoteDetailInfoHKStockWidget") && QString::fromUtf8(source) == "亏损"
                   ? QStringLiteral("Loss")
                   : QString();
    }
};

TEST_F(DetailGrid, LossFollowsTheLanguageWithoutANewPush)
{
    // The US grid is expected to give the same Loss, although the translator answers only in the
    // HK stock grid's context, so both must look the word up there.
    for (bool us : {false, true}) {
        SCOPED_TRACE(us);
        std::unique_ptr<CQuoteDetailInfoBase> g;
        if (us) {
            g = grid<CQuoteDetailInfoUSStockWidget>();
        } else {
            g = grid<CQuoteDetailInfoHKStockWidget>();
        }
        // Nothing is set beyond the precision, so the P/E is zero, and that reads as a loss
        // instead of a number.
        g->updateSnapShot(snapshot(3));
        EXPECT_EQ(valueAt(*g, 12), "亏损");
        CLossTranslator translator;
        QCoreApplication::installTranslator(&translator);
        g->setLanguage(2);
        // Removed before the value is read: Loss can only appear if the text was translated and
        // stored while the translator was still installed.
        QCoreApplication::removeTranslator(&translator);
        EXPECT_EQ(valueAt(*g, 12), "Loss");
        EXPECT_EQ(g->findItem(12)->title(), "P/E (TTM)");
    }
}

TEST_F(DetailGrid, DatesAndTheRangeText)
{
    auto warrant = grid<CQuoteDetailInfoHKWarrantWidget>();
    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    // The time of day is dropped and the dashes become slashes. An empty date does not give an
    // empty cell but the zero date.
    basic->mutable_stock()->set_maturity_date("2024-03-28 00:00:00");
    basic->mutable_stock()->set_lasttradeday("");
    warrant->updateQuoteBs(basic);
    EXPECT_EQ(valueAt(*warrant, 19), "2024/03/28");
    EXPECT_EQ(valueAt(*warrant, 20), "0000/00/00");

    auto inner = grid<CQuoteDetailInfoHKInsideCertificateWidget>();
    // Zero is inside the range; the other values tried, one negative and one positive, both read
    // as outside.
    for (auto [value, text] : {std::pair{-1, "界外"}, std::pair{0, "界内"}, std::pair{2, "界外"}}) {
        auto s = snapshot(3);
        s->mutable_inner()->set_in_out_ner(value);
        inner->updateSnapShot(s);
        EXPECT_EQ(valueAt(*inner, 15), QString::fromUtf8(text)) << value;
    }
}

std::shared_ptr<norva::common::InstrumentInfo> future(bool spread)
{
    auto instrument = std::make_shared<norva::common::InstrumentInfo>();
    instrument->mutable_proc()->set_category_type(norva::common::FUTURE);
    instrument->mutable_future()->set_is_spread(spread);
    return instrument;
}

TEST_F(DetailGrid, FutureFiguresAgainstTheSettlement)
{
    auto g = grid<CQuoteDetailInfoFutureWidget>(future(false));
    auto s = snapshot(2);
    s->set_high(2500000);
    s->set_low(2400000);
    // Settlement equals the high and lies above the low, so the colours show it is the base a
    // future is compared with: no change for item 1, a fall for item 4.
    s->mutable_future()->set_settlement_price(2500000);
    s->mutable_future()->set_open_interrest(12345);
    s->set_daily_increase(-7);
    g->updateSnapShot(s);
    EXPECT_EQ(valueAt(*g, 1), "25000.00");
    EXPECT_EQ(colourAt(*g, 1), "clr_noChange");
    EXPECT_EQ(colourAt(*g, 4), "clr_fall");
    EXPECT_EQ(valueAt(*g, 5), "25000.00");
    EXPECT_EQ(valueAt(*g, 6), "25000.00");
    EXPECT_EQ(valueAt(*g, 7), "12345");
    EXPECT_EQ(valueAt(*g, 8), "-7");
    auto bar = std::make_shared<pbq::KlineDataMin>();
    // The average is 1234.50 at two digits of scale and is shown with one decimal more, 1234.500;
    // against a settlement of 25000.00 it is a fall.
    bar->set_average(123450);
    g->updateKLineMinData(bar);
    EXPECT_EQ(valueAt(*g, 9), "1234.500");
    EXPECT_EQ(colourAt(*g, 9), "clr_fall");

    auto spread = grid<CQuoteDetailInfoFutureWidget>(future(true));
    spread->updateSnapShot(s);
    for (int id : {6, 7, 8}) {
        EXPECT_EQ(valueAt(*spread, id), "--") << id;
    }
    EXPECT_EQ(valueAt(*spread, 5), "25000.00");

    // Nothing before an instrument.
    CQuoteDetailInfoFutureWidget bare;
    // No updateInstInfo was called, so there are no cells to fill and both updates must pass
    // without touching one.
    bare.updateSnapShot(s);
    bare.updateKLineMinData(bar);
    EXPECT_EQ(bare.itemCount(), 0);
}

TEST_F(DetailGrid, ForexBidAndAskColouredByTheirLastMove)
{
    auto instrument = std::make_shared<norva::common::InstrumentInfo>();
    instrument->mutable_proc()->set_category_type(norva::common::FOREX);
    instrument->set_precision(5);
    auto g = grid<CQuoteDetailInfoForexWidget>(instrument);
    auto tick = [](std::int64_t bid, std::int64_t ask) {
        auto s = snapshot(5);
        s->mutable_forexs()->set_bid(bid);
        s->mutable_forexs()->set_ask(ask);
        s->mutable_forexs()->set_spread(12);
        s->set_close(108000);
        s->set_high(109000);
        return s;
    };
    g->updateSnapShot(tick(108100, 108112));
    // The first push gives the base. Here the bid goes from 1.08100 to 1.08150, a rise, while the
    // ask drops from 1.08112 to 1.08100, a fall.
    g->updateSnapShot(tick(108150, 108100));
    EXPECT_EQ(valueAt(*g, 1), "1.08150");
    EXPECT_EQ(colourAt(*g, 1), "clr_rise");
    EXPECT_EQ(colourAt(*g, 4), "clr_fall");
    EXPECT_EQ(valueAt(*g, 3), "12");
    EXPECT_EQ(colourAt(*g, 2), "clr_rise");
    // An identical push moves nothing: each side is compared with the price before it, not with
    // the day's close.
    g->updateSnapShot(tick(108150, 108100));
    EXPECT_EQ(colourAt(*g, 1), "clr_noChange");

    // After a basic info both compare with its previous close.
    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    basic->mutable_common_info()->set_precision(5);
    basic->set_pre_close(108200);
    g->updateQuoteBs(basic);
    // The basic info writes its previous close into the bid's cell until a new price comes.
    EXPECT_EQ(valueAt(*g, 1), "1.08200");
    g->updateSnapShot(tick(108150, 108300));
    EXPECT_EQ(colourAt(*g, 1), "clr_fall");
    EXPECT_EQ(colourAt(*g, 4), "clr_rise");
    // Clearing shows "--" but keeps the prices the next move is measured from.
    g->clearValues();
    EXPECT_EQ(valueAt(*g, 1), "--");
    // Had clearing restored the previous close as the base, this bid of 1.08150 would read as a
    // fall from 1.08200 again.
    g->updateSnapShot(tick(108150, 108300));
    EXPECT_EQ(colourAt(*g, 1), "clr_noChange");
}

TEST_F(DetailGrid, ModeSwitchRecoloursAndSkinReappliesTheKey)
{
    auto g = grid<CQuoteDetailInfoHKStockWidget>();
    auto s = snapshot(3);
    s->mutable_stock()->set_preclose(100000);
    s->set_high(101000);
    s->set_low(99000);
    s->set_open(100000);
    g->updateSnapShot(s);
    // Mode 1 swaps the rise and fall keys on the cells already filled; an unchanged price keeps
    // its key. Setting the same mode twice must not swap them back.
    g->setRiseFallMode(1);
    EXPECT_EQ(colourAt(*g, 1), "clr_fall");
    EXPECT_EQ(colourAt(*g, 4), "clr_rise");
    EXPECT_EQ(colourAt(*g, 2), "clr_noChange");
    g->setRiseFallMode(1);
    EXPECT_EQ(colourAt(*g, 1), "clr_fall");
    g->updateSnapShot(s);  // new data in mode 1 agrees with the recolouring
    EXPECT_EQ(colourAt(*g, 1), "clr_fall");
    g->setRiseFallMode(0);
    EXPECT_EQ(colourAt(*g, 1), "clr_rise");

    CInfoItem* high = g->findItem(1);
    // Changes the label behind the item's back. updateSkin has to take the key from the item,
    // which still holds clr_rise, and put it on the label again.
    high->valueLabel()->setColorKey("clr_default");
    high->updateSkin();
    EXPECT_EQ(high->valueLabel()->colorKeys().value(0), "clr_rise");
}

// As the forex list and the MT5 ticket say it: the bid is what the trader sells at, the ask what
// he buys at.
TEST_F(DetailGrid, ForexGridTitlesTheBidSellAndTheAskBuy)
{
    auto instrument = std::make_shared<norva::common::InstrumentInfo>();
    instrument->mutable_proc()->set_category_type(norva::common::FOREX);
    instrument->set_precision(5);
    auto g = grid<CQuoteDetailInfoForexWidget>(instrument);
    auto s = snapshot(5);
    s->mutable_forexs()->set_bid(108250);
    s->mutable_forexs()->set_ask(108253);
    g->updateSnapShot(s);
    struct Case
    {
        int language;
        const char* bid;
        const char* ask;
    };
    // The Chinese titles name what the trader does, sell (卖价) and buy (买价); the English ones keep
    // Bid and Ask. The prices are pushed once before the loop, so a change of language must leave
    // the values in place.
    for (const Case& c : {Case{0, "卖价", "买价"}, Case{1, "賣價", "買價"}, Case{2, "Bid", "Ask"}}) {
        SCOPED_TRACE(c.language);
        g->setLanguage(c.language);
        ASSERT_NE(g->findItem(1), nullptr);
        ASSERT_NE(g->findItem(4), nullptr);
        EXPECT_EQ(g->findItem(1)->title(), QString::fromUtf8(c.bid));
        EXPECT_EQ(valueAt(*g, 1), "1.08250");
        EXPECT_EQ(g->findItem(4)->title(), QString::fromUtf8(c.ask));
        EXPECT_EQ(valueAt(*g, 4), "1.08253");
    }
}

TEST_F(DetailGrid, ShippedFileHoldsEachKeysIdsInOrder)
{
    const QString file = kAssets + "/config/quote_field_detail.xml";
    const std::map<QString, int> counts = {{"1", 9},   {"6", 22},  {"7", 19},  {"8", 9},  {"9", 20},
                                           {"10", 17}, {"11", 23}, {"12", 22}, {"13", 16}, {"14", 5}};
    for (const auto& [key, count] : counts) {
        SCOPED_TRACE(key.toStdString());
        // xmllint reads the file independently of the program's own parser, so the two lists
        // disagree if the parser skips or reorders a field. The arguments go to the process
        // without a shell, so the quotes in the XPath need no escaping.
        QProcess xmllint;
        xmllint.start(QStringLiteral("xmllint"),
                      {QStringLiteral("--xpath"), QStringLiteral("//ProductType[@id='%1']/Field/@field_id").arg(key), file});
        // Also fails when xmllint cannot be started, so the tool has to be installed where the
        // tests run.
        ASSERT_TRUE(xmllint.waitForFinished(30000));
        const QString out = QString::fromUtf8(xmllint.readAllStandardOutput());
        QStringList ids;
        QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("field_id=\"(\\d+)\"")).globalMatch(out);
        while (it.hasNext()) {
            ids << it.next().captured(1);
        }
        // Ids run from 1 to the count, so a gap, a duplicate or a swapped pair shows up in the
        // comparison.
        QStringList expected;
        for (int i = 1; i <= count; ++i) {
            expected << QString::number(i);
        }
        EXPECT_EQ(ids, expected);
        const auto list = cfg::CConfigureMgr::getInstance()->getQuoteFieldItem()->getFieldList(key);
        ASSERT_TRUE(list.has_value());
        QStringList read;
        for (const auto& field : *list) {
            read << QString::number(field.field_id);
            EXPECT_FALSE(field.name_zh.isEmpty() || field.name_tr.isEmpty() || field.name_en.isEmpty());
        }
        EXPECT_EQ(read, expected);
    }
}

TEST(TradeTabLook, SetsTheTextMarginsBackgroundsAndIconSpacingOnlyWithIcons)
{
    // Margins are looked up by skin key, so the test follows the skin's values and checks only
    // which key goes to which side.
    auto size = [](const char* key) { return uicore::CUIResMgr::getInstance()->size(QString::fromLatin1(key)); };
    for (bool icons : {true, false}) {
        SCOPED_TRACE(icons);
        uicore::CStandardTabControl control;
        uicore::CBaseTabPage* page = control.addTabPage(QStringLiteral("报价"), 388, new QWidget(&control));
        ASSERT_NE(page, nullptr);
        // Taken before the call, because without icons the page must keep the icon margins it had.
        const QMargins iconsBefore = page->iconMargins();
        uicore::CBaseWidget::initTabControlSkin(page, icons);
        EXPECT_EQ(page->textFlags(), 0x180);
        EXPECT_EQ(page->contentMargins(), QMargins(0, 1, 0, 0));
        // QMargins takes left, top, right, bottom: the x key is the left side, t the top, y the
        // right and b the bottom.
        EXPECT_EQ(page->textMargins(), QMargins(size("size_trade_tab_header_x_space"), size("size_trade_tab_header_t_space"),
                                                size("size_trade_tab_header_y_space"), size("size_trade_tab_header_b_space")));
        const QMargins expectedIcons =
            icons ? QMargins(size("size_trade_tab_icon_x_space"), size("size_trade_tab_icon_t_space"),
                             size("size_trade_tab_icon_y_space"), size("size_trade_tab_icon_b_space"))
                  : iconsBefore;
        EXPECT_EQ(page->iconMargins(), expectedIcons);
        for (const auto* image : {&page->selectedBgKey(), &page->normalBgKey()}) {
            EXPECT_EQ(std::vector<int>({image->x1, image->x2, image->y1, image->y2}), std::vector<int>({2, 28, 8, 20}));
        }
        EXPECT_EQ(page->selectedBgKey().key, "clr_table_header_active");
        EXPECT_EQ(page->normalBgKey().key, "clr_table_header_inactive");
    }
}

}  // namespace
}  // namespace norva::pylon::ui
