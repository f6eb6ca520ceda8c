#pragma once

// Cuts a fuzz input into reads as a socket would deliver them: the last eight bytes choose the
// lengths of the first sixteen reads (one nibble each), the rest arrives in one read.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

namespace fuzz {

struct SplitInput
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    uint64_t cuts = 0;
};

inline SplitInput splitInput(const uint8_t* data, size_t size)
{
    SplitInput input{data, size, 0};
    if (size >= sizeof(uint64_t)) {
        input.size = size - sizeof(uint64_t);
        std::memcpy(&input.cuts, data + input.size, sizeof(uint64_t));
    }
    return input;
}

// Calls read(bytes, length) for consecutive pieces of [data, data + size); stops early when read
// returns false.
inline void forEachRead(const uint8_t* data, size_t size, uint64_t cuts,
                        const std::function<bool(const char*, size_t)>& read)
{
    size_t at = 0;
    for (int i = 0; i < 16 && at < size; ++i) {
        const size_t nibble = (cuts >> (4 * i)) & 0xF;
        const size_t length = nibble == 0 ? size - at : nibble * nibble;
        const size_t take = length < size - at ? length : size - at;
        if (!read(reinterpret_cast<const char*>(data + at), take)) {
            return;
        }
        at += take;
    }
    if (at < size) {
        read(reinterpret_cast<const char*>(data + at), size - at);
    }
}

}  // namespace fuzz
