#include "network/engine/net_engine.h"

namespace norva::pylon::utils {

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
        m_pEvLoop->Initialize(static_cast<unsigned>(eventPollWorks <= 0 ? 1 : eventPollWorks));
        m_pEvLoop->Start();
    }
    if (m_pThreadPool == nullptr) {
        m_pThreadPool = new utility::CThreadPool(threadPoolWorks == 0 ? 1 : threadPoolWorks);
        m_pThreadPool->Start();
    }
}

}  // namespace norva::pylon::utils
