#include "ui/uiPannel/trade/stocks/account_info_stocks_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "ui/uiDialog/trade_confirm/trade_account_item.h"
#include "ui/uiPannel/trade/common/panel_logined_base.h"
#include "ui/uiPannel/trade/stocks/stock_row_support.h"

namespace norva::pylon::ui {

namespace {

constexpr int kMarketComboId = 0;
constexpr int kSehk = 15;
constexpr int kUs = 17;

QString amount(double value)
{
    return uicore::formatNumber(value, 2, uicore::FormatThousands);
}

}  // namespace

CAccountInfoStocksWidget::CAccountInfoStocksWidget(QWidget* parent, CTradeLoginServices services)
    : CImageWidget(QString(), 2, 4, 2, 4, parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("CAccountInfoStocksWidget"));
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
    m_pMarket = new uicore::CComboBox(kMarketComboId, this);
    m_pMarket->setObjectName(QStringLiteral("order_param_combobox"));
    m_pMarket->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pMarket->setFixedHeight(uicore::CUIResMgr::getInstance()->size(QStringLiteral("size_trade_combox_height")));
    // A fixed order: 港股 first whatever the language sorts first, so retranslation by index stays right.
    for (const int code : {kSehk, kUs}) {
        const QSignalBlocker blocker(m_pMarket);
        m_pMarket->addItem(code == kSehk ? tr("港股") : tr("美股"), code);
    }
    m_pMarket->setCurrentIndex(0);
    m_nMarket = m_pMarket->currentData().toInt();
    connect(m_pMarket, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CAccountInfoStocksWidget::onMarketChanged);

    m_pMarketCaption = new uicore::CLabel(this);
    m_pMarketCaption->setFontKey("fnt_14");
    m_pMarketCaption->setColorKey("clr_default_gray");
    auto* marketRow = new QHBoxLayout();
    marketRow->setContentsMargins(0, 0, 0, 0);
    marketRow->setSpacing(5);
    marketRow->addWidget(m_pMarketCaption);
    marketRow->addWidget(m_pMarket);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 18);
    layout->setSpacing(12);
    layout->addLayout(marketRow);
    const char* const names[] = {"stock_total_assets", "stock_total_market", "stock_buying_power", "stock_net_cash",
                                 "stock_profit"};
    for (size_t i = 0; i < m_figures.size(); ++i) {
        m_figures[i] = new CTradeAccountItem(this);
        m_figures[i]->setObjectName(QLatin1String(names[i]));
        m_figures[i]->setValue(QStringLiteral("--"));
        layout->addWidget(m_figures[i]);
    }
    layout->addStretch();
    retranslateUi();

    if (m_services.zhongTai) {
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigLoginStatus, this,
                &CAccountInfoStocksWidget::slotLoginStatus, Qt::DirectConnection);
    }
    connect(this, &CAccountInfoStocksWidget::sigLogSuccess, this, &CAccountInfoStocksWidget::slotLogSuccess);
}

CAccountInfoStocksWidget::~CAccountInfoStocksWidget() = default;

QComboBox* CAccountInfoStocksWidget::marketSelector()
{
    return m_pMarket;
}

CTradeAccountItem* CAccountInfoStocksWidget::figure(int row) const
{
    return row >= 0 && row < static_cast<int>(m_figures.size()) ? m_figures[static_cast<size_t>(row)] : nullptr;
}

QString CAccountInfoStocksWidget::figureText(int row) const
{
    const CTradeAccountItem* item = figure(row);
    return item != nullptr ? item->value() : QString();
}

