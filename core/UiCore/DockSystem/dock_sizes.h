#pragma once

#include <QVector>

namespace norva::pylon::uicore {

// The size arithmetic of a dock container along its axis, in pixels.

// Entries of 0 or less are fixed sizes of minus the entry and are taken first; the positive
// entries share what is left in proportion, the last one taking exactly the rest.
void distributeDockSizes(QVector<double>& sizes, double available);

struct DockExtent
{
    int position;
    int extent;
};

// Child i spans the rounded running sums R(i - 1) to R(i) (halves up) and sits after i gaps.
QVector<DockExtent> dockExtents(const QVector<double>& sizes, int spacing);

}  // namespace norva::pylon::uicore
