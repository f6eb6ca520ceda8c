#pragma once

#include <QString>

#include <memory>

namespace norva::common {
class InstrumentInfo;
}
namespace norva::trade_gateway {
class InsertOrderReq;
}

namespace norva::pylon::ui {

// What the current account store says the account can spend; unknown skips the buying-power test.
struct CConfirmBuyingPower
{
    bool known = false;
    double availPp = 0.0;
    // A stored rate of 0 or less counts as missing (1).
    double rate = 1.0;
};

// The one warning the confirmation shows for a futures or stock request, empty when none: tick and
// lot grids, the 24-step band and buying power for stocks; stop triggers and the 3 % deviation
// from the reference price for futures. A cancellation (action 18) never warns.
QString confirmationWarning(const trade_gateway::InsertOrderReq* request,
                            const std::shared_ptr<common::InstrumentInfo>& instrument, int action,
                            double referencePrice, const CConfirmBuyingPower& power);

}  // namespace norva::pylon::ui
