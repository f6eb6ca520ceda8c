#include "ui/uiPannel/quote/hpf_quoter_stocks_us_model.h"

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

const char* const kTitles[CHpfQuoterStocksUsData::kColumnCount] = {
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
    QT_TRANSLATE_NOOP("QObject", "每手"),       QT_TRANSLATE_NOOP("QObject", "振幅"),
    QT_TRANSLATE_NOOP("QObject", "委比"),       QT_TRANSLATE_NOOP("QObject", "量比"),
    QT_TRANSLATE_NOOP("QObject", "换手率"),     QT_TRANSLATE_NOOP("QObject", "总股本"),
    QT_TRANSLATE_NOOP("QObject", "总市值"),     QT_TRANSLATE_NOOP("QObject", "流通股"),
    QT_TRANSLATE_NOOP("QObject", "流通值"),     QT_TRANSLATE_NOOP("QObject", "市盈率TTM"),
    QT_TRANSLATE_NOOP("QObject", "市净率"),     QT_TRANSLATE_NOOP("QObject", "股息TTM"),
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

QString price(double value)
{
    return uicore::formatNumber(value, kPriceDecimals);
}

bool isIntColumn(int column)
{
    return column == 13 || column == 14 || column == 20 || column == 21 || column == 24 ||
           (column >= 29 && column <= 32);
}

}  // namespace

CHpfQuoterStocksUsData::CHpfQuoterStocksUsData() = default;
CHpfQuoterStocksUsData::~CHpfQuoterStocksUsData() = default;

std::shared_ptr<CHpfQuoterBaseData> CHpfQuoterStocksUsData::cloneRow() const
{
    auto row = std::make_shared<CHpfQuoterStocksUsData>();
    // The copy's own flash records: the shown row's must not move with it.
    row->copyBaseFrom(*this);
    static_cast<UsStockFields&>(*row) = *this;
    return row;
}

int CHpfQuoterStocksUsData::converterCategory() const
{
    return kCategoryStocks;
}

double CHpfQuoterStocksUsData::last() const
{
    if (tradehelper::isValidPrice(dSnapShotLast)) {
        return dSnapShotLast;
    }
    if (tradehelper::isValidPrice(dBasicInfoLast)) {
        return dBasicInfoLast;
    }
    return dBookLast;
}

QString CHpfQuoterStocksUsData::dataText(int column) const
{
    switch (column) {
    case 0:
        return sCodeText;
    case 1:
        return uicore::toQString(sName);
    default:
        return QString();
    }
}

QString CHpfQuoterStocksUsData::text(int column) const
{
    using uicore::formatNumber;
    switch (column) {
    case 0:
    case 1:
        return dataText(column);
    case 3:
        return plusIfRising(dRiseFallRatio, percent(dRiseFallRatio));
    case 4:
        return plusIfRising(dRiseFall, price(dRiseFall));
    case 6:
        return plusIfRising(dPreMarketRatio, percent(dPreMarketRatio));
    case 7:
        return plusIfRising(dPreMarketRiseFall, price(dPreMarketRiseFall));
    case 9:
        return plusIfRising(dPostMarketRatio, percent(dPostMarketRatio));
    case 10:
        return plusIfRising(dPostMarketRiseFall, price(dPostMarketRiseFall));
    // The whole 64-bit volume: the low 32 bits of a large one read negative.
    case 13:
        return QString::number(nBidVolume);
    case 14:
        return QString::number(nAskVolume);
    case 20:
        return units(static_cast<double>(nDeal));
    case 21:
        return units(dTurnover);
    case 24:
        return QString::number(nLotSize);
    case 25:
    case 26:
    case 28:
    case 36:
        return percent(doubleValue(column));
    case 27:
    case 33:
    case 34:
    case 35:
        return formatNumber(doubleValue(column), 2);
    case 29:
    case 30:
    case 31:
    case 32:
        return units(static_cast<double>(int64Value(column)));
    default:
        if (column >= 0 && column < kColumnCount) {
            return price(doubleValue(column));
        }
        return QStringLiteral("-");
    }
}

int CHpfQuoterStocksUsData::intValue(int column) const
{
    switch (column) {
    case 13:
        return static_cast<int>(static_cast<std::uint32_t>(nBidVolume));
    case 14:
        return static_cast<int>(static_cast<std::uint32_t>(nAskVolume));
    case 24:
        return static_cast<int>(nLotSize);
    default:
        return INT_MAX;
    }
}

double CHpfQuoterStocksUsData::doubleValue(int column) const
{
    switch (column) {
    case 2:
        return last();
    case 3:
        return dRiseFallRatio;
    case 4:
        return dRiseFall;
    case 5:
        return dPreMarketPrice;
    case 6:
        return dPreMarketRatio;
    case 7:
        return dPreMarketRiseFall;
    case 8:
        return dPostMarketPrice;
    case 9:
        return dPostMarketRatio;
    case 10:
        return dPostMarketRiseFall;
    case 11:
        return dBidPrice;
    case 12:
        return dAskPrice;
    case 15:
        return dOpen;
    case 16:
        return dHighest;
    case 17:
        return dLowest;
    case 18:
        return dYesterdayClose;
    case 19:
        return dAverage;
    case 21:
        return dTurnover;
    case 22:
        return dHigh52Week;
    case 23:
        return dLow52Week;
    case 25:
        return dAmplitude;
    case 26:
        return dCommittee;
    case 27:
        return dQuantityRatio;
    case 28:
        return dTurnoverRate;
    case 33:
        return dPeTtm;
    case 34:
        return dPb;
    case 35:
        return dDividendTtm;
    case 36:
        return dDividendRatioTtm;
    default:
        return DBL_MAX;
    }
}

