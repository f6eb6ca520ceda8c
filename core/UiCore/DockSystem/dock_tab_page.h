#pragma once

#include <QMap>
#include <QPointer>

#include "core/UiCore/DockSystem/dockable_widget.h"
#include "core/UiCore/DockSystem/idock_element.h"
#include "core/UiCore/Widgets/labels.h"

namespace norva::pylon::uicore {

class CPushButton;

// The transparent overlay over a tab: paints nothing and lets the mouse pass to the page.
class dragWidget : public CImageWidget
{
public:
    explicit dragWidget(QWidget* parent);
};

// One tab of a tab set, holding one panel. Every page covers the whole strip and paints its own
// tab in the shared header band: as a full-width title strip when it is alone, as one tab among
// several (tab mode) otherwise; the current page lies on top. GUI thread.
class CDockTabPage : public IDockElement
{
public:
    // Header buttons; the dock widget acts on 0 and 1, the page itself on 100.
    enum ButtonId
    {
        HeaderCloseId = 0,
        CopyId = 1,
        TabCloseId = 100,
    };

    // Only the top header alignment exists.
    CDockTabPage(int groupId, int headerAlignment, QWidget* parent = nullptr);

    // The page becomes the panel's Qt parent and takes its title.
    void setWidget(IDockableWidget* panel);
    IDockableWidget* widget() const { return m_pWidget; }
    void setTabX(int x);
    int tabX() const { return m_nTabX; }
    // Copy button, title and extra buttons with their margins.
    virtual int tabWidth() const;
    int tabRight() const { return m_nTabX + tabWidth(); }
    QRect tabRect() const { return QRect(m_nTabX, 0, tabWidth(), headerHeight()); }
    // 0 for a headerless panel.
    int headerHeight() const;
    void setTabMode(bool tabMode);
    bool isTabMode() const { return m_bTabMode; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_bHighlighted; }
    void setShowCopyButton(bool show);
    void setExtraButtons(const QMap<int, DockExtraButton>& buttons);

    CPushButton* tabCloseButton() const { return m_pTabCloseButton; }
    CPushButton* tabCopyButton() const { return m_pTabCopyButton; }
    CPushButton* headerCloseButton() const { return m_pCloseButton; }
    CPushButton* headerCopyButton() const { return m_pCopyButton; }
    const QList<CPushButton*>& extraButtonList() const { return m_extraButtons; }

    void onActivated() override;
    void setLayoutEditable(bool editable) override;
    void setGroupId(int groupId) override;
    bool showDropIndicator(const QPoint& globalPos, IDockElement* dragged) override;
    void hideDropIndicator() override {}
    void dropElement(IDockElement* dropped, int zone) override;
    int panelState(const QString& key) override;
    IDockableWidget* activatePanel(const QString& key) override;
    void releasePanels() override;
    QList<IDockableWidget*> panels() override;
    IDockElement* clone(int groupId) override;
    ILayoutElement* toLayout() override { return nullptr; }
    IDockableWidget* findPanel(const QString& key, const PanelPredicate& predicate) override;
    CDockWidget* firstDockWidget() override { return nullptr; }
    void setSelectedElement(IDockElement* element) override;
    bool hasHeaderlessPanel() override { return false; }
    // The panel in a new tab set; the page deletes itself later.
    IDockElement* toDockWidget() override;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void detachForDrag() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString stateSuffix() const;
    int titleWidth() const;
    void layoutPage();
    void refreshButtonImages();
    void paintBody(QPainter& painter, const QRect& rect) const;

    QPointer<IDockableWidget> m_pWidget;
    int m_nHeaderAlignment;
    bool m_bTabMode = false;
    int m_nTabX = 0;
    CPushButton* m_pCloseButton;
    CPushButton* m_pCopyButton;
    CPushButton* m_pTabCopyButton;
    dragWidget* m_pDragOverlay;
    CPushButton* m_pTabCloseButton;
    bool m_bShowCopy = false;
    bool m_bHasExtraButtons = false;
    bool m_bHighlighted = false;
    QMap<int, DockExtraButton> m_extraButtonInfo;
    QList<CPushButton*> m_extraButtons;
};

}  // namespace norva::pylon::uicore
