/*
 * Checks pushed quote messages against the user's market rights. The three message overloads all
 * run through matches, which follows provider, data center, instrument and user store, then leaves
 * the verdict to the overload that takes an instrument and a user. The registered provider is the
 * only state kept here, and both its reading and its replacement happen under g_mutex.
 */
#include "bussiness/calculator/tradehelper/market_rights.h"

#include <mutex>

#include "common_msg_def.pb.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::tradehelper {

namespace {

std::mutex g_mutex;

// Returns a reference to the shared provider, so a caller must hold g_mutex for as long as it uses
// that reference.
DataCenterProvider& provider()
{
    static DataCenterProvider s_provider;
    return s_provider;
}

std::shared_ptr<datacenter::IDataCenter> dataCenter()
{
    DataCenterProvider current;
    {
        // Only the copy is made under the lock. The provider runs after the release, so one that
        // calls back into this code cannot deadlock on the non-recursive mutex.
        std::lock_guard<std::mutex> lock(g_mutex);
        current = provider();
    }
    return current ? current() : nullptr;
}

// Any missing link answers false, so without a data center, instrument or user even a delayed
// message (type 0) does not match.
template <class Message>
bool matches(const std::shared_ptr<Message>& message, bool byLevel)
{
    if (!message) {
        return false;
    }
    const auto center = dataCenter();
    if (!center) {
        return false;
    }
    const auto contracts = center->getContractData();
    const auto instrument = contracts ? contracts->findInstrument(message->common_info().exchange(),
                                                                  message->common_info().instr_code())
                                      : nullptr;
    if (!instrument) {
        return false;
    }
    const auto user = center->getUserData(std::string());
    if (!user) {
        return false;
    }
    return isSubQuoteTypeMatched(message->sub_quote_type(), instrument, *user, byLevel);
}

}  // namespace

bool isSubQuoteTypeMatched(int subQuoteType, const std::shared_ptr<norva::common::InstrumentInfo>& instrument,
                           datacenter::CUserData& user, bool byLevel)
{
    if (!instrument) {
        return false;
    }
    if (byLevel) {
        const int level = user.getMarketRightLevel(instrument, false);
        // Level 2 expects type 1, while level 0 or 3 expects type 0. A type other than 0 and 1
        // matches nothing.
        return subQuoteType == ((level == 1 || level == 2) ? 1 : 0);
    }
    return subQuoteType == (user.hasMarketRight(instrument, false) ? 1 : 0);
}

std::shared_ptr<datacenter::IDataCenter> providedDataCenter()
{
    return dataCenter();
}

void setDataCenterProvider(DataCenterProvider newProvider)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    provider() = std::move(newProvider);
}

bool isHkStockLevelOneRight(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    if (!instrument || instrument->base().exchange() != 15 || instrument->proc().category_type() != 1) {
        return false;
    }
    const auto center = dataCenter();
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    return user && user->getMarketRightLevel(instrument, false) == 1;
}

bool isSubQuoteTypeMatched(const std::shared_ptr<norva::quote::QuoteOrderBookData>& message, bool byLevel)
{
    return matches(message, byLevel);
}

bool isSubQuoteTypeMatched(const std::shared_ptr<norva::quote::QuoteSnapshot>& message, bool byLevel)
{
    return matches(message, byLevel);
}

bool isSubQuoteTypeMatched(const std::shared_ptr<norva::quote::QuoteTradeData>& message, bool byLevel)
{
    return matches(message, byLevel);
}

}  // namespace norva::pylon::tradehelper
