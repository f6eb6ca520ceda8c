#pragma once

#include <QApplication>
#include <QSharedMemory>
#include <QString>

class QLocalServer;

// The process's QApplication and its single-instance guard: a one-byte shared-memory segment and a
// local server, both named by the key. A second start finds the segment, hands its text to the
// first instance over a local socket and ends. Every Qt event is timed and logged when slow.
// GUI thread, except notify (any thread that delivers events).
class CSingleInstanceApp : public QApplication
{
    Q_OBJECT

public:
    // The key is made per user: segment and socket names are machine-wide on some systems.
    CSingleInstanceApp(int& argc, char** argv, const QString& key);
    ~CSingleInstanceApp() override;

    // True when another instance held the guard when this object was built.
    bool isRunning() const { return m_bRunning; }
    // The per-user key: the segment's key and the local server's name.
    const QString& key() const { return m_strKey; }

    // Hands the text to the running instance; true when it was written. When no server answers
    // (the holder of the guard died), this instance takes the guard over if it can, so that
    // isRunning() turns false.
    bool sendMessage(const QString& message);

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    // One text received from a second start.
    void messageAvailable(const QString& message);

public slots:
    void receiveMessage();

private:
    bool takeGuard();
    void startServer();

    bool m_bRunning = false;
    QString m_strKey;
    QSharedMemory m_sharedMemory;
    QLocalServer* m_pServer = nullptr;
};
