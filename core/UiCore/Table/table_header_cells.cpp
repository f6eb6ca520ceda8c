/*
 * Builds and paints the cells of a table header, along with the small widgets that sit on them. A
 * cell is a push button whose outer size follows from its stored content size and border. Its
 * icon, arrow and lock/hide tool report to it by messages, which go on with the column id in w.
 * Cells request changes and the table's answer comes back through setters such as setLocked and
 * setFiltered. Presses and moves near a cell's side borders are ignored, so Qt hands them to the
 * parent, which resizes columns. The number and filler cells reuse all this with the column
 * features masked out of their options.
 */
#include "core/UiCore/Table/table_header_cells.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

namespace {

constexpr int kEdgeZone = 8;
// The number and filler cells never resize, move, filter or show tools (bits 4 to 10).
constexpr unsigned int kCellOnlyBits = 0x7F0;

}  // namespace

CBaseTableHeaderCellTipWidget::CBaseTableHeaderCellTipWidget(int columnId, QWidget* parent)
    : CBaseWidget(parent), CBgPainter("img_table_tool_widget"), m_nColumnId(columnId)
{
    setObjectName(QStringLiteral("xub_basetableheadercelltipwidget"));
    // The cell's minimumSizeHint() adds this width, so a larger icon makes fitted columns wider.
    setFixedSize(15, 19);
}

// Changes only the picture; whether the icon is shown is decided by the owning cell.
void CBaseTableHeaderCellTipWidget::setFiltered(bool filtered)
{
    m_bFiltered = filtered;
    setImage(filtered ? "img_table_tool_widget_filtered" : "img_table_tool_widget");
    update();
}

void CBaseTableHeaderCellTipWidget::mousePressEvent(QMouseEvent* event)
{
    CBaseWidget::mousePressEvent(event);
    // Of the 15 pixels, x 0 to 11 count as the icon; the last three, next to the cell's right
    // border, report nothing.
    if (event->button() == Qt::LeftButton && event->pos().x() < width() - 3 && isMouseUnclaimed()) {
        deliverMsg(msg::MsgFilterIconPressed, static_cast<std::uint32_t>(m_nColumnId), 0, QString(), nullptr);
    }
}

void CBaseTableHeaderCellTipWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    paint(&painter, rect());
}

CBaseTableHeaderCellToolWidget::CBaseTableHeaderCellToolWidget(int columnId, QWidget* parent)
    : CBaseWidget(parent), m_nColumnId(columnId)
{
    setObjectName(QStringLiteral("xub_basetableheadercelltoolwidget"));
    m_pLockButton = new CPushButton(QStringLiteral("img_column_header_lock"), 4, 1, this);
    m_pLockButton->move(0, 0);
    m_pLockButton->setToolTipText(tr("锁定列"));
    m_pHideButton = new CPushButton(QStringLiteral("img_column_header_hide"), 4, 0, this);
    m_pHideButton->move(m_pLockButton->width(), 0);
    m_pHideButton->setToolTipText(tr("隐藏列"));
    // The size is taken once from both buttons, so hiding one through the options neither shrinks
    // the tool nor moves the other button.
    setFixedSize(m_pLockButton->width() + m_pHideButton->width(),
                 std::max(m_pLockButton->height(), m_pHideButton->height()));
    setLocked(false);
}

// Picture and tooltip name the action a click will request, not the present state: a locked column
// shows "unlock". Hiding is disabled while the column is locked.
void CBaseTableHeaderCellToolWidget::setLocked(bool locked)
{
    m_bLocked = locked;
    m_pLockButton->setImage(locked ? QStringLiteral("img_column_header_unlock") : QStringLiteral("img_column_header_lock"),
                            4);
    m_pLockButton->setToolTipText(locked ? tr("解锁列") : tr("锁定列"));
    m_pHideButton->setEnabled(!locked);
}

