#include "ui/uiPannel/trade/future/panel_future_logined_widget.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/hpf_table_data.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "ui/uiPannel/trade/common_page.h"
#include "ui/uiDialog/trade_confirm/trade_back_data_widget.h"
#include "ui/uiPannel/trade/future/account_info_widget.h"
#include "ui/uiDialog/trade_confirm/trade_form_widget.h"
#include "ui/uiPannel/trade/future/future_tab_control_page.h"
#include "ui/uiPannel/trade/future/order_param_hk_future_logined_widget.h"
#include "ui/uiPannel/trade/future/pending_order_page.h"
#include "ui/uiPannel/trade/trade_panel.h"

namespace norva::pylon::ui {

namespace {

// The trade panel's mask adopts the form and the result view; their answers still come here.
template <class Base>
class CPanelOwned : public Base
{
public:
    template <class... Args>
    CPanelOwned(CPanelFutureLogined* panel, Args&&... args) : Base(std::forward<Args>(args)..., panel)
    {
        this->fixNextDeliver(panel);
    }
};

}  // namespace

CPanelFutureLogined::CPanelFutureLogined(QWidget* owner, QWidget* parent, CTradeLoginServices services)
    : CBaseWidget(parent), m_pOwner(owner), m_services(std::move(services))
{
    setObjectName(QStringLiteral("xub_Longined_panel"));
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
    m_pTradePanel = qobject_cast<CPanelTrade*>(owner);
    // The trading widget's page stack is a plain Qt widget: the ticket's unlock, hide and show
    // commands still reach the trading widget and the trade panel.
    if (auto* next = dynamic_cast<uicore::CMsgDeliver*>(parent)) {
        fixNextDeliver(next);
    }
    connect(this, &CPanelFutureLogined::sigTipMessge, this, &CPanelFutureLogined::slotTipMessage);
    if (m_services.zhongTai) {
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigOrderNotify, this,
                &CPanelFutureLogined::slotOrerNotify);
    }
    if (m_services.oms) {
        connect(m_services.oms.get(), &oms::COmsTrdClient::sigOrderNotify, this, &CPanelFutureLogined::slotOrerNotify);
    }
}

CPanelFutureLogined::~CPanelFutureLogined()
{
    // They may live on the trade panel's mask, and they speak to this panel.
    delete m_pForm.data();
    delete m_pResult.data();
}

CTradeFormWidget* CPanelFutureLogined::confirmForm() const
{
    return m_pForm.data();
}

CTradeBackDataWidget* CPanelFutureLogined::resultView() const
{
    return m_pResult.data();
}

void CPanelFutureLogined::createUI()
{
    if (m_pTabPage != nullptr) {
        return;
    }
    m_pForm = new CPanelOwned<CTradeFormWidget>(this, CTradeFormWidget::MarketFutures);
    m_pResult = new CPanelOwned<CTradeBackDataWidget>(this);
    m_pResult->setItemIds({0, 1, 2, 3});
    m_pForm->hide();
    m_pResult->hide();
    if (m_pTradePanel != nullptr) {
        m_pTradePanel->addMaskWidget(m_pForm);
        m_pTradePanel->addMaskWidget(m_pResult);
    }
    m_pTabPage = new CFutureTabControlPage(this, m_services);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_pTabPage);
    m_pRowLayout = new QHBoxLayout();
    m_pRowLayout->setSpacing(uicore::CUIResMgr::getInstance()->size(QStringLiteral("size_trade_account_bar_width")));
    m_pRowLayout->setContentsMargins(0, 0, 0, 0);
    m_pRowLayout->addLayout(column, 1);
    m_pTicket = new COderParamPanelHKFutureLogined(0, this);
    m_pRowLayout->addWidget(m_pTicket, 0);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(m_pRowLayout);
}

void CPanelFutureLogined::activate()
{
    if (m_bInitialised || m_pTabPage == nullptr || !CCommonPage::uiReady()) {
        return;
    }
    m_bInitialised = true;
    if (m_pTicket != nullptr) {
        m_pTicket->buildPage();
    }
    refreshAccount();
}

void CPanelFutureLogined::refreshAccount()
{
    m_pTabPage->initTabs();
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    if (center == nullptr || !center->hasLoggedInFutureAccount()) {
        return;
    }
    const auto store = center->getCurrentFutureAccount();
    const auto info = store ? store->getAccountInfo() : nullptr;
    // The reload makes the account current again with 21, on which the pages subscribe.
    if (info && info->future().is_connect_gts()) {
        if (m_services.oms) {
            m_services.oms->DoRefreshAccData(false, true);
        }
    } else if (m_services.zhongTai) {
        m_services.zhongTai->DoRefreshAccData(false, true);
    }
}

void CPanelFutureLogined::showEvent(QShowEvent* event)
{
    CBaseWidget::showEvent(event);
    // The trading widget's page stack passes no activation on: being shown is this panel's.
    activate();
}

