/*
 * Turns quote records into the figures, texts and colours of a watch-list row, and titles the
 * columns for its model. The instrument and m_nCategory have to be set first, since
 * updateBasicInfo and updateSnapshot choose their conversions by them. Basic info lays down the
 * previous close and starting prices; snapshots then overwrite the changes and the last, in the
 * regular or the extended set by session. cellText reads either set, while doubleValue and
 * textColor read the regular one. An unknown change is held as NaN and comes out as "--" in text
 * and DBL_MAX as a value.
 */
#include "ui/uiPannel/quote/hpf_custom_code_model.h"

#include <QMetaType>
#include <QObject>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "calc_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/format_utils.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::ui {

namespace {

// A precision beyond any instrument's is a damaged record: shown with at most this many decimals.
constexpr int kMaxDigits = 15;
// These are compared with the instrument's own category type, as category() returns it, not with
// m_nCategory.
constexpr int kCategoryStocks = 1;
constexpr int kCategoryFuture = 2;
constexpr int kCategoryForex = 3;

// Indexed by column, so the order has to match the switches in cellText, doubleValue and
// textColor. The "QObject" context is the one headerText translates in; another would leave the
// titles untranslated.
const char* const kTitles[CHpfCustomCodeData::kColumnCount] = {
    QT_TRANSLATE_NOOP("QObject", "名称"),   QT_TRANSLATE_NOOP("QObject", "最新价"),
    QT_TRANSLATE_NOOP("QObject", "涨跌幅"), QT_TRANSLATE_NOOP("QObject", "涨跌额"),
    QT_TRANSLATE_NOOP("QObject", "卖价"),   QT_TRANSLATE_NOOP("QObject", "买价"),
};

const QColor& skinColor(const QString& key)
{
    return uicore::CUIResMgr::getInstance()->color(key);
}

// False for zero, a negative price and NaN alike, so one test covers a missing price and a damaged
// one.
bool inShownRange(double price)
{
    return price >= 1e-8 && price <= 1e12;
}

// Turns an integer price into a decimal one: 12345 at precision 2 gives 123.45. The clamp treats a
// negative precision as 0 and holds the divisor to 10^15.
double scaled(double value, int precision)
{
    return value / std::pow(10.0, std::clamp(precision, 0, kMaxDigits));
}

// A change the row cannot tell.
constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

int clampedDigits(int precision)
{
    return std::clamp(precision, 0, kMaxDigits);
}

}  // namespace

CHpfCustomCodeData::CHpfCustomCodeData() = default;
CHpfCustomCodeData::~CHpfCustomCodeData() = default;

// Fields are copied one by one, so a new member has to be added here too or it falls back to its
// default at the next update. The instrument is shared with the copy, not duplicated.
std::shared_ptr<CHpfCustomCodeData> CHpfCustomCodeData::cloneRow() const
{
    auto row = std::make_shared<CHpfCustomCodeData>();
    row->m_strName = m_strName;
    row->m_dLast = m_dLast;
    row->m_dRatio = m_dRatio;
    row->m_dChange = m_dChange;
    row->m_dLastExt = m_dLastExt;
    row->m_dRatioExt = m_dRatioExt;
    row->m_dChangeExt = m_dChangeExt;
    row->m_dBid = m_dBid;
    row->m_dAsk = m_dAsk;
    row->m_dPrevBid = m_dPrevBid;
    row->m_dPrevAsk = m_dPrevAsk;
    row->m_dSettlement = m_dSettlement;
    row->m_dPreClose = m_dPreClose;
    row->m_nPrecision = m_nPrecision;
    row->m_nCategory = m_nCategory;
    row->m_pInstrument = m_pInstrument;
    row->setUpColorMode(upColorMode());
    return row;
}

bool CHpfCustomCodeData::isSpread() const
{
    return m_pInstrument && m_pInstrument->has_future() && m_pInstrument->future().is_spread();
}

// 0 without an instrument, which matches none of the categories above, so such a row takes the
// general path in updateSnapshot.
int CHpfCustomCodeData::category() const
{
    return m_pInstrument ? static_cast<int>(m_pInstrument->proc().category_type()) : 0;
}

// Sets the text alone: m_pInstrument stays as it was and has to be assigned separately.
void CHpfCustomCodeData::setName(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    m_strName = tradehelper::GetInstrDisplayName(instrument);
}