void CBaseTableHeaderCellToolWidget::setTableOptions(unsigned int flags)
{
    m_nTableOptions = flags;
    m_pLockButton->setVisible((flags & ColumnLockButton) != 0);
    m_pHideButton->setVisible((flags & ColumnHideButton) != 0);
}

bool CBaseTableHeaderCellToolWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                              void* data)
{
    // data is taken as a sender only to compare addresses and is never dereferenced, because other
    // messages carry different things in it, such as the QRect of a filter request.
    auto* sender = static_cast<QObject*>(data);
    const bool fromButton = data != nullptr && (sender == m_pLockButton || sender == m_pHideButton);
    if (!fromButton) {
        return CBaseWidget::handleMsg(code, w, l, text, data);
    }
    if (code == msg::MsgCommand) {
        if (sender == m_pHideButton) {
            deliverMsg(msg::MsgHideColumn, static_cast<std::uint32_t>(m_nColumnId), 0, QString(), nullptr);
        } else {
            // l carries the wanted state, 1 to lock and 0 to unlock. m_bLocked stays as it is
            // until setLocked() is called.
            deliverMsg(msg::MsgLockColumn, static_cast<std::uint32_t>(m_nColumnId), m_bLocked ? 0 : 1, QString(),
                       nullptr);
        }
    }
    return true;
}

CBaseTableHeaderCell::CBaseTableHeaderCell(const QString& imageKey, int columnId, int x1, int x2, int y1, int y2,
                                           QWidget* parent)
    : CPushButton(imageKey, 4, columnId, x1, x2, y1, y2, parent)
{
    setCellImage(imageKey, x1, x2, y1, y2);
    // The icon must exist before a resize event arrives, since resizeEvent() uses it without a
    // null check, unlike the tool and the arrow.
    m_pFilterIcon = new CBaseTableHeaderCellTipWidget(columnId, this);
    m_pFilterIcon->hide();
    setFocusPolicy(Qt::NoFocus);
    resizeToContent();
}

CBaseTableHeaderCell::~CBaseTableHeaderCell() = default;

void CBaseTableHeaderCell::setTableOptions(unsigned int flags)
{
    // Kept as well as passed on, because tool() hands the stored flags to a tool created later.
    m_nTableOptions = flags;
    if (m_pTool != nullptr) {
        m_pTool->setTableOptions(flags);
    }
    m_pFilterIcon->setTableOptions(flags);
}

void CBaseTableHeaderCell::setTableOptionsMasked(unsigned int flags)
{
    // The qualified call bypasses the subclass versions, which call this method themselves and
    // would otherwise recurse. The header's default 0x584FFB is stored as 0x58480B.
    CBaseTableHeaderCell::setTableOptions(flags & ~kCellOnlyBits);
}

void CBaseTableHeaderCell::setCellVisible(bool visible)
{
    // Records the request itself; Qt's isVisible() would also be false whenever the parent is
    // hidden.
    m_bVisible = visible;
    if (visible) {
        showWithParent(this);
    } else {
        hide();
    }
}

// A filtered column keeps its icon when the mouse is elsewhere, as leaveEvent() spares it.
// Clearing the filter hides the icon at once, even under the mouse, until the next enter.
void CBaseTableHeaderCell::setFiltered(bool filtered)
{
    m_bFiltered = filtered;
    update();
    m_pFilterIcon->setFiltered(filtered);
    m_pFilterIcon->setVisible(filtered);
}

void CBaseTableHeaderCell::setArrow(bool alwaysShown, bool pressRequestsMenu)
{
    m_bArrowAlwaysShown = alwaysShown;
    m_bPressRequestsMenu = pressRequestsMenu;
    m_bHasArrow = true;
    if (m_pArrow == nullptr) {
        m_pArrow = new CPushButton(QStringLiteral("icon_arrow"), 1, columnId(), this);
        m_pArrow->setFixedSize(6, 4);
        // Same formula as in resizeEvent(): in a cell of 100 by 24 the arrow goes to x 95, y 10.
        // Change both together.
        m_pArrow->move(width() - 6 + 1, (height() - 4) / 2);
        m_pArrow->setVisible(alwaysShown);
    }
}

