/*
 * Lays the tab page, chart and ticket side by side for a logged-in MT5 account and carries
 * messages between them. Ticket buttons start an order, the ticket's prices become chart lines,
 * and the table's row commands open the matching change, cancel or close action. createUI makes
 * the widgets; many of the other methods test for them and can be called earlier. The chart's
 * visibility is settled in fitChart from the user's wish and the room in the row, and
 * registerMt5TradePanel makes the panel available for the forex kind.
 */
#include "ui/uiPannel/trade/mt5/panel_mt5_logined_widget.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "core/UiCore/Table/hpf_table_data.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/i_data_center.h"
#include "ui/uiComponent/minChart/mt5_chart_widget.h"
#include "ui/uiDialog/mt5_dialogs/trade_modify_order_dlg.h"
#include "ui/uiPannel/trade/common/panel_logined_of_impl.h"
#include "ui/uiPannel/trade/mt5/account_info_mt5_widget.h"
#include "ui/uiPannel/trade/mt5/mt5_order_tip.h"
#include "ui/uiPannel/trade/mt5/mt5_tab_control_page.h"
#include "ui/uiPannel/trade/mt5/order_param_mt5_logined_widget.h"

namespace norva::pylon::ui {

// Produces the base template's code for this pair of types here, where its implementation header
// is included, so that other sources can link to it.
template class CPanelLoginedOf<COderParamPanelMt5Logined, CMt5TabControlPage>;

namespace {

// Used for the chart's fixed width and for the sums in fitChart; the two must agree or the chart
// shows in too little room.
constexpr int kChartWidth = 240;

}  // namespace

// Makes no widgets of its own; those wait for createUI.
CPanelMt5Logined::CPanelMt5Logined(QWidget* owner, QWidget* parent, CTradeLoginServices services)
    : CPanelLoginedOf(kForexKind, owner, parent, std::move(services))
{
}

CPanelMt5Logined::~CPanelMt5Logined()
{
    delete m_pModifyOrderDlg;
}

void CPanelMt5Logined::createUI()
{
    // The tab page marks the UI as made, so a second call adds nothing.
    if (m_pTabPage != nullptr) {
        return;
    }
    createMaskWidgets({4, 5, 1, 6, 3, 7, 8, 9, 10, 11, 12});
    m_pTabPage = new CMt5TabControlPage(this, m_services);
    m_pTabPage->setObjectName(QStringLiteral("CMt5TabControlPage"));
    createRow(m_pTabPage, 0);
    const uicore::CUIResMgr* skin = uicore::CUIResMgr::getInstance();
    m_pGap = new QWidget(this);
    m_pGap->setFixedWidth(skin->size(QStringLiteral("size_trade_account_bar_width")));
    m_pRowLayout->addWidget(m_pGap);
    m_pChartArea = new uicore::CBaseWidget(this);
    m_pChartArea->setObjectName(QStringLiteral("mt5_chart_area"));
    m_pChartArea->setFixedWidth(kChartWidth);
    // Stays 0 without a quote client; the chart is made all the same.
    int subscriber = 0;
    if (const auto proxy = bussiness::CBussinessCenter::getInstance()->getProxyQuoteClient()) {
        subscriber = proxy->RegisterSubscriber("mt5_minchart", false);
    }
    m_pChart = new CMt5ChartWidget(subscriber, m_pChartArea);
    m_pChart->setFixedWidth(kChartWidth);
    connect(m_pChart->hideButton(), &QPushButton::clicked, this, &CPanelMt5Logined::slotHideChart);
    auto* chartColumn = new QVBoxLayout(m_pChartArea);
    chartColumn->setContentsMargins(0, 0, 0, 0);
    chartColumn->setSpacing(0);
    chartColumn->addWidget(m_pChart);
    // May already hold a choice: setChartVisible called before this point is remembered in the
    // flag.
    m_pChartArea->setVisible(m_bChartVisible);
    m_pRowLayout->addWidget(m_pChartArea);
    m_pTicketArea = new uicore::CBaseWidget(this);
    m_pTicketArea->setObjectName(QStringLiteral("mt5_ticket_area"));
    m_pTicketArea->setFixedWidth(skin->size(QStringLiteral("siz_oder_param_width")));
    m_pTicket = new COderParamPanelMt5Logined(m_pTicketArea);
    auto* ticketColumn = new QVBoxLayout(m_pTicketArea);
    ticketColumn->setContentsMargins(0, 0, 0, 0);
    ticketColumn->setSpacing(0);
    ticketColumn->addWidget(m_pTicket);
    // Takes up the spare height, so the fixed-height ticket stays at the top.
    ticketColumn->addStretch(1);
    m_pTicketArea->setVisible(m_bTicketVisible);
    m_pRowLayout->addWidget(m_pTicketArea);
}

// createUI must have run, as the tab page is used without a test. The account refresh needs both a
// logged-in account and the trade client.
void CPanelMt5Logined::onFirstActivation()
{
    m_pTabPage->createUI();
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    // The fresh load reports 21, on which the pages subscribe and take what is stored.
    if (center != nullptr && center->hasLoggedInFxAccount() && m_services.zhongTai) {
        m_services.zhongTai->DoMt5RefreshAccData(false, true);
    }
}

// Messages that break out of the switch go on to the base panel; a return of true ends them here.
bool CPanelMt5Logined::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                 void* data)
{
    switch (code) {
        case uicore::msg::MsgCommand:
            // 361 comes with a pending ticket and 272 with a market one, as in loggedInOrderType.
            // The base still sees the command afterwards.
            if (w == 272 || w == 273 || w == 361) {
                orderFromTicket();
            }
            break;
        case CTradeFormWidget::kFormMsg:
            // Must run before the test below, which looks at whether the change is still armed
            // once the result has been dealt with.
            onFormResult(static_cast<int>(w));
            // A change refused as stale keeps the form on the mask and ends here.
            if (static_cast<int>(w) == kActionModifyOrder && m_nArmedAction == kActionModifyOrder) {
                return true;
            }
            break;
        case uicore::msg::MsgMt5OrderTicket:
            // Null data leaves the chart's lines as they are. setOrderLevels takes the stop loss
            // first, while the struct begins with the take profit.
            if (const auto* lines = static_cast<const OrderLineValues*>(data);
                lines != nullptr && m_pChart != nullptr) {
                m_pChart->setOrderLevels(lines->stopLoss, lines->takeProfit, lines->price);
            }
            break;
        // The four row commands are used up here even when w does not match; a table row comes in
        // data. Closing all positions, further down, goes on to the base.
        case 5000020:
            if (w == 21) {
                modifyOrder(static_cast<const uicore::IBaseHpfTableData*>(data));
            }
            return true;
        case 5000021:
            if (w == 22) {
                cancelOrder(static_cast<const uicore::IBaseHpfTableData*>(data));
            }
            return true;
        case 5000025:
            if (w == 17) {
                modifyPosition(static_cast<const uicore::IBaseHpfTableData*>(data));
            }
            return true;
        case 5000026:
            if (w == 18) {
                closePosition(static_cast<const uicore::IBaseHpfTableData*>(data));
            }
            return true;
        case 5000027:
            closeAllPositions();
            break;
        default:
            break;
    }
    return CPanelLoginedOf::handleMsg(code, w, l, text, data);
}

