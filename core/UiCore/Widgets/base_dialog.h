#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <memory>

#include "core/UiCore/Widgets/msg_deliver.h"

class QMouseEvent;

namespace norva::pylon::uicore {

class CJiuGongImage;

// The base of every dialog: the commands of message 5 (101 close, 102 OK, 103 cancel, 104 apply)
// become dialog results, the derived dialog may refuse an accept, and a chosen widget gets the
// focus when the window is activated after a show. GUI thread.
class CBaseDialog : public CMsgWidgetT<QDialog>
{
    Q_OBJECT

public:
    enum Command
    {
        CmdClose = 101,
        CmdOk = 102,
        CmdCancel = 103,
        CmdApply = 104,
    };

    CBaseDialog(const QString& title, const QString& iconPath, QWidget* parent = nullptr,
                Qt::WindowFlags flags = Qt::WindowFlags());

    virtual void updateSkin();
    virtual void retranslateUi() {}
    virtual QRect clientRect() const { return rect(); }
    virtual bool canAccept() { return true; }
    virtual void onAccepted() {}

    void setFocusWidget(QWidget* widget) { m_pFocusWidget = widget; }
    void setActivateOnShow(bool on) { m_bActivateOnShow = on; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPointer<QWidget> m_pFocusWidget;
    bool m_bFocusPending = false;
    bool m_bActivateOnShow = true;
};

// A frameless translucent tool window painted with a nine-grid skin image, dragged by its title
// bar (or anywhere) and resized by its edges unless its size is fixed. Not deleted on close: the
// owner deletes it.
class CCustomDialog : public CBaseDialog
{
    Q_OBJECT

public:
    enum Edge
    {
        EdgeLeft = 1,
        EdgeRight = 2,
        EdgeTop = 4,
        EdgeBottom = 8,
    };

    CCustomDialog(int border, int titleHeight, const char* bgImageKey, int left, int top, int right, int bottom,
                  QWidget* parent = nullptr);
    ~CCustomDialog() override;

    void updateSkin() override;
    QRect clientRect() const override;

    void setDragAnywhere(bool on) { m_bDragAnywhere = on; }
    // A new key (compared as a pointer: keys are constant texts) rebuilds the image.
    void setBgImageKey(const char* key);

    int borderWidth() const { return m_nBorder; }
    int titleHeight() const { return m_nTitleHeight; }
    int resizeEdges() const { return m_nResizeEdges; }
    bool isDragging() const { return m_bDragging; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void makeImage();
    void hover(const QPoint& pos);

    const char* m_pBgImageKey;
    int m_nLeft;
    int m_nTop;
    int m_nRight;
    int m_nBottom;
    int m_nTitleHeight;
    int m_nBorder;
    bool m_bDragging = false;
    QPoint m_pressPos;
    bool m_bResizing = false;
    QPoint m_pressGlobalPos;
    QRect m_pressGeometry;
    int m_nResizeEdges = 0;
    std::unique_ptr<CJiuGongImage> m_pBgImage;
    bool m_bDragAnywhere = false;
};

// The modal window that blocks the others, brought back above them with the keys: left under a
// window raised over it (the main window at its start, a view shown on top), it goes unseen while
// every click elsewhere goes unanswered. Nothing without one; `leaving` is a window going away.
void raiseBlockingModal(const QWidget* leaving = nullptr);

}  // namespace norva::pylon::uicore
