/*
 * Arranges dock elements in a row (orientation 1) or a column (orientation 2) and lets the user
 * resize, drop and remove them. m_elements and m_sizes run in parallel, one size per element along
 * the orientation, and changes to them end in layoutChildren(), which turns sizes into geometry.
 * Containers nest, so queries and settings are passed down to the children. What a container
 * cannot do alone, such as splitting across its direction or dissolving itself, it sends up as a
 * message carrying its own index, and handleMsg() is where a parent container carries it out.
 */
#include "core/UiCore/DockSystem/dock_container.h"

#include <QMouseEvent>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

#include "core/UiCore/DockSystem/dock_frames.h"
#include "core/UiCore/DockSystem/dock_sizes.h"
#include "core/UiCore/DockSystem/dock_widget.h"
#include "core/UiCore/DockSystem/dock_window_manager.h"
#include "core/UiCore/DockSystem/dockable_widget.h"
#include "core/UiCore/DockSystem/layout_tree.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

CDockContainer::CDockContainer(int groupId, int orientation, QWidget* parent)
    : IDockElement(groupId, parent), m_nOrientation(orientation)
{
    setCursor(orientation == 1 ? Qt::SplitHCursor : Qt::SplitVCursor);
    setCursorShape(orientation == 1 ? Qt::SplitHCursor : Qt::SplitVCursor);
}

// Returns the index the element got, or -1 for null.
int CDockContainer::appendElement(IDockElement* element)
{
    if (element == nullptr) {
        return -1;
    }
    const int index = m_elements.size();
    insertElement(index, element);
    return index;
}

// Takes the element as a child widget and gives it an equal share. With spacing 1, a third element
// in a width of 302 gets (302 - 2) / 3 = 100, and the first two are fitted into the other 200. An
// index out of range is moved to the nearest end.
void CDockContainer::insertElement(int index, IDockElement* element)
{
    if (element == nullptr) {
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(m_elements.size()));
    element->setParent(this);
    m_elements.insert(index, element);
    const int n = m_elements.size();
    const double length = std::max(0.0, (m_nOrientation == 1 ? width() : height()) - double(n - 1) * m_nSpacing);
    const double share = length / n;
    // Must run while m_sizes still lacks the new entry, so that only the old elements are fitted
    // into the rest.
    distributeSizes(length - share);
    m_sizes.insert(index, share);
    element->show();
    renumberFrom(index);
    layoutChildren(size());
    updateHeaderless();
}

// The element is neither deleted nor given a new parent here; that is up to the caller. Returns
// null for an index out of range.
IDockElement* CDockContainer::removeElement(int index)
{
    if (index < 0 || index >= m_elements.size()) {
        return nullptr;
    }
    IDockElement* element = m_elements.takeAt(index);
    m_sizes.removeAt(index);
    distributeSizes(availableLength(size()));
    renumberFrom(index);
    layoutChildren(size());
    updateHeaderless();
    return element;
}

// The new element takes over the size of the old one, so the neighbours do not move. The old
// element is returned and not deleted.
IDockElement* CDockContainer::replaceElement(int index, IDockElement* element)
{
    if (element == nullptr || index < 0 || index >= m_elements.size()) {
        return nullptr;
    }
    IDockElement* old = m_elements[index];
    element->setParent(this);
    m_elements[index] = element;
    element->setIndex(index);
    element->show();
    layoutChildren(size());
    updateHeaderless();
    return old;
}

void CDockContainer::setFactors(const QList<int>& factors)
{
    // A list of another length cannot be matched to the elements and is ignored.
    if (factors.size() == m_sizes.size()) {
        m_baseSizes.clear();
        for (int factor : factors) {
            m_baseSizes.append(factor);
        }
        // The factors are also kept as base sizes, from which resizeEvent() starts again.
        m_sizes = m_baseSizes;
        distributeSizes(availableLength(size()));
    }
    layoutChildren(size());
}

void CDockContainer::setSizes(const QVector<double>& sizes)
{
    if (sizes.size() == m_sizes.size()) {
        m_sizes = sizes;
    }
    layoutChildren(size());
}

void CDockContainer::distributeSizes(double available)
{
    distributeDockSizes(m_sizes, available);
}

// The length left for the elements once the gaps are taken off: three elements in 302 pixels with
// spacing 1 leave 300. An empty container has no gaps, and the result does not go below 0.
double CDockContainer::availableLength(const QSize& size) const
{
    const int length = m_nOrientation == 1 ? size.width() : size.height();
    return std::max(0.0, double(length) - double(std::max(0, int(m_elements.size()) - 1)) * m_nSpacing);
}

