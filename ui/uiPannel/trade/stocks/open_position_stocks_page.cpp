/*
 * Shows the stock account's holdings, one row per product, and keeps price, profit and market
 * value moving with the quotes. A portfolio reply adds, replaces and removes rows; each new row
 * with an instrument subscribes to its quotes in the user's store and at the quote proxy. Store
 * callbacks go through the relay and a signal to slotSubScribeData(), which changes a clone of the
 * row and hands it to the model. m_subscribed, m_quoteHandles and m_nSessionType tie this
 * together: quote keys depend on the session, so subscriptions must be dropped before the session
 * changes. A column delegate draws the delayed-quote icon and its tooltip.
 */
#include "ui/uiPannel/trade/stocks/open_position_stocks_page.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QToolTip>

#include <cfloat>
#include <climits>
#include <cmath>

#include "ayers_data.pb.h"
#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/services/i_trade_status_client.h"
#include "calc_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/account_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/trade/stocks/stock_row_support.h"

namespace norva::pylon::ui {

namespace {

namespace ag = norva::ayers_gateway;
namespace pbq = norva::quote;

// Number of the message that carries the table's row count in its l argument, sent by sendCount()
// and clearRows().
constexpr int kCountMsg = 5000028;
constexpr int kDiaExchange = 35;
const char* const kSubscriberName = "CPostionStocksPage";

// Puts a plus before gains; a negative value brings its own sign and zero gets none. The sign
// follows the unrounded value, so 0.004 at two decimals still gets a plus.
QString signedText(double value, int decimals, uicore::NumberFormatFlags flags)
{
    const QString text = uicore::formatNumber(value, decimals, flags);
    return value > 0 ? QStringLiteral("+") + text : text;
}

// A holding's cost and last read as its price on every other screen (a cost averaged over fills
// is no longer a price of the step and would read six decimals).
int priceDecimals(const ag::PortfolioProductRsp& position, double price)
{
    constexpr int kStocks = 1;
    constexpr int kPrecision = 3;
    return tradehelper::tradedPriceDecimals(static_cast<int>(position.exchange_code()), kStocks, kPrecision, price);
}

// Makes an otherwise blank record holding only exchange and code, for the key functions to work
// on; it carries no quote. The instrument must not be null.
template <class T>
std::shared_ptr<T> keyRecord(const COpenPositionStocksData::InstrumentPtr& instrument)
{
    auto record = std::make_shared<T>();
    record->mutable_common_info()->set_exchange(instrument->base().exchange());
    record->mutable_common_info()->set_instr_code(instrument->base().instr_code());
    return record;
}

}  // namespace

COpenPositionStocksData::COpenPositionStocksData(std::shared_ptr<ag::PortfolioProductRsp> position,
                                                 InstrumentPtr instrument)
    : m_pPositionInfo(std::move(position)), m_pInstrument(std::move(instrument))
{
}

bool COpenPositionStocksData::lastValid() const
{
    return tradehelper::isValidPrice(m_dLast);
}

// Works the figures out afresh from the price, never by adding to the former ones. With 200 shares
// at a cost of 50, a price of 55 gives a profit of 1000 and a ratio of 0.1. An invalid price
// changes nothing, so the last good figures stay.
void COpenPositionStocksData::calcData(double price)
{
    if (!tradehelper::isValidPrice(price)) {
        return;
    }
    // Stored before the position is checked, so a row without a position still keeps its last
    // price.
    m_dLast = price;
    if (!m_pPositionInfo) {
        return;
    }
    const double cost = m_pPositionInfo->avg_cost();
    m_dProfit = (price - cost) * static_cast<double>(m_pPositionInfo->qty());
    // A cost of zero would divide by zero. The ratio then keeps its former value, and text() hides
    // it because it asks for a positive cost.
    if (cost != 0.0) {
        m_dProfitRatio = (price - cost) / cost;
    }
}

// Takes over what came from quotes, but not the position, the instrument or the colour mode.
// updatePosition() uses it to carry the price from the old row to the one that replaces it.
void COpenPositionStocksData::copyFigures(const COpenPositionStocksData& other)
{
    m_dLast = other.m_dLast;
    m_dProfitRatio = other.m_dProfitRatio;
    m_dProfit = other.m_dProfit;
    m_dRiseFall = other.m_dRiseFall;
    m_nQuoteKind = other.m_nQuoteKind;
}

// The copy has its own figures but shares the position and the instrument with the original, so
// neither of those may be changed through it.
std::shared_ptr<COpenPositionStocksData> COpenPositionStocksData::clone() const
{
    auto copy = std::make_shared<COpenPositionStocksData>(m_pPositionInfo, m_pInstrument);
    copy->copyFigures(*this);
    copy->setUpColorMode(upColorMode());
    return copy;
}

// The product code alone, without the exchange. slotSubScribeData() finds rows by the instrument
// code of a quote, so both have to be the same text.
QString COpenPositionStocksData::key() const
{
    return m_pPositionInfo ? QString::fromLatin1(m_pPositionInfo->product_code().c_str()) : QString();
}

data::IMessagePtr COpenPositionStocksData::record() const
{
    return m_pPositionInfo;
}

// Quantities and cost come from the position and show at once; columns 5 to 8 depend on the last
// price and show "--" until there is a valid one.
QString COpenPositionStocksData::text(int column) const
{
    const QString none = QStringLiteral("--");
    if (!m_pPositionInfo) {
        return none;
    }
    const ag::PortfolioProductRsp& position = *m_pPositionInfo;
    const bool valid = lastValid();
    switch (column) {
    case 0:
        return stock_rows::simpleName(m_pInstrument, position.product_name(), position.product_name_gb());
    case 1:
        return stock_rows::codeText(position, position.product_code(), static_cast<int>(position.exchange_code()),
                                    true);
    case 2:
        return QString::number(position.qty());
    case 3:
        return QString::number(position.avail_sell_qty());
    case 4:
        return uicore::formatNumber(position.avg_cost(), priceDecimals(position, position.avg_cost()));
    case 5:
        return valid && m_dLast > 0 ? uicore::formatNumber(m_dLast, priceDecimals(position, m_dLast)) : none;
    case 6:
        return valid ? signedText(m_dProfit, 2, uicore::FormatThousands) : none;
    case 7:
        return valid && position.avg_cost() > 0 ? signedText(m_dProfitRatio, 2, uicore::FormatPercent) : none;
    case 8:
        // Market value is quantity times last price: 200 shares at 55 give 11000, shown with two
        // decimals.
        return valid && m_dLast > 0
                   ? uicore::formatNumber(static_cast<double>(position.qty()) * m_dLast, 2, uicore::FormatThousands)
                   : none;
    default:
        return none;
    }
}

QString COpenPositionStocksData::dataText(int column) const
{
    return text(column);
}

// INT_MAX marks a column without a whole number, and also a row without a position.
int COpenPositionStocksData::intValue(int column) const
{
    if (!m_pPositionInfo) {
        return INT_MAX;
    }
    if (column == 2) {
        return m_pPositionInfo->qty();
    }
    return column == 3 ? m_pPositionInfo->avail_sell_qty() : INT_MAX;
}

// Gives the raw numbers even where text() shows "--", since the validity of the last price isn't
// checked here. DBL_MAX stands for a column or row without a value.
double COpenPositionStocksData::doubleValue(int column) const
{
    if (!m_pPositionInfo) {
        return DBL_MAX;
    }
    switch (column) {
    case 4:
        return m_pPositionInfo->avg_cost();
    case 5:
        return m_dLast;
    case 6:
        return m_dProfit;
    case 7:
        return m_dProfitRatio;
    case 8:
        return static_cast<double>(m_pPositionInfo->qty()) * m_dLast;
    default:
        return DBL_MAX;
    }
}

const QColor& COpenPositionStocksData::textColor(int column) const
{
    if (!m_pPositionInfo || !lastValid()) {
        return noChangeColor();
    }
    switch (column) {
    case 5:
        // The price is coloured by the day's rise or fall, not by the holding: a stock bought
        // dearer can have a rising price beside a losing profit.
        return getRiseFallColor(m_dRiseFall, 0.0);
    case 6:
        return getRiseFallColor(m_dProfit, 0.0);
    case 7:
        return getRiseFallColor(m_dProfitRatio, 0.0);
    default:
        return noChangeColor();
    }
}

// text(), intValue(), doubleValue() and textColor() rely on this order of columns. Those given a 2
// are the ones intValue() serves, those given a 6 are served by doubleValue(); keep them in step
// when a column changes.
COpenPositionStocksModel::COpenPositionStocksModel()
    : CTradeColumnsModel("norva::pylon::ui::COpenPositionStocksModel",
                         {{QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionStocksModel", "证券名称"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionStocksModel", "证券代码"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionStocksModel", "持仓数量"), 2},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionStocksModel", "持仓可用数量"), 2},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionStocksModel", "成本价"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionStocksModel", "最新价"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionStocksModel", "浮动盈亏"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionStocksModel", "盈亏比例"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionStocksModel", "最新市值"), 6}})
{
}

// --- the row mark ---------------------------------------------------------------------------------

namespace {
constexpr int kMarginLeft = 2;
constexpr int kMarginTop = 4;
}  // namespace

CBaseTablePosiontionRowDelegate::CBaseTablePosiontionRowDelegate(int column, uicore::CMsgDeliver* parent)
    : CBaseTableColumnWidgetDelegate(column, parent)
{
}

CBaseTablePosiontionRowDelegate::~CBaseTablePosiontionRowDelegate() = default;

QString CBaseTablePosiontionRowDelegate::tipText()
{
    return QCoreApplication::translate("norva::pylon::ui::CBaseTablePosiontionRowDelegate", "报价延迟最少15分钟");
}

void CBaseTablePosiontionRowDelegate::clearRows()
{
    QMutexLocker lock(&m_mutex);
    m_marks.clear();
}

// A row without a mark yields a single space, the same text a newly inserted mark starts with.
QString CBaseTablePosiontionRowDelegate::keyText(const QString& rowKey) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_marks.constFind(rowKey);
    return it == m_marks.cend() ? QStringLiteral(" ") : it->text;
}

int CBaseTablePosiontionRowDelegate::textWidth(const QString& text) const
{
    return QFontMetrics(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_default")))
        .horizontalAdvance(text);
}

// A mark's imageIndex is a position in this list, so the order of the keys matters when the list
// is replaced.
void CBaseTablePosiontionRowDelegate::setIcons(const QStringList& keys, int stateCount)
{
    m_images.clear();
    for (const QString& key : keys) {
        m_images.push_back(std::make_unique<uicore::CNStateImage>(key, stateCount));
    }
}

// Returns a copy taken under the lock, so the caller can edit it freely and hand it back through
// setRowMark(). An unknown row gives a default mark and is not added to the map.
CBaseTablePosiontionRowDelegate::RowMark CBaseTablePosiontionRowDelegate::rowMark(const QString& rowKey) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_marks.constFind(rowKey);
    if (it == m_marks.cend()) {
        return RowMark();
    }
    RowMark copy;
    copy.text = it->text;
    copy.imageIndex = it->imageIndex;
    copy.offset = it->offset;
    copy.drawn = it->drawn;
    copy.imageRect = it->imageRect;
    return copy;
}

// Takes over image, text and offset only. The drawn flag belongs to setRowDrawn() and the
// rectangle to paint(), so a copy that has grown old can't overwrite them.
void CBaseTablePosiontionRowDelegate::setRowMark(const QString& rowKey, const RowMark& mark)
{
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_marks.find(rowKey);
        if (it == m_marks.end()) {
            it = m_marks.insert(rowKey, RowMark{QStringLiteral(" "), -1, 0, false, QRect()});
        }
        it->imageIndex = mark.imageIndex;
        it->text = mark.text;
        it->offset = mark.offset;
    }
    // Called after the inner block has released the mutex, because paint() locks the same one.
    deliverRepaint();
}