qint64 CHpfQuoterStocksUsData::int64Value(int column) const
{
    switch (column) {
    case 20:
        return nDeal;
    case 29:
        return nIssuedShares;
    case 30:
        return nTotalMarketValue;
    case 31:
        return nOutstandingShares;
    case 32:
        return nCirculatingMarketValue;
    default:
        return LLONG_MAX;
    }
}

const QColor& CHpfQuoterStocksUsData::textColor(int column) const
{
    switch (column) {
    case 2:
    case 3:
    case 4:
        return skinColor(getRiseFallColorName(dRiseFall, 0));
    case 5:
    case 6:
    case 7:
        return skinColor(getRiseFallColorName(dPreMarketRiseFall, 0));
    case 8:
    case 9:
    case 10:
        return skinColor(getRiseFallColorName(dPostMarketRiseFall, 0));
    case 15:
        return skinColor(getRiseFallColorName(dOpen, dYesterdayClose));
    case 16:
        return skinColor(getRiseFallColorName(dHighest, dYesterdayClose));
    case 17:
        return skinColor(getRiseFallColorName(dLowest, dYesterdayClose));
    case 19:
        return skinColor(getRiseFallColorName(dAverage, dYesterdayClose));
    default:
        return skinColor(QStringLiteral("clr_noChange"));
    }
}

void CHpfQuoterStocksUsData::setBaseInfo(const std::shared_ptr<norva::common::InstrBaseInfo>& base)
{
    if (base) {
        setBaseInfo(*base);
        return;
    }
    sCode.clear();
    sCodeText.clear();
    if (sName.empty()) {
        sName = tradehelper::getInstrumentName(base).toStdString();
    }
}

void CHpfQuoterStocksUsData::setBaseInfo(const norva::common::InstrBaseInfo& base)
{
    sCode = base.instr_code();
    sCodeText = uicore::toQString(sCode);
    if (sName.empty()) {
        sName = tradehelper::getInstrumentName(base).toStdString();
    }
}

void CHpfQuoterStocksUsData::setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    sCode = instrument && instrument->has_base() ? instrument->base().instr_code() : std::string();
    sCodeText = uicore::toQString(sCode);
    if (sName.empty()) {
        sName = tradehelper::getInstrumentName(instrument).toStdString();
    }
}

void CHpfQuoterStocksUsData::recalcData(std::shared_ptr<norva::quote::QuoteBasicInfo> basic)
{
    if (!basic) {
        return;
    }
    const auto local = tradehelper::toLocalQuoteBasicInfo(basic, converterCategory());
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

void CHpfQuoterStocksUsData::recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot)
{
    if (!snapshot) {
        return;
    }
    const SnapshotParts parts = convertSnapshotParts(snapshot, category, productType);
    applySnapshotParts(parts, *this);
    if (parts.local) {
        dRiseFall = parts.local->rise_fall();
        dRiseFallRatio = parts.local->r_f_ratio();
        dOpen = parts.local->open();
        dHighest = parts.local->high();
        dLowest = parts.local->low();
        dAverage = parts.local->average();
        nDeal = static_cast<std::int64_t>(parts.local->volume());
        dTurnover = parts.local->turnover();
    }
    const double snapshotLast = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, category)->last();
    if (tradehelper::isValidPrice(snapshotLast)) {
        dSnapShotLast = snapshotLast;
        flashBySign(2, dRiseFall);
    }
    setCellBackground(16, getRiseFallBgColorName(dHighest, dYesterdayClose));
    setCellBackground(17, getRiseFallBgColorName(dLowest, dYesterdayClose));
    flashBySign(4, dRiseFall);
    flashBySign(3, dRiseFall);
}

void CHpfQuoterStocksUsData::recalcPreMarket(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot)
{
    recalcSessionSnapshot(*this, snapshot, {dPreMarketPrice, dPreMarketRatio, dPreMarketRiseFall, 5, 6, 7});
}

void CHpfQuoterStocksUsData::recalcPostMarket(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot)
{
    recalcSessionSnapshot(*this, snapshot, {dPostMarketPrice, dPostMarketRatio, dPostMarketRiseFall, 8, 9, 10});
}

void CHpfQuoterStocksUsData::recalcData(std::shared_ptr<norva::quote::QuoteOrderBookData> book)
{
    if (!book) {
        return;
    }
    takeBookTop(*this, book, static_cast<unsigned>(converterCategory()), {11, 12, 13, 14});
    if (!tradehelper::isValidPrice(dSnapShotLast) && !tradehelper::isValidPrice(dBasicInfoLast)) {
        dBookLast = tradehelper::toLocalQuoteSnapshotFromOrderBook(book)->last();
        flashBySign(2, dRiseFall);
    }
}

// CHpfQuoterStocksUSTableModel

CHpfQuoterStocksUSTableModel::CHpfQuoterStocksUSTableModel(bool appendMode, QObject* parent)
    : QObject(parent), CStripedHpfTableModel(appendMode)
{
}

CHpfQuoterStocksUSTableModel::~CHpfQuoterStocksUSTableModel() = default;

int CHpfQuoterStocksUSTableModel::refreshInstrumentInfo()
{
    return renameRowsFromContracts<CHpfQuoterStocksUsData>(*this);
}

QString CHpfQuoterStocksUSTableModel::headerText(int column) const
{
    return columnTitle(column, kTitles);
}

int CHpfQuoterStocksUSTableModel::columnType(int column) const
{
    if (column < 0 || column >= CHpfQuoterStocksUsData::kColumnCount) {
        return 0;
    }
    if (column <= 1) {
        return QMetaType::QString;
    }
    return isIntColumn(column) ? QMetaType::Int : QMetaType::Double;
}

}  // namespace norva::pylon::ui
