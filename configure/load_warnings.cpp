#include "configure/load_warnings.h"

#include <mutex>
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
    auto& logger = logutils::norva_logger::instance();
    if (logger.isLogged(logutils::LEVEL_WARN) && logger.submit(std::move(line))) {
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
    auto& logger = logutils::norva_logger::instance();
    if (!logger.isLogged(logutils::LEVEL_WARN)) {
        return;
    }
    for (auto& line : lines) {
        logger.submit(std::move(line));
    }
}

}  // namespace norva::pylon::cfg
