// Waits WAIT_MS on a condition variable of the monotonic clock that nobody signals, again after
// every early return, and prints how many times the wait returned and the true milliseconds it took
// (the raw monotonic clock, which no preload moves).
#include <pthread.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

long long nowNs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

}  // namespace

int main(int argc, char** argv)
{
    const long long waitMs = argc > 1 ? std::atoll(argv[1]) : 1000;
    pthread_condattr_t attr;
    pthread_condattr_init(&attr);
    pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
    pthread_cond_t cond;
    pthread_cond_init(&cond, &attr);
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;

    const long long startRaw = nowNs(CLOCK_MONOTONIC_RAW);
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += waitMs / 1000;
    deadline.tv_nsec += (waitMs % 1000) * 1000000;
    if (deadline.tv_nsec >= 1000000000) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000;
    }
    // Bounded: a clock that returns every wait at once is told, not waited out.
    long long returns = 0;
    pthread_mutex_lock(&mutex);
    while (returns < 10000000) {
        ++returns;
        if (pthread_cond_timedwait(&cond, &mutex, &deadline) == ETIMEDOUT
            && nowNs(CLOCK_MONOTONIC_RAW) - startRaw >= waitMs * 1000000) {
            break;
        }
    }
    pthread_mutex_unlock(&mutex);
    std::printf("%lld %lld\n", returns, (nowNs(CLOCK_MONOTONIC_RAW) - startRaw) / 1000000);
    return 0;
}
