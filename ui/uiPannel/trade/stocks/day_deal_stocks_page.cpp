#include "ui/uiPannel/trade/stocks/day_deal_stocks_page.h"

#include <cfloat>
#include <climits>

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "datacenter/data_sub.h"

namespace norva::pylon::ui {

namespace ag = norva::ayers_gateway;

QString CTodayDealStocksData::text(int column) const
{
    if (!m_pOrder) {
        return QStringLiteral("--");
    }
    const ag::QryClientOrderSubRsp& order = *m_pOrder;
    switch (column) {
    case 0:
        return stock_rows::simpleName(m_pInstrument, order.product_name(), order.product_name_gb());
    case 1:
        return code(false);
    case 2:
        return stock_rows::sideText(order.bs_flag());
    case 3:
        return stock_rows::plain(order.exec_price(), averageDecimals());
    case 4:
        return QString::number(order.exec_qty());
    case 5:
        return stock_rows::plain(order.charge(), 2);
    case 6:
        return QString::fromUtf8(order.updated_time().c_str(), static_cast<int>(order.updated_time().size()));
    case 7:
        return tradehelper::getHkOrderTypeText(order.order_type());
    default:
        return QStringLiteral("--");
    }
}

int CTodayDealStocksData::intValue(int column) const
{
    return m_pOrder && column == 4 ? m_pOrder->exec_qty() : INT_MAX;
}

double CTodayDealStocksData::doubleValue(int column) const
{
    if (m_pOrder && column == 3) {
        return m_pOrder->exec_price();
    }
    if (m_pOrder && column == 5) {
        return m_pOrder->charge();
    }
    return DBL_MAX;
}

const QColor& CTodayDealStocksData::textColor(int column) const
{
    return m_pOrder && column == 2 ? sideColorOf(m_pOrder->bs_flag()) : noChangeColor();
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
    // What executed is a deal whatever the order's state now: a partly filled order first seen
    // cancelled keeps its deal, as on the live path.
    const bool executed = order->exec_qty() > 0 || order->order_status() == ag::PEX || order->order_status() == ag::FEX;
    if (!shown && !executed) {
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
