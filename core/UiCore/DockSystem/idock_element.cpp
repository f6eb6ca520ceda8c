/*
 * Carries a dock element through a drag and turns stored layout trees into live elements. A press
 * records where the cursor went down, moves beyond a threshold detach the element and float it,
 * and each move of the floating element searches the dock windows for a drop zone. The release
 * then either hands the element to the recorded target or gives it a window of its own. The drag
 * mode, press point and drop target kept in the dragged element tie these steps together. Layout
 * building recurses through containers down to tab sets and drops branches that yield no panel.
 */
#include "core/UiCore/DockSystem/idock_element.h"

#include <QCursor>

#include <cmath>

#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
#include "core/UiCore/DockSystem/dock_container.h"
#include "core/UiCore/DockSystem/dock_frames.h"
#include "core/UiCore/DockSystem/dock_panel.h"
#include "core/UiCore/DockSystem/dock_tab_control.h"
#include "core/UiCore/DockSystem/dock_tab_page.h"
#include "core/UiCore/DockSystem/dock_widget.h"
#include "core/UiCore/DockSystem/dock_window.h"
#include "core/UiCore/DockSystem/dock_window_manager.h"
#include "core/UiCore/DockSystem/dockable_widget.h"
#include "core/UiCore/DockSystem/layout_tree.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/screen_list.h"
#include "core/UiCore/Widgets/widget_geometry.h"

