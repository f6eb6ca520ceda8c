#include "platform/thread_name.h"

#include <pthread.h>

#include <cstring>

namespace norva::platform {

void nameThisThread(const char* name)
{
    // Longer names are refused whole (ERANGE): cut them to what the kernel keeps.
    char cut[16] = {};
    std::strncpy(cut, name, sizeof(cut) - 1);
    pthread_setname_np(pthread_self(), cut);
}

}  // namespace norva::platform
