#pragma once

#include <memory>
#include <string>

namespace google::protobuf {
class Message;
}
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

// The keys of the stored sort lists, from a reply of the matching type (any other message or a
// null one gives ""); the hot-spot boards fill a reply with the fields they want and ask the same.
// Enums by their value names, a number the value has no name for as "".
// HK_RED_SHIPS: zone, plate type (QueryPlateSortMsgRsp).
std::string MakePlateSortKey(const std::shared_ptr<google::protobuf::Message>& reply);
// SEHK_R_F_RATIO_DESCENDING_ORDER: exchange, sort field, direction (QueryShareWarrantSortMsgRsp).
std::string MakeSharedWarrantSortKey(const std::shared_ptr<google::protobuf::Message>& reply);
// HK_TURNOVER_DESCENDING_ORDER_0: zone, sort field, direction, decimal session (QueryStockSortMsgRsp).
std::string MakeStockSortKey(const std::shared_ptr<google::protobuf::Message>& reply);
// HSI202306: series and month of an option chain (QueryOptionsChainRsp), no separator.
std::string MakeOptionChainKey(const std::shared_ptr<google::protobuf::Message>& reply);

}  // namespace norva::pylon::tradehelper