// Only sets the flag and asks for no repaint; in updateMark() the calls around it do that.
void CBaseTablePosiontionRowDelegate::setShowIcons(bool show)
{
    m_bShowIcons = show;
}

void CBaseTablePosiontionRowDelegate::setRowDrawn(const QString& rowKey, bool drawn)
{
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_marks.find(rowKey);
        if (it == m_marks.end()) {
            it = m_marks.insert(rowKey, RowMark{QStringLiteral(" "), -1, 0, false, QRect()});
        }
        // An unchanged flag ends here without a repaint, which matters because updateMark() sets
        // it again for each basic quote record.
        if (it->drawn == drawn) {
            return;
        }
        it->drawn = drawn;
    }
    deliverRepaint();
}

// Draws the icon only, just right of where the mark's text ends; the text serves to measure that
// place. Nothing is drawn unless the mark is set to drawn, its index names a loaded image and
// icons are switched on.
void CBaseTablePosiontionRowDelegate::paint(const QString& rowKey, const QRect& cell, QPainter* painter, bool selected)
{
    Q_UNUSED(selected);
    if (painter == nullptr) {
        return;
    }
    QMutexLocker lock(&m_mutex);
    auto it = m_marks.find(rowKey);
    if (it == m_marks.end() || !it->drawn) {
        return;
    }
    uicore::CNStateImage* image = nullptr;
    // Size used when the image reports no usable state size of its own.
    QSize size(24, 14);
    if (it->imageIndex >= 0 && it->imageIndex < static_cast<int>(m_images.size())) {
        image = m_images[static_cast<size_t>(it->imageIndex)].get();
        const QSize state = image->stateSize();
        if (state.isValid() && !state.isEmpty()) {
            size = state;
        }
    }
    if (!m_bShowIcons || image == nullptr) {
        return;
    }
    const int width =
        QFontMetrics(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_14"))).horizontalAdvance(it->text);
    // With a cell at left 100 and top 40, a text 60 wide and no offset, the icon starts at x 100 +
    // 60 + 4 = 164 and y 40 + 0 + 4 + 5 = 49.
    const QRect target(cell.left() + width + 2 * kMarginLeft, cell.top() + it->offset + kMarginTop + 5, size.width(),
                       size.height());
    image->draw(painter, 0, target);
    // Kept for mouseMove(), which has no other way to know where the icon was drawn.
    it->imageRect = target;
}

void CBaseTablePosiontionRowDelegate::mouseMove(const QString& rowKey, const QRect& cell, QMouseEvent* event)
{
    Q_UNUSED(cell);
    if (event == nullptr) {
        return;
    }
    QRect rect;
    {
        // The rectangle is copied out under the lock, which is released before the tooltip is
        // shown. A mark without an image has nothing to point at.
        QMutexLocker lock(&m_mutex);
        const auto it = m_marks.constFind(rowKey);
        if (it == m_marks.cend() || it->imageIndex == -1) {
            return;
        }
        rect = it->imageRect;
    }
    // For an icon at x 164 that is 24 wide, positions 165 to 188 count as on it. Before the first
    // painting the rectangle is empty and no tip appears.
    const QPoint at = event->pos();
    // The left and top edges are outside, the right and bottom ones inside.
    if (rect.isEmpty() || at.x() <= rect.x() || at.x() > rect.x() + rect.width() || at.y() <= rect.y() ||
        at.y() > rect.y() + rect.height()) {
        return;
    }
    QToolTip::showText(QCursor::pos(), tipText());
}

// --- the page -------------------------------------------------------------------------------------

CPostionStocksPage::CPostionStocksPage(CTradeLoginServices services, std::shared_ptr<proxy::CProxyQuoteClient> proxy,
                                       StatusClientFactory statusClients, QWidget* parent)
    : CStockListPage(QStringLiteral("CPostionStocksPage::slotPostionSub"), std::move(services), parent),
      m_pProxy(std::move(proxy))
{
    setObjectName(QStringLiteral("CPostionStocksPage"));
    // Quotes take the way relay, sigSubScribeData, slotSubScribeData. The store's callbacks are
    // bound to the relay, not to the page.
    m_pQuoteRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pQuoteRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this, &CPostionStocksPage::sigSubScribeData);
    connect(this, &CPostionStocksPage::sigSubScribeData, this, &CPostionStocksPage::slotSubScribeData);
    auto* center = bussiness::CBussinessCenter::getInstance();
    // A factory passed in takes precedence over the business center, even if it returns null.
    m_pStatusClient = statusClients ? statusClients() : (center != nullptr ? center->createTradeStatusClient() : nullptr);
    if (m_pStatusClient) {
        // "DIA" on NYSE stands for the US market's session.
        m_pStatusClient->QueryTradeStatus("DIA", kDiaExchange);
        connect(m_pStatusClient.get(), &oms::ITradeStatusClient::sigUpdateTradeStatus, this,
                &CPostionStocksPage::slotUpdateTradeStatus);
    }
    if (!m_pProxy && center != nullptr) {
        m_pProxy = center->getProxyQuoteClient();
    }
    if (m_pProxy) {
        // The id goes with each later request to the proxy; sendProxy() registers again if it is
        // still -1.
        m_nSubscriberId = m_pProxy->RegisterSubscriber(kSubscriberName, false);
    }
}