// The content size excludes the border, so content of 100 by 24 with a border of 1 gives a widget
// of 102 by 26. Setters of content size and border end here to keep the two in step.
void CBaseTableHeaderCell::resizeToContent()
{
    resize(m_nContentWidth + 2 * m_nBorderWidth, m_nContentHeight + 2 * m_nBorderWidth);
}

void CBaseTableHeaderCell::setContentWidth(int width)
{
    m_nContentWidth = width;
    resizeToContent();
}

void CBaseTableHeaderCell::setContentHeight(int height)
{
    m_nContentHeight = height;
    resizeToContent();
}

void CBaseTableHeaderCell::setBorder(const char* colorKey, int width)
{
    // Only the pointer is kept and paintEvent() reads it later, so the string must outlive its use
    // by the cell.
    m_pBorderKey = colorKey;
    m_nBorderWidth = width;
    resizeToContent();
    update();
}

// Creates the tool on first use, hidden, and replays the options and lock state the cell has
// gathered so far. Showing it is up to the caller; leaveEvent() hides it again.
CBaseTableHeaderCellToolWidget* CBaseTableHeaderCell::tool()
{
    if (m_pTool == nullptr) {
        m_pTool = new CBaseTableHeaderCellToolWidget(columnId(), this);
        m_pTool->hide();
        m_pTool->setTableOptions(m_nTableOptions);
        m_pTool->setLocked(m_bLocked);
        m_pTool->move(width() - m_pTool->width(), 0);
    }
    return m_pTool;
}

void CBaseTableHeaderCell::setLocked(bool locked)
{
    m_bLocked = locked;
    if (m_pTool != nullptr) {
        m_pTool->setLocked(locked);
    }
    // Stacking order makes scrolling cells pass beneath the locked ones: a locked cell goes above
    // its siblings, an unlocked one below them.
    if (locked) {
        raise();
    } else {
        lower();
    }
}

bool CBaseTableHeaderCell::isLocked() const
{
    return m_bLocked;
}

// The picture goes to the button base and to m_pCellImage, the one paintEvent() draws inside the
// border. Key and cuts are remembered so that updateSkin() can rebuild it.
void CBaseTableHeaderCell::setCellImage(const QString& key, int x1, int x2, int y1, int y2)
{
    m_strImageKey = key;
    m_cuts[0] = x1;
    m_cuts[1] = x2;
    m_cuts[2] = y1;
    m_cuts[3] = y2;
    setGridImage(key, x1, x2, y1, y2, 4);
    m_pCellImage = std::make_unique<CNStateJiuGongImage>(true, key, 4, x1, x2, y1, y2);
}

// A null key leaves that part of the style unchanged. The font key is kept as a pointer, so its
// string must stay alive.
void CBaseTableHeaderCell::setTextStyle(const char* colorKey, const char* fontKey)
{
    if (colorKey != nullptr) {
        setTextColorKeys(colorKey, colorKey, colorKey, colorKey);
    }
    if (fontKey != nullptr) {
        m_pFontKey = fontKey;
        setFontKey(fontKey);
    }
}

void CBaseTableHeaderCell::setFontPixelSize(int pixels)
{
    CUIResMgr* skin = CUIResMgr::getInstance();
    QFont font = skin->font(QString::fromLatin1(m_pFontKey));
    font.setPixelSize(pixels);
    skin->registerFont(font);
    // m_pFontKey may already point into this storage from an earlier call, so the old font has to
    // be read before the assignment replaces the bytes. The member keeps the new key alive for as
    // long as m_pFontKey refers to it.
    m_fontKeyStorage = skin->fontKey(font).toLatin1();
    m_pFontKey = m_fontKeyStorage.constData();
    setFontKey(m_pFontKey);
}

