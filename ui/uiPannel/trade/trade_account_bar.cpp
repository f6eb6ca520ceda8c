/*
 * Lets the user choose a trade account, shows its type, number and status, and switches between
 * the stock, futures and forex summaries. A choice runs through onAccountIndexChanged, which may
 * refuse it or ask for a logout first, to applyIndex, which makes the account current, requests
 * its figures and sets the lock buttons. m_nCurrentIndex is the applied item, which can differ
 * from the one the selector shows while a switch is pending. Login and account events can arrive
 * on client threads, so they are passed on as the bar's own signals before any widget is touched.
 */
#include "ui/uiPannel/trade/trade_account_bar.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "common/msg/message_type_registry.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "ui/uiDialog/account_login/item_delegates.h"
#include "ui/uiPannel/trade/trade_panel_parts.h"

namespace norva::pylon::ui {

namespace {

using datacenter::AccountPtr;
namespace th = tradehelper;

constexpr int kElideWidth = 100;
constexpr int kPopupWidth = 147;
// Joins the parts in itemText and splits them again in syncEditText, so both depend on it. A type
// text or number containing two spaces in a row would shift the parts.
const QString kTwoSpaces = QStringLiteral("  ");

// Null for a null account as well, so callers need a single check.
std::shared_ptr<datacenter::CAccountInfo> infoOf(const AccountPtr& account)
{
    return account ? account->getAccountInfo() : nullptr;
}

QString itemText(const datacenter::CAccountInfo& info)
{
    return th::getAccTypeText(info.tradeaccounttype()) + kTwoSpaces + QString::fromStdString(info.tradeaccountnumber()) +
           kTwoSpaces + th::getAccStatusText(info.status());
}

// The kind strings are those stored after the "|" in the selector's item data.
int kindNumber(const QString& kind)
{
    if (kind == QLatin1String("STOCK")) {
        return kStockKind;
    }
    if (kind == QLatin1String("FOREX")) {
        return kForexKind;
    }
    return kFuturesKind;  // "FUTURES" and any other kind
}

}  // namespace

CTradeAccountBar::CTradeAccountBar(QWidget* parent, CTradeLoginServices services)
    : CBaseBorderWidget(parent), m_services(std::move(services))
{
    // Without a data center the whole set of services is replaced, including any clients the
    // caller passed. The code below uses dataCenter unchecked.
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
    setObjectName(QStringLiteral("trade_account_bar"));
    setBorderSides(1);
    // Runs before the connections because the slots work on the widgets it creates.
    createUI();
    if (m_services.zhongTai) {
        // Direct connection: slotLoginStatus runs in the thread that emits the status, so it must
        // not touch widgets. The connection status goes through the default connection type and
        // reaches the same slot in the bar's thread if it was emitted elsewhere.
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigLoginStatus, this,
                &CTradeAccountBar::slotLoginStatus, Qt::DirectConnection);
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigConnectStatus, this,
                &CTradeAccountBar::slotLoginStatus);
    }
    if (m_services.oms) {
        connect(m_services.oms.get(), &oms::COmsTrdClient::sigLoginStatus, this, &CTradeAccountBar::slotLoginStatus,
                Qt::DirectConnection);
        connect(m_services.oms.get(), &oms::COmsTrdClient::sigConnectStatus, this,
                &CTradeAccountBar::slotLoginStatus);
    }
    // These signals carry work from client threads to the GUI thread: with the default connection
    // type, an emit from another thread is queued to the thread the bar lives in.
    connect(this, &CTradeAccountBar::sigLogIn, this, &CTradeAccountBar::slotLogIn);
    connect(this, &CTradeAccountBar::sigUpdateData, this, &CTradeAccountBar::slotUpdateData);
    connect(this, &CTradeAccountBar::sigSessionChanged, this, [this](int kind) {
        if (ITradeAccountSummary* shown = summary(kind)) {
            shown->sessionChanged();
        }
    });

    std::vector<AccountPtr> stocks;
    m_services.dataCenter->getAccountsByType("STOCK", stocks);
    for (const AccountPtr& account : stocks) {
        const auto info = infoOf(account);
        // Open stock accounts are followed from the start, whether or not they are current;
        // slotUpdateData picks out the current one's records.
        if (info && m_services.dataCenter->isAccountOpen(info->tradeaccountnumber())) {
            subscribeStockAccount(info->tradeaccountnumber(), QString());
        }
    }
    // createUI made its selection with signals blocked, so the first account is applied here by
    // hand. The bar is not visible yet, so the logout question in onAccountIndexChanged cannot
    // appear.
    onAccountIndexChanged(m_pSelector->currentIndex());
}

