#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/terminal_process.h"

namespace {

constexpr int kWaitMs = 30000;

// The terminal copied into a folder of its own with the shipped configuration; the skin and the
// style sheets are linked in only when a test asks for them.
class TerminalStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_app = m_root.path() + "/app";
        ASSERT_TRUE(QDir().mkpath(m_app + "/config"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(NORVA_BINARY_DIR "/bin/NorvaPylon"), m_app + "/NorvaPylon"));
        QFile::setPermissions(m_app + "/NorvaPylon", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QDir config(QStringLiteral(NORVA_BINARY_DIR "/bin/config"));
        for (const QString& name : config.entryList(QDir::Files)) {
            ASSERT_TRUE(QFile::copy(config.filePath(name), m_app + "/config/" + name));
        }
    }

    void TearDown() override
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kWaitMs);
        }
    }

    void linkSkin()
    {
        for (const char* folder : {"qss", "resource"}) {
            ASSERT_TRUE(QFile::link(QStringLiteral(NORVA_BINARY_DIR "/bin/") + folder, m_app + "/" + folder));
        }
    }

    qint64 start()
    {
        m_process.setProgram(m_app + "/NorvaPylon");
        m_process.setProcessEnvironment(norva::test::terminalEnvironment(home(), m_root.path()));
        m_process.start();
        EXPECT_TRUE(m_process.waitForStarted(kWaitMs));
        return m_process.processId();
    }

    bool logged(qint64 pid, const QString& text) const
    {
        return norva::test::waitForTerminalLine(home(), "norva_pylon_pro.log", pid, text, kWaitMs);
    }

    QString home() const { return m_root.path() + "/home"; }

    QTemporaryDir m_root;
    QString m_app;
    QProcess m_process;
};

TEST_F(TerminalStartupTest, ShippedSkinIsLoadedAtStartUp)
{
    linkSkin();
    const qint64 pid = start();
    EXPECT_TRUE(logged(pid, "theme 0 loaded from"));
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
