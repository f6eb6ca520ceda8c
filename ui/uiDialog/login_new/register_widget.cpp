/*
 * Builds the SMS-code login page and turns its widgets' messages into two requests: send a code,
 * or log in. Input passes through handleMsg, which checks for empty fields and the agreement
 * before it delivers anything. The region and number together drive the phone validator and the
 * countdown, so a change to either has to reach both; followNumber does that. The countdown object
 * owns the state of the code button: a click starts it, slotTimeOut advances it, and
 * showStatusMessage or resetPage ends it.
 */
#include "ui/uiDialog/login_new/register_widget.h"

#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiDialog/login_new/code_countdown.h"
#include "ui/uiDialog/login_new/login_ids.h"
#include "ui/uiDialog/login_new/login_rules.h"

namespace norva::pylon::ui {

namespace {

using namespace uicore::msg;

// Ids the page's widgets send as w in their messages; handleMsg tells the senders apart by them,
// so they must differ from each other.
constexpr std::uint32_t kPhoneId = 33;
constexpr std::uint32_t kCodeId = 34;
constexpr std::uint32_t kMessageId = 35;
constexpr std::uint32_t kRegionId = 36;
constexpr std::uint32_t kAgreementId = 37;

}  // namespace

// The countdown has to exist before codeButton() and retranslateUi() are called, as both go
// through it. The validator is set once here so that the number field follows the region from the
// start.
CRegisterWidget::CRegisterWidget(int pageKind, QWidget* parent) : CLoginPageBase(pageKind, kMessageId, "fnt_12", parent)
{
    using uicore::CWidgetList;
    const QFont font14 = uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_14"));
    auto* column = makeColumn(500, 30, 0, 30, 15);

    auto* phoneRow = new CWidgetList(CWidgetList::Horizontal, column);
    phoneRow->setFixedHeight(40);
    phoneRow->setMargins(0, 0, 0, 0);
    phoneRow->setSpacing(0);
    m_pRegion = makeRegionBox(kRegionId, phoneRow);
    // The width is worked out from the box itself, so the box must be created first; the number
    // field takes the rest of the row.
    m_pRegion->setFixedSize(regionBoxWidth(m_pRegion), 40);
    m_pPhone = makeLoginField(kPhoneId, QString(), 40, true, phoneRow);
    m_pPhone->setFont(font14);
    phoneRow->addWidget(m_pRegion, 1);
    phoneRow->addStretchWidget(m_pPhone, 1);

    m_pCode = makeLoginField(kCodeId, QString(), 30, true, column);
    m_pCode->setFont(font14);
    setVerifyCodeRule(m_pCode);

    auto* buttons = new CWidgetList(CWidgetList::Vertical, column);
    buttons->setFixedHeight(115);
    buttons->setMargins(0, 5, 0, 60);
    buttons->setSpacing(15);
    m_pLogin = makeLoginButton(login::IdLogin, 30, "fnt_12", buttons);
    m_pFirstLogin = new uicore::CLabel(buttons);
    m_pFirstLogin->setAlignment(Qt::AlignCenter);
    m_pFirstLogin->setColorKey("clr_default_gray");
    m_pFirstLogin->setFontKey("fnt_14");
    m_pPasswordLogin = new uicore::CPushButton(QString(), 4, login::IdBackToLogin, 3, 7, 3, 7, buttons);
    m_pPasswordLogin->setFixedHeight(20);
    m_pPasswordLogin->setFontKey("fnt_14");
    m_pPasswordLogin->setTextColorKey("clr_return_login");
    m_pPasswordLogin->hide();
    buttons->addWidget(m_pLogin, 3);
    buttons->addWidget(m_pFirstLogin, 3);
    buttons->addWidget(m_pPasswordLogin, 3);

    m_agreement = makeAgreementRow(kAgreementId, column);

    column->addWidget(phoneRow, 3);
    column->addWidget(m_pCode, 3);
    column->addWidget(buttons, 3);
    column->addWidget(messageLine(), 1);
    column->addWidget(m_agreement.row, 3);
    column->addStretch(1);

    m_pCountdown = new CCodeCountdown(this, QStringLiteral("CRegisterWidget"), login::IdSmsCode, 100, 30);
    codeButton()->setFont(font14);
    // The code button is placed by coordinates and is not added to the column, so a change to the
    // heights or spacing of the rows has to be matched here.
    codeButton()->move(220, 54);

    updatePhoneValidator(regionCode(), m_pPhone);
    retranslateUi();
}

uicore::CLabel* CRegisterWidget::codeButton() const
{
    return m_pCountdown->button();
}

// For example, region "+86" and number "123" give "86123".
QString CRegisterWidget::fullPhoneNumber() const
{
    return phoneAccount(regionCode(), phoneNumber());
}

QString CRegisterWidget::regionCode() const
{
    return m_pRegion->currentText();
}

QString CRegisterWidget::phoneNumber() const
{
    return m_pPhone->text();
}

QString CRegisterWidget::verifyCode() const
{
    return m_pCode->text();
}

// Calls followNumber itself, so the validator and countdown match the new region whether or not
// the box reports the edit.
void CRegisterWidget::setRegionCode(const QString& code)
{
    m_pRegion->setEditText(code);
    followNumber();
}

void CRegisterWidget::setPhoneNumber(const QString& number)
{
    m_pPhone->setText(number);
}

void CRegisterWidget::showStatusMessage(const QString& text)
{
    setStatusMessage(text);
    m_pCountdown->finish();
}

// Empties the page for a new user. The countdown is reset after the fields, so whatever their
// changes set off in it is overridden. The agreement box is cleared too, but showEvent sets it
// again from the saved choices.
void CRegisterWidget::resetPage()
{
    setStatusMessage(QString());
    setStatusMessageVisible(false);
    m_pRegion->setEditText(QStringLiteral("+86"));
    m_pPhone->clear();
    m_pCode->clear();
    m_pCountdown->reset();
    m_agreement.box->setChecked(false);
}

void CRegisterWidget::slotTimeOut()
{
    m_pCountdown->tick();
}

// Brings everything that depends on the number up to date: first the rule for what may be typed,
// then the countdown, which is told whether the number is now complete for its region.
void CRegisterWidget::followNumber()
{
    updatePhoneValidator(regionCode(), m_pPhone);
    m_pCountdown->targetChanged(isPhoneComplete(regionCode(), phoneNumber()));
}

void CRegisterWidget::retranslateUi()
{
    refillRegionBox(m_pRegion);
    m_pPhone->setPlaceholderText(tr("请输入手机号"));
    m_pCode->setPlaceholderText(tr("请输入短信验证码"));
    m_pCountdown->retranslateUi();
    retranslateAgreementRow(m_agreement);
    m_pLogin->setText(tr("登录/注册"));
    m_pPasswordLogin->setText(tr("手机号密码登录"));
    m_pFirstLogin->setText(tr("首次登录自动注册账号"));
}

// A return of true ends the message here; a break hands it to the base class. Commands, check
// clicks and label clicks with other ids take the second way.
bool CRegisterWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case MsgCommand:
        if (w != login::IdLogin) {
            break;
        }
        // Only filled in: a number of another length or a short code goes as typed.
        if (m_pPhone->text().isEmpty()) {
            showInputTip(m_pPhone, tr("手机号为空"));
        } else if (m_pCode->text().isEmpty()) {
            showInputTip(m_pCode, tr("短信验证码为空"));
        } else if (!m_agreement.box->isChecked()) {
            showInputTip(m_agreement.box, tr("未同意隐私政策及服务协议"));
        } else {
            deliverCommand(MsgCommand, login::IdLogin, text);
        }
        return true;
    case MsgCheckClicked:
        if (w != kAgreementId) {
            break;
        }
        // Saved with the click, not with the login, so the consent is remembered even if the user
        // leaves the page.
        savedUsers()->setAgreeTerms(l != 0);
        return true;
    case MsgBoxItemReleased:
        // The validator is refreshed for a release from any box, the countdown only for the region
        // box.
        updatePhoneValidator(regionCode(), m_pPhone);
        if (w == kRegionId) {
            m_pCountdown->targetChanged(isPhoneComplete(regionCode(), phoneNumber()));
        }
        return true;
    case MsgLineTextChanged:
        // Changes in the code field end here too: they affect neither validator nor countdown.
        if (w == kPhoneId) {
            followNumber();
        }
        return true;
    case MsgLabelClicked:
        if (w != login::IdSmsCode) {
            break;
        }
        if (m_pPhone->text().isEmpty()) {
            showInputTip(m_pPhone, tr("手机号为空"));
        } else {
            // Started before the request goes out. If the answer came back during the delivery,
            // showStatusMessage would find a countdown to finish; started afterwards, it would
            // keep running past the answer.
            m_pCountdown->start();
            deliverCommand(MsgLabelClicked, login::IdSmsCode, fullPhoneNumber());
        }
        return true;
    default:
        break;
    }
    return CLoginPageBase::handleMsg(code, w, l, text, data);
}

void CRegisterWidget::showEvent(QShowEvent* event)
{
    cfg::CUserConfigureItem* item = savedUsers();
    // A saved auto-login choice counts as consent as well, so such a user does not have to tick
    // the box again.
    m_agreement.box->setChecked(item->isAutoLogin() || item->isAgreeTerms());
    CLoginPageBase::showEvent(event);
}

}  // namespace norva::pylon::ui
