/*
 * Shows the second-factor step of a futures login: where the code goes, a field for it, a button
 * that requests a code and a submit button. Login replies of the futures accounts arrive through a
 * relay and mark that an order-management reply came in; showEvent then reads the current
 * account's stored reply and sets labels, button and message from it. A request goes to the trade
 * client that serves the account and starts a resend countdown on one timer. The typed code is
 * only passed to the owner, which does the verification.
 */
#include "ui/uiDialog/account_login/trade_vertificate_widget.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/account_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::ui {

namespace tg = norva::trade_gateway;

// One set of account numbers for the whole process, created at the first call. It is handed out by
// reference and has no lock, so its users have to stay on one thread.
std::set<std::string>& verificationRequiredAccounts()
{
    static std::set<std::string> s_accounts;
    return s_accounts;
}

namespace {

// The two reply codes for which showEvent changes the contact line.
constexpr int kNeed2Fa = 10003;
constexpr int kNoContact = 10016;

uicore::CLabel* textLabel(QWidget* parent, const char* font)
{
    auto* label = new uicore::CLabel(parent);
    label->setFontKey(font);
    label->setColorKey("clr_default_gray");
    return label;
}

// Returns the record of the current futures account, or null without a data center, an account or
// a record. The store is written in each case, also with null; a non-null result implies a
// non-null store, which showEvent relies on.
std::shared_ptr<datacenter::CAccountInfo> currentFutures(const std::shared_ptr<datacenter::IDataCenter>& center,
                                                         std::shared_ptr<datacenter::CAccountData>* store = nullptr)
{
    const auto account = center ? center->getCurrentFutureAccount() : nullptr;
    if (store != nullptr) {
        *store = account;
    }
    return account ? account->getAccountInfo() : nullptr;
}

}  // namespace

