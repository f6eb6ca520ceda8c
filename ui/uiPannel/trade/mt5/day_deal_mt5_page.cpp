/*
 * Shows MT5 deals in a table fed by two kinds of message inside one carrier record. UpdateData
 * looks at the carrier's type, parses its bytes either as a full deal list or as a single pushed
 * deal, and passes the deals to updateDealRow. That method updates a row whose key is known and
 * adds a new one only for a buy or sell of today. CTodayDealMt5Data then answers by column number,
 * in the order of kColumns.
 */
#include "ui/uiPannel/trade/mt5/day_deal_mt5_page.h"

#include <QDateTime>

#include <cfloat>

#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common/utils/market_time.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/data_center_helpers.h"
#include "datacenter/i_data_center.h"
#include "mt5_msg.pb.h"
#include "ui/uiPannel/trade/mt5/mt5_row_support.h"

namespace norva::pylon::ui {

namespace {

namespace mt5 = norva::mt5;

// List position is the column number used by text, dataText and textColor. The texts are marked
// under "QObject", which the model's constructor has to pass as its context for them to be
// translated.
const CTradeColumnsModel::Column kColumns[] = {
    {QT_TRANSLATE_NOOP("QObject", "交易品种"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("QObject", "成交价"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("QObject", "方向"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("QObject", "趋势"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("QObject", "交易量"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("QObject", "盈亏"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("QObject", "止损"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("QObject", "止盈"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("QObject", "库存费"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("QObject", "开仓单号"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("QObject", "成交号"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("QObject", "订单号"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("QObject", "时间"), QMetaType::QString},
};

}  // namespace

QString CTodayDealMt5Data::text(int column) const
{
    const QString none = QStringLiteral("--");
    if (!m_pDeal) {
        return none;
    }
    const mt5::ClientTradeRsp& d = *m_pDeal;
    switch (column) {
        case 0:
            return QString::fromStdString(d.symbol());
        case 1:
            return mt5_rows::price(d.price(), d.digits());
        case 2:
            return tradehelper::getMt5DealTypeText(d.action());
        case 3:
            return tradehelper::getMt5DealEntryText(d.entry());
        case 4:
            return mt5_rows::lotsText(d.volume());
        case 5:
            return uicore::formatNumber(d.profit(), 2);
        case 6:
            return mt5_rows::price(d.price_sl(), d.digits());
        case 7:
            return mt5_rows::price(d.price_tp(), d.digits());
        case 8:
            // The storage fee is an amount of money, so it takes the currency's digits, while the
            // prices above take the symbol's.
            return mt5_rows::price(d.storage(), d.digits_currency());
        case 9:
            return QString::number(d.position_id());
        case 10:
            return QString::number(d.deal());
        case 11:
            return QString::number(d.order());
        case 12:
            return mt5_rows::localDateTime(d.time());
        default:
            return none;
    }
}

QString CTodayDealMt5Data::dataText(int column) const
{
    if (!m_pDeal) {
        return QStringLiteral("-");
    }
    // The columns listed are those typed QString in kColumns. The Double ones (1 and 4 to 8) give
    // a dash, and their numbers are read through doubleValue.
    switch (column) {
        case 0:
        case 2:
        case 3:
        case 9:
        case 10:
        case 11:
        case 12:
            return text(column);
        default:
            return QStringLiteral("--");
    }
}

double CTodayDealMt5Data::doubleValue(int column) const
{
    return m_pDeal ? mt5_rows::dealFigure(*m_pDeal, column) : DBL_MAX;
}

const QColor& CTodayDealMt5Data::textColor(int column) const
{
    if (!m_pDeal) {
        return noChangeColor();
    }
    if (column == 2) {
        return mt5_rows::dealSideColor(m_pDeal->action());
    }
    // A profit of exactly 0 stays neutral; 12.5 passes true to sideColor and -3.2 passes false.
    if (column == 5 && m_pDeal->profit() != 0.0) {
        return sideColor(m_pDeal->profit() > 0.0);
    }
    return noChangeColor();
}

CTodayDealMt5Model::CTodayDealMt5Model()
    : CTradeColumnsModel("QObject", std::vector<Column>(std::begin(kColumns), std::end(kColumns)))
{
}

CTodayDealMt5Page::CTodayDealMt5Page(CTradeLoginServices services, QWidget* parent)
    : CTradeListPage(ETradePageKind::Forex, QStringLiteral("CTodayDealMt5Page::slotTodayDealSub"),
                     std::move(services), parent)
{
    setObjectName(QStringLiteral("CTodayDealMt5Page"));
}

void CTodayDealMt5Page::setupUi()
{
    mt5_rows::styleTable(installTable(std::make_unique<CTodayDealMt5Model>(), 0x8), {2, 1},
                         {{12, mt5_rows::kTimeColumnWidth}});
}

int CTodayDealMt5Page::recordType() const
{
    return datacenter::recordTypeId<mt5::TradeMsgCarrier>();
}

int CTodayDealMt5Page::rowCount() const
{
    // Gives 0 while there is no model, so it can be called before the table is installed.
    return model() != nullptr ? model()->rowCount() : 0;
}

void CTodayDealMt5Page::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    // The flag is not needed: a list repaints once after its loop, and a pushed deal repaints
    // through updateDealRow.
    Q_UNUSED(repaint);
    const auto carrier = std::dynamic_pointer_cast<mt5::TradeMsgCarrier>(record);
    if (!carrier || model() == nullptr) {
        return;
    }
    // Carriers of other types share this record type and pass through without effect.
    if (carrier->type() == mt5::CLIENT_TRADE_RSP) {
        mt5::QryClientTradeRsp reply;
        // Parsing finishes before a row is touched, so a broken list leaves the table as it was.
        if (!reply.ParseFromString(carrier->data())) {
            NLOG_ERR << "CTodayDealMt5Page: a deal list that does not parse dropped";
            return;
        }
        // Runs from the last entry to the first: a list of 3 is handled as 2, 1, 0. If two entries
        // have the same key, the one with the lower index is therefore applied last.
        for (int k = reply.trades_size() - 1; k >= 0; --k) {
            // Copies the deal out of the reply, because the row outlives this local message.
            // Passing false holds back the repaint until the loop is done.
            updateDealRow(std::make_shared<mt5::ClientTradeRsp>(reply.trades(k)), false);
            NLOG_DEBUG << "slotUpdateInfoData " << utils::messageToSingleLine(reply.trades(k));
        }
        repaintRows();
    } else if (carrier->type() == mt5::PUSH_TRADE) {
        mt5::PushClientTrade push;
        if (!push.ParseFromString(carrier->data())) {
            NLOG_ERR << "CTodayDealMt5Page: a deal push that does not parse dropped";
            return;
        }
        updateDealRow(std::make_shared<mt5::ClientTradeRsp>(push.trade()), true);
    }
}

void CTodayDealMt5Page::updateDealRow(const std::shared_ptr<mt5::ClientTradeRsp>& deal, bool refresh)
{
    // The login test sits here, so it covers both the list and the push.
    if (!deal || !isKindLoggedIn() || model() == nullptr) {
        return;
    }
    auto row = std::make_shared<CTodayDealMt5Data>(deal);
    // Set before the row enters the model, so the row carries the user's colour setting from the
    // start.
    row->setUpColorMode(mt5_rows::upColorSetting());
    // A known deal is updated without the date and side tests below; they decide only whether a
    // new row may appear.
    if (std::dynamic_pointer_cast<CTodayDealMt5Data>(model()->findRow(row->key()))) {
        model()->updateRow(row);
    } else {
        // Only a buy or sell of today gets a row of its own.
        const bool today = uicore::marketDateTime(static_cast<qint64>(deal->time()) * 1000).date() ==
                           datacenter::dataCenterToday();
        const bool trade = deal->action() == mt5::DEAL_BUY || deal->action() == mt5::DEAL_SELL;
        // Leaves before addRow and also before the repaint, as nothing in the table has changed.
        if (!today || !trade) {
            return;
        }
        model()->addRow(row);
    }
    if (refresh) {
        repaintRows();
    }
}

}  // namespace norva::pylon::ui
