/*
 * Paints a progress bar from up to three skin images. The setters build the images and ask for a
 * repaint; paintEvent draws the background, lets chunkRects turn the value into two rectangles,
 * and fills those that have a width.
 */
#include "core/UiCore/Widgets/progress_bar.h"

#include <QPainter>

#include "core/UiCore/Skin/grid_image.h"

namespace norva::pylon::uicore {

CProgressBar::CProgressBar(int id, QWidget* parent) : CMsgWidgetT<QProgressBar>(parent, Qt::WindowFlags()), m_nId(id)
{
}

CProgressBar::~CProgressBar() = default;

void CProgressBar::setBgImage(const QString& key, int x1, int x2, int y1, int y2)
{
    m_pBgImage = std::make_unique<CJiuGongImage>(true, key, x1, x2, y1, y2);
    update();
}

void CProgressBar::setChunkImage(const QString& key, int x1, int x2, int y1, int y2)
{
    m_pChunkImage = std::make_unique<CJiuGongImage>(true, key, x1, x2, y1, y2);
    update();
}

void CProgressBar::setEndImage(const QString& key, int x1, int x2, int y1, int y2, int width)
{
    m_pEndImage = std::make_unique<CJiuGongImage>(true, key, x1, x2, y1, y2);
    m_nEndWidth = width > 0 ? width : 0;
    update();
}

void CProgressBar::setImageMode(bool on)
{
    m_bImageMode = on;
    update();
}

// With width 200, range 0 to 100, value 25 and an end 10 wide, the chunk covers 40 pixels from 0
// and the end sits at 40, so together they reach 50. Inverted, the end starts at 150 and the chunk
// at 160.
void CProgressBar::chunkRects(int width, int height, int minimum, int maximum, int value, int endWidth,
                              bool inverted, QRect* chunk, QRect* end)
{
    *chunk = QRect();
    *end = QRect();
    if (maximum <= minimum) {
        return;
    }
    // Converted before subtracting, so a range wider than int cannot overflow.
    double fraction = (static_cast<double>(value) - minimum) / (static_cast<double>(maximum) - minimum);
    // Qt's reset value sits one below the minimum; nothing is filled then either.
    fraction = qBound(0.0, fraction, 1.0);
    // Goes negative while the filled length is shorter than the end piece; paintEvent then skips
    // the chunk.
    const int filled = static_cast<int>(width * fraction - endWidth);
    if (inverted) {
        const int start = static_cast<int>(endWidth + width * (1.0 - fraction));
        *chunk = QRect(start, 0, filled, height);
        *end = QRect(static_cast<int>(width * (1.0 - fraction)), 0, endWidth, height);
    } else {
        *chunk = QRect(0, 0, filled, height);
        *end = QRect(filled, 0, endWidth, height);
    }
}

void CProgressBar::paintEvent(QPaintEvent* event)
{
    if (!m_bImageMode) {
        QProgressBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_pBgImage) {
        m_pBgImage->drawNormal(&painter, rect());
    }
    // A vertical bar shows its background only, and a bar at its minimum has no end piece either.
    if (orientation() != Qt::Horizontal || maximum() <= minimum() || value() <= minimum()) {
        return;
    }
    QRect chunk;
    QRect end;
    chunkRects(width(), height(), minimum(), maximum(), value(), m_nEndWidth, invertedAppearance(), &chunk, &end);
    if (m_pChunkImage && chunk.width() > 0) {
        m_pChunkImage->drawNormal(&painter, chunk);
    }
    if (m_pEndImage && end.width() > 0) {
        m_pEndImage->drawNormal(&painter, end);
    }
}

}  // namespace norva::pylon::uicore