void CBaseTableHeaderCell::setSortIcon(const QString& key)
{
    m_strSortIcon = key;
    if (key.isEmpty()) {
        clearIcon();
    } else {
        setIcon(key, 0, 4, 4);
    }
}

QSize CBaseTableHeaderCell::minimumSizeHint() const
{
    QSize hint = CPushButton::minimumSizeHint();
    // Room is reserved even while the icon is hidden, so that a column fitted to its title does
    // not need to grow on hover. A hint of 80 becomes 95.
    if (m_bFilterable && (m_nTableOptions & FilterIcon) != 0) {
        hint.setWidth(hint.width() + m_pFilterIcon->width());
    }
    return hint;
}

// Measures with a local copy of the font, so trying another pixel size leaves the cell unchanged.
// Zero or less means the cell's own size.
int CBaseTableHeaderCell::titleWidth(int pixelSize) const
{
    QFont font = CUIResMgr::getInstance()->font(QString::fromLatin1(fontKey()));
    if (pixelSize > 0) {
        font.setPixelSize(pixelSize);
    }
    return text().isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(text());
}

bool CBaseTableHeaderCell::titleClipped() const
{
    // A title exactly as wide as the text area counts as fitting. The part covered by locked cells
    // is not considered here.
    return titleWidth() > textArea().width();
}

void CBaseTableHeaderCell::updateSkin()
{
    CPushButton::updateSkin();
    // m_pCellImage belongs to this class, so it is rebuilt here from the stored key and cuts.
    m_pCellImage = std::make_unique<CNStateJiuGongImage>(true, m_strImageKey, 4, m_cuts[0], m_cuts[1], m_cuts[2],
                                                         m_cuts[3]);
}

// Presses are consumed whether or not they come from the arrow, and filter presses even when the
// option is off; other codes go to the button base.
bool CBaseTableHeaderCell::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case msg::MsgButtonPress:
        if (m_bHasArrow && m_pArrow != nullptr && data == static_cast<QObject*>(m_pArrow)) {
            deliverMsg(msg::MsgHeaderArrow, static_cast<std::uint32_t>(columnId()), 0, QString(), nullptr);
        }
        return true;
    case msg::MsgFilterIconPressed:
        if ((m_nTableOptions & ColumnFilter) != 0) {
            // The cell's rectangle in screen coordinates, for placing a popup. It lives on the
            // stack, so a receiver must copy it before returning.
            QRect onScreen(mapToGlobal(QPoint(0, 0)), size());
            deliverMsg(msg::MsgFilterRequested, static_cast<std::uint32_t>(columnId()), 0, QString(), &onScreen);
        }
        return true;
    default:
        return CPushButton::handleMsg(code, w, l, text, data);
    }
}

// In a cell 100 wide, x 9 to 91 is the interior and the rest is edge. A cell of 17 pixels or less
// is all edge.
bool CBaseTableHeaderCell::inEdgeZone(int x) const
{
    return !(x > kEdgeZone && x < width() - kEdgeZone);
}

void CBaseTableHeaderCell::mousePressEvent(QMouseEvent* event)
{
    if (inEdgeZone(event->pos().x())) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton && m_bPressRequestsMenu) {
        // The menu request goes out before the button base handles the press.
        deliverMsg(msg::MsgColumnMenu, static_cast<std::uint32_t>(columnId()), 0, QString(), nullptr);
    }
    CPushButton::mousePressEvent(event);
}

void CBaseTableHeaderCell::mouseMoveEvent(QMouseEvent* event)
{
    // Once pressed, the cell keeps handling moves even across its edge zone, so a drag under way
    // does not turn into a border resize.
    if (!inEdgeZone(event->pos().x()) || state() == StatePressed) {
        CPushButton::mouseMoveEvent(event);
        setCursor(Qt::PointingHandCursor);
        return;
    }
    // The qualified call runs only the button's part of leaving; the filter icon and a hover arrow
    // stay, as the pointer is still inside the cell.
    CPushButton::leaveEvent(event);
    setCursor(Qt::SplitHCursor);
    event->ignore();
}

