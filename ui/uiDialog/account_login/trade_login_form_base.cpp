/*
 * Runs the common part of logging a trade account in: handleMsg takes the clicks and the Return
 * key, checks the password, hands it with the account to startTradeLogin and tells the owner.
 * refreshAccountState sets the password field and the tip from the account's record whenever the
 * form is shown. The reset link goes through resetRoute to one of two dialogs, and a confirmed
 * stocks reset starts a countdown driven by one timer and m_nSeconds. A reset reply from either
 * trade client can end that countdown early.
 */
#include "ui/uiDialog/account_login/trade_login_form_base.h"

#include <QResizeEvent>
#include <QTimer>
#include <QToolTip>

#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/i_data_center.h"
#include "ui/uiDialog/account_login/forget_psw_future.h"
#include "ui/uiDialog/account_login/forget_psw_stocks.h"

namespace norva::pylon::ui {

namespace {
// A form of this kind counts as forex whatever the account's record says: its login button starts
// enabled and refreshAccountState leaves the button alone.
constexpr int kForexKind = 2;
}

// Builds the controls and connections but sets no texts and reads no account, because
// getCurrentAccount, currentAccountTypeKey and heightForTip are pure virtual and must not be
// called before the derived object exists. The texts come from retranslateUi, which has to be
// called afterwards. The services parameter is moved from in the initializer list, so the body
// uses m_services.
CTradeLoginFormBase::CTradeLoginFormBase(int id, int marketKind, CTradeLoginServices services, QWidget* parent)
    : uicore::CImageWidget(QStringLiteral("norva_bg_popup"), 10, 20, 10, 12, parent),
      m_nMarketKind(marketKind),
      m_nId(id),
      m_services(std::move(services)),
      m_pTip(new uicore::CLabel(this)),
      m_pPassword(new uicore::CLineEdit(PasswordId, "norva_bg_lineedit_input", 14, 16, 14, 16, this)),
      m_pLogin(new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, LoginId, 2, 4, 2, 4, this)),
      m_pResetLink(new uicore::CPushButton(QString(), 1, ResetLinkId, this)),
      m_pClose(new uicore::CPushButton(QStringLiteral("norva_login_close"), 3, CloseId, this)),
      m_pTimer(new QTimer(this))
{
    // m_pTip is declared as a QLabel but was created as a CLabel just above, so the downcast
    // holds; only the CLabel type offers the font and color keys.
    auto* tip = static_cast<uicore::CLabel*>(m_pTip);
    tip->setFontKey("fnt_12");
    tip->setColorKey("clr_default");
    m_pTip->setAlignment(Qt::AlignCenter);
    m_pTip->setWordWrap(true);

    m_pPassword->setFixedHeight(30);
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pPassword->setContextMenuPolicy(Qt::NoContextMenu);
    m_pPassword->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pPassword->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_pLogin->setFontKey("fnt_12");
    m_pLogin->setTextColorKey("clr_dialog_ok_btn_color");
    m_pLogin->setFixedSize(270, 30);
    // The other kinds start disabled and become clickable through the text-changed branch of
    // handleMsg once a password is typed.
    m_pLogin->setEnabled(m_nMarketKind == kForexKind);

    m_pResetLink->setFontKey("fnt_12");
    m_pResetLink->setTextColorKeys("clr_text_press_color", "clr_text_hover_color", "clr_text_press_color",
                                   "clr_text_disable_color");
    m_pResetLink->setCursor(Qt::PointingHandCursor);

    m_pClose->setFixedSize(30, 30);
    m_pClose->hide();

    m_pTimer->setInterval(1000);
    connect(m_pTimer, &QTimer::timeout, this, &CTradeLoginFormBase::slotTimeOut);
    if (m_services.zhongTai) {
        // Emitted on the client's thread: queued here.
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigResetPwdRsp, this,
                [this](norva::pylon::data::IMessagePtr) { slotDealResetPwdRsp(); });
        // The error reply is matched by account number, so a failed reset of another account does
        // not lift this form's lock. The reply connected above is taken without such a test.
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigResetPwdAccountErrorRsp, this,
                [this](QString account, QString) {
                    if (account == getCurrentAccount().trimmed()) {
                        slotDealResetPwdRsp();
                    }
                });
    }
    if (m_services.oms) {
        // A futures reset of an account on the order-management link is answered there.
        connect(m_services.oms.get(), &oms::COmsTrdClient::sigResetPwdRsp, this,
                [this](norva::pylon::data::IMessagePtr) { slotDealResetPwdRsp(); });
        connect(m_services.oms.get(), &oms::COmsTrdClient::sigResetPwdAccountErrorRsp, this,
                [this](QString account, QString) {
                    if (account == getCurrentAccount().trimmed()) {
                        slotDealResetPwdRsp();
                    }
                });
    }
}

CTradeLoginFormBase::~CTradeLoginFormBase()
{
    m_pTimer->stop();
}

void CTradeLoginFormBase::setCloseButtonVisible(bool visible)
{
    m_pClose->setVisible(visible);
    m_pClose->raise();
}

