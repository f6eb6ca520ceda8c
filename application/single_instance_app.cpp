#include "application/single_instance_app.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>

#include "common/log/slow_log.h"
#include "platform/single_instance.h"

namespace {

constexpr int kSocketTimeoutMs = 1000;
// How long a second start waits for a holder that has the lock but no server yet (it takes the
// lock first and listens right after).
constexpr int kServerWaitMs = 3000;
constexpr unsigned long kRetryPauseMs = 10;
constexpr double kSlowEventMs = 300;
// A second start sends one short word; more is not read.
constexpr qint64 kMaxMessageBytes = 4096;
// The holder's answer: it took the message, or its close sequence runs and it will end soon.
const QByteArray kAnswerTaken = "ok";
const QByteArray kAnswerQuitting = "quitting";
constexpr unsigned long kGuardPollMs = 50;

}  // namespace

CSingleInstanceApp::CSingleInstanceApp(int& argc, char** argv, const QString& key)
    : QApplication(argc, argv), m_strKey(key), m_pLock(std::make_unique<norva::platform::CInstanceLock>(key))
{
    QString error;
    switch (m_pLock->tryAcquire(&error)) {
        case norva::platform::CInstanceLock::Result::Acquired:
            startServer();
            break;
        case norva::platform::CInstanceLock::Result::Held:
            m_bRunning = true;
            break;
        case norva::platform::CInstanceLock::Result::Failed:
            qDebug() << "Unable to create single instance." << error;
            break;
    }
}

CSingleInstanceApp::~CSingleInstanceApp()
{
    releaseGuard();
}

void CSingleInstanceApp::releaseGuard()
{
    // The server's socket file goes before the lock, so the next holder never meets it.
    if (m_pServer != nullptr) {
        m_pServer->close();
        delete m_pServer;
        m_pServer = nullptr;
    }
    m_pLock->release();
}

bool CSingleInstanceApp::sendMessage(const QString& message)
{
    if (!m_bRunning) {
        return false;
    }
    const QString path = m_pLock->serverPath();
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(path, QIODevice::ReadWrite);
        if (socket.waitForConnected(kSocketTimeoutMs)) {
            socket.write(message.toUtf8());
            if (socket.bytesToWrite() > 0 && !socket.waitForBytesWritten(kSocketTimeoutMs)) {
                qDebug() << socket.errorString();
                return false;
            }
            // A holder whose event loop has ended answers nothing: it is on its way out too.
            const QByteArray answer = socket.waitForReadyRead(kSocketTimeoutMs) ? socket.read(64) : QByteArray();
            socket.disconnectFromServer();
            if (answer == kAnswerTaken) {
                return true;
            }
            qDebug() << "the running instance is quitting; waiting for it to end";
            return !waitForGuard();
        }
        const QLocalSocket::LocalSocketError error = socket.error();
        const bool notListening =
            error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError;
        if (notListening && takeGuard()) {
            return false;
        }
        if (!notListening || waited.elapsed() > kServerWaitMs) {
            qDebug() << socket.errorString();
            return false;
        }
        QThread::msleep(kRetryPauseMs);
    }
}

bool CSingleInstanceApp::waitForGuard()
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kQuittingWaitMs) {
        if (takeGuard()) {
            return true;
        }
        QThread::msleep(kGuardPollMs);
    }
    qDebug() << "the running instance did not end in" << kQuittingWaitMs << "ms";
    return false;
}

bool CSingleInstanceApp::takeGuard()
{
    if (m_pLock->tryAcquire() != norva::platform::CInstanceLock::Result::Acquired) {
        return false;
    }
    m_bRunning = false;
    startServer();
    guardTaken();
    return true;
}

void CSingleInstanceApp::startServer()
{
    const QString path = m_pLock->serverPath();
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pServer, &QLocalServer::newConnection, this, &CSingleInstanceApp::receiveMessage);
    // This process holds the lock, so a socket file there is left over from a holder that died.
    QLocalServer::removeServer(path);
    if (!m_pServer->listen(path)) {
        qDebug() << m_pServer->errorString();
    }
}

void CSingleInstanceApp::receiveMessage()
{
    QLocalSocket* socket = m_pServer->nextPendingConnection();
    if (socket == nullptr) {
        return;
    }
    if (socket->bytesAvailable() > 0 || socket->waitForReadyRead(kSocketTimeoutMs)) {
        const QString message = QString::fromUtf8(socket->read(kMaxMessageBytes));
        // Answered before the windows are raised: the second start waits for it.
        socket->write(m_bQuitting ? kAnswerQuitting : kAnswerTaken);
        socket->waitForBytesWritten(kSocketTimeoutMs);
        if (!m_bQuitting) {
            emit messageAvailable(message);
        }
        socket->disconnectFromServer();
    } else {
        qDebug() << socket->errorString();
    }
    socket->deleteLater();
}

bool CSingleInstanceApp::notify(QObject* receiver, QEvent* event)
{
    // The receiver's chain of names is made for a slow event only: made for each event, it cost
    // more than most of them; the event may have deleted the receiver meanwhile.
    const QPointer<QObject> guard(receiver);
    norva::pylon::net::CSlowLog slowLog(kSlowEventMs, event != nullptr ? int(event->type()) : 0, QString());
    const bool handled = QApplication::notify(receiver, event);
    if (slowLog.overdue()) {
        QString chain;
        for (const QObject* object = guard.data(); object != nullptr; object = object->parent()) {
            chain += "[" + object->objectName() + "]->";
        }
        slowLog.setObject(chain);
    }
    return handled;
}
