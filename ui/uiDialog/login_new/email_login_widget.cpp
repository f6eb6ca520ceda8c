/*
 * Runs the e-mail login form and keeps it in step with the saved-user list. loadSavedUsers() and
 * takeChosenEmail() look up an entry and let takeSavedUser() fill the form; storeChoices() writes
 * the three check boxes to the shared item, and showEvent() reads them back. login() checks the
 * input in order, saves the user and only then passes the command up. Throughout, switching
 * automatic login on also switches on the remembered password and the agreement.
 */
#include "ui/uiDialog/login_new/email_login_widget.h"

#include <QLineEdit>

#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiDialog/login_new/login_ids.h"
#include "ui/uiDialog/login_new/login_rules.h"
#include "ui/uiDialog/login_new/password_line_edit.h"

namespace norva::pylon::ui {

namespace {

using namespace uicore::msg;

constexpr std::uint32_t kEmailId = 113;
constexpr std::uint32_t kPasswordId = 114;
constexpr std::uint32_t kMessageId = 115;
constexpr std::uint32_t kAgreementId = 116;
constexpr std::uint32_t kRememberId = 117;
constexpr std::uint32_t kAutoLoginId = 118;

}  // namespace

CEmailLoginWidget::CEmailLoginWidget(int pageKind, QWidget* parent) : CLoginPageBase(pageKind, kMessageId, "fnt_12", parent)
{
    using uicore::CWidgetList;
    const QFont font14 = uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_14"));
    auto* column = makeColumn(500, 30, 0, 30, 15);

    auto* emailRow = new CWidgetList(CWidgetList::Horizontal, column);
    emailRow->setFixedHeight(40);
    emailRow->setMargins(0, 10, 0, 10);
    emailRow->setSpacing(0);
    m_pEmail = new uicore::CCustomComboBox(kEmailId, emailRow);
    m_pEmail->setEditable(true);
    m_pEmail->setShowDeleteButtons(true);
    m_pEmail->setFixedSize(290, 30);
    m_pEmail->setPopupWidth(290);
    m_pEmail->setTextMargins(10, 0, 0, 0);
    m_pEmail->setFont(font14);
    m_pEmail->edit()->setFont(font14);
    emailRow->addWidget(m_pEmail, 1);

    m_pPassword = new CPassword_LineEdit(kPasswordId, column);
    m_pPassword->setFixedHeight(30);
    m_pPassword->setFont(font14);
    setLineEditHintFont(m_pPassword, QStringLiteral("fnt_14"));
    // A password set on the e-mail reset page may hold any character but a space.
    setAnyCharacterPasswordRule(m_pPassword);
    m_pPassword->setStyleSheet(loginLineEditStyle(true));
    // The style sheet may depend on the text, and Qt does not re-evaluate property selectors by
    // itself, so the field is polished again after each edit.
    connect(m_pPassword, &QLineEdit::textChanged, this, [this] { repolish(m_pPassword); });

    const ChoiceRow choices = makeChoiceRow(kRememberId, kAutoLoginId, column);
    m_pChoices = choices.row;
    m_pRemember = choices.remember;
    m_pAutoLogin = choices.autoLogin;

    auto* buttons = new CWidgetList(CWidgetList::Vertical, column);
    buttons->setFixedHeight(85);
    buttons->setMargins(0, 5, 0, 0);
    buttons->setSpacing(10);
    m_pLogin = makeLoginButton(login::IdLogin, 30, "fnt_12", buttons);
    m_pForgot = new uicore::CLabel(login::IdEmailReset, buttons);
    m_pForgot->setClickable(true);
    m_pForgot->setFocusPolicy(Qt::NoFocus);
    m_pForgot->setFontKey("fnt_12");
    m_pForgot->setStyleSheet(QStringLiteral("color: rgb(35, 141, 252);"));
    m_pPhoneLogin = new uicore::CPushButton(QString(), 4, login::IdBackToLogin, 3, 7, 3, 7, buttons);
    m_pPhoneLogin->setFixedHeight(20);
    m_pPhoneLogin->setFontKey("fnt_12");
    m_pPhoneLogin->setTextColorKey("clr_return_login");
    m_pPhoneLogin->hide();
    buttons->addWidget(m_pLogin, 3);
    buttons->addWidget(m_pForgot, 2);
    buttons->addWidget(m_pPhoneLogin, 3);

    m_agreement = makeAgreementRow(kAgreementId, column);

    column->addWidget(emailRow, 3);
    column->addWidget(m_pPassword, 3);
    column->addWidget(m_pChoices, 3);
    column->addWidget(buttons, 3);
    column->addWidget(messageLine(), 1);
    column->addWidget(m_agreement.row, 3);
    column->addStretch(1);

    // Needs every widget above, the agreement row included, because it writes all their captions.
    retranslateUi();
    // Automatic login cannot be chosen without the agreement, so a last user who had it on is
    // shown as having agreed.
    if (cfg::CConfigureMgr::getInstance()->getSettingsItem()->getLastUserAutoLogin() != 0) {
        m_agreement.box->setChecked(true);
    }
}

QString CEmailLoginWidget::email() const
{
    return m_pEmail->currentText();
}

QString CEmailLoginWidget::password() const
{
    return m_pPassword->text();
}

void CEmailLoginWidget::setEmail(const QString& email)
{
    m_pEmail->setEditText(email);
}

void CEmailLoginWidget::setPassword(const QString& password)
{
    m_pPassword->setText(password);
}

// Stores all three choices, not just this one, so the current state of the other two boxes is
// written as well.
void CEmailLoginWidget::setRememberPassword(bool on)
{
    m_pRemember->setChecked(on);
    storeChoices();
}

bool CEmailLoginWidget::isRememberPassword() const
{
    return m_pRemember->isChecked();
}

// Empties the form without calling storeChoices(): the boxes are set again from the saved-user
// item the next time the page is shown.
void CEmailLoginWidget::clearInputs()
{
    m_pEmail->setEditText(QString());
    m_pPassword->clear();
    m_pRemember->setChecked(false);
    m_pAutoLogin->setChecked(false);
    m_agreement.box->setChecked(false);
}

void CEmailLoginWidget::storeChoices()
{
    cfg::CUserConfigureItem* item = savedUsers();
    item->setAgreeTerms(m_agreement.box->isChecked());
    item->setRememberPassword(m_pRemember->isChecked());
    item->setAutoLogin(m_pAutoLogin->isChecked());
}

// The flag is kept as text: "1" turns automatic login on, while "0", an empty string or anything
// that is not a number converts to 0 and turns it off. When it is off, the other two boxes are
// left as they were.
void CEmailLoginWidget::takeSavedUser(const cfg::CSavedUser& user)
{
    m_pEmail->setEditText(user.name);
    m_pPassword->setText(user.psw);
    const bool automatic = user.autologin.toInt() != 0;
    m_pAutoLogin->setChecked(automatic);
    if (automatic) {
        m_pRemember->setChecked(true);
        m_agreement.box->setChecked(true);
    }
    storeChoices();
}

// Offers the entries of type "0", the type login() writes, and fills the form from the last of
// them in list order. With entries a (type 0), b (another type) and c (type 0), the box lists a
// and c, and c is filled in.
void CEmailLoginWidget::loadSavedUsers()
{
    m_pEmail->clear();
    const QVector<cfg::CSavedUser> saved = savedUsers()->getUsers();
    cfg::CSavedUser latest;
    for (const cfg::CSavedUser& user : saved) {
        if (user.type == QLatin1String("0")) {
            m_pEmail->addItem(user.name);
            latest = user;
        }
    }
    // Tests the whole list, not the matches: if it holds entries of other types only, latest is
    // still blank and the fields are emptied.
    if (!saved.isEmpty()) {
        takeSavedUser(latest);
    }
    // A restored password is the sign that it was remembered. This runs after takeSavedUser() and
    // so has the last word on the box, which is why the choices are stored a second time.
    m_pRemember->setChecked(!m_pPassword->text().isEmpty());
    storeChoices();
}

void CEmailLoginWidget::hideMessage()
{
    setStatusMessage(QString());
    setStatusMessageVisible(false);
}

void CEmailLoginWidget::takeChosenEmail()
{
    hideMessage();
    // Held in a local for the whole method, because found points into it.
    const QVector<cfg::CSavedUser> saved = savedUsers()->getUsers();
    const cfg::CSavedUser* found = nullptr;
    for (const cfg::CSavedUser& user : saved) {
        if (user.name == email()) {
            found = &user;
            break;
        }
    }
    if (found != nullptr) {
        takeSavedUser(*found);
    } else {
        m_pPassword->clear();
    }
    // Ticked only if the entry exists and holds a password; an address that is not in the list
    // gets an empty password field and no tick.
    m_pRemember->setChecked(found != nullptr && !found->psw.isEmpty());
    storeChoices();
}

// One tip at a time: the first failed check returns, and the later ones are not reached. The
// saved-user list is touched only after all of them have passed.
void CEmailLoginWidget::login(const QString& text)
{
    if (email().isEmpty()) {
        showInputTip(m_pEmail, tr("邮箱为空"));
        return;
    }
    if (!isEmailValid(email())) {
        showInputTip(m_pEmail, tr("请输入正确的邮箱格式"));
        return;
    }
    if (password().isEmpty()) {
        showInputTip(m_pPassword, tr("没有输入密码"));
        return;
    }
    if (!m_agreement.box->isChecked()) {
        showInputTip(m_agreement.box, tr("未同意隐私政策及服务协议"));
        return;
    }
    if (!checkPasswordRule(m_pPassword)) {
        // Nothing is stored for a weak password: the reset page is offered instead.
        const int answer = uicore::CMessageBox::critical(
            this, QString(), tr("提示"), tr("基于账户安全性考量请进入“忘记密码”设置高强度密码以保障账户安全"),
            tr("确定"), QString(), QString(), true);
        // The command goes up with the text "false" instead of the login's own text, and this user
        // has not been saved.
        if (answer == 0) {
            deliverCommand(MsgCommand, login::IdLogin, QStringLiteral("false"));
        }
        return;
    }
    cfg::CSavedUser user;
    user.type = QStringLiteral("0");
    user.name = email();
    // The saved-user list keeps a remembered password in the desktop keyring, never in its file.
    user.psw = m_pRemember->isChecked() ? password() : QString();
    user.autologin = m_pAutoLogin->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // Looked up before AddUser() receives the new record, so the company stored for this name is
    // carried over into it.
    user.companyUuID = savedUsers()->FindLogincommpanyuuid(user.name);
    savedUsers()->AddUser(user);
    deliverCommand(MsgCommand, login::IdLogin, text);
}

void CEmailLoginWidget::retranslateUi()
{
    m_pEmail->lineEdit()->setPlaceholderText(tr("请输入邮箱"));
    setLineEditHint(m_pPassword, tr("请输入密码"));
    m_pRemember->setText(tr("记住密码"));
    m_pAutoLogin->setText(tr("自动登录"));
    for (uicore::CCheckBox* box : {m_pRemember, m_pAutoLogin}) {
        // A new language changes the width of the captions, so the boxes are resized first and the
        // row is measured again afterwards; the other way round it would use the old widths.
        box->adjustSize();
    }
    m_pChoices->handleMsg(MsgRemeasure, 0, 0, QString(), nullptr);
    m_pLogin->setText(tr("立即登录"));
    m_pForgot->setText(tr("忘记密码"));
    m_pPhoneLogin->setText(tr("手机号密码登录"));
    retranslateAgreementRow(m_agreement);
}

bool CEmailLoginWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case MsgCommand:
        if (w == login::IdLogin) {
            login(text);
            return true;
        }
        break;
    case MsgCheckClicked:
        // Keeps the three boxes consistent: ticking automatic login ticks the other two, and
        // unticking either of those takes automatic login off. Ticking remember or agreement, or
        // unticking automatic login, changes nothing else. The result is stored in each case.
        if (w == kAutoLoginId && l != 0) {
            m_pRemember->setChecked(true);
            m_agreement.box->setChecked(true);
        } else if ((w == kRememberId || w == kAgreementId) && l == 0) {
            m_pAutoLogin->setChecked(false);
        }
        storeChoices();
        return true;
    case MsgBoxItemReleased:
        if (w == kEmailId) {
            takeChosenEmail();
        } else {
            hideMessage();
        }
        return false;  // on to the dialog, which opens this user's settings
    case MsgBoxItemDelete:
        savedUsers()->DelUser(text);
        return true;
    case MsgLineTextChanged:
        // A message about the last attempt goes away as soon as the password is edited. Text
        // changes of other fields are consumed here without effect.
        if (w == kPasswordId) {
            hideMessage();
        }
        return true;
    default:
        break;
    }
    return CLoginPageBase::handleMsg(code, w, l, text, data);
}

// The choices live in the shared saved-user item and may have changed while the page was hidden,
// so they are read again at each show. Stored automatic login wins over the other two stored
// values and ticks all three boxes.
void CEmailLoginWidget::showEvent(QShowEvent* event)
{
    cfg::CUserConfigureItem* item = savedUsers();
    if (item->isAutoLogin()) {
        m_agreement.box->setChecked(true);
        m_pRemember->setChecked(true);
        m_pAutoLogin->setChecked(true);
    } else {
        m_agreement.box->setChecked(item->isAgreeTerms());
        m_pRemember->setChecked(item->isRememberPassword());
        m_pAutoLogin->setChecked(item->isAutoLogin());
    }
    CLoginPageBase::showEvent(event);
}

}  // namespace norva::pylon::ui
