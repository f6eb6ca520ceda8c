#include "ui/uiPannel/self/self_account_stock_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/utils/market_time.h"
#include "datacenter/account_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "ui/uiDialog/account_login/trade_account_login_widget.h"
#include "ui/uiDialog/account_login/trade_vertificate_widget.h"
#include "ui/uiDialog/exemption_dlg/qrcode_dialog.h"
#include "ui/uiPannel/self/ac_info_item.h"
#include "ui/uiPannel/self/self_figures.h"
#include "ui/uiPannel/self/self_trade_info_widget.h"
#include "ui/uiPannel/trade/common_page.h"

namespace norva::pylon::ui {

namespace {

struct LargeSpec
{
    const char* bg;
    const char* icon;
    const char* first;
};

const LargeSpec kLarge[] = {
    {"norva_mine_bg_drqy", "norva_mine_ico_drqy", "0.00"},
    {"norva_mine_bg_zdky", "norva_mine_ico_zdky", "0.00"},
    {"norva_bg_fxbl", "norva_mine_ico_fxbl", "--"},
    {"norva_mine_bg_jrzyk", "norva_mine_ico_jrzyk", "0.00"},
};

const char* const kLargeTitles[] = {
    "",
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "总市值"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "可用购买力"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "浮动盈亏"),
};
const char* const kTotalAssetsTitles[] = {
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "总资产(港币)"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "总资产(美元)"),
};
const char* const kTitles[] = {
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "港股交易账户"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "美股交易账户"),
};

const char* const kSmallTitles[] = {
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "待买入"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "可取资金"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "追缴保证金"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "新股认购按金"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "按揭价值"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "净现金结余"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "贷款限额"),
};

const char* const kLargeNames[] = {"self_stock_total_assets", "self_stock_total_market", "self_stock_buying_power",
                                   "self_stock_position_profit"};
const char* const kSmallNames[] = {"self_stock_frozen",       "self_stock_with_draw", "self_stock_margin_call",
                                   "self_stock_ipo_hold",     "self_stock_margin_value", "self_stock_net_cash",
                                   "self_stock_loan_limit"};

// The grid places: Hong Kong 4 + 3, the US (no IPO deposit) 4 + 2.
struct Place
{
    int field;
    int row;
    int column;
};
const Place kHongKongGrid[] = {{CSelfAccountStockWidget::Frozen, 0, 0},      {CSelfAccountStockWidget::WithDraw, 0, 1},
                               {CSelfAccountStockWidget::MarginCall, 0, 2},  {CSelfAccountStockWidget::IpoHold, 0, 3},
                               {CSelfAccountStockWidget::MarginValue, 1, 0}, {CSelfAccountStockWidget::NetCash, 1, 1},
                               {CSelfAccountStockWidget::LoanLimit, 1, 2}};
const Place kUsGrid[] = {{CSelfAccountStockWidget::Frozen, 0, 0},     {CSelfAccountStockWidget::WithDraw, 0, 1},
                         {CSelfAccountStockWidget::MarginCall, 0, 2}, {CSelfAccountStockWidget::MarginValue, 0, 3},
                         {CSelfAccountStockWidget::NetCash, 1, 0},    {CSelfAccountStockWidget::LoanLimit, 1, 1}};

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

int skinSize(const char* key, int fallback)
{
    const int size = uicore::CUIResMgr::getInstance()->size(QLatin1String(key));
    return size < 0 ? fallback : size;
}

// "+" only above 1e-10: a profit that rounds to nothing shows bare.
QString profitText(double value)
{
    const QString text = figureAmount(value);
    return value > 1e-10 ? QStringLiteral("+") + text : text;
}

}  // namespace

CSelfAccountStockWidget::CSelfAccountStockWidget(int widgetId, int market, QWidget* parent,
                                                 CTradeLoginServices services)
    : CSelfAccountBase(widgetId, market, parent, std::move(services)),
      m_clock([] { return uicore::marketNow(); })
{
    setObjectName(market == HongKong ? QStringLiteral("self_hk_summary") : QStringLiteral("self_us_summary"));
}

