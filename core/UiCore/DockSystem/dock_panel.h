#pragma once

#include "core/UiCore/DockSystem/idock_element.h"

namespace norva::pylon::uicore {

class CDockFrameWidget;

// The root of one window's dock tree: fills the window, holds the root element (a container or
// a tab set), frames the selected tab set and asks to unlock the layout when a drag meets a
// locked one. GUI thread.
class CDockPanel : public IDockElement
{
public:
    CDockPanel(int groupId, IDockElement* root, QWidget* parent);

    // The previous root, neither deleted nor re-parented.
    IDockElement* setRootElement(IDockElement* element);
    IDockElement* rootElement() const { return m_pRoot; }
    // Hides the frame, then takes the root away.
    IDockElement* clearRootElement();
    // The window closes (message 126).
    void requestClose();
    CDockFrameWidget* frame() const { return m_pFrame; }
    int panelCount();

    bool showDropIndicator(const QPoint& globalPos, IDockElement* dragged) override;
    void hideDropIndicator() override;
    void dropElement(IDockElement* dropped, int zone) override;
    int panelState(const QString& key) override;
    IDockableWidget* activatePanel(const QString& key) override;
    void releasePanels() override;
    QList<IDockableWidget*> panels() override;
    IDockElement* clone(int groupId) override;
    ILayoutElement* toLayout() override { return nullptr; }
    IDockableWidget* findPanel(const QString& key, const PanelPredicate& predicate) override;
    // Without a root, a new empty tab set becomes the root.
    CDockWidget* firstDockWidget() override;
    void setSelectedElement(IDockElement* element) override;
    bool hasHeaderlessPanel() override { return false; }
    IDockElement* toDockWidget() override { return nullptr; }
    void setLayoutEditable(bool editable) override;
    void setGroupId(int groupId) override;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void adoptRoot(IDockElement* element);
    void askUnlock();
    void placeBesideRoot(int after, const QString& direction, IDockElement* element);

    IDockElement* m_pRoot = nullptr;
    CDockFrameWidget* m_pFrame = nullptr;
    bool m_bFillBackground = false;
};

}  // namespace norva::pylon::uicore
