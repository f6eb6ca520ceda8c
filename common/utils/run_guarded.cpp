/*
 * Calls a task behind a catch-all; an empty std::function is logged too, because calling it throws
 * std::bad_function_call.
 */
#include "common/utils/run_guarded.h"

#include <exception>

#include "common/log/norva_log.h"

namespace norva::pylon::utils {

void runGuarded(const std::function<void()>& task)
{
    try {
        task();
    } catch (const std::exception& e) {
        NLOG_ERR << "task failed: " << e.what();
    } catch (...) {
        NLOG_ERR << "task failed: unknown exception";
    }
}

}  // namespace norva::pylon::utils