CTradeAccountBar::~CTradeAccountBar()
{
    // The clients may still call slotLoginStatus on their threads until the connections go.
    if (m_services.zhongTai) {
        disconnect(m_services.zhongTai.get(), nullptr, this, nullptr);
    }
    if (m_services.oms) {
        disconnect(m_services.oms.get(), nullptr, this, nullptr);
    }
    // subscribeStockAccount can write m_handles from a client thread, hence the same lock here.
    std::lock_guard<std::mutex> lock(m_handleMutex);
    m_handles.clear();
}

void CTradeAccountBar::createUI()
{
    uicore::CUIResMgr* skin = uicore::CUIResMgr::getInstance();
    setFixedWidth(skin->size(QStringLiteral("size_trade_account_bar_width")));

    m_pUnlock = new uicore::CPushButton(QString(), kUnlockId, this);
    m_pUnlock->setObjectName(QStringLiteral("trade_bar_unlock"));
    m_pUnlock->setIconOnly(QStringLiteral("ico_do_unlock_btn"), 3);
    m_pUnlock->setFixedSize(16, 20);
    m_pUnlock->setFocusPolicy(Qt::NoFocus);
    m_pLock = new uicore::CPushButton(QString(), kLockId, this);
    m_pLock->setObjectName(QStringLiteral("trade_bar_lock"));
    m_pLock->setIconOnly(QStringLiteral("ico_do_lock_btn"), 3);
    m_pLock->setFixedSize(16, 20);
    m_pLock->setFocusPolicy(Qt::NoFocus);
    m_pHide = new uicore::CPushButton(QStringLiteral("ico_do_hide_right"), 4, kHideId, this);
    m_pHide->setObjectName(QStringLiteral("trade_bar_hide"));
    m_pHide->setFixedSize(16, 16);
    m_pHide->setFocusPolicy(Qt::NoFocus);
    // Starts as not logged in; setLoginButtons corrects the pair once an account is applied.
    m_pUnlock->show();
    m_pLock->hide();

    m_pSelector = new uicore::CAccountComboBox(kSelectorId, this);
    m_pSelector->setObjectName(QStringLiteral("order_param_combobox"));
    m_pSelector->setFocusPolicy(Qt::NoFocus);
    m_pSelector->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item { min-height: 50px;}"));
    m_pSelector->setMaxVisibleItems(6);
    m_pSelector->setFixedHeight(skin->size(QStringLiteral("size_trade_combox_height")));
    m_pSelector->lineEdit()->setReadOnly(true);
    auto* delegate = new CAccItemDelegate(m_pSelector);
    delegate->m_bTwoLine = true;
    m_pSelector->setItemDelegate(delegate);
    m_pType = new uicore::CLabel(this);
    m_pType->setObjectName(QStringLiteral("trade_bar_type"));
    m_pStatus = new uicore::CLabel(this);
    m_pStatus->setObjectName(QStringLiteral("trade_bar_status"));

    // Stock, futures, forex; open accounts first within each kind.
    std::vector<AccountPtr> all;
    m_services.dataCenter->getTradeAccounts(all);
    std::vector<AccountPtr> ordered;
    // Six passes over the same list, one per kind and open state. Futures open, stock closed,
    // stock open comes out as stock open, stock closed, futures open. Accounts of any other kind,
    // or without info, get no item.
    for (const char* kind : {"STOCK", "FUTURES", "FOREX"}) {
        for (bool open : {true, false}) {
            for (const AccountPtr& account : all) {
                const auto info = infoOf(account);
                if (info && info->type() == kind && (info->status() == "OPEN") == open) {
                    ordered.push_back(account);
                }
            }
        }
    }
    const auto current = infoOf(m_services.dataCenter->getCurrentAccount());
    int select = -1;
    for (const AccountPtr& account : ordered) {
        const auto info = infoOf(account);
        const QString number = QString::fromStdString(info->tradeaccountnumber());
        {
            // QComboBox selects the first item added to an empty box by itself; the blocker keeps
            // that change from being announced.
            const QSignalBlocker blocker(m_pSelector);
            // The item data is "number|kind", for example "123|STOCK". The selection methods and
            // retranslateUi parse this form, so it has to stay in step with them. The visible text
            // is for display only.
            m_pSelector->addItem(itemText(*info), number + QLatin1Char('|') + QString::fromStdString(info->type()));
        }
        NLOG_DEBUG << " account item " << m_pSelector->count() << " " << itemText(*info);
        if (current && current->tradeaccountnumber() == info->tradeaccountnumber()) {
            select = m_pSelector->count() - 1;
            m_pSelector->setEditText(
                QFontMetrics(m_pSelector->font()).elidedText(number, Qt::ElideRight, kElideWidth), false);
            m_pSelector->setToolTipText(number);
        }
    }
    // The current account has no item here, so the first one is selected, or none in an empty
    // list. It becomes the data center's current account only if it is open.
    if (select < 0) {
        select = m_pSelector->count() > 0 ? 0 : -1;
        if (select == 0) {
            const QString number = m_pSelector->itemData(0).toString().section(QLatin1Char('|'), 0, 0).trimmed();
            if (m_services.dataCenter->isAccountOpen(number.toStdString())) {
                m_services.dataCenter->setCurrentAccount(number.toStdString());
            }
        }
    }
    m_pSelector->view()->setFixedWidth(kPopupWidth);
    {
        const QSignalBlocker blocker(m_pSelector);
        m_pSelector->setCurrentIndex(select);
    }
    // Selecting an item puts its full text into the edit line; this cuts it down to the number and
    // fills the type and status labels.
    syncEditText();

    m_pFutureSummary = makeTradeAccountSummary(kFuturesKind, this);
    m_pStockSummary = makeTradeAccountSummary(kStockKind, this);
    m_pMt5Summary = makeTradeAccountSummary(kForexKind, this);
    // The stock summary stays visible until applyIndex shows the one that fits the account's kind.
    m_pFutureSummary->widget()->hide();
    m_pMt5Summary->widget()->hide();

    m_pCaption = new uicore::CLabel(tr("账户"), this);
    m_pCaption->setObjectName(QStringLiteral("trade_bar_caption"));
    m_pSeparator = new uicore::CLabel(QStringLiteral("-"), this);
    for (uicore::CLabel* label : {m_pCaption, m_pType, m_pSeparator, m_pStatus}) {
        label->setFontKey("fnt_14");
        label->setColorKey("clr_default_gray");
    }

    auto* title = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, this);
    title->setObjectName(QStringLiteral("trade_bar_title_row"));
    title->setMargin(10);
    title->setFixedHeight(36);
    m_pTitle = new uicore::CSimpleTextWidget(tr("账户"), title);
    m_pTitle->setObjectName(QStringLiteral("trade_bar_title"));
    title->addWidget(m_pTitle, 1, true);
    title->addStretch(1);
    m_pHide->setParent(title);
    title->addWidget(m_pHide, 1, true);

    auto* row1 = new QHBoxLayout;
    row1->setContentsMargins(10, 18, 7, 0);
    row1->setSpacing(0);
    row1->addWidget(m_pCaption);
    row1->addSpacing(5);
    row1->addStretch();
    row1->addWidget(m_pSelector);
    row1->addSpacing(8);
    row1->addWidget(m_pUnlock);
    row1->addWidget(m_pLock);
    auto* row2 = new QHBoxLayout;
    row2->setContentsMargins(44, 0, 32, 12);
    row2->addWidget(m_pType);
    row2->addWidget(m_pSeparator);
    row2->addWidget(m_pStatus);
    row2->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addLayout(row1);
    layout->addLayout(row2);
    layout->addWidget(m_pFutureSummary->widget());
    layout->addWidget(m_pStockSummary->widget());
    layout->addWidget(m_pMt5Summary->widget());
    layout->addStretch();

    // Connected last, so that filling the selector above triggers no account switch while the
    // summaries do not exist yet.
    connect(m_pSelector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CTradeAccountBar::onAccountIndexChanged);
    // activated also fires when the user picks the item already selected, for which
    // currentIndexChanged stays silent; the edit line is reduced to the number in that case too.
    connect(m_pSelector, QOverload<int>::of(&QComboBox::activated), this, [this](int) { syncEditText(); });
}

