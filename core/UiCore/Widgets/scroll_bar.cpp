#include "core/UiCore/Widgets/scroll_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

namespace {

constexpr int kFirstRepeatMs = 500;
constexpr int kRepeatMs = 50;
constexpr int kMinimumPage = 5;

// The vertical wheel turn, or the horizontal one for a tilt-only wheel.
int wheelDelta(const QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    return angle.y() != 0 ? angle.y() : angle.x();
}

}  // namespace

CScrollBar::CScrollBar(int id, int orientation, QWidget* parent)
    : CBaseWidget(QStringLiteral("scrollbar"), false, parent), m_nId(id), m_nOrientation(orientation)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(horizontal() ? QSize(0, 5) : QSize(5, 0));
    buildImages();
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(kFirstRepeatMs);
    connect(m_pTimer, &QTimer::timeout, this, &CScrollBar::onTimeout);
    setValue(0, false);
}

CScrollBar::~CScrollBar() = default;

void CScrollBar::buildImages()
{
    m_pTrack = std::make_unique<CJiuGongImage>(true, QStringLiteral("img_scrollbar_background"), 2, 4, 2, 4);
    m_pHandle = horizontal()
                    ? std::make_unique<CJiuGongImage>(true, QStringLiteral("img_scrollbar_slider"), 10, 11, 1, 5)
                    : std::make_unique<CJiuGongImage>(true, QStringLiteral("img_scrollbar_slider_v"), 1, 5, 10, 11);
}

QRect CScrollBar::handleGeometry(bool horizontalBar, bool inverted, int length, int cross, int minimum, int maximum,
                                 int page, int value, int minimumHandle)
{
    int start = 0;
    int extent = length;
    if (maximum != minimum && maximum != 0) {
        extent = std::max(minimumHandle, static_cast<int>(static_cast<double>(page) / (page + maximum) * length));
        start = static_cast<int>(static_cast<double>(value - minimum) * (length - extent) / (maximum - minimum));
        if (horizontalBar && inverted) {
            start = length - start - extent;
        }
    }
    return horizontalBar ? QRect(start, 0, extent, cross) : QRect(0, start, cross, extent);
}

void CScrollBar::setValue(int value, bool notify)
{
    const int old = m_nValue;
    const QRect oldHandle = m_handle;
    m_nValue = std::min(std::max(value, m_nMinimum), m_nMaximum);
    m_handle = handleGeometry(horizontal(), m_bInverted, barLength(), horizontal() ? height() : width(), m_nMinimum,
                              m_nMaximum, m_nPageSize, m_nValue, m_nMinimumHandle);
    if (m_nValue != old) {
        if (notify) {
            deliverMsg(msg::MsgScroll, static_cast<std::uint32_t>(m_nId), static_cast<std::uint32_t>(m_nValue), QString(),
                       nullptr);
        }
        update();
    } else if (m_handle != oldHandle) {
        // A new range or page at the same value: the handle moved on the screen all the same.
        update();
    }
}

void CScrollBar::setMaximum(int maximum)
{
    m_nMaximum = maximum;
    m_nMinimum = std::min(m_nMinimum, maximum);
    setValue(std::min(maximum, m_nValue), maximum < m_nValue);
}

void CScrollBar::setMinimum(int minimum)
{
    m_nMinimum = minimum;
    m_nMaximum = std::max(m_nMaximum, minimum);
    setValue(std::max(m_nValue, minimum), minimum > m_nValue);
}

void CScrollBar::setPageSize(int page)
{
    m_nPageSize = std::max(page, kMinimumPage);
}

void CScrollBar::setMinimumHandleLength(int length)
{
    m_nMinimumHandle = length;
    update();
}

void CScrollBar::stepBy(bool back)
{
    if (horizontal()) {
        setValue(back ? m_nValue - m_nSingleStep : m_nValue + m_nSingleStep, true);
    }
}

void CScrollBar::pageOnce()
{
    // An inverted bar grows to the left: a press after the handle pages back.
    const int direction = horizontal() && m_bInverted ? -m_nPagingSide : m_nPagingSide;
    setValue(m_nValue + direction * m_nPageSize, true);
}

