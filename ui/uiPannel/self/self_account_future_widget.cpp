#include "ui/uiPannel/self/self_account_future_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "bussiness/calculator/tradehelper/currency_name.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/utils/market_time.h"
#include "configure/system_configure_item.h"
#include "datacenter/account_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"
#include "ui/uiPannel/self/ac_info_item.h"
#include "ui/uiDialog/account_login/trade_account_login_widget.h"
#include "ui/uiDialog/account_login/trade_vertificate_widget.h"
#include "ui/uiDialog/exemption_dlg/qrcode_dialog.h"
#include "ui/uiPannel/self/self_figures.h"
#include "ui/uiPannel/self/self_trade_info_widget.h"
#include "ui/uiPannel/trade/common_page.h"

namespace norva::pylon::ui {

namespace {

namespace tg = norva::trade_gateway;

constexpr int kHkd = 3;

struct LargeSpec
{
    const char* title;
    const char* bg;
    const char* icon;
    const char* first;
    const char* unit;
};

const LargeSpec kLarge[] = {
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "当前权益(基币汇总)"),
     "norva_mine_bg_drqy", "norva_mine_ico_drqy", "0.00", "HKD"},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "持仓盈亏"), "norva_mine_bg_jrzyk",
     "norva_mine_ico_jrzyk", "0.00", "HKD"},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "可用保证金"), "norva_mine_bg_zdky",
     "norva_mine_ico_zdky", "0.00", "HKD"},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "可取资金"), "norva_bg_kqzj",
     "norva_mine_ico_kqzj", "0.00", "HKD"},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "风险比率"), "norva_bg_fxbl",
     "norva_mine_ico_fxbl", "--", "%"},
};

const char* const kSmallTitles[] = {
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "币种"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "持仓盈亏"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "平仓盈亏"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "今日成交笔数"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "初始保证金"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "维持保证金"),
};

const char* const kLargeNames[] = {"self_equity", "self_position_profit", "self_max_available", "self_with_draw",
                                   "self_risk_rate"};
const char* const kSmallNames[] = {"self_currency",       "self_small_position_profit", "self_close_profit",
                                   "self_deal_count",     "self_initial_margin",        "self_maintenance_margin"};

QString configuredUrl(std::string (cfg::CSystemConfigureItem::*getter)() const)
{
    const auto* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    return system != nullptr ? QString::fromStdString((system->*getter)()) : QString();
}

int upColorMode()
{
    cfg::CSettingsConfigureItem* item = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    return item != nullptr && item->isOpen() && item->getUpColor() == 1 ? 1 : 0;
}

}  // namespace

CSelfAccountFutureWidget::CSelfAccountFutureWidget(int widgetId, QWidget* parent, CTradeLoginServices services)
    : CSelfAccountBase(widgetId, Futures, parent, std::move(services)),
      m_clock([] { return uicore::marketNow(); })
{
    setObjectName(QStringLiteral("self_future_summary"));
}

CSelfAccountFutureWidget::~CSelfAccountFutureWidget()
{
    m_subscriptions.clear();
    m_pAccountRelay.reset();
    m_pDealRelay.reset();
}

void CSelfAccountFutureWidget::buildContent()
{
    using Getter = std::string (cfg::CSystemConfigureItem::*)() const;
    const Getter helps[LargeCount] = {&cfg::CSystemConfigureItem::getSelfSummaryHelp, nullptr,
                                      &cfg::CSystemConfigureItem::getSelfAvailableFundsHelp, nullptr,
                                      &cfg::CSystemConfigureItem::getSelfRiskRatioHelp};
    m_pContent = new uicore::CBaseWidget(this);
    m_pContent->setObjectName(QStringLiteral("self_future_content"));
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
        item->setValue(QLatin1String(spec.first));
        item->setUnit(QLatin1String(spec.unit));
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
    grid->setContentsMargins(10, 0, 10, 0);
    grid->setSpacing(10);
    for (int i = 0; i < SmallCount; ++i) {
        CTextItem* item = addTextItem(tr(kSmallTitles[i]));
        item->setObjectName(QLatin1String(kSmallNames[i]));
        m_small[static_cast<size_t>(i)] = item;
        grid->addWidget(item, i / 4, i % 4);
    }
    gridRow->addLayout(grid, 1);
    gridRow->addStretch(1);
    column->addLayout(gridRow);
    column->addSpacing(8);
    auto* line = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), 2, 4, 0, 1, m_pContent);
    line->setFixedHeight(1);
    column->addWidget(line);
    m_pTradeInfo = new CSelfTradeInfoWidget(Futures, m_pContent, m_services);
    column->addWidget(m_pTradeInfo, 1);
}

