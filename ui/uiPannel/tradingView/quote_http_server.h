#pragma once

// The chart data server: on its own thread "QuoteHttpServer Thread", the HTTP datafeed of the
// chart pages (routes "/<token>/api/<index0..3>/{config,time,symbols,history}") and the WebSocket
// server ("/<token>") through which the chart panel pushes commands to the pages. Both listen on
// 127.0.0.1 only, on 6013 and 6012 unless those are taken; the token, a fresh random 128-bit
// value per start, keeps other local users and web pages out, and is never logged.
//
// Threads: constructed on the GUI thread; the entry points (GUI thread) only emit the installed
// interface's signals; every slot, route and page socket lives on the server thread.

#include <QMap>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "ui/uiPannel/tradingView/local_http_server.h"

class QThread;
class QWebSocket;
class QWebSocketServer;

namespace norva::common {
class InstrumentInfo;
}

namespace norva::pylon::ui {

class TVInterfaceBase;
class CChartDataHelper;

struct CQuoteHttpServerOptions
{
    std::uint16_t httpPort = 6013;       // 0: a free port at once
    std::uint16_t webSocketPort = 6012;
    CChartDataHelper* helper = nullptr;  // null: the process-wide helper
};

class CQuoteHttpServer : public QObject
{
    Q_OBJECT

public:
    static constexpr std::uint16_t kHttpPort = 6013;
    static constexpr std::uint16_t kWebSocketPort = 6012;
    static constexpr qint64 kMaxPageMessageBytes = 64 * 1024;

    using Options = CQuoteHttpServerOptions;

    // The process-wide server, created on the first call (GUI thread) and kept to the end.
    static CQuoteHttpServer* instance();

    // Starts the server thread; returns without waiting for it to listen. Tests make their own.
    explicit CQuoteHttpServer(const Options& options = Options());
    // Closes both servers on their thread, then ends the thread; deletes the installed interfaces.
    ~CQuoteHttpServer() override;

    // Any thread. The token is made at construction (empty when the generator failed: the servers
    // then stay closed); the ports are 0 until bound, and stay 0 for a server that failed.
    QString token() const { return m_token; }
    std::uint16_t httpPort() const { return m_nHttpPort.load(); }
    std::uint16_t webSocketPort() const { return m_nWsPort.load(); }
    bool isStarted() const { return m_bStarted.load(); }
    // The thread the server lives on.
    QThread* serverThread() const { return m_thread; }

    // GUI thread. The server owns the interface from now on; the latest answers every route.
    void setTvInterface(TVInterfaceBase* tvInterface);
    void setSymbol(const QString& page, const std::shared_ptr<norva::common::InstrumentInfo>& instrument,
                   const QString& resolution, int priceScale, int productType);
    void setResolution(const QString& page, const QString& resolution);
    void setLan(const QString& page, const QString& lanType);
    void setUpColor(const QString& page, int colorType);
    void passIntradayChange(const QString& page, const QString& message);
    void passVisibleRangeChange(const QString& page, const QString& message);
    // Shutdown and restart call it; the servers run until the process ends.
    void Release() {}

signals:
    void recvMessage(QString clientName, QString message);
    void sigReady(QString msg);
    // Server thread, once: the bound ports (0 for one that could not be bound).
    void sigListening(quint16 httpPort, quint16 webSocketPort);

private slots:
    void httpServerInit();
    void onNewConnection();
    void onSendMessage(QString clientName, QString message);
    void onSetSymbol(QString clientName, QString symbol, QString qsResolution, int type, int precision);
    void onSetUpColor(QString clientName, int color);
    void onSetLan(QString clientName, QString lan, QString path);
    void onSetInterval(QString clientName, QString interval);
    void onVisibleRangeChangedSLOT(QString clientName, QString msg);
    void onKlineDataSessionTypeSLOT(QString clientName, QString msg);
    void onKlineUpdate(QString clientName);
    void onSetUsSessionTypeSLOT(QString clientName, int sessionType);

private:
    // Server thread.
    CHttpResponse route(const CHttpRequest& request);
    void processTextMessage(QWebSocket* socket, const QString& message);
    void socketDisconnected(QWebSocket* socket);
    void shutDown();
    TVInterfaceBase* currentInterface() const;

    Options m_options;
    QString m_token;
    QThread* m_thread = nullptr;
    std::unique_ptr<CLocalHttpServer> m_httpServer;
    QWebSocketServer* m_wsServer = nullptr;
    std::atomic<std::uint16_t> m_nHttpPort{0};
    std::atomic<std::uint16_t> m_nWsPort{0};
    std::atomic<bool> m_bStarted{false};

    // The interface installed last answers; all installed ones are kept (their panels' pushes
    // still travel through them). Guarded by m_mtxInterface.
    mutable std::mutex m_mtxInterface;
    TVInterfaceBase* m_pInterface = nullptr;
    std::vector<TVInterfaceBase*> m_vecInterfaces;
    bool m_bHelperConnected = false;

    // Server thread only.
    QMap<QString, QWebSocket*> m_mapPageSocket;
    QMap<QString, QString> m_mapPageSymbol;
    QMap<QString, int> m_mapPageSessionType;
    QMap<QString, QString> m_mapPageLanMessage;
};

}  // namespace norva::pylon::ui
