#pragma once

#include <memory>

#include "datacenter/data_sub.h"

namespace norva::pylon::datacenter {

// The records that belong to no user and no trade account (error-code texts, QR-code state,
// version reply, news, new-stock summary). Any thread.
class CGlobalData : public CDataSub, public std::enable_shared_from_this<CGlobalData>
{
public:
    explicit CGlobalData(int capacity);
    ~CGlobalData() override;

private:
    int m_nCapacity;
};

}  // namespace norva::pylon::datacenter