void CDockContainer::layoutChildren(const QSize& size)
{
    const QVector<DockExtent> extents = dockExtents(m_sizes, m_nSpacing);
    // Stops at the shorter list, so a size without an element, or the reverse, is not touched.
    const int n = std::min(extents.size(), static_cast<int>(m_elements.size()));
    for (int i = 0; i < n; ++i) {
        const DockExtent& e = extents[i];
        if (m_nOrientation == 1) {
            m_elements[i]->setGeometry(e.position, 0, e.extent, size.height());
        } else {
            m_elements[i]->setGeometry(0, e.position, size.width(), e.extent);
        }
    }
}

// A band of the given thickness centred on the gap after element gap. With spacing 1 and a first
// child 100 wide at x 0, thickness 5 gives d = -1 and covers x 98 to 102 around gap pixel 100;
// thickness 1 gives that pixel alone. Empty if no element follows.
QRect CDockContainer::handleRect(int gap, int thickness) const
{
    if (gap < 0 || gap + 1 >= m_elements.size()) {
        return {};
    }
    const QRect child = m_elements[gap]->geometry();
    const int d = 1 - (thickness - m_nSpacing) / 2;
    if (m_nOrientation == 1) {
        return QRect(child.x() + child.width() + d - 1, child.y(), thickness, child.height());
    }
    return QRect(child.x(), child.y() + child.height() + d - 1, child.width(), thickness);
}

int CDockContainer::splitterAt(const QPoint& pos) const
{
    for (int gap = 0; gap + 1 < m_elements.size(); ++gap) {
        if (handleRect(gap, kDockSplitterHit).contains(pos)) {
            return gap;
        }
    }
    return -1;
}

bool CDockContainer::startSplitterDrag(const QPoint& pos)
{
    const int gap = splitterAt(pos);
    if (gap < 0) {
        return false;
    }
    // The offset is taken from the 1-pixel gap, not from the edge of the wider hit band: from the
    // band's edge the first move would jump the gap by up to half the band.
    const QRect gapPixel = handleRect(gap, m_nSpacing);
    m_bSplitterDrag = true;
    m_nDragHandle = gap;
    m_nDragOffset = m_nOrientation == 1 ? pos.x() - gapPixel.left() : pos.y() - gapPixel.top();
    // The hit band reaches over the neighbouring children, so the press may have come from one of
    // them; with the grab, the further moves and the release come here.
    grabMouse();
    return true;
}

void CDockContainer::dragSplitter(const QPoint& pos)
{
    const int i = m_nDragHandle;
    if (i < 0 || i + 1 >= m_elements.size() || i + 1 >= m_sizes.size()) {
        return;
    }
    const bool horizontal = m_nOrientation == 1;
    const int start = horizontal ? m_elements[i]->x() : m_elements[i]->y();
    // How far the end of the first element has to move. With the element at x 0, 100 wide, and a
    // press at x 102, the offset is 2, and a move to x 112 gives 112 - 2 - 0 - 100 = 10.
    int delta = static_cast<int>((horizontal ? pos.x() : pos.y()) - m_nDragOffset - start - m_sizes[i]);
    if (!isLayoutEditable()) {
        if (std::abs(delta) >= static_cast<int>(kDockDragThreshold)) {
            // Asked once: the drag ends before the question, not at every further move.
            endSplitterDrag();
            deliverMsg(msg::MsgDockUnlockAsk, 0, 0, QString(), nullptr);
        }
        return;
    }
    delta = std::clamp(delta, -static_cast<int>(m_sizes[i]), static_cast<int>(m_sizes[i + 1]));
    // Both directions keep the minimum: a neighbour dragged to 0 px would be saved as a fixed
    // 0 px child and be lost for good.
    constexpr double kMin = kDockSplitterMinimum;
    double& first = m_sizes[i];
    double& second = m_sizes[i + 1];
    // An element about to fall below the minimum is set to it and its neighbour gets the rest.
    // With a minimum of 20, sizes 50 and 150 and delta -40 become 20 and 180. If it is already at
    // the minimum, no branch applies and nothing moves.
    if (first + delta < kMin && first != kMin) {
        const double old = first;
        first = kMin;
        second = std::trunc(second - kMin + old);
    } else if (second - delta < kMin && second != kMin) {
        const double old = second;
        second = kMin;
        first = std::trunc(first - kMin + old);
    } else if (first + delta >= kMin && second - delta >= kMin) {
        first += delta;
        second -= delta;
    }
    layoutChildren(size());
}

