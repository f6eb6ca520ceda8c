#pragma once

// A 100 ms timer on the thread that makes it: the largest gap between two of its ticks says how
// long that thread's event loop stood still (a blocked GUI thread shows as a gap of seconds).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace bussiness_test {

class CGuiWatchdog
{
public:
    static constexpr int kTickMs = 100;
    // The largest gap a free thread shows on a loaded machine stays below this; a request that
    // held the thread would show its whole wait (the tests' deadlines are 1 s and more).
    static constexpr int kFreeGapMs = 500;

    CGuiWatchdog()
    {
        m_timer.setInterval(kTickMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_nLargestGapMs = std::max(m_nLargestGapMs, now - m_nLastMs);
            m_nLastMs = now;
            ++m_nTicks;
        });
        m_clock.start();
        m_timer.start();
    }

    // Runs the thread's events for the time given, or until done holds.
    void run(std::chrono::milliseconds length, const std::function<bool()>& done = {})
    {
        QElapsedTimer span;
        span.start();
        while (span.elapsed() < length.count() && !(done && done())) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    qint64 largestGapMs() const { return m_nLargestGapMs; }
    int ticks() const { return m_nTicks; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_nLastMs = 0;
    qint64 m_nLargestGapMs = 0;
    int m_nTicks = 0;
};

}  // namespace bussiness_test
