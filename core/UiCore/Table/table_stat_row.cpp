/*
 * Draws the totals row of a table as a panel with a single row and a caption cell lying over its
 * left end. The panel creates its columns through createColumn(), and each column asks the model
 * for its statistic text when it measures or paints, so no totals are stored here. The caption is
 * a sibling of the columns, so it is raised again after each change to them. Its geometry comes
 * from layoutTitle(), which runs on a resize or a new margin.
 */
#include "core/UiCore/Table/table_stat_row.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Widgets/simple_text.h"

namespace norva::pylon::uicore {

namespace {

// A null key is turned into an empty name before the lookup, so m_pRowKey may still be null when
// the row is painted.
const QColor& colorOf(const char* key)
{
    return CUIResMgr::getInstance()->color(QString::fromLatin1(key != nullptr ? key : ""));
}

}  // namespace

CBaseTableStatTitleWidget::CBaseTableStatTitleWidget(QWidget* parent) : CBaseWidget(parent)
{
    setObjectName(QStringLiteral("xub_basetablestattitlewidget"));
}

void CBaseTableStatTitleWidget::setBackgroundKey(const char* key)
{
    // Keeps the pointer, not a copy, so the string must outlive the widget, as a literal does.
    // setTextStyle() copies its keys instead.
    m_pBackgroundKey = key;
    update();
}

void CBaseTableStatTitleWidget::setTextStyle(const char* colorKey, const char* fontKey)
{
    m_strColorKey = QString::fromLatin1(colorKey != nullptr ? colorKey : "");
    m_strFontKey = QString::fromLatin1(fontKey != nullptr ? fontKey : "");
    update();
}

// Measures the same text in the same style that paintEvent() draws; layoutTitle() relies on the
// two matching.
QSize CBaseTableStatTitleWidget::minimumSizeHint() const
{
    return CSimpleText(tr("合计"), m_strColorKey, m_strFontKey).sizeHint(false);
}

void CBaseTableStatTitleWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), colorOf(m_pBackgroundKey));
    CSimpleText(tr("合计"), m_strColorKey, m_strFontKey)
        .draw(&painter, rect(), Qt::AlignCenter | Qt::TextSingleLine, false, false);
}

CBaseHpfStatColumn::CBaseHpfStatColumn(int tableId, int columnId, CBaseTableHeader* header, QWidget* parent)
    : CBaseHpfTablePanelColumn(tableId, columnId, header, parent)
{
}

// The row number is ignored because the statistic belongs to the whole column. Without a model the
// size is zero.
QSize CBaseHpfStatColumn::cellSizeHint(int row) const
{
    Q_UNUSED(row);
    if (model() == nullptr) {
        return {0, 0};
    }
    return QFontMetrics(columnFont()).size(0, model()->statisticText(columnId()));
}

int CBaseHpfStatColumn::contentWidth() const
{
    // With a delegate or without rows the base class decides the width. Otherwise it is the text
    // plus a margin on both sides: text 60 wide and margin 4 give 68.
    if (delegate() != nullptr || rowCount() <= 0) {
        return CBaseHpfTablePanelColumn::contentWidth();
    }
    return cellSizeHint(0).width() + 2 * fitMargin();
}

void CBaseHpfStatColumn::setTextStyle(const char* colorKey, const char* fontKey)
{
    applyTextStyle(colorKey, fontKey);
    update();
}

void CBaseHpfStatColumn::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // The background is filled before the model check, so a column without a model still covers
    // its area.
    painter.fillRect(rect(), colorOf(backgroundKey()));
    if (model() == nullptr) {
        return;
    }
    const int m = CUIResMgr::getInstance()->size(QStringLiteral("siz_table_column_x_min_margin"));
    painter.setPen(textColor() != nullptr ? *textColor() : colorOf("clr_default"));
    painter.setFont(columnFont());
    // Fetched once before the loop, since each row in the visible range shows the same text.
    const QString text = model()->statisticText(columnId());
    for (int i = firstVisibleRow(); i <= lastDataRow(); ++i) {
        // The text area is narrowed by the margin at both sides: a row 100 wide with margin 4
        // leaves 92.
        painter.drawText(rowRect(i).adjusted(m, 0, -m, 0), alignment(), text);
    }
}

CHpfTableStatWidget::CHpfTableStatWidget(int tableId, CBaseTableHeader* header, QWidget* parent)
    : CBaseHpfTablePanel(tableId, header, parent), m_pTitle(new CBaseTableStatTitleWidget(this))
{
    setRowCount(1);
}

void CHpfTableStatWidget::setBackgroundKeys(const char* rowKey, const char* titleKey)
{
    // Kept for this class's own paintEvent(), which fills the row itself. Like the caption's key
    // it is only a pointer, so the string has to stay alive.
    m_pRowKey = rowKey;
    CBaseHpfTablePanel::setBackgroundKeys(rowKey, nullptr);
    m_pTitle->setBackgroundKey(titleKey);
    update();
}

