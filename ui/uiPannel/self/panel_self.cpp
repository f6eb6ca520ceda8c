/*
 * Builds the account overview panel: one tab per market, each pairing an account summary with a
 * grid of business entries. The market number ties everything together, as it indexes the
 * summaries, the grids, the tab texts and the login-form ids, and it equals the tab index. A tab
 * change arrives as a message, makes that market's account the current one in the data centre, and
 * sets the summary's lock and login form from the login state. Messages from the child widgets
 * come in through the same handler and leave as signals. Summaries and grids must be created
 * before the tabs that hold them.
 */
#include "ui/uiPannel/self/panel_self.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/tab_control.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "trade_common_msg_def.pb.h"
#include "ui/uiMain/panel_group.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "datacenter/account_data.h"
#include "ui/uiPannel/self/self_account_future_widget.h"
#include "ui/uiPannel/self/self_account_fx_widget.h"
#include "ui/uiPannel/self/self_account_stock_widget.h"
#include "ui/uiPannel/self/self_business_widget.h"
#include "ui/uiPannel/self/self_market_page.h"
#include "datacenter/user_data/user_data.h"

namespace norva::pylon::ui {

namespace {

constexpr int kPanelFlags = 512;

struct MarketTab
{
    const char* title;
    const char* icon;
};

// Indexed by market number, so the order must match the panel's market constants.
// QT_TRANSLATE_NOOP only marks the titles for translation; tr() looks them up when a tab is made
// and again in retranslateUi.
const MarketTab kMarkets[] = {
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPanelSelf", "港股"), "norva_trading_ico_hk"},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPanelSelf", "美股"), "norva_trading_ico_us"},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPanelSelf", "期货"), "norva_trading_ico_qh_normal"},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPanelSelf", "外汇"), "norva_market_ico_MT5"},
};

// The login-form ids of the summaries.
const int kLoginFormIds[] = {2201, 2202, 2203, 2203};

int sizeOf(const char* key)
{
    return uicore::CUIResMgr::getInstance()->size(QLatin1String(key));
}

// Reads its sizes from the skin at each call, which is why updateSkin runs it again for every tab.
void applyTabLook(uicore::CBaseTabPage* page, const QString& iconKey)
{
    page->setIcon(iconKey, 1);
    page->setTextStyle(QStringLiteral("clr_table_header_active"), QStringLiteral("fnt_14"),
                       QStringLiteral("clr_table_header_inactive"), QStringLiteral("fnt_14"), 384);
    page->setTextMargins(sizeOf("size_quote_tab_header_x_space"), sizeOf("size_quote_tab_header_t_space"),
                         sizeOf("size_quote_tab_header_y_space"), sizeOf("size_quote_tab_header_b_space"));
    page->setIconMargins(sizeOf("size_quote_tab_icon_x_space"), sizeOf("size_quote_tab_icon_t_space"),
                         sizeOf("size_quote_tab_icon_y_space"), sizeOf("size_quote_tab_icon_b_space"));
    page->setContentMargins(0, 23, 0, 0);
    page->setSelectedBgImage(QString(), 2, 28, 8, 20);
    page->setNormalBgImage(QString(), 2, 28, 8, 20);
    page->setUnderline(true, QStringLiteral("clr_tab_active_under_line"), QStringLiteral("clr_tab_inactive_under_line"));
}

}  // namespace

bool CPanelSelf::defaultShowForex()
{
    const auto* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    // Without a system configuration item the forex tab counts as switched off.
    return system != nullptr && system->getIsShowMt5();
}

