/*
 * Fills the two stock history tables, orders and deals, for a date range picked in the bar above
 * them. The bar calls query(), which empties the table and sends the request; the reply reaches
 * UpdateData(), which drops other accounts and markets and lets admits() decide on new rows. The
 * base class owns that path, while each page supplies its reply type, its columns, the time that
 * counts and the row object. Both reply types are first turned into one list of MultiOrderSubRsp,
 * so the shared path is the same for orders and deals.
 */
#include "ui/uiPannel/trade/stocks/his_stocks_page.h"

#include <QDateTime>

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "datacenter/account_data.h"
#include "datacenter/data_center_helpers.h"
#include "datacenter/i_data_center.h"

namespace norva::pylon::ui {

namespace ag = norva::ayers_gateway;

namespace {

using Orders = std::vector<std::shared_ptr<ag::MultiOrderSubRsp>>;

// Copies each entry into its own shared object, so that a row can keep its order after the reply
// is released. New entries are appended to what orders already holds. A null record or one of
// another type returns false and leaves both outputs as they were.
template <class Reply>
bool ordersOf(const data::IMessagePtr& record, std::string& account, Orders& orders)
{
    const auto reply = std::dynamic_pointer_cast<Reply>(record);
    if (!reply) {
        return false;
    }
    account = reply->client_acc_code();
    for (const auto& entry : reply->orders()) {
        orders.push_back(std::make_shared<ag::MultiOrderSubRsp>(entry));
    }
    return true;
}

}  // namespace

CStockHisPage::CStockHisPage(QString slowLogName, Ids ids, bool trades, CTradeLoginServices services, QWidget* parent)
    : CStockListPage(std::move(slowLogName), std::move(services), parent), m_ids(ids), m_bTrades(trades)
{
}

CStockHisPage::~CStockHisPage() = default;

void CStockHisPage::setupUi()
{
    CHisQueryBar::Options options;
    options.ids = m_ids;
    options.names = {QStringLiteral("stock_history_query_bar"), QStringLiteral("stock_history_start"),
                     QStringLiteral("stock_history_end"), QStringLiteral("stock_history_query")};
    options.typedDates = typedDates();
    // Looks the data center up at each call rather than once here, so a login or logout after
    // setup counts. Without a data center the answer is false.
    const auto unlocked = [this] {
        const auto& center = services().dataCenter;
        return center && center->hasLoggedInStockAccount();
    };
    // The bar goes in before setupTable() because inRange() reads its date edits, and the table
    // belongs below it.
    installQueryBar(options, {unlocked, [this](const QDate& start, const QDate& end) { query(start, end); }}, this,
                    contentList());
    setupTable();
}

// Gives at most one record: the reply kept under the trade account number of this store's account.
// Without account info there is no key to look under, so the result is empty.
std::vector<data::IMessagePtr> CStockHisPage::storedRecords(datacenter::CAccountData& store)
{
    const auto info = store.getAccountInfo();
    if (!info) {
        return {};
    }
    data::IMessagePtr reply = store.getData(recordType(), info->tradeaccountnumber());
    if (!reply) {
        return {};
    }
    return {reply};
}

// Both ends of the range count, but today is cut out even when the end date is today. With today
// the 10th and a range from the 4th to the 10th, an order of the 4th or the 9th passes and one of
// the 10th does not. The range is read from the edits at the time of the call, not from the query
// that was sent.
bool CStockHisPage::inRange(const std::string& time) const
{
    // The text has to match the whole pattern; a date without a time gives an invalid date and the
    // order is refused.
    const QDate date = QDateTime::fromString(QString::fromStdString(time), QStringLiteral("yyyy-MM-dd hh:mm:ss")).date();
    if (!date.isValid() || startEdit() == nullptr) {
        return false;
    }
    return date != datacenter::dataCenterToday() && date >= startEdit()->date() && date <= endEdit()->date();
}

// With tab 0 no market is selected and either market's page may prompt. With 1 or 2 only the page
// of that market does, so one empty answer doesn't bring up a prompt on both.
bool CStockHisPage::promptsHere() const
{
    switch (m_nActiveMarketTab) {
    case 0:
        return true;
    case 1:
        return tradehelper::isSehk(market());
    case 2:
        return tradehelper::isUsExchange(market());
    default:
        return false;
    }
}

// Adds and refreshes rows but removes none; it relies on query() having emptied the table when the
// range changed.
void CStockHisPage::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    std::string account;
    Orders orders;
    if (!replyOrders(record, account, orders) || model() == nullptr || !isKindLoggedIn()) {
        return;
    }
    // The subscription takes every key of the type: only the current account's answer is ours.
    if (account != currentKindAccountNumber()) {
        NLOG_INFO << "stock history of " << account << " is not the current stock account's";
        return;
    }
    for (const auto& order : orders) {
        if (!inMarket(static_cast<int>(order->exchange_code()))) {
            continue;
        }
        // An order already listed is refreshed without asking admits() again; the date and state
        // rules only hold back new rows.
        const bool shown = model()->findRow(QString::fromStdString(order->order_no())) != nullptr;
        if (shown || admits(*order)) {
            upsertRow(makeRow(order), false);
        }
    }
    // Returning here also skips the prompt, so records applied with repaint off never open a
    // message.
    if (!repaint) {
        return;
    }
    repaintRows();
    if (isVisible() && model()->rowCount() == 0 && promptsHere()) {
        CHisQueryBar::tellNoData(this);
    }
}

