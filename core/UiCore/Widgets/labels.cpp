/*
 * Draws labels, running text, pictures and borders with fonts, colours and images looked up in the
 * skin by key. A label turns a press and release inside it into a message for its owner. The
 * running label moves an offset on a timer, and its painting and its search for the item under the
 * mouse both work from that offset. The image widget tells Qt when its picture covers it opaquely,
 * and uses the same mark on widgets stacked above it to leave out the hidden parts of its own
 * repaint.
 */
#include "core/UiCore/Widgets/labels.h"

#include <QFontMetrics>
#include <QGraphicsEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

namespace {
// Items in a running text must be joined with exactly this string, since itemAt splits the text by
// it.
const QString kItemSeparator = QStringLiteral("      ");
// Item widths are measured in this font while the text is painted in the label's own, so hover
// positions fit the drawing when the two are the same.
const QString kScrollFont = QStringLiteral("fnt_12");

// Adds to `cover` (in the coordinates the origin is given in) where the widget or its children
// paint opaquely within `clip` and `bounds`: a child shows only inside its parents. A widget with
// a mask, an effect or updates off is left out, as if it covered nothing.
void addOpaqueCover(const QWidget* widget, const QPoint& origin, const QRect& clip, const QRect& bounds, QRegion& cover)
{
    if (widget->isHidden() || widget->isWindow() || !widget->updatesEnabled() || !widget->mask().isEmpty() ||
        widget->graphicsEffect() != nullptr) {
        return;
    }
    const QRect shown = QRect(origin, widget->size()) & clip;
    if (!shown.intersects(bounds)) {
        return;
    }
    // An opaque widget accounts for its whole visible rectangle, so its children need no visit.
    if (widget->testAttribute(Qt::WA_OpaquePaintEvent)) {
        cover += shown & bounds;
        return;
    }
    for (const QObject* object : widget->children()) {
        if (object->isWidgetType()) {
            const auto* child = static_cast<const QWidget*>(object);
            addOpaqueCover(child, origin + child->pos(), shown, bounds, cover);
        }
    }
}

// The part of a repaint of the widget that no sibling above it hides by painting opaquely there.
// Qt leaves out of a widget's repaint only where its own children paint opaquely, not where the
// children of a sibling raised over it do (the main window's background page under its content
// page, the pages of a stack).
QRegion uncoveredPart(const QWidget* widget, const QRegion& region)
{
    const QWidget* parent = widget->parentWidget();
    if (parent == nullptr || widget->isWindow()) {
        return region;
    }
    const QObjectList& siblings = parent->children();
    // Qt keeps sibling widgets in stacking order, the lowest first, so only those after this one
    // can lie over it.
    const int at = siblings.indexOf(const_cast<QWidget*>(widget));
    // Siblings are compared in the parent's coordinates: for a widget at (10, 20), a repaint of
    // its first 50 by 50 pixels becomes a rectangle at (10, 20). The cover found is moved back
    // before it is subtracted.
    const QRect bounds = region.boundingRect().translated(widget->pos());
    QRegion cover;
    for (int i = at + 1; i < siblings.size(); ++i) {
        if (siblings.at(i)->isWidgetType()) {
            const auto* above = static_cast<const QWidget*>(siblings.at(i));
            addOpaqueCover(above, above->pos(), parent->rect(), bounds, cover);
        }
    }
    return cover.isEmpty() ? region : region - cover.translated(-widget->pos());
}

}  // namespace

CLabel::CLabel(const QString& text, QWidget* parent) : CLabel(parent)
{
    setText(text);
}

CLabel::CLabel(int id, QWidget* parent) : CLabel(parent)
{
    m_nId = id;
}

CLabel::CLabel(QWidget* parent) : CMsgWidgetT<QLabel>(parent)
{
    // Text that looks like markup is shown as it is written; QLabel by default would detect it and
    // render it as rich text.
    setTextFormat(Qt::PlainText);
}

void CLabel::applyColors(const char* normal, const char* hover, const char* pressed)
{
    const CUIResMgr* skin = CUIResMgr::getInstance();
    auto colour = [skin](const char* key) { return skin->colorString(QString::fromUtf8(key == nullptr ? "" : key)); };
    const QString sheet = QStringLiteral("QLabel{background-color:transparent;color:%1;}"
                                         "QLabel:hover{background-color:transparent;color:%2;}"
                                         "QLabel:pressed{background-color:transparent;color:%3;}")
                              .arg(colour(normal), colour(hover), colour(pressed));
    // A price keeps its colour over most pushes: the same sheet set again would polish the label
    // again, and measure its text again, to the same look.
    if (sheet != styleSheet()) {
        setStyleSheet(sheet);
    }
}

