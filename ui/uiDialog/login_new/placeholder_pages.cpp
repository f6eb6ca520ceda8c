#include "ui/uiDialog/login_new/placeholder_pages.h"

#include <QLineEdit>

#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiDialog/login_new/login_ids.h"
#include "ui/uiDialog/login_new/login_rules.h"
#include "ui/uiDialog/login_new/password_line_edit.h"

namespace norva::pylon::ui {

namespace {

uicore::CWidgetList* listOf(QWidget* widget)
{
    return static_cast<uicore::CWidgetList*>(widget);
}

uicore::CCustomComboBox* makeRegionBox(int id, QWidget* parent)
{
    auto* box = new uicore::CCustomComboBox(id, parent);
    box->edit()->setReadOnly(true);
    box->setRowLayout(uicore::CBoxItem::SecondTextLeft);
    box->setPopupWidth(220);
    box->setFixedHeight(30);
    fillRegionBox(box);
    refillRegionBox(box);
    return box;
}

}  // namespace

CLoginPageBase::CLoginPageBase(int pageKind, QWidget* parent) : uicore::CBaseWidget(parent), m_nPageKind(pageKind)
{
    auto* column = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    column->setMargins(30, 5, 30, 0);
    column->setSpacing(15);
    setContentWidget(column, true);
    m_pColumn = column;
    m_pMessage = new uicore::CLineEdit(0, this);
    m_pMessage->setObjectName(QStringLiteral("login_message"));
    m_pMessage->setFixedSize(320, 30);
    m_pMessage->setFocusPolicy(Qt::NoFocus);
    m_pMessage->setReadOnly(true);
    m_pMessage->setAlignment(Qt::AlignCenter);
    m_pMessage->setTextColorKey(QStringLiteral("clr_rise"));
    m_pMessage->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;}"));
    m_pMessage->hide();
}

uicore::CLineEdit* CLoginPageBase::addField(int id, const QString& hint)
{
    auto* field = new uicore::CLineEdit(id, m_pColumn);
    field->setFixedHeight(30);
    field->setStyleSheet(loginLineEditStyle(true));
    field->setPlaceholderText(hint);
    listOf(m_pColumn)->addWidget(field, 3);
    return field;
}

void CLoginPageBase::setStatusMessage(const QString& text)
{
    m_pMessage->setText(text);
}

void CLoginPageBase::setStatusMessageVisible(bool visible)
{
    m_pMessage->setVisible(visible);
    if (visible) {
        m_pMessage->move((width() - m_pMessage->width()) / 2, 300);
    }
}

QString CLoginPageBase::statusMessage() const
{
    return m_pMessage->text();
}

bool CLoginPageBase::isStatusMessageVisible() const
{
    return !m_pMessage->isHidden();
}

CRegisterWidget::CRegisterWidget(int pageKind, QWidget* parent) : CLoginPageBase(pageKind, parent)
{
    m_pRegion = makeRegionBox(36, column());
    listOf(column())->addWidget(m_pRegion, 0);
    m_pPhone = addField(33, QString());
    m_pCode = addField(34, QString());
    setVerifyCodeRule(m_pCode);
    updatePhoneValidator(regionCode(), m_pPhone);
    retranslateUi();
}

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

void CRegisterWidget::setRegionCode(const QString& code)
{
    m_pRegion->setEditText(code);
    updatePhoneValidator(code, m_pPhone);
}

void CRegisterWidget::setPhoneNumber(const QString& number)
{
    m_pPhone->setText(number);
}

void CRegisterWidget::showStatusMessage(const QString& text)
{
    setStatusMessage(text);
}

void CRegisterWidget::resetPage()
{
    setStatusMessage(QString());
    setStatusMessageVisible(false);
    m_pRegion->setEditText(QStringLiteral("+86"));
    m_pPhone->clear();
    m_pCode->clear();
}

void CRegisterWidget::retranslateUi()
{
    refillRegionBox(m_pRegion);
    m_pPhone->setPlaceholderText(tr("请输入手机号"));
    m_pCode->setPlaceholderText(tr("请输入短信验证码"));
}

CResetPageBase::CResetPageBase(int pageKind, QWidget* parent) : CLoginPageBase(pageKind, parent)
{
    m_pTitle = new uicore::CLabel(column());
    m_pTitle->setFixedHeight(40);
    m_pTitle->setFontKey("fnt_16_bold");
    m_pTitle->setColorKey("clr_text_title_login");
    m_pTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    listOf(column())->addWidget(m_pTitle, 3);
    m_pBack = new uicore::CPushButton(QString(), 4, login::IdBackToLogin, 3, 7, 3, 7, column());
    m_pBack->setFixedHeight(30);
    m_pBack->setFontKey("fnt_14");
    m_pBack->setTextColorKey("clr_return_login");
    listOf(column())->addWidget(m_pBack, 3);
    CResetPageBase::retranslateUi();
}

QString CResetPageBase::verifyCode() const
{
    return m_pCode != nullptr ? m_pCode->text() : QString();
}