void CHpfCustomCodeData::updateBasicInfo(const std::shared_ptr<norva::quote::QuoteBasicInfo>& basic)
{
    if (!basic) {
        return;
    }
    const auto reference = tradehelper::toLocalQuoteSnapshot(basic, category());
    const double r = reference ? reference->last() : 0;
    if (m_pInstrument) {
        m_nPrecision = static_cast<int>(m_pInstrument->precision());
    }
    // Bid, ask and their previous values start equal, so columns 4 and 5 show no move until a
    // forex snapshot brings a different price. A failed conversion leaves all four at 0.
    m_dBid = r;
    m_dAsk = r;
    m_dPrevBid = r;
    m_dPrevAsk = r;
    const auto local = tradehelper::toLocalQuoteBasicInfo(basic, m_nCategory);
    m_dPreClose = local ? local->pre_close() : 0;
    // A last already taken from a snapshot is kept; the basic info fills in just when there is no
    // showable one. A spread is left out, as updateSnapshot stores its last without a range test.
    if (!isSpread() && !inShownRange(m_dLast)) {
        const auto own = tradehelper::toLocalQuoteSnapshot(basic, m_nCategory);
        m_dLast = own ? own->last() : 0;
    }
}

void CHpfCustomCodeData::updateSnapshot(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot)
{
    if (!snapshot) {
        return;
    }
    const int p = static_cast<int>(snapshot->common_info().precision());
    if (category() == kCategoryForex) {
        // The old quotes have to be saved before the new ones are read, because textColor compares
        // the two. This branch returns early, so a forex row fills the regular figures and leaves
        // the extended ones alone.
        m_dPrevBid = m_dBid;
        m_dPrevAsk = m_dAsk;
        const auto& forex = snapshot->forexs();
        m_dAsk = scaled(static_cast<double>(forex.ask()), p);
        m_dBid = scaled(static_cast<double>(forex.bid()), p);
        m_nPrecision = clampedDigits(p);
        // The pair's own last and its move from the previous close, as the quote lists read it.
        const tradehelper::ForexMove move = tradehelper::forexMove(*snapshot, m_dPreClose);
        // The close that forexMove settled on is stored back and becomes its input at the next
        // snapshot.
        m_dPreClose = move.close;
        // An unusable last keeps the price shown before, though the change and ratio are still
        // replaced.
        if (inShownRange(move.last)) {
            m_dLast = move.last;
        }
        m_dChange = move.change;
        m_dRatio = move.ratio;
        return;
    }
    // Before the day's first trade (a last of 0) the server's change is one from no price: unknown.
    const bool traded = isSpread() || tradehelper::hasTradedLast(*snapshot);
    // The ratio arrives in ten-thousandths: 125 becomes 0.0125. The amount is an integer at the
    // snapshot's own precision p, not at m_nPrecision.
    const double ratio = traded ? static_cast<double>(snapshot->r_f_ratio()) / 10000.0 : kUnknown;
    const double amount = traded ? scaled(static_cast<double>(snapshot->rise_fall()), p) : kUnknown;
    // Whatever is not intraday goes to the extended set, so pre-market and post-market overwrite
    // each other there while the regular figures stand.
    const bool extended = snapshot->session_type() != norva::quote::INTRADAY;
    if (extended) {
        m_dRatioExt = ratio;
        m_dChangeExt = amount;
    } else {
        m_dRatio = ratio;
        m_dChange = amount;
    }
    if (category() == kCategoryFuture) {
        m_dSettlement = static_cast<double>(snapshot->future().settlement_price());
    }
    const auto local = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, m_nCategory);
    const double last = local ? local->last() : 0;
    // A spread's last goes to the regular field in any session and even at zero or below, since
    // the difference of two prices can be either.
    if (isSpread()) {
        m_dLast = last;
    } else if (inShownRange(last)) {
        (extended ? m_dLastExt : m_dLast) = last;
    }
}

QString CHpfCustomCodeData::cellText(int column, bool regular) const
{
    // A stock reads its prices and change as every screen does; the others as their records.
    const bool stock = m_pInstrument && m_pInstrument->proc().category_type() == kCategoryStocks;
    // stock is true only with an instrument, so the dereference needs no test of its own. The
    // change is passed along because the decimals of a stock may depend on it as well as on the
    // price.
    const auto digits = [&](double price, double change = 0) {
        return stock ? tradehelper::tradedChangeDecimals(*m_pInstrument, price, change) : clampedDigits(m_nPrecision);
    };
    const double last = regular ? m_dLast : m_dLastExt;
    switch (column) {
    case 0:
        // The name is not given here; it stays in m_strName.
        return QString();
    case 1:
        return inShownRange(last) ? uicore::formatNumber(last, digits(last)) : QStringLiteral("--");
    case 2: {
        if (isSpread()) {
            return QStringLiteral("--");
        }
        const double ratio = regular ? m_dRatio : m_dRatioExt;
        if (std::isnan(ratio)) {
            return QStringLiteral("--");
        }
        const QString text = uicore::formatNumber(ratio, 2, uicore::FormatPercent);
        // A rise gets an explicit plus sign; zero gets none.
        return ratio > 0 ? QStringLiteral("+") + text : text;
    }
    case 3: {
        if (isSpread()) {
            return QStringLiteral("--");
        }
        const double amount = regular ? m_dChange : m_dChangeExt;
        if (std::isnan(amount)) {
            return QStringLiteral("--");
        }
        // The amount takes its decimals from the last of the same session together with the
        // amount, not from the amount alone.
        const QString text = uicore::formatNumber(amount, digits(last, amount));
        return amount > 0 ? QStringLiteral("+%1").arg(text) : text;
    }
    // Columns 4 and 5 have one set of figures, so regular makes no difference to them. Column 4 is
    // m_dBid and 5 is m_dAsk, as in doubleValue and textColor.
    case 4:
        return uicore::formatNumber(m_dBid, digits(m_dBid));
    case 5:
        return uicore::formatNumber(m_dAsk, digits(m_dAsk));
    default:
        return QStringLiteral("--");
    }
}

