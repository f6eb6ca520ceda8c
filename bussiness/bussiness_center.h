#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/services/i_service_factory.h"
#include "bussiness/services/login_status.h"

class QTimer;

namespace norva::pylon::utils {
class CAsyTask;
}
namespace norva::pylon::datacenter {
class IDataCenter;
}
namespace norva::pylon::proxy {
class CProxyClient;
class CProxyQuoteClient;
}
namespace google::protobuf {
class Message;
}
namespace norva::pylon::auth {
class CAuthClient;
}
namespace norva::pylon::calc {
class CAccountBaseCalc;
}
namespace norva::pylon::zhongtai {
class CZhongTaiClient;
}
namespace norva::pylon::oms {
class COmsTrdClient;
}

namespace norva::pylon::bussiness {

// The process-wide owner of the terminal's services: creates them (through the service factory),
// wires them, hands them out and finishes the login the facade starts. Getters: any thread, each
// a copy of the shared pointer, empty when the service does not exist. Everything else: GUI thread.
class CBussinessCenter : public QObject
{
    Q_OBJECT

public:
    // Without a factory the application's CServiceFactory. The constructor creates and starts the
    // worker and creates the middle-office and cache clients.
    explicit CBussinessCenter(std::shared_ptr<IServiceFactory> factory = nullptr);
    ~CBussinessCenter() override;

    // The process-wide center (CSingletonT); the first call on the GUI thread during start-up.
    static CBussinessCenter* getInstance();

    // Creates what is missing and wires it; a second Init after Release creates nothing twice.
    void Init();
    // Stops the services of a login, for the next one: a cancelled or failed attempt. Everything
    // stays usable after the next Init.
    void Release();
    // The program's close, for good: what Release stops, then the middle office refuses every
    // later request, the K-line repair and the facade's task thread end and the trade links and
    // quote connections are released, so nothing runs once the network loops go. Never for a
    // retry: a login after it fails.
    void Close();

    std::shared_ptr<datacenter::IDataCenter> getDataCenter() const;
    std::shared_ptr<db::ISqliteCli> getSqliteCli() const;
    std::shared_ptr<h5::IH5Helper> getH5Helper() const;
    std::shared_ptr<zhongtai::IZhongTaiHttpClient> getZhongTaiHttpClient() const;
    std::shared_ptr<utils::CAsyTask> getAsyTask() const;
    std::shared_ptr<proxy::CProxyClient> getProxyClient() const;
    // Through the facade: only after the first Init.
    std::shared_ptr<auth::CAuthClient> getAuthClient() const;
    std::shared_ptr<oms::IOmsTrdClient> getOmsTrdClient() const;
    std::shared_ptr<zhongtai::IZhongTaiClient> getZhongTaiClient() const;
    // The trade clients as the pages call them: the socket.io client and the OMS client. Empty
    // before the first Init, or when the factory made stand-ins.
    std::shared_ptr<zhongtai::CZhongTaiClient> zhongTaiTradeClient() const;
    std::shared_ptr<oms::COmsTrdClient> omsTradeClient() const;

    // The middle-office client's device-level and notice timers (each only when not running);
    // the notice timer alone; the authentication texts in the current language.
    void StartHttpTimers();
    void StopNoticeTimer();
    void ReloadErrorMap();

    // The token-renewal interval for a token lifetime in seconds: 30 minutes before it ends, but
    // never later than half its life and never under a minute.
    static int tokenRenewalIntervalMs(int overTimeSeconds);
    // The "updateToken" timer, null before the first status 20.
    QTimer* updateTokenTimer() const { return m_updateTokenTimer; }
    std::shared_ptr<proxy::CProxyQuoteClient> getProxyQuoteClient() const;
    // The account calculator, created by the first Init (GUI thread).
    std::shared_ptr<calc::CAccountBaseCalc> getAccountCalc() const;
    // A new trade-status tracker from the service factory, for a page that follows a market's
    // session itself (GUI thread).
    std::shared_ptr<oms::ITradeStatusClient> createTradeStatusClient();
    // The quote connections of the current login ("sub" and "history"); empty until allocated.
    std::shared_ptr<quote::CQuoteClient> getSubQuoteClient() const;
    std::shared_ptr<quote::CQuoteClient> getQryQuoteClient() const;
    // Created (no parent) on the first call.
    std::shared_ptr<local::ILocalStorageCenter> getLocalStorageCenter();

