#include "ui/uiPannel/self/self_account_base.h"

#include <QDate>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "ayers_data.pb.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/message_tip.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/account_data.h"
#include "datacenter/data_center_helpers.h"
#include "datacenter/i_data_center.h"
#include "mt5_msg.pb.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/account_login/forget_psw_stocks.h"
#include "ui/uiDialog/account_login/trade_account_login_widget.h"
#include "ui/uiDialog/account_login/trade_vertificate_widget.h"
#include "ui/uiDialog/settings/change_trade_pwd_dialog.h"
#include "ui/uiMain/panel_group.h"
#include "ui/uiPannel/self/ac_info_item.h"
#include "ui/uiPannel/self/panel_self.h"
#include "ui/uiPannel/trade/common_page.h"

namespace norva::pylon::ui {

namespace {

namespace ag = norva::ayers_gateway;
namespace tg = norva::trade_gateway;
using bussiness::EInitAccStatus;

constexpr int kOverviewOrigin = 2;

std::shared_ptr<datacenter::CAccountInfo> infoOf(const std::shared_ptr<datacenter::CAccountData>& store)
{
    return store ? store->getAccountInfo() : nullptr;
}

bool onOms(const datacenter::CAccountInfo& info)
{
    return info.has_future() && info.future().is_connect_gts();
}

// The parts of a text between separators, empty ones dropped.
QStringList partsOf(const QString& text, QChar separator)
{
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
    for (const auto& record : store.getDataList(type)) {
        if (auto reply = std::dynamic_pointer_cast<ag::ClientAuthRsp>(record)) {
            return reply;
        }
    }
    return nullptr;
}

}  // namespace

CSelfAccountBase::CSelfAccountBase(int loginFormId, int market, QWidget* parent, CTradeLoginServices services)
    : CSelfPanelBaseWidget(parent, std::move(services)),
      m_nMarket(market),
      m_nLoginFormId(loginFormId),
      m_pPanel(qobject_cast<CPanelSelf*>(parent))
{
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
    delete m_pChangePwdDialog;
}

CTextItem* CSelfAccountBase::addTextItem(const QString& title)
{
    auto* item = new CTextItem(this);
    item->setTitle(title);
    m_smallItems.append(item);
    return item;
}

void CSelfAccountBase::createPromoPage()
{
    if (m_pPromoPage != nullptr) {
        return;
    }
    m_pPromoPage = new uicore::CImageWidget(QStringLiteral("norva_self_banner"), this);
    m_pPromoPage->setObjectName(QStringLiteral("self_promo_page"));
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
    for (size_t i = 0; i < m_promoItems.size() && i < m_promoTitles.size(); ++i) {
        m_promoTitles[i]->setText(m_promoItems[i].title, 100000);
        m_promoSubtitles[i]->setText(m_promoItems[i].subtitle, 100000);
    }
    if (m_pOpenAccount != nullptr) {
        m_pOpenAccount->setText(tr("立即开户"));
    }
}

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
        m_bBuilt = true;
        createLoggedInUI();
    }
}

bool CSelfAccountBase::isCurrentSummary() const
{
    return m_pPanel != nullptr && m_pPanel->currentSummary() == this && isVisible();
}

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
    const bool blocked = m_pAccountBox->blockSignals(true);
    m_pAccountBox->setCurrentIndex(m_nCurrentAccountIndex < 0 ? 0 : m_nCurrentAccountIndex);
    m_pAccountBox->blockSignals(blocked);
}

