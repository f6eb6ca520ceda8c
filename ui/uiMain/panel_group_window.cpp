#include "ui/uiMain/panel_group_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "core/UiCore/DockSystem/dock_panel.h"
#include "core/UiCore/DockSystem/dockable_widget.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/message_tip.h"
#include "datacenter/i_data_center.h"
#include "ui/uiMain/panel_group.h"
#include "ui/uiMain/panel_group_center.h"

namespace norva::pylon::ui {

namespace {

constexpr std::uint32_t kMsgTradeAccountClosed = 5000001;
constexpr std::uint32_t kMsgTradeAccountLoggedIn = 5000000;
constexpr int kTradeAccountFormId = 999;
constexpr int kForexAccountKind = 2;

CPanelGroupWindow::TradeLoginFormMaker& tradeLoginFormMaker()
{
    static CPanelGroupWindow::TradeLoginFormMaker maker;
    return maker;
}

CPanelGroupWindow::OpenAccountPromptMaker& openAccountPromptMaker()
{
    static CPanelGroupWindow::OpenAccountPromptMaker maker;
    return maker;
}

CPanelGroupWindow::KeyboardAssistantOpener& keyboardAssistantOpener()
{
    static CPanelGroupWindow::KeyboardAssistantOpener opener;
    return opener;
}

struct KeyboardAssistantControls
{
    std::function<void()> hideUnlessFocused;
    std::function<void()> retranslate;
};

KeyboardAssistantControls& keyboardAssistantControls()
{
    static KeyboardAssistantControls controls;
    return controls;
}

bool isCodeKey(int key)
{
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z) ||
           key == Qt::Key_Ampersand || key == Qt::Key_Equal || key == Qt::Key_Plus || key == Qt::Key_Minus ||
           key == Qt::Key_Period || key == Qt::Key_Slash;
}

std::shared_ptr<datacenter::IDataCenter> dataCenter()
{
    return bussiness::CBussinessCenter::getInstance()->getDataCenter();
}

}  // namespace

void CPanelGroupWindow::setTradeLoginFormMaker(TradeLoginFormMaker maker)
{
    tradeLoginFormMaker() = std::move(maker);
}

void CPanelGroupWindow::setOpenAccountPromptMaker(OpenAccountPromptMaker maker)
{
    openAccountPromptMaker() = std::move(maker);
}

void CPanelGroupWindow::setKeyboardAssistantOpener(KeyboardAssistantOpener opener)
{
    keyboardAssistantOpener() = std::move(opener);
}

void CPanelGroupWindow::setKeyboardAssistantControls(std::function<void()> hideUnlessFocused,
                                                     std::function<void()> retranslate)
{
    keyboardAssistantControls() = {std::move(hideUnlessFocused), std::move(retranslate)};
}

void CPanelGroupWindow::hideKeyboardAssistantUnlessFocused()
{
    if (keyboardAssistantControls().hideUnlessFocused) {
        keyboardAssistantControls().hideUnlessFocused();
    }
}

void CPanelGroupWindow::retranslateKeyboardAssistant()
{
    if (keyboardAssistantControls().retranslate) {
        keyboardAssistantControls().retranslate();
    }
}

CPanelGroupWindow::CPanelGroupWindow(int groupId, QWidget* parent, int flag)
    : uicore::CCustomWindow(40, 0, "norva_bg_under", 0, "norva_bg_under", 2, 5, 2, 5, QStringLiteral("testDock"),
                            QStringLiteral("testDockIcon"), parent, Qt::FramelessWindowHint | Qt::Window),
      uicore::IDockWindow(groupId, true)
{
    Q_UNUSED(flag);
    m_pGroup = CPanelGroupCenter::getPanelGroup(groupId);
    m_pRootPanel = new uicore::CDockPanel(groupId, nullptr, this);
    setContentWidget(m_pRootPanel, true, 0, 0, 0, 0);
    m_pRootPanel->installEventFilter(this);
    qApp->installEventFilter(this);
    if (const auto facade = bussiness::CBussinessCenter::getInstance()->getProxyClient()) {
        connect(facade.get(), &proxy::CProxyClient::sigConnectStatus, this, &CPanelGroupWindow::slotShowConnectStatus);
    } else {
        NLOG_WARN << "panel group window " << groupId << ": no login facade, connection state not shown";
    }
    connect(m_pGroup, &CPanelGroup::sigGlobalEvent, this, &CPanelGroupWindow::slotGlobalEvent);
}

