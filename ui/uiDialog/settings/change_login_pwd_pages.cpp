/*
 * Lets the logged-in user replace the login password with the help of a code sent to the account's
 * phone or e-mail. A common base page owns the code, password and confirm controls and the whole
 * flow, while each derived page adds its account row, its account check and the proxy call that
 * sends the reset. The base constructor makes the shared controls, then the derived constructor
 * makes the account row and calls buildPage, and only after that does the page act on messages. A
 * code request starts a countdown and waits for the proxy's signal; a submit checks the fields in
 * order and then sends. The answers to a reset reach the derived pages' slots, which only log
 * them.
 */
#include "ui/uiDialog/settings/change_login_pwd_pages.h"

#include <QTimer>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "common/log/norva_log.h"
#include "common/utils/secret_text.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "ui/uiDialog/login_new/code_countdown.h"
#include "ui/uiDialog/login_new/login_rules.h"
#include "ui/uiDialog/login_new/password_line_edit.h"
#include "ui/uiDialog/settings/settings_services.h"

namespace norva::pylon::ui {

namespace {

using namespace uicore::msg;

constexpr std::uint32_t kAreaId = 83;
constexpr std::uint32_t kPhoneId = 84;
constexpr std::uint32_t kEmailId = 321;

constexpr char kBorder[] = "padding:0px;border-radius:0px;background-repeat:no-repeat;background-position:center left;";

// An empty field turns grey through the [text=""] selector, which works only together with
// followEmptyRule. The :disabled rule is there for the phone page, which locks its account row.
QString accountFieldStyle()
{
    return QStringLiteral("QLineEdit{background:transparent;%1border:1px solid rgb(67,83,101);color:rgb(204,204,204);}"
                          "QLineEdit[text=\"\"]{color:rgb(146,146,158);}"
                          "QLineEdit:disabled{background:rgb(45,54,69);}")
        .arg(QLatin1String(kBorder));
}

// Differs from the account style in that an empty field turns grey only while it has the focus,
// and in having no disabled look.
QString inputFieldStyle()
{
    return QStringLiteral("QLineEdit{background:transparent;%1border:1px solid rgb(67,83,101);color:rgb(204,204,204);}"
                          "QLineEdit[text=\"\"]:focus{color:rgb(146,146,158);}")
        .arg(QLatin1String(kBorder));
}

uicore::CLabel* makeHeading(QWidget* parent)
{
    auto* heading = new uicore::CLabel(QString(), parent);
    heading->setFixedSize(300, 16);
    heading->setFontKey("fnt_14");
    heading->setColorKey("clr_default");
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return heading;
}

// Qt evaluates property selectors such as [text=""] when a widget is polished, not when the
// property changes. Without the repolish a field would keep its empty colour after the first
// character. The field is also the connection's context, so the connection ends with it.
void followEmptyRule(uicore::CLineEdit* field)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field] { repolish(field); });
}

// Takes both rows over as children. The fixed height is the sum of two 30-pixel rows and the gap
// of 20, so a change to a row's height has to be made here too.
uicore::CWidgetList* makeGroup(QWidget* parent, QWidget* first, QWidget* second)
{
    auto* group = new uicore::CWidgetList(uicore::CWidgetList::Vertical, parent);
    group->setFixedSize(300, 80);
    group->setMargins(0, 0, 0, 0);
    group->setSpacing(20);
    for (QWidget* row : {first, second}) {
        row->setParent(group);
        group->addWidget(row, 3);
    }
    return group;
}

// What goes into a row should add up to its 300 pixels: 200 + 100 for the code and its button, 60
// + 240 for area and number, 300 for the e-mail.
uicore::CWidgetList* makeRow(QWidget* parent)
{
    auto* row = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, parent);
    row->setFixedSize(300, 30);
    row->setMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

std::shared_ptr<proxy::CProxyClient> proxyOf(bussiness::CBussinessCenter* center)
{
    return center != nullptr ? center->getProxyClient() : nullptr;
}

