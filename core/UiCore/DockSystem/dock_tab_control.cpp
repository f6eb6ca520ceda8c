/*
 * Keeps a row of tab pages that lie over one another, with one of them current, and reports
 * presses and moves on the header band through deliverMsg. Pages come in through addPanel or
 * insertPage and leave through removePage. Both keep the list, each page's index and its tab's x
 * in step, and painting and hit tests rely on that. Title changes and closed or dragged-out tabs
 * arrive as messages in handleMsg. When the first panel is headerless, the band is not painted,
 * and a floating title with its buttons appears while the cursor is there.
 */
#include "core/UiCore/DockSystem/dock_tab_control.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "core/UiCore/DockSystem/dock_float_title.h"
#include "core/UiCore/DockSystem/dock_tab_page.h"
#include "core/UiCore/DockSystem/dockable_widget.h"
#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

namespace {

// A negative skin size counts as 0. This is the band's height even for a headerless strip, where
// headerHeight() gives 0.
int bandHeight()
{
    return std::max(0, CUIResMgr::getInstance()->size(QStringLiteral("siz_dock_tab_height_header")));
}

}  // namespace

CDockTabControl::CDockTabControl(QWidget* parent)
    : CBaseWidget(QStringLiteral("cdocktabcontrol"), false, parent),
      m_pTitleImage(std::make_unique<CJiuGongImage>(true, QStringLiteral("img_dock_title"), 122, 123, 2, 31)),
      m_pTitleImageInactive(std::make_unique<CJiuGongImage>(true, QStringLiteral("img_dock_title_i"), 122, 123, 2, 31)),
      m_pFloatTitle(new CFloatDockTitleWidget(this)),
      m_pFloatTitleButtons(new CFloatDockTitleBtnWidget(this))
{
    // Both floating parts stay hidden until trackHeaderless finds the cursor in the band.
    m_pFloatTitle->setButtons(m_pFloatTitleButtons);
    m_pFloatTitle->hide();
    m_pFloatTitleButtons->hide();
}

// The header only forward declares CJiuGongImage, so the destructor has to be defined here, where
// unique_ptr can see the full type.
CDockTabControl::~CDockTabControl() = default;

int CDockTabControl::addPanel(IDockableWidget* panel)
{
    const int before = m_tabs.size();
    if (panel != nullptr) {
        // A page made earlier in this strip is reused only while it is empty, not yet a tab and of
        // the panel's group. Otherwise the panel gets a new page, and setWidget moves it there.
        auto* page = dynamic_cast<CDockTabPage*>(panel->parentWidget());
        if (page == nullptr || page->parentWidget() != this || page->widget() != nullptr ||
            m_tabs.contains(page) || page->groupId() != panel->groupId()) {
            page = new CDockTabPage(panel->groupId(), Qt::AlignTop, this);
        }
        page->setWidget(panel);
        insertPage(before, page);
    }
    return before;
}

void CDockTabControl::insertPage(int index, CDockTabPage* page)
{
    if (page == nullptr) {
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(m_tabs.size()));
    page->setIndex(index);
    // A lone page shows a full-width title and has to become a tab when a second one joins it, so
    // this runs while the list still has one entry.
    if (m_tabs.size() == 1) {
        m_tabs.first()->setTabMode(true);
    }
    if (page->parentWidget() != this) {
        page->setParent(this);
    }
    m_tabs.insert(index, page);
    if (m_tabs.size() > 1) {
        // The new tab starts where its left neighbour ends and pushes the rest to the right: with
        // tabs 80 and 60 wide, a 50 wide tab inserted at 1 gets x 80, and the old second tab moves
        // from 80 to 130.
        if (index > 0) {
            page->setTabX(m_tabs[index - 1]->tabRight());
        }
        page->setTabMode(true);
        int x = page->tabRight();
        for (int i = index + 1; i < m_tabs.size(); ++i) {
            m_tabs[i]->setIndex(i);
            m_tabs[i]->setTabX(x);
            x += m_tabs[i]->tabWidth();
        }
    }
    page->setHighlighted(m_bSelected);
    page->show();
    layoutTabs(size());
    setCurrentIndex(index);
}

