/*
 * Runs one market's account summary: the figure tiles, the trade section below them, the login
 * overlay and the account box. buildSummary() makes the widgets, the account list and the relay,
 * and startSummary() then subscribes the open accounts, so it has to come second. Account records
 * travel from the data center through the relay to slotUpdateAccountData(), which shows only the
 * market's current account. Login and connection reports from the trading clients all end in
 * slotLoginStatus(), which locks, unlocks or asks for a password change. Messages pass
 * handleMsg(), then handleOwnMsg(), then the base class. The account box and m_accounts share one
 * order, so one index addresses both.
 */
#include "ui/uiPannel/self/self_account_base.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "ayers_data.pb.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/utils/market_time.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "configure/system_configure_item.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/external_url.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/message_tip.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/account_data.h"
#include "datacenter/data_center_helpers.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "mt5_msg.pb.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/account_login/forget_psw_stocks.h"
#include "ui/uiDialog/account_login/trade_account_login_widget.h"
#include "ui/uiDialog/account_login/trade_vertificate_widget.h"
#include "ui/uiDialog/exemption_dlg/qrcode_dialog.h"
#include "ui/uiDialog/settings/change_trade_pwd_dialog.h"
#include "ui/uiMain/panel_group.h"
#include "ui/uiPannel/self/ac_info_item.h"
#include "ui/uiPannel/self/panel_self.h"
#include "ui/uiPannel/self/self_figures.h"
#include "ui/uiPannel/self/self_trade_info_widget.h"
#include "ui/uiPannel/trade/common_page.h"

namespace norva::pylon::ui {

namespace {

namespace ag = norva::ayers_gateway;
namespace tg = norva::trade_gateway;
using bussiness::EInitAccStatus;

// The value of tradeLoginOrigin() at which this summary follows a login up with its own password
// dialogs. Logins begun elsewhere get no such dialogs from here.
constexpr int kOverviewOrigin = 2;
// Setting id that buildSummary() hands to onSettingChanged() together with upColorMode(), so a new
// summary gets the colour mode without waiting for the setting to change.
constexpr int kUpColorSetting = 5000006;

// Accepts an empty store and returns null for it, so callers test one pointer for both a missing
// account and a missing record.
std::shared_ptr<datacenter::CAccountInfo> infoOf(const std::shared_ptr<datacenter::CAccountData>& store)
{
    return store ? store->getAccountInfo() : nullptr;
}

// Decides which client serves a futures account: true sends its logout and verification code to
// the OMS client, false to the ZhongTai one. A record without a futures part counts as not on OMS.
bool onOms(const datacenter::CAccountInfo& info)
{
    return info.has_future() && info.future().is_connect_gts();
}

// The parts of a text between separators, empty ones dropped.
QStringList partsOf(const QString& text, QChar separator)
{
    // A text such as "#abc" gives one part, not two. Callers that need a key and a message
    // therefore test for at least two parts before they index.
    return text.split(separator, Qt::SkipEmptyParts);
}

// The stock login reply of the account: filed under its client account code, which is the
// account's number unless the gateway says otherwise.
std::shared_ptr<ag::ClientAuthRsp> stockLoginReply(datacenter::CAccountData& store, const std::string& number)
{
    const int type = datacenter::recordTypeId<ag::ClientAuthRsp>();
    if (auto reply = store.getDataAs<ag::ClientAuthRsp>(type, number)) {
        return reply;
    }
    // Nothing is filed under the account number, so the first record in the list that is a
    // ClientAuthRsp is taken, whatever code it is filed under.
    for (const auto& record : store.getDataList(type)) {
        if (auto reply = std::dynamic_pointer_cast<ag::ClientAuthRsp>(record)) {
            return reply;
        }
    }
    return nullptr;
}

// Takes the getter as a member pointer, so the tables of large figures can name their help page as
// plain data. Without a system settings item the address is empty.
QString configuredUrl(CSelfAccountBase::HelpUrl getter)
{
    const auto* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    return system != nullptr ? QString::fromStdString((system->*getter)()) : QString();
}

// Reduces the setting to 0 or 1. It is 1 only if the settings item exists, is open and holds
// exactly 1; a stored 2 or an item that is not open gives 0.
int upColorMode()
{
    cfg::CSettingsConfigureItem* item = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    return item != nullptr && item->isOpen() && item->getUpColor() == 1 ? 1 : 0;
}

// The data center's account type of a summary's market.
const char* accountTypeOf(int market)
{
    // Hong Kong and US both fall to the default: they have the same account type, so both
    // summaries list the same stock accounts.
    switch (market) {
    case CSelfAccountBase::Futures:
        return "FUTURES";
    case CSelfAccountBase::Forex:
        return "FOREX";
    default:
        return "STOCK";
    }
}

// The login form's market: 0 futures, 1 securities, 2 forex.
int formMarketOf(int market)
{
    // A numbering of its own: the panel counts futures as 2 and forex as 3, while the form takes 0
    // and 2, so a summary's market cannot be handed to the form unconverted.
    switch (market) {
    case CSelfAccountBase::Futures:
        return 0;
    case CSelfAccountBase::Forex:
        return 2;
    default:
        return 1;
    }
}

}  // namespace

// The parent is kept as the panel only if it is a CPanelSelf. With any other parent m_pPanel is
// null and isCurrentSummary() stays false, so the summary never asks about a switch, a forced
// change or a reset.
CSelfAccountBase::CSelfAccountBase(int loginFormId, int market, QWidget* parent, CTradeLoginServices services)
    : CSelfPanelBaseWidget(parent, std::move(services)),
      m_nMarket(market),
      m_nLoginFormId(loginFormId),
      m_pPanel(qobject_cast<CPanelSelf*>(parent)),
      m_clock([] { return uicore::marketNow(); })
{
    // Login and connection reports share one slot, so a dropped connection can lock the summary
    // just as a logout does. Both clients are followed whatever the market; slotLoginStatus()
    // sorts out which drops and logouts concern this one.
    if (m_services.zhongTai) {
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigLoginStatus, this,
                &CSelfAccountBase::slotLoginStatus);
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigConnectStatus, this,
                &CSelfAccountBase::slotLoginStatus);
    }
    if (m_services.oms) {
        connect(m_services.oms.get(), &oms::COmsTrdClient::sigLoginStatus, this, &CSelfAccountBase::slotLoginStatus);
        connect(m_services.oms.get(), &oms::COmsTrdClient::sigConnectStatus, this, &CSelfAccountBase::slotLoginStatus);
    }
    setLockVisible(true);
    setRefreshVisible(true);
}