void CHpfTableStatWidget::setRowHeight(int pixels)
{
    CBaseHpfTablePanel::setRowHeight(pixels);
    // The grid line is drawn as a border above and below, so the height is the row plus two lines:
    // 20 + 2 * 1 = 22. The row height is read back after the base class has set it.
    resize(width(), rowHeight() + 2 * gridWidth());
}

void CHpfTableStatWidget::clearColumns()
{
    CBaseHpfTablePanel::clearColumns();
    m_pTitle->raise();
}

void CHpfTableStatWidget::setColumnCount(int n)
{
    CBaseHpfTablePanel::setColumnCount(n);
    m_pTitle->raise();
}

// Qt places a new child above its siblings, and createColumn() makes the column a child of this
// panel. Without the raise the new column would cover the caption.
void CHpfTableStatWidget::addColumn(int columnId)
{
    CBaseHpfTablePanel::addColumn(columnId);
    m_pTitle->raise();
}

void CHpfTableStatWidget::removeColumn(int position)
{
    CBaseHpfTablePanel::removeColumn(position);
    m_pTitle->raise();
}

void CHpfTableStatWidget::setColumnLocked(int position, bool locked)
{
    CBaseHpfTablePanel::setColumnLocked(position, locked);
    m_pTitle->raise();
}

void CHpfTableStatWidget::setScrollOffsets(int horizontalOffset, int visibleWidth, int verticalOffset)
{
    Q_UNUSED(visibleWidth);
    Q_UNUSED(verticalOffset);
    // Only the sideways offset is passed on; the zero vertical offset keeps the single row in
    // place while the body scrolls.
    CBaseHpfTablePanel::setScrollOffsets(horizontalOffset, 0, 0);
}

IBaseTablePanelColumn* CHpfTableStatWidget::createColumn(int columnId)
{
    auto* column = new CBaseHpfStatColumn(tableId(), columnId, header(), this);
    // Clears just the RowNumbers bit and leaves the other default options as they are.
    column->setTableOptions(TableOptions::kDefault & ~static_cast<unsigned int>(RowNumbers));
    column->addColumnKind(CBaseHpfTablePanelColumn::DataColumn);
    return column;
}

void CHpfTableStatWidget::setBorder(const char* colorKey, int width)
{
    IBaseTablePanel::setGridLine(colorKey, width, nullptr, nullptr);
    // The parameter hides the widget's width(), hence this->width(). The height follows the new
    // border: row height 20 and border 2 give 24.
    resize(this->width(), rowHeight() + 2 * width);
}

void CHpfTableStatWidget::setTitleStyle(const char* colorKey, const char* fontKey)
{
    // Changes the caption's look but not its geometry; the width is worked out in layoutTitle().
    m_pTitle->setTextStyle(colorKey, fontKey);
}

void CHpfTableStatWidget::setTitleMargin(int pixels)
{
    m_nTitleMargin = pixels;
    layoutTitle();
}

// Places the caption inside the border, as wide as its text plus two margins but never wider than
// the inner width. With border 1, panel 300 by 22, text 40 and margin 10, it becomes 60 by 20 at
// (1, 1).
void CHpfTableStatWidget::layoutTitle()
{
    const int g = gridWidth();
    const QSize hint = m_pTitle->minimumSizeHint();
    m_pTitle->setGeometry(g, g, std::min(width() - 2 * g, hint.width() + 2 * m_nTitleMargin), height() - 2 * g);
    m_pTitle->raise();
}

void CHpfTableStatWidget::paintEvent(QPaintEvent* event)
{
    CBaseHpfTablePanel::paintEvent(event);
    QPainter painter(this);
    // Half the grid width is an integer division, so a line of 1 adds nothing. With offset 20 the
    // start is -20, and the fill moves left with the columns.
    const int start = gridWidth() / 2 - horizontalOffset();
    // Right to left, the same start is measured from the right edge: width 500, content 300 and
    // start -20 give x = 500 + 20 - 300 = 220.
    const int x = (tableOptions() & RightToLeft) != 0 ? width() - start - headerContentWidth() : start;
    painter.fillRect(QRect(x, 0, headerContentWidth(), height()), colorOf(m_pRowKey));
}

void CHpfTableStatWidget::resizeEvent(QResizeEvent* event)
{
    CBaseHpfTablePanel::resizeEvent(event);
    layoutTitle();
}

void CHpfTableStatWidget::mousePressEvent(QMouseEvent* event)
{
    // No selection and no sorting here: only the base widget's handling.
    CBaseWidget::mousePressEvent(event);
}

}  // namespace norva::pylon::uicore
