#pragma once

#include "core/UiCore/DockSystem/idock_element.h"

namespace norva::pylon::uicore {

class CDockTabControl;

// The leaf of a dock tree that shows panels: one tab strip whose pages each hold a panel. The
// one kind of element that takes drops, and the one that is selected when the user works in it.
// GUI thread.
class CDockWidget : public IDockElement
{
public:
    explicit CDockWidget(int groupId, QWidget* parent = nullptr);

    CDockTabControl* tabControl() const { return m_pTabControl; }
    void addPanel(IDockableWidget* panel);
    void addPanels(const QList<IDockableWidget*>& panels);
    void setCurrentTab(int index);
    // The current tab's title; empty without tabs.
    QString currentTitle() const;
    // Out of the tree (message 108), panels back to their pools, deleted later.
    void closeDockWidget();
    // Tells the root panel where the widget is, for the selection frame (message 125).
    void reportSelection();

    void setLayoutEditable(bool editable) override;
    void setGroupId(int groupId) override;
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
    CDockWidget* firstDockWidget() override { return this; }
    void setSelectedElement(IDockElement* element) override;
    bool hasHeaderlessPanel() override;
    IDockElement* toDockWidget() override { return this; }
    void grabDragMouse() override;
    void releaseDragMouse() override;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void detachForDrag() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void copyCurrentPanel();
    void floatCurrentPage();
    void placeNewBeside(CDockWidget* widget, int after, const QString& direction);
    void select();

    CDockTabControl* m_pTabControl;
};

}  // namespace norva::pylon::uicore
