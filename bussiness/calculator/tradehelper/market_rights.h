#pragma once

#include <functional>
#include <memory>

namespace norva::common {
class InstrumentInfo;
}
namespace norva::quote {
class QuoteOrderBookData;
class QuoteSnapshot;
class QuoteTradeData;
}  // namespace norva::quote
namespace norva::pylon::datacenter {
class CUserData;
class IDataCenter;
}  // namespace norva::pylon::datacenter

// Questions about the logged-in user's quote rights. They reach the data center through the
// provider the business center registers when it starts; without one they answer false.
namespace norva::pylon::tradehelper {

using DataCenterProvider = std::function<std::shared_ptr<norva::pylon::datacenter::IDataCenter>()>;

// GUI thread, at start-up.
void setDataCenterProvider(DataCenterProvider provider);
// Any thread. The registered provider's data center; empty without one.
std::shared_ptr<norva::pylon::datacenter::IDataCenter> providedDataCenter();

// Any thread. A SEHK stock for which the user's right level (flag 0) is 1.
bool isHkStockLevelOneRight(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);

// Any thread. Whether a pushed message's quote type (delayed 0, real-time 1) is the one the user's
// rights give for its instrument: by level (level 1 or 2 counts as real time) or by the plain right.
bool isSubQuoteTypeMatched(const std::shared_ptr<norva::quote::QuoteOrderBookData>& message, bool byLevel);
bool isSubQuoteTypeMatched(const std::shared_ptr<norva::quote::QuoteSnapshot>& message, bool byLevel);
bool isSubQuoteTypeMatched(const std::shared_ptr<norva::quote::QuoteTradeData>& message, bool byLevel);
// Any thread. The same test of a message's quote type for a caller that holds the message's
// instrument and the user's store already (a list under a push flood).
bool isSubQuoteTypeMatched(int subQuoteType, const std::shared_ptr<norva::common::InstrumentInfo>& instrument,
                           datacenter::CUserData& user, bool byLevel);

}  // namespace norva::pylon::tradehelper
