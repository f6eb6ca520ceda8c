#pragma once

// The base of the JSON API clients: the result of the last call and the common check that turns
// the HTTP status and the JSON "code" and "msg" into one result code. No lock: calls on one
// client object must not overlap.

#include <string>
#include <unordered_map>

#include "common/http/http_client.h"

namespace norva::pylon::http {

// GBK server texts to UTF-8; text that already is valid UTF-8 comes back unchanged. The
// conversion stops at the first invalid GBK sequence.
std::string GbkToUtf8(const std::string& text);

class CHttpBase
{
public:
    // Result codes of checkError besides the HTTP status and the server's own codes.
    static constexpr int kNotPerformed = -1;
    static constexpr int kInvalidJson = -4;
    static constexpr int kNoAnswer = -5;  // the request ran but left neither status nor error

    virtual ~CHttpBase() = default;

    // nRet: the result of CHttpClient::Start. ishavedata: read "msg" and "code" from the body of
    // a non-200 answer. Returns the final m_errCode (0 = success); never throws.
    int checkError(int nRet, bool ishavedata = false);

    // A response callback that stores the three values into this object.
    HttpCallback storingCallback();

    const std::string& rsp() const { return m_rsp; }
    int errCode() const { return m_errCode; }
    const std::string& errMsg() const { return m_errMsg; }

protected:
    std::unordered_map<int, std::string> m_errTextMap;
    std::string m_rsp;
    int m_errCode = 0;
    std::string m_errMsg;
};

}  // namespace norva::pylon::http
