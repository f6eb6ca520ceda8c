/*
 * Builds the text keys under which pushed quote records and sort replies are stored and looked up.
 * Keys that begin with an exchange go through joined, which takes the exchange's name from the
 * table cached by exchangeName and adds the code and, for snapshots and minute lines, the session
 * number. The sort keys first check the reply's real type with dynamic_cast and then let enumNames
 * spell its enum fields. The name table is the one piece of shared state, and it does not change
 * once built.
 */
#include "bussiness/calculator/tradehelper/quote_keys.h"

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "common/msg/message_type_registry.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::tradehelper {

namespace {

const std::string& exchangeName(int exchange)
{
    // Built once: every pushed record's key starts with one of these, and the enum's own name
    // lookup goes through its descriptor.
    static const std::vector<std::string> s_names = [] {
        std::vector<std::string> names;
        // Numbers in the range that the enum does not define are pushed too, with the empty name
        // protobuf gives them, so that a name's index stays equal to its exchange value.
        for (int value = 0; value <= norva::common::ExchangeType_MAX; ++value) {
            names.push_back(norva::common::ExchangeType_Name(static_cast<norva::common::ExchangeType>(value)));
        }
        return names;
    }();
    if (exchange >= 0 && static_cast<size_t>(exchange) < s_names.size()) {
        return s_names[static_cast<size_t>(exchange)];
    }
    // Reached by negative numbers and those above ExchangeType_MAX. Protobuf gives an undefined
    // value an empty name, so such a key starts at its separator: code 00700 becomes _00700.
    return norva::common::ExchangeType_Name(static_cast<norva::common::ExchangeType>(exchange));
}

// Exchange name, separator, code and an optional "_" + number, built in one allocation at most.
std::string joined(int exchange, const std::string& code, std::string_view separator, const int* number = nullptr)
{
    // Room for the longest int: -2147483648 takes 11 characters, 12 with the underscore, so
    // to_chars cannot run out of space and its error code needs no check.
    char digits[16];
    size_t digitCount = 0;
    if (number != nullptr) {
        digits[0] = '_';
        // to_chars writes no terminating zero, so the length is kept apart. Counted from the start
        // of the buffer it includes the underscore: session 0 gives "_0" and a count of 2. Without
        // a number the count stays 0 and the unset buffer is not read.
        digitCount = static_cast<size_t>(std::to_chars(digits + 1, digits + sizeof(digits), *number).ptr - digits);
    }
    const std::string& name = exchangeName(exchange);
    std::string key;
    key.reserve(name.size() + separator.size() + code.size() + digitCount);
    key.append(name).append(separator.data(), separator.size()).append(code).append(digits, digitCount);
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
    const int session = static_cast<int>(record->session_type());
    return joined(record->common_info().exchange(), record->common_info().instr_code(), "_", &session);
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
    // Does not go through joined, as the exchange takes no part in this key.
    return record->code() + "_" + std::to_string(static_cast<int>(record->peroid_type())) + "_" +
           std::to_string(record->kdata().klinekey());
}

std::string MakeKlineMinKey(const std::shared_ptr<norva::quote::PushKLineMinData>& record)
{
    if (!record) {
        return "";
    }
    const int session = static_cast<int>(record->session_type());
    return joined(record->exchange(), record->code(), "_", &session);
}

namespace {

// The names of the reply's enum fields, each followed by "_" but the last.
std::string enumNames(const google::protobuf::Message& reply, std::initializer_list<std::pair<const char*, int>> fields)
{
    std::string key;
    bool first = true;
    for (const auto& [field, value] : fields) {
        if (!first) {
            key += '_';
        }
        first = false;
        key += utils::GetEnumValueName(reply, field, value);
    }
    return key;
}

}  // namespace

std::string MakePlateSortKey(const std::shared_ptr<google::protobuf::Message>& reply)
{
    // A cast from a null pointer gives null, so a missing reply and one of another type take the
    // same path.
    const auto* sort = dynamic_cast<const norva::quote::QueryPlateSortMsgRsp*>(reply.get());
    return sort ? enumNames(*sort, {{"zone", sort->zone()}, {"plate_type", sort->plate_type()}}) : "";
}

std::string MakeSharedWarrantSortKey(const std::shared_ptr<google::protobuf::Message>& reply)
{
    const auto* sort = dynamic_cast<const norva::quote::QueryShareWarrantSortMsgRsp*>(reply.get());
    // The strings keep the field's own spelling, sortFiled, while the generated accessor is all
    // lower case, sortfiled().
    return sort ? enumNames(*sort, {{"exchange", sort->exchange()},
                                    {"sortFiled", sort->sortfiled()},
                                    {"sort_direct", sort->sort_direct()}})
                : "";
}

std::string MakeStockSortKey(const std::shared_ptr<google::protobuf::Message>& reply)
{
    const auto* sort = dynamic_cast<const norva::quote::QueryStockSortMsgRsp*>(reply.get());
    if (!sort) {
        return "";
    }
    // The session is added as a number, outside enumNames, which would write its name.
    return enumNames(*sort, {{"zone", sort->zone()}, {"sortFiled", sort->sortfiled()}, {"sort_direct", sort->sort_direct()}}) +
           "_" + std::to_string(static_cast<int>(sort->session_type()));
}

std::string MakeOptionChainKey(const std::shared_ptr<google::protobuf::Message>& reply)
{
    const auto* chain = dynamic_cast<const norva::quote::QueryOptionsChainRsp*>(reply.get());
    return chain ? chain->series() + chain->month() : "";
}

}  // namespace norva::pylon::tradehelper