CPostionStocksPage::~CPostionStocksPage()
{
    // A closed panel leaves the proxy counting none of its instruments.
    for (const auto& instrument : m_subscribed) {
        // Calls sendProxy() directly because unsubscribeQuotes() would remove entries from the map
        // this loop is walking.
        sendProxy(instrument, false);
    }
    m_subscribed.clear();
    // The store subscriptions go before the relay they deliver to.
    m_quoteHandles.clear();
    m_pQuoteRelay.reset();
    if (m_pStatusClient) {
        disconnect(m_pStatusClient.get(), nullptr, this, nullptr);
    }
}

void CPostionStocksPage::setupUi()
{
    const std::uint32_t clearOptions = 0x8 | 0x40;
    CBaseTradeTable* table = installTable(std::make_unique<COpenPositionStocksModel>(), clearOptions);
    // The bit is added to the options the table already has; assigning it alone would switch those
    // off.
    table->setTableOptions(uicore::TableOptions(table->tableOptions().value() | 0x2000000));
    table->setColumnLocked(0, true);
    table->setColumnLocked(1, true);
    table->keepInView({2, 6});
    // Bound to column 1, the code, with the table as parent. Its single icon makes 0 the only
    // image index in use.
    m_pDelegate = new CBaseTablePosiontionRowDelegate(1, table);
    m_pDelegate->setIcons({QStringLiteral("icon_yan")}, 1);
    table->setColumnDelegate(1, m_pDelegate);
}