// Null when the centre, its data centre or the user's data is missing, so callers have to test the
// result before reading a phone number or address.
std::shared_ptr<datacenter::CUserConfigInfo> accountInfo(bussiness::CBussinessCenter* center)
{
    const auto data = center != nullptr ? center->getDataCenter() : nullptr;
    const auto user = data ? data->getUserData("") : nullptr;
    return user ? user->getAccountInfo() : nullptr;
}

}  // namespace

// Makes the controls but does not place them; the derived constructor does that through buildPage
// once its account row exists. A null center is replaced by settingsCenter().
CResetLoginPwdPage::CResetLoginPwdPage(int pageId, const Ids& ids, bussiness::CBussinessCenter* center, QWidget* parent)
    : CBaseWidget(parent), m_pCenter(center != nullptr ? center : settingsCenter()), m_ids(ids), m_nPageId(pageId)
{
    setFixedSize(360, 365);
    m_pCode = new uicore::CLineEdit(static_cast<int>(ids.code), this);
    m_pCode->setFixedSize(200, 30);
    m_pCode->setPlaceholderText(tr(ids.codeHint));
    m_pCode->setStyleSheet(inputFieldStyle());
    followEmptyRule(m_pCode);

    // The countdown's button is a label, 100 pixels wide to fill the row beside the 200-pixel code
    // field. Its style has no left border because the code field's right border already draws that
    // edge.
    m_pCountdown = new CCodeCountdown(this, QString::fromLatin1(ids.timerName), static_cast<int>(ids.codeButton), 100, 30);
    uicore::CLabel* button = m_pCountdown->button();
    button->setAlignment(Qt::AlignCenter);
    button->setFontKey("fnt_12");
    button->setStyleSheet(QStringLiteral(
        "QLabel{padding:0px;border-radius:0px;border-left:none;border-top:1px solid rgb(67,83,101);"
        "border-right:1px solid rgb(67,83,101);border-bottom:1px solid rgb(67,83,101);background-repeat:no-repeat;"
        "background:rgb(55,115,225);color:rgb(255,255,255);}"
        "QLabel:disabled{color:rgb(132,157,204);background:rgb(62,93,151);}"));
    // Usable from the start: the account is the logged-in user's.
    m_pCountdown->targetChanged(true);

    m_pPassword = new CPassword_LineEdit(static_cast<int>(ids.password), this);
    m_pPassword->setFixedSize(300, 30);
    m_pPassword->setMaxLength(16);
    m_pPassword->setPlaceholderText(tr("请输入8-16位大写字母、小写字母和数字组合"));
    m_pPassword->setStyleSheet(inputFieldStyle());
    followEmptyRule(m_pPassword);
    // A plain line edit, so masking and length are set by hand. The limit has to equal the one on
    // m_pPassword: with 12 here, a 16-character password could never be repeated in full and the
    // comparison would fail each time.
    m_pConfirm = new uicore::CLineEdit(static_cast<int>(ids.confirmation), this);
    m_pConfirm->setFixedSize(300, 30);
    m_pConfirm->setEchoMode(QLineEdit::Password);
    m_pConfirm->setMaxLength(16);
    m_pConfirm->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_pConfirm->setContextMenuPolicy(Qt::NoContextMenu);
    m_pConfirm->setPlaceholderText(tr("请再次输入新密码"));
    m_pConfirm->setStyleSheet(inputFieldStyle());
    followEmptyRule(m_pConfirm);
    // The eye shows both fields or neither.
    connect(m_pPassword, &CPassword_LineEdit::sigEyeBtnClicked, m_pConfirm,
            [this](bool shown) { m_pConfirm->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password); });

    m_pConfirmButton =
        new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, static_cast<int>(ids.confirm), 2, 4, 2, 4, this);
    m_pConfirmButton->setFixedSize(300, 30);
    m_pConfirmButton->setFontKey("fnt_14");
    m_pConfirmButton->setTextColorKey("clr_default_white");
    m_pConfirmButton->setText(tr("确认修改"));

    m_pLink = new uicore::CLabel(static_cast<int>(ids.link), this);
    m_pLink->setFixedSize(125, 15);
    // handleMsg has no case for the link's id, so a message carrying it goes on to CBaseWidget.
    m_pLink->setClickable(true);
    m_pLink->setFocusPolicy(Qt::NoFocus);
    m_pLink->setText(tr(ids.linkText));
    QPalette palette = m_pLink->palette();
    // All three groups get the colour, otherwise the link would change its look when the window
    // loses the focus or the label is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, QColor(35, 141, 252));
    }
    m_pLink->setPalette(palette);

    // The page is the connection's context, so an answer that comes after the page is destroyed is
    // not delivered to it. Without a proxy client there is nothing to connect.
    if (const auto proxy = proxyOf(m_pCenter)) {
        connect(proxy.get(), &proxy::CProxyClient::sigSendSMS, this,
                [this](int nErr, QString description) { onCodeSent(nErr, description); });
    }
}

