/*
 * Builds the values that socket.io events carry. A factory creates a message with its flag and
 * fills in the fields that its kind uses; the rest keep their defaults of zero, empty or null.
 * Strings and containers are moved in, and a binary buffer is shared rather than copied.
 */
#include "websocket/sio/sio_message.h"

#include <cmath>
#include <limits>

namespace sio {

message::ptr message::make_null()
{
    return std::make_shared<message>(flag::null_value);
}

message::ptr message::make_bool(bool value)
{
    auto m = std::make_shared<message>(flag::boolean);
    m->m_nInt = value ? 1 : 0;
    return m;
}

message::ptr message::make_int(int64_t value)
{
    auto m = std::make_shared<message>(flag::integer);
    // Both numeric views are filled, so get_double also works on an integer, rounded where it
    // exceeds 2^53.
    m->m_nInt = value;
    m->m_dValue = static_cast<double>(value);
    return m;
}

message::ptr message::make_double(double value)
{
    auto m = std::make_shared<message>(flag::floating);
    m->m_dValue = value;
    // The integer view saturates: a cast of NaN or of a value outside int64 is undefined.
    constexpr double kTwo63 = 9223372036854775808.0;
    // NaN compares false with everything, so without this test it would reach the cast. 1e300
    // gives the int64 maximum, -2.9 gives -2.
    if (std::isnan(value)) {
        m->m_nInt = 0;
    } else if (value >= kTwo63) {
        m->m_nInt = std::numeric_limits<int64_t>::max();
    } else if (value < -kTwo63) {
        m->m_nInt = std::numeric_limits<int64_t>::min();
    } else {
        m->m_nInt = static_cast<int64_t>(value);
    }
    return m;
}

message::ptr message::make_string(std::string value)
{
    auto m = std::make_shared<message>(flag::string);
    m->m_text = std::move(value);
    return m;
}

message::ptr message::make_binary(std::shared_ptr<const std::string> bytes)
{
    auto m = std::make_shared<message>(flag::binary);
    // A null pointer becomes an empty buffer, so a binary made here never holds null.
    m->m_binary = bytes ? std::move(bytes) : std::make_shared<const std::string>();
    return m;
}

message::ptr message::make_binary(std::string bytes)
{
    return make_binary(std::make_shared<const std::string>(std::move(bytes)));
}

message::ptr message::make_array(list items)
{
    auto m = std::make_shared<message>(flag::array);
    m->m_items = std::move(items);
    return m;
}

message::ptr message::make_object(map members)
{
    auto m = std::make_shared<message>(flag::object);
    m->m_members = std::move(members);
    return m;
}

}  // namespace sio