CSelfAccountBase::~CSelfAccountBase()
{
    // Entries end before the relay they post to.
    m_subscriptions.clear();
    m_pAccountRelay.reset();
    // Created with a null parent in showTradeDlg(), so no widget tree deletes it. If it was never
    // opened the pointer is null and the delete does nothing.
    delete m_pChangePwdDialog;
}

// Puts the item in m_smallItems, the list that masking, skin updates and the reset to "--" walk;
// an item made another way would be left out of all three. The caption is not recorded here:
// addSmallFigure() does that for language changes.
CTextItem* CSelfAccountBase::addTextItem(const QString& title)
{
    auto* item = new CTextItem(this);
    item->setTitle(title);
    m_smallItems.append(item);
    return item;
}

void CSelfAccountBase::createPromoPage()
{
    // Runs once. A second pass would append its labels to m_promoTitles again, and they would no
    // longer match m_promoItems by index.
    if (m_pPromoPage != nullptr) {
        return;
    }
    m_pPromoPage = new uicore::CImageWidget(QStringLiteral("norva_self_banner"), this);
    m_pPromoPage->setObjectName(QStringLiteral("self_promo_page"));
    // Filled before the loop, which makes one column per item and stores its labels in the same
    // order. retranslatePromo() depends on that order.
    fillPromoItems();
    auto* layout = new QVBoxLayout(m_pPromoPage);
    layout->setSpacing(10);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    for (const PromoItem& item : m_promoItems) {
        auto* column = new QVBoxLayout;
        column->setSpacing(10);
        auto* icon = new uicore::CLabel(m_pPromoPage);
        icon->setImageKey(item.imageKey);
        icon->setFixedSize(58, 58);
        auto* title = new uicore::CSimpleTextWidget(item.title, m_pPromoPage);
        title->setFontKey(QStringLiteral("fnt_16"));
        title->setColorKey(QStringLiteral("clr_default_white"));
        auto* subtitle = new uicore::CSimpleTextWidget(item.subtitle, m_pPromoPage);
        subtitle->setFontKey(QStringLiteral("fnt_12"));
        subtitle->setColorKey(QStringLiteral("clr_default_white"));
        column->addWidget(icon, 0, Qt::AlignHCenter);
        column->addWidget(title, 0, Qt::AlignHCenter);
        column->addWidget(subtitle, 0, Qt::AlignHCenter);
        m_promoTitles.push_back(title);
        m_promoSubtitles.push_back(subtitle);
        row->addLayout(column, 1);
    }
    layout->addStretch(1);
    layout->addLayout(row);
    m_pOpenAccount =
        new uicore::CPushButton(QStringLiteral("norva_raduis_btn"), 3, OpenAccountId, 14, 16, 14, 16, m_pPromoPage);
    m_pOpenAccount->setObjectName(QStringLiteral("self_open_account"));
    m_pOpenAccount->setText(tr("立即开户"));
    m_pOpenAccount->setFixedSize(130, 30);
    m_pOpenAccount->setTextColorKey("clr_default_white");
    m_pOpenAccount->setFontKey("fnt_14");
    layout->addWidget(m_pOpenAccount, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    // Enterprise users open accounts through their company.
    const auto* user = cfg::CConfigureMgr::getInstance()->getUserItem();
    if (user != nullptr && user->getCompany() != 0) {
        m_pOpenAccount->hide();
    }
    m_pPromoPage->hide();
}

void CSelfAccountBase::fillPromoItems()
{
    // Emptied first because retranslatePromo() calls this again for a new language; otherwise the
    // list would grow from 3 items to 6.
    m_promoItems.clear();
    m_promoItems.push_back({tr("环球交易"), tr("一个诺瓦账号即可进行港股,美股,期货交易"),
                            QStringLiteral("norva_trading_ico_hqjy")});
    m_promoItems.push_back(
        {tr("灵活操作"), tr("出入金,内部转账均可一键在线操作"), QStringLiteral("norva_trading_ico_lhcz")});
    m_promoItems.push_back(
        {tr("安全可靠"), tr("香港证监会监管,投资者赔偿资金保障"), QStringLiteral("norva_trading_ico_aqkk")});
}

void CSelfAccountBase::retranslatePromo()
{
    fillPromoItems();
    // Items and labels pair by index. The second bound covers a page that was never made: no
    // labels, so no pass.
    for (size_t i = 0; i < m_promoItems.size() && i < m_promoTitles.size(); ++i) {
        m_promoTitles[i]->setText(m_promoItems[i].title, 100000);
        m_promoSubtitles[i]->setText(m_promoItems[i].subtitle, 100000);
    }
    if (m_pOpenAccount != nullptr) {
        m_pOpenAccount->setText(tr("立即开户"));
    }
}

// Puts the login form and the verification form into one overlay. showLoginForm() and the
// IAS_FUTURE_VERIFY status choose which of the two is seen. Both are made here together, so one
// pointer tells whether both exist.
void CSelfAccountBase::createLoginOverlay(int formMarket)
{
    if (m_pLoginForm != nullptr) {
        return;
    }
    uicore::CBaseWidget* overlay =
        createHelpOverlay(0, QStringLiteral("panel_raduis_bg_mask"), 18, 20, 18, 20, 0, QString());
    overlay->setObjectName(QStringLiteral("self_login_overlay"));
    m_pLoginForm = new CTradeAccountLoginWidget(m_nLoginFormId, formMarket, overlay, m_services);
    // The id in the name: the widget tree tells the forms of the summaries apart by it.
    m_pLoginForm->setObjectName(QStringLiteral("self_login_form_%1").arg(m_nLoginFormId));
    m_pLoginForm->passwordField()->setObjectName(QStringLiteral("self_login_password"));
    // The overlay covers the summary: its form can be closed to read the figures below.
    m_pLoginForm->setCloseButtonVisible(true);
    m_pLoginForm->closeButton()->setObjectName(QStringLiteral("self_login_close"));
    // Qt reports a child as visible only while its ancestors are, so the isVisible() tests on this
    // form in slotLoginStatus() also cover the state of the overlay.
    m_pLoginForm->show();
    m_pVerification = new CTradeVertificateWidget(VerificationId, overlay, m_services);
    m_pVerification->setObjectName(QStringLiteral("self_verification_form"));
    m_pVerification->hide();
    auto* layout = new QVBoxLayout(overlay);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pLoginForm, 0, Qt::AlignCenter);
    layout->addWidget(m_pVerification, 0, Qt::AlignCenter);
    hideHelpOverlay();
}

bool CSelfAccountBase::loginOverlayShown() const
{
    return helpOverlayState();
}

void CSelfAccountBase::buildIfReady()
{
    if (isActive() && !m_bBuilt && CCommonPage::uiReady()) {
        // Set before the call: an activation message handled during the build then finds the flag
        // and does not start a second build.
        m_bBuilt = true;
        createLoggedInUI();
    }
}

