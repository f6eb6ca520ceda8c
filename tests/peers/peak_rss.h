#pragma once

// The peak resident memory of this process, reset at construction: what a hostile peer made the
// client hold at its worst, not what it left behind.

#include <fstream>
#include <string>

namespace norva::test {

class CPeakRss
{
public:
    CPeakRss()
    {
        std::ofstream("/proc/self/clear_refs") << "5";  // resets VmHWM to the current RSS
        m_nStartKb = readKb("VmRSS:");
    }
    // Growth of the peak since construction, in bytes.
    long long growthBytes() const { return (readKb("VmHWM:") - m_nStartKb) * 1024; }

private:
    static long long readKb(const std::string& field)
    {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind(field, 0) == 0) {
                return std::stoll(line.substr(field.size()));
            }
        }
        return 0;
    }

    long long m_nStartKb = 0;
};

// ASan keeps freed blocks in a quarantine of 256 MiB, so churn would read as growth; a small one
// keeps the peak about what is alive. Include once per test executable.
#define NORVA_SMALL_ASAN_QUARANTINE \
    extern "C" const char* __asan_default_options() { return "quarantine_size_mb=4"; }

}  // namespace norva::test
