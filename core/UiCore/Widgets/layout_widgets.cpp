/*
 * Draws wrapped text, lays out rows or columns of child widgets, and splits an area between two
 * panes with a draggable handle. The text widget turns its text into hard lines, fits its size to
 * them, then builds the visual lines that painting uses; a setter that affects measuring clears
 * the cached height first, because the cache is keyed by width alone. The list keeps one record
 * per widget, spacing or stretch, and lays them out again whenever a record, its own size or a
 * child's visibility changes. The split container derives both pane rectangles and the handle from
 * one fixed extent, which a drag rewrites. All three do their geometry in pixels and lay out again
 * on resize.
 */
#include "core/UiCore/Widgets/layout_widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/simple_text.h"

namespace norva::pylon::uicore {

namespace {

const QString kEllipsis = QStringLiteral("\u2026\u2026");

// Hidden by its owner, not merely because an ancestor is not shown (yet).
bool explicitlyHidden(const QWidget* widget)
{
    // A widget that was never shown is hidden as well, but lacks the explicit flag, so it does not
    // count as hidden by its owner.
    return widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

}  // namespace

CSimpleTextWidget::CSimpleTextWidget(const QString& text, QWidget* parent)
    : CBaseWidget(QStringLiteral("xub_simpletextwidget"), false, parent)
{
    // Id -1 and no clicks: this form lets the mouse through to whatever lies beneath it.
    init(0, -1, text);
}

CSimpleTextWidget::CSimpleTextWidget(int clickable, int id, const QString& text, QWidget* parent)
    : CBaseWidget(QStringLiteral("xub_simpletextwidget"), false, parent)
{
    init(clickable, id, text);
}

void CSimpleTextWidget::init(int clickable, int id, const QString& text)
{
    m_nClickable = clickable;
    m_nId = id;
    // Must be set before setText, which already uses the spacing to fit the size. The division is
    // whole: a line height of 16 gives 5.
    m_nLineSpacing = textLineHeight() / 3;
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setMouseMode(MouseTake);
    setCursor(clickable != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (clickable == 0) {
        // Qt then delivers mouse events as if the widget were not there, so a plain text does not
        // block a clickable widget under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The limit is high enough to mean no limit for ordinary texts; callers wanting fewer lines
    // call setText again with their own.
    setText(text, 100000);
}

void CSimpleTextWidget::setText(const QString& text, int maxLines)
{
    m_strText = text;
    m_nMaxLines = maxLines;
    setCursorShape(m_nClickable != 0 && !text.trimmed().isEmpty() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The order matters: a kept cache would return the old text's height for an unchanged width,
    // and fitSize measures the hard lines, so they must be split before it runs.
    clearCache();
    splitHardLines();
    fitSize();
    update();
}

// Colour does not change the geometry here, so a repaint is enough; the lines and the size stay as
// they are.
void CSimpleTextWidget::setColorKey(const QString& key)
{
    m_strColorKey = key;
    update();
}

void CSimpleTextWidget::setFontKey(const QString& key)
{
    m_strFontKey = key;
    clearCache();
    fitSize();
    update();
}

void CSimpleTextWidget::setTextFlags(int flags)
{
    m_nTextFlags = flags;
    clearCache();
    splitHardLines();
    fitSize();
    update();
}

void CSimpleTextWidget::setLineSpacing(int spacing)
{
    m_nLineSpacing = spacing;
    clearCache();
    fitSize();
    update();
}

// Besides the look, this decides about the mouse: a disabled text ignores presses and moves, which
// Qt then offers to the parent.
void CSimpleTextWidget::setTextEnabled(bool on)
{
    m_bEnabled = on;
    update();
}

// The offset is used in painting only. It is not added to the size, so a shadow reaching past the
// widget's edge is clipped.
void CSimpleTextWidget::setShadow(bool on, int dx, int dy, const QString& key, const QString& disabledKey)
{
    m_bShadow = on;
    m_nShadowX = dx;
    m_nShadowY = dy;
    m_strShadowKey = key;
    m_strDisabledShadowKey = disabledKey;
    update();
}

QSize CSimpleTextWidget::measure(const QString& text) const
{
    const CSimpleText simple(text, currentColorKey(), m_strFontKey);
    return m_bTightMeasure ? simple.tightSize() : simple.sizeHint();
}

int CSimpleTextWidget::textLineHeight() const
{
    // A fixed sample text gives one height for the whole widget, so that painted lines keep an
    // even pitch whatever characters they hold.
    return measure(QStringLiteral("测试")).height();
}

// Cuts the text to the width by eliding with no mark. Callers remove as many characters from the
// front as the result holds, so the result has to be a true prefix of the text.
QString CSimpleTextWidget::fittingPrefix(const QString& text, int width) const
{
    CSimpleText simple(text, currentColorKey(), m_strFontKey);
    simple.elide(width, QString());
    return simple.text();
}

void CSimpleTextWidget::splitHardLines()
{
    // Each character splits on its own, so "a\r\nb" gives three entries with an empty one in the
    // middle. Wrapping skips empty entries.
    m_hardLines = m_strText.split(QRegularExpression(QStringLiteral("[\r\n]")));
}

QSize CSimpleTextWidget::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QString& line : m_hardLines) {
        const QSize size = measure(line);
        width = std::max(width, size.width());
        height += size.height() + m_nLineSpacing;
    }
    // The loop adds spacing after each line, so the last one is taken off: two lines of 16 with
    // spacing 5 give 42 - 5 = 37.
    return QSize(width, height - m_nLineSpacing);
}

// Wraps the hard lines piece by piece without storing them and adds up the height. The result is
// remembered for one width, so text, font, flags and spacing changes must clear it.
int CSimpleTextWidget::heightForWidth(int width) const
{
    if (width == m_nCachedWidth) {
        return m_nCachedHeight;
    }
    int total = 0;
    int lines = 0;
    for (const QString& line : m_hardLines) {
        QString rest = line;
        // The emptiness test comes first, so only real pieces count towards the limit. The limit
        // also ends the loop should a prefix come back empty, since the rest would not shrink
        // then.
        while (!rest.isEmpty() && ++lines <= m_nMaxLines) {
            const QString piece = fittingPrefix(rest, width);
            total += measure(piece).height() + m_nLineSpacing;
            rest = rest.mid(piece.size());
        }
    }
    m_nCachedWidth = width;
    // With no pieces the total is 0 and taking off the spacing would give a negative height, hence
    // the lower bound.
    m_nCachedHeight = std::max(0, total - m_nLineSpacing);
    return m_nCachedHeight;
}

// A wrapping text keeps its present width and adapts only the height; otherwise both come from the
// longest line and the sum of the lines.
void CSimpleTextWidget::fitSize()
{
    if (wraps()) {
        setFixedSize(width(), heightForWidth(width()));
    } else {
        setFixedSize(sizeHint());
    }
    // Needed besides resizeEvent: when the new text has the same size as the old one, setFixedSize
    // changes nothing and no resize event comes.
    buildVisualLines(size());
}

// Fills the lines that paintEvent draws, cutting each hard line into pieces that fit the width and
// stopping at the line limit.
void CSimpleTextWidget::buildVisualLines(const QSize& size)
{
    m_visualLines.clear();
    const int ellipsisWidth = measure(kEllipsis).width();
    int count = 0;
    for (const QString& line : m_hardLines) {
        if (count >= m_nMaxLines) {
            break;
        }
        QString rest = line;
        while (!rest.isEmpty()) {
            ++count;
            // Only the last allowed line can get the ellipsis, and only if the rest of its hard
            // line is too wide. With a limit of 2, a text 250 wide in a width of 100 gives one
            // full piece and one shortened piece with the mark.
            if (count == m_nMaxLines && measure(rest).width() > size.width()) {
                m_visualLines << fittingPrefix(rest, size.width() - ellipsisWidth) + kEllipsis;
                return;
            }
            const QString piece = fittingPrefix(rest, size.width());
            m_visualLines << piece;
            rest = rest.mid(piece.size());
            if (count >= m_nMaxLines) {
                break;
            }
        }
    }
}

void CSimpleTextWidget::updateSkin()
{
    ISkin::forwardSkin(this);
    update();
}

void CSimpleTextWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_nClickable != 0 && m_bEnabled) {
        // Sent on the press, not the release. The id travels unsigned, so an id of -1 arrives as
        // 4294967295 and the receiver has to cast it back.
        deliverMsg(msg::MsgTextClicked, static_cast<std::uint32_t>(m_nId), 0, m_strText, nullptr);
        event->accept();
        return;
    }
    event->ignore();
}

void CSimpleTextWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_nClickable != 0 && m_bEnabled) {
        // Hover starts with a move, which arrives without a button because init turned mouse
        // tracking on; leaveEvent ends it.
        m_bHovered = true;
        update();
        event->accept();
        return;
    }
    event->ignore();
}

