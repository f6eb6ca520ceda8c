/*
 * Answers every cell of a stock watch-list row and keeps its figures up to date from basic
 * information, snapshots and order books. One template serves two layouts: the 31 columns of the
 * Hong Kong list, or the same with six pre-market and post-market columns put in at 5 to 10. The
 * read methods answer those six themselves and map the rest through hkColumn() to the shared hk
 * switches. The recalcData() overloads write the fields these switches read and then mark the
 * cells. The row's category and product type must be set before a snapshot comes in, as they
 * choose its conversion.
 */
#include "ui/uiPannel/quote/hpf_quoter_stock_row.h"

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
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/quote/quote_snapshot_parts.h"

namespace norva::pylon::ui {

namespace {

constexpr int kCategoryStocks = 1;
// Used as it stands for a row that is not a stock, and passed to tradedChangeDecimals() as the
// precision for one that is.
constexpr int kPriceDecimals = 3;
// The session range is in the row's own numbering. hkColumn() subtracts 6, the width of this
// range, and kSessionTitles has one entry for each of its columns, so these must change together.
constexpr int kFirstSessionColumn = 5;
constexpr int kLastSessionColumn = 10;

// Indexed by the Hong Kong column, so the order must match the case numbers in the switches below:
// entry 5 heads the bid that hkDouble() returns for 5. The macro only marks the strings for
// translation, it does not translate them.
const char* const kTitles[31] = {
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

// Indexed by the column less kFirstSessionColumn: row column 5 takes entry 0, column 10 entry 5.
const char* const kSessionTitles[6] = {
    QT_TRANSLATE_NOOP("QObject", "盘前价"), QT_TRANSLATE_NOOP("QObject", "盘前涨跌幅"),
    QT_TRANSLATE_NOOP("QObject", "盘前涨跌额"), QT_TRANSLATE_NOOP("QObject", "盘后价"),
    QT_TRANSLATE_NOOP("QObject", "盘后涨跌幅"), QT_TRANSLATE_NOOP("QObject", "盘后涨跌额"),
};

const QColor& skinColor(const QString& key)
{
    return uicore::CUIResMgr::getInstance()->color(key);
}

// An unknown figure (NaN) fails the comparison and gets no sign; 0 and a fall keep the text as
// formatted.
QString plusIfRising(double value, const QString& text)
{
    return value > 0 ? QStringLiteral("+%1").arg(text) : text;
}

QString units(double value)
{
    return uicore::formatNumber(value, 2, uicore::FormatChineseUnits);
}

// A count or value of 64 bits in units; blank where the row has none.
QString countUnits(qint64 value)
{
    return value == kUnknownCount ? QString() : units(static_cast<double>(value));
}

// The lot column: the instrument's board lot, else the basic information's.
std::int64_t shownLot(const StockFields& f)
{
    return tradehelper::shownBoardLot(f.nBoardLot, f.nLotSize);
}

QString percent(double value)
{
    return uicore::formatNumber(value, 2, uicore::FormatPercent);
}

// The decimals of a row's prices: a stock's as every screen reads it at each price (of its
// exchange), three for any other row.
struct PriceDigits
{
    int exchange = 0;
    bool stock = false;

    // The change stays 0 when a price itself is shown. For a move, change() passes the price it
    // led to as well, so that both decide the decimals.
    int of(double price, double change = 0) const
    {
        return stock ? tradehelper::tradedChangeDecimals(exchange, kCategoryStocks, kPriceDecimals, price, change)
                     : kPriceDecimals;
    }
};

// Without commonInfo the exchange is 0, while the stock flag still follows the category.
PriceDigits digitsOf(const CHpfQuoterBaseData& row)
{
    return {row.commonInfo ? static_cast<int>(row.commonInfo->exchange()) : 0, row.category == kCategoryStocks};
}

QString price(double value, const PriceDigits& digits)
{
    return uicore::formatNumber(value, digits.of(value));
}

// A change of a price: with the decimals of the prices it lies between.
QString change(double value, double last, const PriceDigits& digits)
{
    return plusIfRising(value, uicore::formatNumber(value, digits.of(last, value)));
}

// False for any column of a row without sessions: there 5 to 10 are the bid, the ask, their
// volumes, the open and the highest.
bool isSessionColumn(bool sessions, int column)
{
    return sessions && column >= kFirstSessionColumn && column <= kLastSessionColumn;
}

// The Hong Kong list's column of a row's column outside the sessions' six.
int hkColumn(bool sessions, int column)
{
    // In a session row column 11 becomes 5, the bid, and 30 becomes 24, the total market value; 0
    // to 4 are the same in both layouts. Columns 5 to 10 of a session row come back unchanged and
    // would read as the bid to the highest, so callers must answer them first.
    return sessions && column > kLastSessionColumn ? column - 6 : column;
}

// The cells below read the Hong Kong lists' columns.

double hkDouble(const StockFields& f, int column)
{
    // DBL_MAX says that the column holds no double (a text, a volume, a count, the lot) or does
    // not exist. A figure itself may be NaN here: doubleValue() turns that into DBL_MAX.
    switch (column) {
    case 2:
        return f.last();
    case 3:
        return f.dRiseFallRatio;
    case 4:
        return f.dRiseFall;
    case 5:
        return f.dBidPrice;
    case 6:
        return f.dAskPrice;
    case 9:
        return f.dOpen;
    case 10:
        return f.dHighest;
    case 11:
        return f.dLowest;
    case 12:
        return f.dYesterdayClose;
    case 13:
        return f.dAverage;
    case 15:
        return f.dTurnover;
    case 16:
        return f.dHigh52Week;
    case 17:
        return f.dLow52Week;
    case 19:
        return f.dAmplitude;
    case 20:
        return f.dCommittee;
    case 21:
        return f.dQuantityRatio;
    case 22:
        return f.dTurnoverRate;
    case 27:
        return f.dPeTtm;
    case 28:
        return f.dPb;
    case 29:
        return f.dDividendTtm;
    case 30:
        return f.dDividendRatioTtm;
    default:
        return DBL_MAX;
    }
}

// The turnover (15) is missing on purpose from these counts: it is a double and comes from
// hkDouble().
qint64 hkInt64(const StockFields& f, int column)
{
    switch (column) {
    case 14:
        return f.nDeal;
    case 23:
        return f.nIssuedShares;
    case 24:
        return f.nTotalMarketValue;
    case 25:
        return f.nOutstandingShares;
    case 26:
        return f.nCirculatingMarketValue;
    default:
        return LLONG_MAX;
    }
}

int hkInt(const StockFields& f, int column)
{
    switch (column) {
    case 7:
        // The cast by way of 32 unsigned bits keeps the low half of the volume: 4294967301 gives
        // 5. hkText() prints the field itself and does not go through here.
        return static_cast<int>(static_cast<std::uint32_t>(f.nBidVolume));
    case 8:
        return static_cast<int>(static_cast<std::uint32_t>(f.nAskVolume));
    case 18:
        return static_cast<int>(shownLot(f));
    default:
        return INT_MAX;
    }
}

QString hkText(const StockFields& f, int column, const PriceDigits& digits)
{
    using uicore::formatNumber;
    switch (column) {
    case 3:
        return plusIfRising(f.dRiseFallRatio, percent(f.dRiseFallRatio));
    case 4:
        // The decimals come from the price the row shows, which last() picks, together with the
        // move.
        return change(f.dRiseFall, f.last(), digits);
    // The whole 64-bit volume: the low 32 bits of a large one read negative.
    case 7:
        return QString::number(f.nBidVolume);
    case 8:
        return QString::number(f.nAskVolume);
    case 14:
        return units(static_cast<double>(f.nDeal));
    case 15:
        return units(f.dTurnover);
    case 18:
        return QString::number(shownLot(f));
    case 19:
    case 20:
    case 22:
    case 30:
        return percent(hkDouble(f, column));
    case 21:
    case 27:
    case 28:
    case 29:
        return formatNumber(hkDouble(f, column), 2);
    case 23:
    case 24:
    case 25:
    case 26:
        return countUnits(hkInt64(f, column));
    default:
        // What is left in range are prices: the last, bid, ask, open, highest, lowest, previous
        // close, average and the 52-week range. The code and name columns do not get here, as
        // text() answers them first. A column outside the table shows a dash; in a session row 37
        // maps to 31 and ends here too.
        if (column >= 0 && column < 31) {
            return price(hkDouble(f, column), digits);
        }
        return QStringLiteral("-");
    }
}

// The last, the ratio and the change share one colour, that of the change's sign; the day's prices
// are coloured against the previous close. The row lends the colour rule, the fields give the
// figures.
const QColor& hkColor(const CHpfQuoterBaseData& row, const StockFields& f, int column)
{
    switch (column) {
    case 2:
    case 3:
    case 4:
        return skinColor(row.getRiseFallColorName(f.dRiseFall, 0));
    case 9:
        return skinColor(row.getRiseFallColorName(f.dOpen, f.dYesterdayClose));
    case 10:
        return skinColor(row.getRiseFallColorName(f.dHighest, f.dYesterdayClose));
    case 11:
        return skinColor(row.getRiseFallColorName(f.dLowest, f.dYesterdayClose));
    case 13:
        return skinColor(row.getRiseFallColorName(f.dAverage, f.dYesterdayClose));
    default:
        return skinColor(QStringLiteral("clr_noChange"));
    }
}

// The declared type does not tell which getter answers: 14 and 23 to 26 come from hkInt64() and 15
// from hkDouble(), while hkInt() returns INT_MAX for them.
bool isHkIntColumn(int column)
{
    return column == 7 || column == 8 || column == 14 || column == 15 || column == 18 ||
           (column >= 23 && column <= 26);
}

}  // namespace

// The snapshot's last goes first, then the basic information's, then the book's: with 0, 12.5 and
// 12.6 the row shows 12.5. The book's is returned unchecked, so a row that has had no price yet
// can return an invalid one.
double StockFields::last() const
{
    if (tradehelper::isValidPrice(dSnapShotLast)) {
        return dSnapShotLast;
    }
    if (tradehelper::isValidPrice(dBasicInfoLast)) {
        return dBasicInfoLast;
    }
    return dBookLast;
}

template <class Fields, bool kSessions>
QString CHpfQuoterStockRow<Fields, kSessions>::text(int column) const
{
    if (column == 0 || column == 1) {
        return this->dataText(column);
    }
    const PriceDigits digits = digitsOf(*this);
    // The branch is dropped at compile time for a row without sessions, so its Fields need not
    // have the pre-market and post-market members. Fields is a template parameter, which is why
    // its members are reached through this.
    if constexpr (kSessions) {
        switch (column) {
        case 5:
            return price(this->dPreMarketPrice, digits);
        case 6:
            return plusIfRising(this->dPreMarketRatio, percent(this->dPreMarketRatio));
        case 7:
            return change(this->dPreMarketRiseFall, this->dPreMarketPrice, digits);
        case 8:
            return price(this->dPostMarketPrice, digits);
        case 9:
            return plusIfRising(this->dPostMarketRatio, percent(this->dPostMarketRatio));
        case 10:
            return change(this->dPostMarketRiseFall, this->dPostMarketPrice, digits);
        default:
            break;
        }
    }
    return hkText(*this, hkColumn(kSessions, column), digits);
}

// The session columns are turned away before the mapping: column 7, the pre-market change, would
// otherwise return the bid volume.
template <class Fields, bool kSessions>
int CHpfQuoterStockRow<Fields, kSessions>::intValue(int column) const
{
    return isSessionColumn(kSessions, column) ? INT_MAX : hkInt(*this, hkColumn(kSessions, column));
}

template <class Fields, bool kSessions>
double CHpfQuoterStockRow<Fields, kSessions>::doubleValue(int column) const
{
    if constexpr (kSessions) {
        // NaN compares false with every number, so a sort could not place it consistently; DBL_MAX
        // gives unknown figures one fixed place.
        const auto known = [](double value) { return std::isnan(value) ? DBL_MAX : value; };
        switch (column) {
        case 5:
            return known(this->dPreMarketPrice);
        case 6:
            return known(this->dPreMarketRatio);
        case 7:
            return known(this->dPreMarketRiseFall);
        case 8:
            return known(this->dPostMarketPrice);
        case 9:
            return known(this->dPostMarketRatio);
        case 10:
            return known(this->dPostMarketRiseFall);
        default:
            break;
        }
    }
    // A figure the row cannot tell sorts as no value.
    const double value = hkDouble(*this, hkColumn(kSessions, column));
    return std::isnan(value) ? DBL_MAX : value;
}

// An unknown count is returned as stored, as kUnknownCount; only the text turns it into a blank.
template <class Fields, bool kSessions>
qint64 CHpfQuoterStockRow<Fields, kSessions>::int64Value(int column) const
{
    return isSessionColumn(kSessions, column) ? LLONG_MAX : hkInt64(*this, hkColumn(kSessions, column));
}

// The price, ratio and change of one session share the colour of that session's change.
template <class Fields, bool kSessions>
const QColor& CHpfQuoterStockRow<Fields, kSessions>::textColor(int column) const
{
    if constexpr (kSessions) {
        if (column >= 5 && column <= 7) {
            return skinColor(getRiseFallColorName(this->dPreMarketRiseFall, 0));
        }
        if (column >= 8 && column <= 10) {
            return skinColor(getRiseFallColorName(this->dPostMarketRiseFall, 0));
        }
    }
    return hkColor(*this, *this, hkColumn(kSessions, column));
}

template <class Fields, bool kSessions>
QString CHpfQuoterStockRow<Fields, kSessions>::headerText(int column)
{
    if (isSessionColumn(kSessions, column)) {
        return columnTitle(column - kFirstSessionColumn, kSessionTitles);
    }
    return columnTitle(hkColumn(kSessions, column), kTitles);
}

template <class Fields, bool kSessions>
int CHpfQuoterStockRow<Fields, kSessions>::columnType(int column)
{
    // Checked in the row's own numbering, before hkColumn() shifts it.
    if (column < 0 || column >= kColumnCount) {
        return 0;
    }
    if (column <= 1) {
        return QMetaType::QString;
    }
    if (isSessionColumn(kSessions, column)) {
        return QMetaType::Double;
    }
    return isHkIntColumn(hkColumn(kSessions, column)) ? QMetaType::Int : QMetaType::Double;
}

// Run this before the first snapshot: the category and product type choose how it is converted,
// and the category also decides the decimals. An instrument without a stock part gets product type
// 0.
template <class Fields, bool kSessions>
void CHpfQuoterStockRow<Fields, kSessions>::setKindOf(const norva::common::InstrumentInfo& instrument)
{
    category = instrument.proc().category_type();
    productType = instrument.has_stock() ? instrument.stock().producttype() : 0;
    this->nBoardLot = tradehelper::boardLot(instrument);
}

// Used for the basic information and the order book, and overridable: CHpfQuoterOptionData returns
// its own category. The snapshot conversion reads the category directly.
template <class Fields, bool kSessions>
int CHpfQuoterStockRow<Fields, kSessions>::converterCategory() const
{
    return kCategoryStocks;
}

template <class Fields, bool kSessions>
void CHpfQuoterStockRow<Fields, kSessions>::recalcData(std::shared_ptr<norva::quote::QuoteBasicInfo> basic)
{
    if (!basic) {
        return;
    }
    const auto local = tradehelper::toLocalQuoteBasicInfo(basic, converterCategory());
    // Fills an empty name only, so one that is already set stays.
    if (this->sName.empty()) {
        this->sName = local->instr_name();
    }
    // A basic info without a close (0) keeps the one a snapshot gave.
    if (tradehelper::isValidPrice(local->pre_close())) {
        this->dYesterdayClose = local->pre_close();
    }
    // Unlike the close above, these three are taken as they come, 0 included.
    this->nLotSize = local->stock().lot_size();
    this->nIssuedShares = local->stock().issued_shares();
    this->nOutstandingShares = local->stock().outstanding_shares();
    // Once a snapshot has given a price, last() no longer reads dBasicInfoLast, so neither the
    // field nor the cell is touched.
    if (!tradehelper::isValidPrice(this->dSnapShotLast)) {
        this->dBasicInfoLast = tradehelper::toLocalQuoteSnapshot(basic, category)->last();
        flashBySign(2, this->dRiseFall);
    }
}

template <class Fields, bool kSessions>
void CHpfQuoterStockRow<Fields, kSessions>::recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot)
{
    if (!snapshot) {
        return;
    }
    const SnapshotParts parts = convertSnapshotParts(snapshot, category, productType);
    applySnapshotParts(parts, static_cast<Fields&>(*this));
    // Before the day's first trade (a last of 0) the server's change is one from no price: unknown,
    // whatever the row's last stands on; so is the end of the range at no price.
    const bool traded = tradehelper::hasTradedLast(*snapshot);
    // Without a local record the change and the day's figures keep their earlier values.
    if (const tradehelper::LocalSnapshotPtr& local = parts.local) {
        this->dRiseFall = traded ? local->rise_fall() : kUnknownFigure;
        this->dRiseFallRatio = traded ? local->r_f_ratio() : kUnknownFigure;
        applyDayFigures(*local, static_cast<Fields&>(*this));
    }
    // The last straight from the snapshot: no local record built for one figure.
    const double snapshotLast = tradehelper::snapshotLast(*snapshot, category);
    // This comes after the change is set, because the mark on the cell follows its sign. An
    // invalid last leaves the earlier one in place.
    if (tradehelper::isValidPrice(snapshotLast)) {
        this->dSnapShotLast = snapshotLast;
        flashBySign(2, this->dRiseFall);
    }
    // own() is given Hong Kong columns, here the highest and the lowest. Columns 2 to 4 are the
    // same in both layouts and go without it.
    setCellBackground(own(10), getRiseFallBgColorName(this->dHighest, this->dYesterdayClose));
    setCellBackground(own(11), getRiseFallBgColorName(this->dLowest, this->dYesterdayClose));
    flashBySign(4, this->dRiseFall);
    flashBySign(3, this->dRiseFall);
}

template <class Fields, bool kSessions>
void CHpfQuoterStockRow<Fields, kSessions>::recalcData(std::shared_ptr<norva::quote::QuoteOrderBookData> book)
{
    if (!book) {
        return;
    }
    // The four columns are the bid, the ask and their volumes, in Hong Kong numbering before
    // own().
    takeBookTop(*this, book, static_cast<unsigned>(converterCategory()), {own(5), own(6), own(7), own(8)});
    // The book's last is the third choice, so it is only worked out while neither of the other two
    // sources has a price.
    if (!tradehelper::isValidPrice(this->dSnapShotLast) && !tradehelper::isValidPrice(this->dBasicInfoLast)) {
        this->dBookLast = tradehelper::toLocalQuoteSnapshotFromOrderBook(book)->last();
        flashBySign(2, this->dRiseFall);
    }
}

// The template's bodies are in this source file, so other sources can link only the two
// combinations instantiated here; a new layout needs its own line. The flag must go with the
// fields: true needs the session members that UsStockFields has.
template class CHpfQuoterStockRow<StockFields, false>;
template class CHpfQuoterStockRow<UsStockFields, true>;

}  // namespace norva::pylon::ui
