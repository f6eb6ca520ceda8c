#pragma once

namespace norva::pylon::utils {

// One process-wide instance of T, created with new on first use and kept until the end of the
// process. There is no locking: the first call for each type must happen on the GUI thread during
// start-up; later calls may come from any thread.
template <class T>
class CSingletonT
{
public:
    static T* getInstance()
    {
        if (s_pInstance == nullptr) {
            s_pInstance = new T();
        }
        return s_pInstance;
    }

    CSingletonT() = delete;

private:
    static inline T* s_pInstance = nullptr;
};

}  // namespace norva::pylon::utils
