#pragma once

#include <memory>

namespace norva::common {
class InstrumentInfo;
}

// Price steps of Hong Kong stocks by price band and spread table ("01", "03", "05" of the stock
// part). Any thread.
namespace norva::pylon::tradehelper {

// 0.001 for a missing instrument or one not of SEHK.
double getHkTickSize(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, double price);
bool isOutOfHkSpreadRange(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, double price);
// The amount one step moves the price.
double getHkPriceStep(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, double price,
                      bool down);
// The price 24 steps away, clamped to the table's ends.
double getHkPriceLimit24(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, double price,
                         bool down);

}  // namespace norva::pylon::tradehelper
