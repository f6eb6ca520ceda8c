/*
 * Carries trade traffic for the /futures, /stock and /mt5 gateways over one socket.io client and
 * turns their replies into answers to numbered requests. makeRecord creates the record of a
 * request, sendData writes a carrier as a binary trdCmd event, and a trdRsp is parsed by its
 * namespace and passed to doPackage under its series id. Connects have no series id and are
 * answered through answerConnect instead. When a namespace other than /mt5 closes unasked, a
 * worker swaps in a fresh client and connects again. m_connectMutex guards the connect records and
 * namespace tables, m_sioMutex the client pointer.
 */
#include "bussiness/zhongtai/zhong_tai_sio_client.h"

#include <QCoreApplication>

#include <chrono>
#include <nlohmann/json.hpp>

#include "ayers_data.pb.h"
#include "base_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "client_msg_def.pb.h"
#include "client_type_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/time_utils.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "configure/user_configure_item.h"
#include "datacenter/i_data_center.h"
#include "mt5_msg.pb.h"
#include "network/engine/asy_task.h"
#include "trade_msg_def.pb.h"
#include "websocket/sio/sio_url.h"

namespace norva::pylon::zhongtai {

namespace {

// Set while a socket.io listener runs on this thread: a blocking wait there never ends.
thread_local int t_listenerDepth = 0;

// Counts instead of flagging, so a listener entered from within another on the same thread does
// not clear the mark early; the destructor also restores it when a handler throws.
struct CListenerScope
{
    CListenerScope() { ++t_listenerDepth; }
    ~CListenerScope() { --t_listenerDepth; }
};

// The source text is the lookup key in a fixed context; Qt gives it back unchanged where no
// translation is found.
std::string translated(const char* text)
{
    return QCoreApplication::translate("CZhongTaiSioClient", text).toStdString();
}

// The payload of "trdRsp" or "trdNotice": a binary's bytes, a text's characters, else nothing.
// Read in place: it lives as long as the message.
const std::string& payloadOf(const sio::message::ptr& msg)
{
    static const std::string s_none;
    if (!msg) {
        return s_none;
    }
    if (msg->get_flag() == sio::message::flag::binary && msg->get_binary()) {
        return *msg->get_binary();
    }
    if (msg->get_flag() == sio::message::flag::string) {
        NLOG_DEBUG << " text payload, length " << static_cast<uint64_t>(msg->get_string().size());
        return msg->get_string();
    }
    return s_none;
}

// " url:" shows where the link goes, never credentials or a query.
std::string loggedUrl(const std::string& url)
{
    sio::wire::endpoint endpoint;
    std::string error;
    if (!sio::wire::ParseUrl(url, endpoint, error)) {
        return "(unparsable, length " + std::to_string(url.size()) + ")";
    }
    return std::string(endpoint.tls ? "wss://" : "ws://") + endpoint.host + ":" + std::to_string(endpoint.port) +
           endpoint.path;
}

// A server's text as a line may show it: no control characters, at most limit bytes, never a
// character cut in two.
std::string shownText(const std::string& text, size_t limit)
{
    std::string out;
    for (const char c : text) {
        // The cast matters where char is signed: the bytes of a multi-byte character would be
        // negative and be dropped as control characters.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
            out += c;
        }
    }
    if (out.size() > limit) {
        size_t end = limit;
        // Steps back over UTF-8 continuation bytes to the lead byte, and the cut falls before it.
        // With limit 4 and two three-byte characters, out[4] is a continuation byte, end goes to
        // 3, and the first character stays whole.
        while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80) {
            --end;
        }
        out.resize(end);
    }
    return out;
}

// The three carrier types share no series_id accessor through Message, so each is tried in turn;
// any other type gives 0.
uint64_t seriesOf(const google::protobuf::Message& message)
{
    if (const auto* c = dynamic_cast<const norva::trade_gateway::TradeMsgCarrier*>(&message)) {
        return c->series_id();
    }
    if (const auto* c = dynamic_cast<const norva::ayers_gateway::TradeMsgCarrier*>(&message)) {
        return c->series_id();
    }
    if (const auto* c = dynamic_cast<const norva::mt5::TradeMsgCarrier*>(&message)) {
        return c->series_id();
    }
    return 0;
}

// Counted per namespace. Past it sendData forgets the oldest series number, which
// OnNamespaceFailed can then no longer fail at once.
constexpr size_t kMaxUnopenedSends = 1024;

template <typename Carrier>
void logReply(const std::string& nsp, const Carrier& carrier, const std::string& extra)
{
    NLOG_INFO << " namespace:" << nsp << " msg:" << utils::GetEnumValueName(carrier, "type", carrier.type())
              << " ret:" << carrier.ret().ShortDebugString() << extra << " series_id:" << carrier.series_id();
}

}  // namespace

