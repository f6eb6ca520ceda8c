#pragma once

// The transport half of the socket.io trade client: one socket.io client joined to "/", "/futures",
// "/stock" and "/mt5"; carriers go out as "trdCmd", "trdRsp" answers the pending request of its series
// id, "trdNotice" reaches the namespace's push handler unparsed, "auth" answers the connect request.
// Lock order: m_connectMutex alone; m_sioMutex, then the CNetClient mutex (never the other way);
// no lock is held while a record is answered or a signal is emitted.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "bussiness/services/i_zhongtai_client.h"
#include "common/msg/message_ptr.h"
#include "common/net/net_client.h"
// Qt's emit keyword is a macro; the socket.io socket has a member of that name.
#pragma push_macro("emit")
#undef emit
#include "websocket/sio/sio_client.h"
#pragma pop_macro("emit")

namespace norva::pylon::datacenter {
class IDataCenter;
}
namespace norva::pylon::utils {
class CAsyTask;
}

namespace norva::pylon::zhongtai {

// (reply, error, first): exactly one of reply and error is set for a sent request; a connect or
// disconnect success carries neither. first is true on a record's first answer.
using ResponseCallback = std::function<void(data::IMessagePtr, data::IMessagePtr, const bool&)>;
using PushHandler = std::function<void(const std::string&)>;

// Every timing of the trade client; the defaults are the production values.
struct CTradeTimings
{
    int requestTimeoutSecond = 90;
    int mt5TimeoutSecond = 60;
    // Wait before a rebuild that follows another one with no good "auth" between them.
    int rebuildBackoffMs = 5000;
    int heartbeatIntervalMs = 45000;
    int accountSeriesPauseMs = 200;
    int accountRepeatMs = 1000;
    // A reset waits this long at most for the link it opens.
    int resetLinkWaitMs = 15000;
    sio::client_options sioOptions = namespaceBounded();

    // A login waits this long at most for its namespace.
    static sio::client_options namespaceBounded()
    {
        sio::client_options options;
        options.namespace_timeout_ms = 10000;
        return options;
    }
};

class CZhongTaiSioClient : public IZhongTaiClient, public norva::pylon::net::CNetClient
{
    Q_OBJECT

public:
    static constexpr uint64_t kTimeoutErrId = 1;
    static constexpr uint64_t kLinkLostErrId = 3;

    // loop: the network engine's pool (not owned). Starts the rebuild worker.
    CZhongTaiSioClient(event_wrap::CEvLoop* loop, CTradeTimings timings);
    // Releases first when the owner did not.
    ~CZhongTaiSioClient() override;

    // Any thread but an answering one (the socket.io thread, the loop thread): there the reply
    // could never come, so it throws a PARAMS_ERROR record at once. Throws the failure's ErrorMsg
    // (std::shared_ptr<norva::base::ErrorMsg>); an empty reply after Release.
    virtual data::IMessagePtr syncRequest(std::string name, data::IMessagePtr message);
    // Any thread. The send primitive; this class only drops its arguments.
    virtual void request(const std::string& name, data::IMessagePtr message,
                         std::shared_ptr<net::IResult> result, int64_t* id, int unused);
    // Any thread. The carrier's series id for a namespace, -1 for "connect", 0 for "disconnect"
    // and when the link is down; -1 with nothing sent after Release.
    virtual int64_t emitRequest(std::string name, data::IMessagePtr message, ResponseCallback callback);
    virtual data::IMessagePtr syncSubscribe(std::string name, data::IMessagePtr message,
                                            ResponseCallback callback, int64_t* id);
    virtual int64_t emitSubscribe(std::string name, data::IMessagePtr message, ResponseCallback callback);
    // Socket.io thread: a namespace opened.
    virtual void OnConnected(const std::string& nsp);

    // Any thread.
    int64_t DoConnect(ResponseCallback callback);
    bool IsConnected() const { return m_isConnected.load(); }
    // Any thread. The display text of a gateway error code (type: ZhongtaiErrorCodeType), by the
    // interface language; empty when the table has none.
    std::string getErrorMsg(int type, const std::string& code);
    // Any thread. The client address of the last "auth".
    std::string clientIp() const;
    // Any thread. The text of the namespace's failure to open until the link is made anew; empty
    // when it has not failed.
    std::string namespaceFailure(const std::string& nsp) const;
    // True on a thread that delivers answers, where a blocking wait never ends.
    bool isAnsweringThread();

    void sendData(net::MessagePtr message, std::string name) override;
    // Owner thread. Disconnects, drops the pending requests, stops rebuilding.
    void Release() override;

