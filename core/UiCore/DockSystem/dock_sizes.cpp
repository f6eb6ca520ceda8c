#include "core/UiCore/DockSystem/dock_sizes.h"

#include <cmath>

namespace norva::pylon::uicore {

void distributeDockSizes(QVector<double>& sizes, double available)
{
    double weights = 0.0;
    for (double size : sizes) {
        if (size <= 0.0) {
            available -= -size;
        } else {
            weights += size;
        }
    }
    for (double& size : sizes) {
        if (size <= 0.0) {
            size = -size;
            continue;
        }
        const double weight = size;
        size = available * weight / weights;
        available -= size;
        weights -= weight;
    }
}

QVector<DockExtent> dockExtents(const QVector<double>& sizes, int spacing)
{
    QVector<DockExtent> extents;
    extents.reserve(sizes.size());
    double sum = 0.0;
    int previous = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        sum += sizes[i];
        const int rounded = static_cast<int>(std::floor(sum + 0.5));
        extents.append({previous + i * spacing, rounded - previous});
        previous = rounded;
    }
    return extents;
}

}  // namespace norva::pylon::uicore
