/*
 * Hosts the trading area: a page stack with a no-account page and one lazily made panel per
 * account kind, an account bar and button bar floating over it, a shrink list at the right edge
 * and a scroll bar for rows wider than the widget. handleMsg turns numbered messages into page
 * switches, visibility changes and account requests. Visibility is settled first; relayout then
 * forces resizeEvent, which runs placeRow and computes positions from what is shown. Positions are
 * stored unscrolled, and the scroll offset is subtracted when a part is moved.
 */
#include "ui/uiPannel/trade/tradingwidget.h"

#include <QDate>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QWheelEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/time_utils.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/account_data.h"
#include "datacenter/data_center_helpers.h"
#include "datacenter/i_data_center.h"
#include "mt5_msg.pb.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/settings/change_trade_pwd_dialog.h"
#include "ui/uiPannel/trade/panel_no_acc.h"
#include "ui/uiPannel/trade/shrink_list.h"
#include "ui/uiPannel/trade/trade_account_bar.h"
#include "ui/uiPannel/trade/trade_panel_parts.h"

namespace norva::pylon::ui {

namespace {

using datacenter::AccountPtr;
namespace th = tradehelper;

// Row set given to a panel whose account is not logged in, and by openAccountCommand;
// kLoggedInRows is its counterpart after login.
constexpr int kUnlockRows = 271;
// Pixels a step of the row's scroll bar moves it: a wheel notch goes three.
constexpr int kRowScrollStep = 40;
constexpr int kRowWheelStep = 3 * kRowScrollStep;
constexpr int kLoggedInRows = 272;

// Folds "no account" into "no info", so callers have one pointer to test.
std::shared_ptr<datacenter::CAccountInfo> infoOf(const AccountPtr& account)
{
    return account ? account->getAccountInfo() : nullptr;
}

// Key under which the data center lists accounts of a kind. Null for any other value, so a caller
// must test the result or have ruled out other kinds first, as ensureLoggedInPanel does.
const char* kindKey(int type)
{
    switch (type) {
    case kStockKind:
        return "STOCK";
    case kFuturesKind:
        return "FUTURES";
    case kForexKind:
        return "FOREX";
    default:
        return nullptr;
    }
}

// (category, exchange) of the account bar for a market of the account overview.
bool marketPair(int market, int* category, int* exchange)
{
    // Indexed by market: 0 and 1 are both category 1 and differ in exchange, 2 is category 2, 3 is
    // category 3. showOrderHistory picks its panel by the same order, so the two must change
    // together.
    static const int pairs[4][2] = {{1, 15}, {1, 17}, {2, 16}, {3, 39}};
    // Out of range leaves both outputs untouched; callers act on them after a true result.
    if (market < 0 || market > 3) {
        return false;
    }
    *category = pairs[market][0];
    *exchange = pairs[market][1];
    return true;
}

}  // namespace

CTradingWidget::CTradingWidget(QWidget* owner, QWidget* parent, CTradeLoginServices services)
    : CBaseBorderWidget(parent), m_pOwner(owner), m_services(std::move(services))
{
    setObjectName(QStringLiteral("tradingWidget"));
    // Without a data center the whole service set is replaced, including any clients passed along
    // with it. This has to come before createUI, which uses the data center without testing it.
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
    const double start = utils::GetTickCountMs();
    createUI();
    NLOG_DEBUG << " CTradingWidget time = " << utils::GetTickCountMs() - start << "msec.";
}

CTradingWidget::~CTradingWidget()
{
    // The password dialog is made with a null parent, so Qt's deletion of children does not reach
    // it. Deleting null is harmless when it was never opened.
    delete m_pTradePwdDialog;
}

void CTradingWidget::createUI()
{
    setBorderSides(borderSides() & 2);
    const double start = utils::GetTickCountMs();
    auto* content = new uicore::CImageWidget(QStringLiteral("norva_panel_bg_white"), 2, 5, 2, 5, this);
    setContentWidget(content);
    content->lower();
    // The page stack is placed by hand, not laid out: a panel whose parts need more than the
    // widget's width keeps them and its row scrolls (placeRow), and its least width never
    // becomes the trade panel's.
    m_pStack = new QStackedWidget(this);
    m_pStack->setObjectName(QStringLiteral("trade_page_stack"));
    // Made before the bars because placeBar and moveButtons read its value. A scroll runs
    // placeRow, which shifts the stack and both floating bars together.
    m_pRowBar = new QScrollBar(Qt::Horizontal, this);
    m_pRowBar->setObjectName(QStringLiteral("trade_row_scroll"));
    m_pRowBar->setFixedHeight(uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_scroll_bar_width")));
    m_pRowBar->setSingleStep(kRowScrollStep);
    m_pRowBar->hide();
    connect(m_pRowBar, &QScrollBar::valueChanged, this, [this] { placeRow(); });
    m_pShrinkList = new CShrinkList(this);
    m_pShrinkList->hide();
    // Zero width while hidden: the position sums subtract this width without asking whether the
    // list is visible.
    m_pShrinkList->setFixedWidth(0);

    const double noAccStart = utils::GetTickCountMs();
    // Made and added before the account bar, because the bar's first pick can already call for
    // this page. As the first widget in the stack it is also the current page until a panel is
    // shown.
    m_pNoAcc = new CPanelNoAcc(this);
    m_pNoAcc->createUI();
    m_pNoAcc->retranslateUi();
    m_pStack->addWidget(m_pNoAcc);
    NLOG_DEBUG << " m_pNoAcc time = " << utils::GetTickCountMs() - noAccStart << "msec.";

    // m_pAccountBar is not assigned until this constructor returns. Messages arriving meanwhile
    // find no bar, which is why updateLayout, resizeEvent and handleMsg test for it.
    m_pAccountBar = new CTradeAccountBar(this, m_services);

    m_pButtonBar = new uicore::CBaseWidget(this);
    m_pButtonBar->setObjectName(QStringLiteral("trade_button_bar"));
    m_pButtonBar->setFixedWidth(kButtonBarWidth);
    m_pRefreshButton = new uicore::CPushButton(QStringLiteral("norva_icon_refresh"), 4, kRefreshId, m_pButtonBar);
    m_pRefreshButton->setObjectName(QStringLiteral("trade_refresh_button"));
    m_pRefreshButton->setFocusPolicy(Qt::NoFocus);
    m_pHideButton = new uicore::CPushButton(QStringLiteral("ico_do_hide_right"), 4, kHideId, m_pButtonBar);
    m_pHideButton->setObjectName(QStringLiteral("trade_hide_button"));
    m_pHideButton->setFocusPolicy(Qt::NoFocus);
    auto* buttons = new QHBoxLayout(m_pButtonBar);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addStretch(1);
    buttons->addWidget(m_pRefreshButton);
    buttons->addWidget(m_pHideButton);

    // With no accounts the futures variant of the no-account page is the starting page, and the
    // bar has nothing to show.
    if (m_services.dataCenter->getAccountMap().empty()) {
        showNoAccountPage(kFuturesKind);
        m_pAccountBar->setBarVisible(false);
    }
    // The bars are siblings of the stack placed on top of it, so they have to be raised above it.
    // The shrink list goes last and ends up topmost.
    m_pAccountBar->raise();
    m_pButtonBar->raise();
    m_pShrinkList->raise();
    // A panel is current here when the bar's first pick found an account. The updateLayout of that
    // pick returned early for want of the bars, so it is made up for now.
    if (m_pStack->currentWidget() != m_pNoAcc) {
        setAccountAvailable(true);
        updateLayout(true);
    }
    NLOG_DEBUG << " all time = " << utils::GetTickCountMs() - start << "msec.";
}

// Null both for an unknown kind and for a panel not made yet.
ILoggedInTradePanel* CTradingWidget::panel(int type) const
{
    switch (type) {
    case kStockKind:
        return m_pStockPanel;
    case kFuturesKind:
        return m_pFuturePanel;
    case kForexKind:
        return m_pMt5Panel;
    default:
        return nullptr;
    }
}

// Derives the answer from the stack's current page instead of keeping a separate flag, so it
// cannot disagree with what is displayed. Null means the no-account page.
ILoggedInTradePanel* CTradingWidget::shownPanel() const
{
    for (ILoggedInTradePanel* candidate : {m_pStockPanel, m_pFuturePanel, m_pMt5Panel}) {
        if (candidate != nullptr && m_pStack->currentWidget() == candidate->widget()) {
            return candidate;
        }
    }
    return nullptr;
}

bool CTradingWidget::isShown(const ILoggedInTradePanel* candidate) const
{
    return candidate != nullptr && shownPanel() == candidate;
}

void CTradingWidget::showPanel(ILoggedInTradePanel* target)
{
    // Passes over null and a panel that is not in the stack, so the current page stays as it is.
    if (target != nullptr && m_pStack->indexOf(target->widget()) >= 0) {
        m_pStack->setCurrentWidget(target->widget());
    }
}

void CTradingWidget::showNoAccountPage(int type)
{
    m_pStack->setCurrentWidget(m_pNoAcc);
    m_pNoAcc->setAccountType(type);
}

void CTradingWidget::setAccountAvailable(bool available)
{
    // The bar's first pick arrives while the bar and the button bar are still being made.
    if (m_pAccountBar != nullptr) {
        m_pAccountBar->setBarVisible(available);
    }
    if (m_pButtonBar != nullptr) {
        m_pButtonBar->setVisible(available);
    }
    if (!available) {
        hideHelpOverlay();
    }
}

// Makes the panel of a kind once and keeps it in its slot; later calls return without touching the
// page. After making one it also chooses between the new panel and the no-account page, so callers
// that need a given page for an existing panel must call showPanel themselves.
void CTradingWidget::ensureLoggedInPanel(int type)
{
    ILoggedInTradePanel** slot = nullptr;
    int category = 0;
    int exchange = 0;
    switch (type) {
    case kFuturesKind:
        slot = &m_pFuturePanel;
        category = 2;
        exchange = 16;
        break;
    case kStockKind:
        slot = &m_pStockPanel;
        category = 1;
        exchange = 15;
        break;
    case kForexKind:
        slot = &m_pMt5Panel;
        category = 3;
        exchange = 39;
        break;
    default:
        return;
    }
    if (*slot != nullptr) {
        return;
    }
    ILoggedInTradePanel* created = makeLoggedInTradePanel(type, m_pOwner, this);
    *slot = created;
    // The slot is filled before this call, so code reached from createUI finds this panel instead
    // of making a second one.
    created->createUI();
    created->setTradeType(category, exchange);
    m_pStack->addWidget(created->widget());
    std::vector<AccountPtr> accounts;
    // The switch above has returned for other kinds, so kindKey gives no null here.
    m_services.dataCenter->getAccountsByType(kindKey(type), accounts);
    if (accounts.empty()) {
        showNoAccountPage(type);
        setAccountAvailable(false);
    } else {
        showPanel(created);
        setAccountAvailable(true);
    }
}

// Shows the page for a picked account kind and sets its ticket up for the login state. A kind
// without accounts gets the no-account page even if its panel exists. An unknown kind changes no
// page and just lays out again.
void CTradingWidget::switchAccountType(int type)
{
    const char* key = kindKey(type);
    if (key != nullptr) {
        std::vector<AccountPtr> accounts;
        m_services.dataCenter->getAccountsByType(key, accounts);
        if (accounts.empty()) {
            showNoAccountPage(type);
            setAccountAvailable(false);
        } else {
            // Makes a missing panel; for an existing one it does nothing, and showPanel below does
            // the switch.
            ensureLoggedInPanel(type);
            ILoggedInTradePanel* target = panel(type);
            showPanel(target);
            if (target != nullptr) {
                setAccountAvailable(true);
                target->closeConfirmForm();
                datacenter::IDataCenter& center = *m_services.dataCenter;
                // The type is one of the three kinds here, since kindKey returned a key, so the
                // last branch means forex.
                const bool loggedIn = type == kStockKind     ? center.isCurrentStockAccountLoggedIn()
                                      : type == kFuturesKind ? center.isCurrentFutureAccountLoggedIn()
                                                             : center.isCurrentFxAccountLoggedIn();
                if (loggedIn) {
                    target->resetTicket();
                    // The MT5 panel names its own rows, 272 unless it overrides loggedInOrderType;
                    // the stock and futures panels are given 272.
                    target->showRowsForOrderType(type == kForexKind ? target->loggedInOrderType() : kLoggedInRows);
                } else {
                    target->showRowsForOrderType(kUnlockRows);
                }
                const data::IMessagePtr instrument = target->getCurrentInstrument();
                // SetCode raises m_bSettingCode while it selects the account. Without this test a
                // switch in the middle of it would announce the panel's previous instrument while
                // a new one is being set.
                if (instrument && !m_bSettingCode) {
                    emit sigDataChange(instrument);
                }
            }
        }
    }
    updateLayout(true);
}

// Selects the matching account, then hands the instrument to the panel of its kind. The selection
// comes first because it may switch the page, and the test of the shown panel below depends on
// that.
void CTradingWidget::SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    if (!instrument) {
        return;
    }
    m_bSettingCode = true;
    const int category = instrument->proc().category_type();
    const int exchange = instrument->base().exchange();
    m_pAccountBar->selectAccountFor(category, exchange);
    // Stays 0 when no predicate matches; then no panel is touched and the layout alone is
    // refreshed.
    int type = 0;
    if (th::isStockOrIndex(exchange, category)) {
        type = kStockKind;
    } else if (th::isFutures(exchange, category) || th::isHkFuturesOption(exchange, category)) {
        type = kFuturesKind;
    } else if (th::isForex(exchange, category)) {
        type = kForexKind;
    }
    if (type != 0) {
        ILoggedInTradePanel* existing = panel(type);
        // A panel that exists but is not the current page keeps its instrument. A missing one is
        // made first, and as type is one of the three kinds, panel(type) is then not null.
        if (existing == nullptr || isShown(existing)) {
            ensureLoggedInPanel(type);
            panel(type)->SetCode(instrument);
        }
    }
    // Lowered before the layout pass; it is a plain flag, not a counter, so a nested SetCode would
    // lower it for the outer one too.
    m_bSettingCode = false;
    updateLayout(true);
}

// The MT5 panel is left out, and on the no-account page there is no ticket to fill.
void CTradingWidget::setPrice(const QString& price)
{
    ILoggedInTradePanel* shown = shownPanel();
    if (shown != nullptr && shown != m_pMt5Panel) {
        shown->setPrice(price);
    }
}

void CTradingWidget::selectTradeMarket(int market)
{
    int category = 0;
    int exchange = 0;
    if (marketPair(market, &category, &exchange)) {
        m_pAccountBar->selectAccountFor(category, exchange);
    }
    updateLayout(true);
}

// Selects the account of an overview market and opens its panel's history: market 1 becomes the
// pair (1, 17) and goes to the stock panel. An unknown market just refreshes the layout.
void CTradingWidget::showOrderHistory(int market)
{
    int category = 0;
    int exchange = 0;
    if (marketPair(market, &category, &exchange)) {
        m_pAccountBar->selectAccountFor(category, exchange);
        // Read after the selection, since that may have just made the panel.
        ILoggedInTradePanel* target = market <= 1 ? m_pStockPanel : (market == 2 ? m_pFuturePanel : m_pMt5Panel);
        if (target != nullptr) {
            target->showOrderHistory();
        }
    }
    updateLayout(true);
}

// Carries out an action on an order row: select the account, open the history, bring the panel to
// the front, then pass the action on. The panel pointers are tested again after the selection
// because it can create them.
void CTradingWidget::onTableAction(const QString& accountType, void* row, int action)
{
    if (accountType == QLatin1String("STOCK")) {
        // Without a stock panel there is no one to judge the row, so the first stock market is
        // taken. A US order gives 1, which selects exchange 17 instead of 15.
        const int market = m_pStockPanel != nullptr && m_pStockPanel->isUsOrder(row) ? 1 : 0;
        showOrderHistory(market);
        if (m_pStockPanel != nullptr) {
            showPanel(m_pStockPanel);
            // The stock panel knows two actions, so any non-zero value becomes 1: an action of 3
            // arrives as 1.
            m_pStockPanel->onTableAction(row, action != 0 ? 1 : 0);
            if (action != 0) {
                showTicketInView();
            }
        }
    } else if (accountType == QLatin1String("FUTURES")) {
        // The same pair and steps as showOrderHistory(2), written out here.
        m_pAccountBar->selectAccountFor(2, 16);
        if (m_pFuturePanel != nullptr) {
            m_pFuturePanel->showOrderHistory();
        }
        updateLayout(true);
        if (m_pFuturePanel != nullptr) {
            showPanel(m_pFuturePanel);
            m_pFuturePanel->onTableAction(row, action != 0 ? 1 : 0);
            if (action != 0) {
                showTicketInView();
            }
        }
    } else if (accountType == QLatin1String("FOREX")) {
        m_pAccountBar->selectAccountFor(3, 39);
        if (m_pMt5Panel != nullptr) {
            m_pMt5Panel->showOrderHistory();
        }
        updateLayout(true);
        if (m_pMt5Panel != nullptr) {
            showPanel(m_pMt5Panel);
            // Passed on unchanged, since this panel tells 0 to 4 apart.
            m_pMt5Panel->onTableAction(row, action);
        }
    }
}

// Brings back the unlock rows on the panel of the current account's kind, provided some account of
// that kind is logged in. A panel not made yet is not created here.
void CTradingWidget::openAccountCommand()
{
    datacenter::IDataCenter& center = *m_services.dataCenter;
    if (center.isCurrentAccountFuture() && center.hasLoggedInFutureAccount()) {
        if (m_pFuturePanel != nullptr) {
            showPanel(m_pFuturePanel);
            m_pFuturePanel->showRowsForOrderType(kUnlockRows);
        }
    } else if (center.isCurrentAccountStock() && center.hasLoggedInStockAccount()) {
        if (m_pStockPanel != nullptr) {
            showPanel(m_pStockPanel);
            m_pStockPanel->showRowsForOrderType(kUnlockRows);
        }
    } else if (center.isCurrentAccountFx() && center.hasLoggedInFxAccount()) {
        if (m_pMt5Panel != nullptr) {
            showPanel(m_pMt5Panel);
            m_pMt5Panel->showRowsForOrderType(kUnlockRows);
        }
    }
}

// Tells which client serves the current futures account. No account, or one without futures
// details, counts as not on OMS, so those requests go to the other client.
bool CTradingWidget::futuresOnOms() const
{
    const auto info = infoOf(m_services.dataCenter->getCurrentFutureAccount());
    return info && info->has_future() && info->future().is_connect_gts();
}

// Asks for the data of the three kinds. The futures request takes one route or the other: if the
// account is on OMS and that client is absent, it is dropped, not rerouted. Stock and MT5 go
// through zhongTai.
void CTradingWidget::fetchAllAccountData()
{
    if (futuresOnOms()) {
        if (m_services.oms) {
            m_services.oms->DoFetchAccData(std::string(), false);
        }
    } else if (m_services.zhongTai) {
        m_services.zhongTai->DoFetchAccData(std::string(), false);
    }
    if (m_services.zhongTai) {
        m_services.zhongTai->DoStockFetchAccData(std::string(), false, false);
        m_services.zhongTai->DoMt5ClientBalanceReq(std::string(), false, false);
    }
}

// Re-applies the current account to the bar, then fetches data for that account's kind alone,
// unlike fetchAllAccountData.
void CTradingWidget::refreshCurrentAccount()
{
    m_pAccountBar->applyCurrentAccount();
    datacenter::IDataCenter& center = *m_services.dataCenter;
    if (m_services.zhongTai) {
        if (center.isCurrentAccountFuture()) {
            if (futuresOnOms()) {
                if (m_services.oms) {
                    m_services.oms->DoFetchAccData(std::string(), true);
                }
            } else {
                m_services.zhongTai->DoFetchAccData(std::string(), true);
            }
        } else if (center.isCurrentAccountStock()) {
            m_services.zhongTai->DoStockFetchAccData(std::string(), false, true);
        } else if (center.isCurrentAccountFx()) {
            m_services.zhongTai->DoMt5ClientBalanceReq(std::string(), false, true);
        }
    }
    updateLayout(true);
}

// Goes by the panel on display, not by the current account. A logged-in account is refreshed;
// otherwise its account data is fetched. On the no-account page it does nothing.
void CTradingWidget::refreshButton()
{
    datacenter::IDataCenter& center = *m_services.dataCenter;
    ILoggedInTradePanel* shown = shownPanel();
    if (shown == nullptr) {
        return;
    }
    if (shown == m_pStockPanel && m_services.zhongTai) {
        if (center.isCurrentStockAccountLoggedIn()) {
            m_services.zhongTai->DoStockRefreshAccData(false, false);
        } else {
            m_services.zhongTai->DoStockFetchAccData(std::string(), false, false);
        }
    } else if (shown == m_pFuturePanel) {
        const bool loggedIn = center.isCurrentFutureAccountLoggedIn();
        if (futuresOnOms()) {
            if (m_services.oms) {
                loggedIn ? m_services.oms->DoRefreshAccData(false, false)
                         : m_services.oms->DoFetchAccData(std::string(), false);
            }
        } else if (m_services.zhongTai) {
            loggedIn ? m_services.zhongTai->DoRefreshAccData(false, false)
                     : m_services.zhongTai->DoFetchAccData(std::string(), false);
        }
    } else if (shown == m_pMt5Panel && m_services.zhongTai) {
        if (center.isCurrentFxAccountLoggedIn()) {
            m_services.zhongTai->DoMt5RefreshAccData(false, false);
        } else {
            m_services.zhongTai->DoMt5ClientBalanceReq(std::string(), false, false);
        }
    }
}

// Returns false when a needed connection is down and the user was warned. True also covers having
// nothing to log out, so it does not prove that a request was sent.
bool CTradingWidget::logoutCommand()
{
    const auto info = infoOf(m_services.dataCenter->getCurrentAccount());
    const bool oms = info && info->type() == "FUTURES" && info->has_future() && info->future().is_connect_gts();
    const bool omsDown = oms && (!m_services.oms || !m_services.oms->IsConnected());
    // This connection is required for OMS accounts too, so such a logout needs both clients
    // connected.
    const bool sioDown = !m_services.zhongTai || !m_services.zhongTai->IsConnected();
    if (omsDown || sioDown) {
        uicore::CMessageBox::warning(this, QString(), tr("提示"), tr("交易通道未连接，请在连接成功后重试！"),
                                     uicore::CMessageBox::Ok);
        return false;
    }
    // Tested after the connections, so the warning appears even when no account is logged in.
    if (!info || !info->is_login()) {
        return true;
    }
    if (info->type() == "FUTURES") {
        if (oms) {
            // The client is not null here: oms being true with a missing client would have made
            // omsDown true and returned above.
            m_services.oms->DoLogoutReq();
        } else {
            m_services.zhongTai->DoLogoutReq();
        }
    } else if (info->type() == "STOCK") {
        m_services.zhongTai->DoStockLogoutReq();
    } else if (info->type() == "FOREX") {
        m_services.zhongTai->DoMt5LogoutReq();
    }
    return true;
}

// Sent for a current futures account alone, through the client futuresOnOms chooses.
void CTradingWidget::sendVerificationCode(const QString& code)
{
    if (code.isEmpty() || !m_services.dataCenter->isCurrentAccountFuture()) {
        return;
    }
    if (futuresOnOms()) {
        if (m_services.oms) {
            m_services.oms->DoSetVertificateReq(code.toStdString());
        }
    } else if (m_services.zhongTai) {
        m_services.zhongTai->DoSetVertificateReq(code.toStdString());
    }
}

// Opens the change-password dialog for one account kind when it is due. With checkReply the stored
// login reply decides; without it the dialog opens as soon as the account has info. A missing
// reply does not hold the dialog back either.
void CTradingWidget::checkTradePassword(int dialogType, bool checkReply)
{
    if (!isVisible()) {
        return;
    }
    datacenter::IDataCenter& center = *m_services.dataCenter;
    if (dialogType == m_nFuturesDialogType) {
        const AccountPtr account = center.getCurrentFutureAccount();
        const auto info = infoOf(account);
        if (!info) {
            return;
        }
        if (checkReply) {
            // The reply is looked up by record type and trade account number, so it belongs to
            // this account and not to another of the same kind.
            const auto reply = account->getDataAs<norva::trade_gateway::UsrLoginRsp>(
                datacenter::recordTypeId<norva::trade_gateway::UsrLoginRsp>(), info->tradeaccountnumber());
            if (reply && !reply->is_need_mod_pwd()) {
                return;
            }
        }
    } else if (dialogType == m_nStockDialogType) {
        const AccountPtr account = center.getCurrentStockAccount();
        const auto info = infoOf(account);
        if (!info) {
            return;
        }
        if (checkReply) {
            const auto reply = account->getDataAs<norva::ayers_gateway::ClientAuthRsp>(
                datacenter::recordTypeId<norva::ayers_gateway::ClientAuthRsp>(), info->tradeaccountnumber());
            bool chosen = false;
            // A password near expiry is a question, not an order. With expiry 2030-01-31 and today
            // 2030-01-30 the box appears; the first button answers 0, sets chosen and lets the
            // dialog open without a forced change. A past or unreadable date asks nothing, and
            // force_change_pwd decides alone.
            if (reply && reply->alert_change_pwd()) {
                const QDate expiry =
                    QDate::fromString(QString::fromStdString(reply->pwd_expiry_date()), QStringLiteral("yyyy-MM-dd"));
                if (expiry.isValid() && expiry >= datacenter::dataCenterToday()) {
                    const int answer = uicore::CMessageBox::critical(
                        this, QString(), tr("提示"), tr("您的密码即将过期,是否前往修改密码?"), tr("修改"), tr("取消"),
                        QString(), true);
                    if (answer != 0) {
                        return;
                    }
                    chosen = true;
                }
            }
            if (reply && !reply->force_change_pwd() && !chosen) {
                return;
            }
        }
    } else if (dialogType == m_nForexDialogType) {
        const AccountPtr account = center.getCurrentFxAccount();
        const auto info = infoOf(account);
        if (!info) {
            return;
        }
        if (checkReply) {
            const auto reply = account->getDataAs<norva::mt5::ClientLoginRsp>(
                datacenter::recordTypeId<norva::mt5::ClientLoginRsp>(), info->tradeaccountnumber());
            // For MT5, status 1 is the reply that lets the dialog open.
            if (reply && reply->status() != 1) {
                return;
            }
        }
    } else {
        return;
    }
    // Made on first need and reused for the three kinds, so the account type must be set before
    // each exec.
    if (m_pTradePwdDialog == nullptr) {
        m_pTradePwdDialog =
            new CChangeTradePwdDialog(nullptr, {m_services.dataCenter, m_services.zhongTai, m_services.oms});
    }
    m_pTradePwdDialog->setAccountType(dialogType);
    m_pTradePwdDialog->exec();
}

// Passes the setting to the panels made so far and to the bar, then refreshes the texts whatever
// the setting was.
void CTradingWidget::settingDataChanged(int kind, int value)
{
    for (ILoggedInTradePanel* existing : {m_pFuturePanel, m_pStockPanel, m_pMt5Panel}) {
        if (existing != nullptr) {
            existing->settingDataChanged(kind, value);
        }
    }
    m_pAccountBar->settingDataChanged(kind, value);
    retranslateUi();
}

void CTradingWidget::retranslateUi()
{
    if (m_pTradePwdDialog != nullptr) {
        m_pTradePwdDialog->retranslateUi();
    }
    for (ILoggedInTradePanel* existing : {m_pFuturePanel, m_pStockPanel, m_pMt5Panel}) {
        if (existing != nullptr) {
            existing->retranslateUi();
        }
    }
    m_pNoAcc->retranslateUi();
}

void CTradingWidget::updateSkin(int a, int b)
{
    Q_UNUSED(a);
    Q_UNUSED(b);
}

void CTradingWidget::updateSkin()
{
    ISkin::forwardSkin(this);
    // The panel interface has no skin method, so the widget is asked at run time; a page that does
    // not implement ISkin is passed over.
    if (auto* skin = dynamic_cast<uicore::ISkin*>(m_pStack->currentWidget())) {
        skin->updateSkin();
    }
    static_cast<uicore::ISkin*>(m_pNoAcc)->updateSkin();
    for (ILoggedInTradePanel* existing : {m_pFuturePanel, m_pStockPanel, m_pMt5Panel}) {
        if (auto* skin = existing != nullptr ? dynamic_cast<uicore::ISkin*>(existing->widget()) : nullptr) {
            skin->updateSkin();
        }
    }
    if (m_pTradePwdDialog != nullptr) {
        m_pTradePwdDialog->updateSkin();
    }
}

void CTradingWidget::slotConnectStatus(bussiness::EInitAccStatus status, QString description)
{
    Q_UNUSED(status);
    uicore::CGlobalMessageDialog::showMessage(tr("系统警告"), description, QString(),
                                              QStringLiteral("img_global_msg_dialog_warning"), -1, 8, false, this);
}

// Read from the resources at each call, so the layout sums follow the current value.
int CTradingWidget::ticketWidth() const
{
    return uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_oder_param_width"));
}

int CTradingWidget::barWidthKey() const
{
    return uicore::CUIResMgr::getInstance()->size(QStringLiteral("size_trade_account_bar_width"));
}

// Takes x in row coordinates, as if nothing were scrolled, and remembers it so placeRow can move
// the bar as the row scrolls. With x 900 and a scroll of 200 the bar lands at 700.
void CTradingWidget::placeBar(int x)
{
    if (m_pAccountBar == nullptr) {
        return;
    }
    m_nBarX = x;
    m_pAccountBar->move(x - m_pRowBar->value(), m_pStack->y());
    m_pAccountBar->setFixedHeight(m_pStack->height());
}

// Same convention as placeBar: the unscrolled place is stored and the scroll offset is taken off
// for the move.
void CTradingWidget::moveButtons(int x, int y)
{
    m_nButtonsX = x;
    m_nButtonsY = y;
    m_pButtonBar->move(x - m_pRowBar->value(), y);
}

// Zero on the no-account page, so that page does not make the row scroll. Otherwise the larger of
// the layout's least width and an explicitly set one.
int CTradingWidget::leastRowWidth() const
{
    ILoggedInTradePanel* shown = shownPanel();
    if (shown == nullptr) {
        return 0;
    }
    const QWidget* page = shown->widget();
    return std::max(page->minimumSizeHint().width(), page->minimumWidth());
}

// The full row width, which may exceed the widget's. The shrink list's width is included, so
// callers subtract it again. With width 1000, list 20 and least row 1200 the result is max(980,
// 1200) + 20 = 1220.
int CTradingWidget::rowWidth() const
{
    const int S = m_pShrinkList->width();
    return std::max(width() - S, leastRowWidth()) + S;
}

// Fits the page stack and its scroll bar to the widget. With room 980 and a least row of 1200,
// over is 220: the bar ranges from 0 to 220 and the stack is 1200 wide, starting at minus the
// offset. When the row fits, over is 0 and the bar hides.
void CTradingWidget::placeRow()
{
    const int room = std::max(0, width() - m_pShrinkList->width());
    // A part that may give way (the MT5 chart) decides first, so the row needs less.
    if (ILoggedInTradePanel* shown = shownPanel()) {
        shown->setRowRoom(room);
    }
    // Measured after setRowRoom, since the panel may have dropped a part. The value is kept for
    // event(), which compares later layout requests with it.
    m_nLeastRow = leastRowWidth();
    const int over = std::max(0, m_nLeastRow - room);
    const int side = m_pRowBar->height();
    // A smaller range can clamp the value, and the change signal then re-enters placeRow. That is
    // why the offset is read after this and not before.
    m_pRowBar->setRange(0, over);
    m_pRowBar->setPageStep(room);
    m_pRowBar->setVisible(over > 0);
    m_pRowBar->setGeometry(0, height() - side, room, side);
    m_pRowBar->raise();
    const int offset = m_pRowBar->value();
    // The stack gives up the scroll bar's height while the bar shows, so the bar does not cover
    // the page.
    m_pStack->setGeometry(-offset, 0, room + over, height() - (over > 0 ? side : 0));
    if (m_pAccountBar != nullptr && m_pButtonBar != nullptr) {
        m_pAccountBar->move(m_nBarX - offset, m_pStack->y());
        m_pButtonBar->move(m_nButtonsX - offset, m_nButtonsY);
    }
}

void CTradingWidget::showTicketInView()
{
    // The ticket ends the row: a scrolling row shows it at its end, once now and again after the
    // layouts its new page and order ask for.
    const auto toEnd = [this] { m_pRowBar->setValue(m_pRowBar->maximum()); };
    toEnd();
    // Passing this as context drops the pending call if the widget is destroyed first.
    QTimer::singleShot(0, this, toEnd);
}

bool CTradingWidget::event(QEvent* event)
{
    const bool handled = CBaseBorderWidget::event(event);
    // The shown panel asks for another least width (a longer title, a part shown or hidden): the
    // row and the parts over it are placed again.
    if (event->type() == QEvent::LayoutRequest && m_pRowBar != nullptr && leastRowWidth() != m_nLeastRow) {
        // relayout runs placeRow, which stores the new width in m_nLeastRow. Further requests at
        // that width do not come back here, so this does not loop.
        relayout();
    }
    return handled;
}

void CTradingWidget::wheelEvent(QWheelEvent* event)
{
    // With nothing to scroll the event is left to the parent widget.
    if (!m_pRowBar->isVisible()) {
        event->ignore();
        return;
    }
    // Shift turns the wheel sideways on some systems: either direction moves the row.
    const QPoint angle = event->angleDelta();
    const int delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    // A notch is 120 units: a delta of -120 adds 120 pixels, and a fine step of 30 takes 30 off.
    // Multiplying before dividing keeps small deltas from becoming zero, and setValue clamps at
    // both ends.
    m_pRowBar->setValue(m_pRowBar->value() - delta * kRowWheelStep / 120);
    event->accept();
}

// Qt sends no resize event when the size stays the same, so the widget goes one pixel down and
// back. That makes resizeEvent place everything anew after a change of visibility.
void CTradingWidget::relayout()
{
    const QSize size = this->size();
    resize(size - QSize(1, 1));
    resize(size);
}

// Tells whether anything is left for the hide button to hide. isVisibleTo ignores whether the
// trading widget itself is on screen, so the answer also holds while it is hidden. Without a
// logged-in panel the answer is true.
bool CTradingWidget::isSideWidgetVisible() const
{
    ILoggedInTradePanel* shown = shownPanel();
    const bool bar = m_pAccountBar != nullptr && m_pAccountBar->isVisibleTo(this);
    if (shown == nullptr) {
        return true;
    }
    if (shown == m_pMt5Panel) {
        return shown->isOrderParamVisible() || bar || shown->isChartVisible();
    }
    return shown->isOrderParamVisible() || bar;
}

// Shows or hides bar, ticket and MT5 chart together. showAll restores them; otherwise it works as
// a toggle: if any of them is showing they are hidden, and if none is they come back. It relies on
// relayout at the end for the final positions.
void CTradingWidget::updateLayout(bool showAll)
{
    if (m_pAccountBar == nullptr || m_pButtonBar == nullptr) {
        return;
    }
    const int W = rowWidth();
    const int T = ticketWidth();
    const int A = barWidthKey();
    const int S = m_pShrinkList->width();
    const int Y = m_pStack->y();
    ILoggedInTradePanel* shown = shownPanel();
    bool barShown = m_pAccountBar->isVisibleTo(this);
    // With no panel shown the ticket counts as visible, so allHidden stays false on the no-account
    // page.
    bool ticketShown = true;
    bool chartShown = false;
    if (shown != nullptr) {
        ticketShown = shown->isOrderParamVisible();
        chartShown = shown == m_pMt5Panel && shown->isChartVisible();
    }
    const bool allHidden = !barShown && !ticketShown && !chartShown;
    const bool restore = showAll || allHidden;
    // On the no-account page the bar's visibility belongs to setAccountAvailable and is not
    // changed here.
    if (m_pStack->currentWidget() != m_pNoAcc) {
        m_pAccountBar->setVisible(restore);
        if (restore) {
            // Hiding the bar through its own button sets its width to 0, so the width has to be
            // put back before it is used below.
            m_pAccountBar->setFixedWidth(A);
        }
        barShown = restore;
    }
    bool chartTarget = false;
    if (shown != nullptr) {
        shown->setOrderParamVisible(restore);
        ticketShown = restore;
        if (barShown) {
            // The bar floats over the page, so the panel has to leave its width free; with the bar
            // gone the margin returns to 0.
            shown->setTicketGap(A);
        } else {
            shown->setRightMargin(0);
        }
        if (shown == m_pMt5Panel) {
            chartTarget = restore;
            // Item 2 of the shrink list stands for the chart, so the other panels keep it hidden.
            m_pShrinkList->setItemVisible(2, !restore);
        } else {
            m_pShrinkList->setItemVisible(2, false);
        }
    }
    const int B = m_pAccountBar->width();
    moveButtons(W - 40 - (barShown ? B : 0) - (ticketShown ? T : 0) - S - 16, Y + 9);
    // Also runs while another panel is shown; chartTarget is false then and the MT5 chart is
    // switched off until that panel is laid out again.
    if (m_pMt5Panel != nullptr) {
        m_pMt5Panel->setChartVisible(chartTarget);
    }
    // The MT5 placement follows the shown page, not a translated caption.
    if (ticketShown && shown != nullptr && shown == m_pMt5Panel) {
        // Asked again because setChartVisible(true) is a request: the chart gives way when the row
        // lacks room. The parts are then placed without its 240 pixels and the shrink list offers
        // the chart.
        if (m_pMt5Panel->isChartVisible()) {
            placeBar(W - 240 - T - B - S);
            moveButtons(W - 295 - T - B - S, Y + 10);
            m_pShrinkList->setItemVisible(2, false);
        } else {
            placeBar(W - T - B - S);
            moveButtons(W - 60 - T - B - S, Y + 10);
            m_pShrinkList->setItemVisible(2, true);
        }
    }
    m_pHideButton->setImage(QStringLiteral("ico_do_hide_right"), 4);
    m_pHideButton->setVisible(restore);
    m_pShrinkList->setItemVisible(0, !(showAll || barShown));
    m_pShrinkList->setItemVisible(1, !(showAll || ticketShown));
    m_pShrinkList->setVisible(!restore);
    // The list takes up width just while parts are hidden. relayout has to follow, because the
    // positions above were worked out with the list's former width.
    m_pShrinkList->setFixedWidth(restore ? 0 : CShrinkList::kWidth);
    relayout();
}

// Places bar and buttons for the MT5 page with or without the chart, which takes 240 pixels of the
// row. The visible case also asks the panel for the chart, and the caller has to check whether it
// was granted.
void CTradingWidget::layoutForexChart(bool chartHidden)
{
    if (m_pAccountBar == nullptr || m_pButtonBar == nullptr) {
        return;
    }
    const int W = rowWidth();
    const int T = ticketWidth();
    const int B = m_pAccountBar->width();
    const int S = m_pShrinkList->width();
    const int Y = m_pStack->y();
    if (chartHidden) {
        placeBar(W - T - B - S);
        moveButtons(W - T - B - S - 60, Y + 9);
    } else {
        placeBar(W - 240 - T - B - S);
        moveButtons(W - T - B - S - 295, Y + 9);
        if (m_pMt5Panel != nullptr) {
            m_pMt5Panel->setChartVisible(true);
        }
    }
}

// Gives the floating parts their places from what is visible now. Until both bars exist there is
// nothing to place, and the base class handles the event alone.
void CTradingWidget::resizeEvent(QResizeEvent* event)
{
    if (m_pAccountBar == nullptr || m_pButtonBar == nullptr) {
        CBaseBorderWidget::resizeEvent(event);
        return;
    }
    // Has to come first: placeBar and moveButtons use the scroll value and the stack's geometry
    // that it sets.
    placeRow();
    const int full = event->size().width();
    const int W = rowWidth();
    const int T = ticketWidth();
    const int B = m_pAccountBar->width();
    const int S = m_pShrinkList->width();
    ILoggedInTradePanel* shown = shownPanel();
    // Starts from a visible ticket and corrects for what differs. With W 1400, T 260, B 200 and S
    // 0 the bar is at 940; a hidden ticket moves it to 1200, and a shown chart beside the ticket
    // to 700.
    int x = W - T - B - S;
    if (shown != nullptr) {
        if (!shown->isOrderParamVisible()) {
            x += T;
        }
        if (shown == m_pMt5Panel && shown->isChartVisible()) {
            x -= 240;
        }
    }
    const int Y = m_pStack->y();
    const int H = m_pStack->height();
    placeBar(x);
    // Uses the widget's own width, not the row's, so the list stays at the visible right edge
    // while the row scrolls under it.
    m_pShrinkList->move(full - S, Y);
    m_pShrinkList->setFixedHeight(H);
    setContentsMargins(0, 0, S, 0);
    // The first placement assumes bar and ticket are shown and the chart is not. Later ones
    // subtract the width of visible parts alone, with 1400, 200 and 260 giving 1400 - 55 - 200 -
    // 260 = 885.
    if (!m_bPlaced) {
        moveButtons(W - T - B - S - 55, Y + 9);
        m_bPlaced = true;
    } else {
        int bx = W - 55;
        if (m_pAccountBar->isVisibleTo(this)) {
            bx -= B;
        }
        if (shown == nullptr) {
            bx -= T;
        } else {
            if (shown == m_pMt5Panel && shown->isChartVisible()) {
                bx -= 240;
            }
            if (shown->isOrderParamVisible()) {
                bx -= T;
            }
        }
        bx -= S;
        moveButtons(bx, Y + 9);
    }
    CBaseBorderWidget::resizeEvent(event);
}

// Dispatches the widget's messages: code 5 carries a control id in w, and the 50000xx codes carry
// their value in l or text. Handled messages still go on to the base class at the end, except code
// 56 and a refused logout, which return true at once.
bool CTradingWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    const int A = barWidthKey();
    ILoggedInTradePanel* shown = shownPanel();
    // A function and not a value, because the cases change what is shown and the row width with
    // it.
    const auto W = [this] { return rowWidth(); };
    const int T = ticketWidth();
    const int Y = m_pStack->y();
    // While the bars are being made, an account switch is still accepted, since the bar's first
    // pick comes then. Other codes would use the missing bars and go to the base class.
    if (code != 56 && code != 5000031 && (m_pAccountBar == nullptr || m_pButtonBar == nullptr)) {
        return CBaseBorderWidget::handleMsg(code, w, l, text, data);
    }
    switch (code) {
    case 56:
        return true;
    case 5:
        switch (w) {
        case kHideId:
            // l is unsigned, so -1 arrives as 4294967295 and the cast brings it back. That value
            // restores everything; another one toggles.
            updateLayout(static_cast<int>(l) == -1);
            // -1: a row's 改单 loaded its order into the ticket, which the trader must see.
            if (static_cast<int>(l) == -1) {
                showTicketInView();
            }
            break;
        case CPanelNoAcc::kOpenAccountId:
            openAccountCommand();
            break;
        case 295: {
            // Hides or shows the three parts as a block without touching the panel's own ticket
            // and chart state.
            const bool collapsed = l != 0;
            m_pStack->setVisible(!collapsed);
            m_pAccountBar->setVisible(!collapsed);
            m_pButtonBar->setVisible(!collapsed);
            break;
        }
        case CTradeAccountBar::kLockId:
            // The user has been told that the connection is down, so the message stops here.
            if (!logoutCommand()) {
                return true;
            }
            break;
        case CTradeAccountBar::kHideId:
            m_pAccountBar->hide();
            if (shown != nullptr) {
                shown->setTicketGap(0);
                if (shown != m_pMt5Panel) {
                    m_pShrinkList->setItemVisible(2, false);
                }
            }
            m_pShrinkList->show();
            m_pShrinkList->setItemVisible(0, true);
            // Width 0 takes the hidden bar out of the position sums, which use its width without
            // asking whether it is visible.
            m_pAccountBar->setFixedWidth(0);
            m_pHideButton->setVisible(isSideWidgetVisible());
            relayout();
            break;
        case 301:
            if (shown != nullptr) {
                shown->setOrderParamVisible(false);
                const bool bar = m_pAccountBar->isVisibleTo(this);
                if (shown != m_pMt5Panel) {
                    // With the ticket gone, the bar's room has to come from the right margin. On
                    // the MT5 panel this applies when the chart is not there either.
                    if (bar) {
                        shown->setRightMargin(A);
                    }
                    m_pShrinkList->setItemVisible(2, false);
                } else if (bar && !shown->isChartVisible()) {
                    shown->setRightMargin(A);
                }
            }
            m_pShrinkList->show();
            m_pShrinkList->setItemVisible(1, true);
            m_pHideButton->setVisible(isSideWidgetVisible());
            relayout();
            break;
        case kRefreshId:
            refreshButton();
            break;
        case CShrinkList::kRestoreAllId:
            updateLayout(true);
            relayout();
            break;
        case CShrinkList::kAccountId:
            if (shown != nullptr) {
                // If the ticket or chart stands beside the bar, the room for it is a gap; if not,
                // it is the panel's right margin.
                const bool beside = shown->isOrderParamVisible() || (shown == m_pMt5Panel && shown->isChartVisible());
                beside ? shown->setTicketGap(A) : shown->setRightMargin(A);
                m_pAccountBar->setFixedWidth(A);
                m_pAccountBar->show();
            }
            m_pHideButton->show();
            relayout();
            break;
        case CShrinkList::kTradeControlId:
            if (shown != nullptr) {
                shown->setOrderParamVisible(true);
                // The gap depends on the bar, which may have been hidden separately from the
                // ticket.
                shown->setTicketGap(m_pAccountBar->isVisibleTo(this) ? A : 0);
            }
            m_pHideButton->show();
            relayout();
            break;
        default:
            break;
        }
        break;
    case 5000012: {
        if (l == kForexKind) {
            layoutForexChart(false);
            // The places above assumed the chart; if it gave way for lack of room, resizeEvent
            // works them out again.
            if (m_pMt5Panel != nullptr && !m_pMt5Panel->isChartVisible()) {
                relayout();
            }
        } else {
            const int x = W() - T - m_pAccountBar->width() - m_pShrinkList->width();
            placeBar(x);
            moveButtons(x - 55, Y + 9);
        }
        break;
    }
    case 5000013:
        // Lays the MT5 page out without the chart's 240 pixels and offers the chart in the shrink
        // list. Other panels ignore the message.
        if (shown != nullptr && shown == m_pMt5Panel) {
            const int B = m_pAccountBar->width();
            const int S = m_pShrinkList->width();
            const bool ticket = shown->isOrderParamVisible();
            if (m_pAccountBar->isVisibleTo(this)) {
                shown->setTicketGap(A);
                if (ticket) {
                    placeBar(W() - T - B - S);
                    moveButtons(W() - T - B - S - 60, Y + 9);
                } else {
                    shown->setRightMargin(A);
                    placeBar(W() - B - S);
                    moveButtons(W() - B - S - 60, Y + 9);
                }
            } else {
                // With the bar hidden no gap is needed, and the buttons move right by its width.
                shown->setTicketGap(0);
                moveButtons(ticket ? W() - T - S - 60 : W() - S - 60, Y + 9);
            }
            m_pShrinkList->show();
            m_pShrinkList->setItemVisible(2, true);
            m_pHideButton->setVisible(isSideWidgetVisible());
            relayout();
        }
        break;
    case 5000014:
        // The reverse of 5000013: makes room for the chart, then asks for it. With bar and ticket
        // both shown it restores the full layout through updateLayout.
        if (shown != nullptr && shown == m_pMt5Panel) {
            const int B = m_pAccountBar->width();
            const int S = m_pShrinkList->width();
            const bool ticket = shown->isOrderParamVisible();
            if (m_pAccountBar->isVisibleTo(this)) {
                shown->setTicketGap(A);
                if (ticket) {
                    placeBar(W() - 240 - T - B);
                    moveButtons(W() - 295 - T - B, Y + 9);
                    updateLayout(true);
                } else {
                    placeBar(W() - 240 - B - S);
                    moveButtons(W() - 300 - B - S, Y + 9);
                }
            } else {
                shown->setTicketGap(0);
                moveButtons(ticket ? W() - 300 - T - S : W() - 300 - S, Y + 9);
            }
            m_pHideButton->show();
            shown->setChartVisible(true);
            // Placed as if the chart showed; given way for lack of room, it is placed again.
            if (!shown->isChartVisible()) {
                relayout();
            }
        }
        break;
    case 5000031:
        // May run before the bars exist; its updateLayout then returns early and createUI lays out
        // afterwards.
        switchAccountType(static_cast<int>(l));
        break;
    case 5000032:
        if (m_pStockPanel != nullptr) {
            m_pStockPanel->setTradeType(1, static_cast<int>(l));
            // The panel learns the new exchange in any case, but its ticket is reset just for a
            // logged-in account.
            if (m_services.dataCenter->isCurrentStockAccountLoggedIn()) {
                m_pStockPanel->resetTicket();
            }
        }
        break;
    case 5000033:
        sendVerificationCode(text);
        break;
    case 5000034:
        if (m_pStockPanel != nullptr) {
            m_pStockPanel->setBuyingPower(text);
        }
        break;
    default:
        break;
    }
    return CBaseBorderWidget::handleMsg(code, w, l, text, data);
}

void CTradingWidget::showTradingPage()
{
    // Cleared before the layout pass, which then shows the full set of parts.
    m_pAccountBar->clearCollapsed();
    updateLayout(true);
}

}  // namespace norva::pylon::ui