void CPostionStocksPage::updateSkin(int a, int b)
{
    if (m_pDelegate != nullptr) {
        // The images are built anew for the changed skin. Marks keep their index, so the list has
        // to stay in the same order.
        m_pDelegate->setIcons({QStringLiteral("icon_yan")}, 1);
    }
    CStockListPage::updateSkin(a, b);
}

int CPostionStocksPage::recordType() const
{
    return datacenter::recordTypeId<ag::PortfolioRsp>();
}

void CPostionStocksPage::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    const auto portfolio = std::dynamic_pointer_cast<ag::PortfolioRsp>(record);
    if (!portfolio || model() == nullptr) {
        return;
    }
    // Each reply is the whole picture: a shown product it no longer lists goes.
    QSet<QString> listed;
    // Only products of this page's market are collected, so a row of another market counts as
    // unlisted and is removed too.
    for (const auto& product : portfolio->product()) {
        if (inMarket(static_cast<int>(product.exchange_code()))) {
            listed.insert(QString::fromLatin1(product.product_code().c_str()));
        }
    }
    // A list of its own, so removing rows from the model doesn't disturb the loop.
    const auto rows = model()->allRows();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const auto row = std::dynamic_pointer_cast<COpenPositionStocksData>(*it);
        if (row && !listed.contains(row->key())) {
            if (row->instrument()) {
                unsubscribeQuotes(row->instrument());
            }
            model()->removeRowByKey(row->key());
        }
    }
    for (const auto& product : portfolio->product()) {
        // Each row gets its own copy of the product and doesn't depend on the reply.
        updatePosition(std::make_shared<ag::PortfolioProductRsp>(product));
    }
    if (repaint) {
        repaintRows();
    }
}

