/*
 * Turns named commands into work on one WebSocket link and routes what comes back. Both the
 * emitting and the blocking calls build a result record and pass it to request(), which branches
 * into connecting, disconnecting or sending a carrier. A sent carrier is filed under its series
 * id, and an incoming message with that id answers it; anything unmatched goes to the push
 * callback. Connect records are answered from link events instead, so a failed attempt or a loss
 * passes through onLinkDown, which decides whether to tell anyone and then schedules the next
 * attempt. The connection flags and the connect records are shared between callers and the loop
 * thread under m_mutex.
 */
#include "bussiness/omsClient/oms_client.h"

#include <QCoreApplication>

#include <algorithm>
#include <cctype>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/zhongtai/trade_client_core.h"
#include "client_msg_def.pb.h"
#include "client_type_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common/utils/time_utils.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"
#include "websocket/sio/sio_url.h"
#include "websocket/ws_client.h"

namespace norva::pylon::oms {

namespace {

namespace tg = norva::trade_gateway;

std::string translated(const char* text)
{
    // The context is spelled out because this is a free function without a tr() of its own. It has
    // to equal the context in the translation files, otherwise translate() hands back the source
    // text.
    return QCoreApplication::translate("norva::pylon::oms::COmsClient", text).toStdString();
}

// The carrier for a log line: never its data, which may hold a password.
std::string loggedCarrier(const tg::TradeMsgCarrier& carrier)
{
    // A full copy is cleared, so the carrier that is about to be sent keeps its data.
    tg::TradeMsgCarrier shown(carrier);
    shown.clear_data();
    return utils::messageToSingleLine(shown);
}

// The pieces of a link address. A port of 0 stands for one that is missing, has no leading digits
// or is above 65535.
struct CAddress
{
    std::string scheme;  // lower case; empty when the text has none
    std::string host;
    int port = 0;
};

// scheme "://" host ":" port, a path after the port ignored; "[v6]" hosts keep their brackets off.
CAddress parseAddress(const std::string& url)
{
    CAddress out;
    std::string rest = url;
    const size_t mark = rest.find("://");
    if (mark != std::string::npos) {
        out.scheme = rest.substr(0, mark);
        std::transform(out.scheme.begin(), out.scheme.end(), out.scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        rest = rest.substr(mark + 3);
    }
    rest = rest.substr(0, rest.find('/'));
    size_t portAt = std::string::npos;
    if (!rest.empty() && rest[0] == '[') {
        const size_t close = rest.find(']');
        out.host = rest.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        if (close != std::string::npos && close + 1 < rest.size() && rest[close + 1] == ':') {
            portAt = close + 2;
        }
    } else {
        // The first colon ends the host here, so a v6 address has to come in brackets: a bare
        // "::1" would leave an empty host.
        const size_t colon = rest.find(':');
        out.host = rest.substr(0, colon);
        if (colon != std::string::npos) {
            portAt = colon + 1;
        }
    }
    if (portAt != std::string::npos) {
        // Leading digits only; 0 when there are none.
        int port = 0;
        // The range test runs before each further digit, so the value never grows past 655359 and
        // cannot overflow. "99999" stops at 99999 and becomes 0 below.
        for (size_t i = portAt; i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])) && port <= 65535;
             ++i) {
            port = port * 10 + (rest[i] - '0');
        }
        out.port = port <= 65535 ? port : 0;
    }
    return out;
}

}  // namespace

