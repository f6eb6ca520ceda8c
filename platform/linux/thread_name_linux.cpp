#include "platform/thread_name.h"

#include <dirent.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace norva::platform {

void nameThisThread(const char* name)
{
    // Longer names are refused whole (ERANGE): cut them to what the kernel keeps.
    char cut[16] = {};
    std::strncpy(cut, name, sizeof(cut) - 1);
    pthread_setname_np(pthread_self(), cut);
}

namespace {

std::string readComm(const std::string& path)
{
    char buffer[32] = {};
    FILE* file = std::fopen(path.c_str(), "re");
    if (file == nullptr) {
        return {};
    }
    const size_t read = std::fread(buffer, 1, sizeof(buffer) - 1, file);
    std::fclose(file);
    std::string name(buffer, read);
    while (!name.empty() && name.back() == '\n') {
        name.pop_back();
    }
    return name;
}

}  // namespace

int nameUnnamedThreads(const char* name)
{
    const std::string self = std::to_string(::getpid());
    // A thread that names none keeps the name the process started with.
    const std::string program = readComm("/proc/self/comm");
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr || program.empty()) {
        if (tasks != nullptr) {
            ::closedir(tasks);
        }
        return 0;
    }
    char cut[16] = {};
    std::strncpy(cut, name, sizeof(cut) - 1);
    int named = 0;
    while (const dirent* entry = ::readdir(tasks)) {
        const std::string tid = entry->d_name;
        if (tid.empty() || tid[0] == '.' || tid == self) {
            continue;
        }
        const std::string comm = "/proc/self/task/" + tid + "/comm";
        if (readComm(comm) != program) {
            continue;
        }
        // A thread ending meanwhile takes its file with it: nothing to name.
        if (FILE* file = std::fopen(comm.c_str(), "we")) {
            named += std::fputs(cut, file) >= 0 && std::fclose(file) == 0 ? 1 : 0;
        }
    }
    ::closedir(tasks);
    return named;
}

}  // namespace norva::platform
