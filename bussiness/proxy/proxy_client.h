#pragma once

// The one object through which the UI logs a user in and reaches the account services that need
// a logged-in user. Worker operations copy their arguments into a task on the business center's
// worker, return 0 at once and report through the signals; each login step posts the next only
// when it has finished. Caller operations run on the caller's thread. Construct, set the worker
// and the middle-office client, then use: GUI thread for the calls, signals come from workers.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include <QObject>
#include <QString>

#include "bussiness/services/i_zhongtai_http_client.h"
#include "bussiness/services/login_status.h"

namespace google::protobuf {
class Message;
}
namespace norva::common {
class InstrumentInfo;
}
namespace norva::pylon::auth {
class CAuthClient;
}
namespace norva::pylon::bussiness {
class IServiceFactory;
}
namespace norva::pylon::datacenter {
class IDataCenter;
}
namespace norva::pylon::oms {
class IOmsTrdClient;
}
namespace norva::pylon::utils {
class CAsyTask;
class CQAsyTask;
class CSecretText;
}  // namespace norva::pylon::utils
namespace norva::pylon::zhongtai {
class IZhongTaiClient;
}

namespace norva::pylon::proxy {

class CProxyClient : public QObject
{
    Q_OBJECT

public:
    // Creates the socket.io, authentication and OMS clients (the socket clients on the network
    // engine's loop) and starts the task thread.
    CProxyClient(std::shared_ptr<bussiness::IServiceFactory> factory,
                 std::shared_ptr<datacenter::IDataCenter> dataCenter);
    ~CProxyClient() override;

    void SetAsyTask(std::shared_ptr<utils::CAsyTask> asyTask);
    void SetZhongTaiHttpClient(std::shared_ptr<zhongtai::IZhongTaiHttpClient> client);

    // Any thread.
    std::shared_ptr<zhongtai::IZhongTaiHttpClient> getZhongTaiHttpClient() const { return m_zhongTaiHttpCli; }
    std::shared_ptr<zhongtai::IZhongTaiClient> getZhongTaiClient() const { return m_zhongTaiCli; }
    std::shared_ptr<auth::CAuthClient> getAuthClient() const { return m_authCli; }
    std::shared_ptr<oms::IOmsTrdClient> getOmsTrdClient() const { return m_omsTrdCli; }
    int getLoginState() const { return m_nLoginState; }
    void setLoginState(int state) { m_nLoginState = state; }
    bool isNeedSetPassword() const;

    // Any thread. Ends the running login: its steps stop before their next request or status,
    // its requests (authentication and middle office) are cancelled and their answers dropped.
    void AbandonLogin();
    // GUI thread, the program's close: the watch-list task running ends, those waiting are
    // dropped, and none runs after (they write the settings, which go with the application).
    void StopTasks();
    // Any thread. The same for a login whose step failed; loginFailed holds until the next
    // login starts.
    void FailLogin();
    bool loginFailed() const { return m_bLoginFailed.load(); }

    // Worker operations.
    int UserLogin(const std::string& name, const std::string& password, const std::string& companyId);
    int UserSmsCodeLogin(const std::string& name, const std::string& smsCode, const std::string& companyId);
    int QRCodeLogin(const std::string& userId);
    int GetQRCode();
    int GetQRCodeState(const std::string& state, const std::string& code);
    int UserSendSms(const std::string& target, int type);
    int InitPassword(const std::string& password);
    int FindPassword(const std::string& phone, const std::string& smsCode, const std::string& newPassword,
                     const std::string& companyId);
    int FindEmailPassword(const std::string& email, const std::string& code, const std::string& newPassword,
                          const std::string& companyId);
    int LockLogin(const std::string& name, const std::string& password, const std::string& companyId);
    // The id is not used: the renewal is for the user registered last.
    int RefreshToken(const std::string& userId);
    // Task thread.
    int AddCustomCode(std::shared_ptr<norva::common::InstrumentInfo> instrument);
    // The same request; done(nRet, text) follows this request alone and runs on the GUI thread
    // only while receiver lives. sigAddCustomResult is emitted as well. GUI thread.
    int AddCustomCode(std::shared_ptr<norva::common::InstrumentInfo> instrument, QObject* receiver,
                      std::function<void(int, QString)> done);

    // Worker: the renewal with the saved refresh token, then the QR-code login's steps.
    int QRcodeAutoLogin(const std::string& refreshToken, const std::string& userId);

