/*
 * Collects shared pointers under m_mutex and drops them in batches on one worker thread. release()
 * queues and wakes, run() swaps the queue out and clears it unlocked, and the destructor raises
 * the stop flag and joins.
 */
#include "datacenter/deferred_release.h"

#include <system_error>
#include <utility>

#include "common/log/norva_log.h"
#include "platform/thread_name.h"

namespace norva::pylon::datacenter {

CDeferredRelease::~CDeferredRelease()
{
    {
        // Without the lock the flag could change between run()'s check and its sleep, and the
        // wake-up would be lost.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStopping = true;
    }
    m_cvPending.notify_one();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void CDeferredRelease::release(std::shared_ptr<void> object)
{
    if (!object) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable()) {
            try {
                m_thread = std::thread([this] { run(); });
            } catch (const std::system_error& error) {
                NLOG_ERR << "no release thread, released in place: " << error.what();
                return;  // `object` goes with this frame, after the lock
            }
        }
        m_vecPending.push_back(std::move(object));
    }
    m_cvPending.notify_one();
}

void CDeferredRelease::run()
{
    platform::nameThisThread("dc release");
    std::vector<std::shared_ptr<void>> batch;
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true) {
        m_cvPending.wait(lock, [this] { return m_bStopping || !m_vecPending.empty(); });
        // Tested instead of m_bStopping, so a stop with objects still queued releases them before
        // the thread ends.
        if (m_vecPending.empty()) {
            return;
        }
        batch.swap(m_vecPending);
        lock.unlock();
        // An object's destructor may itself call release(), which takes m_mutex.
        batch.clear();  // the release itself, with no lock held
        lock.lock();
    }
}

}  // namespace norva::pylon::datacenter