ITradeAccountSummary* CTradeAccountBar::summary(int kind) const
{
    switch (kind) {
    case kStockKind:
        return m_pStockSummary;
    case kFuturesKind:
        return m_pFutureSummary;
    case kForexKind:
        return m_pMt5Summary;
    default:
        return nullptr;
    }
}

QString CTradeAccountBar::typeText() const
{
    return m_pType->text();
}

QString CTradeAccountBar::statusText() const
{
    return m_pStatus->text();
}

QStringList CTradeAccountBar::getAccountTexts() const
{
    // The number is read from the tooltip because the edit line may hold a shortened form.
    return {m_pType->text(), m_pSelector->toolTipText()};
}

// Works on the edit line, which holds the full item text right after a selection or an item text
// change. "type  number  status" gives three parts: the number goes to the edit line and tooltip,
// the others to the labels. Once only the number is left there is a single part, and a repeated
// call returns without touching the labels.
void CTradeAccountBar::syncEditText()
{
    const QStringList parts = m_pSelector->currentText().split(kTwoSpaces);
    if (parts.size() < 2) {
        return;
    }
    // Changing the edit text must not set off the selector's signals again.
    const QSignalBlocker blocker(m_pSelector);
    const QString number = parts.at(1);
    m_pSelector->setToolTipText(number);
    m_pSelector->setEditText(QFontMetrics(m_pSelector->font()).elidedText(number, Qt::ElideRight, kElideWidth),
                             false);
    m_pType->setText(parts.at(0));
    m_pStatus->setText(parts.size() > 2 ? parts.at(2) : QString());
}