    // Caller operations; called on the GUI thread they run on the worker instead and give 0,
    // since nothing there may wait on a server (their results are stored or logged).
    void ReloadErrorMap();
    int GetUserDevices();
    int DelUserDevices(const std::string& deviceId);
    void DelCustomCode(std::shared_ptr<google::protobuf::Message> record);
    int DelCustomCode(const norva::common::InstrumentInfo& instrument);
    // The same removals, always on the worker; done(nRet, text) follows this request alone and
    // runs on the GUI thread only while receiver lives (text: what the trader is told of a failure).
    void DelCustomCode(std::shared_ptr<google::protobuf::Message> record, QObject* receiver,
                       std::function<void(int, QString)> done);
    void DelCustomCode(const norva::common::InstrumentInfo& instrument, QObject* receiver,
                       std::function<void(int, QString)> done);
    int VerUpgrade();
    // The same check, always on the worker; done(result) follows it on the GUI thread while
    // receiver lives: 0 when the answer was taken (its record then reaches the main window).
    void VerUpgrade(QObject* receiver, std::function<void(int)> done);
    void DowloadNewVerPackage(zhongtai::DownloadProgress progress);
    void StopDownload();
    void DueDiligence(std::shared_ptr<google::protobuf::Message> request);
    void FuturesAgreement(std::shared_ptr<google::protobuf::Message> request);
    void UsStockIdentification(std::shared_ptr<google::protobuf::Message> request);
    int UseHKlevel1Premision();
    void QueryBrokerList();
    void QueryErrorCodeList();
    int QueryIpoCenter();
    void QueryOptionalStockNews(std::shared_ptr<norva::common::InstrumentInfo> instrument);
    // The same query on the worker; done(result) on the GUI thread while receiver lives: 0 when
    // the page was stored, else the list stays as it was.
    void QueryOptionalStockNews(std::shared_ptr<norva::common::InstrumentInfo> instrument, QObject* receiver,
                                std::function<void(int)> done);

signals:
    void sigLoginStatus(norva::pylon::proxy::EProxyConnectionStatus status, QString description);
    void sigConnectStatus(norva::pylon::proxy::EProxyConnectionStatus status, QString description);
    void sigSetPassWord(int nErr, QString description);
    void sigSendSMS(int nErr, QString description);
    void sigFindPassWord(int nErr, QString description);
    void sigFindEmailPassWord(int nErr, QString description);
    void sigAddCustomResult(int nRet, QString description);
    void sigGetQRCode(int nErr, QString description);
    void sigGetQRCodeState(int status, int nErr, QString description);
    void sigQRCodeSuccess();
    void sigLockLoginStatus(int nErr, QString description);

private:
    using Secret = std::shared_ptr<const utils::CSecretText>;

    void post(std::function<void()> task);
    void postRemoval(std::function<int(zhongtai::IZhongTaiHttpClient&)> remove, QObject* receiver,
                     std::function<void(int, QString)> done);
    // Runs call here, or on the worker when here is the GUI thread (then 0).
    int offGui(const char* name, std::function<int()> call);
    // Starts a login on the caller's thread: its generation.
    unsigned beginLogin();
    bool current(unsigned generation) const { return generation == m_nLoginGeneration.load(); }
    // Emits a status of the login generation, unless that login was abandoned.
    void emitLoginStatus(unsigned generation, EProxyConnectionStatus status, const QString& text);
    // The authentication client's last error on this thread, as UTF-8 text.
    std::pair<int, QString> lastError();
    void emitStatus(EProxyConnectionStatus status, const QString& text);
    void offlineLogin(unsigned generation, const std::string& name, const Secret& password);
    void commonLoginProcess(unsigned generation, const std::string& name, const std::string& marker);
    void loginStepTwo(unsigned generation, const std::string& name, const std::string& marker);
    void loginStepThree(unsigned generation);
    // The user's watch-lists from the middle office into the user data. Worker.
    void queryWatchLists(unsigned generation);
    void qrCodeLoginTask(unsigned generation, const std::string& userId);
    void handOutUserData();
    // Runs a password reset on the worker: status 21 when a company must be chosen, else done
    // with the last error.
    void postPasswordReset(std::function<int()> reset, const char* name,
                           void (CProxyClient::*done)(int, QString));

    std::unique_ptr<utils::CQAsyTask> m_taskThread;
    std::shared_ptr<datacenter::IDataCenter> m_dataCenter;
    std::shared_ptr<utils::CAsyTask> m_asyTask;
    std::shared_ptr<zhongtai::IZhongTaiHttpClient> m_zhongTaiHttpCli;
    std::shared_ptr<zhongtai::IZhongTaiClient> m_zhongTaiCli;
    std::shared_ptr<auth::CAuthClient> m_authCli;
    std::shared_ptr<oms::IOmsTrdClient> m_omsTrdCli;
    std::atomic<int> m_nLoginState{0};
    std::atomic<unsigned> m_nLoginGeneration{0};
    std::atomic<bool> m_bLoginFailed{false};
};

}  // namespace norva::pylon::proxy
