/*
 * Holds what quote rows have in common: the instrument's common info and the timed background
 * flashes of their cells. A flash helper compares two values, picks a colour key by the row's
 * colour mode and passes it to setCellBackground, which stamps it with the time. cellStyle paints
 * the key while it is under a second old; hasDueFlash tells whether one has run out, and
 * expireCellBackgrounds then clears it. These steps share cellAttrs, kept sorted by column, and
 * one replaceable clock.
 */
#include "ui/uiPannel/quote/hpf_quoter_base_data.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdlib>

#include <QDateTime>

#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/text_convert.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::ui {

namespace {

// How long a flash shows. Painting stops and expiry starts at the same limit, so a flash is either
// running or due.
constexpr int kFlashMs = 1000;

// One clock for all rows, empty until setFlashClock gives one. It is returned by reference so that
// the setter can assign to it.
CHpfQuoterBaseData::FlashClock& flashClock()
{
    static CHpfQuoterBaseData::FlashClock clock;
    return clock;
}

// Milliseconds between two times of day as the absolute value within one day: a flash set before
// midnight counts as old after it.
int elapsedMs(const QTime& from, const QTime& to)
{
    // From 23:59:59.800 to 00:00:00.100 msecsTo gives -86399700; its absolute value is far over
    // the flash time, so the flash ends a little early instead of staying for a day.
    return std::abs(from.msecsTo(to));
}

// The local time of day. QTime::currentTime asks the C library for the local zone at every call
// (a stat of /etc/localtime when TZ is unset), several times per push; the zone's offset is taken
// again once a second instead.
QTime localTimeOfDay()
{
    constexpr qint64 kDayMs = 24LL * 3600 * 1000;
    // Kept per thread, so rows stamped on different threads need no lock for the offset.
    thread_local qint64 offsetMs = 0;
    thread_local qint64 takenAt = 0;
    thread_local bool taken = false;
    const qint64 utcMs = QDateTime::currentMSecsSinceEpoch();
    // Besides the first call and the yearly or zone changes caught each second, a system clock set
    // back also renews the offset; otherwise it would stay in use until the time passed takenAt
    // again.
    if (!taken || utcMs < takenAt || utcMs - takenAt >= 1000) {
        taken = true;
        offsetMs = static_cast<qint64>(QDateTime::fromMSecsSinceEpoch(utcMs).offsetFromUtc()) * 1000;
        takenAt = utcMs;
    }
    // The second remainder keeps the result within the day for a negative sum: -3600000 ms becomes
    // 82800000, which is 23:00.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(((utcMs + offsetMs) % kDayMs + kDayMs) % kDayMs));
}

}  // namespace

// Starts with an empty record instead of a null pointer, so key() of a new row is an empty string.
CHpfQuoterBaseData::CHpfQuoterBaseData() : commonInfo(std::make_shared<norva::quote::QuoteCommonInfo>()) {}

// The common info is shared with the other row, while the flashes are copied with their times, so
// a copy made for an update goes on with a running flash instead of restarting it.
CHpfQuoterBaseData::CHpfQuoterBaseData(const CHpfQuoterBaseData& other)
    : IBaseHpfTableData(other.upColorMode()),
      commonInfo(other.commonInfo),
      category(other.category),
      productType(other.productType),
      cellAttrs(other.cellAttrs),
      displayCode(other.displayCode)
{
}

CHpfQuoterBaseData::~CHpfQuoterBaseData() = default;

QString CHpfQuoterBaseData::text(int column) const
{
    Q_UNUSED(column);
    return QString();
}

QString CHpfQuoterBaseData::dataText(int column) const
{
    Q_UNUSED(column);
    return QString();
}

int CHpfQuoterBaseData::intValue(int column) const
{
    Q_UNUSED(column);
    // The extreme values here and in the next two methods stand for no value; the base row has no
    // figures of its own.
    return INT_MAX;
}

double CHpfQuoterBaseData::doubleValue(int column) const
{
    Q_UNUSED(column);
    return DBL_MAX;
}

qint64 CHpfQuoterBaseData::int64Value(int column) const
{
    Q_UNUSED(column);
    return LLONG_MAX;
}

const QColor& CHpfQuoterBaseData::textColor(int column) const
{
    Q_UNUSED(column);
    return uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_noChange"));
}

// There are three outcomes. A column without an entry clears both keys, a running flash sets them,
// and an entry whose flash is empty or over leaves the caller's keys as they came in.
void CHpfQuoterBaseData::cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const
{
    Q_UNUSED(viewIndex);
    const uicore::ST_DataAttr* found = cellAttr(column);
    if (found == nullptr) {
        backgroundKey.clear();
        frameKey.clear();
        return;
    }
    const uicore::ST_DataAttr& attr = *found;
    if (attr.colorKey.trimmed().isEmpty() || attr.expired || elapsedMs(attr.time, now()) >= kFlashMs) {
        return;
    }
    backgroundKey = attr.colorKey;
    if (attr.colorKey == QLatin1String("clr_bg_rise")) {
        frameKey = QStringLiteral("clr_bg_border_rise");
    } else if (attr.colorKey == QLatin1String("clr_bg_fall")) {
        frameKey = QStringLiteral("clr_bg_border_fall");
    } else {
        // A key other than the two flash colours is painted without a frame.
        frameKey.clear();
    }
}

QString CHpfQuoterBaseData::key() const
{
    return commonInfo ? uicore::toQString(commonInfo->instr_code()) : QString();
}

void CHpfQuoterBaseData::recalcData(std::shared_ptr<norva::quote::QuoteOrderBookData> book)
{
    // This overload, the two after it and setInstrumentInfo ignore their input and leave the row
    // unchanged.
    Q_UNUSED(book);
}