QString CTradeLoginFormBase::linkText() const
{
    return m_bLinkMode ? tr("忘记密码?") : tr("重置密码?");
}

// Stores the mode even while the countdown owns the link's text; linkText then picks the right
// caption when the countdown ends.
void CTradeLoginFormBase::setPasswordLinkMode(bool forgot)
{
    m_bLinkMode = forgot;
    if (!m_pTimer->isActive()) {
        m_pResetLink->setText(linkText());
    }
}

void CTradeLoginFormBase::setTipText(const QString& text)
{
    m_pTip->setText(text);
    int height = 0;
    if (!text.isEmpty()) {
        // The height depends on the label's present width, since the text wraps. A negative result
        // means the label offers no height for a width, and the size hint stands in.
        height = m_pTip->heightForWidth(m_pTip->width());
        if (height < 0) {
            height = m_pTip->sizeHint().height();
        }
    }
    // An empty text gives height 0, so the label takes no room. The label is fixed first, then the
    // form is fitted to the same height by the derived class's heightForTip.
    m_pTip->setFixedHeight(height);
    setFixedHeight(heightForTip(height));
}

// The link stays disabled until slotTimeOut or slotDealResetPwdRsp enables it. A second call while
// it runs starts again at 60.
void CTradeLoginFormBase::startResetCountdown()
{
    m_pResetLink->setEnabled(false);
    m_nSeconds = kResetLockSeconds;
    m_pResetLink->setText(QString::number(m_nSeconds) + tr("秒后可重置"));
    m_pTimer->start(1000);
}

void CTradeLoginFormBase::slotTimeOut()
{
    // Zero is shown for a full second before the link opens: from 60 the first tick shows 59, the
    // 60th shows 0, and the 61st stops the timer and restores the caption.
    if (m_nSeconds <= 0) {
        m_pTimer->stop();
        m_pResetLink->setEnabled(true);
        m_pResetLink->setText(linkText());
        return;
    }
    --m_nSeconds;
    m_pResetLink->setText(QString::number(m_nSeconds) + tr("秒后可重置"));
}

void CTradeLoginFormBase::slotDealResetPwdRsp()
{
    // A reply that reaches a hidden form is dropped, so a running countdown simply goes on to its
    // own end.
    if (!isVisible()) {
        return;
    }
    m_pTimer->stop();
    m_pResetLink->setEnabled(true);
    m_pResetLink->setText(linkText());
}

bool CTradeLoginFormBase::isForexAccount() const
{
    const auto info = accountInfoOf(m_services, getCurrentAccount());
    // The record's market wins over the type key. The key decides only when the record is missing
    // or its market is empty.
    if (info && !info->type().empty()) {
        return info->type() == "FOREX";
    }
    return currentAccountTypeKey() == QLatin1String("MT5");
}

// Puts the form back to a neutral state first and then narrows it by the account's record. The
// early returns therefore leave an editable, empty password field, no tip, and the login button as
// it was.
void CTradeLoginFormBase::refreshAccountState()
{
    setTipText(QString());
    m_pPassword->setEnabled(true);
    m_pPassword->clear();
    setPasswordLinkMode(true);
    if (m_nMarketKind == kForexKind || isForexAccount()) {
        return;
    }
    const QString account = getCurrentAccount();
    const auto info = accountInfoOf(m_services, account);
    if (!info) {
        return;
    }
    // The password has just been cleared, so there is nothing to send yet; typing enables the
    // button again. For an account already logged in or not open the field is disabled too, which
    // keeps the user from typing at all.
    m_pLogin->setEnabled(false);
    if (info->is_login()) {
        m_pPassword->setEnabled(false);
        setTipText(tr("该账号已登录"));
        return;
    }
    // Without a data center the account counts as not open.
    const bool open = m_services.dataCenter && m_services.dataCenter->isAccountOpen(account.trimmed().toStdString());
    m_pPassword->setEnabled(open);
    setTipText(open ? QString() : tr("该账号不可用"));
}

void CTradeLoginFormBase::showPasswordTip(const QString& text)
{
    // Only the form's own fixed texts: Qt shows them as plain text.
    QToolTip::showText(m_pPassword->mapToGlobal(QPoint(0, 0)), text, m_pPassword);
}

// Tells the owner that the login step is over on the form's side. It is no proof that a request
// left: startTradeLogin also returns true when it only logged a missing client, and the closed
// forex case below sends it as well.
void CTradeLoginFormBase::sendLoginSent()
{
    deliverMsg(uicore::msg::MsgLoginFormFinished, static_cast<std::uint32_t>(m_nId), 0, QString(), nullptr);
}

