#pragma once

#include <memory>

namespace norva::trade_gateway {
class TradeMsgCarrier;
}

namespace norva::pylon::zhongtai {

// Canned futures gateway replies for tests: turns a request carrier of a type it knows (103, 105,
// 107, 120, 126, 128, 132, 134, 136, 190) into its reply (the type plus 1, as data a minimal valid
// reply of the reply class for the account "0000"); any other carrier is left as it is. Test
// support only: never linked into the terminal. Any thread, one carrier at a time.
class CDataGeneratorTester
{
public:
    static constexpr const char* kAccount = "0000";

    // True when the carrier was answered.
    bool handleRequest(const std::shared_ptr<norva::trade_gateway::TradeMsgCarrier>& carrier) const;
};

}  // namespace norva::pylon::zhongtai