    // The quote start-up after a login. GUI thread, at status 7: the two quote connections from
    // the user's market list (outside "DEV").
    void AllocQuoteCli();
    // Worker, at status 9: connect and log in "sub", restore the subscriptions, load the lists,
    // query the IPO centre, connect "history"; each step posts the next.
    void InitQuoteCli();
    // Loop thread: the reply to the "sub" login.
    void InitQuoteData(std::shared_ptr<google::protobuf::Message> answer,
                       std::shared_ptr<google::protobuf::Message> error);
    using QuoteCallback = std::function<void(std::shared_ptr<google::protobuf::Message>,
                                             std::shared_ptr<google::protobuf::Message>, const bool&)>;
    // Loop thread: next runs when answer is an accepted quote login.
    void CheckLoginRsp(std::shared_ptr<google::protobuf::Message> answer, bool isSub, const QuoteCallback& next);

    // For tests: the options of the quote connections AllocQuoteCli makes, and the
    // re-subscription check's interval (60 s).
    void setQuoteClientOptions(const quote::QuoteClientOptions& options) { m_quoteOptions = options; }
    void setReSubscribeIntervalMs(int ms) { m_nResubIntervalMs = ms; }
    int reSubscribeLeftCount() const { return m_nResubLeftCnt.load(); }

signals:
    void sigCheckSubQuoteStatus();

public slots:
    void slotOnLoginStatus(norva::pylon::proxy::EProxyConnectionStatus status, QString description);
    void slotCheckSubQuoteStatus();
    void slotReSubscribeQuote();

private:
    // The facade's two signals; nothing before the first Init.
    void loginStatus(proxy::EProxyConnectionStatus status, const QString& text);
    void connectStatus(proxy::EProxyConnectionStatus status, const QString& text);
    std::shared_ptr<quote::CQuoteClient> makeQuoteClient(const std::string& address);
    // The steps of the start-up chain after the "sub" login, each posted by the one before.
    void syncInstruments();
    void loadPlateLists();
    void connectQuery();
    void onSubConnect(std::shared_ptr<google::protobuf::Message> error);
    void onQryConnect(std::shared_ptr<google::protobuf::Message> error);
    void onReconnect(bool isSub, int count);
    void startTokenRenewal(const QString& userId);
    void stopTokenRenewal();
    // A step of the running login failed: the facade's later steps, the renewal, the middle
    // office's timers and the login's tokens go. GUI thread.
    void failLogin(proxy::CProxyClient& facade);
    // The part of Release and Close that ends the running login and its timers.
    void stopLogin();
    void releaseQuoteClients();
    void armTokenTimer(const QString& userId);

    std::shared_ptr<IServiceFactory> m_factory;
    std::atomic<bool> m_bQuoteCliAllocated{false};
    std::shared_ptr<utils::CAsyTask> m_asyTaskPtr;
    std::shared_ptr<proxy::CProxyClient> m_proxyCliPtr;
    std::shared_ptr<proxy::CProxyQuoteClient> m_proxyQuoteCliPtr;
    std::shared_ptr<quote::CQuoteClient> m_qryQuoteCliPtr;
    std::shared_ptr<quote::CQuoteClient> m_subQuoteCliPtr;
    // The service pointers are read from every thread: load and store them atomically.
    std::shared_ptr<local::ILocalStorageCenter> m_localStorageCenterPtr;
    std::shared_ptr<datacenter::IDataCenter> m_dataCenterPtr;
    std::shared_ptr<calc::CAccountBaseCalc> m_calcPtr;
    std::shared_ptr<zhongtai::IZhongTaiHttpClient> m_zhongTaiHttpCliPtr;
    std::shared_ptr<db::ISqliteCli> m_sqliteCliPtr;
    std::shared_ptr<h5::IH5Helper> m_h5HelperPtr;
    QTimer* m_updateTokenTimer = nullptr;
    // One renewal connection, for the user of the latest status 20.
    QMetaObject::Connection m_tokenConnection;
    std::atomic<int> m_nResubLeftCnt{10};
    // The facade for the steps on the worker and the loop threads: a copy of its shared pointer
    // there could end it on its own worker. It lives until the center goes, which waits for the
    // worker first.
    proxy::CProxyClient* m_facade = nullptr;
    quote::QuoteClientOptions m_quoteOptions;
    int m_nResubIntervalMs = 60000;
    QTimer* m_resubTimer = nullptr;
    QMetaObject::Connection m_subReconnect;
    QMetaObject::Connection m_qryReconnect;
};

}  // namespace norva::pylon::bussiness
