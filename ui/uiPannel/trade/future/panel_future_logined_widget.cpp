/*
 * Creates the order ticket of the futures body, fills ticket and tabs on the first activation and
 * starts the account reload there. Messages are looked at here before the base class gets them, so
 * a change of instrument has already put the ticket back into placing mode when the base handles
 * it. The function at the end makes the panel and the account summary available under
 * kFuturesKind.
 */
#include "ui/uiPannel/trade/future/panel_future_logined_widget.h"

#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "ui/uiPannel/trade/common/panel_logined_of_impl.h"
#include "ui/uiPannel/trade/future/account_info_widget.h"
#include "ui/uiPannel/trade/future/future_tab_control_page.h"
#include "ui/uiPannel/trade/future/order_param_hk_future_logined_widget.h"

namespace norva::pylon::ui {

// Instantiated here because the ticket and the tab page are complete types in this unit; the
// panel's header only forward-declares both.
template class CPanelLoginedOf<COderParamPanelHKFutureLogined, CFutureTabControlPage>;
template class CPanelConfirmedOf<COderParamPanelHKFutureLogined, CFutureTabControlPage>;

CPanelFutureLogined::CPanelFutureLogined(QWidget* owner, QWidget* parent, CTradeLoginServices services)
    : CPanelConfirmedOf(kFuturesKind, owner, parent, std::move(services))
{
    // Reads m_services, since the parameter was moved into the base and must not be used any more.
    if (m_services.oms) {
        connect(m_services.oms.get(), &oms::COmsTrdClient::sigOrderNotify, this, &CPanelFutureLogined::slotOrerNotify);
    }
}

CPanelFutureLogined::~CPanelFutureLogined() = default;

COderParamPanelHKFutureLogined* CPanelFutureLogined::createTicket()
{
    return new COderParamPanelHKFutureLogined(0, this);
}

void CPanelFutureLogined::onFirstActivation()
{
    if (m_pTicket != nullptr) {
        m_pTicket->buildPage();
    }
    m_pTabPage->initTabs();
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    // Without a logged-in futures account the ticket rows and tabs are built all the same; just
    // the reload is left out.
    if (center == nullptr || !center->hasLoggedInFutureAccount()) {
        return;
    }
    const auto store = center->getCurrentFutureAccount();
    const auto info = store ? store->getAccountInfo() : nullptr;
    // The reload makes the account current again with 21, on which the pages subscribe.
    if (info && info->future().is_connect_gts()) {
        // A flagged account without an OMS client reloads nothing: it does not fall back to the
        // other client, which serves unflagged accounts and a missing account info.
        if (m_services.oms) {
            m_services.oms->DoRefreshAccData(false, true);
        }
    } else if (m_services.zhongTai) {
        m_services.zhongTai->DoRefreshAccData(false, true);
    }
}

bool CPanelFutureLogined::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // The cases break instead of returning, so the base still receives each of these messages.
    switch (code) {
    case CTradeFormWidget::kFormMsg:
        onFormResult(static_cast<int>(w));
        break;
    case uicore::msg::MsgCodeTyped:
    case uicore::msg::MsgCodeLineEdit:
        // A new instrument ends a modification.
        if (m_pTicket != nullptr && m_pTicket->isModifyMode()) {
            resetOrderParam();
        }
        break;
    default:
        break;
    }
    return CPanelConfirmedOf::handleMsg(code, w, l, text, data);
}

void CPanelFutureLogined::resetOrderParam()
{
    if (m_pTicket != nullptr) {
        m_pTicket->setPlaceOrderMode(true);
        m_pTicket->restoreTraderChoices();
    }
}

void CPanelFutureLogined::setCodeInputKind(int kind)
{
    if (m_pTicket != nullptr) {
        m_pTicket->setCodeInputKind(kind);
    }
}

void registerFuturesTradePanel()
{
    registerLoggedInPanel(kFuturesKind,
                          [](QWidget* owner, QWidget* parent) { return new CPanelFutureLogined(owner, parent); });
    registerAccountSummary(kFuturesKind, [](QWidget* parent) { return new CAccountInfoWidget(parent); });
}

}  // namespace norva::pylon::ui
