#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QObject>

namespace google::protobuf {
class Message;
}
namespace norva::common {
class InstrumentInfo;
}
namespace norva::pylon::datacenter {
class CUserData;
class IDataCenter;
}  // namespace norva::pylon::datacenter

namespace norva::pylon::zhongtai {

// Progress of the installer download: (total length, index of the last byte received, file name).
using DownloadProgress = std::function<void(std::int64_t, std::int64_t, std::string)>;

// The middle-office HTTP client as the business center, the login facade and the quote proxy use
// it. Operations that give nothing store their results in the user data or report through the
// client's own signals. Construction (no parent) makes its 20 s device-level and 60 s notice
// timers, both stopped.
class IZhongTaiHttpClient : public QObject
{
    Q_OBJECT

public:
    IZhongTaiHttpClient();
    ~IZhongTaiHttpClient() override;

    // GUI thread. Start each timer only when it is not running; stop both; stop the notice timer.
    virtual void StartTimers() = 0;
    virtual void StopTimers() = 0;
    virtual void StopNoticeTimer() = 0;

    // Any thread: ends the requests running now (a logout or an abandoned login).
    virtual void CancelRequests() {}
    // Owner thread, never one of the client's workers, at the program's close: ends the requests
    // running now, fails every later one before it leaves and returns once the tasks running on
    // the client's own workers have ended, so nothing is sent and nothing of the client runs once
    // the program's network and its statics go.
    virtual void Close() { CancelRequests(); }

    // Any thread.
    virtual void SetDataCenter(std::shared_ptr<datacenter::IDataCenter> dataCenter) = 0;
    // Worker thread, after every login and token renewal: takes the access token for the
    // Authorization header and marks the client ready.
    virtual void SetUserData(std::shared_ptr<datacenter::CUserData> userData) = 0;

    // Worker thread, blocking: the steps of a login. Each gives 0 or the failure's code.
    virtual int GetAccountInfo() = 0;
    virtual int GetBatchStatus() = 0;
    virtual int QuereyHKlevel1Premision() = 0;
    virtual void UpdateHKMarketLevel() = 0;
    virtual int QuereyDeveiceLevel() = 0;
    virtual int QuereyNotice() = 0;
    // "ALL" or "FOREX".
    virtual int QueryCustomCode(const std::string& market) = 0;

    // Caller's thread, blocking.
    virtual int AddCustomCode(std::shared_ptr<norva::common::InstrumentInfo> instrument) = 0;
    // The last code; its message copied into text.
    virtual int GetErrorInfo(std::string& text) = 0;
    // An InstrumentInfo; other messages are ignored (0).
    virtual int DelCustomCode(std::shared_ptr<google::protobuf::Message> record) = 0;
    virtual int DelCustomCode(const norva::common::InstrumentInfo& instrument) = 0;
    virtual int VerUpgrade() = 0;
    virtual void DowloadNewVerPackage(DownloadProgress progress) = 0;
    virtual void StopDownload() = 0;
    virtual void DueDiligence(std::shared_ptr<google::protobuf::Message> request) = 0;
    virtual void FuturesAgreement(std::shared_ptr<google::protobuf::Message> request) = 0;
    virtual void UsStockIdentification(std::shared_ptr<google::protobuf::Message> request) = 0;
    virtual int UseHKlevel1Premision() = 0;
    // Each posts its request to the client's own worker and returns at once (0).
    virtual void QueryBrokerListAsync() = 0;
    virtual int QueryErrorCodeListAsync() = 0;
    virtual int QueryOptionalNewsAsync(std::shared_ptr<norva::common::InstrumentInfo> instrument) = 0;
    // Blocking, on the caller's thread.
    virtual int QueryIpoCenter() = 0;
    // 0 when the page was stored; a failed or unreadable answer stores nothing.
    virtual int QueryOptionalNews(std::shared_ptr<norva::common::InstrumentInfo> instrument) = 0;

    // Blocking, on the caller's thread (the K-line repair's): the K-line fix-file list into the
    // user data as one FixKlineInfo when the middle office answers with code 200.
    virtual int QueryFixKlineFileList() = 0;

    // GUI thread: emits NewDeviceLoginsignal when the user got in on a new device whose platform
    // the device check named; a client without that check emits nothing.
    virtual void NotifyNewDeviceLogin() {}

signals:
    // The client's working thread: the level-1 permission count was 0 / a new device got access.
    void ChangeQuoteLevel();
    void ChangeQuoteDevicesignal();
    // The client's working thread: the notice records of the user data changed.
    void UpdateNoticeUI();
    // The client's working thread or the GUI thread: another device of the user (its platform)
    // logged in; the counts a watch-list shows changed.
    void NewDeviceLoginsignal(const QString& platfrom);
    void UpdateCountUI();
};

}  // namespace norva::pylon::zhongtai
