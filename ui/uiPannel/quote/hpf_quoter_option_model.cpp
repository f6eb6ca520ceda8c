#include "ui/uiPannel/quote/hpf_quoter_option_model.h"

#include <QMetaType>

#include <cfloat>
#include <climits>
#include <cmath>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "calc_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/format_utils.h"
#include "core/UiCore/utils/text_convert.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/quote/hpf_quoter_model_support.h"
#include "ui/uiPannel/quote/quote_panel_services.h"
#include "ui/uiPannel/quote/quote_snapshot_parts.h"

namespace norva::pylon::ui {

namespace {

constexpr int kStocks = 1;
constexpr int kFuture = 2;
constexpr int kForex = 3;
constexpr int kIndex = 8;

const char* const kTitles[CHpfQuoterOptionData::kColumnCount] = {
    QT_TRANSLATE_NOOP("QObject", "代码"),       QT_TRANSLATE_NOOP("QObject", "名称"),
    QT_TRANSLATE_NOOP("QObject", "最新价"),     QT_TRANSLATE_NOOP("QObject", "涨跌幅"),
    QT_TRANSLATE_NOOP("QObject", "涨跌额"),     QT_TRANSLATE_NOOP("QObject", "盘前价"),
    QT_TRANSLATE_NOOP("QObject", "盘前涨跌幅"), QT_TRANSLATE_NOOP("QObject", "盘前涨跌额"),
    QT_TRANSLATE_NOOP("QObject", "盘后价"),     QT_TRANSLATE_NOOP("QObject", "盘后涨跌幅"),
    QT_TRANSLATE_NOOP("QObject", "盘后涨跌额"), QT_TRANSLATE_NOOP("QObject", "买一价"),
    QT_TRANSLATE_NOOP("QObject", "卖一价"),     QT_TRANSLATE_NOOP("QObject", "买量"),
    QT_TRANSLATE_NOOP("QObject", "卖量"),       QT_TRANSLATE_NOOP("QObject", "今开"),
    QT_TRANSLATE_NOOP("QObject", "最高"),       QT_TRANSLATE_NOOP("QObject", "最低"),
    QT_TRANSLATE_NOOP("QObject", "昨收"),       QT_TRANSLATE_NOOP("QObject", "均价"),
    QT_TRANSLATE_NOOP("QObject", "成交量"),     QT_TRANSLATE_NOOP("QObject", "成交额"),
    QT_TRANSLATE_NOOP("QObject", "52周最高"),   QT_TRANSLATE_NOOP("QObject", "52周最低"),
    QT_TRANSLATE_NOOP("QObject", "振幅"),       QT_TRANSLATE_NOOP("QObject", "委比"),
    QT_TRANSLATE_NOOP("QObject", "量比"),       QT_TRANSLATE_NOOP("QObject", "总股本"),
    QT_TRANSLATE_NOOP("QObject", "总市值"),     QT_TRANSLATE_NOOP("QObject", "流通股"),
    QT_TRANSLATE_NOOP("QObject", "流通值"),
};

const QColor& skinColor(const QString& key)
{
    return uicore::CUIResMgr::getInstance()->color(key);
}

bool inRange(int column)
{
    return column >= 0 && column < CHpfQuoterOptionData::kColumnCount;
}

// The figures a row's market never gives it show blank (and sort last), not as 0: a forex quote
// has no volumes, open, average or turnover; the 52-week, amplitude, committee and volume-ratio
// figures come with stock and index snapshots only, the share counts and values with stocks.
bool notCarried(int category, int column)
{
    if (category == kForex && ((column >= 13 && column <= 15) || (column >= 19 && column <= 21))) {
        return true;
    }
    if (column >= 22 && column <= 26) {
        return category != kStocks && category != kIndex;
    }
    return column >= 27 && category != kStocks;
}

// The last, the book's best prices, the day's prices and the 52-week range: 0 (or below) is a
// price nobody gave the row, blank like an unknown figure.
bool isPriceColumn(int column)
{
    return column == 2 || column == 11 || column == 12 || (column >= 15 && column <= 19) || column == 22 ||
           column == 23;
}

bool isPrice(double value)
{
    return !std::isnan(value) && tradehelper::isValidPrice(value);
}

// A blank cell of a known figure: a price that is none, a figure not worked out (no value), a
// turnover of 0 (a quote without one: a futures snapshot carries none). The share counts and
// values read 0 from a quote without them: int64Value leaves those out.
bool isBlank(int column, double value)
{
    if (column == 21) {
        return !(value > 0);
    }
    return isPriceColumn(column) ? !isPrice(value) : std::isnan(value);
}

}  // namespace

CHpfQuoterOptionData::CHpfQuoterOptionData() = default;
CHpfQuoterOptionData::~CHpfQuoterOptionData() = default;

std::shared_ptr<CHpfQuoterBaseData> CHpfQuoterOptionData::cloneRow() const
{
    auto row = std::make_shared<CHpfQuoterOptionData>();
    row->copyBaseFrom(*this);
    static_cast<UsStockFields&>(*row) = *this;
    return row;
}

int CHpfQuoterOptionData::usColumn(int column)
{
    // The US row has the lot size at 24 and the turnover rate at 28, which this table leaves out.
    if (column < 24) {
        return column;
    }
    return column <= 26 ? column + 1 : column + 2;
}

int CHpfQuoterOptionData::precision() const
{
    return commonInfo ? static_cast<int>(commonInfo->precision()) : 0;
}

QString CHpfQuoterOptionData::dataText(int column) const
{
    return column == 0 || column == 1 ? CHpfQuoterStocksUsData::dataText(column) : QString();
}

QString CHpfQuoterOptionData::text(int column) const
{
    using uicore::formatNumber;
    if (!inRange(column)) {
        return QStringLiteral("-");
    }
    if (notCarried(category, column)) {
        return QString();
    }
    // The US row's own values, read without this row's column numbering.
    const double value = CHpfQuoterStocksUsData::doubleValue(usColumn(column));
    if (column != 13 && column != 14 && column != 20 && column < 27 && isBlank(column, value)) {
        return QString();
    }
    // An unknown figure (no value) stays blank, without a sign.
    const auto plus = [](double v, const QString& shown) {
        return v > 0 && !shown.isEmpty() ? QStringLiteral("+%1").arg(shown) : shown;
    };
    // A US stock's prices and changes read as on every other screen; the others' as their records
    // give them (a Hong Kong stock's carry three).
    const int exchange = commonInfo ? static_cast<int>(commonInfo->exchange()) : 0;
    const bool stock = category == kStocks && tradehelper::isUsExchange(exchange);
    const auto digits = [&](int others, double price, double change = 0) {
        return stock ? tradehelper::tradedChangeDecimals(exchange, kStocks, precision(), price, change) : others;
    };
    switch (column) {
    case 0:
    case 1:
        return dataText(column);
    case 3:
    case 6:
    case 9:
        return plus(value, formatNumber(value, 2, uicore::FormatPercent));
    case 4:
        return plus(value, formatNumber(value, digits(precision(), last(), value)));
    case 7:
        return plus(value, formatNumber(value, digits(3, dPreMarketPrice, value)));
    case 10:
        return plus(value, formatNumber(value, digits(3, dPostMarketPrice, value)));
    case 5:
    case 8:
    case 22:
    case 23:
        return formatNumber(value, digits(3, value));
    // The whole 64-bit volumes.
    case 13:
        return QString::number(nBidVolume);
    case 14:
        return QString::number(nAskVolume);
    case 20:
        return formatNumber(static_cast<double>(CHpfQuoterStocksUsData::int64Value(usColumn(column))), 2,
                            uicore::FormatChineseUnits);
    case 27:
    case 28:
    case 29:
    case 30: {
        const qint64 count = int64Value(column);
        return count == LLONG_MAX ? QString() : formatNumber(static_cast<double>(count), 2, uicore::FormatChineseUnits);
    }
    case 21:
        return formatNumber(dTurnover, 2, uicore::FormatChineseUnits);
    case 24:
    case 25:
        return formatNumber(value, 2, uicore::FormatPercent);
    case 26:
        return formatNumber(value, 2);
    default:
        return formatNumber(value, digits(precision(), value));
    }
}

int CHpfQuoterOptionData::intValue(int column) const
{
    return (column == 13 || column == 14) && !notCarried(category, column) ? CHpfQuoterStocksUsData::intValue(column)
                                                                          : INT_MAX;
}

double CHpfQuoterOptionData::doubleValue(int column) const
{
    if (!inRange(column) || column == 13 || column == 14 || column == 20 || column >= 27 || notCarried(category, column)) {
        return DBL_MAX;
    }
    const double value = CHpfQuoterStocksUsData::doubleValue(usColumn(column));
    return isBlank(column, value) ? DBL_MAX : value;
}

qint64 CHpfQuoterOptionData::int64Value(int column) const
{
    if (column == 20 && !notCarried(category, column)) {
        return CHpfQuoterStocksUsData::int64Value(usColumn(column));
    }
    if (column >= 27 && column <= 30 && !notCarried(category, column)) {
        const qint64 count = CHpfQuoterStocksUsData::int64Value(usColumn(column));
        return count > 0 ? count : LLONG_MAX;  // 0 is a quote without them
    }
    return LLONG_MAX;
}

const QColor& CHpfQuoterOptionData::textColor(int column) const
{
    if (!inRange(column) || column > 19) {
        return skinColor(QStringLiteral("clr_noChange"));
    }
    switch (column) {
    case 11:
        return skinColor(getRiseFallColorName(dBidPrice, dPrevBidPrice));
    case 12:
        return skinColor(getRiseFallColorName(dAskPrice, dPrevAskPrice));
    default:
        return CHpfQuoterStocksUsData::textColor(column);
    }
}

void CHpfQuoterOptionData::setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    const norva::common::InstrBaseInfo& base =
        instrument ? instrument->base() : norva::common::InstrBaseInfo::default_instance();
    sCode = instrument && tradehelper::isShowInternalCode(instrument) ? base.internal_code() : base.instr_code();
    sCodeText = uicore::toQString(sCode);
    sName = tradehelper::getInstrumentName(instrument).toStdString();
    if (instrument) {
        category = instrument->proc().category_type();
    }
}

