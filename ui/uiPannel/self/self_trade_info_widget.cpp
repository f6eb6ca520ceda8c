/*
 * Creates all three trade pages up front but shows only the one for the market, and asks no client
 * for data until a message of code 0 arrives with the main UI ready. That message leads handleMsg
 * to activateFirst, which runs once: it builds the visible page's tabs and then requests a refresh
 * from the client that serves the account. Skin and language changes go to all three pages, the
 * hidden ones included.
 */
#include "ui/uiPannel/self/self_trade_info_widget.h"

#include <algorithm>

#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "ui/uiPannel/trade/common_page.h"
#include "ui/uiPannel/trade/future/future_tab_control_page.h"
#include "ui/uiPannel/trade/mt5/mt5_tab_control_page.h"
#include "ui/uiPannel/trade/stocks/stocks_tab_control_page.h"

namespace norva::pylon::ui {

namespace {

// Values of the constructor's market argument. Another value leaves all three pages hidden, and
// activation then only sets its flag.
constexpr int kHongKong = 0;
constexpr int kUs = 1;
constexpr int kFutures = 2;
constexpr int kForex = 3;
// Exchange codes for the stock page's setExchange, numbered apart from the markets above.
constexpr int kSehk = 15;
constexpr int kUsExchange = 17;
// Room kept for the pages under a summary: two rows of tabs (a futures page has its own under
// the market's), the table header and a few rows, so a short window never squeezes the holdings
// out of sight.
constexpr int kTabRowHeight = 28;
constexpr int kRowsKept = 3;

// Worked out in pixels from the skin in use; a negative skin size counts as 0. A header of 30 and
// rows of 40 give 2 * 28 + 30 + 3 * 40 = 206.
int keptHeight()
{
    const auto* skin = uicore::CUIResMgr::getInstance();
    const int header = skin->size(QStringLiteral("size_standard_table_header_height"));
    const int row = skin->size(QStringLiteral("size_standard_table_item_height"));
    return 2 * kTabRowHeight + std::max(header, 0) + kRowsKept * std::max(row, 0);
}

}  // namespace

CSelfTradeInfoWidget::CSelfTradeInfoWidget(int market, QWidget* parent, CTradeLoginServices services)
    : uicore::CBaseWidget(parent), m_services(std::move(services)), m_nMarket(market)
{
    // Must come before createUI, which hands m_services to the pages. Services without a data
    // center are replaced as a whole, so clients passed along with them are dropped too.
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
    setObjectName(QStringLiteral("self_trade_info"));
    createUI();
}

CSelfTradeInfoWidget::~CSelfTradeInfoWidget() = default;

void CSelfTradeInfoWidget::createUI()
{
    const double started = utils::GetTickCountMs();
    // The three page pointers are set here for the widget's whole life; the other methods use them
    // without a null check.
    m_pFuture = new CFutureTabControlPage(this, m_services);
    m_pFuture->setPanelMode(kOverviewMode);
    m_pStock = new CStocksTabControlPage(this, m_services);
    m_pStock->setPanelMode(kOverviewMode);
    m_pMt5 = new CMt5TabControlPage(this, m_services);
    m_pMt5->setPageKind(kOverviewMode);
    auto* list = new uicore::CWidgetList(2, this);
    list->setSpacing(0);
    list->setMargins(0, 0, 0, 0);
    // Hidden pages leave the list: the market's page takes the whole section.
    list->addStretchWidget(m_pFuture, 1, 3);
    list->addStretchWidget(m_pStock, 1, 3);
    list->addStretchWidget(m_pMt5, 1, 3);
    setContentWidget(list, true, 0, 0, 0, 0);
    m_pFuture->setVisible(m_nMarket == kFutures);
    m_pStock->setVisible(m_nMarket == kHongKong || m_nMarket == kUs);
    m_pMt5->setVisible(m_nMarket == kForex);
    list->relayout();
    setMinimumHeight(keptHeight());
    NLOG_DEBUG << "createUI" << " time = " << (utils::GetTickCountMs() - started) << "msec.";
}

void CSelfTradeInfoWidget::activateFirst()
{
    // Set before any early return, so activation is not repeated by later messages even when no
    // account was logged in and nothing was requested.
    m_bActivated = true;
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    switch (m_nMarket) {
    case kFutures: {
        m_pFuture->initTabs();
        if (center == nullptr || !center->hasLoggedInFutureAccount()) {
            return;
        }
        // Either the store or its account info may be absent; the tabs then stay built and no
        // request goes out.
        const auto store = center->getCurrentFutureAccount();
        const auto info = store ? store->getAccountInfo() : nullptr;
        if (!info) {
            return;
        }
        // Two clients can serve a futures account. An info with a future part marked
        // is_connect_gts goes to oms; all others, including an info without that part, go to
        // zhongTai.
        if (info->has_future() && info->future().is_connect_gts()) {
            if (m_services.oms) {
                m_services.oms->DoRefreshAccData(false, true);
            }
        } else if (m_services.zhongTai) {
            m_services.zhongTai->DoRefreshAccData(false, true);
        }
        return;
    }
    case kForex:
        m_pMt5->createUI();
        if (center != nullptr && center->hasLoggedInFxAccount() && m_services.zhongTai) {
            m_services.zhongTai->DoMt5RefreshAccData(false, true);
        }
        return;
    case kHongKong:
    case kUs:
        m_pStock->initTabs();
        m_pStock->setExchange(m_nMarket == kHongKong ? kSehk : kUsExchange);
        if (center != nullptr && center->hasLoggedInStockAccount() && m_services.zhongTai) {
            m_services.zhongTai->DoStockRefreshAccData(false, true);
        }
        return;
    default:
        return;
    }
}

// Counts markets differently from the constructor: Hong Kong is 1 here and 0 there. m_nMarket is
// not touched.
void CSelfTradeInfoWidget::setStockMarket(int market)
{
    m_pStock->setMarket(market);
}

void CSelfTradeInfoWidget::slotLoginStatus(bussiness::EInitAccStatus status, QString description)
{
    Q_UNUSED(status);
    Q_UNUSED(description);
}

void CSelfTradeInfoWidget::updateSkin(int a, int b)
{
    m_pFuture->updateSkin(a, b);
    m_pStock->updateSkin(a, b);
    m_pMt5->updateSkin(a, b);
    // Header and row heights belong to the skin, so the least height is worked out again.
    setMinimumHeight(keptHeight());
}

void CSelfTradeInfoWidget::retranslateUi()
{
    m_pFuture->retranslateUi();
    m_pStock->retranslateUi();
    m_pMt5->retranslateUi();
}

bool CSelfTradeInfoWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // While the UI is not ready the flag stays false, so the next message of code 0 tries again.
    // The base class gets the message either way.
    if (code == 0 && !m_bActivated && CCommonPage::uiReady()) {
        activateFirst();
    }
    return uicore::CBaseWidget::handleMsg(code, w, l, std::move(text), data);
}

}  // namespace norva::pylon::ui
