/*
 * Lets a user set a first login password, and builds the page that reports a finished reset. Edits
 * reach handleMsg(), which keeps three flags (texts equal, password entered, confirmation entered)
 * and enables OK from the last two. OK leads to submit(), which shows a tip for the first check
 * that fails, or hands the password to the proxy client and closes with 1; close and skip end with
 * 0. The page does not wait for the outcome, so a failure has to come back through
 * showSetPasswordError().
 */
#include "ui/uiDialog/login_new/change_password_widget.h"

#include <QApplication>
#include <QRegExpValidator>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "common/utils/secret_text.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "ui/uiDialog/login_new/login_ids.h"
#include "ui/uiDialog/login_new/login_page_base.h"
#include "ui/uiDialog/login_new/login_rules.h"
#include "ui/uiDialog/login_new/password_line_edit.h"

namespace norva::pylon::ui {

namespace {

using namespace uicore::msg;

constexpr std::uint32_t kPasswordId = 49;
constexpr std::uint32_t kConfirmId = 50;
constexpr std::uint32_t kMessageId = 51;
constexpr std::uint32_t kOkId = 116;
constexpr std::uint32_t kSkipId = 122;

// Escapes first and wraps second, so the result is finished markup that writePhoneHint() can join
// as it is; escaping it once more would show the tags as text.
QString hintPart(const QString& text)
{
    return QStringLiteral("<font color = \"#DDDDDD\">%1</font>").arg(text.toHtmlEscaped());
}

// Limits typing to at most 16 ASCII letters and digits, for both password fields. The rest of the
// password rule is not enforced here: submit() judges it with checkPasswordRule().
void applyPasswordRules(uicore::CLineEdit* field)
{
    field->setFont(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_12")));
    field->setTextColorKey(QStringLiteral("clr_text"));
    field->setStyleSheet(QStringLiteral(
        "QLineEdit{background:transparent;padding:0px;font-weight:lighter;border:1px solid #435365;"
        "color:rgb(255,255,255);}QLineEdit[text=\"\"]{color:#FFFFFF;}"
        "QLineEdit:focus{border:1px solid rgb(55,115,225);}"));
    field->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9A-Za-z]+$")), field));
    field->setMaxLength(16);
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    field->setFixedHeight(35);
    // Qt does not re-evaluate a property selector such as [text=""] when the property changes, so
    // the style has to be applied again after each edit.
    QObject::connect(field, &QLineEdit::textChanged, field, [field] { repolish(field); });
}

}  // namespace

CChangePassWordWidget::CChangePassWordWidget(int ownerId, QWidget* parent, bussiness::CBussinessCenter* center)
    : uicore::CCommonDialog(parent),
      m_pCenter(center != nullptr ? center : bussiness::CBussinessCenter::getInstance()),
      m_nOwnerId(ownerId)
{
    // Must run before writePhoneHint(), which appends to the text box created here.
    buildUi();
    writePhoneHint();
}

void CChangePassWordWidget::buildUi()
{
    setFixedSize(360, 335);
    setTitle(tr("设置密码"));
    const QFont font12 = uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_12"));

    m_pMessage = new uicore::CLineEdit(kMessageId, this);
    m_pMessage->setObjectName(QStringLiteral("login_message"));
    m_pMessage->setFixedSize(320, 30);
    m_pMessage->setFocusPolicy(Qt::NoFocus);
    m_pMessage->setReadOnly(true);
    m_pMessage->move(50, 15);
    m_pMessage->setStyleSheet(
        QStringLiteral("QLineEdit{background:transparent;padding:0px;border:none;line-height:30px;}"));
    m_pMessage->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_pMessage->setFont(font12);
    m_pMessage->setTextColorKey(QStringLiteral("clr_rise"));
    m_pMessage->hide();

    m_pPhoneHint = new QTextEdit(this);
    m_pPhoneHint->setFixedHeight(50);
    m_pPhoneHint->setReadOnly(true);
    m_pPhoneHint->setFocusPolicy(Qt::NoFocus);
    m_pPhoneHint->setStyleSheet(QStringLiteral("QTextEdit{background:transparent;padding:0px;border:none;}"));
    m_pPhoneHint->setFont(font12);

    m_pPassword = new CPassword_LineEdit(static_cast<int>(kPasswordId), this);
    m_pPassword->setPlaceholderText(tr("密码长度8-16位，大写字母、小写字母和数字组合"));
    applyPasswordRules(m_pPassword);
    m_pConfirm = new uicore::CLineEdit(static_cast<int>(kConfirmId), this);
    m_pConfirm->setPlaceholderText(tr("请再次输入密码"));
    m_pConfirm->setEchoMode(QLineEdit::Password);
    applyPasswordRules(m_pConfirm);
    // The eye shows both fields or neither.
    connect(m_pPassword, &CPassword_LineEdit::sigEyeBtnClicked, m_pConfirm,
            [this](bool shown) { m_pConfirm->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password); });

