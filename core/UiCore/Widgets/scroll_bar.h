#pragma once

#include <QRect>

#include <memory>

#include "core/UiCore/Widgets/base_widget.h"

class QTimer;

namespace norva::pylon::uicore {

class CJiuGongImage;

// The program's painted scroll bar: a value in [minimum, maximum], a page, a skin handle that is
// dragged, presses beside the handle that page (again after 500 ms, then every 50 ms), wheel and
// keys. A change made with notify delivers 12 (w id, l the value); mouse events bubble as 9-11
// first and are acted on only when no ancestor claimed them. GUI thread.
class CScrollBar : public CBaseWidget
{
    Q_OBJECT

public:
    enum Orientation
    {
        Horizontal = 1,
        Vertical = 2,
    };

    CScrollBar(int id, int orientation, QWidget* parent = nullptr);
    ~CScrollBar() override;

    // Clamped to the range; the handle follows; 12 only when the value changed and notify is set.
    void setValue(int value, bool notify);
    void setValue(int value) { setValue(value, true); }
    // The other end follows when it would cross; the value is kept inside, notifying only when it
    // had to move.
    void setMaximum(int maximum);
    void setMinimum(int minimum);
    // At least 5; the handle takes it at the next value change.
    void setPageSize(int page);
    void setSingleStep(int step) { m_nSingleStep = step; }
    void setWheelMultiplier(int multiplier) { m_nWheelMultiplier = multiplier; }
    void setMinimumHandleLength(int length);
    // Horizontal bars only: the value grows from right to left.
    void setInverted(bool on) { m_bInverted = on; }
    bool isInverted() const { return m_bInverted; }
    // Horizontal bars only: one single step back or on, notifying.
    void stepBy(bool back);

    int id() const { return m_nId; }
    int value() const { return m_nValue; }
    int minimum() const { return m_nMinimum; }
    int maximum() const { return m_nMaximum; }
    int pageSize() const { return m_nPageSize; }
    int singleStep() const { return m_nSingleStep; }
    int orientation() const { return m_nOrientation; }
    QRect handleRect() const { return m_handle; }
    bool isPaging() const { return m_bPaging; }

    // The handle of a bar of length (along it) and cross size for these figures: the whole bar
    // when the range is empty or the maximum is 0.
    static QRect handleGeometry(bool horizontal, bool inverted, int length, int cross, int minimum, int maximum,
                                int page, int value, int minimumHandle);

    void updateSkin() override;

public slots:
    void onTimeout();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool horizontal() const { return m_nOrientation == Horizontal; }
    int along(const QPoint& point) const { return horizontal() ? point.x() : point.y(); }
    int handleStart() const { return horizontal() ? m_handle.x() : m_handle.y(); }
    int handleLength() const { return horizontal() ? m_handle.width() : m_handle.height(); }
    int barLength() const { return horizontal() ? width() : height(); }
    void buildImages();
    void stopMouse();
    void pageOnce();

    int m_nId;
    int m_nWheelMultiplier = 1;
    int m_nMinimum = 0;
    int m_nMaximum = 100;
    int m_nPageSize = 5;
    int m_nSingleStep = 1;
    int m_nValue = 0;
    int m_nOrientation;
    QRect m_handle;
    bool m_bDragging = false;
    bool m_bPaging = false;
    int m_nDragOffset = 0;
    // Where the press lay: -1 before the handle, 1 after it (on the screen, whatever the value
    // direction of an inverted bar).
    int m_nPagingSide = 1;
    QPoint m_pressPos;
    int m_nMinimumHandle = 5;
    std::unique_ptr<CJiuGongImage> m_pTrack;
    std::unique_ptr<CJiuGongImage> m_pHandle;
    QTimer* m_pTimer;
    bool m_bInverted = false;
};

// One content widget moved under two scroll bars, which show only when the content does not fit.
// The wheel scrolls the content by the angle delta in pixels. GUI thread.
class CScrollArea : public CBaseWidget
{
    Q_OBJECT

public:
    explicit CScrollArea(QWidget* parent = nullptr);

    // A different earlier content is deleted; the area owns the new one.
    void setWidget(QWidget* widget);
    QWidget* widget() const { return m_pContent; }
    void setMinimumHandleLength(int length);
    CScrollBar* horizontalBar() const { return m_pHorizontal; }
    CScrollBar* verticalBar() const { return m_pVertical; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void layoutBars();

    QWidget* m_pContent = nullptr;
    CScrollBar* m_pHorizontal;
    CScrollBar* m_pVertical;
};

}  // namespace norva::pylon::uicore
