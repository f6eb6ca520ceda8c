// Runs the secret store against whatever keyring the environment offers, in a process of its own
// (the session-bus connection is made once per process). Usage: secret_store_probe <folder> <ms>
// Prints "save <ok> <ms>", "load <status> <ms> <secret>" and "other <status>" (a folder without
// the secret), one line each.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "platform/secret_store.h"

using norva::platform::CSecretStore;

int main(int argc, char** argv)
{
    if (argc < 3) {
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int timeoutMs = atoi(argv[2]);
    CSecretStore store(QStringLiteral("norva_pylon_test"), folder + "/a", timeoutMs);

    QElapsedTimer timer;
    timer.start();
    QString saveError;
    const bool saved = store.save(QStringLiteral("phrase"), QByteArray("sealed"), &saveError);
    std::fprintf(stderr, "save error: %s\n", saveError.toLocal8Bit().constData());
    std::printf("save %d %lld\n", saved ? 1 : 0, static_cast<long long>(timer.elapsed()));

    timer.restart();
    QByteArray secret;
    const int status = static_cast<int>(store.load(QStringLiteral("phrase"), secret));
    std::printf("load %d %lld %s\n", status, static_cast<long long>(timer.elapsed()), secret.constData());

    CSecretStore other(QStringLiteral("norva_pylon_test"), folder + "/b", timeoutMs);
    std::printf("other %d\n", static_cast<int>(other.load(QStringLiteral("phrase"), secret)));
    std::fflush(stdout);
    return 0;
}
