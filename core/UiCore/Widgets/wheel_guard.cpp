#include "core/UiCore/Widgets/wheel_guard.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace norva::pylon::uicore {

CWheelGuard::CWheelGuard(QWidget* widget) : QObject(widget), m_pWidget(widget)
{
    // Qt gives a wheel-focus widget the focus before the wheel reaches it, and it would count as
    // taken by the very notch passing over it.
    if (widget->focusPolicy() == Qt::WheelFocus) {
        widget->setFocusPolicy(Qt::StrongFocus);
    }
    widget->installEventFilter(this);
}

CWheelGuard* CWheelGuard::guard(QWidget* widget)
{
    return widget != nullptr ? new CWheelGuard(widget) : nullptr;
}

bool CWheelGuard::isTaken(const QWidget* widget)
{
    if (widget == nullptr) {
        return false;
    }
    // The window's own focus: a tip or a dialog over it that took the activation leaves the
    // trader's field taken.
    if (widget->window()->focusWidget() != widget) {
        return false;
    }
    const auto* guard = widget->findChild<CWheelGuard*>(QString(), Qt::FindDirectChildrenOnly);
    return guard == nullptr || guard->m_bByTrader;
}

bool CWheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pWidget && event->type() == QEvent::FocusIn) {
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            m_bByTrader = true;
            break;
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            // The focus coming back (a popup, a tip or another window gone) is as it was.
            break;
        default:
            m_bByTrader = false;
            break;
        }
    } else if (watched == m_pWidget && event->type() == QEvent::Wheel && !isTaken(m_pWidget)) {
        // Ignored, it climbs to the parents until one takes it.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace norva::pylon::uicore
