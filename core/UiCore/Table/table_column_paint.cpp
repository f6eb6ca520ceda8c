// The paint path of a table column: the hot path of every live table. Only the visible row slots
// are visited, every cell read is one short shared-lock call of the model, and texts are drawn
// from the text engine's prepared per-character static texts: nothing is measured or laid out.
#include <QPainter>
#include <QStaticText>

#include <algorithm>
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

bool bothSet(const QString& first, const QString& second)
{
    return !first.trimmed().isEmpty() && !second.trimmed().isEmpty();
}

}  // namespace

void CBaseHpfTablePanelColumn::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    const bool reporting = columnId() == 0 && isActive() && m_pModel != nullptr;
    if (reporting) {
        m_pModel->clearPaintedRows();
    }
    const bool emptyRowGrid = (tableOptions() & EmptyRowGrid) != 0;
    const int last = lastDataRow();
    for (int i = firstVisibleRow(); i <= lastPaintedRow(); ++i) {
        const QRect rect = rowRect(i);
        const bool selected = isRowSelected(i);
        const char* selectionKey = nullptr;
        const char* selectionTextKey = nullptr;
        if (selected && !underlineMode()) {
            selectionKey = isFocused() ? focusedSelectionKey() : unfocusedSelectionKey();
            selectionTextKey = isFocused() ? selectionUnderlineKey() : nullptr;
        }
        if (i < m_nRowCount || emptyRowGrid) {
            if (reporting) {
                m_pModel->markRowPainted(i);
                m_pModel->setRowPaintTime(i, utils::GetTickCountMs());
            }
            paintCell(painter, rect, i, selectionKey, selectionTextKey, last);
        }
        if (selected && underlineMode()) {
            painter.save();
            const char* key = selectionUnderlineKey() != nullptr ? selectionUnderlineKey() : "clr_default";
            painter.setPen(linePen(colorOf(key)));
            painter.drawLine(rect.left(), rect.bottom() - 1, rect.right(), rect.bottom() - 1);
            painter.restore();
        }
        if (delegate() != nullptr && m_pModel != nullptr) {
            if (const HpfRowPtr row = m_pModel->rowAt(i)) {
                delegate()->paint(row->key(), rect, &painter, selected);
            }
        }
    }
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
    const QPen previous = painter.pen();
    painter.setPen(linePen(colorOf(borderKey)));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setPen(previous);
}

void CBaseHpfTablePanelColumn::paintCell(QPainter& painter, const QRect& rect, int row, const char* selectionKey,
                                         const char* selectionTextKey, int lastRow)
{
    const bool isLastDataRow = row == lastRow;
    const unsigned int options = tableOptions();
    const bool modelBackground = (options & ModelRowBackground) != 0;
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
        m_pModel->cellStyle(columnId(), row, flashFill, flashBorder);
        if (bothSet(flashFill, flashBorder)) {
            paintFlash(painter, rect, flashFill, flashBorder);
            fill = colorOf(flashFill);
        } else if (const QColor* c = m_pModel->rowBackground(row)) {
            fill = *c;
            painter.fillRect(rect, fill);
        }
    }
    // A row that just changed keeps its rise or fall flash while hovered or selected.
    if (highlighted && m_pModel != nullptr && !modelBackground) {
        m_pModel->cellStyle(columnId(), row, flashFill, flashBorder);
        if (bothSet(flashFill, flashBorder)) {
            paintFlash(painter, rect, flashFill, flashBorder);
            fill = colorOf(flashFill);
        }
    }

    if (row <= std::max(lastRow, 0)) {
        const QRect content(rect.x() + cellMarginLeft(), rect.y() + cellMarginTop(),
                            rect.width() - cellMarginLeft() - cellMarginRight(),
                            rect.height() - cellMarginTop() - cellMarginBottom());
        drawText(painter, content, row, selectionTextKey);
    }

    if (gridLineKey() != nullptr) {
        const QPen previous = painter.pen();
        painter.setPen(linePen(colorOf(gridLineKey())));
        if (!isLastDataRow || (options & RowLines) != 0) {
            painter.drawLine(rect.left(), rect.bottom() + 1, rect.right() + 1, rect.bottom() + 1);
        }
        if ((options & ColumnLines) != 0) {
            QColor lineColor = fill;
            if (row == hoverRow()) {
                lineColor = colorOf("clr_table_hover_background");
            } else if (isRowSelected(row)) {
                lineColor = focusedSelectionKey() != nullptr ? colorOf(focusedSelectionKey()) : QColor();
            }
            painter.setPen(linePen(lineColor));
        }
        painter.drawLine(rect.right() + 1, rect.top(), rect.right() + 1, rect.bottom());
        if ((m_nColumnKind & NumberColumn) != 0) {
            painter.drawLine(rect.left() - 1, rect.top(), rect.left() - 1, rect.bottom() + 1);
        }
        painter.setPen(previous);
    }
    if ((options & CellBorder) != 0) {
        const QPen previous = painter.pen();
        painter.setPen(linePen(gridLineKey() != nullptr ? colorOf(gridLineKey()) : QColor()));
        painter.drawLine(rect.left() - 1, rect.top(), rect.left() - 1, rect.bottom() + 1);
        painter.drawLine(rect.left() - 1, rect.bottom() + 1, rect.right() + 1, rect.bottom() + 1);
        painter.setPen(previous);
    }
}

void CBaseHpfTablePanelColumn::drawText(QPainter& painter, const QRect& contentRect, int row,
                                        const char* selectionTextKey)
{
    CUIResMgr* skin = CUIResMgr::getInstance();
    const int m = skin->size(QStringLiteral("siz_table_column_x_min_margin"));
    const QRect r = contentRect.adjusted(m, 0, -m, 0);
    if ((m_nColumnKind & NumberColumn) != 0) {
        if (row == INT_MAX || m_nRowCount == 0) {
            return;
        }
        if (selectionTextKey != nullptr) {
            painter.setPen(colorOf(selectionTextKey));
        } else {
            painter.setPen(m_pTextColor != nullptr ? *m_pTextColor : colorOf("clr_default"));
        }
        painter.setFont(columnFont());
        painter.drawText(r, m_nAlignment, QString::number(row + 1));
        return;
    }
    if (m_pModel == nullptr) {
        return;
    }
    painter.setPen(selectionTextKey != nullptr ? colorOf(selectionTextKey) : m_pModel->cellTextColor(row, columnId()));
    const QFont& font = columnFont();
    const QString text = m_pModel->cellText(row, columnId());
    if (text.isEmpty()) {
        return;
    }
    std::vector<const QStaticText*> run;
    run.reserve(static_cast<std::size_t>(text.size()));
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character: its halves alone have no glyph.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        run.push_back(skin->staticText(text.mid(i, length), font));
        i += length - 1;
    }
    const QSize size = fitStaticTextRun(run, r.width(), skin->ellipsisDots());
    const QPoint origin = alignedRunOrigin(r, size, m_nAlignment);
    painter.setFont(font);
    int x = origin.x();
    for (const QStaticText* glyph : run) {
        painter.drawStaticText(x, origin.y(), *glyph);
        x = static_cast<int>(x + glyph->size().width());
    }
}

}  // namespace norva::pylon::uicore
