#pragma once

#include <memory>

namespace norva::pylon::datacenter {
class CUserData;
}

namespace norva::pylon::oms {

// The order-management trade client as the login facade uses it.
class IOmsTrdClient
{
public:
    virtual ~IOmsTrdClient();

    // Any thread. Keeps the logged-in user's data for account and token lookups.
    virtual void SetUserData(std::shared_ptr<datacenter::CUserData> userData) = 0;
};

}  // namespace norva::pylon::oms
