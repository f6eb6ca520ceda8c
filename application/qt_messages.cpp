/*
 * Copies Qt's messages into the program's log and passes warnings and worse on to the handler that
 * was there before. routeQtMessages swaps the handlers once and keeps the earlier one in
 * s_previous for handleQtMessage.
 */
#include "application/qt_messages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <mutex>

#include "common/log/norva_log.h"

namespace norva::pylon::main {

namespace {

QtMessageHandler s_previous = nullptr;

void handleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const QByteArray line = text.toUtf8();
    // Debug and info lines return here; the other types break, so they also reach the earlier
    // handler below.
    switch (type) {
    case QtDebugMsg:
        NLOG_DEBUG << "qt: " << line.constData();
        return;
    case QtInfoMsg:
        NLOG_INFO << "qt: " << line.constData();
        return;
    case QtWarningMsg:
        NLOG_WARN << "qt: " << line.constData();
        break;
    case QtCriticalMsg:
    case QtFatalMsg:
        NLOG_ERR << "qt: " << line.constData();
        break;
    }
    if (s_previous != nullptr) {
        s_previous(type, context, text);
    }
}

}  // namespace

void routeQtMessages()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] { s_previous = qInstallMessageHandler(handleQtMessage); });
}

}  // namespace norva::pylon::main
