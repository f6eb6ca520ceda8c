#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "application/single_instance_app.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"

namespace {

using namespace std::chrono_literals;

class CLineWriter : public norva::logutils::norva_base_writer
{
public:
    int open() override { return 0; }
    void close() override {}
    void write(const std::shared_ptr<norva::logutils::LogLine>& line) override
    {
        std::ostringstream text;
        line->format(text);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(text.str());
        m_condition.notify_all();
    }
    // Waits for a line that contains the text.
    bool waitForLine(const std::string& text, std::chrono::milliseconds limit = 10s)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_condition.wait_for(lock, limit, [&] { return countLocked(text) > 0; });
    }
    int count(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return countLocked(text);
    }

private:
    int countLocked(const std::string& text) const
    {
        int n = 0;
        for (const std::string& line : m_lines) {
            n += line.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::vector<std::string> m_lines;
};

// The event clock of the slow-event log, moved on by the receivers instead of sleeping.
double g_fakeNowMs = 1000000;
double fakeClock()
{
    return g_fakeNowMs;
}

// Takes as long as the event's type says, on the fake clock.
class CTimedReceiver : public QObject
{
public:
    using QObject::QObject;
    bool event(QEvent* event) override
    {
        if (event->type() >= QEvent::User) {
            g_fakeNowMs += event->type() - QEvent::User;
            return true;
        }
        return QObject::event(event);
    }
};

QEvent::Type eventTaking(int ms)
{
    return static_cast<QEvent::Type>(QEvent::User + ms);
}

TEST(SingleInstanceAppTest, EventsSlowerThan300MsAreLoggedWithTheReceiversChain)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));  // a guard of its own
    auto writer = std::make_shared<CLineWriter>();
    norva::logutils::norva_logger::instance().initialize(writer, norva::logutils::LEVEL_INFO);
    {
        static int argc = 1;
        static char arg0[] = "application_test";
        static char* argv[] = {arg0, nullptr};
        CSingleInstanceApp app(argc, argv, "norva_pylon_notify_test");
        EXPECT_FALSE(app.isRunning());
        norva::pylon::net::CSlowLog::setClock(&fakeClock);

        QObject panel;
        panel.setObjectName("quotePanel");
        QObject view(&panel);
        CTimedReceiver table(&view);
        table.setObjectName("table");

        QEvent atLimit(eventTaking(300));
        QCoreApplication::sendEvent(&table, &atLimit);
        QEvent overLimit(eventTaking(301));
        QCoreApplication::sendEvent(&table, &overLimit);

        const std::string overType = std::to_string(int(eventTaking(301)));
        EXPECT_TRUE(writer->waitForLine(" Event:" + overType + " Obj:[table]->[]->[quotePanel]->"));
        // Records arrive in order: one for the event at the limit would have come first.
        EXPECT_EQ(writer->count(" Event:" + std::to_string(int(eventTaking(300)))), 0);
        norva::pylon::net::CSlowLog::setClock(nullptr);
    }
    norva::logutils::norva_logger::instance().shutdown();
    if (savedRuntime.isEmpty()) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else {
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }
}

}  // namespace
