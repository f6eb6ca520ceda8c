/*
 * Turns a list of option codes into call, strike and put lists that line up by index, and holds
 * the rows and models for the strike column and for the underlying future. splitOptionChain comes
 * first; its strikes and puts then go to pairPutsWithStrikes, which yields one put code, possibly
 * empty, per strike. The underlying's row gathers snapshot, basic-info and book pushes into its
 * fields, and currentPrice() ranks the three last prices when a cell is read. Its change and ratio
 * come from snapshots, so those cells stay blank until one arrives.
 */
#include "ui/uiPannel/quote/hpf_quoter_option_chain_model.h"

#include <QDate>
#include <QMetaType>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <map>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "bussiness/calculator/tradehelper/shown_instrument_code.h"
#include "calc_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/format_utils.h"
#include "core/UiCore/utils/text_convert.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_sub.h"
#include "datacenter/i_data_center.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/quote/hpf_quoter_model_support.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

namespace {

// The underlying's snapshot figures, such as high, low and change, are converted as this category
// whatever category the row carries.
constexpr int kCategoryFuture = 2;
// Counts the call or put letter and the four characters after it, as in "C2306".
constexpr size_t kTailLength = 5;

// Title and type arrays share the column index with the switches of CHpfOptionChainQuoterData, so
// all of them have to be reordered together.
const char* const kChainTitles[CHpfOptionChainQuoterData::kColumnCount] = {
    QT_TRANSLATE_NOOP("QObject", "标的"),   QT_TRANSLATE_NOOP("QObject", "价格"),
    QT_TRANSLATE_NOOP("QObject", "最高价"), QT_TRANSLATE_NOOP("QObject", "最低价"),
    QT_TRANSLATE_NOOP("QObject", "昨收价"), QT_TRANSLATE_NOOP("QObject", "到期日"),
    QT_TRANSLATE_NOOP("QObject", "涨跌额"), QT_TRANSLATE_NOOP("QObject", "涨跌幅（%）"),
};
const int kChainTypes[CHpfOptionChainQuoterData::kColumnCount] = {
    QMetaType::QString, QMetaType::Double, QMetaType::Int,    QMetaType::Int,
    QMetaType::Double,  QMetaType::QString, QMetaType::Int,   QMetaType::Double,
};

const QColor& skinColor(const QString& key)
{
    return uicore::CUIResMgr::getInstance()->color(key);
}

// The minus of a negative value is already in the text, so just a rise needs a sign: 12.5 reads
// "+12.5", while 0 stays bare. The test uses the value before rounding.
QString plusIfRising(double value, const QString& text)
{
    return value > 0 ? QStringLiteral("+%1").arg(text) : text;
}

}  // namespace

bool isCallOptionCode(const std::string& code)
{
    // The length is tested first because the unsigned subtraction would wrap on a shorter code.
    // "HSI26000C2306" has 13 characters, so the letter is looked up at index 8.
    return code.size() >= kTailLength && code[code.size() - kTailLength] == 'C';
}

