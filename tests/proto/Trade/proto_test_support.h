#pragma once

#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <string>

namespace norva::prototest {

// "0a 00" -> the two bytes 0x0A 0x00; blanks are ignored.
inline std::string fromHex(const std::string& hex)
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

inline std::string toHex(const std::string& bytes)
{
    static const char* kDigits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            out.push_back(' ');
        const auto b = static_cast<unsigned char>(bytes[i]);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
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
