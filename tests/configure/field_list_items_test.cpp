/*
 * Checks two configuration items that read XML lists of fields and hand them out by product type
 * id. Each test writes a file into the fresh application folder, calls Init on a new item and then
 * asks getFieldList. The result is optional: an empty list means a known type without fields, no
 * value means an unknown type or an unusable file.
 */
#include <gtest/gtest.h>

#include "config_test_support.h"
#include "configure/hot_key_board_configure_item.h"
#include "configure/quote_field_detail_configure_item.h"

namespace norva::pylon::cfg {
namespace {

class FieldListItemsTest : public config_test::ConfigTest
{
};

TEST_F(FieldListItemsTest, KeyboardFileGivesRecordsByProductType)
{
    ASSERT_TRUE(config_test::writeText(configFile("sys_keyBoard_config.xml"),
                                       R"(<?xml version="1.0" encoding="utf-8"?>
<Root><ProductTypes>
  <Type id="1">
    <Key field_id="1" name_zh="行情" name_en="Quote" name_tr="行情" value="Ctrl+1"/>
    <Key field_id="2" name_zh="交易" name_en="Trade" name_tr="交易" value="F5"/>
  </Type>
  <Type><Key field_id="9"/></Type>
  <Type id="2"></Type>
</ProductTypes></Root>)"));
    CHotKeyBoardConfigureItem item;
    item.Init(appFolderUtf8());
    const auto list = item.getFieldList("1");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ(list->at(0).field_id, "1");
    EXPECT_EQ(list->at(0).name_zh, QString::fromUtf8("行情"));
    EXPECT_EQ(list->at(0).name_en, "Quote");
    EXPECT_EQ(list->at(0).value, "Ctrl+1");
    EXPECT_EQ(list->at(1).value, "F5");
    // Type 2 is listed without keys and so has an empty list, while type 3 does not occur and has
    // no value.
    const auto empty = item.getFieldList("2");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_FALSE(item.getFieldList("3").has_value());
    // The Type element without an id must not be filed under the empty string.
    EXPECT_FALSE(item.getFieldList("").has_value());
}

TEST_F(FieldListItemsTest, QuoteFieldFileTakesTheLastTypeOfAnId)
{
    ASSERT_TRUE(config_test::writeText(configFile("quote_field_detail.xml"), R"(<Root><ProductTypes>
  <T id="1"><F field_id="5" name_zh="a"/></T>
  <T id="1"><F field_id="0x10" name_en="b"/><F/><F field_id="x"/></T>
</ProductTypes></Root>)"));
    CQuoteFieldDetailConfigureItem item;
    item.Init(appFolderUtf8());
    const auto list = item.getFieldList("1");
    ASSERT_TRUE(list.has_value());
    // The second element with id 1 replaces the first instead of adding to it: three records, not
    // four, and field 5 is gone.
    ASSERT_EQ(list->size(), 3);
    // The 0x prefix is honoured, so "0x10" is 16.
    EXPECT_EQ(list->at(0).field_id, 16);
    // Attributes that are absent leave their defaults: an id of -1 and empty names. An id that is
    // present but unreadable gives 0 instead, so the two cases stay distinct.
    EXPECT_EQ(list->at(0).name_en, "b");
    EXPECT_EQ(list->at(1).field_id, -1);  // no attribute
    EXPECT_TRUE(list->at(1).name_zh.isEmpty());
    EXPECT_EQ(list->at(2).field_id, 0);  // not a number
}

TEST_F(FieldListItemsTest, MissingOrBrokenFilesGiveNoLists)
{
    CQuoteFieldDetailConfigureItem missing;
    missing.Init(appFolderUtf8());
    EXPECT_FALSE(missing.getFieldList("1").has_value());

    // Well-formed XML, but the type sits under a parent other than ProductTypes, so it must be
    // ignored.
    ASSERT_TRUE(config_test::writeText(configFile("sys_keyBoard_config.xml"),
                                       "<Root><Types><T id=\"1\"/></Types></Root>"));
    CHotKeyBoardConfigureItem noProductTypes;
    noProductTypes.Init(appFolderUtf8());
    EXPECT_FALSE(noProductTypes.getFieldList("1").has_value());

    ASSERT_TRUE(
        config_test::writeText(configFile("sys_keyBoard_config.xml"), "<Root><ProductTypes><T id=\"1\">"));
    CHotKeyBoardConfigureItem malformed;
    malformed.Init(appFolderUtf8());
    // Type 1 appears before the text breaks off; a partly read file must still give no list.
    EXPECT_FALSE(malformed.getFieldList("1").has_value());
}

}  // namespace
}  // namespace norva::pylon::cfg