// Several summaries receive the same client signals. This test keeps those the panel does not show
// from opening dialogs of their own, so the user is asked once.
bool CSelfAccountBase::isCurrentSummary() const
{
    return m_pPanel != nullptr && m_pPanel->currentSummary() == this && isVisible();
}

// Matches a drop or logout to the markets it ends. A stock logout concerns both Hong Kong and US,
// because they use the same account; a status outside the six listed concerns no market.
bool CSelfAccountBase::followsMarketOf(int status) const
{
    switch (status) {
    case bussiness::IAS_FUTURE_DROPPED:
    case bussiness::IAS_FUTURE_LOGGED_OUT:
        return m_nMarket == Futures;
    case bussiness::IAS_STOCK_DROPPED:
    case bussiness::IAS_STOCK_LOGGED_OUT:
        return m_nMarket == HongKong || m_nMarket == Us;
    case bussiness::IAS_FX_DROPPED:
    case bussiness::IAS_FX_LOGGED_OUT:
        return m_nMarket == Forex;
    default:
        return false;
    }
}

// Asks about this market's own current account and not the overall current one, so a login in
// another market does not change the answer. Without a data center it counts as logged out.
bool CSelfAccountBase::marketLoggedIn() const
{
    if (!m_services.dataCenter) {
        return false;
    }
    datacenter::IDataCenter& center = *m_services.dataCenter;
    switch (m_nMarket) {
    case Futures:
        return center.isCurrentFutureAccountLoggedIn();
    case Forex:
        return center.isCurrentFxAccountLoggedIn();
    default:
        return center.isCurrentStockAccountLoggedIn();
    }
}

void CSelfAccountBase::putAccountBoxBack()
{
    // Signals are blocked so that putting the old entry back is not taken for a new choice, which
    // would lead into switchAccount() again. A negative index, meaning no choice yet, falls back
    // to the first entry.
    const bool blocked = m_pAccountBox->blockSignals(true);
    m_pAccountBox->setCurrentIndex(m_nCurrentAccountIndex < 0 ? 0 : m_nCurrentAccountIndex);
    m_pAccountBox->blockSignals(blocked);
}

// Handles a choice in the account box; index is a position in m_accounts. An account that is not
// open is refused, one that would replace a logged-in account asks for a logout and is applied
// after a pause, and anything else is applied at once. The data center is used without a test, so
// call this only when there is one, as handleOwnMsg() does.
bool CSelfAccountBase::switchAccount(int index, std::uint32_t w, std::uint32_t l, const QString& text, void* data)
{
    datacenter::IDataCenter& center = *m_services.dataCenter;
    const auto chosen = infoOf(m_accounts[static_cast<size_t>(index)]);
    if (!center.isAccountOpen(m_accounts[static_cast<size_t>(index)])) {
        // Choosing the current account again changes nothing, so it passes on without the notice
        // even if the account is not open.
        if (index == m_nCurrentAccountIndex) {
            return CSelfPanelBaseWidget::handleMsg(62, w, l, text, data);
        }
        uicore::CMessageBox::question(this, QString(), tr("提示"), tr("该账户不可用"), uicore::CMessageBox::Ok,
                                      uicore::CMessageBox::Ok);
        putAccountBoxBack();
        return CSelfPanelBaseWidget::handleMsg(62, w, l, text, data);
    }
    std::shared_ptr<datacenter::CAccountData> loggedIn;
    // If several accounts carry the login flag, the last one in the list is taken. m_accounts
    // holds accounts of this market's type only, so a login in another market does not block the
    // switch.
    for (const auto& store : m_accounts) {
        const auto info = infoOf(store);
        if (info && info->is_login()) {
            loggedIn = store;
        }
    }
    const auto blocking = infoOf(loggedIn);
    // Asks only if a different account holds the login. With A logged in, choosing B brings the
    // question, while choosing A goes straight to finishSwitch(). A summary that is not the
    // current one also goes on without asking.
    if (blocking && chosen && !blocking->tradeaccountnumber().empty() &&
        blocking->tradeaccountnumber() != chosen->tradeaccountnumber() && isCurrentSummary()) {
        // The box shows the old account again while the question is open, so Cancel has nothing
        // left to undo.
        putAccountBoxBack();
        const int answer = uicore::CMessageBox::question(this, QString(), tr("提示"), tr("如需切换账号，请登出当前账户?"),
                                                         uicore::CMessageBox::Ok | uicore::CMessageBox::Cancel,
                                                         uicore::CMessageBox::Ok);
        if (answer != uicore::CMessageBox::Ok) {
            if (index == m_nCurrentAccountIndex) {
                return CSelfPanelBaseWidget::handleMsg(62, w, l, text, data);
            }
            // The message ends here: the base class must not hear of a choice that was not made.
            return true;
        }
        // The logged-in account is made current before the request, which itself names no account.
        // finishSwitch() moves the current account to the chosen one afterwards.
        center.setCurrentAccount(loggedIn);
        logOut(*loggedIn);
        // The logout goes first; the choice is applied once it had time to land, without holding
        // the GUI thread meanwhile.
        m_bSwitchPending = true;
        // With this as the context object, Qt drops the call if the summary is deleted during the
        // pause. Until it runs, m_bSwitchPending keeps handleMsg() from showing the figures of the
        // account being left.
        QTimer::singleShot(kSwitchPauseMs, Qt::PreciseTimer, this, [this, index] {
            m_bSwitchPending = false;
            // The list is looked at again after the pause, so the captured index is checked
            // against the size it has then.
            if (index < static_cast<int>(m_accounts.size())) {
                finishSwitch(index);
            }
        });
        // The base class does not see this message, because nothing has been switched yet;
        // finishSwitch() makes the selection later.
        return true;
    }
    finishSwitch(index);
    return CSelfPanelBaseWidget::handleMsg(62, w, l, text, data);
}

// Brings the same choice to every holder of it: m_nCurrentAccountIndex, the data center, the
// account box and the login form. Leaving one out would let the form log in to an account other
// than the one the summary names.
void CSelfAccountBase::finishSwitch(int index)
{
    datacenter::IDataCenter& center = *m_services.dataCenter;
    const auto& store = m_accounts[static_cast<size_t>(index)];
    const auto info = infoOf(store);
    m_nCurrentAccountIndex = index;
    // Comes before the lock is worked out below, because the login questions asked there are about
    // the data center's current accounts.
    center.setCurrentAccount(store);
    // Already on the index: the selection below asks for the data without asking again.
    const bool blocked = m_pAccountBox->blockSignals(true);
    m_pAccountBox->setCurrentIndex(index);
    m_pAccountBox->blockSignals(blocked);
    if (info) {
        selectAccount(QString::fromStdString(info->tradeaccountnumber()));
    }
    if (m_pLoginForm != nullptr) {
        m_pLoginForm->setCurrentAccountIndex(index);
    }
    // The lock follows the type in the account's record. A store without a record, or with a type
    // not listed, leaves the lock as it was.
    if (info) {
        if (info->type() == "FUTURES") {
            setLocked(!center.isCurrentFutureAccountLoggedIn());
        } else if (info->type() == "STOCK") {
            setLocked(!center.isCurrentStockAccountLoggedIn());
        } else if (info->type() == "FOREX") {
            setLocked(!center.isCurrentFxAccountLoggedIn());
        }
    }
    // Comes last, so that an account whose session has ended shows dashes and not its stored
    // figures.
    clearEndedSession();
}

