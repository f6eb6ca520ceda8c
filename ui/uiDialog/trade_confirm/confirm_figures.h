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
// The same for a market order, which carries no price: at the market's price now, "--" without one.
QString confirmMarketAmountText(const trade_gateway::InsertOrderReq& request, double charge, double marketPrice);
// A volume in 1/10000 lot as lots, the one form every MT5 page, card and dialog shows: two
// decimals, more only for a volume finer than a hundredth (10000 is "1.00", 123 "0.0123").
QString mt5LotsText(std::uint64_t volume);

}  // namespace norva::pylon::ui