// To be called once, at the end of the derived constructor. It moves the heading, the account row
// and the shared controls under one column, which becomes the page's content.
void CResetLoginPwdPage::buildPage(uicore::CLabel* heading, QWidget* accountRow)
{
    auto* codeRow = makeRow(this);
    m_pCode->setParent(codeRow);
    m_pCountdown->button()->setParent(codeRow);
    codeRow->addWidget(m_pCode, 1);
    codeRow->addWidget(m_pCountdown->button(), 1);

    auto* column = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    column->setMargins(0, 0, 0, 30);
    column->setSpacing(15);
    auto* passwordHeading = makeHeading(column);
    passwordHeading->setText(tr("新密码"));
    heading->setParent(column);
    auto* accountGroup = makeGroup(column, accountRow, codeRow);
    auto* passwordGroup = makeGroup(column, m_pPassword, m_pConfirm);
    m_pConfirmButton->setParent(column);
    m_pLink->setParent(column);
    // The order of the list is the order on the screen, from top to bottom. The element type is
    // spelled out because the pointers have different types and could not be deduced to one.
    for (QWidget* item : std::initializer_list<QWidget*>{heading, accountGroup, passwordHeading, passwordGroup,
                                                         m_pConfirmButton, m_pLink}) {
        column->addWidget(item, 1);
    }
    setContentWidget(column);
    // Set last: from here on handleMsg acts on messages, and it relies on all the controls being
    // in place.
    m_bBuilt = true;
}

QString CResetLoginPwdPage::codeText() const
{
    return m_pCode->text();
}

QString CResetLoginPwdPage::getNewPwd() const
{
    return m_pPassword->text();
}

uicore::CLabel* CResetLoginPwdPage::codeButton() const
{
    return m_pCountdown->button();
}

QTimer* CResetLoginPwdPage::countdownTimer() const
{
    return m_pCountdown->timer();
}

int CResetLoginPwdPage::countdown() const
{
    return m_pCountdown->value();
}

void CResetLoginPwdPage::slotTimeOut()
{
    m_pCountdown->tick();
}

// Does nothing while the button is disabled or when checkAccount refuses the account, which shows
// its own tip. The countdown and the flag are set before the call, so that even an answer arriving
// during the call finds the page waiting for it.
void CResetLoginPwdPage::requestCode()
{
    if (!m_pCountdown->button()->isEnabled() || !checkAccount()) {
        return;
    }
    m_pCountdown->start();
    m_bCodeAsked = true;
    if (const auto proxy = proxyOf(m_pCenter)) {
        proxy->UserSendSms(account().toStdString(), m_ids.codeType);
    }
}

// Both the phone and the e-mail page listen to the same proxy signal, so the flag lets a page
// ignore an answer when it has no request open. It is cleared by the first answer, and on success
// the countdown simply runs on.
void CResetLoginPwdPage::onCodeSent(int nErr, const QString& description)
{
    if (!m_bCodeAsked) {
        return;
    }
    m_bCodeAsked = false;
    if (nErr == 0) {
        return;
    }
    // No code is coming: say why and let the user ask again. The service's text stays text.
    NLOG_INFO << "code request failed: " << nErr;
    showInputTip(m_pCode, QStringLiteral("<p>%1</p>").arg(description.toHtmlEscaped()));
    m_pCountdown->finish();
}

