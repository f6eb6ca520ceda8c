/*
 * Checks a figure shown in two widgets, the CAcInfoItem tile and the CTextItem line: its font by
 * length, its colour by sign and mode, its stars when masked, and the line's choices. Each test
 * sets values through the public setters and reads back the text, font key or colour key. Both
 * widgets keep the value apart from what they show, so a mask or a mode can come before or after
 * it. The tile also keeps a colour state from one value to the next, so the order of calls is part
 * of what is checked.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "ui/uiPannel/self/ac_info_item.h"

namespace norva::pylon::ui {
namespace {

// A text and the font key it must get; the key is compared as text, not by pointer.
struct FontCase
{
    QString value;
    const char* font;
};

TEST(AcInfoItemTest, ValueFontFollowsTheTextLength)
{
    // The length counts separators and the point: 8 characters still get fnt_18, 9 and 10 get
    // fnt_16, 14 gets fnt_14, 16 gets fnt_12, 19 and 21 get fnt_10.
    const FontCase cases[] = {
        {QStringLiteral("1234567.89"), "fnt_16"},
        {QStringLiteral("0.00"), "fnt_18"},
        {QStringLiteral("12345678"), "fnt_18"},
        {QStringLiteral("123456789"), "fnt_16"},
        {QStringLiteral("123,456,789.00"), "fnt_14"},
        {QStringLiteral("1,234,567,890.00"), "fnt_12"},
        {QStringLiteral("1,234,567,890,12.00"), "fnt_10"},
        {QStringLiteral("12,345,678,901,234.00"), "fnt_10"},
    };
    // One item takes all the cases in turn, so the font must grow back too: 0.00 follows a
    // ten-character text and returns from fnt_16 to fnt_18.
    CAcInfoItem item(QStringLiteral("norva_mine_bg_drqy"), QStringLiteral("norva_mine_ico_drqy"));
    for (const FontCase& c : cases) {
        item.setValue(c.value);
        EXPECT_STREQ(item.valueFontKey(), c.font) << c.value.toStdString();
        EXPECT_EQ(item.shownText(), c.value);
    }
}

TEST(AcInfoItemTest, MaskedValueShowsStarsInTheLargeFontAndKeepsTheLatestValue)
{
    CAcInfoItem item(QStringLiteral("norva_mine_bg_drqy"), QStringLiteral("norva_mine_ico_drqy"));
    item.setValue(QStringLiteral("1,234,567,890,123.00"));
    item.setMasked(true);
    EXPECT_EQ(item.shownText(), QStringLiteral("***"));
    // The font follows the three stars shown, not the twenty characters stored, which would need
    // fnt_10.
    EXPECT_STREQ(item.valueFontKey(), "fnt_18");
    // A value set under the mask is stored without showing; opening the mask then shows this one,
    // twelve characters in fnt_14, and not the first.
    item.setValue(QStringLiteral("1,234,567.89"));
    EXPECT_EQ(item.shownText(), QStringLiteral("***"));
    item.setMasked(false);
    EXPECT_EQ(item.shownText(), QStringLiteral("1,234,567.89"));
    EXPECT_STREQ(item.valueFontKey(), "fnt_14");
}

// One value with the colour key expected of each widget; the two differ where the value has no
// sign to show, as the line goes to clr_noChange and the tile does not.
struct ColourStep
{
    QString value;
    const char* tile;
    const char* line;
};

// The steps run in order on the same pair of widgets, so a step's tile colour may depend on the
// step before it.
struct ColourCase
{
    const char* name;
    int mode;
    std::vector<ColourStep> steps;
};

TEST(AcInfoItemTest, ValuesAreColouredBySignAndMode)
{
    // A zero keeps the tile's last direction: in reverse mode 0.00 after -1,234.50 stays clr_rise,
    // the colour of a fall there. Moving a step changes what the tile must show.
    const ColourCase cases[] = {
        {"rise mode",
         0,
         {{QStringLiteral("12.5"), "clr_rise", "clr_rise"},
          {QStringLiteral("0.00"), "clr_rise", "clr_noChange"},
          {QStringLiteral("-1,234.50"), "clr_fall", "clr_fall"},
          {QStringLiteral("--"), "clr_fall", "clr_noChange"},
          {QStringLiteral("1,234,567.89"), "clr_rise", "clr_rise"}}},
        {"reverse mode",
         1,
         {{QStringLiteral("12.5"), "clr_fall", "clr_fall"},
          {QStringLiteral("-1,234.50"), "clr_rise", "clr_rise"},
          {QStringLiteral("0.00"), "clr_rise", "clr_noChange"}}},
        {"no mode",
         kFigureColorUnset,
         {{QStringLiteral("12.5"), "clr_noChange", "clr_noChange"},
          {QStringLiteral("-1,234.50"), "clr_noChange", "clr_noChange"}}},
    };
    for (const ColourCase& c : cases) {
        // New widgets for each case, or the last direction of one mode would reach the first steps
        // of the next.
        CAcInfoItem tile(QStringLiteral("norva_mine_bg_jrzyk"), QStringLiteral("norva_mine_ico_jrzyk"));
        CTextItem line;
        tile.setColorMode(c.mode);
        line.setColorMode(c.mode);
        for (const ColourStep& step : c.steps) {
            tile.setValue(step.value);
            line.setValue(step.value);
            EXPECT_STREQ(tile.valueColorKey(), step.tile) << c.name << " " << step.value.toStdString();
            EXPECT_EQ(line.valueColorKey(), QString::fromLatin1(step.line)) << c.name << " " << step.value.toStdString();
            // The label inside the line must carry the key too, not just the item's own record of
            // it.
            EXPECT_EQ(line.valueText()->currentColorKey(), QString::fromLatin1(step.line));
        }
    }
}

TEST(AcInfoItemTest, ChangingTheModeRecoloursTheStoredValueAndTheSameModeChangesNothing)
{
    CAcInfoItem tile(QStringLiteral("norva_mine_bg_jrzyk"), QStringLiteral("norva_mine_ico_jrzyk"));
    CTextItem line;
    tile.setValue(QStringLiteral("-1,234.50"));
    line.setValue(QStringLiteral("-1,234.50"));
    // No mode has been set yet, so even a negative value is uncoloured; the later modes must
    // colour it from what is stored, as the value is not set again.
    EXPECT_STREQ(tile.valueColorKey(), "clr_noChange");
    tile.setColorMode(1);
    line.setColorMode(1);
    EXPECT_STREQ(tile.valueColorKey(), "clr_rise");
    EXPECT_EQ(line.valueColorKey(), QStringLiteral("clr_rise"));
    tile.setColorMode(0);
    line.setColorMode(0);
    EXPECT_STREQ(tile.valueColorKey(), "clr_fall");
    EXPECT_EQ(line.valueColorKey(), QStringLiteral("clr_fall"));
    // State 0 gives the rise colour against the negative text. Setting mode 0 again must leave it
    // so: working the colour out anew from -1,234.50 would bring back clr_fall.
    tile.setValueColorState(0);
    tile.setColorMode(0);
    EXPECT_STREQ(tile.valueColorKey(), "clr_rise");
    tile.setValueColorState(1);
    EXPECT_STREQ(tile.valueColorKey(), "clr_noChange");
    EXPECT_EQ(tile.shownText(), QStringLiteral("-1,234.50"));
}

TEST(TextItemTest, MaskingHidesTheValueUntilOpened)
{
    CTextItem line;
    line.setColorMode(0);
    line.setMasked(true);
    line.setValue(QStringLiteral("-5.00"));
    EXPECT_EQ(line.shownText(), QStringLiteral("***"));
    // The colour follows the hidden value at once, so nothing is left to recolour when the mask is
    // opened.
    EXPECT_EQ(line.valueColorKey(), QStringLiteral("clr_fall"));
    line.setMasked(false);
    EXPECT_EQ(line.shownText(), QStringLiteral("-5.00"));
}

TEST(TextItemTest, ChoicesReplaceTheValueAndCarryTheirCurrency)
{
    CTextItem line;
    EXPECT_EQ(line.shownText(), QStringLiteral("0.00"));
    // With no choices the data reads 0, so 0 cannot be told from a choice added with data 0.
    EXPECT_EQ(line.currentChoiceData(), 0);
    int changes = 0;
    // Connected before the first choice is added: a QComboBox moves from index -1 to 0 on its
    // first item and back to -1 when cleared, and neither may reach a listener as a change made by
    // the user.
    QObject::connect(line.choiceBox(), qOverload<int>(&QComboBox::currentIndexChanged), [&changes] { ++changes; });
    line.addChoice(QStringLiteral("基币"), QStringLiteral("norva_trading_ico_jibi"), 3);
    line.addChoice(QStringLiteral("美元"), QStringLiteral("norva_trading_ico_us"), 2);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(line.valueText()->isHidden());
    EXPECT_FALSE(line.choiceBox()->isHidden());
    EXPECT_EQ(line.choiceCount(), 2);
    EXPECT_EQ(line.currentChoiceText(), QStringLiteral("基币"));
    EXPECT_EQ(line.currentChoiceData(), 3);
    EXPECT_EQ(line.choiceData(1), 2);
    line.clearChoices();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(line.choiceCount(), 0);
}

}  // namespace
}  // namespace norva::pylon::ui