// Can also be called when the grab is already gone: only a grab held by this container is
// released.
void CDockContainer::endSplitterDrag()
{
    m_bSplitterDrag = false;
    m_nDragHandle = 0;
    m_nDragOffset = 0;
    if (QWidget::mouseGrabber() == this) {
        releaseMouse();
    }
}

// Handles mouse events that children pass on as messages, since the hit band lies partly over
// them. A move only sets the splitter cursor on the sender, and a left press starts the drag.
// Returning true claims the event, and the record tells the sender so.
bool CDockContainer::handleChildMouse(std::uint32_t code, MouseMsgRecord* record)
{
    if (record == nullptr || record->sender == nullptr || record->event == nullptr) {
        return false;
    }
    // The event's local position belongs to the sender, so the global one is converted.
    const QPoint pos = mapFromGlobal(record->event->globalPos());
    if (code == msg::MsgMouseMove) {
        if (m_bSplitterDrag || splitterAt(pos) < 0) {
            return false;
        }
        record->sender->setCursor(m_nOrientation == 1 ? Qt::SplitHCursor : Qt::SplitVCursor);
        record->cursorSet = true;
        record->unclaimed = false;
        return true;
    }
    if (code == msg::MsgMousePress && record->event->button() == Qt::LeftButton && startSplitterDrag(pos)) {
        record->cursorSet = true;
        record->unclaimed = false;
        return true;
    }
    return false;
}

void CDockContainer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && startSplitterDrag(event->pos())) {
        event->accept();
        return;
    }
    IDockElement::mousePressEvent(event);
}

void CDockContainer::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bSplitterDrag) {
        dragSplitter(event->pos());
        event->accept();
        return;
    }
    if (splitterAt(event->pos()) < 0) {
        // An ignored event goes on to the parent widget.
        event->ignore();
        return;
    }
    IDockElement::mouseMoveEvent(event);
}

void CDockContainer::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bSplitterDrag) {
        endSplitterDrag();
        event->accept();
        return;
    }
    IDockElement::mouseReleaseEvent(event);
}

void CDockContainer::leaveEvent(QEvent* event)
{
    IDockElement::leaveEvent(event);
    // If another widget has taken the grab, the release may not arrive here, so the drag is ended
    // now.
    if (m_bSplitterDrag && QWidget::mouseGrabber() != this) {
        endSplitterDrag();
    }
}

void CDockContainer::resizeEvent(QResizeEvent* event)
{
    IDockElement::resizeEvent(event);
    // Starting from the base sizes rather than the last result keeps rounding from adding up over
    // many resizes. Without base sizes n is 0 and the current sizes are fitted as they are.
    const int n = std::min(m_sizes.size(), m_baseSizes.size());
    for (int i = 0; i < n; ++i) {
        m_sizes[i] = m_baseSizes[i];
    }
    distributeSizes(availableLength(event->size()));
    layoutChildren(event->size());
}

void CDockContainer::renumberFrom(int index)
{
    for (int i = std::max(0, index); i < m_elements.size(); ++i) {
        m_elements[i]->setIndex(i);
    }
}

// One headerless panel anywhere below is enough to set the flag.
void CDockContainer::updateHeaderless()
{
    m_bHeaderless = false;
    for (IDockableWidget* panel : panels()) {
        if (panel != nullptr && panel->isHeaderless()) {
            m_bHeaderless = true;
            break;
        }
    }
}

// Looks for a drop zone from the inside out: first the children, then the gaps between them, then
// the four outer edges. Once a child matches, the children after it are told to hide theirs, so
// that one indicator remains.
bool CDockContainer::showDropIndicator(const QPoint& globalPos, IDockElement* dragged)
{
    bool matched = false;
    for (IDockElement* child : m_elements) {
        if (matched) {
            child->hideDropIndicator();
        } else if (child->showDropIndicator(globalPos, dragged)) {
            hideNavigator();
            matched = true;
        }
    }
    const int outer = parentOrientation();
    if (matched) {
        return true;
    }
    for (int gap = 0; gap + 1 < m_elements.size(); ++gap) {
        if (testDropZone(this, -1, handleRect(gap, kDockDropStrip), globalPos, m_nOrientation, dragged,
                         DockZoneCentre + gap)) {
            return true;
        }
    }
    // Indexed by zone number, so the order left, right, top, bottom must match the zone constants.
    const QRect strips[] = {
        QRect(0, 0, kDockDropStrip, height()),
        QRect(width() - kDockDropStrip, 0, kDockDropStrip, height()),
        QRect(0, 0, width(), kDockDropStrip),
        QRect(0, height() - kDockDropStrip, width(), kDockDropStrip),
    };
    for (int zone = DockZoneLeft; zone <= DockZoneBottom; ++zone) {
        if (testDropZone(this, outer, strips[zone], globalPos, zone < DockZoneTop ? 1 : 2, dragged, zone)) {
            return true;
        }
    }
    hideNavigator();
    return false;
}

