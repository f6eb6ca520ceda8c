/*
 * Paints a horizontal slider from skin images and turns drags of its handle into values. Geometry
 * is worked out afresh from the widget size, the images and the groove margins, with sideInset as
 * its base; positionOf maps a value to an x and valueAt maps an x back, so painting, hit testing
 * and dragging share one scale. A press on the handle notes where it was grabbed, each move then
 * stores a value, shifts the bubble and delivers the message, and a release or a leave ends the
 * drag.
 */
#include "core/UiCore/Widgets/base_slider.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

namespace {

constexpr int kIndicatorTextFlags = Qt::AlignCenter | Qt::TextSingleLine;

}  // namespace

CBaseSliderIndicator::CBaseSliderIndicator(QWidget* parent)
    : CBaseWidget(QStringLiteral("basesliderindicator"), false, parent)
{
}

CBaseSliderIndicator::~CBaseSliderIndicator() = default;

void CBaseSliderIndicator::setImage(const QString& key)
{
    m_pImage = std::make_unique<CImage>(key);
    update();
}

void CBaseSliderIndicator::setText(const QString& text)
{
    m_text.setText(text);
    update();
}

void CBaseSliderIndicator::setTextStyle(const QString& colorKey, const QString& fontKey)
{
    // The style goes in through the constructor, so the text object is rebuilt with its current
    // string carried over.
    m_text = CSimpleText(m_text.text(), colorKey, fontKey);
    update();
}

void CBaseSliderIndicator::setMargins(int left, int top, int right, int bottom)
{
    m_nLeft = left;
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
    update();
}

void CBaseSliderIndicator::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (m_pImage) {
        m_pImage->drawNormal(&painter, rect());
    }
    m_text.draw(&painter, rect().adjusted(m_nLeft, m_nTop, -m_nRight, -m_nBottom), kIndicatorTextFlags);
}

CBaseSlider::CBaseSlider(int id, int centred, QWidget* parent)
    : CBaseWidget(QStringLiteral("baseslider"), false, parent),
      m_nId(id),
      m_nCentred(centred),
      m_pIndicator(new CBaseSliderIndicator(this))
{
    m_pIndicator->setText(QStringLiteral("0"));
}

// Defined here because the header only declares the image classes, and unique_ptr needs their full
// types to delete them.
CBaseSlider::~CBaseSlider() = default;

void CBaseSlider::setGrooveImage(const QString& key, int x1, int x2, int y1, int y2)
{
    m_pGroove = std::make_unique<CJiuGongImage>(true, key, x1, x2, y1, y2);
    update();
}

void CBaseSlider::setFillImage(const QString& key, int x1, int x2, int y1, int y2)
{
    m_pFill = std::make_unique<CJiuGongImage>(true, key, x1, x2, y1, y2);
    update();
}

void CBaseSlider::setHandleImage(const QString& key)
{
    m_pHandle = std::make_unique<CImage>(key);
    update();
}

void CBaseSlider::setGrooveMargins(int left, int top, int right, int bottom)
{
    m_nGrooveLeft = left;
    m_nGrooveTop = top;
    m_nGrooveRight = right;
    m_nGrooveBottom = bottom;
    update();
}

void CBaseSlider::setGrooveHeight(int height)
{
    m_nGrooveHeight = height;
    update();
}

void CBaseSlider::setStep(int step)
{
    // valueAt divides by the step, so zero and negative steps become 1.
    m_nStep = std::max(step, 1);
}

void CBaseSlider::setPercent(bool on)
{
    m_bPercent = on;
    placeIndicator();
}

// A minimum at or above the current maximum is ignored, so the order of calls matters when the
// whole range moves up: from 0..100 to 200..300 the maximum must be set first, or setMinimum(200)
// is dropped.
void CBaseSlider::setMinimum(int value)
{
    if (value >= m_nMaximum) {
        return;
    }
    m_nMinimum = value;
    if (m_nValue < value) {
        m_nValue = value;
        placeIndicator();
    }
    update();
}

// The mirror rule: to move from 200..300 down to 0..100, set the minimum first, or setMaximum(100)
// is dropped.
void CBaseSlider::setMaximum(int value)
{
    if (value <= m_nMinimum) {
        return;
    }
    m_nMaximum = value;
    if (m_nValue > value) {
        m_nValue = value;
        placeIndicator();
    }
    update();
}

