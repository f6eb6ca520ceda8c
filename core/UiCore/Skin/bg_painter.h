#pragma once

#include <QRect>
#include <QString>

#include <memory>

#include "core/UiCore/Skin/grid_image.h"

class QPainter;

namespace norva::pylon::uicore {

// A mix-in that owns one background image and a state and paints them into a rectangle; widgets
// set the image in their constructor and call paint from their paint event. GUI thread.
template <class T>
class CNStateImgBgPainterT
{
public:
    virtual ~CNStateImgBgPainterT() = default;

    virtual void paint(QPainter* painter, const QRect& rect)
    {
        if (m_image) {
            m_image->draw(painter, m_nState, rect);
        }
    }
    virtual void setState(int state) { m_nState = state; }

    int state() const { return m_nState; }
    T* image() const { return m_image.get(); }

protected:
    void resetImage(std::unique_ptr<T> image) { m_image = std::move(image); }

private:
    std::unique_ptr<T> m_image;
    int m_nState = 0;
};

// An uncut background image.
class CBgPainter : public CNStateImgBgPainterT<CImage>
{
public:
    explicit CBgPainter(const char* key = nullptr) { setImage(key); }

    // A null key leaves no image.
    void setImage(const char* key)
    {
        resetImage(key == nullptr ? nullptr : std::make_unique<CImage>(QString::fromUtf8(key)));
    }
};

// A nine-grid background image.
class CJiuGongBgPainter : public CNStateImgBgPainterT<CJiuGongImage>
{
public:
    CJiuGongBgPainter(bool keepPieces, const char* key, int x1, int x2, int y1, int y2)
    {
        setImage(keepPieces, key, x1, x2, y1, y2);
    }

    void setImage(bool keepPieces, const char* key, int x1, int x2, int y1, int y2)
    {
        resetImage(key == nullptr
                       ? nullptr
                       : std::make_unique<CJiuGongImage>(keepPieces, QString::fromUtf8(key), x1, x2, y1, y2));
    }
};

}  // namespace norva::pylon::uicore
