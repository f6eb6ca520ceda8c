#include "ui/uiPannel/trade/stocks/panel_stocks_logined_widget.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "datacenter/i_data_center.h"
#include "ui/uiDialog/trade_confirm/trade_back_data_widget.h"
#include "ui/uiDialog/trade_confirm/trade_form_widget.h"
#include "ui/uiPannel/trade/common_page.h"
#include "ui/uiPannel/trade/stocks/account_info_stocks_widget.h"
#include "ui/uiPannel/trade/stocks/order_param_stocks_logined_widget.h"
#include "ui/uiPannel/trade/stocks/pending_order_stocks_page.h"
#include "ui/uiPannel/trade/stocks/stocks_tab_control_page.h"
#include "ui/uiPannel/trade/trade_panel.h"

namespace norva::pylon::ui {

namespace {

// The trade panel's mask adopts the form and the result view; their answers still come here.
template <class Base>
class CPanelOwned : public Base
{
public:
    template <class... Args>
    CPanelOwned(CPanelStocksLogined* panel, Args&&... args) : Base(std::forward<Args>(args)..., panel)
    {
        this->fixNextDeliver(panel);
    }
};

}  // namespace

CPanelStocksLogined::CPanelStocksLogined(QWidget* owner, QWidget* parent, CTradeLoginServices services)
    : CBaseWidget(parent), m_pOwner(owner), m_services(std::move(services))
{
    setObjectName(QStringLiteral("xub_Longined_panel"));
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
    m_pTradePanel = qobject_cast<CPanelTrade*>(owner);
    // The trading widget's page stack is a plain Qt widget: the ticket's unlock and show commands
    // still reach the trading widget and the trade panel.
    if (auto* next = dynamic_cast<uicore::CMsgDeliver*>(parent)) {
        fixNextDeliver(next);
    }
    connect(this, &CPanelStocksLogined::sigTipMessge, this, &CPanelStocksLogined::slotTipMessage);
    if (m_services.zhongTai) {
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigOrderNotify, this,
                &CPanelStocksLogined::slotOrerNotify);
    }
}

CPanelStocksLogined::~CPanelStocksLogined()
{
    // They may live on the trade panel's mask, and they speak to this panel.
    delete m_pForm.data();
    delete m_pResult.data();
}

CTradeFormWidget* CPanelStocksLogined::confirmForm() const
{
    return m_pForm.data();
}

CTradeBackDataWidget* CPanelStocksLogined::resultView() const
{
    return m_pResult.data();
}

void CPanelStocksLogined::createUI()
{
    if (m_pTabPage != nullptr) {
        return;
    }
    m_pForm = new CPanelOwned<CTradeFormWidget>(this, CTradeFormWidget::MarketStock);
    m_pResult = new CPanelOwned<CTradeBackDataWidget>(this);
    m_pResult->setItemIds({0, 1, 2, 3});
    m_pForm->hide();
    m_pResult->hide();
    if (m_pTradePanel != nullptr) {
        m_pTradePanel->addMaskWidget(m_pForm);
        m_pTradePanel->addMaskWidget(m_pResult);
    }
    m_pTabPage = new CStocksTabControlPage(this, m_services);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_pTabPage);
    m_pTicket = new COderParamPanelStocksLogined(this);
    m_pRowLayout = new QHBoxLayout();
    m_pRowLayout->setSpacing(uicore::CUIResMgr::getInstance()->size(QStringLiteral("size_trade_account_bar_width")));
    m_pRowLayout->setContentsMargins(0, 0, 0, 0);
    m_pRowLayout->addLayout(column, 1);
    m_pRowLayout->addWidget(m_pTicket, 0);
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

void CPanelStocksLogined::showEvent(QShowEvent* event)
{
    CBaseWidget::showEvent(event);
    // The trading widget's page stack passes no activation on: being shown is this panel's.
    activate();
}

