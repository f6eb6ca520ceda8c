#pragma once

// The link to the order-management (OMS) trade gateway: one WebSocket connection over the own
// client, one serialised futures trade carrier per binary message. Carriers are numbered with the
// trade series id and matched to their pending request by it; a message that matches none is a
// push and goes to the owner's push callback as raw bytes. The link retries every 3 s after a
// loss or a failed attempt, driven from here, until it is closed or released.
// Lock order: m_mutex, then the CNetClient mutex; no lock is held while a record is answered or
// a signal is emitted.

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/msg/message_ptr.h"
#include "common/net/net_client.h"
#include "network/net/tls_context.h"
#include "websocket/ws_common.h"

namespace norva::wsutils {
class CWsClient;
}
namespace norva::trade_gateway {
class TradeMsgCarrier;
}
namespace norva::pylon::datacenter {
class IDataCenter;
}

namespace norva::pylon::oms {

// (reply, error, first): exactly one of reply and error is set for a sent request; the answers of
// "connect" and "disconnect" carry neither on success. first is true on a record's first answer.
using ResponseCallback = std::function<void(data::IMessagePtr, data::IMessagePtr, const bool&)>;
using PushCallback = std::function<void(const std::string&)>;

// Timings and trust of the link; the defaults are the production values.
struct COmsLinkOptions
{
    int requestTimeoutSecond = 90;
    int reconnectMs = 3000;
    // For "wss://" (and scheme-less) addresses: empty CA file means the system store.
    event_wrap::CTlsOptions tls;
};

class COmsClient : public QObject, public net::CNetClient
{
    Q_OBJECT

public:
    static constexpr uint64_t kLinkLostErrId = 1;     // the loss record of the connect subscription
    static constexpr uint64_t kUnsupportedErrId = 2;  // a carrier this link cannot carry
    static constexpr uint64_t kLinkDownErrId = 3;     // a request while the link is down

    // loops: the network engine's pool (not owned). url: "ws://host:port" (plain), "wss://host:port"
    // or "host:port" (TLS, verified). Prepares the link without connecting. Without a data center
    // the one registered with the trade helpers (for the error-code table).
    COmsClient(event_wrap::CEvLoop* loops, const std::string& url, COmsLinkOptions options = COmsLinkOptions(),
               std::shared_ptr<datacenter::IDataCenter> dataCenter = nullptr);
    ~COmsClient() override;

    // Before the link is opened. Loop thread calls it with every unmatched message.
    void SetPushCallback(PushCallback callback);

    // Any thread. Opens the link the first time; afterwards the link retries by itself and a new
    // callback only takes over the connect answers (one still awaiting its first answer gets it).
    // The callback runs at every connection (no error) and every loss (ErrorMsg err_id 1).
    void DoConnect(ResponseCallback callback);
    // Any thread. Closes an open link for good.
    void DoDisConnect(ResponseCallback callback);
    // Any thread.
    bool IsConnected();
    // Any thread. True once the link was opened: it then retries by itself until closed.
    bool isStarted() const { return m_bStarted.load(); }

    // Any thread but the loop thread (there it throws a PARAMS_ERROR record at once). Throws the
    // failure's std::shared_ptr<norva::base::ErrorMsg>; an empty reply after Release.
    virtual data::IMessagePtr syncRequest(std::string name, data::IMessagePtr message);
    // Any thread. "connect", "disconnect", or a futures carrier (any channel name); another
    // carrier is answered at once with err_id 2, a carrier while the link is down with err_id 3.
    virtual void request(const std::string& name, data::IMessagePtr message, std::shared_ptr<net::IResult> result,
                         int64_t* id, bool flag);
    // Any thread. The series id; -1 after Release and for "connect", 0 for "disconnect" and for a
    // request that was not sent.
    virtual int64_t emitRequest(std::string name, data::IMessagePtr message, ResponseCallback callback);
    virtual data::IMessagePtr syncSubscribe(std::string name, data::IMessagePtr message, ResponseCallback callback,
                                            int64_t* id);
    virtual int64_t emitSubscribe(std::string name, data::IMessagePtr message, ResponseCallback callback);