void CSimpleTextWidget::leaveEvent(QEvent* event)
{
    CBaseWidget::leaveEvent(event);
    m_bHovered = false;
    update();
}

void CSimpleTextWidget::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    buildVisualLines(size());
}

void CSimpleTextWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    const int n = static_cast<int>(m_visualLines.size());
    if (n == 0) {
        return;
    }
    QPainter painter(this);
    const int h = textLineHeight();
    // Centres the block of lines: two lines of 16 with spacing 5 in a height of 60 start at (60 -
    // 32 - 5) / 2 = 11. A block taller than the widget starts above the top edge and is cut at
    // both ends.
    int y = (height() - n * h - (n - 1) * m_nLineSpacing) / 2;
    const int flags = m_nTextFlags | Qt::TextSingleLine;
    const QString shadowKey = m_bEnabled ? m_strShadowKey : m_strDisabledShadowKey;
    for (const QString& line : m_visualLines) {
        // The shadow goes first so that the text covers it where they overlap.
        if (m_bShadow) {
            CSimpleText(line, shadowKey, m_strFontKey)
                .draw(&painter, m_nShadowX, y + m_nShadowY, width(), h, flags, m_bHovered, false);
        }
        CSimpleText(line, currentColorKey(), m_strFontKey).draw(&painter, 0, y, width(), h, flags, m_bHovered, false);
        y += h + m_nLineSpacing;
    }
}

