#pragma once

#include <QString>

#include <cstdint>

namespace norva::trade_gateway {
class InsertOrderReq;
}

// The figures of the confirmation, worked out in whole units so that what is shown is what the
// request sends, to the cent.
namespace norva::pylon::ui {

// The estimated fee: 2 decimals with thousands separators.
QString confirmFeeText(double charge);
// Price x quantity plus the fee for a buy, minus it for a sell: 2 decimals with thousands
// separators, the price taken from the request's scaled integer.
QString confirmAmountText(const trade_gateway::InsertOrderReq& request, double charge);
// The decimals of an instrument's lot step (volume_step in 1/10000 lot); 1 when no step is known.
int mt5LotDecimals(std::uint64_t volumeStep);
// A volume in 1/10000 lot as lots with the step's decimals (500 with step 500 is "0.05").
QString mt5LotsText(std::uint64_t volume, std::uint64_t volumeStep);

}  // namespace norva::pylon::ui
