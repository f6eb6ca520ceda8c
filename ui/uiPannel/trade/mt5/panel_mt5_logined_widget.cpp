#include "ui/uiPannel/trade/mt5/panel_mt5_logined_widget.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/hpf_table_data.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "datacenter/i_data_center.h"
#include "ui/uiPannel/trade/common_page.h"
#include "ui/uiPannel/trade/mt5/account_info_mt5_widget.h"
#include "ui/uiPannel/trade/mt5/mt5_tab_control_page.h"

namespace norva::pylon::ui {

namespace {

constexpr int kChartWidth = 240;

}  // namespace

CPanelMt5Logined::CPanelMt5Logined(QWidget* owner, QWidget* parent, CTradeLoginServices services)
    : CBaseWidget(parent), m_pOwner(owner), m_services(std::move(services))
{
    setObjectName(QStringLiteral("xub_Longined_panel"));
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
}

CPanelMt5Logined::~CPanelMt5Logined() = default;

void CPanelMt5Logined::createUI()
{
    if (m_pTabPage != nullptr) {
        return;
    }
    m_pTabPage = new CMt5TabControlPage(this, m_services);
    m_pTabPage->setObjectName(QStringLiteral("CMt5TabControlPage"));
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_pTabPage);
    m_pRowLayout = new QHBoxLayout();
    m_pRowLayout->setSpacing(0);
    m_pRowLayout->setContentsMargins(0, 0, 0, 0);
    m_pRowLayout->addLayout(column, 1);
    const uicore::CUIResMgr* skin = uicore::CUIResMgr::getInstance();
    m_pGap = new QWidget(this);
    m_pGap->setFixedWidth(skin->size(QStringLiteral("size_trade_account_bar_width")));
    m_pRowLayout->addWidget(m_pGap);
    m_pChartArea = new uicore::CBaseWidget(this);
    m_pChartArea->setObjectName(QStringLiteral("mt5_chart_area"));
    m_pChartArea->setFixedWidth(kChartWidth);
    m_pChartArea->setVisible(m_bChartVisible);
    m_pRowLayout->addWidget(m_pChartArea);
    m_pTicketArea = new uicore::CBaseWidget(this);
    m_pTicketArea->setObjectName(QStringLiteral("mt5_ticket_area"));
    m_pTicketArea->setFixedWidth(skin->size(QStringLiteral("siz_oder_param_width")));
    m_pTicketArea->setVisible(m_bTicketVisible);
    m_pRowLayout->addWidget(m_pTicketArea);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(m_pRowLayout);
}

void CPanelMt5Logined::activate()
{
    if (m_bInitialised || m_pTabPage == nullptr || !CCommonPage::uiReady()) {
        return;
    }
    m_bInitialised = true;
    m_pTabPage->createUI();
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    // The fresh load reports 21, on which the pages subscribe and take what is stored.
    if (center != nullptr && center->hasLoggedInFxAccount() && m_services.zhongTai) {
        m_services.zhongTai->DoMt5RefreshAccData(false, true);
    }
}

void CPanelMt5Logined::showEvent(QShowEvent* event)
{
    CBaseWidget::showEvent(event);
    // The trading widget's page stack passes no activation on: being shown is this panel's.
    activate();
}

bool CPanelMt5Logined::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case uicore::msg::MsgFocusIn:
        activate();
        break;
    case uicore::msg::MsgRowDoubleClicked:
        // The symbol goes to the ticket once the panel has one.
        if (!text.isEmpty()) {
            NLOG_DEBUG << "MT5 row picked " << text.toStdString();
        }
        return true;
    case 5000020:
    case 5000021:
    case 5000025:
    case 5000026:
    case 5000027:
        // Row actions: the dialogs and the requests take them from here.
        if (const auto* row = static_cast<const uicore::IBaseHpfTableData*>(data)) {
            NLOG_DEBUG << "MT5 row action " << code << " " << row->key().toStdString();
        } else {
            NLOG_DEBUG << "MT5 action " << code;
        }
        return true;
    default:
        break;
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

void CPanelMt5Logined::setTradeType(int category, int exchange)
{
    Q_UNUSED(category);
    Q_UNUSED(exchange);
}

void CPanelMt5Logined::SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    Q_UNUSED(instrument);
}

void CPanelMt5Logined::setPrice(const QString& price)
{
    Q_UNUSED(price);
}

void CPanelMt5Logined::showRowsForOrderType(int orderType)
{
    if ((orderType == 272 || orderType == 273) && m_pTabPage != nullptr && m_bInitialised) {
        m_pTabPage->setCurrentPage(-1);
    }
}

void CPanelMt5Logined::setOrderParamVisible(bool visible)
{
    m_bTicketVisible = visible;
    if (m_pTicketArea != nullptr) {
        m_pTicketArea->setVisible(visible);
    }
}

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

void CPanelMt5Logined::setChartVisible(bool visible)
{
    m_bChartVisible = visible;
    if (m_pChartArea != nullptr) {
        m_pChartArea->setVisible(visible);
    }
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
        m_pTabPage->setCurrentPage(2);
    }
}

void CPanelMt5Logined::onTableAction(void* row, int action)
{
    if (m_pTabPage == nullptr) {
        return;
    }
    m_pTabPage->showPageForAction(action);
    if (const auto* data = static_cast<const uicore::IBaseHpfTableData*>(row)) {
        m_pTabPage->selectRowByKey(data->key(), action);
    }
}

void CPanelMt5Logined::settingDataChanged(int kind, int value)
{
    if (m_pTabPage != nullptr) {
        m_pTabPage->settingDataChanged(kind, value);
    }
}

void CPanelMt5Logined::retranslateUi()
{
    if (m_pTabPage != nullptr) {
        m_pTabPage->retranslateUi();
    }
}

void CPanelMt5Logined::setBuyingPower(const QString& text)
{
    Q_UNUSED(text);
}

bool CPanelMt5Logined::isUsOrder(void* row)
{
    Q_UNUSED(row);
    return false;
}

void CPanelMt5Logined::showFastOrderForm(double quantity, bool sell)
{
    Q_UNUSED(quantity);
    Q_UNUSED(sell);
}

void registerMt5TradePanel()
{
    auto previousPanel = tradePanelMakers().panel;
    tradePanelMakers().panel = [previousPanel](int kind, QWidget* owner, QWidget* parent) -> ILoggedInTradePanel* {
        if (kind == kForexKind) {
            return new CPanelMt5Logined(owner, parent);
        }
        return previousPanel ? previousPanel(kind, owner, parent) : nullptr;
    };
    auto previousSummary = tradePanelMakers().summary;
    tradePanelMakers().summary = [previousSummary](int kind, QWidget* parent) -> ITradeAccountSummary* {
        if (kind == kForexKind) {
            return new CAccountInfoMt5Widget(parent);
        }
        return previousSummary ? previousSummary(kind, parent) : nullptr;
    };
}

}  // namespace norva::pylon::ui
