// Qt's messages in the program: debug and info lines reach the log and not standard error;
// warnings and errors reach both.

#include <unistd.h>

#include <gtest/gtest.h>

#include <QDebug>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include "application/qt_messages.h"
#include "common/net/log_capture.h"

namespace {

// What the process wrote to standard error while run() ran.
template <typename Run>
QByteArray standardErrorOf(Run run)
{
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath("stderr.txt"));
    // Text still buffered belongs to the old target and must leave before the descriptor is
    // switched.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    FILE* file = std::fopen(path.constData(), "w");
    ::dup2(::fileno(file), STDERR_FILENO);
    run();
    // Pushes out what run() left in the buffer while the descriptor still points to the file.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::fclose(file);
    QFile written(folder.filePath("stderr.txt"));
    // The placeholder lacks the expected warning, so a file that can't be read fails the test's
    // count checks.
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray("unreadable");
}

// Looks for a part of the line, so whatever the log puts around the message does not matter.
bool anyHolds(const std::vector<std::string>& lines, const char* text)
{
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(QtMessagesTest, DebugAndInfoGoToTheLogOnlyWarningsAndErrorsToStandardErrorToo)
{
    auto capture = CLogCapture::attach();
    const QByteArray shown = standardErrorOf([] {
        norva::pylon::main::routeQtMessages();
        // The second call checks that routing twice does no harm: a warning printed twice would
        // break the counts of exactly 1 below.
        norva::pylon::main::routeQtMessages();
        qDebug() << "___________________________" << 1;
        qInfo() << "info-line-5c";
        qWarning() << "warning-line-5c";
        qCritical() << "critical-line-5c";
    });
    const std::vector<std::string> logged = capture->finish();

    EXPECT_FALSE(shown.contains("___________________________")) << shown.constData();
    EXPECT_FALSE(shown.contains("info-line-5c")) << shown.constData();
    EXPECT_EQ(shown.count("warning-line-5c"), 1) << shown.constData();
    EXPECT_EQ(shown.count("critical-line-5c"), 1) << shown.constData();
    // qDebug puts a space between streamed items, hence the " 1" at the end of the first text.
    for (const char* text : {"___________________________ 1", "info-line-5c", "warning-line-5c", "critical-line-5c"}) {
        EXPECT_TRUE(anyHolds(logged, text)) << text;
    }
    // A null handler restores Qt's default, so tests that run later in this process are not
    // routed.
    qInstallMessageHandler(nullptr);
}