CPanelSelf::CPanelSelf(int instanceNumber, QWidget* parent, CTradeLoginServices services, bool showForex)
    : ITradeDockableWidget(false, QStringLiteral("act"), instanceNumber, kPanelFlags, parent),
      m_services(std::move(services))
{
    const double started = utils::GetTickCountMs();
    // A caller may hand in its own services; a set without a data centre is replaced as a whole,
    // including any other service it carried.
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
    setObjectName(QStringLiteral("panel_self"));
    // The background fills the panel; the title strip lies on it behind the market tabs, and the
    // main list over both is sized to the panel by resizeEvent.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* host = new uicore::CBaseWidget(this);
    layout->addWidget(host);
    auto* hostLayout = new QHBoxLayout(host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->setSpacing(0);
    m_pBackground = new uicore::CImageWidget(QStringLiteral("norva_bg_under"), 2, 5, 2, 5, host);
    m_pBackground->setObjectName(QStringLiteral("self_background"));
    hostLayout->addWidget(m_pBackground);
    m_pTitleStrip = new uicore::CImageWidget(QStringLiteral("norva_bg_mine"), 10, 30, 9, 10, m_pBackground);
    m_pTitleStrip->setObjectName(QStringLiteral("self_title_strip"));
    // Child of the panel but in no layout, so its geometry comes from placeSections alone.
    m_pMainList = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, this);
    m_pMainList->setObjectName(QStringLiteral("self_main_list"));
    m_pMainList->setSpacing(15);
    m_pMainList->setMargins(10, 10, 10, 0);
    auto* tabList = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, m_pMainList);
    tabList->setMargins(0, 0, 0, 0);
    m_pTabs = new uicore::CStandardTabControl(tabList);
    m_pTabs->setObjectName(QStringLiteral("self_market_tabs"));
    m_pTabs->setId(kTabsId);
    m_pTabs->setTabSpacing(100);

    // The loop below takes its widgets from the arrays these two calls fill, so they have to run
    // first.
    createSummaries();
    createGrids();
    for (int market = HongKong; market <= Forex; ++market) {
        // The forex summary and grid are built even without a tab, because retranslateUi goes
        // through all entries of both arrays without a null check. They are only hidden. Forex
        // comes last, so leaving out its tab does not shift the others, and a tab index still
        // equals its market number.
        if (market == Forex && !showForex) {
            m_pSummaries[market]->hide();
            m_pGrids[market]->hide();
            continue;
        }
        auto* content = new uicore::CWidgetList(2, "norva_bg_under", 2, 5, 2, 5, this);
        content->setObjectName(QStringLiteral("self_market_content"));
        content->setSpacing(15);
        content->setMargins(0, 0, 0, 0);
        content->addStretchWidget(m_pSummaries[market], 3, 3, true);
        content->addStretchWidget(m_pGrids[market], 2, 3, true);
        addMarketTab(market, new CSelfMarketPage(content, m_pSummaries[market], m_pGrids[market], 15, this));
    }
    // Matches the first tab, selected just below, so m_pCurrent is set whether or not that
    // selection sends a tab message.
    m_pCurrent = m_pSummaries[HongKong];
    tabList->addStretchWidget(m_pTabs, 1, 3, true);
    m_pTabs->setCurrentIndex(0);
    m_pMainList->addStretchWidget(tabList, 1, 3, true);
    placeSections();
    NLOG_DEBUG << " CPanelSelf time = " << (utils::GetTickCountMs() - started) << "msec.";
}

CPanelSelf::~CPanelSelf() = default;

void CPanelSelf::createSummaries()
{
    m_pSummaries[HongKong] = new CSelfAccountHKStockWidget(kLoginFormIds[HongKong], this, m_services);
    m_pSummaries[Us] = new CSelfAccountUSStockWidget(kLoginFormIds[Us], this, m_services);
    // The same object is held twice, here by its concrete type and in the array by its base type.
    // Futures and forex share the login-form id 2203.
    m_pFuture = new CSelfAccountFutureWidget(kLoginFormIds[Futures], this, m_services);
    m_pSummaries[Futures] = m_pFuture;
    m_pSummaries[Forex] = new CSelfAccountFxWidget(kLoginFormIds[Forex], this, m_services);
}

void CPanelSelf::createGrids()
{
    // Only mainland users (a phone prefix of 86) have the bank sub-account entry.
    const auto user = m_services.dataCenter ? m_services.dataCenter->getUserData(std::string()) : nullptr;
    const auto record = user ? user->getAccountInfo() : nullptr;
    // rfind with position 0 tests the start of the string only: "86" passes, "+86" and "852" do
    // not. With no data centre, user or account record the result is false and the entry is
    // hidden.
    const bool mainland = record && record->premobile().rfind("86", 0) == 0;
    m_pGrids[HongKong] = new CSelfHKStockBusinessWidget(this, m_services);
    m_pGrids[Us] = new CSelfUSStockBusinessWidget(this, m_services);
    m_pGrids[Futures] = new CSelfFutureBusinessWidget(this, m_services);
    m_pGrids[Forex] = new CSelfFxBusinessWidget(this, m_services);
    for (CSelfBusinessBase* grid : m_pGrids) {
        grid->createGrid();
        // Applied to each grid after its createGrid, from the one answer worked out above.
        grid->setEntryVisible(CSelfBusinessBase::BankSubAccount, mainland);
    }
}

