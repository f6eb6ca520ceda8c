/*
 * Shows the day's orders of the stock account, one row per order number. UpdateData receives each
 * published record, drops those of another type or market, resolves the instrument and puts a
 * CTodayOrderStocksData row into the model. The row formats its cells on demand in text, whose
 * column numbers follow the order of the headings in CTodayOrderStocksModel. A later version of an
 * order replaces the row's content but inherits the creation time already on display.
 */
#include "ui/uiPannel/trade/stocks/today_order_stocks_page.h"

#include "ayers_data.pb.h"
#include "datacenter/data_sub.h"

namespace norva::pylon::ui {

namespace ag = norva::ayers_gateway;

namespace {

const char* const kContext = "norva::pylon::ui::CTodayOrderStocksModel";

}  // namespace

CTodayOrderStocksData::CTodayOrderStocksData(std::shared_ptr<ag::QryClientOrderSubRsp> order,
                                             stock_rows::InstrumentPtr instrument)
    : CStockOrderListRow(std::move(order), std::move(instrument))
{
    // Reads the base's member because the parameter has been moved from by now. A null order
    // leaves the time empty, and text then answers "--" for every column.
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
    switch (column) {
    case 0:
        return stock_rows::simpleName(m_pInstrument, order.product_name(), order.product_name_gb());
    case 1:
        return code(false);
    case 2:
        // Taken from the row, not the record, since keepCreateTime may have replaced the record's
        // value.
        return QString::fromStdString(m_strCreateTime);
    case 12:
        return stock_rows::orNone(order.order_expiry_date());
    case 15:
        // An empty reason leaves the cell blank, where the expiry date above would show "--".
        return QString::fromStdString(order.reject_reason());
    default:
        return orderText(column);
    }
}

// A heading's position is its column number, counted from 0: 2 is 委托时间 and 14 is 更新时间.
// CTodayOrderStocksData::text, setupUi and sortColumn all rely on these positions, so inserting a
// column means adjusting them as well.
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
    // The model is installed first because the calls below address its columns: name and code are
    // locked, side and price (4 and 5) are kept in view, and the two time columns share one width.
    CBaseTradeTable* grid = installTable(std::make_unique<CTodayOrderStocksModel>());
    grid->setColumnLocked(0, true);
    grid->setColumnLocked(1, true);
    grid->keepInView({4, 5});
    grid->setColumnWidth(2, 144);
    grid->setColumnWidth(14, 144);
}

int CTodayOrderStocksPage::recordType() const
{
    // Must name the same record type that UpdateData casts to, or the records would fail that cast
    // and be dropped.
    return datacenter::recordTypeId<ag::QryClientOrderSubRsp>();
}

void CTodayOrderStocksPage::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    const auto order = std::dynamic_pointer_cast<ag::QryClientOrderSubRsp>(record);
    // The null model check covers records that arrive before setupUi has installed the table.
    if (!order || !isKindLoggedIn() || model() == nullptr || !inMarket(static_cast<int>(order->exchange_code()))) {
        return;
    }
    auto row = std::make_shared<CTodayOrderStocksData>(
        order, stock_rows::findInstrument(services().dataCenter.get(), static_cast<int>(order->exchange_code()),
                                          order->product_code()));
    // The shown time stays the first version's; the published record is shared and not ours to change.
    if (const auto shown =
            std::dynamic_pointer_cast<CTodayOrderStocksData>(model()->findRow(QString::fromStdString(order->order_no())))) {
        // Has to happen before upsertRow, while the model still holds the earlier row. If an order
        // was first shown with 09:31 and its next version carries 10:05, the new row goes in with
        // 09:31; as each row hands its time to the next, the first one lasts.
        row->keepCreateTime(shown->createTime());
    }
    upsertRow(row, false);
    // Passing false lets a caller feed many records and repaint once at the end.
    if (repaint) {
        repaintRows();
    }
}

}  // namespace norva::pylon::ui
