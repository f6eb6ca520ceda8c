#pragma once

#include <memory>

#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/simple_text.h"

namespace norva::pylon::uicore {

class CJiuGongImage;
class CImage;

// The small bubble above a slider's handle that shows its value.
class CBaseSliderIndicator : public CBaseWidget
{
    Q_OBJECT

public:
    explicit CBaseSliderIndicator(QWidget* parent = nullptr);
    ~CBaseSliderIndicator() override;

    void setImage(const QString& key);
    bool hasImage() const { return m_pImage != nullptr; }
    void setText(const QString& text);
    QString text() const { return m_text.text(); }
    void setTextStyle(const QString& colorKey, const QString& fontKey);
    void setMargins(int left, int top, int right, int bottom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<CImage> m_pImage;
    CSimpleText m_text;
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nRight = 0;
    int m_nBottom = 0;
};

// A horizontal slider drawn from skin images: groove, a fill up to the value, a handle and the
// value indicator. Each pointer move while the handle is dragged delivers 57 (w id, l the value,
// snapped to the step). setValue stores any value as it is, without a message. GUI thread.
class CBaseSlider : public CBaseWidget
{
    Q_OBJECT

public:
    CBaseSlider(int id, int centred, QWidget* parent = nullptr);
    ~CBaseSlider() override;

    void setGrooveImage(const QString& key, int x1, int x2, int y1, int y2);
    void setFillImage(const QString& key, int x1, int x2, int y1, int y2);
    void setHandleImage(const QString& key);
    void setGrooveMargins(int left, int top, int right, int bottom);
    void setGrooveHeight(int height);
    void setStep(int step);
    void setPercent(bool on);
    void setMinimum(int value);
    void setMaximum(int value);
    void setValue(int value);
    void setIndicatorImage(const QString& key);
    void setIndicatorTextStyle(const QString& colorKey, const QString& fontKey);
    void setIndicatorMargins(int left, int top, int right, int bottom);

    int id() const { return m_nId; }
    int minimum() const { return m_nMinimum; }
    int maximum() const { return m_nMaximum; }
    int value() const { return m_nValue; }
    bool isDragging() const { return m_bDragging; }
    CBaseSliderIndicator* indicator() const { return m_pIndicator; }

    // Geometry of the current size and images.
    int sideInset() const;
    QRect grooveRect() const;
    QRect fillRect() const;
    int trackLength() const;
    // -1 for an empty range.
    int positionOf(int value) const;
    QRect handleRect() const;
    // The value a drag to x gives, snapped to the step and kept inside the range.
    int valueAt(int x) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeIndicator();
    void endDrag();

    int m_nId;
    int m_nCentred;
    std::unique_ptr<CJiuGongImage> m_pGroove;
    std::unique_ptr<CJiuGongImage> m_pFill;
    std::unique_ptr<CImage> m_pHandle;
    CBaseSliderIndicator* m_pIndicator;
    int m_nGrooveLeft = 0;
    int m_nGrooveTop = 0;
    int m_nGrooveRight = 0;
    int m_nGrooveBottom = 0;
    int m_nGrooveHeight = 10;
    int m_nStep = 1;
    bool m_bPercent = false;
    int m_nMinimum = 0;
    int m_nMaximum = 100;
    int m_nValue = 0;
    bool m_bDragging = false;
    int m_nDragOffset = -1;
};

}  // namespace norva::pylon::uicore
