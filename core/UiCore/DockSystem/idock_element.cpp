#include "core/UiCore/DockSystem/idock_element.h"

#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
#include "core/UiCore/DockSystem/dock_container.h"
#include "core/UiCore/DockSystem/dock_frames.h"
#include "core/UiCore/DockSystem/dock_panel.h"
#include "core/UiCore/DockSystem/dock_widget.h"
#include "core/UiCore/DockSystem/dock_window_manager.h"
#include "core/UiCore/DockSystem/dockable_widget.h"
#include "core/UiCore/DockSystem/layout_tree.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

IDockElement::IDockElement(int groupId, QWidget* parent)
    : CBaseWidget(QStringLiteral("idockelement"), false, parent), m_nGroupId(groupId), m_pNavigator(new CDockNavigator)
{
}

IDockElement::~IDockElement()
{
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
    int orientation = -1;
    deliverMsg(msg::MsgDockOrientation, 0, 0, QString(), &orientation);
    return orientation;
}

bool IDockElement::testDropZone(IDockElement* target, int parentOrientation, const QRect& strip,
                                const QPoint& globalPos, int zoneOrientation, IDockElement* dragged, int zone)
{
    if (dragged == nullptr || parentOrientation == zoneOrientation) {
        return false;
    }
    const QRect global(target->mapToGlobal(strip.topLeft()), strip.size());
    QRect sensitive = global;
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

void IDockElement::closeEmptyWindows()
{
    for (IDockWindow* window : CDockWindowManager::instance()->windows()) {
        CDockPanel* panel = window->rootPanel();
        if (panel != nullptr && panel->rootElement() == nullptr) {
            panel->requestClose();
        }
    }
}

IDockElement* IDockElement::fromConfig(const ILayoutElement* layout, const PanelCreator& create)
{
    constexpr const char* kFunction = "fromConfig";
    if (const auto* widgetLayout = dynamic_cast<const CLayoutWidget*>(layout)) {
        if (!create) {
            return nullptr;
        }
        const double start = utils::GetTickCountMs();
        auto* widget = new CDockWidget(0);
        int added = 0;
        for (const CLayoutPage& page : widgetLayout->m_pages) {
            const double before = utils::GetTickCountMs();
            IDockableWidget* panel = create(page);
            if (panel == nullptr) {
                continue;
            }
            panel->acquire();
            widget->addPanel(panel);
            NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, kFunction) << " 1 widget time:" << utils::GetTickCountMs() - before;
            ++added;
        }
        if (added == 0) {
            widget->deleteLater();
            return nullptr;
        }
        widget->setCurrentTab(0);
        NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, kFunction) << " widget time:" << utils::GetTickCountMs() - start;
        return widget;
    }
    if (const auto* containerLayout = dynamic_cast<const CLayoutContainer*>(layout)) {
        const double start = utils::GetTickCountMs();
        auto* container = new CDockContainer(0, containerLayout->m_nOrientation);
        QList<int> factors;
        for (const ILayoutElement* child : containerLayout->m_children) {
            if (child == nullptr) {
                continue;
            }
            if (IDockElement* element = fromConfig(child, create)) {
                container->appendElement(element);
                factors.append(child->m_nFactor);
            }
        }
        NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, kFunction) << " 1 container time:" << utils::GetTickCountMs() - start;
        if (factors.isEmpty()) {
            container->deleteLater();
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

}  // namespace norva::pylon::uicore
