#include "ui/uiPannel/self/self_account_fx_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/external_url.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/utils/market_time.h"
#include "datacenter/account_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "ui/uiDialog/account_login/trade_account_login_widget.h"
#include "ui/uiDialog/account_login/trade_vertificate_widget.h"
#include "ui/uiPannel/self/ac_info_item.h"
#include "ui/uiPannel/self/self_figures.h"
#include "ui/uiPannel/self/self_trade_info_widget.h"
#include "ui/uiPannel/trade/common_page.h"

namespace norva::pylon::ui {

namespace {

struct LargeSpec
{
    const char* title;
    const char* bg;
    const char* icon;
};

const LargeSpec kLarge[] = {
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFxWidget", "净值"), "norva_mine_bg_drqy",
     "norva_mine_ico_drqy"},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFxWidget", "可用保证金"), "norva_mine_bg_zdky",
     "norva_mine_ico_zdky"},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFxWidget", "保证金维持率"), "norva_bg_kqzj",
     "norva_mine_ico_kqzj"},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFxWidget", "总持仓盈亏"), "norva_mine_bg_jrzyk",
     "norva_mine_ico_jrzyk"},
};
const char* const kSmallTitles[] = {
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFxWidget", "账户余额"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFxWidget", "保证金"),
};
const char* const kLargeNames[] = {"self_fx_net_value", "self_fx_margin_free", "self_fx_margin_level", "self_fx_profit"};
const char* const kSmallNames[] = {"self_fx_balance", "self_fx_margin"};

// The margin level warns under 60 per cent; 0 means no margin is used.
constexpr double kMarginLevelWarn = 60.0;
constexpr int kRiseState = 0;
constexpr int kNeutralState = 1;

QString configuredUrl(std::string (cfg::CSystemConfigureItem::*getter)() const)
{
    const auto* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    return system != nullptr ? QString::fromStdString((system->*getter)()) : QString();
}

}  // namespace

CSelfAccountFxWidget::CSelfAccountFxWidget(int widgetId, QWidget* parent, CTradeLoginServices services,
                                           int balanceIntervalMs)
    : CSelfAccountBase(widgetId, Forex, parent, std::move(services)),
      m_clock([] { return uicore::marketNow(); }),
      m_nBalanceIntervalMs(balanceIntervalMs)
{
    setObjectName(QStringLiteral("self_fx_summary"));
}

CSelfAccountFxWidget::~CSelfAccountFxWidget()
{
    m_subscriptions.clear();
    m_pAccountRelay.reset();
}

void CSelfAccountFxWidget::buildContent()
{
    using Getter = std::string (cfg::CSystemConfigureItem::*)() const;
    const Getter helps[LargeCount] = {&cfg::CSystemConfigureItem::getSelfSummaryHelp,
                                      &cfg::CSystemConfigureItem::getSelfAvailableFundsHelp, nullptr, nullptr};
    m_pContent = new uicore::CBaseWidget(this);
    m_pContent->setObjectName(QStringLiteral("self_fx_content"));
    auto* column = new QVBoxLayout(m_pContent);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    tiles->setContentsMargins(10, 10, 10, 10);
    for (int i = 0; i < LargeCount; ++i) {
        const LargeSpec& spec = kLarge[i];
        auto* item = new CAcInfoItem(QLatin1String(spec.bg), QLatin1String(spec.icon), m_pContent);
        item->setObjectName(QLatin1String(kLargeNames[i]));
        item->setTitle(tr(spec.title));
        item->setValue(QStringLiteral("0.00"));
        item->setUnit(QString());
        item->setHelpLink(false, helps[i] != nullptr ? configuredUrl(helps[i]) : QString());
        m_large[static_cast<size_t>(i)] = item;
        m_largeItems.append(item);
        tiles->addWidget(item, 1);
    }
    tiles->addStretch();
    column->addLayout(tiles);
    column->addSpacing(5);
    auto* gridRow = new QHBoxLayout;
    gridRow->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(10, 0, 1360, 0);
    grid->setSpacing(10);
    for (int i = 0; i < SmallCount; ++i) {
        CTextItem* item = addTextItem(tr(kSmallTitles[i]));
        item->setObjectName(QLatin1String(kSmallNames[i]));
        m_small[static_cast<size_t>(i)] = item;
        grid->addWidget(item, 0, i, Qt::AlignLeft);
    }
    gridRow->addLayout(grid);
    gridRow->addSpacing(1);
    column->addLayout(gridRow);
    column->addSpacing(53);
    auto* line = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), 2, 4, 0, 1, m_pContent);
    line->setFixedHeight(1);
    column->addWidget(line);
    m_pTradeInfo = new CSelfTradeInfoWidget(Forex, m_pContent, m_services);
    column->addWidget(m_pTradeInfo, 1);
}