void CDockContainer::hideDropIndicator()
{
    for (IDockElement* child : m_elements) {
        child->hideDropIndicator();
    }
    hideNavigator();
}

// Moves the panels into a new dock widget and puts that at the zone. A gap or an edge along the
// orientation is a plain insert; an edge across it needs a split, which the parent is asked for.
void CDockContainer::dropElement(IDockElement* dropped, int zone)
{
    if (dropped == nullptr) {
        return;
    }
    auto* widget = new CDockWidget(m_nGroupId);
    widget->addPanels(dropped->panels());
    if (zone >= DockZoneCentre) {
        // Undoes the DockZoneCentre + gap of showDropIndicator(): with DockZoneCentre at 4, gap 0
        // is zone 4 and gives index 1, between the first two elements.
        insertElement(zone - 3, widget);
    } else if (m_nOrientation == 1) {
        if (zone == DockZoneLeft) {
            insertElement(0, widget);
        } else if (zone == DockZoneRight) {
            appendElement(widget);
        } else {
            // Sends the own index, 0 for before or 1 for after, and V for a column. The widget is
            // cast to QObject* first because data is a void pointer, and the receiver must convert
            // it back from the same type.
            deliverMsg(msg::MsgDockPlaceBeside, m_nIndex, zone == DockZoneTop ? 0 : 1, QStringLiteral("V"),
                       static_cast<QObject*>(widget));
        }
    } else {
        if (zone == DockZoneTop) {
            insertElement(0, widget);
        } else if (zone == DockZoneBottom) {
            appendElement(widget);
        } else {
            deliverMsg(msg::MsgDockPlaceBeside, m_nIndex, zone == DockZoneLeft ? 0 : 1, QStringLiteral("H"),
                       static_cast<QObject*>(widget));
        }
    }
    dropped->deleteLater();
}

// Returns the first state that is not 0; 0 means that no child reported one for the key.
int CDockContainer::panelState(const QString& key)
{
    for (IDockElement* child : m_elements) {
        if (const int state = child->panelState(key)) {
            return state;
        }
    }
    return 0;
}

IDockableWidget* CDockContainer::activatePanel(const QString& key)
{
    for (IDockElement* child : m_elements) {
        if (IDockableWidget* panel = child->activatePanel(key)) {
            return panel;
        }
    }
    return nullptr;
}

void CDockContainer::releasePanels()
{
    // Iterates over a copy, so a change to m_elements during a child's release cannot disturb the
    // loop.
    const QList<IDockElement*> children = m_elements;
    for (IDockElement* child : children) {
        child->releasePanels();
    }
    m_elements.clear();
    m_sizes.clear();
}

QList<IDockableWidget*> CDockContainer::panels()
{
    QList<IDockableWidget*> all;
    for (IDockElement* child : m_elements) {
        all += child->panels();
    }
    return all;
}

// Copies the subtree into a container without a parent. The sizes are passed on as factors only if
// every child could be cloned: a null copy is not appended, and the sizes would no longer match
// the elements.
IDockElement* CDockContainer::clone(int groupId)
{
    auto* copy = new CDockContainer(groupId, m_nOrientation);
    bool whole = true;
    for (IDockElement* child : m_elements) {
        IDockElement* childCopy = child->clone(groupId);
        whole = whole && childCopy != nullptr;
        copy->appendElement(childCopy);
    }
    if (whole) {
        QList<int> factors;
        for (double size : m_sizes) {
            factors.append(static_cast<int>(size));
        }
        copy->setFactors(factors);
    }
    return copy;
}

ILayoutElement* CDockContainer::toLayout()
{
    auto* layout = new CLayoutContainer;
    layout->m_nOrientation = m_nOrientation;
    for (IDockElement* child : m_elements) {
        // Other kinds of element leave a null entry, so the children in the layout keep their
        // positions.
        ILayoutElement* childLayout = nullptr;
        if (dynamic_cast<CDockContainer*>(child) != nullptr || dynamic_cast<CDockWidget*>(child) != nullptr) {
            childLayout = child->toLayout();
        }
        if (childLayout != nullptr) {
            // At least 1: a child squeezed to 0 px would reload as a fixed 0 px child, lost for good.
            childLayout->m_nFactor = std::max(1, m_nOrientation == 1 ? child->width() : child->height());
        }
        layout->m_children.append(childLayout);
    }
    return layout;
}

