/*
 * Builds the global store, keeping the capacity exactly as passed in.
 */
#include "datacenter/global_data.h"

namespace norva::pylon::datacenter {

CGlobalData::CGlobalData(int capacity) : m_nCapacity(capacity) {}

CGlobalData::~CGlobalData() = default;

}  // namespace norva::pylon::datacenter
