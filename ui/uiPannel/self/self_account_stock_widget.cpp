/*
 * Serves both stock markets with one class: hongKong() picks the titles, the currency, the grid
 * places and the zone, and whatever is not Hong Kong is treated as US. createLoggedInUI builds the
 * content and follows the client's statuses, and for Hong Kong also asks for a reload. Records
 * then reach showFigures, which takes the entry of its own zone. Only the Hong Kong layout follows
 * the skin's sizes, so updateSkin touches members that the US build never creates.
 */
#include "ui/uiPannel/self/self_account_stock_widget.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "ui/uiPannel/self/ac_info_item.h"
#include "ui/uiPannel/self/self_figures.h"
#include "ui/uiPannel/self/self_trade_info_widget.h"

namespace norva::pylon::ui {

namespace {

// Index 0 is Hong Kong and 1 the US, here and in kTitles; callers derive it from hongKong() and do
// not pass the base's market number.
const char* const kTotalAssetsTitles[] = {
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "总资产(港币)"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "总资产(美元)"),
};
const char* const kTitles[] = {
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "港股交易账户"),
    QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "美股交易账户"),
};

// The large figures of a market (0 Hong Kong, 1 US); their unit is the market's currency.
std::array<CSelfAccountBase::LargeFigure, CSelfAccountStockWidget::LargeCount> largeFigures(int market)
{
    return {{
        {"self_stock_total_assets", kTotalAssetsTitles[market], "norva_mine_bg_drqy", "norva_mine_ico_drqy", "0.00",
         nullptr, nullptr},
        {"self_stock_total_market", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "总市值"),
         "norva_mine_bg_zdky", "norva_mine_ico_zdky", "0.00", nullptr, nullptr},
        {"self_stock_buying_power", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "可用购买力"),
         "norva_bg_fxbl", "norva_mine_ico_fxbl", "--", nullptr, &cfg::CSystemConfigureItem::getSelfRiskRatioHelp},
        {"self_stock_position_profit", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "浮动盈亏"),
         "norva_mine_bg_jrzyk", "norva_mine_ico_jrzyk", "0.00", nullptr, nullptr},
    }};
}

// Name and caption of every small figure, by field.
const char* const kSmall[][2] = {
    {"self_stock_frozen", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "待买入")},
    {"self_stock_with_draw", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "可取资金")},
    {"self_stock_margin_call", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "追缴保证金")},
    {"self_stock_ipo_hold", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "新股认购按金")},
    {"self_stock_margin_value", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "按揭价值")},
    {"self_stock_net_cash", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "净现金结余")},
    {"self_stock_loan_limit", QT_TRANSLATE_NOOP("norva::pylon::ui::CSelfAccountStockWidget", "贷款限额")},
};

// The grid places: Hong Kong 4 + 3, the US (no IPO deposit) 4 + 2.
struct Place
{
    // Index into both kSmall and m_small, so one number ties name, caption and item together
    // whatever the place in the grid.
    int field;
    int row;
    int column;
};
const Place kHongKongGrid[] = {{CSelfAccountStockWidget::Frozen, 0, 0},      {CSelfAccountStockWidget::WithDraw, 0, 1},
                               {CSelfAccountStockWidget::MarginCall, 0, 2},  {CSelfAccountStockWidget::IpoHold, 0, 3},
                               {CSelfAccountStockWidget::MarginValue, 1, 0}, {CSelfAccountStockWidget::NetCash, 1, 1},
                               {CSelfAccountStockWidget::LoanLimit, 1, 2}};
// IpoHold is absent, so buildContent never fills its slot in m_small and showFigures has to test
// for null. Margin value moves up into the free fourth column of the first row.
const Place kUsGrid[] = {{CSelfAccountStockWidget::Frozen, 0, 0},     {CSelfAccountStockWidget::WithDraw, 0, 1},
                         {CSelfAccountStockWidget::MarginCall, 0, 2}, {CSelfAccountStockWidget::MarginValue, 0, 3},
                         {CSelfAccountStockWidget::NetCash, 1, 0},    {CSelfAccountStockWidget::LoanLimit, 1, 1}};

// Only a negative size counts as missing and yields the fallback; a skin may set 0 to close a gap
// entirely.
int skinSize(const char* key, int fallback)
{
    const int size = uicore::CUIResMgr::getInstance()->size(QLatin1String(key));
    return size < 0 ? fallback : size;
}

// "+" only above 1e-10: a profit that rounds to nothing shows bare.
QString profitText(double value)
{
    const QString text = figureAmount(value);
    return value > 1e-10 ? QStringLiteral("+") + text : text;
}

}  // namespace

CSelfAccountStockWidget::CSelfAccountStockWidget(int widgetId, int market, QWidget* parent,
                                                 CTradeLoginServices services)
    : CSelfAccountBase(widgetId, market, parent, std::move(services))
{
    setObjectName(market == HongKong ? QStringLiteral("self_hk_summary") : QStringLiteral("self_us_summary"));
}

// Compared with the zone of each record entry in showFigures, so the spelling must match the data
// exactly.
const char* CSelfAccountStockWidget::zone() const
{
    return hongKong() ? "HK" : "US";
}

QString CSelfAccountStockWidget::summaryTitle() const
{
    return tr(kTitles[hongKong() ? 0 : 1]);
}

