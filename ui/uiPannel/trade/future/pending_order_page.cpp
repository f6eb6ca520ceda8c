/*
 * Shows the working futures orders as table rows and turns clicks on their buttons into modify and
 * cancel commands. Each pushed order record goes through UpdateData, which adds, replaces or
 * removes the row with that order number and sets its buttons to match the order state. The order
 * number is the key shared by the model, the button delegate and the click message, so a click
 * finds its order however the rows have moved. Row data wraps one order record and its instrument,
 * and formats both on request by column index.
 */
#include "ui/uiPannel/trade/future/pending_order_page.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Table/column_delegates.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/utils/format_utils.h"
#include "trade_msg_def.pb.h"
#include "ui/uiPannel/trade/future/future_row_support.h"

namespace norva::pylon::ui {

namespace {

namespace tg = norva::trade_gateway;

// Button ids. They are given to the delegate, come back in l of message 193 and leave again in w
// of the command.
constexpr int kModify = 17;
constexpr int kCancel = 18;
// text() returns an empty string for this column, as the delegate fills it with the buttons.
constexpr int kButtonColumn = 2;
constexpr int kStateAccept = 2;
constexpr int kStateQueued = 5;
constexpr int kStateCanceling = 8;
constexpr int kHostOverview = 292;

// The position in this array is the column number used in text(), intValue(), doubleValue(),
// textColor(), setupUi() and sortColumn(). Inserting or moving an entry means renumbering all of
// them.
const CTradeColumnsModel::Column kColumns[] = {
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "合约名称"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "合约代码"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "操作"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "买卖方向"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "订单类型"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "委托价格"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "止损触发价"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "成交均价"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "委托数量"), QMetaType::Int},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "成交数量"), QMetaType::Int},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "追价"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "梯度"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "有效期类型"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "有效日期"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "港期保留时间"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "委托时间"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "委托状态"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "委托编号"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::CPendOrderModel", "更新时间"), QMetaType::QString},
};

// The order types whose stop price is shown. 17 and 18 are order types here and merely share their
// values with kModify and kCancel.
bool hasTrigger(int orderType)
{
    return orderType == 3 || orderType == 4 || orderType == 17 || orderType == 18;
}

}  // namespace

CPendingOrderData::CPendingOrderData(std::shared_ptr<tg::FutureOrderInfo> order, InstrumentPtr instrument)
    : m_pOrder(std::move(order)), m_pInstrument(std::move(instrument))
{
}

// Prices in the record are integers that need the order's own precision. The order is dereferenced
// unchecked, so text() and doubleValue() test for null before they call this.
double CPendingOrderData::price(std::int64_t raw) const
{
    return future_rows::scaled(static_cast<double>(raw), m_pOrder->precision());
}

// Must stay the same string that UpdateData builds from order_no(), or the lookup of an existing
// row fails and the order is added a second time.
QString CPendingOrderData::key() const
{
    return m_pOrder ? QString::fromStdString(m_pOrder->order_no()) : QString();
}

data::IMessagePtr CPendingOrderData::record() const
{
    return m_pOrder;
}

