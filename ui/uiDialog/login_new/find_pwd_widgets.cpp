/*
 * Implements the two password reset pages, by phone and by e-mail, on a shared base. The base
 * creates the common widgets from a set of ids; the derived constructor makes its own target row,
 * has buildPage() lay everything out and then sets the texts. Messages arrive in the derived
 * handleMsg(), which deals with the code request and OK itself and leaves password edits and the
 * way back to handleCommon(). A code request starts the countdown and goes up to the dialog, and
 * OK goes up only when every check has passed.
 */
#include "ui/uiDialog/login_new/find_pwd_widgets.h"

#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiDialog/login_new/code_countdown.h"
#include "ui/uiDialog/login_new/login_ids.h"
#include "ui/uiDialog/login_new/login_rules.h"
#include "ui/uiDialog/login_new/password_line_edit.h"

namespace norva::pylon::ui {

namespace {

using namespace uicore::msg;

// The rule message stands this far left of the confirmation field.
constexpr int kRuleTipShift = -30;

// Values are matched to the members of Ids by position, and most are plain integers, so two
// swapped entries would compile and misroute messages.
constexpr CResetPageBase::Ids kPhoneIds{81, 85, 86, 87, login::IdPhoneResetOk, login::IdEmailReset, 82,
                                        login::IdSmsCode, 120, "CFindPwdWidget"};
constexpr CResetPageBase::Ids kEmailIds{145, 148, 149, 150, login::IdEmailResetOk, login::IdForgot, 146,
                                        login::IdEmailCode, 130, "CEmailFindPwdWidget"};
constexpr std::uint32_t kRegionId = 83;
constexpr std::uint32_t kPhoneId = 84;
constexpr std::uint32_t kEmailId = 147;

}  // namespace

// Creates the common widgets but does not place them, as the target row that belongs near the top
// exists only in the derived class. Texts are left to the derived constructor too: a virtual call
// made here would not reach its retranslateUi().
CResetPageBase::CResetPageBase(int pageKind, const Ids& ids, QWidget* parent)
    : CLoginPageBase(pageKind, static_cast<int>(ids.message), "fnt_12", parent), m_ids(ids)
{
    m_pColumn = makeColumn(500, 30, 5, 30, 5);

    m_pTitle = new uicore::CLabel(static_cast<int>(ids.title), m_pColumn);
    m_pTitle->setFixedHeight(40);
    m_pTitle->setFontKey("fnt_16_bold");
    m_pTitle->setColorKey("clr_text_title_login");
    m_pTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_pCode = makeLoginField(static_cast<int>(ids.code), QString(), 36, false, m_pColumn);
    setVerifyCodeRule(m_pCode);
    m_pPassword = new CPassword_LineEdit(static_cast<int>(ids.password), m_pColumn);
    m_pPassword->setFixedHeight(44);
    m_pPassword->setStyleSheet(loginLineEditStyle(false));
    setLineEditHintFont(m_pPassword, QStringLiteral("fnt_14"));
    connect(m_pPassword, &QLineEdit::textChanged, m_pPassword, [this] { repolish(m_pPassword); });
    m_pConfirm = makeLoginField(static_cast<int>(ids.confirmation), QString(), 34, false, m_pColumn);
    m_pConfirm->setEchoMode(QLineEdit::Password);
    // The eye shows both fields or neither.
    connect(m_pPassword, &CPassword_LineEdit::sigEyeBtnClicked, m_pConfirm,
            [this](bool shown) { m_pConfirm->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password); });

    m_pOk = makeLoginButton(static_cast<int>(ids.ok), 30, "fnt_14", m_pColumn);
    m_pLink = new uicore::CLabel(static_cast<int>(ids.link), m_pColumn);
    m_pLink->setClickable(true);
    m_pLink->setFocusPolicy(Qt::NoFocus);
    m_pLink->setFixedSize(ids.linkWidth, 35);
    m_pLink->setStyleSheet(QStringLiteral("color: rgb(35, 141, 252);"));
    m_pBack = new uicore::CPushButton(QString(), 4, login::IdBackToLogin, 3, 7, 3, 7, m_pColumn);
    m_pBack->setFixedHeight(30);
    m_pBack->setFontKey("fnt_14");
    m_pBack->setTextColorKey("clr_return_login");