// Stops at the first failing check, so one tip shows at a time: account, code, password, repeat,
// equality, password rule. Only when all pass is the reset sent and the confirm button put into
// its countdown, which starts at 3.
void CResetLoginPwdPage::submit()
{
    if (!checkAccount()) {
        return;
    }
    if (m_pCode->text().isEmpty()) {
        showInputTip(m_pCode, tr("验证码为空"));
    } else if (m_pPassword->text().isEmpty()) {
        showInputTip(m_pPassword, tr("请输入密码"));
    } else if (m_pConfirm->text().isEmpty()) {
        showInputTip(m_pConfirm, tr("请再次输入密码"));
    } else if (!m_bSame) {
        // m_bSame is not computed here but kept by handleMsg on each text change of either
        // password field.
        showInputTip(m_pConfirm, tr("新登录密码两次输入不一致"));
    } else if (!checkPasswordRule(ruleField())) {
        // Both fields hold the same text by now, so it makes no difference to the text tested that
        // the phone page offers its confirmation field and the e-mail page its new password. The
        // tip appears at the confirmation field on both.
        showInputTip(m_pConfirm, tr(m_ids.ruleText), ruleTipShift());
    } else {
        sendReset(QString());
        m_pConfirmButton->startCountdown(3);
    }
}

// The code and the password are copied into local strings that are wiped once callReset returns,
// so the wipes must stay after the call. The line edits keep their own text. The log gets the page
// and whether a company was given, never the code or the password.
void CResetLoginPwdPage::sendReset(const QString& companyId)
{
    std::string code = m_pCode->text().toStdString();
    std::string password = m_pPassword->text().toStdString();
    NLOG_INFO << "login password reset sent, page " << m_nPageId << (companyId.isEmpty() ? "" : " with a company");
    callReset(account().toStdString(), code, password, companyId.toStdString());
    utils::CSecretText::wipe(code);
    utils::CSecretText::wipe(password);
}

