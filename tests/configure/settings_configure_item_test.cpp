/*
 * Checks the per-user ini settings by driving CSettingsConfigureItem on a file in the test's own
 * folder and reading that file back with Python's configparser, so that the writer is not judged
 * by its own reader. Most tests seed the file or leave it absent, call open(), use getters and
 * setters, then compare both the returned values and the stored text. Opening is a step of its
 * own: before it there is no store, and a second opening of the same object does more than the
 * first. Shortcuts and last-user values also depend on items shared through CConfigureMgr, which a
 * test must prepare before it asks for them. The last group checks the folder name made from a
 * phone number and needs no open store.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "common/utils/app_path.h"
#include "config_test_support.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "platform/autostart.h"

namespace norva::pylon::cfg {
namespace {

class SettingsConfigureItemTest : public config_test::ConfigTest
{
protected:
    // Only the folder is made here. The ini file stays absent until a test writes it or calls
    // open(), which the tests of a new user and of a missing store rely on.
    void SetUp() override
    {
        ConfigTest::SetUp();
        m_path = appFolder() + "/profiles/85212345678/setting.ini";
        QDir().mkpath(QFileInfo(m_path).absolutePath());
    }

    // Not part of SetUp, because tests seed the file first, and because calling it twice on the
    // same m_item is itself a case under test.
    void open() { m_item.initSettings(m_path.toStdString()); }

    // The value of a key as Python's configparser reads the file; "<none>" when absent.
    QString iniValue(const QString& group, const QString& key) const
    {
        // Interpolation is off so that a percent sign in a value is plain text, and
        // optionxform=str keeps the case of keys; by default configparser would lower "openLogin"
        // to "openlogin".
        return config_test::runPython(
            "import configparser,sys\n"
            "c=configparser.ConfigParser(interpolation=None)\n"
            "c.optionxform=str\n"
            "c.read(sys.argv[1],encoding='utf-8')\n"
            "print(c.get(sys.argv[2],sys.argv[3],fallback='<none>'))\n",
            {m_path, group, key});
    }

    // The keys of a group in file order, joined by commas; an empty string when the group is
    // absent. It shows keys that the class itself would no longer read, such as leftovers of a
    // longer list.
    QString iniKeys(const QString& group) const
    {
        return config_test::runPython(
            "import configparser,sys\n"
            "c=configparser.ConfigParser(interpolation=None)\n"
            "c.optionxform=str\n"
            "c.read(sys.argv[1],encoding='utf-8')\n"
            "print(','.join(c[sys.argv[2]].keys()) if c.has_section(sys.argv[2]) else '')\n",
            {m_path, group});
    }

    QString m_path;
    CSettingsConfigureItem m_item;
};

// With no initSettings call the number getters give -1, which none of the defaults below uses.
// List getters empty the list they are handed, hence the "x" put in first, and a setter does
// nothing, not even create the file.
TEST_F(SettingsConfigureItemTest, WithoutStoreEveryGetterSaysMinusOne)
{
    EXPECT_FALSE(m_item.isOpen());
    EXPECT_EQ(m_item.getAutoLocked(), -1);
    EXPECT_EQ(m_item.getUpColor(), -1);
    QStringList recent{"x"};
    m_item.getRecentlyView(recent);
    EXPECT_TRUE(recent.isEmpty());
    std::vector<std::pair<QString, int>> hot;
    m_item.getHotList(hot);
    EXPECT_TRUE(hot.empty());
    m_item.setUpColor(1);
    EXPECT_FALSE(QFileInfo::exists(m_path));
}

// One number setting: how to read it, its exact key in the Common group and the value a new user
// gets. The spelling of the key counts, as iniValue compares case.
struct DefaultRow
{
    const char* name;
    int (CSettingsConfigureItem::*getter)();
    const char* key;
    int expected;
};

class SettingsDefaultTest : public SettingsConfigureItemTest, public ::testing::WithParamInterface<DefaultRow>
{
};

// The default is not only returned: after open() and one getter call it stands in the file as
// well, so a new user's file shows the value in force.
TEST_P(SettingsDefaultTest, NewUserGetsTheDefaultWrittenToTheFile)
{
    open();
    // The parentheses around the member access are needed because a call binds tighter than .*;
    // GetParam().getter is resolved first, then applied to m_item.
    EXPECT_EQ((m_item.*GetParam().getter)(), GetParam().expected);
    EXPECT_EQ(iniValue("Common", GetParam().key), QString::number(GetParam().expected));
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsDefaultTest,
    ::testing::Values(
        DefaultRow{"AutoLocked", &CSettingsConfigureItem::getAutoLocked, "autolocked", 1},
        DefaultRow{"AutoLockedTime", &CSettingsConfigureItem::getAutoLockedTime, "autolockedtime", 30},
        DefaultRow{"OpenLogin", &CSettingsConfigureItem::getOpenLogin, "openLogin", 0},
        DefaultRow{"Skin", &CSettingsConfigureItem::getSkin, "skin", 0},
        DefaultRow{"UpColor", &CSettingsConfigureItem::getUpColor, "upColor", 0},
        DefaultRow{"Device", &CSettingsConfigureItem::getDevice, "Device", 0},
        DefaultRow{"Mt5QuicklyOrder", &CSettingsConfigureItem::getMt5QuicklyOrder, "mt5quicklyorder", 0},
        DefaultRow{"OptionPriceCheck", &CSettingsConfigureItem::getOptionPriceCheck, "optionPriceCheck", 1},
        DefaultRow{"OptionPriceCheckTime", &CSettingsConfigureItem::getOptionPriceCheckTime,
                   "optionPriceCheckTime", 3},
        DefaultRow{"UsPrePost", &CSettingsConfigureItem::getUsPrePost, "usprepost", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The file is read while m_item is still open, so a setter must have written by the time it
// returns. The second object has no memory of the first and can get 45 and 1 from the file alone.
TEST_F(SettingsConfigureItemTest, StoredValuesRoundTripThroughTheFile)
{
    open();
    m_item.setAutoLockedTime(45);
    m_item.setUpColor(1);
    EXPECT_EQ(iniValue("Common", "autolockedtime"), "45");
    CSettingsConfigureItem reopened;
    reopened.initSettings(m_path.toStdString());
    EXPECT_EQ(reopened.getAutoLockedTime(), 45);
    EXPECT_EQ(reopened.getUpColor(), 1);
}

// Differs from an absent key: there the default is written to the file, here autolocked=abc gives
// 1 to the caller while the text stays.
TEST_F(SettingsConfigureItemTest, TextThatIsNoNumberFallsBackToTheDefault)
{
    ASSERT_TRUE(config_test::writeText(m_path, "[Common]\nautolocked=abc\n"));
    open();
    EXPECT_EQ(m_item.getAutoLocked(), 1);
    EXPECT_EQ(iniValue("Common", "autolocked"), "abc");  // the user's file is left as it was
}

TEST_F(SettingsConfigureItemTest, OpenLoginWritesAndRemovesTheAutostartEntry)
{
    // The entry is named after the program file up to its first dot, so "app.bin" gives "app".
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName().section('.', 0, 0);
    const QString entry = norva::platform::autostartEntryPath(name);
    // An entry left from before, with no openLogin key in the settings: the default 0 must win and
    // take the entry away.
    ASSERT_TRUE(config_test::writeText(entry, "[Desktop Entry]\n"));
    open();
    EXPECT_EQ(m_item.getOpenLogin(), 0);
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_EQ(iniValue("Common", "openLogin"), "0");

    m_item.setOpenLogin(1);
    ASSERT_TRUE(QFileInfo::exists(entry));
    const QString text = QString::fromUtf8(cipher_test::readAll(entry));
    // The path is expected in double quotes, which keep a program path with spaces as one argument
    // of the Exec line.
    EXPECT_TRUE(text.contains("Exec=\"" + QCoreApplication::applicationFilePath() + "\""))
        << text.toStdString();
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    m_item.setOpenLogin(0);
    EXPECT_FALSE(QFileInfo::exists(entry));
}

// Items are read from Item0 upward until a number is missing. Item1 is absent, so the walk ends
// after 00700 and AAPL in Item2 is not reached.
TEST_F(SettingsConfigureItemTest, RecentlyViewStopsAtTheFirstGap)
{
    ASSERT_TRUE(config_test::writeText(m_path, "[RecentlyView]\nItem0=00700\nItem2=AAPL\n"));
    open();
    QStringList list;
    m_item.getRecentlyView(list);
    EXPECT_EQ(list, QStringList{"00700"});
}

// Since reading goes on until a gap, a shorter list has to remove the old tail. If only Item0 and
// Item1 were overwritten, Item2 to Item4 would still follow them and the read would give five
// entries instead of x, y. The last entry of the first list also checks that text outside ASCII
// reaches the file as UTF-8.
TEST_F(SettingsConfigureItemTest, ShorterRecentlyViewRemovesTheOldTail)
{
    open();
    m_item.setRecentlyView({"a", "b", "c", "d", QString::fromUtf8("腾讯控股")});
    EXPECT_EQ(iniValue("RecentlyView", "Item4"), QString::fromUtf8("腾讯控股"));
    m_item.setRecentlyView({"x", "y"});
    QStringList list;
    m_item.getRecentlyView(list);
    EXPECT_EQ(list, (QStringList{"x", "y"}));
    EXPECT_EQ(iniKeys("RecentlyView"), "Item0,Item1");
}

// Each shortcut takes five keys with its index as suffix, so three make 15 and cutting the list to
// one must leave the five that end in 0.
TEST_F(SettingsConfigureItemTest, ShorterShortcutListRemovesTheOldTail)
{
    open();
    QList<ShortCutKeyItem> three;
    for (int i = 0; i < 3; ++i) {
        three.append(
            ShortCutKeyItem{QString::number(i + 1), "zh", "en", "tr", "Ctrl+" + QString::number(i + 1)});
    }
    m_item.setShortCutKeyList(three);
    m_item.setShortCutKeyList(three.mid(0, 1));
    QStringList keys = iniKeys("ShortCutKeyView").split(',');
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"id0", "name_en0", "name_tr0", "name_zh0", "value0"}));
    // Two methods differ only in the case of the first letter: GetShortCutKeyList() loads the list
    // into the item, getShortCutKeyList(list) hands out what is loaded.
    m_item.GetShortCutKeyList();
    QList<ShortCutKeyItem> list;
    m_item.getShortCutKeyList(list);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0], three[0]);
}

// The first open() leaves the saved shortcuts unread, so a caller needs either a second opening or
// GetShortCutKeyList(). The second one also gives the file an openLogin key, though the seeded
// text has no Common group.
TEST_F(SettingsConfigureItemTest, SecondOpeningLoadsShortcutsAndFirstDoesNot)
{
    ASSERT_TRUE(config_test::writeText(
        m_path, "[ShortCutKeyView]\nid0=7\nvalue0=F5\nname_en0=Trade\nname_tr0=tr\nname_zh0=zh\n"));
    open();
    QList<ShortCutKeyItem> list;
    m_item.getShortCutKeyList(list);
    EXPECT_TRUE(list.isEmpty());
    open();
    m_item.getShortCutKeyList(list);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].field_id, "7");
    EXPECT_EQ(list[0].value, "F5");
    EXPECT_EQ(iniValue("Common", "openLogin"), "0");  // applied on the second opening
}

TEST_F(SettingsConfigureItemTest, NoSavedShortcutsTakeTheKeyboardFileList)
{
    ASSERT_TRUE(
        config_test::writeText(configFile("sys_keyBoard_config.xml"),
                               "<Root><ProductTypes><T id=\"1\"><K field_id=\"3\" value=\"Ctrl+3\"/></T>"
                               "</ProductTypes></Root>"));
    // The keyboard file belongs to another item, shared through CConfigureMgr, which has to be
    // initialised after the file is written and before the shortcuts are asked for.
    CConfigureMgr::getInstance()->getHotKeyBoardItem()->Init(appFolderUtf8());
    open();
    m_item.GetShortCutKeyList();
    QList<ShortCutKeyItem> list;
    m_item.getShortCutKeyList(list);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].value, "Ctrl+3");
}

struct HotRow
{
    const char* name;
    QByteArray file;
    std::vector<std::pair<QString, int>> expected;
};

class HotListTest : public SettingsConfigureItemTest, public ::testing::WithParamInterface<HotRow>
{
};

// The codes are looked up in a fixed order and the walk stops at the first one with no key. A code
// with flag 0 is passed over but does not stop it. When the first code exists the pair {"1", 0}
// closes the list: 00700=1 and 00080=1 give 00700 and the end pair, as 00175 between them is
// absent. Without 00700 the list is wholly empty, with no end pair.
TEST_P(HotListTest, WalksTheDefaultCodes)
{
    ASSERT_TRUE(config_test::writeText(m_path, GetParam().file));
    open();
    std::vector<std::pair<QString, int>> list;
    m_item.getHotList(list);
    EXPECT_EQ(list, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HotListTest,
    ::testing::Values(
        HotRow{"NoGroup", "[Common]\nskin=0\n", {}},
        HotRow{"OnlyFirstRemoved", "[HotList]\n00700=0\n", {{"1", 0}}},
        HotRow{"AllNine",
               "[HotList]\n00700=1\n00175=1\n00080=1\nAAL=1\nAAPL=1\nUSEG=1\nQMmain=1\nGCmain=1\nHSImain=1\n",
               {{"00700", 1},
                {"00175", 1},
                {"00080", 1},
                {"AAL", 1},
                {"AAPL", 1},
                {"USEG", 1},
                {"QMmain", 1},
                {"GCmain", 1},
                {"HSImain", 1},
                {"1", 0}}},
        HotRow{"WalkEndsAtAGap", "[HotList]\n00700=1\n00080=1\n", {{"00700", 1}, {"1", 0}}},
        HotRow{"FirstCodeMissing", "[HotList]\n00175=1\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsConfigureItemTest, HotListWritesFlagsAsText)
{
    open();
    m_item.setHotList({{"00700", 1}, {"00175", 0}});
    EXPECT_EQ(iniValue("HotList", "00700"), "1");
    EXPECT_EQ(iniValue("HotList", "00175"), "0");
}

// A remove reads the list, flags the code and writes the list back, end pair included.
TEST_F(SettingsConfigureItemTest, HotListWrittenBackHoldsOnlyTheCodes)
{
    // The seeded 1=0 is an end pair that got into the file as if it were a code. Writing the list
    // back must drop that key, not just skip the pair. The next read then passes 00700, now 0, and
    // gives 00175 and the end pair.
    ASSERT_TRUE(config_test::writeText(m_path, "[HotList]\n00700=1\n00175=1\n1=0\n"));
    open();
    std::vector<std::pair<QString, int>> list;
    m_item.getHotList(list);
    ASSERT_EQ(list.back(), (std::pair<QString, int>{"1", 0}));
    list.front().second = 0;
    m_item.setHotList(list);
    EXPECT_EQ(iniValue("HotList", "00700"), "0");
    EXPECT_EQ(iniValue("HotList", "00175"), "1");
    EXPECT_EQ(iniValue("HotList", "1"), "<none>");
    list.clear();
    m_item.getHotList(list);
    EXPECT_EQ(list, (std::vector<std::pair<QString, int>>{{"00175", 1}, {"1", 0}}));
}

// These values live in the saved-user list of CConfigureMgr, not in the ini file, so m_item is
// never opened here. With no user the flag reads 0 and setting it adds no user; once one is added,
// the same call turns its "0" into 1.
TEST_F(SettingsConfigureItemTest, LastUserValuesWithAnEmptyList)
{
    CUserConfigureItem* users = CConfigureMgr::getInstance()->getUserItem();
    users->setFilePath(appFolder() + "/profiles/userCfg.dat");
    users->setSecretVault(m_vault);
    users->Init(appFolderUtf8());
    ASSERT_TRUE(users->getUsers().isEmpty());
    EXPECT_EQ(m_item.getLastUserAutoLogin(), 0);
    m_item.setLastUserAutoLogin(1);
    EXPECT_TRUE(users->getUsers().isEmpty());
    EXPECT_TRUE(m_item.getLastUserQrcodeUserID().isEmpty());

    CSavedUser user;
    user.type = "3";
    user.name = "qr-1";
    user.autologin = "0";
    user.qrcodeUserID = "qr-1";
    user.qrcodeRefreshToken = "refresh";
    users->AddUser(user);
    m_item.setLastUserAutoLogin(1);
    EXPECT_EQ(m_item.getLastUserAutoLogin(), 1);
    EXPECT_EQ(m_item.getLastUserQrcodeUserID(), "qr-1");
    EXPECT_EQ(m_item.getLastUserQrcodeRefreshToken(), "refresh");
}

struct FolderRow
{
    const char* name;
    const char* premobile;
    bool fallback;
};

class ProfileFolderTest : public config_test::ConfigTest, public ::testing::WithParamInterface<FolderRow>
{
};

// A phone number becomes a folder name only if it consists wholly of the accepted characters;
// anything else, the empty text included, gives kFallbackFolder, so the result stays directly
// below the profiles folder. The paths are compared with forward slashes, hence cleanPath and
// fromNativeSeparators.
TEST_P(ProfileFolderTest, PremobileNamesAFolderInsideTheProfiles)
{
    const QString profiles = QDir::cleanPath(norva::pylon::uicore::appPath(1));
    const QString folder = QDir::fromNativeSeparators(
        CSettingsConfigureItem::userProfileFolder(QString::fromUtf8(GetParam().premobile)));
    // The QString around the constant gives both branches of the choice one type.
    const QString expected =
        profiles + "/" +
        (GetParam().fallback ? QString(CSettingsConfigureItem::kFallbackFolder) : GetParam().premobile);
    EXPECT_EQ(folder, expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProfileFolderTest,
                         ::testing::Values(FolderRow{"Digits", "85212345678", false},
                                           FolderRow{"PlusAndHyphen", "+852-12345678", false},
                                           FolderRow{"Empty", "", true}, FolderRow{"Parent", "..", true},
                                           FolderRow{"Traversal", "../../etc", true},
                                           FolderRow{"Slash", "852/123", true},
                                           FolderRow{"Letters", "852abc", true},
                                           FolderRow{"Space", "852 123", true},
                                           // The whole text must match, a final line end too.
                                           FolderRow{"FinalNewline", "852\n", true},
                                           FolderRow{"InnerNewline", "852\n123", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norva::pylon::cfg
