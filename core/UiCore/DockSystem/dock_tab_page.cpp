/*
 * Paints one tab with its title and buttons, hosts one panel below the header, and tells the tab
 * strip about title changes, closing and dragging. A new panel, x, tab mode or copy flag ends in
 * layoutPage, which places the panel and decides which buttons show; refreshButtonImages picks
 * their images from the highlighted, active and tab mode state. tabWidth is the common measure:
 * the strip places the neighbours by it, and layout, painting and hit tests use it through
 * tabRect. The page does not leave the strip by itself but sends MsgDockRemoveTab, and the strip
 * takes it out.
 */
#include "core/UiCore/DockSystem/dock_tab_page.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "core/UiCore/DockSystem/dock_tab_control.h"
#include "core/UiCore/DockSystem/dock_widget.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::uicore {

namespace {

const CUIResMgr& res()
{
    return *CUIResMgr::getInstance();
}

// A negative skin size counts as 0, so margins and heights built from it cannot turn negative.
int skinSize(const char* key)
{
    return std::max(0, res().size(QLatin1String(key)));
}

CPushButton* makeButton(const char* key, int id, const char* toolTip, QWidget* parent)
{
    auto* button = new CPushButton(QLatin1String(key), id, parent);
    // A click on a tab's button must not take the focus from the panel.
    button->setFocusPolicy(Qt::NoFocus);
    if (toolTip != nullptr) {
        // The callers only mark their texts with QT_TRANSLATE_NOOP; the lookup happens here and
        // needs the same context name.
        button->setToolTipText(QCoreApplication::translate("CDockTabPage", toolTip));
    }
    return button;
}

}  // namespace

dragWidget::dragWidget(QWidget* parent) : CImageWidget(QString(), 10, 15, 8, 10, parent)
{
    // Only a starting size: layoutPage fits the overlay to the tab.
    setFixedSize(30, 25);
    setMouseMode(MousePass);
}

CDockTabPage::CDockTabPage(int groupId, int headerAlignment, QWidget* parent)
    : IDockElement(groupId, parent), m_nHeaderAlignment(headerAlignment)
{
    // The pages of a strip lie over one another and share the header band, so what a page does not
    // paint there has to let the strip's gradient and the other tabs show through.
    setAttribute(Qt::WA_TranslucentBackground);
    m_pCloseButton = makeButton("img_tab_header_close", HeaderCloseId, QT_TRANSLATE_NOOP("CDockTabPage", "关闭窗口"), this);
    m_pCopyButton = makeButton("img_tab_header_copy", CopyId, QT_TRANSLATE_NOOP("CDockTabPage", "复制页面"), this);
    m_pTabCopyButton = makeButton("img_dock_copy", CopyId, QT_TRANSLATE_NOOP("CDockTabPage", "复制页面"), this);
    // Qt stacks later children higher: the overlay lies above the copy buttons made before it, and
    // the tab's close button above the overlay.
    m_pDragOverlay = new dragWidget(this);
    m_pTabCloseButton = makeButton("img_dock_close", TabCloseId, QT_TRANSLATE_NOOP("CDockTabPage", "关闭页面"), this);
    // A page starts outside tab mode, where the tab's own buttons are not used.
    m_pTabCopyButton->hide();
    m_pTabCloseButton->hide();
    refreshButtonImages();
}

void CDockTabPage::setWidget(IDockableWidget* panel)
{
    m_pWidget = panel;
    if (panel != nullptr) {
        // Qt hides a widget when its parent changes, hence the show() at the end of this block.
        panel->setParent(this);
        setWindowTitle(panel->windowTitle());
        // The tab shows the panel's title as it is now (a new language renames it).
        connect(panel, &QWidget::windowTitleChanged, this, [this, panel](const QString& title) {
            // The connection outlives a change of panel, so a title from a panel this page no
            // longer holds is ignored.
            if (m_pWidget == panel) {
                setWindowTitle(title);
                update();
            }
        });
        panel->show();
    }
    layoutPage();
}