namespace norva::pylon::uicore {

IDockElement::IDockElement(int groupId, QWidget* parent)
    : CBaseWidget(QStringLiteral("idockelement"), false, parent), m_nGroupId(groupId), m_pNavigator(new CDockNavigator)
{
}

IDockElement::~IDockElement()
{
    // Runs in the base destructor, when the derived part is already gone: receivers can use the
    // pointer to identify the element, not to call its overridden methods.
    emit sigDelete(this);
    m_pNavigator->deleteLater();
}

IDockableWidget* IDockElement::firstPanel()
{
    const QList<IDockableWidget*> all = panels();
    return all.isEmpty() ? nullptr : all.first();
}

void IDockElement::showNavigatorAt(const QRect& globalRect)
{
    m_pNavigator->setGeometry(globalRect);
    m_pNavigator->show();
    m_pNavigator->raise();
}

void IDockElement::hideNavigator()
{
    m_pNavigator->hide();
}

void IDockElement::setDropTarget(IDockElement* target, int zone)
{
    m_pDropTarget = target;
    m_nDropZone = zone;
}

int IDockElement::parentOrientation()
{
    // Stays -1 unless a receiver along the message chain writes through the pointer.
    int orientation = -1;
    deliverMsg(msg::MsgDockOrientation, 0, 0, QString(), &orientation);
    return orientation;
}

bool IDockElement::testDropZone(IDockElement* target, int parentOrientation, const QRect& strip,
                                const QPoint& globalPos, int zoneOrientation, IDockElement* dragged, int zone)
{
    // Without a dragged element there is nothing to record the target in.
    if (dragged == nullptr || parentOrientation == zoneOrientation) {
        return false;
    }
    const QRect global(target->mapToGlobal(strip.topLeft()), strip.size());
    QRect sensitive = global;
    // Edge zones react only in the middle third of their long side, though the navigator covers
    // the whole strip. A top strip 300 wide at global x 100 reacts from x 200 to 299. Centre and
    // gap zones react over the full strip.
    if (zone == DockZoneTop || zone == DockZoneBottom) {
        sensitive = QRect(global.x() + global.width() / 3, global.y(), global.width() / 3, global.height());
    } else if (zone == DockZoneLeft || zone == DockZoneRight) {
        sensitive = QRect(global.x(), global.y() + global.height() / 3, global.width(), global.height() / 3);
    }
    if (!sensitive.contains(globalPos)) {
        return false;
    }
    target->showNavigatorAt(global);
    dragged->setDropTarget(target, zone);
    return true;
}

void IDockElement::beginPress(const QPoint& pressPoint)
{
    // Key and title are fetched now, while the element still hangs in its window's message chain;
    // floatIntoNewWindow needs them after the detach.
    deliverMsg(msg::MsgQueryWindowKey, 0, 0, QString(), &m_strWindowKey);
    deliverMsg(msg::MsgQueryWindowTitle, 0, 0, QString(), &m_strWindowTitle);
    if (m_bSelected) {
        deliverMsg(msg::MsgDockSelectionFrame, 0, 0, QString(), nullptr);
    }
    m_nDragMode = 2;
    m_ptPress = pressPoint;
    grabDragMouse();
}

void IDockElement::beginFloating(const QPoint& point)
{
    Q_UNUSED(point);
    m_nDragMode = 3;
    // While this flag is false endDrag returns at once, so a call arriving during the change to a
    // floating window cannot finish the drag. The mouse is released before that change and grabbed
    // again after it.
    m_bDragEnabled = false;
    releaseDragMouse();
    makeFloatingWindow(this, true);
    grabDragMouse();
    m_bDragEnabled = true;
    setWindowOpacity(kDockFloatingOpacity);
}

QPoint IDockElement::dragWindowPos(const QPoint& localCursor) const
{
    // Keeps the pressed point under the cursor. With the element at global (500, 300), pressed at
    // (30, 8) and the cursor now at local (40, 10), the result is (540, 310) - (30, 8) = (510,
    // 302).
    return mapToGlobal(localCursor) - m_ptPress;
}

void IDockElement::dragMove(const QPoint& localCursor, const QRect& holdArea)
{
    if (m_nDragMode == 3) {
        // The move raises moveEvent, which looks for the drop target; nothing more is needed here.
        move(dragWindowPos(localCursor));
        return;
    }
    if (m_nDragMode != 2 || holdArea.contains(localCursor)) {
        return;
    }
    const QPoint moved = localCursor - m_ptPress;
    // Leaving the hold area is not enough; the distance counts too. An offset of (9, 12) is
    // exactly 15 and starts the drag, while (10, 11) is about 14.9 and does not.
    if (std::hypot(double(moved.x()), double(moved.y())) < kDockDragThreshold) {
        return;
    }
    if (!m_bLayoutEditable) {
        // Ending the press first frees the mouse and returns the mode to 0, so the unlock question
        // is not asked under a grab.
        endDrag();
        deliverMsg(msg::MsgDockUnlockAsk, 0, 0, QString(), nullptr);
        return;
    }
    // Must precede beginFloating, so that the parent has let go of the element before it becomes a
    // window.
    detachForDrag();
    beginFloating(localCursor);
}

void IDockElement::endDrag()
{
    if (!m_bDragEnabled) {
        return;
    }
    setWindowOpacity(1.0);
    if (m_nDragMode == 3) {
        if (m_pDropTarget != nullptr) {
            // The target deletes the dropped element later, not inside this call, which is why the
            // rest of this method can still use its own members.
            m_pDropTarget->dropElement(this, m_nDropZone);
            releaseDragMouse();
        } else {
            // No mapping is needed, since a floating element's geometry is already in screen
            // coordinates. This path releases the mouse itself.
            floatIntoNewWindow(this, false);
        }
        m_pDropTarget = nullptr;
        m_nDropZone = -1;
        // Indicators are cleared in every registered window, both on the root element and on the
        // panel, because either may have lit one.
        const QSet<IDockWindow*> windows = CDockWindowManager::instance()->windows();
        for (IDockWindow* window : windows) {
            if (CDockPanel* panel = window->rootPanel()) {
                if (panel->rootElement() != nullptr) {
                    panel->rootElement()->hideDropIndicator();
                }
                panel->hideDropIndicator();
            }
        }
        // Comes after the drop, when the window the element was taken from may be left without a
        // root.
        closeEmptyWindows();
    } else {
        releaseDragMouse();
    }
    m_nDragMode = 0;
    m_ptPress = QPoint(-1, -1);
}

bool IDockElement::updateDropTarget()
{
    const QPoint cursor = QCursor::pos();
    // Cleared before each search, so a cursor that has left all zones leaves no target and the
    // release opens a new window.
    m_pDropTarget = nullptr;
    m_nDropZone = -1;
    bool found = false;
    for (IDockWindow* window : CDockWindowManager::instance()->windows()) {
        CDockPanel* panel = window->rootPanel();
        if (panel == nullptr) {
            continue;
        }
        if (panel->groupId() != m_nGroupId || !panel->isShown()) {
            panel->hideNavigator();
        } else if (IDockElement* root = panel->rootElement()) {
            // The first window that reports a hit wins; those visited after it only have their
            // indicators hidden, so the recorded target is not overwritten.
            if (found) {
                root->hideDropIndicator();
            } else {
                found = root->showDropIndicator(cursor, this);
            }
        } else if (found) {
            panel->hideNavigator();
        } else {
            // A panel without a root element takes the drop itself.
            found = panel->showDropIndicator(cursor, this);
        }
    }
    return found;
}

void IDockElement::moveEvent(QMoveEvent* event)
{
    if (m_nDragMode == 3) {
        updateDropTarget();
    }
    CBaseWidget::moveEvent(event);
}

void IDockElement::floatIntoNewWindow(IDockElement* element, bool mapToGlobal)
{
    if (element == nullptr) {
        return;
    }
    // Read before the element is made a window, which may change its geometry. For a child the
    // position is relative to its parent, so only the top left corner is mapped and the size is
    // kept.
    QRect geometry = element->geometry();
    if (mapToGlobal) {
        geometry.moveTopLeft(element->mapToGlobal(QPoint(0, 0)));
    }
    // A torn-off tab of a full-screen set would keep that size, mostly off the screen: the window
    // lies inside the screen of the drop (of the element, for the float command).
    geometry = placeFloatingRect(windowScreens(), geometry, mapToGlobal ? geometry.center() : QCursor::pos());
    makeFloatingWindow(element, false);
    IDockElement* root = element->toDockWidget();
    auto* window = new CDockWindow(element->m_strWindowTitle, element->m_strWindowKey, root);
    window->setGeometry(geometry);
    // The new window takes over the stay-on-top state of one existing custom window, the first
    // that the iteration meets.
    for (IDockWindow* other : CDockWindowManager::instance()->windows()) {
        auto* custom = dynamic_cast<CCustomWindow*>(other);
        if (other != window && custom != nullptr) {
            window->setWindowFlag(Qt::WindowStaysOnTopHint, custom->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            break;
        }
    }
    // A torn-off tab went into a new tab set and goes itself; a tab set is the new root.
    if (root != nullptr) {
        root->show();
        root->raise();
    }
    element->releaseDragMouse();
    // Shown last: changing a window flag hides a window in Qt, so an earlier show could be undone.
    window->show();
}

void IDockElement::closeEmptyWindows()
{
    for (IDockWindow* window : CDockWindowManager::instance()->windows()) {
        CDockPanel* panel = window->rootPanel();
        if (panel != nullptr && panel->rootElement() == nullptr) {
            panel->requestClose();
        }
    }
}

namespace {

// Builds the tree top-down: every element is made under its final parent, so that no built
// subtree is moved again; a move polishes the whole subtree anew (every widget with a style
// sheet of its own, every one already shown or measured). A root is made without parent and
// is given adopt (its host or none) at once, while it is still empty.
// With inPage, every panel is asked for in a new page of its tab set and made there by make.
IDockElement* buildFromConfig(const ILayoutElement* layout, const IDockElement::PanelMaker& make, bool inPage,
                              QWidget* parent, const std::function<void(IDockElement*)>& adopt)
{
    constexpr const char* kFunction = "fromConfig";
    // A failed child stays its parent's child until it goes: hidden, it never shows with it.
    const auto discard = [](IDockElement* element) {
        element->hide();
        element->deleteLater();
    };
    if (const auto* widgetLayout = dynamic_cast<const CLayoutWidget*>(layout)) {
        if (!make) {
            return nullptr;
        }
        const double start = utils::GetTickCountMs();
        auto* widget = new CDockWidget(0, parent);
        if (adopt) {
            adopt(widget);
        }
        int added = 0;
        for (const CLayoutPage& page : widgetLayout->m_pages) {
            const double before = utils::GetTickCountMs();
            CDockTabPage* tab = inPage ? new CDockTabPage(0, Qt::AlignTop, widget->tabControl()) : nullptr;
            IDockableWidget* panel = make(page, tab);
            // A panel that was not made inside the offered page leaves that page unused; addPanel
            // then has to house the panel.
            if (tab != nullptr && (panel == nullptr || panel->parentWidget() != tab)) {
                discard(tab);
            }
            if (panel == nullptr) {
                continue;
            }
            // Acquired once for each panel placed in the tree, as releasePanels later gives each
            // one back.
            panel->acquire();
            widget->addPanel(panel);
            NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, kFunction) << " 1 widget time:" << utils::GetTickCountMs() - before;
            ++added;
        }
        // A tab set without panels counts as failed, so the parent container skips it as well.
        if (added == 0) {
            discard(widget);
            return nullptr;
        }
        widget->setCurrentTab(0);
        NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, kFunction) << " widget time:" << utils::GetTickCountMs() - start;
        return widget;
    }
    if (const auto* containerLayout = dynamic_cast<const CLayoutContainer*>(layout)) {
        const double start = utils::GetTickCountMs();
        auto* container = new CDockContainer(0, containerLayout->m_nOrientation, parent);
        if (adopt) {
            adopt(container);
        }
        // Filled only for children that were built, which keeps it parallel to the container's
        // elements. Factors 2, 1, 3 with a failed second child give 2, 3.
        QList<int> factors;
        for (const ILayoutElement* child : containerLayout->m_children) {
            if (child == nullptr) {
                continue;
            }
            // Only the root gets an adopt function; a nested element has its final parent from
            // construction.
            if (IDockElement* element = buildFromConfig(child, make, inPage, container, nullptr)) {
                container->appendElement(element);
                factors.append(child->m_nFactor);
            }
        }
        NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, kFunction) << " 1 container time:" << utils::GetTickCountMs() - start;
        if (factors.isEmpty()) {
            discard(container);
            NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, kFunction) << " 2 container time:" << utils::GetTickCountMs() - start;
            return nullptr;
        }
        container->setFactors(factors);
        NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, kFunction) << " 2 container time:" << utils::GetTickCountMs() - start;
        NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, kFunction) << " container time:" << utils::GetTickCountMs() - start;
        return container;
    }
    return nullptr;
}