bool CTradeLoginFormBase::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    namespace msg = uicore::msg;
    if (code == msg::MsgCommand && w == CloseId) {
        deliverMsg(msg::MsgFormClose, static_cast<std::uint32_t>(m_nId), 0, QString(), nullptr);
    } else if (code == msg::MsgCommand && w == ResetLinkId) {
        onResetLink();
    } else if ((code == msg::MsgCommand && w == LoginId) || (code == msg::MsgLineEnterReleased && w == PasswordId)) {
        // Return runs the button's checks too: a spaced or empty password never leaves.
        {
            const QString password = m_pPassword->text();
            // The login button of a forex account is enabled with an empty field, so this test is
            // reached by a click as well as by Return.
            if (password.isEmpty()) {
                showPasswordTip(tr("请输入密码"));
            } else if (!isPasswordValid(password)) {
                showPasswordTip(tr("密码不能包含特殊字符"));
            } else {
                const QString account = getCurrentAccount();
                const bool closed = !m_services.dataCenter ||
                                    !m_services.dataCenter->isAccountOpen(account.trimmed().toStdString());
                // A forex account that is not open ends here without a login request. The owner is
                // told before the box opens, because the modal box holds this call until the user
                // answers. Other markets are not stopped here, as refreshAccountState has already
                // disabled their password field.
                if ((m_nMarketKind == kForexKind || isForexAccount()) && closed) {
                    sendLoginSent();
                    uicore::CMessageBox::question(this, QString(), tr("提示"), tr("账户不可用"),
                                                  uicore::CMessageBox::Ok, uicore::CMessageBox::Ok);
                    return true;
                }
                // False means the account number was empty or its record is missing; the owner
                // then hears nothing and the form stays as it is.
                if (startTradeLogin(m_services, account, password)) {
                    sendLoginSent();
                }
            }
        }
    } else if (code == msg::MsgLineTextChanged) {
        // Forex accounts keep the button enabled even when the field is emptied; the others need
        // at least one character.
        m_pLogin->setEnabled(isForexAccount() || !m_pPassword->text().isEmpty());
    } else if ((code == msg::MsgLineFocusIn || code == msg::MsgLineFocusOut) && w == PasswordId) {
        m_pPassword->setBgImage(code == msg::MsgLineFocusIn ? "norva_bg_lineedit_input_press" : "norva_bg_lineedit_input",
                                14, 16, 14, 16);
    }
    return uicore::CImageWidget::handleMsg(code, w, l, text, data);
}

void CTradeLoginFormBase::onResetLink()
{
    const QString account = getCurrentAccount();
    const auto info = accountInfoOf(m_services, account);
    switch (resetRoute(info.get(), currentAccountTypeKey())) {
    case EResetRoute::Futures:
        // The futures dialog is given only its parent, not the account, so the data center's
        // current account is set before it opens.
        if (m_services.dataCenter) {
            m_services.dataCenter->setCurrentAccount(account.trimmed().toStdString());
        }
        // A futures account on the order-management link uses the stocks dialog with the market
        // "FUTURES". A missing record falls through to the futures dialog.
        if (info && info->future().is_oms_account()) {
            runStocksReset("FUTURES", account);
        } else {
            if (m_pFutureReset == nullptr) {
                m_pFutureReset = new CForgetPswFuture(this);
            }
            m_pFutureReset->exec();
        }
        break;
    case EResetRoute::Securities:
        runStocksReset(std::string(), account);
        break;
    case EResetRoute::Forex:
        runStocksReset("FOREX", account);
        break;
    }
}

// One dialog serves three cases, told apart by market: "FUTURES", "FOREX", or an empty string for
// securities. It is created at first use and kept, so market and account have to be set again
// before each exec.
void CTradeLoginFormBase::runStocksReset(const std::string& market, const QString& account)
{
    if (m_pStocksReset == nullptr) {
        m_pStocksReset = new CForgetPswStocks(this, m_services);
        // Connected once: a confirmed reset locks the link.
        connect(m_pStocksReset, &QDialog::finished, this, [this](int result) {
            if (result == CForgetPswStocks::OkId) {
                startResetCountdown();
            }
        });
    }
    m_pStocksReset->setAccountType(market);
    m_pStocksReset->setAccount(account.trimmed());
    m_pStocksReset->exec();
}

void CTradeLoginFormBase::retranslateUi()
{
    m_pPassword->setHintText(tr("请输入密码"));
    m_pLogin->setText(tr("登录"));
    // During a countdown the text is rebuilt from m_nSeconds, so a language change neither
    // restarts nor hides it.
    if (!m_pTimer->isActive()) {
        m_pResetLink->setText(linkText());
    } else {
        m_pResetLink->setText(QString::number(m_nSeconds) + tr("秒后可重置"));
    }
    if (m_pFutureReset != nullptr) {
        m_pFutureReset->retranslateUi();
    }
    if (m_pStocksReset != nullptr) {
        m_pStocksReset->retranslateUi();
    }
}

void CTradeLoginFormBase::showEvent(QShowEvent* event)
{
    uicore::CImageWidget::showEvent(event);
    // Every showing starts over, so a password typed before the form was hidden does not come
    // back.
    refreshAccountState();
}

void CTradeLoginFormBase::resizeEvent(QResizeEvent* event)
{
    // The button follows the right edge: at a width of 300 its x is 300 - 30 - 10 = 260. It is
    // raised to stay clickable above the other children.
    m_pClose->move(width() - m_pClose->width() - 10, 10);
    m_pClose->raise();
    uicore::CImageWidget::resizeEvent(event);
}

}  // namespace norva::pylon::ui