// The base takes its timeout before timings is moved from, as bases are initialised first. The
// listeners are in place before the worker starts, and no connection is made here.
CZhongTaiSioClient::CZhongTaiSioClient(event_wrap::CEvLoop* loop, CTradeTimings timings)
    : net::CNetClient(loop, timings.requestTimeoutSecond), m_timings(std::move(timings))
{
    m_sioTask = std::make_shared<utils::CAsyTask>("sio task");
    m_pSioClient = makeClient();
    registerListeners(*m_pSioClient);
    m_sioTask->start();
}

// Listeners and posted rebuilds hold a bare this, so both must be gone before the members are.
// After an earlier stopTransport this second one finds nothing left to stop.
CZhongTaiSioClient::~CZhongTaiSioClient()
{
    stopTransport();
}

// Release comes first, as it sets m_bReleased and wakes a rebuild from its back-off, so the end of
// the worker need not wait that out.
void CZhongTaiSioClient::stopTransport()
{
    if (!m_bReleased.load()) {
        Release();
    }
    // The rebuild worker first: it may be creating a client.
    m_sioTask.reset();
    // Taken out under the mutex but destroyed outside it: the client's thread may stand in
    // sendData waiting for that same mutex.
    std::unique_ptr<sio::client> old;
    {
        std::lock_guard<std::mutex> lock(m_sioMutex);
        old.swap(m_pSioClient);
    }
    old.reset();
    std::lock_guard<std::mutex> lock(m_connectMutex);
    m_connectResult.reset();
    m_awaitingConnects.clear();
}

std::unique_ptr<sio::client> CZhongTaiSioClient::makeClient()
{
    // Works on a copy, so m_timings keeps its options. Either switch permits plain remote links,
    // and the configuration is read anew for each client, rebuilt ones included.
    sio::client_options options = m_timings.sioOptions;
    options.allow_plain_remote =
        options.allow_plain_remote || cfg::CConfigureMgr::getInstance()->getSystemItem()->getAllowPlainHttp();
    return std::make_unique<sio::client>(options);
}

// Must run on every new client before it connects, or early events find no handler. The handlers
// capture this, so the client may not outlive the object.
void CZhongTaiSioClient::registerListeners(sio::client& client)
{
    client.socket("")->on("auth", [this](const std::string&, const sio::message::ptr& msg, bool needAck,
                                         sio::message::list&) {
        CListenerScope scope;
        OnAuth(msg, needAck);
    });
    for (const std::string nsp : {"/futures", "/stock", "/mt5"}) {
        auto socket = client.socket(nsp);
        socket->on("trdNotice", [this, nsp](const std::string&, const sio::message::ptr& msg, bool,
                                            sio::message::list&) {
            CListenerScope scope;
            OnTrdNotice(msg, nsp);
        });
        socket->on("trdRsp", [this, nsp](const std::string&, const sio::message::ptr& msg, bool needAck,
                                         sio::message::list&) {
            CListenerScope scope;
            OnTrdRsp(msg, needAck, nsp);
        });
    }
    client.set_socket_open_listener([this](const std::string& nsp) {
        CListenerScope scope;
        OnConnected(nsp);
    });
    client.set_socket_close_listener([this](const std::string& nsp) {
        CListenerScope scope;
        OnDisConnected(nsp);
    });
    client.set_reconnecting_listener([this]() {
        CListenerScope scope;
        OnReconnecting();
    });
    client.set_reconnect_listener([this](unsigned made, unsigned delayMs) {
        CListenerScope scope;
        OnReconnect(made, delayMs);
    });
    client.set_close_listener([this](sio::client::close_reason reason) {
        CListenerScope scope;
        OnClosed(static_cast<int>(reason));
    });
    client.set_fail_listener([this]() {
        CListenerScope scope;
        OnFailed();
    });
    client.set_socket_error_listener([this](const std::string& nsp, bool refused, const std::string& message) {
        CListenerScope scope;
        OnNamespaceFailed(nsp, refused, message);
    });
}

bool CZhongTaiSioClient::isAnsweringThread()
{
    return t_listenerDepth > 0 || refuseSyncWait("trade request", nullptr);
}

std::string CZhongTaiSioClient::clientIp() const
{
    std::lock_guard<std::mutex> lock(m_connectMutex);
    return m_strClientIp;
}

// ---- requests ----

