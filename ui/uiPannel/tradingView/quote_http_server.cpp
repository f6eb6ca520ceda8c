/*
 * Feeds chart pages over two loopback servers whose paths both start with a random token. HTTP
 * requests are routed to the interface installed last, which supplies the data. A page registers
 * on the WebSocket by sending its own name, and later pushes find its socket by that name. The
 * public setters emit signals on the current interface; the slots run on the server thread, build
 * a JSON command and hand it to onSendMessage. The last symbol, language message and session type
 * of each page are remembered there, because later slots look them up or send them again.
 */
#include "ui/uiPannel/tradingView/quote_http_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QWebSocket>
#include <QWebSocketServer>

#include <openssl/rand.h>

#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "ui/uiPannel/tradingView/chart_data_helper.h"
#include "ui/uiPannel/tradingView/tv_interface_base.h"

namespace norva::pylon::ui {

namespace {

// A text message equal to one of these names registers the page. The list is wider than the ids
// that route() accepts: "index" and "index_self" can receive pushes but have no HTTP routes.
const QStringList& pageNames()
{
    static const QStringList s_names{QStringLiteral("index"),  QStringLiteral("index0"), QStringLiteral("index1"),
                                     QStringLiteral("index2"), QStringLiteral("index3"), QStringLiteral("index_self")};
    return s_names;
}

// 128 random bits as 32 hex digits; empty when the generator fails.
QString newToken()
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        return {};
    }
    // Each byte gives two digits, so 0x0F becomes "0f" and the 16 bytes always fill 32 characters.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex());
}

// An empty object comes out as exactly "{}", the text onSendMessage() takes to mean that there is
// nothing to send.
QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Status stays 200 unless the caller changes it. The Access-Control headers let a page loaded from
// another origin read the answer.
CHttpResponse routed(QByteArray body, const QByteArray& contentType)
{
    CHttpResponse response;
    response.headers = {{"Content-Type", contentType},
                        {"Server", "NorvaChartServer"},
                        {"Access-Control-Allow-Origin", "*"},
                        {"Access-Control-Allow-Headers", "x-requested-with"},
                        {"Access-Control-Allow-Methods", "POST, GET, OPTIONS"}};
    response.body = std::move(body);
    return response;
}

CHttpResponse jsonAnswer(const QJsonObject& object)
{
    return routed(QJsonDocument(object).toJson(QJsonDocument::Compact), "application/json");
}

}  // namespace

// Allocated and not deleted here, so the destructor does not run for this instance at process
// exit.
CQuoteHttpServer* CQuoteHttpServer::instance()
{
    static CQuoteHttpServer* s_server = new CQuoteHttpServer();
    return s_server;
}

// The token is made before the thread starts and not changed afterwards, so it can be read without
// a lock. There is no parent because moveToThread() refuses an object that has one.
CQuoteHttpServer::CQuoteHttpServer(const Options& options) : QObject(nullptr), m_options(options), m_token(newToken())
{
    if (m_token.isEmpty()) {
        NLOG_ERR << " chart data server: no random token; the servers stay closed";
    }
    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("QuoteHttpServer Thread"));
    connect(m_thread, &QThread::started, this, &CQuoteHttpServer::httpServerInit);
    // Moved before the start, so that httpServerInit() runs on the new thread and the servers it
    // creates belong there.
    moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
}

CQuoteHttpServer::~CQuoteHttpServer()
{
    if (m_thread->isRunning()) {
        // The servers and sockets must be destroyed on the thread they live on, so the call is
        // queued there and waited for. Called from the server thread itself, this would deadlock.
        QMetaObject::invokeMethod(this, [this] { shutDown(); }, Qt::BlockingQueuedConnection);
        m_thread->quit();
        m_thread->wait();
    }
    delete m_thread;
    // Deleted only after the thread has ended, since routes and slots use these pointers without
    // holding the lock.
    for (TVInterfaceBase* tvInterface : m_vecInterfaces) {
        delete tvInterface;
    }
}

void CQuoteHttpServer::shutDown()
{
    // Joins the HTTP loop first, so no new request is queued to this object while the rest is
    // taken down.
    m_httpServer.reset();
    if (m_wsServer) {
        // Sockets go with their server; none of them may call back while it does.
        for (QWebSocket* socket : m_wsServer->findChildren<QWebSocket*>()) {
            socket->disconnect(this);
        }
        m_wsServer->disconnect(this);
        m_wsServer->close();
        delete m_wsServer;
        m_wsServer = nullptr;
    }
    // The map holds plain pointers to sockets that were deleted with their server.
    m_mapPageSocket.clear();
}