IDockableWidget* CDockContainer::findPanel(const QString& key, const PanelPredicate& predicate)
{
    for (IDockElement* child : m_elements) {
        if (IDockableWidget* panel = child->findPanel(key, predicate)) {
            return panel;
        }
    }
    return nullptr;
}

CDockWidget* CDockContainer::firstDockWidget()
{
    for (IDockElement* child : m_elements) {
        if (CDockWidget* widget = child->firstDockWidget()) {
            return widget;
        }
    }
    return nullptr;
}

void CDockContainer::setSelectedElement(IDockElement* element)
{
    for (IDockElement* child : m_elements) {
        child->setSelectedElement(element);
    }
}

void CDockContainer::setLayoutEditable(bool editable)
{
    IDockElement::setLayoutEditable(editable);
    for (IDockElement* child : m_elements) {
        child->setLayoutEditable(editable);
    }
}

void CDockContainer::setGroupId(int groupId)
{
    IDockElement::setGroupId(groupId);
    for (IDockElement* child : m_elements) {
        child->setGroupId(groupId);
    }
}

// Removes an element and dissolves a container that has become pointless. In a row of A and a
// column of B over C, removing C leaves the column with B alone; the parent then puts B in the
// column's place. An empty container asks to be removed itself.
void CDockContainer::removeAndCollapse(int index)
{
    removeElement(index);
    if (m_elements.size() == 1) {
        // replaceElement() in a parent container makes the remaining element its own child, so it
        // does not go down with this container when the deferred deletion runs.
        deliverMsg(msg::MsgDockCollapse, m_nIndex, 0, QString(), static_cast<QObject*>(m_elements.first()));
        deleteLater();
    } else if (m_elements.isEmpty()) {
        deliverMsg(msg::MsgDockRemoveChild, m_nIndex, 0, QString(), static_cast<QObject*>(this));
        deleteLater();
    }
    emit CDockWindowManager::instance()->sigDockWindowChange(DockElementRemoved, nullptr);
}

// Puts the element before (after 0) or behind (after 1) the one at index. In the container's own
// direction this is an insert. Otherwise the place is split: in a row of A and B, V with index 1
// and after 1 turns B into a column of B over the new element.
void CDockContainer::placeBeside(int index, int after, const QString& direction, IDockElement* element)
{
    const int wanted = direction == QLatin1String("H") ? 1 : direction == QLatin1String("V") ? 2 : 0;
    if (wanted == m_nOrientation) {
        insertElement(index + after, element);
    } else if (wanted != 0 && index >= 0 && index < m_elements.size()) {
        auto* split = new CDockContainer(m_nGroupId, wanted);
        // Sized as the place it takes, so the two halves start at the place's real proportions.
        split->resize(m_elements[index]->size());
        // Has to come before replaceElement(), after which this slot holds the split itself. The
        // element returned there needs no deletion, as it now lives in the split.
        split->appendElement(m_elements[index]);
        split->insertElement(after != 0 ? 1 : 0, element);
        replaceElement(index, split);
    }
    emit CDockWindowManager::instance()->sigDockWindowChange(DockElementInserted, nullptr);
}

bool CDockContainer::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case msg::MsgMouseMove:
    case msg::MsgMousePress:
        if (handleChildMouse(code, static_cast<MouseMsgRecord*>(data))) {
            return true;
        }
        return IDockElement::handleMsg(code, w, l, text, data);
    case msg::MsgDockRemoveChild: {
        // An element passed in data takes precedence over the index in w; one that is not found
        // gives -1 and is ignored.
        const int index = data != nullptr ? m_elements.indexOf(elementOfMsg(data)) : static_cast<int>(w);
        if (index >= 0 && index < m_elements.size()) {
            removeAndCollapse(index);
        }
        return true;
    }
    case msg::MsgDockCollapse:
        // Here w is the index of the child that dissolves, and data is the element that takes its
        // place.
        if (IDockElement* remaining = elementOfMsg(data)) {
            if (IDockElement* old = replaceElement(static_cast<int>(w), remaining)) {
                old->deleteLater();
            }
        }
        return true;
    case msg::MsgDockPlaceBeside:
        if (IDockElement* element = elementOfMsg(data)) {
            placeBeside(static_cast<int>(w), static_cast<int>(l), text, element);
        }
        return true;
    case msg::MsgDockOrientation:
        // The answer is written back through data, which must point to an int.
        if (data != nullptr) {
            *static_cast<int*>(data) = m_nOrientation;
        }
        return true;
    default:
        return IDockElement::handleMsg(code, w, l, text, data);
    }
}

}  // namespace norva::pylon::uicore