COmsClient::COmsClient(event_wrap::CEvLoop* loops, const std::string& url, COmsLinkOptions options,
                       std::shared_ptr<datacenter::IDataCenter> dataCenter)
    : QObject(nullptr),
      CNetClient(loops, options.requestTimeoutSecond),
      m_dataCenter(dataCenter ? std::move(dataCenter) : tradehelper::providedDataCenter()),
      m_options(std::move(options)),
      m_pAlive(std::make_shared<bool>(true))
{
    const CAddress address = parseAddress(url);
    m_strHost = address.host;
    m_nPort = address.port;
    // Only an explicit "ws" turns TLS off; "host:port" without a scheme gets a TLS link.
    m_bTls = address.scheme != "ws";
    const bool loopback = sio::wire::IsLoopbackHost(m_strHost);
    const bool allowPlain = cfg::CConfigureMgr::getInstance()->getSystemItem()->getAllowPlainHttp();
    if (!address.scheme.empty() && address.scheme != "ws" && address.scheme != "wss") {
        NLOG_ERR << " ip:" << m_strHost << " port:" << m_nPort << " scheme \"" << address.scheme
                 << "\" refused: the order-management link is ws:// or wss://";
        m_bRefused = true;
    } else if (!m_bTls && !loopback && !allowPlain) {
        NLOG_ERR << " ip:" << m_strHost << " port:" << m_nPort
                 << " plain link to a host that is not loopback refused (allow_plain_http is off)";
        m_bRefused = true;
    }
    // Worked out after the refusal, so it is true only for a plain remote link that the
    // configuration allows. OnConnected uses it to repeat the warning at every connection.
    m_bPlainRemote = !m_bTls && !loopback && !m_bRefused;
    if (loops == nullptr) {
        // Without the network engine there is nothing to connect on; every connect fails.
        NLOG_ERR << " ip:" << m_strHost << " port:" << m_nPort << " no event loop: the link is not made";
        m_bRefused = true;
        // m_wsClient stays null on this path, so code that uses the transport has to test the
        // pointer first.
        return;
    }

    m_wsClient = std::make_shared<wsutils::CWsClient>(loops);
    m_wsClient->m_connectedCallback = [this] { OnConnected(); };
    m_wsClient->m_disconnectCallback = [this] { onLinkDown(); };
    m_wsClient->m_recvCallback = [this](std::string&& payload, EN_OP_CODE opcode) {
        OnRecvData(std::move(payload), opcode);
    };
    m_wsClient->m_linkDroppedCallback = [this](const std::string& reason) {
        NLOG_WARN << " ip:" << m_strHost << " port:" << m_nPort << " link dropped: " << reason;
        // Nothing sent on a link the client ended itself can be answered.
        answerPendingClosed();
    };
    // A refused address is never given to the transport. connectCommand answers such a link with
    // an error before it could reach startAttempt.
    if (!m_bRefused) {
        m_wsClient->SetTlsOptions(m_options.tls);
        // No reconnect timer in the transport: every failed attempt comes back to onLinkDown,
        // which knows whether the link was ever up.
        m_wsClient->Init((m_bTls ? "wss://" : "ws://") + m_strHost, m_nPort, {}, 0);
    }
}

COmsClient::~COmsClient()
{
    // A derived part is already destroyed here, so the hooks called during this release resolve to
    // the empty ones of this class. A subclass that must see the link go down has to release
    // before its own destructor ends.
    if (!isReleased()) {
        COmsClient::Release();
    }
    closeTransport();
    // On the loop thread, so a retry of ours either ran already or sees us gone.
    if (m_evLoop != nullptr && m_evLoop->isRunning()) {
        m_evLoop->RunInLoopSync([this] { m_pAlive.reset(); });
    }
    // Covers the case where the loops no longer run and the reset above was skipped.
    m_pAlive.reset();
    m_wsClient.reset();
}

void COmsClient::SetPushCallback(PushCallback callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_pushCallback = std::move(callback);
}

bool COmsClient::IsConnected()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_isConnected.load();
}

std::string COmsClient::clientAddress() const
{
    return m_strClientAddress;
}

// ---- requests ----

int64_t COmsClient::makeRecord(std::string name, data::IMessagePtr message, ResponseCallback callback, bool isSub,
                               bool isSync, std::shared_ptr<net::IResult>* out)
{
    // Leaves *out untouched, so a blocking caller recognises a release by its record still being
    // null.
    if (isReleased()) {
        return -1;
    }
    net::AnswerCallback answer;
    if (callback) {
        // Adapts the signatures: the record passes the first-answer flag by value,
        // ResponseCallback takes it by reference. Without a callback the record keeps an empty
        // answer function.
        answer = [callback = std::move(callback)](net::MessagePtr reply, net::MessagePtr error, bool first) {
            callback(std::move(reply), std::move(error), first);
        };
    }
    auto record = std::make_shared<net::IoserviceResult>(m_evLoop, isSub, requestTimeoutSecond(), isSync,
                                                         std::move(answer));
    *out = record;
    // Starts at 0 and stays there when a carrier is refused or the link is down. A connect
    // overwrites it with -1, a sent carrier with its series id.
    int64_t id = 0;
    request(name, std::move(message), record, &id, false);
    return id;
}

