#include "ui/uiDialog/settings/settings_change_pwd_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QStackedWidget>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/simple_text.h"
#include "ui/uiDialog/login_new/business_user_widget.h"
#include "ui/uiDialog/settings/change_login_pwd_pages.h"
#include "ui/uiDialog/settings/settings_services.h"
#include "ui/uiMain/main_window.h"
#include "ui/uiMain/ui_manager.h"

namespace norva::pylon::ui {

namespace {

using namespace uicore::msg;

constexpr std::uint32_t kPhoneLinkId = 1625;
constexpr std::uint32_t kEmailLinkId = 325;
constexpr std::uint32_t kCompanyChosenId = 119;
constexpr int kSuccessButtonId = 102;

// Passes its pages' messages on to the dialog: a plain Qt parent would end the chain.
class CPageStack : public uicore::CMsgWidgetT<QStackedWidget>
{
public:
    explicit CPageStack(QWidget* parent) : CMsgWidgetT<QStackedWidget>(parent) {}
};

std::function<void()>& restartHook()
{
    static std::function<void()> s_restart;
    return s_restart;
}

void restartProgram()
{
    // The new process shows the login dialog without logging in: the saved password is the old one.
    if (cfg::CUserConfigureItem* users = cfg::CConfigureMgr::getInstance()->getUserItem()) {
        users->setChangeUser(true);
    }
    if (auto* window = dynamic_cast<CMainWindow*>(CUiManager::getInstance()->mainWindowOfDefaultGroup())) {
        window->runReleaseSteps(true);
        return;
    }
    NLOG_WARN << "restart after the password reset without a main window";
    QCoreApplication::exit(CMainWindow::kReasonSwitchAccount);
}

}  // namespace

CChangeLoginPwdSuccessDialog::CChangeLoginPwdSuccessDialog(QWidget* parent) : CCommonDialog(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedSize(300, 147);
    setTitle(tr("提示"));
    auto* column = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    column->setMargins(0, 20, 0, 20);
    column->setSpacing(20);
    auto* text = new uicore::CSimpleTextWidget(tr("派隆登录密码修改成功，请重新登录"), column);
    text->setColorKey(QStringLiteral("clr_default"));
    text->setFontKey(QStringLiteral("fnt_14"));
    text->setTextFlags(Qt::AlignCenter | Qt::TextSingleLine);
    text->setFixedSize(260, 20);
    auto* button =
        new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, kSuccessButtonId, 2, 4, 2, 4, column);
    button->setFontKey("fnt_14");
    button->setTextColorKey("clr_default_white");
    button->setFixedSize(80, 30);
    button->setText(tr("确定"));
    column->addWidget(text, 1);
    column->addWidget(button, 1);
    column->addStretch(1);
    setContentWidget(column, true, borderWidth(), borderWidth() + titleHeight(), borderWidth(), borderWidth());
    setFocusWidget(button);
}

void CChangeLoginPwdSuccessDialog::setRestart(std::function<void()> restart)
{
    restartHook() = std::move(restart);
}

bool CChangeLoginPwdSuccessDialog::handleMsg(std::uint32_t code, std::uint32_t /*w*/, std::uint32_t /*l*/,
                                             QString /*text*/, void* /*data*/)
{
    if (code == MsgCommand) {
        close();
    }
    return true;
}

void CChangeLoginPwdSuccessDialog::closeEvent(QCloseEvent* event)
{
    CCommonDialog::closeEvent(event);
    if (m_bRestarted) {
        return;
    }
    m_bRestarted = true;
    NLOG_INFO << "login password reset: restarting";
    if (restartHook()) {
        restartHook()();
    } else {
        restartProgram();
    }
}

