#pragma once

#include <mutex>

namespace norva::utility {

// One process-wide instance of T, created on the first getInstance under a one-time
// initialisation and never destroyed. When T's constructor throws, the exception reaches the
// caller and the next call tries again. Any thread.
template <class T>
class CSingleTonTemplate
{
public:
    static T* getInstance()
    {
        std::call_once(s_once, [] { s_pInstance = new T(); });
        return s_pInstance;
    }

protected:
    CSingleTonTemplate() = default;
    ~CSingleTonTemplate() = default;

private:
    static inline std::once_flag s_once;
    static inline T* s_pInstance = nullptr;
};

}  // namespace norva::utility
