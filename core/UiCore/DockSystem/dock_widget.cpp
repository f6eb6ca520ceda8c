/*
 * Implements a leaf of the dock tree as a layer over one tab control: panels, titles and tab
 * changes are forwarded to it, and edits to the surrounding tree go out as messages carrying the
 * element's index or pointer. Edge drops and copies meet in placeNewBeside, which asks the parent
 * to insert a fresh widget next to this one. Focus, button and strip messages arrive in handleMsg
 * and become selecting, closing, copying, floating or dragging. Selection changes and resizes are
 * reported so that the selection frame keeps up.
 */
#include "core/UiCore/DockSystem/dock_widget.h"

#include <QMouseEvent>
#include <QResizeEvent>

#include <algorithm>

#include "core/UiCore/DockSystem/dock_tab_control.h"
#include "core/UiCore/DockSystem/dock_tab_page.h"
#include "core/UiCore/DockSystem/dockable_widget.h"
#include "core/UiCore/DockSystem/layout_tree.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

namespace {

// Commands of code 5 the dock widget acts on.
constexpr std::uint32_t kCmdClose = 0;
constexpr std::uint32_t kCmdCopy = 1;
constexpr std::uint32_t kCmdFloat = 2;
constexpr std::uint32_t kCmdHelp = 4;
// Ids from here up belong to the panel's own buttons; the panel receives the offset, so 1003
// reaches it as 3.
constexpr std::uint32_t kFirstExtraButton = 1000;

}  // namespace

CDockWidget::CDockWidget(int groupId, QWidget* parent) : IDockElement(groupId, parent), m_pTabControl(new CDockTabControl(this))
{
    m_pTabControl->setGeometry(rect());
}

void CDockWidget::addPanel(IDockableWidget* panel)
{
    m_pTabControl->addPanel(panel);
}

void CDockWidget::addPanels(const QList<IDockableWidget*>& panels)
{
    for (IDockableWidget* panel : panels) {
        addPanel(panel);
    }
}

void CDockWidget::setCurrentTab(int index)
{
    m_pTabControl->setCurrentIndex(index);
}

QString CDockWidget::currentTitle() const
{
    const CDockTabPage* tab = m_pTabControl->tabAt(m_pTabControl->currentIndex());
    return tab != nullptr ? tab->windowTitle() : QString();
}

void CDockWidget::reportSelection()
{
    // The rectangle is in global coordinates and lives on the stack, so a receiver must copy what
    // it wants to keep.
    QRect global(mapToGlobal(QPoint(0, 0)), size());
    deliverMsg(msg::MsgDockSelectionFrame, 1, m_bSelected ? 1 : 0, currentTitle(), &global);
}

void CDockWidget::closeDockWidget()
{
    // Removal comes first, while m_nIndex still names this widget's place in its parent.
    deliverMsg(msg::MsgDockRemoveChild, static_cast<std::uint32_t>(m_nIndex), 0, QString(), static_cast<QObject*>(this));
    // A selected widget takes its frame along: w is 0 here and 1 in reportSelection.
    if (m_bSelected) {
        deliverMsg(msg::MsgDockSelectionFrame, 0, 0, QString(), nullptr);
    }
    // Panels leave before the widget is destroyed, since a panel still parented inside it would be
    // destroyed with it.
    releasePanels();
    closeEmptyWindows();
    // Deferred because this can run inside a message from the widget's own strip, whose code is
    // still on the call stack.
    deleteLater();
}

void CDockWidget::setLayoutEditable(bool editable)
{
    IDockElement::setLayoutEditable(editable);
    m_pTabControl->setLayoutEditableAll(editable);
}

void CDockWidget::setGroupId(int groupId)
{
    // Widgets made later by drops and copies take m_nGroupId, so the element and its pages must
    // carry the same id.
    IDockElement::setGroupId(groupId);
    m_pTabControl->setGroupIdAll(groupId);
}

bool CDockWidget::showDropIndicator(const QPoint& globalPos, IDockElement* dragged)
{
    if (dragged == nullptr || dragged == this) {
        hideNavigator();
        return false;
    }
    const int outer = parentOrientation();
    const int w = width();
    const int h = height();
    // Indexed by zone number, so the order has to stay left, right, top, bottom. The strips
    // overlap in the corners, where the side strip is tried before the top or bottom one.
    const QRect strips[] = {
        QRect(0, 0, kDockDropStrip, h),
        QRect(w - kDockDropStrip, 0, kDockDropStrip, h),
        QRect(0, 0, w, kDockDropStrip),
        QRect(0, h - kDockDropStrip, w, kDockDropStrip),
    };
    for (int zone = DockZoneLeft; zone <= DockZoneBottom; ++zone) {
        // Left and right pass 1, top and bottom 2; the first strip that accepts ends the search.
        if (testDropZone(this, outer, strips[zone], globalPos, zone < DockZoneTop ? 1 : 2, dragged, zone)) {
            return true;
        }
    }
    const QRect centre(mapToGlobal(QPoint(kDockDropStrip, kDockDropStrip)),
                       QSize(w - 2 * kDockDropStrip, h - 2 * kDockDropStrip));
    // A headerless panel blocks the centre zone, matching dropElement, which adds no tabs in that
    // case. The navigator covers the whole widget although just the inner rectangle reacts.
    if (centre.contains(globalPos) && !hasHeaderlessPanel()) {
        showNavigatorAt(QRect(mapToGlobal(QPoint(0, 0)), size()));
        dragged->setDropTarget(this, DockZoneCentre);
        return true;
    }
    hideNavigator();
    return false;
}