int64_t CZhongTaiSioClient::makeRecord(std::string name, data::IMessagePtr message, ResponseCallback callback,
                                       bool isSub, bool isSync, std::shared_ptr<net::IResult>* out)
{
    // A released client returns -1 and leaves *out untouched; syncRecord tells this case by its
    // null record.
    if (isReleased()) {
        return -1;
    }
    const int timeout = name == "/mt5" ? m_timings.mt5TimeoutSecond : m_timings.requestTimeoutSecond;
    net::AnswerCallback answer;
    if (callback) {
        answer = [callback = std::move(callback)](net::MessagePtr reply, net::MessagePtr error, bool first) {
            callback(std::move(reply), std::move(error), first);
        };
    }
    auto record = std::make_shared<net::IoserviceResult>(m_evLoop, isSub, timeout, isSync, std::move(answer));
    *out = record;
    int64_t id = 0;
    request(name, std::move(message), record, &id, 0);
    return id;
}

int64_t CZhongTaiSioClient::emitRequest(std::string name, data::IMessagePtr message, ResponseCallback callback)
{
    std::shared_ptr<net::IResult> record;
    const int64_t id = makeRecord(std::move(name), std::move(message), std::move(callback), false, false, &record);
    NLOG_DEBUG << " id= " << id;
    return id;
}

int64_t CZhongTaiSioClient::emitSubscribe(std::string name, data::IMessagePtr message, ResponseCallback callback)
{
    std::shared_ptr<net::IResult> record;
    return makeRecord(std::move(name), std::move(message), std::move(callback), true, false, &record);
}

// Failure leaves as a thrown shared pointer to ErrorMsg, not as a std::exception, so callers must
// catch that pointer type. An err_id of 0 counts as success, whatever else the error holds.
data::IMessagePtr CZhongTaiSioClient::waitRecord(const std::shared_ptr<net::IResult>& record)
{
    record->wait();
    auto error = std::make_shared<norva::base::ErrorMsg>();
    data::IMessagePtr reply = record->getAnswer(error);
    if (error->err_id() != 0) {
        throw error;
    }
    return reply;
}

data::IMessagePtr CZhongTaiSioClient::syncRequest(std::string name, data::IMessagePtr message)
{
    return syncRecord(std::move(name), std::move(message), nullptr, false, nullptr);
}

data::IMessagePtr CZhongTaiSioClient::syncSubscribe(std::string name, data::IMessagePtr message,
                                                    ResponseCallback callback, int64_t* id)
{
    return syncRecord(std::move(name), std::move(message), std::move(callback), true, id);
}

// Sends as the asynchronous calls do, then blocks until the record is answered; its own refusals
// come as exceptions too. id is written before the wait, so it is set even when the wait throws.
data::IMessagePtr CZhongTaiSioClient::syncRecord(std::string name, data::IMessagePtr message,
                                                 ResponseCallback callback, bool isSub, int64_t* id)
{
    if (isAnsweringThread()) {
        NLOG_ERR << " blocking " << name << " refused on an answering thread";
        throw net::MakeErrorMsg(0, norva::base::PARAMS_ERROR, translated("网络线程上不能同步等待请求"));
    }
    // These two get no series number (doConnectCommand gives -1, doDisconnectCommand 0), so
    // isPending cannot vouch for them and the unsent check below passes them over.
    const bool command = name == "connect" || name == "disconnect";
    std::shared_ptr<net::IResult> record;
    const int64_t sent = makeRecord(name, std::move(message), std::move(callback), isSub, true, &record);
    if (id != nullptr) {
        *id = sent;
    }
    if (!record) {
        return nullptr;  // released
    }
    if (!command && !record->isAnswered() && !isPending(sent)) {
        // Neither sent nor answered (an unknown name, a carrier of another family): nothing
        // would ever end the wait.
        NLOG_ERR << " blocking " << name << " dropped unsent";
        throw net::MakeErrorMsg(0, norva::base::PARAMS_ERROR, translated("请求无法发送"));
    }
    return waitRecord(record);
}

void CZhongTaiSioClient::request(const std::string&, data::IMessagePtr, std::shared_ptr<net::IResult>, int64_t*, int)
{
}

// Goes out as a subscription: answerConnect keeps the record in m_connectResult and offers it
// later link events too, a drop for instance.
int64_t CZhongTaiSioClient::DoConnect(ResponseCallback callback)
{
    return emitSubscribe("connect", nullptr, std::move(callback));
}