// Each way out sets m_bStarted before emitting sigListening, so a receiver already sees
// isStarted() as true. If HTTP cannot listen, the WebSocket server is not tried; if only the
// WebSocket fails, HTTP keeps serving and the signal carries 0 as the second port.
void CQuoteHttpServer::httpServerInit()
{
    if (m_token.isEmpty()) {
        m_bStarted = true;
        emit sigListening(0, 0);
        return;
    }
    // Passing this object as the context makes route() run on the server thread, one request at a
    // time with the slots, so the page maps need no lock.
    m_httpServer = std::make_unique<CLocalHttpServer>(this, [this](const CHttpRequest& request) { return route(request); });
    const std::uint16_t httpPort = m_httpServer->listen(m_options.httpPort);
    if (httpPort == 0) {
        NLOG_ERR << "Chart data server failed to listen on a port.";
        m_httpServer.reset();
        m_bStarted = true;
        emit sigListening(0, 0);
        return;
    }
    m_nHttpPort = httpPort;
    if (m_options.httpPort != 0 && httpPort != m_options.httpPort) {
        NLOG_WARN << " chart HTTP port " << static_cast<std::uint32_t>(m_options.httpPort) << " is taken; listening on "
                  << static_cast<std::uint32_t>(httpPort);
    }

    m_wsServer = new QWebSocketServer(QStringLiteral("server"), QWebSocketServer::NonSecureMode);
    connect(m_wsServer, &QWebSocketServer::newConnection, this, &CQuoteHttpServer::onNewConnection);
    bool listening = m_wsServer->listen(QHostAddress::LocalHost, m_options.webSocketPort);
    // A configured port of 0 has already asked for a free one, so a second attempt is made only
    // for a fixed port. With 6012 taken, the signal reports whichever port the system gave
    // instead.
    if (!listening && m_options.webSocketPort != 0) {
        NLOG_WARN << " chart WebSocket port " << static_cast<std::uint32_t>(m_options.webSocketPort)
                  << " is taken: " << m_wsServer->errorString();
        listening = m_wsServer->listen(QHostAddress::LocalHost, 0);
    }
    if (!listening) {
        NLOG_ERR << " chart WebSocket server failed to listen: " << m_wsServer->errorString();
    } else {
        m_nWsPort = m_wsServer->serverPort();
    }
    NLOG_INFO << " chart data server listening: HTTP 127.0.0.1:" << static_cast<std::uint32_t>(m_nHttpPort.load())
              << " WebSocket 127.0.0.1:" << static_cast<std::uint32_t>(m_nWsPort.load());
    m_bStarted = true;
    emit sigListening(m_nHttpPort.load(), m_nWsPort.load());
}

TVInterfaceBase* CQuoteHttpServer::currentInterface() const
{
    // The lock covers only the copy of the pointer. It stays valid after the return because
    // installed interfaces are kept until the destructor.
    std::lock_guard<std::mutex> lock(m_mtxInterface);
    return m_pInterface;
}

CHttpResponse CQuoteHttpServer::route(const CHttpRequest& request)
{
    // The encoded form keeps "%2F" as it is, so the split below cuts at real slashes only. The
    // query is not part of the path.
    const QString path = request.url.path(QUrl::FullyEncoded);
    const QString prefix = QLatin1Char('/') + m_token + QStringLiteral("/api/");
    if (!path.startsWith(prefix)) {
        return CHttpResponse::notFound();
    }
    const QStringList rest = path.mid(prefix.size()).split(QLatin1Char('/'));
    static const QStringList s_ids{QStringLiteral("index0"), QStringLiteral("index1"), QStringLiteral("index2"),
                                   QStringLiteral("index3")};
    // After the prefix, "index0/history" gives two parts and passes, while "index0/history/" gives
    // three and is answered 404.
    if (rest.size() != 2 || !s_ids.contains(rest[0])) {
        return CHttpResponse::notFound();
    }
    const QString& id = rest[0];
    const QString& name = rest[1];
    // Names are checked before the interface is looked up, so an unknown one gets 404 even while
    // no chart is installed. This also means that the last return can only be "history".
    if (name != QLatin1String("config") && name != QLatin1String("time") && name != QLatin1String("symbols") &&
        name != QLatin1String("history")) {
        return CHttpResponse::notFound();
    }
    TVInterfaceBase* tvInterface = currentInterface();
    if (!tvInterface) {
        CHttpResponse response = routed("no chart", "text/plain");
        response.status = 503;
        return response;
    }
    if (name == QLatin1String("config")) {
        return jsonAnswer(tvInterface->onConfig());
    }
    if (name == QLatin1String("time")) {
        return routed(tvInterface->onTime().toUtf8(), "text/plain");
    }
    if (name == QLatin1String("symbols")) {
        return jsonAnswer(tvInterface->onSymbols(request));
    }
    return jsonAnswer(tvInterface->onHistory(request, id));
}

