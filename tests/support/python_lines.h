#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>

namespace norva::test {

// Runs a python3 script over the given standard input and returns its output lines; empty when
// python did not start or finish in time.
inline QList<QByteArray> pythonLines(const char* script, const QByteArray& input)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script)});
    if (!python.waitForStarted(10000)) {
        return {};
    }
    python.write(input);
    python.closeWriteChannel();
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        return {};
    }
    return python.readAllStandardOutput().split('\n');
}

}  // namespace norva::test
