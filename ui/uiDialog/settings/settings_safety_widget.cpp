/*
 * Shows the password links and the idle lock settings, and steers the steps between a futures
 * login, its second verification and a password change. Lock values are read from the
 * configuration on every show and written back by storeSettings when a command asks for it. A link
 * click counts the accounts of its market and then opens either a notice, the futures login or the
 * change dialog. From there slotLoginStatus drives the flow: it judges a status by which form is
 * visible, by the login origin and by m_bPwdChanged. Clients, center and data center may be
 * absent, so they are checked before use.
 */
#include "ui/uiDialog/settings/settings_safety_widget.h"

#include "bussiness/bussiness_center.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/utils/secret_text.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/i_data_center.h"
#include "ui/uiDialog/account_login/trade_account_login_widget.h"
#include "ui/uiDialog/account_login/trade_vertificate_widget.h"
#include "ui/uiDialog/settings/change_trade_pwd_dialog.h"
#include "ui/uiDialog/settings/settings_buttons.h"
#include "ui/uiDialog/settings/settings_change_pwd_dialog.h"
#include "ui/uiDialog/settings/settings_number_field.h"
#include "ui/uiDialog/settings/settings_services.h"
#include "ui/uiMain/panel_group.h"

namespace norva::pylon::ui {

namespace {

using namespace uicore::msg;

// Both limits are inclusive. The hint text in retranslateUi spells out the same two numbers, so a
// change here needs a change there.
constexpr int kMinMinutes = 1;
constexpr int kMaxMinutes = 30;

// Returns null for a closed item as well as for a missing one, so callers need a single check
// before they read or write.
cfg::CSettingsConfigureItem* settingsItem()
{
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    return settings != nullptr && settings->isOpen() ? settings : nullptr;
}

// A missing system configuration counts as yes, so the forex rows appear unless the setting turns
// them off.
bool showMt5()
{
    const cfg::CSystemConfigureItem* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    return system == nullptr || system->getIsShowMt5();
}

uicore::CLabel* makeText(QWidget* parent, const char* colorKey = "clr_default")
{
    auto* label = new uicore::CLabel(QString(), parent);
    label->setFontKey("fnt_14");
    label->setColorKey(colorKey);
    // One line each: the page holds four links, their lines and the lock rows above its buttons.
    label->setFixedHeight(18);
    return label;
}

void setLinkColors(uicore::CLabel* link)
{
    link->setColorKeys("clr_text_press_color", "clr_text_hover_color", "clr_text_press_color");
}

uicore::CLabel* makeLink(int id, QWidget* parent)
{
    auto* link = new uicore::CLabel(id, parent);
    link->setClickable(true);
    link->setFontKey("fnt_14");
    setLinkColors(link);
    link->setFixedHeight(18);
    return link;
}

}  // namespace

CSettingsSafetyWidget::CSettingsSafetyWidget(QWidget* parent)
    : CBaseWidget(QStringLiteral("settings_safety_widget"), false, parent)
{
    auto* page = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    page->setMargins(20, 10, 0, 0);
    page->setSpacing(0);
    m_pLoginPwdText = makeText(page);
    m_pFuturesText = makeText(page);
    m_pStockText = makeText(page);
    m_pForexText = makeText(page);
    m_pLockHeading = makeText(page, "clr_default_gray");
    m_pLoginPwdLink = makeLink(IdLoginPwd, page);
    m_pFuturesLink = makeLink(IdFuturesPwd, page);
    m_pStockLink = makeLink(IdStockPwd, page);
    m_pForexLink = makeLink(IdForexPwd, page);

    m_pPage = page;
    auto* firstRow = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, page);
    m_pFirstRow = firstRow;
    firstRow->setMargins(2, 0, 0, 0);
    firstRow->setSpacing(2);
    firstRow->setFixedHeight(24);
    m_pLockSwitch = new uicore::CCheckBox(IdLockSwitch, QString(), firstRow);
    m_pLockSwitch->setTextColorKey(QStringLiteral("clr_default"));
    // The sentence's font: the switch's text reads on with the minutes and the texts after them.
    m_pLockSwitch->setFont(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_14")));
    m_pLockSwitch->setFocusPolicy(Qt::NoFocus);
    m_pLockSwitch->setFixedHeight(18);
    // The callback uses m_pRangeHint, which is created further down, so nothing may trigger a
    // refusal in this field before then.
    m_pMinutes = makeWholeNumberField(IdLockMinutes, firstRow, [this] { showRangeHint(); });
    m_pMinutesText = makeText(firstRow);
    // This label and the second line share one id because they are two halves of one sentence:
    // handleMsg answers a click message from either by clicking the switch.
    m_pMinutesText->setId(IdLockText);
    firstRow->addWidget(m_pLockSwitch, 1);
    firstRow->addWidget(m_pMinutes, 1);
    firstRow->addWidget(m_pMinutesText, 1);
    firstRow->addStretch(1);
    auto* secondRow = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, page);
    m_pSecondRow = secondRow;
    secondRow->setMargins(19, 0, 0, 0);
    secondRow->setFixedHeight(16);
    m_pSecondLine = makeText(secondRow);
    m_pSecondLine->setId(IdLockText);
    secondRow->addWidget(m_pSecondLine, 1);
    secondRow->addStretch(1);