void CSelfAccountFxWidget::createLoggedInUI()
{
    if (m_pContent != nullptr) {
        return;
    }
    setBuilt();
    createPromoPage();
    buildContent();

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, m_nTitleHeight, 0, 0);
    layout->setSpacing(0);
    m_pStack = new QStackedLayout;
    m_pStack->setStackingMode(QStackedLayout::StackOne);
    m_pStack->addWidget(m_pContent);
    layout->addLayout(m_pStack, 1);
    setHelpUrl(configuredUrl(&cfg::CSystemConfigureItem::getSelfAccountHelp));
    setLayout(layout);

    datacenter::IDataCenter* center = m_services.dataCenter.get();
    m_accounts.clear();
    if (center != nullptr) {
        center->getAccountsByMarket("FOREX", m_accounts);
    }
    m_bHasAccounts = !m_accounts.empty();
    QStringList numbers;
    for (const auto& store : m_accounts) {
        const auto info = store ? store->getAccountInfo() : nullptr;
        numbers << (info ? QString::fromStdString(info->tradeaccountnumber()) : QString());
    }
    addAccounts(numbers);
    setHelpVisible(false);
    setEyeVisible(m_bHasAccounts);
    if (m_bHasAccounts) {
        setTitle(tr("外汇交易账户"));
        m_pStack->setCurrentWidget(m_pContent);
        m_pPromoPage->hide();
    } else {
        m_pPromoPage->resize(size());
        m_pPromoPage->show();
        m_pPromoPage->raise();
    }
    createLoginOverlay(2);

    m_pAccountRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pAccountRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](std::shared_ptr<google::protobuf::Message> record) { emit sigUpdateAccountData(std::move(record)); });
    // Queued: the client reports on its own threads; the subscription table is this thread's.
    if (m_services.zhongTai) {
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigLoginStatus, this,
                &CSelfAccountFxWidget::slotLoginStatus, Qt::QueuedConnection);
    }
    connect(this, &CSelfAccountFxWidget::sigUpdateAccountData, this, &CSelfAccountFxWidget::slotUpdateAccountData);
    connect(this, &CSelfAccountFxWidget::sigHideMask, this, [this] { m_pStack->setCurrentWidget(m_pContent); });
    retranslateUi();
    m_pTradeInfo->setActive(true);
    if (center != nullptr) {
        for (const auto& store : m_accounts) {
            const auto info = store ? store->getAccountInfo() : nullptr;
            if (info && center->isAccountOpen(info->tradeaccountnumber())) {
                subscribeAccount(store, info->tradeaccountnumber());
            }
        }
        const auto current = center->getCurrentFxAccount();
        const auto info = current ? current->getAccountInfo() : nullptr;
        if (info && info->is_login()) {
            slotLoginStatus(bussiness::IAS_LOGGED_IN, QString());
        }
    }
    // For the summary's life, logged in or not: without a record the ticks ask nothing.
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QStringLiteral("CSelfAccountFxWidget"));
    connect(m_pTimer, &QTimer::timeout, this, &CSelfAccountFxWidget::requestBalance);
    m_pTimer->start(m_nBalanceIntervalMs);
}

void CSelfAccountFxWidget::subscribeAccount(const std::shared_ptr<datacenter::CDataSub>& store,
                                            const std::string& account)
{
    const int type = datacenter::recordTypeId<datacenter::CAccountInfo>();
    m_subscriptions[type][account] = datacenter::CGuiRecordRelay::subscribeLatest(m_pAccountRelay, store, type, account);
}

void CSelfAccountFxWidget::requestBalance()
{
    if (!m_services.dataCenter || !m_services.zhongTai) {
        return;
    }
    const auto store = m_services.dataCenter->getCurrentFxAccount();
    if (const auto info = store ? store->getAccountInfo() : nullptr) {
        m_services.zhongTai->DoMt5ClientBalanceReq(info->tradeaccountnumber(), false, false);
    }
}

void CSelfAccountFxWidget::slotLoginStatus(bussiness::EInitAccStatus status, QString description)
{
    Q_UNUSED(description);
    if (status != bussiness::IAS_LOGGED_IN || m_pContent == nullptr || m_services.dataCenter == nullptr) {
        return;
    }
    emit sigHideMask();
    const auto store = m_services.dataCenter->getCurrentAccount();
    if (const auto info = store ? store->getAccountInfo() : nullptr) {
        subscribeAccount(store, info->tradeaccountnumber());
    }
}

