#include "ui/uiPannel/trade/stocks/day_deal_stocks_page.h"

#include "ayers_data.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "datacenter/data_sub.h"

namespace norva::pylon::ui {

namespace ag = norva::ayers_gateway;

QString CTodayDealStocksData::text(int column) const
{
    if (m_pOrder && column == 0) {
        return stock_rows::simpleName(m_pInstrument, m_pOrder->product_name(), m_pOrder->product_name_gb());
    }
    return dealText(column, false, QStringLiteral("--"));
}

CTodayDealStocksModel::CTodayDealStocksModel()
    : CTradeColumnsModel("norva::pylon::ui::CTodayDealStocksModel",
                         {{QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayDealStocksModel", "证券名称"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayDealStocksModel", "证券代码"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayDealStocksModel", "买卖方向"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayDealStocksModel", "成交均价"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayDealStocksModel", "成交数量"), 2},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayDealStocksModel", "手续费"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayDealStocksModel", "成交时间"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayDealStocksModel", "订单类型"), 10}})
{
}

CTodayDealStocksPage::CTodayDealStocksPage(CTradeLoginServices services, QWidget* parent)
    : CStockListPage(QStringLiteral("CTodayDealStocksPage::slotTodayDealSub"), std::move(services), parent)
{
    setObjectName(QStringLiteral("CTodayDealStocksPage"));
}

void CTodayDealStocksPage::setupUi()
{
    CBaseTradeTable* grid = installTable(std::make_unique<CTodayDealStocksModel>());
    grid->setColumnLocked(0, true);
    grid->setColumnLocked(1, true);
    grid->keepInView({2, 3});
    grid->setColumnWidth(6, 144);
    grid->setColumnWidth(7, 137);
}

int CTodayDealStocksPage::recordType() const
{
    return datacenter::recordTypeId<ag::QryClientOrderSubRsp>();
}

void CTodayDealStocksPage::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    const auto order = std::dynamic_pointer_cast<ag::QryClientOrderSubRsp>(record);
    if (!order || !isKindLoggedIn() || model() == nullptr || !inMarket(static_cast<int>(order->exchange_code()))) {
        return;
    }
    NLOG_DEBUG << " " << utils::messageToSingleLine(*order);
    const bool shown = model()->findRow(QString::fromStdString(order->order_no())) != nullptr;
    // A partly filled order first seen cancelled keeps its deal, as on the live path.
    if (!shown && !stock_rows::hasExecuted(order->order_status(), order->exec_qty())) {
        return;
    }
    upsertRow(std::make_shared<CTodayDealStocksData>(
                  order, stock_rows::findInstrument(services().dataCenter.get(),
                                                    static_cast<int>(order->exchange_code()), order->product_code())),
              false);
    if (repaint) {
        repaintRows();
    }
}

}  // namespace norva::pylon::ui