CSelfAccountStockWidget::~CSelfAccountStockWidget()
{
    m_subscriptions.clear();
    m_pAccountRelay.reset();
}

const char* CSelfAccountStockWidget::zone() const
{
    return hongKong() ? "HK" : "US";
}

const char* CSelfAccountStockWidget::titleText() const
{
    return kTitles[hongKong() ? 0 : 1];
}

void CSelfAccountStockWidget::buildContent()
{
    using Getter = std::string (cfg::CSystemConfigureItem::*)() const;
    m_pContent = new uicore::CBaseWidget(this);
    m_pContent->setObjectName(QStringLiteral("self_stock_content"));
    m_pColumn = new QVBoxLayout(m_pContent);
    m_pColumn->setContentsMargins(0, 0, 0, 10);
    m_pColumn->setSpacing(0);
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    tiles->setContentsMargins(10, 10, 10, 10);
    const QString unit = hongKong() ? QStringLiteral("HKD") : QStringLiteral("USD");
    for (int i = 0; i < LargeCount; ++i) {
        const LargeSpec& spec = kLarge[i];
        auto* item = new CAcInfoItem(QLatin1String(spec.bg), QLatin1String(spec.icon), m_pContent);
        item->setObjectName(QLatin1String(kLargeNames[i]));
        item->setTitle(tr(i == TotalAssets ? kTotalAssetsTitles[hongKong() ? 0 : 1] : kLargeTitles[i]));
        item->setValue(QLatin1String(spec.first));
        item->setUnit(unit);
        const Getter help = i == BuyingPower ? &cfg::CSystemConfigureItem::getSelfRiskRatioHelp : nullptr;
        item->setHelpLink(false, help != nullptr ? configuredUrl(help) : QString());
        m_large[static_cast<size_t>(i)] = item;
        m_largeItems.append(item);
        tiles->addWidget(item, 1);
    }
    tiles->addStretch();
    m_pColumn->addLayout(tiles);
    if (hongKong()) {
        m_pGapUnderTiles = new QWidget(m_pContent);
        m_pGapUnderTiles->setFixedHeight(skinSize("siz_self_info_space1", 5));
        m_pColumn->addWidget(m_pGapUnderTiles);
    } else {
        m_pColumn->addSpacing(5);
    }
    auto* gridRow = new QHBoxLayout;
    gridRow->setContentsMargins(0, 0, 0, 0);
    m_pGrid = new QGridLayout;
    m_pGrid->setContentsMargins(10, 0, 10, 0);
    m_pGrid->setSpacing(hongKong() ? skinSize("siz_self_info_space", 10) : 10);
    const auto place = [this](const Place& at) {
        CTextItem* item = addTextItem(tr(kSmallTitles[at.field]));
        item->setObjectName(QLatin1String(kSmallNames[at.field]));
        m_small[static_cast<size_t>(at.field)] = item;
        m_pGrid->addWidget(item, at.row, at.column);
    };
    if (hongKong()) {
        for (const Place& at : kHongKongGrid) {
            place(at);
        }
    } else {
        for (const Place& at : kUsGrid) {
            place(at);
        }
    }
    gridRow->addLayout(m_pGrid, 1);
    gridRow->addStretch(1);
    m_pColumn->addLayout(gridRow);
    if (hongKong()) {
        m_pGapUnderGrid = new QWidget(m_pContent);
        m_pGapUnderGrid->setFixedHeight(skinSize("siz_self_info_space2", 8));
        m_pColumn->addWidget(m_pGapUnderGrid);
    } else {
        m_pColumn->addSpacing(8);
    }
    auto* line = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), 2, 4, 0, 1, m_pContent);
    line->setFixedHeight(1);
    m_pColumn->addWidget(line);
    m_pTradeInfo = new CSelfTradeInfoWidget(m_nMarket, m_pContent, m_services);
    m_pColumn->addWidget(m_pTradeInfo, 1);
}