bool CSelfAccountBase::switchAccount(int index, std::uint32_t w, std::uint32_t l, const QString& text, void* data)
{
    datacenter::IDataCenter& center = *m_services.dataCenter;
    const auto chosen = infoOf(m_accounts[static_cast<size_t>(index)]);
    if (!center.isAccountOpen(m_accounts[static_cast<size_t>(index)])) {
        if (index == m_nCurrentAccountIndex) {
            return CSelfPanelBaseWidget::handleMsg(62, w, l, text, data);
        }
        uicore::CMessageBox::question(this, QString(), tr("提示"), tr("该账户不可用"), uicore::CMessageBox::Ok,
                                      uicore::CMessageBox::Ok);
        putAccountBoxBack();
        return CSelfPanelBaseWidget::handleMsg(62, w, l, text, data);
    }
    std::shared_ptr<datacenter::CAccountData> loggedIn;
    for (const auto& store : m_accounts) {
        const auto info = infoOf(store);
        if (info && info->is_login()) {
            loggedIn = store;
        }
    }
    const auto blocking = infoOf(loggedIn);
    if (blocking && chosen && !blocking->tradeaccountnumber().empty() &&
        blocking->tradeaccountnumber() != chosen->tradeaccountnumber() && isCurrentSummary()) {
        putAccountBoxBack();
        const int answer = uicore::CMessageBox::question(this, QString(), tr("提示"), tr("如需切换账号，请登出当前账户?"),
                                                         uicore::CMessageBox::Ok | uicore::CMessageBox::Cancel,
                                                         uicore::CMessageBox::Ok);
        if (answer != uicore::CMessageBox::Ok) {
            if (index == m_nCurrentAccountIndex) {
                return CSelfPanelBaseWidget::handleMsg(62, w, l, text, data);
            }
            return true;
        }
        center.setCurrentAccount(loggedIn);
        logOut(*loggedIn);
        // The logout goes first; the choice is applied once it had time to land, without holding
        // the GUI thread meanwhile.
        m_bSwitchPending = true;
        QTimer::singleShot(kSwitchPauseMs, Qt::PreciseTimer, this, [this, index] {
            m_bSwitchPending = false;
            if (index < static_cast<int>(m_accounts.size())) {
                finishSwitch(index);
            }
        });
        return true;
    }
    finishSwitch(index);
    return CSelfPanelBaseWidget::handleMsg(62, w, l, text, data);
}

void CSelfAccountBase::finishSwitch(int index)
{
    datacenter::IDataCenter& center = *m_services.dataCenter;
    const auto& store = m_accounts[static_cast<size_t>(index)];
    const auto info = infoOf(store);
    m_nCurrentAccountIndex = index;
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
    if (info) {
        if (info->type() == "FUTURES") {
            setLocked(!center.isCurrentFutureAccountLoggedIn());
        } else if (info->type() == "STOCK") {
            setLocked(!center.isCurrentStockAccountLoggedIn());
        } else if (info->type() == "FOREX") {
            setLocked(!center.isCurrentFxAccountLoggedIn());
        }
    }
}

void CSelfAccountBase::logOut(const datacenter::CAccountData& store)
{
    const auto info = store.getAccountInfo();
    if (!info) {
        return;
    }
    if (info->type() == "FUTURES") {
        if (onOms(*info)) {
            if (m_services.oms) {
                m_services.oms->DoLogoutReq();
            }
        } else if (m_services.zhongTai) {
            m_services.zhongTai->DoLogoutReq();
        }
    } else if (info->type() == "FOREX") {
        if (m_services.zhongTai) {
            m_services.zhongTai->DoMt5LogoutReq();
        }
    } else if (info->type() == "STOCK") {
        if (m_services.zhongTai) {
            m_services.zhongTai->DoStockLogoutReq();
        }
    }
}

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
                if (expiry.isValid() && expiry >= datacenter::dataCenterToday() && isCurrentSummary()) {
                    const int answer =
                        uicore::CMessageBox::critical(this, QString(), tr("提示"), tr("您的密码即将过期,是否前往修改密码?"),
                                                      tr("去修改"), tr("不修改"), QString(), true);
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
            if (reply && reply->status() != 1) {
                return;
            }
        }
    } else {
        return;
    }
    if (m_pChangePwdDialog == nullptr) {
        m_pChangePwdDialog =
            new CChangeTradePwdDialog(nullptr, {m_services.dataCenter, m_services.zhongTai, m_services.oms});
        m_pChangePwdDialog->setObjectName(QStringLiteral("self_change_password_dialog"));
    }
    m_pChangePwdDialog->setAccountType(kind);
    m_pChangePwdDialog->exec();
}