    m_pOk = makeLoginButton(static_cast<int>(kOkId), 30, "fnt_12", this);
    m_pOk->setText(tr("确定"));
    // Both fields start empty; handleMsg() enables the button once each of them holds text.
    m_pOk->setEnabled(false);

    auto* links = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    links->setMargins(50, 0, 0, 0);
    links->setSpacing(0);
    m_pSkip = new uicore::CLabel(static_cast<int>(kSkipId), links);
    m_pSkip->setText(tr("先不设置密码"));
    m_pSkip->setClickable(true);
    QPalette palette = m_pSkip->palette();
    // All three groups get the colour, otherwise the link would change its look when the window
    // loses focus or the label is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, QColor(35, 141, 252));
    }
    m_pSkip->setPalette(palette);
    m_pSkip->setFixedSize(120, 20);
    m_pSkip->setFocusPolicy(Qt::NoFocus);
    m_pSkip->setFont(font12);
    links->addWidget(m_pSkip, 1);

    auto* layout = new QVBoxLayout(this);
    // The top margin of 60 keeps the layout clear of the message line, which is no layout item: it
    // is placed by hand at 15 and is 30 high, so it ends at 45.
    layout->setContentsMargins(30, 60, 30, 0);
    layout->setSpacing(15);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_pPhoneHint, m_pPassword, m_pConfirm, m_pOk, links}) {
        layout->addWidget(widget, 3);
    }
    m_pMessage->raise();
}

// Both parts go into one arg() call, which fills the places in a single pass, so a percent sign in
// the number is not taken for a place. left() and right() accept short text: an empty number gives
// "****".
QString CChangePassWordWidget::maskMobile(const QString& mobile)
{
    return QStringLiteral("%1****%2").arg(mobile.left(3), mobile.right(4));
}

// Walks from the center to the account and stops at the first null; the number is then empty and
// the hint is still written, with "****" in its place. append() adds a paragraph, so a second call
// would show the hint twice.
void CChangePassWordWidget::writePhoneHint()
{
    const auto data = m_pCenter != nullptr ? m_pCenter->getDataCenter() : nullptr;
    const auto user = data ? data->getUserData("") : nullptr;
    const auto info = user ? user->getAccountInfo() : nullptr;
    const QString mobile = info ? QString::fromStdString(info->mobile()) : QString();
    // The number comes from the server: escaped, so markup in it stays text.
    m_pPhoneHint->append(QStringLiteral("<p>%1%2%3</p>")
                             .arg(hintPart(tr("您的账号已绑定手机")), hintPart(maskMobile(mobile)),
                                  hintPart(tr(",设置密码后,您可以通过该手机号和密码进行登录"))));
}

void CChangePassWordWidget::setMessageVisible(bool visible)
{
    m_pMessage->setVisible(visible);
}

void CChangePassWordWidget::setMessage(const QString& message)
{
    m_pMessage->setText(message);
    // setText() leaves the cursor at the end, which scrolls a long text to its tail; position 0
    // shows its beginning.
    m_pMessage->setCursorPosition(0);
}

void CChangePassWordWidget::showSetPasswordError(const QString& text)
{
    setMessage(text);
    setMessageVisible(true);
}

