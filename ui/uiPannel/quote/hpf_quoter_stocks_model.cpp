#include "ui/uiPannel/quote/hpf_quoter_stocks_model.h"

#include <QMetaType>

#include <cfloat>
#include <climits>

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

constexpr int kCategoryStocks = 1;
constexpr int kPriceDecimals = 3;

const char* const kTitles[CHpfQuoterStocksData::kColumnCount] = {
    QT_TRANSLATE_NOOP("QObject", "代码"),     QT_TRANSLATE_NOOP("QObject", "名称"),
    QT_TRANSLATE_NOOP("QObject", "最新价"),   QT_TRANSLATE_NOOP("QObject", "涨跌幅"),
    QT_TRANSLATE_NOOP("QObject", "涨跌额"),   QT_TRANSLATE_NOOP("QObject", "买一价"),
    QT_TRANSLATE_NOOP("QObject", "卖一价"),   QT_TRANSLATE_NOOP("QObject", "买量"),
    QT_TRANSLATE_NOOP("QObject", "卖量"),     QT_TRANSLATE_NOOP("QObject", "今开"),
    QT_TRANSLATE_NOOP("QObject", "最高"),     QT_TRANSLATE_NOOP("QObject", "最低"),
    QT_TRANSLATE_NOOP("QObject", "昨收"),     QT_TRANSLATE_NOOP("QObject", "均价"),
    QT_TRANSLATE_NOOP("QObject", "成交量"),   QT_TRANSLATE_NOOP("QObject", "成交额"),
    QT_TRANSLATE_NOOP("QObject", "52周最高"), QT_TRANSLATE_NOOP("QObject", "52周最低"),
    QT_TRANSLATE_NOOP("QObject", "每手"),     QT_TRANSLATE_NOOP("QObject", "振幅"),
    QT_TRANSLATE_NOOP("QObject", "委比"),     QT_TRANSLATE_NOOP("QObject", "量比"),
    QT_TRANSLATE_NOOP("QObject", "换手率"),   QT_TRANSLATE_NOOP("QObject", "总股本"),
    QT_TRANSLATE_NOOP("QObject", "总市值"),   QT_TRANSLATE_NOOP("QObject", "流通股"),
    QT_TRANSLATE_NOOP("QObject", "流通值"),   QT_TRANSLATE_NOOP("QObject", "市盈率TTM"),
    QT_TRANSLATE_NOOP("QObject", "市净率"),   QT_TRANSLATE_NOOP("QObject", "股息TTM"),
    QT_TRANSLATE_NOOP("QObject", "股息率TTM"),
};

const QColor& skinColor(const QString& key)
{
    return uicore::CUIResMgr::getInstance()->color(key);
}

QString plusIfRising(double value, const QString& text)
{
    return value > 0 ? QStringLiteral("+%1").arg(text) : text;
}

QString units(double value)
{
    return uicore::formatNumber(value, 2, uicore::FormatChineseUnits);
}

QString percent(double value)
{
    return uicore::formatNumber(value, 2, uicore::FormatPercent);
}

bool isIntColumn(int column)
{
    return column == 7 || column == 8 || column == 14 || column == 15 || column == 18 ||
           (column >= 23 && column <= 26);
}

}  // namespace

CHpfQuoterStocksData::CHpfQuoterStocksData() = default;
CHpfQuoterStocksData::~CHpfQuoterStocksData() = default;

std::shared_ptr<CHpfQuoterBaseData> CHpfQuoterStocksData::cloneRow() const
{
    return std::make_shared<CHpfQuoterStocksData>(*this);
}

double CHpfQuoterStocksData::last() const
{
    if (tradehelper::isValidPrice(dSnapShotLast)) {
        return dSnapShotLast;
    }
    if (tradehelper::isValidPrice(dBasicInfoLast)) {
        return dBasicInfoLast;
    }
    return dBookLast;
}

