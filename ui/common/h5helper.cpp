#include "ui/common/h5helper.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>
#include <QWebChannel>
#include <QWebSocket>
#include <QWebSocketCorsAuthenticator>
#include <QWebSocketServer>

#include "bussiness/bussiness_center.h"
#include "bussiness/http_client_base/http_base.h"
#include "bussiness/proxy/proxy_client.h"
#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "datacenter/i_data_center.h"
#include "platform/socket_owner.h"
#include "ui/common/h5api.h"

namespace norva::pylon::ui {

namespace {

constexpr int kRetryMs = 500;

// An Origin as it may be logged: its scheme, host and port only.
QString loggedOrigin(const QString& origin)
{
    const QString normal = pageOriginOf(QUrl(origin));
    return normal.isEmpty() ? QStringLiteral("(%1 characters)").arg(origin.size()) : normal;
}

}  // namespace

QString pageOriginOf(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        return QString();
    }
    const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
    return scheme + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':') + QString::number(port);
}

bool pageOriginAllowed(const QString& origin, const QStringList& pageUrls, bool allowPlainHttp)
{
    const QUrl asked(origin, QUrl::StrictMode);
    // An Origin is scheme, host and port alone.
    if (!asked.isValid() || !asked.path().isEmpty() || asked.hasQuery() || asked.hasFragment() ||
        !asked.userInfo().isEmpty()) {
        return false;
    }
    const QString wanted = pageOriginOf(asked);
    if (wanted.isEmpty()) {
        return false;
    }
    for (const QString& page : pageUrls) {
        const QUrl url(page);
        if (pageOriginOf(url) != wanted) {
            continue;
        }
        if (url.scheme().toLower() == QLatin1String("https") ||
            http::PlainLinkAllowed(page.toStdString(), allowPlainHttp)) {
            return true;
        }
    }
    return false;
}

CChannelSocketTransport::CChannelSocketTransport(QWebSocket* socket)
    : QWebChannelAbstractTransport(socket), m_pSocket(socket)
{
    connect(socket, &QWebSocket::textMessageReceived, this, &CChannelSocketTransport::textMessageReceived);
    connect(socket, &QWebSocket::disconnected, this, &CChannelSocketTransport::deleteLater);
}

CChannelSocketTransport::~CChannelSocketTransport()
{
    m_pSocket->deleteLater();
}

void CChannelSocketTransport::sendMessage(const QJsonObject& message)
{
    m_pSocket->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void CChannelSocketTransport::textMessageReceived(const QString& message)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(message.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "Failed to parse text message as JSON object:" << message.left(200)
                   << "Error is:" << error.errorString();
        return;
    }
    if (!document.isObject()) {
        qWarning() << "Received JSON message that is not an object: " << message.left(200);
        return;
    }
    emit messageReceived(document.object(), this);
}

CChannelClientAcceptor::CChannelClientAcceptor(QWebSocketServer* server, QObject* parent)
    : QObject(parent), m_pServer(server)
{
    connect(server, &QWebSocketServer::newConnection, this, &CChannelClientAcceptor::handleNewConnection);
}

void CChannelClientAcceptor::handleNewConnection()
{
    while (QWebSocket* socket = m_pServer->nextPendingConnection()) {
        emit clientConnected(new CChannelSocketTransport(socket));
    }
}

CH5Helper::CH5Helper(QObject* parent, quint16 firstPort)
    : h5::IH5Helper(parent), m_pRetryTimer(new QTimer(this)), m_nPort(firstPort)
{
    // The page script comes from the pages' own server: nothing is written to the working folder.
    m_pRetryTimer->setObjectName(QStringLiteral("mt5ListenTimer"));
    m_pRetryTimer->setInterval(kRetryMs);
    connect(m_pRetryTimer, &QTimer::timeout, this, &CH5Helper::retryStep);
    if (const auto facade = bussiness::CBussinessCenter::getInstance()->getProxyClient()) {
        watchLogin(facade.get());
    }
}

CH5Helper::~CH5Helper()
{
    if (m_pServer != nullptr) {
        m_pServer->close();
    }
}

