#pragma once

// Running the terminal's executable from a test. The guard is per user, so every test gives its
// terminals a runtime folder (and a home) of their own; otherwise tests running side by side would
// find each other's terminal.

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>

namespace norva::test {

inline QProcessEnvironment terminalEnvironment(const QString& home, const QString& runtimeFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_RUNTIME_DIR", runtimeFolder);
    env.remove("XDG_DATA_HOME");
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Qt's platform plugin keeps a few objects to the end; a leak report would change the status.
    env.insert("ASAN_OPTIONS", "detect_leaks=0:" + env.value("ASAN_OPTIONS"));
    return env;
}

// The terminal's per-user data folder below that home.
inline QString terminalDataFolder(const QString& home)
{
    return home + "/.local/share/Norva Holdings Group/NorvaPylon";
}

// Every line of the log files of that name, from all day folders.
inline QStringList terminalLogLines(const QString& home, const QString& fileName)
{
    QStringList lines;
    QDirIterator it(terminalDataFolder(home) + "/log", {fileName}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) {
            lines += QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        }
    }
    return lines;
}

// Lines written by that process id that hold the text.
inline int countTerminalLines(const QStringList& lines, qint64 pid, const QString& text)
{
    const QString tag = QString("][%1][").arg(pid);
    int n = 0;
    for (const QString& line : lines) {
        n += line.contains(tag) && line.contains(text) ? 1 : 0;
    }
    return n;
}

// The log is written by another process: look again until the line is there.
inline bool waitForTerminalLine(const QString& home, const QString& fileName, qint64 pid, const QString& text,
                                int timeoutMs = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (countTerminalLines(terminalLogLines(home, fileName), pid, text) == 0) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

}  // namespace norva::test
