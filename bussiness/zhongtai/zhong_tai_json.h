#pragma once

// Reads of middle-office reply members shared by the client's source files. Each throws on a
// missing member or a wrong type where its comment says so; the parsers catch and log.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "common/msg/message_type_registry.h"

namespace norva::pylon::zhongtai::json_read {

using nlohmann::json;

// A JSON number taken as an integer: a float is cut toward zero; a value outside T throws like a
// wrong type does, and anything but a number throws from get.
template <typename T>
T integerOf(const json& value)
{
    constexpr auto kMin = std::numeric_limits<T>::min();
    constexpr auto kMax = std::numeric_limits<T>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(kMax)) {
            throw std::out_of_range("number " + value.dump() + " out of range");
        }
        return static_cast<T>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < kMin || number > kMax) {
            throw std::out_of_range("number " + value.dump() + " out of range");
        }
        return static_cast<T>(number);
    }
    const double number = std::trunc(value.get<double>());
    if (!(number >= static_cast<double>(kMin) && number < static_cast<double>(kMax) + 1.0)) {
        throw std::out_of_range("number " + value.dump() + " out of range");
    }
    return static_cast<T>(number);
}

// A required string member that may be null (null reads as "").
inline std::string textOrNull(const json& object, const char* key)
{
    const json& value = object.at(key);
    return value.is_null() ? std::string() : value.get<std::string>();
}

inline const json* objectMember(const json& object, const char* key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_object() ? &*it : nullptr;
}

inline const json* arrayMember(const json& object, const char* key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

template <typename T>
int typeIdOf()
{
    return utils::GetMessageTypeId(std::make_shared<T>());
}

// "code" of a reply document, which must be a number in range.
inline bool codeIs200(const json& doc)
{
    return integerOf<std::int64_t>(doc.at("code")) == 200;
}

// The most elements one list of a middle-office reply may bring: past it the rest is dropped with
// an error, so that a broken or hostile server holds neither the login, the memory nor the close.
// A user holds a few accounts (each one a row of the account bar and a calculator); a watch-list
// is a table subscribed whole; brokers and error codes are reference tables, an instrument list the
// most a market holds.
constexpr std::size_t kMaxListElements = 1000;
constexpr std::size_t kMaxAccountListElements = 100;
constexpr std::size_t kMaxWatchListElements = 2000;
constexpr std::size_t kMaxReferenceListElements = 10000;
constexpr std::size_t kMaxInstrumentListElements = 200000;

// Cuts every list of the document, at any depth, to `limit` elements, logging each cut with its
// place ("data.datas") and `what`. Returns how many lists were cut. Any thread.
int boundLists(json& doc, std::size_t limit, const std::string& what);

}  // namespace norva::pylon::zhongtai::json_read
