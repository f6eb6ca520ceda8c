// The paint path of a table column: the hot path of every live table. Only the visible row slots
// are visited; the rows of those slots are taken from the model under one short shared lock per
// paint (so a heavy feed can neither starve a frame nor be held up by one) and their cells are
// read from the row objects; texts are drawn from the text engine's prepared per-character static
// texts, the glyphs of one cell in one call: nothing is measured or laid out. Grid lines are filled
// rectangles: the stroker costs more than the rest of a cell.
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <QStaticText>

#include <algorithm>
#include <array>
#include <vector>

#include "common/utils/time_utils.h"
#include "core/UiCore/Skin/text_engine.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/column_delegates.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

namespace {

const QColor& colorOf(const char* key)
{
    return CUIResMgr::getInstance()->color(QString::fromLatin1(key));
}

const QColor& colorOf(const QString& key)
{
    return CUIResMgr::getInstance()->color(key);
}

QPen linePen(const QColor& color, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(QBrush(color), 1, style, Qt::SquareCap, Qt::MiterJoin);
}

// The pixels of a one-pixel line from (x1, y) to (x2, y) or from (x, y1) to (x, y2), ends included.
void horizontalLine(QPainter& painter, int x1, int x2, int y, const QColor& color)
{
    painter.fillRect(QRect(QPoint(x1, y), QPoint(x2, y)), color);
}

void verticalLine(QPainter& painter, int x, int y1, int y2, const QColor& color)
{
    painter.fillRect(QRect(QPoint(x, y1), QPoint(x, y2)), color);
}

bool bothSet(const QString& first, const QString& second)
{
    return !first.trimmed().isEmpty() && !second.trimmed().isEmpty();
}

}  // namespace

// What one paint reads once instead of per cell.
struct CBaseHpfTablePanelColumn::PaintFrame
{
    int firstRow = 0;
    const std::vector<HpfRowPtr>* rows = nullptr;
    bool hasGrid = false;
    QColor gridColor;
    const QFont* font = nullptr;
    bool fontSet = false;
    // The text pen, set only when its colour changes.
    bool penSet = false;
    QColor penColor;
    // Static texts of the ASCII characters met in this paint.
    std::array<const QStaticText*, 128> ascii{};
    // The glyphs of one cell gathered for one drawGlyphRun per raw font and decoration.
    QRawFont runFont;
    QGlyphRun::GlyphRunFlags runFlags;
    QVector<quint32> runIndexes;
    QVector<QPointF> runPositions;

    void drawGathered(QPainter& painter)
    {
        if (runIndexes.isEmpty()) {
            return;
        }
        QGlyphRun run;
        run.setRawFont(runFont);
        run.setFlags(runFlags);
        run.setGlyphIndexes(runIndexes);
        run.setPositions(runPositions);
        painter.drawGlyphRun(QPointF(0, 0), run);
        runIndexes.resize(0);
        runPositions.resize(0);
    }

    void setTextPen(QPainter& painter, const QColor& color)
    {
        if (!penSet || color != penColor) {
            painter.setPen(color);
            penColor = color;
            penSet = true;
        }
    }

    const IBaseHpfTableData* row(int viewIndex) const
    {
        const int at = viewIndex - firstRow;
        return at >= 0 && at < static_cast<int>(rows->size()) ? (*rows)[static_cast<size_t>(at)].get() : nullptr;
    }
};

