/*
 * Checks how CSystemConfigureItem turns sys_config.xml into settings: each test writes an XML text
 * into the test's config folder, runs Init on a new item and compares the getters. Numbers and
 * flags come from the Systems group, channels and contacts from the Commons of the Env element
 * that the root's env attribute names, and addresses from its Urls. Absent, malformed or
 * out-of-range input has to end in a usable value, so many cases are about defaults and limits.
 * Some tests load the shipped file from the source tree, and the page addresses also depend on the
 * language held by the shared user item. The last test covers joinUrl by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <thread>
#include <vector>

#include "config_test_support.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "configure/url_join.h"

namespace norva::pylon::cfg {
namespace {

class SystemConfigureItemTest : public config_test::ConfigTest
{
protected:
    // Writes the text as the config file and returns an item initialised from it. EXPECT is used
    // rather than ASSERT because a fatal assertion returns without a value, which a function with
    // a result does not allow; if the write fails, the test goes on with what Init finds.
    CSystemConfigureItem load(const QByteArray& xml)
    {
        EXPECT_TRUE(config_test::writeText(configFile("sys_config.xml"), xml));
        CSystemConfigureItem item;
        item.Init(appFolderUtf8());
        return item;
    }

    // For rows that need only the Systems group. The root names QA but has no Env element, so
    // channels and addresses stay unset.
    CSystemConfigureItem loadSystems(const QByteArray& systems)
    {
        return load("<?xml version=\"1.0\" encoding=\"utf-8\"?><Root env=\"QA\"><Systems>" + systems +
                    "</Systems></Root>");
    }
};

// Init finds no file here, so these are the values of a start without any configuration. Other
// tests build on them: a bad refresh rate goes back to 50, a refused stock count to 999999999.
TEST_F(SystemConfigureItemTest, NoConfigFolderKeepsEveryDefault)
{
    CSystemConfigureItem item;
    item.Init(appFolderUtf8());
    EXPECT_EQ(item.getRefreshRate(), 50);
    EXPECT_EQ(item.getTradeStockMaxCount(), 999999999);
    EXPECT_EQ(item.getTradeFundReqInterva(), 2000);
    EXPECT_EQ(item.getTradeSpreadPrice(), 10);
    EXPECT_EQ(item.getEventPollWorks(), 0);
    EXPECT_EQ(item.getLogLevel(), CSystemConfigureItem::kShippedLogLevel);
    EXPECT_TRUE(item.getShowInternalCode());
    EXPECT_TRUE(item.getIsConnectGts());
    EXPECT_TRUE(item.getIsShowMt5());
    EXPECT_TRUE(item.getAppversion());
    EXPECT_FALSE(item.getKlineBudian());
    EXPECT_TRUE(item.getEnv().empty());
    EXPECT_TRUE(item.getQuoteChannel().empty());
}

TEST_F(SystemConfigureItemTest, EnvironmentElementGivesChannelsAndUrls)
{
    const CSystemConfigureItem item = load(R"(<?xml version="1.0" encoding="utf-8"?>
<Root env="QA" longinType="ZT" updatepath="/upd">
  <Systems>
    <item name="event_poll_works">4</item>
    <item name="thread_pool_works">6</item>
    <item name="log_level">8</item>
    <item name="exit_pc_time">2</item>
    <item name="hk_version">1</item>
  </Systems>
  <Env name="DEV">
    <Commons><item name="quote_channel">ws://dev:1</item></Commons>
  </Env>
  <Env name="QA">
    <Commons>
      <item name="quote_channel">ws://127.0.0.1:7001</item>
      <item name="query_quote_channel">ws://127.0.0.1:7002</item>
      <item name="trade_channel">http://127.0.0.1:7003</item>
      <item name="future_oms_trade">ws://127.0.0.1:7004</item>
      <item name="trade_channel">http://127.0.0.1:7005</item>
    </Commons>
    <Urls>
      <ZhongTai><item name="account">http://127.0.0.1:7010/account</item></ZhongTai>
      <Auth><item name="login">http://127.0.0.1:7020</item></Auth>
      <Other>
        <item name="help_center">http://127.0.0.1/help</item>
        <item name="help_center_hk">http://127.0.0.1/help_hk</item>
        <item name="news_info">http://127.0.0.1/新闻</item>
        <item name="login">ignored: not of this group</item>
      </Other>
    </Urls>
  </Env>
</Root>)");
    // The Systems values stand outside the Env elements and hold for whichever environment is
    // chosen.
    EXPECT_EQ(item.getEventPollWorks(), 4);
    EXPECT_EQ(item.getThreadPoolWorks(), 6);
    EXPECT_EQ(item.getLogLevel(), 8);
    EXPECT_EQ(item.getExitPcTime(), 2);
    EXPECT_TRUE(item.getHkVersion());
    EXPECT_EQ(item.getEnv(), "QA");
    EXPECT_EQ(item.getLonginType(), "ZT");
    EXPECT_EQ(item.getUpdatepath(), "/upd");
    EXPECT_EQ(item.getQuoteChannel(), "ws://127.0.0.1:7001");
    EXPECT_EQ(item.getQueryQuoteChannel(), "ws://127.0.0.1:7002");
    EXPECT_EQ(item.getTradeChannel(), "http://127.0.0.1:7005");  // the later element wins
    EXPECT_EQ(item.getFutureOmsTrade(), "ws://127.0.0.1:7004");
    EXPECT_EQ(item.getAccount(), "http://127.0.0.1:7010/account");
    EXPECT_EQ(item.getLogin(), "http://127.0.0.1:7020");
    EXPECT_EQ(item.getNewsInfo(), "http://127.0.0.1/新闻");
    // The plain address is given although help_center_hk stands beside it.
    EXPECT_EQ(item.getHelpCenter(), "http://127.0.0.1/help");
}

// Entries are split at commas, trimmed and kept only when exactly three characters remain. In "
// 688 , 6891,,68,689," the first becomes 688, while 6891, the empty ones and 68 are dropped, which
// leaves 688 and 689. No usable entry gives an empty list.
TEST_F(SystemConfigureItemTest, HouseBrokerIdsKeepOnlyThreeCharacterEntries)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"688,689", {"688", "689"}},
        {" 688 , 6891,,68,689,", {"688", "689"}},
        {"", {}},
        {"abcd", {}},
    };
    for (const Case& c : cases) {
        const CSystemConfigureItem item = load(QByteArray(R"(<?xml version="1.0" encoding="utf-8"?>
<Root env="QA"><Env name="QA"><Commons><item name="house_broker_ids">)") +
                                               c.text + "</item></Commons></Env></Root>");
        EXPECT_EQ(item.getHouseBrokerIds(), c.ids) << c.text;
    }
    // The shipped file names two.
    CSystemConfigureItem shipped;
    // NORVA_SOURCE_DIR is a string literal from the build, joined to "/assets" by the compiler.
    // This part reads the real file, so an edit there that leaves other than two valid ids fails
    // the test.
    shipped.Init(NORVA_SOURCE_DIR "/assets");
    EXPECT_EQ(shipped.getHouseBrokerIds().size(), 2u);
}

// Contact texts are passed on as written, with their spaces and parentheses.
TEST_F(SystemConfigureItemTest, CustomerServiceContactsAreCommonsSettings)
{
    const CSystemConfigureItem item = load(QByteArray(R"(<?xml version="1.0" encoding="utf-8"?>
<Root env="QA"><Env name="QA"><Commons>
<item name="cs_phone_account">(852) 2222 3333</item><item name="cs_phone_app">(852) 4444 5555</item>
<item name="cs_email_hk">hk@broker.example</item><item name="cs_email_other">global@broker.example</item>
</Commons></Env></Root>)"));
    EXPECT_EQ(item.getCsPhoneAccount(), "(852) 2222 3333");
    EXPECT_EQ(item.getCsPhoneApp(), "(852) 4444 5555");
    EXPECT_EQ(item.getCsEmailHk(), "hk@broker.example");
    EXPECT_EQ(item.getCsEmailOther(), "global@broker.example");
    // The shipped file carries all four.
    CSystemConfigureItem shipped;
    shipped.Init(NORVA_SOURCE_DIR "/assets");
    // Only presence is checked for the shipped file, so the contacts can change without touching
    // this test.
    EXPECT_FALSE(shipped.getCsPhoneAccount().empty());
    EXPECT_FALSE(shipped.getCsPhoneApp().empty());
    EXPECT_FALSE(shipped.getCsEmailHk().empty());
    EXPECT_FALSE(shipped.getCsEmailOther().empty());
}

// A missing env attribute reads as an empty name, and Systems, the first child, has no name
// either, so it is taken as the environment. It holds no Commons, which leaves the quote channel
// empty even though the QA element has one. The Systems numbers are still read, hence 70.
TEST_F(SystemConfigureItemTest, WithoutEnvTheFirstUnnamedChildIsTheEnvironment)
{
    const CSystemConfigureItem item = load(R"(<Root><Systems><i name="refresh_rate">70</i></Systems>
<Env name="QA"><Commons><i name="quote_channel">ws://x</i></Commons></Env></Root>)");
    EXPECT_EQ(item.getRefreshRate(), 70);
    EXPECT_TRUE(item.getQuoteChannel().empty());
}

// One number rule: the XML placed inside Systems, the getter to call and the value it must return.
// An empty text means the setting is absent.
struct SystemsRow
{
    const char* name;
    QByteArray systems;
    int (CSystemConfigureItem::*getter)() const;
    int expected;
};

// The upper limit expected for event_poll_works, twice the hardware threads: 8 threads give 16.
// hardware_concurrency() may return 0 when the count is unknown, so it is raised to 1 and the
// limit is never below 2.
const int kMostLoops = static_cast<int>(2 * std::max(1u, std::thread::hardware_concurrency()));

class SystemsNumberTest : public SystemConfigureItemTest, public ::testing::WithParamInterface<SystemsRow>
{
};

TEST_P(SystemsNumberTest, StoresTheValueTheRulesGive)
{
    const CSystemConfigureItem item = loadSystems(GetParam().systems);
    EXPECT_EQ((item.*GetParam().getter)(), GetParam().expected);
}

// The rules differ by setting. A stock count below 0 or above 999999999 becomes 999999999, though
// 2000000000 would fit an int. Event loops are capped at kMostLoops, and -3 gives 0. A refresh
// rate of 0 or less becomes 50, while 1 is accepted. Text that is no number keeps the default.
// Leading spaces are skipped and 0x10 is read as 16. Values beyond 32 bits are clamped, so
// 99999999999 threads become INT_MAX. log_level has no lower limit of its own and can reach
// INT_MIN.
INSTANTIATE_TEST_SUITE_P(
    Rows, SystemsNumberTest,
    ::testing::Values(SystemsRow{"MaxCountNegative", "<i name=\"trade_stock_max_count\">-5</i>",
                                 &CSystemConfigureItem::getTradeStockMaxCount, 999999999},
                      SystemsRow{"MaxCountTooLarge", "<i name=\"trade_stock_max_count\">2000000000</i>",
                                 &CSystemConfigureItem::getTradeStockMaxCount, 999999999},
                      SystemsRow{"MaxCountHex", "<i name=\"trade_stock_max_count\">0x10</i>",
                                 &CSystemConfigureItem::getTradeStockMaxCount, 16},
                      SystemsRow{"LeadingSpace", "<i name=\"trade_spread_price\">  7</i>",
                                 &CSystemConfigureItem::getTradeSpreadPrice, 7},
                      SystemsRow{"EventPollOne", "<i name=\"event_poll_works\">1</i>",
                                 &CSystemConfigureItem::getEventPollWorks, 1},
                      SystemsRow{"EventPollAboveTwiceTheHardware", "<i name=\"event_poll_works\">200</i>",
                                 &CSystemConfigureItem::getEventPollWorks, kMostLoops},
                      SystemsRow{"EventPollNegativeIsOne", "<i name=\"event_poll_works\">-3</i>",
                                 &CSystemConfigureItem::getEventPollWorks, 0},
                      // Level 0 would drop the warnings that say the file is wrong.
                      SystemsRow{"LogLevelNotANumberIsShipped", "<i name=\"log_level\">verbose</i>",
                                 &CSystemConfigureItem::getLogLevel, 7},
                      SystemsRow{"LogLevelAbsentIsShipped", "", &CSystemConfigureItem::getLogLevel, 7},
                      SystemsRow{"ClampedToInt32", "<i name=\"thread_pool_works\">99999999999</i>",
                                 &CSystemConfigureItem::getThreadPoolWorks, INT_MAX},
                      SystemsRow{"ClampedBelow", "<i name=\"log_level\">-99999999999</i>",
                                 &CSystemConfigureItem::getLogLevel, INT_MIN},
                      SystemsRow{"RefreshRateZeroIsFifty", "<i name=\"refresh_rate\">0</i>",
                                 &CSystemConfigureItem::getRefreshRate, 50},
                      SystemsRow{"RefreshRateNegativeIsFifty", "<i name=\"refresh_rate\">-3</i>",
                                 &CSystemConfigureItem::getRefreshRate, 50},
                      SystemsRow{"RefreshRateEmptyIsDefault", "<i name=\"refresh_rate\"></i>",
                                 &CSystemConfigureItem::getRefreshRate, 50},
                      SystemsRow{"RefreshRateOne", "<i name=\"refresh_rate\">1</i>",
                                 &CSystemConfigureItem::getRefreshRate, 1},
                      SystemsRow{"NotANumberKeepsDefault", "<i name=\"trade_fund_req_Interva\">abc</i>",
                                 &CSystemConfigureItem::getTradeFundReqInterva, 2000},
                      SystemsRow{"LaterElementWins",
                                 "<i name=\"trade_spread_price\">3</i><i name=\"trade_spread_price\">4</i>",
                                 &CSystemConfigureItem::getTradeSpreadPrice, 4},
                      SystemsRow{"KeysAreCaseSensitive", "<i name=\"Refresh_rate\">9</i>",
                                 &CSystemConfigureItem::getRefreshRate, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// The same for flags. The rows need their own getter type because a pointer to a bool member
// function does not convert to one that returns int.
struct FlagRow
{
    const char* name;
    QByteArray systems;
    bool (CSystemConfigureItem::*getter)() const;
    bool expected;
};

class SystemsFlagTest : public SystemConfigureItemTest, public ::testing::WithParamInterface<FlagRow>
{
};

TEST_P(SystemsFlagTest, ReadsTheFlagByItsRule)
{
    const CSystemConfigureItem item = loadSystems(GetParam().systems);
    EXPECT_EQ((item.*GetParam().getter)(), GetParam().expected);
}

// Flags do not share one rule. For is_show_mt5 the value 2 is false and 1 is true, while
// kline_budian takes 2 as true. An absent appversion and a show_internal_code that is no number
// keep their default, which is true for both, so a row that expects true there would not notice a
// value read as 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, SystemsFlagTest,
    ::testing::Values(FlagRow{"ShowMt5TwoIsFalse", "<i name=\"is_show_mt5\">2</i>",
                              &CSystemConfigureItem::getIsShowMt5, false},
                      FlagRow{"ShowMt5OneIsTrue", "<i name=\"is_show_mt5\">1</i>",
                              &CSystemConfigureItem::getIsShowMt5, true},
                      FlagRow{"KlineBudianTwoIsTrue", "<i name=\"kline_budian\">2</i>",
                              &CSystemConfigureItem::getKlineBudian, true},
                      FlagRow{"AppversionZero", "<i name=\"appversion\">0</i>",
                              &CSystemConfigureItem::getAppversion, false},
                      FlagRow{"AppversionAbsentIsTrue", "", &CSystemConfigureItem::getAppversion, true},
                      FlagRow{"ShowInternalCodeGarbageKeepsDefault", "<i name=\"show_internal_code\">x</i>",
                              &CSystemConfigureItem::getShowInternalCode, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The closing Root tag is missing. The refresh rate of 80 comes before the error, yet it is not
// used: a file that does not parse to its end is dropped as a whole, and the log level and
// environment stay at their defaults too.
TEST_F(SystemConfigureItemTest, MalformedFileKeepsDefaults)
{
    const CSystemConfigureItem item =
        load("<Root env=\"QA\"><Systems><i name=\"refresh_rate\">80</i></Systems>");
    EXPECT_EQ(item.getRefreshRate(), 50);
    EXPECT_EQ(item.getLogLevel(), 7);
    EXPECT_TRUE(item.getEnv().empty());
}

// Bytes that are not UTF-8 (here GBK) become U+FFFD; the rest of the text stays.
TEST_F(SystemConfigureItemTest, TextsThatAreNotUtf8AreMended)
{
    // Each of the two texts ends in two bytes that form no UTF-8 character: 0xD5 announces a
    // second byte that 0xD0 cannot be, and 0xD0 is followed by a quote. Each becomes one U+FFFD,
    // which is the three bytes EF BF BD, so two bad bytes give six. The valid Chinese address in
    // the same file must come through unchanged, so the repair may not reject or re-decode the
    // whole text.
    const CSystemConfigureItem item = load("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                           "<Root env=\"QA\" longinType=\"\xd5\xd0\"><Env name=\"QA\"><Urls><Other>"
                                           "<i name=\"news_info\">http://127.0.0.1/\xd0\xc2</i>"
                                           "<i name=\"diagnosis_stock\">http://127.0.0.1/新闻</i>"
                                           "</Other></Urls></Env></Root>");
    EXPECT_EQ(item.getNewsInfo(), "http://127.0.0.1/\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(item.getLonginType(), "\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(item.getDiagnosisStock(), "http://127.0.0.1/新闻");
    EXPECT_EQ(item.getEnv(), "QA");
}

// This file is well formed, unlike the one above that lacks its end tag, but its top element is
// not Root, so nothing below it is read and 80 is ignored.
TEST_F(SystemConfigureItemTest, FileWithoutRootKeepsDefaults)
{
    const CSystemConfigureItem item =
        load("<Other env=\"QA\"><Systems><i name=\"refresh_rate\">80</i></Systems></Other>");
    EXPECT_EQ(item.getRefreshRate(), 50);
}

// The language is looked up when the getter is called, not at Init: the same const item gives
// p_hk, then p, as the shared user item changes. Language 1 prefers the key ending in _hk and
// falls back to the plain one when there is none, as for self_bussiness_url. Languages 0 and 2
// take the plain key.
TEST_F(SystemConfigureItemTest, PageAddressesFollowTheInterfaceLanguage)
{
    const CSystemConfigureItem item = load(R"(<Root env="PRO"><Env name="PRO"><Urls><Other>
<i name="privacy_policy">p</i><i name="privacy_policy_hk">p_hk</i>
<i name="self_bussiness_url">b</i></Other></Urls></Env></Root>)");
    CUserConfigureItem* users = CConfigureMgr::getInstance()->getUserItem();
    // The user item is shared through CConfigureMgr, so it is pointed at this test's folder and
    // vault before its language is changed.
    users->setFilePath(appFolder() + "/profiles/userCfg.dat");
    users->setSecretVault(m_vault);
    users->setLanguage(1);
    EXPECT_EQ(item.getPrivacyPolicyUrl(), "p_hk");
    EXPECT_EQ(item.getSelfBussinessUrl(), "b");
    users->setLanguage(2);
    EXPECT_EQ(item.getPrivacyPolicyUrl(), "p");
    users->setLanguage(0);
    EXPECT_EQ(item.getPrivacyPolicyUrl(), "p");
}

// Slashes at the end of the address and at the start of the path are all removed before one is put
// between them, so "account//" and "//norva" give "account/norva". Slashes elsewhere, such as
// those after "http:", stay. An empty address adds no slash, and "/account-info" comes out as the
// relative "account-info".
TEST(JoinUrl, ExactlyOneSlashBetweenAddressAndPath)
{
    struct Case
    {
        const char* name;
        const char* base;
        const char* path;
        const char* joined;
    };
    const Case cases[] = {
        {"neither", "http://h:1/self", "account-info?a=1", "http://h:1/self/account-info?a=1"},
        {"base", "http://h:1/update/", "open/x", "http://h:1/update/open/x"},
        {"path", "http://h:1/account", "/norva/info/new", "http://h:1/account/norva/info/new"},
        {"both", "http://h:1/account/", "/norva/info/new", "http://h:1/account/norva/info/new"},
        {"doubled", "http://h:1/account//", "//norva", "http://h:1/account/norva"},
        {"bare host", "http://127.0.0.1:18020", "/auth/token", "http://127.0.0.1:18020/auth/token"},
        {"no base", "", "/account-info", "account-info"},
    };
    for (const Case& c : cases) {
        // The case name is printed on failure, as all the cases run in one test and a failed one
        // does not stop the rest.
        EXPECT_EQ(joinUrl(c.base, c.path), c.joined) << c.name;
    }
}

}  // namespace
}  // namespace norva::pylon::cfg
