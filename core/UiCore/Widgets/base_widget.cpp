/*
 * Gives panels, pages and items their shared behaviour over the Qt widget tree. Skin changes and
 * activation travel down to the children, while mouse events travel up as messages carrying a
 * record that an ancestor may fill in. The mouse handlers call Qt's version first and then
 * bubbleMouse, which settles by mode whether the event is accepted. A help overlay, made on
 * request, is kept at the widget's size, and its messages come through handleMsg to
 * runHelpOverlay, which looks for the widget beneath it.
 */
#include "core/UiCore/Widgets/base_widget.h"

#include <QMouseEvent>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/message_tip.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/tab_control.h"

namespace norva::pylon::uicore {

// Visits direct children only. Deeper levels are reached when a child's own updateSkin forwards
// again, so a plain QWidget in between stops the walk.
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
    // Without tracking, Qt sends moves only while a button is held, and hover cursors would not
    // follow the pointer.
    setMouseTracking(true);
    setFont(CUIResMgr::getInstance()->font(QStringLiteral("fnt_default")));
}

CBaseWidget::CBaseWidget(const QString& objectName, bool opaquePaint, QWidget* parent) : CBaseWidget(parent)
{
    setObjectName(objectName);
    // With this attribute Qt does not erase the background first, so a widget that passes true
    // must paint all of its area itself.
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

// The children switch before this widget's own hook runs, so onActivated finds them already
// active. The focus message goes out on repeated activations too; switching off only changes flags
// here and runs neither hook nor signal.
bool CBaseWidget::setActive(bool on, bool force)
{
    const bool changed = m_bActive != on;
    m_bActive = on;
    // A copy: a child's activation may make the first children of this widget (a page built on
    // its first activation), which would move the list under the loop.
    const QObjectList kids = children();
    for (QObject* child : kids) {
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
        // The record is left untouched, so a window that ends the climb this way reports the
        // pointer as unclaimed.
        return isWindow();
    case msg::MsgHelpOverlayMove:
    case msg::MsgHelpOverlayPress:
        // data must point to a QPoint in this widget's coordinates. The answer is true even
        // without data or an overlay, so these messages never climb to an outer widget.
        if (data != nullptr) {
            runHelpOverlay(code, *static_cast<const QPoint*>(data));
        }
        return true;
    default:
        return CMsgWidgetT<QWidget>::handleMsg(code, w, l, text, data);
    }
}

CMaskingWidget* CBaseWidget::createHelpOverlay(int imageState, const QString& key, int left, int top, int right,
                                               int bottom, int mode, const QString& highlightKey)
{
    // A later call returns the first overlay and ignores its arguments.
    if (m_pHelpOverlay == nullptr) {
        m_pHelpOverlay = new CMaskingWidget(imageState, key, left, top, right, bottom, mode, highlightKey, this);
        m_pHelpOverlay->setFixedSize(size());
        m_pHelpOverlay->hide();
    }
    return m_pHelpOverlay;
}

void CBaseWidget::showHelpOverlay()
{
    if (m_pHelpOverlay != nullptr) {
        m_pHelpOverlay->show();
        m_pHelpOverlay->raise();
    }
}

void CBaseWidget::hideHelpOverlay()
{
    if (m_pHelpOverlay != nullptr) {
        m_pHelpOverlay->hide();
    }
}

bool CBaseWidget::helpOverlayState() const
{
    return m_pHelpOverlay != nullptr && m_pHelpOverlay->isVisible();
}

void CBaseWidget::runHelpOverlay(std::uint32_t code, const QPoint& point)
{
    if (m_pHelpOverlay == nullptr) {
        return;
    }
    // The overlay covers the whole widget, so childAt would find the overlay itself unless it is
    // put at the bottom for the lookup.
    m_pHelpOverlay->lower();
    QWidget* child = childAt(point);
    m_pHelpOverlay->raise();
    if (child == nullptr || child == this) {
        return;
    }
    QWidget* target = nullptr;
    // The nearest help widget on the way up wins, even if its text is empty: a plain label inside
    // a help widget outlines that whole help widget.
    for (QWidget* widget = child; widget != nullptr && widget != this; widget = widget->parentWidget()) {
        if (qobject_cast<IHelpWidget*>(widget) != nullptr) {
            target = widget;
            break;
        }
    }
    const QString help = target != nullptr ? qobject_cast<IHelpWidget*>(target)->helpText() : QString();
    if (code == msg::MsgHelpOverlayMove) {
        // The overlay sits at 0,0 with this widget's size, so coordinates mapped to this widget
        // fit it unchanged. A non-empty text implies that target is not null.
        m_pHelpOverlay->setHighlightRect(help.isEmpty() ? QRect()
                                                        : QRect(target->mapTo(this, QPoint(0, 0)), target->size()));
    } else if (!help.isEmpty()) {
        const QPoint global = m_pHelpOverlay->mapToGlobal(point);
        CMessageTip::showTipAt(this, global.x(), global.y(), help, 3, 300);
    }
}

void CBaseWidget::resizeEvent(QResizeEvent* event)
{
    CMsgWidgetT<QWidget>::resizeEvent(event);
    if (m_pHelpOverlay != nullptr) {
        // A fixed size does not follow the parent by itself, so it has to be renewed here.
        m_pHelpOverlay->setFixedSize(size());
        m_pHelpOverlay->update();
    }
}

void CBaseWidget::moveEvent(QMoveEvent* event)
{
    CMsgWidgetT<QWidget>::moveEvent(event);
    if (m_pHelpOverlay != nullptr) {
        m_pHelpOverlay->setFixedSize(size());
        m_pHelpOverlay->move(0, 0);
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
    // Reset for each event, so a claim made for an earlier one does not linger.
    m_bMouseUnclaimed = true;
    const bool windowMove = code == msg::MsgMouseMove && isWindow();
    switch (m_nMouseMode) {
    case MousePass:
        if (!windowMove) {
            // An ignored event is offered by Qt to the parent widget.
            event->ignore();
        }
        break;
    case MouseBubble:
        if (!windowMove) {
            // The record lives on the stack: receivers may use its pointer only during the
            // delivery.
            MouseMsgRecord record{this, event, false, true};
            deliverMsg(code, 0, 0, QString(), &record);
            m_bMouseUnclaimed = record.unclaimed;
            // When no ancestor chose a cursor, the widget's own shape returns, which also removes
            // a resize cursor left from an earlier move.
            if (!record.cursorSet) {
                setCursor(m_cursorShape);
            }
        }
        // Undoes the ignore from Qt's handler; otherwise the parent would get the same event from
        // Qt as well as the message.
        event->accept();
        break;
    default:
        event->accept();
        break;
    }
}

// Margins are read from the skin now and passed as numbers, while styles and images go in by key,
// so new margin sizes take effect only through another call.
void CBaseWidget::initTabControlSkin(CBaseTabPage* page, bool withIcons)
{
    if (page == nullptr) {
        return;
    }
    const CUIResMgr* skin = CUIResMgr::getInstance();
    auto size = [skin](const char* key) { return skin->size(QString::fromLatin1(key)); };
    // The margin keys map by name: x left, t top, y right, b bottom.
    if (withIcons) {
        page->setIconMargins(size("size_trade_tab_icon_x_space"), size("size_trade_tab_icon_t_space"),
                             size("size_trade_tab_icon_y_space"), size("size_trade_tab_icon_b_space"));
    }
    page->setTextMargins(size("size_trade_tab_header_x_space"), size("size_trade_tab_header_t_space"),
                         size("size_trade_tab_header_y_space"), size("size_trade_tab_header_b_space"));
    page->setTextStyle(QStringLiteral("clr_table_header_active"), QStringLiteral("fnt_14"),
                       QStringLiteral("clr_table_header_inactive"), QStringLiteral("fnt_14"), 0x180);
    page->setHoverTextStyle(QStringLiteral("clr_table_header_active"), QStringLiteral("fnt_14"));
    page->setContentMargins(0, 1, 0, 0);
    page->setSeparatorImage(QStringLiteral("norva_line_hor"), 2, 4, 0, 1);
    page->setSelectedBgImage(QStringLiteral("clr_table_header_active"), 2, 28, 8, 20);
    page->setNormalBgImage(QStringLiteral("clr_table_header_inactive"), 2, 28, 8, 20);
    page->setUnderline(true, QStringLiteral("clr_tab_active_under_line"), QStringLiteral("clr_tab_inactive_under_line"));
}

void showWithParent(QWidget* widget)
{
    // isHidden() is false for a child that merely waits for its parent to appear, whereas
    // !isVisible() would be true and cause an early show().
    if (widget->isHidden()) {
        widget->show();
    }
}

}  // namespace norva::pylon::uicore
