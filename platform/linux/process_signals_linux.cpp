#include "platform/process_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace norva::platform {

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_quitPipe[2] = {-1, -1};

// Async-signal-safe: one byte into a non-blocking pipe; a full pipe already holds a wake-up.
void noteQuitSignal(int sig)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(sig);
    (void)::write(g_quitPipe[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

void ignoreBrokenPipe()
{
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
}

bool installQuitSignals(QObject* context, std::function<void(int)> onQuit)
{
    if (g_quitPipe[0] >= 0 || ::pipe2(g_quitPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    auto* notifier = new QSocketNotifier(g_quitPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [onQuit = std::move(onQuit)]() {
        unsigned char bytes[16];
        ssize_t n = 0;
        while ((n = ::read(g_quitPipe[0], bytes, sizeof(bytes))) > 0) {
            for (ssize_t i = 0; i < n; ++i) {
                onQuit(bytes[i]);
            }
        }
    });
    struct sigaction action = {};
    action.sa_handler = noteQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : kQuitSignals) {
        ::sigaction(sig, &action, nullptr);
    }
    return true;
}

}  // namespace norva::platform