void CSelfAccountBase::logOut(const datacenter::CAccountData& store)
{
    if (const auto info = store.getAccountInfo()) {
        sendLogout(info->type(), info.get());
    }
}

// Only a futures logout needs the record, since such an account may be on either client; with null
// nothing is sent. Stock and forex go to the ZhongTai client and accept null. A client that is not
// there is skipped without a message, and so is an unlisted type.
void CSelfAccountBase::sendLogout(const std::string& type, const datacenter::CAccountInfo* info)
{
    if (type == "FUTURES") {
        if (info == nullptr) {
            return;
        }
        if (onOms(*info)) {
            if (m_services.oms) {
                m_services.oms->DoLogoutReq();
            }
        } else if (m_services.zhongTai) {
            m_services.zhongTai->DoLogoutReq();
        }
    } else if (type == "FOREX") {
        if (m_services.zhongTai) {
            m_services.zhongTai->DoMt5LogoutReq();
        }
    } else if (type == "STOCK") {
        if (m_services.zhongTai) {
            m_services.zhongTai->DoStockLogoutReq();
        }
    }
}

// Opens the password change dialog for one kind of account. With check off it opens as soon as the
// current account of that kind has a record. With check on the stored login reply decides, but
// only a reply that asks for no change keeps the dialog closed: a missing reply lets it open.
void CSelfAccountBase::showTradeDlg(int kind, bool check)
{
    if (!m_services.dataCenter) {
        return;
    }
    datacenter::IDataCenter& center = *m_services.dataCenter;
    if (kind == FuturesDialog) {
        const auto store = center.getCurrentFutureAccount();
        const auto info = infoOf(store);
        if (!info) {
            return;
        }
        if (check) {
            const auto reply = store->getDataAs<tg::UsrLoginRsp>(datacenter::recordTypeId<tg::UsrLoginRsp>(),
                                                                 info->tradeaccountnumber());
            if (reply && !reply->is_need_mod_pwd()) {
                return;
            }
        }
    } else if (kind == SecuritiesDialog) {
        const auto store = center.getCurrentStockAccount();
        const auto info = infoOf(store);
        if (!info) {
            return;
        }
        if (check) {
            auto reply = stockLoginReply(*store, info->tradeaccountnumber());
            if (reply) {
                // The reply carries the session and the holder's name: only the password fields.
                NLOG_INFO << " TRADE_STOCKS_BTN_ID alert_change_pwd: " << reply->alert_change_pwd()
                          << " force_change_pwd: " << reply->force_change_pwd()
                          << " pwd_expiry_date: " << reply->pwd_expiry_date();
            }
            if (reply && reply->alert_change_pwd()) {
                const QDate expiry =
                    QDate::fromString(QString::fromStdString(reply->pwd_expiry_date()), QStringLiteral("yyyy-MM-dd"));
                // The question comes only while the password is still valid: an expiry of today
                // asks, one of yesterday does not. An empty or malformed text gives an invalid
                // QDate and skips the question, and force_change_pwd alone then decides.
                if (expiry.isValid() && expiry >= datacenter::dataCenterToday() && isCurrentSummary()) {
                    const int answer =
                        uicore::CMessageBox::critical(this, QString(), tr("提示"), tr("您的密码即将过期,是否前往修改密码?"),
                                                      tr("去修改"), tr("不修改"), QString(), true);
                    // 0 is the first button, to change the password now. Any other answer sends
                    // the update request and leaves without opening the dialog.
                    if (answer != 0) {
                        if (m_services.zhongTai) {
                            m_services.zhongTai->DoStockUpdatePwdReq();
                        }
                        return;
                    }
                    // Readers on the clients' threads keep the reply they hold; the store gets a copy.
                    reply = store->updateDataAs<ag::ClientAuthRsp>(
                        reply->client_acc_code().empty() ? info->tradeaccountnumber() : reply->client_acc_code(),
                        [](ag::ClientAuthRsp& auth) { auth.set_force_change_pwd(true); });
                }
            }
            if (reply && !reply->force_change_pwd()) {
                return;
            }
        }
    } else if (kind == ForexDialog) {
        const auto store = center.getCurrentFxAccount();
        const auto info = infoOf(store);
        if (!info) {
            return;
        }
        if (check) {
            const auto reply = store->getDataAs<norva::mt5::ClientLoginRsp>(
                datacenter::recordTypeId<norva::mt5::ClientLoginRsp>(), info->tradeaccountnumber());
            // Status 1 plays the part here that is_need_mod_pwd() plays for futures: any other
            // status in the reply ends the call without a dialog.
            if (reply && reply->status() != 1) {
                return;
            }
        }
    } else {
        return;
    }
    // Made on first use and then kept. setAccountType() runs before each exec(), so one dialog
    // serves all three kinds of account.
    if (m_pChangePwdDialog == nullptr) {
        m_pChangePwdDialog =
            new CChangeTradePwdDialog(nullptr, {m_services.dataCenter, m_services.zhongTai, m_services.oms});
        m_pChangePwdDialog->setObjectName(QStringLiteral("self_change_password_dialog"));
    }
    m_pChangePwdDialog->setAccountType(kind);
    // exec() runs its own event loop, so client signals still arrive while the dialog is open.
    // slotLoginStatus() can report a failure over it, and a login closes it through
    // hideChangeDialog().
    m_pChangePwdDialog->exec();
}

// Hiding a dialog that runs in exec() also ends its event loop, so the waiting showTradeDlg()
// returns. The object stays for the next use.
void CSelfAccountBase::hideChangeDialog()
{
    if (m_pChangePwdDialog != nullptr && m_pChangePwdDialog->isVisible()) {
        m_pChangePwdDialog->hide();
    }
}

