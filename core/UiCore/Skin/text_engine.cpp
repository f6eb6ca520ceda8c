/*
 * Caches prepared static texts per text and font together with their glyph runs, and cuts a run of
 * such texts to a width. staticText fills both caches on the first request for a pair; glyphRuns
 * only looks up what staticText stored there. prepareDots keeps three dots apart from those
 * caches, and fitStaticTextRun puts the dots it is given behind a run that is too wide.
 */
#include "core/UiCore/Skin/text_engine.h"

#include <QTextLayout>
#include <QTransform>

#include <algorithm>

namespace norva::pylon::uicore {

namespace {

void prepare(QStaticText& staticText, const QString& text, const QFont& font)
{
    staticText.setText(text);
    staticText.setTextFormat(Qt::PlainText);
    staticText.setPerformanceHint(QStaticText::AggressiveCaching);
    // Comes last, since the layout computed here depends on the text, format and hint set above.
    staticText.prepare(QTransform(), font);
}

int widthOf(const QStaticText* text)
{
    return static_cast<int>(text->size().width());
}

int heightOf(const QStaticText* text)
{
    return static_cast<int>(text->size().height());
}

}  // namespace

QStaticText* CTextEngine::staticText(const QString& text, const QFont& font)
{
    auto& byFont = m_texts[text];
    auto it = byFont.find(font);
    if (it == byFont.end()) {
        // The entry goes into the map before it is prepared, because its address is both the key
        // in m_glyphs and the pointer handed out. Nodes of a std::map do not move, so that address
        // holds while other texts are added.
        it = byFont.emplace(font, QStaticText()).first;
        prepare(it->second, text, font);
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        std::vector<CPreparedGlyphs>& glyphs = m_glyphs[&it->second];
        for (const QGlyphRun& run : layout.glyphRuns()) {
            glyphs.push_back({run.rawFont(), run.flags(), run.glyphIndexes(), run.positions()});
        }
    }
    return &it->second;
}

const std::vector<CPreparedGlyphs>* CTextEngine::glyphRuns(const QStaticText* text) const
{
    const auto found = m_glyphs.find(text);
    return found != m_glyphs.end() ? &found->second : nullptr;
}

void CTextEngine::prepareDots(const QFont& font)
{
    // A second theme load replaces the dots; the old ones stay owned for painters that kept them.
    m_dots.clear();
    for (int i = 0; i < 3; ++i) {
        auto dot = std::make_unique<QStaticText>();
        prepare(*dot, QStringLiteral("."), font);
        m_dots.push_back(dot.get());
        m_ownedDots.push_back(std::move(dot));
    }
}

QSize fitStaticTextRun(std::vector<const QStaticText*>& run, int limit, const std::vector<QStaticText*>& dots)
{
    if (run.empty()) {
        return {0, 0};
    }
    int dotsWidth = 0;
    int dotsHeight = 0;
    for (const QStaticText* dot : dots) {
        dotsWidth = static_cast<int>(dotsWidth + dot->size().width());
        dotsHeight = std::max(dotsHeight, heightOf(dot));
    }
    int total = 0;
    int height = 0;
    int keptWidth = 0;
    int keptHeight = 0;
    // What is kept is always the leading glyphs (total only grows): counted, and copied only when
    // the run is cut, which most cells are not.
    std::size_t keptCount = 0;
    bool cut = false;
    for (const QStaticText* glyph : run) {
        if (glyph == nullptr) {
            continue;
        }
        height = std::max(height, heightOf(glyph));
        total = static_cast<int>(total + glyph->size().width());
        if (total > limit) {
            cut = true;
            break;
        }
        // The comparison is strict, so glyphs and dots together stay below the limit. With 10
        // pixel glyphs, 9 pixels of dots and a limit of 40, three glyphs are kept (9 + 30 = 39);
        // the fourth still fits without dots, the fifth makes the total 50 and cuts the run.
        if (dotsWidth + total < limit) {
            ++keptCount;
            keptWidth = dotsWidth + total;
            keptHeight = std::max(height, dotsHeight);
        }
    }
    if (keptWidth == 0 && run.front() != nullptr) {
        keptWidth = widthOf(run.front());
        keptHeight = heightOf(run.front());
    }
    // A run that fits is left as it came, null entries included; only a cut run is rebuilt without
    // them.
    if (!cut) {
        return {total, height};
    }
    std::vector<const QStaticText*> kept;
    for (const QStaticText* glyph : run) {
        if (kept.size() == keptCount) {
            break;
        }
        if (glyph != nullptr) {
            kept.push_back(glyph);
        }
    }
    kept.insert(kept.end(), dots.begin(), dots.end());
    run = std::move(kept);
    return {keptWidth, keptHeight};
}

}  // namespace norva::pylon::uicore
