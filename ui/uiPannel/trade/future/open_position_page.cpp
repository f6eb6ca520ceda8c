/*
 * Shows the open futures positions and keeps their floating profit current as quotes arrive.
 * Position records enter through UpdateData, which adds, replaces or removes a row and starts or
 * ends the quote subscriptions of its contract. Quotes come from the user data store through a
 * relay into slotSubScribeData, which finds the row by contract code, recalculates a clone and
 * puts it into the model. The proxy is asked separately to deliver those quotes, and m_subscribed
 * records which contracts it was asked for, so that each is released again. Both the row keys and
 * that record use the contract code.
 */
#include "ui/uiPannel/trade/future/open_position_page.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/currency_name.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "calc_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/account_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "trade_msg_def.pb.h"
#include "ui/uiPannel/trade/future/future_row_support.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;
namespace tg = norva::trade_gateway;

// Message that reports the number of rows; sendCount and clearRows put the count in the l
// argument.
constexpr int kCountMsg = 5000028;
constexpr int kCategoryFuture = 2;
constexpr int kCategoryOption = 4;
// hkdRate() uses these two to fall back from CNH to CNY.
constexpr int kCurrencyCny = 1;
constexpr int kCurrencyCnh = 10;

// The position of an entry is the column number used in text(), intValue(), doubleValue(),
// textColor() and the page's setupUi(), so a moved entry needs changes in each of them.
const COpenPositionModel::Column kColumns[] = {
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionModel", "合约名称"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionModel", "合约代码"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionModel", "买卖方向"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionModel", "持仓数量"), QMetaType::Int},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionModel", "最新价"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionModel", "成本价"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionModel", "浮动比例"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionModel", "浮动盈亏"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionModel", "浮动盈亏(HKD)"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionModel", "币种"), QMetaType::QString},
};

// Only a value above zero gets a plus sign. The test looks at the unrounded value, so a tiny gain
// that rounds to zero still has its plus.
QString signedText(double value, int decimals, uicore::NumberFormatFlags flags)
{
    const QString text = uicore::formatNumber(value, decimals, flags);
    return value > 0 ? QStringLiteral("+") + text : text;
}

// The (type id, store key) of the contract's basic information, intraday snapshot and order book.
std::vector<std::pair<int, std::string>> quoteKeys(const COpenPositionData::InstrumentPtr& instrument)
{
    // The keys are built by filling otherwise empty messages with just the fields that identify
    // the contract and passing them to the shared key helpers. The instrument must not be null.
    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    basic->mutable_common_info()->set_exchange(instrument->base().exchange());
    basic->mutable_common_info()->set_instr_code(instrument->base().instr_code());
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    *snapshot->mutable_common_info() = basic->common_info();
    // The session has to be set before the key is made, so that the key is requested for the
    // intraday snapshot.
    snapshot->set_session_type(pbq::INTRADAY);
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    *book->mutable_common_info() = basic->common_info();
    // The order matters: pushStoredQuotes reads entry 0 as basic information and entry 1 as the
    // snapshot.
    return {{datacenter::recordTypeId<pbq::QuoteBasicInfo>(), tradehelper::GetBasicInfoKey(basic)},
            {datacenter::recordTypeId<pbq::QuoteSnapshot>(), tradehelper::MakeSnapshotKey(snapshot)},
            {datacenter::recordTypeId<pbq::QuoteOrderBookData>(), tradehelper::GetOrderBookKey(book)}};
}

// Turns a precision field into its divisor: 3 gives 1000.
double powerOfTen(std::uint32_t exponent)
{
    return std::pow(10.0, static_cast<double>(exponent));
}

}  // namespace

COpenPositionData::COpenPositionData(std::shared_ptr<tg::PositionInfo> position, InstrumentPtr instrument,
                                     std::shared_ptr<datacenter::CAccountData> account)
    : m_pPositionInfo(std::move(position)), m_pInstrument(std::move(instrument)), m_pAccount(std::move(account))
{
}

// Decides whether the price-based cells show figures or "--", and whether basic information or an
// order book may still supply a first price.
bool COpenPositionData::lastValid() const
{
    return tradehelper::isValidPrice(m_dLast);
}

