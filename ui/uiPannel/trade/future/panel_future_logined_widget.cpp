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
#include "ui/uiPannel/trade/future/future_tab_control_page.h"

namespace norva::pylon::ui {

CPanelFutureLogined::CPanelFutureLogined(QWidget* owner, QWidget* parent, CTradeLoginServices services)
    : CBaseWidget(parent), m_pOwner(owner), m_services(std::move(services))
{
    setObjectName(QStringLiteral("xub_Longined_panel"));
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
}

CPanelFutureLogined::~CPanelFutureLogined() = default;

void CPanelFutureLogined::createUI()
{
    if (m_pTabPage != nullptr) {
        return;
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
        // The instrument goes to the ticket once the panel has one.
        if (!text.isEmpty()) {
            NLOG_DEBUG << "futures row picked " << text.toStdString();
        }
        return true;
    case 5000020:
    case 5000021:
        // A working order's modify or cancel, with its row: the ticket and the form take it from here.
        if (const auto* row = static_cast<const uicore::IBaseHpfTableData*>(data)) {
            NLOG_DEBUG << "futures order command " << code << " " << text.toStdString() << " " << row->key().toStdString();
        }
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
    Q_UNUSED(instrument);
}

void CPanelFutureLogined::setPrice(const QString& price)
{
    Q_UNUSED(price);
}

void CPanelFutureLogined::showRowsForOrderType(int orderType)
{
    if ((orderType == 272 || orderType == 273) && m_pTabPage != nullptr && m_bInitialised) {
        m_pTabPage->setCurrentPage(-1);
    }
}

void CPanelFutureLogined::setOrderParamVisible(bool visible)
{
    Q_UNUSED(visible);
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

void CPanelFutureLogined::onTableAction(void* row, int action)
{
    Q_UNUSED(row);
    Q_UNUSED(action);
}

void CPanelFutureLogined::settingDataChanged(int kind, int value)
{
    if (m_pTabPage != nullptr) {
        m_pTabPage->settingDataChanged(kind, value);
    }
}

void CPanelFutureLogined::retranslateUi()
{
    if (m_pTabPage != nullptr) {
        m_pTabPage->retranslateUi();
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

void CPanelFutureLogined::showFastOrderForm(double quantity, bool sell)
{
    Q_UNUSED(quantity);
    Q_UNUSED(sell);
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
}

}  // namespace norva::pylon::ui