void CAccountInfoStocksWidget::setAccountInfo(const data::IMessagePtr& record)
{
    const auto info = std::dynamic_pointer_cast<datacenter::CAccountInfo>(record);
    // Only the current stock account's figures (and buying power) are this bar's, and none of a
    // session that ended: its login state is the account's own, a stored record's may be older.
    const auto store = m_services.dataCenter ? m_services.dataCenter->getCurrentStockAccount() : nullptr;
    const auto live = store ? store->getAccountInfo() : nullptr;
    if (!info || !info->has_stock() || !live || info->tradeaccountnumber() != live->tradeaccountnumber() ||
        store->sessionEnded()) {
        return;
    }
    for (const auto& zone : info->stock().total_info()) {
        if ((zone.zone() == "HK" && !tradehelper::isSehk(m_nMarket)) ||
            (zone.zone() == "US" && !tradehelper::isUsExchange(m_nMarket))) {
            continue;
        }
        m_figures[kTotalAssets]->setValue(amount(zone.total_assets()));
        m_figures[kTotalMarket]->setValue(amount(zone.total_market()));
        const double profit = zone.position_profit();
        m_figures[kProfit]->setValue(profit > 1e-10 ? QStringLiteral("+") + amount(profit) : amount(profit));
        m_figures[kNetCash]->setValue(amount(zone.amt()));
        const QString buyingPower = amount(zone.max_avail_buy());
        m_figures[kBuyingPower]->setValue(buyingPower);
        for (const int row : {kBuyingPower, kNetCash, kProfit}) {
            m_figures[static_cast<size_t>(row)]->valueLabel()->setToolTip(m_figures[static_cast<size_t>(row)]->value());
        }
        const bool swapped = stock_rows::upColorMode() != 0;
        const char* key = "clr_noChange";
        if (profit > 0) {
            key = swapped ? "clr_fall" : "clr_rise";
        } else if (profit < 0) {
            key = swapped ? "clr_rise" : "clr_fall";
        }
        m_figures[kProfit]->setValueColor(QLatin1String(key));
        deliverMsg(5000034, 0, 0, buyingPower, nullptr);
    }
}

void CAccountInfoStocksWidget::clearData()
{
    resetData();
}

void CAccountInfoStocksWidget::sessionChanged()
{
    const auto store = m_services.dataCenter ? m_services.dataCenter->getCurrentStockAccount() : nullptr;
    if (store && store->sessionEnded()) {
        resetData();
    }
}

void CAccountInfoStocksWidget::resetData()
{
    for (CTradeAccountItem* item : m_figures) {
        item->setValue(QStringLiteral("--"));
        item->valueLabel()->setToolTip(QString());
    }
}

void CAccountInfoStocksWidget::onMarketChanged(int index)
{
    if (index < 0) {
        return;
    }
    m_nMarket = m_pMarket->itemData(index).toInt();
    deliverMsg(5000032, static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(m_nMarket), QString(), nullptr);
    const auto store = m_services.dataCenter ? m_services.dataCenter->getCurrentAccount() : nullptr;
    const auto info = store ? store->getAccountInfo() : nullptr;
    if (!info) {
        return;
    }
    if (const auto stored = store->getData(datacenter::recordTypeId<datacenter::CAccountInfo>(), info->tradeaccountnumber())) {
        setAccountInfo(stored);
    }
}

void CAccountInfoStocksWidget::slotLoginStatus(bussiness::EInitAccStatus status, QString description)
{
    Q_UNUSED(description);
    if (status == bussiness::IAS_LOGGED_IN) {
        bool expected = true;
        if (m_bLoggedOut.compare_exchange_strong(expected, false)) {
            emit sigLogSuccess(true);
        }
    } else if (status == bussiness::IAS_STOCK_RESET) {
        m_bLoggedOut = true;
    }
}

void CAccountInfoStocksWidget::slotLogSuccess(bool bSuccess)
{
    if (!bSuccess) {
        resetData();
    }
}

void CAccountInfoStocksWidget::retranslateUi()
{
    m_pMarketCaption->setText(tr("市场"));
    m_figures[kTotalAssets]->setTitle(tr("总资产"));
    m_figures[kTotalMarket]->setTitle(tr("总市值"));
    m_figures[kBuyingPower]->setTitle(tr("可用购买力"));
    m_figures[kNetCash]->setTitle(tr("净现金结余"));
    m_figures[kProfit]->setTitle(tr("浮动盈亏"));
    for (int i = 0; i < m_pMarket->count(); ++i) {
        m_pMarket->setItemText(i, m_pMarket->itemData(i).toInt() == kSehk ? tr("港股") : tr("美股"));
    }
}

void registerStocksAccountSummary()
{
    registerAccountSummary(kStockKind, [](QWidget* parent) { return new CAccountInfoStocksWidget(parent); });
}

}  // namespace norva::pylon::ui