// Needs m_pLoginForm, which slotLoginStatus() tests before the call. A summary with a form gets
// here for a login in any market, so the steps that may open a dialog stand behind the tests for
// the origin and the current summary.
void CSelfAccountBase::onLoggedIn()
{
    m_pLoginForm->setTipText(QString());
    hideChangeDialog();
    showLoginForm(false);
    // A login of another market leaves this summary's lock as its own market has it.
    setLocked(!marketLoggedIn());
    if (!m_services.dataCenter) {
        return;
    }
    datacenter::IDataCenter& center = *m_services.dataCenter;
    if (const auto info = infoOf(center.getCurrentAccount())) {
        selectAccount(QString::fromStdString(info->tradeaccountnumber()));
    }
    if (tradeLoginOrigin() != kOverviewOrigin || !isCurrentSummary()) {
        return;
    }
    // The type of the current account picks the dialog. With check set, a login whose stored reply
    // asks for no change ends here without a question.
    if (center.isCurrentAccountFuture() && center.isCurrentFutureAccountLoggedIn()) {
        showTradeDlg(FuturesDialog, true);
    }
    if (center.isCurrentAccountStock() && center.isCurrentStockAccountLoggedIn()) {
        showTradeDlg(SecuritiesDialog, true);
    }
    if (center.isCurrentAccountFx() && center.isCurrentFxAccountLoggedIn()) {
        showTradeDlg(ForexDialog, true);
    }
}

// Handles a login refused until the password is changed. A summary that is not current leaves at
// once, forex goes straight to the dialog and the other markets ask first. The result is true on
// every path, so it does not tell whether the user agreed.
bool CSelfAccountBase::askForcedChange(QString description)
{
    if (!isCurrentSummary()) {
        return true;
    }
    hideHelpOverlay();
    // Keeps the second part between colons: "12:text" is shown as "text", and "a:b:c" as "b". A
    // description without a colon stays whole.
    const QStringList parts = partsOf(description, QLatin1Char(':'));
    if (parts.size() >= 2) {
        description = parts.at(1);
    }
    if (m_nMarket == Forex) {
        showTradeDlg(ForexDialog, false);
        return true;
    }
    const int answer = uicore::CMessageBox::critical(this, QStringLiteral("norva_ico_jg"), tr("提示"), description,
                                                     tr("修改"), tr("取消"), QString(), true);
    // 0 is the button that agrees to the change. The check is off because this login was refused,
    // and a reply stored earlier must not keep the dialog closed.
    if (answer == 0) {
        showTradeDlg(m_nMarket == Futures ? FuturesDialog : SecuritiesDialog, false);
    }
    return true;
}

// Offers a reset after a login failed on an expired password. Only the first button, answer 0,
// goes on, and the login form has to exist because it supplies the account to reset.
void CSelfAccountBase::askPasswordReset(const QString& description)
{
    const int answer = uicore::CMessageBox::critical(this, QStringLiteral("norva_ico_jg"), tr("提示"), description,
                                                     tr("修改"), tr("取消"), QString(), true);
    if (answer != 0 || m_pLoginForm == nullptr) {
        return;
    }
    CForgetPswStocks reset(nullptr, m_services);
    reset.setAccountType(std::string());
    reset.setAccount(m_pLoginForm->getCurrentAccount());
    // Connected before exec(), which returns only after the dialog has finished. The countdown on
    // the login form starts only for a reset that ended with OkId; closing the dialog another way
    // starts nothing.
    connect(&reset, &QDialog::finished, this, [this](int result) {
        if (result == CForgetPswStocks::OkId && m_pLoginForm != nullptr) {
            m_pLoginForm->startResetCountdown();
        }
    });
    reset.exec();
}

// Sorts every login and connection status of both clients. A login goes to onLoggedIn(); a failure
// text is first split into key and message, then tested for a forced change. Drops and logouts
// lock the market they belong to and end there. What is left becomes a tip on the visible form
// and, for an expired password, an offer to reset it.
void CSelfAccountBase::slotLoginStatus(EInitAccStatus status, QString description)
{
    if (status == bussiness::IAS_LOGGED_IN && m_pLoginForm != nullptr) {
        onLoggedIn();
        return;
    }
    const bool failed = status == bussiness::IAS_LOGIN_FAILED;
    // A failure may carry a key before the '#': "Error.InactiveUserLogin#text" leaves "text" as
    // the description. That key ends the handling here if the login form is visible; with any
    // other key only the message part goes on.
    if (failed && description.contains(QLatin1Char('#'))) {
        const QStringList parts = partsOf(description, QLatin1Char('#'));
        if (parts.size() >= 2) {
            const QString key = parts.at(0);
            description = parts.at(1);
            if (key == QLatin1String("Error.InactiveUserLogin") && m_pLoginForm != nullptr &&
                m_pLoginForm->isVisible()) {
                m_pLoginForm->setPasswordLinkMode(false);
                m_pLoginForm->setTipText(description);
                return;
            }
        }
    }
    // Turns the link mode back on, which an earlier inactive user failure may have left off.
    if (failed && m_pLoginForm != nullptr) {
        m_pLoginForm->setPasswordLinkMode(true);
    }
    // Looks for the phrase in the interface language and in Chinese, so a message that arrives
    // untranslated is recognised under another language too.
    const bool forced =
        failed && (description.contains(tr("强制修改密码")) || description.contains(QStringLiteral("强制修改密码")));
    // A forced change whose login began elsewhere takes the ordinary failure path below.
    if (forced && tradeLoginOrigin() == kOverviewOrigin) {
        askForcedChange(description);
    } else {
        switch (status) {
        case bussiness::IAS_FUTURE_DROPPED:
        case bussiness::IAS_FUTURE_LOGGED_OUT:
            if (followsMarketOf(status)) {
                setLocked(true);
                clearEndedSession();
            }
            // Stands outside the market test, so each summary withdraws the mark when a futures
            // session ends. showLoginForm() can then offer the login form again in place of the
            // code form.
            CTradeVertificateWidget::markVerificationRequired(false, m_services.dataCenter);
            return;
        case bussiness::IAS_STOCK_DROPPED:
        case bussiness::IAS_FX_DROPPED:
        case bussiness::IAS_STOCK_LOGGED_OUT:
        case bussiness::IAS_FX_LOGGED_OUT:
            if (followsMarketOf(status)) {
                setLocked(true);
                clearEndedSession();
            }
            return;
        case bussiness::IAS_LOGOUT_FAILED:
        case bussiness::IAS_QUERY_FAILED:
            uicore::CGlobalMessageDialog::showMessage(tr("系统警告"), description, QString(),
                                                      QStringLiteral("img_global_msg_dialog_warning"), -1, 8, false,
                                                      this);
            return;
        case bussiness::IAS_LOGIN_FAILED:
            // The open change dialog is modal, so the failure is told in a message box; a tip on
            // the login form could go unseen behind it.
            if (m_pChangePwdDialog != nullptr && m_pChangePwdDialog->isVisible()) {
                uicore::CMessageBox::information(this, QString(), tr("提示"), description, uicore::CMessageBox::Ok);
                return;
            }
            break;
        case bussiness::IAS_FUTURE_VERIFY:
            if (m_services.dataCenter && m_services.dataCenter->isCurrentAccountFuture()) {
                hideChangeDialog();
                // The code form takes the login form's place in the same overlay. The mark lets a
                // later showLoginForm() return to the code form for this account.
                if (m_pVerification != nullptr) {
                    m_pLoginForm->hide();
                    m_pVerification->show();
                    showHelpOverlay();
                    CTradeVertificateWidget::markVerificationRequired(true, m_services.dataCenter);
                }
            }
            break;
        default:
            break;
        }
    }
    // Also reached right after IAS_FUTURE_VERIFY has shown the form, where the description becomes
    // its hint. A failure shows a fixed text in place of the client's own.
    if (m_pVerification != nullptr && m_pVerification->isVisible()) {
        if (failed) {
            m_pVerification->setErrorTip(tr("二次验证失败"), true);
        } else {
            m_pVerification->setErrorTip(description, false);
        }
    }
    if (!isCurrentSummary()) {
        return;
    }
    if (m_pLoginForm != nullptr && m_pLoginForm->isVisible()) {
        m_pLoginForm->setTipText(description);
    }
    if (failed && tradeLoginOrigin() == kOverviewOrigin &&
        (description.contains(tr("密码已过期")) || description.contains(QStringLiteral("密码已过期")))) {
        askPasswordReset(description);
    }
}

