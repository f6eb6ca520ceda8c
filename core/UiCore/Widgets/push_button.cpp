/*
 * Draws push buttons entirely from skin images and keeps a visual state, m_nState, beside Qt's own
 * down and checked flags. Mouse, toggle and enable events write that state; painting maps it
 * through kStripOfState to an image strip and a colour. What happens to the button goes up the
 * deliverer chain through send, with the button's id and the button itself. Keys and grid margins
 * are remembered so that updateSkin can rebuild the images after a skin change. The classes at the
 * end only preset image, colours and size.
 */
#include "core/UiCore/Widgets/push_button.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "common/utils/time_utils.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/simple_text.h"

namespace norva::pylon::uicore {

namespace {

constexpr double kClickDebounceMs = 150.0;
constexpr int kOkButtonId = 102;
// Strip index and caption colour slot of each visual state.
constexpr int kStripOfState[] = {0, 1, 1, 2, 2, 3};

const QColor& skinColor(const char* key)
{
    return CUIResMgr::getInstance()->color(QString::fromUtf8(key));
}

std::unique_ptr<CNStateGridImage> stripOf(const QString& key, int stateCount, int x1 = 0, int x2 = 0, int y1 = 0,
                                          int y2 = 0)
{
    return std::make_unique<CNStateJiuGongImage>(true, key, stateCount, x1, x2, y1, y2);
}

// False for an empty key as well as for one the current skin has no picture for, which lets
// callers go without the image.
bool hasPixmap(const QString& key)
{
    return !key.isEmpty() && !CUIResMgr::getInstance()->pixmap(key).isNull();
}

}  // namespace

// A grid image stretches, so this form leaves the size to the caller, whereas the form without
// margins resizes the button to its picture.
CPushButton::CPushButton(const QString& key, int stateCount, int id, int x1, int x2, int y1, int y2, QWidget* parent)
    : CMsgWidgetT<QPushButton>(parent), m_nId(id)
{
    setGridImage(key, x1, x2, y1, y2, stateCount);
    commonSetup();
}

CPushButton::CPushButton(const QString& key, int id, int x1, int x2, int y1, int y2, QWidget* parent)
    : CPushButton(key, 4, id, x1, x2, y1, y2, parent)
{
}

CPushButton::CPushButton(const QString& key, int stateCount, int id, QWidget* parent)
    : CMsgWidgetT<QPushButton>(parent), m_nId(id)
{
    setImage(key, stateCount);
    commonSetup();
}

CPushButton::CPushButton(const QString& key, int id, QWidget* parent) : CPushButton(key, 4, id, parent) {}

CPushButton::~CPushButton() = default;

// Called only by the two constructors that do not delegate, so each signal is connected once.
void CPushButton::commonSetup()
{
    connect(this, &QPushButton::clicked, this, &CPushButton::slotClicked);
    connect(this, &QPushButton::toggled, this, &CPushButton::slotToggled);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is held, and the hover state begins
    // in mouseMoveEvent.
    setMouseTracking(true);
    if (m_nId == kOkButtonId) {
        setDefault(true);
    }
}

void CPushButton::send(std::uint32_t code, std::uint32_t l, const QString& text)
{
    // The cast to QObject* comes before the conversion to void*: the class has two bases, and
    // receivers turn the pointer back into a QObject*.
    deliverMsg(code, static_cast<std::uint32_t>(m_nId), l, text, static_cast<QObject*>(this));
}

// Rebuilds the image even for an unchanged key, which updateSkin depends on, and leaves the
// widget's size alone.
void CPushButton::setGridImage(const QString& key, int x1, int x2, int y1, int y2, int stateCount)
{
    m_nX1 = x1;
    m_nX2 = x2;
    m_nY1 = y1;
    m_nY2 = y2;
    m_strKey = key;
    m_nStateCount = stateCount;
    m_pBackground = stripOf(key, stateCount, x1, x2, y1, y2);
    update();
}

void CPushButton::setImage(const QString& key, int stateCount)
{
    // The same key again keeps the image and whatever size the button has been given since; only a
    // new key resizes it.
    if (key != m_strKey || !m_pBackground) {
        m_strKey = key;
        m_nStateCount = stateCount;
        m_nX1 = m_nX2 = m_nY1 = m_nY2 = 0;
        m_pBackground = stripOf(key, stateCount);
        resize(m_pBackground->stateSize());
    }
    update();
}

void CPushButton::setIcon(const QString& key, int placement, int gap, int stateCount)
{
    // The key is stored even when the skin lacks the picture, so that updateSkin can find it in a
    // later skin.
    m_strIconKey = key;
    m_nIconStateCount = stateCount;
    m_pIcon.reset();
    if (hasPixmap(key)) {
        m_pIcon = stripOf(key, stateCount);
    }
    m_nIconPlacement = placement;
    m_nIconGap = gap;
    update();
}

void CPushButton::setIconOnly(const QString& key, int stateCount)
{
    m_strIconOnlyKey = key;
    m_nIconStateCount = stateCount;
    m_pIcon = stripOf(key, stateCount);
    // Placement 2 with gap 0 is the stacked layout of drawContentIn: the icon is centred across
    // the button with any caption directly under it.
    m_nIconPlacement = 2;
    m_nIconGap = 0;
    resize(m_pIcon->stateSize());
    update();
}

void CPushButton::clearIcon()
{
    m_pIcon.reset();
    // Drawing requires a gap of 0 or more, so the negative gap switches the icon off independently
    // of the image pointer.
    m_nIconGap = -1;
    update();
}

void CPushButton::setFocusImage(const QString& key, int x1, int x2, int y1, int y2)
{
    m_pFocusImage = key.isEmpty() ? nullptr : stripOf(key, 1, x1, x2, y1, y2);
    update();
}

void CPushButton::setTextColorKeys(const char* normal, const char* hover, const char* pressed, const char* disabled)
{
    m_colorKeys[0] = normal;
    m_colorKeys[1] = hover;
    m_colorKeys[2] = pressed;
    m_colorKeys[3] = disabled;
    update();
}

void CPushButton::setTextColorKey(const char* key)
{
    setTextColorKeys(key, key, key, key);
}

void CPushButton::setShadowColorKeys(const char* normal, const char* hover, const char* pressed, const char* disabled)
{
    // The order is that of the values in kStripOfState, because drawing indexes this array with
    // colorSlot().
    m_shadowKeys[0] = normal;
    m_shadowKeys[1] = hover;
    m_shadowKeys[2] = pressed;
    m_shadowKeys[3] = disabled;
    update();
}

void CPushButton::setFontKey(const char* key)
{
    m_pFontKey = key;
    update();
}

void CPushButton::setTextMargins(int left, int top, int right, int bottom)
{
    m_nMarginLeft = left;
    m_nMarginTop = top;
    m_nMarginRight = right;
    m_nMarginBottom = bottom;
    update();
}

void CPushButton::setTextFlags(int flags)
{
    m_nTextFlags = flags;
    update();
}

void CPushButton::setHorizontalText(bool horizontal)
{
    m_bHorizontal = horizontal;
    update();
}

void CPushButton::setShadow(bool on, int dx, int dy)
{
    m_bShadow = on;
    m_nShadowX = dx;
    m_nShadowY = dy;
    update();
}

void CPushButton::setUnderline(int width, int gap)
{
    m_nUnderlineWidth = width;
    m_nUnderlineGap = gap;
    update();
}

void CPushButton::setHoverBold(bool on)
{
    m_bHoverBold = on;
    update();
}

void CPushButton::setFocusDashColorKey(const char* key)
{
    // An empty string turns the dashed frame off, as paintButton tests the first character.
    m_pFocusDashKey = key;
    if (hasFocus()) {
        update();
    }
}

void CPushButton::setCheckMode(int mode)
{
    m_nCheckMode = mode;
    if (mode != CheckNone) {
        // A check mode needs Qt's checkable flag; without it isChecked() stays false and toggled
        // is not emitted.
        setCheckable(true);
    }
}

void CPushButton::setCheckedUnderline(bool on)
{
    m_bCheckedUnderline = on;
    update();
}

void CPushButton::setToolTipText(const QString& text)
{
    m_strToolTip = text;
}

void CPushButton::setBorderLine(int side, bool on)
{
    if (on) {
        // Each side has its own entry: 1 left, 2 right, 4 top, 8 bottom. They are not combined as
        // bits, so a side of 5 would match no case in paintButton and draw nothing.
        m_borders.insert(side, true);
    } else {
        m_borders.remove(side);
    }
    update();
}

void CPushButton::setBorderColorKey(const char* key)
{
    m_pBorderKey = key;
    update();
}

void CPushButton::setDropMenu(QMenu* menu)
{
    // With a menu set, a left press opens it, and neither clicks nor keys send MsgCommand.
    m_pMenu = menu;
}

int CPushButton::imageState() const
{
    // The clamp keeps the index inside the six entries of the table whatever m_nState holds.
    return kStripOfState[std::clamp(m_nState, 0, 5)];
}

int CPushButton::colorSlot() const
{
    return kStripOfState[std::clamp(m_nState, 0, 5)];
}

// True while a latching button is on. Presses are then swallowed and hover is not tracked, so the
// user cannot switch it off by clicking.
bool CPushButton::latchedChecked() const
{
    return m_nCheckMode == CheckLatch && (m_nState == StateHoverChecked || m_nState == StateChecked);
}

bool CPushButton::isBold() const
{
    // The range test relies on the numeric order of the states from StateHover to StateChecked.
    return (m_nUnderlineWidth > 0 && m_nState >= StateHover && m_nState <= StateChecked) ||
           (m_bHoverBold && (m_nState == StateHover || m_nState == StateHoverChecked));
}

void CPushButton::startCountdown(int seconds)
{
    // Zero or less changes nothing, not even a countdown that is already running.
    if (seconds <= 0) {
        return;
    }
    if (m_pCountdownTimer == nullptr) {
        m_pCountdownTimer = new QTimer(this);
        m_pCountdownTimer->setInterval(1000);
        connect(m_pCountdownTimer, &QTimer::timeout, this, &CPushButton::slotTemporaryDisable);
    }
    // A restart keeps the caption of the first start, not the running count.
    if (!m_pCountdownTimer->isActive()) {
        m_strCountdownCaption = text();
    }
    m_pCountdownTimer->stop();
    m_nCountdown = seconds;
    setText(QStringLiteral("%1（%2s）").arg(m_strCountdownCaption).arg(seconds));
    // Disabling goes through changeEvent, which saves the visual state for the moment the
    // countdown ends.
    setEnabled(false);
    m_pCountdownTimer->start();
}

// Started with 2, the first tick shows 1s; the second reaches 0, puts the caption back and enables
// the button.
void CPushButton::slotTemporaryDisable()
{
    --m_nCountdown;
    if (m_nCountdown <= 0) {
        m_pCountdownTimer->stop();
        setText(m_strCountdownCaption);
        setEnabled(true);
        return;
    }
    setText(QStringLiteral("%1（%2s）").arg(m_strCountdownCaption).arg(m_nCountdown));
}

void CPushButton::slotClicked(bool checked)
{
    Q_UNUSED(checked);
    const double now = utils::GetTickCountMs();
    // Only accepted clicks move the reference time: after one at 1000 ms, a click at 1100 is
    // dropped and one at 1160 passes. Through fabs, a tick count that jumped back by 150 ms or
    // more does not block clicks.
    if (std::fabs(now - m_dLastClick) < kClickDebounceMs) {
        return;
    }
    m_dLastClick = now;
    if (m_pMenu == nullptr) {
        // On a mouse click this runs inside Qt's release handler, before mouseReleaseEvent stores
        // its new state. A plain button therefore reports StatePressed, and a checkable one the
        // state slotToggled has just set.
        send(msg::MsgCommand, static_cast<std::uint32_t>(m_nState), text());
    }
}

void CPushButton::slotToggled(bool checked)
{
    // Also follows setChecked() called from code. During a mouse release, mouseReleaseEvent
    // overwrites this value afterwards.
    m_nState = checked ? StateChecked : StateNormal;
    update();
}

void CPushButton::slotMenuAboutToHide()
{
    m_nState = StateNormal;
    // An open menu takes the mouse, so the button may not see the release that would have cleared
    // Qt's down flag.
    setDown(false);
    update();
}

void CPushButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QPushButton::mousePressEvent(event);
        return;
    }
    if (latchedChecked()) {
        // Qt's handler is skipped, so the button does not go down and the coming release cannot
        // toggle it. That release still sends MsgButtonRelease.
        event->accept();
        return;
    }
    // Set before the base call because Qt's press handler repaints at once.
    m_nState = StatePressed;
    QPushButton::mousePressEvent(event);
    update();
    if (m_pMenu != nullptr) {
        m_pMenu->popup(mapToGlobal(rect().bottomLeft()));
        return;
    }
    send(msg::MsgButtonPress, static_cast<std::uint32_t>(event->pos().x()), QString::number(event->pos().y()));
}

void CPushButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QPushButton::mouseReleaseEvent(event);
        return;
    }
    const bool inside = rect().contains(event->pos());
    // Worked out before the base call, which may flip isChecked(). For an unchecked toggle button,
    // a release inside predicts StateChecked, and Qt then checks it; a release outside keeps the
    // present check.
    int next = StateNormal;
    switch (m_nCheckMode) {
    case CheckToggle:
        next = (inside ? !isChecked() : isChecked()) ? StateChecked : StateNormal;
        break;
    case CheckLatch:
        // A latch only goes on: a release inside gives StateChecked, and one outside keeps what
        // was there.
        next = inside || isChecked() ? StateChecked : StateNormal;
        break;
    default:
        next = inside ? StateHover : StateNormal;
        break;
    }
    QPushButton::mouseReleaseEvent(event);
    // Stored after the base call, since slotToggled may have written the state during it.
    m_nState = next;
    update();
    send(msg::MsgButtonRelease, static_cast<std::uint32_t>(m_nState), text());
}

void CPushButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!latchedChecked()) {
        QPushButton::mouseMoveEvent(event);
        // A drag can leave the button on the left, and a negative x wraps: -5 arrives as
        // 4294967291, so the receiver must cast it back to int. The y travels as text and keeps
        // its sign.
        const std::uint32_t x = static_cast<std::uint32_t>(event->pos().x());
        const QString y = QString::number(event->pos().y());
        // Only the move that starts a hover sends MsgButtonHoverMove, because the state changes
        // here and later moves no longer match. While pressed, each move sends MsgButtonDragMove.
        if (m_nState == StateNormal || m_nState == StateChecked) {
            m_nState = m_nState == StateNormal ? StateHover : StateHoverChecked;
            if (m_bRaiseOnHover) {
                raise();
            }
            update();
            send(msg::MsgButtonHoverMove, x, y);
        } else if (m_nState == StatePressed) {
            send(msg::MsgButtonDragMove, x, y);
        }
    }
    if (m_bShowToolTip) {
        // Escaped so that markup characters in the text show as typed.
        QToolTip::showText(QCursor::pos(), m_strToolTip.toHtmlEscaped(), this);
    }
}

void CPushButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        if (m_pMenu == nullptr) {
            // Sent directly instead of through a Qt click: no clicked signal, no change of the
            // check and no 150 ms filter.
            send(msg::MsgCommand, static_cast<std::uint32_t>(m_nState), text());
        }
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CPushButton::focusInEvent(QFocusEvent* event)
{
    // The base part first delivers code 0. MsgButtonEnter follows, so a receiver gets it for
    // keyboard focus as well as for the pointer.
    CMsgWidgetT<QPushButton>::focusInEvent(event);
    send(msg::MsgButtonEnter, static_cast<std::uint32_t>(m_nState), text());
    update();
}

void CPushButton::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    send(msg::MsgButtonLeave, static_cast<std::uint32_t>(m_nState), text());
    update();
}

void CPushButton::enterEvent(QEvent* event)
{
    QPushButton::enterEvent(event);
    // The state has not changed yet, as hover begins with the first move, so l still holds the
    // state before it.
    send(msg::MsgButtonEnter, static_cast<std::uint32_t>(m_nState), text());
}

void CPushButton::leaveEvent(QEvent* event)
{
    // Done before sending, so MsgButtonLeave carries the state without hover. Other states, such
    // as StatePressed, are left alone.
    if (m_nState == StateHover) {
        m_nState = StateNormal;
    } else if (m_nState == StateHoverChecked) {
        m_nState = StateChecked;
    }
    QPushButton::leaveEvent(event);
    update();
    send(msg::MsgButtonLeave, static_cast<std::uint32_t>(m_nState), text());
}

