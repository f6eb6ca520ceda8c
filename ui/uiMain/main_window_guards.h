#pragma once

#include <QString>

#include <cstdint>

namespace norva::pylon::ui {

// Whether the server's version is newer than the program's: only a server version of exactly three
// dot-separated parts against a program version of at least as many; parts compare as decimal
// numbers, an empty part as 0, the first part first ("2.7." is 2.7.0). Any thread.
bool isServerVersionNewer(const QString& serverVersion, const QString& programVersion);

// One look of an idle guard whose period is periodMs, idleMs after the user's last input: act when
// the whole period has passed (the timer then runs the whole period again), else wait for the rest.
struct IdleStep
{
    bool act = false;
    std::int64_t nextMs = 0;
};
IdleStep idleStep(std::int64_t periodMs, std::int64_t idleMs);

}  // namespace norva::pylon::ui