CWidgetList::CWidgetList(int orientation, QWidget* parent)
    : CBaseWidget(QStringLiteral("xub_widgetlist"), false, parent),
      CJiuGongBgPainter(true, nullptr, 0, 0, 0, 0),
      m_nOrientation(orientation)
{
    setMouseMode(MousePass);
}

// The form with a background image, which also starts with margins and spacing of 4. The key is
// copied because updateSkin needs it to load the image again.
CWidgetList::CWidgetList(int orientation, const char* key, int x1, int x2, int y1, int y2, QWidget* parent)
    : CBaseWidget(QStringLiteral("xub_widgetlist"), false, parent),
      CJiuGongBgPainter(true, key, x1, x2, y1, y2),
      m_nOrientation(orientation),
      m_nLeft(4),
      m_nTop(4),
      m_nRight(4),
      m_nBottom(4),
      m_nSpacing(4),
      m_strKey(QString::fromUtf8(key == nullptr ? "" : key)),
      m_nX1(x1),
      m_nX2(x2),
      m_nY1(y1),
      m_nY2(y2)
{
    setMouseMode(MousePass);
    followImageOpacity();
}

// Takes the filter off while m_items still exists; children are deleted later by the base
// destructor, when the list's members are already gone.
CWidgetList::~CWidgetList()
{
    for (const auto& item : m_items) {
        if (item->widget != nullptr) {
            item->widget->removeEventFilter(this);
        }
    }
}

