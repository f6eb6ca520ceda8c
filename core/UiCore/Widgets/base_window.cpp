/*
 * Provides top-level windows that answer window messages and fit their geometry to a screen, and a
 * frameless kind that does its own dragging, edge resizing and maximizing. Maximizing and
 * restoring send their rectangle through confirmRectInScreen, which also records the screen in
 * use. In the frameless window the mouse handlers share a region and the pressed and moving flags:
 * hovering picks the region, a press on the title bar starts a move, later moves drag or resize,
 * and a release clears all three. It tracks maximizing with its own flag and a saved normal
 * geometry.
 */
#include "core/UiCore/Widgets/base_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "common/log/norva_log.h"
#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/screen_list.h"

namespace norva::pylon::uicore {

namespace {

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

CBaseWindow::CBaseWindow(const QString& text, const QString& key, QWidget* parent, Qt::WindowFlags flags)
    : CMsgWidgetT<QWidget>(parent, flags), m_strKey(key)
{
    Q_UNUSED(text);
}

// Reaches direct CBaseWidget children only, while the version without arguments reaches direct
// children that implement ISkin.
void CBaseWindow::updateSkin(int a, int b)
{
    for (QObject* child : children()) {
        if (auto* widget = qobject_cast<CBaseWidget*>(child)) {
            widget->updateSkin(a, b);
        }
    }
}

void CBaseWindow::updateSkin()
{
    ISkin::forwardSkin(this);
}

// Not a pure query: it also stores the screen index that maximizeOnScreen compares with, so call
// it for a rectangle that is about to be applied.
QRect CBaseWindow::confirmRectInScreen(const QRect& rect)
{
    // The qualifier is needed because the member function hides the free function of the same
    // name.
    const ScreenFit fit = uicore::confirmRectInScreen(windowScreens(), rect);
    m_nScreenIndex = fit.screen;
    NLOG_DEBUG << "window " << m_strKey.toUtf8().constData() << " on screen " << fit.screen;
    return fit.rect;
}

void CBaseWindow::maximizeOnScreen(int screen)
{
    const IScreenList& screens = windowScreens();
    // Clamped before the comparison, so an index out of range is matched by the screen it really
    // leads to.
    screen = clampScreenIndex(screens, screen);
    if (QWidget::isMaximized() && screen == m_nScreenIndex) {
        return;
    }
    const QRect geometry = confirmRectInScreen(screens.availableGeometry(screen));
    // The window leaves the maximized state and moves first, because showMaximized() fills the
    // screen the window is on.
    showNormal();
    move(geometry.topLeft());
    showMaximized();
}

void CBaseWindow::restoreGeometry(const QRect& rect)
{
    setGeometry(confirmRectInScreen(rect));
    showNormal();
}

// Ends the climb of mouse messages at the window. For the queries the caller owns the storage
// behind data, and its type must match the code: a QString for key and title, a QWidget pointer
// for the widget. A null data is answered true with nothing written.
bool CBaseWindow::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    Q_UNUSED(w);
    Q_UNUSED(l);
    Q_UNUSED(text);
    switch (code) {
    case msg::MsgMouseMove:
    case msg::MsgMousePress:
    case msg::MsgMouseRelease:
        return true;
    case msg::MsgQueryWindowKey:
        if (data != nullptr) {
            *static_cast<QString*>(data) = m_strKey;
        }
        return true;
    case msg::MsgQueryWindowTitle:
        if (data != nullptr) {
            *static_cast<QString*>(data) = windowTitle();
        }
        return true;
    case msg::MsgActivateWindow:
        activateWindow();
        return true;
    case msg::MsgQueryWindowWidget:
        if (data != nullptr) {
            *static_cast<QWidget**>(data) = this;
        }
        return true;
    default:
        return false;
    }
}

void CBaseWindow::showEvent(QShowEvent* event)
{
    CMsgWidgetT<QWidget>::showEvent(event);
    m_bShown = true;
}

void CBaseWindow::hideEvent(QHideEvent* event)
{
    CMsgWidgetT<QWidget>::hideEvent(event);
    m_bShown = false;
}

// Both image keys are read again through the stored pointers at each skin change, so the texts
// must outlive the window.
CCustomWindow::CCustomWindow(int titleHeight, int margin, const char* bgImageKey, int maxMargin,
                             const char* maxBgImageKey, int left, int top, int right, int bottom, const QString& text,
                             const QString& key, QWidget* parent, Qt::WindowFlags flags)
    : CBaseWindow(text, key, parent, flags),
      m_nTitleHeight(titleHeight),
      m_nMargin(margin),
      m_nMaxMargin(maxMargin),
      m_pBgImageKey(bgImageKey),
      m_pMaxBgImageKey(maxBgImageKey),
      m_nLeft(left),
      m_nTop(top),
      m_nRight(right),
      m_nBottom(bottom)
{
    makeImages();
    // hover works while no button is held, and Qt reports such moves only with tracking on.
    setMouseTracking(true);
}

CCustomWindow::~CCustomWindow() = default;

void CCustomWindow::makeImages()
{
    auto make = [this](const char* key) {
        return std::make_unique<CJiuGongImage>(true, QString::fromUtf8(key != nullptr ? key : ""), m_nLeft, m_nTop,
                                               m_nRight, m_nBottom);
    };
    m_pBgImage = make(m_pBgImageKey);
    m_pMaxBgImage = make(m_pMaxBgImageKey);
}

void CCustomWindow::updateSkin()
{
    makeImages();
    CBaseWindow::updateSkin();
    update();
}

void CCustomWindow::maximize()
{
    // Picks the screen that holds most of the window, so one straddling two screens grows on the
    // one it mainly occupies.
    maximizeOnScreen(screenHoldingMost(windowScreens(), frameGeometry()));
}

void CCustomWindow::maximizeOnScreen(int screen)
{
    const MaximizePlan plan =
        planMaximize(windowScreens(), screen, m_bMaximized, geometry(), m_normalGeometry);
    // Set only after the plan has been made, since planMaximize takes the state from before this
    // call together with the current and the saved geometry.
    m_bMaximized = true;
    m_normalGeometry = plan.normalGeometry;
    setGeometry(confirmRectInScreen(plan.geometry));
    show();
    // The flag also selects the background image, so a repaint is asked for even if the geometry
    // stays the same.
    update();
}

void CCustomWindow::restoreGeometry(const QRect& rect)
{
    m_bMaximized = false;
    setGeometry(confirmRectInScreen(rect));
    show();
    update();
}

QRect CCustomWindow::titleBarRect() const
{
    const int m = frameMargin();
    // Both corners are inclusive. With width 800, margin 8 and title height 30 the bar runs from
    // 8,8 to 791,33, which is 784 by 26.
    return QRect(QPoint(m, m), QPoint(width() - m - 1, m_nTitleHeight + m - 5));
}

// Commands are consumed here even when unknown, so they do not climb further: 201 minimizes, 202
// toggles between maximized and normal, 203 closes. Other codes go to CBaseWindow.
bool CCustomWindow::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code != msg::MsgCommand) {
        return CBaseWindow::handleMsg(code, w, l, text, data);
    }
    switch (w) {
    case 201:
        showMinimized();
        break;
    case 202:
        if (m_bMaximized) {
            restore();
        } else {
            maximize();
        }
        break;
    case 203:
        closeWindow();
        break;
    default:
        break;
    }
    return true;
}

