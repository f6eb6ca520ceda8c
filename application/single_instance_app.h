#pragma once

#include <QApplication>
#include <QString>
#include <memory>

class QLocalServer;

namespace norva::platform {
class CInstanceLock;
}

// The process's QApplication and its single-instance guard: a per-user lock that the kernel drops
// when its holder ends, and beside it the holder's local server. A second start finds the lock
// held, hands its text to the first instance over a local socket and ends. Every Qt event is timed
// and logged when slow. GUI thread, except notify (any thread that delivers events).
class CSingleInstanceApp : public QApplication
{
    Q_OBJECT

public:
    // The key names the lock and the server; they lie in the user's runtime folder.
    CSingleInstanceApp(int& argc, char** argv, const QString& key);
    ~CSingleInstanceApp() override;

    // True while another instance holds the guard.
    bool isRunning() const { return m_bRunning; }
    const QString& key() const { return m_strKey; }

    // Hands the text to the running instance; true when it took it. While the holder's server is
    // not up yet it tries again for a short while; when the holder ends meanwhile, or answers
    // that it is quitting (or does not answer), this instance waits for the guard up to
    // kQuittingWaitMs and takes it (isRunning() turns false, guardTaken runs) and false is
    // returned.
    bool sendMessage(const QString& message);

    // From now on a second start is answered "quitting" instead of being handed over: the close
    // sequence has begun. Safe to call twice.
    void setQuitting() { m_bQuitting = true; }
    bool isQuitting() const { return m_bQuitting; }

    static constexpr int kQuittingWaitMs = 15000;

    // Closes and removes the server and gives up the lock, for a program started from this one
    // to take them; isRunning() stays as it was. Safe to call twice.
    void releaseGuard();

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    // One text received from a second start.
    void messageAvailable(const QString& message);

public slots:
    void receiveMessage();

protected:
    // Runs when sendMessage found the holder gone and this instance took its place.
    virtual void guardTaken() {}

private:
    bool takeGuard();
    // Waits for a quitting holder to give up the guard; true when this instance took it.
    bool waitForGuard();
    void startServer();

    bool m_bRunning = false;
    bool m_bQuitting = false;
    QString m_strKey;
    std::unique_ptr<norva::platform::CInstanceLock> m_pLock;
    QLocalServer* m_pServer = nullptr;
};