int CWidgetList::alongOf(const QWidget* widget) const
{
    return m_nOrientation == Vertical ? widget->height() : widget->width();
}

int CWidgetList::addItem(QWidget* widget, int alignment, int extent, int stretch, bool show)
{
    const int index = count();
    if (widget->parentWidget() != this) {
        // Read before setParent, whose own hiding of the widget must not be taken for the owner's.
        const bool hidden = explicitlyHidden(widget);
        widget->setParent(this);
        // Re-parenting hides a widget; one its owner had not hidden shows with the list.
        if (!hidden && isVisible()) {
            widget->show();
        }
    }
    if (show) {
        showWithParent(widget);
    }
    // The final show marks the item as kept: the event filter passes over it, so it holds its
    // place in the layout even when the widget is hidden.
    m_items.push_back(std::make_unique<Item>(Item{widget, alignment, extent, stretch, show || !explicitlyHidden(widget), show}));
    widget->installEventFilter(this);
    relayout();
    return index;
}

// Records the widget's present height or width as its fixed extent; a later change counts only
// after MsgRemeasure. For null nothing is added, and the result is the index the next item will
// get.
int CWidgetList::addWidget(QWidget* widget, int alignment, bool show)
{
    if (widget == nullptr) {
        return count();
    }
    return addItem(widget, alignment, alongOf(widget), 0, show);
}

// The stretch must be above 0: layoutFor treats other values as a fixed item and would use the -1
// as its extent.
int CWidgetList::addStretchWidget(QWidget* widget, int stretch, int alignment, bool show)
{
    if (widget == nullptr) {
        return count();
    }
    return addItem(widget, alignment, -1, stretch, show);
}

// An item without a widget still gets the list's spacing on both sides: an extent of 10 with
// spacing 4 leaves 4 + 10 + 4 = 18 between its neighbours. It also takes up an index.
void CWidgetList::addSpacing(int extent)
{
    m_items.push_back(std::make_unique<Item>(Item{nullptr, 3, extent, 0, true, false}));
    relayout();
}

void CWidgetList::addStretch(int stretch)
{
    m_items.push_back(std::make_unique<Item>(Item{nullptr, 3, -1, stretch, true, false}));
    relayout();
}

void CWidgetList::setMargins(int left, int top, int right, int bottom)
{
    m_nLeft = left;
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
    relayout();
}

void CWidgetList::setSpacing(int spacing)
{
    m_nSpacing = spacing;
    relayout();
}

void CWidgetList::relayout()
{
    layoutFor(size());
}

// Spacings and stretches have indexes too, and give null here just as an index out of range does.
QWidget* CWidgetList::widgetAt(int index) const
{
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    return m_items[static_cast<std::size_t>(index)]->widget;
}

