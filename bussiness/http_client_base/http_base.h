#pragma once

// The base of the JSON API clients: the result of each thread's last call and the common check
// that turns the HTTP status and the JSON "code" and "msg" into one result code. Every thread has
// its own result record, so calls made at the same time on several threads never mix.

#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "common/http/http_client.h"

namespace norva::pylon::http {

// GBK server texts to UTF-8; text that already is valid UTF-8 comes back unchanged. The
// conversion stops at the first invalid GBK sequence.
std::string GbkToUtf8(const std::string& text);

// https anywhere; plain http only to a loopback host, or anywhere with the development setting
// allowPlainHttp. Other schemes pass: the HTTP client refuses them itself.
bool PlainLinkAllowed(const std::string& url, bool allowPlainHttp);

// The reply and error state of one call.
struct CHttpCallResult
{
    std::string m_rsp;
    int m_errCode = 0;
    std::string m_errMsg;
    // The HTTP status of the answer, 0 when none came (the failure's code is then a socket or
    // transport error number).
    int m_nHttpStatus = 0;
};

// True for a code the HTTP client gives as the status of a final answer; a failure's socket
// error numbers all lie below.
inline bool IsHttpStatus(int code)
{
    return code >= 200 && code < 600;
}

class CHttpBase
{
public:
    // Result codes of checkError besides the HTTP status and the server's own codes.
    static constexpr int kNotPerformed = -1;
    static constexpr int kInvalidJson = -4;
    static constexpr int kNoAnswer = -5;  // the request ran but left neither status nor error
    static constexpr int kConfigError = -6;  // the configuration names no server for the request

    virtual ~CHttpBase() = default;

    // The check over one record. nRet: the result of CHttpClient::Start. ishavedata: read "msg"
    // and "code" from the body of a non-200 answer. logTag opens each of its log lines. Returns
    // the final m_errCode (0 = success); never throws. Any thread.
    int checkResult(CHttpCallResult& result, int nRet, bool ishavedata, const char* logTag = "") const;
    // The same over the calling thread's record.
    int checkError(int nRet, bool ishavedata = false);

    // A response callback that stores the three values into the calling thread's record.
    HttpCallback storingCallback();

    // The calling thread's record.
    std::string rsp() const;
    int errCode() const;
    std::string errMsg() const;

    // Any thread. The error table's text of code, "" without a row.
    std::string errorText(int code) const;

protected:
    // The calling thread's record; only that thread uses it.
    CHttpCallResult& callResult();
    CHttpCallResult callResultCopy() const;
    // Replaces the error table. Any thread.
    void setErrorTexts(std::unordered_map<int, std::string> texts);

private:
    mutable std::shared_mutex m_textMutex;
    std::unordered_map<int, std::string> m_errTextMap;
    mutable std::mutex m_resultMutex;
    std::unordered_map<std::thread::id, CHttpCallResult> m_results;
};

}  // namespace norva::pylon::http
