#include "core/UiCore/DockSystem/dock_panel.h"

#include <QCoreApplication>
#include <QPainter>

#include "core/UiCore/DockSystem/dock_container.h"
#include "core/UiCore/DockSystem/dock_frames.h"
#include "core/UiCore/DockSystem/dock_widget.h"
#include "core/UiCore/DockSystem/dock_window_manager.h"
#include "core/UiCore/DockSystem/dockable_widget.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/widget_geometry.h"

namespace norva::pylon::uicore {

CDockPanel::CDockPanel(int groupId, IDockElement* root, QWidget* parent) : IDockElement(groupId, parent)
{
    setRootElement(root);
    m_pFrame = new CDockFrameWidget(this);
    m_pFrame->hide();
}

IDockElement* CDockPanel::setRootElement(IDockElement* element)
{
    IDockElement* old = m_pRoot;
    m_pRoot = element;
    setContentWidget(element, true, 0, 0, 0, 0);
    if (element != nullptr) {
        adoptRoot(element);
    }
    emit CDockWindowManager::instance()->sigDockWindowChange(DockRootChanged, this);
    const QList<IDockableWidget*> all = panels();
    if (!all.isEmpty() && all.first() != nullptr) {
        m_bFillBackground = all.first()->isHeaderless();
    }
    return old;
}

void CDockPanel::adoptRoot(IDockElement* element)
{
    if (element->parentWidget() != this) {
        element->setParent(this);
    }
    // A root built here in place (IDockElement::fromConfig) speaks to this panel from now on.
    element->holdFromParent(false);
    element->show();
    element->setGeometry(rect());
    if (m_pFrame != nullptr) {
        m_pFrame->raise();
    }
}

IDockElement* CDockPanel::clearRootElement()
{
    m_pFrame->hide();
    return setRootElement(nullptr);
}

void CDockPanel::requestClose()
{
    deliverMsg(msg::MsgDockWindowEmpty, 0, 0, QString(), nullptr);
}

int CDockPanel::panelCount()
{
    return m_pRoot != nullptr ? m_pRoot->panels().size() : 0;
}

bool CDockPanel::showDropIndicator(const QPoint& globalPos, IDockElement* dragged)
{
    if (dragged == nullptr || dragged->groupId() != m_nGroupId) {
        hideNavigator();
        return false;
    }
    const QRect global(mapToGlobal(QPoint(0, 0)), size());
    if (!global.contains(globalPos)) {
        hideNavigator();
        return false;
    }
    showNavigatorAt(global);
    dragged->setDropTarget(this, DockZoneCentre);
    return true;
}

void CDockPanel::hideDropIndicator()
{
    hideNavigator();
}

void CDockPanel::dropElement(IDockElement* dropped, int zone)
{
    Q_UNUSED(zone);
    if (dropped == nullptr) {
        return;
    }
    // A torn-off tab arrives as a page; the root is always a tab set or a container.
    IDockElement* root = dropped->toDockWidget();
    if (root == nullptr) {
        root = dropped;
    }
    makeFloatingWindow(root, false);
    setRootElement(root);
}

int CDockPanel::panelState(const QString& key)
{
    return m_pRoot != nullptr ? m_pRoot->panelState(key) : 0;
}

IDockableWidget* CDockPanel::activatePanel(const QString& key)
{
    return m_pRoot != nullptr ? m_pRoot->activatePanel(key) : nullptr;
}

void CDockPanel::releasePanels()
{
    if (m_pRoot != nullptr) {
        m_pRoot->releasePanels();
    }
}

QList<IDockableWidget*> CDockPanel::panels()
{
    return m_pRoot != nullptr ? m_pRoot->panels() : QList<IDockableWidget*>();
}

IDockElement* CDockPanel::clone(int groupId)
{
    return new CDockPanel(groupId, m_pRoot != nullptr ? m_pRoot->clone(groupId) : nullptr, nullptr);
}

IDockableWidget* CDockPanel::findPanel(const QString& key, const PanelPredicate& predicate)
{
    return m_pRoot != nullptr ? m_pRoot->findPanel(key, predicate) : nullptr;
}

CDockWidget* CDockPanel::firstDockWidget()
{
    if (m_pRoot != nullptr) {
        return m_pRoot->firstDockWidget();
    }
    auto* widget = new CDockWidget(m_nGroupId, this);
    setRootElement(widget);
    return widget;
}

void CDockPanel::setSelectedElement(IDockElement* element)
{
    if (m_pRoot != nullptr) {
        m_pRoot->setSelectedElement(element);
    }
}

void CDockPanel::setLayoutEditable(bool editable)
{
    IDockElement::setLayoutEditable(editable);
    if (m_pRoot != nullptr) {
        m_pRoot->setLayoutEditable(editable);
    }
}

void CDockPanel::setGroupId(int groupId)
{
    IDockElement::setGroupId(groupId);
    if (m_pRoot != nullptr) {
        m_pRoot->setGroupId(groupId);
    }
}

void CDockPanel::askUnlock()
{
    const int answer = CMessageBox::question(this, QString(), QCoreApplication::translate("CDockPanel", "提示"),
                                             QCoreApplication::translate("CDockPanel", "如需拖动改变布局，需先解锁布局。是否解锁？"),
                                             CMessageBox::Ok | CMessageBox::Cancel, 0);
    if (answer == CMessageBox::Ok) {
        emit CDockWindowManager::instance()->sigLock(false);
    }
}

void CDockPanel::placeBesideRoot(int after, const QString& direction, IDockElement* element)
{
    auto* container = new CDockContainer(m_nGroupId, direction == QLatin1String("H") ? 1 : 2, this);
    container->resize(size());
    container->show();
    IDockElement* old = m_pRoot;
    if (after == 0) {
        container->appendElement(element);
        container->appendElement(old);
    } else {
        container->appendElement(old);
        container->appendElement(element);
    }
    setRootElement(container);
}

bool CDockPanel::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case msg::MsgDockUnlockAsk:
        askUnlock();
        return true;
    case msg::MsgDockRemoveChild:
        if (data != nullptr && elementOfMsg(data) == m_pRoot) {
            setRootElement(nullptr);
        }
        return true;
    case msg::MsgDockCollapse:
        if (IDockElement* remaining = elementOfMsg(data)) {
            setRootElement(remaining);
        }
        return true;
    case msg::MsgDockPlaceBeside:
        if (IDockElement* element = elementOfMsg(data)) {
            placeBesideRoot(static_cast<int>(l), text, element);
        }
        return true;
    case msg::MsgDockSelect:
        if (auto* widget = dynamic_cast<CDockWidget*>(elementOfMsg(data))) {
            setSelectedElement(widget);
            deliverMsg(msg::MsgDockTitle, 0, 0, widget->currentTitle(), nullptr);
        }
        return true;
    case msg::MsgDockSelectionFrame:
        if (w == 0) {
            m_pFrame->hide();
        } else if (l != 0 && data != nullptr) {
            const QRect global = *static_cast<const QRect*>(data);
            m_pFrame->setGeometry(QRect(mapFromGlobal(global.topLeft()), global.size()));
            m_pFrame->show();
            m_pFrame->raise();
        }
        return true;
    case msg::MsgDockPanelCount:
        if (data != nullptr) {
            *static_cast<int*>(data) = panelCount();
        }
        return true;
    default:
        return IDockElement::handleMsg(code, w, l, text, data);
    }
}

void CDockPanel::paintEvent(QPaintEvent* event)
{
    IDockElement::paintEvent(event);
    if (m_bFillBackground) {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(95, 99, 104));
    }
}

}  // namespace norva::pylon::uicore