void CZhongTaiSioClient::doConnectCommand(std::shared_ptr<net::IResult> result, int64_t* id)
{
    if (id != nullptr) {
        *id = -1;
    }
    m_bUserClosed = false;
    {
        std::lock_guard<std::mutex> lock(m_connectMutex);
        // An earlier connect still waiting is set aside rather than overwritten, so the next
        // answerConnect ends its wait together with the new one's.
        if (m_connectResult && !m_connectResult->isAnswered()) {
            m_awaitingConnects.push_back(m_connectResult);
        }
        m_connectResult = result;
    }
    // With the link already up, no new auth can be counted on to answer the record. It is answered
    // through the loop, not from inside this call.
    if (IsConnected()) {
        postToLoop([result]() {
            if (result) {
                result->giveAnswer(net::ANSWER_OK, nullptr);
            }
        });
        return;
    }
    const std::string url = cfg::CConfigureMgr::getInstance()->getSystemItem()->getTradeChannel();
    sio::wire::endpoint endpoint;
    std::string error;
    const bool parsed = sio::wire::ParseUrl(url, endpoint, error);
    const bool allowed = parsed && (endpoint.tls || sio::wire::IsLoopbackHost(endpoint.host) ||
                                    cfg::CConfigureMgr::getInstance()->getSystemItem()->getAllowPlainHttp());
    // The refusal carries the same error number as a failed connection, and answering here ends
    // the caller's wait at once.
    if (!allowed) {
        NLOG_ERR << " url:" << loggedUrl(url) << " refused: " << (parsed ? "plain link to a remote host" : error);
        answerConnect(net::ANSWER_ERROR, net::MakeErrorMsg(0, kTimeoutErrId, translated("链接地址不安全,已拒绝")));
        return;
    }
    const std::map<std::string, std::string> headers = handshakeHeaders();
    {
        std::lock_guard<std::mutex> lock(m_sioMutex);
        if (m_pSioClient) {
            m_pSioClient->connect(url, {}, headers);
        }
    }
    NLOG_INFO << " url:" << loggedUrl(url);
}

void CZhongTaiSioClient::doDisconnectCommand(std::shared_ptr<net::IResult> result, int64_t* id)
{
    if (id != nullptr) {
        *id = 0;
    }
    // Set before close, so that the namespace closes it causes find the flag and post no rebuild.
    // The OK answer below does not wait for the close to finish.
    m_bUserClosed = true;
    {
        std::lock_guard<std::mutex> lock(m_sioMutex);
        if (m_pSioClient) {
            m_pSioClient->close();
        }
    }
    if (result) {
        postToLoop([result]() { result->giveAnswer(net::ANSWER_OK, nullptr); });
    }
}

// The set-aside connects are answered once and forgotten, while m_connectResult stays for later
// events. Answers go out after the unlock: a callback that led back into doConnectCommand would
// block on the held mutex.
void CZhongTaiSioClient::answerConnect(net::AnswerStatus status, data::IMessagePtr message)
{
    std::vector<std::shared_ptr<net::IResult>> targets;
    {
        std::lock_guard<std::mutex> lock(m_connectMutex);
        targets.swap(m_awaitingConnects);
        if (m_connectResult) {
            targets.push_back(m_connectResult);
        }
    }
    for (const auto& record : targets) {
        record->giveAnswer(status, message);
    }
}

void CZhongTaiSioClient::sendData(net::MessagePtr message, std::string name)
{
    if (!message) {
        return;
    }
    std::string bytes;
    bytes.resize(message->ByteSizeLong());
    if (!message->SerializeToArray(bytes.data(), static_cast<int>(bytes.size()))) {
        NLOG_ERR << " namespace:" << name << " carrier not serialisable";
        return;
    }
    auto payload = sio::message::make_binary(std::move(bytes));
    {
        std::lock_guard<std::mutex> lock(m_connectMutex);
        // The message is handed to the socket either way. While the namespace is not open its
        // number is noted first, so that a refusal can fail the request at once instead of leaving
        // it to its timeout.
        if (m_setOpenNamespaces.count(name) == 0) {
            auto& waiting = m_mapUnopenedSends[name];
            waiting.push_back(seriesOf(*message));
            if (waiting.size() > kMaxUnopenedSends) {
                waiting.erase(waiting.begin());
            }
        }
    }
    std::lock_guard<std::mutex> lock(m_sioMutex);
    if (m_pSioClient) {
#pragma push_macro("emit")
#undef emit
        // Qt's empty emit macro would otherwise erase the method's name here, hence the push,
        // undef and pop around the call.
        m_pSioClient->socket(name)->emit("trdCmd", payload);
#pragma pop_macro("emit")
    }
}

// ---- listeners ----

