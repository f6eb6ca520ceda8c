// The texts of the authentication API's codes, translated in the context "QObject" when the table
// is built.

#include <QCoreApplication>

#include <cerrno>

#include "bussiness/auth_center/auth_client.h"
#include "common/http/http_client.h"
#include "common/log/norva_log.h"

namespace norva::pylon::auth {

namespace {

struct ErrorRow
{
    int code;
    const char* text;
};

const ErrorRow kErrorRows[] = {
    {0, QT_TRANSLATE_NOOP("QObject", "成功")},
    {-1, QT_TRANSLATE_NOOP("QObject", "未知错误")},
    {-2, QT_TRANSLATE_NOOP("QObject", "数据解析异常")},
    {-7, QT_TRANSLATE_NOOP("QObject", "初次登录,需设置密码")},
    {11001, QT_TRANSLATE_NOOP("QObject", "网络连接失败")},
    {1011000, QT_TRANSLATE_NOOP("QObject", "系统错误")},
    {1011001, QT_TRANSLATE_NOOP("QObject", "系统暂时不可用")},
    {2010000, QT_TRANSLATE_NOOP("QObject", "无效的请求")},
    {2010001, QT_TRANSLATE_NOOP("QObject", "客户端未授权")},
    {2010002, QT_TRANSLATE_NOOP("QObject", "不支持的返回类型")},
    {2010003, QT_TRANSLATE_NOOP("QObject", "无效范围")},
    {2010004, QT_TRANSLATE_NOOP("QObject", "无效终端")},
    {2010005, QT_TRANSLATE_NOOP("QObject", "无效权限")},
    {2010006, QT_TRANSLATE_NOOP("QObject", "不支持的权限类型")},
    {2010110, QT_TRANSLATE_NOOP("QObject", "无效的重定向uri")},
    {2010111, QT_TRANSLATE_NOOP("QObject", "无效的认证码")},
    {2010112, QT_TRANSLATE_NOOP("QObject", "无效的访问令牌")},
    {2010113, QT_TRANSLATE_NOOP("QObject", "无效的刷新令牌")},
    {2010114, QT_TRANSLATE_NOOP("QObject", "过期的访问令牌")},
    {2010115, QT_TRANSLATE_NOOP("QObject", "过期的刷新令牌")},
    {2011002, QT_TRANSLATE_NOOP("QObject", "系统拒绝访问")},
    {2011003, QT_TRANSLATE_NOOP("QObject", "参数错误")},
    {2011100, QT_TRANSLATE_NOOP("QObject", "找不到相应的用户")},
    {2011101, QT_TRANSLATE_NOOP("QObject", "目前不支持此账户在Norva Pylon登入")},
    {2011102, QT_TRANSLATE_NOOP("QObject", "需要请求手机验证码")},
    {2011103, QT_TRANSLATE_NOOP("QObject", "不支持的密码类型")},
    {2011104, QT_TRANSLATE_NOOP("QObject", "用户名密码不匹配")},
    {2011105, QT_TRANSLATE_NOOP("QObject", "未匹配到该设备")},
    {2011200, QT_TRANSLATE_NOOP("QObject", "电话号码为空")},
    {2011201, QT_TRANSLATE_NOOP("QObject", "手机号码格式异常")},
    {2011202, QT_TRANSLATE_NOOP("QObject", "手机号码格式异常")},
    {2011203, QT_TRANSLATE_NOOP("QObject", "密码长度需在6到16位")},
    {2011204, QT_TRANSLATE_NOOP("QObject", "密码包含不支持的字符")},
    {2011205, QT_TRANSLATE_NOOP("QObject", "密码格式错误")},
    {2011206, QT_TRANSLATE_NOOP("QObject", "新添的邮件已经存在")},
    {2011207, QT_TRANSLATE_NOOP("QObject", "新添的电话号码已经存在")},
    {2011208, QT_TRANSLATE_NOOP("QObject", "用户不存在")},
    {2011209, QT_TRANSLATE_NOOP("QObject", "电话号码或者邮箱不能为空")},
    {2011210, QT_TRANSLATE_NOOP("QObject", "邮箱格式错误")},
    {2011211, QT_TRANSLATE_NOOP("QObject", "参数格式错误")},
    {2011212, QT_TRANSLATE_NOOP("QObject", "用户设备不存在")},
    {2011213, QT_TRANSLATE_NOOP("QObject", "验证码不匹配")},
    {2011214, QT_TRANSLATE_NOOP("QObject", "验证码不匹配")},
    {2011215, QT_TRANSLATE_NOOP("QObject", "密码非空")},
    {2011216, QT_TRANSLATE_NOOP("QObject", "密码错误次数过多，需用短信登陆一次")},
    {2011217, QT_TRANSLATE_NOOP("QObject", "电话号码无效")},
    {2011218, QT_TRANSLATE_NOOP("QObject", "昵称太长")},
    {2011219, QT_TRANSLATE_NOOP("QObject", "没设置密码")},
    {2011224, QT_TRANSLATE_NOOP("QObject", "邮箱验证码错误")},
    {2011225, QT_TRANSLATE_NOOP("QObject", "邮箱验证超过当日最高次数")},
    {2011226, QT_TRANSLATE_NOOP("QObject", "短信验证超过当日限制")},
};

}  // namespace

void CAuthClient::InitErrorMap()
{
    std::unordered_map<int, std::string> texts;
    for (const ErrorRow& row : kErrorRows) {
        texts[row.code] = QCoreApplication::translate("QObject", row.text).toStdString();
    }
    setErrorTexts(std::move(texts));
}

std::string CAuthClient::failureText(const http::CHttpCallResult& record)
{
    const auto text = [](const char* source) { return QCoreApplication::translate("QObject", source); };
    const int code = record.m_errCode;
    if (code == kConfigError) {
        return record.m_errMsg;  // names the configuration file to mend
    }
    QString shown;
    if (record.m_nHttpStatus == 0 && code != kNotPerformed) {
        // No answer came: the transport's reason, in the user's words.
        switch (code) {
        case http::kHttpErrTimedOut:
            shown = text(QT_TRANSLATE_NOOP("QObject", "网络连接超时"));
            break;
        case http::kHttpErrTls:
            shown = text(QT_TRANSLATE_NOOP("QObject", "证书校验失败，连接不安全"));
            break;
        case http::kHttpErrBadAnswer:
        case http::kHttpErrTooLong:
            shown = text(QT_TRANSLATE_NOOP("QObject", "数据解析异常"));
            break;
        case ECANCELED:
            shown = text(QT_TRANSLATE_NOOP("QObject", "请求已取消"));
            break;
        default:
            shown = text(QT_TRANSLATE_NOOP("QObject", "网络连接失败"));
            break;
        }
    } else if (record.m_nHttpStatus != 200 && code == record.m_nHttpStatus) {
        shown = text(QT_TRANSLATE_NOOP("QObject", "服务器错误（%1）")).arg(code);
    } else {
        shown = text(QT_TRANSLATE_NOOP("QObject", "登录失败（错误码 %1）")).arg(code);
    }
    // The technical reason (status line, socket or TLS error) is for the log only.
    NLOG_ERR << " failure " << code << " (http " << record.m_nHttpStatus << "): " << record.m_errMsg;
    return shown.toStdString();
}

void CAuthClient::ReloadErrorMap()
{
    InitErrorMap();
}

}  // namespace norva::pylon::auth