    m_pButtonRow = makeDialogButtonRow(page, m_buttons);

    // Read once, while the page is built. The forex labels are created and laid out in both cases
    // and merely hidden below, so the other methods can use them without a null check.
    const bool forex = showMt5();
    page->addWidget(m_pLoginPwdLink, 0);
    page->addWidget(m_pLoginPwdText, 0);
    page->addSpacing(10);
    page->addWidget(m_pFuturesLink, 0);
    page->addWidget(m_pFuturesText, 0);
    page->addSpacing(10);
    page->addWidget(m_pStockLink, 0);
    page->addWidget(m_pStockText, 0);
    page->addSpacing(10);
    page->addWidget(m_pForexLink, 0);
    page->addWidget(m_pForexText, 0);
    page->addSpacing(forex ? 10 : 5);
    page->addWidget(m_pLockHeading, 0);
    page->addWidget(firstRow, 3);
    page->addWidget(secondRow, 3);
    page->addSpacing(20);
    page->addWidget(m_pButtonRow, 3);
    page->addStretch(1);
    m_pForexLink->setVisible(forex);
    m_pForexText->setVisible(forex);
    if (!forex) {
        // With the forex rows gone, the button row is pushed down by a top margin of 43. The fixed
        // height has to grow by the same amount, to 67, or the margin would eat the 24 pixels
        // meant for the buttons.
        m_pButtonRow->setMargins(0, 43, 40, 0);
        m_pButtonRow->setFixedHeight(24 + 43);
    }
    setContentWidget(page);

    // Outside the layout, placed under the lock rows when shown.
    m_pRangeHint = new uicore::CLabel(QString(), this);
    m_pRangeHint->setFontKey("fnt_12");
    m_pRangeHint->setColorKey("clr_rise");
    m_pRangeHint->setMinimumHeight(14);
    // A starting place only; showRangeHint computes the real one from the lock rows each time.
    m_pRangeHint->setGeometry(39, 330, 130, 14);
    m_pRangeHint->hide();

    // Without a center both clients stay empty, and the page still works for the lock settings.
    if (bussiness::CBussinessCenter* center = settingsCenter()) {
        m_zhongTai = center->zhongTaiTradeClient();
        m_oms = center->omsTradeClient();
    }
    // Both clients report futures trade logins: an OMS account's states come from its own.
    if (m_zhongTai) {
        connect(m_zhongTai.get(), &zhongtai::CZhongTaiClient::sigLoginStatus, this,
                &CSettingsSafetyWidget::slotLoginStatus);
    }
    if (m_oms) {
        connect(m_oms.get(), &oms::COmsTrdClient::sigLoginStatus, this, &CSettingsSafetyWidget::slotLoginStatus);
    }
    // Runs after the labels, rows, buttons and hint exist, because it writes to them without
    // checks.
    retranslateUi();
    loadSettings();
}

