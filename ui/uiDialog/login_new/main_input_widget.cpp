#include "ui/uiDialog/login_new/main_input_widget.h"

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
#include "ui/uiDialog/login_new/login_page_base.h"
#include "ui/uiDialog/login_new/login_rules.h"
#include "ui/uiDialog/login_new/password_line_edit.h"

namespace norva::pylon::ui {

namespace {

using namespace uicore::msg;

constexpr std::uint32_t kMessageId = 17;
constexpr std::uint32_t kPhoneId = 18;
constexpr std::uint32_t kPasswordId = 19;
constexpr std::uint32_t kRememberId = 20;
constexpr std::uint32_t kRegionId = 21;
constexpr std::uint32_t kAutoLoginId = 22;
constexpr std::uint32_t kAgreementId = 33;
// The links' designed widths; a longer translation widens them.
constexpr int kPrivacyWidth = 52;
constexpr int kRegisterWidth = 86;
constexpr int kForgotWidth = 50;

void setBox(uicore::CCheckBox* box, bool on)
{
    box->setChecked(on);
}

}  // namespace

QString agreementLinkText(const QString& name)
{
    return QStringLiteral("<a style='color: rgb(35, 141, 252);' style='text-decoration:none;' href=\"%1\">") + name;
}

uicore::CLabel* makeAgreementLink(int id, int width, QWidget* parent)
{
    auto* link = new uicore::CLabel(id, parent);
    // Rich text the page built itself; clicks come as 209, the anchor itself does nothing.
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::NoTextInteraction);
    link->setOpenExternalLinks(false);
    link->setClickable(true);
    link->setFixedSize(width, 20);
    link->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    link->setFontKey("fnt_12");
    link->setAttribute(Qt::WA_NoMousePropagation);
    return link;
}

CMainInputWidget::CMainInputWidget(int pageKind, QWidget* parent) : uicore::CBaseWidget(parent), m_nPageKind(pageKind)
{
    buildUi();
    applyStyle();
    if (cfg::CConfigureMgr::getInstance()->getSettingsItem()->getLastUserAutoLogin() != 0) {
        setBox(m_pAgreement, true);
    }
}

