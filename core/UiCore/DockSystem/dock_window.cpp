/*
 * Wraps one dock tree in a custom-framed top-level window with its own title bar buttons. The
 * constructor builds the buttons and the root panel, then announces the window through the
 * manager; resize and show events both run layoutWindow to place them. The tree leaves either
 * through backToMain, which hands it to the group's main window, or through closeEvent, which
 * releases the panels before Qt deletes the window.
 */
#include "core/UiCore/DockSystem/dock_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>

#include "core/UiCore/DockSystem/dock_container.h"
#include "core/UiCore/DockSystem/dock_panel.h"
#include "core/UiCore/DockSystem/dockable_widget.h"
#include "core/UiCore/DockSystem/idock_element.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::uicore {

namespace {

constexpr int kTitleHeight = 33;
constexpr int kFrameMargin = 20;

// The tooltip must be marked with QT_TRANSLATE_NOOP in the CDockWindow context, as it is looked up
// there; null means no tooltip. Without a focus policy, a click on the button leaves the keyboard
// focus where it was.
CPushButton* titleButton(const char* key, int id, const char* toolTip, QWidget* parent)
{
    auto* button = new CPushButton(QLatin1String(key), id, parent);
    button->setRaiseOnHover(true);
    button->setFocusPolicy(Qt::NoFocus);
    if (toolTip != nullptr) {
        button->setToolTipText(QCoreApplication::translate("CDockWindow", toolTip));
    }
    return button;
}

}  // namespace

// The IDockWindow base registers the window before this body runs, so listeners to sigAddWindow
// see a null rootPanel; DockWindowCreated at the end is the first signal sent with the panel in
// place. A null root gives group 0.
CDockWindow::CDockWindow(const QString& title, const QString& key, IDockElement* root, QWidget* parent,
                         Qt::WindowFlags flags)
    : CCustomWindow(kTitleHeight, kFrameMargin, "img_dock_window", 0, "img_dock_window_max", 23, 61, 58, 63, title,
                    key, parent, flags),
      IDockWindow(root != nullptr ? root->groupId() : 0, false)
{
    // The title it paints and answers (106): the base window keeps only the key.
    setWindowTitle(title);
    setMinimumSize(40, 73);
    m_pBackToMainButton = titleButton("img_btn_dock_back_to_main", BackToMainId, QT_TRANSLATE_NOOP("CDockWindow", "布局还原"), this);
    m_pMinButton = titleButton("img_sys_btn_min", MinimizeId, nullptr, this);
    m_pMaxButton = titleButton("img_sys_btn_max", MaximizeId, nullptr, this);
    m_pCloseButton = titleButton("img_sys_btn_exit", CloseId, nullptr, this);
    m_pRootPanel = new CDockPanel(m_nGroupId, root, this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The base already stores this id; the call is made to hand it down through the new root
    // panel.
    if (root != nullptr) {
        setGroupId(root->groupId());
    }
    emit CDockWindowManager::instance()->sigDockWindowChange(DockWindowCreated, nullptr);
}

void CDockWindow::maximizeOnScreen(int screen)
{
    CCustomWindow::maximizeOnScreen(screen);
    m_pMaxButton->setImage(QStringLiteral("img_sys_btn_restore"));
}

void CDockWindow::restoreGeometry(const QRect& rect)
{
    CCustomWindow::restoreGeometry(rect);
    m_pMaxButton->setImage(QStringLiteral("img_sys_btn_max"));
}

void CDockWindow::layoutWindow(const QSize& size)
{
    const int m = frameMargin();
    // With a margin of 20, an 800 x 600 window puts the panel at (20, 53) with a size of 760 x
    // 527.
    m_pRootPanel->setGeometry(m, m + kTitleHeight, size.width() - 2 * m, size.height() - 2 * m - kTitleHeight);
    // Right to left along the top, neighbours overlapping by one pixel.
    int c = size.width() - m - 15;
    // For a width of 800, a margin of 20 and buttons 40 wide, close lands at x 725, maximize at
    // 686 and minimize at 647.
    for (CPushButton* button : {m_pCloseButton, m_pMaxButton, m_pMinButton}) {
        button->move(c - button->width(), m);
        c = button->x() + 1;
    }
    m_pBackToMainButton->move(c - m_pBackToMainButton->width(), m);
}

void CDockWindow::backToMain()
{
    // This window registers itself as not main, so the lookup cannot return it. Without a target
    // the window stays open with its tree.
    IDockWindow* main = CDockWindowManager::instance()->findMainWindow(m_nGroupId);
    if (m_pRootPanel == nullptr || main == nullptr || main->rootPanel() == nullptr) {
        return;
    }
    IDockElement* mine = m_pRootPanel->rootElement();
    CDockPanel* target = main->rootPanel();
    IDockElement* theirs = target->rootElement();
    if (mine != nullptr) {
        // The tree is detached before it is handed over; otherwise close below would release the
        // panels that have just moved.
        m_pRootPanel->clearRootElement();
        if (theirs == nullptr) {
            target->setRootElement(mine);
        } else if (auto* container = dynamic_cast<CDockContainer*>(theirs)) {
            container->appendElement(mine);
        } else {
            // A single dock widget takes the panels as tabs, or gets a new neighbour when it holds
            // a headerless panel.
            theirs->dropElement(mine, DockZoneCentre);
        }
    }
    close();
}

bool CDockWindow::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case msg::MsgCommand:
        if (w == BackToMainId) {
            backToMain();
            return true;
        }
        return CCustomWindow::handleMsg(code, w, l, text, data);
    case msg::MsgLayoutLocked:
        // Passed on through the manager, so anything connected to sigLock hears it, not just this
        // window.
        emit CDockWindowManager::instance()->sigLock(l != 0);
        return true;
    case msg::MsgDockWindowEmpty:
        deleteLater();
        return true;
    default:
        return CCustomWindow::handleMsg(code, w, l, text, data);
    }
}

