/*
 * Turns numbers, dates and times into display text, and cleans up number text that comes in.
 * formatNumber rounds through fixed, which also drops the sign of a figure that rounds to zero,
 * while the integer formatters share integerText. Where grouping is asked for it comes last, on
 * the finished text, so a unit or percent sign has to stand after the digits. The one state kept
 * here is the atomic unit switch, which formatNumber reads when a figure is large enough to need a
 * unit.
 */
#include "core/UiCore/utils/format_utils.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <climits>
#include <cmath>

#include "common/utils/number_utils.h"
#include "core/UiCore/utils/number_units.h"

namespace norva::pylon::uicore {

namespace {

// Limits are compared with this slack, so 9999.99999999995 counts as 10,000 and gets a unit. From
// 1e8 on it is finer than the spacing of doubles and changes nothing.
constexpr double kTolerance = 1e-10;

// English has no unit of ten thousand: a figure of 12,345 reads 12.35K there, never 1.23 of a unit.
std::atomic<bool> s_westernUnits{false};

QString translated(const char* text)
{
    return QCoreApplication::translate("NumberFormat", text);
}

// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Separators every three digits left of position end, never after a sign.
void groupDigits(QString& text, int end)
{
    // Going from right to left keeps the positions still to visit valid after an insertion.
    // "-123456" with end 7 gets a comma at 4, then stops at 1, where the sign stands on the left.
    for (int position = end - 3; position > 0; position -= 3) {
        if (!isDigit(text.at(position - 1))) {
            break;
        }
        text.insert(position, QLatin1Char(','));
    }
}

QString fixed(double value, int decimals)
{
    QString text = QString::number(value, 'f', std::max(0, decimals));
    // A figure that rounds to zero has no sign: -0.35 at no decimals reads 0, never "-0".
    if (text.startsWith(QLatin1Char('-')) &&
        std::all_of(text.cbegin() + 1, text.cend(), [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); })) {
        text.remove(0, 1);
    }
    return text;
}

template <class Integer>
QString integerText(Integer value, int minDigits, const NumberFormatFlags& flags)
{
    QString text = QString::number(value);
    // Zeros go after the sign: -5 with three digits is "-05", not "0-5".
    const int signLength = value < 0 ? 1 : 0;
    // minDigits counts the sign but not the separators, because padding comes before grouping: 12
    // at five digits becomes "00012", then "00,012" with FormatThousands.
    while (text.size() < minDigits) {
        text.insert(signLength, QLatin1Char('0'));
    }
    if (flags.testFlag(FormatThousands)) {
        groupDigits(text, text.size());
    }
    return text;
}

}  // namespace

QString formatNumber(double value, int decimals, const NumberFormatFlags& flags, bool markInvalid)
{
    // Without markInvalid, DBL_MAX falls through to the size check below and gives an empty text.
    if (markInvalid && value == DBL_MAX) {
        return QStringLiteral("feifazhi");
    }
    const bool percent = flags.testFlag(FormatPercent);
    // The zero test runs on a scaled value so that small ratios survive: 5e-11 is dropped as a
    // residue at two decimals but kept at four, where the probe is 5e-10, and kept as a
    // percentage, where it is 5e-9.
    const double probe = percent ? value * 100.0 : (decimals >= 4 ? value * 10.0 : value);
    const double c = std::fabs(probe) <= kTolerance ? 0.0 : value;
    // NaN fails every comparison, so it is ruled out here with the huge values.
    if (!(std::fabs(c) - 1e36 < -kTolerance)) {
        return QString();
    }
    QString text;
    // Percent wins when a unit flag is set as well: 0.1234 at one decimal gives "12.3%", with no
    // unit.
    if (percent) {
        text = fixed(c * 100.0, decimals) + translated("%");
    } else if (std::fabs(value) - 10000.0 < -kTolerance || !flags.testFlag(FormatChineseUnits)) {
        // Below 10,000 the unit flag drops the decimals: 1234.56 reads 1235 with it, and 1234.56
        // at two decimals without it.
        text = fixed(c, flags.testFlag(FormatChineseUnits) ? 0 : decimals);
    } else if (s_westernUnits.load(std::memory_order_relaxed)) {
        const double size = std::fabs(c);
        if (size - 1e6 < -kTolerance) {
            text = fixed(c / 1e3, decimals) + QLatin1Char('K');
        } else if (size - 1e9 < -kTolerance) {
            text = fixed(c / 1e6, decimals) + QLatin1Char('M');
        } else {
            text = fixed(c / 1e9, decimals) + QLatin1Char('B');
        }
    } else if (std::fabs(c) - 1e8 < -kTolerance) {
        // 123,456 at two decimals is 12.3456 units of ten thousand and reads 12.35万.
        text = fixed(c / 10000.0, decimals) + translated("万");
    } else {
        text = fixed(c / 1e8, decimals) + translated("亿");
    }
    if (!text.isEmpty() && flags.testFlag(FormatThousands)) {
        return insertGroupSeparators(text);
    }
    return text;
}

