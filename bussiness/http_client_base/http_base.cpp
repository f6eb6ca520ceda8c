/*
 * Keeps one result record per calling thread and turns a finished request into a single result
 * code with a readable text. A derived client takes storingCallback on the requesting thread, lets
 * the request fill the record, then passes the start result to checkError, which rewrites the same
 * record in place. The accessors afterwards read copies of that thread's record. The error-text
 * table is shared by the threads under its own lock, apart from the records' lock.
 */
#include "bussiness/http_client_base/http_base.h"

#include <iconv.h>

#include <cstring>
#include <mutex>
#include <shared_mutex>

#include <QCoreApplication>
#include <QDebug>
#include <QHostAddress>
#include <QUrl>
#include <nlohmann/json.hpp>

#include "common/log/norva_log.h"

namespace norva::pylon::http {

namespace {

// Walks the text one character at a time: the lead byte tells how many continuation bytes
// (10xxxxxx) must follow. Lead bytes 0xc0 and 0xc1 are refused because they could only encode
// ASCII in overlong form, and those above 0xf4 because they lie beyond U+10FFFF.
bool isValidUtf8(const std::string& text)
{
    size_t i = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    while (i < text.size()) {
        const unsigned char c = s[i];
        size_t extra = 0;
        if (c < 0x80) {
            extra = 0;
        } else if ((c & 0xe0) == 0xc0 && c >= 0xc2) {
            extra = 1;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
        } else if ((c & 0xf8) == 0xf0 && c <= 0xf4) {
            extra = 3;
        } else {
            return false;
        }
        // The last continuation byte must still lie inside the text: with size 3, a three-byte
        // lead at index 1 would need index 3 and fails.
        if (extra > 0 && i + extra >= text.size()) {
            return false;
        }
        for (size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xc0) != 0x80) {
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
}

// Only null, {} and [] count as empty; 0, false and "" are values.
bool isEmptyValue(const nlohmann::json& value)
{
    return value.is_null() || ((value.is_object() || value.is_array()) && value.empty());
}

}  // namespace

bool PlainLinkAllowed(const std::string& url, bool allowPlainHttp)
{
    const QUrl parsed(QString::fromStdString(url));
    if (parsed.scheme().toLower() != "http") {
        return true;
    }
    const QString host = parsed.host();
    return allowPlainHttp || host.compare("localhost", Qt::CaseInsensitive) == 0 ||
           QHostAddress(host).isLoopback();
}

std::string GbkToUtf8(const std::string& text)
{
    if (text.empty() || isValidUtf8(text)) {
        return text;
    }
    iconv_t cd = iconv_open("utf-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return text;
    }
    // A two-byte GBK character usually becomes three UTF-8 bytes, so twice the input is enough
    // room: 4 bytes in give at most 6 out, with 8 available. The extra byte is kept from iconv and
    // stays zero, which lets strlen below find the end of the output.
    std::string out(text.size() * 2 + 1, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* outPtr = out.data();
    size_t outLeft = out.size() - 1;
    iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    out.resize(std::strlen(out.c_str()));
    return out;
}

HttpCallback CHttpBase::storingCallback()
{
    // Bound to the record of the thread that makes the request; the client calls back on it.
    CHttpCallResult& record = callResult();
    // The lambda refers into m_results, so this object must outlive the request.
    return [&record](std::string body, int code, std::string text) {
        record.m_rsp = std::move(body);
        // A 404 fills both fields; a socket error such as 110 goes to m_errCode alone and leaves
        // the status 0.
        record.m_nHttpStatus = IsHttpStatus(code) ? code : 0;
        record.m_errCode = code;
        record.m_errMsg = std::move(text);
    };
}

CHttpCallResult& CHttpBase::callResult()
{
    // The lock covers only the lookup or insertion; the caller uses the reference after it is
    // released, which works because no other thread touches this record.
    std::lock_guard<std::mutex> lock(m_resultMutex);
    // Node-based map: a record stays where it is while other threads add theirs.
    return m_results[std::this_thread::get_id()];
}

CHttpCallResult CHttpBase::callResultCopy() const
{
    std::lock_guard<std::mutex> lock(m_resultMutex);
    auto found = m_results.find(std::this_thread::get_id());
    // Reading adds no record: a thread that made no call sees the defaults, code 0 and empty
    // texts.
    return found != m_results.end() ? found->second : CHttpCallResult();
}

int CHttpBase::checkError(int nRet, bool ishavedata)
{
    return checkResult(callResult(), nRet, ishavedata);
}

std::string CHttpBase::rsp() const
{
    return callResultCopy().m_rsp;
}

int CHttpBase::errCode() const
{
    return callResultCopy().m_errCode;
}

std::string CHttpBase::errMsg() const
{
    return callResultCopy().m_errMsg;
}

std::string CHttpBase::errorText(int code) const
{
    std::shared_lock<std::shared_mutex> lock(m_textMutex);
    auto found = m_errTextMap.find(code);
    return found != m_errTextMap.end() ? found->second : std::string();
}

void CHttpBase::setErrorTexts(std::unordered_map<int, std::string> texts)
{
    std::unique_lock<std::shared_mutex> lock(m_textMutex);
    m_errTextMap = std::move(texts);
}

// Run it once per reply. It overwrites the raw code, so a second pass over a success would find 0
// and report kNoAnswer.
int CHttpBase::checkResult(CHttpCallResult& r, int nRet, bool ishavedata, const char* logTag) const
{
    const auto tableText = [this](int code) { return errorText(code); };
    if (nRet != 0) {
        r.m_errMsg = GbkToUtf8(r.m_errMsg);
        r.m_errCode = kNotPerformed;
        NLOG_ERR << logTag << " Api call err nRet:" << nRet << " m_errCode:" << r.m_errCode
                 << " m_errMsg:" << r.m_errMsg;
        return r.m_errCode;
    }
    if (r.m_errCode == 200) {
        // With exceptions switched off, a malformed body comes back as a discarded value, which
        // keeps the parse from throwing.
        const nlohmann::json body = nlohmann::json::parse(r.m_rsp, nullptr, false);
        if (body.is_discarded()) {
            r.m_errCode = kInvalidJson;
            r.m_errMsg = tableText(kInvalidJson);
            NLOG_ERR << logTag << " rsp invalid json"
                     << " m_errMsg:" << r.m_errMsg;
            return r.m_errCode;
        }
        const nlohmann::json code =
            body.is_object() && body.contains("code") ? body["code"] : nlohmann::json();
        // A 200 answer whose body carries no code, or an empty one, counts as success.
        if (isEmptyValue(code)) {
            NLOG_DEBUG << logTag << " m_errCode:" << 200 << " m_errMsg:" << r.m_errMsg;
            r.m_errCode = 0;
            return r.m_errCode;
        }
        if (!code.is_number_integer()) {
            r.m_errCode = kInvalidJson;
            r.m_errMsg = tableText(kInvalidJson);
            NLOG_ERR << logTag << " rsp code is not a number"
                     << " m_errMsg:" << r.m_errMsg;
            return r.m_errCode;
        }
        const int value = code.get<int>();
        // The body {"code":200} ends as 0, while {"code":5001} ends as 5001 with the table's text;
        // the body's own "msg" is not read on this path.
        if (value == 200) {
            r.m_errCode = 0;
            r.m_errMsg = tableText(0);
            NLOG_DEBUG << logTag << " m_errCode:" << 0 << " m_errMsg:" << r.m_errMsg;
            return r.m_errCode;
        }
        r.m_errCode = value;
        r.m_errMsg = tableText(value);
        NLOG_ERR << logTag << " logic err:" << value << " m_errMsg:" << r.m_errMsg;
        return r.m_errCode;
    }
    if (r.m_errCode == 0) {
        // Neither a status nor an error came back: that is never a success.
        r.m_errCode = kNoAnswer;
        NLOG_ERR << logTag << " no answer m_errCode:" << r.m_errCode << " m_errMsg:" << r.m_errMsg;
        return r.m_errCode;
    }
    // No answer came (a socket error or time-out): there is no body to read either way.
    if (!ishavedata || r.m_nHttpStatus == 0) {
        r.m_errMsg = GbkToUtf8(r.m_errMsg);
        NLOG_ERR << logTag << " Api callback err m_errCode:" << r.m_errCode << " m_errMsg:" << r.m_errMsg;
        qDebug() << " Api callback err m_errCode:" << r.m_errCode
                 << " m_errMsg:" << QString::fromStdString(r.m_errMsg);
        return r.m_errCode;
    }
    const nlohmann::json body = nlohmann::json::parse(r.m_rsp, nullptr, false);
    if (body.is_discarded()) {
        r.m_errCode = kInvalidJson;
        r.m_errMsg = tableText(kInvalidJson);
        NLOG_ERR << logTag << " ishavedata rsp invalid json";
        return r.m_errCode;
    }
    const nlohmann::json msg = body.is_object() && body.contains("msg") ? body["msg"] : nlohmann::json();
    // Without a text in "msg" the HTTP status stays the result, even if the body has a code:
    // status 500 with {"code":7} returns 500.
    if (isEmptyValue(msg) || !msg.is_string()) {
        return r.m_errCode;
    }
    r.m_errMsg = msg.get<std::string>();
    if (body.contains("code") && !body["code"].is_null()) {
        if (!body["code"].is_number_integer()) {
            r.m_errCode = kInvalidJson;
            NLOG_ERR << logTag << " ishavedata code is not a number";
            return r.m_errCode;
        }
        // The server's code replaces the status: 400 with {"msg":"x","code":7} returns 7.
        r.m_errCode = body["code"].get<int>();
    }
    NLOG_ERR << logTag << " ishavedata m_errCode:" << r.m_errCode << " ishavedata m_errMsg:" << r.m_errMsg;
    // The parameter text tells a request the server refused (4xx); a server's own failure is no
    // fault of the trader's input.
    if (r.m_errCode != 20210101 && r.m_nHttpStatus >= 400 && r.m_nHttpStatus < 500) {
        r.m_errMsg = QCoreApplication::translate("CHttpBase", "添加自选失败，参数错误").toStdString();
    }
    return r.m_errCode;
}

}  // namespace norva::pylon::http
