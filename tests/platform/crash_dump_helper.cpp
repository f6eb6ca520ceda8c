// A small program that installs the crash handlers and then fails the way its second argument says.
// Usage: crash_dump_helper <dump root> <wait|segv|abort|terminate|newfail|return>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/crash_dump.h"

namespace {

void fail(const char* mode)
{
    if (std::strcmp(mode, "wait") == 0) {
        static const char kReady[] = "ready\n";
        (void)::write(STDOUT_FILENO, kReady, sizeof(kReady) - 1);
        for (;;) {
            ::pause();
        }
    }
    if (std::strcmp(mode, "segv") == 0) {
        volatile std::uintptr_t address = 16;
        *reinterpret_cast<volatile int*>(address) = 1;
    }
    if (std::strcmp(mode, "abort") == 0) {
        std::abort();
    }
    if (std::strcmp(mode, "terminate") == 0) {
        throw std::runtime_error("boom");
    }
    if (std::strcmp(mode, "newfail") == 0) {
        std::new_handler handler = std::get_new_handler();
        if (handler != nullptr) {
            handler();
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        return 2;
    }
    norva::platform::installCrashHandlers(argv[1]);
    fail(argv[2]);
    return 0;
}