// Quantity decides what happens: above zero a known row is replaced and an unknown one added; at
// zero or below a known row is removed and an unknown one ignored.
void CPostionStocksPage::updatePosition(const std::shared_ptr<ag::PortfolioProductRsp>& product)
{
    const int exchange = static_cast<int>(product->exchange_code());
    if (!isKindLoggedIn() || !inMarket(exchange)) {
        return;
    }
    auto row = std::make_shared<COpenPositionStocksData>(
        product, stock_rows::findInstrument(services().dataCenter.get(), exchange, product->product_code()));
    row->setUpColorMode(stock_rows::upColorMode());
    const auto existing = std::dynamic_pointer_cast<COpenPositionStocksData>(model()->findRow(row->key()));
    if (existing && product->qty() > 0) {
        row->copyFigures(*existing);
        // The kept profit belongs to the old quantity and cost, so it is worked out again. At a
        // last price of 55 and a cost of 50, selling 100 of 200 shares takes it from 1000 to 500.
        row->calcData(existing->m_dLast);
        model()->updateRow(row);
    } else if (existing) {
        if (existing->instrument()) {
            unsubscribeQuotes(existing->instrument());
        }
        model()->removeRowByKey(row->key());
    } else if (product->qty() > 0) {
        // The row has to be in the model before stored quotes are pushed, because
        // slotSubScribeData() looks it up there and ignores a code it can't find.
        model()->addRow(row);
        if (row->instrument()) {
            pushStoredQuotes(row->instrument());
            subscribeQuotes(row->instrument());
        }
    }
}