int strikeFromOptionCode(const std::string& code)
{
    // Nothing follows the three-letter prefix here, and substr(3) would throw on a code shorter
    // than three.
    if (code.size() <= 3) {
        return 0;
    }
    // For "HSI26000C2306" the count is 13 - 3 - 5 = 5, giving "26000". Below 8 characters that
    // count would wrap, so everything after the prefix is taken: "HSI260" gives "260". At exactly
    // 8 the digits are empty and the strike is 0.
    const std::string digits = code.size() < 8 ? code.substr(3) : code.substr(3, code.size() - 3 - kTailLength);
    errno = 0;
    // strtol stops at the first character that is not part of the number and saturates at the
    // limits of long on overflow, so the clamp below handles oversized strikes whether long has 32
    // or 64 bits.
    const long value = std::strtol(digits.c_str(), nullptr, 10);
    // Out of range reads as the nearest int, never as a wrapped one.
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

OptionChainLists splitOptionChain(const std::vector<std::string>& codes)
{
    OptionChainLists out;
    for (const std::string& code : codes) {
        if (code.size() < kTailLength) {
            continue;
        }
        if (isCallOptionCode(code)) {
            out.calls.push_back(code);
            // One strike is added per call, repeats included. That keeps strikes as long as calls,
            // and after the sorts below strikes[i] is the strike of calls[i].
            out.strikes.push_back(strikeFromOptionCode(code));
        } else {
            // Any letter other than "C" lands here; the code is not checked for a put letter.
            out.puts.push_back(code);
        }
    }
    const auto byStrike = [](const std::string& a, const std::string& b) {
        return strikeFromOptionCode(a) < strikeFromOptionCode(b);
    };
    // Stable sorting keeps codes of equal strike in the order they came, which decides which one
    // is the n-th call or put of that strike. Plain integers need no such care, so the strikes use
    // std::sort.
    std::stable_sort(out.calls.begin(), out.calls.end(), byStrike);
    std::stable_sort(out.puts.begin(), out.puts.end(), byStrike);
    std::sort(out.strikes.begin(), out.strikes.end());
    return out;
}

std::vector<std::string> pairPutsWithStrikes(const std::vector<int>& strikes, const std::vector<std::string>& puts)
{
    // Groups the puts by strike in their given order. Strikes {100, 100, 110} with one put at 100
    // and one at 110 give {put 100, empty, put 110}. A put whose strike is not in the list is left
    // out.
    std::map<int, std::vector<std::string>> byStrike;
    for (const std::string& put : puts) {
        byStrike[strikeFromOptionCode(put)].push_back(put);
    }
    std::map<int, size_t> taken;
    std::vector<std::string> out;
    out.reserve(strikes.size());
    for (int strike : strikes) {
        const auto found = byStrike.find(strike);
        // A strike seen for the first time starts at 0. The reference is advanced at the end of
        // the loop, so a repeated strike moves on to its next put.
        size_t& next = taken[strike];
        if (found != byStrike.end() && next < found->second.size()) {
            out.push_back(found->second[next]);
        } else {
            // The empty code holds the place; without it every later put would slip up to the
            // wrong strike.
            out.emplace_back();
        }
        ++next;
    }
    return out;
}

std::shared_ptr<norva::quote::QueryOptionsChainRsp> getOptionsChainRsp(
    const std::shared_ptr<datacenter::CDataSub>& userData, int typeId, const std::string& key)
{
    // Without user data the result is null, the same answer as for a chain that is not stored, so
    // callers have one case to test.
    return userData ? userData->getDataAs<norva::quote::QueryOptionsChainRsp>(typeId, key) : nullptr;
}

// CHpfQuoterFutureStrikeData

CHpfQuoterFutureStrikeData::CHpfQuoterFutureStrikeData() = default;
CHpfQuoterFutureStrikeData::~CHpfQuoterFutureStrikeData() = default;

QString CHpfQuoterFutureStrikeData::text(int column) const
{
    return column == 0 ? QString::number(intValue(0)) : QStringLiteral("-");
}

int CHpfQuoterFutureStrikeData::intValue(int column) const
{
    // Keeps the low 32 bits, which leaves strikes up to 2147483647 as they are. Other columns
    // answer INT_MAX, meaning no integer here.
    return column == 0 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(nStrike)) : INT_MAX;
}

double CHpfQuoterFutureStrikeData::doubleValue(int column) const
{
    Q_UNUSED(column);
    return DBL_MAX;
}

qint64 CHpfQuoterFutureStrikeData::int64Value(int column) const
{
    return column == 0 ? 0 : LLONG_MAX;
}

QString CHpfQuoterFutureStrikeData::key() const
{
    // Uses all 64 bits, unlike intValue, so two strikes that agree in their low 32 bits still have
    // different keys.
    return QString::number(nStrike);
}

std::shared_ptr<CHpfQuoterBaseData> CHpfQuoterFutureStrikeData::cloneRow() const
{
    auto row = std::make_shared<CHpfQuoterFutureStrikeData>();
    row->copyBaseFrom(*this);
    row->nStrike = nStrike;
    return row;
}

CHpfQuoterFutureStrikeTableModel::CHpfQuoterFutureStrikeTableModel(bool appendMode, QObject* parent)
    : QObject(parent), CStripedHpfTableModel(appendMode)
{
}

CHpfQuoterFutureStrikeTableModel::~CHpfQuoterFutureStrikeTableModel() = default;

QString CHpfQuoterFutureStrikeTableModel::headerText(int column) const
{
    return column == 0 ? QObject::tr("行权价") : QString();
}

int CHpfQuoterFutureStrikeTableModel::columnType(int column) const
{
    return column == 0 ? QMetaType::Int : 0;
}

const QColor* CHpfQuoterFutureStrikeTableModel::rowBackground(int viewIndex) const
{
    Q_UNUSED(viewIndex);
    // The address is that of the colour skinColor refers to, not of a local copy.
    return &skinColor(QStringLiteral("clr_table_background"));
}

// CHpfOptionChainQuoterData

