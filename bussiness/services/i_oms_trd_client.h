#pragma once

#include <functional>
#include <memory>

namespace norva::pylon::datacenter {
class CAccountData;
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

    // The account store a trade login or logout hands to the subscription quote client; the
    // business center sets it. Any thread.
    using QuoteAccountSink = std::function<void(std::shared_ptr<datacenter::CAccountData>)>;
    virtual void SetQuoteAccountSink(QuoteAccountSink) {}
};

}  // namespace norva::pylon::oms