CChangePwdDialog::CChangePwdDialog(bussiness::CBussinessCenter* center)
    : CCommonDialog(nullptr), m_pCenter(center != nullptr ? center : settingsCenter())
{
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedSize(360, 390);
    setFocusPolicy(Qt::NoFocus);
    setTitle(tr("重置密码"));
    auto* column = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    column->setMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pStack = new CPageStack(column);
    m_pStack->setFixedWidth(360);
    // The pages connect their own result slots first.
    m_pPhonePage = new CChangeLoginPwdDialog(kPhonePageId, m_pStack, m_pCenter);
    m_pEmailPage = new CChangeEmailLoginPwdDialog(kEmailPageId, m_pStack, m_pCenter);
    m_pStack->addWidget(m_pPhonePage);
    m_pStack->addWidget(m_pEmailPage);
    m_pStack->setCurrentIndex(0);
    column->addStretchWidget(m_pStack, 1, 3);
    // Below the title bar, whatever its height; the pages' bottom margin gives way first.
    setContentWidget(column, true, 0, borderWidth() + titleHeight(), 0, 0);

    if (const auto proxy = m_pCenter != nullptr ? m_pCenter->getProxyClient() : nullptr) {
        connect(proxy.get(), &proxy::CProxyClient::sigFindPassWord, m_pPhonePage,
                &CChangeLoginPwdDialog::slotShowFindPwdStatus);
        connect(proxy.get(), &proxy::CProxyClient::sigFindEmailPassWord, m_pEmailPage,
                &CChangeEmailLoginPwdDialog::slotShowFindEmailPwdStatus);
        connect(proxy.get(), &proxy::CProxyClient::sigFindPassWord, this, &CChangePwdDialog::slotShowFindPwdStatus);
        connect(proxy.get(), &proxy::CProxyClient::sigFindEmailPassWord, this,
                &CChangePwdDialog::slotShowFindEmailPwdStatus);
        connect(proxy.get(), &proxy::CProxyClient::sigLoginStatus, this, &CChangePwdDialog::slotShowLoginStatus);
    }
}

CChangePwdDialog::~CChangePwdDialog()
{
    delete m_pSuccess;
}

bool CChangePwdDialog::event(QEvent* event)
{
    if (event->type() == QEvent::User) {
        const cfg::CUserConfigureItem* users = cfg::CConfigureMgr::getInstance()->getUserItem();
        NLOG_DEBUG << "reset dialog: user event, login type " << (users != nullptr ? users->getIsPhone() : -1);
    }
    return CCommonDialog::event(event);
}

void CChangePwdDialog::slotShowFindPwdStatus(int nErr, QString description)
{
    showResult(nErr, description);
}

void CChangePwdDialog::slotShowFindEmailPwdStatus(int nErr, QString description)
{
    showResult(nErr, description);
}

void CChangePwdDialog::showResult(int nErr, const QString& description)
{
    if (!isVisible()) {
        return;
    }
    NLOG_INFO << "login password reset answered: " << nErr;
    if (nErr != 0) {
        uicore::CMessageBox::information(this, QString(), tr("提示"), description, uicore::CMessageBox::Ok);
        return;
    }
    if (m_bFromAutoLocked) {
        uicore::CMessageBox::information(this, QString(), tr("提示"), tr("重置成功"), uicore::CMessageBox::Ok);
        close();
        return;
    }
    if (m_pSuccess == nullptr) {
        m_pSuccess = new CChangeLoginPwdSuccessDialog();
    }
    m_pSuccess->exec();
}

void CChangePwdDialog::slotShowLoginStatus(proxy::EProxyConnectionStatus eStatus, QString /*sDescription*/)
{
    if (!isVisible() || eStatus != proxy::PCS_COMPANY_ID) {
        return;
    }
    auto* chooser = new CBusinessUserWidget(this, m_pCenter);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setMode(1);
    chooser->exec();
}

bool CChangePwdDialog::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == MsgLabelClicked && w == kPhoneLinkId) {
        m_pStack->setCurrentWidget(m_pEmailPage);
        return true;
    }
    if (code == MsgLabelClicked && w == kEmailLinkId) {
        m_pStack->setCurrentWidget(m_pPhonePage);
        return true;
    }
    if (code == MsgCommand && w == kCompanyChosenId) {
        if (m_pStack->currentWidget() == m_pEmailPage) {
            m_pEmailPage->sendReset(text);
        } else {
            m_pPhonePage->sendReset(text);
        }
    }
    return CCommonDialog::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
