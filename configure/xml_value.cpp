/*
 * Parses one integer in a single pass over the text: white space, sign, base prefix, then digits
 * up to the first character that is none, so "12px" gives 12.
 */
#include "configure/xml_value.h"

#include <cctype>
#include <climits>

namespace norva::pylon::cfg {

bool parseXmlInt(const char* text, std::int32_t& value)
{
    if (text == nullptr) {
        return false;
    }
    const char* p = text;
    while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    int base = 10;
    // The prefix counts only with a hexadecimal digit behind it: "0x1F" gives 31, while "0x" alone
    // is read as the decimal 0 and stops at the x.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && std::isxdigit(static_cast<unsigned char>(p[2]))) {
        base = 16;
        p += 2;
    }
    // Accumulate in 64 bits and saturate, so long digit runs cannot overflow.
    const long long limit = negative ? -static_cast<long long>(INT32_MIN) : INT32_MAX;
    long long magnitude = 0;
    bool digits = false;
    for (;; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && std::isxdigit(c)) {
            digit = std::tolower(c) - 'a' + 10;
        }
        if (digit < 0) {
            break;
        }
        digits = true;
        // One step past the limit marks the overflow: at most 2147483648 * 16 + 15, which 64 bits
        // hold. Later digits are only skipped.
        if (magnitude <= limit) {
            magnitude = magnitude * base + digit;
        }
    }
    if (!digits) {
        return false;
    }
    if (magnitude > limit) {
        magnitude = limit;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

}  // namespace norva::pylon::cfg
