#pragma once

// The client of the broker's authentication HTTP API under /v2/: logins, token renewal, SMS and
// e-mail codes, the first password, the QR-code login and the user's devices. Every operation
// blocks its caller's thread and returns an int result (0 success); GetErrorInfo then gives the
// code and text of the call just made on that thread. Operations may run on several threads at
// once: each thread has its own reply and error record (CHttpBase), the user record, company list
// and need-password flag are changed under a lock.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "bussiness/auth_center/company_data.h"
#include "bussiness/http_client_base/http_base.h"

namespace norva::pylon::datacenter {
class CUserBaseInfo;
class CUserData;
class IDataCenter;
}  // namespace norva::pylon::datacenter

namespace norva::pylon::auth {

class CAuthClient : public http::CHttpBase
{
public:
    // ParseToken and the logins: the user must choose a company first.
    static constexpr int kChooseCompany = 2011103;
    // The server's "first login, set a password" answer to an SMS-code login.
    static constexpr int kNeedSetPassword = -7;
    // GetQRCodeState ended because a newer QR request or StopQRCodePoll came.
    static constexpr int kPollStopped = -9;
    // The deadline of every request, connect to last byte.
    static constexpr int kRequestTimeoutSecond = 30;

    // The data center the logins register their users in. Reads the environment to choose the
    // client credential and fills the error table.
    explicit CAuthClient(std::shared_ptr<datacenter::IDataCenter> dataCenter);
    ~CAuthClient() override;

    // Any thread, blocking.
    int UserLogin(const std::string& name, const std::string& password, int lockFlag,
                  const std::string& companyId);
    int UserSmsCodeLogin(const std::string& name, const std::string& smsCode, const std::string& companyId);
    int RefreshToken(const std::string& refreshToken);
    int UserQRCodeAutoLogin(const std::string& refreshToken, const std::string& userId);
    int GetQRCode();
    // phase 1 waits for a scan (1) or expiry (4), phase 2 for confirmation (2), refusal (3) or
    // expiry (4); any other phase gives 0 at once. Polls at most once per poll interval.
    int GetQRCodeState(const std::string& state, const std::string& code, int& phase);
    int FindPassword(const std::string& phone, const std::string& smsCode, const std::string& newPassword,
                     const std::string& companyId);
    int FindEmailPassword(const std::string& email, const std::string& code, const std::string& newPassword,
                          const std::string& companyId);
    int UserSendSms(const std::string& target, const int& type);
    int InitPassword(const std::string& password);
    int GetUserDevices();
    int DelUserDevices(std::string deviceId);
    // 0 tokens taken, 2011103 a company must be chosen, -1 not a token reply.
    int ParseToken(const std::string& body);

    // Any thread.
    void ClearCompanyList();
    std::vector<std::shared_ptr<datacenter::ST_CompanyData>> getCompanyList() const;
    bool isNeedPwd() const;
    // A copy of the user record of the last login step.
    std::shared_ptr<datacenter::CUserBaseInfo> getUserInfo() const;
    // The code and text of the calling thread's last operation.
    int GetErrorInfo(std::string& text);
    // Any thread; the texts in the current language.
    void InitErrorMap();
    void ReloadErrorMap();

    // Any thread. Ends a running state poll (at release). The least time from the end of one
    // state poll to the start of the next, whichever wait sends them (1000 ms).
    void StopQRCodePoll();
    void setQRCodePollInterval(std::chrono::milliseconds interval);
    // Any thread. Ends every request running or starting now as failed (ECANCELED); its answer
    // is dropped. An abandoned login calls it.
    void CancelRequests() { ++m_nCancelEpoch; }
    void setRequestTimeoutSeconds(int seconds) { m_nTimeoutSecond = seconds; }
    // Any thread. A failed login: the access and refresh tokens and their lifetime are emptied,
    // in the registered user's record too.
    void ForgetTokens();

private:
    struct Request
    {
        int method = 0;
        std::string path;  // with the query
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        bool logQuery = true;  // false: the log names the path without its query
        bool log = true;
        std::function<bool()> cancelled;  // besides CancelRequests
        // The body may hold a password or a code.
        ~Request();
    };

    // Sends and checks: the check's result; sent (optional) gets 0 when the request went out.
    int perform(const Request& request, int* sent = nullptr);
    std::string clientAuthorization() const { return m_authorization; }
    std::string bearer() const;
    static std::string macAddress();
    void changeUserInfo(const std::function<void(datacenter::CUserBaseInfo&)>& change);
    // A new user data record with the user record as its token, stored under the user name.
    void registerUser();
    // Gives user the user record as its token and stores it under the user name.
    void storeUser(const std::shared_ptr<datacenter::CUserData>& user);
    void setLoginUser(const std::string& name, const std::string& secret, const std::string& mac);
    void setNeedPwd(bool needPwd);
    void setLastCode(int code);
    // requireWhole: a login's answer must carry the access token and its lifetime; without them
    // nothing is taken.
    int takeTokens(const std::string& body, bool requireCode200, bool requireWhole = false);
    // The user's words for a failure without a row in the table; the reason goes to the log.
    static std::string failureText(const http::CHttpCallResult& record);
    int resetPassword(const char* addressKey, const std::string& address, const std::string& code,
                      const std::string& newPassword, const char* validateType, const std::string& companyId);
    // Waits until no poll runs and the pause since the last one has passed; false when the
    // wait of generation was ended. True marks a poll running until endPoll.
    bool waitForPollSlot(unsigned generation);
    void endPoll();
    unsigned startPollGeneration();
    unsigned pollGeneration();
    void publishQRCode(const std::string& url, const std::string& code, const std::string& state,
                       const std::string& userId);

    std::shared_ptr<datacenter::IDataCenter> m_dataCenter;
    std::string m_authorization;

    mutable std::mutex m_userMutex;
    // Never changed in place: a change makes a new record and hands it to the registered user.
    std::shared_ptr<datacenter::CUserBaseInfo> m_userInfo;
    std::weak_ptr<datacenter::CUserData> m_registered;
    bool m_needPwd = false;
    std::vector<std::shared_ptr<datacenter::ST_CompanyData>> m_companyList;

    std::mutex m_qrMutex;
    std::condition_variable m_qrWake;
    unsigned m_nQrGeneration = 0;
    std::chrono::milliseconds m_qrInterval{1000};
    bool m_bPollRunning = false;
    std::chrono::steady_clock::time_point m_lastPollEnd;

    std::atomic<unsigned> m_nCancelEpoch{0};
    std::atomic<int> m_nTimeoutSecond{kRequestTimeoutSecond};
};

}  // namespace norva::pylon::auth
