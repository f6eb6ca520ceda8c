/*
 * The constructor stores a start time and the destructor compares the elapsed time with the limit,
 * logging one line if it is exceeded. Both read a replaceable clock function, by default the
 * system clock in milliseconds.
 */
#include "common/log/slow_log.h"

#include <chrono>

#include "common/log/norva_log.h"

namespace norva::pylon::net {

namespace {

double systemClockMs()
{
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

CSlowLog::ClockFn g_clock = &systemClockMs;

}  // namespace

CSlowLog::CSlowLog(double maxTimeMs, int event, const QString& obj)
    : m_obj(obj), m_event(event), m_initTimeMs(nowMs()), m_maxTimeMs(maxTimeMs)
{
}

CSlowLog::~CSlowLog()
{
    const double elapsed = nowMs() - m_initTimeMs;
    // Strictly greater: with a limit of 100, 100 ms stays silent and 101 is logged.
    if (m_maxTimeMs < elapsed) {
        NLOG_FUNC(::norva::logutils::LEVEL_INFO, "~CSlowLog")
            << " Event:" << m_event << " Obj:" << m_obj << " InitTimeMs:" << m_initTimeMs
            << " MaxTimeMs:" << m_maxTimeMs << " space:" << elapsed;
    }
}

void CSlowLog::setClock(ClockFn clock)
{
    g_clock = clock ? clock : &systemClockMs;
}

double CSlowLog::nowMs()
{
    return g_clock();
}

}  // namespace norva::pylon::net