void CMainInputWidget::buildUi()
{
    using uicore::CWidgetList;
    auto* column = new CWidgetList(CWidgetList::Vertical, this);
    column->setFixedHeight(360);
    column->setMargins(30, 0, 30, 0);
    column->setSpacing(15);
    setContentWidget(column, true);

    m_pMessage = new uicore::CLineEdit(kMessageId, this);
    m_pMessage->setObjectName(QStringLiteral("login_message"));
    m_pMessage->setFixedSize(320, 30);
    m_pMessage->setFocusPolicy(Qt::NoFocus);
    m_pMessage->setReadOnly(true);
    m_pMessage->setAlignment(Qt::AlignCenter);
    m_pMessage->setFont(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_12")));
    m_pMessage->setTextColorKey(QStringLiteral("clr_rise"));
    m_pMessage->hide();

    auto* holder = new uicore::CBaseWidget(column);
    holder->setFixedHeight(40);
    m_pPhone = new uicore::CCustomComboBox(kPhoneId, holder);
    m_pPhone->setEditable(true);
    m_pPhone->setShowDeleteButtons(true);
    m_pPhone->setGeometry(0, 10, 290, 20);
    m_pPhone->setPopupWidth(290);
    m_pPhone->setContentsMargins(0, 10, 0, 2);
    m_pPhone->setFont(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_14")));
    m_pPhone->edit()->setFont(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_14")));
    m_pRegion = new uicore::CCustomComboBox(kRegionId, holder);
    m_pRegion->setGeometry(0, 10, 60, 20);
    m_pRegion->edit()->setReadOnly(true);
    m_pRegion->setShowDeleteButtons(false);
    m_pRegion->setRowLayout(uicore::CBoxItem::SecondTextLeft);
    m_pRegion->setPopupWidth(220);
    m_pRegion->setFont(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_14")));
    m_pRegion->edit()->setFont(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_14")));
    // The number starts right of the region box, which shows its longest code whole.
    m_pRegion->resize(regionBoxWidth(m_pRegion), 20);
    m_pPhone->setTextMargins(m_pRegion->width(), 0, 0, 0);
    m_pRegion->raise();

    m_pPassword = new CPassword_LineEdit(kPasswordId, column);
    m_pPassword->setFont(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_14")));
    setLineEditHintFont(m_pPassword, QStringLiteral("fnt_14"));
    m_pPassword->setFixedHeight(28);
    setAnyCharacterPasswordRule(m_pPassword);

    const ChoiceRow choices = makeChoiceRow(kRememberId, kAutoLoginId, column);
    auto* checks = choices.row;
    m_pChecks = checks;
    m_pRemember = choices.remember;
    m_pAutoLogin = choices.autoLogin;

    auto* buttons = new CWidgetList(CWidgetList::Vertical, column);
    buttons->setFixedHeight(90);
    buttons->setMargins(0, 5, 0, 0);
    buttons->setSpacing(0);
    m_pLogin = makeLoginButton(login::IdLogin, 34, "fnt_12", buttons);
    auto* links = new CWidgetList(CWidgetList::Horizontal, buttons);
    m_pLinks = links;
    links->setFixedHeight(30);
    links->setMargins(0, 10, 0, 0);
    links->setSpacing(0);
    m_pRegister = new uicore::CLabel(login::IdRegister, links);
    m_pRegister->setFixedSize(kRegisterWidth, 20);
    m_pForgot = new uicore::CLabel(login::IdForgot, links);
    m_pForgot->setFixedSize(kForgotWidth, 20);
    for (uicore::CLabel* label : {m_pRegister, m_pForgot}) {
        label->setClickable(true);
        label->setFocusPolicy(Qt::NoFocus);
        label->setFontKey("fnt_12");
        label->setStyleSheet(QStringLiteral("color: rgb(35, 141, 252);"));
    }
    links->addWidget(m_pRegister, 1);
    links->addStretch(1);
    links->addWidget(m_pForgot, 1);
    buttons->addWidget(m_pLogin, 3);
    buttons->addWidget(links, 3);

    auto* agreement = new CWidgetList(CWidgetList::Horizontal, column);
    m_pAgreementRow = agreement;
    agreement->setFixedHeight(30);
    agreement->setMargins(0, 0, 0, 0);
    agreement->setSpacing(1);
    m_pAgreement = new uicore::CCheckBox(kAgreementId, QString(), agreement);
    m_pAgreement->setFixedHeight(20);
    m_pAgreement->setFocusPolicy(Qt::NoFocus);
    m_pAgreement->setTextColorKey(QStringLiteral("clr_checkbox_login"));
    m_pPrivacy = makeAgreementLink(login::IdPrivacy, kPrivacyWidth, agreement);
    m_pAnd = new uicore::CLabel(agreement);
    m_pAnd->setFixedSize(kConjunctionWidth, 20);
    m_pAnd->setFontKey("fnt_12");
    m_pAnd->setColorKey("clr_checkbox_login");
    m_pService = makeAgreementLink(login::IdService, kServiceLinkWidth, agreement);
    agreement->addWidget(m_pAgreement, 1);
    agreement->addWidget(m_pPrivacy, 1);
    agreement->addWidget(m_pAnd, 1);
    agreement->addWidget(m_pService, 1);
    agreement->addStretch(1);

    column->addWidget(holder, 3);
    column->addWidget(m_pPassword, 3);
    column->addWidget(checks, 3);
    column->addWidget(buttons, 3);
    column->addWidget(m_pMessage, 1);
    column->addWidget(agreement, 3);

    fillRegionBox(m_pRegion);
    retranslateUi();
    loadSavedUsers();
    updatePhoneValidator();
    setTabOrder(m_pRegion, m_pPhone);
    setTabOrder(m_pPhone, m_pPassword);
    setTabOrder(m_pPassword, m_pLogin);
}

void CMainInputWidget::applyStyle()
{
    m_pMessage->setStyleSheet(
        QStringLiteral("QLineEdit{background:transparent;border:none;line-height:30px;}"));
    m_pPassword->setStyleSheet(loginLineEditStyle(true));
    connect(m_pPassword, &QLineEdit::textChanged, this, [this] { repolish(m_pPassword); });
}

void CMainInputWidget::retranslateUi()
{
    refillRegionBox(m_pRegion);
    m_pPhone->lineEdit()->setPlaceholderText(tr("请输入手机号"));
    setLineEditHint(m_pPassword, tr("请输入密码"));
    m_pRemember->setText(tr("记住密码"));
    m_pAutoLogin->setText(tr("自动登录"));
    m_pAgreement->setText(tr("同意并遵守"));
    // The boxes fit their new captions, and their rows measure them again.
    for (uicore::CCheckBox* box : {m_pRemember, m_pAutoLogin, m_pAgreement}) {
        box->adjustSize();
    }
    m_pChecks->handleMsg(uicore::msg::MsgRemeasure, 0, 0, QString(), nullptr);
    const QString privacy = tr("隐私政策");
    const QString service = tr("服务协议");
    m_pPrivacy->setText(agreementLinkText(privacy));
    m_pAnd->setText(tr("及"));
    m_pService->setText(agreementLinkText(service));
    fitAgreementLinks(m_pAgreementRow, m_pAgreement->text(), m_pPrivacy, privacy, kPrivacyWidth, m_pAnd,
                      m_pService, service);
    m_pLogin->setText(tr("立即登录"));
    m_pRegister->setText(tr("注册账号"));
    m_pForgot->setText(tr("忘记密码"));
    fitCaptionWidth(m_pRegister, m_pRegister->text(), m_pRegister->font(), kRegisterWidth);
    fitCaptionWidth(m_pForgot, m_pForgot->text(), m_pForgot->font(), kForgotWidth);
    m_pLinks->handleMsg(uicore::msg::MsgRemeasure, 0, 0, QString(), nullptr);
}

QString CMainInputWidget::phoneNumber() const
{
    return m_pPhone->currentText();
}

QString CMainInputWidget::regionCode() const
{
    return m_pRegion->currentText();
}

QString CMainInputWidget::fullPhoneNumber() const
{
    return phoneAccount(regionCode(), phoneNumber());
}

QString CMainInputWidget::password() const
{
    return m_pPassword->text();
}

void CMainInputWidget::setAccount(const QString& phoneNumber, const QString& regionCode)
{
    m_pRegion->setEditText(regionCode);
    m_pPhone->setEditText(phoneNumber);
}

void CMainInputWidget::setPassword(const QString& password)
{
    m_pPassword->setText(password);
}

void CMainInputWidget::setRememberPassword(bool on)
{
    setBox(m_pRemember, on);
    storeChoices();
}

void CMainInputWidget::setStatusMessage(const QString& text)
{
    m_pMessage->setText(text);
}

void CMainInputWidget::setStatusMessageVisible(bool visible)
{
    m_pMessage->setVisible(visible);
}

bool CMainInputWidget::isStatusMessageVisible() const
{
    return !m_pMessage->isHidden();
}

QString CMainInputWidget::statusMessage() const
{
    return m_pMessage->text();
}

void CMainInputWidget::clearInputs()
{
    m_pPhone->setEditText(QString());
    m_pPassword->clear();
    setBox(m_pRemember, false);
    setBox(m_pAutoLogin, false);
    setBox(m_pAgreement, false);
    storeChoices();
}

void CMainInputWidget::storeChoices()
{
    cfg::CUserConfigureItem* item = savedUsers();
    item->setAgreeTerms(m_pAgreement->isChecked());
    item->setRememberPassword(m_pRemember->isChecked());
    item->setAutoLogin(m_pAutoLogin->isChecked());
}

bool CMainInputWidget::isPhoneComplete() const
{
    return ui::isPhoneComplete(regionCode(), phoneNumber());
}

void CMainInputWidget::updatePhoneValidator()
{
    ui::updatePhoneValidator(regionCode(), m_pPhone->lineEdit());
}

void CMainInputWidget::loadSavedUsers()
{
    const QString region = regionCode();
    m_pPhone->clear();
    m_pRegion->setEditText(region);
    const QVector<cfg::CSavedUser> saved = savedUsers()->getUsers();
    const cfg::CSavedUser* last = nullptr;
    for (const cfg::CSavedUser& user : saved) {
        if (user.type == QLatin1String("1") || user.type.isEmpty()) {
            m_pPhone->addItem(user.name);
            last = &user;
        }
    }
    if (last != nullptr) {
        takeSavedUser(*last);
    } else {
        m_pPhone->setEditText(QString());
        m_pPassword->clear();
        setBox(m_pAutoLogin, false);
        if (saved.isEmpty()) {
            m_pRegion->setEditText(QStringLiteral("+86"));
        }
    }
    setBox(m_pRemember, !m_pPassword->text().isEmpty());
    storeChoices();
}

void CMainInputWidget::takeSavedUser(const cfg::CSavedUser& user)
{
    // The number after the region, the password after the number: each edit empties the password.
    m_pRegion->setEditText(user.namePre);
    m_pPhone->setEditText(user.name);
    m_pPassword->setText(user.psw);
    if (user.autologin.toInt() != 0) {
        setBox(m_pAutoLogin, true);
        setBox(m_pAgreement, true);
        setBox(m_pRemember, true);
    }
    storeChoices();
}

void CMainInputWidget::fillFromSaved(bool matchRegion)
{
    m_pMessage->clear();
    m_pMessage->hide();
    const cfg::CSavedUser* found = nullptr;
    const QVector<cfg::CSavedUser> saved = savedUsers()->getUsers();
    for (const cfg::CSavedUser& user : saved) {
        if (user.name == phoneNumber() && (!matchRegion || user.namePre == regionCode())) {
            found = &user;
            break;
        }
    }
    if (found != nullptr) {
        takeSavedUser(*found);
    } else {
        m_pPassword->clear();
    }
    setBox(m_pRemember, found != nullptr && !found->psw.isEmpty());
    storeChoices();
}

void CMainInputWidget::login(const QString& text)
{
    if (phoneNumber().isEmpty()) {
        showInputTip(m_pPhone, tr("手机号为空"));
        return;
    }
    if (password().isEmpty()) {
        showInputTip(m_pPassword, tr("没有输入密码"));
        return;
    }
    if (!m_pAgreement->isChecked()) {
        showInputTip(m_pAgreement, tr("未同意隐私政策及服务协议"));
        return;
    }
    if (!checkPasswordRule(m_pPassword)) {
        const int answer = uicore::CMessageBox::critical(
            this, QString(), tr("提示"), tr("基于账户安全性考量请进入“忘记密码”设置高强度密码以保障账户安全"),
            tr("确定"), QString(), QString(), true);
        if (answer == 0) {
            deliverMsg(MsgCommand, login::IdLogin, static_cast<std::uint32_t>(m_nPageKind), QStringLiteral("false"),
                       nullptr);
        }
        return;
    }
    cfg::CSavedUser user;
    user.type = QStringLiteral("1");
    user.name = phoneNumber();
    user.namePre = regionCode();
    // The saved-user list keeps a remembered password in the desktop keyring, never in its file.
    user.psw = m_pRemember->isChecked() ? password() : QString();
    user.autologin = m_pAutoLogin->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    user.companyUuID = savedUsers()->FindLogincommpanyuuid(user.name);
    savedUsers()->AddUser(user);
    deliverMsg(MsgCommand, login::IdLogin, static_cast<std::uint32_t>(m_nPageKind), text, nullptr);
}

bool CMainInputWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case MsgCommand:
        if (w == login::IdLogin) {
            login(text);
            return true;
        }
        break;
    case MsgCheckClicked:
        if (w == kAutoLoginId && l != 0) {
            setBox(m_pRemember, true);
            setBox(m_pAgreement, true);
        } else if ((w == kRememberId || w == kAgreementId) && l == 0) {
            setBox(m_pAutoLogin, false);
        }
        storeChoices();
        return true;
    case MsgComboEditTextChanged:
        if (w == kPhoneId || w == kRegionId) {
            m_pMessage->clear();
            m_pMessage->hide();
            updatePhoneValidator();
            m_pPassword->clear();
            return false;
        }
        break;
    case MsgBoxItemReleased:
        if (w == kPhoneId || w == kRegionId) {
            fillFromSaved(w == kRegionId);
            return false;
        }
        break;
    case MsgBoxItemDelete:
        savedUsers()->DelUser(text);
        return true;
    case MsgLineTextChanged:
        if (w == kPasswordId) {
            m_pMessage->clear();
            m_pMessage->hide();
            return true;
        }
        break;
    case MsgLineReturnPressed:
        if (w == kPasswordId) {
            login(m_pLogin->text());
            return uicore::CBaseWidget::handleMsg(code, w, l, text, data);
        }
        break;
    default:
        break;
    }
    return uicore::CBaseWidget::handleMsg(code, w, l, text, data);
}

void CMainInputWidget::showEvent(QShowEvent* event)
{
    cfg::CUserConfigureItem* item = savedUsers();
    if (item->isAutoLogin()) {
        setBox(m_pAgreement, true);
        setBox(m_pRemember, true);
        setBox(m_pAutoLogin, true);
    } else {
        setBox(m_pAgreement, item->isAgreeTerms());
        setBox(m_pRemember, item->isRememberPassword());
        setBox(m_pAutoLogin, item->isAutoLogin());
    }
    uicore::CBaseWidget::showEvent(event);
}

}  // namespace norva::pylon::ui