CSettingsSafetyWidget::~CSettingsSafetyWidget()
{
    // These two dialogs are created without a parent, so nothing else would delete them. Deleting
    // a null pointer does nothing, which covers a page whose links were never clicked.
    delete m_pResetDialog;
    delete m_pTradePwdDialog;
}


CChangePwdDialog* CSettingsSafetyWidget::resetDialog() const
{
    return m_pResetDialog;
}

uicore::CLabel* CSettingsSafetyWidget::link(int id) const
{
    switch (id) {
    case IdLoginPwd:
        return m_pLoginPwdLink;
    case IdFuturesPwd:
        return m_pFuturesLink;
    case IdStockPwd:
        return m_pStockLink;
    case IdForexPwd:
        return m_pForexLink;
    default:
        return nullptr;
    }
}

// Searches by button id and gives null for an id the row does not have.
uicore::CPushButton* CSettingsSafetyWidget::button(int id) const
{
    for (uicore::CPushButton* button : m_buttons) {
        if (button->id() == id) {
            return button;
        }
    }
    return nullptr;
}

void CSettingsSafetyWidget::retranslateUi()
{
    m_pLoginPwdText->setText(tr("重置您的登录密码，重置后将需要重新登录客户端"));
    m_pFuturesText->setText(tr("修改您的期货交易密码，修改后将要重新解锁交易"));
    m_pStockText->setText(tr("修改您的证券交易密码，修改后将要重新解锁交易"));
    // Also after a language change: the change logs the trade account out, not the client.
    m_pForexText->setText(tr("修改您的外汇交易密码，修改后将要重新解锁交易"));
    m_pLockHeading->setText(tr("自动锁定"));
    m_pMinutesText->setText(tr("分钟后，自动锁定软件，需再次输入"));
    m_pSecondLine->setText(tr("密码才可解锁软件"));
    m_pRangeHint->setText(tr("请输入1到30之间的整数"));
    m_pLoginPwdLink->setText(tr("重置登录密码"));
    m_pFuturesLink->setText(tr("修改期货交易密码"));
    m_pStockLink->setText(tr("修改证券交易密码"));
    m_pForexLink->setText(tr("修改外汇交易密码"));
    m_pLockSwitch->setText(tr("鼠标或键盘无动作"));
    // The indexes rely on makeDialogButtonRow filling m_buttons in this order and with at least
    // three buttons.
    m_buttons[0]->setText(tr("确定"));
    m_buttons[1]->setText(tr("取消"));
    m_buttons[2]->setText(tr("应用"));
    // The translated texts differ in width, so the labels and the rows holding them are measured
    // again once every text is set.
    remeasure({m_pLoginPwdText, m_pFuturesText, m_pStockText, m_pForexText, m_pLockHeading, m_pMinutesText,
               m_pSecondLine, m_pLoginPwdLink, m_pFuturesLink, m_pStockLink, m_pForexLink, m_pLockSwitch},
              {m_pFirstRow, m_pSecondRow, m_pPage});
    // This dialog is kept between openings and has to follow a language change; the reset dialog
    // is built anew on each click.
    if (m_pTradePwdDialog != nullptr) {
        m_pTradePwdDialog->retranslateUi();
    }
}

void CSettingsSafetyWidget::updateSkin()
{
    CBaseWidget::updateSkin();
    for (uicore::CLabel* text : {m_pLoginPwdText, m_pFuturesText, m_pStockText}) {
        text->setColorKey("clr_default");
    }
    for (uicore::CLabel* link : {m_pLoginPwdLink, m_pFuturesLink, m_pStockLink}) {
        setLinkColors(link);
    }
    if (m_pTradePwdDialog != nullptr) {
        m_pTradePwdDialog->updateSkin();
    }
}

void CSettingsSafetyWidget::showEvent(QShowEvent* event)
{
    // Edits that were not stored are dropped here: leaving the page and coming back shows the
    // configured values again.
    loadSettings();
    CBaseWidget::showEvent(event);
}