// The pointers themselves are kept, not copies of the keys, so the strings must outlive the label,
// as literals do.
void CLabel::setColorKeys(const char* normal, const char* hover, const char* pressed)
{
    m_pNormalKey = normal;
    m_pHoverKey = hover;
    m_pPressedKey = pressed;
    applyColors(normal, hover, pressed);
}

void CLabel::setColorKey(const char* key)
{
    m_pNormalKey = key;
    applyColors(key, key, key);
}

QMap<int, QString> CLabel::colorKeys() const
{
    auto text = [](const char* key) { return key == nullptr ? QString() : QString::fromUtf8(key); };
    return {{0, text(m_pNormalKey)}, {1, text(m_pHoverKey)}, {2, text(m_pPressedKey)}};
}

void CLabel::setFontKey(const char* key)
{
    setFont(CUIResMgr::getInstance()->font(QString::fromUtf8(key)));
}

void CLabel::setImageKey(const QString& key)
{
    setScaledContents(true);
    const QPixmap pixmap = CUIResMgr::getInstance()->pixmap(key);
    setFixedSize(pixmap.size());
    setPixmap(pixmap);
}

void CLabel::setClickable(bool on)
{
    m_bClickable = on;
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CLabel::setSelected(bool on)
{
    if (m_bSelected != on) {
        m_bSelected = on;
    }
}

void CLabel::updateSkin()
{
    if (m_pNormalKey != nullptr) {
        setColorKey(m_pNormalKey);
    }
}

void CLabel::mousePressEvent(QMouseEvent* event)
{
    m_bPressed = true;
    QLabel::mousePressEvent(event);
}

void CLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (!rect().contains(event->pos())) {
        // Dragging out cancels the click for good: coming back inside before the release does not
        // restore it.
        m_bPressed = false;
    }
    QLabel::mouseMoveEvent(event);
}

void CLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside without a move in between (a grab ending elsewhere) is no click either.
    if (m_bPressed && rect().contains(event->pos())) {
        // A negative id or value wraps in the cast, -1 travelling as 4294967295, and the receiver
        // gets it back by casting to int. The label is still used after this call, so a handler
        // must not delete it directly, only with deleteLater.
        deliverMsg(msg::MsgLabelClicked, static_cast<std::uint32_t>(m_nId), static_cast<std::uint32_t>(m_nValue),
                   clickText(), nullptr);
    }
    QLabel::mouseReleaseEvent(event);
}

CScrollLabel::CScrollLabel(QWidget* parent) : CLabel(parent)
{
    // The label filters its own events, which is how eventFilter gets to see the hover events.
    installEventFilter(this);
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QStringLiteral("CScrollLabelTimer"));
    m_pTimer->setInterval(300);
    connect(m_pTimer, &QTimer::timeout, this, &CScrollLabel::TimerOutSlot);
    m_pTimer->start();
}

bool CScrollLabel::isScrolling() const
{
    return m_pTimer->isActive();
}

int CScrollLabel::scrollFontWidth(const QString& text) const
{
    return QFontMetrics(CUIResMgr::getInstance()->font(kScrollFont)).horizontalAdvance(text);
}

// Text that fits the current width stands still at offset 0; wider text runs. The running string
// starts as a single copy, and the next tick adds the further ones.
void CScrollLabel::setScrollText(const QString& text)
{
    m_pTimer->stop();
    if (scrollFontWidth(text) > width()) {
        m_pTimer->start();
    } else {
        m_nOffset = 0;
    }
    m_strRunning = text;
    setText(text);
}

