#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <QSize>
#include <QStaticText>
#include <QString>
#include <QVector>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace norva::pylon::uicore {

// The glyphs of a prepared text in one raw font (a text may need several, a fallback font for a
// character the font lacks), placed as drawStaticText at (0, 0) places them.
struct CPreparedGlyphs
{
    QRawFont font;
    QGlyphRun::GlyphRunFlags flags;
    QVector<quint32> indexes;
    QVector<QPointF> positions;
};

// Prepared static texts by (text, font) for the table painters, which draw a cell text glyph by
// glyph, and three prepared dots. Entries live as long as the engine. GUI thread.
class CTextEngine
{
public:
    CTextEngine() = default;
    virtual ~CTextEngine() = default;

    CTextEngine(const CTextEngine&) = delete;
    CTextEngine& operator=(const CTextEngine&) = delete;

    // The same pointer for the same text and an equal font.
    QStaticText* staticText(const QString& text, const QFont& font);
    // The glyphs of a text prepared by staticText: a painter draws a row of such texts in one
    // drawGlyphRun per font, which costs a fraction of a drawStaticText per glyph. Null for any
    // other static text (the dots).
    const std::vector<CPreparedGlyphs>* glyphRuns(const QStaticText* text) const;
    // Three "." prepared in the font, in place of the earlier ones.
    void prepareDots(const QFont& font);
    const std::vector<QStaticText*>& dots() const { return m_dots; }

private:
    std::map<QString, std::map<QFont, QStaticText>> m_texts;
    std::unordered_map<const QStaticText*, std::vector<CPreparedGlyphs>> m_glyphs;
    std::vector<std::unique_ptr<QStaticText>> m_ownedDots;
    std::vector<QStaticText*> m_dots;
};

// Cuts a run of glyphs (null entries skipped) to the width limit: when it does not fit, the run
// becomes the glyphs that fit beside the dots, then the dots. Returns the size the run takes.
// Widths are summed in whole pixels.
QSize fitStaticTextRun(std::vector<const QStaticText*>& run, int limit, const std::vector<QStaticText*>& dots);

}  // namespace norva::pylon::uicore