void CQuoteHttpServer::onNewConnection()
{
    // Takes every waiting connection, so none is left behind if several have arrived by the time
    // the signal is handled.
    while (m_wsServer && m_wsServer->hasPendingConnections()) {
        QWebSocket* socket = m_wsServer->nextPendingConnection();
        if (!socket) {
            continue;
        }
        // Connected before the path check, so that a refused socket is deleted through
        // socketDisconnected() as well.
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { socketDisconnected(socket); });
        if (socket->requestUrl().path(QUrl::FullyEncoded) != QLatin1Char('/') + m_token) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("unknown path"));
            continue;
        }
        socket->setMaxAllowedIncomingMessageSize(static_cast<quint64>(kMaxPageMessageBytes));
        socket->setMaxAllowedIncomingFrameSize(static_cast<quint64>(kMaxPageMessageBytes));
        // Connected only after the path check, so a refused socket cannot register a page name.
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString& message) { processTextMessage(socket, message); });
    }
}

void CQuoteHttpServer::processTextMessage(QWebSocket* socket, const QString& message)
{
    if (pageNames().contains(message)) {
        // Replaces the socket stored under this name, so a reloaded page takes over from its old
        // connection. It comes before sigReady, so a push sent in response finds the socket.
        m_mapPageSocket.insert(message, socket);
        emit sigReady(message);
        NLOG_DEBUG << " cli name:" << message;
        return;
    }
    // A socket may have registered several names, and the greatest one is reported: "index1" and
    // "index3" give "index3". One with no name is reported as "index0". The flag matters for a
    // socket known only as "index", which sorts before that default and would otherwise be
    // reported under it.
    QString name = QStringLiteral("index0");
    bool named = false;
    for (auto it = m_mapPageSocket.cbegin(); it != m_mapPageSocket.cend(); ++it) {
        if (it.value() == socket && (!named || it.key() > name)) {
            name = it.key();
            named = true;
        }
    }
    emit recvMessage(name, message);
    NLOG_INFO << " Send msg:" << message;
}

void CQuoteHttpServer::socketDisconnected(QWebSocket* socket)
{
    // Entries are matched by socket, not by name. If a reloaded page has already registered again,
    // the late disconnect of its old socket leaves the new entry alone.
    for (auto it = m_mapPageSocket.begin(); it != m_mapPageSocket.end();) {
        if (it.value() == socket) {
            NLOG_DEBUG << " cli name:" << it.key();
            it = m_mapPageSocket.erase(it);
        } else {
            ++it;
        }
    }
    // This runs inside a signal of the socket itself, so the deletion has to wait for the event
    // loop.
    socket->deleteLater();
}

// A push for a page that is not registered is dropped, not queued.
void CQuoteHttpServer::onSendMessage(QString clientName, QString message)
{
    QWebSocket* socket = m_mapPageSocket.value(clientName, nullptr);
    if (!socket) {
        return;
    }
    if (message != QLatin1String("{}")) {
        socket->sendTextMessage(message);
    }
    NLOG_INFO << " cli name:" << clientName << " msg:" << message;
}

void CQuoteHttpServer::onSetSymbol(QString clientName, QString symbol, QString qsResolution, int type, int precision)
{
    const QString trimmed = symbol.trimmed();
    QJsonObject push;
    push.insert(QStringLiteral("function"), QStringLiteral("setSymbol"));
    push.insert(QStringLiteral("symbol"), trimmed);
    push.insert(QStringLiteral("interval"), qsResolution);
    push.insert(QStringLiteral("productype"), type);
    push.insert(QStringLiteral("precision"), precision);
    // Stored even when the page is not connected, because the visible-range and session slots look
    // the symbol up here and do nothing for a page without one.
    m_mapPageSymbol.insert(clientName, trimmed);
    onSendMessage(clientName, compact(push));
}

