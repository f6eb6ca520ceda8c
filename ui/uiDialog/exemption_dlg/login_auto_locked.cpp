/*
 * Shows a password prompt that ends through finish(), and decides whether the typed password is
 * checked here or by the service. The unlock button and the Enter key both reach unlockCheck()
 * through handleMsg(). It either compares with the stored hash and answers at once, or sends the
 * check and returns false, and then slotShowLockLoginStatus() ends the lock when a good answer
 * comes. m_nMode picks the route, m_bPending holds back a second server check, and m_bEnding tells
 * both close handlers that the dialog may go.
 */
#include "ui/uiDialog/exemption_dlg/login_auto_locked.h"

#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <string>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/utils/password_hash.h"
#include "common/utils/secret_text.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/i_data_center.h"
#include "ui/uiDialog/exemption_dlg/middle_office_post.h"
#include "datacenter/user_data/user_data.h"

namespace norva::pylon::ui {

namespace {

// Built on first use, so a setter called early does not depend on the order of static
// initialisation. While it is empty, openRecovery() opens nothing.
CLoginAutoLocked::RecoveryDialogMaker& recoveryMaker()
{
    static CLoginAutoLocked::RecoveryDialogMaker s_maker;
    return s_maker;
}

std::function<qint64()>& clock()
{
    static std::function<qint64()> s_clock;
    return s_clock;
}

// The steady timer starts at the first call, so readings count from there; the back-off only
// compares them with each other. A first reading of 0 does not hold up the first attempt, because
// m_nNextTryMs also starts at 0 and the test is a strict less-than.
qint64 nowMs()
{
    if (clock()) {
        return clock()();
    }
    static QElapsedTimer s_steady = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return s_steady.elapsed();
}

struct LoginFacts
{
    std::string userName;
    std::string hash;
    QString email;
    QString premobile;
    // As a trader reads it: "+852 60000001"; the bare key when the record lacks either part.
    QString phoneText;
};

QString readablePhone(const std::string& areaCode, const std::string& mobile, const QString& premobile)
{
    QString area = QString::fromStdString(areaCode).trimmed();
    // All leading plus signs go, since one is put back below: "++852" becomes "852" and is shown
    // as "+852".
    while (area.startsWith(QLatin1Char('+'))) {
        area.remove(0, 1);
    }
    const QString number = QString::fromStdString(mobile).trimmed();
    if (area.isEmpty() || number.isEmpty()) {
        return premobile;
    }
    return QStringLiteral("+%1 %2").arg(area, number);
}

// Reads the records anew at each call, so an unlock attempt sees the current hash and not the one
// from construction. Whatever is missing stays empty; an empty hash sends unlockCheck() to the
// service.
LoginFacts loginFacts()
{
    LoginFacts facts;
    auto dataCenter = dialogCenter()->getDataCenter();
    auto user = dataCenter ? dataCenter->getUserData(std::string()) : nullptr;
    if (!user) {
        return facts;
    }
    if (auto token = user->getLoginToken()) {
        facts.userName = token->user_name();
        facts.hash = token->psw();
    }
    if (auto profile = user->getAccountInfo()) {
        facts.email = QString::fromStdString(profile->email());
        facts.premobile = QString::fromStdString(profile->premobile());
        facts.phoneText = readablePhone(profile->phoneareacode(), profile->mobile(), facts.premobile);
    }
    return facts;
}

}  // namespace

void CLoginAutoLocked::setRecoveryDialogMaker(RecoveryDialogMaker maker)
{
    recoveryMaker() = std::move(maker);
}

void CLoginAutoLocked::setClock(std::function<qint64()> clockFn)
{
    clock() = std::move(clockFn);
}

CLoginAutoLocked::CLoginAutoLocked(QWidget* parent) : uicore::CCommonDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // The dialog filters its own events, which lets eventFilter() stop Escape and close events
    // before the normal dialog handlers see them.
    installEventFilter(this);
    const LoginFacts facts = loginFacts();
    // "@" marks an e-mail account (".com" would miss "a@b.hk").
    if (facts.userName.find('@') != std::string::npos) {
        m_nMode = ModeEmail;
    }
    setFixedSize(360, 235);
    setCloseButtonVisible(false);

