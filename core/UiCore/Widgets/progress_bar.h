#pragma once

#include <QProgressBar>

#include <memory>

#include "core/UiCore/Widgets/msg_deliver.h"

namespace norva::pylon::uicore {

class CJiuGongImage;

// A progress bar that, in image mode, paints itself with nine-grid skin images: the background
// over the whole bar, the filled part up to the value and an optional end piece at its tip.
// Out of image mode it is Qt's own bar. GUI thread.
class CProgressBar : public CMsgWidgetT<QProgressBar>
{
    Q_OBJECT

public:
    explicit CProgressBar(int id, QWidget* parent = nullptr);
    ~CProgressBar() override;

    void setBgImage(const QString& key, int x1, int x2, int y1, int y2);
    void setChunkImage(const QString& key, int x1, int x2, int y1, int y2);
    void setEndImage(const QString& key, int x1, int x2, int y1, int y2, int width);
    void setImageMode(bool on);
    bool imageMode() const { return m_bImageMode; }
    int id() const { return m_nId; }

    // The filled part and the end part of a horizontal bar of that width and height; both empty
    // when the range is empty (nothing sensible to fill).
    static void chunkRects(int width, int height, int minimum, int maximum, int value, int endWidth, bool inverted,
                           QRect* chunk, QRect* end);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nId;
    bool m_bImageMode = false;
    std::unique_ptr<CJiuGongImage> m_pBgImage;
    std::unique_ptr<CJiuGongImage> m_pChunkImage;
    std::unique_ptr<CJiuGongImage> m_pEndImage;
    int m_nEndWidth = 0;
};

}  // namespace norva::pylon::uicore
