#pragma once

namespace norva::platform {

// Writes to a closed socket or pipe then fail with an error instead of ending the process.
// Call first thing in main, before any thread starts.
void ignoreBrokenPipe();

}  // namespace norva::platform