void CPanelMt5Logined::setTradeType(int category, int exchange)
{
    Q_UNUSED(exchange);
    if (m_pTicket != nullptr) {
        m_pTicket->setCodeSearchFilter(category);
    }
    // An open form belongs to the category being left, so it is closed.
    if (m_pForm != nullptr && m_pForm->isVisible()) {
        m_pForm->closeForm();
    }
}

void CPanelMt5Logined::SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    // Null leaves the last instrument in place in both the base and the chart.
    if (!instrument) {
        return;
    }
    NLOG_INFO << instrument->ShortDebugString();
    CPanelLoginedOf::SetCode(instrument);
    if (m_pChart != nullptr) {
        m_pChart->setCode(instrument);
    }
}

// A price handed in from outside is ignored; the ticket's prices are set in its own cells.
void CPanelMt5Logined::setPrice(const QString& price)
{
    Q_UNUSED(price);
}

// -1 before createUI. A ticket without a usable kind counts as a market one, since only the
// pending kind gives 361.
int CPanelMt5Logined::loggedInOrderType()
{
    if (m_pTicket == nullptr) {
        return -1;
    }
    return m_pTicket->currentOrderKind() == COderParamPanelMt5Logined::kPendingKind ? 361 : 272;
}

bool CPanelMt5Logined::reselectsPage(int orderType) const
{
    return orderType == 272 || orderType == 273 || orderType == 361;
}

// The ticket looks at its kind and the login state again, so this also brings up the unlock row
// for a locked account.
void CPanelMt5Logined::resetTicket()
{
    if (m_pTicket != nullptr) {
        m_pTicket->showRowsForOrderType(loggedInOrderType());
    }
}

// Tells the wish and not what is on screen, so it stays true while the whole panel is hidden.
bool CPanelMt5Logined::isOrderParamVisible()
{
    return m_pTicket != nullptr && m_bTicketVisible;
}

