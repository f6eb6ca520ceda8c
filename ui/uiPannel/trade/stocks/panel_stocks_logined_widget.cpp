#include "ui/uiPannel/trade/stocks/panel_stocks_logined_widget.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "datacenter/i_data_center.h"
#include "ui/uiPannel/trade/common_page.h"
#include "ui/uiPannel/trade/stocks/account_info_stocks_widget.h"
#include "ui/uiPannel/trade/stocks/pending_order_stocks_page.h"
#include "ui/uiPannel/trade/stocks/stocks_tab_control_page.h"

namespace norva::pylon::ui {

CPanelStocksLogined::CPanelStocksLogined(QWidget* owner, QWidget* parent, CTradeLoginServices services)
    : CBaseWidget(parent), m_pOwner(owner), m_services(std::move(services))
{
    setObjectName(QStringLiteral("xub_Longined_panel"));
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
}

CPanelStocksLogined::~CPanelStocksLogined() = default;

void CPanelStocksLogined::createUI()
{
    if (m_pTabPage != nullptr) {
        return;
    }
    m_pTabPage = new CStocksTabControlPage(this, m_services);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_pTabPage);
    m_pRowLayout = new QHBoxLayout();
    m_pRowLayout->setSpacing(uicore::CUIResMgr::getInstance()->size(QStringLiteral("size_trade_account_bar_width")));
    m_pRowLayout->setContentsMargins(0, 0, 0, 0);
    m_pRowLayout->addLayout(column, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(m_pRowLayout);
}

void CPanelStocksLogined::activate()
{
    if (m_bInitialised || m_pTabPage == nullptr || !CCommonPage::uiReady()) {
        return;
    }
    m_bInitialised = true;
    m_pTabPage->initTabs();
    // A market picked before the tabs existed reached no page.
    if (m_nExchange != 15) {
        m_pTabPage->setExchange(m_nExchange);
    }
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    // The reload makes the account current again with 21, on which the pages subscribe.
    if (center != nullptr && center->hasLoggedInStockAccount() && m_services.zhongTai) {
        m_services.zhongTai->DoStockRefreshAccData(false, true);
    }
}

void CPanelStocksLogined::showEvent(QShowEvent* event)
{
    CBaseWidget::showEvent(event);
    // The trading widget's page stack passes no activation on: being shown is this panel's.
    activate();
}

bool CPanelStocksLogined::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case uicore::msg::MsgFocusIn:
        activate();
        break;
    case uicore::msg::MsgRowDoubleClicked:
        // The instrument goes to the ticket once the panel has one.
        if (!text.isEmpty()) {
            NLOG_DEBUG << "stock row picked " << text.toStdString();
        }
        return true;
    case 5000020:
    case 5000021:
        // A working order's modify or cancel, with its row: the ticket and the form take it from here.
        if (const auto* row = static_cast<const uicore::IBaseHpfTableData*>(data)) {
            NLOG_DEBUG << "stock order command " << code << " " << text.toStdString() << " " << row->key().toStdString();
        }
        return true;
    default:
        break;
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

void CPanelStocksLogined::setTradeType(int category, int exchange)
{
    Q_UNUSED(category);
    if (!tradehelper::isSehk(exchange) && !tradehelper::isUsExchange(exchange)) {
        return;
    }
    m_nExchange = exchange;
    if (m_pTabPage != nullptr && m_bInitialised) {
        m_pTabPage->setExchange(exchange);
    }
}

void CPanelStocksLogined::SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    Q_UNUSED(instrument);
}

void CPanelStocksLogined::setPrice(const QString& price)
{
    Q_UNUSED(price);
}

void CPanelStocksLogined::showRowsForOrderType(int orderType)
{
    if ((orderType == 272 || orderType == 273) && m_pTabPage != nullptr && m_bInitialised) {
        m_pTabPage->setCurrentPage(-1);
    }
}

void CPanelStocksLogined::setOrderParamVisible(bool visible)
{
    Q_UNUSED(visible);
}

void CPanelStocksLogined::setTicketGap(int gap)
{
    if (m_pRowLayout != nullptr) {
        m_pRowLayout->setSpacing(gap);
        // The account bar stands in the gap before the ticket; with no ticket beside the tabs yet,
        // the gap is kept at the right edge so that the bar covers no column.
        m_pRowLayout->setContentsMargins(0, 0, m_pRowLayout->count() > 1 ? 0 : gap, 0);
    }
}

void CPanelStocksLogined::setRightMargin(int margin)
{
    if (m_pRowLayout != nullptr) {
        m_pRowLayout->setContentsMargins(0, 0, margin, 0);
    }
}

void CPanelStocksLogined::showOrderHistory()
{
    if (m_pTabPage != nullptr) {
        m_pTabPage->setCurrentPage(2);
    }
}

void CPanelStocksLogined::onTableAction(void* row, int action)
{
    Q_UNUSED(row);
    Q_UNUSED(action);
}

void CPanelStocksLogined::settingDataChanged(int kind, int value)
{
    if (m_pTabPage != nullptr) {
        m_pTabPage->settingDataChanged(kind, value);
    }
}

void CPanelStocksLogined::retranslateUi()
{
    if (m_pTabPage != nullptr) {
        m_pTabPage->retranslateUi();
    }
}

void CPanelStocksLogined::setBuyingPower(const QString& text)
{
    Q_UNUSED(text);
}

bool CPanelStocksLogined::isUsOrder(void* row)
{
    const auto* order = static_cast<const uicore::IBaseHpfTableData*>(row);
    const auto* pending = dynamic_cast<const CPendingOrderStocksData*>(order);
    return pending != nullptr && pending->order() &&
           tradehelper::isUsExchange(static_cast<int>(pending->order()->exchange_code()));
}

void CPanelStocksLogined::showFastOrderForm(double quantity, bool sell)
{
    Q_UNUSED(quantity);
    Q_UNUSED(sell);
}

void registerStocksTradePanel()
{
    registerStocksAccountSummary();
    auto previous = tradePanelMakers().panel;
    tradePanelMakers().panel = [previous](int kind, QWidget* owner, QWidget* parent) -> ILoggedInTradePanel* {
        if (kind == kStockKind) {
            return new CPanelStocksLogined(owner, parent);
        }
        return previous ? previous(kind, owner, parent) : nullptr;
    };
}

}  // namespace norva::pylon::ui
