#pragma once

// The values socket.io events carry: JSON values whose leaves may also be binary buffers. A text
// is held as its UTF-8 bytes; a buffer is shared so that listeners can keep it without a copy.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sio {

class message
{
public:
    enum class flag
    {
        null_value,
        boolean,
        integer,
        floating,
        string,
        binary,
        array,
        object,
    };
    using ptr = std::shared_ptr<message>;
    using list = std::vector<ptr>;
    using map = std::map<std::string, ptr>;

    static ptr make_null();
    static ptr make_bool(bool value);
    static ptr make_int(int64_t value);
    static ptr make_double(double value);
    static ptr make_string(std::string value);
    static ptr make_binary(std::shared_ptr<const std::string> bytes);
    static ptr make_binary(std::string bytes);
    static ptr make_array(list items);
    static ptr make_object(map members);

    flag get_flag() const { return m_flag; }
    bool get_bool() const { return m_nInt != 0; }
    int64_t get_int() const { return m_nInt; }
    double get_double() const { return m_dValue; }
    // The text of a string; empty for every other kind.
    const std::string& get_string() const { return m_text; }
    // The bytes of a binary; null for every other kind.
    const std::shared_ptr<const std::string>& get_binary() const { return m_binary; }
    const list& get_vector() const { return m_items; }
    const map& get_map() const { return m_members; }

    explicit message(flag kind) : m_flag(kind) {}

private:
    flag m_flag;
    int64_t m_nInt = 0;
    double m_dValue = 0;
    std::string m_text;
    std::shared_ptr<const std::string> m_binary;
    list m_items;
    map m_members;
};

}  // namespace sio