void CZhongTaiSioClient::OnAuth(const sio::message::ptr& msg, bool needAck)
{
    // The auth event, not the opening of a socket, is what completes a connect. Every path ends in
    // an OK answer, even for malformed content or a code other than 200; a well-formed code other
    // than 200 travels by sigAuthCode instead.
    const std::string text = msg && msg->get_flag() == sio::message::flag::string ? msg->get_string() : "";
    NLOG_INFO << " name:auth data length:" << static_cast<uint64_t>(text.size()) << " hasAck:" << needAck;
    // With exceptions off, broken text gives a discarded value, which is not an object and so
    // takes the branch below.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) {
        NLOG_WARN << " auth is not a JSON object, length " << static_cast<uint64_t>(text.size());
        answerConnect(net::ANSWER_OK, nullptr);
        return;
    }
    const auto code = parsed.find("code");
    const auto ip = parsed.find("clientIp");
    // Missing or null passes; any other wrong type rejects the whole message before the address is
    // stored.
    const bool badCode = code != parsed.end() && !code->is_null() && !code->is_number_integer();
    const bool badIp = ip != parsed.end() && !ip->is_null() && !ip->is_string();
    if (badCode || badIp) {
        NLOG_WARN << " auth with a malformed code or clientIp, length " << static_cast<uint64_t>(text.size());
        answerConnect(net::ANSWER_OK, nullptr);
        return;
    }
    if (ip != parsed.end() && ip->is_string()) {
        const std::string address = ip->get<std::string>();
        {
            std::lock_guard<std::mutex> lock(m_connectMutex);
            m_strClientIp = address;
        }
        NLOG_INFO << "clientIp " << address;
    }
    if (code != parsed.end() && code->is_number_integer()) {
        const int value = static_cast<int>(code->get<int64_t>());
        if (value == 200) {
            // Not while a namespace of this link failed: its rebuild keeps the back-off.
            std::lock_guard<std::mutex> lock(m_connectMutex);
            m_bAuthSinceRebuild = m_mapFailedNamespaces.empty();
        } else {
            NLOG_INFO << "code " << value;
            Q_EMIT sigAuthCode(value);
        }
    }
    answerConnect(net::ANSWER_OK, nullptr);
}

// The namespace alone decides the message type. Null means an unknown namespace or bytes that do
// not parse, and OnTrdRsp then drops the reply without answering its request.
data::IMessagePtr CZhongTaiSioClient::parseCarrier(const std::string& nsp, const std::string& payload)
{
    data::IMessagePtr carrier;
    if (nsp == "/futures") {
        carrier = std::make_shared<norva::trade_gateway::TradeMsgCarrier>();
    } else if (nsp == "/stock") {
        carrier = std::make_shared<norva::ayers_gateway::TradeMsgCarrier>();
    } else if (nsp == "/mt5") {
        carrier = std::make_shared<norva::mt5::TradeMsgCarrier>();
    } else {
        return nullptr;
    }
    if (!carrier->ParseFromString(payload)) {
        NLOG_ERR << " namespace:" << nsp << " Parse Error, length " << static_cast<uint64_t>(payload.size());
        return nullptr;
    }
    return carrier;
}

void CZhongTaiSioClient::OnTrdRsp(const sio::message::ptr& msg, bool needAck, const std::string& nsp)
{
    NLOG_DEBUG << " name:trdRsp namespace:" << nsp << " hasAck:" << needAck;
    const data::IMessagePtr carrier = parseCarrier(nsp, payloadOf(msg));
    if (carrier) {
        answerReply(nsp, carrier);
    }
}

// The unchecked casts need a carrier made by parseCarrier for the same nsp; anything but /futures
// and /stock is read as the /mt5 type.
void CZhongTaiSioClient::answerReply(const std::string& nsp, const data::IMessagePtr& carrier)
{
    uint64_t seriesId = 0;
    int code = 0;
    int type = 0;
    std::string text;
    std::string ayersCode;
    if (nsp == "/futures") {
        const auto& c = static_cast<const norva::trade_gateway::TradeMsgCarrier&>(*carrier);
        logReply(nsp, c, "");
        seriesId = c.series_id();
        code = c.ret().code();
        type = c.type();
        if (code != 0) {
            text = getErrorMsg(norva::pylon::client::FUTURES, std::to_string(c.ret().gts_errcode()));
            text = text.empty() ? c.ret().msg() : text;
        }
    } else if (nsp == "/stock") {
        const auto& c = static_cast<const norva::ayers_gateway::TradeMsgCarrier&>(*carrier);
        logReply(nsp, c, " msg000: " + c.ret().msg());
        seriesId = c.series_id();
        code = c.ret().code();
        type = c.type();
        if (code != 0) {
            text = stockErrorText(c.ret().ayers_errcode(), c.ret().msg(), &ayersCode);
        }
    } else {
        const auto& c = static_cast<const norva::mt5::TradeMsgCarrier&>(*carrier);
        logReply(nsp, c, "");
        seriesId = c.series_id();
        code = c.ret().code();
        type = c.type();
        if (code != 0) {
            text = getErrorMsg(norva::pylon::client::FOREX, std::to_string(c.ret().other_errcode()));
            text = text.empty() ? c.ret().msg() : text;
        }
    }
    const auto seq = static_cast<int64_t>(seriesId);
    // Success passes the whole carrier on; failure passes an ErrorMsg whose err_type holds the
    // carrier's type, so a receiver can tell which kind of message failed.
    if (code == 0) {
        doPackage(net::ANSWER_OK, seq, carrier);
        return;
    }
    auto error = net::MakeErrorMsg(seriesId, static_cast<uint64_t>(code), text);
    error->set_err_type(static_cast<uint64_t>(type));
    if (nsp == "/stock") {
        error->set_ayers_errcode(ayersCode);
    }
    doPackage(net::ANSWER_ERROR, seq, error);
}