void CBaseHpfTablePanelColumn::paintEvent(QPaintEvent* event)
{
    // Rows outside the region (a paint of the changed rows alone) are left as drawn; they are on
    // screen all the same.
    const QRegion& region = event->region();
    const bool whole = region.rectCount() == 1 && region.boundingRect().contains(rect());
    QPainter painter(this);
    const bool reporting = columnId() == 0 && isActive() && m_pModel != nullptr;
    if (reporting) {
        m_pModel->clearPaintedRows();
    }
    const bool emptyRowGrid = (tableOptions() & EmptyRowGrid) != 0;
    // Nothing in a paint changes the row geometry: it is worked out once.
    const RowGeometry rows = geometry();
    const int last = rows.lastDataRow();
    PaintFrame frame;
    frame.firstRow = rows.firstVisibleRow();
    frame.rows = &m_paintRows;
    frame.font = &columnFont();
    if (m_pModel != nullptr) {
        m_pModel->copyViewRows(frame.firstRow, rows.lastPaintedRow() - frame.firstRow + 1, m_paintRows);
    } else {
        m_paintRows.clear();
    }
    frame.hasGrid = gridLineKey() != nullptr;
    if (frame.hasGrid) {
        frame.gridColor = colorOf(gridLineKey());
    }
    for (int i = frame.firstRow; i <= rows.lastPaintedRow(); ++i) {
        const QRect rect = rows.rowRect(i, width());
        const bool selected = isRowSelected(i);
        const char* selectionKey = nullptr;
        const char* selectionTextKey = nullptr;
        if (selected && !underlineMode()) {
            selectionKey = isFocused() ? focusedSelectionKey() : unfocusedSelectionKey();
            selectionTextKey = isFocused() ? selectionUnderlineKey() : nullptr;
        }
        if (reporting && (i < m_nRowCount || emptyRowGrid)) {
            m_pModel->markRowPainted(i);
            m_pModel->setRowPaintTime(i, utils::GetTickCountMs());
        }
        if (!whole) {
            const QRect band(0, rows.rowTop(i), width(), rows.pitch());
            if (!region.intersects(band)) {
                continue;
            }
            // One rectangle for the clip: under a clip of several, every fill and glyph goes the
            // raster engine's slow clipped way, which cost more than drawing the whole column.
            painter.setClipRect(band);
        }
        if (i < m_nRowCount || emptyRowGrid) {
            paintCell(painter, frame, rect, i, selectionKey, selectionTextKey, last);
        }
        if (selected && underlineMode()) {
            painter.save();
            const char* key = selectionUnderlineKey() != nullptr ? selectionUnderlineKey() : "clr_default";
            painter.setPen(linePen(colorOf(key)));
            painter.drawLine(rect.left(), rect.bottom() - 1, rect.right(), rect.bottom() - 1);
            painter.restore();
        }
        if (delegate() != nullptr && m_pModel != nullptr) {
            if (const IBaseHpfTableData* row = frame.row(i)) {
                delegate()->paint(row->key(), rect, &painter, selected);
                frame.fontSet = false;
                frame.penSet = false;
            }
        }
    }
    if (!whole) {
        painter.setClipping(false);
    }
    // The rows go with the paint: a removed row is not kept alive until the next one.
    m_paintRows.clear();
    if (reporting) {
        deliverMsg(msg::MsgActiveColumnPainted, 0, 0, QString(), nullptr);
    }
    if (m_bDragging) {
        painter.save();
        const char* key = selectionUnderlineKey() != nullptr ? selectionUnderlineKey() : "clr_default";
        painter.setPen(linePen(colorOf(key), Qt::DashLine));
        const QRect r = hitRowRect(m_nDropRow);
        painter.drawLine(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1);
        painter.restore();
    }
}

void CBaseHpfTablePanelColumn::paintFlash(QPainter& painter, const QRect& rect, const QString& fillKey,
                                          const QString& borderKey)
{
    painter.fillRect(rect, colorOf(fillKey));
    // The outline of rect, one pixel wide.
    const QColor& border = colorOf(borderKey);
    horizontalLine(painter, rect.left(), rect.right(), rect.top(), border);
    horizontalLine(painter, rect.left(), rect.right(), rect.bottom(), border);
    verticalLine(painter, rect.left(), rect.top(), rect.bottom(), border);
    verticalLine(painter, rect.right(), rect.top(), rect.bottom(), border);
}