void CDockTabPage::setTabX(int x)
{
    m_nTabX = x;
    layoutPage();
    update();
}

int CDockTabPage::titleWidth() const
{
    // Has to be the font paintEvent draws the title with, or the tab would not fit its text.
    return QFontMetrics(res().font(QStringLiteral("fnt_default_normal"))).horizontalAdvance(windowTitle());
}

int CDockTabPage::tabWidth() const
{
    // The close button adds nothing: layoutPage puts it at the tab's right end, within the right
    // space. With spaces of 10 and 40, a title of 60 and a copy button 16 wide, the tab is 10 + 40
    // + 60 + 21 = 131 wide.
    int width = skinSize("siz_dock_tab_text_left_space") + skinSize("siz_dock_tab_text_right_space") + titleWidth();
    if (m_bShowCopy && m_pTabCopyButton != nullptr) {
        width += m_pTabCopyButton->width() + 5;
    }
    if (m_bHasExtraButtons) {
        for (const CPushButton* button : m_extraButtons) {
            width += button->width() + 5;
        }
    }
    return width;
}

int CDockTabPage::headerHeight() const
{
    if (m_pWidget != nullptr && m_pWidget->isHeaderless()) {
        return 0;
    }
    return skinSize("siz_dock_tab_height_header");
}

void CDockTabPage::setTabMode(bool tabMode)
{
    m_pTabCopyButton->setVisible(tabMode);
    m_pTabCloseButton->setVisible(tabMode);
    for (CPushButton* button : m_extraButtons) {
        button->setVisible(tabMode);
    }
    if (tabMode != m_bTabMode) {
        m_bTabMode = tabMode;
        refreshButtonImages();
        update();
    }
    // Always: the layout decides which of the buttons just shown really belong.
    layoutPage();
}

void CDockTabPage::setHighlighted(bool highlighted)
{
    if (highlighted != m_bHighlighted) {
        m_bHighlighted = highlighted;
        // The panel counts as active only when its page is the current one and the strip is
        // selected as well.
        if (m_pWidget != nullptr) {
            m_pWidget->setDockActive(isActive() && highlighted);
        }
        refreshButtonImages();
        update();
    }
    // Outside the change test, so the panel's tables are told on each call, also for a panel set
    // since the last change.
    if (m_pWidget != nullptr) {
        m_pWidget->setTablesActive(highlighted);
    }
}

void CDockTabPage::setShowCopyButton(bool show)
{
    m_bShowCopy = show;
    layoutPage();
}

void CDockTabPage::setExtraButtons(const QMap<int, DockExtraButton>& buttons)
{
    m_bHasExtraButtons = true;
    m_extraButtonInfo = buttons;
    // Called on each activation of the page; with an unchanged number of entries the existing
    // buttons stay instead of being rebuilt.
    if (m_extraButtons.size() == buttons.size()) {
        return;
    }
    qDeleteAll(m_extraButtons);
    m_extraButtons.clear();
    for (const DockExtraButton& entry : buttons) {
        auto* button = new CPushButton(entry.activeImage, entry.id, this);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTipText(entry.toolTip);
        // In tab mode or not, layoutPage below has the last word on which of them show.
        button->setVisible(m_bTabMode);
        m_extraButtons.append(button);
    }
    refreshButtonImages();
    layoutPage();
}

// The first letter stands for highlighted, the second for active: a highlighted page that is not
// current gives "ai", so its close image is img_tab_header_close_ai. The title colour in tab mode
// uses the same suffix, so the skin needs all four combinations.
QString CDockTabPage::stateSuffix() const
{
    return QString(QLatin1Char(m_bHighlighted ? 'a' : 'i')) + QLatin1Char(isActive() ? 'a' : 'i');
}