// Moves the selector without running onAccountIndexChanged. m_nCurrentIndex is left alone, so the
// applied account does not change.
void CTradeAccountBar::selectSilently(int index)
{
    const QSignalBlocker blocker(m_pSelector);
    m_pSelector->setCurrentIndex(index);
    syncEditText();
}

// Decides whether a selection may take effect. In order: the applied item only refreshes its text,
// an item without valid data clears the current account, an account that is not open is refused,
// and another logged-in account of the same kind must be logged out first. What passes goes to
// applyIndex.
void CTradeAccountBar::onAccountIndexChanged(int index)
{
    if (index == m_nCurrentIndex) {
        syncEditText();
        return;
    }
    const QStringList parts = m_pSelector->itemData(index).toString().split(QLatin1Char('|'));
    if (index < 0 || parts.size() != 2) {
        m_services.dataCenter->setCurrentAccount(std::string());
        return;
    }
    const QString number = parts.at(0).trimmed();
    const QString kind = parts.at(1).trimmed();
    if (!m_services.dataCenter->isAccountOpen(number.toStdString())) {
        // The selector goes back to the applied item before the message opens, so it never shows
        // the refused account behind the dialog.
        selectSilently(m_nCurrentIndex);
        uicore::CMessageBox::question(this, QString(), tr("提示"), tr("该账号不可用!"), uicore::CMessageBox::Ok,
                                      uicore::CMessageBox::Ok);
        return;
    }
    // The check for a logged-in account is made only while the bar is on screen, since it may open
    // a dialog. Hidden, the switch is applied at once.
    if (isVisible()) {
        AccountPtr loggedIn;
        // Only a session of the kind being chosen is looked up: a logged-in stock account does not
        // hold up a switch to a futures account.
        if (kind.startsWith(QLatin1String("FUTURES")) && m_services.dataCenter->hasLoggedInFutureAccount()) {
            loggedIn = m_services.dataCenter->getLoggedInFutureAccount();
        } else if (kind.startsWith(QLatin1String("STOCK")) && m_services.dataCenter->hasLoggedInStockAccount()) {
            loggedIn = m_services.dataCenter->getLoggedInStockAccount();
        } else if (kind.startsWith(QLatin1String("FOREX")) && m_services.dataCenter->hasLoggedInFxAccount()) {
            loggedIn = m_services.dataCenter->getLoggedInFxAccount();
        }
        const auto blocking = infoOf(loggedIn);
        if (blocking && blocking->tradeaccountnumber() != number.toStdString()) {
            // Reverted before asking, so that Cancel needs no further work.
            selectSilently(m_nCurrentIndex);
            const int answer = uicore::CMessageBox::question(this, QString(), tr("提示"), tr("如需切换账号，请登出当前账户?"),
                                                             uicore::CMessageBox::Ok | uicore::CMessageBox::Cancel,
                                                             uicore::CMessageBox::Ok);
            if (answer != uicore::CMessageBox::Ok) {
                return;
            }
            // Shows the wanted account again after OK. It is not applied yet: m_nCurrentIndex
            // still names the old item until applyIndex runs.
            selectSilently(index);
            // The account that blocks the switch is the one to log out, whatever kind was applied.
            m_services.dataCenter->setCurrentAccount(blocking->tradeaccountnumber());
            // Sends the lock button's own message, so the logout takes the same path as a click.
            // It carries no account number, which is why the current account is set just before.
            deliverMsg(5, kLockId, 0, QString(), nullptr);
            m_nPendingIndex = index;
            // The switch follows after a fixed pause, without waiting for a reply to the logout.
            // With the bar as context object, the timer is dropped if the bar is destroyed first.
            QTimer::singleShot(kSwitchPauseMs, Qt::PreciseTimer, this, [this, index, number, kind] {
                // Both conditions must hold, so that a choice made during the pause wins. If item
                // 2 is pending and the user moves to item 3, the current index is no longer 2 and
                // nothing is applied here.
                if (m_nPendingIndex == index && m_pSelector->currentIndex() == index) {
                    m_nPendingIndex = -1;
                    applyIndex(index, number, kind);
                }
            });
            return;
        }
    }
    applyIndex(index, number, kind);
}