// The stored multiplier is an integer with its own precision: 500 with precision 1 is 50. Futures
// and options keep it in different sub-messages. Another category, or no instrument, gives 0,
// which makes the profit 0 too.
double COpenPositionData::multiplier() const
{
    if (!m_pInstrument) {
        return 0.0;
    }
    const int category = m_pInstrument->proc().category_type();
    if (category == kCategoryFuture) {
        const auto& future = m_pInstrument->future();
        return static_cast<double>(future.contract_multiplier()) /
               powerOfTen(static_cast<std::uint32_t>(future.contract_multiplier_precision()));
    }
    if (category == kCategoryOption) {
        const auto& option = m_pInstrument->opt();
        return static_cast<double>(option.contract_multiplier()) /
               powerOfTen(static_cast<std::uint32_t>(option.contract_multiplier_precision()));
    }
    return 0.0;
}

// Reads the rate from the account's balance record in the contract's trade currency. A stored rate
// of 78000 with precision 4 gives 7.8. With no account or instrument the rate is 1; with no
// balance for the currency it is 0, so the HKD profit becomes 0.
double COpenPositionData::hkdRate() const
{
    if (!m_pAccount || !m_pInstrument) {
        return 1.0;
    }
    const int type = datacenter::recordTypeId<tg::FutureBalance>();
    // Balances are stored under a currency name, which the helper derives from a balance message;
    // the probe exists only to carry the currency into it.
    const auto rateOf = [&](int currency) -> std::shared_ptr<tg::FutureBalance> {
        tg::FutureBalance probe;
        probe.set_currency(static_cast<norva::trade::common::CurrencyType>(currency));
        return m_pAccount->getDataAs<tg::FutureBalance>(type, tradehelper::GetCurrencyName(probe));
    };
    const int currency = m_pInstrument->base().trade_currency();
    auto balance = rateOf(currency);
    // An account may have no CNH balance but one in CNY: currency 10 is then looked up again as
    // currency 1. Other currencies get no second try.
    if (!balance && currency == kCurrencyCnh) {
        balance = rateOf(kCurrencyCny);
    }
    if (!balance) {
        return 0.0;
    }
    return static_cast<double>(balance->exchange_rate()) / powerOfTen(balance->precision());
}

// The place where the profit figures are computed. With 2 lots, direct 1, an average of 20000, a
// price of 20100 and a multiplier of 50, the difference is 100, the profit 2 * 100 * 50 = 10000
// and the ratio 100 / 20000 = 0.005.
void COpenPositionData::calcData(double price)
{
    // An invalid price changes nothing, so a bad quote doesn't wipe the last good price and
    // profit.
    if (!tradehelper::isValidPrice(price)) {
        return;
    }
    // The price is kept even if the instrument or position is missing; the profit figures then
    // stay as they were.
    m_dLast = price;
    if (!m_pInstrument || !m_pPositionInfo) {
        return;
    }
    const tg::PositionInfo& position = *m_pPositionInfo;
    const double average = static_cast<double>(position.average()) / powerOfTen(position.precision());
    double diff = 0.0;
    // For direct 1 a rising price is a gain, for direct 2 a falling one. Another value leaves the
    // difference, and so the profit, at 0.
    if (position.direct() == 1) {
        diff = price - average;
    } else if (position.direct() == 2) {
        diff = average - price;
    }
    const double mult = multiplier();
    NLOG_DEBUG << " contract_multiplier= " << position.position() << " " << mult;
    m_dProfit = static_cast<double>(position.position()) * diff * mult;
    // The rate is looked up at each calculation, so a changed exchange rate shows in a row only
    // after its next price or position update.
    m_dProfitHkd = hkdRate() * m_dProfit;
    // A zero average would make this a division by zero; the ratio is 0 instead.
    m_dProfitRatio = average != 0.0 ? diff / average : 0.0;
}

// Basic information supplies a price only while the row has no valid one, so it can't overwrite a
// price from a snapshot. The previous close is taken over in either case.
void COpenPositionData::recalcData(const std::shared_ptr<pbq::QuoteBasicInfo>& basic)
{
    if (!basic) {
        return;
    }
    const auto local = tradehelper::toLocalQuoteSnapshot(basic, m_nQuoteKind);
    if (local && !lastValid()) {
        m_dLast = local->last();
        // The price just assigned may itself be invalid; then nothing is calculated and the row
        // goes on showing "--".
        if (lastValid()) {
            calcData(m_dLast);
        }
    }
    NLOG_DEBUG << basic->common_info().instr_code() << " "
               << " m_dLast= " << m_dLast;
    if (const auto info = tradehelper::toLocalQuoteBasicInfo(basic, m_nQuoteKind)) {
        m_dPreClose = info->pre_close();
    }
}

