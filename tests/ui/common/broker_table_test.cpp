/*
 * Checks the broker table from its configuration to its pixels: which broker ids count as the
 * house's own, how such a row is painted, and which texts and colours a row returns. The fixture
 * loads the configuration once, before the first test, and the tests build their models on top of
 * it. Expected colours are looked up in the skin by key, so the tests compare against the loaded
 * skin and not against fixed values.
 */
#include <gtest/gtest.h>

#include "bussiness/support/system_config_fixture.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "ui/common/hpf_broker_table.h"

namespace norva::pylon::ui {
namespace {

using uicore::CUIResMgr;

const QColor& skinColor(const char* key)
{
    return CUIResMgr::getInstance()->color(QLatin1String(key));
}

class BrokerTableTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        bussiness_test::SystemConfig config;
        // Splitting at the commas gives "688", " 6891" with its space, "689" and an empty last
        // piece; the first test expects only 688 and 689 to remain.
        config.houseBrokerIds = "688, 6891,689,";
        bussiness_test::loadSystemConfig(config);
    }
};

// The last argument becomes the row's key as text, so 4 gives the key "4".
std::shared_ptr<CHpfBrokerData> row(const char* label, const char* id, const char* name, int side, int at)
{
    return std::make_shared<CHpfBrokerData>(label, id, name, side, QString::number(at));
}

TEST_F(BrokerTableTest, HouseIdsComeFromTheConfigurationAndMatchWhole)
{
    CHpfBrokerModel model(true);
    EXPECT_EQ(model.houseBrokerIds(), (std::vector<std::string>{"688", "689"}));
    struct Case
    {
        const char* id;
        bool house;
    };
    // 6881 starts with 688 and 1688 ends with it, so a prefix or substring match would fail here.
    // The empty id must not match the empty piece after the last comma.
    for (const Case& c : {Case{"688", true}, Case{"689", true}, Case{"6881", false}, Case{"68", false},
                          Case{"1688", false}, Case{"", false}, Case{"687", false}}) {
        EXPECT_EQ(model.isHouseBroker(c.id), c.house) << c.id;
    }
}

TEST_F(BrokerTableTest, HouseRowStandsOnTheHighlightAndALongerIdDoesNot)
{
    CBrokerTable table(1537, nullptr);
    CHpfBrokerModel model(true);
    model.addRow(row("1", "688", "Norva", CHpfBrokerData::SideBid, 0));
    model.addRow(row("", "6881", "Other", CHpfBrokerData::SideBid, 1));
    table.resize(280, 120);
    table.setModel(&model);
    table.refreshTable();
    table.show();
    const QImage shot = table.grab().toImage();
    const int rowHeight = CUIResMgr::getInstance()->size(QStringLiteral("size_broker_table_item_height"));
    // A height of 0 would put both samples below on the same pixel.
    ASSERT_GT(rowHeight, 4);
    // The samples lie at the middle of each row: with a height of 20, at y 10 and y 30. This
    // relies on the header taking no height and on x 85 being clear of text and grid lines.
    EXPECT_EQ(shot.pixelColor(85, rowHeight / 2), skinColor("clr_broker_norva_highlight"));
    EXPECT_EQ(shot.pixelColor(85, rowHeight + rowHeight / 2), skinColor("clr_table_background"));
    // Headerless, and every broker column is text: left-aligned.
    EXPECT_EQ(table.header()->height(), 0);
    for (int i = 0; i < 3; ++i) {
        // 0x81 is Qt::AlignLeft (0x01) combined with Qt::AlignVCenter (0x80).
        EXPECT_EQ(table.hpfPanel()->columnOf(i)->alignment(), 0x81) << i;
    }
    // The model is declared after the table and so destroyed before it; detaching it first leaves
    // the table no pointer to a dead model.
    table.setModel(nullptr);
}

TEST_F(BrokerTableTest, LevelLabelTakesTheSideColourOfTheMode)
{
    struct Case
    {
        int side;
        int mode;
        const char* key;
    };
    // Mode 1 swaps the two sides' colours: a bid goes from the buy to the sell colour, an ask the
    // other way. Only column 0 follows this; id and name keep the neutral colour.
    for (const Case& c : {Case{CHpfBrokerData::SideBid, 0, "clr_ratio_buy"}, Case{CHpfBrokerData::SideBid, 1, "clr_ratio_sell"},
                          Case{CHpfBrokerData::SideAsk, 0, "clr_ratio_sell"}, Case{CHpfBrokerData::SideAsk, 1, "clr_ratio_buy"}}) {
        auto broker = row("2", "123", "Name", c.side, 0);
        broker->setColorMode(c.mode);
        EXPECT_EQ(broker->textColor(0), skinColor(c.key)) << c.side << " " << c.mode;
        EXPECT_EQ(broker->textColor(1), skinColor("clr_noChange"));
        EXPECT_EQ(broker->textColor(2), skinColor("clr_noChange"));
    }
}

TEST_F(BrokerTableTest, TextsOfTheThreeColumnsAndADashBeyond)
{
    auto broker = row("买1", "123", "诺华证券", CHpfBrokerData::SideBid, 4);
    EXPECT_EQ(broker->text(0), QStringLiteral("买1"));
    EXPECT_EQ(broker->text(1), QStringLiteral("123"));
    EXPECT_EQ(broker->text(2), QStringLiteral("诺华证券"));
    EXPECT_EQ(broker->text(3), QStringLiteral("-"));
    EXPECT_EQ(broker->text(-1), QStringLiteral("-"));
    EXPECT_EQ(broker->key(), QStringLiteral("4"));
    EXPECT_EQ(broker->columnCount(), 3);
    EXPECT_EQ(broker->columnType(2), QMetaType::QString);
    // 0 is QMetaType::UnknownType, the answer for a column past the last.
    EXPECT_EQ(broker->columnType(3), 0);
}

}  // namespace
}  // namespace norva::pylon::ui
