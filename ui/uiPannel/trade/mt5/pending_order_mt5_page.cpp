/*
 * Turns trade messages into rows of working orders and keeps their prices live. UpdateData unpacks
 * an order list or a single push and hands the orders to updateOrderRow, which adds, replaces or
 * removes the row by order number. Quotes take a second path: the feed's callback emits
 * sigSubScribeData, and slotSubScribeData reprices the rows of that symbol. The two paths meet in
 * the model and in the feed, where an added row takes its instrument and a removed row drops it,
 * so a new way to remove rows must drop as well. Button presses come back through handleMsg and
 * leave as messages carrying the row.
 */
#include "ui/uiPannel/trade/mt5/pending_order_mt5_page.h"

#include <QSet>

#include <cfloat>

#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "calc_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/column_delegates.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/i_data_center.h"
#include "mt5_msg.pb.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/trade/mt5/mt5_quote_feed.h"
#include "ui/uiPannel/trade/mt5/mt5_row_support.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;
namespace mt5 = norva::mt5;

// Position of "操作" in kColumns; text() leaves this column blank because the button delegate paints
// it.
constexpr int kButtonColumn = 1;
// The button ids: given to the delegate in updateOrderRow, returned in l of message 193 and passed
// on in w of the action message.
constexpr int kModify = 21;
constexpr int kDelete = 22;
constexpr int kHostOverview = 292;
constexpr int kCountMsg = 5000029;