// Takes the side figures first and the price second. A snapshot without a valid last price still
// updates settlement, change and close, but leaves the last price and the profit as they are.
void COpenPositionData::recalcData(const std::shared_ptr<pbq::QuoteSnapshot>& snapshot)
{
    if (!snapshot) {
        return;
    }
    if (const auto figures = tradehelper::toLocalFutureSnapshot(snapshot, m_nQuoteKind)) {
        // A snapshot without a futures part resets the settlement price to 0 and doesn't keep the
        // former one.
        m_dSettlement = figures->has_future() ? figures->future().settlement_price() : 0.0;
        m_dRiseFall = figures->rise_fall();
        m_dClose = figures->close();
    }
    const auto local = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, m_nQuoteKind);
    NLOG_DEBUG << snapshot->common_info().instr_code() << " m_dLast= " << m_dLast << " " << m_dSettlement;
    if (local && tradehelper::isValidPrice(local->last())) {
        calcData(local->last());
    }
}

// Stores the best bid and ask, 0 for an empty side. The book moves the row's price only while
// there is no valid one; once it has supplied a price, later books leave it alone and only a
// snapshot replaces it.
void COpenPositionData::applyOrderBook(const std::shared_ptr<pbq::QuoteOrderBookData>& book)
{
    const auto local = book ? tradehelper::toLocalOrderBook(book, static_cast<unsigned int>(m_nQuoteKind)) : nullptr;
    if (!local) {
        return;
    }
    m_dAsk1 = local->asks_data_size() > 0 ? local->asks_data(0).price() : 0.0;
    m_dBid1 = local->bids_data_size() > 0 ? local->bids_data(0).price() : 0.0;
    if (lastValid()) {
        return;
    }
    double price = m_pPositionInfo && m_pPositionInfo->direct() == 1 ? m_dAsk1 : m_dBid1;
    // With no usable price in the book, the close kept from an earlier snapshot is tried; if that
    // is invalid too, calcData ignores it.
    if (!tradehelper::isValidPrice(price)) {
        price = m_dClose;
    }
    calcData(price);
}

// Carries the quote-derived state to a new row object, but not the position, instrument or
// account. A new figure field must be added here, or it is lost whenever a quote clones the row.
void COpenPositionData::copyFigures(const COpenPositionData& other)
{
    m_dLast = other.m_dLast;
    m_dProfitRatio = other.m_dProfitRatio;
    m_dProfit = other.m_dProfit;
    m_dProfitHkd = other.m_dProfitHkd;
    m_dBid1 = other.m_dBid1;
    m_dAsk1 = other.m_dAsk1;
    m_dClose = other.m_dClose;
    m_dSettlement = other.m_dSettlement;
    m_dPreClose = other.m_dPreClose;
    m_dRiseFall = other.m_dRiseFall;
    m_nQuoteKind = other.m_nQuoteKind;
}

// The copy shares the position, instrument and account by pointer and has its own figures, so
// changing those doesn't touch the row in the model.
std::shared_ptr<COpenPositionData> COpenPositionData::clone() const
{
    auto copy = std::make_shared<COpenPositionData>(m_pPositionInfo, m_pInstrument, m_pAccount);
    copy->copyFigures(*this);
    copy->setUpColorMode(upColorMode());
    return copy;
}

// The contract code alone is the key. Quotes carry the same code, which is how changeRow finds the
// row.
QString COpenPositionData::key() const
{
    return m_pPositionInfo ? QString::fromStdString(m_pPositionInfo->instr_code()) : QString();
}

