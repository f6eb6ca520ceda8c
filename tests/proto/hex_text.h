#pragma once

#include <string>
#include <string_view>

namespace norva::prototest {

// "0a 00" or "0a00" -> the two bytes 0x0A 0x00; anything but hex digits is skipped.
inline std::string fromHex(std::string_view hex)
{
    std::string out;
    int hi = -1;
    for (char c : hex) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            continue;
        if (hi < 0) {
            hi = v;
        } else {
            out.push_back(static_cast<char>(hi * 16 + v));
            hi = -1;
        }
    }
    return out;
}

// Lower-case hex digits, two per byte, with `separator` between bytes.
inline std::string toHex(std::string_view bytes, std::string_view separator = {})
{
    static const char* kDigits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            out.append(separator);
        const auto b = static_cast<unsigned char>(bytes[i]);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

}  // namespace norva::prototest