void CBaseSlider::setValue(int value)
{
    m_nValue = value;
    placeIndicator();
    update();
}

void CBaseSlider::setIndicatorImage(const QString& key)
{
    m_pIndicator->setImage(key);
    const QRect old = m_pIndicator->geometry();
    const QSize size = CImage(key).stateSize();
    // Keeps the bubble's centre and bottom edge while its size changes. An old bubble at 10..30
    // has its centre at 20, so a new one 11 wide starts at 15.
    m_pIndicator->setGeometry((old.left() + old.right() + 1) / 2 - size.width() / 2, old.bottom() - size.height() + 1,
                              size.width(), size.height());
}

void CBaseSlider::setIndicatorTextStyle(const QString& colorKey, const QString& fontKey)
{
    m_pIndicator->setTextStyle(colorKey, fontKey);
}

void CBaseSlider::setIndicatorMargins(int left, int top, int right, int bottom)
{
    m_pIndicator->setMargins(left, top, right, bottom);
}

// Room kept at both ends so that half of the bubble or of the handle, whichever is wider, fits
// beside the track. The left margin comes off because the track starts that far inside the groove:
// a bubble 30 wide (16), a handle 20 wide (11) and a margin of 2 give 14, and the track starts at
// 16.
int CBaseSlider::sideInset() const
{
    const int indicator = m_pIndicator->hasImage() ? m_pIndicator->width() / 2 + 1 : 0;
    const int handle = m_pHandle ? m_pHandle->stateWidth() / 2 + 1 : 0;
    return std::max(indicator, handle) - m_nGrooveLeft;
}

// When not centred, the taller of groove and handle touches the bottom edge. With height 40, a
// handle of 20 and a groove of 10, the groove starts at 25 and handleRect then spans 20 to 39.
QRect CBaseSlider::grooveRect() const
{
    const int inset = sideInset();
    const int handleHeight = m_pHandle ? m_pHandle->height() : 0;
    int top = 0;
    if (m_nCentred != 0) {
        top = (height() - m_nGrooveHeight) / 2;
    } else if (m_nGrooveHeight >= handleHeight) {
        top = height() - m_nGrooveHeight;
    } else {
        top = height() - handleHeight + (handleHeight - m_nGrooveHeight) / 2;
    }
    return QRect(inset, top, width() - 2 * inset, m_nGrooveHeight);
}

QRect CBaseSlider::fillRect() const
{
    return grooveRect().adjusted(m_nGrooveLeft, m_nGrooveTop, -m_nGrooveRight, -m_nGrooveBottom);
}

int CBaseSlider::trackLength() const
{
    return width() - 2 * sideInset() - (m_nGrooveLeft + m_nGrooveRight);
}

// The product is taken in 64 bits so wide ranges do not overflow. With a track of 168 starting at
// 16, value 25 of 0..100 gives 168 * 25 / 100 = 42, so x is 58.
int CBaseSlider::positionOf(int value) const
{
    if (m_nMinimum >= m_nMaximum) {
        return -1;
    }
    const long long offset = static_cast<long long>(trackLength()) * (static_cast<long long>(value) - m_nMinimum) /
                             (static_cast<long long>(m_nMaximum) - m_nMinimum);
    return sideInset() + m_nGrooveLeft + static_cast<int>(offset);
}

QRect CBaseSlider::handleRect() const
{
    if (!m_pHandle) {
        // An empty rectangle contains no point, so without a handle image no drag can start.
        return QRect();
    }
    const QSize size = m_pHandle->stateSize();
    const QRect groove = grooveRect();
    return QRect(positionOf(m_nValue) - size.width() / 2, groove.top() - (size.height() - m_nGrooveHeight) / 2,
                 size.width(), size.height());
}

