#pragma once

#include <functional>

namespace norva::pylon::utils {

// Runs the task; an exception that leaves it is logged at ERR instead of ending the worker that
// runs it (and with it the process). Any thread.
void runGuarded(const std::function<void()>& task);

}  // namespace norva::pylon::utils