void CDockTabPage::refreshButtonImages()
{
    const QString suffix = stateSuffix();
    m_pTabCloseButton->setImage(QStringLiteral("img_tab_header_close_") + suffix);
    m_pTabCopyButton->setImage(QStringLiteral("img_tab_header_copy_") + suffix);
    m_pCloseButton->setImage(m_bHighlighted ? QStringLiteral("img_dock_close") : QStringLiteral("img_dock_inactive_close"));
    if (m_bHighlighted) {
        m_pCopyButton->setImage(m_bTabMode ? QStringLiteral("img_dock_copy") : QStringLiteral("img_tab_header_copy_aa"));
    } else {
        m_pCopyButton->setImage(QStringLiteral("img_dock_inactive_copy"));
    }
    const bool lit = isActive() && m_bHighlighted;
    int i = 0;
    // Buttons and entries are matched by position. Both follow the map's key order, since
    // setExtraButtons creates the buttons in that order; the size test covers a map with more
    // entries than buttons.
    for (const DockExtraButton& entry : m_extraButtonInfo) {
        if (i < m_extraButtons.size()) {
            m_extraButtons[i++]->setImage(lit ? entry.activeImage : entry.inactiveImage);
        }
    }
}

void CDockTabPage::layoutPage()
{
    const int h = headerHeight();
    const int w = width();
    if (m_pWidget != nullptr) {
        m_pWidget->setGeometry(0, h, w, height() - h);
        // A headerless panel has the whole page, as h is 0 here, so there is no header to lay out.
        if (m_pWidget->isHeaderless()) {
            m_pCloseButton->hide();
            m_pCopyButton->hide();
            return;
        }
    }
    const QRect tab = tabRect();
    const auto centred = [](int bandHeight, const QWidget* button) { return (bandHeight - button->height()) / 2; };
    // Tab buttons are placed from the right end inwards, r being the running edge. With all
    // buttons 16 wide and the tab ending at 250, close goes to 234, r becomes 218, copy goes to
    // 213, r becomes 197 and the first extra button goes to 192, which leaves 5 pixels between
    // neighbours.
    int r = tab.x() + tab.width();
    m_pTabCloseButton->move(r - m_pTabCloseButton->width(), tab.y() + centred(tab.height(), m_pTabCloseButton));
    r -= 2 * m_pTabCloseButton->width();
    if (m_bShowCopy && m_bTabMode) {
        m_pTabCopyButton->move(r - 5, tab.y() + centred(tab.height(), m_pTabCopyButton));
        m_pTabCopyButton->show();
        r -= m_pTabCopyButton->width() + 5;
    } else {
        m_pTabCopyButton->hide();
    }
    m_pCloseButton->move(w - m_pCloseButton->width() - 10, centred(h, m_pCloseButton));
    const int leftSpace = skinSize("siz_dock_tab_text_left_space");
    // A lone page's buttons run from the title to the right instead: with a title of 60 and a left
    // space of 10, copy starts at 80, and after it, if 16 wide, the first extra button at 106.
    int t = titleWidth() + 2 * leftSpace;
    // The header's copy button belongs to the lone title and the tab's copy button to tab mode, so
    // at most one of the two shows.
    if (!m_bShowCopy || m_bTabMode) {
        m_pCopyButton->hide();
    } else {
        m_pCopyButton->move(t, centred(h, m_pCopyButton));
        m_pCopyButton->show();
        t += m_pCopyButton->width() + leftSpace;
    }
    for (CPushButton* button : m_extraButtons) {
        if (!m_bHasExtraButtons) {
            button->hide();
        } else if (m_bTabMode) {
            button->move(r - 5, centred(h, button));
            button->show();
            r -= button->width() + 5;
        } else {
            button->move(t, centred(h, button));
            button->show();
            t += button->width() + 5;
        }
    }
    m_pDragOverlay->move(tab.topLeft());
    // The overlay leaves out the strip of the close button; the clamp keeps a very narrow tab from
    // asking for a negative size.
    m_pDragOverlay->setFixedSize(std::max(0, tab.width() - m_pTabCloseButton->width()), tab.height());
}

