#pragma once

#include <QList>
#include <QVector>

#include "core/UiCore/DockSystem/idock_element.h"

namespace norva::pylon::uicore {

// The splitter's hit band, centred on the 1-pixel gap between two children.
constexpr int kDockSplitterHit = 6;
// Neither neighbour of a dragged splitter gets smaller than this.
constexpr int kDockSplitterMinimum = 21;

// The inner node of a dock tree: children side by side (orientation 1) or stacked (2), 1 pixel
// apart, each with a pixel extent along the axis. Children are its Qt children. GUI thread.
class CDockContainer : public IDockElement
{
public:
    CDockContainer(int groupId, int orientation, QWidget* parent = nullptr);

    int orientation() const { return m_nOrientation; }
    int count() const { return m_elements.size(); }
    IDockElement* elementAt(int index) const { return m_elements.value(index); }
    const QVector<double>& sizes() const { return m_sizes; }
    const QVector<double>& baseSizes() const { return m_baseSizes; }

    // The index, or -1 for null.
    int appendElement(IDockElement* element);
    // The new child takes an equal share; the others shrink in proportion.
    void insertElement(int index, IDockElement* element);
    // Out of the container, neither deleted nor re-parented; the freed length goes to the rest.
    IDockElement* removeElement(int index);
    // The new element takes the old one's place and size; the old one is returned.
    IDockElement* replaceElement(int index, IDockElement* element);
    // One factor per child (positive: a weight; 0 or less: a fixed size of minus it); they are
    // applied again on every resize.
    void setFactors(const QList<int>& factors);
    // Sets the current extents as they are, until the next resize (a splitter's work).
    void setSizes(const QVector<double>& sizes);
    void distributeSizes(double available);
    // The container's length along its axis less the gaps, never below 0.
    double availableLength(const QSize& size) const;
    void layoutChildren(const QSize& size);
    QRect handleRect(int gap, int thickness) const;
    // The gap whose splitter band holds the point (container coordinates); -1 for none.
    int splitterAt(const QPoint& pos) const;
    bool isSplitterDragging() const { return m_bSplitterDrag; }

    bool showDropIndicator(const QPoint& globalPos, IDockElement* dragged) override;
    void hideDropIndicator() override;
    void dropElement(IDockElement* dropped, int zone) override;
    int panelState(const QString& key) override;
    IDockableWidget* activatePanel(const QString& key) override;
    void releasePanels() override;
    QList<IDockableWidget*> panels() override;
    IDockElement* clone(int groupId) override;
    ILayoutElement* toLayout() override;
    IDockableWidget* findPanel(const QString& key, const PanelPredicate& predicate) override;
    CDockWidget* firstDockWidget() override;
    void setSelectedElement(IDockElement* element) override;
    bool hasHeaderlessPanel() override { return m_bHeaderless; }
    IDockElement* toDockWidget() override { return nullptr; }
    void setLayoutEditable(bool editable) override;
    void setGroupId(int groupId) override;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void renumberFrom(int index);
    void updateHeaderless();
    void placeBeside(int index, int after, const QString& direction, IDockElement* element);
    void removeAndCollapse(int index);
    bool startSplitterDrag(const QPoint& pos);
    void dragSplitter(const QPoint& pos);
    void endSplitterDrag();
    bool handleChildMouse(std::uint32_t code, MouseMsgRecord* record);

    int m_nOrientation;
    QList<IDockElement*> m_elements;
    QVector<double> m_sizes;
    QVector<double> m_baseSizes;
    int m_nSpacing = kDockGap;
    bool m_bHeaderless = false;
    bool m_bSplitterDrag = false;
    int m_nDragHandle = 0;  // the gap after child m_nDragHandle
    int m_nDragOffset = 0;  // press offset inside the gap's band along the axis
};

}  // namespace norva::pylon::uicore