void CHpfQuoterOptionData::recalcData(std::shared_ptr<norva::quote::QuoteBasicInfo> basic)
{
    CHpfQuoterStocksUsData::recalcData(std::move(basic));
    if (category != kStocks) {
        nIssuedShares = 0;
        nOutstandingShares = 0;
    }
}

void CHpfQuoterOptionData::recalcData(std::shared_ptr<norva::quote::QuoteOrderBookData> book)
{
    // A forex row's bid and ask are the forex part of its snapshots: a book's levels would put
    // other prices under the same words between two snapshots.
    if (category == kForex) {
        return;
    }
    CHpfQuoterStocksUsData::recalcData(std::move(book));
}

void CHpfQuoterOptionData::recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot)
{
    if (!snapshot) {
        return;
    }
    tradehelper::LocalSnapshotPtr local;
    if (category == kFuture) {
        local = tradehelper::toLocalFutureSnapshot(snapshot, kFuture);
        // A future's previous close is its settlement, as the futures lists show it; a basic info
        // without a close leaves it there.
        const double settlement = local->future().settlement_price();
        if (tradehelper::isValidPrice(settlement)) {
            dYesterdayClose = settlement;
        }
    } else if (category == kForex) {
        local = tradehelper::toLocalForexSnapshot(snapshot);
        dPrevBidPrice = dBidPrice;
        dPrevAskPrice = dAskPrice;
        // 买一价 and 卖一价 are the book's best bid and best ask, as on every other row: the bid
        // below the ask.
        dBidPrice = local->forexs().bid();
        dAskPrice = local->forexs().ask();
        // The snapshot's close is the previous day's: the change is the last's move from it.
        const tradehelper::ForexMove move = tradehelper::forexMove(*snapshot, dYesterdayClose);
        dYesterdayClose = move.close;
        dRiseFall = move.change;
        dRiseFallRatio = move.ratio;
    } else if (category == kStocks || category == kIndex) {
        const SnapshotParts parts = convertSnapshotParts(snapshot, category, productType);
        applySnapshotParts(parts, static_cast<UsStockFields&>(*this));
        local = parts.local;
    }
    const double snapshotLast = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, category)->last();
    // Without a traded last (0 before the first trade of the day) the server's change is one from
    // no price: the row's last may stand on the previous close, its change is unknown.
    const bool traded = tradehelper::hasTradedLast(*snapshot);
    if (local) {
        // A forex row moves against the previous close it shows, so that last - change is that
        // close at every read.
        if (category != kForex) {
            dRiseFall = traded ? local->rise_fall() : kUnknownFigure;
            dRiseFallRatio = traded ? local->r_f_ratio() : kUnknownFigure;
        }
        applyDayFigures(*local, static_cast<UsStockFields&>(*this));
    }
    if (tradehelper::isValidPrice(snapshotLast)) {
        dSnapShotLast = snapshotLast;
        setCellBackground(2, getRiseFallBgColorName(dRiseFall, 0));
    }
    setCellBackground(16, getRiseFallBgColorName(dHighest, dYesterdayClose));
    setCellBackground(17, getRiseFallBgColorName(dLowest, dYesterdayClose));
    setCellBackground(4, getRiseFallBgColorName(dRiseFall, 0));
    setCellBackground(3, getRiseFallBgColorName(dRiseFall, 0));
}

// CHpfQuoterOptionTableModel

CHpfQuoterOptionTableModel::CHpfQuoterOptionTableModel(bool appendMode, QObject* parent)
    : QObject(parent), CStripedHpfTableModel(appendMode)
{
}

CHpfQuoterOptionTableModel::~CHpfQuoterOptionTableModel() = default;

int CHpfQuoterOptionTableModel::refreshInstrumentInfo()
{
    return renameRowsFromContracts<CHpfQuoterOptionData>(*this);
}

QString CHpfQuoterOptionTableModel::headerText(int column) const
{
    return inRange(column) ? QObject::tr(kTitles[column]) : QString();
}

int CHpfQuoterOptionTableModel::columnType(int column) const
{
    if (!inRange(column)) {
        return 0;
    }
    if (column <= 1) {
        return QMetaType::QString;
    }
    const bool integer = column == 13 || column == 14 || column == 20 || column == 27 || column == 29;
    return integer ? QMetaType::Int : QMetaType::Double;
}

}  // namespace norva::pylon::ui