void CSelfAccountBase::updateSkin(int a, int b)
{
    for (CAcInfoItem* item : m_largeItems) {
        item->updateSkin(a, b);
    }
    for (CTextItem* item : m_smallItems) {
        item->updateSkin(a, b);
    }
    // The dialog has no parent, so it is not reached through the widget tree and has to be told of
    // a new skin here.
    if (m_pChangePwdDialog != nullptr) {
        m_pChangePwdDialog->updateSkin();
    }
}

void CSelfAccountBase::retranslateUi()
{
    // Nothing of the summary shows before its build.
    if (m_pContent == nullptr) {
        return;
    }
    setTitle(summaryTitle());
    if (m_pLoginForm != nullptr) {
        m_pLoginForm->retranslateUi();
    }
    if (m_pVerification != nullptr) {
        m_pVerification->retranslateUi();
    }
    if (m_pChangePwdDialog != nullptr) {
        m_pChangePwdDialog->retranslateUi();
    }
    CSelfPanelBaseWidget::retranslateUi();
    retranslatePromo();
    retranslateFigures();
    m_pTradeInfo->retranslateUi();
    // Null in the forex summary, which opens a web page and has no QR dialog.
    if (m_pQrDialog != nullptr) {
        m_pQrDialog->retranslateUi();
    }
}

// First stop for messages. An activation builds the summary and code 5 runs a title button, and
// both still go on to handleOwnMsg(). An account choice in futures or forex is finished here and
// counts as handled whatever the inner call answers.
bool CSelfAccountBase::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == 0 && !m_bBuilt && CCommonPage::uiReady()) {
        // Built on the first activation once the main windows are up, not while they are made.
        createLoggedInUI();
    } else if (code == 5) {
        onTitleButton(w);
    } else if (code == 62 && (m_nMarket == Futures || m_nMarket == Forex)) {
        handleOwnMsg(code, w, l, text, data);
        // The chosen account's figures at once; the stock summaries wait for the data the choice
        // asks for.
        if (m_pContent != nullptr && !m_bSwitchPending) {
            // After a completed switch the data center already names the chosen account, so this
            // reads its record. During the logout pause it would still be the old one, which is
            // why the pending flag is tested.
            if (const auto info = currentMarketInfo()) {
                slotUpdateAccountData(info);
            }
        }
        return true;
    }
    return handleOwnMsg(code, w, l, std::move(text), data);
}

bool CSelfAccountBase::handleOwnMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // w names the sender. The login form's id comes from the constructor, so messages of a form
    // with another id are not taken for this summary's own.
    const bool ownForm = w == static_cast<std::uint32_t>(m_nLoginFormId) || w == VerificationId;
    if (code == 5000000 && ownForm) {
        // A login of this summary's form: the window's own login handling is not asked.
        return true;
    }
    // The form closes first and the base class is told after that. Its answer is dropped: the
    // message counts as handled either way.
    if (code == 5000001 && w == static_cast<std::uint32_t>(m_nLoginFormId)) {
        showLoginForm(false);
        CSelfPanelBaseWidget::handleMsg(code, w, l, text, data);
        return true;
    } else if (code == 5000001 && w == VerificationId) {
        hideHelpOverlay();
        // The tip belongs to the attempt that led to the verification; left in place, it would
        // greet the user when the login form opens again.
        if (m_pLoginForm != nullptr) {
            m_pLoginForm->setTipText(QString());
        }
        CSelfPanelBaseWidget::handleMsg(code, w, l, text, data);
        return true;
    } else if (code == 5000033 && w == VerificationId) {
        const std::string verification = text.trimmed().toStdString();
        const auto info = m_services.dataCenter ? infoOf(m_services.dataCenter->getCurrentFutureAccount()) : nullptr;
        // The code was trimmed, so one made of blanks alone counts as empty and is not sent,
        // though the message is still handled. If the current futures account has no record, the
        // code goes to the ZhongTai client.
        if (!verification.empty()) {
            if (info && onOms(*info)) {
                if (m_services.oms) {
                    m_services.oms->DoSetVertificateReq(verification);
                }
            } else if (m_services.zhongTai) {
                m_services.zhongTai->DoSetVertificateReq(verification);
            }
        }
        return true;
    } else if (code == 62 && w == AccountBoxId && m_services.dataCenter &&
               static_cast<int>(l) < static_cast<int>(m_accounts.size())) {
        return switchAccount(static_cast<int>(l), w, l, text, data);
    }
    return CSelfPanelBaseWidget::handleMsg(code, w, l, std::move(text), data);
}