void CScrollLabel::TimerOutSlot()
{
    const QString label = text();
    if (label.isEmpty()) {
        return;
    }
    const QFontMetrics metrics(font());
    // A text set through plain setText is noticed here too, and starts again from the beginning.
    if (label != m_strLastText) {
        m_strLastText = label;
        m_nOffset = 0;
        m_nCopyWidth = metrics.horizontalAdvance(label);
        m_strRunning = label;
    }
    // A text without width would never fill the loop below, which would then not end.
    if (m_nCopyWidth <= 0) {
        return;
    }
    // Enough copies to fill the label even at the largest offset. With a copy 120 wide in a label
    // of 200, the string grows until it reaches 320, which takes three copies.
    while (metrics.horizontalAdvance(m_strRunning) < m_nCopyWidth + width()) {
        // Copies are joined with nothing between them, so the last and first items stay apart at
        // the seam only if the text itself ends with the separator.
        m_strRunning += label;
    }
    m_nOffset += m_nStep;
    // After one full copy the second stands where the first began, so going back to 0 continues
    // the picture to within one step.
    if (m_nOffset >= m_nCopyWidth) {
        m_nOffset = 0;
    }
    update();
}

// Finds the item under a point by adding up item widths, each including its separator. With offset
// 30, a point at 60 is x 90 in the text; for items 60 and 50 wide and a separator of 20, the spans
// are 0 to 80 and 80 to 150, so the second item is hit. A point exactly on a boundary hits
// nothing, and start and end are then left unchanged.
QString CScrollLabel::itemAt(const QPoint& pos, int* start, int* end) const
{
    const int x = pos.x() - static_cast<int>(m_paintRect.left());
    const int separator = scrollFontWidth(kItemSeparator);
    int s = 0;
    for (const QString& part : m_strRunning.split(kItemSeparator)) {
        const int e = s + scrollFontWidth(part) + separator;
        if (s < x && x < e) {
            if (start != nullptr) {
                *start = s;
            }
            if (end != nullptr) {
                *end = e;
            }
            return part;
        }
        s = e;
    }
    return QString();
}

bool CScrollLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove: {
            setCursor(Qt::PointingHandCursor);
            if (event->type() == QEvent::HoverEnter) {
                // The text stands still while the mouse is over it, so the item pointed at does
                // not run away.
                m_pTimer->stop();
            }
            const QPoint pos = static_cast<QHoverEvent*>(event)->pos();
            m_strHovered = itemAt(pos, &m_nHoverStart, &m_nHoverEnd);
            update();
            break;
        }
        case QEvent::HoverLeave:
            setCursor(Qt::ArrowCursor);
            // Only text too wide for the label starts running again.
            if (scrollFontWidth(text()) > width() && !m_pTimer->isActive()) {
                m_pTimer->start();
            }
            m_strHovered.clear();
            update();
            break;
        default:
            break;
        }
    }
    // The hover events are watched, not consumed; the base class decides whether they go on.
    return CLabel::eventFilter(watched, event);
}

void CScrollLabel::mousePressEvent(QMouseEvent* event)
{
    CLabel::mousePressEvent(event);
    // The item is fixed at the press, by where the button went down, not by where it is released.
    m_strClickedItem = itemAt(event->pos());
}

void CScrollLabel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // Starts left of the label by the offset, and itemAt reads this left edge to turn a mouse
    // position into a text position. With offset 30, width 200 and a copy of 120 it reaches from
    // -30 to 320.
    m_paintRect = QRectF(-m_nOffset, 0, width() + m_nCopyWidth + m_nOffset, height());
    painter.setFont(font());
    if (m_strRunning.isEmpty()) {
        painter.drawText(m_paintRect, static_cast<int>(alignment()), text());
        return;
    }
    painter.drawText(m_paintRect, static_cast<int>(alignment()), m_strRunning);
    if (!m_strHovered.isEmpty()) {
        painter.setPen(CUIResMgr::getInstance()->color(QStringLiteral("clr_text_hover_color")));
        const int itemWidth = scrollFontWidth(m_strHovered) + scrollFontWidth(kItemSeparator);
        // Draws the hovered item a second time over the running text, at the same place but in the
        // hover colour.
        painter.drawText(QRectF(m_nHoverStart - m_nOffset, 0, itemWidth, height()), static_cast<int>(alignment()),
                         m_strHovered);
    }
}

CImageWidget::CImageWidget(const QString& key, int x1, int x2, int y1, int y2, QWidget* parent)
    : CBaseWidget(QStringLiteral("xub_imagewidget"), false, parent)
{
    setGridImage(key, x1, x2, y1, y2);
}

CImageWidget::CImageWidget(const QString& key, QWidget* parent)
    : CBaseWidget(QStringLiteral("xub_imagewidget"), false, parent)
{
    setImage(key);
}

CImageWidget::~CImageWidget() = default;

