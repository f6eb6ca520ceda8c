/*
 * Keeps a live table of the stock orders still working in one market and turns its row buttons
 * into commands for the host. Records come in through UpdateData, which adds, replaces or removes
 * the row keyed by order number, and text() renders the cells of that row. Row counts, button
 * commands and message 39 leave through deliverMsg. setupUi has to install the model and the
 * button delegate first, because each accepted record touches both.
 */
#include "ui/uiPannel/trade/stocks/pending_order_stocks_page.h"

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "common/log/norva_log.h"
#include "core/UiCore/Table/column_delegates.h"
#include "datacenter/data_sub.h"

namespace norva::pylon::ui {

namespace ag = norva::ayers_gateway;

namespace {

// These two ids go into the delegate with each button and come back in l of message 193. The stock
// panel uses the same values as kActionModify and kActionCancel, so they have to change together.
constexpr int kModify = 17;
constexpr int kCancel = 18;
constexpr int kButtonColumn = 2;
constexpr int kHostOverview = 292;

}  // namespace

bool isWorkingStockOrder(const ag::QryClientOrderSubRsp& order)
{
    // With 40 of 100 shares executed, status PEX and last action "Cancel", a US order stops here;
    // the same fields on a Hong Kong order go on to the status test. The text must match exactly,
    // case included.
    if (tradehelper::isUsExchange(static_cast<int>(order.exchange_code())) && order.order_status() == ag::PEX &&
        order.last_order_action_code() == "Cancel") {
        return false;
    }
    return tradehelper::isStockOrderPending(order.order_status());
}

// The case numbers are the positions of the titles in CPendOrderStocksModel. Columns 3 to 7 are
// also fixed by the base row's Side of 3, which gives price and quantities as numbers, so moving a
// column means changing all three places.
QString CPendingOrderStocksData::text(int column) const
{
    if (!m_pOrder) {
        return QStringLiteral("--");
    }
    const ag::QryClientOrderSubRsp& order = *m_pOrder;
    switch (column) {
    case 0:
        return stock_rows::simpleName(m_pInstrument, order.product_name(), order.product_name_gb());
    case 1:
        return code(true);
    case 2:
        // Blank because the delegate that setupUi puts on this column supplies the buttons.
        return QString();
    case 3:
        return stock_rows::sideText(order.bs_flag());
    case 4:
        return priceText(order.price());
    case 5:
        return QString::number(order.qty());
    case 6:
        return averageText();
    case 7:
        return QString::number(order.exec_qty());
    case 8:
        return QString::fromStdString(order.create_time());
    case 9:
        return tradehelper::getStockOrderStatusText(order.order_status());
    case 10:
        return QString::fromStdString(order.order_no());
    case 11:
        return stock_rows::extendedText(static_cast<int>(order.exchange_code()), order.extended_trading());
    case 12:
        return tradehelper::getStockTimeInForceText(order.order_validity());
    case 13:
        return stock_rows::orNone(order.order_expiry_date());
    case 14:
        return tradehelper::getHkOrderTypeText(order.order_type());
    case 15:
        return QString::fromStdString(order.updated_time());
    default:
        return QStringLiteral("--");
    }
}

// QT_TRANSLATE_NOOP only marks a title for translation and yields the source text. The context in
// each entry equals the name passed first, and the lookup at run time needs that match.
CPendOrderStocksModel::CPendOrderStocksModel()
    : CTradeColumnsModel("norva::pylon::ui::CPendOrderStocksModel",
                         {{QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderStocksModel", "证券名称"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderStocksModel", "证券代码"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderStocksModel", "操作"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderStocksModel", "委托方向"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderStocksModel", "委托价格"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderStocksModel", "委托数量"), 2},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderStocksModel", "成交均价"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderStocksModel", "成交数量"), 2},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderStocksModel", "委托时间"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderStocksModel", "委托状态"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderStocksModel", "委托编号"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderStocksModel", "盘前交易"), 0},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderStocksModel", "有效期类型"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderStocksModel", "有效期"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderStocksModel", "订单类型"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderStocksModel", "更新时间"), 10}})
{
}

CPendingOrderStocksPage::CPendingOrderStocksPage(CTradeLoginServices services, QWidget* parent)
    : CStockListPage(QStringLiteral("CPendingOrderStocksPage::slotPendingOerderSub"), std::move(services), parent)
{
    setObjectName(QStringLiteral("CPendingOrderStocksPage"));
}

CPendingOrderStocksPage::~CPendingOrderStocksPage() = default;

void CPendingOrderStocksPage::setupUi()
{
    CBaseTradeTable* grid = installTable(std::make_unique<CPendOrderStocksModel>());
    grid->setColumnLocked(0, true);
    grid->setColumnLocked(1, true);
    grid->keepInView({3, 4});
    grid->setColumnWidth(8, 144);
    grid->setColumnWidth(15, 144);
    // Kept as a member because UpdateData fills it order by order and retranslateUi rewrites its
    // captions.
    m_pButtons = new uicore::CBaseTableColumnMultiButtonsDelegate(kButtonColumn, grid);
    grid->setColumnDelegate(kButtonColumn, m_pButtons);
}

