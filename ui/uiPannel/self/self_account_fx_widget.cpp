/*
 * Builds the forex summary and keeps its figures current. createLoggedInUI runs the build, follows
 * the client's login statuses and starts a repeating timer whose ticks ask the client for the
 * current account's balance. That request returns nothing to its caller: figures change when
 * showFigures is handed an account record. The refresh button goes through the same request as the
 * timer.
 */
#include "ui/uiPannel/self/self_account_fx_widget.h"

#include <QGridLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "configure/system_configure_item.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "ui/uiPannel/self/ac_info_item.h"
#include "ui/uiPannel/self/self_figures.h"

namespace norva::pylon::ui {

namespace {

using System = cfg::CSystemConfigureItem;

// Rows stand in the order of Large: the table goes to createContent together with m_large, and
// showFigures picks tiles by enumerator, so the two orders must change together. QT_TRANSLATE_NOOP
// only marks a caption for extraction and leaves the raw literal; translated() looks it up at run
// time in this class's context.
const CSelfAccountBase::LargeFigure kLarge[] = {
    {"self_fx_net_value", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFxWidget", "净值"), "norva_mine_bg_drqy",
     "norva_mine_ico_drqy", "0.00", nullptr, &System::getSelfSummaryHelp},
    {"self_fx_margin_free", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFxWidget", "可用保证金"),
     "norva_mine_bg_zdky", "norva_mine_ico_zdky", "0.00", nullptr, &System::getSelfAvailableFundsHelp},
    {"self_fx_margin_level", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFxWidget", "保证金维持率"),
     "norva_bg_kqzj", "norva_mine_ico_kqzj", "0.00", nullptr, nullptr},
    {"self_fx_profit", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFxWidget", "总持仓盈亏"),
     "norva_mine_bg_jrzyk", "norva_mine_ico_jrzyk", "0.00", nullptr, nullptr},
};
const char* const kSmall[][2] = {
    {"self_fx_balance", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFxWidget", "账户余额")},
    {"self_fx_margin", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountFxWidget", "保证金")},
};

// The margin level warns under 60 per cent; 0 means no margin is used.
constexpr double kMarginLevelWarn = 60.0;
constexpr int kRiseState = 0;
constexpr int kNeutralState = 1;

}  // namespace

CSelfAccountFxWidget::CSelfAccountFxWidget(int widgetId, QWidget* parent, CTradeLoginServices services,
                                           int balanceIntervalMs)
    : CSelfAccountBase(widgetId, Forex, parent, std::move(services)),
      m_nBalanceIntervalMs(balanceIntervalMs)
{
    setObjectName(QStringLiteral("self_fx_summary"));
}

void CSelfAccountFxWidget::buildContent()
{
    QVBoxLayout* column = createContent("self_fx_content", kLarge, LargeCount, m_large.data());
    column->addSpacing(5);
    // The two figures keep to the left, whatever the width.
    QGridLayout* grid = addSmallGrid(column, 1360, 10, false);
    for (int i = 0; i < SmallCount; ++i) {
        m_small[static_cast<size_t>(i)] = addSmallFigure(grid, kSmall[i][0], kSmall[i][1], 0, i, Qt::AlignLeft);
    }
    column->addSpacing(53);
    finishContent(column);
}

void CSelfAccountFxWidget::createLoggedInUI()
{
    // A false result ends the call before a status connection or a timer is added.
    if (!buildSummary()) {
        return;
    }
    followStatuses(this, m_services.zhongTai.get());
    startSummary();
    // An account that is already logged in may send no further status, so its state is passed to
    // the slot by hand.
    const auto info = currentMarketInfo();
    if (info && info->is_login()) {
        slotLoginStatus(bussiness::IAS_LOGGED_IN, QString());
    }
    // For the summary's life, logged in or not: without a record the ticks ask nothing.
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QStringLiteral("CSelfAccountFxWidget"));
    connect(m_pTimer, &QTimer::timeout, this, &CSelfAccountFxWidget::requestBalance);
    m_pTimer->start(m_nBalanceIntervalMs);
}

void CSelfAccountFxWidget::requestBalance()
{
    const auto info = currentMarketInfo();
    if (info && m_services.zhongTai) {
        m_services.zhongTai->DoMt5ClientBalanceReq(info->tradeaccountnumber(), false, false);
    }
}

void CSelfAccountFxWidget::slotLoginStatus(bussiness::EInitAccStatus status, QString description)
{
    Q_UNUSED(description);
    followLogin(status);
}

void CSelfAccountFxWidget::showFigures(const datacenter::CAccountInfo& record)
{
    const datacenter::CFxInfo fx = record.has_fx() ? record.fx() : datacenter::CFxInfo();
    // Each entry writes the same items, so with several the last one stays; with none the figures
    // keep their former text.
    for (const auto& entry : fx.total_info()) {
        const double profit = entry.profit();
        // NaN leaves net value and profit as they were, while the margins and the balance below
        // still update. Balance 1000 with profit -50 shows a net value of 950 and the loss state;
        // a profit of 0 is no loss and gets the plus sign.
        if (!std::isnan(profit)) {
            m_large[NetValue]->setValue(figureAmount(entry.balance() + profit));
            const bool loss = profit < 0;
            m_large[Profit]->setValue(loss ? figureAmount(profit) : QStringLiteral("+") + figureAmount(profit));
            m_large[Profit]->setValueColorState(loss ? kRiseState : kNeutralState);
        }
        m_large[MarginFree]->setValue(figureAmount(entry.margin_free()));
        const double level = entry.leverage();
        if (!std::isnan(level)) {
            m_large[MarginLevel]->setValue(figureAmount(level) + QStringLiteral("%"));
            // 59.9 warns and exactly 60 does not; 0 needs its own test because it would pass the
            // less-than.
            const bool warn = level < kMarginLevelWarn && level != 0.0;
            m_large[MarginLevel]->setValueColorState(warn ? kRiseState : kNeutralState);
        }
        m_small[Balance]->setValue(figureAmount(entry.balance()));
        m_small[Margin]->setValue(figureAmount(entry.margin()));
    }
}

}  // namespace norva::pylon::ui