QString COpenPositionData::text(int column) const
{
    if (!m_pPositionInfo) {
        return QStringLiteral("--");
    }
    const tg::PositionInfo& position = *m_pPositionInfo;
    const int decimals = future_rows::displayDecimals(m_pInstrument);
    // Columns 4, 6, 7 and 8 depend on a price and show "--" until a valid one arrives; the average
    // cost comes from the position and needs none.
    const bool valid = lastValid();
    const QString none = QStringLiteral("--");
    switch (column) {
    case 0:
        return future_rows::simpleName(m_pInstrument);
    case 1:
        return future_rows::contractCode(m_pInstrument, position.instr_code());
    case 2:
        return future_rows::sideText(position.direct());
    case 3:
        return QString::number(position.position());
    case 4:
        return valid ? uicore::formatNumber(m_dLast, decimals) : none;
    case 5:
        // One decimal more than the price, since an average cost can fall between two quoted
        // prices.
        return uicore::formatNumber(static_cast<double>(position.average()) / powerOfTen(position.precision()),
                                    decimals + 1);
    case 6:
        return valid ? signedText(m_dProfitRatio, 2, uicore::FormatPercent) : none;
    case 7:
        return valid ? signedText(m_dProfit, 2, uicore::FormatThousands) : none;
    case 8:
        return valid ? signedText(m_dProfitHkd, 2, uicore::FormatThousands) : none;
    case 9:
        return future_rows::currencyText(position, position.currency(), m_pInstrument);
    default:
        return none;
    }
}

QString COpenPositionData::dataText(int column) const
{
    return text(column);
}

// Column 3 is the only integer column; INT_MAX marks the others and a missing position.
int COpenPositionData::intValue(int column) const
{
    return column == 3 && m_pPositionInfo ? m_pPositionInfo->position() : INT_MAX;
}

// Returns the plain numbers behind the formatted cells, without testing for a valid price as
// text() does.
double COpenPositionData::doubleValue(int column) const
{
    if (!m_pPositionInfo) {
        return DBL_MAX;
    }
    switch (column) {
    case 4:
        return m_dLast;
    case 5:
        return static_cast<double>(m_pPositionInfo->average()) / powerOfTen(m_pPositionInfo->precision());
    case 6:
        return m_dProfitRatio;
    case 7:
        return m_dProfit;
    case 8:
        return m_dProfitHkd;
    default:
        return DBL_MAX;
    }
}

const QColor& COpenPositionData::textColor(int column) const
{
    if (!m_pPositionInfo) {
        return noChangeColor();
    }
    // Without a valid price the price-based columns stay neutral, in step with the "--" that
    // text() shows.
    const bool valid = lastValid();
    switch (column) {
    case 2:
        return sideColor(m_pPositionInfo->direct() == 1);
    case 4:
        // The last price is coloured by the day's change from the snapshot, and not by the profit
        // of the position.
        return valid ? getRiseFallColor(m_dRiseFall, 0.0) : noChangeColor();
    case 6:
        return valid ? getRiseFallColor(m_dProfitRatio, 0.0) : noChangeColor();
    case 7:
        return valid ? getRiseFallColor(m_dProfit, 0.0) : noChangeColor();
    case 8:
        return valid ? getRiseFallColor(m_dProfitHkd, 0.0) : noChangeColor();
    default:
        return noChangeColor();
    }
}

COpenPositionModel::COpenPositionModel()
    : CTradeColumnsModel("norva::pylon::ui::COpenPositionModel",
                         std::vector<Column>(std::begin(kColumns), std::end(kColumns)))
{
}

CPostionPage::CPostionPage(int pageId, CTradeLoginServices services, std::shared_ptr<proxy::CProxyQuoteClient> proxy,
                           QWidget* parent)
    : CTradeListPage(ETradePageKind::Futures, QStringLiteral("CPostionPage::slotPostionSub"), std::move(services),
                     parent),
      m_pProxy(std::move(proxy))
{
    Q_UNUSED(pageId);
    setObjectName(QStringLiteral("CPostionPage"));
    // A caller may pass in its own proxy client; the shared one is used only if none was given.
    if (!m_pProxy) {
        m_pProxy = bussiness::CBussinessCenter::getInstance()->getProxyQuoteClient();
    }
    m_pQuoteRelay = datacenter::CGuiRecordRelay::create();
    // A record from the store goes from the relay to the page's own signal and from there to the
    // slot.
    connect(m_pQuoteRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this, &CPostionPage::sigSubScribeData);
    connect(this, &CPostionPage::sigSubScribeData, this, &CPostionPage::slotSubScribeData);
    if (m_pProxy) {
        m_nSubscriberId = m_pProxy->RegisterSubscriber("CPostionPage", false);
    }
}

CPostionPage::~CPostionPage()
{
    // A closed panel leaves the proxy counting none of its contracts.
    for (const auto& instrument : m_subscribed) {
        // Calls sendProxy directly because unsubscribeQuotes removes entries from m_subscribed,
        // which this loop is walking through.
        sendProxy(instrument, false);
    }
    m_subscribed.clear();
    // The store handles go before the relay they were created with.
    m_quoteHandles.clear();
    m_pQuoteRelay.reset();
}