// The ids cover the title bar and the open-account button of the promo page; an id not listed is
// ignored.
void CSelfAccountBase::onTitleButton(std::uint32_t id)
{
    if (id == static_cast<std::uint32_t>(EyeId) && m_pContent != nullptr) {
        // The panel flips the flag after: one click hides, the next shows.
        setFiguresMasked(figuresVisible());
    } else if (id == static_cast<std::uint32_t>(OpenAccountId)) {
        if (m_nMarket == Forex) {
            // Only http and https addresses reach the browser.
            uicore::openExternalUrl(QUrl(configuredUrl(&cfg::CSystemConfigureItem::getSelfOpenAccount)));
        } else if (m_pQrDialog != nullptr) {
            m_pQrDialog->setModal(true);
            m_pQrDialog->show();
        }
    } else if (id == static_cast<std::uint32_t>(LockId)) {
        // One button works in both directions: locked opens the login form, unlocked asks for a
        // logout. The lock does not change here but when the client reports the logout to
        // slotLoginStatus().
        if (isLocked()) {
            showLoginForm(true);
        } else {
            // The stock and forex logouts go without a record; a futures one needs it for its client.
            const auto info = currentMarketInfo();
            sendLogout(accountTypeOf(m_nMarket), info.get());
        }
    } else if (id == static_cast<std::uint32_t>(RefreshId)) {
        onRefresh();
    }
}

void CSelfAccountBase::showLoginForm(bool show)
{
    if (!show) {
        hideHelpOverlay();
        return;
    }
    // Hiding works at any time, but showing needs an account and the overlay. m_pLoginForm is
    // tested for both forms, so m_pVerification is used below without a test of its own.
    if (!m_bHasAccounts || m_pLoginForm == nullptr) {
        return;
    }
    // A futures account that still owes a verification code gets the code form in place of the
    // login form. In the other markets this stays false, so they show the login form.
    bool verifying = false;
    if (m_nMarket == Futures) {
        m_pVerification->clearCode();
        const auto info = currentMarketInfo();
        verifying = info && verificationRequiredAccounts().count(info->tradeaccountnumber()) != 0;
    }
    m_pLoginForm->setCurrentAccountIndex(m_pAccountBox->currentIndex());
    m_pVerification->setVisible(verifying);
    m_pLoginForm->setVisible(!verifying);
    showHelpOverlay();
}

// Returns true for the first build and false if the content already exists, so a caller can tell
// whether startSummary() is due. buildContent() has to set m_pContent, which the stack takes right
// after. The accounts are read before the title, the eye button and the promo page are decided,
// since all three depend on whether there are any.
bool CSelfAccountBase::buildSummary()
{
    if (m_pContent != nullptr) {
        return false;
    }
    setBuilt();
    createPromoPage();
    buildContent();

    auto* layout = new QVBoxLayout;
    // The top margin keeps the content below the title bar, which belongs to this same widget.
    layout->setContentsMargins(0, m_nTitleHeight, 0, 0);
    layout->setSpacing(0);
    // The forex summary opens the configured page instead.
    if (m_nMarket != Forex) {
        m_pQrDialog = new CQRCodeDialog(this);
        m_pQrDialog->setDragAnywhere(true);
        m_pQrDialog->setFixedSize(350, 410);
    }
    m_pStack = new QStackedLayout;
    m_pStack->setStackingMode(QStackedLayout::StackOne);
    m_pStack->addWidget(m_pContent);
    layout->addLayout(m_pStack, 1);
    onSettingChanged(kUpColorSetting, upColorMode());
    setHelpUrl(configuredUrl(&cfg::CSystemConfigureItem::getSelfAccountHelp));
    setLayout(layout);

    m_accounts.clear();
    if (m_services.dataCenter) {
        m_services.dataCenter->getAccountsByMarket(accountTypeOf(m_nMarket), m_accounts);
    }
    m_bHasAccounts = !m_accounts.empty();
    QStringList numbers;
    for (const auto& store : m_accounts) {
        // A store without a record still adds an entry, with an empty text. Skipping it would
        // shift the later entries, and an index from the box would then address the wrong account.
        const auto info = infoOf(store);
        numbers << (info ? QString::fromStdString(info->tradeaccountnumber()) : QString());
    }
    addAccounts(numbers);
    setHelpVisible(false);
    setEyeVisible(m_bHasAccounts);
    if (m_bHasAccounts) {
        setTitle(summaryTitle());
        m_pStack->setCurrentWidget(m_pContent);
        m_pPromoPage->hide();
    } else {
        // The promo page is in no layout, so its size is set by hand here and in resizeEvent().
        // Raised, it covers the whole summary, title bar included.
        m_pPromoPage->resize(size());
        m_pPromoPage->show();
        m_pPromoPage->raise();
    }
    createLoginOverlay(formMarketOf(m_nMarket));

    // Subscriptions deliver to this relay, so it has to exist before startSummary() or
    // followLogin() subscribes an account.
    m_pAccountRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pAccountRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](std::shared_ptr<google::protobuf::Message> record) { emit sigUpdateAccountData(std::move(record)); });
    connect(this, &CSelfAccountBase::sigUpdateAccountData, this, &CSelfAccountBase::slotUpdateAccountData);
    connect(this, &CSelfAccountBase::sigHideMask, this, [this] { m_pStack->setCurrentWidget(m_pContent); });
    return true;
}

// Needs a finished buildSummary(): it uses the trade section, the account list and the relay made
// there.
void CSelfAccountBase::startSummary()
{
    retranslateUi();
    // The pages come to life with the summary.
    m_pTradeInfo->setActive(true);
    if (!m_services.dataCenter) {
        return;
    }
    for (const auto& store : m_accounts) {
        const auto info = infoOf(store);
        // Accounts that are not open get no subscription here; followLogin() adds one when such an
        // account logs in.
        if (info && m_services.dataCenter->isAccountOpen(info->tradeaccountnumber())) {
            subscribeAccount(store, info->tradeaccountnumber());
        }
    }
}

// Begins the content with a row of large tiles, one per entry of figures. items needs room for
// count pointers and is filled in table order, so the caller finds its tiles by position. The
// returned column is continued with addSmallGrid() and closed with finishContent().
QVBoxLayout* CSelfAccountBase::createContent(const char* name, const LargeFigure* figures, std::size_t count,
                                             CAcInfoItem** items, const QString& currency)
{
    m_pContent = new uicore::CBaseWidget(this);
    m_pContent->setObjectName(QLatin1String(name));
    auto* column = new QVBoxLayout(m_pContent);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    tiles->setContentsMargins(10, 10, 10, 10);
    for (std::size_t i = 0; i < count; ++i) {
        const LargeFigure& figure = figures[i];
        auto* item = new CAcInfoItem(QLatin1String(figure.background), QLatin1String(figure.icon), m_pContent);
        item->setObjectName(QLatin1String(figure.name));
        item->setTitle(translated(figure.caption));
        item->setValue(QLatin1String(figure.first));
        // A figure without a unit of its own shows the currency given for the whole summary.
        item->setUnit(figure.unit != nullptr ? QString::fromLatin1(figure.unit) : currency);
        item->setHelpLink(false, figure.help != nullptr ? configuredUrl(figure.help) : QString());
        items[i] = item;
        m_largeItems.append(item);
        // The untranslated caption is kept beside the item, because retranslateFigures() has to
        // translate it afresh for each language.
        m_largeCaptions.emplace_back(item, figure.caption);
        tiles->addWidget(item, 1);
    }
    tiles->addStretch();
    column->addLayout(tiles);
    return column;
}

