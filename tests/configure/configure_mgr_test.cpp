/*
 * Checks the configuration manager, which is one object for the whole process. What one test loads
 * into it is still there for the next, so order matters: the test that expects closed settings
 * stands before the one that opens them. The concurrent test meets a true first call only if
 * nothing in the process asked for the manager earlier.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "config_test_support.h"
#include "configure/configure_mgr.h"

namespace norva::pylon::cfg {
namespace {

class ConfigureMgrTest : public config_test::ConfigTest
{
};

TEST_F(ConfigureMgrTest, ConcurrentFirstCallsShareOneManager)
{
    std::atomic<bool> go{false};
    std::vector<CConfigureMgr*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&go, &seen, i] {
            // Threads start one after another; holding them here until all exist makes their calls
            // fall close together.
            while (!go.load()) {
                std::this_thread::yield();
            }
            // Each thread writes its own slot of a vector that never resizes, so no lock is
            // needed.
            seen[i] = CConfigureMgr::getInstance();
        });
    }
    go = true;
    for (auto& thread : threads) {
        thread.join();
    }
    for (CConfigureMgr* manager : seen) {
        EXPECT_EQ(manager, seen.front());
        EXPECT_NE(manager, nullptr);
    }
}

TEST_F(ConfigureMgrTest, StartWithoutConfigFolderGivesEveryDefault)
{
    CConfigureMgr* manager = CConfigureMgr::getInstance();
    // Path and vault are set before initItems, so that the users are looked for in the test's own
    // folder.
    manager->getUserItem()->setFilePath(appFolder() + "/profiles/userCfg.dat");
    manager->getUserItem()->setSecretVault(m_vault);
    manager->initItems(appFolderUtf8());
    EXPECT_EQ(manager->getSystemItem()->getRefreshRate(), 50);
    EXPECT_EQ(manager->getSystemItem()->getTradeStockMaxCount(), 999999999);
    EXPECT_FALSE(manager->getQuoteFieldItem()->getFieldList("6").has_value());
    EXPECT_FALSE(manager->getHotKeyBoardItem()->getFieldList("1").has_value());
    EXPECT_TRUE(manager->getUserItem()->getUsers().isEmpty());
    EXPECT_FALSE(manager->getSettingsItem()->isOpen());
    EXPECT_EQ(manager->getSettingsItem()->getUpColor(), -1);
}

TEST_F(ConfigureMgrTest, InitSettingsOpensThePerUserFile)
{
    CConfigureMgr* manager = CConfigureMgr::getInstance();
    const QString path = appFolder() + "/profiles/852/setting.ini";
    // Only the folder is made here; the file checked below has to come from initSettings.
    QDir().mkpath(QFileInfo(path).absolutePath());
    manager->initSettings(path.toStdString());
    EXPECT_TRUE(manager->getSettingsItem()->isOpen());
    EXPECT_EQ(manager->getSettingsItem()->getAutoLockedTime(), 30);
    EXPECT_TRUE(QFileInfo::exists(path));
}

}  // namespace
}  // namespace norva::pylon::cfg