CHpfOptionChainQuoterData::CHpfOptionChainQuoterData() = default;
CHpfOptionChainQuoterData::~CHpfOptionChainQuoterData() = default;

std::shared_ptr<CHpfQuoterBaseData> CHpfOptionChainQuoterData::cloneRow() const
{
    // As with the option row, renameRowsFromContracts replaces the row by this clone, so a new
    // field must be copied here or it is lost at the next refresh.
    auto row = std::make_shared<CHpfOptionChainQuoterData>();
    row->copyBaseFrom(*this);
    row->sExpireDate = sExpireDate;
    row->dHighest = dHighest;
    row->dLowest = dLowest;
    row->dPreClose = dPreClose;
    row->dRiseFall = dRiseFall;
    row->dRiseFallRatio = dRiseFallRatio;
    row->dSnapShotLast = dSnapShotLast;
    row->dBasicInfoLast = dBasicInfoLast;
    row->dBookLast = dBookLast;
    row->dYesterdayClose = dYesterdayClose;
    row->dYesterdaySet = dYesterdaySet;
    row->bSnapshotKnown = bSnapshotKnown;
    return row;
}

int CHpfOptionChainQuoterData::precision() const
{
    return commonInfo ? static_cast<int>(commonInfo->precision()) : 0;
}

double CHpfOptionChainQuoterData::referencePrice() const
{
    return tradehelper::isValidPrice(dYesterdaySet) ? dYesterdaySet : dYesterdayClose;
}

double CHpfOptionChainQuoterData::currentPrice() const
{
    // Ranking at read time lets each push store its own source without undoing a stronger one.
    // With no valid snapshot last, a basic-info last of 25010 is shown even if the book says
    // 25012.
    if (tradehelper::isValidPrice(dSnapShotLast)) {
        return dSnapShotLast;
    }
    if (tradehelper::isValidPrice(dBasicInfoLast)) {
        return dBasicInfoLast;
    }
    return dBookLast;
}

QString CHpfOptionChainQuoterData::dataText(int column) const
{
    switch (column) {
    case 0:
        // The code and expiry date are ready-made strings set by setInstrumentInfo; text() fetches
        // them from here.
        return uicore::toQString(displayCode);
    case 5:
        return uicore::toQString(sExpireDate);
    default:
        return QString();
    }
}

QString CHpfOptionChainQuoterData::text(int column) const
{
    using uicore::formatNumber;
    switch (column) {
    case 0:
    case 5:
        return dataText(column);
    case 1:
    case 2:
    case 3:
    case 4:
        // A price no push has given is a blank, never a 0 that reads as a quote.
        return tradehelper::isValidPrice(doubleValue(column)) ? formatNumber(doubleValue(column), precision())
                                                              : QString();
    case 6:
        // Change and ratio can rightly be 0 or negative, so the arrival of a snapshot decides
        // whether they show, not the price check used for columns 1 to 4.
        return bSnapshotKnown ? plusIfRising(dRiseFall, formatNumber(dRiseFall, precision())) : QString();
    case 7:
        return bSnapshotKnown
                   ? plusIfRising(dRiseFallRatio, formatNumber(dRiseFallRatio, 2, uicore::FormatPercent))
                   : QString();
    default:
        return QStringLiteral("-");
    }
}

double CHpfOptionChainQuoterData::doubleValue(int column) const
{
    switch (column) {
    case 1:
        return currentPrice();
    case 2:
        return dHighest;
    case 3:
        return dLowest;
    case 4:
        return dPreClose;
    case 6:
        return dRiseFall;
    case 7:
        return dRiseFallRatio;
    default:
        return DBL_MAX;
    }
}

qint64 CHpfOptionChainQuoterData::int64Value(int column) const
{
    return column == 0 ? 0 : LLONG_MAX;
}

const QColor& CHpfOptionChainQuoterData::textColor(int column) const
{
    // Price, change and ratio share the sign of the change and so have one colour; high and low
    // are measured against referencePrice().
    switch (column) {
    case 1:
    case 6:
    case 7:
        return skinColor(getRiseFallColorName(dRiseFall, 0));
    case 2:
        return skinColor(getRiseFallColorName(dHighest, referencePrice()));
    case 3:
        return skinColor(getRiseFallColorName(dLowest, referencePrice()));
    default:
        return skinColor(QStringLiteral("clr_noChange"));
    }
}

void CHpfOptionChainQuoterData::flashBySign(int column)
{
    // Reads dRiseFall as it stands, so a caller with a new change must store it first.
    setCellBackground(column, getRiseFallBgColorName(dRiseFall, 0));
}