// Works in two passes: the first adds up fixed extents and stretch factors of the visible items,
// the second places them one after another and hands out what is left.
void CWidgetList::layoutFor(const QSize& size)
{
    const bool vertical = m_nOrientation == Vertical;
    // Everything in list terms: along is x (horizontal) or y (vertical).
    const int length = vertical ? size.height() : size.width();
    const int cross = vertical ? size.width() : size.height();
    const int startMargin = vertical ? m_nTop : m_nLeft;
    const int endMargin = vertical ? m_nBottom : m_nRight;
    const int crossStart = vertical ? m_nLeft : m_nTop;
    const int crossEnd = vertical ? m_nRight : m_nBottom;

    int visible = 0;
    int stretchSum = 0;
    int fixedSum = 0;
    for (const auto& item : m_items) {
        if (!item->visible) {
            continue;
        }
        ++visible;
        if (item->stretch > 0) {
            stretchSum += item->stretch;
        } else {
            fixedSum += item->extent;
        }
    }
    // Spacing lies between items only. With length 300, margins 4, spacing 4 and three visible
    // items, 300 - 8 - 4 - 4 = 284 is available; a fixed item of 84 leaves 200 to the stretches.
    const int available = length - m_nSpacing * (visible - 1) - endMargin - startMargin;
    int remaining = std::max(0, available - fixedSum);
    const int crossExtent = cross - crossEnd - crossStart;

    auto place = [vertical](QWidget* widget, int along, int across, int alongExtent, int crossExtentOf) {
        if (vertical) {
            widget->setGeometry(across, along, crossExtentOf, alongExtent);
        } else {
            widget->setGeometry(along, across, alongExtent, crossExtentOf);
        }
    };
    // Alignment 3 fills the cross direction; the others keep the widget's own size at the start
    // (0), centre (1) or end. In a cross size of 40 with margins 4, a widget of 20 lands at 4, 10
    // or 16.
    auto crossPlacement = [&](const Item& item, int* position, int* extent) {
        const int own = vertical ? item.widget->width() : item.widget->height();
        switch (item.alignment) {
        case 3:
            *position = crossStart;
            *extent = crossExtent;
            return;
        case 0:
            *position = crossStart;
            break;
        case 1:
            *position = crossStart + (crossExtent - own) / 2;
            break;
        default:
            *position = cross - crossEnd - own;
            break;
        }
        *extent = own;
    };

    int along = startMargin;
    for (const auto& item : m_items) {
        if (!item->visible) {
            continue;
        }
        if (item->stretch <= 0) {
            if (item->widget != nullptr) {
                int across = 0;
                int extent = 0;
                crossPlacement(*item, &across, &extent);
                place(item->widget, along, across, item->extent, extent);
            }
            along += item->extent + m_nSpacing;
            continue;
        }
        // Each share is taken from what remains, so rounding is not lost: 100 over three equal
        // stretches gives 33, 33 and 34. Stretches 1 and 3 on 200 give 50 and 150.
        int share = stretchSum > 0 ? item->stretch * remaining / stretchSum : 0;
        if (item->widget != nullptr) {
            // A widget's minimum can exceed its share; the excess then comes off the stretches
            // that follow, not those already placed.
            share = std::max(share, vertical ? item->widget->minimumHeight() : item->widget->minimumWidth());
            int across = 0;
            int extent = 0;
            crossPlacement(*item, &across, &extent);
            place(item->widget, along, across, share, extent);
        }
        remaining = std::max(0, remaining - share);
        stretchSum -= item->stretch;
        along += share + m_nSpacing;
    }
}

QSize CWidgetList::minimumSizeHint() const
{
    const bool vertical = m_nOrientation == Vertical;
    int counted = 0;
    int along = 0;
    int across = 0;
    for (const auto& item : m_items) {
        if (!item->visible && item->widget != nullptr) {
            continue;
        }
        ++counted;
        // A stretch item adds only its spacing; the size of its widget does not enter the hint.
        if (item->stretch <= 0) {
            along += item->extent;
            if (item->widget != nullptr) {
                across = std::max(across, vertical ? item->widget->width() : item->widget->height());
            }
        }
    }
    along += counted * m_nSpacing;
    if (vertical) {
        return QSize(across + m_nLeft + m_nRight, along + m_nTop + m_nBottom);
    }
    return QSize(along + m_nLeft + m_nRight, across + m_nTop + m_nBottom);
}