void CSelfAccountStockWidget::createLoggedInUI()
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

    m_large[PositionProfit]->setColorMode(upColorMode());
    setHelpUrl(configuredUrl(&cfg::CSystemConfigureItem::getSelfAccountHelp));
    setLayout(layout);

    datacenter::IDataCenter* center = m_services.dataCenter.get();
    m_accounts.clear();
    if (center != nullptr) {
        center->getAccountsByMarket("STOCK", m_accounts);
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
        setTitle(tr(titleText()));
        m_pStack->setCurrentWidget(m_pContent);
        m_pPromoPage->hide();
    } else {
        m_pPromoPage->resize(size());
        m_pPromoPage->show();
        m_pPromoPage->raise();
    }
    createLoginOverlay(1);

    m_pAccountRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pAccountRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](std::shared_ptr<google::protobuf::Message> record) { emit sigUpdateAccountData(std::move(record)); });
    connect(this, &CSelfAccountStockWidget::sigUpdateData, this, &CSelfAccountStockWidget::slotUpdateData,
            Qt::QueuedConnection);
    // Queued: the client reports on its own threads; the subscription table is this thread's.
    if (m_services.zhongTai) {
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigLoginStatus, this,
                &CSelfAccountStockWidget::slotLoginStatus, Qt::QueuedConnection);
    }
    connect(this, &CSelfAccountStockWidget::sigUpdateAccountData, this,
            &CSelfAccountStockWidget::slotUpdateAccountData);
    connect(this, &CSelfAccountStockWidget::sigHideMask, this, [this] { m_pStack->setCurrentWidget(m_pContent); });
    retranslateUi();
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
    if (hongKong() && m_services.zhongTai) {
        m_services.zhongTai->DoStockRefreshAccData(false, true);
    }
}

void CSelfAccountStockWidget::subscribeAccount(const std::shared_ptr<datacenter::CDataSub>& store,
                                               const std::string& account)
{
    const int type = datacenter::recordTypeId<datacenter::CAccountInfo>();
    m_subscriptions[type][account] = datacenter::CGuiRecordRelay::subscribeLatest(m_pAccountRelay, store, type, account);
}

void CSelfAccountStockWidget::slotLoginStatus(bussiness::EInitAccStatus status, QString description)
{
    Q_UNUSED(description);
    if (status != bussiness::IAS_LOGGED_IN || m_pContent == nullptr || m_services.dataCenter == nullptr) {
        return;
    }
    emit sigHideMask();
    const auto store = m_services.dataCenter->getCurrentAccount();
    const auto info = store ? store->getAccountInfo() : nullptr;
    if (info) {
        subscribeAccount(store, info->tradeaccountnumber());
    }
}

void CSelfAccountStockWidget::slotUpdateAccountData(data::IMessagePtr messagePtr)
{
    if (m_pContent == nullptr) {
        return;
    }
    const auto info = std::dynamic_pointer_cast<datacenter::CAccountInfo>(messagePtr);
    const auto current = info && m_services.dataCenter ? m_services.dataCenter->getCurrentStockAccount() : nullptr;
    const auto currentInfo = current ? current->getAccountInfo() : nullptr;
    // Two open stock accounts: only the chosen one's record belongs here.
    if (info && currentInfo && currentInfo->tradeaccountnumber() == info->tradeaccountnumber()) {
        const datacenter::CStockInfo stock = info->has_stock() ? info->stock() : datacenter::CStockInfo();
        for (const auto& entry : stock.total_info()) {
            if (entry.zone() != zone()) {
                continue;
            }
            m_large[TotalAssets]->setValue(figureAmount(entry.total_assets()));
            m_large[TotalMarket]->setValue(figureAmount(entry.total_market()));
            m_large[BuyingPower]->setValue(figureAmount(entry.max_avail_buy()));
            m_large[PositionProfit]->setValue(profitText(entry.position_profit()));
            const double values[SmallCount] = {entry.frozen_money(),       entry.with_draw(), entry.margin_call(),
                                               entry.ipo_hold(),           entry.total_margin_value(),
                                               entry.amt(),                entry.max_loan_limit()};
            for (int i = 0; i < SmallCount; ++i) {
                if (CTextItem* item = m_small[static_cast<size_t>(i)]) {
                    item->setValue(figureAmount(values[i]));
                }
            }
            break;
        }
    }
    setUpdateTime(updateTimeText(m_clock()).section(QStringLiteral(": "), 1));
}

