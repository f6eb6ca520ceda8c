#pragma once

#include <concurrentqueue/concurrentqueue.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>

#include "common/log/binary_semaphore.h"
#include "common/log/norva_log.h"

namespace norva::logutils {

struct log_content_size : public moodycamel::ConcurrentQueueDefaultTraits
{
    static const std::size_t BLOCK_SIZE = 64;
};

// The queue between the logging threads and the one writer thread that feeds the sink.
class NorvaAsyncLogger
{
public:
    explicit NorvaAsyncLogger(std::shared_ptr<norva_base_writer> writer);
    // Stops: writes what is queued, then closes the sink.
    ~NorvaAsyncLogger();

    NorvaAsyncLogger(const NorvaAsyncLogger&) = delete;
    NorvaAsyncLogger& operator=(const NorvaAsyncLogger&) = delete;

    // Start-up thread. Starts the writer thread, opens the sink, then accepts records.
    void start();
    // Start-up thread. Stops accepting records, writes what is queued, closes the sink.
    void stop();

    // Any thread.
    bool isRunning() const { return m_bRunning.load(std::memory_order_acquire); }

    // Any thread. Queues the record; drops it while not running.
    void enqueue(std::shared_ptr<LogLine>&& line);

private:
    void run();
    bool waitForRecord(moodycamel::ConsumerToken& token, std::shared_ptr<LogLine>& line);

    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bStop{false};
    moodycamel::ConcurrentQueue<std::shared_ptr<LogLine>, log_content_size> m_queue;
    std::thread m_thread;
    CBinarySemaphore m_semaphore;
    // Writer threads about to wait or waiting on the semaphore.
    std::atomic<int> m_nWaiters{0};
    std::shared_ptr<norva_base_writer> m_writer;
};

}  // namespace norva::logutils