QString CHpfQuoterStocksData::dataText(int column) const
{
    switch (column) {
    case 0:
        return uicore::toQString(sCode);
    case 1:
        return uicore::toQString(sName);
    default:
        return QString();
    }
}

QString CHpfQuoterStocksData::text(int column) const
{
    using uicore::formatNumber;
    switch (column) {
    case 0:
    case 1:
        return dataText(column);
    case 3:
        return plusIfRising(dRiseFallRatio, percent(dRiseFallRatio));
    case 4:
        return plusIfRising(dRiseFall, formatNumber(dRiseFall, kPriceDecimals));
    // The whole 64-bit volume: the low 32 bits of a large one read negative.
    case 7:
        return QString::number(nBidVolume);
    case 8:
        return QString::number(nAskVolume);
    case 14:
        return units(static_cast<double>(nDeal));
    case 15:
        return units(dTurnover);
    case 18:
        return QString::number(nLotSize);
    case 19:
    case 20:
    case 22:
    case 30:
        return percent(doubleValue(column));
    case 21:
    case 27:
    case 28:
    case 29:
        return formatNumber(doubleValue(column), 2);
    case 23:
    case 24:
    case 25:
    case 26:
        return units(static_cast<double>(int64Value(column)));
    default:
        if (column >= 0 && column < kColumnCount) {
            return formatNumber(doubleValue(column), kPriceDecimals);
        }
        return QStringLiteral("-");
    }
}

int CHpfQuoterStocksData::intValue(int column) const
{
    switch (column) {
    case 7:
        return static_cast<int>(static_cast<std::uint32_t>(nBidVolume));
    case 8:
        return static_cast<int>(static_cast<std::uint32_t>(nAskVolume));
    case 18:
        return static_cast<int>(nLotSize);
    default:
        return INT_MAX;
    }
}

double CHpfQuoterStocksData::doubleValue(int column) const
{
    switch (column) {
    case 2:
        return last();
    case 3:
        return dRiseFallRatio;
    case 4:
        return dRiseFall;
    case 5:
        return dBidPrice;
    case 6:
        return dAskPrice;
    case 9:
        return dOpen;
    case 10:
        return dHighest;
    case 11:
        return dLowest;
    case 12:
        return dYesterdayClose;
    case 13:
        return dAverage;
    case 15:
        return dTurnover;
    case 16:
        return dHigh52Week;
    case 17:
        return dLow52Week;
    case 19:
        return dAmplitude;
    case 20:
        return dCommittee;
    case 21:
        return dQuantityRatio;
    case 22:
        return dTurnoverRate;
    case 27:
        return dPeTtm;
    case 28:
        return dPb;
    case 29:
        return dDividendTtm;
    case 30:
        return dDividendRatioTtm;
    default:
        return DBL_MAX;
    }
}

qint64 CHpfQuoterStocksData::int64Value(int column) const
{
    switch (column) {
    case 14:
        return nDeal;
    case 23:
        return nIssuedShares;
    case 24:
        return nTotalMarketValue;
    case 25:
        return nOutstandingShares;
    case 26:
        return nCirculatingMarketValue;
    default:
        return LLONG_MAX;
    }
}

const QColor& CHpfQuoterStocksData::textColor(int column) const
{
    switch (column) {
    case 2:
    case 3:
    case 4:
        return skinColor(getRiseFallColorName(dRiseFall, 0));
    case 9:
        return skinColor(getRiseFallColorName(dOpen, dYesterdayClose));
    case 10:
        return skinColor(getRiseFallColorName(dHighest, dYesterdayClose));
    case 11:
        return skinColor(getRiseFallColorName(dLowest, dYesterdayClose));
    case 13:
        return skinColor(getRiseFallColorName(dAverage, dYesterdayClose));
    default:
        return skinColor(QStringLiteral("clr_noChange"));
    }
}

