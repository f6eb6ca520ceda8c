#pragma once

// WARN records of the configuration files, written to stderr at once and to the log whatever its
// level. The files are read before the log starts, so records made while no logger runs are kept
// and handed over by flushLoadWarnings once it does.
//
//     CFG_LOAD_WARN << "file " << path << " is malformed";

#include <cstddef>

#include "common/log/norva_log.h"

namespace norva::pylon::cfg {

struct LoadWarningSink
{
    // Any thread.
    void operator&(logutils::LogLine& line) const;
    void operator&(logutils::LogLine&& line) const { *this& line; }
};

// Records kept while no logger runs; later ones reach stderr only and are counted, so that a
// damaged file read again and again can't grow the list without bound.
inline constexpr std::size_t kMaxKeptLoadWarnings = 1000;

// Submits the kept records, whatever the level, and a line with the number of those not kept.
// Start-up thread, after the log has started.
void flushLoadWarnings();

}  // namespace norva::pylon::cfg

#define CFG_LOAD_WARN                                                                 \
    ::norva::pylon::cfg::LoadWarningSink() &                                          \
        ::norva::logutils::LogLine(::norva::logutils::LEVEL_WARN, __FILE__, __func__, \
                                   static_cast<std::uint32_t>(__LINE__))
