#include <gtest/gtest.h>

#include "core/UiCore/utils/format_utils.h"

namespace norva::pylon::uicore {
namespace {

struct DateCase
{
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

INSTANTIATE_TEST_SUITE_P(Dates, FormatDateCompactTest,
                         ::testing::Values(DateCase{"month_and_day_padded", QDate(2023, 3, 5), "20230305"},
                                           DateCase{"year_end", QDate(1999, 12, 31), "19991231"},
                                           DateCase{"year_padded", QDate(5, 1, 2), "00050102"},
                                           DateCase{"null_date", QDate(), ""},
                                           DateCase{"no_such_day", QDate(2023, 2, 30), ""}),
                         [](const ::testing::TestParamInfo<DateCase>& info) { return info.param.name; });

}  // namespace
}  // namespace norva::pylon::uicore