int64_t COmsClient::emitRequest(std::string name, data::IMessagePtr message, ResponseCallback callback)
{
    const double start = utils::GetTickCountMs();
    std::shared_ptr<net::IResult> record;
    const int64_t id = makeRecord(std::move(name), std::move(message), std::move(callback), false, false, &record);
    NLOG_DEBUG << " cost time = " << utils::GetTickCountMs() - start << "msec.";
    return id;
}

int64_t COmsClient::emitSubscribe(std::string name, data::IMessagePtr message, ResponseCallback callback)
{
    // A connect comes through here with a null message; the cast then yields null and nothing is
    // logged.
    if (const auto* carrier = dynamic_cast<const tg::TradeMsgCarrier*>(message.get())) {
        NLOG_DEBUG << name << " " << loggedCarrier(*carrier);
    }
    std::shared_ptr<net::IResult> record;
    return makeRecord(std::move(name), std::move(message), std::move(callback), true, false, &record);
}

data::IMessagePtr COmsClient::syncRequest(std::string name, data::IMessagePtr message)
{
    return syncRecord(std::move(name), std::move(message), nullptr, false, nullptr);
}

data::IMessagePtr COmsClient::syncSubscribe(std::string name, data::IMessagePtr message, ResponseCallback callback,
                                            int64_t* id)
{
    return syncRecord(std::move(name), std::move(message), std::move(callback), true, id);
}

// Sends like the emitting calls, but with a synchronous record, and blocks until that record is
// answered. Failures leave as a thrown ErrorMsg, successes as the returned reply.
data::IMessagePtr COmsClient::syncRecord(std::string name, data::IMessagePtr message, ResponseCallback callback,
                                         bool isSub, int64_t* id)
{
    if (isReleased()) {
        return nullptr;
    }
    auto error = std::make_shared<norva::base::ErrorMsg>();
    // Checked before the record is made, so a refused wait has sent nothing.
    if (refuseSyncWait(name, error)) {
        // Only this thread could answer: the wait would never end.
        throw error;
    }
    std::shared_ptr<net::IResult> record;
    const int64_t sent = makeRecord(std::move(name), std::move(message), std::move(callback), isSub, true, &record);
    // Written before the wait, so the caller has the id even when the answer turns out to be an
    // error and is thrown.
    if (id != nullptr) {
        *id = sent;
    }
    // Null when the client was released between the check at the top and makeRecord.
    if (!record) {
        return nullptr;
    }
    record->wait();
    data::IMessagePtr reply = record->getAnswer(error);
    // The id alone tells failure from success, so an error answered with err_id 0 would pass as a
    // normal return. The error ids of this class therefore start at 1, and a gateway error carries
    // its nonzero return code.
    if (error->err_id() != 0) {
        throw error;
    }
    return reply;
}

void COmsClient::request(const std::string& name, data::IMessagePtr message, std::shared_ptr<net::IResult> result,
                         int64_t* id, bool flag)
{
    // These two names are reserved commands and their message is ignored. Any other name is only a
    // channel name for the carrier.
    if (name == "connect") {
        connectCommand(std::move(result), id);
    } else if (name == "disconnect") {
        disconnectCommand(std::move(result), id);
    } else {
        sendCarrier(name, std::move(message), std::move(result), id, flag);
    }
}

void COmsClient::connectCommand(std::shared_ptr<net::IResult> result, int64_t* id)
{
    if (id != nullptr) {
        *id = -1;
    }
    {
        // Example: A connects, then B connects before the link is up. A moves to the waiting list
        // and B becomes the newest. When the link opens both are answered; a later loss is told to
        // B only.
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        // A record that never had its first answer still gets it; the newest gets every later one.
        if (m_connectResult && !m_connectResult->isAnswered()) {
            m_awaitingConnects.push_back(m_connectResult);
        }
        m_connectResult = result;
    }
    if (m_bRefused) {
        const std::string text = translated("链接地址不安全,已拒绝");
        postToLoop([this, text] {
            answerConnect(net::ANSWER_ERROR, net::MakeErrorMsg(0, kLinkLostErrId, text));
        });
        return;
    }
    // A link that is already up raises no further connected event, so the new record is answered
    // here. Only this record is answered, since earlier ones had their turn when the link opened.
    if (m_isConnected.load()) {
        postToLoop([result] {
            if (result) {
                result->giveAnswer(net::ANSWER_OK, nullptr);
            }
        });
        return;
    }
    // The exchange lets exactly one caller make the first attempt, even when several threads
    // connect at once. Later attempts come from scheduleRetry.
    if (!m_bClosed.load() && !m_bStarted.exchange(true)) {
        startAttempt();
    }
}