void CPostionStocksPage::repaintRows()
{
    if (table() == nullptr) {
        return;
    }
    table()->refreshTable();
    table()->repaintRows();
    // The count goes out here, after changes to the holdings; quote updates paint the table
    // directly and don't send it.
    sendCount();
}

void CPostionStocksPage::clearRows()
{
    // The rows go, and with them what they held at the proxy and in the store.
    const auto held = m_subscribed.values();
    for (const auto& instrument : held) {
        unsubscribeQuotes(instrument);
    }
    CStockListPage::clearRows();
    deliverMsg(kCountMsg, 0, 0, QString(), nullptr);
}

void CPostionStocksPage::sendCount()
{
    deliverMsg(kCountMsg, 0, static_cast<std::uint32_t>(table() ? table()->rowCount() : 0), QString(), nullptr);
}

// Returns basic info, snapshot and order book in this fixed order, and pushStoredQuotes() picks
// the first two by index. For US stocks the snapshot is given the current session before its key
// is made; other markets use 0.
std::vector<std::pair<int, std::string>> CPostionStocksPage::quoteKeys(const InstrumentPtr& instrument) const
{
    auto snapshot = keyRecord<pbq::QuoteSnapshot>(instrument);
    const bool us = tradehelper::isUsExchange(static_cast<int>(instrument->base().exchange()));
    snapshot->set_session_type(static_cast<pbq::SessionType>(us ? m_nSessionType : 0));
    return {{datacenter::recordTypeId<pbq::QuoteBasicInfo>(),
             tradehelper::GetBasicInfoKey(keyRecord<pbq::QuoteBasicInfo>(instrument))},
            {datacenter::recordTypeId<pbq::QuoteSnapshot>(), tradehelper::MakeSnapshotKey(snapshot)},
            {datacenter::recordTypeId<pbq::QuoteOrderBookData>(),
             tradehelper::GetOrderBookKey(keyRecord<pbq::QuoteOrderBookData>(instrument))}};
}