    m_pCountdown = new CCodeCountdown(this, QString::fromLatin1(ids.timerName), static_cast<int>(ids.codeButton), 100, 20);
    m_pCountdown->button()->setFont(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_14")));
}

// The column is measured again only after the label has been fitted to the new text, otherwise it
// would keep the old width.
void CResetPageBase::setLinkText(const QString& text)
{
    m_pLink->setText(text);
    fitCaptionWidth(m_pLink, text, m_pLink->font(), m_ids.linkWidth);
    m_pColumn->handleMsg(uicore::msg::MsgRemeasure, 0, 0, QString(), nullptr);
}

// Meant to be called once, from the derived constructor, after the target row has been made. The
// order of the calls is the order from top to bottom.
void CResetPageBase::buildPage(QWidget* targetRow)
{
    // Across the column, its text centred: a label keeps the width it was made with, which no
    // title fits.
    m_pColumn->addWidget(m_pTitle, 3);
    m_pColumn->addWidget(targetRow, 3);
    m_pColumn->addSpacing(10);
    m_pColumn->addWidget(m_pCode, 3);
    m_pColumn->addWidget(m_pPassword, 3);
    m_pColumn->addSpacing(10);
    m_pColumn->addWidget(m_pConfirm, 3);
    m_pColumn->addSpacing(22);
    m_pColumn->addWidget(m_pOk, 3);
    m_pColumn->addWidget(m_pLink, 1);
    m_pColumn->addWidget(messageLine(), 1);
    m_pColumn->addWidget(m_pBack, 3);
    // Over the right end of the code field.
    m_pCountdown->button()->move(220, 110);
    // The button is a child of the page and not an item of the column, so it keeps its fixed
    // position and must be raised above the column to be seen and clicked.
    m_pCountdown->button()->raise();
}

uicore::CLabel* CResetPageBase::codeButton() const
{
    return m_pCountdown->button();
}

QString CResetPageBase::verifyCode() const
{
    return m_pCode->text();
}

QString CResetPageBase::newPassword() const
{
    return m_pPassword->text();
}

void CResetPageBase::showStatusMessage(const QString& text)
{
    setStatusMessage(text);
    // An answer ends the wait, so the user can ask for another code without sitting out the rest
    // of the 60 seconds.
    m_pCountdown->finish();
}

void CResetPageBase::updateTitle()
{
    const bool company = savedUsers()->getCompany() != 0;
    m_pTitle->setText(company ? tr("公司账户重置密码") : tr("个人账户重置密码"));
}

QString CResetPageBase::title() const
{
    return m_pTitle->text();
}

void CResetPageBase::slotTimeOut()
{
    m_pCountdown->tick();
}

void CResetPageBase::retranslateUi()
{
    updateTitle();
    setLineEditHint(m_pPassword, tr("设置密码(8-16位大写字母、小写字母\n和数字组合)"));
    m_pConfirm->setPlaceholderText(tr("请再次输入密码"));
    m_pCountdown->retranslateUi();
    m_pOk->setText(tr("确定"));
    m_pBack->setText(tr("返回登录"));
}

void CResetPageBase::resetCommon()
{
    setStatusMessageVisible(false);
    m_pCode->clear();
    m_pPassword->clear();
    m_pConfirm->clear();
    // Comes last: clearing the fields can send change messages that touch the button, and reset()
    // then puts it into its first state whatever they did.
    m_pCountdown->reset();
}

// Two empty fields match as well; checkCodeAndPasswords() therefore tests for empty text before it
// looks at the flag.
void CResetPageBase::updateMatch()
{
    m_bMatch = m_pPassword->text() == m_pConfirm->text();
}

// Returns true only if no tip was shown. The caller supplies ruleOk because the pages judge the
// password at different times, and it is reported last: with a code, "Abcdefg1" and "Abcdefg2" the
// user sees the mismatch tip, whatever ruleOk says.
bool CResetPageBase::checkCodeAndPasswords(bool ruleOk)
{
    if (m_pCode->text().isEmpty()) {
        showInputTip(m_pCode, tr("验证码为空"));
    } else if (m_pPassword->text().isEmpty()) {
        showInputTip(m_pPassword, tr("请输入密码"));
    } else if (m_pConfirm->text().isEmpty()) {
        showInputTip(m_pConfirm, tr("请再次输入密码"));
    } else if (!m_bMatch) {
        showInputTip(m_pConfirm, tr("密码不一致"));
    } else if (!ruleOk) {
        showInputTip(m_pConfirm, tr("密码长度8-16位，大写字母、小写字母和数字组合"), kRuleTipShift);
    } else {
        return true;
    }
    return false;
}

// True means the message is used up and the caller must stop. Derived pages therefore have to do
// their own work on a password edit before calling this.
bool CResetPageBase::handleCommon(std::uint32_t code, std::uint32_t w, const QString& text)
{
    if (code == MsgCommand && w == login::IdBackToLogin) {
        deliverCommand(MsgCommand, login::IdBackToLogin, text);
        return true;
    }
    if (code == MsgLineTextChanged && (w == m_ids.password || w == m_ids.confirmation)) {
        updateMatch();
        return true;
    }
    // Nothing depends on the code while it is being typed; it is read when OK is pressed.
    if (code == MsgLineTextChanged && w == m_ids.code) {
        return true;
    }
    return false;
}

CFindPwdWidget::CFindPwdWidget(int pageKind, QWidget* parent) : CResetPageBase(pageKind, kPhoneIds, parent)
{
    using uicore::CWidgetList;
    auto* row = new CWidgetList(CWidgetList::Horizontal, column());
    row->setFixedHeight(30);
    row->setMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_pRegion = makeRegionBox(kRegionId, row);
    m_pRegion->setFixedSize(regionBoxWidth(m_pRegion), 30);
    m_pPhone = makeLoginField(kPhoneId, QString(), 30, false, row);
    row->addWidget(m_pRegion, 1);
    row->addStretchWidget(m_pPhone, 1);
    // The row must be complete before this call, which places it under the title.
    buildPage(row);
    // Letters and digits only: a punctuation character cannot be typed here.
    setLettersDigitsValidator(this, passwordField());
    setLettersDigitsValidator(this, confirmationField());
    updatePhoneValidator();
    retranslateUi();
}

QString CFindPwdWidget::regionCode() const
{
    return m_pRegion->currentText();
}

QString CFindPwdWidget::phoneNumber() const
{
    return m_pPhone->text();
}

void CFindPwdWidget::updatePhoneValidator()
{
    // The qualifier is needed: the member of the same name hides the free function, and an
    // unqualified call would find only the member, which takes no arguments.
    ui::updatePhoneValidator(regionCode(), m_pPhone);
}

bool CFindPwdWidget::isPhoneComplete() const
{
    return ui::isPhoneComplete(regionCode(), phoneNumber());
}

// The number is cleared before resetCommon(), whose countdown reset then has the last word on the
// button.
void CFindPwdWidget::resetFields()
{
    m_pPhone->clear();
    resetCommon();
}

void CFindPwdWidget::retranslateUi()
{
    CResetPageBase::retranslateUi();
    refillRegionBox(m_pRegion);
    m_pPhone->setPlaceholderText(tr("请输入手机号"));
    codeField()->setPlaceholderText(tr("请输入短信验证码"));
    setLinkText(tr("通过邮箱重置密码"));
}

bool CFindPwdWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == MsgLabelClicked && w == login::IdSmsCode) {
        if (m_pPhone->text().isEmpty()) {
            showInputTip(m_pPhone, tr("手机号为空"));
        } else {
            // Started before the request goes up, so that an answer shown during the delivery can
            // end the countdown; started afterwards, it would lock the button again over that
            // answer.
            countdown()->start();
            deliverCommand(MsgLabelClicked, login::IdSmsCode, phoneAccount(regionCode(), phoneNumber()));
        }
        return true;
    }
    if (code == MsgCommand && w == login::IdPhoneResetOk) {
        // The number's length is the server's to judge; the page wants it filled in.
        if (m_pPhone->text().isEmpty()) {
            showInputTip(m_pPhone, tr("手机号为空"));
        } else if (checkCodeAndPasswords(checkPasswordRule(confirmationField()))) {
            deliverMsg(code, w, l, text, data);
        }
        return true;
    }
    if (handleCommon(code, w, text)) {
        return true;
    }
    // The validator is refreshed first, then the button follows whether the number is now complete
    // for the chosen region.
    if (code == MsgLineTextChanged && w == kPhoneId) {
        updatePhoneValidator();
        countdown()->targetChanged(isPhoneComplete());
        return true;
    }
    // A number that was complete for one region may not be for another, so a new region is treated
    // like an edit of the number. The message then still goes on to the base class.
    if (code == MsgBoxItemReleased) {
        updatePhoneValidator();
        if (w == kRegionId) {
            countdown()->targetChanged(isPhoneComplete());
        }
    }
    return CResetPageBase::handleMsg(code, w, l, text, data);
}

