#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/terminal_process.h"

namespace norva::test {

// The terminal's executable copied into a folder of its own (m_app, with an empty config/),
// started with a home and runtime folder of its own; killed at the end if still running.
class CTerminalFolderTest : public ::testing::Test
{
protected:
    static constexpr int kWaitMs = 30000;

    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_app = m_root.path() + "/app";
        ASSERT_TRUE(QDir().mkpath(m_app + "/config"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(NORVA_BINARY_DIR "/bin/NorvaPylon"), m_app + "/NorvaPylon"));
        QFile::setPermissions(m_app + "/NorvaPylon", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void TearDown() override
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kWaitMs);
        }
    }

    // The process id of the started terminal.
    qint64 start()
    {
        m_process.setProgram(m_app + "/NorvaPylon");
        m_process.setProcessEnvironment(terminalEnvironment(home(), m_root.path()));
        m_process.start();
        EXPECT_TRUE(m_process.waitForStarted(kWaitMs));
        return m_process.processId();
    }

    QString home() const { return m_root.path() + "/home"; }

    QTemporaryDir m_root;  // also the terminal's runtime folder
    QString m_app;
    QProcess m_process;
};

}  // namespace norva::test
