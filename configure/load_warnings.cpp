#include "configure/load_warnings.h"

#include <cstdio>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

namespace norva::pylon::cfg {

namespace {

std::mutex g_mutex;
std::vector<logutils::LogLine>& pending()
{
    static std::vector<logutils::LogLine> s_lines;
    return s_lines;
}
std::size_t g_nDropped = 0;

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
    if (pending().size() >= kMaxKeptLoadWarnings) {
        ++g_nDropped;
        return;
    }
    pending().push_back(std::move(line));
}

void flushLoadWarnings()
{
    std::vector<logutils::LogLine> lines;
    std::size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        lines.swap(pending());
        std::swap(dropped, g_nDropped);
    }
    for (auto& line : lines) {
        logutils::norva_logger::instance().submit(std::move(line));
    }
    if (dropped > 0) {
        logutils::LogLine line(logutils::LEVEL_WARN, __FILE__, __func__, static_cast<std::uint32_t>(__LINE__));
        line << dropped << " more configuration warnings before the log started were not kept";
        logutils::norva_logger::instance().submit(std::move(line));
    }
}

}  // namespace norva::pylon::cfg