bool CTradeAccountBar::isFuturesOnOms() const
{
    const auto info = infoOf(m_services.dataCenter->getCurrentFutureAccount());
    // False without a current futures account or without a futures section in its info; applyIndex
    // then uses the zhongTai client.
    return info && info->has_future() && info->future().is_connect_gts();
}

// Makes an account the applied one. The data center's current account is set first because the
// login queries and isFuturesOnOms below ask about the current account, and receivers of the
// message may do the same. Then the matching summary is shown and emptied, the figures are
// requested and the buttons are set.
void CTradeAccountBar::applyIndex(int index, const QString& number, const QString& kind)
{
    m_nCurrentIndex = index;
    m_strCurrentNumber = number;
    m_services.dataCenter->setCurrentAccount(number.toStdString());
    const int kindNo = kindNumber(kind);
    deliverMsg(5000031, static_cast<std::uint32_t>(index), kindNo, QString(), nullptr);
    m_pStockSummary->widget()->setVisible(kindNo == kStockKind);
    m_pFutureSummary->widget()->setVisible(kindNo == kFuturesKind);
    m_pMt5Summary->widget()->setVisible(kindNo == kForexKind);
    syncEditText();
    datacenter::IDataCenter& center = *m_services.dataCenter;
    switch (kindNo) {
    case kStockKind: {
        // Emptied before the request, so the previous account's figures do not stand under the new
        // account while the answer is outstanding.
        m_pStockSummary->clearData();
        const bool loggedIn = center.isCurrentStockAccountLoggedIn();
        // The clients are optional. Without one nothing is requested, but the buttons and the
        // message below are still handled.
        if (m_services.zhongTai) {
            if (loggedIn) {
                m_services.zhongTai->DoStockRefreshAccData(false, false);
            } else {
                m_services.zhongTai->DoStockFetchAccData(std::string(), false, false);
            }
        }
        setLoginButtons(!loggedIn);
        deliverMsg(5000012, 0, kStockKind, QString(), nullptr);
        break;
    }
    case kForexKind: {
        m_pMt5Summary->clearData();
        const bool loggedIn = center.isCurrentFxAccountLoggedIn();
        if (m_services.zhongTai) {
            if (loggedIn) {
                m_services.zhongTai->DoMt5RefreshAccData(false, false);
            } else {
                m_services.zhongTai->DoMt5ClientBalanceReq(std::string(), false, false);
            }
        }
        setLoginButtons(!loggedIn);
        deliverMsg(5000012, 0, kForexKind, QString(), nullptr);
        break;
    }
    // Futures, and with them any kind kindNumber does not recognise.
    default: {
        m_pFutureSummary->clearData();
        const bool oms = isFuturesOnOms();
        const bool loggedIn = center.isCurrentFutureAccountLoggedIn();
        // The account decides which client is asked. If that client is absent there is no fallback
        // to the other one, and no request is made.
        if (oms && m_services.oms) {
            if (loggedIn) {
                m_services.oms->DoRefreshAccData(false, false);
            } else {
                m_services.oms->DoFetchAccData(std::string(), false);
            }
        } else if (!oms && m_services.zhongTai) {
            if (loggedIn) {
                m_services.zhongTai->DoRefreshAccData(false, false);
            } else {
                m_services.zhongTai->DoFetchAccData(std::string(), false);
            }
        }
        setLoginButtons(!loggedIn);
        deliverMsg(5000012, 0, kFuturesKind, QString(), nullptr);
        break;
    }
    }
}

