/*
 * Holds one futures row, fed by three kinds of message, and answers the table by column number.
 * setInstrumentInfo should come first: the conversions use its category, and isSpread, which
 * changes what is shown, coloured and accepted as a last price, is false without a contract.
 * Snapshots bring the change, volume, interest and day's range; basic info and order books supply
 * a last price only while no snapshot has given a valid one. An unknown change is kept as NaN
 * until a later snapshot replaces it. A push recalculates a copy, so cloneRow must carry every
 * field over.
 */
#include "ui/uiPannel/quote/hpf_quoter_future_model.h"

#include <QMetaType>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "calc_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/format_utils.h"
#include "core/UiCore/utils/text_convert.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/quote/hpf_quoter_model_support.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

namespace {

// Given to the futures snapshot conversion whatever the row's own category is; the other
// conversions get the row's category.
constexpr int kCategoryFuture = 2;

const char* const kTitles[CHpfQuoterFutureData::kColumnCount] = {
    QT_TRANSLATE_NOOP("QObject", "代码"),   QT_TRANSLATE_NOOP("QObject", "名称"),
    QT_TRANSLATE_NOOP("QObject", "最新价"), QT_TRANSLATE_NOOP("QObject", "涨跌幅"),
    QT_TRANSLATE_NOOP("QObject", "涨跌额"), QT_TRANSLATE_NOOP("QObject", "买一价"),
    QT_TRANSLATE_NOOP("QObject", "卖一价"), QT_TRANSLATE_NOOP("QObject", "买量"),
    QT_TRANSLATE_NOOP("QObject", "卖量"),   QT_TRANSLATE_NOOP("QObject", "成交量"),
    QT_TRANSLATE_NOOP("QObject", "持仓量"), QT_TRANSLATE_NOOP("QObject", "增仓"),
    QT_TRANSLATE_NOOP("QObject", "今开"),   QT_TRANSLATE_NOOP("QObject", "最高"),
    QT_TRANSLATE_NOOP("QObject", "最低"),   QT_TRANSLATE_NOOP("QObject", "昨结"),
    QT_TRANSLATE_NOOP("QObject", "昨收"),   QT_TRANSLATE_NOOP("QObject", "交易所"),
};

const QColor& skinColor(const QString& key)
{
    return uicore::CUIResMgr::getInstance()->color(key);
}

// Only the plus is added here, since a negative number's text has its own sign. Zero and NaN both
// fail the test and stay without one.
QString plusIfRising(double value, const QString& text)
{
    return value > 0 ? QStringLiteral("+%1").arg(text) : text;
}

bool isVolumeColumn(int column)
{
    return column >= 7 && column <= 11;
}

// Keeps the low 32 bits and reads them as signed: 4294967301 (2^32 + 5) gives 5, and 3000000000
// gives -1294967296. A negative change in interest survives the trip through unsigned: -5 comes
// back as -5.
std::int32_t low32(std::uint64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

CHpfQuoterFutureData::CHpfQuoterFutureData() = default;
CHpfQuoterFutureData::~CHpfQuoterFutureData() = default;

// Fields are copied one by one, so a new member needs its own line here or it falls back to its
// default at the next push. The contract itself is shared between the rows, not copied.
std::shared_ptr<CHpfQuoterBaseData> CHpfQuoterFutureData::cloneRow() const
{
    auto row = std::make_shared<CHpfQuoterFutureData>();
    row->copyBaseFrom(*this);
    row->pInstrument = pInstrument;
    row->sInstrName = sInstrName;
    row->dSnapShotLast = dSnapShotLast;
    row->dBasicInfoLast = dBasicInfoLast;
    row->dBookLast = dBookLast;
    row->dRiseFall = dRiseFall;
    row->dRiseFallRatio = dRiseFallRatio;
    row->dBidPrice = dBidPrice;
    row->dAskPrice = dAskPrice;
    row->nBidVolume = nBidVolume;
    row->nAskVolume = nAskVolume;
    row->nDeal = nDeal;
    row->nOpenInterest = nOpenInterest;
    row->nOpenInterestChange = nOpenInterestChange;
    row->dOpen = dOpen;
    row->dHighest = dHighest;
    row->dLowest = dLowest;
    row->dYesterdaySet = dYesterdaySet;
    row->dYesterdayClose = dYesterdayClose;
    row->dPrevBidPrice = dPrevBidPrice;
    row->dPrevAskPrice = dPrevAskPrice;
    row->nPrevBidVolume = nPrevBidVolume;
    row->nPrevAskVolume = nPrevAskVolume;
    return row;
}

// Without a contract, or with one that has no future part, the row counts as an ordinary contract.
// Callers that must tell "not a spread" from "not known yet" test pInstrument as well.
bool CHpfQuoterFutureData::isSpread() const
{
    return pInstrument && pInstrument->has_future() && pInstrument->future().is_spread();
}

double CHpfQuoterFutureData::referencePrice() const
{
    return tradehelper::isValidPrice(dYesterdaySet) ? dYesterdaySet : dYesterdayClose;
}

// A spread is a difference of prices, so zero or a negative figure can be its real last and is not
// tested for validity. For an ordinary contract with no valid snapshot last, a basic info last of
// 3500 wins over a book last of 3502.
double CHpfQuoterFutureData::currentLast() const
{
    if (isSpread()) {
        return dSnapShotLast;
    }
    if (tradehelper::isValidPrice(dSnapShotLast)) {
        return dSnapShotLast;
    }
    if (tradehelper::isValidPrice(dBasicInfoLast)) {
        return dBasicInfoLast;
    }
    return dBookLast;
}

// Without common info prices are shown as whole numbers.
int CHpfQuoterFutureData::precision() const
{
    return commonInfo ? static_cast<int>(commonInfo->precision()) : 0;
}

QString CHpfQuoterFutureData::dataText(int column) const
{
    switch (column) {
    case 0:
        return uicore::toQString(displayCode);
    case 1:
        return uicore::toQString(sInstrName);
    case 17:
        return uicore::toQString(utils::GetExchangeChineseName(commonInfo ? commonInfo->exchange() : 0));
    default:
        return QString();
    }
}

QString CHpfQuoterFutureData::text(int column) const
{
    using uicore::formatNumber;
    switch (column) {
    case 0:
    case 1:
    case 17:
        return dataText(column);
    // A spread shows dashes for both change columns, and textColor and recalcData leave the same
    // two cells neutral and without a flash.
    case 3:
        if (isSpread()) {
            return QStringLiteral("--");
        }
        return plusIfRising(dRiseFallRatio, formatNumber(dRiseFallRatio, 2, uicore::FormatPercent));
    case 4:
        if (isSpread()) {
            return QStringLiteral("--");
        }
        return plusIfRising(dRiseFall, formatNumber(dRiseFall, precision()));
    // The whole 64-bit figure: the low 32 bits of a large one read negative.
    case 7:
        return QString::number(nBidVolume);
    case 8:
        return QString::number(nAskVolume);
    case 9:
        return QString::number(nDeal);
    // A spread's interest is its legs': it has none of its own, as its page reads.
    case 10:
        return isSpread() ? QStringLiteral("--") : QString::number(nOpenInterest);
    case 11:
        return isSpread() ? QStringLiteral("--") : QString::number(nOpenInterestChange);
    // The remaining columns in range are the prices: 2, 5, 6 and 12 to 16. The range check keeps
    // an unknown column from printing DBL_MAX.
    default:
        if (column >= 0 && column < kColumnCount) {
            return formatNumber(doubleValue(column), precision());
        }
        return QStringLiteral("-");
    }
}

int CHpfQuoterFutureData::intValue(int column) const
{
    switch (column) {
    case 7:
        return low32(nBidVolume);
    case 8:
        return low32(nAskVolume);
    case 9:
        return low32(nDeal);
    case 10:
        return low32(nOpenInterest);
    case 11:
        return low32(static_cast<std::uint64_t>(nOpenInterestChange));
    default:
        return INT_MAX;
    }
}

double CHpfQuoterFutureData::doubleValue(int column) const
{
    switch (column) {
    case 2:
        return currentLast();
    // NaN compares false with everything, itself included, which would break the ordering a sort
    // relies on. An unknown change is therefore handed out as DBL_MAX, the same value as a column
    // without a figure.
    case 3:
        return std::isnan(dRiseFallRatio) ? DBL_MAX : dRiseFallRatio;
    case 4:
        return std::isnan(dRiseFall) ? DBL_MAX : dRiseFall;
    case 5:
        return dBidPrice;
    case 6:
        return dAskPrice;
    case 12:
        return dOpen;
    case 13:
        return dHighest;
    case 14:
        return dLowest;
    case 15:
        return dYesterdaySet;
    case 16:
        return dYesterdayClose;
    default:
        return DBL_MAX;
    }
}

// No column offers its figure here: the volumes go through intValue for their value and through
// text for their full digits.
qint64 CHpfQuoterFutureData::int64Value(int column) const
{
    Q_UNUSED(column);
    return LLONG_MAX;
}

const QColor& CHpfQuoterFutureData::textColor(int column) const
{
    switch (column) {
    // The last price is coloured by the sign of the day's change, not by its move since the
    // previous push. The open, high and low are coloured against referencePrice instead.
    case 2:
        return skinColor(getRiseFallColorName(dRiseFall, 0));
    case 3:
    case 4:
        if (isSpread()) {
            return skinColor(QStringLiteral("clr_noChange"));
        }
        return skinColor(getRiseFallColorName(dRiseFall, 0));
    case 12:
        return skinColor(getRiseFallColorName(dOpen, referencePrice()));
    case 13:
        return skinColor(getRiseFallColorName(dHighest, referencePrice()));
    case 14:
        return skinColor(getRiseFallColorName(dLowest, referencePrice()));
    default:
        return skinColor(QStringLiteral("clr_noChange"));
    }
}

void CHpfQuoterFutureData::setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    // A null instrument leaves the previous contract, name and code in place.
    if (!instrument) {
        return;
    }
    pInstrument = instrument;
    sInstrName = tradehelper::getInstrumentName(instrument).toStdString();
    displayCode = tradehelper::isShowInternalCode(instrument) ? instrument->base().internal_code()
                                                              : instrument->base().instr_code();
    category = instrument->proc().category_type();
}

void CHpfQuoterFutureData::recalcData(std::shared_ptr<norva::quote::QuoteBasicInfo> basic)
{
    if (!basic) {
        return;
    }
    const auto local = tradehelper::toLocalQuoteBasicInfo(basic, category);
    // The contract's name has priority; the message's name only fills a gap.
    if (sInstrName.empty()) {
        sInstrName = local->instr_name();
    }
    dYesterdaySet = local->pre_close();
    dYesterdayClose = local->pre_close();
    // Once a snapshot has given a valid last, basic info no longer touches the last price. A row
    // without a contract is left out too, because it can't yet be told from a spread.
    if (pInstrument && !isSpread() && !tradehelper::isValidPrice(dSnapShotLast)) {
        dBasicInfoLast = tradehelper::toLocalQuoteSnapshot(basic, category)->last();
        flashBySign(2, dRiseFall);
    }
}

void CHpfQuoterFutureData::recalcData(std::shared_ptr<norva::quote::QuoteOrderBookData> book)
{
    if (!book) {
        return;
    }
    // The numbers are the cells of bid price, ask price, bid volume and ask volume, in that order.
    takeBookTop(*this, book, static_cast<unsigned>(category), {5, 6, 7, 8});
    // The book comes last in line: its price is taken only while neither the snapshot nor the
    // basic info has a valid one, the same order currentLast reads them in.
    if (pInstrument && !isSpread() && !tradehelper::isValidPrice(dSnapShotLast) &&
        !tradehelper::isValidPrice(dBasicInfoLast)) {
        dBookLast = tradehelper::toLocalQuoteSnapshotFromOrderBook(book)->last();
        flashBySign(2, dRiseFall);
    }
    NLOG_DEBUG << book->ShortDebugString();
}

void CHpfQuoterFutureData::recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot)
{
    if (!snapshot) {
        return;
    }
    const auto local = tradehelper::toLocalFutureSnapshot(snapshot, kCategoryFuture);
    // Before the day's first trade (a last of 0) the server's change is one from no price: unknown.
    // A spread's last may be 0.
    const bool traded = isSpread() || tradehelper::hasTradedLast(*snapshot);
    // NaN keeps "unknown" apart from a real change of 0: the text gets no plus sign and
    // doubleValue reports DBL_MAX.
    dRiseFall = traded ? local->rise_fall() : std::numeric_limits<double>::quiet_NaN();
    dRiseFallRatio = traded ? local->r_f_ratio() : std::numeric_limits<double>::quiet_NaN();
    nDeal = local->volume();
    nOpenInterest = local->future().open_interrest();
    nOpenInterestChange = local->daily_increase();
    dOpen = local->open();
    dHighest = local->high();
    dLowest = local->low();
    // Both must be set before cells 13 and 14 are flashed below, since referencePrice reads them.
    dYesterdaySet = local->future().settlement_price();
    dYesterdayClose = local->future().settlement_price();
    const double last = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, category)->last();
    // An ordinary contract keeps its earlier last when the new one is not a valid price: after
    // 3500, an invalid last leaves 3500 standing and column 2 gets no new flash. A spread takes
    // any value.
    if (isSpread() || tradehelper::isValidPrice(last)) {
        dSnapShotLast = last;
        flashBySign(2, dRiseFall);
    }
    // Background keys, so the high and low stay readable over their flash.
    setCellBackground(13, getRiseFallBgColorName(dHighest, referencePrice()));
    setCellBackground(14, getRiseFallBgColorName(dLowest, referencePrice()));
    // Needs a known contract, because a spread shows dashes in these cells and has nothing to
    // flash.
    if (pInstrument && !isSpread()) {
        flashBySign(4, dRiseFall);
        flashBySign(3, dRiseFall);
    }
}

