#pragma once

#include <QRect>
#include <QWidget>

#include "core/UiCore/Widgets/msg_deliver.h"
#include "core/UiCore/Widgets/skin_interfaces.h"

class QMouseEvent;

namespace norva::pylon::uicore {

class CBaseTabPage;
class CMaskingWidget;

// The data of the mouse messages 9, 10 and 11. An ancestor that claims the pointer sets the
// sender's cursor itself, sets cursorSet, clears unclaimed and answers true.
struct MouseMsgRecord
{
    QWidget* sender = nullptr;
    QMouseEvent* event = nullptr;
    bool cursorSet = false;
    bool unclaimed = true;
};

// The base of panels, pages, list items, tables and dock elements: skin hooks forwarded down
// the tree, re-translation, activation passed to the children, and mouse bubbling. It follows a
// new Qt parent like every message widget. GUI thread.
class CBaseWidget : public CMsgWidgetT<QWidget>, public ISkin
{
    Q_OBJECT
    Q_INTERFACES(norva::pylon::uicore::ISkin)

public:
    // Mouse modes: events pass to the parent, bubble up as messages 9-11, or stay here.
    enum MouseMode
    {
        MousePass = 0,
        MouseBubble = 1,
        MouseTake = 2,
    };

    explicit CBaseWidget(QWidget* parent = nullptr);
    CBaseWidget(const QString& objectName, bool opaquePaint, QWidget* parent = nullptr);

    // The default re-applies the skin on every direct child CBaseWidget.
    virtual void updateSkin(int a, int b);
    virtual void retranslateUi() {}
    // Passes the flag to the child CBaseWidgets; on activation delivers code 0 and, when the flag
    // changed or force is set, runs onActivated and emits sig_activeChanged. True when it changed.
    virtual bool setActive(bool on, bool force = false);
    virtual void onActivated() {}
    virtual QRect clientRect() const { return rect(); }

    void updateSkin() override;

    // The look of a main tab of the quote and trade pages: margins from the skin's
    // "size_trade_tab_*" sizes (the icon's only with icons), text, backgrounds and underline.
    static void initTabControlSkin(CBaseTabPage* page, bool withIcons);

    bool isActive() const { return m_bActive; }
    bool isMouseUnclaimed() const { return m_bMouseUnclaimed; }
    void setCursorShape(Qt::CursorShape shape) { m_cursorShape = shape; }
    void setMouseMode(int mode) { m_nMouseMode = mode; }
    int mouseMode() const { return m_nMouseMode; }

    // The help overlay: made once as a hidden child of the widget's size; over it the pointer
    // outlines the child that has a help text (147) and a press shows that text in a tip (148).
    CMaskingWidget* createHelpOverlay(int imageState, const QString& key, int left, int top, int right, int bottom,
                                      int mode, const QString& highlightKey);
    void showHelpOverlay();
    void hideHelpOverlay();
    bool helpOverlayState() const;
    CMaskingWidget* helpOverlay() const { return m_pHelpOverlay; }

    // 9-11: whether this is a window (bubbling ends there); 147 and 148 belong to the help
    // overlay; everything else climbs on.
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    void sig_activeChanged(bool active);

protected:
    // The flag alone, for containers that pass activation on by rules of their own.
    void setActiveFlag(bool on) { m_bActive = on; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void bubbleMouse(QMouseEvent* event, std::uint32_t code);
    void runHelpOverlay(std::uint32_t code, const QPoint& point);

    int m_nMouseMode = MouseBubble;
    Qt::CursorShape m_cursorShape = Qt::ArrowCursor;
    bool m_bActive = false;
    bool m_bMouseUnclaimed = true;
    CMaskingWidget* m_pHelpOverlay = nullptr;  // a Qt child
};

// Shows widget as show() does, except that one not hidden is left alone: it shows now, or with
// its parent when that first shows. show() under a parent nobody sees yet would polish the whole
// subtree at once, and a panel built hidden at login would hold that style data until used.
void showWithParent(QWidget* widget);

}  // namespace norva::pylon::uicore