IDockElement* buildInHost(const ILayoutElement* layout, const IDockElement::PanelMaker& make, bool inPage,
                          QWidget* host)
{
    if (host == nullptr) {
        return buildFromConfig(layout, make, inPage, nullptr, nullptr);
    }
    // What moving a tree built apart into the host would leave: the window's focus where it
    // was and none inside the tree.
    QWidget* windowFocus = host->window()->focusWidget();
    // The order matters: hidden and held before it gets its parent, the root neither appears in
    // the host nor delivers messages to it.
    IDockElement* root = buildFromConfig(layout, make, inPage, nullptr, [host](IDockElement* element) {
        element->hide();
        element->holdFromParent(true);
        element->setParent(host);
    });
    if (root != nullptr) {
        if (QWidget* focused = root->focusWidget()) {
            focused->clearFocus();
            // Focus is given back only if building the tree really took it from the widget that
            // had it.
            if (windowFocus != nullptr && windowFocus != host->window()->focusWidget()) {
                windowFocus->setFocus();
            }
        }
    }
    return root;
}

}  // namespace

IDockElement* IDockElement::fromConfig(const ILayoutElement* layout, const PanelCreator& create,
                                       QWidget* host)
{
    PanelMaker make;
    // An empty creator must stay an empty maker, which the tab set branch tests for. Wrapped in a
    // lambda it would look usable and throw when called.
    if (create) {
        make = [create](const CLayoutPage& page, QWidget*) { return create(page); };
    }
    return buildInHost(layout, make, false, host);
}

IDockElement* IDockElement::fromConfig(const ILayoutElement* layout, const PanelMaker& make, QWidget* host)
{
    return buildInHost(layout, make, true, host);
}

void IDockElement::holdFromParent(bool held)
{
    if (held) {
        fixNextDeliver(nullptr);
    } else {
        followParent();
    }
}

}  // namespace norva::pylon::uicore