    m_pAccount = new uicore::CSimpleTextWidget(QString(), this);
    m_pAccount->setFontKey("fnt_14");
    m_pAccount->setMinimumHeight(16);
    m_pPwdCaption = new uicore::CSimpleTextWidget(QString(), this);
    m_pPwdCaption->setFontKey("fnt_14");
    m_pPwdCaption->setMinimumHeight(16);

    m_pPassword = new uicore::CLineEdit(IdPassword, "norva_bg_lineedit_input", 14, 16, 14, 16, this);
    m_pPassword->setFixedSize(170, 30);
    m_pPassword->setUnitColorKey("clr_default_gray");
    m_pPassword->setUnitFontKey("fnt_12");
    auto* res = uicore::CUIResMgr::getInstance();
    QPalette palette = m_pPassword->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::PlaceholderText, res->color("clr_default_gray"));
        palette.setColor(group, QPalette::Text, res->color("clr_default"));
    }
    m_pPassword->setPalette(palette);
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pPassword->setContextMenuPolicy(Qt::NoContextMenu);
    m_pPassword->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pPassword->setStyleSheet(QStringLiteral("QLineEdit {border: 1px solid rgba(67, 83, 101, 1);background: transparent;}"
                                              "QLineEdit:focus {border: 1px solid rgba(79, 155, 255, 1);background: transparent;}"));

    m_pUnlock = new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, IdUnlock, 2, 4, 2, 4, this);
    m_pUnlock->setFixedSize(244, 30);
    m_pUnlock->setTextColorKey("clr_dialog_ok_btn_color");
    m_pUnlock->setFontKey("fnt_14");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(50, 30, 65, 0);
    layout->addWidget(m_pAccount);
    layout->addSpacing(-20);
    auto* row = new QHBoxLayout;
    row->addWidget(m_pPwdCaption);
    row->addWidget(m_pPassword);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addSpacing(-20);
    layout->addWidget(m_pUnlock, 0, Qt::AlignRight);

    // The error line and the link below are placed by hand outside the layout, so showing or
    // hiding the error does not move the rows.
    m_pError = new uicore::CSimpleTextWidget(QString(), this);
    m_pError->setGeometry(127, 143, 72, 14);
    m_pError->setColorKey("clr_rise");
    m_pError->hide();

    m_pForgot = new uicore::CLabel(IdForgot, this);
    m_pForgot->setClickable(true);
    m_pForgot->setGeometry(220, 205, 80, 14);
    m_pForgot->setColorKeys("clr_text_press_color", "clr_text_hover_color", "clr_text_press_color");

    // Has to come after all the widgets exist, because it sets a text on each of them, and after
    // the mode is chosen, because the account line depends on it.
    retranslateUi();

    if (auto facade = dialogCenter()->getProxyClient()) {
        connect(facade.get(), &proxy::CProxyClient::sigLockLoginStatus, this, &CLoginAutoLocked::slotShowLockLoginStatus);
    }
}

CLoginAutoLocked::~CLoginAutoLocked()
{
    // The guarded pointer is null if the recovery dialog has already been destroyed elsewhere, and
    // deleting null does nothing.
    delete m_pRecovery.data();
}

void CLoginAutoLocked::retranslateUi()
{
    setTitle(tr("Norva Pylon已锁定"));
    const LoginFacts facts = loginFacts();
    m_pAccount->setText(m_nMode == ModeEmail ? tr("邮箱：         ") + facts.email : tr("手机号：     ") + facts.phoneText);
    m_pPwdCaption->setText(tr("登录密码："));
    m_pPassword->setPlaceholderText(tr("请输入密码"));
    m_pUnlock->setText(tr("解锁"));
    m_pError->setText(tr("登录密码错误"));
    m_pForgot->setText(tr("忘记登录密码"));
    m_pForgot->resize(qMax(80, m_pForgot->sizeHint().width()), 14);
}

