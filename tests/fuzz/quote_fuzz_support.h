#pragma once

// The quote targets' process set-up: the client process and the data center's HK-stock rule.

#include <utility>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "datacenter/data_center_helpers.h"
#include "fuzz/client_fuzz_support.h"

namespace fuzz {

inline void setUpQuoteProcess()
{
    if (!setUpClientProcess()) {
        return;
    }
    norva::pylon::datacenter::DataCenterHelpers helpers;
    helpers.m_fnIsHkStock = [](int exchange, int category, bool withIndex) {
        return norva::pylon::tradehelper::isHkStock(exchange, category, withIndex);
    };
    norva::pylon::datacenter::setDataCenterHelpers(std::move(helpers));
}

}  // namespace fuzz