void CSelfAccountFxWidget::slotUpdateAccountData(data::IMessagePtr messagePtr)
{
    if (m_pContent == nullptr) {
        return;
    }
    const auto info = std::dynamic_pointer_cast<datacenter::CAccountInfo>(messagePtr);
    const auto current = info && m_services.dataCenter ? m_services.dataCenter->getCurrentFxAccount() : nullptr;
    const auto currentInfo = current ? current->getAccountInfo() : nullptr;
    // Two open forex accounts: only the chosen one's record belongs here.
    if (info && currentInfo && currentInfo->tradeaccountnumber() == info->tradeaccountnumber()) {
        const datacenter::CFxInfo fx = info->has_fx() ? info->fx() : datacenter::CFxInfo();
        for (const auto& entry : fx.total_info()) {
            const double profit = entry.profit();
            if (!std::isnan(profit)) {
                m_large[NetValue]->setValue(figureAmount(entry.balance() + profit));
                const bool loss = profit < 0;
                m_large[Profit]->setValue(loss ? figureAmount(profit) : QStringLiteral("+") + figureAmount(profit));
                m_large[Profit]->setValueColorState(loss ? kRiseState : kNeutralState);
            }
            m_large[MarginFree]->setValue(figureAmount(entry.margin_free()));
            const double level = entry.leverage();
            if (!std::isnan(level)) {
                m_large[MarginLevel]->setValue(figureAmount(level) + QStringLiteral("%"));
                const bool warn = level < kMarginLevelWarn && level != 0.0;
                m_large[MarginLevel]->setValueColorState(warn ? kRiseState : kNeutralState);
            }
            m_small[Balance]->setValue(figureAmount(entry.balance()));
            m_small[Margin]->setValue(figureAmount(entry.margin()));
        }
    }
    setUpdateTime(updateTimeText(m_clock()).section(QStringLiteral(": "), 1));
}

void CSelfAccountFxWidget::setHidden(bool hidden)
{
    for (CAcInfoItem* item : m_large) {
        item->setMasked(hidden);
    }
    for (CTextItem* item : m_small) {
        item->setMasked(hidden);
    }
}

void CSelfAccountFxWidget::showLoginForm(bool show)
{
    if (!show) {
        hideHelpOverlay();
        return;
    }
    if (!m_bHasAccounts || loginForm() == nullptr) {
        return;
    }
    loginForm()->setCurrentAccountIndex(m_pAccountBox->currentIndex());
    loginForm()->show();
    verificationForm()->hide();
    showHelpOverlay();
}

void CSelfAccountFxWidget::retranslateUi()
{
    if (m_pContent == nullptr) {
        return;
    }
    setTitle(tr("外汇交易账户"));
    CSelfAccountBase::retranslateUi();
    retranslatePromo();
    for (int i = 0; i < LargeCount; ++i) {
        m_large[static_cast<size_t>(i)]->setTitle(tr(kLarge[i].title));
    }
    for (int i = 0; i < SmallCount; ++i) {
        m_small[static_cast<size_t>(i)]->setTitle(tr(kSmallTitles[i]));
    }
    const QString line = updateTimeLine();
    setUpdateTime(line.contains(QStringLiteral(": ")) ? line.section(QStringLiteral(": "), 1) : QStringLiteral("--"));
    m_pTradeInfo->retranslateUi();
}

void CSelfAccountFxWidget::resizeEvent(QResizeEvent* event)
{
    if (m_pPromoPage != nullptr) {
        m_pPromoPage->resize(size());
    }
    CSelfAccountBase::resizeEvent(event);
}

bool CSelfAccountFxWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case 0:
        if (!isBuilt() && CCommonPage::uiReady()) {
            createLoggedInUI();
        }
        break;
    case 5:
        if (w == static_cast<std::uint32_t>(EyeId) && m_pContent != nullptr) {
            setHidden(figuresVisible());
        } else if (w == static_cast<std::uint32_t>(OpenAccountId)) {
            // Only http and https addresses reach the browser.
            uicore::openExternalUrl(QUrl(configuredUrl(&cfg::CSystemConfigureItem::getSelfOpenAccount)));
        } else if (w == static_cast<std::uint32_t>(LockId)) {
            if (isLocked()) {
                showLoginForm(true);
            } else if (m_services.zhongTai) {
                m_services.zhongTai->DoMt5LogoutReq();
            }
        } else if (w == static_cast<std::uint32_t>(RefreshId)) {
            requestBalance();
        }
        break;
    case 62: {
        CSelfAccountBase::handleMsg(code, w, l, text, data);
        if (m_pContent != nullptr && !switchPending() && m_services.dataCenter) {
            const auto store = m_services.dataCenter->getCurrentFxAccount();
            if (const auto info = store ? store->getAccountInfo() : nullptr) {
                slotUpdateAccountData(info);
            }
        }
        return true;
    }
    default:
        break;
    }
    return CSelfAccountBase::handleMsg(code, w, l, std::move(text), data);
}

}  // namespace norva::pylon::ui
