/*
 * Runs a trade-password reset from confirmation to result. OK reaches handleMsg, which lets
 * sendRequest build the message for the account's market and hand it to one of two trade clients.
 * Their answers come back through signals connected in the constructor. The pending flag and the
 * pending account link the two halves: sendRequest sets both, and the slots use them to drop
 * answers this dialog did not ask for. The account and its market must be set before OK is
 * pressed, because sendRequest reads them at that moment.
 */
#include "ui/uiDialog/account_login/forget_psw_stocks.h"

#include <QVBoxLayout>

#include "ayers_data.pb.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "mt5_msg.pb.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::ui {

namespace {

// Null when there is no data center, no user data or no account info, so callers test the result
// before they read an e-mail or a mobile number from it.
std::shared_ptr<datacenter::CUserConfigInfo> userRecord(const CTradeLoginServices& services)
{
    const auto user = services.dataCenter ? services.dataCenter->getUserData(std::string()) : nullptr;
    return user ? user->getAccountInfo() : nullptr;
}

}  // namespace

// The services are moved into m_services, so the body must use the member: the parameter has been
// emptied by then.
CForgetPswStocks::CForgetPswStocks(QWidget* parent, CTradeLoginServices services)
    : uicore::CCommonDialog(parent),
      m_services(std::move(services)),
      m_pMessage(new uicore::CLabel(this)),
      m_pEmail(new uicore::CSimpleTextWidget(QString(), this)),
      m_pOk(new uicore::CPushButton(QStringLiteral("bg_button_blue"), 4, OkId, 2, 4, 2, 4, this)),
      m_pCancel(new uicore::CPushButton(QStringLiteral("bg_button_white"), 3, CancelId, 2, 4, 2, 4, this))
{
    setFixedSize(300, 192);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    m_pMessage->setColorKey("clr_default");
    m_pMessage->setFontKey("fnt_14");
    m_pMessage->setFixedSize(260, 40);
    m_pMessage->setWordWrap(true);
    m_pMessage->setMargin(0);
    // Without a user record m_strEmail stays empty and the e-mail line is blank; the dialog can
    // still be built and shown.
    if (const auto record = userRecord(m_services)) {
        m_strEmail = QString::fromStdString(record->email());
    }
    m_pEmail->setText(m_strEmail);
    m_pEmail->setColorKey(QStringLiteral("clr_default"));
    m_pEmail->setFontKey(QStringLiteral("fnt_14"));

    auto* text = new QVBoxLayout;
    text->setSpacing(0);
    text->addWidget(m_pMessage);
    text->addWidget(m_pEmail);

    m_pOk->setFixedSize(80, 30);
    m_pOk->setTextColorKey("clr_dialog_ok_btn_color");
    m_pOk->setFontKey("fnt_14");
    m_pCancel->setFixedSize(80, 30);
    m_pCancel->setTextColorKey("clr_default");
    m_pCancel->setFontKey("fnt_14");
    auto* buttons = new uicore::CWidgetList(1, this);
    buttons->setSpacing(20);
    buttons->setMargins(0, 18, 40, 0);
    buttons->addStretch(1);
    buttons->addWidget(m_pOk, 1, true);
    buttons->addWidget(m_pCancel, 1, true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 57, 20, 20);
    layout->addLayout(text);
    layout->addWidget(buttons);

    // The clients answer on their own threads: queued here.
    if (m_services.zhongTai) {
        // Either client may be absent, so each is tested on its own. When both exist, both are
        // connected to the same slots whatever the market, and the slots sort the answers by the
        // pending flag and account.
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigResetPwdRsp, this,
                &CForgetPswStocks::slotDealResetPwdRsp);
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigResetPwdAccountErrorRsp, this,
                &CForgetPswStocks::slotDealResetPwdAccountErrRsp);
    }
    if (m_services.oms) {
        connect(m_services.oms.get(), &oms::COmsTrdClient::sigResetPwdRsp, this,
                &CForgetPswStocks::slotDealResetPwdRsp);
        connect(m_services.oms.get(), &oms::COmsTrdClient::sigResetPwdAccountErrorRsp, this,
                &CForgetPswStocks::slotDealResetPwdAccountErrRsp);
    }
    retranslateUi();
}

void CForgetPswStocks::retranslateUi()
{
    setTitle(tr("提示"));
    m_pMessage->setText(tr("请确认是否需要重置密码？重置后的新密码将发送至您的登记邮箱："));
    m_pOk->setText(tr("确定"));
    m_pCancel->setText(tr("取消"));
}

// OK sends the request first, then goes on to the base dialog like other messages, and the base's
// return value is passed back. The reset does not change how the dialog itself reacts to its
// buttons.
bool CForgetPswStocks::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand && w == OkId) {
        sendRequest();
    }
    return uicore::CCommonDialog::handleMsg(code, w, l, text, data);
}