void CDockTabControl::removePage(int index, bool del)
{
    if (index < 0 || index >= m_tabs.size()) {
        return;
    }
    // Read before setActive(false), after which the page could no longer be found as the current
    // one.
    const int current = currentIndex();
    CDockTabPage* page = m_tabs[index];
    int x = page->tabX();
    page->setActive(false);
    m_tabs.removeAt(index);
    // Without del the page keeps its panel and is not deleted, which is how a drag takes it out of
    // the row.
    if (del) {
        page->releasePanels();
        page->deleteLater();
    }
    // The tabs to the right close the gap: with tabs at 0, 80 and 130, removing the second moves
    // the third to 80 and gives it index 1.
    for (int i = index; i < m_tabs.size(); ++i) {
        m_tabs[i]->setTabX(x);
        x += m_tabs[i]->tabWidth();
        m_tabs[i]->setIndex(i);
    }
    if (m_tabs.size() == 1) {
        m_tabs.first()->setTabMode(false);
    }
    layoutTabs(size());
    // Only the loss of the current page picks a new one: the right neighbour, which now has the
    // same index, or else the new last page. With three tabs, removing the current tab 2 selects
    // tab 1.
    if (current == index && !m_tabs.isEmpty()) {
        setCurrentIndex(std::min(index, static_cast<int>(m_tabs.size()) - 1));
    }
}

// An index outside the list leaves no page current. The chosen page is raised because all pages
// cover the same area.
void CDockTabControl::setCurrentIndex(int index)
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        CDockTabPage* tab = m_tabs[i];
        if (i != index) {
            tab->setActive(false);
            continue;
        }
        tab->raise();
        tab->setFocus(Qt::OtherFocusReason);
        tab->setActive(true, false);
        if (IDockableWidget* panel = tab->widget()) {
            tab->setShowCopyButton(panel->tabButtonFlag());
            if (panel->hasExtraButtons()) {
                tab->setExtraButtons(panel->extraButtons());
            }
        }
    }
}

int CDockTabControl::currentIndex() const
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i]->isActive()) {
            return i;
        }
    }
    return -1;
}

QList<IDockableWidget*> CDockTabControl::panels() const
{
    QList<IDockableWidget*> all;
    for (CDockTabPage* tab : m_tabs) {
        if (IDockableWidget* panel = tab->widget()) {
            all.append(panel);
        }
    }
    return all;
}

// The first panel decides for the whole strip; a strip without panels keeps its header.
bool CDockTabControl::isHeaderless() const
{
    const QList<IDockableWidget*> all = panels();
    return !all.isEmpty() && all.first()->isHeaderless();
}

bool CDockTabControl::isCursorInHeader(const QWidget* widget, const QMouseEvent* event)
{
    if (event == nullptr) {
        return false;
    }
    // Compared in global coordinates, so the event may belong to another widget. The last column
    // is left out: a widget 200 wide covers x 0 to 198.
    const QRect band(widget->mapToGlobal(QPoint(0, 0)), QSize(widget->width() - 1, bandHeight()));
    return band.contains(event->globalPos());
}

void CDockTabControl::setGroupIdAll(int groupId)
{
    for (CDockTabPage* tab : m_tabs) {
        tab->setGroupId(groupId);
    }
}

void CDockTabControl::setLayoutEditableAll(bool editable)
{
    for (CDockTabPage* tab : m_tabs) {
        tab->setLayoutEditable(editable);
    }
}

void CDockTabControl::setSelected(bool selected)
{
    // Passed on even when nothing changes, because a page's setHighlighted updates the panel's
    // tables on each call; the strip itself repaints only on a change.
    for (CDockTabPage* tab : m_tabs) {
        tab->setHighlighted(selected);
    }
    if (selected != m_bSelected) {
        m_bSelected = selected;
        update();
    }
}

int CDockTabControl::headerHeight() const
{
    return isHeaderless() ? 0 : bandHeight();
}

void CDockTabControl::layoutTabs(const QSize& size)
{
    for (CDockTabPage* tab : m_tabs) {
        tab->setGeometry(0, 0, size.width(), size.height());
    }
    // The title fills what the buttons leave: at width 400 with buttons 60 wide, it is 340 wide
    // and the buttons start at 340.
    if (isHeaderless()) {
        m_pFloatTitle->resize(size.width() - m_pFloatTitleButtons->width(), bandHeight());
        m_pFloatTitle->move(0, 0);
        m_pFloatTitleButtons->move(size.width() - m_pFloatTitleButtons->width(), 0);
    }
}

void CDockTabControl::trackHeaderless(std::uint32_t code, const MouseMsgRecord* record)
{
    if (record == nullptr || record->event == nullptr) {
        return;
    }
    const bool inBand = isCursorInHeader(this, record->event);
    if (code == msg::MsgMouseMove) {
        if (inBand) {
            layoutTabs(size());
            m_pFloatTitle->show();
            m_pFloatTitle->raise();
            m_pFloatTitleButtons->show();
            m_pFloatTitleButtons->raise();
            m_pFloatTitle->startTimer();
        } else {
            m_pFloatTitle->hide();
            m_pFloatTitleButtons->hide();
        }
        return;
    }
    if (!inBand || record->event->button() != Qt::RightButton) {
        return;
    }
    // The recorded event may come from another widget, so the handlers get a copy with its
    // position in this strip's coordinates. The copy lives only for this call, so no receiver may
    // keep the pointer.
    QMouseEvent local(record->event->type(), mapFromGlobal(record->event->globalPos()), record->event->globalPos(),
                      record->event->button(), record->event->buttons(), record->event->modifiers());
    if (code == msg::MsgMousePress) {
        mousePressEvent(&local);
    } else if (code == msg::MsgMouseRelease) {
        mouseReleaseEvent(&local);
    }
}