bool CWidgetList::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == msg::MsgRemeasure) {
        for (const auto& item : m_items) {
            // Spacings and stretches keep their values; only a fixed widget has a recorded extent
            // that can fall behind its real size.
            if (item->widget != nullptr && item->stretch <= 0) {
                item->extent = alongOf(item->widget);
            }
        }
        relayout();
        return true;
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

void CWidgetList::updateSkin()
{
    if (!m_strKey.isEmpty()) {
        const QByteArray key = m_strKey.toUtf8();
        setImage(true, key.constData(), m_nX1, m_nX2, m_nY1, m_nY2);
        // Must follow setImage: another skin may bring an image with transparent pixels, and the
        // attribute has to match the image now in use.
        followImageOpacity();
    }
    CBaseWidget::updateSkin();
    update();
}

bool CWidgetList::eventFilter(QObject* watched, QEvent* event)
{
    // Show and Hide come only while the list is on screen; a widget shown or hidden by its owner
    // before that, or while the list is hidden, tells it with ShowToParent and HideToParent.
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::ShowToParent || type == QEvent::HideToParent) {
        for (const auto& item : m_items) {
            if (item->widget != watched || item->keepShown) {
                continue;
            }
            // A hide that comes from the list itself going away is not the widget's own.
            const bool visible =
                type == QEvent::Show || type == QEvent::ShowToParent || !explicitlyHidden(item->widget);
            // One change can arrive as both ShowToParent and Show; only the first alters the flag,
            // so the list is laid out once.
            if (visible != item->visible) {
                item->visible = visible;
                relayout();
            }
        }
    }
    return CBaseWidget::eventFilter(watched, event);
}

// The attribute promises Qt that painting fills every pixel, so it is turned off again when there
// is no image or the image lets something through.
void CWidgetList::followImageOpacity()
{
    // An opaque image covers the whole list: a child's repaint (the status bar's clock, each
    // second) then stops at the list instead of repainting every widget beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent, image() != nullptr && image()->isOpaque(0));
}

void CWidgetList::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    paint(&painter, rect());
}

void CWidgetList::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    layoutFor(size());
}

CSplitContainer::CSplitContainer(int orientation, int handleWidth, QWidget* parent)
    : CBaseWidget(QStringLiteral("xub_splitcontainer"), false, parent),
      m_nOrientation(orientation),
      m_nHandleWidth(handleWidth)
{
    // Without tracking, moves come only with a button down and the cursor would not change over
    // the handle.
    setMouseTracking(true);
}

void CSplitContainer::setWidgets(QWidget* first, QWidget* second, bool firstFixed, int fixedExtent)
{
    if (first == nullptr || second == nullptr) {
        return;
    }
    for (QWidget* pane : {first, second}) {
        pane->setMouseTracking(true);
        // A child without a cursor of its own takes its parent's, so the panes would show the
        // resize cursor that the container sets over the handle.
        pane->setCursor(Qt::ArrowCursor);
        pane->setParent(this);
    }
    m_pFirst = first;
    m_pSecond = second;
    m_bFirstFixed = firstFixed;
    // Only the lower bound is applied here; the upper one depends on the container's size and is
    // applied while dragging.
    m_nFixedExtent = std::max(fixedExtent, m_nMinExtent);
    layoutFor(size());
}

void CSplitContainer::setPaneVisible(bool first, bool second)
{
    m_bFirstVisible = first;
    m_bSecondVisible = second;
    layoutFor(size());
}

