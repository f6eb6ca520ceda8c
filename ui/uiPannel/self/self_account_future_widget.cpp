#include "ui/uiPannel/self/self_account_future_widget.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "bussiness/calculator/tradehelper/currency_name.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "configure/system_configure_item.h"
#include "datacenter/account_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"
#include "ui/uiPannel/self/ac_info_item.h"
#include "ui/uiPannel/self/self_figures.h"

namespace norva::pylon::ui {

namespace {

namespace tg = norva::trade_gateway;
using System = cfg::CSystemConfigureItem;

constexpr int kHkd = 3;

const CSelfAccountBase::LargeFigure kLarge[] = {
    {"self_equity", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "当前权益(基币汇总)"),
     "norva_mine_bg_drqy", "norva_mine_ico_drqy", "0.00", "HKD", &System::getSelfSummaryHelp},
    {"self_position_profit", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "持仓盈亏"),
     "norva_mine_bg_jrzyk", "norva_mine_ico_jrzyk", "0.00", "HKD", nullptr},
    {"self_max_available", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "可用保证金"),
     "norva_mine_bg_zdky", "norva_mine_ico_zdky", "0.00", "HKD", &System::getSelfAvailableFundsHelp},
    {"self_with_draw", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "可取资金"), "norva_bg_kqzj",
     "norva_mine_ico_kqzj", "0.00", "HKD", nullptr},
    {"self_risk_rate", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "风险比率"), "norva_bg_fxbl",
     "norva_mine_ico_fxbl", "--", "%", &System::getSelfRiskRatioHelp},
};

// Name and caption of the small items, four a row.
const char* const kSmall[][2] = {
    {"self_currency", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "币种")},
    {"self_small_position_profit", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "持仓盈亏")},
    {"self_close_profit", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "平仓盈亏")},
    {"self_deal_count", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "今日成交笔数")},
    {"self_initial_margin", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "初始保证金")},
    {"self_maintenance_margin", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFutureWidget", "维持保证金")},
};

}  // namespace

CSelfAccountFutureWidget::CSelfAccountFutureWidget(int widgetId, QWidget* parent, CTradeLoginServices services)
    : CSelfAccountBase(widgetId, Futures, parent, std::move(services))
{
    setObjectName(QStringLiteral("self_future_summary"));
}

CSelfAccountFutureWidget::~CSelfAccountFutureWidget()
{
    // The deal entries end before their relay.
    m_subscriptions.clear();
    m_pDealRelay.reset();
}

void CSelfAccountFutureWidget::buildContent()
{
    QVBoxLayout* column = createContent("self_future_content", kLarge, LargeCount, m_large.data());
    column->addSpacing(5);
    QGridLayout* grid = addSmallGrid(column, 10, 10, true);
    for (int i = 0; i < SmallCount; ++i) {
        m_small[static_cast<size_t>(i)] = addSmallFigure(grid, kSmall[i][0], kSmall[i][1], i / 4, i % 4);
    }
    // A count, not an amount: no "0.00" before the first deal.
    m_small[DealCount]->setValue(QStringLiteral("0"));
    column->addSpacing(8);
    finishContent(column);
}

void CSelfAccountFutureWidget::createLoggedInUI()
{
    if (!buildSummary()) {
        return;
    }
    m_pDealRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pDealRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](std::shared_ptr<google::protobuf::Message> record) { emit sigUpdateMatchInfoData(std::move(record)); });
    followStatuses(this, m_services.zhongTai.get());
    followStatuses(this, m_services.oms.get());
    connect(this, &CSelfAccountFutureWidget::sigUpdateMatchInfoData, this,
            &CSelfAccountFutureWidget::slotUpdateMatchInfoData);
    startSummary();
    const auto info = currentMarketInfo();
    if (info && info->is_login()) {
        showLatestDeal();
        slotLoginStatus(bussiness::IAS_LOGGED_IN, QString());
    }
}

void CSelfAccountFutureWidget::subscribeDeals(const std::shared_ptr<datacenter::CAccountData>& store)
{
    const auto info = store->getAccountInfo();
    if (!info) {
        return;
    }
    const int type = datacenter::recordTypeId<tg::MatchInfo>();
    m_subscriptions[type][info->tradeaccountnumber()] =
        store->subscribe(type, std::string(), datacenter::CGuiRecordRelay::callbackFor(m_pDealRelay));
}

void CSelfAccountFutureWidget::showLatestDeal()
{
    const auto store = m_services.dataCenter ? m_services.dataCenter->getCurrentAccount() : nullptr;
    if (!store) {
        return;
    }
    const auto deals = store->getDataListAs<tg::MatchInfo>(datacenter::recordTypeId<tg::MatchInfo>());
    m_small[DealCount]->setValue(QString::number(deals.size()));
}

void CSelfAccountFutureWidget::slotLoginStatus(bussiness::EInitAccStatus status, QString description)
{
    Q_UNUSED(description);
    if (const auto store = followLogin(status)) {
        subscribeDeals(store);
    } else if (status == bussiness::IAS_FUTURE_RESET && m_pContent != nullptr && m_services.dataCenter) {
        m_small[DealCount]->setValue(QStringLiteral("0"));
    }
}