void CQuoteHttpServer::onSetUpColor(QString clientName, int color)
{
    QJsonObject push;
    push.insert(QStringLiteral("function"), QStringLiteral("changeColor"));
    push.insert(QStringLiteral("colorType"), color);
    onSendMessage(clientName, compact(push));
}

// The exact text is kept, whether or not the page was there to receive it, so that onKlineUpdate()
// and onKlineDataSessionTypeSLOT() can send it again. The path argument is ignored.
void CQuoteHttpServer::onSetLan(QString clientName, QString lan, QString /*path*/)
{
    QJsonObject push;
    push.insert(QStringLiteral("function"), QStringLiteral("changeLan"));
    push.insert(QStringLiteral("lanType"), lan);
    const QString text = compact(push);
    onSendMessage(clientName, text);
    m_mapPageLanMessage.insert(clientName, text);
}

void CQuoteHttpServer::onSetInterval(QString clientName, QString interval)
{
    QJsonObject push;
    push.insert(QStringLiteral("function"), QStringLiteral("setResolution"));
    push.insert(QStringLiteral("resolution"), interval);
    onSendMessage(clientName, compact(push));
}

// The session push goes first and the page's last language message follows it; without an earlier
// onSetLan() only the first is sent.
void CQuoteHttpServer::onSetUsSessionTypeSLOT(QString clientName, int sessionType)
{
    QJsonObject push;
    push.insert(QStringLiteral("function"), QStringLiteral("handleSetIntraday"));
    push.insert(QStringLiteral("type"), sessionType);
    onSendMessage(clientName, compact(push));
    onKlineUpdate(clientName);
}

// Sends the page's last changeLan message again unchanged. It is called after a session push and
// by the helper's setKlineUpdate signal; a page that has had no language set gets nothing.
void CQuoteHttpServer::onKlineUpdate(QString clientName)
{
    const auto it = m_mapPageLanMessage.constFind(clientName);
    if (it == m_mapPageLanMessage.constEnd()) {
        return;
    }
    onSendMessage(clientName, it.value());
}

void CQuoteHttpServer::onVisibleRangeChangedSLOT(QString clientName, QString msg)
{
    const auto symbol = m_mapPageSymbol.constFind(clientName);
    TVInterfaceBase* tvInterface = currentInterface();
    if (symbol == m_mapPageSymbol.constEnd() || !tvInterface) {
        return;
    }
    // An empty object returned by the interface becomes "{}", which is logged but not sent.
    onSendMessage(clientName, compact(tvInterface->onVisibleRangeChange(msg, symbol.value())));
}

void CQuoteHttpServer::onKlineDataSessionTypeSLOT(QString clientName, QString msg)
{
    const auto symbol = m_mapPageSymbol.constFind(clientName);
    TVInterfaceBase* tvInterface = currentInterface();
    if (symbol == m_mapPageSymbol.constEnd() || !tvInterface) {
        return;
    }
    // The interface gets every message for a page with a known symbol, before the check that only
    // "onIntradayChange" goes further here.
    tvInterface->onIntradayChange(msg, symbol.value(), clientName);
    const QJsonDocument document = QJsonDocument::fromJson(msg.toUtf8());
    if (!document.isObject() ||
        document.object().value(QStringLiteral("function")).toString() != QLatin1String("onIntradayChange")) {
        return;
    }
    const int type = document.object().value(QStringLiteral("type")).toInt();
    const auto stored = m_mapPageSessionType.constFind(clientName);
    // The first type seen is only recorded. With a language set, the types 0, 0, 1 lead to one
    // repeat of the language message, at the 1.
    if (stored == m_mapPageSessionType.constEnd()) {
        m_mapPageSessionType.insert(clientName, type);
        return;
    }
    const auto lan = m_mapPageLanMessage.constFind(clientName);
    // The new type is stored only together with the repeat. If no language message exists yet, the
    // old type stays, so the same type arriving after onSetLan() still counts as a change.
    if (stored.value() != type && lan != m_mapPageLanMessage.constEnd()) {
        onSendMessage(clientName, lan.value());
        m_mapPageSessionType.insert(clientName, type);
    }
}

