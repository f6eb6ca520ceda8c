#pragma once

#include <QDate>
#include <QDateTime>
#include <QFlags>
#include <QString>
#include <QTime>

#include <cstdint>

namespace norva::pylon::uicore {

// Missing values: a double of DBL_MAX, an int of INT_MAX and a 64-bit integer of LLONG_MAX stand
// for "no value" everywhere; the formatters give an empty text for them.

// Bits above the Qt text flags; callers set one at a time.
enum NumberFormatFlag
{
    FormatNone = 0,
    FormatPercent = 0x10000,       // times 100, followed by "%"
    FormatThousands = 0x20000,     // "," between groups of three integer digits
    FormatChineseUnits = 0x40000,  // 万 from 10,000 on, 亿 from 100,000,000 on
};
Q_DECLARE_FLAGS(NumberFormatFlags, NumberFormatFlag)

// The text of a price, amount or ratio with a fixed number of decimals. Residues within 1e-10 of
// zero print as zero; values of about 1e36 or more give an empty text, DBL_MAX "feifazhi" when
// markInvalid is set.
QString formatNumber(double value, int decimals, const NumberFormatFlags& flags = FormatNone,
                     bool markInvalid = false);
// Left-padded with "0" to minDigits characters; empty for INT_MAX / LLONG_MAX.
QString formatInteger(int value, int minDigits = 0, const NumberFormatFlags& flags = FormatNone);
QString formatInteger64(std::int64_t value, int minDigits = 0, const NumberFormatFlags& flags = FormatNone);
// 1500 -> "1.5K" (decimals -1: up to 6 significant digits), 2500000 with 1 -> "2.5M".
QString formatQuantity(std::uint64_t count, int decimals);
// The value with as many decimals as the step has (decimalsOfStep).
QString formatByStep(double value, double step);
// "," inserted between groups of three digits left of the first "."; no separator after a sign.
QString insertGroupSeparators(const QString& text);
// "1,000.5" -> "1000.5": separators standing where insertGroupSeparators puts them go; any other
// text comes back unchanged ("1,00" is no grouped number).
QString removeGroupSeparators(const QString& text);
// "007" -> "7", "1.50" stays "1.50" (the text's own decimals), not a number -> "".
QString normalizeNumberText(const QString& text);

// The dates and times as they stand (no zone conversion); empty for an invalid input.
QString formatDate(const QDate& date);  // yyyy-MM-dd
// The date as eight digits yyyyMMdd; an empty text for an invalid date.
QString formatDateCompact(const QDate& date);
QString formatDateTime(const QDateTime& dateTime);         // yyyy-MM-dd hh:mm:ss
QString formatDateTimeMinutes(const QDateTime& dateTime);  // yyyy-MM-dd hh:mm
QString formatTime(const QTime& time);                     // hh:mm

}  // namespace norva::pylon::uicore

Q_DECLARE_OPERATORS_FOR_FLAGS(norva::pylon::uicore::NumberFormatFlags)
