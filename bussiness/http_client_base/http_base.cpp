#include "bussiness/http_client_base/http_base.h"

#include <iconv.h>

#include <cstring>

#include <QCoreApplication>
#include <QDebug>
#include <nlohmann/json.hpp>

#include "common/log/norva_log.h"

namespace norva::pylon::http {

namespace {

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

bool isEmptyValue(const nlohmann::json& value)
{
    return value.is_null() || ((value.is_object() || value.is_array()) && value.empty());
}

}  // namespace

std::string GbkToUtf8(const std::string& text)
{
    if (text.empty() || isValidUtf8(text)) {
        return text;
    }
    iconv_t cd = iconv_open("utf-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return text;
    }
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
    return [this](std::string body, int code, std::string text) {
        m_rsp = std::move(body);
        m_errCode = code;
        m_errMsg = std::move(text);
    };
}

int CHttpBase::checkError(int nRet, bool ishavedata)
{
    const auto tableText = [this](int code) {
        auto found = m_errTextMap.find(code);
        return found != m_errTextMap.end() ? found->second : std::string();
    };
    if (nRet != 0) {
        m_errMsg = GbkToUtf8(m_errMsg);
        m_errCode = kNotPerformed;
        NLOG_ERR << " Api call err nRet:" << nRet << " m_errCode:" << m_errCode << " m_errMsg:" << m_errMsg;
        return m_errCode;
    }
    if (m_errCode == 200) {
        const nlohmann::json body = nlohmann::json::parse(m_rsp, nullptr, false);
        if (body.is_discarded()) {
            m_errCode = kInvalidJson;
            m_errMsg = tableText(kInvalidJson);
            NLOG_ERR << " rsp invalid json"
                     << " m_errMsg:" << m_errMsg;
            return m_errCode;
        }
        const nlohmann::json code =
            body.is_object() && body.contains("code") ? body["code"] : nlohmann::json();
        if (isEmptyValue(code)) {
            NLOG_ERR << " m_errCode:" << 200 << " m_errMsg:" << m_errMsg;
            m_errCode = 0;
            return m_errCode;
        }
        if (!code.is_number_integer()) {
            m_errCode = kInvalidJson;
            m_errMsg = tableText(kInvalidJson);
            NLOG_ERR << " rsp code is not a number"
                     << " m_errMsg:" << m_errMsg;
            return m_errCode;
        }
        const int value = code.get<int>();
        if (value == 200) {
            m_errCode = 0;
            m_errMsg = tableText(0);
            NLOG_ERR << " m_errCode:" << 0 << " m_errMsg:" << m_errMsg;
            return m_errCode;
        }
        m_errCode = value;
        m_errMsg = tableText(value);
        NLOG_ERR << " logic err:" << value << " m_errMsg:" << m_errMsg;
        return m_errCode;
    }
    if (m_errCode == 0) {
        // Neither a status nor an error came back: that is never a success.
        m_errCode = kNoAnswer;
        NLOG_ERR << " no answer m_errCode:" << m_errCode << " m_errMsg:" << m_errMsg;
        return m_errCode;
    }
    if (!ishavedata) {
        m_errMsg = GbkToUtf8(m_errMsg);
        NLOG_ERR << " Api callback err m_errCode:" << m_errCode << " m_errMsg:" << m_errMsg;
        qDebug() << " Api callback err m_errCode:" << m_errCode
                 << " m_errMsg:" << QString::fromStdString(m_errMsg);
        return m_errCode;
    }
    const nlohmann::json body = nlohmann::json::parse(m_rsp, nullptr, false);
    if (body.is_discarded()) {
        m_errCode = kInvalidJson;
        m_errMsg = tableText(kInvalidJson);
        NLOG_ERR << " ishavedata rsp invalid json";
        return m_errCode;
    }
    const nlohmann::json msg = body.is_object() && body.contains("msg") ? body["msg"] : nlohmann::json();
    if (isEmptyValue(msg) || !msg.is_string()) {
        return m_errCode;
    }
    m_errMsg = msg.get<std::string>();
    if (body.contains("code") && !body["code"].is_null()) {
        if (!body["code"].is_number_integer()) {
            m_errCode = kInvalidJson;
            NLOG_ERR << " ishavedata code is not a number";
            return m_errCode;
        }
        m_errCode = body["code"].get<int>();
    }
    NLOG_ERR << " ishavedata m_errCode:" << m_errCode << " ishavedata m_errMsg:" << m_errMsg;
    if (m_errCode != 20210101) {
        m_errMsg = QCoreApplication::translate("CHttpBase", "添加自选失败，参数错误").toStdString();
    }
    return m_errCode;
}

}  // namespace norva::pylon::http