// The position in this table is the column number used by text(), doubleValue(), textColor(),
// sortColumn(), kButtonColumn and the widths in setupUi. A column put in the middle shifts all of
// them. The Double columns 2, 3, 4, 6, 8 and 9 are the ones doubleValue() answers.
const CTradeColumnsModel::Column kColumns[] = {
    {QT_TRANSLATE_NOOP("QObject", "交易品种"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("QObject", "操作"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("QObject", "现价"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("QObject", "挂单价"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("QObject", "停损限价"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("QObject", "方向"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("QObject", "挂单量"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("QObject", "状态"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("QObject", "止损"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("QObject", "止盈"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("QObject", "订单号"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("QObject", "时间"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("QObject", "期限"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("QObject", "过期时间"), QMetaType::QString},
};

const QColor& skinColor(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

}  // namespace

CPendingOrderMt5Data::CPendingOrderMt5Data(std::shared_ptr<mt5::QueryOrderRsp> record) : m_pRecord(std::move(record))
{
    // Starts the live price from the order's own price_current, so the row has a price before its
    // first quote.
    if (m_pRecord) {
        m_price.reset(m_pRecord->price_current());
    }
}

// The copy shares the order record but has its own live price. The price is assigned after
// construction because the constructor resets it to price_current, which would lose the quotes
// taken since.
std::shared_ptr<CPendingOrderMt5Data> CPendingOrderMt5Data::clone() const
{
    auto copy = std::make_shared<CPendingOrderMt5Data>(m_pRecord);
    copy->m_price = m_price;
    copy->setUpColorMode(upColorMode());
    return copy;
}

int CPendingOrderMt5Data::side() const
{
    if (!m_pRecord) {
        return 0;
    }
    switch (m_pRecord->type()) {
    case mt5::OP_BUY_LIMIT:
    case mt5::OP_BUY_STOP:
    case mt5::OP_BUY_STOP_LIMIT:
        return 1;
    case mt5::OP_SELL_LIMIT:
    case mt5::OP_SELL_STOP:
    case mt5::OP_SELL_STOP_LIMIT:
        return -1;
    default:
        return 0;
    }
}

double CPendingOrderMt5Data::currentPrice() const
{
    // A type that is neither buy nor sell keeps the price_current of its record and does not move
    // with quotes.
    const int s = side();
    return s > 0 ? m_price.bid : s < 0 ? m_price.ask : (m_pRecord ? m_pRecord->price_current() : 0.0);
}

void CPendingOrderMt5Data::updateQuote(const std::shared_ptr<pbq::QuoteSnapshot>& snapshot)
{
    m_price.take(snapshot);
}

QString CPendingOrderMt5Data::key() const
{
    // The order number as decimal text identifies the row in the model, in the button delegate and
    // in the text of message 193. Without a record the key is empty.
    return m_pRecord ? QString::number(m_pRecord->order()) : QString();
}

data::IMessagePtr CPendingOrderMt5Data::record() const
{
    return m_pRecord;
}

QString CPendingOrderMt5Data::text(int column) const
{
    const QString none = QStringLiteral("--");
    if (!m_pRecord) {
        return none;
    }
    const mt5::QueryOrderRsp& o = *m_pRecord;
    switch (column) {
    case 0:
        return QString::fromStdString(o.symbol());
    case 1:
        return QString();
    case 2:
        return mt5_rows::price(currentPrice(), o.digits());
    case 3:
        return mt5_rows::pricedOrBlank(o.price_order(), o.digits());
    case 4:
        return mt5_rows::price(o.price_trigger(), o.digits());
    case 5:
        return tradehelper::getMt5OrderTypeText(o.type());
    case 6:
        return mt5_rows::lotsText(o.volume_intial());
    case 7:
        return tradehelper::getMt5OrderStateText(o.state());
    case 8:
        return mt5_rows::price(o.price_sl(), o.digits());
    case 9:
        return mt5_rows::price(o.price_tp(), o.digits());
    case 10:
        return QString::number(o.order());
    case 11:
        return mt5_rows::localDateTime(o.time_setup());
    case 12:
        return tradehelper::getMt5TimeInForceText(o.type_time());
    case 13:
        // An order good till cancelled has no expiry to show. ORDER_TIME_SPECIFIED shows the
        // expiry with its time of day, the remaining kinds only its date.
        if (o.type_time() == mt5::ORDER_TIME_GTC) {
            return none;
        }
        return o.type_time() == mt5::ORDER_TIME_SPECIFIED ? mt5_rows::localDateTime(o.time_expiration())
                                                          : mt5_rows::localDate(o.time_expiration());
    default:
        return none;
    }
}

QString CPendingOrderMt5Data::dataText(int column) const
{
    return text(column);
}

// The plain number behind a column, where text() gives the formatted one. DBL_MAX means the column
// has no number. The volume goes through lots() so that it is in the same unit as the text, while
// prices are returned as the record holds them.
double CPendingOrderMt5Data::doubleValue(int column) const
{
    if (!m_pRecord) {
        return DBL_MAX;
    }
    const mt5::QueryOrderRsp& o = *m_pRecord;
    switch (column) {
    case 2:
        return currentPrice();
    case 3:
        return o.price_order();
    case 4:
        return o.price_trigger();
    case 6:
        return mt5_rows::lots(o.volume_intial());
    case 8:
        return o.price_sl();
    case 9:
        return o.price_tp();
    default:
        return DBL_MAX;
    }
}

const QColor& CPendingOrderMt5Data::textColor(int column) const
{
    if (!m_pRecord) {
        return noChangeColor();
    }
    if (column == 2) {
        // Compares the price shown with the previous one of the same side: with a bid going from
        // 1.1000 to 1.1002, a buy type gets the colour of a rise, whatever the ask did.
        const int s = side();
        return s > 0   ? getRiseFallColor(m_price.bid, m_price.prevBid)
               : s < 0 ? getRiseFallColor(m_price.ask, m_price.prevAsk)
                       : noChangeColor();
    }
    if (column == 5) {
        // Goes by the raw type number: odd values from 1 to 7 take the fall colour, even ones from
        // 0 to 6 the rise colour, so type 3 gives clr_fall. Any other value keeps the neutral
        // colour. side() uses the named values instead, so a change of the enum concerns both.
        const int type = m_pRecord->type();
        if (type == 1 || type == 3 || type == 5 || type == 7) {
            return skinColor("clr_fall");
        }
        if (type == 0 || type == 2 || type == 4 || type == 6) {
            return skinColor("clr_rise");
        }
    }
    return noChangeColor();
}

CPendOrderMt5Model::CPendOrderMt5Model()
    : CTradeColumnsModel("QObject", std::vector<Column>(std::begin(kColumns), std::end(kColumns)))
{
}

CPendingOrderMt5Page::CPendingOrderMt5Page(CTradeLoginServices services,
                                           std::shared_ptr<proxy::CProxyQuoteClient> proxy, QWidget* parent)
    : CTradeListPage(ETradePageKind::Forex, QStringLiteral("CPendingOrderMt5Page::slotPendingOerderSub"),
                     std::move(services), parent)
{
    setObjectName(QStringLiteral("CPendingOrderMt5Page"));
    // A caller may pass no quote client; the page then uses the shared one of the business center.
    if (!proxy) {
        proxy = bussiness::CBussinessCenter::getInstance()->getProxyQuoteClient();
    }
    connect(this, &CPendingOrderMt5Page::sigSubScribeData, this, &CPendingOrderMt5Page::slotSubScribeData);
    // Reads this->services() because the parameter of the same name has already been moved into
    // the base class. The callback only emits: the default Qt connection made above then runs the
    // slot in the page's own thread, whichever thread the record came from.
    m_pFeed = std::make_unique<CMt5QuoteFeed>("CPendingOrderMt5Page", this->services().dataCenter, std::move(proxy),
                                              this, [this](data::IMessagePtr record) { emit sigSubScribeData(record); });
}

CPendingOrderMt5Page::~CPendingOrderMt5Page()
{
    // The feed's callback captures this, so the feed ends first, while the page is still whole.
    // The destructor also has to be in this file, since the header only declares CMt5QuoteFeed.
    m_pFeed.reset();
}

void CPendingOrderMt5Page::setupUi()
{
    CBaseTradeTable* table = installTable(std::make_unique<CPendOrderMt5Model>(), 0x8);
    // 改单 / 撤单 stay in view left of the symbol and side; the figures scroll beside them, each
    // whole at some turn, so the chart keeps its room at full screen.
    table->keepInView({kButtonColumn});
    mt5_rows::styleTable(table, {5},
                         {{11, mt5_rows::kTimeColumnWidth}, {13, mt5_rows::kTimeColumnWidth}});
    m_pButtons = new uicore::CBaseTableColumnMultiButtonsDelegate(kButtonColumn, table);
    m_pButtons->setShowTips(true);
    // Image 0 belongs to kModify and image 1 to kDelete, the same numbers that updateOrderRow
    // gives with each row's buttons.
    m_pButtons->setButtonImage(0, QStringLiteral("norva_mod_order"), 4, 22, 15, 8, 15);
    m_pButtons->setButtonImage(1, QStringLiteral("norva_revoke_btn"), 4, 22, 15, 8, 15);
    m_pButtons->setButtonSpacing(20);
    table->setColumnDelegate(kButtonColumn, m_pButtons);
}

int CPendingOrderMt5Page::recordType() const
{
    return datacenter::recordTypeId<mt5::TradeMsgCarrier>();
}

int CPendingOrderMt5Page::rowCount() const
{
    // Gives 0 until both table and model exist, so it can be asked before the page is built.
    return table() != nullptr && model() != nullptr ? model()->rowCount() : 0;
}

void CPendingOrderMt5Page::selectRowByData(const QString& key)
{
    if (model() == nullptr || table() == nullptr) {
        return;
    }
    table()->selectRow(model()->indexOfKey(key));
    table()->refreshTable();
}

void CPendingOrderMt5Page::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    Q_UNUSED(repaint);
    const auto carrier = std::dynamic_pointer_cast<mt5::TradeMsgCarrier>(record);
    if (!carrier || model() == nullptr) {
        return;
    }
    if (carrier->type() == mt5::CLIENT_ORDER_RSP) {
        mt5::QryClientOrderRsp reply;
        // Parsed in full before any row is touched: a damaged list leaves the table as it was
        // instead of emptying it.
        if (!reply.ParseFromString(carrier->data())) {
            NLOG_ERR << "CPendingOrderMt5Page: an order list that does not parse dropped";
            return;
        }
        // The whole list of working orders: a shown order it no longer holds (filled or ended
        // while the link was down) goes.
        QSet<QString> listed;
        for (const auto& order : reply.orders()) {
            listed.insert(QString::number(order.order()));
        }
        // A copy of the row list, so removing rows from the model does not disturb the loop. With
        // 11, 12 and 13 shown and a reply of 11, 13 and 14, this pass removes 12 and the next one
        // updates 11 and 13 and adds 14. An empty reply removes every order shown.
        const auto rows = model()->allRows();
        for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
            const auto shown = std::dynamic_pointer_cast<CPendingOrderMt5Data>(*it);
            if (shown && !listed.contains(shown->key())) {
                model()->removeRow(shown);
                if (shown->order()) {
                    m_pFeed->drop(shown->order()->symbol());
                }
                table()->selectRow(-1);
            }
        }
        // Added without a refresh each; the table is refreshed, counted and sorted once after.
        for (int k = reply.orders_size() - 1; k >= 0; --k) {
            updateOrderRow(std::make_shared<mt5::QueryOrderRsp>(reply.orders(k)), false);
            NLOG_DEBUG << "slotUpdateInfoData " << utils::messageToSingleLine(reply.orders(k));
        }
        repaintRows();
    } else if (carrier->type() == mt5::PUSH_ORDER) {
        mt5::PushClientOrder push;
        if (!push.ParseFromString(carrier->data())) {
            NLOG_ERR << "CPendingOrderMt5Page: an order push that does not parse dropped";
            return;
        }
        updateOrderRow(std::make_shared<mt5::QueryOrderRsp>(push.order()), true);
    }
}

// Four cases, by whether the order is shown and whether its state is still pending. For order
// 7001: a first pending push adds the row, a second with a new price replaces it, one with an
// ended state removes it, and a repeat of that is ignored.
void CPendingOrderMt5Page::updateOrderRow(const std::shared_ptr<mt5::QueryOrderRsp>& order, bool refresh)
{
    // An order arriving when no account of this page's kind is logged in must not bring rows back.
    if (!order || !isKindLoggedIn()) {
        return;
    }
    auto row = std::make_shared<CPendingOrderMt5Data>(order);
    // Each message builds a new row object, so the colour setting has to be applied again here.
    row->setUpColorMode(mt5_rows::upColorSetting());
    const QString key = row->key();
    const bool working = tradehelper::isMt5OrderPending(order->state());
    const auto existing = std::dynamic_pointer_cast<CPendingOrderMt5Data>(model()->findRow(key));
    if (existing) {
        if (working) {
            // No take from the feed here: the row took its instrument when it was added and will
            // drop it once. The refresh argument is not consulted either, so a changed row is
            // redrawn at once even within a list reply.
            model()->updateRow(row);
            table()->refreshTable();
            table()->repaintRows();
        } else {
            model()->removeRow(existing);
            if (existing->order()) {
                m_pFeed->drop(existing->order()->symbol());
            }
            table()->selectRow(-1);
            table()->refreshTable();
            table()->repaintRows();
            // The count is sent on removal here and on adding through repaintRows; replacing a row
            // does not change it.
            sendCount();
        }
        return;
    }
    if (!working) {
        return;
    }
    model()->addRow(row);
    // The captions are blank because the buttons show images. They are stored under the order's
    // key, not a row position, so sorting does not mix them up.
    m_pButtons->setButtons(key, {{kModify, QStringLiteral("   "), 0}, {kDelete, QStringLiteral("   "), 1}});
    m_pButtons->setRowButtonsVisible(key, true);
    m_pFeed->take(mt5_rows::findInstrument(services().dataCenter.get(), order->symbol()));
    if (refresh) {
        repaintRows();
    }
}

void CPendingOrderMt5Page::repaintRows()
{
    if (table() == nullptr) {
        return;
    }
    table()->refreshTable();
    sendCount();
    // Sorts by column 11, the setup time; 1 is Qt's descending order, which puts the newest first.
    table()->setSortIndicator(sortColumn(), 1);
    table()->repaintRows();
}

void CPendingOrderMt5Page::sendCount()
{
    deliverMsg(kCountMsg, 0, static_cast<std::uint32_t>(rowCount()), QString(), nullptr);
}

void CPendingOrderMt5Page::clearRows()
{
    if (model() != nullptr) {
        // Sends a literal 0 instead of calling sendCount(), because the rows are still in the
        // model here and would be counted.
        deliverMsg(kCountMsg, 0, 0, QString(), nullptr);
    }
    // The base class clears the rows without passing through updateOrderRow, so their instruments
    // are dropped here all at once.
    m_pFeed->dropAll();
    CTradeListPage::clearRows();
}

void CPendingOrderMt5Page::slotSubScribeData(data::IMessagePtr priceData)
{
    if (model() == nullptr || table() == nullptr) {
        return;
    }
    if (const auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(priceData)) {
        // Another grade than the user's right gives (delayed against real time) is not this page's.
        if (!mt5_rows::pricesRows(services().dataCenter.get(), snapshot)) {
            return;
        }
        // Hands repriceRows the symbol of each row to match with the quote; a row without a record
        // gives null.
        mt5_rows::repriceRows<CPendingOrderMt5Data>(*model(), snapshot, [](const CPendingOrderMt5Data& row) {
            return row.order() ? &row.order()->symbol() : nullptr;
        });
    }
    table()->refreshTable();
    table()->repaintRows();
}

bool CPendingOrderMt5Page::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == 193) {
        // Other button ids end here and do not reach the base class.
        if (l != static_cast<std::uint32_t>(kModify) && l != static_cast<std::uint32_t>(kDelete)) {
            return true;
        }
        // The row is the one whose button was pressed, whatever row is current by now.
        const auto row =
            model() != nullptr ? std::dynamic_pointer_cast<CPendingOrderMt5Data>(model()->findRow(text)) : nullptr;
        if (!row) {
            return true;
        }
        selectRowByData(text);
        // In the account overview 5000011 must go out before the action message.
        if (hostKind() == kHostOverview) {
            deliverMsg(5000011, 0, 2, QString(), nullptr);
        }
        const bool modify = l == static_cast<std::uint32_t>(kModify);
        // Modify leaves as 5000020 with w 21, delete as 5000021 with w 22. The cast to the
        // interface comes before the pointer turns into void*, so the receiver can cast back to
        // exactly that type. The local shared pointer keeps the row alive during the call even if
        // a push removes it meanwhile, but a receiver must not keep the raw pointer afterwards.
        deliverMsg(modify ? 5000020 : 5000021, l, 0, QStringLiteral("FOREX"),
                   static_cast<uicore::IBaseHpfTableData*>(row.get()));
        return true;
    }
    if (code == 39) {
        // Passed on with w set to 20 and l to 0; only the text of the incoming message is kept.
        deliverMsg(39, 20, 0, text, nullptr);
        return true;
    }
    return CTradeListPage::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