void CBaseTableHeaderCell::enterEvent(QEvent* event)
{
    CPushButton::enterEvent(event);
    if (m_bFilterable && (m_nTableOptions & FilterIcon) != 0) {
        m_pFilterIcon->move(width() - m_pFilterIcon->width(), m_nBorderWidth);
        m_pFilterIcon->show();
    }
    if (m_bHasArrow && m_pArrow != nullptr && !m_bArrowAlwaysShown) {
        m_pArrow->show();
    }
}

void CBaseTableHeaderCell::leaveEvent(QEvent* event)
{
    CPushButton::leaveEvent(event);
    // Undoes what enterEvent() showed, except for the icon of a filtered column and an arrow that
    // is always shown.
    if (!m_bFiltered) {
        m_pFilterIcon->hide();
    }
    if (m_pTool != nullptr) {
        m_pTool->hide();
    }
    if (m_pArrow != nullptr && !m_bArrowAlwaysShown) {
        m_pArrow->hide();
    }
}

void CBaseTableHeaderCell::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    const int b = m_nBorderWidth;
    if (m_pCellImage) {
        // The state index is limited to the last picture available, so an image with fewer states
        // than the button still draws.
        m_pCellImage->draw(&painter, std::min(imageState(), m_pCellImage->stateCount() - 1),
                           QRect(b, b, width() - 2 * b, height() - 2 * b));
    }
    if (b > 0) {
        const QColor& border =
            CUIResMgr::getInstance()->color(QString::fromLatin1(m_pBorderKey != nullptr ? m_pBorderKey : ""));
        if (b == 1) {
            // The same pixels as the one-pixel pen below, without the stroker's cost.
            const int w = width();
            const int h = height();
            // With ColumnLines set, the cell draws no sides and adds a top line only if RowLines
            // is set too. Without it, all four sides are drawn. The bottom line is common to both.
            if ((m_nTableOptions & ColumnLines) == 0 || (m_nTableOptions & RowLines) != 0) {
                painter.fillRect(0, 0, w, 1, border);
            }
            painter.fillRect(0, h - 1, w, 1, border);
            if ((m_nTableOptions & ColumnLines) == 0) {
                painter.fillRect(0, 0, 1, h, border);
                painter.fillRect(w - 1, 0, 1, h, border);
            }
            drawTitle(&painter);
            return;
        }
        QPen pen(border, b);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if ((m_nTableOptions & ColumnLines) != 0) {
            if ((m_nTableOptions & RowLines) != 0) {
                painter.drawLine(b / 2, b / 2, width() + b / 2 - b, b / 2);
            }
            painter.drawLine(b / 2, height() - b, width() + b / 2 - b, height() - b);
        } else {
            // The rectangle is inset by half the pen to keep the stroke inside the widget: with b
            // 3 and width 100 it starts at 1 and spans 97, so the stroke covers 0 to 99.
            painter.drawRect(b / 2, b / 2, width() - b, height() - b);
        }
    }
    drawTitle(&painter);
}

void CBaseTableHeaderCell::drawTitle(QPainter* painter)
{
    if (m_nCoveredLeft <= 0) {
        drawContent(painter);
        return;
    }
    const QRect room = shownTitleRoom();
    // Nothing is left to draw in when the covering cells reach past the text area.
    if (room.width() <= 0) {
        return;
    }
    painter->save();
    // Keeps drawing off the covered strip, while the right side stays open to the cell's edge,
    // beyond the text room.
    painter->setClipRect(QRect(room.left(), 0, width() - room.left(), height()));
    drawContentIn(painter, room, shownTitle());
    painter->restore();
}