void CPostionPage::setupUi()
{
    const std::uint32_t clearOptions = 0x8;
    CBaseTradeTable* table = installTable(std::make_unique<COpenPositionModel>(), clearOptions);
    // Adds one option to those the table already has; setting the bit alone would drop the others.
    table->setTableOptions(uicore::TableOptions(table->tableOptions().value() | 0x2000000));
    table->setColumnLocked(0, true);
    table->setColumnLocked(1, true);
    table->keepInView({2, 3, 7});
}

int CPostionPage::recordType() const
{
    return datacenter::recordTypeId<tg::PositionInfo>();
}

// Four cases follow from whether the row exists and whether the quantity is above 0: update,
// remove, add, or ignore a position that is already closed and has no row.
void CPostionPage::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    const auto position = std::dynamic_pointer_cast<tg::PositionInfo>(record);
    if (!position || !isKindLoggedIn() || model() == nullptr) {
        return;
    }
    const auto& center = services().dataCenter;
    auto row = std::make_shared<COpenPositionData>(
        position, future_rows::findInstrument(center.get(), *position, position->exchange(), position->instr_code()),
        currentKindAccount());
    const auto existing = std::dynamic_pointer_cast<COpenPositionData>(model()->findRow(row->key()));
    if (existing && position->position() > 0) {
        // The new row starts without quotes, so it inherits the old figures and is then
        // recalculated with its new quantity and average. Going from 2 to 3 lots at a difference
        // of 100 and a multiplier of 50 moves the profit from 10000 to 15000.
        row->copyFigures(*existing);
        row->calcData(existing->m_dLast);
        model()->updateRow(row);
    } else if (existing) {
        // A quantity of 0 or less closes the position: its quotes are released before the row is
        // removed.
        if (row->instrument()) {
            unsubscribeQuotes(row->instrument());
        }
        model()->removeRowByKey(row->key());
    } else if (position->position() > 0) {
        // The row must be in the model before stored quotes are pushed, because changeRow looks it
        // up there and drops quotes for codes it can't find.
        model()->addRow(row);
        if (row->instrument()) {
            // Stored quotes fill the row at once, so it need not wait for the next market change.
            pushStoredQuotes(row->instrument());
            subscribeQuotes(row->instrument());
        }
    }
    if (repaint) {
        repaintRows();
    }
}

void CPostionPage::repaintRows()
{
    if (table() == nullptr) {
        return;
    }
    table()->refreshTable();
    // Column 1 is the contract code; each full repaint puts the sort indicator back on it.
    table()->setSortIndicator(1, 0);
    table()->repaintRows();
    // Sent with each full repaint, so listeners learn of added and removed rows without a separate
    // call.
    sendCount();
}

void CPostionPage::clearRows()
{
    // The rows go, and with them what they held at the proxy and in the store.
    const auto held = m_subscribed.values();
    for (const auto& instrument : held) {
        unsubscribeQuotes(instrument);
    }
    CTradeListPage::clearRows();
    // Reports a count of 0 explicitly, as this path doesn't go through repaintRows.
    deliverMsg(kCountMsg, 0, 0, QString(), nullptr);
}

void CPostionPage::sendCount()
{
    deliverMsg(kCountMsg, 0, static_cast<std::uint32_t>(table() ? table()->rowCount() : 0), QString(), nullptr);
}

void CPostionPage::sendProxy(const COpenPositionData::InstrumentPtr& instrument, bool subscribe)
{
    if (!m_pProxy || !instrument) {
        return;
    }
    // If there is still no subscriber id, registration is tried again before the first request
    // goes out.
    if (m_nSubscriberId == -1) {
        m_nSubscriberId = m_pProxy->RegisterSubscriber("CPostionPage", false);
    }
    // The request gets its own copy of the instrument, so it doesn't share the object held by the
    // row. All three quote types refer to that one copy.
    const auto copy = std::make_shared<norva::common::InstrumentInfo>(*instrument);
    proxy::CProxyQuoteClient::InstrumentList request;
    request[pbq::SUB_BASIC] = {copy};
    request[pbq::SUB_SNAPSHOT] = {copy};
    request[pbq::SUB_ORDER_BOOK] = {copy};
    // The same three types are used for both directions; the subscribe flag alone decides whether
    // they are requested or released. Errors are only logged.
    m_pProxy->Subscribe(m_nSubscriberId, request, pbq::SUB_WITH_MSG_DATA,
                        [](std::shared_ptr<google::protobuf::Message> error, proxy::CProxyQuoteClient::InstrumentList,
                           const bool&) {
                            if (error) {
                                NLOG_DEBUG << "CPostionPage subscribe " << error->ShortDebugString();
                            }
                        },
                        subscribe, pbq::INTRADAY);
}