void CHpfQuoterBaseData::recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot)
{
    Q_UNUSED(snapshot);
}

void CHpfQuoterBaseData::recalcData(std::shared_ptr<norva::quote::QuoteBasicInfo> basic)
{
    Q_UNUSED(basic);
}

void CHpfQuoterBaseData::setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    Q_UNUSED(instrument);
}

void CHpfQuoterBaseData::setCellBackground(int column, const QString& colorKey)
{
    // The search gives the entry or the place to insert it, which keeps cellAttrs in column order;
    // cellAttr's binary search depends on that.
    auto at = std::lower_bound(cellAttrs.begin(), cellAttrs.end(), column,
                               [](const auto& entry, int wanted) { return entry.first < wanted; });
    if (at == cellAttrs.end() || at->first != column) {
        at = cellAttrs.emplace(at, column, uicore::ST_DataAttr());
        at->second.colorKey = colorKey;
        at->second.time = now();
        return;
    }
    uicore::ST_DataAttr& attr = at->second;
    // The same key keeps its time: pushes that keep moving one way do not prolong the flash.
    if (attr.colorKey == colorKey) {
        return;
    }
    // A different key restarts the flash, and an expired entry has to be revived or cellStyle
    // would skip it. Expiry empties the key, so a rise at 0 ms and another at 600 ms are one
    // flash, while a rise at 1200 ms, after expireCellBackgrounds has run, starts a new one.
    attr.colorKey = colorKey;
    attr.time = now();
    attr.expired = false;
}

bool CHpfQuoterBaseData::expireCellBackgrounds()
{
    // One reading serves the whole row, so its cells are measured against the same moment.
    const QTime current = now();
    bool changed = false;
    for (auto& [column, attr] : cellAttrs) {
        Q_UNUSED(column);
        if (attr.expired || elapsedMs(attr.time, current) < kFlashMs) {
            continue;
        }
        // The entry stays in place with an empty key and is passed over from now on, so a second
        // call reports no change until a new key is set.
        attr.expired = true;
        attr.colorKey.clear();
        attr.time = current;
        changed = true;
    }
    return changed;
}

bool CHpfQuoterBaseData::hasDueFlash() const
{
    // The clock is read only for a row with a shown flash: a market at rest has none, and each
    // list asks every painted row once a second.
    QTime current;
    for (const auto& [column, attr] : cellAttrs) {
        Q_UNUSED(column);
        if (attr.expired || attr.colorKey.isEmpty()) {
            continue;
        }
        if (!current.isValid()) {
            // An invalid QTime marks the clock as not yet read; the first candidate reads it and
            // the rest reuse it.
            current = now();
        }
        if (elapsedMs(attr.time, current) >= kFlashMs) {
            return true;
        }
    }
    return false;
}

namespace {

// The flash key of a move up (1), down (-1) or none (0), swapped in the falling-red mode.
QString moveBgColorName(int move, int upColorMode)
{
    const bool swapped = upColorMode != 0;
    if (move > 0) {
        return swapped ? QStringLiteral("clr_bg_fall") : QStringLiteral("clr_bg_rise");
    }
    if (move < 0) {
        return swapped ? QStringLiteral("clr_bg_rise") : QStringLiteral("clr_bg_fall");
    }
    return QString();
}

template <typename T>
int moveOf(T value, T reference)
{
    // Compares in the values' own type: subtracting unsigned volumes would wrap, and large ones
    // would lose digits as doubles. Equal values, or a NaN, give 0 and so an empty key.
    return value > reference ? 1 : value < reference ? -1 : 0;
}

}  // namespace

QString CHpfQuoterBaseData::getRiseFallBgColorName(double value, double reference) const
{
    return moveBgColorName(moveOf(value, reference), upColorMode());
}

QString CHpfQuoterBaseData::volumeBgColorName(std::uint64_t value, std::uint64_t previous) const
{
    return moveBgColorName(moveOf(value, previous), upColorMode());
}

void CHpfQuoterBaseData::flashBySign(int column, double value)
{
    // A value of 0 gives the empty key, which ends a flash still running in that column. With
    // colour mode 0, -0.5 gives clr_bg_fall.
    setCellBackground(column, getRiseFallBgColorName(value, 0));
}

void CHpfQuoterBaseData::flashVolume(int column, std::uint64_t value, std::uint64_t previous)
{
    setCellBackground(column, volumeBgColorName(value, previous));
}

const uicore::ST_DataAttr* CHpfQuoterBaseData::cellAttr(int column) const
{
    const auto found = std::lower_bound(cellAttrs.begin(), cellAttrs.end(), column,
                                        [](const auto& entry, int wanted) { return entry.first < wanted; });
    // Null when the column has never been given a key. The pointer leads into cellAttrs, so use it
    // before the row's entries change.
    return found == cellAttrs.end() || found->first != column ? nullptr : &found->second;
}

void CHpfQuoterBaseData::setFlashClock(FlashClock clock)
{
    // An empty function brings back the local time of day.
    flashClock() = std::move(clock);
}

// Takes over the same fields as the copy constructor, for a row that already exists; a new base
// field belongs in both.
void CHpfQuoterBaseData::copyBaseFrom(const CHpfQuoterBaseData& other)
{
    commonInfo = other.commonInfo;
    category = other.category;
    productType = other.productType;
    displayCode = other.displayCode;
    cellAttrs = other.cellAttrs;
    setUpColorMode(other.upColorMode());
}

QTime CHpfQuoterBaseData::now()
{
    const FlashClock& clock = flashClock();
    return clock ? clock() : localTimeOfDay();
}

}  // namespace norva::pylon::ui
