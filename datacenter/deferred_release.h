#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace norva::pylon::datacenter {

// Lets go of what it is handed on a thread of its own, so that a large release (the tables a load
// replaced) is not paid for by the caller. The thread starts with the first hand-over; the
// destructor waits until everything handed over is released. Any thread.
class CDeferredRelease
{
public:
    CDeferredRelease() = default;
    ~CDeferredRelease();
    CDeferredRelease(const CDeferredRelease&) = delete;
    CDeferredRelease& operator=(const CDeferredRelease&) = delete;

    // Takes the caller's reference; released at once on the caller's thread if no thread starts.
    void release(std::shared_ptr<void> object);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_cvPending;
    std::vector<std::shared_ptr<void>> m_vecPending;
    bool m_bStopping = false;
    std::thread m_thread;
};

}  // namespace norva::pylon::datacenter