void COmsClient::disconnectCommand(std::shared_ptr<net::IResult> result, int64_t* id)
{
    if (id != nullptr) {
        *id = 0;
    }
    if (m_isConnected.load()) {
        // Set before the transport closes: the close ends in onLinkDown, whose scheduleRetry would
        // otherwise queue a new attempt. A link that is not up skips this block and goes on
        // retrying; Release sets the flag for that case.
        m_bClosed = true;
        // Reports the loss through onLinkDown before it returns.
        closeTransport();
    }
    if (result) {
        postToLoop([result] { result->giveAnswer(net::ANSWER_OK, nullptr); });
    }
}

void COmsClient::sendCarrier(const std::string& name, data::IMessagePtr message,
                             std::shared_ptr<net::IResult> result, int64_t* id, bool flag)
{
    // A null message fails the cast too and is refused like a foreign carrier. On success the
    // carrier and the message are the same object, so the series id set below is what gets
    // serialised, and it is written into the caller's own message.
    auto carrier = std::dynamic_pointer_cast<tg::TradeMsgCarrier>(message);
    if (!carrier) {
        // Securities and MT5 carriers have no gateway behind this link; the caller must not wait.
        NLOG_WARN << " " << name << ": not a futures carrier, refused";
        if (result) {
            result->giveAnswer(net::ANSWER_ERROR,
                               net::MakeErrorMsg(0, kUnsupportedErrId, translated("该链接不支持此请求")));
        }
        return;
    }
    const uint64_t seriesId = zhongtai::CTradeClientCore::MakeSeriesId(nextSeq(name));
    carrier->set_series_id(seriesId);
    // Comes before the link check, so a subclass has noted the id by the time any answer arrives,
    // including the link-down error below that carries the same id.
    onSeriesAssigned(*carrier, seriesId);
    NLOG_INFO << loggedCarrier(*carrier) << " type:" << static_cast<int>(carrier->type());
    // Once the program's event loops are released (its close) the link's socket is gone with them.
    const bool loopsUp = m_evLoop != nullptr && m_evLoop->isRunning();
    if (!m_isConnected.load() || !loopsUp) {
        NLOG_WARN << " series_id:" << seriesId << " not sent: link down";
        if (result) {
            // The series id lets the owner pair the failure with the request's bookkeeping.
            result->giveAnswer(net::ANSWER_ERROR,
                               net::MakeErrorMsg(seriesId, kLinkDownErrId, translated("链接已断开,无法发送请求")));
        }
        return;
    }
    // The series id is the key of the pending request. OnRecvData looks it up with the id found in
    // the reply, so the two must stay equal.
    addRequest(name, std::move(message), std::move(result), static_cast<int64_t>(seriesId), flag);
    if (id != nullptr) {
        *id = static_cast<int64_t>(seriesId);
    }
}

void COmsClient::onSeriesAssigned(const tg::TradeMsgCarrier&, uint64_t)
{
}

void COmsClient::onLinkChanged(bool)
{
}

// Writes one carrier to the socket. Nothing is reported back to the caller: a message that could
// not be written leaves its request pending until the timeout answers it.
void COmsClient::sendData(net::MessagePtr message, std::string name)
{
    if (!message) {
        return;
    }
    std::string bytes;
    if (!message->SerializeToString(&bytes)) {
        NLOG_ERR << " " << name << " carrier not serialisable";
        return;
    }
    if (const auto* carrier = dynamic_cast<const tg::TradeMsgCarrier*>(message.get())) {
        NLOG_DEBUG << loggedCarrier(*carrier) << " " << m_strHost << ":" << m_nPort;
    }
    if (m_evLoop == nullptr || !m_evLoop->isRunning()) {
        NLOG_WARN << " " << name << " not written: the event loops are released";
        return;
    }
    // The tests run left to right, so Send is tried only with a transport whose upgrade is
    // complete. A nonzero result means the bytes were not taken.
    if (m_wsClient && m_wsClient->isHandshakeComplete() && m_wsClient->Send(bytes, OP_BINARY) != 0) {
        NLOG_ERR << " " << name << " not written, length " << static_cast<uint64_t>(bytes.size());
    }
}

