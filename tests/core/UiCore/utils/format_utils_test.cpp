/*
 * Checks how numbers, dates and times become text and how narrow strings are decoded. Most tests
 * walk a table of inputs and expected texts, and absent or invalid values mostly come out as an
 * empty text. One test compares the grouped format with python's formatter over random values. The
 * choice between Chinese and western units is a global switch, so the test that sets it must also
 * set it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cfloat>
#include <climits>
#include <random>

#include "core/UiCore/utils/format_utils.h"
#include "core/UiCore/utils/number_units.h"
#include "core/UiCore/utils/text_convert.h"
#include "support/python_lines.h"

namespace norva::pylon::uicore {
namespace {

struct DateCase
{
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    QDate date;
    const char* expected;
};

class FormatDateCompactTest : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(FormatDateCompactTest, GivesEightDigitsOrNothing)
{
    EXPECT_EQ(formatDateCompact(GetParam().date), QString::fromLatin1(GetParam().expected));
}

// A null date and a day that does not exist are both invalid for QDate and give an empty text. The
// year is padded to four digits, so year 5 reads 0005.
INSTANTIATE_TEST_SUITE_P(Dates, FormatDateCompactTest,
                         ::testing::Values(DateCase{"month_and_day_padded", QDate(2023, 3, 5), "20230305"},
                                           DateCase{"year_end", QDate(1999, 12, 31), "19991231"},
                                           DateCase{"year_padded", QDate(5, 1, 2), "00050102"},
                                           DateCase{"null_date", QDate(), ""},
                                           DateCase{"no_such_day", QDate(2023, 2, 30), ""}),
                         [](const ::testing::TestParamInfo<DateCase>& info) { return info.param.name; });

// One row of arguments for formatNumber with the text it must give, shared by the Chinese and the
// western table.
struct NumberCase
{
    double value;
    int decimals;
    NumberFormatFlags flags;
    bool markInvalid;
    const char* expected;
};

TEST(FormatNumber, RulesOfTheTable)
{
    // Below 10,000 the unit flag gives a whole number and ignores the decimals: 9876.54 reads
    // 9877. Above that the value is divided, 12345.678 / 10,000 = 1.23 and -250000 / 10,000 =
    // -25.0. DBL_MAX gives the marker text only when markInvalid is set, while a magnitude of 2e36
    // gives an empty text even then.
    const NumberCase cases[] = {
        {1234567.891, 2, FormatThousands, false, "1,234,567.89"},
        {-1234, 0, FormatThousands, false, "-1,234"},
        {-1234567.5, 1, FormatThousands, false, "-1,234,567.5"},
        {999, 0, FormatThousands, false, "999"},
        {0.1234, 2, FormatPercent, false, "12.34%"},
        {-1e-11, 2, FormatNone, false, "0.00"},
        {-0.00000000001, 4, FormatNone, false, "0.0000"},
        // A figure that rounds to zero reads without a sign.
        {-0.35, 0, FormatThousands, false, "0"},
        {-0.004, 2, FormatNone, false, "0.00"},
        {-0.00004, 2, FormatPercent, false, "0.00%"},
        {-0.6, 0, FormatNone, false, "-1"},
        {9876.54, 2, FormatChineseUnits, false, "9877"},
        {12345.678, 2, FormatChineseUnits, false, "1.23万"},
        {123456789, 2, FormatChineseUnits, false, "1.23亿"},
        {-250000, 1, FormatChineseUnits, false, "-25.0万"},
        {DBL_MAX, 2, FormatNone, true, "feifazhi"},
        {DBL_MAX, 2, FormatThousands, false, ""},
        {2e36, 2, FormatNone, false, ""},
        {-2e36, 2, FormatNone, true, ""},
        {std::nan(""), 2, FormatNone, false, ""},
    };
    for (const NumberCase& c : cases) {
        // The rows have no names, so a failure prints the value and the decimals to tell them
        // apart.
        EXPECT_EQ(formatNumber(c.value, c.decimals, c.flags, c.markInvalid), QString::fromUtf8(c.expected))
            << c.value << " " << c.decimals;
    }
}

TEST(FormatNumber, WesternUnitsKeepTheValue)
{
    // The steps are 1,000, a million and a billion: 12345.678 / 1,000 rounds to 12.35K. Units
    // still begin at 10,000, so 9876.54 stays 9877 and does not become 9.88K.
    const NumberCase cases[] = {
        {9876.54, 2, FormatChineseUnits, false, "9877"},
        {12345.678, 2, FormatChineseUnits, false, "12.35K"},
        {-250000, 1, FormatChineseUnits, false, "-250.0K"},
        {123456789, 2, FormatChineseUnits, false, "123.46M"},
        {1.5e9, 2, FormatChineseUnits, false, "1.50B"},
        {12345.678, 2, FormatThousands, false, "12,345.68"},
    };
    // The switch stays on for whatever runs next. The loop uses EXPECT, which carries on after a
    // failure, so the reset below is reached.
    setWesternNumberUnits(true);
    for (const NumberCase& c : cases) {
        EXPECT_EQ(formatNumber(c.value, c.decimals, c.flags, c.markInvalid), QString::fromUtf8(c.expected))
            << c.value << " " << c.decimals;
    }
    setWesternNumberUnits(false);
    EXPECT_EQ(formatNumber(12345.678, 2, FormatChineseUnits), QStringLiteral("1.23万"));
}

TEST(FormatNumber, IntegersQuantitiesAndSteps)
{
    EXPECT_EQ(formatInteger(7, 3), QStringLiteral("007"));
    // The sign counts towards the width of 3, so one zero is added and not two.
    EXPECT_EQ(formatInteger(-5, 3), QStringLiteral("-05"));
    EXPECT_EQ(formatInteger(1234567, 0, FormatThousands), QStringLiteral("1,234,567"));
    // Six digits fill two whole groups, and no separator may follow the sign.
    EXPECT_EQ(formatInteger(-123456, 0, FormatThousands), QStringLiteral("-123,456"));
    // INT_MAX, and LLONG_MAX for 64 bits, mean no value and give an empty text.
    EXPECT_EQ(formatInteger(INT_MAX, 0), QString());
    EXPECT_EQ(formatInteger64(-9876543210LL, 0, FormatThousands), QStringLiteral("-9,876,543,210"));
    EXPECT_EQ(formatInteger64(LLONG_MAX, 0), QString());

    // Here units start at 1,000. Decimals of -1 show only the digits needed, 1.5K, while 2 always
    // shows two, 1.00K.
    EXPECT_EQ(formatQuantity(999, -1), QStringLiteral("999"));
    EXPECT_EQ(formatQuantity(1000, 2), QStringLiteral("1.00K"));
    EXPECT_EQ(formatQuantity(1500, -1), QStringLiteral("1.5K"));
    EXPECT_EQ(formatQuantity(2500000, 1), QStringLiteral("2.5M"));

    // The step sets the number of decimals: 0.01 gives two and 0.005 gives three, so 1.23456 reads
    // 1.235. It does not round to a multiple of the step. A step of DBL_MAX falls back to two
    // decimals.
    EXPECT_EQ(formatByStep(1.23456, 0.01), QStringLiteral("1.23"));
    EXPECT_EQ(formatByStep(5, DBL_MAX), QStringLiteral("5.00"));
    EXPECT_EQ(formatByStep(1.23456, 0.005), QStringLiteral("1.235"));

    EXPECT_EQ(insertGroupSeparators(QStringLiteral("-1234567.25")), QStringLiteral("-1,234,567.25"));
    EXPECT_EQ(insertGroupSeparators(QStringLiteral("123456")), QStringLiteral("123,456"));
    EXPECT_EQ(insertGroupSeparators(QString()), QString());
    // Separators only where the grouping puts them make a grouped number.
    struct Grouped
    {
        const char* text;
        const char* plain;
    } const grouped[] = {{"1,000.5", "1000.5"}, {"19,800", "19800"}, {"-1,234,567", "-1234567"},
                         {"1000", "1000"},      {"1,00", "1,00"},    {"1,0,0", "1,0,0"},
                         {"1,000.000,5", "1,000.000,5"}, {",100", ",100"}, {"", ""}};
    // A text with one misplaced separator comes back unchanged, not partly stripped: 1,00 does not
    // turn into 100.
    for (const Grouped& g : grouped) {
        EXPECT_EQ(removeGroupSeparators(QString::fromLatin1(g.text)), QString::fromLatin1(g.plain)) << g.text;
    }
    EXPECT_EQ(normalizeNumberText(QStringLiteral("007")), QStringLiteral("7"));
    // Zeros at the end stay, since they show the precision; only leading ones go.
    EXPECT_EQ(normalizeNumberText(QStringLiteral("2.500")), QStringLiteral("2.500"));
    EXPECT_EQ(normalizeNumberText(QStringLiteral("abc")), QString());
}

TEST(FormatNumber, DatesAndTimes)
{
    EXPECT_EQ(formatDate(QDate(2023, 3, 5)), QStringLiteral("2023-03-05"));
    EXPECT_EQ(formatDate(QDate()), QString());
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2023, 3, 5), QTime(9, 5, 59))), QStringLiteral("2023-03-05 09:05:59"));
    // The 59 seconds are cut off, not rounded up to the next minute.
    EXPECT_EQ(formatDateTimeMinutes(QDateTime(QDate(2023, 3, 5), QTime(9, 5, 59))), QStringLiteral("2023-03-05 09:05"));
    EXPECT_EQ(formatTime(QTime(9, 5, 59)), QStringLiteral("09:05"));
    // Hour 25 makes an invalid QTime, which gives an empty text.
    EXPECT_EQ(formatTime(QTime(25, 0)), QString());
}

TEST(TextConvert, NarrowTextsToQtAndWideStrings)
{
    const char gbk[] = "\xBC\xDB\xB8\xF1";  // 价格 in GBK
    EXPECT_EQ(ansiToQString(gbk), QStringLiteral("价格"));
    EXPECT_EQ(ansiToQString(nullptr), QString());
    // toQString takes both encodings: valid UTF-8 is read as such, and the GBK bytes below, which
    // are not valid UTF-8, are read as GBK.
    EXPECT_EQ(toQString(std::string("\xE4\xBB\xB7\xE6\xA0\xBC")), QStringLiteral("价格"));
    EXPECT_EQ(toQString(gbk), QStringLiteral("价格"));
    // The whole text, a zero inside included, without a leading byte-order mark.
    const std::string withBom = std::string("\x84\x31\x95\x33") + gbk + std::string(1, '\0') + "a";
    // The zero is appended on its own on both sides, because a literal turned into a string would
    // end there.
    EXPECT_EQ(ansiToWString(withBom), std::wstring(L"价格") + L'\0' + L"a");
    EXPECT_EQ(ansiToWString(std::string()), std::wstring());
    // Bytes that cannot be decoded empty the whole result, with no partial text.
    EXPECT_EQ(ansiToWString(std::string("\xFF\xFF\x81")), std::wstring());
}

// Fixed notation with grouping, cross-checked against python's own formatter over random values.
TEST(FormatNumber, AgreesWithPythonOnRandomValues)
{
    // The fixed seed repeats the same values on every run, so a failure can be reproduced.
    std::mt19937_64 random(20261227);
    // This is the exponent, so the sizes spread evenly over the decades from 0.0001 to 10^12 and
    // do not crowd at the top.
    std::uniform_real_distribution<double> magnitude(-4.0, 12.0);
    std::uniform_int_distribution<int> decimals(0, 6);
    // The z option drops the sign of a value that rounds to zero, which formatNumber does too.
    // Without it, a small negative value with few decimals would differ.
    const char* script = "import sys\nfor line in sys.stdin:\n    v, n = line.split()\n"
                        "    print(format(float(v), 'z,.%df' % int(n)))\n";
    QByteArray input;
    std::vector<std::pair<double, int>> cases;
    for (int i = 0; i < 400; ++i) {
        const double value = (i % 2 == 0 ? 1 : -1) * std::pow(10.0, magnitude(random));
        cases.emplace_back(value, decimals(random));
        // 17 significant digits bring back the exact double, so both sides round the same number.
        input += QByteArray::fromStdString(QString::asprintf("%.17g %d\n", value, cases.back().second).toStdString());
    }
    const QList<QByteArray> lines = test::pythonLines(script, input);
    // Must stop the test when it fails, because the loop reads one line for each case. Extra lines
    // at the end are allowed.
    ASSERT_GE(lines.size(), static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const QString expected = QString::fromLatin1(lines[static_cast<int>(i)]);
        EXPECT_EQ(formatNumber(cases[i].first, cases[i].second, FormatThousands).toStdString(), expected.toStdString())
            << cases[i].first << " " << cases[i].second;
    }
}

}  // namespace
}  // namespace norva::pylon::uicore