QString CPendingOrderData::text(int column) const
{
    const QString none = QStringLiteral("--");
    if (!m_pOrder) {
        return none;
    }
    const tg::FutureOrderInfo& order = *m_pOrder;
    // Two scales are at work: the order's precision turns the integer into a price, the
    // instrument's decimals decide how many digits are shown. With 2 display decimals, columns 5
    // and 6 are given 2 and the average price in column 7 is given 3.
    const int decimals = future_rows::displayDecimals(m_pInstrument);
    switch (column) {
    case 0:
        return future_rows::simpleName(m_pInstrument);
    case 1:
        return future_rows::contractCode(m_pInstrument, order.instr_code());
    case 2:
        return QString();
    case 3:
        return future_rows::sideText(order.direct());
    case 4:
        // Type 17 is worded by its mode: 1 gives the falling-trend text, any other value the
        // rising one. Type 18 takes the general lookup below.
        if (order.order_type() == 17) {
            return order.mode() == 1 ? QObject::tr("限价跌势触发") : QObject::tr("限价升势触发");
        }
        return tradehelper::getOrderTypeText(order.order_type(), tradehelper::convertExchange(order.exchange(), true));
    case 5:
        return future_rows::priceText(order.price(), order.precision(), decimals);
    case 6:
        // Both tests are needed: a stop price on an order type without a trigger stays hidden, and
        // so does a zero stop price on a type that has one.
        return hasTrigger(order.order_type()) && order.stop_price() > 0
                   ? future_rows::plain(price(order.stop_price()), decimals)
                   : none;
    case 7:
        // The average of the fills, a decimal past the contract's prices as the day's orders show it.
        return future_rows::priceText(order.match_price(), order.precision(), decimals + 1);
    case 8:
        return QString::number(order.vol());
    case 9:
        return QString::number(order.match_qty());
    case 10:
        // Zero means that no chase is set and shows as "--", not as a price of 0; the gradient in
        // the next column follows the same rule.
        return order.toler() > 0 ? future_rows::plain(price(static_cast<std::int64_t>(order.toler())), decimals) : none;
    case 11:
        return order.price_step() > 0 ? future_rows::plain(price(static_cast<std::int64_t>(order.price_step())), decimals)
                                      : none;
    case 12:
        return tradehelper::getFutureTimeInForceText(order.time_in_force());
    case 13:
        // The expiry date is shown for time in force 2 alone; for other values the column stays
        // "--" even if the record carries a date.
        return order.time_in_force() == 2 ? QString::fromStdString(order.expire_time()) : none;
    case 14:
        if (!tradehelper::isHkfeTradeExchange(order.exchange())) {
            return none;
        }
        return order.is_add_one() == "Y" ? QStringLiteral("T+1") : QStringLiteral("T");
    case 15:
        return QString::fromStdString(order.insert_time());
    case 16:
        return tradehelper::getOrderStatusText(order.state());
    case 17:
        return QString::fromStdString(order.order_no());
    case 18:
        return QString::fromStdString(order.update_time());
    default:
        return none;
    }
}

QString CPendingOrderData::dataText(int column) const
{
    return text(column);
}

// INT_MAX stands for "no integer here": it is returned for a missing order and for every column
// but the two quantities.
int CPendingOrderData::intValue(int column) const
{
    if (!m_pOrder) {
        return INT_MAX;
    }
    if (column == 8) {
        return m_pOrder->vol();
    }
    if (column == 9) {
        return m_pOrder->match_qty();
    }
    return INT_MAX;
}

// DBL_MAX marks a missing order or a column without a price. Unlike text(), this does not test the
// order type or for a positive value, so an order showing "--" in column 6, 10 or 11 still yields
// its scaled number here.
double CPendingOrderData::doubleValue(int column) const
{
    if (!m_pOrder) {
        return DBL_MAX;
    }
    switch (column) {
    case 5:
        return price(m_pOrder->price());
    case 6:
        return price(m_pOrder->stop_price());
    case 7:
        return price(m_pOrder->match_price());
    case 10:
        return price(static_cast<std::int64_t>(m_pOrder->toler()));
    case 11:
        return price(static_cast<std::int64_t>(m_pOrder->price_step()));
    default:
        return DBL_MAX;
    }
}

const QColor& CPendingOrderData::textColor(int column) const
{
    if (column == 3 && m_pOrder) {
        return sideColor(m_pOrder->direct() == 1);
    }
    return noChangeColor();
}

// The context string has to equal the one in the QT_TRANSLATE_NOOP entries, because Qt finds a
// translation by context and source text together.
CPendOrderModel::CPendOrderModel()
    : CTradeColumnsModel("norva::pylon::ui::CPendOrderModel", std::vector<Column>(std::begin(kColumns), std::end(kColumns)))
{
}

CPendingOrderPage::CPendingOrderPage(int pageKind, CTradeLoginServices services, QWidget* parent)
    : CTradeListPage(ETradePageKind::Futures, QStringLiteral("CPendingOrderPage::slotPendingOerderSub"),
                     std::move(services), parent)
{
    Q_UNUSED(pageKind);
    setObjectName(QStringLiteral("CPendingOrderPage"));
}