void CStockHisPage::query(const QDate& start, const QDate& end)
{
    // Cleared before the request goes out, because UpdateData() would leave rows of the former
    // range standing among the new ones.
    clearRows();
    if (services().zhongTai) {
        services().zhongTai->DoStockHisDealOrderReq(start, end, m_bTrades);
    }
}

bool CStockHisPage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // The bar gets the message first, and one it takes does not reach the base class.
    if (takeQueryMsg(code, w)) {
        return true;
    }
    return CStockListPage::handleMsg(code, w, l, text, data);
}

void CStockHisPage::retranslateUi()
{
    CStockListPage::retranslateUi();
    retranslateQueryBar();
}

// ---- history orders ----

QString CHisOrderStocksData::text(int column) const
{
    if (!m_pOrder) {
        return QStringLiteral("--");
    }
    const ag::MultiOrderSubRsp& order = *m_pOrder;
    switch (column) {
    case 0:
        // Both fallback names are passed empty, so the instrument is the only source given for the
        // name.
        return stock_rows::simpleName(m_pInstrument, std::string(), std::string());
    case 1:
        return code(true);
    case 2:
        return QString::fromStdString(order.create_time());
    // Only a good-till-date order shows an expiry. The first ten characters are the date part of a
    // "yyyy-MM-dd hh:mm:ss" text; a shorter or empty text is shown as it is.
    case 12:
        return order.order_validity() == ag::GTD ? QString::fromStdString(order.order_expiry_date().substr(0, 10))
                                                 : QStringLiteral("--");
    default:
        return orderText(column);
    }
}

// The order of the titles is a contract: text(), sortColumn() and setupTable() address these
// columns by index. A column put in the middle shifts the numbers in all three.
CHisOrderStocksModel::CHisOrderStocksModel()
    : CTradeColumnsModel("norva::pylon::ui::CHisOrderStocksModel",
                         {{QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "证券名称"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "证券代码"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "委托时间"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "委托状态"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "委托方向"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "委托价格"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "委托数量"), 2},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "成交均价"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "成交数量"), 2},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "委托编号"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "盘前交易"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "有效期类型"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "有效期"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "订单类型"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "更新时间"), 10}})
{
}

CHisOrderStocksPage::CHisOrderStocksPage(CTradeLoginServices services, QWidget* parent)
    : CStockHisPage(QStringLiteral("CHisOrderStocksPage::slotHisOrderSub"), {113, 114, 115}, false,
                    std::move(services), parent)
{
    setObjectName(QStringLiteral("CHisOrderStocksPage"));
}

int CHisOrderStocksPage::recordType() const
{
    return datacenter::recordTypeId<ag::MultiOrderRsp>();
}

