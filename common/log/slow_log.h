#pragma once

#include <QString>

namespace norva::pylon::net {

// Times the scope it lives in and logs one INFO line when the scope took longer than its limit.
class CSlowLog
{
public:
    using ClockFn = double (*)();

    // maxTimeMs: the limit in ms; event: the Qt event type, or -50 for a slot or task; obj: what is
    // timed (an object chain or a function name).
    CSlowLog(double maxTimeMs, int event, const QString& obj);
    ~CSlowLog();

    CSlowLog(const CSlowLog&) = delete;
    CSlowLog& operator=(const CSlowLog&) = delete;

    // Over the limit already: what is timed may be named only now, when the log line is wanted.
    bool overdue() const { return m_maxTimeMs < nowMs() - m_initTimeMs; }
    void setObject(const QString& obj) { m_obj = obj; }

    // The millisecond clock; tests replace it. Not thread-safe: set it before any CSlowLog exists.
    static void setClock(ClockFn clock);
    static double nowMs();

private:
    QString m_obj;
    int m_event;
    double m_initTimeMs;
    double m_maxTimeMs;
};

}  // namespace norva::pylon::net