void setWesternNumberUnits(bool western)
{
    // Relaxed order is enough because the flag guards no other data. Texts made before the switch
    // keep their old units until they are formatted again.
    s_westernUnits.store(western, std::memory_order_relaxed);
}

QString formatInteger(int value, int minDigits, const NumberFormatFlags& flags)
{
    return value == INT_MAX ? QString() : integerText(value, minDigits, flags);
}

QString formatInteger64(std::int64_t value, int minDigits, const NumberFormatFlags& flags)
{
    return value == LLONG_MAX ? QString() : integerText(static_cast<qlonglong>(value), minDigits, flags);
}

QString formatQuantity(std::uint64_t count, int decimals)
{
    if (count < 1000) {
        return QString::number(static_cast<qulonglong>(count));
    }
    const bool thousands = count < 1000000;
    const double divided = static_cast<double>(count) / (thousands ? 1e3 : 1e6);
    // The 'g' form keeps six significant digits and drops trailing zeros: 1,234,567 gives 1.23457M
    // and 1500 gives 1.5K. Counts below 1000 have already left as they are, whatever the decimals.
    const QString number = decimals == -1 ? QString::number(divided, 'g', 6) : fixed(divided, decimals);
    return number + (thousands ? QLatin1Char('K') : QLatin1Char('M'));
}

QString formatByStep(double value, double step)
{
    return formatNumber(value, decimalsOfStep(step));
}

QString insertGroupSeparators(const QString& text)
{
    if (text.isEmpty()) {
        return text;
    }
    QString grouped = text;
    int point = grouped.indexOf(QLatin1Char('.'));
    if (point < 0) {
        // The end of the digits: a unit or "%" may follow them.
        point = grouped.at(0) == QLatin1Char('-') || grouped.at(0) == QLatin1Char('+') ? 1 : 0;
        // In "-12345万" the scan starts at 1, after the sign, and stops at 6, before the unit.
        while (point < grouped.size() && isDigit(grouped.at(point))) {
            ++point;
        }
    }
    groupDigits(grouped, point);
    return grouped;
}

QString removeGroupSeparators(const QString& text)
{
    if (!text.contains(QLatin1Char(','))) {
        return text;
    }
    QString plain = text;
    plain.remove(QLatin1Char(','));
    // The text counts as grouped only if regrouping rebuilds it: "1,00" becomes "100", which
    // regroups to "100", so the original comes back with its comma.
    return insertGroupSeparators(plain) == text ? plain : text;
}

QString normalizeNumberText(const QString& text)
{
    bool ok = false;
    // A whole number too large for an int fails here and takes the double path: "3000000000" has
    // no point, so it is printed with no decimals and comes back the same.
    const int integer = text.toInt(&ok);
    if (ok) {
        return QString::number(integer);
    }
    const double value = text.toDouble(&ok);
    if (!ok) {
        return QString();
    }
    const int point = text.indexOf(QLatin1Char('.'));
    // "007.50" has its point at 3 in six characters, which leaves two decimals and gives "7.50".
    const int decimals = point < 0 ? 0 : text.size() - point - 1;
    return fixed(value, decimals);
}

QString formatDate(const QDate& date)
{
    if (!date.isValid()) {
        return QString();
    }
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

QString formatDateCompact(const QDate& date)
{
    if (!date.isValid()) {
        return QString();
    }
    return QString::asprintf("%04d%02d%02d", date.year(), date.month(), date.day());
}

QString formatDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid()) {
        return QString();
    }
    const QTime time = dateTime.time();
    return formatDate(dateTime.date()) + QString::asprintf(" %02d:%02d:%02d", time.hour(), time.minute(), time.second());
}

QString formatDateTimeMinutes(const QDateTime& dateTime)
{
    if (!dateTime.isValid()) {
        return QString();
    }
    // Seconds are cut, not rounded: 09:30:59 reads 09:30.
    const QTime time = dateTime.time();
    return formatDate(dateTime.date()) + QString::asprintf(" %02d:%02d", time.hour(), time.minute());
}

QString formatTime(const QTime& time)
{
    if (!time.isValid()) {
        return QString();
    }
    return QString::asprintf("%02d:%02d", time.hour(), time.minute());
}

}  // namespace norva::pylon::uicore