QString CHpfCustomCodeData::text(int column) const
{
    Q_UNUSED(column);
    return QString();
}

QString CHpfCustomCodeData::dataText(int column) const
{
    Q_UNUSED(column);
    return QString();
}

int CHpfCustomCodeData::intValue(int column) const
{
    Q_UNUSED(column);
    // The largest value stands for no integer value in this row; int64Value does the same with
    // LLONG_MAX.
    return INT_MAX;
}

double CHpfCustomCodeData::doubleValue(int column) const
{
    switch (column) {
    case 1:
        return m_dLast;
    case 2:
        // NaN compares false with everything and would upset any ordering of rows, so an unknown
        // change becomes DBL_MAX, which has a definite place beyond real figures.
        return std::isnan(m_dRatio) ? DBL_MAX : m_dRatio;
    case 3:
        return std::isnan(m_dChange) ? DBL_MAX : m_dChange;
    case 4:
        return m_dBid;
    case 5:
        return m_dAsk;
    default:
        return DBL_MAX;
    }
}

qint64 CHpfCustomCodeData::int64Value(int column) const
{
    Q_UNUSED(column);
    return LLONG_MAX;
}

const QColor& CHpfCustomCodeData::textColor(int column) const
{
    switch (column) {
    case 1:
        // The last is coloured by the sign of the day's change, not by its move from the price
        // before.
        return getRiseFallColor(m_dChange, 0);
    case 2:
    case 3:
        // A spread shows "--" in these two columns, so it takes the neutral colour whatever change
        // is stored.
        return isSpread() ? skinColor(QStringLiteral("clr_noChange")) : getRiseFallColor(m_dChange, 0);
    case 4:
        return getRiseFallColor(m_dBid, m_dPrevBid);
    case 5:
        return getRiseFallColor(m_dAsk, m_dPrevAsk);
    default:
        return skinColor(QStringLiteral("clr_noChange"));
    }
}

void CHpfCustomCodeData::cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const
{
    Q_UNUSED(column);
    Q_UNUSED(viewIndex);
    // Both keys are emptied so that nothing left in the caller's strings is painted; these rows
    // have no flash.
    backgroundKey.clear();
    frameKey.clear();
}

QString CHpfCustomCodeData::key() const
{
    if (!m_pInstrument) {
        return QString();
    }
    // The exchange number keeps equal codes of two exchanges apart. A row without an instrument
    // has an empty key.
    return QString::number(static_cast<int>(m_pInstrument->base().exchange())) +
           QString::fromStdString(m_pInstrument->base().instr_code());
}

int CHpfCustomCodeData::columnType(int column) const
{
    if (column == 0) {
        return QMetaType::QString;
    }
    // 0 is Qt's unknown type, returned for a column outside the table.
    return column > 0 && column < kColumnCount ? QMetaType::Double : 0;
}

// CHpfCustomCodeModel

CHpfCustomCodeModel::CHpfCustomCodeModel(bool appendMode) : CStripedHpfTableModel(appendMode) {}

CHpfCustomCodeModel::~CHpfCustomCodeModel() = default;

QString CHpfCustomCodeModel::headerText(int column) const
{
    if (column < 0 || column >= CHpfCustomCodeData::kColumnCount) {
        return QString();
    }
    // Translated at each call, so a changed language shows at the next read without rebuilding the
    // model.
    return QObject::tr(kTitles[column]);
}

// Has to agree with the row's own columnType.
int CHpfCustomCodeModel::columnType(int column) const
{
    if (column == 0) {
        return QMetaType::QString;
    }
    return column > 0 && column < CHpfCustomCodeData::kColumnCount ? QMetaType::Double : 0;
}

}  // namespace norva::pylon::ui