    // Any thread. The error-code table's text of a gateway code (type: ZhongtaiErrorCodeType) in
    // the interface language (1: traditional, else simplified); empty when it has none.
    std::string getErrorMsg(int type, const std::string& code);
    // Any thread. The client address the login carries; nothing fills it.
    std::string clientAddress() const;

    // Owner thread. Closes the link for good, then drops every pending request unanswered.
    void Release() override;
    // Any thread. Writes the serialised carrier as one binary message once the upgrade is done;
    // dropped otherwise (its request then times out).
    void sendData(net::MessagePtr message, std::string name) override;

    // Loop thread: the link's callbacks.
    void OnConnected();
    void OnDisConnect();
    void OnRecvData(std::string&& payload, EN_OP_CODE opcode);

    // Any thread. What the constructor made of the address.
    const std::string& host() const { return m_strHost; }
    int port() const { return m_nPort; }
    bool isTls() const { return m_bTls; }
    // True when the address is refused (a plain link to a host that is not loopback).
    bool isRefused() const { return m_bRefused; }

signals:
    // At every loss while not released, with the losses since the last DoConnect.
    void sigReconnect(int iCount);

protected:
    // Any thread, before the carrier can be sent or answered: a futures carrier got its series id.
    virtual void onSeriesAssigned(const norva::trade_gateway::TradeMsgCarrier& carrier, uint64_t seriesId);
    // Loop thread (or the closing thread): the link came up or went down, before the connect
    // answers are given.
    virtual void onLinkChanged(bool up);
    std::shared_ptr<datacenter::IDataCenter> linkDataCenter() const { return m_dataCenter; }

private:
    int64_t makeRecord(std::string name, data::IMessagePtr message, ResponseCallback callback, bool isSub,
                       bool isSync, std::shared_ptr<net::IResult>* out);
    data::IMessagePtr syncRecord(std::string name, data::IMessagePtr message, ResponseCallback callback, bool isSub,
                                 int64_t* id);
    void connectCommand(std::shared_ptr<net::IResult> result, int64_t* id);
    void disconnectCommand(std::shared_ptr<net::IResult> result, int64_t* id);
    void sendCarrier(const std::string& name, data::IMessagePtr message, std::shared_ptr<net::IResult> result,
                     int64_t* id, bool flag);
    // Answers the connect results still awaiting their first answer, and the newest.
    void answerConnect(net::AnswerStatus status, data::IMessagePtr message);
    // Loop thread (or the closing thread): the transport went down, or an attempt failed.
    void onLinkDown();
    void startAttempt();
    void scheduleRetry();
    // Any thread. Closes the transport for good; no callback of it runs afterwards.
    void closeTransport();

    std::shared_ptr<wsutils::CWsClient> m_wsClient;
    std::shared_ptr<datacenter::IDataCenter> m_dataCenter;
    const COmsLinkOptions m_options;
    std::string m_strHost;
    int m_nPort = 0;
    bool m_bTls = true;
    bool m_bRefused = false;
    bool m_bPlainRemote = false;  // plain link to a remote host, allowed by allow_plain_http
    std::string m_strClientAddress;

    std::recursive_mutex m_mutex;  // the fields below up to m_pushCallback
    bool m_isReconnect = false;    // set at the first loss, never cleared
    int m_iReconnectCount = 0;
    bool m_bEverUp = false;
    bool m_bFirstFailTold = false;
    std::shared_ptr<net::IResult> m_connectResult;
    std::vector<std::shared_ptr<net::IResult>> m_awaitingConnects;
    PushCallback m_pushCallback;

    std::atomic<bool> m_bStarted{false};  // the first attempt was made; retries own the link since
    std::atomic<bool> m_bClosed{false};   // closed on request or released: no more attempts
    std::shared_ptr<bool> m_pAlive;       // reset on the loop thread by the destructor
};

}  // namespace norva::pylon::oms