bool CDockWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_pRootPanel != nullptr) {
        // Focus goes to the first panel if none is active yet; an active panel keeps its place
        // when the user returns to the window.
        bool anyActive = false;
        for (IDockableWidget* panel : m_pRootPanel->panels()) {
            anyActive = anyActive || (panel != nullptr && panel->isDockActive());
        }
        IDockableWidget* first = m_pRootPanel->firstPanel();
        if (!anyActive && first != nullptr) {
            first->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    return CCustomWindow::event(event);
}

void CDockWindow::paintEvent(QPaintEvent* event)
{
    CCustomWindow::paintEvent(event);
    const CUIResMgr* res = CUIResMgr::getInstance();
    const int m = frameMargin();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(res->color(QStringLiteral("clr_dock_window_title_text")));
    painter.setFont(res->font(QStringLiteral("fnt_dock_window_title_text")));
    // QPainter takes the point as the left end of the text baseline, so a margin of 20 puts it at
    // (32, 39).
    painter.drawText(QPoint(m + 12, m + 19), windowTitle());
}

void CDockWindow::closeEvent(QCloseEvent* event)
{
    CCustomWindow::closeEvent(event);
    // Because of WA_DeleteOnClose an accepted close destroys the window and its child widgets, so
    // the panels must be out by then. A refused close leaves them in place.
    if (event->isAccepted() && m_pRootPanel != nullptr) {
        m_pRootPanel->releasePanels();
    }
}

void CDockWindow::resizeEvent(QResizeEvent* event)
{
    CCustomWindow::resizeEvent(event);
    layoutWindow(size());
}

void CDockWindow::showEvent(QShowEvent* event)
{
    CCustomWindow::showEvent(event);
    layoutWindow(size());
}

}  // namespace norva::pylon::uicore