void CHpfOptionChainQuoterData::recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot)
{
    if (!snapshot) {
        return;
    }
    // Whole figures would misread a high of 25012.6 as 25012 and colour it against 25012.5.
    const auto local = tradehelper::toLocalFutureSnapshot(snapshot, kCategoryFuture);
    bSnapshotKnown = true;
    dHighest = local->high();
    dLowest = local->low();
    dPreClose = local->close();
    dRiseFall = local->rise_fall();
    dRiseFallRatio = local->r_f_ratio();
    // Sets the reference price that the backgrounds of high and low use below, so it has to stay
    // ahead of them.
    dYesterdayClose = local->future().settlement_price();
    dYesterdaySet = local->future().settlement_price();
    const double last = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, category)->last();
    // An invalid last keeps the previous price and leaves the background of column 1 alone; change
    // and ratio are still refreshed at the end.
    if (tradehelper::isValidPrice(last)) {
        dSnapShotLast = last;
        flashBySign(1);
    }
    // Background keys: a text key as a background would hide the figure in its own colour.
    setCellBackground(2, getRiseFallBgColorName(dHighest, referencePrice()));
    setCellBackground(3, getRiseFallBgColorName(dLowest, referencePrice()));
    flashBySign(6);
    flashBySign(7);
}

void CHpfOptionChainQuoterData::recalcData(std::shared_ptr<norva::quote::QuoteBasicInfo> basic)
{
    if (!basic) {
        return;
    }
    const auto local = tradehelper::toLocalQuoteBasicInfo(basic, category);
    dPreClose = local->pre_close();
    // Basic info fills the price just until a snapshot has given a valid one. The background then
    // follows the stored change, which this push does not alter.
    if (!tradehelper::isValidPrice(dSnapShotLast)) {
        dBasicInfoLast = tradehelper::toLocalQuoteSnapshot(basic, category)->last();
        flashBySign(1);
    }
    dYesterdayClose = local->pre_close();
    dYesterdaySet = local->pre_close();
}

void CHpfOptionChainQuoterData::recalcData(std::shared_ptr<norva::quote::QuoteOrderBookData> book)
{
    // This row has no bid or ask cells, so the last price is all it takes from a book, and a valid
    // price from either other source makes the book needless.
    if (!book || tradehelper::isValidPrice(dSnapShotLast) || tradehelper::isValidPrice(dBasicInfoLast)) {
        return;
    }
    dBookLast = tradehelper::toLocalQuoteSnapshotFromOrderBook(book)->last();
    flashBySign(1);
}

void CHpfOptionChainQuoterData::setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    if (!instrument) {
        return;
    }
    // The pushes are converted with this category, so the instrument should be set before quotes
    // are fed in.
    category = instrument->proc().category_type();
    // Expects eight digits, year first: "20230629" parses, while "20231345" names no month and is
    // invalid. An invalid date ends as "-" in the expiry cell, so the cell is not left blank.
    const QDate date = QDate::fromString(uicore::toQString(instrument->future().expire_date()), QStringLiteral("yyyyMMdd"));
    const QString text = date.isValid() ? uicore::formatDate(date) : QString();
    sExpireDate = text.trimmed().isEmpty() ? std::string("-") : text.toStdString();
    displayCode = tradehelper::shownInstrumentCode(instrument);
}

// CHpfOptionChainQuoterTableModel

CHpfOptionChainQuoterTableModel::CHpfOptionChainQuoterTableModel(bool appendMode, QObject* parent)
    : QObject(parent), CStripedHpfTableModel(appendMode)
{
}

CHpfOptionChainQuoterTableModel::~CHpfOptionChainQuoterTableModel() = default;

int CHpfOptionChainQuoterTableModel::refreshInstrumentInfo()
{
    // Works on clones, so a reader still holding an old row sees no change in it. The result is
    // the full row count, including rows for which no contract was found.
    return renameRowsFromContracts<CHpfOptionChainQuoterData>(*this);
}

QString CHpfOptionChainQuoterTableModel::headerText(int column) const
{
    return columnTitle(column, kChainTitles);
}

int CHpfOptionChainQuoterTableModel::columnType(int column) const
{
    // The array is indexed directly below, so the range check must come first; 0 is Qt's unknown
    // type.
    if (column < 0 || column >= CHpfOptionChainQuoterData::kColumnCount) {
        return 0;
    }
    return kChainTypes[column];
}

}  // namespace norva::pylon::ui