void CDockWidget::hideDropIndicator()
{
    hideNavigator();
}

void CDockWidget::dropElement(IDockElement* dropped, int zone)
{
    if (dropped == nullptr) {
        return;
    }
    // The panels are collected first, so the list is complete before addPanels starts to move
    // them.
    QList<IDockableWidget*> moved;
    for (IDockableWidget* panel : dropped->panels()) {
        if (panel != nullptr) {
            moved.append(panel);
        }
    }
    // A centre drop merges into this strip unless a headerless panel is here; then a new widget is
    // placed as for a drop on the right, with after 1 and H. A drop on the top edge gives after 0
    // and V.
    if (zone == DockZoneCentre && !hasHeaderlessPanel()) {
        addPanels(moved);
    } else {
        auto* widget = new CDockWidget(m_nGroupId);
        widget->addPanels(moved);
        const bool side = zone == DockZoneLeft || zone == DockZoneRight || zone == DockZoneCentre;
        const int after = zone == DockZoneRight || zone == DockZoneBottom || zone == DockZoneCentre ? 1 : 0;
        placeNewBeside(widget, after, side ? QStringLiteral("H") : QStringLiteral("V"));
    }
    dropped->deleteLater();
}

void CDockWidget::placeNewBeside(CDockWidget* widget, int after, const QString& direction)
{
    // The parent has to adopt the widget during this call, because parentWidget is tested right
    // after it.
    deliverMsg(msg::MsgDockPlaceBeside, static_cast<std::uint32_t>(m_nIndex), static_cast<std::uint32_t>(after),
               direction, static_cast<QObject*>(widget));
    if (widget->parentWidget() == nullptr) {
        // No parent took it (a tab set outside every tree): its panels go back, nothing leaks.
        widget->releasePanels();
        widget->deleteLater();
    }
}

// Returns 0 for a key that is not here, 1 for a panel behind another tab and 2 for the current
// one. With tabs a, b and c and b current, b gives 2 and c gives 1.
int CDockWidget::panelState(const QString& key)
{
    const int current = m_pTabControl->currentIndex();
    for (int i = 0; i < m_pTabControl->count(); ++i) {
        const IDockableWidget* panel = m_pTabControl->tabAt(i)->widget();
        if (panel != nullptr && panel->key() == key) {
            return i == current ? 2 : 1;
        }
    }
    return 0;
}

IDockableWidget* CDockWidget::activatePanel(const QString& key)
{
    for (int i = 0; i < m_pTabControl->count(); ++i) {
        IDockableWidget* panel = m_pTabControl->tabAt(i)->widget();
        if (panel != nullptr && panel->key() == key) {
            if (m_pTabControl->currentIndex() != i) {
                m_pTabControl->setCurrentIndex(i);
            }
            deliverMsg(msg::MsgActivateWindow, 0, 0, QString(), nullptr);
            return panel;
        }
    }
    return nullptr;
}

void CDockWidget::releasePanels()
{
    for (int i = 0; i < m_pTabControl->count(); ++i) {
        m_pTabControl->tabAt(i)->releasePanels();
    }
}

QList<IDockableWidget*> CDockWidget::panels()
{
    return m_pTabControl->panels();
}

IDockElement* CDockWidget::clone(int groupId)
{
    auto* copy = new CDockWidget(groupId);
    for (IDockableWidget* panel : panels()) {
        // Panels whose clone returns null are left out, so the copy can hold fewer panels than the
        // source, or none.
        if (IDockableWidget* panelCopy = panel->clone(groupId)) {
            copy->addPanel(panelCopy);
        }
    }
    return copy;
}

ILayoutElement* CDockWidget::toLayout()
{
    auto* layout = new CLayoutWidget;
    for (IDockableWidget* panel : panels()) {
        // A page stores the key and parameter text; which tab is current is not recorded.
        layout->m_pages.append(CLayoutPage(panel->key(), panel->getParam()));
    }
    return layout;
}

IDockableWidget* CDockWidget::findPanel(const QString& key, const PanelPredicate& predicate)
{
    for (IDockableWidget* panel : panels()) {
        // An empty predicate accepts the first panel with the key; otherwise the search passes
        // over matches it rejects.
        if (panel->key() == key && (!predicate || predicate(panel))) {
            return panel;
        }
    }
    return nullptr;
}