void CSelfAccountFutureWidget::showFigures(const datacenter::CAccountInfo& record)
{
    updateCurrencyList(false);
    const datacenter::CFutureInfo future = record.has_future() ? record.future() : datacenter::CFutureInfo();
    const bool baseChosen =
        m_small[Currency]->currentChoiceText().contains(tr("基币")) && m_small[Currency]->choiceCount() > 0;
    const int chosen = m_small[Currency]->choiceCount() > 0 ? m_small[Currency]->currentChoiceData() : 0;
    for (const auto& entry : future.total_info()) {
        const QString zone = QString::fromStdString(entry.zone());
        if (zone == QLatin1String("ALL")) {
            const FutureLargeFigures large = futureLargeFigures(entry);
            m_large[Equity]->setValue(large.equity);
            m_large[PositionProfit]->setValue(large.positionProfit);
            m_large[MaxAvailable]->setValue(large.maxAvailable);
            m_large[WithDraw]->setValue(large.withDraw);
            m_large[RiskRate]->setValue(large.riskRate);
        }
        if (futureZoneMatches(zone, baseChosen, chosen)) {
            const FutureSmallFigures small = futureSmallFigures(entry);
            m_small[SmallPositionProfit]->setValue(small.positionProfit);
            m_small[CloseProfit]->setValue(small.closeProfit);
            m_small[InitialMargin]->setValue(small.initialMargin);
            m_small[MaintenanceMargin]->setValue(small.maintenanceMargin);
            break;
        }
    }
}

void CSelfAccountFutureWidget::slotUpdateMatchInfoData(data::IMessagePtr messagePtr)
{
    if (m_pContent == nullptr || !std::dynamic_pointer_cast<tg::MatchInfo>(messagePtr)) {
        return;
    }
    const auto store = currentMarketStore();
    if (!store) {
        return;
    }
    const auto deals = store->getDataListAs<tg::MatchInfo>(datacenter::recordTypeId<tg::MatchInfo>());
    m_small[DealCount]->setValue(QString::number(deals.size()));
}

void CSelfAccountFutureWidget::updateCurrencyList(bool force)
{
    const auto store = currentMarketStore();
    const auto info = store ? store->getAccountInfo() : nullptr;
    if (!info || m_pContent == nullptr) {
        return;
    }
    CTextItem* chooser = m_small[Currency];
    if (force || info->tradeaccountnumber() != m_strCurrencyAccount) {
        chooser->clearChoices();
    }
    m_strCurrencyAccount = info->tradeaccountnumber();
    const int type = datacenter::recordTypeId<tg::FutureBalance>();
    tg::FutureBalance probe;
    probe.set_currency(static_cast<norva::trade::common::CurrencyType>(kHkd));
    const std::string summaryKey = tradehelper::GetCurrencyName(probe) + "Sum";
    const auto summary = store->getDataAs<tg::FutureBalance>(type, summaryKey);
    if (chooser->choiceCount() == 0 && summary) {
        chooser->addChoice(tr("基币"), QStringLiteral("norva_trading_ico_jibi"), static_cast<int>(summary->currency()));
    }
    for (const auto& record : store->getDataList(type)) {
        const auto balance = std::dynamic_pointer_cast<tg::FutureBalance>(record);
        if (!balance || balance == summary) {
            continue;
        }
        const int currency = static_cast<int>(balance->currency());
        bool listed = false;
        for (int i = 1; i < chooser->choiceCount(); ++i) {
            listed = listed || chooser->choiceData(i) == currency;
        }
        if (!listed) {
            const QPair<QString, QString> shown = tradehelper::getCurrencyNameAndIcon(currency);
            chooser->addChoice(shown.first, shown.second, currency);
        }
    }
    // The chosen currency's latest deal refreshes the count.
    const auto deals = store->getDataListAs<tg::MatchInfo>(datacenter::recordTypeId<tg::MatchInfo>());
    for (auto it = deals.rbegin(); it != deals.rend(); ++it) {
        if (*it && chooser->choiceCount() > 0 && static_cast<int>((*it)->currency()) == chooser->currentChoiceData()) {
            emit sigUpdateMatchInfoData(*it);
            break;
        }
    }
}

void CSelfAccountFutureWidget::onSettingChanged(int kind, int value)
{
    if (kind != 5000006 || m_pContent == nullptr) {
        return;
    }
    m_large[PositionProfit]->setColorMode(value);
    m_small[SmallPositionProfit]->setColorMode(value);
    m_small[CloseProfit]->setColorMode(value);
}

void CSelfAccountFutureWidget::retranslateUi()
{
    CSelfAccountBase::retranslateUi();
    updateCurrencyList(true);
}

void CSelfAccountFutureWidget::onRefresh()
{
    const auto info = currentMarketInfo();
    if (!info || !m_services.dataCenter) {
        return;
    }
    const bool oms = info->has_future() && info->future().is_connect_gts();
    const bool loggedIn = m_services.dataCenter->isCurrentFutureAccountLoggedIn();
    if (oms) {
        if (m_services.oms) {
            loggedIn ? m_services.oms->DoRefreshAccData(false, false) : m_services.oms->DoFetchAccData(std::string(), false);
        }
    } else if (m_services.zhongTai) {
        loggedIn ? m_services.zhongTai->DoRefreshAccData(false, false)
                 : m_services.zhongTai->DoFetchAccData(std::string(), false);
    }
}

bool CSelfAccountFutureWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                         void* data)
{
    const bool handled = CSelfAccountBase::handleMsg(code, w, l, std::move(text), data);
    // The chosen account's deal count comes with its figures.
    if (code == 62 && m_pContent != nullptr && !switchPending() && currentMarketInfo()) {
        showLatestDeal();
    }
    return handled;
}

}  // namespace norva::pylon::ui