CPendingOrderPage::~CPendingOrderPage() = default;

// The model and the button delegate are both set up here, which is why UpdateData can use
// m_pButtons after testing model() alone.
void CPendingOrderPage::setupUi()
{
    CBaseTradeTable* table = installTable(std::make_unique<CPendOrderModel>());
    table->setColumnLocked(0, true);
    table->setColumnLocked(1, true);
    // Side and order price.
    table->keepInView({3, 5});
    table->setColumnWidth(15, 144);
    table->setColumnWidth(17, 144);
    table->setColumnWidth(18, 144);
    m_pButtons = new uicore::CBaseTableColumnMultiButtonsDelegate(kButtonColumn, table);
    table->setColumnDelegate(kButtonColumn, m_pButtons);
}

// Has to name the type UpdateData casts to: a record of another type fails that cast and is
// dropped.
int CPendingOrderPage::recordType() const
{
    return datacenter::recordTypeId<tg::FutureOrderInfo>();
}

void CPendingOrderPage::setButtonsEnabled(const QString& key, bool enabled)
{
    m_pButtons->setButtonEnabled(key, kModify, enabled);
    m_pButtons->setButtonEnabled(key, kCancel, enabled);
}

// The outcome depends on whether the order has a row and whether its state still counts as
// pending. Row and pending: replace. Row and ended: remove. No row and pending: add. No row and
// ended: ignore, so orders that were already finished never appear.
void CPendingOrderPage::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    const auto order = std::dynamic_pointer_cast<tg::FutureOrderInfo>(record);
    if (!order || !isKindLoggedIn() || model() == nullptr) {
        return;
    }
    const QString key = QString::fromStdString(order->order_no());
    const bool working = tradehelper::isFutureOrderPending(order->state());
    const bool found = model()->findRow(key) != nullptr;
    // While the order is in state 2 or 8 both buttons are disabled; the next record with another
    // pending state enables them again.
    const bool locked = order->state() == kStateAccept || order->state() == kStateCanceling;
    if (found && !working) {
        NLOG_DEBUG << " update--> " << utils::messageToSingleLine(*order) << " ===remove ";
        model()->removeRowByKey(key);
        // Drops the selection along with the row, so that it does not pass to whichever order
        // moves up into that place.
        table()->selectRow(-1);
        // Sent after the removal because it reads the row count: with 3 rows and one order ending,
        // it reports 2.
        sendCount();
    } else if (found) {
        if (order->state() == kStateQueued && (order->order_type() == 17 || order->order_type() == 18)) {
            // A triggered stop order cannot be modified any more; its button stays hidden.
            m_pButtons->setButtonVisible(key, kModify, false);
        }
        setButtonsEnabled(key, !locked);
        // The row object is replaced, not edited, so a row already taken for a command keeps the
        // order as it was at the click. A null instrument is accepted here, while adding a row
        // insists on one.
        const auto row = std::make_shared<CPendingOrderData>(
            order, future_rows::findInstrument(services().dataCenter.get(), *order, order->exchange(), order->instr_code()));
        model()->updateRow(row);
    } else if (working) {
        NLOG_DEBUG << " add--> " << utils::messageToSingleLine(*order) << " ====== ";
        auto instrument =
            future_rows::findInstrument(services().dataCenter.get(), *order, order->exchange(), order->instr_code());
        // Without its instrument the order gets no row. Nothing is remembered about it, so the
        // next record of the same order tries again.
        if (!instrument) {
            return;
        }
        model()->addRow(std::make_shared<CPendingOrderData>(order, std::move(instrument)));
        // Buttons are stored under the order number, not the row index, so they stay with their
        // order when rows are sorted.
        m_pButtons->setButtons(key, {{kModify, tr("改单"), 1}, {kCancel, tr("撤单"), 1}});
        m_pButtons->setRowButtonsVisible(key, true);
        setButtonsEnabled(key, !locked);
        sendCount();
    } else {
        return;
    }
    if (repaint) {
        repaintRows();
    } else {
        table()->refreshTable();
    }
}