void CSelfAccountStockWidget::buildContent()
{
    const auto large = largeFigures(hongKong() ? 0 : 1);
    m_pColumn = createContent("self_stock_content", large.data(), large.size(), m_large.data(),
                              hongKong() ? QStringLiteral("HKD") : QStringLiteral("USD"));
    // The Hong Kong gaps are widgets of fixed height because updateSkin resizes them later; the US
    // column takes plain spacing that stays as built. The order of the calls is the order on
    // screen: tiles, gap, grid, gap.
    if (hongKong()) {
        m_pGapUnderTiles = new QWidget(m_pContent);
        m_pGapUnderTiles->setFixedHeight(skinSize("siz_self_info_space1", 5));
        m_pColumn->addWidget(m_pGapUnderTiles);
    } else {
        m_pColumn->addSpacing(5);
    }
    m_pGrid = addSmallGrid(m_pColumn, 10, hongKong() ? skinSize("siz_self_info_space", 10) : 10, true);
    const auto place = [this](const Place& at) {
        m_small[static_cast<size_t>(at.field)] =
            addSmallFigure(m_pGrid, kSmall[at.field][0], kSmall[at.field][1], at.row, at.column);
    };
    if (hongKong()) {
        for (const Place& at : kHongKongGrid) {
            place(at);
        }
    } else {
        for (const Place& at : kUsGrid) {
            place(at);
        }
    }
    if (hongKong()) {
        m_pGapUnderGrid = new QWidget(m_pContent);
        m_pGapUnderGrid->setFixedHeight(skinSize("siz_self_info_space2", 8));
        m_pColumn->addWidget(m_pGapUnderGrid);
    } else {
        m_pColumn->addSpacing(8);
    }
    finishContent(m_pColumn);
}

void CSelfAccountStockWidget::createLoggedInUI()
{
    // Stopping here on false keeps the connections below from being made, which matters because a
    // repeated connect would run the slot twice per signal.
    if (!buildSummary()) {
        return;
    }
    // Queued, so the slot runs from this widget's event loop after the emitting code has moved on,
    // even when both share a thread.
    connect(this, &CSelfAccountStockWidget::sigUpdateData, this, &CSelfAccountStockWidget::slotUpdateData,
            Qt::QueuedConnection);
    followStatuses(this, m_services.zhongTai.get());
    startSummary();
    // Only Hong Kong reloads while building; the second argument announces it, which is why
    // onRefresh passes false there for this tab.
    if (hongKong() && m_services.zhongTai && m_services.dataCenter) {
        m_services.zhongTai->DoStockRefreshAccData(false, true);
    }
}

void CSelfAccountStockWidget::slotLoginStatus(bussiness::EInitAccStatus status, QString description)
{
    Q_UNUSED(description);
    followLogin(status);
}

void CSelfAccountStockWidget::showFigures(const datacenter::CAccountInfo& record)
{
    const datacenter::CStockInfo stock = record.has_stock() ? record.stock() : datacenter::CStockInfo();
    // A record can carry entries of several zones; the first match is shown and the rest are
    // ignored. With no stock part or no matching zone nothing is written, so the former figures
    // stay.
    for (const auto& entry : stock.total_info()) {
        if (entry.zone() != zone()) {
            continue;
        }
        m_large[TotalAssets]->setValue(figureAmount(entry.total_assets()));
        m_large[TotalMarket]->setValue(figureAmount(entry.total_market()));
        m_large[BuyingPower]->setValue(figureAmount(entry.max_avail_buy()));
        m_large[PositionProfit]->setValue(profitText(entry.position_profit()));
        // Must follow the field order of m_small, the one kSmall uses, because the loop pairs
        // values and items by index alone; a value out of place would appear under another
        // caption.
        const double values[SmallCount] = {entry.frozen_money(),       entry.with_draw(), entry.margin_call(),
                                           entry.ipo_hold(),           entry.total_margin_value(),
                                           entry.amt(),                entry.max_loan_limit()};
        for (int i = 0; i < SmallCount; ++i) {
            if (CTextItem* item = m_small[static_cast<size_t>(i)]) {
                item->setValue(figureAmount(values[i]));
            }
        }
        break;
    }
}

void CSelfAccountStockWidget::onSettingChanged(int kind, int value)
{
    // The content test comes first because the tiles do not exist until the build; only the profit
    // tile takes the colour mode.
    if (kind == 5000006 && m_pContent != nullptr) {
        m_large[PositionProfit]->setColorMode(value);
    }
}

void CSelfAccountStockWidget::setTradeInfoMarket(int market)
{
    // The trade pages appear later than the widget itself, so a market chosen before then is not
    // passed on.
    if (m_pTradeInfo != nullptr) {
        m_pTradeInfo->setStockMarket(market);
    }
}

void CSelfAccountStockWidget::updateSkin(int a, int b)
{
    // Sizes are read again with the same fallbacks as in the build. The base call below is outside
    // the condition, so it also runs for the US tab and before the content exists.
    if (hongKong() && m_pContent != nullptr) {
        m_pGrid->setSpacing(skinSize("siz_self_info_space0", 10));
        m_pGapUnderTiles->setFixedHeight(skinSize("siz_self_info_space1", 5));
        m_pGapUnderGrid->setFixedHeight(skinSize("siz_self_info_space2", 8));
        m_pTradeInfo->updateSkin(a, b);
    }
    CSelfAccountBase::updateSkin(a, b);
}

void CSelfAccountStockWidget::onRefresh()
{
    if (!m_services.zhongTai || !m_services.dataCenter) {
        return;
    }
    // The login state is asked on each refresh: a logged-in account reloads its data, otherwise
    // the client is sent a fetch request instead.
    if (m_services.dataCenter->isCurrentStockAccountLoggedIn()) {
        // The US tab announces the reload; the Hong Kong tab's build already did.
        m_services.zhongTai->DoStockRefreshAccData(false, !hongKong());
    } else {
        m_services.zhongTai->DoStockFetchAccData(std::string(), false, false);
    }
}

}  // namespace norva::pylon::ui