// Does nothing until both panes are set. It also shows and hides them, which setWidgets relies on
// because setParent leaves a pane hidden.
void CSplitContainer::layoutFor(const QSize& size)
{
    if (m_pFirst == nullptr || m_pSecond == nullptr) {
        return;
    }
    const bool vertical = m_nOrientation == 2;
    const int length = vertical ? size.height() : size.width();
    const int cross = vertical ? size.width() : size.height();
    auto rectOf = [vertical, cross](int along, int extent) {
        return vertical ? QRect(0, along, cross, extent) : QRect(along, 0, extent, cross);
    };
    if (m_bFirstVisible && m_bSecondVisible) {
        // With length 500, fixed extent 150 and handle 5, the other pane gets 345. If the first is
        // fixed, the handle starts at 150 and the second pane at 155; if the second is fixed, they
        // start at 345 and 350.
        const int other = length - m_nFixedExtent - m_nHandleWidth;
        const int first = m_bFirstFixed ? m_nFixedExtent : other;
        m_pFirst->setGeometry(rectOf(0, first));
        m_pSecond->setGeometry(rectOf(first + m_nHandleWidth, m_bFirstFixed ? other : m_nFixedExtent));
        m_pFirst->show();
        m_pSecond->show();
        m_handleRect = rectOf(first, m_nHandleWidth);
    } else if (m_bFirstVisible) {
        m_pSecond->hide();
        m_pFirst->setGeometry(QRect(QPoint(0, 0), size));
        m_pFirst->show();
    } else if (m_bSecondVisible) {
        m_pFirst->hide();
        m_pSecond->setGeometry(QRect(QPoint(0, 0), size));
        m_pSecond->show();
    } else {
        m_pFirst->hide();
        m_pSecond->hide();
    }
    update();
}

void CSplitContainer::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    layoutFor(size());
}

void CSplitContainer::mousePressEvent(QMouseEvent* event)
{
    // The handle rectangle keeps its last value when a pane is hidden, so both flags have to be
    // checked along with it.
    if (m_bFirstVisible && m_bSecondVisible && m_handleRect.contains(event->pos())) {
        m_bDragging = true;
        // Moves are measured from this start and not from the previous move, so after running into
        // a limit the handle meets the pointer again when it comes back.
        m_nPressExtent = m_nFixedExtent;
        m_nPressX = event->globalPos().x();
        m_nPressY = event->globalPos().y();
        return;
    }
    CBaseWidget::mousePressEvent(event);
}

void CSplitContainer::mouseMoveEvent(QMouseEvent* event)
{
    const bool vertical = m_nOrientation == 2;
    if (m_handleRect.contains(event->pos()) || m_bDragging) {
        setCursor(vertical ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
    if (!m_bDragging) {
        CBaseWidget::mouseMoveEvent(event);
        return;
    }
    const int d = vertical ? event->globalPos().y() - m_nPressY : event->globalPos().x() - m_nPressX;
    // Moving towards the second pane enlarges the first: 30 pixels turn a fixed extent of 150 into
    // 180 if the first pane is fixed, and into 120 if the second is.
    int extent = m_bFirstFixed ? m_nPressExtent + d : m_nPressExtent - d;
    extent = std::max(extent, m_nMinExtent);
    // Applied after the lower bound, so this one wins when the container is too small for both. A
    // width of 500 allows at most 479.
    extent = std::min(extent, (vertical ? height() : width()) - 21);
    m_nFixedExtent = extent;
    layoutFor(size());
}

void CSplitContainer::mouseReleaseEvent(QMouseEvent* event)
{
    m_bDragging = false;
    CBaseWidget::mouseReleaseEvent(event);
}

void CSplitContainer::leaveEvent(QEvent* event)
{
    // Ends a drag too, so that moves after the pointer returns do not go on resizing.
    m_bDragging = false;
    setCursor(Qt::ArrowCursor);
    CBaseWidget::leaveEvent(event);
}

void CSplitContainer::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (m_handleRect.isEmpty() || !(m_bFirstVisible && m_bSecondVisible)) {
        return;
    }
    QPainter painter(this);
    painter.setPen(CUIResMgr::getInstance()->color(QStringLiteral("clr_table_split_line")));
    // One thin line marks the middle of the handle however wide it is: a handle 5 wide starting at
    // 150 draws it at 152.
    const QPoint centre = m_handleRect.center();
    if (m_nOrientation == 2) {
        painter.drawLine(m_handleRect.left(), centre.y(), m_handleRect.right(), centre.y());
    } else {
        painter.drawLine(centre.x(), m_handleRect.top(), centre.x(), m_handleRect.bottom());
    }
}

}  // namespace norva::pylon::uicore
