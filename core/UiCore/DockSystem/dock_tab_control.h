#pragma once

#include <QList>

#include <memory>

#include "core/UiCore/Widgets/base_widget.h"

class QMouseEvent;

namespace norva::pylon::uicore {

class CDockTabPage;
class CFloatDockTitleBtnWidget;
class CFloatDockTitleWidget;
class CJiuGongImage;
class IDockableWidget;

// The tab set inside a dock widget: owns the tab pages, keeps their tabs in a row, picks the
// current one, paints the header band behind the tabs and passes the strip's mouse events to the
// dock widget (118 to 121). Not a dock element. GUI thread.
class CDockTabControl : public CBaseWidget
{
public:
    explicit CDockTabControl(QWidget* parent);
    ~CDockTabControl() override;

    // The number of tabs before the call; a new last tab holds the panel (the page of the strip
    // the panel was made in, when that is not a tab yet and holds nothing). Null adds nothing.
    int addPanel(IDockableWidget* panel);
    void insertPage(int index, CDockTabPage* page);
    // del: the panel goes back to its pool and the page is deleted later.
    void removePage(int index, bool del);
    void setCurrentIndex(int index);
    // The first active tab; -1 when none.
    int currentIndex() const;
    int count() const { return m_tabs.size(); }
    CDockTabPage* tabAt(int index) const { return m_tabs.value(index); }
    QList<IDockableWidget*> panels() const;
    bool isHeaderless() const;
    // Whether the cursor of the event lies in the header band of the widget.
    static bool isCursorInHeader(const QWidget* widget, const QMouseEvent* event);
    void setGroupIdAll(int groupId);
    void setLayoutEditableAll(bool editable);
    void setSelected(bool selected);
    bool isSelected() const { return m_bSelected; }
    void layoutTabs(const QSize& size);
    int headerHeight() const;
    CFloatDockTitleWidget* floatTitle() const { return m_pFloatTitle; }
    CFloatDockTitleBtnWidget* floatTitleButtons() const { return m_pFloatTitleButtons; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayTabPositions();
    // The floating title of a headerless strip follows the cursor in the header band.
    void trackHeaderless(std::uint32_t code, const MouseMsgRecord* record);

    QList<CDockTabPage*> m_tabs;
    std::unique_ptr<CJiuGongImage> m_pTitleImage;
    std::unique_ptr<CJiuGongImage> m_pTitleImageInactive;
    bool m_bSelected = false;
    CFloatDockTitleWidget* m_pFloatTitle;
    CFloatDockTitleBtnWidget* m_pFloatTitleButtons;
};

}  // namespace norva::pylon::uicore