void CSelfAccountFutureWidget::createLoggedInUI()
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
    m_pQrDialog = new CQRCodeDialog(this);
    m_pQrDialog->setDragAnywhere(true);
    m_pQrDialog->setFixedSize(350, 410);
    m_pStack = new QStackedLayout;
    m_pStack->setStackingMode(QStackedLayout::StackOne);
    m_pStack->addWidget(m_pContent);
    layout->addLayout(m_pStack, 1);

    const int mode = upColorMode();
    m_large[PositionProfit]->setColorMode(mode);
    m_small[SmallPositionProfit]->setColorMode(mode);
    m_small[CloseProfit]->setColorMode(mode);
    setHelpUrl(configuredUrl(&cfg::CSystemConfigureItem::getSelfAccountHelp));
    setLayout(layout);

    datacenter::IDataCenter* center = m_services.dataCenter.get();
    m_accounts.clear();
    if (center != nullptr) {
        center->getAccountsByMarket("FUTURES", m_accounts);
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
        setTitle(tr("期货交易账户"));
        m_pStack->setCurrentWidget(m_pContent);
        m_pPromoPage->hide();
    } else {
        m_pPromoPage->resize(size());
        m_pPromoPage->show();
        m_pPromoPage->raise();
    }
    createLoginOverlay(0);

    m_pAccountRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pAccountRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](std::shared_ptr<google::protobuf::Message> record) { emit sigUpdateAccountData(std::move(record)); });
    m_pDealRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pDealRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](std::shared_ptr<google::protobuf::Message> record) { emit sigUpdateMatchInfoData(std::move(record)); });
    // Queued: the clients report on their own threads; the subscription table is this thread's.
    if (m_services.zhongTai) {
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigLoginStatus, this,
                &CSelfAccountFutureWidget::slotLoginStatus, Qt::QueuedConnection);
    }
    if (m_services.oms) {
        connect(m_services.oms.get(), &oms::COmsTrdClient::sigLoginStatus, this,
                &CSelfAccountFutureWidget::slotLoginStatus, Qt::QueuedConnection);
    }
    connect(this, &CSelfAccountFutureWidget::sigUpdateAccountData, this,
            &CSelfAccountFutureWidget::slotUpdateAccountData);
    connect(this, &CSelfAccountFutureWidget::sigUpdateMatchInfoData, this,
            &CSelfAccountFutureWidget::slotUpdateMatchInfoData);
    connect(this, &CSelfAccountFutureWidget::sigHideMask, this, [this] { m_pStack->setCurrentWidget(m_pContent); });
    retranslateUi();
    // The pages come to life with the summary.
    m_pTradeInfo->setActive(true);
    if (center == nullptr) {
        return;
    }
    for (const auto& store : m_accounts) {
        const auto info = store ? store->getAccountInfo() : nullptr;
        if (info && center->isAccountOpen(info->tradeaccountnumber())) {
            subscribeAccount(store, info->tradeaccountnumber());
        }
    }
    const auto current = currentFutureStore();
    const auto info = current ? current->getAccountInfo() : nullptr;
    if (info && info->is_login()) {
        showLatestDeal();
        slotLoginStatus(bussiness::IAS_LOGGED_IN, QString());
    }
}

