#pragma once

#include <QAbstractSocket>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWebChannelAbstractTransport>

#include <memory>

#include "bussiness/services/i_h5_helper.h"
#include "bussiness/services/login_status.h"

class QJsonObject;
class QTimer;
class QWebSocket;
class QWebSocketServer;

namespace norva::pylon::datacenter {
class IDataCenter;
}
namespace norva::pylon::proxy {
class CProxyClient;
}

namespace norva::pylon::ui {

class CH5Aip;

// One page connection's WebSocket as a web-channel transport: one JSON object per text message.
// The socket is the transport's parent; a disconnect deletes the transport. GUI thread.
class CChannelSocketTransport : public QWebChannelAbstractTransport
{
    Q_OBJECT

public:
    explicit CChannelSocketTransport(QWebSocket* socket);
    ~CChannelSocketTransport() override;

    void sendMessage(const QJsonObject& message) override;
    QWebSocket* socket() const { return m_pSocket; }

private slots:
    void textMessageReceived(const QString& message);

private:
    QWebSocket* m_pSocket;
};

// Takes each pending connection of the server once and hands it on as a transport. GUI thread.
class CChannelClientAcceptor : public QObject
{
    Q_OBJECT

public:
    CChannelClientAcceptor(QWebSocketServer* server, QObject* parent = nullptr);

signals:
    void clientConnected(CChannelSocketTransport* client);

private slots:
    void handleNewConnection();

private:
    QWebSocketServer* m_pServer;  // not owned
};

// scheme://host:port of an address, the port written out (default by scheme); empty for one that
// is not http or https. The form in which the channel's signals name a connection's Origin. Any
// thread.
QString pageOriginOf(const QUrl& url);

// Whether a page of that handshake Origin may use the page API: the scheme, host and port of one
// of the configured page addresses, https, or http where http::PlainLinkAllowed lets the address
// through. Any thread.
bool pageOriginAllowed(const QString& origin, const QStringList& pageUrls, bool allowPlainHttp);

// The local web channel of the broker's pages. The server opens at the first login status 13 on
// 127.0.0.1 from the first port up (a port taken: the next one every 500 ms, up to 65535). A
// connection is served only when its Origin is that of the configured news or IPO page and its
// socket belongs to this program's user; each served connection gets its own channel and page
// API "h5api", so a reply goes only to the page that asked. The pages' requests come out as the
// signals below with the connection's id and Origin; the settings push goes to every connection.
// GUI thread.
class CH5Helper : public h5::IH5Helper
{
    Q_OBJECT

public:
    static constexpr quint16 kFirstPort = 12345;
    // Live connections beyond this are refused.
    static constexpr int kMaxConnections = 32;
    // Bytes of one incoming message or frame.
    static constexpr qint64 kMaxMessageBytes = 1 << 20;

    // Connects the business center's login facade when there is one.
    explicit CH5Helper(QObject* parent = nullptr, quint16 firstPort = kFirstPort);
    ~CH5Helper() override;

    quint16 getPort() const { return m_nPort; }
    // Opens the server once: 0 when it listens or had been started, 1 when the listen failed and
    // the retries run.
    int Init(QObject* parent);
    bool isListening() const;
    // The page addresses whose origins may connect; by default the configured "news_info" and
    // "self_hk_stock_ipo_url" with the configured allow_plain_http.
    void setPageUrls(const QStringList& urls, bool allowPlainHttp);
    // The data center the page API reads; by default the business center's.
    void setDataCenter(std::shared_ptr<datacenter::IDataCenter> dataCenter);
    void watchLogin(proxy::CProxyClient* facade);
    int connectionCount() const { return m_apis.size(); }

public slots:
    void slotShowLoginStatus(norva::pylon::proxy::EProxyConnectionStatus eStatus, QString sDescription);
    void slotSettingDataChanged() override;
    // Asks the web popup's owner to close it (sigCloseWeb).
    void closeWeb() override;

signals:
    void sigConfigChange(QString param);
    void sigNotfiyStartNvWeb(QString url, QString title, QString theme, quint64 connection, QString origin);
    void sigNotfiyOpenPdf(QString url, QString title, bool bAuth, quint64 connection, QString origin);
    void sigEnterQuotation(QString qsExchange, QString qsProduct, quint64 connection, QString origin);
    void sigStartLogin(quint64 connection, QString origin);
    // The answer to a start-login: reaches the page API of that connection only.
    void sigSendAccountNumber(QString accountNumber, quint64 connection);
    void sigCloseWeb();
    // The server listens on that port: pages loaded with an earlier one reload with it.
    void sigListening(quint16 port);

private:
    bool listenOnce();
    void retryStep();
    void publish();
    bool admit(QWebSocket* socket, QString* reason) const;
    void serve(CChannelSocketTransport* transport);
    void sendAccountNumber(const QString& accountNumber, quint64 connection);
    QStringList pageUrls() const;
    bool allowPlainHttp() const;

    QWebSocketServer* m_pServer = nullptr;
    CChannelClientAcceptor* m_pAcceptor = nullptr;
    QTimer* m_pRetryTimer;
    bool m_bStarted = false;
    bool m_bPublished = false;
    quint16 m_nPort;
    bool m_bPageUrlsSet = false;
    QStringList m_pageUrls;
    bool m_bAllowPlainHttp = false;
    std::shared_ptr<datacenter::IDataCenter> m_dataCenter;
    quint64 m_nNextConnection = 1;
    QHash<quint64, QPointer<CH5Aip>> m_apis;
};

}  // namespace norva::pylon::ui