void CPanelSelf::addMarketTab(int market, QWidget* content)
{
    auto* page = m_pTabs->addTabPage(tr(kMarkets[market].title), 384, content);
    applyTabLook(page, QLatin1String(kMarkets[market].icon));
    // Holds only the markets that have a tab; retranslateUi and updateSkin walk this map, so a
    // left-out forex tab needs no special case there.
    m_tabMap.insert(market, page);
}

void CPanelSelf::onTabChanged(int index)
{
    setTradeLoginOrigin(2);
    // Works from the tab control's own current index, not from the argument, and so runs even for
    // an index the check below turns away.
    refreshCurrentTab();
    if (index < HongKong || index > Forex) {
        return;
    }
    m_pCurrent = m_pSummaries[index];
    if (index == HongKong || index == Us) {
        // Both stock summaries are told which of the two markets is shown, 1 for Hong Kong and 2
        // for the US, not just the one in view.
        m_pSummaries[HongKong]->setTradeInfoMarket(index == HongKong ? 1 : 2);
        m_pSummaries[Us]->setTradeInfoMarket(index == HongKong ? 1 : 2);
    } else if (index == Forex && m_services.dataCenter && m_services.zhongTai) {
        std::vector<datacenter::AccountPtr> accounts;
        m_services.dataCenter->getAccountsByType("FOREX", accounts);
        // Only the first forex account is asked for its balance. An empty list, a null first entry
        // or an account without info sends no request.
        const auto info = accounts.empty() || !accounts.front() ? nullptr : accounts.front()->getAccountInfo();
        if (info) {
            m_services.zhongTai->DoMt5ClientBalanceReq(info->tradeaccountnumber(), false, false);
        }
    }
}

void CPanelSelf::refresh()
{
    refreshCurrentTab();
}

// Brings the shown tab in line with the data centre: account, lock and login form. It runs on each
// tab change, from refresh and once the UI has started. An index outside the four markets, such as
// -1 for no tab, changes nothing.
void CPanelSelf::refreshCurrentTab()
{
    // Only the overview the user sees picks the current account: a hidden one would take it away
    // from the trade panel's pages.
    if (!m_services.dataCenter || !isVisible()) {
        return;
    }
    datacenter::IDataCenter& center = *m_services.dataCenter;
    // Makes the store's account current in the data centre first and then selects it in the
    // summary. A missing store or info leaves the previous selection in both places.
    const auto select = [&center](CSelfAccountBase* summary, const datacenter::AccountPtr& store) {
        const auto info = store ? store->getAccountInfo() : nullptr;
        if (summary != nullptr && info) {
            center.setCurrentAccount(info->tradeaccountnumber());
            summary->selectAccount(QString::fromStdString(info->tradeaccountnumber()));
        }
    };
    const int index = m_pTabs->currentIndex();
    if (index == Forex || index == Futures) {
        CSelfAccountBase* summary = m_pSummaries[index];
        select(summary, index == Forex ? center.getCurrentFxAccount() : center.getCurrentFutureAccount());
        const bool loggedIn =
            index == Forex ? center.isCurrentFxAccountLoggedIn() : center.isCurrentFutureAccountLoggedIn();
        // Form and lock move together: logged out means the form is shown and the summary locked,
        // logged in the reverse.
        summary->showLoginForm(!loggedIn);
        summary->setLocked(!loggedIn);
    } else if (index == HongKong || index == Us) {
        const bool loggedIn = center.isCurrentStockAccountLoggedIn();
        // Hong Kong and US stocks share one login, so both summaries follow it whichever is shown.
        // Only the visible one selects the account afterwards.
        for (CSelfAccountBase* summary : {m_pSummaries[HongKong], m_pSummaries[Us]}) {
            summary->setLocked(!loggedIn);
            summary->showLoginForm(!loggedIn);
        }
        select(m_pSummaries[index], center.getCurrentStockAccount());
    }
}