// Until buildPage has finished, each message is reported as handled and dropped, including those
// caused by filling in fields during construction. Afterwards the ids given to the constructor
// decide what is this page's, and the rest goes to CBaseWidget.
bool CResetLoginPwdPage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (!m_bBuilt) {
        return true;
    }
    if (code == MsgLabelClicked && w == m_ids.codeButton) {
        requestCode();
        return true;
    }
    if (code == MsgCommand && w == m_ids.confirm) {
        submit();
        return true;
    }
    if (code == MsgLineTextChanged && (w == m_ids.password || w == m_ids.confirmation)) {
        // Compared afresh whichever field changed. With "Abcd1234" above, the repeat "Abcd123"
        // gives false and the last "4" makes it true; editing the upper field again makes it
        // false.
        m_bSame = m_pPassword->text() == m_pConfirm->text();
        return true;
    }
    if (code == MsgLineTextChanged && w == m_ids.code) {
        return true;
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

// ---------------------------------------------------------------------------------------------

namespace {

// The texts are the base page's: it translates them in its own context.
const CResetLoginPwdPage::Ids kPhoneIds{
    85, 118, 86, 87, 117, 1625, "CChangeLoginPwdDialog",
    QT_TRANSLATE_NOOP("norva::pylon::ui::CResetLoginPwdPage", "请输入短信验证码"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CResetLoginPwdPage", "通过邮箱号重置密码"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CResetLoginPwdPage", "请输入密码长度8-16位，大写字母、小写字母和数字组合"),
    1};
// None of the control numbers here occurs in the phone set. Both pages run the same base handler,
// which compares ids only, so keep them distinct.
const CResetLoginPwdPage::Ids kEmailIds{
    322, 132, 323, 324, 130, 325, "CChangeEmailLoginPwdDialog",
    QT_TRANSLATE_NOOP("norva::pylon::ui::CResetLoginPwdPage", "请输入邮箱验证码"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CResetLoginPwdPage", "通过手机号重置密码"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CResetLoginPwdPage", "密码长度8-16位，大写字母、小写字母和数字组合"),
    3};

// Written without the plus, as splitPhoneNumber compares them. An account whose area code is not
// listed gets an empty phone row.
const char* const kAreaCodes[] = {"86", "852", "853", "886", "1"};

}  // namespace

// The number comes from the account data and its row is locked, so the user can only reset the
// password of the account that is logged in.
CChangeLoginPwdDialog::CChangeLoginPwdDialog(int pageId, QWidget* parent, bussiness::CBussinessCenter* center)
    : CResetLoginPwdPage(pageId, kPhoneIds, center, parent)
{
    auto* heading = makeHeading(this);
    heading->setText(tr("手机号"));
    auto* row = makeRow(this);
    m_pArea = new uicore::CCustomComboBox(static_cast<int>(kAreaId), row);
    m_pArea->setFixedSize(60, 30);
    m_pArea->edit()->setReadOnly(true);
    m_pArea->setShowDeleteButtons(false);
    m_pArea->setRowLayout(uicore::CBoxItem::SecondTextLeft);
    m_pArea->setPopupWidth(300);
    m_pArea->setStyleSheet(QStringLiteral(
        "QComboBox{background:transparent;padding:0px;border-radius:0px;border-left:1px solid rgb(67,83,101);"
        "border-top:1px solid rgb(67,83,101);border-bottom:1px solid rgb(67,83,101);border-right:none;"
        "color:rgb(204,204,204);}"
        "QComboBox QLineEdit:disabled{background:rgb(45,54,69);}"
        "QComboBox::drop-down{background:transparent;border:none;}"
        "QComboBox::drop-down:disabled{background:rgb(45,54,69);}"
        "QComboBox::down-arrow{image:url(./image/arrow_black.png);width:6px;height:6px;}"));
    fillRegionBox(m_pArea);
    m_pPhone = new uicore::CLineEdit(static_cast<int>(kPhoneId), row);
    m_pPhone->setFixedSize(240, 30);
    m_pPhone->setPlaceholderText(tr("请输入手机号"));
    m_pPhone->setStyleSheet(accountFieldStyle());
    followEmptyRule(m_pPhone);
    row->addWidget(m_pArea, 1);
    row->addWidget(m_pPhone, 1);
    setVerifyCodeRule(codeField());

    // Chosen before the number is filled in, so that a stored number is never cut.
    updatePhoneValidator();
    // this-> is needed because the parameter hides the accessor of the same name, and the
    // parameter may be null where the base has fallen back to settingsCenter(). With no account
    // data both parts stay empty and checkAccount later refuses.
    const auto info = accountInfo(this->center());
    const auto [area, number] = info ? splitPhoneNumber(QString::fromStdString(info->phoneareacode()),
                                                        QString::fromStdString(info->mobile()))
                                     : std::pair<QString, QString>();
    m_pArea->setEditText(area);
    m_pPhone->setText(number);
    m_pArea->setEnabled(false);
    m_pPhone->setEnabled(false);
    buildPage(heading, row);
}

// Gives the area with a plus in front, or two empty strings when the code is not in kAreaCodes.
// "86" with "13800000000" gives "+86" and the number unchanged; "44" gives nothing, and so does
// "+86", since the list has no plus.
std::pair<QString, QString> CChangeLoginPwdDialog::splitPhoneNumber(const QString& areaCode, const QString& mobile)
{
    for (const char* code : kAreaCodes) {
        if (areaCode == QLatin1String(code)) {
            return {QLatin1Char('+') + areaCode, mobile};
        }
    }
    return {};
}

QString CChangeLoginPwdDialog::getPhoneNumber() const
{
    return phoneAccount(m_pArea->currentText(), m_pPhone->text());
}

void CChangeLoginPwdDialog::updatePhoneValidator()
{
    // The ui:: prefix picks the free function from the login rules; without it the name would
    // resolve to this member, which takes no arguments.
    ui::updatePhoneValidator(m_pArea->currentText(), m_pPhone);
}

// Tests only for an empty number, as the row cannot be edited. It is empty when the account data
// is missing, has no number or has an unlisted area code.
bool CChangeLoginPwdDialog::checkAccount()
{
    if (m_pPhone->text().isEmpty()) {
        showInputTip(m_pPhone, tr("手机号为空"));
        return false;
    }
    return true;
}

// Called by sendReset, which wipes its code and password strings as soon as this returns. Without
// a proxy client nothing is sent.
void CChangeLoginPwdDialog::callReset(const std::string& account, const std::string& code,
                                      const std::string& password, const std::string& companyId)
{
    if (const auto proxy = proxyOf(center())) {
        proxy->FindPassword(account, code, password, companyId);
    }
}

QLineEdit* CChangeLoginPwdDialog::ruleField() const
{
    return confirmationField();
}

// A picked area may need another number rule, so the validator is chosen again. The box's id is
// not compared because the page has just one box. built() matters here: the constructor fills the
// box before m_pPhone exists, and the validator needs that field.
bool CChangeLoginPwdDialog::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (built() && code == MsgBoxItemReleased) {
        updatePhoneValidator();
        return true;
    }
    return CResetLoginPwdPage::handleMsg(code, w, l, text, data);
}