// Unlike the phone page, this one puts no letters-and-digits validator on the password fields, so
// punctuation can be typed here.
CEmailFindPwdWidget::CEmailFindPwdWidget(int pageKind, QWidget* parent) : CResetPageBase(pageKind, kEmailIds, parent)
{
    m_pEmail = makeLoginField(kEmailId, QString(), 30, false, column());
    m_pEmail->setFixedWidth(290);
    buildPage(m_pEmail);
    retranslateUi();
}

QString CEmailFindPwdWidget::email() const
{
    return m_pEmail->text();
}

void CEmailFindPwdWidget::resetFields()
{
    m_pEmail->clear();
    resetCommon();
}

void CEmailFindPwdWidget::retranslateUi()
{
    CResetPageBase::retranslateUi();
    m_pEmail->setPlaceholderText(tr("请输入邮箱"));
    codeField()->setPlaceholderText(tr("请输入邮箱验证码"));
    setLinkText(tr("通过手机号重置密码"));
}

// Shared by the code request and OK. Empty and malformed addresses get different tips, and the
// empty case is tested first so that it does not show up as a format error.
bool CEmailFindPwdWidget::checkEmail()
{
    if (m_pEmail->text().isEmpty()) {
        showInputTip(m_pEmail, tr("邮箱为空"));
        return false;
    }
    if (!isEmailValid(m_pEmail->text())) {
        showInputTip(m_pEmail, tr("请输入正确的邮箱格式"));
        return false;
    }
    return true;
}

bool CEmailFindPwdWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == MsgLabelClicked && w == login::IdEmailCode) {
        if (checkEmail()) {
            countdown()->start();
            deliverCommand(MsgLabelClicked, login::IdEmailCode, m_pEmail->text());
        }
        return true;
    }
    if (code == MsgCommand && w == login::IdEmailResetOk) {
        // The && stops at a bad address, so the user gets one tip and not a second one about the
        // code or password.
        if (checkEmail() && checkCodeAndPasswords(m_bRuleOk)) {
            deliverMsg(code, w, l, text, data);
        }
        return true;
    }
    // No return here: handleCommon() must still see this edit to update the match flag. It must
    // also stay above that call, which consumes the message, or m_bRuleOk would keep its old
    // value.
    if (code == MsgLineTextChanged && w == ids().password) {
        m_bRuleOk = checkPasswordRule(passwordField());
    }
    if (handleCommon(code, w, text)) {
        return true;
    }
    if (code == MsgLineTextChanged && w == kEmailId) {
        // The code button becomes usable as soon as the address is well formed and is locked again
        // when an edit breaks it.
        countdown()->targetChanged(isEmailValid(m_pEmail->text()));
        return true;
    }
    return CResetPageBase::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