void CDockWidget::setSelectedElement(IDockElement* element)
{
    const bool selected = element == this;
    // Acts on a change only, so selecting the same element again sends no second frame report.
    if (selected != m_bSelected) {
        m_bSelected = selected;
        m_pTabControl->setSelected(selected);
        reportSelection();
    }
}

bool CDockWidget::hasHeaderlessPanel()
{
    for (IDockableWidget* panel : panels()) {
        if (panel->isHeaderless()) {
            return true;
        }
    }
    return false;
}

void CDockWidget::grabDragMouse()
{
    m_pTabControl->grabMouse();
}

void CDockWidget::releaseDragMouse()
{
    m_pTabControl->releaseMouse();
}

void CDockWidget::copyCurrentPanel()
{
    const CDockTabPage* tab = m_pTabControl->tabAt(m_pTabControl->currentIndex());
    IDockableWidget* panel = tab != nullptr ? tab->widget() : nullptr;
    if (panel == nullptr) {
        return;
    }
    // The copy keeps the panel's own group id, while the new widget around it takes this widget's.
    IDockableWidget* copy = panel->clone(panel->groupId());
    if (copy == nullptr) {
        return;
    }
    auto* widget = new CDockWidget(m_nGroupId);
    widget->addPanel(copy);
    // Splits along the longer side: 800 x 600 gives H, a square or tall widget gives V.
    placeNewBeside(widget, 1, width() > height() ? QStringLiteral("H") : QStringLiteral("V"));
}

void CDockWidget::floatCurrentPage()
{
    const int current = m_pTabControl->currentIndex();
    CDockTabPage* page = m_pTabControl->tabAt(current);
    if (page == nullptr) {
        return;
    }
    floatIntoNewWindow(page, true);
    // The page's panel went to the new window; the strip lets the empty page go.
    m_pTabControl->removePage(current, false);
    if (m_pTabControl->count() == 0) {
        // What the strip's 112 does for a last tab closed.
        closeDockWidget();
        return;
    }
    closeEmptyWindows();
}

void CDockWidget::detachForDrag()
{
    // The same removal message as in closeDockWidget, but the widget and its panels stay alive for
    // the drag to carry on.
    deliverMsg(msg::MsgDockRemoveChild, static_cast<std::uint32_t>(m_nIndex), 0, QString(), static_cast<QObject*>(this));
}

void CDockWidget::select()
{
    deliverMsg(msg::MsgDockSelect, 0, 0, QString(), static_cast<QObject*>(this));
}

bool CDockWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case msg::MsgFocusIn:
        select();
        return true;
    case msg::MsgCommand: {
        // Looked up before any command runs, since closing or floating changes the current tab.
        // Commands without a branch, and panel commands without a panel, still count as handled.
        const CDockTabPage* tab = m_pTabControl->tabAt(m_pTabControl->currentIndex());
        IDockableWidget* panel = tab != nullptr ? tab->widget() : nullptr;
        if (w == kCmdClose) {
            closeDockWidget();
        } else if (w == kCmdCopy) {
            copyCurrentPanel();
        } else if (w == kCmdFloat) {
            floatCurrentPage();
        } else if (w == kCmdHelp && panel != nullptr) {
            if (panel->helpOverlayState()) {
                panel->hideHelpOverlay();
            } else {
                panel->showHelpOverlay();
            }
        } else if (w >= kFirstExtraButton && panel != nullptr) {
            panel->onExtraButtonClicked(static_cast<int>(w - kFirstExtraButton));
        }
        return true;
    }
    case msg::MsgDockLastTabGone:
        closeDockWidget();
        return true;
    case msg::MsgDockStripLeave:
        return true;
    case msg::MsgDockStripMove:
        if (data != nullptr) {
            // The band is the header strip across the top; a negative resource size is clamped to
            // 0 so the rectangle gets no negative height.
            const int band = std::max(0, CUIResMgr::getInstance()->size(QStringLiteral("siz_dock_tab_height_header")));
            dragMove(static_cast<QMouseEvent*>(data)->pos(), QRect(0, 0, width(), band));
        }
        return true;
    case msg::MsgDockStripRelease:
        endDrag();
        return true;
    case msg::MsgDockStripPress:
        // A press selects even without event data; just the start of a drag needs the mouse
        // position.
        select();
        if (data != nullptr) {
            beginPress(static_cast<QMouseEvent*>(data)->pos());
        }
        return true;
    default:
        return IDockElement::handleMsg(code, w, l, text, data);
    }
}

void CDockWidget::resizeEvent(QResizeEvent* event)
{
    IDockElement::resizeEvent(event);
    m_pTabControl->setGeometry(0, 0, event->size().width(), event->size().height());
    // Sent after the strip has its new size, and for an unselected widget too, with l at 0.
    reportSelection();
}

}  // namespace norva::pylon::uicore
