#pragma once

#include <QEvent>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>

#include "bussiness/services/login_status.h"
#include "configure/field_records.h"
#include "core/UiCore/DockSystem/dock_window_manager.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/base_window.h"

class QKeyEvent;

namespace norva::pylon::uicore {
class IDockElement;
}

namespace norva::pylon::ui {

class CPanelGroup;

using ShortcutRecord = norva::pylon::cfg::ShortCutKeyItem;

// The top-level window of a panel group: a frameless window whose client area is the root dock
// panel of the group's tree, registered as the group's main dock window. Turns configured
// shortcuts into the group's sigKeyChange, opens the keyboard assistant when a code is typed,
// covers the tree with the trade-account login mask when a panel asks, and shows the login
// facade's connection state in the global popup, whose anchor it keeps at its bottom-right
// corner. Only the main window derives from it. GUI thread.
class CPanelGroupWindow : public uicore::CCustomWindow, public uicore::IDockWindow
{
    Q_OBJECT
    Q_INTERFACES(norva::pylon::uicore::IDockWindow)

public:
    // The pieces of other subsystems the window opens; each is registered by its own subsystem.
    // The trade-account login form (id, account kind, the mask as parent), shown with its close
    // button.
    using TradeLoginFormMaker = std::function<uicore::CBaseWidget*(int id, int accountKind, QWidget* parent)>;
    // The prompt for a user without a forex account (id, the mask as parent).
    using OpenAccountPromptMaker = std::function<uicore::CBaseWidget*(int id, QWidget* parent)>;
    // Opens the keyboard assistant with the window as parent, the typed text and the anchor point;
    // closed is to be called once when the assistant closes.
    using KeyboardAssistantOpener =
        std::function<void(QWidget* parent, const QString& text, const QPoint& anchor, std::function<void()> closed)>;

    static void setTradeLoginFormMaker(TradeLoginFormMaker maker);
    // The close sequence has begun; the program ends. Link losses are no longer announced.
    static void setClosing();
    static bool isClosing();
    static void setOpenAccountPromptMaker(OpenAccountPromptMaker maker);
    static void setKeyboardAssistantOpener(KeyboardAssistantOpener opener);
    // What the main window asks of an open assistant: hide it and its list unless the focus is
    // inside it (a mouse press), and set its texts again (a language change).
    static void setKeyboardAssistantControls(std::function<void()> hideUnlessFocused,
                                             std::function<void()> retranslate);

    // The flag is not used.
    CPanelGroupWindow(int groupId, QWidget* parent = nullptr, int flag = 0);
    ~CPanelGroupWindow() override;

    // Marks the navigation button of the id; nothing here.
    virtual void selectNavigation(int id);
    // Shows the root dock panel; the navigation text is for the main window's side bar.
    virtual void applyWindowParam(const QString& navigation);
    // 0 connected, 2 connection lost.
    // 0 connected, 1 connecting, 2 disconnected; reason: why a link is down (shown on hover).
    virtual void setConnectState(int state, const QString& reason = QString()) = 0;
    // 10008 switching account, 10009 quitting, 10010 idle logout, else none.
    virtual int closeReason() = 0;
    virtual void retranslateUi();

    // The root dock panel takes the element and the window's group id.
    void setRootElement(uicore::IDockElement* element);
    // Raises the first panel of the tree and makes it active.
    void activateFirstPanel();
    void changeTradeType(int type);
    void changeTradeTypeIfDifferent(int type);

    CPanelGroup* group() const { return m_pGroup; }
    uicore::CBaseWidget* loginMask() const;
    uicore::CBaseWidget* tradeLoginWidget() const { return m_pTradeLoginWidget; }
    uicore::CBaseWidget* openMt5Widget() const { return m_pOpenMt5Widget; }
    bool isKeyboardAssistantOpen() const { return m_bKeyboardAssistantOpen; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    void slotShowConnectStatus(norva::pylon::proxy::EProxyConnectionStatus eStatus, QString sDescription);
    void slotGlobalEvent(int nEvent);

protected:
    static void hideKeyboardAssistantUnlessFocused();
    static void retranslateKeyboardAssistant();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CPanelGroup* m_pGroup = nullptr;
    QPointer<uicore::CBaseWidget> m_pTradeLoginWidget;
    QPointer<uicore::CBaseWidget> m_pOpenMt5Widget;
    bool m_bKeyboardAssistantOpen = false;
    QList<ShortcutRecord> m_shortcuts;
    // The key press this window last turned into a shortcut: one press visits the filter once
    // per receiver on its way, and fires once. Cleared by the next release or event-loop turn.
    const QEvent* m_pLastShortcutEvent = nullptr;
};

}  // namespace norva::pylon::ui
