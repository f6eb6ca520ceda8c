#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

constexpr int kWaitMs = 30000;

// The terminal started from a folder of its own whose config/sys_config.xml the test writes: the
// log that start-up opens must already follow that configuration.
class ApplicationInitTest : public ::testing::Test
{
protected:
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

    void writeConfig(const QByteArray& xml)
    {
        QFile file(m_app + "/config/sys_config.xml");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
    }

    void start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_root.path() + "/home");
        env.remove("XDG_DATA_HOME");
        env.insert("XDG_CONFIG_HOME", m_root.path() + "/home/.config");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ASAN_OPTIONS", "detect_leaks=0:" + env.value("ASAN_OPTIONS"));
        m_process.setProgram(m_app + "/NorvaPylon");
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        ASSERT_TRUE(m_process.waitForStarted(kWaitMs));
    }

    // The log files named after the environment, with everything written so far.
    QString logText(const QString& fileName) const
    {
        const QString folder = m_root.path() + "/home/.local/share/Norva Holdings Group/NorvaPylon/log";
        QString text;
        QDirIterator it(folder, {fileName}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly)) {
                text += QString::fromUtf8(file.readAll());
            }
        }
        return text;
    }

    bool waitForText(const QString& fileName, const QString& needle) const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kWaitMs) {
            if (logText(fileName).contains(needle)) {
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

    QTemporaryDir m_root;
    QString m_app;
    QProcess m_process;
};

TEST_F(ApplicationInitTest, LogFollowsTheConfigurationLoadedBeforeIt)
{
    writeConfig(R"(<?xml version="1.0" encoding="utf-8"?>
<Root env="QA"><Systems>
  <item name="log_level">7</item>
  <item name="hk_version">1</item>
  <item name="event_poll_works">2</item>
  <item name="thread_pool_works">2</item>
</Systems></Root>)");
    start();
    EXPECT_TRUE(waitForText("norva_pylon_qa.log", "]:CurrentVersion:2.7.14 env: QA IsHkVersion= 1"));
    EXPECT_TRUE(logText("norva_pylon_pro.log").isEmpty());
}

}  // namespace
