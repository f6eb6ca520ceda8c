#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {

class CDockNavigator;
class CDockWidget;
class CLayoutPage;
class IDockableWidget;
class ILayoutElement;

// Edge strips of drop zones are this deep, in pixels.
constexpr int kDockDropStrip = 50;
// Pixels between two children of a container.
constexpr int kDockGap = 1;
// A press turns into a drag once the cursor is this far from the press point (straight line).
constexpr double kDockDragThreshold = 15.0;
// The opacity of an element floating under the cursor.
constexpr double kDockFloatingOpacity = 0.7;

// Drop zones: 0 left, 1 right, 2 top, 3 bottom edge, 4 centre, 4 + i the gap after child i.
enum EDockZone
{
    DockZoneLeft = 0,
    DockZoneRight = 1,
    DockZoneTop = 2,
    DockZoneBottom = 3,
    DockZoneCentre = 4,
};

// A node of a window's dock tree: the root panel, a container, a tab set (dock widget) or one
// tab (tab page). Nodes are made without parent and adopted (a stored layout's are made under
// their parents, see fromConfig); a node its parent no longer needs
// deletes itself later, never inside a message. Nodes talk to their parents only over the message
// chain (codes 99 to 144) and through the operations below. GUI thread.
class IDockElement : public CBaseWidget
{
    Q_OBJECT

public:
    using PanelCreator = std::function<IDockableWidget*(const CLayoutPage&)>;
    // A creation function that makes a new panel under parent, the tab page that is to hold it.
    using PanelMaker = std::function<IDockableWidget*(const CLayoutPage&, QWidget* parent)>;
    using PanelPredicate = std::function<bool(IDockableWidget*)>;

    IDockElement(int groupId, QWidget* parent);
    // Announces the element's end (sigDelete) and lets its navigator go.
    ~IDockElement() override;

    virtual void setLayoutEditable(bool editable) { m_bLayoutEditable = editable; }
    virtual void setGroupId(int groupId) { m_nGroupId = groupId; }
    // The drop test: shows the indicator of the zone under the global point and records target
    // and zone in the dragged element.
    virtual bool showDropIndicator(const QPoint& globalPos, IDockElement* dragged) = 0;
    virtual void hideDropIndicator() = 0;
    // Takes the panels of the dropped element at the zone; the dropped element is deleted later.
    virtual void dropElement(IDockElement* dropped, int zone) = 0;
    // 0 no panel with the key below, 1 present, 2 present in the current tab.
    virtual int panelState(const QString& key) = 0;
    virtual IDockableWidget* activatePanel(const QString& key) = 0;
    // Gives every panel below back to its pool.
    virtual void releasePanels() = 0;
    virtual QList<IDockableWidget*> panels() = 0;
    // A deep copy for another panel group, owned by the caller.
    virtual IDockElement* clone(int groupId) = 0;
    // The layout tree of the subtree, owned by the caller; null for the panel and a tab page.
    virtual ILayoutElement* toLayout() = 0;
    virtual IDockableWidget* findPanel(const QString& key, const PanelPredicate& predicate) = 0;
    virtual CDockWidget* firstDockWidget() = 0;
    // The element becomes the selected tab set, every other not.
    virtual void setSelectedElement(IDockElement* element) = 0;
    virtual bool hasHeaderlessPanel() { return false; }
    // The element as a tab set that can float in a window of its own.
    virtual IDockElement* toDockWidget() = 0;
    virtual void grabDragMouse() { grabMouse(); }
    virtual void releaseDragMouse() { releaseMouse(); }

    // The drag, driven by the mouse handlers of tab pages and dock widgets: a press, a floating
    // element once the cursor went far enough, and the drop or a new window at the release.
    void beginPress(const QPoint& pressPoint);
    void beginFloating(const QPoint& point);
    // Where the floating element goes for a cursor point in its own coordinates.
    QPoint dragWindowPos(const QPoint& localCursor) const;
    void endDrag();
    // The drop test over every dock window of the element's panel group; true when a zone lit.
    bool updateDropTarget();
    int dragMode() const { return m_nDragMode; }
    QPoint pressPoint() const { return m_ptPress; }

    int groupId() const { return m_nGroupId; }
    int index() const { return m_nIndex; }
    void setIndex(int index) { m_nIndex = index; }
    bool isLayoutEditable() const { return m_bLayoutEditable; }
    bool isSelected() const { return m_bSelected; }
    IDockableWidget* firstPanel();
    void showNavigatorAt(const QRect& globalRect);
    void hideNavigator();
    CDockNavigator* navigator() const { return m_pNavigator; }
    void setDropTarget(IDockElement* target, int zone);
    IDockElement* dropTarget() const { return m_pDropTarget; }
    int dropZone() const { return m_nDropZone; }

    // The tree of a stored layout: containers become CDockContainers, widgets CDockWidgets whose
    // tabs hold what create gives for the pages (acquired). Null when nothing could be made. The
    // result has group id 0 and no parent, or host, the panel that is to adopt it
    // (CDockPanel::setRootElement): it is built there so that it need not be moved in, and until
    // adopted it stays hidden, delivers nothing to host and holds no focus, as if built apart.
    static IDockElement* fromConfig(const ILayoutElement* layout, const PanelCreator& create,
                                    QWidget* host = nullptr);
    // The same with panels made in their tab pages, so that no built panel is moved into its tab
    // (a panel make gives from elsewhere, a pooled one, goes into a new page as above).
    static IDockElement* fromConfig(const ILayoutElement* layout, const PanelMaker& make, QWidget* host);
    // While held the element delivers nothing to its parent (a root built in place, not adopted).
    void holdFromParent(bool held);
    // Every registered dock window whose panel lost its root closes.
    static void closeEmptyWindows();
    // The element as the root of a new floating dock window at its place; its geometry is mapped
    // to the screen first when it is still a child.
    static void floatIntoNewWindow(IDockElement* element, bool mapToGlobal);
    // The zone test the containers and tab sets share; strip in target coordinates. A parent
    // orientation equal to the zone's leaves the zone out (the parent's gaps cover it).
    static bool testDropZone(IDockElement* target, int parentOrientation, const QRect& strip, const QPoint& globalPos,
                             int zoneOrientation, IDockElement* dragged, int zone);

signals:
    void sigDelete(norva::pylon::uicore::IDockElement* element);

protected:
    // The orientation of the parent container (message 116); -1 when the parent is none.
    int parentOrientation();
    // One mouse move of a press or drag: a floating element follows the cursor; a pressed one
    // that left holdArea by the threshold is detached from its parent and floats, or, on a locked
    // layout, ends its press and asks to unlock.
    void dragMove(const QPoint& localCursor, const QRect& holdArea);
    // Takes the element out of its parent for a drag, neither deleting nor releasing anything.
    virtual void detachForDrag() {}
    void moveEvent(QMoveEvent* event) override;
    // The element a dock message carries as its data (sent as its QObject*), or null.
    static IDockElement* elementOfMsg(void* data) { return qobject_cast<IDockElement*>(static_cast<QObject*>(data)); }

    int m_nGroupId;
    int m_nIndex = -1;
    CDockNavigator* m_pNavigator;  // own, no parent; deleted later with the element
    bool m_bLayoutEditable = true;
    bool m_bDragEnabled = true;
    int m_nDragMode = 0;  // 0 idle, 2 pressed, 3 floating
    QPoint m_ptPress;
    IDockElement* m_pDropTarget = nullptr;
    int m_nDropZone = -1;
    QString m_strWindowKey;
    QString m_strWindowTitle;
    bool m_bSelected = false;
};

}  // namespace norva::pylon::uicore
