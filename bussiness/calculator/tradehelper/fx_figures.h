#pragma once

// The forex account's figures while its positions' rows have prices: the balance the server told,
// and over it the rows' own profit, whatever came last, the server's account reply or a price.
// The rows' profit is kept in the account's store, so that the calculator filing a later reply
// and the positions page filing a later price reckon the same figures.

#include <memory>
#include <string>

#include "client_msg_def.pb.h"

namespace norva::pylon::datacenter {
class CAccountData;
}  // namespace norva::pylon::datacenter

namespace norva::pylon::tradehelper {

// The rows' profit of the account, kept in its store for the replies after it; forget when the
// rows go or cannot price their positions.
void keepFxRowsProfit(datacenter::CAccountData& store, const std::string& account, double profit);
void forgetFxRowsProfit(datacenter::CAccountData& store, const std::string& account);
// The kept profit of the account's rows; false when none is kept.
bool fxRowsProfit(datacenter::CAccountData& store, const std::string& account, double& profit);

// Profit, equity (balance + profit), free margin and margin level (equity / margin in percent,
// the server's own level where nothing is held as margin) of an entry from the rows' profit.
void applyFxRowsProfit(datacenter::CAccountFxInfo& entry, double profit);

}  // namespace norva::pylon::tradehelper