// With no open settings item both values fall back to 0, which leaves the switch off, the field at
// "0" and the field disabled. The enabled state is set here directly, so it is right even when the
// check state did not change and no message follows.
void CSettingsSafetyWidget::loadSettings()
{
    cfg::CSettingsConfigureItem* settings = settingsItem();
    const int locked = settings != nullptr ? settings->getAutoLocked() : 0;
    const int minutes = settings != nullptr ? settings->getAutoLockedTime() : 0;
    m_pLockSwitch->setChecked(locked != 0);
    m_pMinutes->setText(QString::number(minutes));
    m_pMinutes->setEnabled(m_pLockSwitch->isChecked());
    m_pRangeHint->hide();
}

// The size follows the translated text but never drops below 130 x 14. With the second line's
// bottom at y 300 the hint starts at y 304.
void CSettingsSafetyWidget::showRangeHint()
{
    // In the gap between the lock's second line and the button row, under that line's text: the
    // hint belongs to the lock's group, whatever the forex rows above did to the layout.
    const QRect line(m_pSecondLine->mapTo(this, QPoint(0, 0)), m_pSecondLine->size());
    const int width = qMax(130, m_pRangeHint->sizeHint().width());
    m_pRangeHint->setGeometry(line.x(), line.bottom() + 4, width, qMax(14, m_pRangeHint->sizeHint().height()));
    m_pRangeHint->show();
    // The hint is in no layout and may overlap its siblings, so it has to be lifted above them.
    m_pRangeHint->raise();
}

// False also when the field holds no number: "1" and "30" pass, while "0", "31" and an empty field
// do not.
bool CSettingsSafetyWidget::minutesInRange() const
{
    const std::optional<int> minutes = wholeNumberOf(m_pMinutes);
    return minutes && *minutes >= kMinMinutes && *minutes <= kMaxMinutes;
}

// Returns false, with nothing written and the hint shown, when the minutes are refused; handleMsg
// uses that to stop the command.
bool CSettingsSafetyWidget::storeSettings()
{
    if (!minutesInRange()) {
        showRangeHint();
        return false;
    }
    // The dereference relies on the check above, which has just established that the field holds a
    // number.
    const int minutes = *wholeNumberOf(m_pMinutes);
    // A refusal told before is no longer true.
    m_pRangeHint->hide();
    if (cfg::CSettingsConfigureItem* settings = settingsItem()) {
        if (m_pLockSwitch->isChecked()) {
            // The time goes in before the switch, so the lock is not turned on while the old
            // minutes are still stored. Turning the lock off leaves the stored minutes as they
            // are.
            settings->setAutoLockedTime(minutes);
            settings->setAutoLocked(1);
        } else {
            settings->setAutoLocked(0);
        }
    }
    NLOG_INFO << "idle lock stored: " << m_pLockSwitch->isChecked() << " minutes " << minutes;
    // CSettingsPage turns this message into sigSaftySettingChanged, so it must come after the
    // values are written, or listeners would read the old ones.
    deliverMsg(MsgSafetySettingsChanged, 0, 0, QString(), nullptr);
    return true;
}

// Returns the number of accounts of the link's market and how many of them count as logged in. An
// id other than the futures or stock one is treated as forex. Two futures accounts with one logged
// in give {2, 1}; without a data center the result is {0, 0}.
std::pair<int, int> CSettingsSafetyWidget::countAccounts(int id) const
{
    const char* type = id == IdFuturesPwd ? "FUTURES" : id == IdStockPwd ? "STOCK" : "FOREX";
    bussiness::CBussinessCenter* center = settingsCenter();
    const auto data = center != nullptr ? center->getDataCenter() : nullptr;
    std::vector<datacenter::AccountPtr> accounts;
    if (data) {
        data->getTradeAccounts(accounts);
    }
    int count = 0;
    int loggedIn = 0;
    for (const auto& account : accounts) {
        const auto info = account ? account->getAccountInfo() : nullptr;
        if (!info || info->type() != type) {
            continue;
        }
        ++count;
        // Forex accounts count as logged in whatever their flag says, so two of them give {2, 2}.
        if (info->is_login() || info->type() == "FOREX") {
            ++loggedIn;
        }
    }
    return {count, loggedIn};
}