void CSelfAccountBase::hideChangeDialog()
{
    if (m_pChangePwdDialog != nullptr && m_pChangePwdDialog->isVisible()) {
        m_pChangePwdDialog->hide();
    }
}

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

bool CSelfAccountBase::askForcedChange(QString description)
{
    if (!isCurrentSummary()) {
        return true;
    }
    hideHelpOverlay();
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
    if (answer == 0) {
        showTradeDlg(m_nMarket == Futures ? FuturesDialog : SecuritiesDialog, false);
    }
    return true;
}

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
    connect(&reset, &QDialog::finished, this, [this](int result) {
        if (result == CForgetPswStocks::OkId && m_pLoginForm != nullptr) {
            m_pLoginForm->startResetCountdown();
        }
    });
    reset.exec();
}

void CSelfAccountBase::slotLoginStatus(EInitAccStatus status, QString description)
{
    if (status == bussiness::IAS_LOGGED_IN && m_pLoginForm != nullptr) {
        onLoggedIn();
        return;
    }
    const bool failed = status == bussiness::IAS_LOGIN_FAILED;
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
    if (failed && m_pLoginForm != nullptr) {
        m_pLoginForm->setPasswordLinkMode(true);
    }
    const bool forced =
        failed && (description.contains(tr("强制修改密码")) || description.contains(QStringLiteral("强制修改密码")));
    if (forced && tradeLoginOrigin() == kOverviewOrigin) {
        askForcedChange(description);
    } else {
        switch (status) {
        case bussiness::IAS_FUTURE_DROPPED:
        case bussiness::IAS_FUTURE_LOGGED_OUT:
            if (followsMarketOf(status)) {
                setLocked(true);
            }
            CTradeVertificateWidget::markVerificationRequired(false, m_services.dataCenter);
            return;
        case bussiness::IAS_STOCK_DROPPED:
        case bussiness::IAS_FX_DROPPED:
        case bussiness::IAS_STOCK_LOGGED_OUT:
        case bussiness::IAS_FX_LOGGED_OUT:
            if (followsMarketOf(status)) {
                setLocked(true);
            }
            return;
        case bussiness::IAS_LOGOUT_FAILED:
        case bussiness::IAS_QUERY_FAILED:
            uicore::CGlobalMessageDialog::showMessage(tr("系统警告"), description, QString(),
                                                      QStringLiteral("img_global_msg_dialog_warning"), -1, 8, false,
                                                      this);
            return;
        case bussiness::IAS_LOGIN_FAILED:
            if (m_pChangePwdDialog != nullptr && m_pChangePwdDialog->isVisible()) {
                uicore::CMessageBox::information(this, QString(), tr("提示"), description, uicore::CMessageBox::Ok);
                return;
            }
            break;
        case bussiness::IAS_FUTURE_VERIFY:
            if (m_services.dataCenter && m_services.dataCenter->isCurrentAccountFuture()) {
                hideChangeDialog();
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
    if (m_pChangePwdDialog != nullptr) {
        m_pChangePwdDialog->updateSkin();
    }
}

void CSelfAccountBase::retranslateUi()
{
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
}

bool CSelfAccountBase::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    const bool ownForm = w == static_cast<std::uint32_t>(m_nLoginFormId) || w == VerificationId;
    if (code == 5000000 && ownForm) {
        // A login of this summary's form: the window's own login handling is not asked.
        return true;
    }
    if (code == 5000001 && w == static_cast<std::uint32_t>(m_nLoginFormId)) {
        showLoginForm(false);
        CSelfPanelBaseWidget::handleMsg(code, w, l, text, data);
        return true;
    } else if (code == 5000001 && w == VerificationId) {
        hideHelpOverlay();
        if (m_pLoginForm != nullptr) {
            m_pLoginForm->setTipText(QString());
        }
        CSelfPanelBaseWidget::handleMsg(code, w, l, text, data);
        return true;
    } else if (code == 5000033 && w == VerificationId) {
        const std::string verification = text.trimmed().toStdString();
        const auto info = m_services.dataCenter ? infoOf(m_services.dataCenter->getCurrentFutureAccount()) : nullptr;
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

}  // namespace norva::pylon::ui
