#include <gtest/gtest.h>

#include <QFontDatabase>

#include <optional>

#include "core/UiCore/Skin/text_engine.h"

namespace norva::pylon::uicore {
namespace {

// A font in which the text's static width lies in [wanted, wanted + 1): summed in whole pixels
// it then counts exactly `wanted`.
std::optional<QFont> fontWithWidth(CTextEngine& engine, const QString& text, int wanted)
{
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
        ASSERT_TRUE(glyphFont && dotFont) << "no font with 8 px digits and 3 px dots";
        m_pGlyph = m_engine.staticText(QStringLiteral("8"), *glyphFont);
        m_engine.prepareDots(*dotFont);
    }

    std::vector<const QStaticText*> glyphs(int count) const { return std::vector<const QStaticText*>(count, m_pGlyph); }

    CTextEngine m_engine;
    const QStaticText* m_pGlyph = nullptr;
};

TEST_F(FitRunTest, CutRunKeepsWhatFitsBesideTheDots)
{
    std::vector<const QStaticText*> run = glyphs(10);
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
    EXPECT_EQ(run, before);

    std::vector<const QStaticText*> empty;
    EXPECT_EQ(fitStaticTextRun(empty, 40, m_engine.dots()), QSize(0, 0));
}

TEST_F(FitRunTest, NothingBesideTheDotsLeavesTheDotsAlone)
{
    std::vector<const QStaticText*> run = glyphs(3);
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
    EXPECT_EQ(engine.staticText(QStringLiteral("价"), equal), first);
    EXPECT_NE(engine.staticText(QStringLiteral("价"), large), first);
    EXPECT_EQ(first->text(), QStringLiteral("价"));
    EXPECT_EQ(first->textFormat(), Qt::PlainText);

    engine.prepareDots(small);
    ASSERT_EQ(engine.dots().size(), 3U);
    EXPECT_EQ(engine.dots()[1]->text(), QStringLiteral("."));
}

}  // namespace
}  // namespace norva::pylon::uicore