// Chooses message and client by market. FOREX sends an mt5 request through zhongTai, FUTURES goes
// to oms or zhongTai by the account's own flag, and other values, the empty one included, are
// securities resets through zhongTai. With no suitable client it logs a warning, clears the
// pending flag and sends nothing.
void CForgetPswStocks::sendRequest()
{
    // Blanks around the number are cut once here, and the same string is both sent and remembered.
    // " 123 " goes out as "123", and an answer naming "123" then matches.
    const std::string account = m_strAccount.trimmed().toStdString();
    // Set before the request leaves, so an answer finds both the flag and the account in place.
    // The branches that find no client take the flag back; otherwise the form would go on waiting
    // for an answer to a request that was not sent.
    m_bPending = true;
    m_strPendingAccount = account;
    if (m_strMarket == "FOREX") {
        if (!m_services.zhongTai) {
            NLOG_WARN << " no trade client for the reset of " << account;
            m_bPending = false;
            return;
        }
        auto request = std::make_shared<mt5::ResetPasswordReq>();
        request->set_client_acc_code(account);
        request->set_password_type(mt5::USER_PASS_MAIN);
        m_services.zhongTai->DoResetPsw(request, false);
        return;
    }
    const auto record = userRecord(m_services);
    // An empty e-mail is sent when there is no user record; the request is not held back for that.
    const std::string email = record ? record->email() : std::string();
    if (m_strMarket == "FUTURES") {
        // The reset account's own flag: the login form has made it the current futures account,
        // but a reset opened elsewhere must not go over another account's link.
        auto info = accountInfoOf(m_services, m_strAccount);
        // Used only when the account has no record of its own: the current futures account then
        // decides the link. The request still carries the number that was asked for.
        if (!info && m_services.dataCenter) {
            const auto current = m_services.dataCenter->getCurrentFutureAccount();
            info = current ? current->getAccountInfo() : nullptr;
        }
        // A missing record, or one without futures data, counts as not connected over oms and so
        // leads to zhongTai.
        const bool overOms = info && info->has_future() && info->future().is_connect_gts();
        // The futures carrier's reset message has the securities one's first two fields.
        auto request = std::make_shared<norva::trade_gateway::ResetPassWordReq>();
        request->set_account(account);
        request->set_email(email);
        // The link that the flag names is the only one tried. If its client is missing, the
        // request is not diverted to the other one: the last branch logs and ends the wait.
        if (overOms && m_services.oms) {
            m_services.oms->DoResetFuturePwd(request);
        } else if (!overOms && m_services.zhongTai) {
            m_services.zhongTai->DoResetFuturePwd(request);
        } else {
            NLOG_WARN << " no trade client for the reset of " << account;
            m_bPending = false;
        }
        return;
    }
    // The order-management link carries futures carriers only: a securities reset is socket.io's.
    if (!m_services.zhongTai) {
        NLOG_WARN << " no trade client for the reset of " << account;
        m_bPending = false;
        return;
    }
    auto request = std::make_shared<norva::ayers_gateway::ResetPasswordReq>();
    request->set_client_acc_code(account);
    request->set_email(email);
    request->set_mobile(record ? record->mobile() : std::string());
    m_services.zhongTai->DoResetPwdReq(request);
}

// Takes answers from both clients. The market decides which message type is expected: mt5 for
// FOREX, the ayers_gateway one for futures and securities.
void CForgetPswStocks::slotDealResetPwdRsp(std::shared_ptr<google::protobuf::Message> messagePtr)
{
    if (!m_bPending) {
        return;
    }
    if (m_strMarket == "FOREX") {
        m_bPending = false;
        // The cast gives null for a null pointer or another message type; the wait then ends
        // without a message box.
        const auto reply = std::dynamic_pointer_cast<mt5::ResetPasswordRsp>(messagePtr);
        if (!reply) {
            return;
        }
        NLOG_DEBUG << " RESET_PWD_RSP " << utils::messageToSingleLine(*reply);
        const bool ours = reply->client_acc_code() == m_strPendingAccount;
        uicore::CMessageBox::warning(this, QString(), tr("提示"),
                                     ours ? tr("密码已重置成功，请注意查收邮件") : tr("密码重置失败"),
                                     uicore::CMessageBox::Ok);
        return;
    }
    const auto reply = std::dynamic_pointer_cast<norva::ayers_gateway::ResetPasswordRsp>(messagePtr);
    if (!reply) {
        m_bPending = false;
        return;
    }
    NLOG_DEBUG << " RESET_PWD_RSP " << utils::messageToSingleLine(*reply);
    if (reply->client_acc_code() != m_strPendingAccount) {
        // Another account's answer: this reset's is still to come.
        return;
    }
    // Cleared before the box is shown: should a further answer be delivered while it is up, the
    // test at the top drops it.
    m_bPending = false;
    // Code 0 is success and shows the dialog's own text. With another code, the message from the
    // answer is shown as it came.
    const QString text = reply->ret().code() != 0 ? QString::fromStdString(reply->ret().msg())
                                                  : tr("密码已重置成功，请注意查收邮件");
    uicore::CMessageBox::question(this, QString(), tr("提示"), text, uicore::CMessageBox::Ok, uicore::CMessageBox::Ok);
}

// Checks only that a reset is pending, not whose it is, and shows the description unchanged.
// slotDealResetPwdAccountErrRsp compares the account first and then ends here.
void CForgetPswStocks::slotDealResetPwdErrRsp(QString description)
{
    if (!m_bPending) {
        return;
    }
    m_bPending = false;
    uicore::CMessageBox::warning(this, QString(), tr("提示"), description, uicore::CMessageBox::Ok);
}

void CForgetPswStocks::slotDealResetPwdAccountErrRsp(QString account, QString description)
{
    // Another form's reset failed, or one whose account the answer could not name.
    if (!m_bPending || account.toStdString() != m_strPendingAccount) {
        return;
    }
    slotDealResetPwdErrRsp(std::move(description));
}

}  // namespace norva::pylon::ui
