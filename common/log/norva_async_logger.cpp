#include "common/log/norva_async_logger.h"

#include <future>

#include "platform/thread_name.h"

namespace norva::logutils {

NorvaAsyncLogger::NorvaAsyncLogger(std::shared_ptr<norva_base_writer> writer) : m_writer(std::move(writer)) {}

NorvaAsyncLogger::~NorvaAsyncLogger()
{
    stop();
}

void NorvaAsyncLogger::start()
{
    if (m_bRunning.load() || m_thread.joinable()) {
        return;
    }
    std::promise<void> started;
    std::future<void> startedFuture = started.get_future();
    m_thread = std::thread([this, &started] {
        platform::nameThisThread("log writer");
        started.set_value();
        run();
    });
    startedFuture.wait();
    if (m_writer) {
        m_writer->open();
    }
    m_bRunning.store(true, std::memory_order_release);
}

void NorvaAsyncLogger::stop()
{
    if (!m_thread.joinable()) {
        return;
    }
    m_bRunning.store(false, std::memory_order_release);
    m_bStop.store(true, std::memory_order_seq_cst);
    // The semaphore keeps this release when the writer is not waiting yet.
    m_semaphore.release();
    m_thread.join();
    if (m_writer) {
        m_writer->close();
    }
}

void NorvaAsyncLogger::enqueue(std::shared_ptr<LogLine>&& line)
{
    if (!m_bRunning.load(std::memory_order_acquire)) {
        return;
    }
    // The queue keeps order per producer only. A token per record could land one thread's records
    // on different producers, and the writer then wrote its lines out of order; the queue's own
    // producer of the calling thread keeps them in order.
    if (m_queue.enqueue(std::move(line))) {
        // Pairs with the writer's increment of m_nWaiters before its last look at the queue: either
        // the writer sees this record or this thread sees the waiter.
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if (m_nWaiters.load(std::memory_order_relaxed) > 0) {
            m_semaphore.release();
        }
    }
}

bool NorvaAsyncLogger::waitForRecord(moodycamel::ConsumerToken& token, std::shared_ptr<LogLine>& line)
{
    // No spin before sleeping: at rest every burst of a few lines would end in a run of yields
    // that costs more than writing the lines. Under a steady stream the queue is rarely empty.
    while (!m_bStop.load(std::memory_order_acquire)) {
        m_nWaiters.fetch_add(1, std::memory_order_seq_cst);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        bool taken = m_queue.try_dequeue(token, line);
        if (!taken && !m_bStop.load(std::memory_order_acquire)) {
            m_semaphore.acquire();
            taken = m_queue.try_dequeue(token, line);
        }
        m_nWaiters.fetch_sub(1, std::memory_order_relaxed);
        if (taken) {
            return true;
        }
    }
    return false;
}

void NorvaAsyncLogger::run()
{
    moodycamel::ConsumerToken token(m_queue);
    std::shared_ptr<LogLine> line;
    for (;;) {
        if (!m_queue.try_dequeue(token, line) && !waitForRecord(token, line)) {
            break;
        }
        if (m_writer) {
            m_writer->write(line);
        }
        line.reset();
    }
    // Stopping at a normal exit: what was queued before the stop is still written.
    while (m_queue.try_dequeue(token, line)) {
        if (m_writer) {
            m_writer->write(line);
        }
        line.reset();
    }
}

}  // namespace norva::logutils