// The order at the end matters: the reply handler and the relay are connected before the accounts
// are subscribed, so no record can arrive without a receiver. The services parameter is moved
// from, so the body reads m_services.
CTradeVertificateWidget::CTradeVertificateWidget(int id, QWidget* parent, CTradeLoginServices services)
    : uicore::CImageWidget(QStringLiteral("img_global_msg_dialog_bgV1"), 30, 40, 40, 45, parent),
      m_pClose(new uicore::CPushButton(QStringLiteral("norva_login_close"), 3, CloseId, this)),
      m_pTitle(textLabel(this, "fnt_16")),
      m_pContact(textLabel(this, "fnt_14")),
      m_pCodeLabel(textLabel(this, "fnt_14")),
      m_pCode(new uicore::CLineEdit(CodeFieldId, "norva_bg_lineedit_input", 14, 16, 14, 16, this)),
      m_pGetCode(new uicore::CPushButton(QStringLiteral("norva_vertificate_code_btn"), 4, GetCodeId, 2, 4, 2, 4, m_pCode)),
      m_pSubmit(new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, SubmitId, 2, 4, 2, 4, this)),
      m_pErrorIcon(new uicore::CLabel(this)),
      m_pMessage(textLabel(this, "fnt_14")),
      m_pTimer(new QTimer(this)),
      m_nId(id),
      m_services(std::move(services)),
      m_pRelay(datacenter::CGuiRecordRelay::create())
{
    setFixedSize(360, 272);
    m_pClose->setFixedSize(30, 30);
    m_pCode->setUnitColorKey(QStringLiteral("clr_default_gray"));
    m_pCode->setUnitFontKey(QStringLiteral("fnt_10"));
    m_pCode->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pCode->setContextMenuPolicy(Qt::NoContextMenu);
    m_pCode->setFixedSize(240, 30);
    m_pGetCode->setFontKey("fnt_12");
    m_pGetCode->setTextColorKey("clr_dialog_ok_btn_color");
    m_pGetCode->setFixedSize(100, 28);
    // The request button sits inside the code field. The stretch pushes it to the right edge with
    // a margin of 1: in a field 240 wide, the button of 100 starts at x 139.
    auto* inField = new QHBoxLayout(m_pCode);
    inField->setContentsMargins(0, 0, 1, 0);
    inField->setSpacing(0);
    inField->addStretch();
    inField->addWidget(m_pGetCode);
    m_pSubmit->setFontKey("fnt_14");
    m_pSubmit->setTextColorKey("clr_dialog_ok_btn_color");
    m_pSubmit->setFixedSize(240, 30);
    // Opened by the textChanged connection below as soon as the field holds text, and closed again
    // when it is cleared.
    m_pSubmit->setEnabled(false);
    static_cast<uicore::CLabel*>(m_pErrorIcon)->setImageKey(QStringLiteral("norva_error_code"));
    m_pErrorIcon->hide();
    m_pTimer->setObjectName(QStringLiteral("CTradeVertificateWidget"));
    m_pTimer->setInterval(1000);

    auto* messageRow = new QHBoxLayout;
    messageRow->setSpacing(4);
    messageRow->addStretch();
    messageRow->addWidget(m_pErrorIcon);
    messageRow->addWidget(m_pMessage);
    messageRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(8);
    layout->addWidget(m_pTitle, 0, Qt::AlignHCenter);
    layout->addSpacing(40);
    layout->addWidget(m_pContact, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(m_pCodeLabel, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(m_pCode, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(m_pSubmit, 0, Qt::AlignHCenter);
    layout->addSpacing(14);
    layout->addLayout(messageRow);
    layout->addStretch();

    connect(m_pTimer, &QTimer::timeout, this, &CTradeVertificateWidget::slotUpdateTime);
    connect(m_pCode, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_pSubmit->setEnabled(!text.isEmpty()); });
    // The request goes out when the button is pressed, not when it is released, and by a direct
    // signal instead of through handleMsg.
    connect(m_pGetCode, &QPushButton::pressed, this, &CTradeVertificateWidget::requestVerificationCode);
    // The direct connection runs the handler in the emitting thread before the emit returns. It
    // therefore only sets a flag and touches no widget; showEvent takes the flag later.
    connect(this, &CTradeVertificateWidget::sigUsrLoginRsp, this,
            [this](std::shared_ptr<google::protobuf::Message> message) {
                const auto reply = std::dynamic_pointer_cast<tg::UsrLoginRsp>(message);
                if (reply && reply->is_oms_account()) {
                    m_bOmsReply = true;
                }
            },
            Qt::DirectConnection);
    connect(m_pRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this, &CTradeVertificateWidget::sigUsrLoginRsp);

    // The futures accounts are listed once, at construction. Stores without a record are skipped
    // because the account number is the key of the subscription.
    std::vector<datacenter::AccountPtr> futures;
    if (m_services.dataCenter) {
        m_services.dataCenter->getAccountsByMarket("FUTURES", futures);
    }
    for (const auto& store : futures) {
        const auto info = store ? store->getAccountInfo() : nullptr;
        if (info) {
            m_subscriptions[info->tradeaccountnumber()] = store->subscribe(
                datacenter::recordTypeId<tg::UsrLoginRsp>(), std::string(), datacenter::CGuiRecordRelay::callbackFor(m_pRelay));
        }
    }
    retranslateUi();
}

CTradeVertificateWidget::~CTradeVertificateWidget()
{
    // Drops the subscriptions first, while the relay and the other members still exist.
    m_subscriptions.clear();
}

// Acts on the futures account that is current at the time of the call, so it has to run before the
// current account changes. Marking twice or clearing an unmarked account changes nothing, and with
// no current account the call does nothing. A null dataCenter means the process-wide one.
void CTradeVertificateWidget::markVerificationRequired(bool required,
                                                       const std::shared_ptr<datacenter::IDataCenter>& dataCenter)
{
    const auto center = dataCenter ? dataCenter : CTradeLoginServices::fromCenter().dataCenter;
    const auto info = currentFutures(center);
    if (!info) {
        return;
    }
    if (required) {
        verificationRequiredAccounts().insert(info->tradeaccountnumber());
    } else {
        verificationRequiredAccounts().erase(info->tradeaccountnumber());
    }
}

void CTradeVertificateWidget::setCodeBackground(const char* key)
{
    m_pCode->setBgImage(key, 14, 16, 14, 16);
}

// Sets text, icon, text color and field image together so that they agree. Without an error the
// image depends on the focus, since a focused field would otherwise lose its pressed look. After
// an error, the next focus change repaints the field while the red text and the icon stay.
void CTradeVertificateWidget::setErrorTip(const QString& text, bool error)
{
    // A gateway's text: shown as plain text.
    m_pMessage->setText(text);
    m_pErrorIcon->setVisible(error);
    auto* message = static_cast<uicore::CLabel*>(m_pMessage);
    if (error) {
        message->setColorKey("clr_rise");
        setCodeBackground("norva_bg_login_input_red");
    } else {
        message->setColorKey("clr_default_gray");
        setCodeBackground(m_pCode->hasFocus() ? "norva_bg_lineedit_input_press" : "norva_bg_lineedit_input");
    }
}

void CTradeVertificateWidget::clearCode()
{
    m_pCode->clear();
}

bool CTradeVertificateWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                        void* data)
{
    namespace msg = uicore::msg;
    if (code == msg::MsgCommand && w == CloseId) {
        deliverMsg(msg::MsgFormClose, static_cast<std::uint32_t>(m_nId), 0, QString(), nullptr);
        return true;
    }
    if (code == msg::MsgCommand && w == SubmitId) {
        // No request is sent from here: the owner gets the code without surrounding blanks,
        // together with the form's id.
        deliverMsg(msg::MsgTradeVerification, static_cast<std::uint32_t>(m_nId), 0, m_pCode->text().trimmed(), nullptr);
        return true;
    }
    if ((code == msg::MsgLineFocusIn || code == msg::MsgLineFocusOut) && w == CodeFieldId) {
        setCodeBackground(code == msg::MsgLineFocusIn ? "norva_bg_lineedit_input_press" : "norva_bg_lineedit_input");
    }
    return uicore::CImageWidget::handleMsg(code, w, l, text, data);
}

// Clears the old message and code, then fills the dialog from the login reply stored for the
// current futures account. Without a record or a stored reply the labels keep their earlier texts.
void CTradeVertificateWidget::showEvent(QShowEvent* event)
{
    uicore::CImageWidget::showEvent(event);
    setErrorTip(QString(), false);
    clearCode();
    std::shared_ptr<datacenter::CAccountData> store;
    const auto info = currentFutures(m_services.dataCenter, &store);
    if (!info) {
        return;
    }
    // The reply is stored under the account number as its key, in the account's own store.
    const auto reply = store->getDataAs<tg::UsrLoginRsp>(datacenter::recordTypeId<tg::UsrLoginRsp>(),
                                                         info->tradeaccountnumber());
    if (!reply) {
        return;
    }
    if (info->future().is_oms_account()) {
        m_pContact->hide();
        m_pGetCode->setEnabled(true);
        // Reads and resets the flag in one step, so one reply starts at most one countdown;
        // showing the dialog again without a new reply leaves the timer alone. The handler may run
        // on another thread, hence the exchange.
        const bool omsReply = m_bOmsReply.exchange(false);
        switch (reply->token_type()) {
        case norva::trade::common::TOKEN_TYPE_SMS:
        case norva::trade::common::TOKEN_TYPE_EMAIL:
            m_pCodeLabel->setText(reply->token_type() == norva::trade::common::TOKEN_TYPE_SMS ? tr("短信验证码") : tr("邮箱验证码"));
            // A fresh reply puts the button into its resend wait without a press; the first tick,
            // one second later, disables it and shows the seconds.
            if (omsReply) {
                m_pTimer->start(1000);
            }
            break;
        case norva::trade::common::TOKEN_TYPE_NO:
            m_pCodeLabel->setText(tr("不要验证"));
            m_pGetCode->setEnabled(false);
            break;
        default:
            break;
        }
    } else {
        m_pContact->show();
        // The size test has to come before contact(0), which needs at least one entry. The contact
        // is kept in m_strContact because requestVerificationCode sends it back with the request.
        if (reply->ret().code() == kNeed2Fa && reply->contact_size() > 0) {
            m_strContact = reply->contact(0);
            const QString contact = QString::fromStdString(m_strContact);
            // Any one of the four characters marks an address; the label is all it decides.
            const bool email = contact.contains(QRegularExpression(QStringLiteral("[.com]")));
            m_pContact->setText((email ? tr("当前邮箱 %1") : tr("当前手机号 %1")).arg(contact));
            m_pCodeLabel->setText(email ? tr("邮箱验证码") : tr("短信验证码"));
        } else if (reply->ret().code() == kNoContact) {
            m_pContact->setText(tr("柜台未配置可用联系方式"));
        } else {
            // Other codes bring no contact to show, so the last one remembered is shown, or
            // nothing if there was none.
            m_pContact->setText(QString::fromStdString(m_strContact));
        }
    }
    // Runs for both kinds of account. The reply's text is shown as a gray notice without icon or
    // red field, since the user has not entered anything yet.
    setErrorTip(tradehelper::getTradeErrorText(false, reply->ret().code(), QString::fromStdString(reply->ret().msg())),
                false);
}

// Disables the button before anything is sent, so a second press cannot send a second request.
// Accounts flagged is_connect_gts go to the order-management client; the others, and the case
// without a record, go to zhongTai.
void CTradeVertificateWidget::requestVerificationCode()
{
    m_pGetCode->setEnabled(false);
    m_pGetCode->setText(tr("验证码发送中"));
    m_pGetCode->setTextColorKey("clr_default_gray");
    const auto info = currentFutures(m_services.dataCenter);
    if (info && info->future().is_connect_gts()) {
        if (m_services.oms) {
            m_services.oms->DoVertifiCateReq(m_strContact);
        }
    } else if (m_services.zhongTai) {
        m_services.zhongTai->DoVertifiCateReq(m_strContact);
    }
    // The countdown starts without waiting for an answer, and the "sending" text stays until the
    // first tick. m_nSeconds is not set here: it relies on slotUpdateTime having refilled it at
    // the end of the previous run.
    m_pTimer->start(1000);
}

// Touches only the button. The timer has to be stopped before, as slotUpdateTime does, or the next
// tick would disable the button again.
void CTradeVertificateWidget::setGetCodeReady()
{
    m_pGetCode->setText(tr("获取验证码"));
    m_pGetCode->setEnabled(true);
    m_pGetCode->setTextColorKey("clr_dialog_ok_btn_color");
}

void CTradeVertificateWidget::slotUpdateTime()
{
    // Zero is shown for one tick before the button returns: with 2 left, the ticks show 1, then 0,
    // and the third stops the timer.
    if (m_nSeconds != 0) {
        --m_nSeconds;
        m_pGetCode->setText(tr("%1秒后重新发送").arg(m_nSeconds));
        m_pGetCode->setTextColorKey("clr_default_gray");
        m_pGetCode->setEnabled(false);
        return;
    }
    m_pTimer->stop();
    setGetCodeReady();
    // Refilled at the end, so the next start of the timer counts from the full value.
    m_nSeconds = kResendSeconds;
}

void CTradeVertificateWidget::retranslateUi()
{
    m_pTitle->setText(tr("二次认证"));
    // This text and the code label's are only defaults; showEvent replaces them according to the
    // reply.
    m_pContact->setText(tr("当前手机号               "));
    m_pCodeLabel->setText(tr("短信验证码"));
    // While the countdown runs, the text is left to the next tick, which writes it in the new
    // language within a second.
    if (!m_pTimer->isActive()) {
        m_pGetCode->setText(tr("获取验证码"));
    }
    m_pSubmit->setText(tr("提交"));
}

void CTradeVertificateWidget::resizeEvent(QResizeEvent* event)
{
    // With the fixed width of 360 the button lands at x 360 - 30 - 8 = 322.
    m_pClose->move(width() - m_pClose->width() - 8, 6);
    m_pClose->raise();
    uicore::CImageWidget::resizeEvent(event);
}

}  // namespace norva::pylon::ui