std::shared_ptr<datacenter::CAccountData> CSelfAccountFutureWidget::currentFutureStore() const
{
    return m_services.dataCenter ? m_services.dataCenter->getCurrentFutureAccount() : nullptr;
}

void CSelfAccountFutureWidget::subscribeAccount(const std::shared_ptr<datacenter::CDataSub>& store,
                                                const std::string& account)
{
    const int type = datacenter::recordTypeId<datacenter::CAccountInfo>();
    m_subscriptions[type][account] = datacenter::CGuiRecordRelay::subscribeLatest(m_pAccountRelay, store, type, account);
}

void CSelfAccountFutureWidget::subscribeDeals(const std::shared_ptr<datacenter::CDataSub>& store,
                                              const std::string& account)
{
    const int type = datacenter::recordTypeId<tg::MatchInfo>();
    m_subscriptions[type][account] = store->subscribe(type, std::string(), datacenter::CGuiRecordRelay::callbackFor(m_pDealRelay));
}

void CSelfAccountFutureWidget::showLatestDeal()
{
    const auto store = m_services.dataCenter ? m_services.dataCenter->getCurrentAccount() : nullptr;
    if (!store) {
        return;
    }
    const auto deals = store->getDataListAs<tg::MatchInfo>(datacenter::recordTypeId<tg::MatchInfo>());
    if (!deals.empty()) {
        emit sigUpdateMatchInfoData(deals.front());
    }
}

void CSelfAccountFutureWidget::slotLoginStatus(bussiness::EInitAccStatus status, QString description)
{
    Q_UNUSED(description);
    if (!isBuilt() || m_pContent == nullptr || m_services.dataCenter == nullptr) {
        return;
    }
    if (status == bussiness::IAS_LOGGED_IN) {
        emit sigHideMask();
        const auto store = m_services.dataCenter->getCurrentAccount();
        const auto info = store ? store->getAccountInfo() : nullptr;
        if (!info) {
            return;
        }
        subscribeAccount(store, info->tradeaccountnumber());
        subscribeDeals(store, info->tradeaccountnumber());
    } else if (status == bussiness::IAS_FUTURE_RESET) {
        m_small[DealCount]->setValue(QStringLiteral("0"));
    }
}

void CSelfAccountFutureWidget::slotUpdateAccountData(data::IMessagePtr messagePtr)
{
    if (m_pContent == nullptr) {
        return;
    }
    const auto info = std::dynamic_pointer_cast<datacenter::CAccountInfo>(messagePtr);
    if (info) {
        const auto current = currentFutureStore();
        const auto currentInfo = current ? current->getAccountInfo() : nullptr;
        // With two open futures accounts only the chosen one's figures belong here.
        if (currentInfo && currentInfo->tradeaccountnumber() == info->tradeaccountnumber()) {
            updateCurrencyList(false);
            const datacenter::CFutureInfo future = info->has_future() ? info->future() : datacenter::CFutureInfo();
            const bool baseChosen =
                m_small[Currency]->currentChoiceText().contains(tr("基币")) && m_small[Currency]->choiceCount() > 0;
            const int chosen = m_small[Currency]->choiceCount() > 0 ? m_small[Currency]->currentChoiceData() : 0;
            for (const auto& entry : future.total_info()) {
                const QString zone = QString::fromStdString(entry.zone());
                if (zone == QLatin1String("ALL")) {
                    const FutureLargeFigures large = futureLargeFigures(entry);
                    m_large[Equity]->setValue(large.equity);
                    m_large[PositionProfit]->setValue(large.positionProfit);
                    m_large[MaxAvailable]->setValue(large.maxAvailable);
                    m_large[WithDraw]->setValue(large.withDraw);
                    m_large[RiskRate]->setValue(large.riskRate);
                }
                if (futureZoneMatches(zone, baseChosen, chosen)) {
                    const FutureSmallFigures small = futureSmallFigures(entry);
                    m_small[SmallPositionProfit]->setValue(small.positionProfit);
                    m_small[CloseProfit]->setValue(small.closeProfit);
                    m_small[InitialMargin]->setValue(small.initialMargin);
                    m_small[MaintenanceMargin]->setValue(small.maintenanceMargin);
                    break;
                }
            }
        }
    }
    setUpdateTime(updateTimeText(m_clock()).section(QStringLiteral(": "), 1));
}