void CPushButton::changeEvent(QEvent* event)
{
    CMsgWidgetT<QPushButton>::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled()) {
            // Keeps StateDisabled from being saved as the state to return to, which would leave
            // the button grey once enabled.
            if (m_nState != StateDisabled) {
                m_nSavedState = m_nState;
            }
            m_nState = StateDisabled;
        } else if (m_nState == StateDisabled) {
            m_nState = m_nSavedState;
        }
        update();
    }
}

void CPushButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    paintButton(&painter);
}

// Layers go from bottom to top: background, focus image, icon and caption, dashed focus frame,
// border lines, checked underline.
void CPushButton::paintButton(QPainter* target)
{
    QPainter& painter = *target;
    const int strip = imageState();
    if (m_pBackground) {
        // Strips may have fewer pictures than there are visual states: with two pictures, strip 3
        // falls back to index 1.
        m_pBackground->draw(&painter, std::min(strip, m_pBackground->stateCount() - 1), rect());
    }
    if (m_pFocusImage && hasFocus() && strip == 0) {
        m_pFocusImage->draw(&painter, 0, rect());
    }
    if (m_bHorizontal) {
        drawContent(&painter);
    } else {
        drawVerticalText(&painter);
    }
    if (hasFocus() && m_nState == StateNormal && m_pFocusDashKey[0] != '\0') {
        painter.setPen(QPen(skinColor(m_pFocusDashKey), 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        // Leaves two pixels free on every side: on a button 80 wide the frame runs from x 2 to 77.
        painter.drawRect(2, 2, width() - 5, height() - 5);
    }
    const QRect area = rect();
    for (auto it = m_borders.cbegin(); it != m_borders.cend(); ++it) {
        painter.setPen(QPen(skinColor(m_pBorderKey), 1, Qt::SolidLine));
        switch (it.key()) {
        case 1:
            painter.drawLine(area.topLeft(), area.bottomLeft());
            break;
        case 2:
            painter.drawLine(area.topRight(), area.bottomRight());
            break;
        case 4:
            painter.drawLine(area.topLeft(), area.topRight());
            break;
        case 8:
            painter.drawLine(area.bottomLeft(), area.bottomRight());
            break;
        default:
            break;
        }
    }
    if (m_bCheckedUnderline && isChecked()) {
        painter.setPen(QPen(skinColor(m_colorKeys[2]), 2, Qt::SolidLine));
        painter.drawLine(area.left() + 5, area.bottom(), area.right() - 5, area.bottom());
    }
}

void CPushButton::drawContent(QPainter* painter)
{
    drawContentIn(painter, textArea(), text());
}

void CPushButton::drawContentIn(QPainter* painter, const QRect& area, const QString& shown)
{
    const bool bold = isBold();
    const QString colorKey = QString::fromUtf8(colorKeyOfSlot());
    const QString fontKey = QString::fromUtf8(m_pFontKey);
    const CSimpleText caption(shown, colorKey, fontKey);
    const QSize size = caption.sizeHint(bold);
    const bool aligned = (m_nTextFlags & (Qt::AlignLeft | Qt::AlignRight)) != 0;
    int x = aligned ? area.left() : area.left() + (area.width() - size.width()) / 2;
    int y = (area.height() - size.height() - m_nUnderlineGap - m_nUnderlineWidth) / 2 + area.top();
    int underlineRight = x + size.width();

    const bool withIcon = m_pIcon && m_nIconGap >= 0;
    if (withIcon) {
        const QSize icon = m_pIcon->stateSize();
        const int iconState = std::min(imageState(), m_pIcon->stateCount() - 1);
        int iconX = 0;
        int iconY = area.top() + (area.height() - icon.height()) / 2;
        if (m_nIconPlacement == 0 || m_nIconPlacement == 1) {
            // Icon, gap and text are centred as one row. In an area 100 wide from 0, icon 16, gap
            // 4 and text 40 start at 20: placement 0 puts the icon at 20 and the text at 40;
            // placement 1 puts the text at 20 and the icon at 64.
            const int start = (area.width() - icon.width() - size.width() - m_nIconGap) / 2 + area.left();
            if (m_nIconPlacement == 0) {
                iconX = start;
                x = start + icon.width() + m_nIconGap;
            } else {
                x = start;
                iconX = start + size.width() + m_nIconGap;
                underlineRight = iconX + icon.width();
            }
        } else if (m_nIconPlacement == 2) {
            iconX = area.left() + (area.width() - icon.width()) / 2;
            const int block = icon.height() + m_nIconGap + size.height() + m_nUnderlineGap + m_nUnderlineWidth;
            iconY = area.top() + (area.height() - block) / 2;
            y = iconY + icon.height() + m_nIconGap;
            x = area.left() + (area.width() - size.width()) / 2;
        }
        // Content wider than its area can push the icon to a negative x, and then only the caption
        // is drawn. With area 50, icon 16, gap 4 and text 40, the row would start at -5.
        if (iconX >= 0) {
            m_pIcon->draw(painter, iconState, iconX, iconY, icon.width(), icon.height());
        }
        // The icon branches have moved x, so the right end is computed again. In placement 1 it
        // already lies at the icon's right edge, so that the line runs under both.
        if (m_nIconPlacement != 1) {
            underlineRight = x + size.width();
        }
    }
    // An aligned caption gets the full width and is placed by its flags; a centred one gets
    // exactly its measured size.
    const QRect textRect = aligned ? QRect(area.left(), y, area.width(), area.height()) : QRect(QPoint(x, y), size);
    if (m_bShadow) {
        // Drawn first so that the caption lies on top of it.
        const CSimpleText shadow(shown, QString::fromUtf8(m_shadowKeys[colorSlot()]), fontKey);
        shadow.draw(painter, textRect.translated(m_nShadowX, m_nShadowY), m_nTextFlags, false, bold);
    }
    caption.draw(painter, textRect, m_nTextFlags, false, bold);
    if ((m_nState == StatePressed || m_nState == StateChecked) && m_nUnderlineWidth > 0) {
        QPen pen(CUIResMgr::getInstance()->color(colorKey), m_nUnderlineWidth);
        // Dash lengths are in units of the pen width and the division is whole: width 1 gives 3 on
        // and 3 off, and width 2 gives 3 / 2 = 1 unit, which is 2 pixels on and 6 off. The test
        // above for a positive width also rules out dividing by zero.
        pen.setDashPattern({static_cast<qreal>(3 / m_nUnderlineWidth), 3});
        painter->setPen(pen);
        // A line is centred on its coordinate, hence half its width. Text at y 6, 14 high, with
        // gap 2 and width 2 gives 23.
        const int lineY = y + size.height() + m_nUnderlineWidth / 2 + m_nUnderlineGap;
        painter->drawLine(x, lineY, underlineRight, lineY);
    }
}

void CPushButton::drawVerticalText(QPainter* painter)
{
    const QRect area = rect().adjusted(m_nMarginLeft, m_nMarginTop, -m_nMarginRight, -m_nMarginBottom);
    const QString colorKey = QString::fromUtf8(colorKeyOfSlot());
    const QString fontKey = QString::fromUtf8(m_pFontKey);
    const QString caption = text();
    int blockWidth = 0;
    int blockHeight = 0;
    QVector<QSize> sizes;
    // Characters are stacked upright, one per row, and all are measured first because centring
    // needs the total height.
    for (const QChar c : caption) {
        sizes << CSimpleText(QString(c), colorKey, fontKey).sizeHint(false);
        blockWidth = std::max(blockWidth, sizes.back().width());
        blockHeight += sizes.back().height();
    }
    const bool withIcon = m_pIcon && m_nIconGap >= 0 && (m_nIconPlacement == 0 || m_nIconPlacement == 1);
    const QSize icon = withIcon ? m_pIcon->stateSize() : QSize();
    const int total = blockHeight + (withIcon ? icon.height() + m_nIconGap : 0);
    int y = area.top() + (area.height() - total) / 2;
    if (withIcon) {
        const int iconX = area.left() + (area.width() - icon.width()) / 2;
        // With text 42 high, icon 16 and gap 4 in an area of 100, the block starts at 19.
        // Placement 0 draws the icon there and the text from 39; placement 1 draws the text at 19
        // and the icon at 65.
        const int iconY = m_nIconPlacement == 0 ? y : y + blockHeight + m_nIconGap;
        m_pIcon->draw(painter, std::min(imageState(), m_pIcon->stateCount() - 1), iconX, iconY, icon.width(),
                      icon.height());
        if (m_nIconPlacement == 0) {
            y += icon.height() + m_nIconGap;
        }
    }
    const bool bold = isBold();
    for (int i = 0; i < caption.size(); ++i) {
        const QRect cell(area.left() + (area.width() - sizes[i].width()) / 2, y, sizes[i].width(), sizes[i].height());
        if (m_bShadow) {
            CSimpleText(QString(caption[i]), QString::fromUtf8(m_shadowKeys[colorSlot()]), fontKey)
                .draw(painter, cell.translated(m_nShadowX, m_nShadowY), m_nTextFlags, false, bold);
        }
        CSimpleText(QString(caption[i]), colorKey, fontKey).draw(painter, cell, m_nTextFlags, false, bold);
        y += sizes[i].height();
    }
}

QSize CPushButton::minimumSizeHint() const
{
    const bool bold = m_nUnderlineWidth > 0 && (m_nState == StateHover || m_nState == StatePressed);
    QSize size = CSimpleText(text(), QString::fromUtf8(colorKeyOfSlot()), QString::fromUtf8(m_pFontKey)).sizeHint(bold);
    if (m_pIcon && m_nIconGap >= 0) {
        const QSize icon = m_pIcon->stateSize();
        // Counted as a row: text of 40 by 14, gap 4 and an icon of 16 by 16 need 60 by 16.
        size = QSize(size.width() + m_nIconGap + icon.width(), std::max(size.height(), icon.height()));
    }
    return size;
}

void CPushButton::updateSkin()
{
    // Serves buttons made with setImage too, since their margins are stored as 0. The button keeps
    // its size here.
    setGridImage(m_strKey, m_nX1, m_nX2, m_nY1, m_nY2, m_nStateCount);
    m_pIcon.reset();
    // Asked again for the new skin, so an icon can vanish or appear with it.
    if (hasPixmap(m_strIconKey)) {
        m_pIcon = stripOf(m_strIconKey, m_nIconStateCount);
    }
    if (!m_strIconOnlyKey.isEmpty()) {
        // Comes last, so that an icon-only picture replaces the ordinary icon built above.
        setIconOnly(m_strIconOnlyKey, m_nIconStateCount);
    }
    update();
}

CMediumNormalButton::CMediumNormalButton(int id, bool freeSize, QWidget* parent)
    : CPushButton(QStringLiteral("img_btn_medium_normal"), id, 2, 4, 2, 4, parent)
{
    setTextColorKeys("clr_btn_m_normal_0", "clr_btn_m_normal_1", "clr_btn_m_normal_2", "clr_btn_m_normal_3");
    // The fixed size is taken only when the skin has the picture; otherwise, as with freeSize, the
    // size stays open to the layout.
    if (!freeSize && hasPixmap(QStringLiteral("img_btn_medium_normal"))) {
        CUIResMgr* skin = CUIResMgr::getInstance();
        setFixedSize(skin->size(QStringLiteral("siz_medium_normal_button_width")),
                     skin->size(QStringLiteral("siz_medium_normal_button_height")));
    }
}

namespace {
QString smallButtonKey(int style)
{
    switch (style) {
    case 0:
        return QStringLiteral("img_btn_small_lite");
    case 2:
        return QStringLiteral("img_btn_small_warning");
    case 3:
        return QStringLiteral("img_btn_small_critical");
    // Style 1 and any unknown style share the normal picture.
    default:
        return QStringLiteral("img_btn_small_normal");
    }
}
}  // namespace

CSmallNormalButton::CSmallNormalButton(int id, bool freeSize, int style, QWidget* parent)
    : CPushButton(smallButtonKey(style), id, 7, 30, 6, 15, parent)
{
    setTextColorKeys("clr_btn_s_normal_0", "clr_btn_s_normal_1", "clr_btn_s_normal_2", "clr_btn_s_normal_3");
    static const char* const kDashKeys[] = {"clr_btn_focus_dash_lite", "clr_btn_focus_dash_normal",
                                            "clr_btn_focus_dash_warning", "clr_btn_focus_dash_critical"};
    // The keys follow the style numbers of smallButtonKey. The check guards the array, and a style
    // outside it keeps the dash colour the button already had.
    if (style >= 0 && style <= 3) {
        setFocusDashColorKey(kDashKeys[style]);
    }
    if (!freeSize) {
        // A temporary image is built just to read the size of one state.
        setFixedSize(CNStateJiuGongImage(false, smallButtonKey(style), 4, 7, 30, 6, 15).stateSize());
    }
}

CSmallNoNormalButton::CSmallNoNormalButton(int id, bool freeSize, const QString& caption, QWidget* parent)
    : CPushButton(QStringLiteral("img_btn_small_nonormal"), id, 7, 30, 6, 15, parent)
{
    setTextColorKeys("clr_btn_s_nonormal_0", "clr_btn_s_nonormal_1", "clr_btn_s_nonormal_2", "clr_btn_s_nonormal_3");
    if (!freeSize) {
        setFixedSize(CNStateJiuGongImage(false, QStringLiteral("img_btn_small_nonormal"), 4, 7, 30, 6, 15).stateSize());
    }
    setText(caption);
}

}  // namespace norva::pylon::uicore
