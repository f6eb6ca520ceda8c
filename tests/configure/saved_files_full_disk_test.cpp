// Every file the terminal saves, on a full disk: the previous content stays, the user is told
// once, and the next save after space returns goes through.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <functional>

#include "common/utils/cipher_test_support.h"
#include "config_test_support.h"
#include "configure/settings_configure_item.h"
#include "configure/user/user_config.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/utils/ui_paths.h"
#include "platform/durable_file.h"

namespace norva::pylon::cfg {
namespace {

// The write hook and the failure notifier are process-wide, not members of the fixture, so SetUp
// puts both the notice state and the notifier in a known condition and TearDown clears the hook
// and the notifier for the next test.
class SavedFilesFullDiskTest : public config_test::ConfigTest
{
protected:
    void SetUp() override
    {
        config_test::ConfigTest::SetUp();
        QDir(uicore::usersPath()).removeRecursively();
        // A notice is given once over several failed saves, so its state is reset here; otherwise
        // a failure in an earlier row could leave m_nTold at 0 in this one.
        platform::resetSaveFailureNoticeForTests();
        platform::setSaveFailureNotifier([this](const platform::SaveFailure& failure) {
            ++m_nTold;
            m_bDiskFull = failure.diskFull;
        });
    }
    void TearDown() override
    {
        // The notifier's lambda holds this, so it must be gone before the fixture is destroyed; a
        // hook left behind would fail the writes of later tests.
        platform::setDurableWriteHookForTests({});
        platform::setSaveFailureNotifier({});
        config_test::ConfigTest::TearDown();
    }

    static void fillTheDisk(bool full)
    {
        if (!full) {
            platform::setDurableWriteHookForTests({});
            return;
        }
        // Every write fails as write(2) does on a full disk: -1 with errno set. The error code
        // matters, since the test expects the notice to say diskFull.
        platform::setDurableWriteHookForTests([](int, const char*, std::size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        });
    }

    int m_nTold = 0;
    bool m_bDiskFull = false;
};

struct SavedFileRow
{
    const char* name;
    // Saves the file with a content that depends on the round (0, 1, 2); returns its path.
    std::function<QString(int round, const QString& folder)> save;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// the raw bytes of the struct.
void PrintTo(const SavedFileRow& row, std::ostream* os)
{
    *os << row.name;
}

class SavedFileRowTest : public SavedFilesFullDiskTest, public ::testing::WithParamInterface<SavedFileRow>
{
};

TEST_P(SavedFileRowTest, KeepsThePreviousContentAndTellsTheUserOnce)
{
    const QString path = GetParam().save(0, appFolder());
    const QByteArray before = cipher_test::readAll(path);
    // An empty result here would make the later comparison with before pass without proving that
    // anything was kept.
    ASSERT_FALSE(before.isEmpty()) << path.toStdString();

    fillTheDisk(true);
    // Two failing saves, each with other content than round 0, so a count of 1 shows that the
    // second failure stayed quiet.
    GetParam().save(1, appFolder());
    GetParam().save(2, appFolder());
    EXPECT_EQ(cipher_test::readAll(path), before);
    // A failed save must also take away its temporary file; Hidden is in the filter because such a
    // name may begin with a dot.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList({"*.tmp-*"}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(m_nTold, 1);
    EXPECT_TRUE(m_bDiskFull);

    fillTheDisk(false);
    GetParam().save(1, appFolder());
    EXPECT_NE(cipher_test::readAll(path), before);
    EXPECT_EQ(m_nTold, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SavedFileRowTest,
    ::testing::Values(
        SavedFileRow{"layout",
                     [](int round, const QString&) {
                         user::CUserConfig layout;
                         layout.m_nLastRequestStockList = 1000 + round;
                         layout.save();
                         return layout.userFilePath();
                     }},
        SavedFileRow{"saved_users",
                     [](int round, const QString& folder) {
                         const QString path = folder + "/profiles/userCfg.dat";
                         CUserConfigureItem item;
                         item.setFilePath(path);
                         item.setSecretVault(std::make_shared<config_test::CMemoryVault>());
                         item.Init(std::string());
                         CSavedUser user;
                         user.type = "1";
                         user.name = QStringLiteral("8526000000%1").arg(round);
                         item.AddUser(user);
                         return path;
                     }},
        SavedFileRow{"settings", [](int round, const QString& folder) {
                         const QString path = folder + "/profiles/85260000001/setting.ini";
                         CSettingsConfigureItem settings;
                         settings.initSettings(path.toStdString());
                         settings.setUpColor(round);
                         return path;
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norva::pylon::cfg
