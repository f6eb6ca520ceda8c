#include "core/UiCore/utils/number_utils.h"

namespace norva::pylon::uicore {

double powerOfTen(unsigned int n)
{
    double result = 1.0;
    for (unsigned int i = 0; i < n; ++i) {
        result *= 10.0;
    }
    return result;
}

}  // namespace norva::pylon::uicore