int CPendingOrderStocksPage::recordType() const
{
    return datacenter::recordTypeId<ag::QryClientOrderSubRsp>();
}

void CPendingOrderStocksPage::removeShown(const QString& key)
{
    model()->removeRowByKey(key);
    // The current row is an index, and after a removal the same index can mean another order, so
    // the selection is dropped.
    table()->selectRow(-1);
    table()->refreshTable();
    sendCount();
}

void CPendingOrderStocksPage::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    const auto order = std::dynamic_pointer_cast<ag::QryClientOrderSubRsp>(record);
    // The model is null until setupUi has run, and a record of another market is dropped before it
    // can create a row.
    if (!order || !isKindLoggedIn() || model() == nullptr || !inMarket(static_cast<int>(order->exchange_code()))) {
        return;
    }
    const QString key = QString::fromStdString(order->order_no());
    // Row present and order working decide the outcome: present and finished removes, absent and
    // finished does nothing, present and working replaces, absent and working adds.
    const bool shown = model()->findRow(key) != nullptr;
    const bool working = isWorkingStockOrder(*order);
    if (shown && !working) {
        removeShown(key);
    } else if (!working) {
        return;
    } else {
        // A fresh row replaces the old one instead of editing it, so a caller still holding the
        // old row keeps the record it had.
        auto row = std::make_shared<CPendingOrderStocksData>(
            order, stock_rows::findInstrument(services().dataCenter.get(), static_cast<int>(order->exchange_code()),
                                              order->product_code()));
        if (shown) {
            // The number of rows and the buttons stay the same here, so no count is sent.
            model()->updateRow(row);
            table()->refreshTable();
        } else {
            model()->addRow(row);
            // Buttons are stored under the order number, not the row index, so they stay with
            // their order when rows move.
            m_pButtons->setButtons(key, {{kModify, tr("改单"), 1}, {kCancel, tr("撤单"), 1}});
            m_pButtons->setRowButtonsVisible(key, true);
            table()->refreshTable();
            sendCount();
        }
    }
    // SetExType replays the store with false and repaints once at its end.
    if (repaint) {
        repaintRows();
    }
}

void CPendingOrderStocksPage::sendCount()
{
    deliverMsg(5000029, 0, static_cast<std::uint32_t>(model() ? model()->rowCount() : 0), QString(), nullptr);
}

void CPendingOrderStocksPage::clearRows()
{
    if (model() != nullptr) {
        // A literal 0, because the rows are still in the model at this point and sendCount() would
        // report the old number.
        deliverMsg(5000029, 0, 0, QString(), nullptr);
    }
    CStockListPage::clearRows();
}

void CPendingOrderStocksPage::selectRowByData(const QString& key)
{
    if (model() == nullptr || table() == nullptr) {
        return;
    }
    table()->selectRow(model()->indexOfKey(key));
    table()->refreshTable();
}

bool CPendingOrderStocksPage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // l carries the button id and text the order number. The message counts as handled even when
    // the order has gone meanwhile; nothing is sent up then.
    if (code == 193) {
        if ((l == static_cast<std::uint32_t>(kModify) || l == static_cast<std::uint32_t>(kCancel)) && model() != nullptr) {
            // The order whose button was released: a record arriving in between, or a re-sort, may
            // have put another order under the current index.
            const auto row = std::dynamic_pointer_cast<CPendingOrderStocksData>(model()->findRow(text));
            if (row && row->order()) {
                selectRowByData(text);
                // Under this host kind 5000011 has to go out ahead of the command itself.
                if (hostKind() == kHostOverview) {
                    deliverMsg(5000011, 0, 2, QString(), nullptr);
                }
                NLOG_DEBUG << (l == static_cast<std::uint32_t>(kModify) ? " modify " : " cancel ")
                           << row->order()->order_no();
                // The cast to the interface comes before the conversion to void*, so the receiver
                // must cast back to that same type. The local shared pointer keeps the row alive
                // during the call; the bare pointer must not be kept after it.
                deliverMsg(l == static_cast<std::uint32_t>(kModify) ? 5000020 : 5000021, l, 0, QStringLiteral("STOCK"),
                           static_cast<uicore::IBaseHpfTableData*>(row.get()));
            }
        }
        return true;
    }
    if (code == 39) {
        deliverMsg(39, 20, 0, text, nullptr);
        return true;
    }
    return CStockListPage::handleMsg(code, w, l, text, data);
}

void CPendingOrderStocksPage::retranslateUi()
{
    if (m_pButtons != nullptr) {
        for (auto& row : m_pButtons->buttonMap()) {
            for (auto& button : row) {
                // Captions were translated when the row was added, so a language change has to
                // rewrite them; the id tells which one.
                if (button.id == kModify) {
                    button.text = tr("改单");
                } else if (button.id == kCancel) {
                    button.text = tr("撤单");
                }
            }
        }
    }
    CStockListPage::retranslateUi();
}

}  // namespace norva::pylon::ui