void CHisOrderStocksPage::setupTable()
{
    CBaseTradeTable* grid = installTable(std::make_unique<CHisOrderStocksModel>());
    grid->setColumnLocked(0, true);
    grid->setColumnLocked(1, true);
    // Columns 4 and 5 are the direction and the order price; the wider 2 and 14 hold the creation
    // and update times.
    grid->keepInView({4, 5});
    grid->setColumnWidth(2, 144);
    grid->setColumnWidth(14, 144);
}

bool CHisOrderStocksPage::replyOrders(const data::IMessagePtr& record, std::string& account, Orders& orders) const
{
    return ordersOf<ag::MultiOrderRsp>(record, account, orders);
}

// The creation time counts here, so an order placed before the range stays out even if it was
// updated within it.
bool CHisOrderStocksPage::admits(const ag::MultiOrderSubRsp& order) const
{
    return inRange(order.create_time());
}

uicore::HpfRowPtr CHisOrderStocksPage::makeRow(std::shared_ptr<ag::MultiOrderSubRsp> order) const
{
    // The instrument is looked up before the return statement moves the order away; after the move
    // the pointer would be empty.
    auto instrument = stock_rows::findInstrument(services().dataCenter.get(), static_cast<int>(order->exchange_code()),
                                                 order->product_code());
    return std::make_shared<CHisOrderStocksData>(std::move(order), std::move(instrument));
}

// ---- history deals ----

QString CHisDealStocksData::text(int column) const
{
    if (m_pOrder && column == 0) {
        return stock_rows::simpleName(m_pInstrument, std::string(), std::string());
    }
    return dealText(column, true, QStringLiteral("-"));
}

// Indexed by number from text(), sortColumn() and setupTable(), as in the order model, but with
// eight columns and the time in column 6.
CHisDealStocksModel::CHisDealStocksModel()
    : CTradeColumnsModel("norva::pylon::ui::CHisDealStocksModel",
                         {{QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealStocksModel", "证券名称"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealStocksModel", "证券代码"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealStocksModel", "委托方向"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealStocksModel", "成交均价"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealStocksModel", "成交数量"), 2},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealStocksModel", "手续费"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealStocksModel", "成交时间"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealStocksModel", "订单类型"), 10}})
{
}

CHisDealStocksPage::CHisDealStocksPage(CTradeLoginServices services, QWidget* parent)
    : CStockHisPage(QStringLiteral("CHisDealStocksPage::slotHisDealSub"), {81, 82, 83}, true, std::move(services),
                    parent)
{
    setObjectName(QStringLiteral("CHisDealStocksPage"));
}

int CHisDealStocksPage::recordType() const
{
    return datacenter::recordTypeId<ag::MultiTradeRsp>();
}

void CHisDealStocksPage::setupTable()
{
    CBaseTradeTable* grid = installTable(std::make_unique<CHisDealStocksModel>());
    grid->setColumnLocked(0, true);
    grid->setColumnLocked(1, true);
    grid->keepInView({2, 3});
    grid->setColumnWidth(6, 144);
    grid->setColumnWidth(7, 133);
}

bool CHisDealStocksPage::replyOrders(const data::IMessagePtr& record, std::string& account, Orders& orders) const
{
    return ordersOf<ag::MultiTradeRsp>(record, account, orders);
}

// The last update counts, not the creation: an order placed on the 1st and last updated on the 5th
// belongs to the 5th. Orders without any execution are refused first.
bool CHisDealStocksPage::admits(const ag::MultiOrderSubRsp& order) const
{
    return stock_rows::hasExecuted(order.order_status(), order.exec_qty()) && inRange(order.updated_time());
}

uicore::HpfRowPtr CHisDealStocksPage::makeRow(std::shared_ptr<ag::MultiOrderSubRsp> order) const
{
    auto instrument = stock_rows::findInstrument(services().dataCenter.get(), static_cast<int>(order->exchange_code()),
                                                 order->product_code());
    return std::make_shared<CHisDealStocksData>(std::move(order), std::move(instrument));
}

}  // namespace norva::pylon::ui
