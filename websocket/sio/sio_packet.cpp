/*
 * Translates between packet text and message values. ParsePacket reads the type, attachment count,
 * namespace, id and JSON in that order, then checks the payload's shape and its placeholders;
 * EventMessage turns the accepted data and the collected binary frames into a message tree. In the
 * other direction, EncodeEvent walks a message tree, lists its buffers and leaves numbered
 * placeholders in the JSON. The functions share no state. EventMessage has no depth limit of its
 * own and relies on ParsePacket having set one.
 */
#include "websocket/sio/sio_packet.h"

#include <cstring>
#include <limits>

namespace sio::wire {

namespace {

using json = nlohmann::json;

// Deeper values are refused: the walks below recurse.
constexpr int kMaxDepth = 64;

// Exactly two members are required, so an object that has these keys among others stays ordinary
// data. A negative or fractional num does not count, since the parser stores it as another number
// type.
bool isPlaceholder(const json& value)
{
    if (!value.is_object() || value.size() != 2) {
        return false;
    }
    const auto flag = value.find("_placeholder");
    const auto num = value.find("num");
    return flag != value.end() && flag->is_boolean() && flag->get<bool>() && num != value.end() &&
           num->is_number_unsigned();
}

// Marks every placeholder (when counting); false on a number out of range, a repeated number or
// too deep a value.
bool markPlaceholders(const json& value, bool counting, std::vector<bool>& seen, size_t& found, int depth)
{
    if (depth > kMaxDepth) {
        return false;
    }
    // A matched placeholder is a leaf. Without counting, the walk checks the depth alone.
    if (counting && isPlaceholder(value)) {
        const uint64_t num = value["num"].get<uint64_t>();
        // With two attachments announced, num 0 and num 1 pass once each; num 2 or a second 0
        // fails.
        if (num >= seen.size() || seen[num]) {
            return false;
        }
        seen[num] = true;
        ++found;
        return true;
    }
    if (value.is_array() || value.is_object()) {
        for (const json& item : value) {
            if (!markPlaceholders(item, counting, seen, found, depth + 1)) {
                return false;
            }
        }
    }
    return true;
}

message::ptr toMessage(const json& value, const attachment_list& attachments)
{
    switch (value.type()) {
        case json::value_t::boolean:
            return message::make_bool(value.get<bool>());
        case json::value_t::number_integer:
            return message::make_int(value.get<int64_t>());
        case json::value_t::number_unsigned: {
            // Above int64 the value would wrap negative; it stays a number as a double.
            const uint64_t number = value.get<uint64_t>();
            if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                return message::make_double(static_cast<double>(number));
            }
            return message::make_int(static_cast<int64_t>(number));
        }
        case json::value_t::number_float:
            return message::make_double(value.get<double>());
        case json::value_t::string:
            return message::make_string(value.get<std::string>());
        case json::value_t::array: {
            message::list items;
            items.reserve(value.size());
            for (const json& item : value) {
                items.push_back(toMessage(item, attachments));
            }
            return message::make_array(std::move(items));
        }
        case json::value_t::object: {
            // A packet without attachments keeps an object of this shape as a plain map.
            if (!attachments.empty() && isPlaceholder(value)) {
                const uint64_t num = value["num"].get<uint64_t>();
                // An index beyond the list gives an empty buffer, since make_binary replaces null.
                return message::make_binary(num < attachments.size() ? attachments[num] : nullptr);
            }
            message::map members;
            for (const auto& [key, item] : value.items()) {
                members.emplace(key, toMessage(item, attachments));
            }
            return message::make_object(std::move(members));
        }
        default:
            return message::make_null();
    }
}

json toJson(const message::ptr& msg, attachment_list& binaries, int depth)
{
    // Values nested too deep are sent as null instead of failing the whole event.
    if (!msg || depth > kMaxDepth) {
        return nullptr;
    }
    switch (msg->get_flag()) {
        case message::flag::boolean:
            return msg->get_bool();
        case message::flag::integer:
            return msg->get_int();
        case message::flag::floating:
            return msg->get_double();
        case message::flag::string:
            return msg->get_string();
        case message::flag::binary:
            binaries.push_back(msg->get_binary());
            // The buffer was appended just before, so its index is the size minus one: the first
            // gets num 0. The order of this walk is also the order in which the binary frames must
            // follow the text.
            return json{{"_placeholder", true}, {"num", binaries.size() - 1}};
        case message::flag::array: {
            json items = json::array();
            for (const message::ptr& item : msg->get_vector()) {
                items.push_back(toJson(item, binaries, depth + 1));
            }
            return items;
        }
        case message::flag::object: {
            json members = json::object();
            for (const auto& [key, item] : msg->get_map()) {
                members[key] = toJson(item, binaries, depth + 1);
            }
            return members;
        }
        default:
            return nullptr;
    }
}

std::string nspPrefix(const std::string& nsp)
{
    // The root namespace is left out of the text: "/" gives nothing, "/chat" gives "/chat,".
    return nsp == "/" ? std::string() : nsp + ",";
}

// Reads decimal digits at pos into value; false on overflow.
bool readNumber(const char* text, size_t length, size_t& pos, uint64_t& value, bool& any)
{
    // Finding no digits is not a failure: any stays false and pos does not move, which leaves the
    // decision to the caller.
    value = 0;
    any = false;
    while (pos < length && text[pos] >= '0' && text[pos] <= '9') {
        const uint64_t digit = static_cast<uint64_t>(text[pos] - '0');
        // Tested before multiplying, as the product would wrap. At 1844674407370955161 a digit 5
        // still fits and gives the uint64 maximum; a digit 6 is refused.
        if (value > (UINT64_MAX - digit) / 10) {
            return false;
        }
        value = value * 10 + digit;
        any = true;
        ++pos;
    }
    return true;
}

}  // namespace

