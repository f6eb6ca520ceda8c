/*
 * Log lines go from the calling threads to an asynchronous logger through one atomic pointer, so
 * submit takes no lifecycle lock. initialize and shutdown serialize on a mutex and publish or
 * withdraw that pointer; a stopped logger moves to a retired list.
 */
#include <mutex>
#include <vector>

#include "common/log/norva_async_logger.h"
#include "common/log/norva_log.h"
#include "common/log/record_pool.h"

namespace norva::logutils {

namespace {

// Stopped loggers stay allocated until exit: a thread may still be inside submit with the old
// pointer, and finds it not running.
std::vector<std::unique_ptr<NorvaAsyncLogger>>& retiredLoggers()
{
    static std::vector<std::unique_ptr<NorvaAsyncLogger>> s_retired;
    return s_retired;
}

std::mutex& lifecycleMutex()
{
    static std::mutex s_mutex;
    return s_mutex;
}

}  // namespace

norva_base_writer::~norva_base_writer() = default;

norva_logger::norva_logger()
{
    // Built before the facade, so they are destroyed after it.
    retiredLoggers();
    lifecycleMutex();
}

norva_logger::~norva_logger()
{
    shutdown();
    m_asyncLogger.reset();
}

bool norva_logger::submit(LogLine&& line)
{
    NorvaAsyncLogger* logger = m_pLogger.load(std::memory_order_acquire);
    if (logger == nullptr) {
        return false;
    }
    if (logger->isRunning()) {
        logger->enqueue(std::allocate_shared<LogLine>(RecordAllocator<LogLine>(), std::move(line)));
    }
    // True tells that a logger is published, not that the line was queued.
    return true;
}

void norva_logger::initialize(std::shared_ptr<norva_base_writer> writer, int level)
{
    std::lock_guard<std::mutex> lock(lifecycleMutex());
    // While a logger exists, a further call only changes the level and its writer goes unused.
    if (!m_asyncLogger) {
        m_asyncLogger = std::make_unique<NorvaAsyncLogger>(std::move(writer));
        m_pLogger.store(m_asyncLogger.get(), std::memory_order_release);
        if (!m_asyncLogger->isRunning()) {
            m_asyncLogger->start();
        }
    }
    m_nLevel.store(static_cast<std::int8_t>(level), std::memory_order_relaxed);
}

void norva_logger::shutdown()
{
    std::lock_guard<std::mutex> lock(lifecycleMutex());
    if (!m_asyncLogger) {
        return;
    }
    // Withdrawn before stop, so that new submit calls already see null while the logger winds
    // down.
    m_pLogger.store(nullptr, std::memory_order_release);
    m_asyncLogger->stop();
    retiredLoggers().push_back(std::move(m_asyncLogger));
}

}  // namespace norva::logutils