void CHpfQuoterStocksData::setBaseInfo(const std::shared_ptr<norva::common::InstrBaseInfo>& base)
{
    sCode = base ? base->instr_code() : std::string();
    sName = tradehelper::getInstrumentName(base).toStdString();
}

void CHpfQuoterStocksData::setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    if (!instrument) {
        return;
    }
    sCode = instrument->base().instr_code();
    sName = tradehelper::getInstrumentName(instrument).toStdString();
}

void CHpfQuoterStocksData::recalcData(std::shared_ptr<norva::quote::QuoteBasicInfo> basic)
{
    if (!basic) {
        return;
    }
    const auto local = tradehelper::toLocalQuoteBasicInfo(basic, kCategoryStocks);
    if (sName.empty()) {
        sName = local->instr_name();
    }
    dYesterdayClose = local->pre_close();
    nLotSize = local->stock().lot_size();
    nIssuedShares = local->stock().issued_shares();
    nOutstandingShares = local->stock().outstanding_shares();
    if (!tradehelper::isValidPrice(dSnapShotLast)) {
        dBasicInfoLast = tradehelper::toLocalQuoteSnapshot(basic, category)->last();
        flashBySign(2, dRiseFall);
    }
}

void CHpfQuoterStocksData::recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot)
{
    if (!snapshot) {
        return;
    }
    const SnapshotParts parts = convertSnapshotParts(snapshot, category, productType);
    applySnapshotParts(parts, *this);
    const tradehelper::LocalSnapshotPtr& local = parts.local;
    if (local) {
        dRiseFall = local->rise_fall();
        dRiseFallRatio = local->r_f_ratio();
        dOpen = local->open();
        dHighest = local->high();
        dLowest = local->low();
        dAverage = local->average();
        nDeal = static_cast<std::int64_t>(local->volume());
        dTurnover = local->turnover();
    }
    const double snapshotLast = tradehelper::snapshotLast(*snapshot, category);
    if (tradehelper::isValidPrice(snapshotLast)) {
        dSnapShotLast = snapshotLast;
        flashBySign(2, dRiseFall);
    }
    setCellBackground(10, getRiseFallBgColorName(dHighest, dYesterdayClose));
    setCellBackground(11, getRiseFallBgColorName(dLowest, dYesterdayClose));
    flashBySign(4, dRiseFall);
    flashBySign(3, dRiseFall);
}

void CHpfQuoterStocksData::recalcData(std::shared_ptr<norva::quote::QuoteOrderBookData> book)
{
    if (!book) {
        return;
    }
    takeBookTop(*this, book, kCategoryStocks, {5, 6, 7, 8});
    if (!tradehelper::isValidPrice(dSnapShotLast) && !tradehelper::isValidPrice(dBasicInfoLast)) {
        dBookLast = tradehelper::toLocalQuoteSnapshotFromOrderBook(book)->last();
        flashBySign(2, dRiseFall);
    }
}

// CHpfQuoterStocksTableModel

CHpfQuoterStocksTableModel::CHpfQuoterStocksTableModel(bool appendMode, QObject* parent)
    : QObject(parent), CStripedHpfTableModel(appendMode)
{
}

CHpfQuoterStocksTableModel::~CHpfQuoterStocksTableModel() = default;

int CHpfQuoterStocksTableModel::refreshInstrumentInfo()
{
    return renameRowsFromContracts<CHpfQuoterStocksData>(*this);
}

QString CHpfQuoterStocksTableModel::headerText(int column) const
{
    return columnTitle(column, kTitles);
}

int CHpfQuoterStocksTableModel::columnType(int column) const
{
    if (column < 0 || column >= CHpfQuoterStocksData::kColumnCount) {
        return 0;
    }
    if (column <= 1) {
        return QMetaType::QString;
    }
    return isIntColumn(column) ? QMetaType::Int : QMetaType::Double;
}

}  // namespace norva::pylon::ui
