/*
 * Fits the shared confirm-and-send trade panel to Hong Kong and US stocks by supplying the ticket
 * and the market-dependent steps. The first activation builds the ticket's rows, then the tabs,
 * and last has the account reloaded. The picked market lives in m_nExchange from construction on,
 * so it can change before the tabs are ready. Form results come in through handleMsg and go on to
 * the base class unless consumed here.
 */
#include "ui/uiPannel/trade/stocks/panel_stocks_logined_widget.h"

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "datacenter/i_data_center.h"
#include "ui/uiPannel/trade/common/panel_logined_of_impl.h"
#include "ui/uiPannel/trade/stocks/account_info_stocks_widget.h"
#include "ui/uiPannel/trade/stocks/order_param_stocks_logined_widget.h"
#include "ui/uiPannel/trade/stocks/pending_order_stocks_page.h"
#include "ui/uiPannel/trade/stocks/stocks_tab_control_page.h"

namespace norva::pylon::ui {

// Explicit instantiation emits the templates' members in this translation unit, where the
// implementation header is included.
template class CPanelLoginedOf<COderParamPanelStocksLogined, CStocksTabControlPage>;
template class CPanelConfirmedOf<COderParamPanelStocksLogined, CStocksTabControlPage>;

CPanelStocksLogined::CPanelStocksLogined(QWidget* owner, QWidget* parent, CTradeLoginServices services)
    : CPanelConfirmedOf(kStockKind, owner, parent, std::move(services))
{
}

CPanelStocksLogined::~CPanelStocksLogined() = default;

COderParamPanelStocksLogined* CPanelStocksLogined::createTicket()
{
    // The panel is the ticket's Qt parent and so deletes it.
    return new COderParamPanelStocksLogined(this);
}

void CPanelStocksLogined::onFirstActivation()
{
    if (m_pTicket != nullptr) {
        m_pTicket->buildPage();
    }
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

bool CPanelStocksLogined::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case CTradeFormWidget::kFormMsg:
        // Consumed means the form stays open, so the base class must not see the message;
        // otherwise it handles the same one next.
        if (onFormResult(static_cast<int>(w))) {
            return true;
        }
        break;
    default:
        break;
    }
    return CPanelConfirmedOf::handleMsg(code, w, l, text, data);
}

void CPanelStocksLogined::setTradeType(int category, int exchange)
{
    Q_UNUSED(category);
    if (!tradehelper::isSehk(exchange) && !tradehelper::isUsExchange(exchange)) {
        return;
    }
    m_nExchange = exchange;
    // Before the first activation the market is only stored: 17 picked early waits in m_nExchange
    // until onFirstActivation passes it on.
    if (m_pTabPage != nullptr && m_bInitialised) {
        m_pTabPage->setExchange(exchange);
    }
    // Runs even when the same market is set again, as the old value is not compared.
    if (m_pForm != nullptr && m_pForm->isVisible()) {
        closeConfirmForm();
    }
}

void CPanelStocksLogined::resetOrderParam()
{
    if (m_pTicket != nullptr) {
        // Before the mode: the rows follow the order type given back, the side button the
        // direction shown.
        m_pTicket->restoreTraderChoices();
        m_pTicket->setNewOrderMode(true);
    }
}

void CPanelStocksLogined::setBuyingPower(const QString& text)
{
    if (m_pTicket != nullptr) {
        m_pTicket->setBuyingPowerText(text);
    }
}

bool CPanelStocksLogined::isUsOrder(void* row)
{
    // The void pointer must have been made from an IBaseHpfTableData pointer, since static_cast
    // adjusts nothing; rows of another type then fail the dynamic_cast and give false.
    const auto* order = static_cast<const uicore::IBaseHpfTableData*>(row);
    const auto* pending = dynamic_cast<const CPendingOrderStocksData*>(order);
    return m_pTicket != nullptr && pending != nullptr && pending->order() &&
           tradehelper::isUsExchange(static_cast<int>(pending->order()->exchange_code()));
}

void registerStocksTradePanel()
{
    registerStocksAccountSummary();
    registerLoggedInPanel(kStockKind,
                          [](QWidget* owner, QWidget* parent) { return new CPanelStocksLogined(owner, parent); });
}

}  // namespace norva::pylon::ui