QGridLayout* CSelfAccountBase::addSmallGrid(QVBoxLayout* column, int rightMargin, int spacing, bool half)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setSpacing(spacing);
    // With half set, the grid and an empty stretch of equal weight share the row, so the figures
    // keep to its left half.
    if (half) {
        grid->setContentsMargins(10, 0, rightMargin, 0);
        row->addLayout(grid, 1);
        row->addStretch(1);
    } else {
        // The right margin gives way before the figures do: on a narrow window they keep their
        // texts whole and the margin takes what is left.
        grid->setContentsMargins(10, 0, 0, 0);
        row->addLayout(grid);
        // The Maximum policy lets this space shrink below rightMargin but not grow past it,
        // whereas a contents margin would keep its full width.
        row->addSpacerItem(new QSpacerItem(rightMargin, 0, QSizePolicy::Maximum, QSizePolicy::Minimum));
        row->addSpacing(1);
    }
    column->addLayout(row);
    return grid;
}

CTextItem* CSelfAccountBase::addSmallFigure(QGridLayout* grid, const char* name, const char* caption, int row,
                                            int column, Qt::Alignment alignment)
{
    CTextItem* item = addTextItem(translated(caption));
    item->setObjectName(QLatin1String(name));
    m_smallCaptions.emplace_back(item, caption);
    grid->addWidget(item, row, column, alignment);
    return item;
}

// Closes the column; the trade section has stretch 1 and takes the height the figures leave.
// retranslateUi() and startSummary() use m_pTradeInfo without a test, so content built without
// this call would crash there.
void CSelfAccountBase::finishContent(QVBoxLayout* column)
{
    auto* line = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), 2, 4, 0, 1, m_pContent);
    line->setFixedHeight(1);
    column->addWidget(line);
    m_pTradeInfo = new CSelfTradeInfoWidget(m_nMarket, m_pContent, m_services);
    column->addWidget(m_pTradeInfo, 1);
}

void CSelfAccountBase::retranslateFigures()
{
    for (const auto& [item, caption] : m_largeCaptions) {
        item->setTitle(translated(caption));
    }
    for (const auto& [item, caption] : m_smallCaptions) {
        item->setTitle(translated(caption));
    }
}

void CSelfAccountBase::setFiguresMasked(bool hidden)
{
    m_bHidden = hidden;
    for (CAcInfoItem* item : m_largeItems) {
        item->setMasked(hidden);
    }
    for (CTextItem* item : m_smallItems) {
        item->setMasked(hidden);
    }
}

// Returns the store that just logged in, or null for another status, before the build or for an
// account without a record. The current account may belong to another market; the number test in
// slotUpdateAccountData() then decides whether its records are shown.
std::shared_ptr<datacenter::CAccountData> CSelfAccountBase::followLogin(EInitAccStatus status)
{
    if (status != bussiness::IAS_LOGGED_IN || m_pContent == nullptr || !m_services.dataCenter) {
        return nullptr;
    }
    emit sigHideMask();
    auto store = m_services.dataCenter->getCurrentAccount();
    const auto info = infoOf(store);
    if (!info) {
        return nullptr;
    }
    subscribeAccount(store, info->tradeaccountnumber());
    return store;
}

// Keeps one entry per record type and account number. Subscribing the same account again, as a
// login after startSummary() does, replaces the old entry and does not add a second.
void CSelfAccountBase::subscribeAccount(const std::shared_ptr<datacenter::CDataSub>& store, const std::string& account)
{
    const int type = datacenter::recordTypeId<datacenter::CAccountInfo>();
    m_subscriptions[type][account] = datacenter::CGuiRecordRelay::subscribeLatest(m_pAccountRelay, store, type, account);
}

// Hong Kong and US both read the current stock account. Null without a data center.
std::shared_ptr<datacenter::CAccountData> CSelfAccountBase::currentMarketStore() const
{
    if (!m_services.dataCenter) {
        return nullptr;
    }
    switch (m_nMarket) {
    case Futures:
        return m_services.dataCenter->getCurrentFutureAccount();
    case Forex:
        return m_services.dataCenter->getCurrentFxAccount();
    default:
        return m_services.dataCenter->getCurrentStockAccount();
    }
}

std::shared_ptr<datacenter::CAccountInfo> CSelfAccountBase::currentMarketInfo() const
{
    return infoOf(currentMarketStore());
}

void CSelfAccountBase::slotUpdateAccountData(data::IMessagePtr messagePtr)
{
    if (m_pContent == nullptr) {
        return;
    }
    // Tested before the record is looked at: a late record of an ended session would otherwise put
    // its figures back over the dashes.
    if (clearEndedSession()) {
        return;
    }
    // handleMsg() also calls this slot directly with the chosen account's record. A message of
    // another type gives null here and shows no figures.
    const auto info = std::dynamic_pointer_cast<datacenter::CAccountInfo>(messagePtr);
    const auto current = info ? currentMarketInfo() : nullptr;
    // With two open accounts of the market only the chosen one's record belongs here.
    if (current && current->tradeaccountnumber() == info->tradeaccountnumber()) {
        showFigures(*info);
    }
    // Splits at a colon followed by a space and keeps all that follows the first one: "Updated:
    // 12:30:05" gives "12:30:05", because the colons inside the time have no space after them.
    setUpdateTime(updateTimeText(m_clock()).section(QStringLiteral(": "), 1));
}

// Returns true only if it blanked the summary, which tells slotUpdateAccountData() to leave the
// record alone. It looks at this market's current account, so a session ended elsewhere leaves
// these figures as they are.
bool CSelfAccountBase::clearEndedSession()
{
    const auto store = currentMarketStore();
    if (m_pContent == nullptr || !store || !store->sessionEnded()) {
        return false;
    }
    // What is stored of it is the ended session's: no figure and no time it was read.
    for (CAcInfoItem* item : m_largeItems) {
        item->setValue(QStringLiteral("--"));
    }
    for (CTextItem* item : m_smallItems) {
        item->setValue(QStringLiteral("--"));
    }
    setUpdateTime(QStringLiteral("--"));
    return true;
}

void CSelfAccountBase::resizeEvent(QResizeEvent* event)
{
    // Resize events can arrive before the build, when there is no page yet.
    if (m_pPromoPage != nullptr) {
        m_pPromoPage->resize(size());
    }
    CSelfPanelBaseWidget::resizeEvent(event);
}

}  // namespace norva::pylon::ui