// Ignored before createUI, unlike setChartVisible, which remembers the wish.
void CPanelMt5Logined::setOrderParamVisible(bool visible)
{
    if (m_pTicket == nullptr) {
        return;
    }
    m_bTicketVisible = visible;
    if (m_pTicketArea != nullptr) {
        m_pTicketArea->setVisible(visible);
    }
}

// The opposite of setRightMargin: the gap widget takes the space and the margins go to 0. The
// later of the two calls holds.
void CPanelMt5Logined::setTicketGap(int gap)
{
    if (m_pGap != nullptr) {
        m_pGap->setFixedWidth(gap);
        m_pGap->show();
    }
    if (m_pRowLayout != nullptr) {
        m_pRowLayout->setContentsMargins(0, 0, 0, 0);
    }
}

// Keeps the wish apart from the result, so a chart hidden for lack of room returns when setRowRoom
// reports enough.
void CPanelMt5Logined::setChartVisible(bool visible)
{
    m_bChartWanted = visible;
    fitChart();
}

// 0 or less means that no limit applies.
void CPanelMt5Logined::setRowRoom(int room)
{
    m_nRowRoom = room;
    fitChart();
}

// Measures the row without the chart, so the answer does not swing with the chart's own state.
// With the chart shown and a least width of 1000, the others need 760; in a room of 990 the sum of
// 1000 does not fit and the chart goes. Hidden, the others still measure 760, and a room of 1000
// brings it back.
void CPanelMt5Logined::fitChart()
{
    if (m_pChartArea == nullptr) {
        m_bChartVisible = m_bChartWanted;
        return;
    }
    // Asks whether the chart area would show if the panel did, so the sum also holds while the
    // panel itself is hidden.
    const bool shownNow = m_pChartArea->isVisibleTo(this);
    const int others =
        std::max(minimumSizeHint().width(), minimumWidth()) - (shownNow ? kChartWidth : 0);
    m_bChartVisible = m_bChartWanted && (m_nRowRoom <= 0 || others + kChartWidth <= m_nRowRoom);
    if (shownNow != m_bChartVisible) {
        m_pChartArea->setVisible(m_bChartVisible);
        // The least width is read again at once, not at the next layout pass.
        m_pRowLayout->invalidate();
        layout()->invalidate();
    }
}

// The chart's own button has to report the change, as the owner did not ask for it;
// setChartVisible by itself sends nothing.
void CPanelMt5Logined::slotHideChart()
{
    setChartVisible(false);
    deliverMsg(uicore::msg::MsgHideChart, 0, 1, QString(), nullptr);
}

void CPanelMt5Logined::setRightMargin(int margin)
{
    // The account bar is hidden: no gap for it.
    if (m_pGap != nullptr) {
        m_pGap->hide();
    }
    if (m_pRowLayout != nullptr) {
        m_pRowLayout->setContentsMargins(0, 0, margin, 0);
    }
}

void CPanelMt5Logined::showOrderHistory()
{
    if (m_pTabPage != nullptr) {
        m_pTabPage->setCurrentPage(3);
    }
}

void CPanelMt5Logined::settingDataChanged(int kind, int value)
{
    if (m_pTabPage != nullptr) {
        m_pTabPage->settingDataChanged(kind, value);
    }
    if (m_pTicket != nullptr) {
        m_pTicket->applySetting(kind, value);
    }
}

// The tip is a composed line, so it is built again from the stored order. A cleared tip stays
// cleared, and the old line stays when the order gives no new one.
void CPanelMt5Logined::retranslateUi()
{
    CPanelLoginedOf::retranslateUi();
    if (m_pChart != nullptr) {
        m_pChart->refreshName();
    }
    // The line of the ticket's pending order, while it shows, in the new language.
    if (m_pTicketOrder && m_pTicket != nullptr && !m_pTicket->tipText().isEmpty()) {
        const CMt5TipContent tip = mt5TipContent(m_pTicketOrder, nullptr, kOrderAdd);
        if (!tip.ticketTip.isEmpty()) {
            m_pTicket->showTip(tip.ticketTip);
        }
    }
}

// Creates no widget: the two factories run when a panel or summary of this kind is asked for, so
// this call must come before that.
void registerMt5TradePanel()
{
    registerLoggedInPanel(kForexKind,
                          [](QWidget* owner, QWidget* parent) { return new CPanelMt5Logined(owner, parent); });
    registerAccountSummary(kForexKind, [](QWidget* parent) { return new CAccountInfoMt5Widget(parent); });
}

}  // namespace norva::pylon::ui