void CSelfAccountFutureWidget::slotUpdateMatchInfoData(data::IMessagePtr messagePtr)
{
    if (m_pContent == nullptr || !std::dynamic_pointer_cast<tg::MatchInfo>(messagePtr)) {
        return;
    }
    const auto store = currentFutureStore();
    if (!store) {
        return;
    }
    const auto deals = store->getDataListAs<tg::MatchInfo>(datacenter::recordTypeId<tg::MatchInfo>());
    m_small[DealCount]->setValue(QString::number(deals.size()));
}

void CSelfAccountFutureWidget::updateCurrencyList(bool force)
{
    const auto store = currentFutureStore();
    const auto info = store ? store->getAccountInfo() : nullptr;
    if (!info || m_pContent == nullptr) {
        return;
    }
    CTextItem* chooser = m_small[Currency];
    if (force || info->tradeaccountnumber() != m_strCurrencyAccount) {
        chooser->clearChoices();
    }
    m_strCurrencyAccount = info->tradeaccountnumber();
    const int type = datacenter::recordTypeId<tg::FutureBalance>();
    tg::FutureBalance probe;
    probe.set_currency(static_cast<norva::trade::common::CurrencyType>(kHkd));
    const std::string summaryKey = tradehelper::GetCurrencyName(probe) + "Sum";
    const auto summary = store->getDataAs<tg::FutureBalance>(type, summaryKey);
    if (chooser->choiceCount() == 0 && summary) {
        chooser->addChoice(tr("基币"), QStringLiteral("norva_trading_ico_jibi"), static_cast<int>(summary->currency()));
    }
    for (const auto& record : store->getDataList(type)) {
        const auto balance = std::dynamic_pointer_cast<tg::FutureBalance>(record);
        if (!balance || balance == summary) {
            continue;
        }
        const int currency = static_cast<int>(balance->currency());
        bool listed = false;
        for (int i = 1; i < chooser->choiceCount(); ++i) {
            listed = listed || chooser->choiceData(i) == currency;
        }
        if (!listed) {
            const QPair<QString, QString> shown = tradehelper::getCurrencyNameAndIcon(currency);
            chooser->addChoice(shown.first, shown.second, currency);
        }
    }
    // The chosen currency's latest deal refreshes the count.
    const auto deals = store->getDataListAs<tg::MatchInfo>(datacenter::recordTypeId<tg::MatchInfo>());
    for (auto it = deals.rbegin(); it != deals.rend(); ++it) {
        if (*it && chooser->choiceCount() > 0 && static_cast<int>((*it)->currency()) == chooser->currentChoiceData()) {
            emit sigUpdateMatchInfoData(*it);
            break;
        }
    }
}

void CSelfAccountFutureWidget::setHidden(bool hidden)
{
    m_bHidden = hidden;
    for (CAcInfoItem* item : m_large) {
        item->setMasked(hidden);
    }
    for (CTextItem* item : m_small) {
        item->setMasked(hidden);
    }
}

void CSelfAccountFutureWidget::showLoginForm(bool show)
{
    if (!show) {
        hideHelpOverlay();
        return;
    }
    if (!m_bHasAccounts || loginForm() == nullptr) {
        return;
    }
    verificationForm()->clearCode();
    showHelpOverlay();
    loginForm()->setCurrentAccountIndex(m_pAccountBox->currentIndex());
    const auto store = currentFutureStore();
    const auto info = store ? store->getAccountInfo() : nullptr;
    const bool verifying = info && verificationRequiredAccounts().count(info->tradeaccountnumber()) != 0;
    verificationForm()->setVisible(verifying);
    loginForm()->setVisible(!verifying);
}

