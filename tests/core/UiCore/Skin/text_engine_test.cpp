/*
 * Checks the text cache of CTextEngine, the prepared glyph runs it gives for cached texts, and
 * fitStaticTextRun(), which shortens a run of texts to a width and ends it with dots. The fit
 * tests use a glyph that counts 8 pixels and dots that count 3, so the expected results can be
 * worked out by hand. The last test draws one text in two ways and compares the pixels.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <optional>

#include "core/UiCore/Skin/text_engine.h"

namespace norva::pylon::uicore {
namespace {

// A font in which the text's static width lies in [wanted, wanted + 1): summed in whole pixels
// it then counts exactly `wanted`.
std::optional<QFont> fontWithWidth(CTextEngine& engine, const QString& text, int wanted)
{
    // The width at a given pixel size depends on the fonts of the machine, so sizes 4 to 59 of two
    // families are tried. For a wanted 8, a width of 8.4 is taken and 9.0 is not.
    for (const QString& family : {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("DejaVu Sans")}) {
        for (int pixels = 4; pixels < 60; ++pixels) {
            QFont font(family);
            font.setPixelSize(pixels);
            const qreal width = engine.staticText(text, font)->size().width();
            if (width >= wanted && width < wanted + 1) {
                return font;
            }
        }
    }
    return std::nullopt;
}

class FitRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto glyphFont = fontWithWidth(m_engine, QStringLiteral("8"), 8);
        const auto dotFont = fontWithWidth(m_engine, QStringLiteral("."), 3);
        // Both are dereferenced below, so an empty one has to end the set-up here.
        ASSERT_TRUE(glyphFont && dotFont) << "no font with 8 px digits and 3 px dots";
        m_pGlyph = m_engine.staticText(QStringLiteral("8"), *glyphFont);
        m_engine.prepareDots(*dotFont);
    }

    std::vector<const QStaticText*> glyphs(int count) const { return std::vector<const QStaticText*>(count, m_pGlyph); }

    // Owns the static texts that m_pGlyph and the dots point to, so it has to live as long as they
    // are used.
    CTextEngine m_engine;
    const QStaticText* m_pGlyph = nullptr;
};

TEST_F(FitRunTest, CutRunKeepsWhatFitsBesideTheDots)
{
    std::vector<const QStaticText*> run = glyphs(10);
    // Ten glyphs need 80 pixels, more than 40. The dots take 3 * 3 = 9 and leave 31, which holds
    // three glyphs (24) but not four (32). The run becomes 3 glyphs and 3 dots, 24 + 9 = 33 wide.
    const QSize size = fitStaticTextRun(run, 40, m_engine.dots());
    ASSERT_EQ(run.size(), 6U);
    EXPECT_EQ(run[0], m_pGlyph);
    EXPECT_EQ(run[2], m_pGlyph);
    EXPECT_EQ(run[3], m_engine.dots()[0]);
    EXPECT_EQ(run[5], m_engine.dots()[2]);
    EXPECT_EQ(size.width(), 33);
}

TEST_F(FitRunTest, RunThatFitsStaysWhole)
{
    std::vector<const QStaticText*> run = glyphs(5);
    run.insert(run.begin() + 2, nullptr);  // null entries are skipped
    const std::vector<const QStaticText*> before = run;
    EXPECT_EQ(fitStaticTextRun(run, 40, m_engine.dots()).width(), 40);  // exactly the limit
    // The run is changed in place when it is cut. One that fits keeps even its null entry.
    EXPECT_EQ(run, before);

    std::vector<const QStaticText*> empty;
    EXPECT_EQ(fitStaticTextRun(empty, 40, m_engine.dots()), QSize(0, 0));
}

TEST_F(FitRunTest, NothingBesideTheDotsLeavesTheDotsAlone)
{
    std::vector<const QStaticText*> run = glyphs(3);
    // The dots take 9 of the 10 pixels and the 1 left holds no glyph, so the three entries that
    // remain are the dots.
    const QSize size = fitStaticTextRun(run, 10, m_engine.dots());
    ASSERT_EQ(run.size(), 3U);
    EXPECT_EQ(run[0], m_engine.dots()[0]);
    EXPECT_EQ(size.width(), 8);  // the first glyph's width
    EXPECT_EQ(size.height(), static_cast<int>(m_pGlyph->size().height()));
}

TEST(TextEngine, OneEntryPerTextAndFont)
{
    CTextEngine engine;
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(12);
    QFont equal = small;
    QFont large = small;
    large.setPixelSize(20);
    QStaticText* first = engine.staticText(QStringLiteral("价"), small);
    // The fonts are compared by value: another QFont object with equal settings finds the same
    // entry, and the caller gets the same pointer.
    EXPECT_EQ(engine.staticText(QStringLiteral("价"), equal), first);
    EXPECT_NE(engine.staticText(QStringLiteral("价"), large), first);
    EXPECT_EQ(first->text(), QStringLiteral("价"));
    EXPECT_EQ(first->textFormat(), Qt::PlainText);

    engine.prepareDots(small);
    ASSERT_EQ(engine.dots().size(), 3U);
    EXPECT_EQ(engine.dots()[1]->text(), QStringLiteral("."));
}

// The table columns draw a cell's prepared glyphs gathered in one run: the pixels must be those of
// one drawStaticText per character at whole-pixel steps. The dots have no glyph runs (they are
// drawn as static texts).
TEST(TextEngine, GlyphRunsDrawAsTheirStaticTexts)
{
    CTextEngine engine;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    const QString text = QStringLiteral("-12,345.67%Ag中国");
    const auto render = [&](bool gathered) {
        QImage image(240, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(QColor(200, 30, 40));
        // Gathered as the columns gather them: one run while the raw font stays the same.
        QRawFont font0;
        QVector<quint32> indexes;
        QVector<QPointF> positions;
        const auto flush = [&] {
            if (!indexes.isEmpty()) {
                QGlyphRun run;
                run.setRawFont(font0);
                run.setGlyphIndexes(indexes);
                run.setPositions(positions);
                // The positions already contain the place of each character, so the run is drawn
                // from the origin.
                painter.drawGlyphRun(QPointF(0, 0), run);
                indexes.clear();
                positions.clear();
            }
        };
        int x = 3;
        for (const QChar c : text) {
            const QStaticText* glyph = engine.staticText(QString(c), font);
            if (!gathered) {
                painter.drawStaticText(x, 5, *glyph);
            } else {
                const std::vector<CPreparedGlyphs>* parts = engine.glyphRuns(glyph);
                EXPECT_NE(parts, nullptr);
                // Without runs the loop goes over an empty vector, so a failed check above does
                // not end in a null dereference.
                for (const CPreparedGlyphs& part : parts != nullptr ? *parts : std::vector<CPreparedGlyphs>()) {
                    // Glyph indexes mean something only in the raw font they were made for. When
                    // it changes, for instance where the Chinese characters come from a fallback
                    // font, the run gathered so far has to be drawn with the old font first.
                    if (!(part.font == font0)) {
                        flush();
                        font0 = part.font;
                    }
                    indexes += part.indexes;
                    for (const QPointF& point : part.positions) {
                        positions.append(point + QPointF(x, 5));
                    }
                }
            }
            // The step is cut to whole pixels: from x = 3 a width of 8.3 leads to 11. Both ways of
            // drawing share this line, so their characters start at the same places.
            x = static_cast<int>(x + glyph->size().width());
        }
        // Draws the last run, which no change of font has flushed. When drawing text by text
        // nothing was gathered and this does nothing.
        flush();
        return image;
    };
    const QImage each = render(false);
    QImage blank(each.size(), each.format());
    blank.fill(Qt::white);
    // Two blank images would also be equal, so the reference must first show that something was
    // drawn.
    EXPECT_NE(each, blank);
    EXPECT_EQ(render(true), each);

    engine.prepareDots(font);
    EXPECT_EQ(engine.glyphRuns(engine.dots()[0]), nullptr);
}

}  // namespace
}  // namespace norva::pylon::uicore
