/*
 * Checks how CUserConfig loads, saves and recovers its XML document, and how CUserManager hands
 * out a single configuration. The load tests plant files in the user, default or shared place,
 * call load and read the public members. A readable user file wins over the default; a damaged one
 * is moved aside and the fallback is read. save writes the user file whichever file was loaded, so
 * several tests end by loading a second CUserConfig from disk. SetUp empties the users folder
 * first, because a leftover user file would hide the planted ones.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "common/utils/encrypted_file.h"
#include "common/utils/singleton_t.h"
#include "config_test_support.h"
#include "configure/user/user_config.h"
#include "core/UiCore/utils/ui_paths.h"

namespace norva::pylon::user {
namespace {

class UserConfigTest : public config_test::ConfigTest
{
protected:
    void SetUp() override
    {
        config_test::ConfigTest::SetUp();
        QDir(uicore::usersPath()).removeRecursively();  // the user file lies in the shared data folder
    }

    QString userFile() const { return QDir(uicore::usersPath()).filePath("Config.xml"); }
    // No test here plants this file together with the default file, so nothing here fixes which of
    // those two comes first.
    QString sharedFile() const { return appFolder() + "/appData/users/Config.xml"; }
    QString defaultFile() const { return configFile("clientConfig.xml"); }

    // Wraps the body in the root element with version 4. The version matters: with version 3 the
    // loader takes the number and ignores the rest, so a body under another version would test
    // nothing.
    static QByteArray document(const QByteArray& body)
    {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LDUserConfigFile><ConfigVersion "
               "version_id=\"4\"/>" +
               body + "</LDUserConfigFile>";
    }

    // xmllint's verdict on a text: true when well-formed.
    static bool xmllintAccepts(const QByteArray& text, const QString& scratch)
    {
        if (!config_test::writeText(scratch, text)) {
            return false;
        }
        QProcess lint;
        lint.start("xmllint", {"--noout", scratch});
        lint.waitForFinished(30000);
        return lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
    }

    CUserConfig m_config;
};

// Packs the edge cases into one body: a window with one child, one with none and one with two; a
// group with nothing but its id; an empty Layout; and two templates that share a name but differ
// in trade type, both of which must survive loading.
const QByteArray kTwoGroups = R"(
<Global usenettime="1" remindagreement="0" enabledockdrag="0" dockheaderautohide="1" lastrequeststocklist="1700000000"
        confirmOrder="1" confirmCancel="0" confirmClose="1"/>
<DefaultLayout>
  <PanelGroup panelgroup_id="1" trade_type="2" last_trade_type="1" navtree="nav">
    <TypedLayout trade_type="1">
      <LayoutWindow screen_id="0" is_main="1" maximized="1" left="10" top="20" width="800" height="600">
        <Container orientation="h" factor="1"><Widget factor="700"><Page id="quoterList" param=""/></Widget></Container>
      </LayoutWindow>
      <LayoutWindow screen_id="1" is_main="0" maximized="0" left="5" top="6" width="7" height="8"/>
    </TypedLayout>
    <TypedLayout trade_type="2">
      <LayoutWindow is_main="1"><Widget factor="3"/><Widget factor="4"/></LayoutWindow>
    </TypedLayout>
  </PanelGroup>
  <PanelGroup panelgroup_id="2"/>
</DefaultLayout>
<Layout/>
<LayoutTemplates>
  <LayoutTemplate name="mine" trade_type="1"><LayoutWindowTemplate is_main="1" width="9"><Widget factor="1"/></LayoutWindowTemplate></LayoutTemplate>
  <LayoutTemplate name="mine" trade_type="2"/>
</LayoutTemplates>)";

TEST_F(UserConfigTest, DefaultFileIsReadWhenNoUserFileExists)
{
    ASSERT_TRUE(config_test::writeText(defaultFile(), document(kTwoGroups)));
    m_config.load(QString());
    EXPECT_EQ(m_config.m_nVersion, 4);
    EXPECT_TRUE(m_config.m_bUseNetTime);
    EXPECT_FALSE(m_config.m_bRemindAgreement);
    EXPECT_FALSE(m_config.m_bEnableDockDrag);
    EXPECT_TRUE(m_config.m_bDockHeaderAutoHide);
    EXPECT_EQ(m_config.m_nLastRequestStockList, 1700000000);
    EXPECT_FALSE(m_config.m_bConfirmCancel);

    // Sizes are asserted before the subscripts below because operator[] on a non-const Qt map adds
    // a missing key, which would turn a lost group into a default one.
    ASSERT_EQ(m_config.m_mapDefaultLayout.size(), 2);
    // An empty Layout loads as a copy of DefaultLayout.
    ASSERT_EQ(m_config.m_mapLayout.size(), 2);
    const PanelGroupConfig& group = m_config.m_mapLayout[1];
    EXPECT_EQ(group.tradeType, 2);
    EXPECT_EQ(group.navtree, "nav");
    const QVector<CLayoutWindow>& windows = group.typedLayouts[1].windows;
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[0].rect, QRect(10, 20, 800, 600));
    ASSERT_NE(windows[0].root, nullptr);
    // The root is the Container with factor 1, not the Widget with factor 700 nested inside it.
    EXPECT_EQ(windows[0].root->m_nFactor, 1);
    EXPECT_FALSE(windows[1].isMain);
    EXPECT_FALSE(windows[1].maximized);
    EXPECT_EQ(windows[1].screenId, 1);
    // A window gets a root only from exactly one child element. With none or with two the pointer
    // stays null; the first of two is not picked, so users of root must allow for null.
    EXPECT_EQ(windows[1].root, nullptr);                        // no child
    EXPECT_EQ(group.typedLayouts[2].windows[0].root, nullptr);  // two children
    // Missing trade types read as the quote type.
    EXPECT_EQ(m_config.m_mapLayout[2].tradeType, 1);
    EXPECT_EQ(m_config.m_mapLayout[2].lastTradeType, 1);
    ASSERT_EQ(m_config.m_lstTemplates.size(), 2);
    EXPECT_EQ(m_config.m_lstTemplates[0].windows[0].rect.width(), 9);
}

TEST_F(UserConfigTest, LaterGroupOfTheSameIdWinsAndWideNumbersReadAsZero)
{
    // The number is 2^32, too wide for 32 bits, and gives 0. Both groups have id 7: the second
    // replaces the first as a whole instead of merging with it, so the typed layout 2 is gone and
    // only key 4 remains.
    ASSERT_TRUE(config_test::writeText(defaultFile(), document(R"(
<Global lastrequeststocklist="4294967296"/>
<Layout>
  <PanelGroup panelgroup_id="7" trade_type="2"><TypedLayout trade_type="2"><LayoutWindow/></TypedLayout></PanelGroup>
  <PanelGroup panelgroup_id="7" trade_type="4"><TypedLayout trade_type="4"/></PanelGroup>
</Layout>)")));
    m_config.load(QString());
    EXPECT_EQ(m_config.m_nLastRequestStockList, 0);
    ASSERT_EQ(m_config.m_mapLayout.size(), 1);
    EXPECT_EQ(m_config.m_mapLayout[7].tradeType, 4);
    EXPECT_EQ(m_config.m_mapLayout[7].typedLayouts.keys(), QList<int>{4});
}

TEST_F(UserConfigTest, OtherVersionSetsOnlyTheVersion)
{
    ASSERT_TRUE(config_test::writeText(defaultFile(),
                                       "<LDUserConfigFile><ConfigVersion version_id=\"3\"/><Global "
                                       "enabledockdrag=\"0\"/></LDUserConfigFile>"));
    m_config.load(QString());
    EXPECT_EQ(m_config.m_nVersion, 3);
    // The file says 0, so true is the value the object had before load: Global was not applied.
    EXPECT_TRUE(m_config.m_bEnableDockDrag);
}

TEST_F(UserConfigTest, SaveWritesEncryptedXmlThatXmllintAcceptsAndLoadGivesItBack)
{
    ASSERT_TRUE(config_test::writeText(defaultFile(), document(kTwoGroups)));
    m_config.load(QString());
    // The characters &, < and > must be escaped on saving and restored on loading, or the file
    // would not be well-formed or the text would differ.
    m_config.m_mapLayout[1].navtree = "changed & <quoted>";
    m_config.save();

    ASSERT_TRUE(QFileInfo::exists(userFile()));
    const QByteArray onDisk = cipher_test::readAll(userFile());
    EXPECT_FALSE(onDisk.contains("LDUserConfigFile"));
    // Decrypting with openssl checks the file format independently of the program's own reading
    // code.
    const QByteArray plain = config_test::decryptWithOpenssl(userFile());
    ASSERT_TRUE(plain.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"))
        << plain.left(80).toStdString();
    EXPECT_TRUE(plain.contains("\n    <ConfigVersion version_id=\"4\"/>"));
    EXPECT_TRUE(xmllintAccepts(plain, appFolder() + "/lint.xml"));

    // A fresh object carries nothing over from m_config. The default file still exists with
    // navtree "nav", so reading the changed text back proves that the saved user file was used.
    CUserConfig reloaded;
    reloaded.load(QString());
    EXPECT_EQ(reloaded.m_nVersion, 4);
    EXPECT_EQ(reloaded.m_mapLayout[1].navtree, "changed & <quoted>");
    EXPECT_EQ(reloaded.m_mapLayout.keys(), m_config.m_mapLayout.keys());
    EXPECT_EQ(reloaded.m_mapDefaultLayout[1].typedLayouts[1].windows[0].rect, QRect(10, 20, 800, 600));
    ASSERT_NE(reloaded.m_mapLayout[1].typedLayouts[1].windows[0].root, nullptr);
    EXPECT_EQ(reloaded.m_lstTemplates.size(), 2);
    EXPECT_EQ(reloaded.m_bUseNetTime, m_config.m_bUseNetTime);
    EXPECT_EQ(reloaded.m_bConfirmCancel, m_config.m_bConfirmCancel);
    EXPECT_EQ(reloaded.m_nLastRequestStockList, 1700000000);
}

TEST_F(UserConfigTest, PlainUserFileIsReadDirectly)
{
    ASSERT_TRUE(config_test::writeText(userFile(), document("<Global usenettime=\"1\"/>")));
    // The two files disagree on purpose: true can only come from the user file.
    ASSERT_TRUE(config_test::writeText(defaultFile(), document("<Global usenettime=\"0\"/>")));
    m_config.load(QString());
    EXPECT_TRUE(m_config.m_bUseNetTime);
}

TEST_F(UserConfigTest, DamagedUserFileIsMovedAsideAndTheDefaultIsUsed)
{
    // Two control bytes plus 14 characters of text make the 16 given as the length, so the
    // terminating null is left out.
    const QByteArray damaged("\x13\x37not xml at all", 16);
    ASSERT_TRUE(config_test::writeText(userFile(), damaged));
    ASSERT_TRUE(config_test::writeText(defaultFile(), document(kTwoGroups)));
    m_config.load(QString());
    EXPECT_EQ(m_config.m_nVersion, 4);
    EXPECT_EQ(m_config.m_mapLayout.size(), 2);
    EXPECT_EQ(cipher_test::readAll(userFile() + ".bad"), damaged);
    EXPECT_FALSE(QFileInfo::exists(userFile()));

    m_config.save();
    CUserConfig reloaded;
    reloaded.load(QString());
    EXPECT_EQ(reloaded.m_nVersion, 4);
}

// A second damaged file never overwrites the first copy; the installation's shared file beside the
// executable is read but never moved or rewritten.
TEST_F(UserConfigTest, DamagedCopiesAreNumberedAndTheSharedFileIsLeftAlone)
{
    ASSERT_TRUE(config_test::writeText(sharedFile(), document("<Global usenettime=\"1\"/>")));
    const QByteArray shared = cipher_test::readAll(sharedFile());
    // Each round uses a new object, so the numbering of copies must rest on the files on disk.
    // Round one moves the damage to .bad and saves a good user file; round two overwrites that
    // file with new damage, which goes to .bad.2 because .bad is taken.
    for (const QByteArray& damaged : {QByteArray("first damage"), QByteArray("second damage")}) {
        ASSERT_TRUE(config_test::writeText(userFile(), damaged));
        CUserConfig config;
        config.load(QString());
        EXPECT_TRUE(config.m_bUseNetTime);  // from the shared file
        config.save();
    }
    EXPECT_EQ(cipher_test::readAll(userFile() + ".bad"), "first damage");
    EXPECT_EQ(cipher_test::readAll(userFile() + ".bad.2"), "second damage");
    EXPECT_EQ(cipher_test::readAll(sharedFile()), shared);
    // Also proves that no .bad copy was made beside the shared file.
    EXPECT_EQ(QDir(QFileInfo(sharedFile()).path()).entryList(QDir::Files), QStringList{"Config.xml"});
    CUserConfig reloaded;
    reloaded.load(QString());
    EXPECT_EQ(reloaded.m_nVersion, 4);
    EXPECT_TRUE(reloaded.m_bUseNetTime);  // the user's own file now
}

TEST_F(UserConfigTest, DamagedFileWithoutDefaultStillSavesVersionFour)
{
    ASSERT_TRUE(config_test::writeText(userFile(), "<broken"));
    m_config.load(QString());
    // With nothing readable the version stays at -1. save still writes 4 rather than this member,
    // otherwise the next load would reject the file's contents.
    EXPECT_EQ(m_config.m_nVersion, -1);
    m_config.save();
    EXPECT_TRUE(config_test::decryptWithOpenssl(userFile()).contains("<ConfigVersion version_id=\"4\"/>"));
}

TEST_F(UserConfigTest, ResetGroupFromDefault)
{
    ASSERT_TRUE(config_test::writeText(defaultFile(), document(kTwoGroups)));
    m_config.load(QString());
    m_config.m_mapLayout.clear();

    m_config.resetGroupFromDefault(9, 1);  // not in the default layout
    EXPECT_TRUE(m_config.m_mapLayout.isEmpty());

    // The group was cleared above, so it is rebuilt from the default. Its trade type becomes the
    // requested 1, although the default group says 2.
    m_config.resetGroupFromDefault(1, 1);
    ASSERT_TRUE(m_config.m_mapLayout.contains(1));
    EXPECT_EQ(m_config.m_mapLayout[1].tradeType, 1);
    ASSERT_EQ(m_config.m_mapLayout[1].typedLayouts[1].windows.size(), 2);
    // A deep copy: the trees are not shared.
    EXPECT_NE(m_config.m_mapLayout[1].typedLayouts[1].windows[0].root,
              m_config.m_mapDefaultLayout[1].typedLayouts[1].windows[0].root);

    // The default group has no typed layout 5, so an empty one marked with type 5 is made. Only
    // the requested type is replaced.
    m_config.resetGroupFromDefault(1, 5);
    EXPECT_EQ(m_config.m_mapLayout[1].typedLayouts[5].tradeType, 5);
    EXPECT_TRUE(m_config.m_mapLayout[1].typedLayouts[5].windows.isEmpty());
    EXPECT_EQ(m_config.m_mapLayout[1].typedLayouts[1].windows.size(), 2);  // other types stay
}

TEST_F(UserConfigTest, ManagerCreatesOneConfigurationAndSavesIt)
{
    auto* manager = norva::pylon::utils::CSingletonT<CUserManager>::getInstance();
    // Holds only while nothing else in this process has called initConfigs. A second call must
    // keep the same object, since callers may still hold the pointer from the first.
    EXPECT_EQ(GetCurrentUserConfig(), nullptr);
    manager->initConfigs();
    CUserConfig* first = GetCurrentUserConfig();
    ASSERT_NE(first, nullptr);
    manager->initConfigs();
    EXPECT_EQ(GetCurrentUserConfig(), first);
    manager->slot_saveConfig();
    EXPECT_TRUE(QFileInfo::exists(userFile()));
}

}  // namespace
}  // namespace norva::pylon::user