// Brings the selector to the account that fits an instrument. The three kinds exclude one another,
// tested as futures, forex, stock, so an instrument matching two tests takes the earlier one. An
// item is selected only if it is the data center's current account of that kind; the selection
// then passes through onAccountIndexChanged with all its checks.
void CTradeAccountBar::selectAccountFor(int category, int exchange)
{
    datacenter::IDataCenter& center = *m_services.dataCenter;
    const bool futures = th::isFutures(exchange, category) || th::isHkFuturesOption(exchange, category);
    const bool forex = !futures && th::isForex(exchange, category);
    const bool stock = !futures && !forex && th::isStockOrIndex(exchange, category);
    bool kindSeen = false;
    for (int i = 0; i < m_pSelector->count(); ++i) {
        const QStringList parts = m_pSelector->itemData(i).toString().split(QLatin1Char('|'));
        // Accounts that are not open are skipped, so they do not count as the kind having been
        // seen either.
        if (parts.size() != 2 || !center.isAccountOpen(parts.at(0).trimmed().toStdString())) {
            continue;
        }
        const std::string number = parts.at(0).trimmed().toStdString();
        const QString kind = parts.at(1).trimmed();
        const auto matches = [&](const AccountPtr& current) {
            const auto info = infoOf(current);
            return info && info->tradeaccountnumber() == number;
        };
        if ((futures && kind == QLatin1String("FUTURES")) || (forex && kind == QLatin1String("FOREX"))) {
            kindSeen = true;
            if (matches(futures ? center.getCurrentFutureAccount() : center.getCurrentFxAccount()) &&
                m_pSelector->currentIndex() != i) {
                m_pSelector->setCurrentIndex(i);
                return;
            }
        } else if (stock && kind == QLatin1String("STOCK")) {
            kindSeen = true;
            bool selected = false;
            if (matches(center.getCurrentStockAccount()) && m_pSelector->currentIndex() != i) {
                m_pSelector->setCurrentIndex(i);
                selected = true;
            }
            if (QComboBox* markets = m_pStockSummary->marketSelector()) {
                // Any US exchange asks for the market item 17 and exchange 15 for item 15.
                // Everything else gives -1, which keeps the loop from running and leaves the
                // market as it is.
                const int wanted = th::isUsExchange(exchange) ? 17 : (exchange == 15 ? 15 : -1);
                for (int m = 0; wanted > 0 && m < markets->count(); ++m) {
                    if (m != markets->currentIndex() && markets->itemData(m).toInt() == wanted) {
                        // Remembers the exact exchange, not the market number, for
                        // applyCurrentAccount. It is set before the index changes, so code
                        // reacting to the change already finds the new value.
                        m_nStockExchange = exchange;
                        markets->setCurrentIndex(m);
                        break;
                    }
                }
            }
            // The return waits until here so that the market follows as well when the account
            // changes.
            if (selected) {
                return;
            }
        }
    }
    // An open account of the kind exists, so the present selection stays, even if no item had to
    // be changed.
    if (kindSeen) {
        return;
    }
    const int kindNo = stock ? kStockKind : (futures ? kFuturesKind : (forex ? kForexKind : 0));
    // Set before the selector is cleared: onAccountIndexChanged(-1) then sees an unchanged index
    // and returns early. Otherwise it would reach the branch that empties the data center's
    // current account.
    m_nCurrentIndex = -1;
    m_pSelector->setCurrentIndex(-1);
    if (kindNo != 0) {
        // Announces that this kind has no account to select. The index travels unsigned, so
        // receivers get -1 as 4294967295; an instrument of none of the three kinds is not
        // announced.
        deliverMsg(5000031, static_cast<std::uint32_t>(-1), kindNo, QString(), nullptr);
    }
}