void CLoginAutoLocked::showError(const QString& text)
{
    // Wide enough for a server's message; the lock's own texts fit the given 72 pixels anyway.
    m_pError->setText(text);
    m_pError->resize(qMax(72, m_pError->sizeHint().width()), 14);
    m_pError->show();
}

void CLoginAutoLocked::finish()
{
    // The flag goes up before done(): both close handlers refuse a close while it is false, so one
    // raised on the way out would be swallowed.
    m_bEnding = true;
    done(1);
}

// True only for a password matched locally. False covers a refused attempt as well as a check that
// has just been sent, so the caller must not read it as "wrong password".
bool CLoginAutoLocked::unlockCheck()
{
    if (m_bPending) {
        return false;  // one server check at a time
    }
    const LoginFacts facts = loginFacts();
    const QString account = m_nMode == ModeEmail ? QString::fromStdString(facts.userName) : facts.premobile;
    // Without a stored hash (SMS or QR login) only the service can tell.
    if (facts.userName.find('-') != std::string::npos || facts.hash.empty()) {
        // Holds for later attempts too; after this only an answer of 0 changes the mode.
        m_nMode = ModeServer;
    }
    QString companyId;
    const auto* users = cfg::CConfigureMgr::getInstance()->getUserItem();
    // The company id is sent only when a company is set and its id is not blank; otherwise it
    // stays empty. The blank test works on a simplified copy, the id itself goes out unchanged.
    if (users->getCompany() != 0 && !users->getLastCompanyUuid().simplified().isEmpty()) {
        companyId = users->getLastCompanyUuid();
    }
    // Tested before the back-off and the server check, so an empty field neither lengthens the
    // wait nor sends anything.
    if (m_pPassword->text().isEmpty()) {
        showError(tr("请输入登录密码"));
        return false;
    }
    auto facade = dialogCenter()->getProxyClient();
    const utils::CSecretText typed(m_pPassword->text().toStdString());
    if (m_nMode != ModeServer) {
        // An attempt inside the wait shows the same text as a wrong password and leaves the
        // deadline alone. After a first failure at 5000 the deadline is 6000: a try at 5500 is
        // refused unchecked, one at 6000 is checked.
        if (nowMs() < m_nNextTryMs) {
            NLOG_INFO << "idle lock: attempt inside the back-off; not checked";
            showError(tr("登录密码错误"));
            return false;
        }
        if (!utils::VerifyPasswordHash(typed.text(), facts.hash)) {
            // Successive failures wait 1000, 2000, 4000, 8000, 16000 and then 30000 ms, as the
            // doubled 32000 is capped.
            m_nBackOffMs = m_nBackOffMs == 0 ? kFirstBackOffMs : qMin(m_nBackOffMs * 2, kMaxBackOffMs);
            m_nNextTryMs = nowMs() + m_nBackOffMs;
            NLOG_INFO << "idle lock: wrong password; next attempt in " << m_nBackOffMs << " ms";
            showError(tr("登录密码错误"));
            return false;
        }
        // The first local unlock after a completed recovery also passes the password to the
        // service. The flag is cleared so that this happens once, and the result here does not
        // depend on the answer.
        if (m_bPwdReset && facade) {
            facade->LockLogin(account.toStdString(), typed.text(), companyId.toStdString());
            facade->RefreshToken(account.toStdString());
            m_bPwdReset = false;
        }
        NLOG_INFO << "idle lock: unlocked";
        return true;
    }
    if (!facade) {
        NLOG_ERR << "idle lock: no login facade for the server check";
        return false;
    }
    // Set before the call, so that an answer arriving while LockLogin() still runs clears the flag
    // and is not overwritten afterwards.
    m_bPending = true;
    NLOG_INFO << "idle lock: server check sent";
    facade->LockLogin(account.toStdString(), typed.text(), companyId.toStdString());
    facade->RefreshToken(account.toStdString());
    return false;
}