// One dialog serves all markets and is created on first use, so the market has to be set before
// every exec. exec runs its own event loop: login statuses still reach slotLoginStatus while the
// dialog is open, and that slot may hide it.
void CSettingsSafetyWidget::openTradePwdDialog(int market)
{
    if (m_pTradePwdDialog == nullptr) {
        m_pTradePwdDialog = new CChangeTradePwdDialog();
    }
    m_pTradePwdDialog->setAccountType(market);
    m_pTradePwdDialog->exec();
}

void CSettingsSafetyWidget::placeOverPage(QWidget* form)
{
    // The size must be settled before the centring below uses it. On a page 500 wide, a form 300
    // wide lands at x 100; a form wider than the page starts at 0, so its left edge stays visible.
    form->adjustSize();
    form->move(qMax(0, (width() - form->width()) / 2), qMax(0, (height() - form->height()) / 2));
}

bool CSettingsSafetyWidget::currentIsFutures() const
{
    bussiness::CBussinessCenter* center = settingsCenter();
    const auto data = center != nullptr ? center->getDataCenter() : nullptr;
    return data && data->isCurrentAccountFuture();
}

// Shows the login form with the current futures account preselected. Both forms are created on the
// first call and reused afterwards.
void CSettingsSafetyWidget::openFuturesLogin()
{
    bussiness::CBussinessCenter* center = settingsCenter();
    const auto data = center != nullptr ? center->getDataCenter() : nullptr;
    if (m_pLoginForm == nullptr) {
        m_pLoginForm = new CTradeAccountLoginWidget(IdLoginForm, 0, this, CTradeLoginServices::fromCenter(center));
    }
    if (data) {
        // The current futures account's place among the open futures accounts, else the last open one.
        const auto current = data->getCurrentFutureAccount();
        const auto currentInfo = current ? current->getAccountInfo() : nullptr;
        std::vector<datacenter::AccountPtr> accounts;
        data->getTradeAccounts(accounts);
        // The index counts open futures accounts alone, not positions in the full list. With an
        // open futures account, a stock account and then the current open futures account, the
        // result is 1, not 2. If the current account is not among the open ones, the last open one
        // is chosen; without a current account the form keeps its own selection.
        int index = -1;
        int open = 0;
        for (const auto& account : accounts) {
            const auto info = account ? account->getAccountInfo() : nullptr;
            if (!info || info->type() != "FUTURES" || info->status() != "OPEN") {
                continue;
            }
            if (currentInfo && info->tradeaccountnumber() == currentInfo->tradeaccountnumber()) {
                index = open;
            }
            ++open;
        }
        if (currentInfo && open > 0) {
            m_pLoginForm->setCurrentAccountIndex(index >= 0 ? index : open - 1);
        }
    }
    // Created along with the login form although it is not needed yet: slotLoginStatus moves on to
    // verification only when both forms exist.
    if (m_pVerifyForm == nullptr) {
        m_pVerifyForm = new CTradeVertificateWidget(IdVerifyForm, this, CTradeLoginServices::fromCenter(center));
        m_pVerifyForm->hide();
    }
    placeOverPage(m_pLoginForm);
    m_pLoginForm->show();
    m_pLoginForm->raise();
    m_pLoginForm->activateWindow();
    m_pLoginForm->setFocus();
}

// Uses both forms without a check, so callers have to make sure that they exist.
void CSettingsSafetyWidget::showVerification()
{
    m_pLoginForm->hide();
    placeOverPage(m_pVerifyForm);
    m_pVerifyForm->show();
    m_pVerifyForm->raise();
    bussiness::CBussinessCenter* center = settingsCenter();
    CTradeVertificateWidget::markVerificationRequired(true, center != nullptr ? center->getDataCenter() : nullptr);
}

