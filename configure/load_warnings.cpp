#include "configure/load_warnings.h"

#include <cstdio>
#include <mutex>
#include <sstream>
#include <vector>

namespace norva::pylon::cfg {

namespace {

std::mutex g_mutex;
std::vector<logutils::LogLine>& pending()
{
    static std::vector<logutils::LogLine> s_lines;
    return s_lines;
}

}  // namespace

void LoadWarningSink::operator&(logutils::LogLine& line) const
{
    // A broken configuration may set the level below WARN, or keep the log from opening at all:
    // these lines always go to stderr and to the log, whatever the level.
    std::ostringstream text;
    line.format(text);
    text << '\n';
    std::fputs(text.str().c_str(), stderr);
    std::fflush(stderr);
    if (logutils::norva_logger::instance().submit(std::move(line))) {
        return;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    pending().push_back(std::move(line));
}

void flushLoadWarnings()
{
    std::vector<logutils::LogLine> lines;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        lines.swap(pending());
    }
    for (auto& line : lines) {
        logutils::norva_logger::instance().submit(std::move(line));
    }
}

}  // namespace norva::pylon::cfg
