#include "ui/uiPannel/trade/stocks/today_order_stocks_page.h"

#include <cfloat>
#include <climits>

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "datacenter/data_sub.h"

namespace norva::pylon::ui {

namespace ag = norva::ayers_gateway;

namespace {

const char* const kContext = "norva::pylon::ui::CTodayOrderStocksModel";

}  // namespace

CTodayOrderStocksData::CTodayOrderStocksData(std::shared_ptr<ag::QryClientOrderSubRsp> order,
                                             stock_rows::InstrumentPtr instrument)
    : CStockOrderRow(std::move(order), std::move(instrument))
{
    if (m_pOrder) {
        m_strCreateTime = m_pOrder->create_time();
    }
}

QString CTodayOrderStocksData::text(int column) const
{
    if (!m_pOrder) {
        return QStringLiteral("--");
    }
    const ag::QryClientOrderSubRsp& order = *m_pOrder;
    const int exchange = static_cast<int>(order.exchange_code());
    switch (column) {
    case 0:
        return stock_rows::simpleName(m_pInstrument, order.product_name(), order.product_name_gb());
    case 1:
        return code(false);
    case 2:
        return QString::fromStdString(m_strCreateTime);
    case 3:
        return tradehelper::getStockOrderStatusText(order.order_status());
    case 4:
        return stock_rows::sideText(order.bs_flag());
    case 5:
        return stock_rows::plain(order.price(), 3);
    case 6:
        return QString::number(order.qty());
    case 7:
        return stock_rows::plain(order.exec_price(), averageDecimals());
    case 8:
        return QString::number(order.exec_qty());
    case 9:
        return QString::fromStdString(order.order_no());
    case 10:
        return stock_rows::extendedText(exchange, order.extended_trading());
    case 11:
        return tradehelper::getStockTimeInForceText(order.order_validity());
    case 12:
        return stock_rows::orNone(order.order_expiry_date());
    case 13:
        return tradehelper::getHkOrderTypeText(order.order_type());
    case 14:
        return QString::fromStdString(order.updated_time());
    case 15:
        return QString::fromStdString(order.reject_reason());
    default:
        return QStringLiteral("--");
    }
}

int CTodayOrderStocksData::intValue(int column) const
{
    if (m_pOrder && column == 6) {
        return m_pOrder->qty();
    }
    if (m_pOrder && column == 8) {
        return m_pOrder->exec_qty();
    }
    return INT_MAX;
}

double CTodayOrderStocksData::doubleValue(int column) const
{
    if (m_pOrder && column == 5) {
        return m_pOrder->price();
    }
    if (m_pOrder && column == 7) {
        return m_pOrder->exec_price();
    }
    return DBL_MAX;
}

const QColor& CTodayOrderStocksData::textColor(int column) const
{
    return m_pOrder && column == 4 ? sideColorOf(m_pOrder->bs_flag()) : noChangeColor();
}

CTodayOrderStocksModel::CTodayOrderStocksModel()
    : CTradeColumnsModel(kContext, {{QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderStocksModel", "证券名称"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderStocksModel", "证券代码"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderStocksModel", "委托时间"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderStocksModel", "委托状态"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderStocksModel", "委托方向"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderStocksModel", "委托价格"), 6},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderStocksModel", "委托数量"), 2},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderStocksModel", "成交均价"), 6},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderStocksModel", "成交数量"), 2},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderStocksModel", "委托编号"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderStocksModel", "盘前交易"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderStocksModel", "有效期类型"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderStocksModel", "有效期"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderStocksModel", "订单类型"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderStocksModel", "更新时间"), 10},
                                    {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayOrderStocksModel", "错误原因"), 10}})
{
}

CTodayOrderStocksPage::CTodayOrderStocksPage(CTradeLoginServices services, QWidget* parent)
    : CStockListPage(QStringLiteral("CTodayOrderStocksPage::slotTodayOrderSub"), std::move(services), parent)
{
    setObjectName(QStringLiteral("CTodayOrderStocksPage"));
}

void CTodayOrderStocksPage::setupUi()
{
    CBaseTradeTable* grid = installTable(std::make_unique<CTodayOrderStocksModel>());
    grid->setColumnLocked(0, true);
    grid->setColumnLocked(1, true);
    grid->setColumnWidth(2, 144);
    grid->setColumnWidth(14, 144);
}

int CTodayOrderStocksPage::recordType() const
{
    return datacenter::recordTypeId<ag::QryClientOrderSubRsp>();
}

void CTodayOrderStocksPage::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    const auto order = std::dynamic_pointer_cast<ag::QryClientOrderSubRsp>(record);
    if (!order || !isKindLoggedIn() || model() == nullptr || !inMarket(static_cast<int>(order->exchange_code()))) {
        return;
    }
    auto row = std::make_shared<CTodayOrderStocksData>(
        order, stock_rows::findInstrument(services().dataCenter.get(), static_cast<int>(order->exchange_code()),
                                          order->product_code()));
    // The shown time stays the first version's; the published record is shared and not ours to change.
    if (const auto shown =
            std::dynamic_pointer_cast<CTodayOrderStocksData>(model()->findRow(QString::fromStdString(order->order_no())))) {
        row->keepCreateTime(shown->createTime());
    }
    upsertRow(row, false);
    if (repaint) {
        repaintRows();
    }
}

}  // namespace norva::pylon::ui
