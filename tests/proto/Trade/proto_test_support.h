#pragma once

#include <google/protobuf/stubs/logging.h>

#include "proto/hex_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace norva::prototest {

using norva::prototest::fromHex;

// The trade tests write bytes spaced: "08 01 10".
inline std::string toHex(const std::string& bytes)
{
    return norva::prototest::toHex(bytes, " ");
}

template <typename T>
std::string encode(const T& message)
{
    std::string out;
    EXPECT_TRUE(message.SerializeToString(&out));
    return out;
}

// A named sample message, encoded on demand.
struct Sample
{
    const char* name;
    std::function<std::string()> encode;
};

template <typename T>
std::function<std::string()> encoder(T (*build)())
{
    return [build] { return build().SerializeAsString(); };
}

// Every sample encodes to some bytes; with NORVA_PROTO_DUMP_DIR set they are written there as
// <name>.bin for the protoc and Python checks.
template <std::size_t N>
void checkAndDumpSamples(const Sample (&samples)[N])
{
    const char* dir = std::getenv("NORVA_PROTO_DUMP_DIR");
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.name);
        const std::string bytes = sample.encode();
        ASSERT_FALSE(bytes.empty());
        if (dir) {
            std::ofstream out(std::string(dir) + "/" + sample.name + ".bin", std::ios::binary);
            out << bytes;
            ASSERT_TRUE(out.good());
        }
    }
}

// Collects what the protobuf runtime logs while it lives (one at a time, test thread only).
class RuntimeLogCapture
{
public:
    RuntimeLogCapture() : m_pPrevious(google::protobuf::SetLogHandler(&RuntimeLogCapture::handle))
    {
        text().clear();
    }
    ~RuntimeLogCapture() { google::protobuf::SetLogHandler(m_pPrevious); }
    RuntimeLogCapture(const RuntimeLogCapture&) = delete;
    RuntimeLogCapture& operator=(const RuntimeLogCapture&) = delete;

    static std::string& text()
    {
        static std::string s_text;
        return s_text;
    }

private:
    static void handle(google::protobuf::LogLevel, const char*, int, const std::string& message)
    {
        text() += message;
        text() += '\n';
    }

    google::protobuf::LogHandler* m_pPrevious;
};

}  // namespace norva::prototest
