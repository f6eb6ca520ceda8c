#pragma once

#include <QMap>
#include <QPoint>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <memory>

#include "core/UiCore/Widgets/msg_deliver.h"
#include "core/UiCore/Widgets/skin_interfaces.h"

class QMouseEvent;

namespace norva::pylon::uicore {

class CJiuGongImage;

// The base of the terminal's top-level windows: answers the window queries of the chain (key,
// title, activation, the window itself) and keeps requested rectangles on a real screen. Screens
// come from windowScreens(). GUI thread.
class CBaseWindow : public CMsgWidgetT<QWidget>, public ISkin
{
    Q_OBJECT
    Q_INTERFACES(norva::pylon::uicore::ISkin)

public:
    CBaseWindow(const QString& text, const QString& key, QWidget* parent = nullptr,
                Qt::WindowFlags flags = Qt::WindowFlags());

    virtual void updateSkin(int a, int b);
    virtual void reservedWindowHook() {}
    virtual void maximizeOnScreen(int screen);
    virtual void restoreGeometry(const QRect& rect);
    virtual bool isMaximized() const { return QWidget::isMaximized(); }

    void updateSkin() override;

    // Records the chosen screen index.
    QRect confirmRectInScreen(const QRect& rect);

    bool isShown() const { return m_bShown; }
    const QString& key() const { return m_strKey; }
    int screenIndex() const { return m_nScreenIndex; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool m_bShown = false;
    QString m_strKey;
    int m_nScreenIndex = -1;
};

// A frameless window drawn with a nine-grid image (another when maximised): moved by its title
// bar, resized by 3 px bands along its edges, maximised onto a screen's available area by a
// double click or command 202, restored by dragging it away; a released title bar snaps below
// the screen top. Commands 201 minimise, 202 maximise or restore, 203 close; every command stops
// here. Moving and resizing use setGeometry alone, so they work without a window manager.
class CCustomWindow : public CBaseWindow
{
    Q_OBJECT

public:
    enum Region
    {
        RegionTop = 0,
        RegionBottom = 1,
        RegionLeft = 2,
        RegionRight = 3,
        RegionTopLeft = 4,
        RegionBottomLeft = 5,
        RegionBottomRight = 6,
        RegionTopRight = 7,
        RegionNone = 8,
    };

    CCustomWindow(int titleHeight, int margin, const char* bgImageKey, int maxMargin, const char* maxBgImageKey,
                  int left, int top, int right, int bottom, const QString& text, const QString& key,
                  QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CCustomWindow() override;

    void maximizeOnScreen(int screen) override;
    void restoreGeometry(const QRect& rect) override;
    bool isMaximized() const override { return m_bMaximized; }

    virtual void maximize();
    virtual void showMinimized() { QWidget::showMinimized(); }
    virtual void restore() { restoreGeometry(m_normalGeometry); }
    virtual void closeWindow() { close(); }

    void updateSkin() override;

    int frameMargin() const { return m_bMaximized ? m_nMaxMargin : m_nMargin; }
    int titleHeight() const { return m_nTitleHeight; }
    QRect titleBarRect() const;
    QRect normalGeometry() const { return m_normalGeometry; }
    int resizeRegion() const { return m_nRegion; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    QMap<QString, QVariant>& windowMap() { return m_map; }

private:
    void makeImages();
    void hover(const QPoint& global);
    void resizeTo(const QPoint& global);
    QPoint frameTopLeft() const { return mapToGlobal(QPoint(0, 0)); }

    int m_nTitleHeight;
    int m_nMargin;
    int m_nMaxMargin;
    const char* m_pBgImageKey;
    const char* m_pMaxBgImageKey;
    int m_nLeft;
    int m_nTop;
    int m_nRight;
    int m_nBottom;
    std::unique_ptr<CJiuGongImage> m_pBgImage;
    std::unique_ptr<CJiuGongImage> m_pMaxBgImage;
    bool m_bPressed = false;
    QPoint m_pressOffset;
    int m_nRegion = RegionNone;
    bool m_bMoving = false;
    bool m_bMaximized = false;
    QRect m_normalGeometry;
    QMap<QString, QVariant> m_map;  // for derived windows
};

}  // namespace norva::pylon::uicore