void CBaseHpfTablePanelColumn::paintCell(QPainter& painter, PaintFrame& frame, const QRect& rect, int row,
                                         const char* selectionKey, const char* selectionTextKey, int lastRow)
{
    const bool isLastDataRow = row == lastRow;
    const unsigned int options = tableOptions();
    const bool modelBackground = (options & ModelRowBackground) != 0;
    const IBaseHpfTableData* data = frame.row(row);
    QColor fill;
    bool highlighted = false;
    QString flashFill;
    QString flashBorder;
    if (row == hoverRow()) {
        painter.fillRect(rect, colorOf("clr_table_hover_background"));
        highlighted = true;
    } else if (selectionKey != nullptr) {
        fill = colorOf(selectionKey);
        painter.fillRect(rect, fill);
        highlighted = true;
    } else if (m_pModel == nullptr) {
        if (m_pBackgroundColor != nullptr) {
            fill = *m_pBackgroundColor;
            painter.fillRect(rect, fill);
        }
    } else if (modelBackground) {
        if (const QColor* c = m_pModel->rowBackground(row)) {
            fill = *c;
            painter.fillRect(rect, fill);
        }
    } else {
        if (data != nullptr) {
            data->cellStyle(columnId(), row, flashFill, flashBorder);
        }
        if (bothSet(flashFill, flashBorder)) {
            paintFlash(painter, rect, flashFill, flashBorder);
            fill = colorOf(flashFill);
        } else if (const QColor* c = m_pModel->rowBackground(row)) {
            fill = *c;
            painter.fillRect(rect, fill);
        }
    }
    // A row that just changed keeps its rise or fall flash while hovered or selected.
    if (highlighted && data != nullptr && !modelBackground) {
        data->cellStyle(columnId(), row, flashFill, flashBorder);
        if (bothSet(flashFill, flashBorder)) {
            paintFlash(painter, rect, flashFill, flashBorder);
            fill = colorOf(flashFill);
        }
    }

    if (row <= std::max(lastRow, 0)) {
        drawText(painter, frame, textRect(rect), row, selectionTextKey);
    }

    if (frame.hasGrid) {
        if (!isLastDataRow || (options & RowLines) != 0) {
            horizontalLine(painter, rect.left(), rect.right() + 1, rect.bottom() + 1, frame.gridColor);
        }
        QColor lineColor = frame.gridColor;
        if ((options & ColumnLines) != 0) {
            lineColor = fill;
            if (row == hoverRow()) {
                lineColor = colorOf("clr_table_hover_background");
            } else if (isRowSelected(row)) {
                lineColor = focusedSelectionKey() != nullptr ? colorOf(focusedSelectionKey()) : QColor();
            }
        }
        verticalLine(painter, rect.right() + 1, rect.top(), rect.bottom(), lineColor);
        if ((m_nColumnKind & NumberColumn) != 0) {
            verticalLine(painter, rect.left() - 1, rect.top(), rect.bottom() + 1, lineColor);
        }
    }
    if ((options & CellBorder) != 0) {
        const QColor borderColor = frame.hasGrid ? frame.gridColor : QColor();
        verticalLine(painter, rect.left() - 1, rect.top(), rect.bottom() + 1, borderColor);
        horizontalLine(painter, rect.left() - 1, rect.right() + 1, rect.bottom() + 1, borderColor);
    }
}

QRect CBaseHpfTablePanelColumn::textRect(const QRect& cell) const
{
    const int left = std::max(cell.x(), shownLeft()) + cellMarginLeft();
    const int right = std::min(cell.x() + cell.width(), shownRight()) - cellMarginRight();
    return QRect(left, cell.y() + cellMarginTop(), std::max(right - left, 0),
                 cell.height() - cellMarginTop() - cellMarginBottom());
}

void CBaseHpfTablePanelColumn::textRun(const QString& text, const QFont& font,
                                       std::array<const QStaticText*, 128>& ascii,
                                       std::vector<const QStaticText*>& run, std::vector<int>* lengths)
{
    CUIResMgr* skin = CUIResMgr::getInstance();
    run.reserve(static_cast<std::size_t>(text.size()));
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < ascii.size()) {
            const QStaticText*& glyph = ascii[c.unicode()];
            if (glyph == nullptr) {
                glyph = skin->staticText(QString(c), font);
            }
            run.push_back(glyph);
            if (lengths != nullptr) {
                lengths->push_back(1);
            }
            continue;
        }
        // A surrogate pair is one character: its halves alone have no glyph.
        const int length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        run.push_back(skin->staticText(text.mid(i, length), font));
        if (lengths != nullptr) {
            lengths->push_back(length);
        }
        i += length - 1;
    }
}

int CBaseHpfTablePanelColumn::paintedWidth(const QString& text, const QFont& font)
{
    std::array<const QStaticText*, 128> ascii{};
    std::vector<const QStaticText*> run;
    textRun(text, font, ascii, run, nullptr);
    int width = 0;
    for (const QStaticText* glyph : run) {
        width = static_cast<int>(width + glyph->size().width());
    }
    return width;
}

