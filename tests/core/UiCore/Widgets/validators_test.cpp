/*
 * Checks how the integer and decimal validators judge text in validate and repair it in fixup, and
 * which signals they send meanwhile. The tests set a range or a step, pass text in, and count
 * signals with a QSignalSpy that must be attached before the call it watches. With
 * setKeepOutOfRange on, text that would otherwise be refused is accepted unchanged and told
 * through sigInvalidate. The last test compares fixup on generated numbers with the results of a
 * python script.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cfloat>
#include <random>

#include "core/UiCore/Widgets/validators.h"
#include "support/python_lines.h"

namespace norva::pylon::uicore {
namespace {

// validate takes the text and the cursor by reference and may change both, so it gets a local copy
// with the cursor at the end, and only the state is returned.
QValidator::State validated(const QValidator& validator, const char* text)
{
    QString input = QString::fromLatin1(text);
    int position = input.size();
    return validator.validate(input, position);
}

// fixup repairs the text in place; working on a copy lets a test compare the result in one
// expression. No validate runs first, so fixup is seen on its own.
template <class Validator>
QString fixed(const Validator& validator, const char* text)
{
    QString input = QString::fromLatin1(text);
    validator.fixup(input);
    return input;
}

TEST(IntValidator, StepRangeAndDefaults)
{
    CIntValidator lots(100, 10000);
    lots.setStep(100);
    QSignalSpy snapped(&lots, &CIntValidator::sigInvalidMinStep);
    EXPECT_EQ(validated(lots, "250"), QValidator::Intermediate);
    EXPECT_EQ(validated(lots, "300"), QValidator::Acceptable);
    // 250 holds two whole steps of 100, so it is cut to 200, and the signal carries the step as
    // its argument.
    EXPECT_EQ(fixed(lots, "250"), QStringLiteral("200"));
    ASSERT_EQ(snapped.count(), 1);
    // takeFirst also empties the spy, so the zero count below covers just the three repairs that
    // follow: a clamp to the minimum, an empty text and a dropped group comma, none of which is a
    // step repair.
    EXPECT_EQ(snapped.takeFirst().at(0).toInt(), 100);
    EXPECT_EQ(fixed(lots, "50"), QStringLiteral("100"));
    EXPECT_EQ(fixed(lots, ""), QStringLiteral("100"));
    EXPECT_EQ(fixed(lots, "1,500"), QStringLiteral("1500"));
    EXPECT_EQ(snapped.count(), 0);

    // The signed value is tested against the step.
    CIntValidator negative(-1000, 0);
    negative.setStep(100);
    EXPECT_EQ(validated(negative, "-200"), QValidator::Acceptable);
    EXPECT_EQ(validated(negative, "-250"), QValidator::Intermediate);

    CIntValidator plain(-50, 50);
    QSignalSpy invalid(&plain, &CIntValidator::sigInvalidate);
    EXPECT_EQ(fixed(plain, ""), QStringLiteral("0"));
    EXPECT_EQ(fixed(plain, "abc"), QStringLiteral("0"));
    EXPECT_EQ(fixed(plain, "99"), QStringLiteral("50"));
    EXPECT_EQ(validated(plain, "x"), QValidator::Invalid);
    // Three repairs and one refused text make a single signal in all, and it carries both ends of
    // the range.
    ASSERT_EQ(invalid.count(), 1);
    EXPECT_EQ(invalid.takeFirst(), (QList<QVariant>{-50, 50}));

    CIntValidator above(10, 20);
    EXPECT_EQ(fixed(above, ""), QStringLiteral("10"));
    above.setAllowEmpty(true);
    EXPECT_EQ(fixed(above, ""), QString());
    CIntValidator zeroStep(10, 20);
    zeroStep.setStep(0);
    // With a step of 0, empty text becomes 0 even though the range starts at 10, while 13 is left
    // alone instead of being snapped.
    EXPECT_EQ(fixed(zeroStep, ""), QStringLiteral("0"));
    EXPECT_EQ(fixed(zeroStep, "13"), QStringLiteral("13"));
}

// A decimal typed into whole numbers kept as typed (a ticket's quantity) stays so, told as a
// refused key is; so does every other key Qt refuses (a letter, a minus below a range from 0, a
// digit past the top's), which dropped would leave another number. Without keeping they are refused.
TEST(IntValidator, ADecimalKeptAsTypedIsNoOtherNumber)
{
    // decimal is the answer expected of isDecimalText, told says whether sigInvalidate is
    // expected, and keptFixed is the text after fixup.
    struct Case
    {
        const char* text;
        bool decimal;
        bool told;
        const char* keptFixed;
    };
    // The two flags are separate because text can be refused without being a decimal: 1.2.3, 1e3
    // and -5 are told, yet isDecimalText denies them. 25 is the ordinary number that sets neither.
    const Case cases[] = {
        {"0.5", true, true, "0.5"},         {".5", true, true, ".5"},     {"3.", true, true, "3."},
        {".", true, true, "."},             {"1,000.5", true, true, "1,000.5"},
        {"1.2.3", false, true, "1.2.3"},    {"0.5a", false, true, "0.5a"}, {"1e3", false, true, "1e3"},
        {"-5", false, true, "-5"},          {"1234567890", false, true, "1234567890"},
        {"25", false, false, "25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CIntValidator::isDecimalText(QString::fromLatin1(c.text)), c.decimal);
        CIntValidator kept(0, 100000000);
        kept.setKeepOutOfRange(true);
        QSignalSpy told(&kept, &CIntValidator::sigInvalidate);
        EXPECT_EQ(validated(kept, c.text), QValidator::Acceptable);
        EXPECT_EQ(told.count(), c.told ? 1 : 0);
        EXPECT_EQ(fixed(kept, c.text), QString::fromLatin1(c.keptFixed));
        CIntValidator clamped(0, 100000000);
        // 25 is skipped here because it is a whole number inside the range, which nothing refuses.
        if (c.told) {
            EXPECT_EQ(validated(clamped, c.text), QValidator::Invalid);
        }
    }
}

// A price field kept as typed keeps a key Qt refuses (a decimal past the step's, an exponent, a
// minus below a range from 0, a digit past the top's), told; without keeping it is refused.
TEST(DoubleValidator, AKeyRefusedIsKeptAsTypedAndTold)
{
    for (const char* text : {"350.2345", "1e3", "-5", "123456789012", "350.2a"}) {
        SCOPED_TRACE(text);
        CDoubleValidator kept;
        kept.setRange(0.001, 10000000);
        kept.setStep(0.001);
        kept.setKeepOutOfRange(true);
        QSignalSpy told(&kept, &CDoubleValidator::sigInvalidate);
        EXPECT_EQ(validated(kept, text), QValidator::Acceptable);
        // Counted before fixup runs, so the one signal belongs to validate.
        EXPECT_EQ(told.count(), 1);
        EXPECT_EQ(kept.lastRefusedText(), QString::fromLatin1(text));
        EXPECT_EQ(fixed(kept, text), QString::fromLatin1(text));
        CDoubleValidator refusing;
        refusing.setRange(0.001, 10000000);
        refusing.setStep(0.001);
        EXPECT_EQ(validated(refusing, text), QValidator::Invalid);
    }
}

TEST(DoubleValidator, StepSnappingAndDecimals)
{
    CDoubleValidator ticks;
    ticks.setRange(0.01, 1000);
    ticks.setStep(0.01);
    EXPECT_EQ(ticks.decimals(), 2);
    QSignalSpy snapped(&ticks, &CDoubleValidator::sigInvalidMinStep);
    // 3.14159 holds 314 whole steps of 0.01; the rest is cut off, not rounded.
    EXPECT_EQ(fixed(ticks, "3.14159"), QStringLiteral("3.14"));
    ASSERT_EQ(snapped.count(), 1);
    EXPECT_DOUBLE_EQ(snapped.takeFirst().at(0).toDouble(), 0.01);

    CDoubleValidator quarters;
    quarters.setStep(0.25);
    // 5.10 is 20.4 steps of 0.25 and so only Intermediate, while 5.25 is exactly 21.
    EXPECT_EQ(validated(quarters, "5.10"), QValidator::Intermediate);
    EXPECT_EQ(validated(quarters, "5.25"), QValidator::Acceptable);

    // The number of decimals follows from the step: 0.0001 needs four and 5 none. DBL_MAX and 0
    // both leave two.
    for (const auto& [step, decimals] : {std::pair{0.0001, 4}, {5.0, 0}, {DBL_MAX, 2}, {0.0, 2}}) {
        CDoubleValidator validator;
        validator.setStep(step);
        EXPECT_EQ(validator.decimals(), decimals) << step;
    }

    // 0.3 / 0.1 is 2.9999999999999996: three steps, not two, and no repair to report.
    CDoubleValidator tenths;
    tenths.setRange(0.3, 10);
    tenths.setStep(0.1);
    QSignalSpy tenthsSnapped(&tenths, &CDoubleValidator::sigInvalidMinStep);
    // 0.1 is raised to the minimum and 12 lowered to the maximum; both ends lie on the step, so
    // neither counts as a step repair.
    EXPECT_EQ(fixed(tenths, "0.1"), QStringLiteral("0.3"));
    EXPECT_EQ(fixed(tenths, "12"), QStringLiteral("10.0"));
    EXPECT_EQ(tenthsSnapped.count(), 0);
    // Empty text and 1e400, which is too large for a double, both become 0.1, the step itself,
    // although the range starts at 0.3.
    EXPECT_EQ(fixed(tenths, ""), QStringLiteral("0.1"));
    EXPECT_EQ(fixed(tenths, "1e400"), QStringLiteral("0.1"));

    // A grouped number off the tick is snapped as that number, never made the default.
    CDoubleValidator points;
    points.setRange(-10000000, 10000000);
    points.setStep(1);
    EXPECT_EQ(fixed(points, "19,800.5"), QStringLiteral("19800"));
    // 1,000.005 also lies just above the top of this range, and comes out as 1000 with the two
    // decimals of the step.
    EXPECT_EQ(fixed(ticks, "1,000.005"), QStringLiteral("1000.00"));
}

// Snapping of random inputs checked against python's decimal arithmetic.
TEST(DoubleValidator, SnapsLikeDecimalArithmetic)
{
    const double steps[] = {0.01, 0.05, 0.1, 0.25, 0.5, 0.001, 5};
    // A fixed seed gives the same numbers on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(7);
    // The bounds are the first and last index of steps and must change with that array.
    std::uniform_int_distribution<int> pick(0, 6);
    // In ten-thousandths this runs from -200 to 2000, so inputs fall below, inside and above the
    // range of 5 to 1500.
    std::uniform_int_distribution<int> tenThousandths(-2000000, 20000000);
    QByteArray input;
    struct Case
    {
        QString text;
        double step;
    };
    std::vector<Case> cases;
    for (int i = 0; i < 300; ++i) {
        const int units = tenThousandths(random);
        // The sign is written separately because integer division would lose it: -1234 has a whole
        // part of 0 and must read -0.1234.
        cases.push_back({QString::asprintf("%s%d.%04d", units < 0 ? "-" : "", std::abs(units) / 10000, std::abs(units) % 10000),
                         steps[pick(random)]});
        // Seventeen significant digits let python read back exactly the same double.
        input += cases.back().text.toLatin1() + ' ' + QByteArray::number(cases.back().step, 'g', 17) + '\n';
    }
    // The script clamps the value, cuts it to whole steps toward zero, clamps again, and prints it
    // with the step's decimals and a 1 if snapping changed it. For 7.1234 and 0.25 that is 28
    // steps, printed as 7.00 1. Going through repr turns the step back into its short decimal
    // form, so 0.1 is exactly a tenth.
    const char* script =
        "import sys\nfrom decimal import Decimal as D, ROUND_DOWN\n"
        "for line in sys.stdin:\n"
        "    t, s = line.split()\n"
        "    v, s = D(t), D(repr(float(s)))\n"
        "    lo, hi = D('5'), D('1500')\n"
        "    v = min(max(v, lo), hi)\n"
        "    f = min(max((v / s).to_integral_value(rounding=ROUND_DOWN) * s, lo), hi)\n"
        "    n = max(0, -s.normalize().as_tuple().exponent)\n"
        "    print(format(f, '.%df' % n), int(f != v))\n";
    const QList<QByteArray> lines = test::pythonLines(script, input);
    ASSERT_GE(lines.size(), static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        CDoubleValidator validator;
        validator.setRange(5, 1500);
        validator.setStep(cases[i].step);
        // A new validator and spy for each case make the count 0 or 1, directly comparable with
        // the script's flag.
        QSignalSpy snapped(&validator, &CDoubleValidator::sigInvalidMinStep);
        QString text = cases[i].text;
        validator.fixup(text);
        const QList<QByteArray> expected = lines[static_cast<int>(i)].split(' ');
        ASSERT_EQ(expected.size(), 2);
        EXPECT_EQ(text.toStdString(), expected[0].toStdString()) << cases[i].text.toStdString() << " step " << cases[i].step;
        EXPECT_EQ(snapped.count(), expected[1].toInt()) << cases[i].text.toStdString() << " step " << cases[i].step;
    }
}

}  // namespace
}  // namespace norva::pylon::uicore
