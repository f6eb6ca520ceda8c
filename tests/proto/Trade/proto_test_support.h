#pragma once

#include <google/protobuf/stubs/logging.h>

#include "proto/hex_text.h"

#include <cstddef>
#include <string>

namespace norva::prototest {

using norva::prototest::fromHex;

// The trade tests write bytes spaced: "08 01 10".
inline std::string toHex(const std::string& bytes)
{
    return norva::prototest::toHex(bytes, " ");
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
