#include <gtest/gtest.h>

#include "ui/uiDialog/account_login/item_delegates.h"

namespace norva::pylon::ui {
namespace {

TEST(AccItemDelegate, ThreeFieldsOnOneOrTwoLines)
{
    const QRect rect(0, 0, 200, 30);
    const auto oneLine = CAccItemDelegate::pieces(QStringLiteral("A  B  C"), rect, false);
    ASSERT_EQ(oneLine.size(), 2u);
    EXPECT_EQ(oneLine[0].text, QStringLiteral("A B"));
    EXPECT_EQ(oneLine[0].align, Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(oneLine[0].rect, QRect(2, 0, 198, 30));
    EXPECT_EQ(oneLine[1].text, QStringLiteral("C"));
    EXPECT_EQ(oneLine[1].align, Qt::AlignRight | Qt::AlignVCenter);

    const auto twoLine = CAccItemDelegate::pieces(QStringLiteral("A  B  C"), rect, true);
    ASSERT_EQ(twoLine.size(), 2u);
    EXPECT_EQ(twoLine[0].text, QStringLiteral("B"));
    EXPECT_EQ(twoLine[0].rect, rect.adjusted(8, -25, -8, 0));
    EXPECT_EQ(twoLine[1].text, QStringLiteral("A-C"));
    EXPECT_EQ(twoLine[1].rect, rect.adjusted(8, 20, -8, 0));
    EXPECT_LT(twoLine[0].rect.center().y(), twoLine[1].rect.center().y());
}

TEST(AccItemDelegate, FieldCountsAndSeparators)
{
    const QRect rect(0, 0, 200, 30);
    // One separator: the default delegate paints it.
    EXPECT_TRUE(CAccItemDelegate::pieces(QStringLiteral("期货保证金  F123"), rect, false).empty());
    EXPECT_TRUE(CAccItemDelegate::pieces(QStringLiteral("A B C"), rect, false).empty());
    // A fourth field is not shown.
    const auto four = CAccItemDelegate::pieces(QStringLiteral("A  B  C  D"), rect, false);
    ASSERT_EQ(four.size(), 2u);
    EXPECT_EQ(four[0].text, QStringLiteral("A B"));
    EXPECT_EQ(four[1].text, QStringLiteral("C"));
    // Empty parts are kept: four blanks make an empty middle field.
    const auto empty = CAccItemDelegate::pieces(QStringLiteral("A    C"), rect, false);
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[0].text, QStringLiteral("A "));
    EXPECT_EQ(empty[1].text, QStringLiteral("C"));
    const auto account = CAccItemDelegate::pieces(QStringLiteral("期货保证金  F123  正常"), rect, true);
    ASSERT_EQ(account.size(), 2u);
    EXPECT_EQ(account[0].text, QStringLiteral("F123"));
    EXPECT_EQ(account[1].text, QStringLiteral("期货保证金-正常"));
}

}  // namespace
}  // namespace norva::pylon::ui