// The border has no top line, because the header band closes the body there.
void CDockTabPage::paintBody(QPainter& painter, const QRect& rect) const
{
    QLinearGradient gradient(rect.x(), rect.top() + 1, rect.x(), rect.bottom() - 1);
    gradient.setColorAt(0, res().color(QStringLiteral("clr_dock_tab_gra_3")));
    gradient.setColorAt(1, res().color(QStringLiteral("clr_dock_tab_gra_4")));
    painter.fillRect(rect, gradient);
    painter.setPen(res().color(isActive() && m_bHighlighted ? QStringLiteral("clr_dock_tab_active")
                                                            : QStringLiteral("clr_dock_tab_border")));
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

void CDockTabPage::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (m_pWidget != nullptr && m_pWidget->isHeaderless()) {
        return;
    }
    const int h = headerHeight();
    const int leftSpace = skinSize("siz_dock_tab_text_left_space");
    QPainter painter(this);
    // The body starts on the header's last row: with a header of 28 and a height of 400 it covers
    // rows 27 to 399. It is painted first, so that the active tab's base line below can cover that
    // shared row.
    paintBody(painter, QRect(0, h - 1, width(), height() - h + 1));
    painter.setFont(res().font(QStringLiteral("fnt_default_normal")));
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    if (m_bTabMode) {
        if (isActive()) {
            const QColor& fill = res().color(m_bHighlighted ? QStringLiteral("clr_dock_tab_active")
                                                            : QStringLiteral("clr_dock_tab_border"));
            painter.fillRect(tabRect(), fill);
            // Joins the active tab to the body over the full width: with a header of 28 it fills
            // rows 24 to 27.
            painter.fillRect(QRect(0, h - 4, width(), 4), fill);
        }
        painter.setPen(res().color(QStringLiteral("clr_dock_tab_header_text_") + stateSuffix()));
        painter.drawText(tabRect().adjusted(leftSpace, 0, 0, 0), flags, windowTitle());
    } else {
        painter.setPen(res().color(m_bHighlighted ? QStringLiteral("clr_dock_tab_header_text_a")
                                                  : QStringLiteral("clr_dock_tab_header_text_i")));
        painter.drawText(QRect(m_nTabX + leftSpace, 0, width() - leftSpace, h), flags, windowTitle());
    }
}

void CDockTabPage::resizeEvent(QResizeEvent* event)
{
    IDockElement::resizeEvent(event);
    layoutPage();
}

void CDockTabPage::changeEvent(QEvent* event)
{
    IDockElement::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange) {
        // A new title changes the tab's width, and the strip answers this message by moving the
        // tabs after the first. The pointer travels as void*, so a receiver has to cast it back to
        // QObject* before anything else.
        deliverMsg(msg::MsgDockTabTitle, 0, 0, windowTitle(), static_cast<QObject*>(this));
    }
}

void CDockTabPage::mousePressEvent(QMouseEvent* event)
{
    IDockElement::mousePressEvent(event);
    if (!isMouseUnclaimed()) {
        return;
    }
    if (dynamic_cast<CDockTabControl*>(parentWidget()) != nullptr) {
        // The strip picks the tab and starts the press itself.
        event->ignore();
    } else if (tabRect().contains(event->pos()) && m_bTabMode && isLayoutEditable()) {
        // A page outside a strip has nobody to start the press for it.
        beginPress(event->pos());
    }
}

void CDockTabPage::mouseReleaseEvent(QMouseEvent* event)
{
    // The drag ends here first; the ignored event then reaches the parent, where a strip sends its
    // own release message.
    endDrag();
    event->ignore();
}

void CDockTabPage::mouseMoveEvent(QMouseEvent* event)
{
    // In these two modes the page keeps the move for its drag; otherwise the strip gets it and
    // reports it.
    if (m_nDragMode == 2 || m_nDragMode == 3) {
        dragMove(event->pos(), tabRect());
        return;
    }
    event->ignore();
}

void CDockTabPage::detachForDrag()
{
    // An l of 0 makes the strip take the page out of its row without releasing the panel or
    // deleting the page, so the drag can go on with both.
    deliverMsg(msg::MsgDockRemoveTab, static_cast<std::uint32_t>(m_nIndex), 0, QString(), static_cast<QObject*>(this));
}

void CDockTabPage::leaveEvent(QEvent* event)
{
    event->ignore();
}