// The checks run from missing input to the password rule, and the first that fails shows its tip
// and leaves the page open. The rule is tested on the confirmation field alone, which is enough
// because m_bEqual has already been found true by then.
void CChangePassWordWidget::submit()
{
    if (m_pPassword->text().isEmpty()) {
        showInputTip(m_pPassword, tr("请输入密码"));
    } else if (m_pConfirm->text().isEmpty()) {
        showInputTip(m_pConfirm, tr("请再次输入密码"));
    } else if (!m_bEqual) {
        showInputTip(m_pConfirm, tr("密码不一致"));
    } else if (!checkPasswordRule(m_pConfirm)) {
        showInputTip(m_pConfirm, tr("密码长度8-16位，大写字母、小写字母和数字组合"));
    } else {
        if (const auto proxy = m_pCenter != nullptr ? m_pCenter->getProxyClient() : nullptr) {
            // A named string rather than a temporary, so that there is still a buffer to wipe
            // after the call.
            std::string secret = m_pPassword->text().toStdString();
            proxy->InitPassword(secret);
            utils::CSecretText::wipe(secret);
        }
        // 1 means submitted, not accepted: nothing here looks at what the server makes of the
        // password.
        done(1);
    }
}

bool CChangePassWordWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == MsgLineTextChanged && (w == kPasswordId || w == kConfirmId)) {
        // Compared on a change of either field, since each edit can make or break the match. Two
        // empty fields count as equal, which is why submit() tests for empty text before it looks
        // at this flag.
        m_bEqual = m_pPassword->text() == m_pConfirm->text();
        if (w == kPasswordId) {
            m_bPasswordEntered = !m_pPassword->text().isEmpty();
        } else {
            m_bConfirmEntered = !m_pConfirm->text().isEmpty();
        }
        // Equality is left out on purpose of the enabling: with "Abcdefg1" and "Abc" the button is
        // enabled, and submit() then answers with the mismatch tip.
        m_pOk->setEnabled(m_bPasswordEntered && m_bConfirmEntered);
        return true;
    }
    if (code == MsgCommand && w == kOkId) {
        submit();
        return true;
    }
    if (code == MsgCommand && w == CmdClose) {
        done(0);
        return true;
    }
    // Ends with 0 like the close command, but the click still goes on to the base class.
    if (code == MsgLabelClicked && w == kSkipId) {
        done(0);
    }
    return uicore::CCommonDialog::handleMsg(code, w, l, text, data);
}

CChangePwdSuccessWidget::CChangePwdSuccessWidget(int pageId, QWidget* parent)
    : uicore::CBaseWidget(parent), m_nPageId(pageId)
{
    using uicore::CWidgetList;
    auto* column = new CWidgetList(CWidgetList::Vertical, this);
    column->setFixedHeight(360);
    column->setMargins(15, 0, 15, 0);
    column->setSpacing(20);
    setContentWidget(column, true);

    m_pTitle = new uicore::CLabel(65, column);
    m_pTitle->setClickable(false);
    m_pTitle->setFixedSize(70, 20);
    m_pTitle->setFontKey("fnt_14");
    m_pTitle->setAlignment(Qt::AlignCenter);
    m_pTitle->setColorKey("clr_text_title_login");

    auto* lines = new CWidgetList(CWidgetList::Vertical, column);
    lines->setFixedHeight(45);
    lines->setMargins(0, 15, 0, 0);
    lines->setSpacing(0);
    m_pFirstLine = new uicore::CLabel(66, lines);
    m_pSecondLine = new uicore::CLabel(67, lines);
    for (uicore::CLabel* label : {m_pFirstLine, m_pSecondLine}) {
        label->setFixedHeight(15);
        label->setClickable(false);
        label->setFontKey("fnt_12");
        label->setAlignment(Qt::AlignCenter);
        label->setColorKey("clr_text_info_login");
        lines->addWidget(label, 3);
    }

    // The button carries the back-to-login id itself, so this page needs no message handler of its
    // own.
    m_pButton = new uicore::CPushButton(QStringLiteral("bg_button_blue"), 4, login::IdBackToLogin, 2, 4, 2, 4, column);
    m_pButton->setFixedHeight(30);
    m_pButton->setFontKey("fnt_12");
    m_pButton->setTextColorKey("clr_dialog_ok_btn_color");

    column->addWidget(m_pTitle, 1);
    column->addWidget(lines, 3);
    column->addWidget(m_pButton, 3);
    column->addStretch(1);
    // Comes last because it writes to the labels and the button, which must exist by then.
    retranslateUi();
}

void CChangePwdSuccessWidget::retranslateUi()
{
    m_pTitle->setText(tr("修改成功"));
    m_pFirstLine->setText(tr("您已经成功重置了密码,"));
    m_pSecondLine->setText(tr("请重新登录!"));
    m_pButton->setText(tr("去登录"));
}

}  // namespace norva::pylon::ui