// One request serves both ways: the subscribe flag decides whether the proxy adds or withdraws the
// three quote types for this page's id. The callback only logs an error and captures nothing, so a
// late answer doesn't touch the page.
void CPostionStocksPage::sendProxy(const InstrumentPtr& instrument, bool subscribe)
{
    if (!m_pProxy || !instrument) {
        return;
    }
    if (m_nSubscriberId == -1) {
        m_nSubscriberId = m_pProxy->RegisterSubscriber(kSubscriberName, false);
    }
    // The request gets its own copy of the instrument, separate from the one the row holds.
    const auto copy = std::make_shared<norva::common::InstrumentInfo>(*instrument);
    proxy::CProxyQuoteClient::InstrumentList request;
    request[pbq::SUB_BASIC] = {copy};
    request[pbq::SUB_SNAPSHOT] = {copy};
    request[pbq::SUB_ORDER_BOOK] = {copy};
    m_pProxy->Subscribe(m_nSubscriberId, request, pbq::SUB_WITH_MSG_DATA,
                        [](std::shared_ptr<google::protobuf::Message> error, proxy::CProxyQuoteClient::InstrumentList,
                           const bool&) {
                            if (error) {
                                NLOG_DEBUG << "CPostionStocksPage subscribe " << error->ShortDebugString();
                            }
                        },
                        subscribe, static_cast<pbq::SessionType>(m_nSessionType));
}

// Without user data neither the store nor the proxy is asked, and the instrument isn't noted in
// m_subscribed.
void CPostionStocksPage::subscribeQuotes(const InstrumentPtr& instrument)
{
    const auto& center = services().dataCenter;
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    if (!user) {
        return;
    }
    const int snapshotType = datacenter::recordTypeId<pbq::QuoteSnapshot>();
    for (const auto& [type, key] : quoteKeys(instrument)) {
        // The delayed and the real-time snapshots of a code share one key (the ticket may hold
        // the other grade): each one published is needed, the one stored last may not be this
        // page's grade.
        m_quoteHandles[type][key] =
            type == snapshotType
                ? user->subscribe(type, key, datacenter::CGuiRecordRelay::callbackFor(m_pQuoteRelay))
                : datacenter::CGuiRecordRelay::subscribeLatest(m_pQuoteRelay, user, type, key);
    }
    // The store subscriptions already stand when the proxy is asked, so the first quotes to arrive
    // find a listener.
    sendProxy(instrument, true);
    m_subscribed.insert(QString::fromStdString(instrument->base().instr_code()), instrument);
}

// The keys are computed again, so this has to run under the session that was current when
// subscribing; otherwise a US snapshot handle may not be found.
void CPostionStocksPage::unsubscribeQuotes(const InstrumentPtr& instrument)
{
    for (const auto& [type, key] : quoteKeys(instrument)) {
        m_quoteHandles[type].erase(key);
    }
    // The proxy is told only if the instrument was noted, so a second call for the same one sends
    // nothing.
    if (m_subscribed.remove(QString::fromStdString(instrument->base().instr_code())) > 0) {
        sendProxy(instrument, false);
    }
}

void CPostionStocksPage::pushStoredQuotes(const InstrumentPtr& instrument)
{
    const auto& center = services().dataCenter;
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    if (!user) {
        return;
    }
    const auto keys = quoteKeys(instrument);
    // Basic info goes first: it supplies the previous close as a stand-by price, which the
    // snapshot then replaces. A record missing from the store matches no type in the slot and
    // causes just a repaint.
    slotSubScribeData(user->getData(keys[0].first, keys[0].second));
    slotSubScribeData(user->getData(keys[1].first, keys[1].second));
}

void CPostionStocksPage::updateMark(const QString& key, const InstrumentPtr& instrument)
{
    if (m_pDelegate == nullptr || !instrument) {
        return;
    }
    CBaseTablePosiontionRowDelegate::RowMark mark = m_pDelegate->rowMark(key);
    // Sets the icon for level-one rights but doesn't take it away again; otherwise the mark keeps
    // the index it had.
    if (tradehelper::isHkStockLevelOneRight(instrument)) {
        mark.imageIndex = 0;
    }
    const int exchange = static_cast<int>(instrument->base().exchange());
    // The text is there for paint() to measure, so the icon lands behind a code such as
    // "12345.HK". Outside Hong Kong stocks it is empty.
    mark.text = tradehelper::isHkStock(exchange, static_cast<int>(instrument->proc().category_type()), true)
                    ? QString::fromStdString(instrument->base().instr_code()) + QStringLiteral(".HK")
                    : QString();
    m_pDelegate->setRowMark(key, mark);
    m_pDelegate->setShowIcons(true);
    m_pDelegate->setRowDrawn(key, true);
}