void CDockTabControl::relayTabPositions()
{
    if (m_tabs.size() < 2) {
        return;
    }
    // The first tab keeps its x; a new title only changes where the tabs after it start.
    int x = m_tabs.first()->tabRight();
    for (int i = 1; i < m_tabs.size(); ++i) {
        m_tabs[i]->setTabX(x);
        x += m_tabs[i]->tabWidth();
    }
}

bool CDockTabControl::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case msg::MsgDockRemoveTab:
        // The page asks for this itself: l is 1 from the tab's close button and 0 when a drag
        // takes the page out.
        removePage(static_cast<int>(w), l != 0);
        if (m_tabs.isEmpty()) {
            deliverMsg(msg::MsgDockLastTabGone, w, 1, QString(), nullptr);
        }
        return true;
    case msg::MsgDockTabTitle:
        relayTabPositions();
        return true;
    case msg::MsgMouseMove:
    case msg::MsgMousePress:
    case msg::MsgMouseRelease:
        if (isHeaderless()) {
            trackHeaderless(code, static_cast<const MouseMsgRecord*>(data));
        }
        // Reported as unhandled even when the floating title has reacted to it.
        return false;
    default:
        return CBaseWidget::handleMsg(code, w, l, text, data);
    }
}

void CDockTabControl::mousePressEvent(QMouseEvent* event)
{
    CBaseWidget::mousePressEvent(event);
    if (!isMouseUnclaimed()) {
        return;
    }
    for (int i = 0; i < m_tabs.size(); ++i) {
        // A lone page is not in tab mode, so a press on its title falls through to the strip press
        // message below.
        if (m_tabs[i]->isTabMode() && m_tabs[i]->tabRect().contains(event->pos())) {
            setCurrentIndex(i);
            // The page covers the strip at (0, 0): the press point is the same in both.
            m_tabs[i]->beginPress(event->pos());
            return;
        }
    }
    if (QRect(0, 0, width() - 1, headerHeight()).contains(event->pos())) {
        deliverMsg(msg::MsgDockStripPress, 0, 0, QString(), event);
    }
}

void CDockTabControl::mouseReleaseEvent(QMouseEvent* event)
{
    CBaseWidget::mouseReleaseEvent(event);
    deliverMsg(msg::MsgDockStripRelease, 0, 0, QString(), event);
}

void CDockTabControl::mouseMoveEvent(QMouseEvent* event)
{
    CBaseWidget::mouseMoveEvent(event);
    deliverMsg(msg::MsgDockStripMove, 0, 0, QString(), event);
}

void CDockTabControl::leaveEvent(QEvent* event)
{
    CBaseWidget::leaveEvent(event);
    deliverMsg(msg::MsgDockStripLeave, 0, 0, QString(), nullptr);
}

void CDockTabControl::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (isHeaderless()) {
        return;
    }
    const CUIResMgr* res = CUIResMgr::getInstance();
    const int b = m_tabs.isEmpty() ? 0 : m_tabs.last()->tabRight();
    const int h = bandHeight();
    const QRect header(0, 0, width(), h);
    QLinearGradient gradient(header.left(), header.center().y(), header.right(), header.center().y());
    gradient.setColorAt(0, res->color(m_bSelected ? QStringLiteral("clr_dock_tab_gra_active_1")
                                                  : QStringLiteral("clr_dock_tab_gra_unactive_1")));
    gradient.setColorAt(1, res->color(m_bSelected ? QStringLiteral("clr_dock_tab_gra_active_2")
                                                  : QStringLiteral("clr_dock_tab_gra_unactive_2")));
    QPainter painter(this);
    painter.fillRect(header, gradient);
    CJiuGongImage* image = m_bSelected ? m_pTitleImage.get() : m_pTitleImageInactive.get();
    painter.setClipRect(header);
    // The image is centred in the space right of the last tab: at width 600 with the tabs ending
    // at 200, an image 100 wide starts at 200 + 200 - 50 = 350. The target rectangle is as wide as
    // the strip and runs past its right edge, which is why the clip is set first.
    image->draw(&painter, 0, QRect(b + (width() - b) / 2 - image->stateWidth() / 2, 0, width(), h));
}

void CDockTabControl::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    layoutTabs(event->size());
}

}  // namespace norva::pylon::uicore