void CScrollBar::stopMouse()
{
    m_pTimer->stop();
    m_bDragging = false;
    m_bPaging = false;
}

void CScrollBar::mousePressEvent(QMouseEvent* event)
{
    CBaseWidget::mousePressEvent(event);
    if (!isMouseUnclaimed()) {
        return;
    }
    const QPoint pos = event->pos();
    if (m_handle.contains(pos)) {
        if (m_bPaging) {
            stopMouse();
        } else {
            m_bDragging = true;
            m_nDragOffset = along(pos) - handleStart();
        }
    } else {
        m_bPaging = true;
        m_nPagingSide = along(pos) < handleStart() ? -1 : 1;
        m_pressPos = pos;
        pageOnce();
        m_pTimer->start(kFirstRepeatMs);
    }
    event->accept();
}

void CScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    CBaseWidget::mouseMoveEvent(event);
    if (!isMouseUnclaimed()) {
        return;
    }
    const QPoint pos = event->pos();
    if (m_bDragging) {
        const int free = barLength() - handleLength();
        if (free != 0) {
            const double moved = static_cast<double>(m_nMaximum - m_nMinimum) *
                                 (along(pos) - m_nDragOffset - handleStart()) / free;
            const double next = horizontal() && m_bInverted ? m_nValue - moved : m_nValue + moved;
            setValue(static_cast<int>(next), true);
        }
    } else if (m_bPaging) {
        m_pressPos = pos;
        if (m_handle.contains(pos)) {
            stopMouse();
        }
    }
}

void CScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    CBaseWidget::mouseReleaseEvent(event);
    if (!isMouseUnclaimed()) {
        return;
    }
    stopMouse();
    event->accept();
}

void CScrollBar::leaveEvent(QEvent* event)
{
    CBaseWidget::leaveEvent(event);
    stopMouse();
}

void CScrollBar::onTimeout()
{
    if (!m_bPaging || m_handle.contains(m_pressPos)) {
        stopMouse();
        return;
    }
    if (!rect().contains(m_pressPos)) {
        return;
    }
    m_pTimer->setInterval(kRepeatMs);
    const bool before = along(m_pressPos) < handleStart();
    if ((m_nPagingSide == 1 && !before) || (m_nPagingSide == -1 && before)) {
        pageOnce();
    }
}

void CScrollBar::wheelEvent(QWheelEvent* event)
{
    setValue(m_nValue - (wheelDelta(event) / 120) * m_nSingleStep * m_nWheelMultiplier, true);
    event->accept();
}

void CScrollBar::keyPressEvent(QKeyEvent* event)
{
    CBaseWidget::keyPressEvent(event);
    const int back = horizontal() && m_bInverted ? m_nValue + m_nSingleStep : m_nValue - m_nSingleStep;
    const int on = horizontal() && m_bInverted ? m_nValue - m_nSingleStep : m_nValue + m_nSingleStep;
    int next = m_nValue;
    switch (event->key()) {
    case Qt::Key_Home:
        next = m_nMinimum;
        break;
    case Qt::Key_End:
        next = m_nMaximum;
        break;
    case Qt::Key_PageUp:
        next = m_nValue - m_nPageSize;
        break;
    case Qt::Key_PageDown:
        next = m_nValue + m_nPageSize;
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!horizontal()) {
            event->ignore();
            return;
        }
        next = event->key() == Qt::Key_Left ? back : on;
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (horizontal()) {
            event->ignore();
            return;
        }
        next = event->key() == Qt::Key_Up ? m_nValue - m_nSingleStep : m_nValue + m_nSingleStep;
        break;
    default:
        event->ignore();
        return;
    }
    setValue(next, true);
    event->accept();
}

void CScrollBar::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (!m_pTrack || !m_pHandle) {
        return;
    }
    QPainter painter(this);
    const QRect shrunk = horizontal() ? m_handle.adjusted(0, 2, 0, -2) : m_handle.adjusted(2, 0, -2, 0);
    m_pHandle->draw(&painter, 0, shrunk);
}