QString CBaseHpfTablePanelColumn::shownText(int row) const
{
    const QString text = cellText(row);
    if ((m_nColumnKind & NumberColumn) != 0 || text.isEmpty()) {
        return text;
    }
    std::array<const QStaticText*, 128> ascii{};
    std::vector<const QStaticText*> run;
    std::vector<int> lengths;
    textRun(text, columnFont(), ascii, run, &lengths);
    const std::vector<QStaticText*>& dots = CUIResMgr::getInstance()->ellipsisDots();
    fitStaticTextRun(run, textRect(rowRect(row)).width(), dots);
    // A cut run ends in the dots' own static texts, never in a '.' of the text.
    const bool cut = !dots.empty() && run.size() >= dots.size() && run.back() == dots.back();
    if (!cut) {
        return text;
    }
    const std::size_t kept = run.size() - dots.size();
    int characters = 0;
    for (std::size_t i = 0; i < kept && i < lengths.size(); ++i) {
        characters += lengths[i];
    }
    return text.left(characters) + QStringLiteral("...");
}

void CBaseHpfTablePanelColumn::drawText(QPainter& painter, PaintFrame& frame, const QRect& r, int row,
                                        const char* selectionTextKey)
{
    if ((m_nColumnKind & NumberColumn) != 0) {
        if (row == INT_MAX || m_nRowCount == 0) {
            return;
        }
        if (selectionTextKey != nullptr) {
            frame.setTextPen(painter, colorOf(selectionTextKey));
        } else {
            frame.setTextPen(painter, m_pTextColor != nullptr ? *m_pTextColor : colorOf("clr_default"));
        }
        if (!frame.fontSet) {
            painter.setFont(*frame.font);
            frame.fontSet = true;
        }
        painter.drawText(r, m_nAlignment, QString::number(row + 1));
        return;
    }
    if (m_pModel == nullptr) {
        return;
    }
    const IBaseHpfTableData* data = frame.row(row);
    if (selectionTextKey != nullptr) {
        frame.setTextPen(painter, colorOf(selectionTextKey));
    } else {
        frame.setTextPen(painter, data != nullptr ? data->textColor(columnId()) : colorOf("clr_default"));
    }
    if (data == nullptr) {
        return;
    }
    const QFont& font = *frame.font;
    const QString text = data->text(columnId());
    if (text.isEmpty()) {
        return;
    }
    CUIResMgr* skin = CUIResMgr::getInstance();
    std::vector<const QStaticText*> run;
    textRun(text, font, frame.ascii, run, nullptr);
    const QSize size = fitStaticTextRun(run, r.width(), skin->ellipsisDots());
    const QPoint origin = alignedRunOrigin(r, size, m_nAlignment);
    if (!frame.fontSet) {
        painter.setFont(font);
        frame.fontSet = true;
    }
    // Each glyph at the top left corner (x, origin.y()) as drawStaticText would put it; x stays a
    // whole number of pixels.
    // A decorated font draws glyph by glyph: a gathered run would draw one line under all of them.
    const bool gather = !font.underline() && !font.overline() && !font.strikeOut();
    int x = origin.x();
    for (const QStaticText* glyph : run) {
        const std::vector<CPreparedGlyphs>* parts = gather ? skin->glyphRuns(glyph) : nullptr;
        if (parts == nullptr) {
            frame.drawGathered(painter);
            painter.drawStaticText(x, origin.y(), *glyph);
        } else {
            for (const CPreparedGlyphs& part : *parts) {
                if (!(part.font == frame.runFont) || part.flags != frame.runFlags) {
                    frame.drawGathered(painter);
                    frame.runFont = part.font;
                    frame.runFlags = part.flags;
                }
                const QPointF at(x, origin.y());
                for (int k = 0; k < part.indexes.size(); ++k) {
                    frame.runIndexes.append(part.indexes[k]);
                    frame.runPositions.append(part.positions[k] + at);
                }
            }
        }
        x = static_cast<int>(x + glyph->size().width());
    }
    frame.drawGathered(painter);
}

}  // namespace norva::pylon::uicore