void CH5Helper::watchLogin(proxy::CProxyClient* facade)
{
    connect(facade, &proxy::CProxyClient::sigLoginStatus, this, &CH5Helper::slotShowLoginStatus,
            Qt::UniqueConnection);
}

void CH5Helper::setPageUrls(const QStringList& urls, bool allowPlainHttp)
{
    m_bPageUrlsSet = true;
    m_pageUrls = urls;
    m_bAllowPlainHttp = allowPlainHttp;
}

void CH5Helper::setDataCenter(std::shared_ptr<datacenter::IDataCenter> dataCenter)
{
    m_dataCenter = std::move(dataCenter);
}

QStringList CH5Helper::pageUrls() const
{
    if (m_bPageUrlsSet) {
        return m_pageUrls;
    }
    QStringList urls;
    if (const cfg::CSystemConfigureItem* system = cfg::CConfigureMgr::getInstance()->getSystemItem()) {
        urls << QString::fromStdString(system->getNewsInfo())
             << QString::fromStdString(system->getSelfHkStockIpoUrl());
    }
    return urls;
}

bool CH5Helper::allowPlainHttp() const
{
    if (m_bPageUrlsSet) {
        return m_bAllowPlainHttp;
    }
    const cfg::CSystemConfigureItem* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    return system != nullptr && system->getAllowPlainHttp();
}

bool CH5Helper::isListening() const
{
    return m_pServer != nullptr && m_pServer->isListening();
}

void CH5Helper::slotShowLoginStatus(proxy::EProxyConnectionStatus eStatus, QString sDescription)
{
    NLOG_INFO << " eStatus:" << static_cast<int>(eStatus) << " des:" << sDescription;
    if (eStatus == proxy::PCS_SUCCESS) {
        Init(bussiness::CBussinessCenter::getInstance());
    }
}

int CH5Helper::Init(QObject* parent)
{
    Q_UNUSED(parent);  // each connection's page API belongs to its connection
    if (m_bStarted) {
        return 0;
    }
    m_bStarted = true;
    m_pServer = new QWebSocketServer(QStringLiteral("Norva H5 Channel Server"),
                                     QWebSocketServer::NonSecureMode, this);
    m_pServer->setMaxPendingConnections(kMaxConnections);
    connect(m_pServer, &QWebSocketServer::originAuthenticationRequired, this,
            [this](QWebSocketCorsAuthenticator* authenticator) {
                const bool allowed = pageOriginAllowed(authenticator->origin(), pageUrls(), allowPlainHttp());
                if (!allowed) {
                    NLOG_WARN << " refused a page of origin " << loggedOrigin(authenticator->origin());
                }
                authenticator->setAllowed(allowed);
            });
    if (!listenOnce()) {
        m_pRetryTimer->start();
        // A taken port is retried on the next one: only running out of ports fails.
        NLOG_WARN << " Failed to open web socket server:" << m_nPort << " Retry";
        return 1;
    }
    NLOG_INFO << " SUCCESS to open web socket server:" << m_nPort << " continue";
    publish();
    return 0;
}

bool CH5Helper::listenOnce()
{
    return m_pServer->listen(QHostAddress::LocalHost, m_nPort);
}

void CH5Helper::retryStep()
{
    if (m_nPort == 65535) {
        m_pRetryTimer->stop();
        NLOG_ERR
            << " Failed to open web socket server: no free port up to 65535; the page channel stays closed";
        return;
    }
    ++m_nPort;
    if (!listenOnce()) {
        NLOG_WARN << " Failed to open web socket server:" << m_nPort << " Retry";
        return;
    }
    m_pRetryTimer->stop();
    NLOG_INFO << " SUCCESS to open web socket server:" << m_nPort << " continue";
    publish();
}

void CH5Helper::publish()
{
    if (m_bPublished) {
        return;
    }
    m_bPublished = true;
    emit sigListening(m_nPort);
    m_pAcceptor = new CChannelClientAcceptor(m_pServer, this);
    connect(m_pAcceptor, &CChannelClientAcceptor::clientConnected, this, &CH5Helper::serve);
    connect(this, &CH5Helper::sigSendAccountNumber, this, &CH5Helper::sendAccountNumber);
}