void CScrollBar::updateSkin()
{
    buildImages();
    update();
    CBaseWidget::updateSkin();
}

CScrollArea::CScrollArea(QWidget* parent) : CBaseWidget(QStringLiteral("scrollarea"), false, parent)
{
    const int side = CUIResMgr::getInstance()->size(QStringLiteral("siz_scroll_bar_width"));
    m_pHorizontal = new CScrollBar(0, CScrollBar::Horizontal, this);
    m_pHorizontal->setFixedHeight(side);
    m_pHorizontal->hide();
    m_pVertical = new CScrollBar(1, CScrollBar::Vertical, this);
    m_pVertical->setFixedWidth(side);
    m_pVertical->hide();
}

void CScrollArea::setWidget(QWidget* widget)
{
    if (widget == nullptr) {
        return;
    }
    if (m_pContent != nullptr && m_pContent != widget) {
        delete m_pContent;
    }
    m_pContent = widget;
    widget->setParent(this);
    widget->installEventFilter(this);
    widget->show();
    widget->lower();
    layoutBars();
}

void CScrollArea::setMinimumHandleLength(int length)
{
    m_pHorizontal->setMinimumHandleLength(length);
    m_pVertical->setMinimumHandleLength(length);
}

void CScrollArea::layoutBars()
{
    if (m_pContent == nullptr) {
        return;
    }
    const int areaWidth = width();
    const int areaHeight = height();
    const int contentWidth = m_pContent->width();
    const int contentHeight = m_pContent->height();
    const int hb = m_pHorizontal->height();
    const int vb = m_pVertical->width();
    bool needHorizontal = contentWidth > areaWidth;
    const int heightLeft = needHorizontal ? areaHeight - hb : areaHeight;
    const bool needVertical = heightLeft < contentHeight;
    if (!needHorizontal && needVertical && contentWidth > areaWidth - vb) {
        needHorizontal = true;
    }
    const int a = needHorizontal ? hb : 0;
    const int b = needVertical ? vb : 0;
    m_pHorizontal->setVisible(needHorizontal);
    m_pVertical->setVisible(needVertical);
    if (needHorizontal) {
        m_pHorizontal->raise();
        m_pHorizontal->setGeometry(3, areaHeight - hb, areaWidth - b - 6, hb);
        m_pHorizontal->setMinimum(0);
        m_pHorizontal->setPageSize(areaWidth - b);
        m_pHorizontal->setMaximum(contentWidth + b - areaWidth);
        m_pHorizontal->setValue(m_pHorizontal->value());
    } else {
        m_pHorizontal->setValue(0, true);
    }
    if (needVertical) {
        m_pVertical->raise();
        m_pVertical->setGeometry(areaWidth - vb, 3, vb, areaHeight - a - 6);
        m_pVertical->setMinimum(0);
        m_pVertical->setPageSize(areaHeight - a);
        m_pVertical->setMaximum(contentHeight + a - areaHeight);
        m_pVertical->setValue(m_pVertical->value());
    } else {
        m_pVertical->setValue(0, true);
    }
}

bool CScrollArea::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == msg::MsgScroll && m_pContent != nullptr && (w == 0 || w == 1)) {
        const int offset = -static_cast<int>(l);
        m_pContent->move(w == 0 ? offset : m_pContent->x(), w == 1 ? offset : m_pContent->y());
        return true;
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

bool CScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pContent && event->type() == QEvent::Resize) {
        layoutBars();
    }
    return CBaseWidget::eventFilter(watched, event);
}

void CScrollArea::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

void CScrollArea::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    layoutBars();
}

void CScrollArea::wheelEvent(QWheelEvent* event)
{
    if (m_pVertical->isHidden()) {
        event->ignore();
        return;
    }
    const int next = std::min(std::max(m_pVertical->value() - wheelDelta(event), m_pVertical->minimum()),
                              m_pVertical->maximum());
    m_pVertical->setValue(next, true);
    event->accept();
}

}  // namespace norva::pylon::uicore
