#include "core/UiCore/Widgets/base_widget.h"

#include <QMouseEvent>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

void ISkin::forwardSkin(QObject* owner)
{
    for (QObject* child : owner->children()) {
        if (auto* skin = qobject_cast<ISkin*>(child)) {
            skin->updateSkin();
        }
    }
}

CBaseWidget::CBaseWidget(QWidget* parent) : CMsgWidgetT<QWidget>(parent)
{
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    setFont(CUIResMgr::getInstance()->font(QStringLiteral("fnt_default")));
}

CBaseWidget::CBaseWidget(const QString& objectName, bool opaquePaint, QWidget* parent) : CBaseWidget(parent)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_OpaquePaintEvent, opaquePaint);
}

void CBaseWidget::updateSkin(int a, int b)
{
    for (QObject* child : children()) {
        if (auto* widget = qobject_cast<CBaseWidget*>(child)) {
            widget->updateSkin(a, b);
        }
    }
}

void CBaseWidget::updateSkin()
{
    forwardSkin(this);
}

bool CBaseWidget::setActive(bool on, bool force)
{
    const bool changed = m_bActive != on;
    m_bActive = on;
    for (QObject* child : children()) {
        if (auto* widget = qobject_cast<CBaseWidget*>(child)) {
            widget->setActive(on, force);
        }
    }
    if (on) {
        deliverMsg(msg::MsgFocusIn, 0, 0, QString(), nullptr);
        if (changed || force) {
            onActivated();
            emit sig_activeChanged(m_bActive);
        }
    }
    return changed;
}

bool CBaseWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case msg::MsgMouseMove:
    case msg::MsgMousePress:
    case msg::MsgMouseRelease:
        return isWindow();
    case msg::MsgHelpOverlayMove:
    case msg::MsgHelpOverlayPress:
        return true;
    default:
        return CMsgWidgetT<QWidget>::handleMsg(code, w, l, text, data);
    }
}

void CBaseWidget::mousePressEvent(QMouseEvent* event)
{
    // Qt's handler ignores the event; the mode decides afterwards whether it stays here.
    QWidget::mousePressEvent(event);
    bubbleMouse(event, msg::MsgMousePress);
}

void CBaseWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    bubbleMouse(event, msg::MsgMouseRelease);
}

void CBaseWidget::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    bubbleMouse(event, msg::MsgMouseMove);
}

void CBaseWidget::bubbleMouse(QMouseEvent* event, std::uint32_t code)
{
    m_bMouseUnclaimed = true;
    const bool windowMove = code == msg::MsgMouseMove && isWindow();
    switch (m_nMouseMode) {
    case MousePass:
        if (!windowMove) {
            event->ignore();
        }
        break;
    case MouseBubble:
        if (!windowMove) {
            MouseMsgRecord record{this, event, false, true};
            deliverMsg(code, 0, 0, QString(), &record);
            m_bMouseUnclaimed = record.unclaimed;
            if (!record.cursorSet) {
                setCursor(m_cursorShape);
            }
        }
        event->accept();
        break;
    default:
        event->accept();
        break;
    }
}

}  // namespace norva::pylon::uicore
