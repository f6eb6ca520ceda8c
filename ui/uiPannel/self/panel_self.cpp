#include "ui/uiPannel/self/panel_self.h"

#include <QVBoxLayout>

#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/tab_control.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "trade_common_msg_def.pb.h"
#include "ui/uiMain/panel_group.h"
#include "ui/uiPannel/self/self_account_future_widget.h"

namespace norva::pylon::ui {

namespace {

constexpr int kPanelFlags = 512;

struct MarketTab
{
    const char* title;
    const char* icon;
};

const MarketTab kMarkets[] = {
    {QT_TRANSLATE_NOOP("CPanelSelf", "港股"), "norva_trading_ico_hk"},
    {QT_TRANSLATE_NOOP("CPanelSelf", "美股"), "norva_trading_ico_us"},
    {QT_TRANSLATE_NOOP("CPanelSelf", "期货"), "norva_trading_ico_qh_normal"},
    {QT_TRANSLATE_NOOP("CPanelSelf", "外汇"), "norva_market_ico_MT5"},
};

const char* const kPlainTitles[] = {
    QT_TRANSLATE_NOOP("CPanelSelf", "港股交易账户"),
    QT_TRANSLATE_NOOP("CPanelSelf", "美股交易账户"),
    "",
    QT_TRANSLATE_NOOP("CPanelSelf", "外汇交易账户"),
};

int sizeOf(const char* key)
{
    return uicore::CUIResMgr::getInstance()->size(QLatin1String(key));
}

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

// A market without its own summary yet: the frame and the title only.
QWidget* plainSummary(const QString& title, QWidget* parent)
{
    auto* frame = new uicore::CImageWidget(QStringLiteral("norva_bg_under"), 2, 5, 2, 5, parent);
    auto* text = new uicore::CSimpleTextWidget(title, frame);
    text->setObjectName(QStringLiteral("self_title"));
    text->setFontKey(QStringLiteral("fnt_16"));
    text->setColorKey(QStringLiteral("clr_default"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(text);
    layout->addStretch();
    return frame;
}

}  // namespace

bool CPanelSelf::defaultShowForex()
{
    const auto* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    return system != nullptr && system->getIsShowMt5();
}

CPanelSelf::CPanelSelf(int instanceNumber, QWidget* parent, CTradeLoginServices services, bool showForex)
    : ITradeDockableWidget(false, QStringLiteral("act"), instanceNumber, kPanelFlags, parent),
      m_services(std::move(services))
{
    const double started = utils::GetTickCountMs();
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
    setObjectName(QStringLiteral("panel_self"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 0);
    layout->setSpacing(0);
    m_pTabs = new uicore::CStandardTabControl(this);
    m_pTabs->setObjectName(QStringLiteral("self_market_tabs"));
    m_pTabs->setId(kTabsId);
    m_pTabs->setTabSpacing(100);
    layout->addWidget(m_pTabs, 1);

    m_pFuture = new CSelfAccountFutureWidget(2203, this, m_services);
    for (int market = HongKong; market <= Forex; ++market) {
        QWidget* summary = market == Futures ? m_pFuture : plainSummary(tr(kPlainTitles[market]), this);
        m_pSummaries[market] = summary;
        if (market == Forex && !showForex) {
            summary->hide();
            continue;
        }
        addMarketTab(market, summary);
    }
    m_pCurrent = m_pSummaries[HongKong];
    m_pTabs->setCurrentIndex(0);
    NLOG_DEBUG << " CPanelSelf time = " << (utils::GetTickCountMs() - started) << "msec.";
}

CPanelSelf::~CPanelSelf() = default;

void CPanelSelf::addMarketTab(int market, QWidget* summary)
{
    auto* page = m_pTabs->addTabPage(tr(kMarkets[market].title), 384, summary);
    applyTabLook(page, QLatin1String(kMarkets[market].icon));
    m_tabMap.insert(market, page);
}

void CPanelSelf::onTabChanged(int index)
{
    setTradeLoginOrigin(2);
    if (index >= HongKong && index <= Forex) {
        m_pCurrent = m_pSummaries[index];
    }
    refresh();
}

void CPanelSelf::refresh()
{
    if (m_pTabs->currentIndex() == Futures && m_pFuture->isBuilt()) {
        const auto store = m_services.dataCenter ? m_services.dataCenter->getCurrentFutureAccount() : nullptr;
        if (const auto info = store ? store->getAccountInfo() : nullptr) {
            m_pFuture->slotUpdateAccountData(info);
        }
    }
}

void CPanelSelf::onUiStarted()
{
    m_pFuture->createLoggedInUI();
    refresh();
}

void CPanelSelf::retranslateUi()
{
    for (auto it = m_tabMap.cbegin(); it != m_tabMap.cend(); ++it) {
        it.value()->setText(tr(kMarkets[it.key()].title));
    }
    m_pFuture->retranslateUi();
}

void CPanelSelf::slotSettingDataChanged(int type, int value)
{
    if (type == 5000006) {
        m_pFuture->onSettingChanged(type, value);
    } else if (type == 5000005) {
        retranslateUi();
    }
}

void CPanelSelf::resizeEvent(QResizeEvent* event)
{
    ITradeDockableWidget::resizeEvent(event);
}

bool CPanelSelf::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case 56:
        if (w == static_cast<std::uint32_t>(kTabsId)) {
            onTabChanged(static_cast<int>(l));
        }
        return true;
    case 5000011: {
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
