#pragma once

namespace norva::pylon::utils {

// The program's one version (the build's project version, "2.7.14"): the application version,
// the version the middle office is told and the one its upgrade answer is compared with. Any
// thread.
const char* programVersion();

}  // namespace norva::pylon::utils