QRect CBaseTableHeaderCell::shownTitleRoom() const
{
    QRect room = textArea();
    // setLeft() leaves the right edge in place, so the room shrinks: a text area from 4 to 95 with
    // 30 covered becomes 34 to 95, 62 wide. The width can drop to zero or below.
    room.setLeft(room.left() + std::max(m_nCoveredLeft, 0));
    return room;
}

QString CBaseTableHeaderCell::shownTitle() const
{
    const QString title = text();
    if (m_nCoveredLeft <= 0 || title.isEmpty()) {
        return title;
    }
    // As the column's cells are cut there: what fits beside the dots, then the dots, or nothing.
    const QFontMetrics metrics(CUIResMgr::getInstance()->font(QString::fromLatin1(fontKey())));
    const int room = shownTitleRoom().width();
    if (metrics.horizontalAdvance(title) <= room) {
        return title;
    }
    // Tries the longest cut first: "Price" is tested as "Pric...", then "Pri...", down to the dots
    // alone.
    for (int kept = title.size() - 1; kept >= 0; --kept) {
        const QString cut = title.left(kept) + QStringLiteral("...");
        if (metrics.horizontalAdvance(cut) <= room) {
            return cut;
        }
    }
    return QString();
}

void CBaseTableHeaderCell::setCoveredLeft(int pixels)
{
    // Skips the repaint when scrolling leaves this cell's covered width unchanged.
    if (pixels != m_nCoveredLeft) {
        m_nCoveredLeft = pixels;
        update();
    }
}

void CBaseTableHeaderCell::moveEvent(QMoveEvent* event)
{
    CPushButton::moveEvent(event);
    if (m_pTool != nullptr) {
        m_pTool->move(width() - m_pTool->width(), 0);
    }
}

void CBaseTableHeaderCell::resizeEvent(QResizeEvent* event)
{
    if (m_pTool != nullptr) {
        m_pTool->move(width() - m_pTool->width(), 0);
    }
    // Children are placed by hand, with no layout, so each one at the right edge has to follow a
    // new width here.
    m_pFilterIcon->move(width() - m_pFilterIcon->width(), m_nBorderWidth);
    if (m_pArrow != nullptr) {
        m_pArrow->move(width() - m_pArrow->width() + 1, (height() - m_pArrow->height()) / 2);
    }
    CPushButton::resizeEvent(event);
}

CBaseTablePlaceHolderCell::CBaseTablePlaceHolderCell(const QString& imageKey, int x1, int x2, int y1, int y2,
                                                     QWidget* parent)
    : CBaseTableHeaderCell(imageKey, -1, x1, x2, y1, y2, parent)
{
}

void CBaseTablePlaceHolderCell::setTableOptions(unsigned int flags)
{
    setTableOptionsMasked(flags);
    // Visibility is read from the full flags, not from the masked ones just stored.
    setCellVisible((flags & HeaderFiller) != 0);
}

CBaseTableNumberCell::CBaseTableNumberCell(const QString& imageKey, int x1, int x2, int y1, int y2, QWidget* parent)
    : CBaseTablePlaceHolderCell(imageKey, x1, x2, y1, y2, parent)
{
    retranslate();
    setTextFlags(Qt::AlignCenter | Qt::TextSingleLine);
}

// Calls the masked setter directly rather than the filler's version, which would tie visibility to
// HeaderFiller instead of RowNumbers.
void CBaseTableNumberCell::setTableOptions(unsigned int flags)
{
    setTableOptionsMasked(flags);
    setCellVisible((flags & RowNumbers) != 0);
}

void CBaseTableNumberCell::retranslate()
{
    // The translation context is the header's class name, so the entry must be filed under it. The
    // text is looked up at the time of the call; a language change needs another call.
    setText(QCoreApplication::translate("CBaseTableHeader", "序号"));
}

}  // namespace norva::pylon::uicore
