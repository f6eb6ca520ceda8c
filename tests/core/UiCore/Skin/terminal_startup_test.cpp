/*
 * Starts the terminal as a process of its own and judges by its log whether the skin was loaded.
 * The fixture copies the shipped configuration into the test's folder, and linkSkin() adds the
 * style sheets and resources, which must happen before start(). Log lines are picked by process
 * id.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/terminal_folder_test.h"

namespace {

// The terminal with the shipped configuration; the skin and the style sheets are linked in only
// when a test asks for them.
class TerminalStartupTest : public norva::test::CTerminalFolderTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the copies below need m_app and its config folder.
        CTerminalFolderTest::SetUp();
        const QDir config(QStringLiteral(NORVA_BINARY_DIR "/bin/config"));
        for (const QString& name : config.entryList(QDir::Files)) {
            ASSERT_TRUE(QFile::copy(config.filePath(name), m_app + "/config/" + name));
        }
    }

    void linkSkin()
    {
        for (const char* folder : {"qss", "resource"}) {
            ASSERT_TRUE(QFile::link(QStringLiteral(NORVA_BINARY_DIR "/bin/") + folder, m_app + "/" + folder));
        }
    }

    bool logged(qint64 pid, const QString& text) const
    {
        return norva::test::waitForTerminalLine(home(), "norva_pylon_pro.log", pid, text, kWaitMs);
    }
};

TEST_F(TerminalStartupTest, ShippedSkinIsLoadedAtStartUp)
{
    linkSkin();
    const qint64 pid = start();
    EXPECT_TRUE(logged(pid, "theme 0 loaded from"));
    // A count of zero says something only after the wait above: by then the log has reached the
    // point where the skin is loaded.
    EXPECT_EQ(norva::test::countTerminalLines(norva::test::terminalLogLines(home(), "norva_pylon_pro.log"), pid,
                                              "read filename error"),
              0);
}

TEST_F(TerminalStartupTest, MissingStyleSheetIsLoggedAndTheSkinSkipped)
{
    const qint64 pid = start();
    EXPECT_TRUE(logged(pid, "read filename error"));
    EXPECT_EQ(norva::test::countTerminalLines(norva::test::terminalLogLines(home(), "norva_pylon_pro.log"), pid,
                                              "theme 0 loaded"),
              0);
}

}  // namespace
