/*
 * Pure calculations for version order and idle timing, which depend on their arguments alone and
 * keep no state.
 */
#include "ui/uiMain/main_window_guards.h"

#include <QStringList>

namespace norva::pylon::ui {

bool isServerVersionNewer(const QString& serverVersion, const QString& programVersion)
{
    // Empty parts stay: "2.7." has three parts, the last one 0.
    const QStringList server = serverVersion.split('.');
    const QStringList program = programVersion.split('.');
    // Also keeps program[i] in range; a fourth program part is ignored.
    if (server.size() != 3 || program.size() < server.size()) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        // As numbers 10 beats 9; unparsable text reads as 0.
        const qlonglong ours = program[i].toLongLong();
        const qlonglong theirs = server[i].toLongLong();
        if (ours != theirs) {
            return ours < theirs;
        }
    }
    return false;
}

IdleStep idleStep(std::int64_t periodMs, std::int64_t idleMs)
{
    // Period 600000, idle 240000: wait 360000; equality acts.
    if (idleMs < periodMs) {
        return {false, periodMs - idleMs};
    }
    return {true, periodMs};
}

}  // namespace norva::pylon::ui