QString CResetPageBase::newPassword() const
{
    return m_pPassword != nullptr ? m_pPassword->text() : QString();
}

void CResetPageBase::showStatusMessage(const QString& text)
{
    setStatusMessage(text);
}

void CResetPageBase::updateTitle()
{
    const bool company = cfg::CConfigureMgr::getInstance()->getUserItem()->getCompany() != 0;
    m_pTitle->setText(company ? tr("公司账户重置密码") : tr("个人账户重置密码"));
}

QString CResetPageBase::title() const
{
    return m_pTitle->text();
}

void CResetPageBase::retranslateUi()
{
    updateTitle();
    m_pBack->setText(tr("返回登录"));
}

void CResetPageBase::resetCommon()
{
    setStatusMessageVisible(false);
    m_pCode->clear();
    m_pPassword->clear();
}

bool CResetPageBase::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand && w == login::IdBackToLogin) {
        deliverMsg(code, w, static_cast<std::uint32_t>(pageKind()), text, data);
        return true;
    }
    return CLoginPageBase::handleMsg(code, w, l, text, data);
}

CFindPwdWidget::CFindPwdWidget(int pageKind, QWidget* parent) : CResetPageBase(pageKind, parent)
{
    m_pRegion = makeRegionBox(83, column());
    listOf(column())->addWidget(m_pRegion, 0);
    m_pPhone = addField(84, tr("请输入手机号"));
    updatePhoneValidator(regionCode(), m_pPhone);
    m_pCode = addField(85, tr("请输入短信验证码"));
    setVerifyCodeRule(m_pCode);
    m_pPassword = new CPassword_LineEdit(86, column());
    m_pPassword->setFixedHeight(30);
    setLettersDigitsValidator(this, m_pPassword);
    listOf(column())->addWidget(m_pPassword, 3);
    resetFields();
}

QString CFindPwdWidget::regionCode() const
{
    return m_pRegion->currentText();
}

QString CFindPwdWidget::phoneNumber() const
{
    return m_pPhone->text();
}

void CFindPwdWidget::resetFields()
{
    m_pPhone->clear();
    resetCommon();
}

CEmailFindPwdWidget::CEmailFindPwdWidget(int pageKind, QWidget* parent) : CResetPageBase(pageKind, parent)
{
    m_pEmail = addField(147, tr("请输入邮箱"));
    m_pCode = addField(148, tr("请输入邮箱验证码"));
    setVerifyCodeRule(m_pCode);
    m_pPassword = new CPassword_LineEdit(149, column());
    m_pPassword->setFixedHeight(30);
    listOf(column())->addWidget(m_pPassword, 3);
    resetFields();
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

CEmailLoginWidget::CEmailLoginWidget(int pageKind, QWidget* parent) : CLoginPageBase(pageKind, parent)
{
    m_pEmail = addField(113, tr("请输入邮箱"));
    m_pPassword = new CPassword_LineEdit(114, column());
    m_pPassword->setFixedHeight(30);
    setPasswordInputRule(m_pPassword);
    listOf(column())->addWidget(m_pPassword, 3);
}

QString CEmailLoginWidget::email() const
{
    return m_pEmail->text();
}

QString CEmailLoginWidget::password() const
{
    return m_pPassword->text();
}

void CEmailLoginWidget::setEmail(const QString& email)
{
    m_pEmail->setText(email);
}

void CEmailLoginWidget::setPassword(const QString& password)
{
    m_pPassword->setText(password);
}

void CEmailLoginWidget::setRememberPassword(bool on)
{
    m_bRemember = on;
    cfg::CConfigureMgr::getInstance()->getUserItem()->setRememberPassword(on);
}

void CEmailLoginWidget::clearInputs()
{
    m_pEmail->clear();
    m_pPassword->clear();
    m_bRemember = false;
}

void CEmailLoginWidget::loadSavedUsers()
{
    for (const cfg::CSavedUser& user : cfg::CConfigureMgr::getInstance()->getUserItem()->getUsers()) {
        if (user.type == QLatin1String("0")) {
            m_pEmail->setText(user.name);
            m_pPassword->setText(user.psw);
        }
    }
}

CQRCodeLoginWidget::CQRCodeLoginWidget(int pageKind, QWidget* parent) : CLoginPageBase(pageKind, parent) {}

void CQRCodeLoginWidget::setQRCode(const QString& text)
{
    m_strCode = text;
}

void CQRCodeLoginWidget::setRefreshVisible(bool visible)
{
    m_bRefresh = visible;
}

void CQRCodeLoginWidget::setScanSuccessVisible(bool visible)
{
    m_bScanSuccess = visible;
}

void CQRCodeLoginWidget::setAutoLogin(bool on)
{
    cfg::CConfigureMgr::getInstance()->getUserItem()->setAutoLogin(on);
}

void CQRCodeLoginWidget::slotQRCodeSuccess() {}

CChangePwdSuccessWidget::CChangePwdSuccessWidget(int pageKind, QWidget* parent) : CLoginPageBase(pageKind, parent) {}

}  // namespace norva::pylon::ui
