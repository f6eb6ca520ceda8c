// A desktop keyring that never answers: owns the wallet and Secret Service names on the session bus and
// swallows every call without a reply. Prints "ready" once it owns them.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QList>
#include <cstdio>

namespace {

class CSilentWallet : public QDBusVirtualObject
{
public:
    QString introspect(const QString& /*path*/) const override { return QString(); }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& /*connection*/) override
    {
        message.setDelayedReply(true);
        m_held.append(message);  // never answered
        return true;
    }

private:
    QList<QDBusMessage> m_held;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    CSilentWallet wallet;
    const bool ok =
        bus.isConnected() && bus.registerService(QStringLiteral("org.kde.kwalletd5")) &&
        bus.registerService(QStringLiteral("org.kde.kwalletd")) &&
        bus.registerVirtualObject(QStringLiteral("/modules/kwalletd5"), &wallet, QDBusConnection::SubPath) &&
        bus.registerVirtualObject(QStringLiteral("/modules/kwalletd"), &wallet, QDBusConnection::SubPath) &&
        // the keychain library picks the Secret Service or the wallet as its start-up race falls
        bus.registerService(QStringLiteral("org.freedesktop.secrets")) &&
        bus.registerVirtualObject(QStringLiteral("/org/freedesktop/secrets"), &wallet, QDBusConnection::SubPath);
    if (!ok) {
        std::printf("failed\n");
        std::fflush(stdout);
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