bool CCustomWindow::event(QEvent* event)
{
    // Qt's queue takes ownership of the posted event, and the low priority puts it behind normal
    // events already waiting.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Resize) {
        // The frameless background needs a full repaint.
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }
    return CBaseWindow::event(event);
}

void CCustomWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        CBaseWindow::mousePressEvent(event);
        return;
    }
    m_bPressed = true;
    // The region comes from the last hover, so an edge wins over the title bar where the two
    // overlap. The offset from the frame's corner is what later moves subtract from the pointer.
    if (m_nRegion == RegionNone && titleBarRect().contains(event->pos())) {
        m_pressOffset = event->globalPos() - frameTopLeft();
        m_bMoving = true;
    }
}

// Works in global coordinates with bands three pixels deep: a left edge at x 100 covers 100, 101
// and 102.
void CCustomWindow::hover(const QPoint& p)
{
    const QPoint tl = frameTopLeft();
    const QPoint br = mapToGlobal(rect().bottomRight());
    const bool left = p.x() >= tl.x() && p.x() <= tl.x() + 2;
    const bool right = p.x() >= br.x() - 2 && p.x() <= br.x();
    const bool top = p.y() >= tl.y() && p.y() <= tl.y() + 2;
    const bool bottom = p.y() >= br.y() - 2 && p.y() <= br.y();
    struct Band
    {
        bool fits;
        int region;
        Qt::CursorShape cursor;
    };
    // The first match wins, so corners must come before edges; at the top left both left and top
    // hold, and an earlier edge entry would hide the corner.
    const Band bands[] = {
        {left && top, RegionTopLeft, Qt::SizeFDiagCursor},
        {right && bottom, RegionBottomRight, Qt::SizeFDiagCursor},
        {left && bottom, RegionBottomLeft, Qt::SizeBDiagCursor},
        {right && top, RegionTopRight, Qt::SizeBDiagCursor},
        {left, RegionLeft, Qt::SizeHorCursor},
        {right, RegionRight, Qt::SizeHorCursor},
        {top, RegionTop, Qt::SizeVerCursor},
        {bottom, RegionBottom, Qt::SizeVerCursor},
    };
    m_nRegion = RegionNone;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    for (const Band& band : bands) {
        if (band.fits) {
            m_nRegion = band.region;
            cursor = band.cursor;
            break;
        }
    }
    setCursor(cursor);
    // A pass-through child shows the resize cursor too.
    if (auto* under = qobject_cast<CBaseWidget*>(QApplication::widgetAt(p))) {
        // Such a child lets its mouse events through to the window but still shows a cursor of its
        // own, so the resize shape must be set on it too.
        if (under->mouseMode() == CBaseWidget::MousePass) {
            under->setCursor(cursor);
        }
    }
}

