#include "platform/thread_name.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string commOf(long tid)
{
    std::ifstream file("/proc/self/task/" + std::to_string(tid) + "/comm");
    std::string name;
    std::getline(file, name);
    return name;
}

// Threads parked until released, each reporting its kernel thread id.
class ParkedThreads
{
public:
    explicit ParkedThreads(int count)
    {
        for (int i = 0; i < count; ++i) {
            m_threads.emplace_back([this] {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_tids.push_back(static_cast<long>(::syscall(SYS_gettid)));
                m_changed.notify_all();
                m_changed.wait(lock, [this] { return m_release; });
            });
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return static_cast<int>(m_tids.size()) == count; });
    }
    ~ParkedThreads()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_release = true;
        }
        m_changed.notify_all();
        for (std::thread& thread : m_threads) {
            thread.join();
        }
    }
    const std::vector<long>& tids() const { return m_tids; }
    std::thread& thread(size_t i) { return m_threads[i]; }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<long> m_tids;
    std::vector<std::thread> m_threads;
    bool m_release = false;
};

}  // namespace

TEST(ThreadName, OnlyThreadsLeftWithTheProgramsNameAreNamedAndTheMainThreadKeepsIt)
{
    const std::string program = commOf(::getpid());
    ParkedThreads parked(3);
    // One of them named itself: it keeps its name.
    pthread_setname_np(parked.thread(0).native_handle(), "own name");

    // Threads other tests of this program left behind may be named too.
    EXPECT_GE(norva::platform::nameUnnamedThreads("a library's worker, cut"), 2);

    std::vector<std::string> names;
    for (long tid : parked.tids()) {
        names.push_back(commOf(tid));
    }
    EXPECT_EQ(std::count(names.begin(), names.end(), "own name"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "a library's wor"), 2);
    EXPECT_EQ(commOf(::getpid()), program);
    // Named once: a second pass finds nothing left.
    EXPECT_EQ(norva::platform::nameUnnamedThreads("again"), 0);
}
