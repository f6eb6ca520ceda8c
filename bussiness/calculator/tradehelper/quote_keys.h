#pragma once

#include <memory>
#include <string>

namespace norva::quote {
class PushBrokerSnapshot;
class PushKLineData;
class PushKLineMinData;
class QuoteBasicInfo;
class QuoteOrderBookData;
class QuoteSnapshot;
class QuoteTradeData;
class TradeStatusData;
}  // namespace norva::quote

// The data-store keys of pushed quote records; the pushes store under them and the pages look
// them up by the same rule. An exchange is written by its ExchangeType name ("SEHK"); a null
// record gives "". Any thread.
namespace norva::pylon::tradehelper {

// SEHK_00700
std::string GetBasicInfoKey(const std::shared_ptr<norva::quote::QuoteBasicInfo>& record);
std::string GetOrderBookKey(const std::shared_ptr<norva::quote::QuoteOrderBookData>& record);
// SEHK_00700_0 (the session type last). Both names are the same function.
std::string MakeSnapshotKey(const std::shared_ptr<norva::quote::QuoteSnapshot>& record);
inline std::string GetSnapshotKey(const std::shared_ptr<norva::quote::QuoteSnapshot>& record)
{
    return MakeSnapshotKey(record);
}
// SEHK00700: no separator.
std::string MakeTradeDataKey(const std::shared_ptr<norva::quote::QuoteTradeData>& record);
std::string MakeTradeStatusKey(const std::shared_ptr<norva::quote::TradeStatusData>& record);
std::string MakeBrokerSnapshotKey(const std::shared_ptr<norva::quote::PushBrokerSnapshot>& record);
// code_period_KLineKey (00700_2_930); the store key is the code alone.
std::string MakeKlineKey(const std::shared_ptr<norva::quote::PushKLineData>& record);
// SEHK_00700_0 (the session type last).
std::string MakeKlineMinKey(const std::shared_ptr<norva::quote::PushKLineMinData>& record);

}  // namespace norva::pylon::tradehelper