void CSelfAccountStockWidget::setHidden(bool hidden)
{
    for (CAcInfoItem* item : m_large) {
        item->setMasked(hidden);
    }
    for (CTextItem* item : m_small) {
        if (item != nullptr) {
            item->setMasked(hidden);
        }
    }
}

void CSelfAccountStockWidget::showLoginForm(bool show)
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

void CSelfAccountStockWidget::onSettingChanged(int kind, int value)
{
    if (kind == 5000006 && m_pContent != nullptr) {
        m_large[PositionProfit]->setColorMode(value);
    }
}

void CSelfAccountStockWidget::setTradeInfoMarket(int market)
{
    if (m_pTradeInfo != nullptr) {
        m_pTradeInfo->setStockMarket(market);
    }
}

void CSelfAccountStockWidget::retranslateUi()
{
    if (m_pContent == nullptr) {
        return;
    }
    setTitle(tr(titleText()));
    CSelfAccountBase::retranslateUi();
    retranslatePromo();
    for (int i = 0; i < LargeCount; ++i) {
        m_large[static_cast<size_t>(i)]->setTitle(
            tr(i == TotalAssets ? kTotalAssetsTitles[hongKong() ? 0 : 1] : kLargeTitles[i]));
    }
    for (int i = 0; i < SmallCount; ++i) {
        if (CTextItem* item = m_small[static_cast<size_t>(i)]) {
            item->setTitle(tr(kSmallTitles[i]));
        }
    }
    const QString line = updateTimeLine();
    setUpdateTime(line.contains(QStringLiteral(": ")) ? line.section(QStringLiteral(": "), 1) : QStringLiteral("--"));
    m_pTradeInfo->retranslateUi();
    m_pQrDialog->retranslateUi();
}

void CSelfAccountStockWidget::updateSkin(int a, int b)
{
    if (hongKong() && m_pContent != nullptr) {
        m_pGrid->setSpacing(skinSize("siz_self_info_space0", 10));
        m_pGapUnderTiles->setFixedHeight(skinSize("siz_self_info_space1", 5));
        m_pGapUnderGrid->setFixedHeight(skinSize("siz_self_info_space2", 8));
        m_pTradeInfo->updateSkin(a, b);
    }
    CSelfAccountBase::updateSkin(a, b);
}

void CSelfAccountStockWidget::onRefresh()
{
    if (!m_services.zhongTai || !m_services.dataCenter) {
        return;
    }
    if (m_services.dataCenter->isCurrentStockAccountLoggedIn()) {
        // The US tab announces the reload; the Hong Kong tab's build already did.
        m_services.zhongTai->DoStockRefreshAccData(false, !hongKong());
    } else {
        m_services.zhongTai->DoStockFetchAccData(std::string(), false, false);
    }
}

void CSelfAccountStockWidget::resizeEvent(QResizeEvent* event)
{
    if (m_pPromoPage != nullptr) {
        m_pPromoPage->resize(size());
    }
    CSelfAccountBase::resizeEvent(event);
}

bool CSelfAccountStockWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                        void* data)
{
    if (code == 0 && !isBuilt() && CCommonPage::uiReady()) {
        createLoggedInUI();
    } else if (code == 5 && w == static_cast<std::uint32_t>(EyeId) && m_pContent != nullptr) {
        setHidden(figuresVisible());
    } else if (code == 5 && w == static_cast<std::uint32_t>(OpenAccountId) && m_pQrDialog != nullptr) {
        m_pQrDialog->setModal(true);
        m_pQrDialog->show();
    } else if (code == 5 && w == static_cast<std::uint32_t>(LockId)) {
        if (isLocked()) {
            showLoginForm(true);
        } else if (m_services.zhongTai) {
            m_services.zhongTai->DoStockLogoutReq();
        }
    } else if (code == 5 && w == static_cast<std::uint32_t>(RefreshId)) {
        onRefresh();
    }
    return CSelfAccountBase::handleMsg(code, w, l, std::move(text), data);
}

}  // namespace norva::pylon::ui
