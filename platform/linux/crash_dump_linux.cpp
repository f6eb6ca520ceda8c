#include "platform/crash_dump.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>

namespace norva::platform {
namespace {

// Everything the handlers read is prepared at install time: at crash time only async-signal-safe
// calls and plain arithmetic are used (no malloc, no stdio, no locale or time-zone look-ups).
char g_dumpRoot[PATH_MAX];
char g_exeBase[256];
long g_utcOffsetSeconds = 0;
std::atomic<std::uint64_t> g_randomState{0};
std::atomic<long> g_dumpingThread{0};
alignas(16) unsigned char g_altStack[1 << 16];
char g_terminateReason[512];

// SIGTERM, SIGINT and SIGHUP are a normal quit (process_signals.h), not a failure.
constexpr int kCaughtSignals[] = {SIGABRT, SIGFPE, SIGILL, SIGSEGV, SIGBUS};

const char* signalName(int sig)
{
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal";
    }
}

bool isFaultSignal(int sig)
{
    return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL;
}

// A bounded text builder over a caller's buffer; always NUL-terminated.
class CFixedText
{
public:
    CFixedText(char* buf, size_t cap) : m_pBuf(buf), m_nCap(cap) { m_pBuf[0] = '\0'; }

    CFixedText& add(const char* text)
    {
        while (*text != '\0' && m_nLen + 1 < m_nCap) {
            m_pBuf[m_nLen++] = *text++;
        }
        m_pBuf[m_nLen] = '\0';
        return *this;
    }
    CFixedText& addNumber(long long value, int width = 0)
    {
        char digits[24];
        int n = 0;
        unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
        do {
            digits[n++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0 && n < 22);
        if (value < 0) {
            add("-");
        }
        for (int pad = n; pad < width; ++pad) {
            add("0");
        }
        char one[2] = {0, 0};
        while (n > 0) {
            one[0] = digits[--n];
            add(one);
        }
        return *this;
    }
    CFixedText& addHex(std::uintptr_t value)
    {
        static const char kHex[] = "0123456789abcdef";
        char one[2] = {0, 0};
        add("0x");
        for (int shift = static_cast<int>(sizeof(value) * 8) - 4; shift >= 0; shift -= 4) {
            one[0] = kHex[(value >> shift) & 0xF];
            add(one);
        }
        return *this;
    }
    const char* text() const { return m_pBuf; }
    size_t length() const { return m_nLen; }

private:
    char* m_pBuf;
    size_t m_nCap;
    size_t m_nLen = 0;
};

struct CivilTime
{
    long long year;
    int month, day, hour, minute, second;
};

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil_from_days).
CivilTime civilFromSeconds(long long seconds)
{
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    CivilTime t{};
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = yoe + era * 400 + (t.month <= 2 ? 1 : 0);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

int nextRandom()
{
    std::uint64_t x = g_randomState.load(std::memory_order_relaxed);
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    g_randomState.store(x, std::memory_order_relaxed);
    return static_cast<int>((x >> 33) % 32768);
}

void writeAll(int fd, const char* data, size_t len)
{
    while (len > 0) {
        const ssize_t n = ::write(fd, data, len);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        data += n;
        len -= static_cast<size_t>(n);
    }
}

void writeText(int fd, const char* text)
{
    writeAll(fd, text, std::strlen(text));
}

// mkdir -p over a NUL-terminated path whose last component ends with "/".
void makeFolders(char* path)
{
    for (char* p = path + 1; *p != '\0'; ++p) {
        if (*p == '/') {
            *p = '\0';
            ::mkdir(path, 0700);
            *p = '/';
        }
    }
}

[[noreturn]] void dumpAndExit(int sig, const void* address, const char* reason)
{
    writeMiniDump(sig, address, reason);
    ::_exit(1);
}

void onSignal(int sig, siginfo_t* info, void* /*context*/)
{
    const void* address = (info != nullptr && isFaultSignal(sig)) ? info->si_addr : nullptr;
    dumpAndExit(sig, address, signalName(sig));
}

void onTerminate()
{
    CFixedText reason(g_terminateReason, sizeof(g_terminateReason));
    reason.add("std::terminate");
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            reason.add(": ").add(e.what());
        } catch (...) {
            reason.add(": unknown exception");
        }
    }
    dumpAndExit(0, nullptr, reason.text());
}

void onNewFailure()
{
    dumpAndExit(0, nullptr, "operator new failed");
}

}  // namespace

