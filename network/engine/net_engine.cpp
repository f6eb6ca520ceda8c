#include "network/engine/net_engine.h"

#include <thread>

#include "common/log/norva_log.h"

namespace norva::pylon::utils {

unsigned eventLoopCount(int eventPollWorks)
{
    const unsigned hardware = std::thread::hardware_concurrency();
    const int most = static_cast<int>(2 * (hardware == 0 ? 1 : hardware));
    if (eventPollWorks > most || eventPollWorks < 0) {
        const int used = eventPollWorks < 0 ? 1 : most;
        NLOG_WARN << "event_poll_works " << eventPollWorks << " is outside 1.." << most << "; " << used
                  << " event loops started";
        return static_cast<unsigned>(used);
    }
    return static_cast<unsigned>(eventPollWorks == 0 ? 1 : eventPollWorks);
}

CNetEngine::~CNetEngine()
{
    if (m_pEvLoop) {
        m_pEvLoop->Release();
        m_pEvLoop.reset();
    }
}

void CNetEngine::Start(int eventPollWorks, int threadPoolWorks)
{
    if (!m_pEvLoop) {
        m_pEvLoop = std::make_unique<event_wrap::CEvLoop>();
        m_pEvLoop->Initialize(eventLoopCount(eventPollWorks));
        m_pEvLoop->Start();
    }
    if (m_pThreadPool == nullptr) {
        m_pThreadPool = new utility::CThreadPool(threadPoolWorks == 0 ? 1 : threadPoolWorks);
        m_pThreadPool->Start();
    }
}

}  // namespace norva::pylon::utils