void CSettingsSafetyWidget::onLinkClicked(int id)
{
    if (id == IdLoginPwd) {
        // Each click starts with a fresh dialog. The last one is kept until then, or until the
        // page goes, so resetDialog() can still return it after exec.
        delete m_pResetDialog;
        m_pResetDialog = new CChangePwdDialog();
        m_pResetDialog->exec();
        return;
    }
    if (id == IdFuturesPwd) {
        // Marks this page as the origin before any form or dialog opens; slotLoginStatus tests for
        // 0 before it acts on a status that arrives with no form visible.
        setTradeLoginOrigin(0);
    }
    const auto [count, loggedIn] = countAccounts(id);
    if (count == 0) {
        const QString text = id == IdFuturesPwd ? tr("期货账号未开通")
                             : id == IdStockPwd ? tr("证券账号未开通")
                                                : tr("外汇账号未开通");
        uicore::CMessageBox::question(this, QString(), tr("提示"), text, uicore::CMessageBox::Ok,
                                      uicore::CMessageBox::Ok);
        return;
    }
    // Only futures needs a login first. The change dialog then follows from slotLoginStatus once
    // the login succeeds, while the other markets go straight to it.
    if (id == IdFuturesPwd && loggedIn == 0) {
        openFuturesLogin();
        return;
    }
    openTradePwdDialog(id == IdFuturesPwd   ? CChangeTradePwdDialog::Futures
                       : id == IdStockPwd ? CChangeTradePwdDialog::Securities
                                          : CChangeTradePwdDialog::Forex);
}

// Works in two parts. With neither form visible, a status can only concern a password change
// started here, and statuses for other origins or other account kinds are ignored. With a form
// visible, the status is the answer to that form.
void CSettingsSafetyWidget::slotLoginStatus(bussiness::EInitAccStatus status, QString description)
{
    NLOG_DEBUG << "safety page: trade login status " << static_cast<int>(status);
    // Both states are taken once at the start, because the branches below hide and show the forms.
    const bool loginShown = m_pLoginForm != nullptr && m_pLoginForm->isVisible();
    const bool verifyShown = m_pVerifyForm != nullptr && m_pVerifyForm->isVisible();
    if (!loginShown && !verifyShown) {
        if (!currentIsFutures() || tradeLoginOrigin() != 0) {
            return;
        }
        if (status == bussiness::IAS_FUTURE_VERIFY) {
            // The login form is required too, since showVerification hides it without a check.
            if (m_pVerifyForm != nullptr && m_pTradePwdDialog != nullptr && m_pLoginForm != nullptr) {
                // Remembers that the password has already been changed, so the login that
                // completes this verification does not open the change dialog again.
                m_bPwdChanged = true;
                m_pTradePwdDialog->hide();
                showVerification();
                uicore::CMessageBox::information(m_pVerifyForm, QString(), tr("提示"), tr("修改期货交易密码成功"),
                                                 uicore::CMessageBox::Ok);
            }
        } else if (status == bussiness::IAS_LOGGED_IN) {
            if (m_pLoginForm != nullptr) {
                m_pLoginForm->hide();
            }
        } else if (status == bussiness::IAS_LOGIN_FAILED && m_pTradePwdDialog != nullptr &&
                   m_pTradePwdDialog->isVisible()) {
            uicore::CMessageBox::information(m_pTradePwdDialog, QString(), tr("提示"), description,
                                             uicore::CMessageBox::Ok);
        }
        return;
    }
    if (status == bussiness::IAS_LOGGED_IN) {
        if (m_pLoginForm != nullptr) {
            m_pLoginForm->setTipText(QString());
            m_pLoginForm->hide();
        }
        if (m_pVerifyForm != nullptr) {
            m_pVerifyForm->setErrorTip(QString(), false);
            m_pVerifyForm->hide();
        }
        // Reads and clears the flag in one step. A login that ends a password change stops here; a
        // login started from the link goes on to the change dialog, and so does the next one after
        // the flag is used up.
        const bool changed = std::exchange(m_bPwdChanged, false);
        if (!changed) {
            openTradePwdDialog(CChangeTradePwdDialog::Futures);
        }
        return;
    }
    if (status == bussiness::IAS_FUTURE_VERIFY && m_pLoginForm != nullptr && m_pVerifyForm != nullptr &&
        currentIsFutures()) {
        showVerification();
        return;
    }
    if (verifyShown) {
        // A failed login gets a fixed text in place of the description; other statuses show the
        // description as it came.
        if (status == bussiness::IAS_LOGIN_FAILED) {
            m_pVerifyForm->setErrorTip(tr("二次验证失败"), true);
        } else {
            m_pVerifyForm->setErrorTip(description, false);
        }
    } else if (loginShown) {
        const QString forced = tr("强制修改密码");
        if (status == bussiness::IAS_LOGIN_FAILED && tradeLoginOrigin() == 0 &&
            (description.contains(forced) || description.contains(QStringLiteral("强制修改密码")))) {
            m_pLoginForm->hide();
            const int colon = description.indexOf(QLatin1Char(':'));
            // Drops everything up to the first colon: "12:a:b" becomes "a:b". Without a colon the
            // whole description is shown.
            const QString text = colon >= 0 ? description.mid(colon + 1) : description;
            // Result 0 stands for the first button, "修改", and leads to the change dialog; other
            // results just leave the login form hidden.
            if (uicore::CMessageBox::critical(this, QStringLiteral("norva_ico_jg"), tr("提示"), text, tr("修改"),
                                              tr("取消"), QString(), true) == 0) {
                openTradePwdDialog(CChangeTradePwdDialog::Futures);
            }
        } else {
            m_pLoginForm->setTipText(description);
        }
    }
}

