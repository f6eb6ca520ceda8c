#include "application/single_instance_app.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include "common/log/slow_log.h"

namespace {

constexpr int kSocketTimeoutMs = 1000;
constexpr double kSlowEventMs = 300;

// Segment keys and socket names are shared by every user of the machine; the home folder tells
// the users apart.
QString perUserKey(const QString& key)
{
    const QByteArray home = QDir::homePath().toUtf8();
    return key + "_" + QCryptographicHash::hash(home, QCryptographicHash::Sha1).toHex().left(16);
}

}  // namespace

CSingleInstanceApp::CSingleInstanceApp(int& argc, char** argv, const QString& key)
    : QApplication(argc, argv), m_strKey(perUserKey(key))
{
    m_sharedMemory.setKey(m_strKey);
    // A segment left by a holder that died has no attachment any more; attaching and detaching
    // once removes it, so that only a live holder is found below.
    if (m_sharedMemory.attach()) {
        m_sharedMemory.detach();
    }
    if (m_sharedMemory.attach()) {
        m_bRunning = true;
        return;
    }
    m_bRunning = false;
    if (m_sharedMemory.create(1)) {
        startServer();
    } else {
        qDebug() << "Unable to create single instance.";
    }
}

CSingleInstanceApp::~CSingleInstanceApp() = default;

bool CSingleInstanceApp::sendMessage(const QString& message)
{
    if (!m_bRunning) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(m_strKey, QIODevice::WriteOnly);
    if (!socket.waitForConnected(kSocketTimeoutMs)) {
        qDebug() << socket.errorString();
        const QLocalSocket::LocalSocketError error = socket.error();
        if (error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError) {
            takeGuard();
        }
        return false;
    }
    socket.write(message.toUtf8());
    if (socket.bytesToWrite() > 0 && !socket.waitForBytesWritten(kSocketTimeoutMs)) {
        qDebug() << socket.errorString();
        return false;
    }
    socket.disconnectFromServer();
    return true;
}

bool CSingleInstanceApp::takeGuard()
{
    m_sharedMemory.detach();
    if (m_sharedMemory.attach()) {
        m_sharedMemory.detach();
    }
    // Creation fails while a live holder is still attached: then that one stays the first instance.
    if (!m_sharedMemory.create(1)) {
        return false;
    }
    m_bRunning = false;
    startServer();
    return true;
}

void CSingleInstanceApp::startServer()
{
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pServer, &QLocalServer::newConnection, this, &CSingleInstanceApp::receiveMessage);
    // This process holds the guard, so a socket file of that name is left over from a holder that
    // died.
    QLocalServer::removeServer(m_strKey);
    if (!m_pServer->listen(m_strKey)) {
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
        const QString message = QString::fromUtf8(socket->readAll());
        emit messageAvailable(message);
        socket->disconnectFromServer();
    } else {
        qDebug() << socket->errorString();
    }
    socket->deleteLater();
}

bool CSingleInstanceApp::notify(QObject* receiver, QEvent* event)
{
    QString chain;
    for (const QObject* object = receiver; object != nullptr; object = object->parent()) {
        chain += "[" + object->objectName() + "]->";
    }
    const norva::pylon::net::CSlowLog slowLog(kSlowEventMs, event != nullptr ? int(event->type()) : 0, chain);
    return QApplication::notify(receiver, event);
}