void COmsClient::DoConnect(ResponseCallback callback)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        // The next loss is then reported by sigReconnect as number 1.
        m_iReconnectCount = 0;
        NLOG_INFO << " ip:" << m_strHost << " port:" << m_nPort << " m_isReconnect:" << m_isReconnect;
    }
    // A subscription, because this record is answered again at every connection and loss.
    emitSubscribe("connect", nullptr, std::move(callback));
}

void COmsClient::DoDisConnect(ResponseCallback callback)
{
    emitRequest("disconnect", nullptr, std::move(callback));
}

// ---- the link ----

void COmsClient::startAttempt()
{
    if (!m_wsClient || !m_wsClient->tcpClient()) {
        return;
    }
    const int code = m_wsClient->tcpClient()->doConnect();
    if (code != 0) {
        NLOG_ERR << " ip:" << m_strHost << " port:" << m_nPort << " attempt failed at once, code " << code;
    }
}

void COmsClient::scheduleRetry()
{
    if (m_bClosed.load() || isReleased() || m_evLoop == nullptr) {
        return;
    }
    // The task holds a bare this and may run after the client is gone. The weak pointer is tested
    // first, before any member is touched; since the destructor resets its owner on the loop
    // thread, it cannot change in the middle of the task.
    std::weak_ptr<bool> alive = m_pAlive;
    m_evLoop->RunInLoop(
        [this, alive] {
            // The conditions are tested again because the link may have been closed or released
            // during the delay, 3000 ms by default.
            if (alive.expired() || m_bClosed.load() || isReleased()) {
                return;
            }
            NLOG_DEBUG << " reconnect " << m_strHost << ":" << m_nPort;
            startAttempt();
        },
        m_options.reconnectMs);
}

void COmsClient::closeTransport()
{
    // Released loops took the socket's events with them: nothing is left to close on.
    if (m_evLoop == nullptr || !m_evLoop->isRunning()) {
        return;
    }
    if (m_wsClient && m_wsClient->tcpClient()) {
        m_wsClient->Close(wsutils::CWsClient::kCloseNormal);
    }
}

// Tells a real loss from a failed attempt. Example: with the gateway down at start, the first
// failure is reported as count 1 and the second and third stay quiet. Once the link has been up,
// its loss is reported as count 2, and the failed retries after it are quiet again.
void COmsClient::onLinkDown()
{
    bool report = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (m_isConnected.load()) {
            report = true;
        } else if (!m_bEverUp && !m_bFirstFailTold && !m_bClosed.load() && !isReleased()) {
            // The gateway was never reached: the waiting login hears of it once, then the
            // retries go on quietly until it comes up.
            m_bFirstFailTold = true;
            report = true;
            const int code = m_wsClient && m_wsClient->tcpClient() ? m_wsClient->tcpClient()->errcode() : 0;
            NLOG_ERR << " ip:" << m_strHost << " port:" << m_nPort << " attempt failed before the link was up"
                     << (code == event_wrap::kHostNotFound ? ": host not found" : "") << ", code " << code;
        }
    }
    // Called after the lock is released, because it runs the owner's callbacks and emits a signal.
    if (report) {
        OnDisConnect();
    }
    // Runs for quiet failures as well, which keeps the retries going; it does nothing once the
    // link is closed or released.
    scheduleRetry();
}

void COmsClient::OnConnected()
{
    NLOG_INFO << " ip:" << m_strHost << " port:" << m_nPort;
    if (m_bPlainRemote) {
        NLOG_WARN << " ip:" << m_strHost << " port:" << m_nPort << " plain link to a remote host (allow_plain_http)";
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        // Both flags are set before the hook and the connect answers, so a login sent from inside
        // the connect callback passes the link check in sendCarrier.
        m_isConnected = true;
        m_bEverUp = true;
    }
    onLinkChanged(true);
    answerConnect(net::ANSWER_OK, nullptr);
}