    // The stock error text of a failed "/stock" reply: ayers_errcode is a code, or a code and
    // parameters separated by commas; fallback is the reply's own message.
    std::string stockErrorText(const std::string& ayersErrcode, const std::string& fallback, std::string* code);

protected:
    // Any thread. "connect": opens the link (or answers at once when it is up); nothing is
    // opened and the result fails with err_id 1 when the configured address is not allowed.
    void doConnectCommand(std::shared_ptr<net::IResult> result, int64_t* id);
    void doDisconnectCommand(std::shared_ptr<net::IResult> result, int64_t* id);
    // Handshake headers of the next connect; the derived client knows the user.
    virtual std::map<std::string, std::string> handshakeHeaders() = 0;
    virtual std::shared_ptr<datacenter::IDataCenter> dataCenter() const = 0;
    // Owner thread, from the destructors: releases, joins the rebuild worker and deletes the
    // socket.io client, so that no listener runs into a destroyed object. Idempotent.
    void stopTransport();
    // Answers the connect results still awaiting their first answer, and the newest.
    void answerConnect(net::AnswerStatus status, data::IMessagePtr message);
    // The continuation of the connect a rebuild makes: the link's earlier one is gone with it.
    virtual ResponseCallback rebuildContinuation();
    // Socket.io thread or a rebuild worker: the link went down (dropped, closed, or an attempt
    // failed); the sessions on it may be gone.
    virtual void onLinkDropped() {}

    const CTradeTimings m_timings;
    PushHandler m_futuresPushFunc;
    PushHandler m_stockPushFunc;
    PushHandler m_mt5PushFunc;

private:
    int64_t makeRecord(std::string name, data::IMessagePtr message, ResponseCallback callback, bool isSub,
                       bool isSync, std::shared_ptr<net::IResult>* out);
    data::IMessagePtr syncRecord(std::string name, data::IMessagePtr message, ResponseCallback callback,
                                 bool isSub, int64_t* id);
    data::IMessagePtr waitRecord(const std::shared_ptr<net::IResult>& record);
    std::unique_ptr<sio::client> makeClient();
    void registerListeners(sio::client& client);
    void OnAuth(const sio::message::ptr& msg, bool needAck);
    void OnTrdRsp(const sio::message::ptr& msg, bool needAck, const std::string& nsp);
    void OnTrdNotice(const sio::message::ptr& msg, const std::string& nsp);
    void OnDisConnected(const std::string& nsp);
    // A namespace refused or never acknowledged: the requests waiting for it, else the connect,
    // fail at once with its own text.
    void OnNamespaceFailed(const std::string& nsp, bool refused, const std::string& message);
    // Every namespace closed with the link.
    void forgetOpenNamespaces();
    void OnClosed(int reason);
    void OnFailed();
    void OnReconnecting();
    void OnReconnect(unsigned made, unsigned delayMs);
    // The connected flag cleared, and the derived client told.
    void linkDown();
    void scheduleRebuild(const std::string& nsp);
    void rebuild(uint64_t generation);
    data::IMessagePtr parseCarrier(const std::string& nsp, const std::string& payload);
    void answerReply(const std::string& nsp, const data::IMessagePtr& carrier);

    std::shared_ptr<utils::CAsyTask> m_sioTask;
    std::mutex m_sioMutex;  // m_pSioClient and every connect, close and emit on it
    std::unique_ptr<sio::client> m_pSioClient;
    mutable std::mutex m_connectMutex;  // the connect results and the client address
    std::shared_ptr<net::IResult> m_connectResult;
    std::vector<std::shared_ptr<net::IResult>> m_awaitingConnects;
    std::string m_strClientIp;
    std::set<std::string> m_setOpenNamespaces;
    // Requests written to a namespace not yet open, by namespace: they fail with it.
    std::map<std::string, std::vector<uint64_t>> m_mapUnopenedSends;
    std::map<std::string, std::string> m_mapFailedNamespaces;  // their texts
    // Rebuild bookkeeping: one rebuild per client generation; a good "auth" lets the next one
    // run at once; a requested disconnect stops rebuilding until the next connect.
    std::atomic<uint64_t> m_nGeneration{0};
    std::atomic<uint64_t> m_nRebuildPosted{0};
    std::atomic<bool> m_bAuthSinceRebuild{false};
    std::atomic<bool> m_bUserClosed{false};
    std::atomic<bool> m_bReleased{false};
    std::mutex m_waitMutex;
    std::condition_variable m_waitCond;  // wakes a rebuild's back-off at Release
};

}  // namespace norva::pylon::zhongtai
