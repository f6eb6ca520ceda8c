/*
 * Exercises the plain conversion helpers behind the futures summary: protobuf entry fields become
 * display texts, a zone is matched against the chosen currency, and a timestamp becomes the
 * update-time line. The helpers are called directly and their results compared as text, so no
 * widget, data center or event loop takes part. Boundary values sit in small tables, and the loops
 * stream the input so that a failing row names itself.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "client_msg_def.pb.h"
#include "ui/uiPannel/self/self_figures.h"

namespace norva::pylon::ui {
namespace {

// Expected texts as Python's format(x, ',.2f') writes them.
TEST(SelfFiguresTest, AmountsAreShownToTheCentWithSeparators)
{
    // Rounding may carry into a new group, as 999.995 does to "1,000.00". A negative value that
    // rounds to nothing drops its sign: -1e-11 gives "0.00".
    const std::pair<double, const char*> cases[] = {
        {1234567.891, "1,234,567.89"}, {-1234567.891, "-1,234,567.89"}, {-1234.5, "-1,234.50"},
        {-5, "-5.00"},                 {0.004, "0.00"},                {999.995, "1,000.00"},
        {1e-11, "0.00"},               {-1e-11, "0.00"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(figureAmount(value), QString::fromLatin1(text)) << value;
    }
    // An amount this large yields an empty text instead of a long run of digits.
    EXPECT_TRUE(figureAmount(1e36).isEmpty());
}

TEST(SelfFiguresTest, LargeFuturesFiguresComeFromTheEntry)
{
    datacenter::CAccountFutureInfo entry;
    entry.set_zone("ALL");
    entry.set_equity(1234567.891);
    entry.set_position_profit(-1234.5);
    // Zero counts as no figure here and reads "--", while -5 and 0.5 in the table below are
    // ordinary amounts.
    entry.set_max_available(0);
    entry.set_with_draw(250000);
    // The rate is a fraction and the text a percentage without its sign: 0.1234 becomes "12.34".
    entry.set_risk_rate(0.1234);
    FutureLargeFigures figures = futureLargeFigures(entry);
    EXPECT_EQ(figures.equity, QStringLiteral("1,234,567.89"));
    EXPECT_EQ(figures.positionProfit, QStringLiteral("-1,234.50"));
    EXPECT_EQ(figures.maxAvailable, QStringLiteral("--"));
    EXPECT_EQ(figures.withDraw, QStringLiteral("250,000.00"));
    EXPECT_EQ(figures.riskRate, QStringLiteral("12.34"));

    const std::pair<double, const char*> available[] = {{-5, "-5.00"}, {1e40, "--"}, {0.5, "0.50"}};
    for (const auto& [value, text] : available) {
        entry.set_max_available(value);
        EXPECT_EQ(futureLargeFigures(entry).maxAvailable, QString::fromLatin1(text)) << value;
    }
    // Zero and DBL_MAX both read "--"; a negative rate is kept, so -0.02 gives "-2.00".
    const std::pair<double, const char*> risks[] = {{0, "--"}, {DBL_MAX, "--"}, {1.5, "150.00"}, {-0.02, "-2.00"}};
    for (const auto& [value, text] : risks) {
        entry.set_risk_rate(value);
        EXPECT_EQ(futureLargeFigures(entry).riskRate, QString::fromLatin1(text)) << value;
    }
}

TEST(SelfFiguresTest, SmallFuturesFiguresComeFromTheEntry)
{
    datacenter::CAccountFutureInfo entry;
    entry.set_position_profit(-1234.5);
    entry.set_close_profit(88.126);
    entry.set_initial_margin(120000);
    entry.set_maintenance_margin(96000.456);
    const FutureSmallFigures figures = futureSmallFigures(entry);
    EXPECT_EQ(figures.positionProfit, QStringLiteral("-1,234.50"));
    EXPECT_EQ(figures.closeProfit, QStringLiteral("88.13"));
    EXPECT_EQ(figures.initialMargin, QStringLiteral("120,000.00"));
    EXPECT_EQ(figures.maintenanceMargin, QStringLiteral("96,000.46"));
}

TEST(SelfFiguresTest, ZonesMatchTheChosenCurrency)
{
    struct Case
    {
        const char* zone;
        bool base;
        int currency;
        bool match;
    };
    // With base set, "ALL" in capitals matches and the currency's own number does not, even "3"
    // against 3. Without base the zone must be the currency's number, except that currency 0
    // accepts "ALL".
    const Case cases[] = {
        {"ALL", true, 3, true},  {"all", true, 3, false}, {"3", true, 3, false}, {"2", false, 2, true},
        {"ALL", false, 2, false}, {"all", false, 2, false}, {"ALL", false, 0, true}, {"3", false, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(futureZoneMatches(QString::fromLatin1(c.zone), c.base, c.currency), c.match)
            << c.zone << " " << c.base << " " << c.currency;
    }
}

TEST(SelfFiguresTest, UpdateTimeReadsMonthDayAndTime)
{
    EXPECT_EQ(updateTimeText(QDateTime(QDate(2024, 6, 13), QTime(9, 30, 5))),
              QStringLiteral("更新时间: 06-13 09:30:05"));
}

}  // namespace
}  // namespace norva::pylon::ui