// Sets up both halves: handles on the user data store for the three keys, then the request to the
// proxy. Without user data neither happens, and the contract isn't recorded as subscribed.
void CPostionPage::subscribeQuotes(const COpenPositionData::InstrumentPtr& instrument)
{
    const auto& center = services().dataCenter;
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    if (!user) {
        return;
    }
    for (const auto& [type, key] : quoteKeys(instrument)) {
        // Handles are kept by type and key, so subscribing the same contract again replaces its
        // handles and doesn't add more.
        m_quoteHandles[type][key] = datacenter::CGuiRecordRelay::subscribeLatest(m_pQuoteRelay, user, type, key);
    }
    sendProxy(instrument, true);
    m_subscribed.insert(QString::fromStdString(instrument->base().instr_code()), instrument);
}

// Taken by value so that the instrument stays alive even if the caller's pointer came from the
// m_subscribed entry removed below.
void CPostionPage::unsubscribeQuotes(COpenPositionData::InstrumentPtr instrument)
{
    const auto& center = services().dataCenter;
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    if (!user) {
        return;
    }
    for (const auto& [type, key] : quoteKeys(instrument)) {
        m_quoteHandles[type].erase(key);
    }
    // The proxy is told only if the contract was on record, so a second call for the same contract
    // sends no second release.
    if (m_subscribed.remove(QString::fromStdString(instrument->base().instr_code())) > 0) {
        sendProxy(instrument, false);
    }
}

void CPostionPage::pushStoredQuotes(const COpenPositionData::InstrumentPtr& instrument)
{
    const auto& center = services().dataCenter;
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    if (!user) {
        return;
    }
    const auto keys = quoteKeys(instrument);
    // Basic information goes first and may give a provisional price, which a valid snapshot then
    // replaces. The order book isn't pushed. A missing record is harmless, as the slot's casts
    // then match nothing.
    slotSubScribeData(user->getData(keys[0].first, keys[0].second));
    slotSubScribeData(user->getData(keys[1].first, keys[1].second));
}

// Applies a change to a clone and hands that to the model, so the row the model holds isn't
// altered in place. Returns false if no row has the code, for instance when a quote arrives after
// its position was closed.
template <class Apply>
bool CPostionPage::changeRow(const std::string& code, Apply&& apply)
{
    const auto found = std::dynamic_pointer_cast<COpenPositionData>(model()->findRow(QString::fromStdString(code)));
    if (!found) {
        return false;
    }
    auto row = found->clone();
    apply(*row);
    model()->updateRow(row);
    return true;
}

// Receives live records through the signal and stored ones by direct call from pushStoredQuotes.
// The record's type selects which calculation the row runs.
void CPostionPage::slotSubScribeData(data::IMessagePtr priceData)
{
    if (model() == nullptr || table() == nullptr) {
        return;
    }
    if (const auto basic = std::dynamic_pointer_cast<pbq::QuoteBasicInfo>(priceData)) {
        changeRow(basic->common_info().instr_code(), [&](COpenPositionData& row) { row.recalcData(basic); });
    } else if (const auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(priceData)) {
        // Another grade than the user's right gives (delayed against real time) is not this page's.
        if (!tradehelper::isSubQuoteTypeMatched(snapshot, false)) {
            // Leaving here also skips the repaint, since no row has changed.
            return;
        }
        changeRow(snapshot->common_info().instr_code(), [&](COpenPositionData& row) { row.recalcData(snapshot); });
    } else if (const auto book = std::dynamic_pointer_cast<pbq::QuoteOrderBookData>(priceData)) {
        changeRow(book->common_info().instr_code(), [&](COpenPositionData& row) { row.applyOrderBook(book); });
    }
    // Redraws the table directly and not through the page's repaintRows, so a quote neither resets
    // the sort indicator nor sends the row count.
    table()->refreshTable();
    table()->repaintRows();
}

}  // namespace norva::pylon::ui