// Inverts positionOf, then rounds to the nearest step counted from the minimum, halves going up: x
// 58 on that track of 168 gives 25, and with step 10 this becomes 30. The grab offset counts only
// during a drag, since it rests at -1 otherwise.
int CBaseSlider::valueAt(int x) const
{
    const int track = trackLength();
    if (track <= 0) {
        return -1;
    }
    const long long span = static_cast<long long>(m_nMaximum) - m_nMinimum;
    long long v = m_nMinimum + span * (static_cast<long long>(x) - m_nDragOffset * (m_bDragging ? 1 : 0) -
                                       sideInset() - m_nGrooveLeft) /
                                   track;
    if ((v - m_nMinimum) % m_nStep != 0) {
        const double q = static_cast<double>(v - m_nMinimum) / m_nStep;
        const double f = std::floor(q);
        v = m_nMinimum + static_cast<long long>(m_nStep) * static_cast<long long>(q - f < 0.5 ? f : f + 1);
    }
    // Clamping follows snapping: in 0..95 with step 10, 95 rounds up to 100 and comes back to 95,
    // so the maximum stays reachable.
    const long long low = std::min(m_nMinimum, m_nMaximum);
    const long long high = std::max(m_nMinimum, m_nMaximum);
    return static_cast<int>(std::clamp(v, low, high));
}

void CBaseSlider::placeIndicator()
{
    m_pIndicator->setText(QString::number(m_nValue) + (m_bPercent ? QStringLiteral("%") : QString()));
    const int top = m_pHandle ? handleRect().top() : grooveRect().top();
    m_pIndicator->move(positionOf(m_nValue) - m_pIndicator->width() / 2, top - m_pIndicator->height());
    m_pIndicator->show();
    m_pIndicator->raise();
}

void CBaseSlider::endDrag()
{
    m_bDragging = false;
    m_nDragOffset = -1;
}

void CBaseSlider::mousePressEvent(QMouseEvent* event)
{
    CBaseWidget::mousePressEvent(event);
    if (handleRect().contains(event->pos())) {
        m_bDragging = true;
        // Keeps the handle from jumping to the pointer: grabbed at 63 while its position is 58,
        // the offset is 5, and a move to 80 is read as 75.
        m_nDragOffset = event->pos().x() - positionOf(m_nValue);
    }
}

void CBaseSlider::mouseMoveEvent(QMouseEvent* event)
{
    CBaseWidget::mouseMoveEvent(event);
    if (!m_bDragging) {
        // Must follow the base handler, which may set the cursor to the widget's stored shape.
        setCursor(handleRect().contains(event->pos()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    }
    m_nValue = valueAt(event->pos().x());
    placeIndicator();
    update();
    deliverMsg(msg::MsgSliderMoved, static_cast<std::uint32_t>(m_nId), static_cast<std::uint32_t>(m_nValue), QString(),
               nullptr);
}

// Unlike presses and moves, a release does not go to CBaseWidget, so it is not bubbled to the
// ancestors.
void CBaseSlider::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    endDrag();
}

void CBaseSlider::leaveEvent(QEvent* event)
{
    CBaseWidget::leaveEvent(event);
    endDrag();
}

void CBaseSlider::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (m_pGroove) {
        m_pGroove->drawNormal(&painter, grooveRect());
    }
    const QRect fill = fillRect();
    if (m_pFill && m_nMinimum < m_nMaximum) {
        // Drawn whole and clipped, so the nine-grid is never squeezed.
        const long long filled = (static_cast<long long>(m_nValue) - m_nMinimum) * trackLength() /
                                 (static_cast<long long>(m_nMaximum) - m_nMinimum);
        // At or below the minimum no fill is drawn. The width is capped before the cast to int
        // because setValue accepts values far above the maximum.
        if (filled > 0) {
            painter.save();
            painter.setClipRect(QRect(fill.left(), fill.top(), static_cast<int>(std::min<long long>(filled, 1 << 24)),
                                      fill.height()));
            m_pFill->drawNormal(&painter, fill);
            painter.restore();
        }
    }
    if (m_pHandle) {
        m_pHandle->drawNormal(&painter, handleRect());
    }
}

void CBaseSlider::resizeEvent(QResizeEvent* /*event*/)
{
    // While hidden nothing needs placing: showEvent does it with the final size.
    if (isVisible()) {
        placeIndicator();
        update();
    }
}

void CBaseSlider::showEvent(QShowEvent* event)
{
    CBaseWidget::showEvent(event);
    placeIndicator();
}

void CBaseSlider::changeEvent(QEvent* event)
{
    CBaseWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        setWindowOpacity(isEnabled() ? 1.0 : 0.5);
        update();
    }
}

}  // namespace norva::pylon::uicore