void CChangeLoginPwdDialog::slotShowFindPwdStatus(int nErr, QString /*description*/)
{
    // The authentication client keeps the new password's hash in the login record itself; the
    // dialog tells the user.
    NLOG_INFO << "phone reset answered: " << nErr;
}

// Unlike the phone page, the address field stays enabled: the stored address is only a starting
// value, and with none stored the user types one. No rule is set on the code field either.
CChangeEmailLoginPwdDialog::CChangeEmailLoginPwdDialog(int pageId, QWidget* parent, bussiness::CBussinessCenter* center)
    : CResetLoginPwdPage(pageId, kEmailIds, center, parent)
{
    auto* heading = makeHeading(this);
    heading->setText(tr("邮箱号"));
    auto* row = makeRow(this);
    m_pEmail = new uicore::CLineEdit(static_cast<int>(kEmailId), row);
    m_pEmail->setFixedSize(300, 30);
    m_pEmail->setPlaceholderText(tr("请输入邮箱号"));
    m_pEmail->setStyleSheet(accountFieldStyle());
    followEmptyRule(m_pEmail);
    row->addWidget(m_pEmail, 1);
    if (const auto info = accountInfo(this->center()); info && !info->email().empty()) {
        m_pEmail->setText(QString::fromStdString(info->email()));
    }
    buildPage(heading, row);
}

QString CChangeEmailLoginPwdDialog::getEmail() const
{
    return m_pEmail->text();
}

// The empty case comes first to get a tip of its own, since the format tip would say little about
// a blank field. The format has to be tested because the address can be edited.
bool CChangeEmailLoginPwdDialog::checkAccount()
{
    if (m_pEmail->text().isEmpty()) {
        showInputTip(m_pEmail, tr("邮箱号为空"));
        return false;
    }
    if (!isEmailValid(m_pEmail->text())) {
        showInputTip(m_pEmail, tr("请输入正确的邮箱格式"));
        return false;
    }
    return true;
}

// The counterpart of the phone page's call, with the same arguments but the proxy's e-mail
// request. It too sends nothing without a proxy client.
void CChangeEmailLoginPwdDialog::callReset(const std::string& account, const std::string& code,
                                           const std::string& password, const std::string& companyId)
{
    if (const auto proxy = proxyOf(center())) {
        proxy->FindEmailPassword(account, code, password, companyId);
    }
}

QLineEdit* CChangeEmailLoginPwdDialog::ruleField() const
{
    return passwordField();
}

// This page makes no combo box, so a box message has no work to do here; it is consumed instead of
// going up to the base classes.
bool CChangeEmailLoginPwdDialog::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                           void* data)
{
    if (built() && code == MsgBoxItemReleased) {
        return true;
    }
    return CResetLoginPwdPage::handleMsg(code, w, l, text, data);
}

// Only the result code is logged; the fields and the confirm button are left as they are.
void CChangeEmailLoginPwdDialog::slotShowFindEmailPwdStatus(int nErr, QString /*description*/)
{
    NLOG_INFO << "e-mail reset answered: " << nErr;
}

}  // namespace norva::pylon::ui