std::string NormalizeNamespace(const std::string& nsp)
{
    if (nsp.empty()) {
        return "/";
    }
    return nsp[0] == '/' ? nsp : "/" + nsp;
}

// For example, 51-/chat,7["e",{"_placeholder":true,"num":0}] is a binary event with one
// attachment, namespace /chat and id 7. After a failure out may be partly filled, so use it only
// when the result is true.
bool ParsePacket(const char* text, size_t length, packet& out, std::string& error)
{
    out = packet();
    if (length == 0 || text[0] < '0' || text[0] > '6') {
        error = "unknown type";
        return false;
    }
    out.type = static_cast<packet_type>(text[0] - '0');
    size_t pos = 1;
    uint64_t number = 0;
    bool any = false;
    if (out.type == packet_type::binary_event || out.type == packet_type::binary_ack) {
        // A count above the text length cannot be met, as each attachment needs its placeholder in
        // the text. Refusing it here also bounds the vector of flags allocated below.
        if (!readNumber(text, length, pos, number, any) || !any || pos >= length || text[pos] != '-' ||
            number > length) {
            error = "bad attachment count";
            return false;
        }
        out.attachments = static_cast<size_t>(number);
        ++pos;
    }
    if (pos < length && text[pos] == '/') {
        // Without a comma the namespace runs to the end of the text, as in 1/chat, leaving neither
        // id nor payload.
        const char* comma = static_cast<const char*>(std::memchr(text + pos, ',', length - pos));
        const size_t end = comma != nullptr ? static_cast<size_t>(comma - text) : length;
        out.nsp.assign(text + pos, end - pos);
        pos = comma != nullptr ? end + 1 : length;
    }
    if (!readNumber(text, length, pos, number, any)) {
        error = "bad id";
        return false;
    }
    out.hasId = any;
    out.id = number;
    if (pos < length) {
        out.data = json::parse(text + pos, text + length, nullptr, false);
        if (out.data.is_discarded()) {
            error = "bad JSON";
            return false;
        }
    } else {
        // Discarded stands for no payload and differs from a JSON null, which the connect check
        // below refuses.
        out.data = json(json::value_t::discarded);
    }

    switch (out.type) {
        case packet_type::event:
        case packet_type::binary_event:
            if (!out.data.is_array() || out.data.empty() || !out.data[0].is_string()) {
                error = "event without a name";
                return false;
            }
            break;
        case packet_type::ack:
        case packet_type::binary_ack:
            if (!out.hasId || !out.data.is_array()) {
                error = "ack without an id or arguments";
                return false;
            }
            break;
        case packet_type::connect:
        case packet_type::connect_error:
            if (!out.data.is_discarded() && !out.data.is_object()) {
                error = "payload is not an object";
                return false;
            }
            break;
        case packet_type::disconnect:
            break;
    }
    const bool binary = out.type == packet_type::binary_event || out.type == packet_type::binary_ack;
    std::vector<bool> seen(out.attachments, false);
    size_t found = 0;
    if (!markPlaceholders(out.data, binary, seen, found, 0)) {
        error = binary ? "bad placeholder or too deep" : "too deep";
        return false;
    }
    // Numbers out of range or repeated have failed already, so equality means that each announced
    // attachment has its one placeholder.
    if (found != out.attachments) {
        error = "wrong attachment count";
        return false;
    }
    return true;
}

message::ptr EventMessage(const json& data, const attachment_list& attachments)
{
    if (!data.is_array() || data.empty()) {
        return nullptr;
    }
    // ["e",5] gives the integer 5, ["e",5,6] an array of two, and ["e"] an empty array.
    if (data.size() == 2) {
        return toMessage(data[1], attachments);
    }
    message::list items;
    for (size_t i = 1; i < data.size(); ++i) {
        items.push_back(toMessage(data[i], attachments));
    }
    return message::make_array(std::move(items));
}

std::string EncodeConnect(const std::string& nsp)
{
    return "40" + nspPrefix(nsp);
}

std::string EncodeDisconnect(const std::string& nsp)
{
    return "41" + nspPrefix(nsp);
}

std::string EncodeEmptyAck(const std::string& nsp, uint64_t id)
{
    return "43" + nspPrefix(nsp) + std::to_string(id) + "[]";
}

std::string EncodeEvent(const std::string& nsp, const std::string& event, const message::ptr& msg,
                        attachment_list& binaries)
{
    binaries.clear();
    json args = json::array({event});
    // Without a message the array holds the name alone, which differs from one argument of null.
    if (msg) {
        args.push_back(toJson(msg, binaries, 0));
    }
    // Invalid UTF-8 is replaced, where the default handler would make dump throw.
    const std::string body = args.dump(-1, ' ', false, json::error_handler_t::replace);
    if (binaries.empty()) {
        return "42" + nspPrefix(nsp) + body;
    }
    // The count precedes the namespace, as ParsePacket reads it: two buffers on /chat begin with
    // 452-/chat,.
    return "45" + std::to_string(binaries.size()) + "-" + nspPrefix(nsp) + body;
}

}  // namespace sio::wire