// Picks the client by the current futures account: one flagged is_connect_gts goes to m_oms, and
// any other case, including no current account, goes to m_zhongTai. If the chosen client is
// absent, nothing is sent.
void CSettingsSafetyWidget::sendVerificationCode(const QString& code)
{
    bussiness::CBussinessCenter* center = settingsCenter();
    const auto data = center != nullptr ? center->getDataCenter() : nullptr;
    const auto current = data ? data->getCurrentFutureAccount() : nullptr;
    const auto info = current ? current->getAccountInfo() : nullptr;
    std::string text = code.toStdString();
    if (info && info->future().is_connect_gts()) {
        if (m_oms) {
            m_oms->DoSetVertificateReq(text);
        }
    } else if (m_zhongTai) {
        m_zhongTai->DoSetVertificateReq(text);
    }
    // Wipes the string made above after use, so a return added before this point would have to
    // wipe it as well.
    utils::CSecretText::wipe(text);
}

// Returning true ends a message here, while a break lets the base class see it as well. Both
// outcomes are used on purpose, so check which one a new case needs.
bool CSettingsSafetyWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case MsgCommand:
        // Storing comes first for these two commands. A refusal ends the message, so nothing
        // further along acts on it and the user can correct the minutes; after a successful store
        // the command travels on.
        if ((w == 102 || w == 104) && !storeSettings()) {
            return true;
        }
        break;
    case MsgCheckStateChanged:
        if (w == IdLockSwitch) {
            m_pMinutes->setEnabled(m_pLockSwitch->isChecked());
            return true;
        }
        break;
    case MsgLineTextChanged:
    // Typing or entering a field takes the hint away; leaving the minutes field with a bad number
    // brings it back.
    case MsgLineFocusIn:
        m_pRangeHint->hide();
        break;
    case MsgLineFocusOut:
        if (w == IdLockMinutes && !minutesInRange()) {
            showRangeHint();
        }
        break;
    case MsgFormClose:
        if (w == IdVerifyForm && m_pVerifyForm != nullptr) {
            m_pVerifyForm->hide();
            if (m_pLoginForm != nullptr) {
                // Closing the verification clears the old tip on the login form, so a later
                // opening does not show it.
                m_pLoginForm->setTipText(QString());
            }
        } else if (w == IdLoginForm && m_pLoginForm != nullptr) {
            m_pLoginForm->hide();
            return true;
        }
        break;
    case MsgTradeVerification:
        // An empty code is not sent.
        if (w == IdVerifyForm && !text.isEmpty()) {
            sendVerificationCode(text);
        }
        break;
    case MsgLabelClicked:
        if (w == IdLockText) {
            // click() takes the same path as a click on the switch itself, so the check state
            // message follows and enables or disables the minutes field.
            m_pLockSwitch->click();
            return true;
        }
        if (w == IdLoginPwd || w == IdFuturesPwd || w == IdStockPwd || w == IdForexPwd) {
            onLinkClicked(static_cast<int>(w));
            return true;
        }
        break;
    default:
        break;
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