void writeMiniDump(int signalNumber, const void* faultAddress, const char* reason)
{
    if (g_dumpRoot[0] == '\0') {
        return;
    }
    const long self = ::syscall(SYS_gettid);
    long expected = 0;
    if (!g_dumpingThread.compare_exchange_strong(expected, self)) {
        if (expected == self) {
            return;  // a fault inside the dump itself: give up on this dump
        }
        for (;;) {
            ::pause();  // another thread is writing the dump and will end the process
        }
    }

    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const CivilTime t = civilFromSeconds(static_cast<long long>(now.tv_sec) + g_utcOffsetSeconds);

    char folder[PATH_MAX];
    CFixedText dir(folder, sizeof(folder));
    dir.add(g_dumpRoot).addNumber(t.year, 4).addNumber(t.month, 2).addNumber(t.day, 2).add("/");
    makeFolders(folder);

    int fd = -1;
    char path[PATH_MAX];
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        CFixedText name(path, sizeof(path));
        name.add(folder).add(g_exeBase).add("-").addNumber(t.year, 4).add("-").addNumber(t.month, 2);
        name.add("-").addNumber(t.day, 2).add("-").addNumber(t.hour, 2).addNumber(t.minute, 2);
        name.addNumber(t.second, 2).add("-").addNumber(nextRandom()).add(".dmp");
        fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        g_dumpingThread.store(0);
        return;
    }

    char line[1024];
    CFixedText head(line, sizeof(line));
    head.add("reason: ").add(reason != nullptr ? reason : "").add("\n");
    head.add("signal: ").addNumber(signalNumber).add("\n");
    head.add("address: ").addHex(reinterpret_cast<std::uintptr_t>(faultAddress)).add("\n");
    head.add("pid: ").addNumber(::getpid()).add("\n");
    head.add("thread: ").addNumber(self).add("\n");
    head.add("time: ").addNumber(t.year, 4).add("-").addNumber(t.month, 2).add("-").addNumber(t.day, 2);
    head.add(" ").addNumber(t.hour, 2).add(":").addNumber(t.minute, 2).add(":").addNumber(t.second, 2);
    head.add("\nbacktrace:\n");
    writeAll(fd, head.text(), head.length());

    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    writeText(fd, "end\n");
    ::close(fd);
    g_dumpingThread.store(0);
}

void installCrashHandlers(const std::string& dumpRoot)
{
    CFixedText root(g_dumpRoot, sizeof(g_dumpRoot));
    root.add(dumpRoot.c_str());
    if (root.length() == 0 || g_dumpRoot[root.length() - 1] != '/') {
        root.add("/");
    }

    char exe[PATH_MAX];
    const ssize_t len = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    exe[len > 0 ? len : 0] = '\0';
    const char* base = std::strrchr(exe, '/');
    base = base != nullptr ? base + 1 : exe;
    CFixedText exeBase(g_exeBase, sizeof(g_exeBase));
    exeBase.add(*base != '\0' ? base : "norva_pylon");
    const size_t baseLen = exeBase.length();
    if (baseLen > 4 && std::strcmp(g_exeBase + baseLen - 4, ".exe") == 0) {
        g_exeBase[baseLen - 4] = '\0';
    }

    // The offset is read once; a daylight-saving change later in the run shifts dump names only.
    const time_t nowSeconds = ::time(nullptr);
    tm local{};
    ::localtime_r(&nowSeconds, &local);
    g_utcOffsetSeconds = local.tm_gmtoff;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    g_randomState = (static_cast<std::uint64_t>(now.tv_nsec) << 20) ^
                    (static_cast<std::uint64_t>(::getpid()) << 40) ^ static_cast<std::uint64_t>(now.tv_sec) ^
                    0x9E3779B97F4A7C15ULL;

    // The first backtrace() loads the unwinder; do it now, not inside a handler.
    void* warmUp[2];
    ::backtrace(warmUp, 2);

    stack_t altStack{};
    altStack.ss_sp = g_altStack;
    altStack.ss_size = sizeof(g_altStack);
    altStack.ss_flags = 0;
    ::sigaltstack(&altStack, nullptr);

    std::set_new_handler(onNewFailure);
    std::set_terminate(onTerminate);

    struct sigaction action
    {
    };
    action.sa_sigaction = onSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigfillset(&action.sa_mask);
    for (int sig : kCaughtSignals) {
        ::sigaction(sig, &action, nullptr);
    }
}

}  // namespace norva::platform