bool CPanelFutureLogined::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case uicore::msg::MsgFocusIn:
        activate();
        break;
    case uicore::msg::MsgRowDoubleClicked:
        if (!text.isEmpty() && m_pTicket != nullptr) {
            m_pTicket->setInstrumentCode(text, true);
        }
        return true;
    case uicore::msg::MsgCommand:
        if ((w == 272 || w == 273 || w == 310) && m_pTicket != nullptr && !m_pTicket->checkOrderParam() && checkOrder()) {
            showConfirmForm(w == 310 ? 17 : 19);
        } else if (w == 309) {
            resetOrderParam();
        }
        break;
    case uicore::msg::MsgTabChanged:
        if (l != 1 && m_pTicket != nullptr && m_services.dataCenter && m_services.dataCenter->isCurrentFutureAccountLoggedIn()) {
            resetOrderParam();
        }
        return true;
    case CTradeFormWidget::kFormMsg:
        onFormResult(static_cast<int>(w));
        break;
    case 5000003:
    case 5000004:
        if (m_pTicket != nullptr && m_pTicket->isModifyMode()) {
            resetOrderParam();
        }
        if (m_pForm != nullptr && m_services.dataCenter && m_services.dataCenter->isCurrentFutureAccountLoggedIn()) {
            closeConfirmForm();
        }
        break;
    case 5000020:
    case 5000021:
        // The row whose button was pressed, whatever row is current by now.
        startOrderCommand(code == 5000020 ? 17 : 18, static_cast<const uicore::IBaseHpfTableData*>(data));
        return true;
    default:
        break;
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

void CPanelFutureLogined::setTradeType(int category, int exchange)
{
    Q_UNUSED(category);
    Q_UNUSED(exchange);
}

void CPanelFutureLogined::SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument)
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

void CPanelFutureLogined::setPrice(const QString& price)
{
    if (m_pTicket != nullptr) {
        m_pTicket->setPriceFromText(price);
    }
}

void CPanelFutureLogined::showRowsForOrderType(int orderType)
{
    if (m_pTicket != nullptr) {
        m_pTicket->showRowsForOrderType(orderType);
    }
    if ((orderType == 272 || orderType == 273) && m_pTabPage != nullptr && m_bInitialised) {
        m_pTabPage->setCurrentPage(-1);
    }
}

void CPanelFutureLogined::setOrderParamVisible(bool visible)
{
    if (m_pTicket != nullptr) {
        m_pTicket->setVisible(visible);
    }
}

bool CPanelFutureLogined::isOrderParamVisible()
{
    return m_pTicket != nullptr && m_pTicket->isVisible();
}

data::IMessagePtr CPanelFutureLogined::getCurrentInstrument()
{
    return m_pTicket != nullptr ? m_pTicket->getCurrentInstrument() : nullptr;
}

void CPanelFutureLogined::closeConfirmForm()
{
    if (m_pForm != nullptr) {
        m_pForm->closeForm();
    }
}

void CPanelFutureLogined::resetOrderParam()
{
    if (m_pTicket != nullptr) {
        m_pTicket->setPlaceOrderMode(true);
    }
}

void CPanelFutureLogined::setCodeInputKind(int kind)
{
    if (m_pTicket != nullptr) {
        m_pTicket->setCodeInputKind(kind);
    }
}

void CPanelFutureLogined::setTicketGap(int gap)
{
    if (m_pRowLayout != nullptr) {
        m_pRowLayout->setSpacing(gap);
        m_pRowLayout->setContentsMargins(0, 0, 0, 0);
    }
}

void CPanelFutureLogined::setRightMargin(int margin)
{
    if (m_pRowLayout != nullptr) {
        m_pRowLayout->setContentsMargins(0, 0, margin, 0);
    }
}

void CPanelFutureLogined::showOrderHistory()
{
    if (m_pTabPage != nullptr) {
        m_pTabPage->setCurrentPage(2);
    }
}

void CPanelFutureLogined::settingDataChanged(int kind, int value)
{
    if (m_pTabPage != nullptr) {
        m_pTabPage->settingDataChanged(kind, value);
    }
    if (m_pTicket != nullptr) {
        m_pTicket->onSettingChanged(kind, value);
    }
}

void CPanelFutureLogined::retranslateUi()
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

void CPanelFutureLogined::setBuyingPower(const QString& text)
{
    Q_UNUSED(text);
}

bool CPanelFutureLogined::isUsOrder(void* row)
{
    Q_UNUSED(row);
    return false;
}


void registerFuturesTradePanel()
{
    auto previous = tradePanelMakers().panel;
    tradePanelMakers().panel = [previous](int kind, QWidget* owner, QWidget* parent) -> ILoggedInTradePanel* {
        if (kind == kFuturesKind) {
            return new CPanelFutureLogined(owner, parent);
        }
        return previous ? previous(kind, owner, parent) : nullptr;
    };
    auto previousSummary = tradePanelMakers().summary;
    tradePanelMakers().summary = [previousSummary](int kind, QWidget* parent) -> ITradeAccountSummary* {
        if (kind == kFuturesKind) {
            return new CAccountInfoWidget(parent);
        }
        return previousSummary ? previousSummary(kind, parent) : nullptr;
    };
}

}  // namespace norva::pylon::ui