bool CPanelStocksLogined::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    const bool loggedIn = center != nullptr && center->isCurrentStockAccountLoggedIn();
    switch (code) {
    case uicore::msg::MsgFocusIn:
        activate();
        break;
    case uicore::msg::MsgCommand:
        if ((w == 272 || w == 273 || w == 310) && m_pTicket != nullptr && !m_pTicket->checkOrderParam() && checkOrder()) {
            showConfirmForm(w == 310 ? 17 : 19);
        } else if (w == 309) {
            resetOrderParam();
        }
        break;
    case uicore::msg::MsgRowDoubleClicked:
        if (!text.isEmpty() && m_pTicket != nullptr) {
            m_pTicket->setInstrumentCode(text, true);
        }
        return true;
    case uicore::msg::MsgTabChanged:
        if (l != 1 && m_pTicket != nullptr && loggedIn) {
            resetOrderParam();
        }
        return true;
    case CTradeFormWidget::kFormMsg:
        if (onFormResult(static_cast<int>(w))) {
            return true;
        }
        break;
    case 5000003:
    case 5000004:
        // A new instrument closes an open confirmation; a result on the mask stays.
        if (loggedIn && m_pForm != nullptr && m_pForm->isVisible()) {
            closeConfirmForm();
        }
        break;
    case 5000020:
    case 5000021:
        if ((code == 5000020 && w == 17) || (code == 5000021 && w == 18)) {
            // The row whose button was pressed, whatever row is current by now.
            startOrderCommand(code == 5000020 ? 17 : 18, static_cast<const uicore::IBaseHpfTableData*>(data));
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
    if (m_pForm != nullptr && m_pForm->isVisible()) {
        closeConfirmForm();
    }
}

void CPanelStocksLogined::SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    if (!instrument) {
        return;
    }
    if (m_pTicket != nullptr) {
        m_pTicket->setInstrumentCode(
            QString::fromStdString(norva::common::ExchangeType_Name(instrument->base().exchange())) +
                QString::fromStdString(instrument->base().instr_code()),
            false);
    }
    if (m_pForm != nullptr) {
        m_pForm->setMarketIcon(instrument->base().exchange(), instrument->proc().category_type());
    }
}

void CPanelStocksLogined::setPrice(const QString& price)
{
    if (m_pTicket != nullptr) {
        m_pTicket->setPrice(price);
    }
}

void CPanelStocksLogined::showRowsForOrderType(int orderType)
{
    if (m_pTicket != nullptr) {
        m_pTicket->showRowsForOrderType(orderType);
    }
    if ((orderType == 272 || orderType == 273) && m_pTabPage != nullptr && m_bInitialised) {
        m_pTabPage->setCurrentPage(-1);
    }
}

void CPanelStocksLogined::setOrderParamVisible(bool visible)
{
    if (m_pTicket != nullptr) {
        m_pTicket->setVisible(visible);
    }
}

bool CPanelStocksLogined::isOrderParamVisible()
{
    return m_pTicket != nullptr && m_pTicket->isVisible();
}

data::IMessagePtr CPanelStocksLogined::getCurrentInstrument()
{
    return m_pTicket != nullptr ? m_pTicket->getCurrentInstrument() : nullptr;
}

void CPanelStocksLogined::closeConfirmForm()
{
    if (m_pForm != nullptr) {
        m_pForm->closeForm();
    }
}

void CPanelStocksLogined::resetOrderParam()
{
    if (m_pTicket != nullptr) {
        m_pTicket->setNewOrderMode(true);
    }
}

void CPanelStocksLogined::setTicketGap(int gap)
{
    if (m_pRowLayout != nullptr) {
        m_pRowLayout->setSpacing(gap);
        m_pRowLayout->setContentsMargins(0, 0, 0, 0);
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

void CPanelStocksLogined::settingDataChanged(int kind, int value)
{
    if (m_pTabPage != nullptr) {
        m_pTabPage->settingDataChanged(kind, value);
    }
    if (m_pTicket != nullptr) {
        m_pTicket->onSettingChanged(kind, value);
    }
}

void CPanelStocksLogined::retranslateUi()
{
    if (m_pTicket != nullptr) {
        m_pTicket->retranslateUi();
    }
    if (m_pForm != nullptr) {
        m_pForm->retranslateUi();
    }
    if (m_pTabPage != nullptr) {
        m_pTabPage->retranslateUi();
    }
    if (m_pResult != nullptr) {
        m_pResult->retranslateUi();
        if (m_pResult->isVisible()) {
            slotTipMessage(m_pLastMessage, m_pLastError, m_nLastType);
        }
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
    const auto* order = static_cast<const uicore::IBaseHpfTableData*>(row);
    const auto* pending = dynamic_cast<const CPendingOrderStocksData*>(order);
    return m_pTicket != nullptr && pending != nullptr && pending->order() &&
           tradehelper::isUsExchange(static_cast<int>(pending->order()->exchange_code()));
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