// Pass each interface once: every entry in the list is deleted by the destructor. Earlier
// interfaces stay connected, so their signals still reach the slots.
void CQuoteHttpServer::setTvInterface(TVInterfaceBase* tvInterface)
{
    if (!tvInterface) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mtxInterface);
        m_pInterface = tvInterface;
        m_vecInterfaces.push_back(tvInterface);
    }
    // The setters emit on the GUI thread while this object lives on the server thread, so these
    // calls are queued and the slots run over there.
    connect(tvInterface, &TVInterfaceBase::setSymbolSignal, this, &CQuoteHttpServer::onSetSymbol);
    connect(tvInterface, &TVInterfaceBase::setColorSignal, this, &CQuoteHttpServer::onSetUpColor);
    connect(tvInterface, &TVInterfaceBase::setLanSignal, this, &CQuoteHttpServer::onSetLan);
    connect(tvInterface, &TVInterfaceBase::setInterval, this, &CQuoteHttpServer::onSetInterval);
    connect(tvInterface, &TVInterfaceBase::setHightAndLowPrice, this, &CQuoteHttpServer::onVisibleRangeChangedSLOT);
    connect(tvInterface, &TVInterfaceBase::setKlinedataSessionType, this,
            &CQuoteHttpServer::onKlineDataSessionTypeSLOT);
    connect(tvInterface, &TVInterfaceBase::setUsSessionTypeSignal, this, &CQuoteHttpServer::onSetUsSessionTypeSLOT);
    // The helper is connected on the first install only; otherwise each further interface would
    // add another onKlineUpdate() call per signal.
    if (!m_bHelperConnected) {
        m_bHelperConnected = true;
        CChartDataHelper* helper = m_options.helper ? m_options.helper : CChartDataHelper::instance();
        connect(helper, &CChartDataHelper::setKlineUpdate, this, &CQuoteHttpServer::onKlineUpdate);
    }
}

void CQuoteHttpServer::setSymbol(const QString& page, const std::shared_ptr<norva::common::InstrumentInfo>& instrument,
                                 const QString& resolution, int priceScale, int productType)
{
    TVInterfaceBase* tvInterface = currentInterface();
    if (!tvInterface || !instrument) {
        return;
    }
    // The interface gets its own copy, so later changes to the caller's object do not show up in
    // what it serves.
    auto copy = std::make_shared<norva::common::InstrumentInfo>();
    copy->CopyFrom(*instrument);
    tvInterface->setPriceScale(priceScale);
    tvInterface->setInstrument(copy);
    // The page's symbol is the exchange name and the code joined by a bar: "X" and "12" give
    // "X|12".
    const QString symbol = QString::fromStdString(utils::GetExchangeName(copy->base())) + QLatin1Char('|') +
                           QString::fromStdString(copy->base().instr_code());
    // Emitted after the interface has its new instrument and scale, so a page that reacts to the
    // push finds them in place. The signal takes the product type before the price scale, the
    // reverse of this method's parameters; both are int, so the compiler would not notice a swap.
    emit tvInterface->setSymbolSignal(page, symbol, resolution, productType, priceScale);
}

// Like the other setters, this does nothing until an interface is installed; the call is not kept
// for later.
void CQuoteHttpServer::setResolution(const QString& page, const QString& resolution)
{
    if (TVInterfaceBase* tvInterface = currentInterface()) {
        emit tvInterface->setInterval(page, resolution);
    }
}

void CQuoteHttpServer::setLan(const QString& page, const QString& lanType)
{
    if (TVInterfaceBase* tvInterface = currentInterface()) {
        // The empty string fills the signal's path argument, which onSetLan() does not use.
        emit tvInterface->setLanSignal(page, lanType, QString());
    }
}

void CQuoteHttpServer::setUpColor(const QString& page, int colorType)
{
    if (TVInterfaceBase* tvInterface = currentInterface()) {
        emit tvInterface->setColorSignal(page, colorType);
    }
}

// Only relays the message; it is parsed on the server thread in onKlineDataSessionTypeSLOT().
void CQuoteHttpServer::passIntradayChange(const QString& page, const QString& message)
{
    if (TVInterfaceBase* tvInterface = currentInterface()) {
        emit tvInterface->setKlinedataSessionType(page, message);
    }
}

void CQuoteHttpServer::passVisibleRangeChange(const QString& page, const QString& message)
{
    if (TVInterfaceBase* tvInterface = currentInterface()) {
        // Despite the signal's name it carries the page's range message, which
        // onVisibleRangeChangedSLOT() passes to the interface together with the stored symbol.
        emit tvInterface->setHightAndLowPrice(page, message);
    }
}

}  // namespace norva::pylon::ui