void CPanelSelf::onUiStarted()
{
    for (int market : {HongKong, Us, Futures}) {
        // Building comes before the refresh below, which then works on summaries that have had
        // their chance to build. Forex is not part of this step.
        m_pSummaries[market]->buildIfReady();
    }
    refreshCurrentTab();
}

void CPanelSelf::retranslateUi()
{
    for (auto it = m_tabMap.cbegin(); it != m_tabMap.cend(); ++it) {
        it.value()->setText(tr(kMarkets[it.key()].title));
    }
    // Covers all four markets, including a forex summary that has no tab, so no array entry may be
    // null.
    for (CSelfAccountBase* summary : m_pSummaries) {
        summary->retranslateUi();
    }
    for (CSelfBusinessBase* grid : m_pGrids) {
        grid->retranslateUi();
    }
}

void CPanelSelf::updateSkin(int a, int b)
{
    // The title strip's height is a skin size, so a new skin can change it without any resize
    // event.
    placeSections();
    for (auto it = m_tabMap.cbegin(); it != m_tabMap.cend(); ++it) {
        applyTabLook(it.value(), QLatin1String(kMarkets[it.key()].icon));
    }
    // The forex summary and the grids keep their look.
    for (int market : {HongKong, Us, Futures}) {
        m_pSummaries[market]->updateSkin(a, b);
    }
}

void CPanelSelf::slotSettingDataChanged(int type, int value)
{
    // Two setting types matter here: one is passed on to the three summaries with its value, the
    // other renews all texts and ignores the value. Other types are dropped.
    if (type == 5000006) {
        for (int market : {HongKong, Us, Futures}) {
            m_pSummaries[market]->onSettingChanged(type, value);
        }
    } else if (type == 5000005) {
        retranslateUi();
    }
}

void CPanelSelf::resizeEvent(QResizeEvent* event)
{
    // The strip and the main list are in no layout and would keep their old size without this
    // call.
    placeSections();
    ITradeDockableWidget::resizeEvent(event);
}

void CPanelSelf::placeSections()
{
    // Leaves 15 pixels on each side: a panel 1000 wide gives a strip 970 wide, starting at 15. The
    // coordinates are those of the background, which fills the panel without margins, so the
    // panel's width can be used directly.
    m_pTitleStrip->setGeometry(15, 15, width() - 30, sizeOf("siz_self_info_tool_bar_height"));
    m_pMainList->setGeometry(0, 0, width(), height());
    // Keeps the list above the background, its sibling's child, which covers the same area.
    m_pMainList->raise();
}

// Turns child messages into the panel's signals. Returning true ends a message here, and codes not
// listed go to the base class.
bool CPanelSelf::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case 56:
        // The tab control is recognised by its id, and l carries the new index. The same code from
        // another sender is swallowed without effect.
        if (w == static_cast<std::uint32_t>(kTabsId)) {
            onTabChanged(static_cast<int>(l));
        }
        return true;
    case 5000011: {
        // The type change is sent for each such message. The instrument follows only if the sender
        // is the overview host and the contract data knows the key in text; an unknown key sends
        // no second signal.
        emit sigTypeChange(static_cast<int>(l));
        if (w == static_cast<std::uint32_t>(kOverviewHost) && m_services.dataCenter) {
            const auto contracts = m_services.dataCenter->getContractData();
            if (auto found = contracts ? contracts->findInstrumentByKey(text.toStdString()) : nullptr) {
                emit sigDataChange(data::IMessagePtr(found));
            }
        }
        return true;
    }
    case 5000017:
        emit sigSelfTradeClicked(static_cast<int>(l));
        return true;
    case 5000018:
        emit sigOrderHisClicked(static_cast<int>(l));
        return true;
    case 5000019:
        emit sigIPOSubClicked();
        return true;
    case 5000020:
        // From here to the last case, text and data are handed on as received; the panel neither
        // reads nor frees what data points to.
        emit sigTradeModifyClicked(text, data);
        return true;
    case 5000021:
        emit sigTradeCancelClicked(text, data);
        return true;
    case 5000022:
        emit sigHoldTradeModefyClicked(text, data);
        return true;
    case 5000023:
        emit sigHoldTradeCancelClicked(text, data);
        return true;
    case 5000024:
        emit sigHoldTradeAllCancelClicked(text, data);
        return true;
    default:
        return ITradeDockableWidget::handleMsg(code, w, l, std::move(text), data);
    }
}

}  // namespace norva::pylon::ui
