#include "network/ev_loop/ev_loop.h"

#include <event2/dns.h>
#include <event2/event.h>
#include <event2/thread.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <future>
#include <memory>
#include <sstream>
#include <string>

#include "common/log/norva_log.h"
#include "platform/thread_name.h"

namespace norva::utility {

namespace {
std::once_flag g_envOnce;
CInitializeEnv* g_pEnv = nullptr;
}  // namespace

CInitializeEnv::CInitializeEnv()
{
    // libevent locks its structures: bases and bufferevents are touched from several threads.
    evthread_use_pthreads();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // POSIX sockets need no start-up.
    m_nResult = 0;
}

CInitializeEnv::~CInitializeEnv()
{
    m_nResult = -1;
}

CInitializeEnv& CInitializeEnv::instance()
{
    std::call_once(g_envOnce, [] {
        static CInitializeEnv s_env;
        g_pEnv = &s_env;
    });
    return *g_pEnv;
}

}  // namespace norva::utility

namespace norva::event_wrap {

namespace {

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::string addressText(const void* p)
{
    std::ostringstream os;
    os << p;
    return os.str();
}

void keepAliveCallback(evutil_socket_t, short, void*) {}

struct PostedCall
{
    std::function<void()> fn;
};

void postedCallback(evutil_socket_t, short, void* arg)
{
    std::unique_ptr<PostedCall> call(static_cast<PostedCall*>(arg));
    if (call->fn) {
        call->fn();
    }
}

}  // namespace

CEvLoop::~CEvLoop()
{
    NLOG_DEBUG << "destroyed";
    Release();
}

int CEvLoop::Initialize(unsigned count)
{
    if (m_bInitialized) {
        return 0;
    }
    utility::CInitializeEnv::instance();
    m_nCount = count;
    for (unsigned i = 0; i < count; ++i) {
        event_base* base = event_base_new();
        if (base == nullptr) {
            return -1;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bases.push_back(base);
        }
        NLOG_DEBUG << " construct " << addressText(base);
    }
    m_bInitialized = true;
    return 0;
}

int CEvLoop::Start()
{
    if (!m_bInitialized) {
        return -1;
    }
    std::vector<event_base*> bases;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        bases = m_bases;
    }
    for (size_t i = m_keepAlive.size(); i < bases.size(); ++i) {
        // Pending for ever without a time-out: it keeps the loop from ending while it has no
        // connection, and never wakes it.
        event* keepAlive = event_new(bases[i], -1, EV_PERSIST, keepAliveCallback, nullptr);
        if (keepAlive == nullptr || event_add(keepAlive, nullptr) != 0) {
            if (keepAlive != nullptr) {
                event_free(keepAlive);
            }
            return -1;
        }
        m_keepAlive.push_back(keepAlive);
        m_workThreads.emplace_back(&CEvLoop::WorkThreadFunc, this, bases[i], i);
        if (i == 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_loopThreadId = m_workThreads.back().get_id();
        }
        NLOG_DEBUG << " make thread " << i << " working at " << addressText(bases[i]);
    }
    m_bRunning = true;
    return 0;
}

void CEvLoop::WorkThreadFunc(event_base* base, size_t index)
{
    platform::nameThisThread((m_threadName + " " + std::to_string(index)).c_str());
    NLOG_DEBUG << " working at " << addressText(base);
    if (base == nullptr) {
        return;
    }
    try {
        if (event_base_loop(base, EVLOOP_NO_EXIT_ON_EMPTY) >= 0) {
            m_bRunning = false;
        }
    } catch (const std::exception& e) {
        NLOG_DEBUG << e.what();
    }
}

event_base* CEvLoop::GetWorkLoop()
{
    event_base* base = nullptr;
    size_t size = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        size = m_bases.size();
        if (size > 0) {
            base = m_bases[0];
        }
    }
    NLOG_DEBUG << " size " << size << " find_index " << 0 << " " << addressText(base);
    return base;
}

evdns_base* CEvLoop::GetEvdns()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pEvdns == nullptr && !m_bases.empty()) {
        m_pEvdns = evdns_base_new(m_bases[0], EVDNS_BASE_INITIALIZE_NAMESERVERS);
    }
    return m_pEvdns;
}

size_t CEvLoop::loopCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bases.size();
}

bool CEvLoop::IsInLoopThread() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loopThreadId == std::this_thread::get_id();
}

bool CEvLoop::RunInLoop(std::function<void()> fn, int delayMs)
{
    event_base* base = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_bases.empty()) {
            base = m_bases[0];
        }
    }
    if (base == nullptr || !m_bRunning) {
        return false;
    }
    auto* call = new PostedCall{std::move(fn)};
    const timeval delay{delayMs / 1000, (delayMs % 1000) * 1000};
    if (event_base_once(base, -1, EV_TIMEOUT, postedCallback, call, &delay) != 0) {
        delete call;
        return false;
    }
    return true;
}

void CEvLoop::RunInLoopSync(const std::function<void()>& fn)
{
    if (IsInLoopThread() || !m_bRunning) {
        fn();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    if (!RunInLoop([fn, done] {
            fn();
            done->set_value();
        })) {
        fn();
        return;
    }
    finished.wait();
}

void CEvLoop::Release()
{
    if (m_bReleased) {
        return;
    }
    m_bReleased = true;
    m_bInitialized = false;
    m_bRunning = false;
    const double begin = nowMs();
    auto stage = [begin](const char* text, double start) {
        NLOG_DEBUG << text << (nowMs() - start) << "msec.";
        NLOG_DEBUG << " cost time = " << (nowMs() - begin) << "msec.";
    };
    double start = nowMs();
    for (event* ev : m_keepAlive) {
        event_del(ev);
    }
    stage(" event_del:", start);
    start = nowMs();
    std::vector<event_base*> bases;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        bases = m_bases;
    }
    for (event_base* base : bases) {
        event_base_loopexit(base, nullptr);
    }
    stage(" event_base_loopbreak:", start);
    start = nowMs();
    for (std::thread& t : m_workThreads) {
        if (t.joinable()) {
            t.join();
        }
    }
    m_workThreads.clear();
    stage(" work_threads join:", start);
    start = nowMs();
    for (event* ev : m_keepAlive) {
        event_free(ev);
    }
    m_keepAlive.clear();
    stage(" event_free:", start);
    start = nowMs();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pEvdns != nullptr) {
        // The resolver's requests live on the first base, which goes now.
        evdns_base_free(m_pEvdns, 0);
        m_pEvdns = nullptr;
    }
    for (event_base* base : m_bases) {
        event_base_free(base);
    }
    m_bases.clear();
    m_loopThreadId = std::thread::id();
    stage(" event_base_free:", start);
}

}  // namespace norva::event_wrap