void CSelfAccountFutureWidget::onSettingChanged(int kind, int value)
{
    if (kind != 5000006 || m_pContent == nullptr) {
        return;
    }
    m_large[PositionProfit]->setColorMode(value);
    m_small[SmallPositionProfit]->setColorMode(value);
    m_small[CloseProfit]->setColorMode(value);
}

void CSelfAccountFutureWidget::retranslateUi()
{
    if (m_pContent == nullptr) {
        return;
    }
    setTitle(tr("期货交易账户"));
    CSelfAccountBase::retranslateUi();
    retranslatePromo();
    for (int i = 0; i < LargeCount; ++i) {
        m_large[static_cast<size_t>(i)]->setTitle(tr(kLarge[i].title));
    }
    for (int i = 0; i < SmallCount; ++i) {
        m_small[static_cast<size_t>(i)]->setTitle(tr(kSmallTitles[i]));
    }
    updateCurrencyList(true);
    m_pTradeInfo->retranslateUi();
    m_pQrDialog->retranslateUi();
}

void CSelfAccountFutureWidget::onLock()
{
    if (isLocked()) {
        showLoginForm(true);
        return;
    }
    const auto store = currentFutureStore();
    const auto info = store ? store->getAccountInfo() : nullptr;
    if (!info) {
        return;
    }
    if (info->has_future() && info->future().is_connect_gts()) {
        if (m_services.oms) {
            m_services.oms->DoLogoutReq();
        }
    } else if (m_services.zhongTai) {
        m_services.zhongTai->DoLogoutReq();
    }
}

void CSelfAccountFutureWidget::onRefresh()
{
    const auto store = currentFutureStore();
    const auto info = store ? store->getAccountInfo() : nullptr;
    if (!info || !m_services.dataCenter) {
        return;
    }
    const bool oms = info->has_future() && info->future().is_connect_gts();
    const bool loggedIn = m_services.dataCenter->isCurrentFutureAccountLoggedIn();
    if (oms) {
        if (m_services.oms) {
            loggedIn ? m_services.oms->DoRefreshAccData(false, false) : m_services.oms->DoFetchAccData(std::string(), false);
        }
    } else if (m_services.zhongTai) {
        loggedIn ? m_services.zhongTai->DoRefreshAccData(false, false)
                 : m_services.zhongTai->DoFetchAccData(std::string(), false);
    }
}

void CSelfAccountFutureWidget::resizeEvent(QResizeEvent* event)
{
    if (m_pPromoPage != nullptr) {
        m_pPromoPage->resize(size());
    }
    CSelfAccountBase::resizeEvent(event);
}

bool CSelfAccountFutureWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                         void* data)
{
    switch (code) {
    case 0:
        // Built on the first activation once the main windows are up, not while they are made.
        if (!isBuilt() && CCommonPage::uiReady()) {
            createLoggedInUI();
        }
        break;
    case 5:
        if (w == static_cast<std::uint32_t>(EyeId) && m_pContent != nullptr) {
            setHidden(figuresVisible());
        } else if (w == static_cast<std::uint32_t>(OpenAccountId) && m_pQrDialog != nullptr) {
            m_pQrDialog->setModal(true);
            m_pQrDialog->show();
        } else if (w == static_cast<std::uint32_t>(LockId)) {
            onLock();
        } else if (w == static_cast<std::uint32_t>(RefreshId)) {
            onRefresh();
        }
        break;
    case 62: {
        CSelfAccountBase::handleMsg(code, w, l, text, data);
        if (m_pContent != nullptr && !switchPending()) {
            const auto store = currentFutureStore();
            if (const auto info = store ? store->getAccountInfo() : nullptr) {
                slotUpdateAccountData(info);
                showLatestDeal();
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