// CHpfQuoterFutureTableModel

CHpfQuoterFutureTableModel::CHpfQuoterFutureTableModel(bool appendMode, QObject* parent)
    : QObject(parent), CStripedHpfTableModel(appendMode)
{
}

CHpfQuoterFutureTableModel::~CHpfQuoterFutureTableModel() = default;

int CHpfQuoterFutureTableModel::refreshInstrumentInfo()
{
    return renameRowsFromContracts<CHpfQuoterFutureData>(*this);
}

QString CHpfQuoterFutureTableModel::headerText(int column) const
{
    return columnTitle(column, kTitles);
}

int CHpfQuoterFutureTableModel::columnType(int column) const
{
    if (column < 0 || column >= CHpfQuoterFutureData::kColumnCount) {
        return 0;
    }
    // Columns 0, 1 and 17 are text, 7 to 11 integers read through intValue, and the rest doubles.
    if (column <= 1 || column == 17) {
        return QMetaType::QString;
    }
    return isVolumeColumn(column) ? QMetaType::Int : QMetaType::Double;
}

// Other columns have no statistic and return an empty text.
QString CHpfQuoterFutureTableModel::statisticText(int column) const
{
    if (column != 12) {
        return QString();
    }
    double sum = 0;
    for (const auto& row : viewRows()) {
        if (row) {
            // Cuts after every addition, not once at the end: opens of 10.6 and 10.6 give 10, then
            // 20.6 cut to 20, where the plain sum is 21.2. With positive and negative opens mixed
            // the result depends on row order: 5 then -0.5 gives 4, while -0.5 then 5 gives 5.
            // Null rows are skipped, and a list without rows gives 0.
            sum = std::trunc(sum + row->doubleValue(12));
        }
    }
    return uicore::formatNumber(sum, 0);
}

}  // namespace norva::pylon::ui