CPanelGroupWindow::~CPanelGroupWindow()
{
    qApp->removeEventFilter(this);
}

void CPanelGroupWindow::selectNavigation(int id)
{
    Q_UNUSED(id);
}

void CPanelGroupWindow::applyWindowParam(const QString& navigation)
{
    Q_UNUSED(navigation);
    m_pRootPanel->show();
}

void CPanelGroupWindow::retranslateUi()
{
    if (!m_pTradeLoginWidget.isNull()) {
        m_pTradeLoginWidget->retranslateUi();
    }
    if (!m_pOpenMt5Widget.isNull()) {
        m_pOpenMt5Widget->retranslateUi();
    }
}

void CPanelGroupWindow::setRootElement(uicore::IDockElement* element)
{
    m_pRootPanel->setRootElement(element);
    m_pRootPanel->setGroupId(m_nGroupId);
}

void CPanelGroupWindow::activateFirstPanel()
{
    const QList<uicore::IDockableWidget*> panels = m_pRootPanel->panels();
    if (!panels.isEmpty() && panels.first() != nullptr) {
        panels.first()->raise();
        panels.first()->setActive(true, false);
    }
}

void CPanelGroupWindow::changeTradeType(int type)
{
    if (m_pGroup != nullptr) {
        m_pGroup->slotTypeChange(type);
    }
}

void CPanelGroupWindow::changeTradeTypeIfDifferent(int type)
{
    if (m_pGroup != nullptr && type != m_pGroup->currentTradeType()) {
        m_pGroup->slotTypeChange(type);
    }
}

uicore::CBaseWidget* CPanelGroupWindow::loginMask() const
{
    return m_pRootPanel != nullptr ? m_pRootPanel->helpOverlay() : nullptr;
}

bool CPanelGroupWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        m_pLastShortcutEvent = nullptr;
    } else if (event->type() == QEvent::KeyPress && isVisible() && event != m_pLastShortcutEvent) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int combo = key->key() + static_cast<int>(QGuiApplication::keyboardModifiers());
        if (auto* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem()) {
            settings->getShortCutKeyList(m_shortcuts);
        }
        for (const ShortcutRecord& record : m_shortcuts) {
            const QKeySequence sequence(record.value, QKeySequence::PortableText);
            if (sequence.isEmpty() || sequence[0] != combo) {
                continue;
            }
            m_pLastShortcutEvent = event;
            // A press without a release must not hide the next one at the same address.
            QTimer::singleShot(0, this, [this, event] {
                if (m_pLastShortcutEvent == event) {
                    m_pLastShortcutEvent = nullptr;
                }
            });
            if (m_pGroup != nullptr) {
                emit m_pGroup->sigKeyChange(record.field_id.toInt());
            }
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CPanelGroupWindow::keyPressEvent(QKeyEvent* event)
{
    if (m_bKeyboardAssistantOpen || event->type() != QEvent::KeyPress) {
        CCustomWindow::keyPressEvent(event);
        return;
    }
    // A configured shortcut (Ctrl+1 switches the chart) is no code typed for the assistant.
    const bool shortcut = event == m_pLastShortcutEvent;
    if (isCodeKey(event->key()) && !shortcut) {
        const QString text = event->modifiers().testFlag(Qt::ControlModifier) ? QString() : event->text();
        QWidget* anchorWindow = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<CPanelGroupWindow*>(widget) != nullptr) {
                anchorWindow = widget;
            }
        }
        const QRect frame = anchorWindow != nullptr ? anchorWindow->geometry() : geometry();
        const QPoint anchor(frame.x() + frame.width(), frame.y() + frame.height());
        if (keyboardAssistantOpener()) {
            QPointer<CPanelGroupWindow> self(this);
            keyboardAssistantOpener()(this, text, anchor, [self] {
                if (!self.isNull()) {
                    self->m_bKeyboardAssistantOpen = false;
                }
            });
            m_bKeyboardAssistantOpen = true;
        } else {
            NLOG_INFO << "keyboard assistant not available for a typed code";
        }
    } else if (event->key() == Qt::Key_F10) {
        const auto center = dataCenter();
        if (const auto userData = center ? center->getUserData(std::string()) : nullptr) {
            userData->printTestTable();
        }
    }
    CCustomWindow::keyPressEvent(event);
}