void CImageWidget::setGridImage(const QString& key, int x1, int x2, int y1, int y2)
{
    if (key.isEmpty()) {
        return;
    }
    m_strKey = key;
    // updateSkin looks at the plain key first, so it must be empty for the nine-grid picture to be
    // the one reloaded.
    m_strPlainKey.clear();
    m_nX1 = x1;
    m_nX2 = x2;
    m_nY1 = y1;
    m_nY2 = y2;
    m_pImage = std::make_unique<CNStateJiuGongImage>(true, key, 1, x1, x2, y1, y2);
    // Remembered with the picture, so that a resize has to check only whether the new size is
    // covered.
    m_bImageOpaque = m_pImage->isOpaque(0);
    followImageOpacity();
    update();
}

void CImageWidget::setImage(const QString& key)
{
    if (key.isEmpty()) {
        return;
    }
    m_strPlainKey = key;
    m_pImage = std::make_unique<CNStateImage>(key, 1);
    m_bImageOpaque = m_pImage->isOpaque(0);
    resize(m_pImage->stateSize());
    // Called explicitly because the resize above sends no immediate event when the widget is
    // hidden or the size stays the same.
    followImageOpacity();
    update();
}

void CImageWidget::updateSkin()
{
    // A plain image is reloaded too, so it follows the skin like the nine-grid one.
    if (!m_strPlainKey.isEmpty()) {
        m_pImage = std::make_unique<CNStateImage>(m_strPlainKey, 1);
    } else if (!m_strKey.isEmpty()) {
        m_pImage = std::make_unique<CNStateJiuGongImage>(true, m_strKey, 1, m_nX1, m_nX2, m_nY1, m_nY2);
    } else {
        m_pImage.reset();
    }
    // Without a picture the flag is false, and followImageOpacity relies on that to avoid using a
    // null image.
    m_bImageOpaque = m_pImage && m_pImage->isOpaque(0);
    followImageOpacity();
    update();
    ISkin::forwardSkin(this);
}

// Marks the widget opaque only while the picture is opaque and covers its whole current size. Qt
// paints nothing beneath an opaque widget, so a wrong mark would leave old pixels in the places
// the picture does not fill.
void CImageWidget::followImageOpacity()
{
    // A child's repaint (a pushed price) then stops here instead of repainting every background
    // beneath: the panels', the docks' and the main window's.
    const bool opaque = m_bImageOpaque && m_pImage->covers(size());
    if (testAttribute(Qt::WA_OpaquePaintEvent) != opaque) {
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    }
}

void CImageWidget::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    followImageOpacity();
}

void CImageWidget::paintEvent(QPaintEvent* event)
{
    if (!m_pImage) {
        return;
    }
    const QRegion shown = uncoveredPart(this, event->region());
    if (shown.isEmpty()) {
        return;
    }
    QPainter painter(this);
    // The picture is always drawn for the full rectangle; the clip keeps the drawing out of the
    // parts that widgets above will paint themselves.
    if (shown != event->region()) {
        painter.setClipRegion(shown);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_pImage->draw(&painter, 0, rect());
}

CBaseBorderWidget::CBaseBorderWidget(QWidget* parent) : CBaseWidget(parent) {}

// The sides are bits: 1 left, 2 top, 4 right, 8 bottom. So 9 draws left and bottom, and 0 draws
// none.
void CBaseBorderWidget::setBorderSides(int sides)
{
    m_nSides = sides;
    update();
}

void CBaseBorderWidget::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before the base paintEvent runs, because Qt allows
        // only one active painter on a widget at a time.
        QPainter painter(this);
        painter.setPen(QPen(CUIResMgr::getInstance()->color(QString::fromUtf8(m_pColorKey)), m_nPenWidth,
                            Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const QRect r = rect();
        if ((m_nSides & 1) != 0) {
            painter.drawLine(r.topLeft(), r.bottomLeft());
        }
        if ((m_nSides & 2) != 0) {
            painter.drawLine(r.topLeft(), r.topRight());
        }
        if ((m_nSides & 4) != 0) {
            painter.drawLine(r.topRight(), r.bottomRight());
        }
        if ((m_nSides & 8) != 0) {
            painter.drawLine(r.bottomLeft(), r.bottomRight());
        }
    }
    CBaseWidget::paintEvent(event);
}

}  // namespace norva::pylon::uicore