void CPendingOrderPage::sendCount()
{
    deliverMsg(5000029, 0, static_cast<std::uint32_t>(model() ? model()->rowCount() : 0), QString(), nullptr);
}

// The zero is written out because the base has not removed the rows yet; sendCount() at this point
// would still report the old number.
void CPendingOrderPage::clearRows()
{
    if (model() != nullptr) {
        deliverMsg(5000029, 0, 0, QString(), nullptr);
    }
    CTradeListPage::clearRows();
}

void CPendingOrderPage::selectRowByData(const QString& key)
{
    if (model() == nullptr || table() == nullptr) {
        return;
    }
    table()->selectRow(model()->indexOfKey(key));
    table()->refreshTable();
}

// A key whose order has ended gives null before the selection is touched, so a late click changes
// nothing on the page.
std::shared_ptr<CPendingOrderData> CPendingOrderPage::takeRow(const QString& key)
{
    if (model() == nullptr) {
        return nullptr;
    }
    auto row = std::dynamic_pointer_cast<CPendingOrderData>(model()->findRow(key));
    if (!row || !row->order()) {
        return nullptr;
    }
    selectRowByData(key);
    return row;
}

void CPendingOrderPage::sendCommand(int button, const std::shared_ptr<CPendingOrderData>& row)
{
    // Goes out before the type check below, hence also for a modification that is then refused.
    if (hostKind() == kHostOverview) {
        deliverMsg(5000011, 0, 2, QString(), nullptr);
    }
    // Only modifying is restricted by order type. The test needs the instrument's exchange, so a
    // row without an instrument skips it and the command is sent.
    if (button == kModify && row->instrument() &&
        !tradehelper::isFutureOrderTypeModifiable(row->order()->order_type(), row->instrument()->base().exchange())) {
        uicore::CMessageBox::question(this, QString(), tr("提示"),
                                      tr("目前版本暂不支持更改此订单类型") + QStringLiteral("\n") +
                                          tr("如需更改下单，请使用Norva Pro"),
                                      uicore::CMessageBox::Ok, uicore::CMessageBox::Ok);
        return;
    }
    NLOG_DEBUG << (button == kModify ? " modify " : " cancel ") << row->order()->order_no();
    // Modify leaves as 5000020 with w 17, cancel as 5000021 with w 18. The cast to
    // IBaseHpfTableData matters because the pointer travels as void*, and the receiver must cast
    // back to exactly that type. The caller's shared_ptr keeps the row alive only until handleMsg
    // returns, so the pointer is not to be stored.
    deliverMsg(button == kModify ? 5000020 : 5000021, static_cast<std::uint32_t>(button), 0, QStringLiteral("FUTURES"),
               static_cast<uicore::IBaseHpfTableData*>(row.get()));
}

bool CPendingOrderPage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // A button click: text holds the order number, l the button id. It counts as handled even when
    // the id is unknown or the row is gone, so the base never sees it.
    if (code == 193) {
        // The row is the one whose button was pressed: a record arriving in between, or a re-sort,
        // may have put another order under the current index.
        if (l == static_cast<std::uint32_t>(kModify) || l == static_cast<std::uint32_t>(kCancel)) {
            if (const auto row = takeRow(text)) {
                sendCommand(static_cast<int>(l), row);
            }
        }
        return true;
    }
    // Passed on with w set to 20 and the text kept; the incoming w, l and data are not forwarded.
    if (code == 39) {
        deliverMsg(39, 20, 0, text, nullptr);
        return true;
    }
    return CTradeListPage::handleMsg(code, w, l, text, data);
}

void CPendingOrderPage::retranslateUi()
{
    // The captions were translated when the row was added and are stored per row in the delegate,
    // so a language change has to rewrite each of them. Before setupUi() there is no delegate yet.
    if (m_pButtons != nullptr) {
        for (auto& row : m_pButtons->buttonMap()) {
            for (auto& button : row) {
                if (button.id == kModify) {
                    button.text = tr("改单");
                } else if (button.id == kCancel) {
                    button.text = tr("撤单");
                }
            }
        }
    }
    CTradeListPage::retranslateUi();
}

}  // namespace norva::pylon::ui
