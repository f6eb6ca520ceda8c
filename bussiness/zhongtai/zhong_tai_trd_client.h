#pragma once

// The socket.io trade client: one object serves the user's futures, stock and MT5 accounts over
// the trade gateway. It connects when a request needs the link, gives every carrier its series id
// and reports progress through the signals below (emitted on the thread that runs the emitting
// code; GUI receivers get them queued).

#include <QString>

#include <memory>
#include <string>

#include "bussiness/services/login_status.h"
#include "bussiness/zhongtai/trade_client_core.h"
#include "bussiness/zhongtai/zhong_tai_sio_client.h"

namespace norva::pylon::zhongtai {

class CZhongTaiClient : public CZhongTaiSioClient, public ITradeClientHost
{
    Q_OBJECT

public:
    static constexpr const char* kAuthPrefix = "Bearer ";

    // loop: the network engine's pool; the text is not used. Without a data center the one the
    // business center registered with the trade helpers.
    explicit CZhongTaiClient(event_wrap::CEvLoop* loop, const std::string& unused = std::string(),
                             CTradeTimings timings = CTradeTimings(),
                             std::shared_ptr<datacenter::IDataCenter> dataCenter = nullptr);
    ~CZhongTaiClient() override;

    // Any thread.
    void SetUserData(std::shared_ptr<datacenter::CUserData> userData) override;
    // Any thread. "connect", "disconnect", or a carrier of the channel's family; a request while
    // the link is down fails at once on the calling thread with err_id 3.
    void request(const std::string& name, data::IMessagePtr message, std::shared_ptr<net::IResult> result,
                 int64_t* id, int unused) override;
    // Owner thread.
    void Release() override;

    CTradeClientCore& core() { return m_core; }

    // ITradeClientHost
    int64_t hostEmit(const std::string& channel, data::IMessagePtr carrier, ResponseCallback callback) override;
    int64_t hostConnect(ResponseCallback callback) override;
    bool hostConnected() const override;
    std::string hostErrorText(int type, const std::string& code) override;
    void hostLoginStatus(bussiness::EInitAccStatus status, const QString& description) override;
    void hostConnectStatus(bussiness::EInitAccStatus status, const QString& description) override;
    void hostOrderNotify(data::IMessagePtr data, data::IMessagePtr error, int type) override;

signals:
    void sigConnectStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void sigLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void sigOrderNotify(norva::pylon::data::IMessagePtr data, norva::pylon::data::IMessagePtr error, int nType);
    void sigChangeTradePwdRsp(norva::pylon::data::IMessagePtr data, int nType);
    void sigResetPwdRsp(norva::pylon::data::IMessagePtr data);
    void sigResetPwdErrorRsp(QString description);
    void sigUpdatePwdErrorRsp(QString description);

protected:
    // Socket.io thread: the pushes of each namespace, the serialised carrier.
    virtual void onPushData(const std::string& payload);
    virtual void onStockPushData(const std::string& payload);
    virtual void onMt5PushData(const std::string& payload);

    std::map<std::string, std::string> handshakeHeaders() override;
    std::shared_ptr<datacenter::IDataCenter> dataCenter() const override { return m_core.dataCenter(); }

private:
    void sendCarrier(const std::string& channel, data::IMessagePtr message, std::shared_ptr<net::IResult> result,
                     int64_t* id);

    std::shared_ptr<utils::CAsyTask> m_asyTask;
    CTradeClientCore m_core;
};

}  // namespace norva::pylon::zhongtai