void COmsClient::OnDisConnect()
{
    NLOG_INFO << " ip:" << m_strHost << " port:" << m_nPort;
    // Stays 0 after a release, which suppresses the signal at the end.
    int count = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_isReconnect = true;
        m_isConnected = false;
        if (!isReleased()) {
            count = ++m_iReconnectCount;
        }
    }
    // The order matters to subclasses: their state is updated first, then the connect callback
    // hears of the loss, and sigReconnect comes last.
    onLinkChanged(false);
    answerConnect(net::ANSWER_ERROR, net::MakeErrorMsg(0, kLinkLostErrId, translated("断开链接")));
    if (count > 0) {
        Q_EMIT sigReconnect(count);
    }
}

void COmsClient::answerConnect(net::AnswerStatus status, data::IMessagePtr message)
{
    std::vector<std::shared_ptr<net::IResult>> targets;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        // The swap empties the waiting list, so those records are answered here once and never
        // again. The newest is copied and stays in m_connectResult for later events. The answers
        // are given from the local list, outside the lock.
        targets.swap(m_awaitingConnects);
        if (m_connectResult) {
            targets.push_back(m_connectResult);
        }
    }
    for (const auto& record : targets) {
        record->giveAnswer(status, message);
    }
}

void COmsClient::OnRecvData(std::string&& payload, EN_OP_CODE /*opcode*/)
{
    auto carrier = std::make_shared<tg::TradeMsgCarrier>();
    if (!carrier->ParseFromString(payload)) {
        NLOG_ERR << " ip:" << m_strHost << " not a trade carrier, length " << static_cast<uint64_t>(payload.size())
                 << ", dropped";
        return;
    }
    const auto seq = static_cast<int64_t>(carrier->series_id());
    NLOG_DEBUG << " series_id:" << carrier->series_id() << " type:" << static_cast<int>(carrier->type())
               << " ret:" << static_cast<int>(carrier->ret().code());
    bool found = false;
    // The error text is looked up by gts_errcode, while the err_id is the return code. If the
    // table has no text, the gateway's own message is used.
    if (carrier->ret().code() != 0) {
        std::string text = getErrorMsg(norva::pylon::client::FUTURES, std::to_string(carrier->ret().gts_errcode()));
        if (text.empty()) {
            text = carrier->ret().msg();
        }
        auto error = net::MakeErrorMsg(carrier->series_id(), static_cast<uint64_t>(carrier->ret().code()), text);
        // Carries the message type, so the receiver can tell which kind of request failed.
        error->set_err_type(static_cast<uint64_t>(carrier->type()));
        found = doPackage(net::ANSWER_ERROR, seq, error);
    } else {
        found = doPackage(net::ANSWER_OK, seq, carrier);
    }
    // False when no pending request has this id. A message with an error code then still reaches
    // the push callback as it came.
    if (found) {
        return;
    }
    PushCallback push;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        // Copied under the lock and called without it, so the callback may use this client or
        // replace itself.
        push = m_pushCallback;
    }
    if (push) {
        // The payload came as an rvalue but was only parsed, never moved from, so the bytes are
        // still complete.
        push(payload);
    }
}

std::string COmsClient::getErrorMsg(int type, const std::string& code)
{
    // An empty result is a normal outcome: OnRecvData then falls back to the gateway's message.
    const std::string text = tradehelper::GatewayErrorText(m_dataCenter, type, code);
    if (text.empty()) {
        NLOG_INFO << "can not find error code msg, type=" << type << ", code=" << code;
    }
    return text;
}

void COmsClient::Release()
{
    const double start = utils::GetTickCountMs();
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_iReconnectCount = 0;
    }
    // Has to come before the base class release, because makeRecord turns every command away once
    // the client counts as released.
    DoDisConnect(nullptr);
    // Also while retrying: no attempt may outlive the release.
    m_bClosed = true;
    closeTransport();
    // Last, so that the loss of an open link is still told to the connect record before the
    // pending requests are dropped.
    net::CNetClient::Release();
    NLOG_DEBUG << " cost time = " << utils::GetTickCountMs() - start << "msec.";
}

}  // namespace norva::pylon::oms