bool CH5Helper::admit(QWebSocket* socket, QString* reason) const
{
    if (m_apis.size() >= kMaxConnections) {
        *reason = QStringLiteral("too many connections");
        return false;
    }
    // The handshake's check again: a server without it would let any origin through.
    if (!pageOriginAllowed(socket->origin(), pageUrls(), allowPlainHttp())) {
        *reason = QStringLiteral("origin not allowed");
        return false;
    }
    bool ok = false;
    const quint32 peer = socket->peerAddress().toIPv4Address(&ok);
    bool localOk = false;
    const quint32 local = socket->localAddress().toIPv4Address(&localOk);
    if (!ok || !localOk ||
        !platform::loopbackPeerIsOwnUser(peer, socket->peerPort(), local, socket->localPort())) {
        *reason = QStringLiteral("socket of another user");
        return false;
    }
    return true;
}

void CH5Helper::serve(CChannelSocketTransport* transport)
{
    QWebSocket* socket = transport->socket();
    const QString origin = pageOriginOf(QUrl(socket->origin()));
    QString reason;
    if (!admit(socket, &reason)) {
        NLOG_WARN << " refused page connection from port " << socket->peerPort() << " origin "
                  << loggedOrigin(socket->origin()) << ": " << reason;
        // Nothing was sent on it: the channel is not attached.
        socket->abort();
        return;
    }
    socket->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
    socket->setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
    const quint64 id = m_nNextConnection++;
    auto* channel = new QWebChannel(transport);
    std::shared_ptr<datacenter::IDataCenter> dataCenter =
        m_dataCenter ? m_dataCenter : bussiness::CBussinessCenter::getInstance()->getDataCenter();
    auto* api = new CH5Aip(std::move(dataCenter), channel);
    channel->registerObject(QStringLiteral("h5api"), api);
    m_apis.insert(id, api);
    connect(api, &QObject::destroyed, this, [this, id] { m_apis.remove(id); });
    connect(this, &CH5Helper::sigConfigChange, api, &CH5Aip::sigConfigChange);
    connect(api, &CH5Aip::sigNotfiyStartNvWeb, this,
            [this, id, origin](QString url, QString title, QString theme) {
                emit sigNotfiyStartNvWeb(url, title, theme, id, origin);
            });
    connect(api, &CH5Aip::sigNotfiyOpenPdf, this, [this, id, origin](QString url, QString title, bool bAuth) {
        emit sigNotfiyOpenPdf(url, title, bAuth, id, origin);
    });
    connect(api, &CH5Aip::sigEnterQuotation, this, [this, id, origin](QString exchange, QString product) {
        emit sigEnterQuotation(exchange, product, id, origin);
    });
    connect(api, &CH5Aip::sigStartLoginMessageToPc, this,
            [this, id, origin] { emit sigStartLogin(id, origin); });
    NLOG_INFO << " cli ip:" << socket->peerAddress().toString() << " port:" << socket->peerPort()
              << " origin " << origin << " connection " << id;
    connect(socket, &QWebSocket::disconnected, this,
            [id, socket] { NLOG_INFO << " connection " << id << " closed: " << socket->closeReason(); });
    channel->connectTo(transport);
}

void CH5Helper::sendAccountNumber(const QString& accountNumber, quint64 connection)
{
    const QPointer<CH5Aip> api = m_apis.value(connection);
    if (api.isNull()) {
        NLOG_WARN << " account number for connection " << connection << ", which is gone; dropped";
        return;
    }
    api->sendAccountNumberSLOT(accountNumber);
}

void CH5Helper::closeWeb()
{
    emit sigCloseWeb();
}

void CH5Helper::slotSettingDataChanged()
{
    const QString push = CH5Aip::settingsPush();
    NLOG_INFO << " send:" << push;
    emit sigConfigChange(push);
}

}  // namespace norva::pylon::ui