void CDockTabPage::onActivated()
{
    if (m_pWidget != nullptr) {
        m_pWidget->show();
        m_pWidget->setDockActive(isActive() && m_bHighlighted);
    }
    // Shown first and sorted out afterwards: layoutPage hides both for a headerless panel, and the
    // copy button in tab mode or without the copy flag.
    m_pCloseButton->show();
    m_pCopyButton->show();
    layoutPage();
    refreshButtonImages();
}

void CDockTabPage::setLayoutEditable(bool editable)
{
    IDockElement::setLayoutEditable(editable);
    // The extra buttons are left out of this and keep their state.
    for (CPushButton* button : {m_pTabCopyButton, m_pTabCloseButton, m_pCloseButton, m_pCopyButton}) {
        button->setEnabled(editable);
    }
}

void CDockTabPage::setGroupId(int groupId)
{
    IDockElement::setGroupId(groupId);
    // The panel has to follow, because the strip's addPanel reuses a page only when both group ids
    // match.
    if (m_pWidget != nullptr) {
        m_pWidget->setGroupId(groupId);
    }
}

// A page offers no drop target of its own, so dropElement below does nothing either.
bool CDockTabPage::showDropIndicator(const QPoint& globalPos, IDockElement* dragged)
{
    Q_UNUSED(globalPos);
    Q_UNUSED(dragged);
    return false;
}

void CDockTabPage::dropElement(IDockElement* dropped, int zone)
{
    Q_UNUSED(dropped);
    Q_UNUSED(zone);
}

// This and the other lookups by key give 0 or null even when the page holds a matching panel.
int CDockTabPage::panelState(const QString& key)
{
    Q_UNUSED(key);
    return 0;
}

IDockableWidget* CDockTabPage::activatePanel(const QString& key)
{
    Q_UNUSED(key);
    return nullptr;
}

void CDockTabPage::releasePanels()
{
    if (m_pWidget != nullptr) {
        IDockableWidget* panel = m_pWidget;
        // The panel is the pool's again; the empty page must not reach it later.
        m_pWidget = nullptr;
        panel->release();
    }
}

QList<IDockableWidget*> CDockTabPage::panels()
{
    // The list has one entry in any case, a null one for an empty page, so callers have to test
    // it.
    return {m_pWidget.data()};
}

IDockElement* CDockTabPage::clone(int groupId)
{
    // The copy has no parent, so it belongs to the caller. Tab position, tab mode and highlight
    // are not carried over, and it stays empty when the panel gives no clone.
    auto* copy = new CDockTabPage(groupId, m_nHeaderAlignment);
    copy->setGroupId(groupId);
    if (m_pWidget != nullptr) {
        if (IDockableWidget* panel = m_pWidget->clone(groupId)) {
            copy->setWidget(panel);
        }
    }
    return copy;
}

IDockableWidget* CDockTabPage::findPanel(const QString& key, const PanelPredicate& predicate)
{
    Q_UNUSED(key);
    Q_UNUSED(predicate);
    return nullptr;
}

void CDockTabPage::setSelectedElement(IDockElement* element)
{
    Q_UNUSED(element);
}

IDockElement* CDockTabPage::toDockWidget()
{
    auto* widget = new CDockWidget(m_nGroupId);
    for (IDockableWidget* panel : panels()) {
        if (panel != nullptr) {
            widget->addPanel(panel);
        }
    }
    // Qt deletes a page's children with it, so this relies on addPanel having given the panel a
    // new parent before the deferred delete runs.
    deleteLater();
    return widget;
}

bool CDockTabPage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == msg::MsgCommand && w == TabCloseId && isLayoutEditable() && m_pWidget != nullptr) {
        // An l of 1 has the strip release the panel and delete the page. It does so with
        // deleteLater, so the page still exists when control returns here.
        deliverMsg(msg::MsgDockRemoveTab, static_cast<std::uint32_t>(m_nIndex), 1, QString(), static_cast<QObject*>(this));
        return true;
    }
    return IDockElement::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::uicore