// Builds a text from a list such as "code,param,param": the first part picks a template and the
// rest fill its {0}, {1} markers. Without a comma it is a plain lookup. Whenever no text comes
// out, fallback is returned.
std::string CZhongTaiSioClient::stockErrorText(const std::string& ayersErrcode, const std::string& fallback,
                                               std::string* codeOut)
{
    if (codeOut != nullptr) {
        *codeOut = ayersErrcode;
    }
    if (ayersErrcode.find(',') == std::string::npos) {
        const std::string text = getErrorMsg(norva::pylon::client::STOCK, ayersErrcode);
        return text.empty() ? fallback : text;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty parts are dropped, so ",A,,B" gives A and B, and later parameters move up. The min
    // turns "no comma found" into the end of the text for the last part.
    while (start <= ayersErrcode.size()) {
        const size_t comma = std::min(ayersErrcode.find(',', start), ayersErrcode.size());
        if (comma > start) {
            parts.push_back(ayersErrcode.substr(start, comma - start));
        }
        start = comma + 1;
    }
    if (parts.empty()) {
        return fallback;
    }
    if (codeOut != nullptr) {
        *codeOut = parts[0];
    }
    const std::string tmpl = getErrorMsg(norva::pylon::client::STOCK, parts[0]);
    const std::vector<std::string> params(parts.begin() + 1, parts.end());
    const size_t n = params.size();
    size_t m = 0;
    // Counts markers without a gap from {0}: a template with {0} and {2} gives 1. The last one
    // counted may take all the spare parameters below.
    while (m < n && tmpl.find("{" + std::to_string(m) + "}") != std::string::npos) {
        ++m;
    }
    // Each marker's replacement, decided first; then one left-to-right pass, so a parameter that
    // holds a marker is never substituted again.
    std::map<size_t, std::string> replacement;
    for (size_t j = 0; j < n; ++j) {
        const std::string& p = params[j];
        // A leading = marks a parameter that is itself a code to look up; one unknown code gives
        // up the whole text.
        if (!p.empty() && p[0] == '=') {
            const std::string looked = getErrorMsg(norva::pylon::client::PARAMS, p.substr(1));
            if (looked.empty()) {
                return fallback;
            }
            replacement[j] = looked;
        } else if (m > 0 && j == m - 1) {
            // For the template "{0}: {1}" with a, b and c, m is 2 and {1} becomes "b,c", giving
            // "a: b,c".
            std::string joined = p;
            for (size_t k = j + 1; k < n; ++k) {
                joined += "," + params[k];
            }
            replacement[j] = joined;
            break;
        } else {
            replacement[j] = p;
        }
    }
    std::string out;
    size_t pos = 0;
    while (pos < tmpl.size()) {
        if (tmpl[pos] == '{') {
            const size_t close = tmpl.find('}', pos);
            // Takes one to nine characters between the braces, so "{}" is left as text and stoul
            // cannot overflow. A marker without a replacement is copied as it stands.
            if (close != std::string::npos && close > pos + 1 && close - pos <= 10) {
                const std::string digits = tmpl.substr(pos + 1, close - pos - 1);
                if (digits.find_first_not_of("0123456789") == std::string::npos) {
                    const auto found = replacement.find(std::stoul(digits));
                    if (found != replacement.end()) {
                        out += found->second;
                        pos = close + 1;
                        continue;
                    }
                }
            }
        }
        out += tmpl[pos];
        ++pos;
    }
    return out.empty() ? fallback : out;
}

// Hands the raw bytes to the namespace's push handler on the listener's thread, without parsing
// them. The payload lies inside msg, so the reference is good only for the length of the call.
void CZhongTaiSioClient::OnTrdNotice(const sio::message::ptr& msg, const std::string& nsp)
{
    NLOG_DEBUG << " name:trdNotice namespace:" << nsp;
    const std::string& payload = payloadOf(msg);
    const PushHandler* handler = nsp == "/futures" ? &m_futuresPushFunc
                                 : nsp == "/stock" ? &m_stockPushFunc
                                 : nsp == "/mt5"   ? &m_mt5PushFunc
                                                   : nullptr;
    if (handler != nullptr && *handler) {
        (*handler)(payload);
    }
}

void CZhongTaiSioClient::OnConnected(const std::string& nsp)
{
    {
        // The root namespace arrives as an empty name and is filed as "/", the key that later
        // lookups need. Opening clears an earlier failure and the list of sends that a failure
        // would have ended.
        std::lock_guard<std::mutex> lock(m_connectMutex);
        const std::string name = nsp.empty() ? "/" : nsp;
        m_setOpenNamespaces.insert(name);
        m_mapUnopenedSends.erase(name);
        m_mapFailedNamespaces.erase(name);
    }
    m_isConnected = true;
    NLOG_INFO << " namespace opened:" << (nsp.empty() ? "/" : nsp);
}

void CZhongTaiSioClient::OnDisConnected(const std::string& nsp)
{
    const std::string name = nsp.empty() ? "/" : nsp;
    {
        std::lock_guard<std::mutex> lock(m_connectMutex);
        m_setOpenNamespaces.erase(name);
    }
    // The close of /mt5 only unmarks it: the link state is left alone and no rebuild follows.
    if (name == "/mt5") {
        return;
    }
    linkDown();
    NLOG_INFO << " namespace closed:" << name;
    if (!isReleased() && !m_bUserClosed.load()) {
        scheduleRebuild(name);
    }
}

// Unopened sends are forgotten here, not answered. Needed whenever the link is lost, or a stale
// open mark would keep sendData from noting new sends.
void CZhongTaiSioClient::forgetOpenNamespaces()
{
    std::lock_guard<std::mutex> lock(m_connectMutex);
    m_setOpenNamespaces.clear();
    m_mapUnopenedSends.clear();
    m_mapFailedNamespaces.clear();
}

std::string CZhongTaiSioClient::namespaceFailure(const std::string& nsp) const
{
    std::lock_guard<std::mutex> lock(m_connectMutex);
    const auto it = m_mapFailedNamespaces.find(nsp);
    return it == m_mapFailedNamespaces.end() ? std::string() : it->second;
}

// Keeps the reason for namespaceFailure, then fails the sends noted for this namespace, or the
// connect if there were none to fail.
void CZhongTaiSioClient::OnNamespaceFailed(const std::string& nsp, bool refused, const std::string& message)
{
    const std::string name = nsp.empty() ? "/" : nsp;
    // The rebuild that follows waits its back-off: a refusing gateway is not asked again at once.
    m_bAuthSinceRebuild = false;
    const std::string shown = shownText(message, 120);
    const std::string text = refused ? translated("交易通道拒绝连接:") + name + (shown.empty() ? "" : " " + shown)
                                     : translated("交易通道未应答:") + name;
    NLOG_ERR << " namespace " << name << (refused ? " refused: " : " not acknowledged: ") << shown;
    std::vector<uint64_t> waiting;
    {
        std::lock_guard<std::mutex> lock(m_connectMutex);
        m_mapFailedNamespaces[name] = text;
        const auto it = m_mapUnopenedSends.find(name);
        if (it != m_mapUnopenedSends.end()) {
            waiting.swap(it->second);
            m_mapUnopenedSends.erase(it);
        }
    }
    // Never written to the gateway: they fail as a request on a closed link does.
    size_t failed = 0;
    for (const uint64_t seq : waiting) {
        failed += doPackage(net::ANSWER_ERROR, static_cast<int64_t>(seq), net::MakeErrorMsg(seq, kLinkLostErrId, text));
    }
    // Nothing sent yet (the login still waits for its connect): the connect fails instead.
    if (failed == 0 && name != "/mt5") {
        // /mt5 is left out, as it is in OnDisConnected: its failure does not fail the connect that
        // the other gateways share.
        answerConnect(net::ANSWER_ERROR, net::MakeErrorMsg(0, kTimeoutErrId, text));
    }
}

// The flag falls first, so whatever onLinkDropped runs already sees the link down.
void CZhongTaiSioClient::linkDown()
{
    m_isConnected = false;
    onLinkDropped();
}

void CZhongTaiSioClient::OnClosed(int reason)
{
    forgetOpenNamespaces();
    linkDown();
    NLOG_INFO << " closed, reason " << reason;
}

// Unlike OnClosed it also answers the connect, which would otherwise go on waiting for an auth.
void CZhongTaiSioClient::OnFailed()
{
    forgetOpenNamespaces();
    linkDown();
    NLOG_INFO << " connection failed";
    answerConnect(net::ANSWER_ERROR, net::MakeErrorMsg(0, kTimeoutErrId, translated("断开链接")));
}

void CZhongTaiSioClient::OnReconnecting()
{
    forgetOpenNamespaces();
    linkDown();
    NLOG_INFO << "reconnecting";
}

void CZhongTaiSioClient::OnReconnect(unsigned made, unsigned delayMs)
{
    // Fired when the link dropped: nothing may be sent until a namespace opens again.
    const bool dropped = m_isConnected.exchange(false);
    forgetOpenNamespaces();
    // The exchange gives true for the first call after a live link, so repeated attempts log their
    // delay but do not report the loss again.
    if (dropped) {
        onLinkDropped();
    }
    NLOG_INFO << "reconnect " << made << " in " << delayMs << " ms";
    if (dropped) {
        answerConnect(net::ANSWER_ERROR, net::MakeErrorMsg(0, kTimeoutErrId, translated("断开链接")));
    }
}

void CZhongTaiSioClient::scheduleRebuild(const std::string& nsp)
{
    // One rebuild per client: the closes of several namespaces of one drop share it.
    const uint64_t generation = m_nGeneration.load();
    uint64_t expected = generation;
    // m_nRebuildPosted equals m_nGeneration while no rebuild is due. At generation 4 the first
    // close moves it from 4 to 5 and posts; a second close still expects 4, finds 5 and returns.
    // The swap in rebuild then raises m_nGeneration to 5, and the next drop may post again.
    if (!m_nRebuildPosted.compare_exchange_strong(expected, generation + 1)) {
        return;
    }
    NLOG_INFO << " rebuild after the close of " << nsp;
    if (auto task = m_sioTask) {
        task->post([this, generation]() { rebuild(generation); });
    }
}

void CZhongTaiSioClient::rebuild(uint64_t generation)
{
    // An auth with code 200 since the last rebuild is used up here and saves the wait. Otherwise a
    // server that drops each link is retried at the pace of rebuildBackoffMs; Release ends the
    // wait early.
    if (!m_bAuthSinceRebuild.exchange(false)) {
        std::unique_lock<std::mutex> lock(m_waitMutex);
        m_waitCond.wait_for(lock, std::chrono::milliseconds(m_timings.rebuildBackoffMs),
                            [this]() { return m_bReleased.load(); });
    }
    // The user may have closed the link, or the client been released, during the wait. Setting
    // m_nRebuildPosted back to the generation lets a later close post again.
    if (isReleased() || m_bUserClosed.load() || m_nGeneration.load() != generation) {
        m_nRebuildPosted = m_nGeneration.load();
        return;
    }
    std::unique_ptr<sio::client> fresh = makeClient();
    registerListeners(*fresh);
    std::unique_ptr<sio::client> old;
    {
        std::lock_guard<std::mutex> lock(m_sioMutex);
        if (!m_pSioClient) {
            m_nRebuildPosted = generation;
            return;
        }
        old = std::move(m_pSioClient);
        m_pSioClient = std::move(fresh);
        m_nGeneration = generation + 1;
    }
    // Outside the mutex: the old client's thread may be waiting for it in sendData.
    old.reset();
    // Comes after the end of the old client, so its last events cannot put back what is cleared
    // here.
    forgetOpenNamespaces();
    linkDown();
    DoConnect(rebuildContinuation());
}

ResponseCallback CZhongTaiSioClient::rebuildContinuation()
{
    return [](data::IMessagePtr, data::IMessagePtr, const bool&) {};
}

// Empty means that no text is known for the code; callers test for it and choose their fallback.
std::string CZhongTaiSioClient::getErrorMsg(int type, const std::string& code)
{
    const std::string text = tradehelper::GatewayErrorText(dataCenter(), type, code);
    if (text.empty()) {
        NLOG_INFO << "can not find error code msg, type=" << type << ", code=" << code;
    }
    return text;
}

void CZhongTaiSioClient::Release()
{
    const double start = utils::GetTickCountMs();
    if (!isReleased()) {
        // Sent before m_bReleased is set, because makeRecord refuses everything afterwards; a
        // second Release skips it.
        emitRequest("disconnect", nullptr, nullptr);
    }
    m_bReleased = true;
    m_waitCond.notify_all();
    net::CNetClient::Release();
    NLOG_DEBUG << "Release cost time = " << utils::GetTickCountMs() - start << "msec.";
}

}  // namespace norva::pylon::zhongtai