// Reapplies the shown item by passing selectAccountFor a category and exchange for its kind, then
// makes its number current in the data center. Does nothing when no item is selected.
void CTradeAccountBar::applyCurrentAccount()
{
    if (m_pSelector->currentIndex() < 0) {
        return;
    }
    const QStringList parts = m_pSelector->currentData().toString().split(QLatin1Char('|'));
    m_strCurrentNumber = parts.at(0);
    if (parts.size() < 2) {
        return;
    }
    const QString kind = parts.at(1).trimmed();
    datacenter::IDataCenter& center = *m_services.dataCenter;
    if (center.isCurrentAccountFuture() && kind == QLatin1String("FUTURES")) {
        selectAccountFor(2, 16);
    } else if (center.isCurrentAccountStock() && kind == QLatin1String("STOCK")) {
        // -1 means that no stock exchange has been remembered yet; 15, Hong Kong, is used then.
        selectAccountFor(1, m_nStockExchange == -1 ? 15 : m_nStockExchange);
    } else if (kind == QLatin1String("FOREX")) {
        selectAccountFor(3, 39);
    }
    center.setCurrentAccount(parts.at(0).trimmed().toStdString());
}

// Shows exactly one of the two buttons: unlock without a session, lock with one.
void CTradeAccountBar::setLoginButtons(bool notLoggedIn)
{
    m_pUnlock->setVisible(notLoggedIn);
    m_pLock->setVisible(!notLoggedIn);
}

// On showing, the buttons are read afresh from the data center, since the login state may have
// changed while the bar was hidden. Hiding changes nothing else.
void CTradeAccountBar::setBarVisible(bool visible)
{
    setVisible(visible);
    if (!visible) {
        return;
    }
    datacenter::IDataCenter& center = *m_services.dataCenter;
    if (center.isCurrentAccountFuture()) {
        setLoginButtons(!center.isCurrentFutureAccountLoggedIn());
        m_pSelector->show();
        m_pFutureSummary->widget()->show();
    } else if (center.isCurrentAccountStock()) {
        setLoginButtons(!center.isCurrentStockAccountLoggedIn());
        m_pStockSummary->widget()->show();
    } else if (center.isCurrentAccountFx()) {
        setLoginButtons(!center.isCurrentFxAccountLoggedIn());
        m_pSelector->show();
        m_pMt5Summary->widget()->show();
    }
}

void CTradeAccountBar::clearCollapsed()
{
    // The flag is set by the hide button in handleMsg, so the message goes out once per collapse
    // and repeated calls stay quiet.
    if (m_bCollapsed) {
        m_bCollapsed = false;
        deliverMsg(5, 295, 0, QString(), nullptr);
    }
}

void CTradeAccountBar::settingDataChanged(int kind, int value)
{
    Q_UNUSED(value);
    // Only this kind of setting affects the bar; it makes the texts be read again in the new
    // language.
    if (kind == 5000005) {
        retranslateUi();
    }
}

void CTradeAccountBar::subscribeStockAccount(const std::string& number, const QString& slowName)
{
    const AccountPtr store = m_services.dataCenter->getAccount(number);
    const auto info = infoOf(store);
    if (!info) {
        return;
    }
    // Does nothing but emit, because it may run on whatever thread publishes the record;
    // slotUpdateData does the work in the bar's thread. An empty slowName skips the timing, which
    // covers the emit alone.
    auto callback = [this, slowName](datacenter::Record record) {
        if (!record) {
            return;
        }
        if (slowName.isEmpty()) {
            emit sigUpdateData(record);
        } else {
            net::CSlowLog slow(300, -50, slowName);
            emit sigUpdateData(record);
        }
    };
    const int type = utils::GetMessageTypeId(info);
    // Subscribed before the lock is taken, so that the mutex is held only for the map entry and
    // not during the call into the account store.
    datacenter::RecordHandle handle = store->subscribe(type, number, std::move(callback));
    std::lock_guard<std::mutex> lock(m_handleMutex);
    // Keyed by record type and account number: subscribing an account again, as after another
    // login, replaces its earlier handle instead of adding a second one.
    m_handles[type][number] = std::move(handle);
}

// Can run on a client thread, so it reads the data center, subscribes and emits, but leaves
// widgets alone. Statuses without a case are ignored.
void CTradeAccountBar::slotLoginStatus(bussiness::EInitAccStatus status, QString description)
{
    Q_UNUSED(description);
    switch (static_cast<int>(status)) {
    case 21:
        // Only a stock account is subscribed here; for the other kinds the login just refreshes
        // the buttons.
        if (m_services.dataCenter->isCurrentAccountStock()) {
            if (const auto info = infoOf(m_services.dataCenter->getCurrentAccount())) {
                subscribeStockAccount(info->tradeaccountnumber(), QStringLiteral("CTradeAccountBar::slotLoginStatus"));
            }
        }
        emit sigLogIn(true);
        break;
    case 2:
    case 3:
    case 4:
    case 14:
    case 15:
    case 16:
        // 2 and 14 futures, 3 and 15 stock, 4 and 16 forex: that kind's figures were the session's.
        emit sigSessionChanged(status == 2 || status == 14   ? kFuturesKind
                               : status == 3 || status == 15 ? kStockKind
                                                             : kForexKind);
        // Emitted after the session signal, so when both are queued the summary is told first and
        // the buttons follow.
        emit sigLogIn(false);
        break;
    default:
        break;
    }
}

