#pragma once

// The pool of libevent bases that every long-lived network object runs on. Each base is
// dispatched by a thread of its own and kept alive by a 200 ms no-op timer. Every connection,
// timer and the resolver live on the first base, so their callbacks share one thread.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct event;
struct event_base;
struct evdns_base;

namespace norva::utility {

// Starts the platform's socket library once per process (nothing to start on Linux).
class CInitializeEnv
{
public:
    // Any thread. Created once under a once-flag.
    static CInitializeEnv& instance();
    // Result of the socket-library start-up; -1 until it ran.
    int result() const { return m_nResult.load(); }
    ~CInitializeEnv();

private:
    CInitializeEnv();
    std::atomic<int> m_nResult{-1};
};

}  // namespace norva::utility

namespace norva::event_wrap {

class CEvLoop
{
public:
    CEvLoop() = default;
    // Its threads are named NAME and their index, for top -H.
    explicit CEvLoop(std::string threadName) : m_threadName(std::move(threadName)) {}
    ~CEvLoop();
    CEvLoop(const CEvLoop&) = delete;
    CEvLoop& operator=(const CEvLoop&) = delete;

    // Owner thread. 0 on success or when already initialised; -1 when a base cannot be made.
    int Initialize(unsigned count);
    // Owner thread. -1 when not initialised or a keep-alive timer fails, else 0.
    int Start();
    // Any thread. The first base; null before Initialize or after Release.
    event_base* GetWorkLoop();
    // Any thread. The resolver on the first base, made on first use; null when that fails.
    evdns_base* GetEvdns();
    // Owner thread. Stops the threads and frees everything; a second call does nothing.
    void Release();

    bool isRunning() const { return m_bRunning.load(); }
    size_t loopCount() const;

    // Any thread. Whether the caller runs on the first base's thread.
    bool IsInLoopThread() const;
    // Any thread. Runs fn on the first base's thread at its next turn (or after delayMs); false
    // when the pool does not run (fn is then dropped).
    bool RunInLoop(std::function<void()> fn, int delayMs = 0);
    // Any thread. Runs fn on the first base's thread and waits for it; inline when the caller is
    // that thread or the pool does not run. Must not be called while the loop thread waits for
    // the caller.
    void RunInLoopSync(const std::function<void()>& fn);

private:
    void WorkThreadFunc(event_base* base, size_t index);

    bool m_bInitialized = false;
    bool m_bReleased = false;
    std::atomic<bool> m_bRunning{false};
    unsigned m_nCount = 1;
    mutable std::mutex m_mutex;  // guards m_bases, m_loopThreadId and m_pEvdns
    std::vector<event_base*> m_bases;
    std::vector<event*> m_keepAlive;
    std::vector<std::thread> m_workThreads;
    std::string m_threadName = "ev loop";
    std::thread::id m_loopThreadId;
    evdns_base* m_pEvdns = nullptr;
};

}  // namespace norva::event_wrap
