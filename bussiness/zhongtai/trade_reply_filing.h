#pragma once

// How the futures and stock query replies are filed in an account store, written once for both
// trade clients. Each function parses the reply's bytes whole before it files anything: bytes that
// do not parse are logged as " Parse Error" and nothing is filed. Records are filed as copies, one
// shared record each; records missing from a newer reply stay in the store, but for the position
// lists and the futures deal list, which are whole: a position a newer list lacks goes (told as one
// holding nothing), and so does a deal (told as cancelled). Any thread.

#include <memory>
#include <string>

#include <google/protobuf/message_lite.h>

namespace norva::pylon::datacenter {
class CAccountData;
}

namespace norva::pylon::zhongtai {

class CTradeClientCore;

// The whole message, or false with " Parse Error" logged with the type and length: a reply or
// push cut short files no half records.
bool ParseWhole(google::protobuf::MessageLite& message, const std::string& data, int type);

template <class T>
std::shared_ptr<T> ParsedWhole(const std::string& data, int type)
{
    auto message = std::make_shared<T>();
    return ParseWhole(*message, data, type) ? message : nullptr;
}

enum class EFiling
{
    Filed,        // the reply's records are in the store
    ParseError,   // the bytes did not parse; nothing filed
    NotFiled,     // a type these tables do not file
};

// Futures replies 125, 148 (balances), 127 (orders), 129, 168 (positions), 133 (matches), 135,
// 137 (history, rebuilt), 191, 193, 195 (order replies under "unknow"). The own account is the
// store's account record's number: only its per-currency balances are filed.
EFiling FileFuturesReply(const CTradeClientCore& core, datacenter::CAccountData& store, int type,
                         const std::string& data, uint64_t seriesId);

// Stock replies 301, 305, 307, 309, 311, 501, 503, 505, 507, 509.
EFiling FileStockReply(datacenter::CAccountData& store, int type, const std::string& data);

}  // namespace norva::pylon::zhongtai