void CPanelGroupWindow::resizeEvent(QResizeEvent* event)
{
    CCustomWindow::resizeEvent(event);
    const int margin = frameMargin();
    const QRect frame = geometry();
    uicore::CGlobalMessageDialog::setAnchorPoint(
        QPoint(frame.x() + event->size().width() - margin, frame.y() + event->size().height() - margin));
}

bool CPanelGroupWindow::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == kMsgTradeAccountClosed) {
        m_pRootPanel->hideHelpOverlay();
    } else if (code == kMsgTradeAccountLoggedIn) {
        changeTradeType(norva::pylon::client::MT5_TYPE);
        m_pRootPanel->hideHelpOverlay();
    }
    return CCustomWindow::handleMsg(code, w, l, text, data);
}

void CPanelGroupWindow::slotGlobalEvent(int nEvent)
{
    Q_UNUSED(nEvent);
    if (m_pRootPanel == nullptr) {
        return;
    }
    const auto center = dataCenter();
    const bool forex = center && center->hasForexAccount();
    if (m_pRootPanel->helpOverlay() != nullptr) {
        m_pRootPanel->showHelpOverlay();
        return;
    }
    uicore::CMaskingWidget* mask =
        m_pRootPanel->createHelpOverlay(0, QStringLiteral("panel_raduis_bg_mask"), 18, 20, 18, 20, 1, QString());
    uicore::CBaseWidget* content = nullptr;
    if (forex) {
        if (tradeLoginFormMaker()) {
            content = tradeLoginFormMaker()(kTradeAccountFormId, kForexAccountKind, mask);
        }
        m_pTradeLoginWidget = content;
    } else {
        if (openAccountPromptMaker()) {
            content = openAccountPromptMaker()(kTradeAccountFormId, mask);
        }
        m_pOpenMt5Widget = content;
    }
    auto* layout = new QVBoxLayout(mask);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content != nullptr) {
        layout->addWidget(content, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    m_pRootPanel->showHelpOverlay();
}

namespace {
bool g_bClosing = false;
}  // namespace

void CPanelGroupWindow::setClosing()
{
    g_bClosing = true;
}

bool CPanelGroupWindow::isClosing()
{
    return g_bClosing;
}

void CPanelGroupWindow::slotShowConnectStatus(norva::pylon::proxy::EProxyConnectionStatus eStatus,
                                              QString sDescription)
{
    const bool lost = eStatus == norva::pylon::proxy::PCS_ERROR;
    if (g_bClosing) {
        // The program's own close ends the links; a late answer queued before it is no news.
        return;
    }
    uicore::CGlobalMessageDialog::showMessage(lost ? tr("系统警告") : tr("消息提示"), sDescription,
                                              lost ? tr("已断线") : tr("已连接"),
                                              lost ? QStringLiteral("norva_ico_jg") : QStringLiteral("norva_ico_cg"),
                                              8, -1, false, this);
    setConnectState(lost ? 2 : 0, lost ? sDescription : QString());
    const int reason = closeReason();
    if (reason == 10008 || reason == 10009) {
        uicore::CGlobalMessageDialog::instance()->close();
    }
}

}  // namespace norva::pylon::ui