// The second half of the server route. The pending flag is cleared for every answer, otherwise a
// refused password would block all later attempts; a code other than 0 keeps the lock up and shows
// the service's text.
void CLoginAutoLocked::slotShowLockLoginStatus(int code, QString text)
{
    m_bPending = false;
    NLOG_INFO << "idle lock: server check answered " << code;
    if (code == 0) {
        m_nMode = ModePhone;
        finish();
        return;
    }
    showError(text);
}

void CLoginAutoLocked::openRecovery()
{
    // A finished recovery dialog is kept until the next opening or the end of the lock, so at most
    // one exists at a time.
    delete m_pRecovery.data();
    if (!recoveryMaker()) {
        NLOG_INFO << "idle lock: no password-recovery dialog registered";
        return;
    }
    m_pRecovery = recoveryMaker()();
    if (m_pRecovery.isNull()) {
        return;
    }
    // The lock itself stays on top, so the recovery dialog needs the same flag or it could open
    // behind it.
    m_pRecovery->setWindowFlags(m_pRecovery->windowFlags() | Qt::WindowStaysOnTopHint);
    const int result = m_pRecovery->exec();
    // By the maker's contract 0 is a completed reset; a later recovery with another result takes
    // the flag back.
    m_bPwdReset = result == 0;
}

bool CLoginAutoLocked::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    using namespace uicore::msg;
    if ((code == MsgCommand && w == IdUnlock) || (code == MsgLineReturnPressed && w == IdPassword)) {
        // Remembered before the call, because unlockCheck() may set m_bPending itself. An attempt
        // ignored during a running check leaves m_bErrorShown as it was; one that has just sent a
        // check sets it, so that the service's later error text also disappears at the next
        // typing.
        const bool pending = m_bPending;
        if (unlockCheck()) {
            finish();
        }
        if (!pending) {
            m_bErrorShown = true;
        }
        // The field's own text copy is the line edit's; the message's copy is dropped here.
        text.fill(QChar(0));
        text.clear();
        return true;
    }
    if (code == MsgLineTextChanged || code == MsgLineFocusIn) {
        if (m_bErrorShown && m_pPassword != nullptr) {
            m_pError->hide();
            m_bErrorShown = false;
        }
        // The base class below then receives the message without the typed text.
        if (w == IdPassword) {
            text.fill(QChar(0));
            text.clear();
        }
    } else if (code == MsgLabelClicked && w == IdForgot) {
        openRecovery();
    }
    return uicore::CCommonDialog::handleMsg(code, w, l, text, data);
}

bool CLoginAutoLocked::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Press and release are both swallowed, so the dialog's own Escape handling never starts.
        if (key == Qt::Key_Escape) {
            return true;
        }
        if (key == Qt::Key_Alt) {
            m_bAltDown = event->type() == QEvent::KeyPress;
        }
    } else if (event->type() == QEvent::Close && watched == this && !m_bEnding) {
        // Returning true alone would only stop delivery; ignoring the event is what tells Qt that
        // the close was refused.
        event->ignore();
        return true;
    }
    return uicore::CCommonDialog::eventFilter(watched, event);
}

void CLoginAutoLocked::closeEvent(QCloseEvent* event)
{
    // Alt+F4 comes from the window manager as a close request, never as keys.
    if (!m_bEnding) {
        event->ignore();
        return;
    }
    // Reached only after finish() has raised m_bEnding.
    uicore::CCommonDialog::closeEvent(event);
}

}  // namespace norva::pylon::ui