// Sorts records by type: basic info and snapshots change a row, while a matching order book
// changes none and only leads to the repaint at the end.
void CPostionStocksPage::slotSubScribeData(data::IMessagePtr priceData)
{
    if (model() == nullptr || table() == nullptr) {
        return;
    }
    const auto change = [this](const std::string& code, auto&& apply) {
        const auto found =
            std::dynamic_pointer_cast<COpenPositionStocksData>(model()->findRow(QString::fromLatin1(code.c_str())));
        if (!found) {
            return std::shared_ptr<COpenPositionStocksData>();
        }
        // Works on a clone, so the row the model holds stays as it was until updateRow() swaps in
        // the finished one.
        auto row = found->clone();
        apply(*row);
        model()->updateRow(row);
        return row;
    };
    if (const auto basic = std::dynamic_pointer_cast<pbq::QuoteBasicInfo>(priceData)) {
        const auto row = change(basic->common_info().instr_code(), [&](COpenPositionStocksData& target) {
            // The previous close only fills in while there is no valid last price. A close of 48
            // on 200 shares at a cost of 50 shows a loss of 400 until a snapshot brings a real
            // price.
            if (target.lastValid()) {
                return;
            }
            if (const auto info = tradehelper::toLocalQuoteBasicInfo(basic, target.m_nQuoteKind)) {
                target.calcData(info->pre_close());
            }
        });
        if (row) {
            updateMark(row->key(), row->instrument());
        }
    } else if (const auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(priceData)) {
        // Another grade than the user's right gives (delayed against real time) is not this page's.
        if (!tradehelper::isSubQuoteTypeMatched(snapshot, false)) {
            return;
        }
        const auto found = std::dynamic_pointer_cast<COpenPositionStocksData>(
            model()->findRow(QString::fromLatin1(snapshot->common_info().instr_code().c_str())));
        // A US snapshot of another session is dropped, so a price from outside the current session
        // can't overwrite the one shown. Other markets aren't checked.
        if (found && tradehelper::isUsExchange(static_cast<int>(snapshot->common_info().exchange())) &&
            static_cast<int>(snapshot->session_type()) != m_nSessionType) {
            return;
        }
        change(snapshot->common_info().instr_code(), [&](COpenPositionStocksData& target) {
            if (const auto figures = tradehelper::toLocalStockSnapshot(snapshot)) {
                target.m_dRiseFall = figures->rise_fall();
            }
            const auto local = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, target.m_nQuoteKind);
            const double price = local ? local->last() : 0.0;
            // A snapshot without a valid price falls back on the price the row has. If that is
            // invalid as well, calcData() leaves the figures alone.
            target.calcData(tradehelper::isValidPrice(price) ? price : target.m_dLast);
        });
    } else if (const auto book = std::dynamic_pointer_cast<pbq::QuoteOrderBookData>(priceData)) {
        if (!tradehelper::isSubQuoteTypeMatched(book, false)) {
            return;
        }
    }
    table()->refreshTable();
    table()->repaintRows();
}

void CPostionStocksPage::slotUpdateTradeStatus(norva::common::ProductTradeStatus status)
{
    const int session = tradehelper::usPriceSession(static_cast<int>(status));
    if (session == m_nSessionType || model() == nullptr) {
        // With no table yet, the session is only remembered for later subscriptions; an unchanged
        // session has nothing to do.
        m_nSessionType = model() == nullptr ? session : m_nSessionType;
        return;
    }
    const auto held = m_subscribed.values();
    for (const auto& instrument : held) {
        unsubscribeQuotes(instrument);
    }
    // Must stand between the two loops: the first needs the old session to find its keys and tell
    // the proxy what to withdraw, the second subscribes under the new one.
    m_nSessionType = session;
    for (const auto& instrument : held) {
        subscribeQuotes(instrument);
    }
}

}  // namespace norva::pylon::ui