void CCustomWindow::resizeTo(const QPoint& p)
{
    const QPoint tl = frameTopLeft();
    const QPoint br = mapToGlobal(rect().bottomRight());
    QRect r(tl, br);
    // A top or left edge follows the pointer only while the size stays above the minimum;
    // otherwise the position would change while the size could not, and the window would slide.
    // With the right edge at 800 and a minimum width of 300, a pointer at 450 moves the left edge
    // and one at 550 does not.
    auto topRule = [&] {
        if (br.y() - p.y() > minimumHeight()) {
            r.setTop(p.y());
        }
    };
    auto leftRule = [&] {
        if (br.x() - p.x() > minimumWidth()) {
            r.setLeft(p.x());
        }
    };
    switch (m_nRegion) {
    case RegionTop:
        topRule();
        break;
    case RegionBottom:
        // The origin stays put here, and setGeometry itself holds the size to the minimum, so no
        // check is needed.
        r.setHeight(p.y() - tl.y());
        break;
    case RegionLeft:
        leftRule();
        break;
    case RegionRight:
        r.setWidth(p.x() - tl.x());
        break;
    case RegionTopLeft:
        leftRule();
        topRule();
        break;
    case RegionBottomLeft:
        r.setLeft(p.x());
        r.setHeight(p.y() - tl.y());
        break;
    case RegionBottomRight:
        r.setWidth(p.x() - tl.x());
        r.setHeight(p.y() - tl.y());
        break;
    case RegionTopRight:
        r.setWidth(p.x() - tl.x());
        r.setTop(p.y());
        break;
    default:
        return;
    }
    // A top edge pulled above 0 is held there; setTop leaves the bottom where it is, so the
    // rectangle gets shorter.
    if (r.top() < 0) {
        r.setTop(0);
    }
    setGeometry(r);
}

// hover runs only with nothing pressed and the window not maximized, so the region stays fixed
// during a drag. A region takes precedence over moving.
void CCustomWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->globalPos();
    if (!m_bPressed && !m_bMaximized) {
        hover(p);
    } else if ((m_bPressed || m_bMaximized) && m_nRegion != RegionNone) {
        resizeTo(p);
    } else if (m_bMoving) {
        if (m_bMaximized) {
            const QPoint d = p - frameTopLeft();
            const QPoint delta = d - m_pressOffset;
            // A small jitter on a maximized title bar must not restore the window: an offset
            // change of 3,4 is exactly 5 and does nothing, while 4,4 is about 5.7 and restores.
            if (std::hypot(delta.x(), delta.y()) > 5.0) {
                restore();
                m_pressOffset = d;
            }
        } else {
            const QPoint target = p - m_pressOffset;
            const QRect moved(target, size());
            NLOG_DEBUG << "window move to " << rectText(moved).toUtf8().constData() << " mostly on screen "
                       << screenHoldingMost(windowScreens(), moved);
            move(target);
            event->accept();
        }
    }
    CBaseWindow::mouseMoveEvent(event);
}

void CCustomWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_nRegion != RegionNone) {
        releaseMouse();
        setCursor(Qt::ArrowCursor);
    }
    // Kept aside because the flags are cleared before the snap decision needs it.
    const bool wasMoving = m_bMoving;
    m_bPressed = false;
    m_bMoving = false;
    m_nRegion = RegionNone;
    // Only a released title-bar drag snaps: a click elsewhere must not move the window.
    if (wasMoving && !m_bMaximized) {
        const QPoint target = snapToScreenTop(windowScreens(), event->globalPos(), m_pressOffset, pos());
        if (target != pos()) {
            move(target);
        }
    }
    CBaseWindow::mouseReleaseEvent(event);
}

void CCustomWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double click in place of the second press, so no new drag starts, and with the
    // flag off the release that follows cannot snap the window.
    m_bMoving = false;
    if (titleBarRect().contains(event->pos())) {
        if (m_bMaximized) {
            restore();
        } else {
            maximize();
        }
    }
    CBaseWindow::mouseDoubleClickEvent(event);
}

void CCustomWindow::paintEvent(QPaintEvent* event)
{
    CBaseWindow::paintEvent(event);
    QPainter painter(this);
    // The flag alone picks the image, which is why maximizing and restoring both end with
    // update().
    CJiuGongImage* image = m_bMaximized ? m_pMaxBgImage.get() : m_pBgImage.get();
    if (image != nullptr) {
        image->draw(&painter, 0, rect());
    }
}

}  // namespace norva::pylon::uicore
