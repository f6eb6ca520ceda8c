/*
 * Returns the version text set at build time by NORVA_PROGRAM_VERSION.
 */
#include "common/utils/program_version.h"

namespace norva::pylon::utils {

const char* programVersion()
{
    return NORVA_PROGRAM_VERSION;
}

}  // namespace norva::pylon::utils