// The argument is not used: the event may concern another account than the one applied, so the
// login state of m_strCurrentNumber is read again. An unknown account counts as not logged in.
void CTradeAccountBar::slotLogIn(bool bSuccess)
{
    Q_UNUSED(bSuccess);
    const auto info = infoOf(m_services.dataCenter->getAccount(m_strCurrentNumber.toStdString()));
    setLoginButtons(!(info && info->is_login()));
}

void CTradeAccountBar::slotUpdateData(data::IMessagePtr messagePtr)
{
    const auto info = std::dynamic_pointer_cast<datacenter::CAccountInfo>(messagePtr);
    if (!info) {
        return;
    }
    // Only the current stock account's record is this summary's (its buying power reaches the ticket).
    const auto current = infoOf(m_services.dataCenter->getCurrentStockAccount());
    // Needed because the constructor subscribes several stock accounts, whose records all arrive
    // here. Without a current stock account the record is dropped.
    if (!current || current->tradeaccountnumber() != info->tradeaccountnumber()) {
        return;
    }
    m_pStockSummary->updateAccountData(messagePtr);
}

void CTradeAccountBar::slotSetBtnEnable()
{
    m_pLock->setEnabled(true);
}

// Handles the bar's own buttons. Hiding is finished here, whereas the lock message goes on to the
// base class after the button has been disabled.
bool CTradeAccountBar::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == 5 && w == kHideId) {
        m_bCollapsed = true;
        deliverMsg(5, kHideId, 1, QString(), nullptr);
        return true;
    }
    if (code == 5 && w == kLockId) {
        // Disabled for kLockPauseMs so that a second click cannot send another logout straight
        // away; slotSetBtnEnable turns it back on whether or not the logout went through.
        m_pLock->setEnabled(false);
        QTimer::singleShot(kLockPauseMs, Qt::PreciseTimer, this, &CTradeAccountBar::slotSetBtnEnable);
    }
    return CBaseBorderWidget::handleMsg(code, w, l, text, data);
}

// Rewrites the texts in place. The items keep their order, data and selection, so no account
// switch results, and accounts added since createUI get no item.
void CTradeAccountBar::retranslateUi()
{
    m_pCaption->setText(tr("账户"));
    m_pTitle->setText(tr("账户"), 100000);
    for (ITradeAccountSummary* summary : {m_pFutureSummary, m_pStockSummary, m_pMt5Summary}) {
        summary->retranslateUi();
    }
    std::vector<AccountPtr> all;
    m_services.dataCenter->getTradeAccounts(all);
    // Keeps the text changes below from being announced as a new selection.
    const QSignalBlocker blocker(m_pSelector);
    for (const AccountPtr& account : all) {
        const auto info = infoOf(account);
        if (!info) {
            continue;
        }
        // Items are found by their number: the list's order is not the data center's.
        const QString number = QString::fromStdString(info->tradeaccountnumber());
        for (int i = 0; i < m_pSelector->count(); ++i) {
            if (m_pSelector->itemData(i).toString().section(QLatin1Char('|'), 0, 0) == number) {
                // For the selected item QComboBox also puts the new full text into the edit line,
                // which is what lets the closing syncEditText find its parts and renew the type
                // and status labels.
                m_pSelector->setItemText(i, itemText(*info));
            }
        }
    }
    // The account the selector shows, which need not be the data center's current one (我的 may
    // have picked another kind's): its type, number and status as they read now.
    syncEditText();
}

void CTradeAccountBar::paintEvent(QPaintEvent* event)
{
    CBaseBorderWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_widget_border_line")));
    // The line lies at the lower edge of the title row, whose height createUI fixes at 36; the two
    // numbers have to change together.
    painter.drawLine(0, 36, width(), 36);
}

}  // namespace norva::pylon::ui
