#include "bussiness/calculator/tradehelper/quote_keys.h"

#include "quote_msg_def.pb.h"

namespace norva::pylon::tradehelper {

namespace {

std::string exchangeName(int exchange)
{
    return norva::common::ExchangeType_Name(static_cast<norva::common::ExchangeType>(exchange));
}

std::string joined(int exchange, const std::string& code, const char* separator)
{
    std::string key = exchangeName(exchange);
    key += separator;
    key += code;
    return key;
}

}  // namespace

std::string GetBasicInfoKey(const std::shared_ptr<norva::quote::QuoteBasicInfo>& record)
{
    return record ? joined(record->common_info().exchange(), record->common_info().instr_code(), "_") : "";
}

std::string GetOrderBookKey(const std::shared_ptr<norva::quote::QuoteOrderBookData>& record)
{
    return record ? joined(record->common_info().exchange(), record->common_info().instr_code(), "_") : "";
}

std::string MakeSnapshotKey(const std::shared_ptr<norva::quote::QuoteSnapshot>& record)
{
    if (!record) {
        return "";
    }
    return joined(record->common_info().exchange(), record->common_info().instr_code(), "_") + "_" +
           std::to_string(static_cast<int>(record->session_type()));
}

std::string MakeTradeDataKey(const std::shared_ptr<norva::quote::QuoteTradeData>& record)
{
    return record ? joined(record->common_info().exchange(), record->common_info().instr_code(), "") : "";
}

std::string MakeTradeStatusKey(const std::shared_ptr<norva::quote::TradeStatusData>& record)
{
    return record ? joined(record->exchange(), record->productcode(), "") : "";
}

std::string MakeBrokerSnapshotKey(const std::shared_ptr<norva::quote::PushBrokerSnapshot>& record)
{
    return record ? joined(record->exchange(), record->code(), "") : "";
}

std::string MakeKlineKey(const std::shared_ptr<norva::quote::PushKLineData>& record)
{
    if (!record) {
        return "";
    }
    return record->code() + "_" + std::to_string(static_cast<int>(record->peroid_type())) + "_" +
           std::to_string(record->kdata().klinekey());
}

std::string MakeKlineMinKey(const std::shared_ptr<norva::quote::PushKLineMinData>& record)
{
    if (!record) {
        return "";
    }
    return joined(record->exchange(), record->code(), "_") + "_" +
           std::to_string(static_cast<int>(record->session_type()));
}

}  // namespace norva::pylon::tradehelper
