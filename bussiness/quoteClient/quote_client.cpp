/*
 * Keeps one WebSocket link to a quote server and turns its protobuf carriers into request answers
 * and stored market records. Requests, blocking or not, go through request(), which numbers each
 * carrier so that OnRecvData can match an answer by its id. Pushes are decoded in onPushQuoteData
 * and gathered by key under m_bufferMutex, where, trade ticks aside, a newer record replaces an
 * older one. slotTimeOut takes the gathered batch on the refresh timer, then counts and publishes
 * it without that lock. releaseRecords and admitRecords close and reopen keys for the record types
 * that pass through bufferParsed.
 */
#include "bussiness/quoteClient/quote_client.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <type_traits>
#include <typeinfo>

#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common/utils/time_utils.h"
#include "configure/configure_mgr.h"
#include "datacenter/i_data_center.h"
#include "quote_msg_def.pb.h"
#include "websocket/ws_client.h"

namespace norva::pylon::quote {

using net::MessagePtr;
using norva::quote::QuoteMsgCarrier;
namespace pbq = norva::quote;

namespace {

// Qt finds a translation by this context together with the source text, so changing either one
// loses the translated message.
const char* const kContext = "norva::pylon::quote::CQuoteClient";
// Keys one kind's index keeps between flushes before it starts afresh.
constexpr size_t kMaxKeptKeys = 20000;

// The carrier type's enum name, looked up once per value (every push passes it on).
const std::string& quoteMsgTypeName(pbq::QuoteMsgType type)
{
    // Built on the first call; C++ makes the initialization of a local static thread-safe. The
    // table lives until the program ends, so the references handed out stay valid. The index is
    // the enum value itself, hence the loop runs up to and including QuoteMsgType_MAX.
    static const std::vector<std::string> s_names = [] {
        std::vector<std::string> names;
        for (int value = 0; value <= pbq::QuoteMsgType_MAX; ++value) {
            names.push_back(pbq::QuoteMsgType_Name(static_cast<pbq::QuoteMsgType>(value)));
        }
        return names;
    }();
    const int value = static_cast<int>(type);
    // The type comes off the wire and may be a number the enum does not define, so it is checked
    // before it is used as an index.
    if (value >= 0 && static_cast<size_t>(value) < s_names.size()) {
        return s_names[static_cast<size_t>(value)];
    }
    return pbq::QuoteMsgType_Name(type);
}

bool isLoopbackHost(const std::string& host)
{
    return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

// Returns null when the bytes do not parse. Used for the push types whose record is converted
// before it is stored; the others reuse a spare record in bufferParsed.
template <class T>
std::shared_ptr<T> parsed(const QuoteMsgCarrier& carrier)
{
    auto record = std::make_shared<T>();
    if (!record->ParseFromString(carrier.data())) {
        return nullptr;
    }
    return record;
}

template <class T>
int typeId()
{
    return datacenter::recordTypeId<T>();
}

// The type id of the class a push carrier's data is parsed as.
int parsedTypeIdOf(int carrierType)
{
    switch (carrierType) {
        case pbq::PUSH_BASIC:
            return typeId<pbq::QuoteBasicInfo>();
        case pbq::PUSH_SNAPSHOT:
            return typeId<pbq::QuoteSnapshot>();
        case pbq::PUSH_ORDER_BOOK:
            return typeId<pbq::QuoteOrderBookData>();
        case pbq::PUSH_TRADE_DATA:
            return typeId<pbq::QuoteTradeData>();
        case pbq::PUSH_TRADE_STATUS:
            return typeId<pbq::TradeStatusData>();
        case pbq::PUSH_KLINE:
            return typeId<pbq::PushKLineData>();
        case pbq::PUSH_KLINE_MIN:
            return typeId<pbq::PushKLineMinData>();
        case pbq::PUSH_BROKER_SNAPSHOT:
            return typeId<pbq::PushBrokerSnapshot>();
        default:
            return 0;
    }
}

// For PUSH_BASIC with a type id of 7 and the key "A" the text is "PUSH_BASIC StructID:7 KEY:A".
// pushCount() compares whole texts, so its callers depend on this exact format.
std::string counterText(int carrierType, const std::string& key)
{
    return pbq::QuoteMsgType_Name(static_cast<pbq::QuoteMsgType>(carrierType)) + " StructID:" +
           std::to_string(parsedTypeIdOf(carrierType)) + " KEY:" + key;
}

// The entries of a hashed buffer in ascending key order.
template <class Map>
std::vector<typename Map::value_type*> sortedEntries(Map& map)
{
    // Pointers into the map spare a copy of the values; they hold only as long as no entry is
    // erased from the map.
    std::vector<typename Map::value_type*> entries;
    entries.reserve(map.size());
    for (auto& entry : map) {
        entries.push_back(&entry);
    }
    std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    return entries;
}

// Builds the carrier type, a colon and the raw data. The request id is left out on purpose: two
// subscriptions to the same thing carry different ids and must still give the same key. A message
// that is no carrier gives an empty key.
std::string twinKey(const MessagePtr& message)
{
    auto* carrier = dynamic_cast<QuoteMsgCarrier*>(message.get());
    if (carrier == nullptr) {
        return std::string();
    }
    return std::to_string(static_cast<int>(carrier->type())) + ":" + carrier->data();
}

}  // namespace

// Prepares the link but does not open it; that waits for a "connect" request. The base classes are
// initialized before the members, so options.requestTimeoutSecond is read before options is moved
// from. The callbacks capture a plain this, so the client has to outlive their use.
CQuoteClient::CQuoteClient(::norva::event_wrap::CEvLoop* loop, const std::string& addr,
                           std::shared_ptr<datacenter::IDataCenter> dataCenter, QuoteClientOptions options)
    : QObject(nullptr),
      CNetClient(loop, options.requestTimeoutSecond),
      m_dataCenterPtr(std::move(dataCenter)),
      m_options(std::move(options))
{
    if (m_dataCenterPtr) {
        m_contractDataPtr = m_dataCenterPtr->getContractData();
    }
    m_bTls = addr.rfind("wss://", 0) == 0;
    std::string rest = addr;
    // What follows the last slash is read as host and port: "host:9000" gives m_host "host" and
    // m_nPort 9000, and a text without a colon is all host with port 0.
    const size_t slash = rest.rfind('/');
    if (slash != std::string::npos) {
        rest = rest.substr(slash + 1);
    }
    const size_t colon = rest.find(':');
    m_host = rest.substr(0, colon);
    m_nPort = colon == std::string::npos ? 0 : std::atoi(rest.c_str() + colon + 1);

    const auto* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    // A link without TLS is refused unless the host is loopback or the configuration allows it.
    // When refused, Init() is not called, and each later "connect" request is answered with an
    // error instead.
    m_bPlainRefused = !m_bTls && !isLoopbackHost(m_host) && !system->getAllowPlainHttp();
    m_wsClientPtr = std::make_shared<wsutils::CWsClient>(loop);
    m_wsClientPtr->m_connectedCallback = [this] { OnConnected(); };
    m_wsClientPtr->m_disconnectCallback = [this] { OnDisConnect(); };
    m_wsClientPtr->m_recvCallback = [this](std::string&& payload, EN_OP_CODE opcode) {
        OnRecvData(std::move(payload), opcode);
    };
    m_wsClientPtr->m_linkDroppedCallback = [this](const std::string& reason) {
        NLOG_WARN << " ip:" << m_host << " port:" << m_nPort << " link dropped: " << reason;
    };
    if (m_bPlainRefused) {
        NLOG_ERR << " ip:" << m_host << " port:" << m_nPort
                 << " plain link to a host that is not loopback refused (allow_plain_http is off)";
    } else {
        m_wsClientPtr->SetTlsOptions(m_options.tls);
        m_wsClientPtr->Init((m_bTls ? "wss://" : "") + m_host, m_nPort, {}, m_options.reconnectSecond);
        // The interval is set on the tcp client, which has to be fetched again after each Init();
        // request() repeats this step when it builds a new link.
        if (auto tcp = m_wsClientPtr->tcpClient()) {
            tcp->setReconnectIntervalMs(m_options.reconnectMs);
        }
    }

    // The timers have no Qt parent, so this class deletes them itself: Release() deletes the
    // update timer, the destructor the log timer.
    m_updateTimer = new QTimer();
    m_updateTimer->setObjectName(QStringLiteral("updateQuoteData"));
    connect(m_updateTimer, &QTimer::timeout, this, &CQuoteClient::slotTimeOut);
    m_pushLogTimer = new QTimer();
    m_pushLogTimer->setObjectName(QStringLiteral("pushDataLog"));
    connect(m_pushLogTimer, &QTimer::timeout, this, &CQuoteClient::slotPushDataLog);

    // OnRecvData treats a carrier type found in this map as a push and any other type as the
    // answer to a request. A new push type therefore needs an entry here, a case in
    // onPushQuoteData and one in parsedTypeIdOf.
    for (int type : {pbq::PUSH_BASIC, pbq::PUSH_SNAPSHOT, pbq::PUSH_ORDER_BOOK, pbq::PUSH_TRADE_DATA,
                     pbq::PUSH_TRADE_STATUS, pbq::PUSH_KLINE, pbq::PUSH_KLINE_MIN, pbq::PUSH_BROKER_SNAPSHOT}) {
        m_pushHandlers[type] = [this](MessagePtr carrier, std::string typeName) {
            onPushQuoteData(std::move(carrier), std::move(typeName));
        };
    }
    // A positive option wins over the configured rate, and a result below 1 becomes 50 ms. An
    // option of 0 with a configured 200 gives 200; an option of 0 with a configured 0 gives 50.
    int refresh = m_options.refreshRateMs > 0 ? m_options.refreshRateMs : system->getRefreshRate();
    if (refresh < 1) {
        refresh = 50;
    }
    m_updateTimer->start(refresh);
    // Without it the counters would grow for the life of the connection.
    if (m_options.pushLogSecond > 0) {
        m_pushLogTimer->start(m_options.pushLogSecond * 1000);
    }
}

CQuoteClient::~CQuoteClient()
{
    // The qualified name states what a destructor does anyway: it runs this class's Release(), not
    // an override. A second Release() is harmless to the timers, because the update timer is null
    // by then and the log timer is only stopped there.
    CQuoteClient::Release();
    delete m_pushLogTimer;
    if (m_wsClientPtr && m_wsClientPtr->tcpClient()) {
        m_wsClientPtr->Close(wsutils::CWsClient::kCloseNormal);
    }
}

// Blocks the calling thread until the result is answered. A released client returns null; every
// other failure is thrown as a std::shared_ptr to ErrorMsg, so callers have to catch the shared
// pointer, not the message class.
MessagePtr CQuoteClient::waitFor(std::string name, MessagePtr message, Callback callback, bool isSub)
{
    auto error = std::make_shared<norva::base::ErrorMsg>();
    if (isReleased()) {
        return nullptr;
    }
    // Asked before anything is sent: a refused wait throws at once and leaves no request behind.
    if (refuseSyncWait(name, error)) {
        throw error;
    }
    auto result = std::make_shared<net::IoserviceResult>(m_evLoop, isSub, m_options.requestTimeoutSecond, true,
                                                         std::move(callback));
    request(std::move(name), std::move(message), result, nullptr, false);
    result->wait();
    MessagePtr answer = result->getAnswer(error);
    if (!answer) {
        throw error;
    }
    return answer;
}

MessagePtr CQuoteClient::syncRequest(std::string name, MessagePtr message)
{
    return waitFor(std::move(name), std::move(message), nullptr, false);
}

MessagePtr CQuoteClient::syncSubscribe(std::string name, MessagePtr message, Callback callback, bool /*flag*/)
{
    return waitFor(std::move(name), std::move(message), std::move(callback), true);
}

// The one entry for all requests. "connect" and "disconnect" act on the link itself and need no
// message; under any other name the message must be a QuoteMsgCarrier. "connect" returns -1 and
// "disconnect" returns 0, as neither gets a sequence number.
int64_t CQuoteClient::request(std::string name, MessagePtr message, std::shared_ptr<net::IResult> result,
                              int64_t* seqOut, bool flag)
{
    if (name == "connect") {
        {
            // Stored before doConnect(), so that OnConnected() and OnDisConnect() find the result
            // even when the link answers quickly.
            std::lock_guard<std::recursive_mutex> lock(m_mutex);
            m_connectResultPtr = result;
        }
        if (seqOut != nullptr) {
            *seqOut = -1;
        }
        if (m_bPlainRefused) {
            if (result) {
                const std::string text = QCoreApplication::translate(kContext, "断开链接").toStdString();
                // Handed to the loop rather than answered in place, because DoConnect() calls in
                // here with m_mutex held and the callback should not run inside that call.
                postToLoop([result, text] {
                    result->giveAnswer(net::ANSWER_ERROR, net::MakeErrorMsg(0, norva::base::CONNECT_LOSS, text));
                });
            }
            return -1;
        }
        if (!m_isConnected) {
            auto tcp = m_wsClientPtr->tcpClient();
            if (tcp && tcp->isClosed()) {
                // Closed for good by a "disconnect": a new client for the new link.
                m_wsClientPtr->Init((m_bTls ? "wss://" : "") + m_host, m_nPort, {}, m_options.reconnectSecond);
                tcp = m_wsClientPtr->tcpClient();
                if (tcp) {
                    tcp->setReconnectIntervalMs(m_options.reconnectMs);
                }
            }
            if (tcp && tcp->isInitialized()) {
                tcp->doConnect();
            }
        } else if (result) {
            // The link is up already, so no OnConnected() will follow to answer this result.
            postToLoop([result] { result->giveAnswer(net::ANSWER_OK, nullptr); });
        }
        return -1;
    }
    if (name == "disconnect") {
        if (seqOut != nullptr) {
            *seqOut = 0;
        }
        if (m_isConnected && m_wsClientPtr->tcpClient()) {
            m_wsClientPtr->Close(wsutils::CWsClient::kCloseNormal);
        }
        if (result) {
            postToLoop([result] { result->giveAnswer(net::ANSWER_OK, nullptr); });
        }
        return 0;
    }
    auto carrier = std::dynamic_pointer_cast<QuoteMsgCarrier>(message);
    if (!carrier) {
        NLOG_WARN << " " << name << ": not a quote carrier, dropped";
        return 0;
    }
    // The number goes into the carrier before addRequest() gets it: the server's answer brings the
    // id back, and OnRecvData looks up the request by it.
    const int64_t seq = nextSeq(name);
    carrier->set_id(static_cast<uint64_t>(seq));
    if (seqOut != nullptr) {
        *seqOut = seq;
    }
    // Only subscriptions are checked for twins. The carrier already has its new id, which
    // twinKey() ignores.
    if (result && result->isSub()) {
        forgetAnsweredTwin(carrier, seq, result);
    }
    return addRequest(std::move(name), carrier, std::move(result), seq, flag);
}

// Drops older subscriptions with the same type and data once they have been answered, so that
// repeated subscribing does not pile up pending requests. An older one still waiting for its
// answer stays. With twins 5 (answered) and 8 (waiting), a new request 9 removes 5 and leaves 8
// and 9 listed.
void CQuoteClient::forgetAnsweredTwin(const MessagePtr& message, int64_t seq,
                                      const std::shared_ptr<net::IResult>& result)
{
    const std::string key = twinKey(message);
    std::vector<int64_t> answered;
    {
        std::lock_guard<std::mutex> lock(m_twinMutex);
        auto& twins = m_subscriptionTwins[key];
        for (auto it = twins.begin(); it != twins.end();) {
            // The list does not own the results. One that has expired is erased here without a
            // removeRequest() call; only answered ones that still exist are collected.
            auto older = it->result.lock();
            if (!older || older->isAnswered()) {
                // Its answers came; the newer request carries the subscription from now on.
                if (older) {
                    answered.push_back(it->seq);
                }
                it = twins.erase(it);
            } else {
                ++it;
            }
        }
        twins.push_back(Twin{seq, result});
    }
    // Done after m_twinMutex is let go, so removeRequest() does not run under it.
    for (int64_t older : answered) {
        removeRequest(older);
    }
}

// Returns -1 on a released client. Otherwise it returns the number request() wrote to seq, which
// stays 0 if the message was dropped as no carrier.
int64_t CQuoteClient::emitWith(std::string name, MessagePtr message, Callback callback, bool isSub)
{
    if (isReleased()) {
        return -1;
    }
    auto result = std::make_shared<net::IoserviceResult>(m_evLoop, isSub, m_options.requestTimeoutSecond, false,
                                                         std::move(callback));
    int64_t seq = 0;
    request(std::move(name), std::move(message), result, &seq, false);
    return seq;
}

int64_t CQuoteClient::emitRequest(std::string name, MessagePtr message, Callback callback)
{
    const double start = utils::GetTickCountMs();
    const int64_t seq = emitWith(std::move(name), std::move(message), std::move(callback), false);
    NLOG_DEBUG << " cost time = " << utils::GetTickCountMs() - start << "msec.";
    return seq;
}

int64_t CQuoteClient::emitSubscribe(std::string name, MessagePtr message, Callback callback)
{
    if (message) {
        NLOG_DEBUG << " " << name << " " << utils::messageToSingleLine(message);
    }
    return emitWith(std::move(name), std::move(message), std::move(callback), true);
}

// Asks for a link only while m_isReconnect is false; OnDisConnect() sets it, and after that this
// call only resets the counter. The mutex has to be recursive, because the "connect" branch of
// request() locks it again on the same thread.
void CQuoteClient::DoConnect(Callback callback)
{
    m_nReconnectCnt = 0;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    NLOG_INFO << " ip:" << m_host << " port:" << m_nPort << " m_isReconnect:" << m_isReconnect;
    if (!m_isReconnect) {
        // Sent as a subscription because the stored result is answered more than once: at each
        // connect with ANSWER_OK and at each loss with an error.
        emitSubscribe("connect", nullptr, std::move(callback));
    }
}

void CQuoteClient::DoDisConnect(Callback callback)
{
    NLOG_INFO << " ip:" << m_host << " port:" << m_nPort << " m_isReconnect:" << m_isReconnect;
    emitRequest("disconnect", nullptr, std::move(callback));
}

void CQuoteClient::OnConnected()
{
    NLOG_INFO << " ip:" << m_host << " port:" << m_nPort;
    if (m_dataCenterPtr) {
        // Stored atomically because the flush and the tick check load this pointer without holding
        // m_mutex. Until the first connect it is not set here, and pushes that need it are not
        // stored.
        std::atomic_store(&m_userDataPtr, m_dataCenterPtr->getUserData(std::string()));
    }
    std::shared_ptr<net::IResult> connectResult;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        // Copied under the lock and answered outside it, so the callback does not run with m_mutex
        // held.
        connectResult = m_connectResultPtr;
    }
    // The flag first: the connect callback may send the login at once.
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_isConnected = true;
    }
    if (connectResult) {
        connectResult->giveAnswer(net::ANSWER_OK, nullptr);
    }
    startHeartbeat(m_options.heartbeatSecond);
}

void CQuoteClient::OnDisConnect()
{
    NLOG_INFO << " ip:" << m_host << " port:" << m_nPort;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_logined = false;
    m_isReconnect = true;
    m_isConnected = false;
    if (m_connectResultPtr) {
        const std::string text = QCoreApplication::translate(kContext, "断开链接").toStdString();
        m_connectResultPtr->giveAnswer(net::ANSWER_ERROR, net::MakeErrorMsg(0, 1, text));
    }
    // A loss during Release() is expected: m_bReleasing is set as its first step, so no reconnect
    // signal goes out. Otherwise the signal carries the number of losses since DoConnect() last
    // reset the counter.
    if (!isReleased() && !m_bReleasing) {
        emit sigReconnect(++m_nReconnectCnt);
    }
}

void CQuoteClient::OnRecvData(std::string&& payload, EN_OP_CODE /*opcode*/)
{
    updateRecvTime();
    // A push leaves the carrier here: the next one is parsed into the same storage.
    if (!m_recvCarrier || m_recvCarrier.use_count() > 1) {
        m_recvCarrier = std::make_shared<QuoteMsgCarrier>();
    }
    if (!m_recvCarrier->ParseFromString(payload)) {
        // No id to match it by: the requests waiting on this link are told now, not at their
        // time-out, since any of them may have been the one answered.
        const size_t told = answerPendingDamaged();
        NLOG_ERR << " ip:" << m_host << " port:" << m_nPort << " a message of "
                 << static_cast<uint64_t>(payload.size()) << " bytes is no carrier; " << static_cast<uint64_t>(told)
                 << " waiting requests answered as failed";
        return;
    }
    const auto type = m_recvCarrier->type();
    auto handler = m_pushHandlers.find(static_cast<int>(type));
    if (handler != m_pushHandlers.end()) {
        handler->second(m_recvCarrier, quoteMsgTypeName(type));
        return;
    }
    // Only the low 32 bits of the id count and they are read as signed, so 4294967295 becomes -1,
    // just as an id widened from a negative number does. This has to be read before the carrier is
    // moved away on the next step.
    const auto seq = static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(m_recvCarrier->id())));
    // An answer keeps its carrier.
    doPackage(net::ANSWER_OK, seq, std::move(m_recvCarrier));
}

// Sends the token of a market as the login. It does not set m_logined; that is left to
// SetLogined(). Without a non-null market there is no token, and the callback gets PARAMS_ERROR
// directly on the calling thread.
void CQuoteClient::LoginReq(Callback callback)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        NLOG_DEBUG << "m_logined = " << m_logined;
        if (m_logined) {
            return;
        }
    }
    auto request = std::make_shared<pbq::LoginReq>();
    auto user = m_dataCenterPtr ? m_dataCenterPtr->getUserData(std::string()) : nullptr;
    std::vector<std::shared_ptr<datacenter::CMarket>> markets;
    if (user) {
        if (auto token = user->getLoginToken()) {
            request->set_user_name(token->user_name());
        }
        markets = user->getDataListAs<datacenter::CMarket>(datacenter::recordTypeId<datacenter::CMarket>());
    }
    std::shared_ptr<datacenter::CMarket> chosen;
    // The first non-null market is the default; in the "QA" environment the first one named "sub"
    // replaces it, and without such a market the default stays.
    for (const auto& market : markets) {
        if (market) {
            chosen = market;
            break;
        }
    }
    if (!chosen) {
        if (callback) {
            const std::string text = QCoreApplication::translate(kContext, "获取市场权限失败").toStdString();
            callback(nullptr, net::MakeErrorMsg(0, norva::base::PARAMS_ERROR, text), true);
        }
        return;
    }
    if (cfg::CConfigureMgr::getInstance()->getSystemItem()->getEnv() == "QA") {
        for (const auto& market : markets) {
            if (market && market->market() == "sub") {
                chosen = market;
                NLOG_INFO << " accesstoken";
                break;
            }
        }
    }
    request->set_auto_token(chosen->accesstoken());
    auto carrier = std::make_shared<QuoteMsgCarrier>();
    carrier->set_type(pbq::LOGIN_REQ);
    carrier->set_data(request->SerializeAsString());
    // The name "fun" selects nothing: any name other than "connect" and "disconnect" takes the
    // carrier path in request().
    emitRequest("fun", carrier, std::move(callback));
}

void CQuoteClient::SetLogined(bool logined)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_logined = logined;
}

bool CQuoteClient::isLogined()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_logined;
}

// The pointer is shared between threads without a mutex, so each access has to go through the
// atomic functions, as accountData() does.
void CQuoteClient::setAccountData(std::shared_ptr<datacenter::CAccountData> accountData)
{
    std::atomic_store(&m_accountDataPtr, std::move(accountData));
}

std::shared_ptr<datacenter::CAccountData> CQuoteClient::accountData() const
{
    return std::atomic_load(&m_accountDataPtr);
}

// Writes one carrier as one binary frame. Nothing is kept for later: a message that comes before
// the handshake is complete is not sent when it completes.
void CQuoteClient::sendData(MessagePtr message, std::string /*name*/)
{
    if (!message || !m_wsClientPtr->isHandshakeComplete()) {
        return;  // the pending result ends by its time-out
    }
    m_wsClientPtr->Send(message->SerializeAsString(), OP_BINARY);
}

bool CQuoteClient::heartbeat()
{
    CNetClient::heartbeat();
    auto carrier = std::make_shared<QuoteMsgCarrier>();
    carrier->set_type(pbq::HEARTBEAT_REQ);
    carrier->set_data(norva::common::HeartReqMsg().SerializeAsString());
    // Goes out as an ordinary request with its own number, so the reply is matched like any other
    // answer; the null callback means nobody is told of it.
    emitRequest("fun", carrier, nullptr);
    return true;
}

void CQuoteClient::Release()
{
    // Set before anything is closed, because OnDisConnect() reads it to tell a wanted close from a
    // lost link.
    m_bReleasing = true;
    m_nReconnectCnt = 0;
    const double start = utils::GetTickCountMs();
    if (m_updateTimer != nullptr) {
        m_updateTimer->stop();
        delete m_updateTimer;
        // Set to null because a start queued by armFlushLocked() can still run later, and
        // flushTimerActive() may still be called; both check for it.
        m_updateTimer = nullptr;
    }
    if (m_pushLogTimer != nullptr) {
        m_pushLogTimer->stop();
    }
    // Has to come before CNetClient::Release(): emitWith() sends nothing once isReleased() is
    // true.
    if (!isReleased()) {
        DoDisConnect(nullptr);
    }
    CNetClient::Release();
    // No reconnect after the release.
    if (m_wsClientPtr && m_wsClientPtr->tcpClient()) {
        m_wsClientPtr->Close(wsutils::CWsClient::kCloseNormal);
    }
    NLOG_DEBUG << " cost time = " << utils::GetTickCountMs() - start << "msec.";
}

// Decides whether a trade push matches the user's right for that instrument. The cast is
// unchecked, so push must hold a QuoteTradeData. Missing user data, contract data or instrument
// means no.
bool CQuoteClient::tickAllowed(const MessagePtr& push)
{
    const auto* tick = static_cast<const pbq::QuoteTradeData*>(push.get());
    auto user = std::atomic_load(&m_userDataPtr);
    if (!user || !m_contractDataPtr) {
        return false;
    }
    auto instrument =
        m_contractDataPtr->findInstrument(tick->common_info().exchange(), tick->common_info().instr_code());
    if (!instrument) {
        return false;
    }
    const int level = user->getMarketRightLevel(instrument, false);
    // Level 1 or 2 takes pushes with sub type 1, any other level those with sub type 0. At level 2
    // a push of sub type 1 passes and one of sub type 0 is dropped, so a user does not get the
    // same trade from both streams.
    return static_cast<int>(tick->sub_quote_type()) == ((level == 1 || level == 2) ? 1 : 0);
}

// Finds or creates the slot of (type, key) in an open-addressing index and lists it as pending.
// Call it with m_bufferMutex held and raise slot.count before letting go: a count of 0 means "not
// pending", so a slot left at 0 would be listed twice. Pointers to entries are kept in pending and
// ordered, so the container must not move its elements when it grows.
CQuoteClient::Slot& CQuoteClient::pendingSlot(KindBuffer& buffer, int type, std::string&& key)
{
    const size_t hash = std::hash<std::string>{}(key) ^ (static_cast<size_t>(type) * 0x9E3779B97F4A7C15ull);
    // At most half full: probes stay short.
    if ((buffer.entries.size() + 1) * 2 > buffer.cells.size()) {
        std::vector<uint32_t> cells(std::max<size_t>(64, buffer.cells.size() * 2), 0);
        const size_t mask = cells.size() - 1;
        for (size_t n = 0; n < buffer.entries.size(); ++n) {
            size_t at = buffer.entries[n].hash & mask;
            while (cells[at] != 0) {
                at = (at + 1) & mask;
            }
            // A cell holds the entry's index plus one, which leaves 0 free to mean an empty cell.
            cells[at] = static_cast<uint32_t>(n + 1);
        }
        buffer.cells.swap(cells);
    }
    const size_t mask = buffer.cells.size() - 1;
    size_t at = hash & mask;
    KeyEntry* entry = nullptr;
    // Ends because at least half the cells are empty. The stored hash is compared first, so the
    // string comparison runs almost only on a real match.
    while (buffer.cells[at] != 0) {
        KeyEntry& candidate = buffer.entries[buffer.cells[at] - 1];
        if (candidate.hash == hash && candidate.type == type && candidate.key == key) {
            entry = &candidate;
            break;
        }
        at = (at + 1) & mask;
    }
    if (entry == nullptr) {
        entry = &buffer.entries.emplace_back(KeyEntry{std::move(key), hash, type, Slot{}});
        buffer.cells[at] = static_cast<uint32_t>(buffer.entries.size());
        buffer.ordered.push_back(entry);
    }
    // Listed once per flush: later pushes of the same key find a count above 0 and only replace
    // the record.
    if (entry->slot.count == 0) {
        buffer.pending.push_back(entry);
    }
    return entry->slot;
}

// Decodes a push into a spare record and swaps it with the slot's, so a key that updates several
// times between flushes reuses storage. The spare belongs to one record type, which makes the
// static cast right. A push that fails to parse leaves the buffers alone, and the spare is
// overwritten by the next parse.
template <class T>
void CQuoteClient::bufferParsed(const QuoteMsgCarrier& carrier, const std::string& typeName, MessagePtr& spare,
                                std::string (*keyOf)(const std::shared_ptr<T>&), KindBuffer& buffer,
                                KindBuffer* realTimeBuffer)
{
    // Parsed before the buffer lock: the flush never waits for decoding.
    if (!spare) {
        spare = std::make_shared<T>();
    }
    auto* record = static_cast<T*>(spare.get());
    if (!record->ParseFromString(carrier.data())) {
        return;
    }
    // The key builders take a shared pointer; this one owns nothing.
    std::string key = keyOf(std::shared_ptr<T>(std::shared_ptr<T>(), record));
    KindBuffer* target = &buffer;
    // Compiled for snapshots alone, so the other record types need no sub_quote_type(). Real-time
    // and delayed snapshots go to separate buffers, so neither replaces the other before the
    // flush.
    if constexpr (std::is_same_v<T, pbq::QuoteSnapshot>) {
        NLOG_DEBUG << typeName << " " << utils::messageToSingleLine(*record);
        if (realTimeBuffer != nullptr && record->sub_quote_type() == pbq::REAL_QUOTE_MSG) {
            target = realTimeBuffer;
        }
    }
    std::lock_guard<std::recursive_mutex> lock(m_bufferMutex);
    if (isReleasedLocked(typeId<T>(), key)) {
        // Sent before the server took the release: a price of the subscription that left.
        return;
    }
    Slot& slot = pendingSlot(*target, typeId<T>(), std::move(key));
    // A record not yet handed on is held by its slot alone: it becomes the next spare.
    slot.record.swap(spare);
    ++slot.count;
    armFlushLocked();
}

// The caller holds m_bufferMutex, so the answer still holds when the record is put in its slot.
bool CQuoteClient::isReleasedLocked(int type, const std::string& key) const
{
    if (m_releasedKeys.empty()) {
        return false;
    }
    const auto found = m_releasedKeys.find(type);
    return found != m_releasedKeys.end() && found->second.count(key) != 0;
}

// Stops the given keys: later pushes are refused in bufferParsed, records already waiting are
// cleared, and the stored ones are removed at the next flush. All of it happens under one lock, so
// no push slips in between the steps.
void CQuoteClient::releaseRecords(const std::vector<RecordKey>& keys)
{
    if (keys.empty()) {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_bufferMutex);
    for (const auto& [type, key] : keys) {
        m_releasedKeys[type].insert(key);
        m_keysToRemove.emplace_back(type, key);
        // A push buffered before the release is handed on as nothing (its count stays listed).
        for (KindBuffer* buffer : {&m_buffers.basic, &m_buffers.snapshot, &m_buffers.snapshotRealTime,
                                   &m_buffers.orderBook}) {
            for (KeyEntry* entry : buffer->pending) {
                if (entry->type == type && entry->key == key) {
                    entry->slot.record.reset();
                }
            }
        }
    }
    // A flush is needed even if no push comes, since it is what removes the stored records.
    armFlushLocked();
}

// Reopens keys for a new subscription. Call it before subscribing, or the first pushes are still
// refused. Removals already queued in m_keysToRemove stay queued; slotTimeOut runs them before it
// stores the new records.
void CQuoteClient::admitRecords(const std::vector<RecordKey>& keys)
{
    std::lock_guard<std::recursive_mutex> lock(m_bufferMutex);
    for (const auto& [type, key] : keys) {
        const auto found = m_releasedKeys.find(type);
        if (found == m_releasedKeys.end()) {
            continue;
        }
        found->second.erase(key);
        // Empty sets are erased so that isReleasedLocked() can return on its first check when
        // nothing is released.
        if (found->second.empty()) {
            m_releasedKeys.erase(found);
        }
    }
}

bool CQuoteClient::flushTimerActive() const
{
    return m_updateTimer != nullptr && m_updateTimer->isActive();
}

// The caller holds m_bufferMutex, which guards m_bFlushArmed. A QTimer may be started only from
// its own thread, so the start is queued to the thread of this object; the flag keeps it to one
// queued call for a burst of pushes.
void CQuoteClient::armFlushLocked()
{
    if (m_bFlushArmed) {
        return;
    }
    m_bFlushArmed = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // An active timer is left alone, as starting it again would restart its interval and
            // put off the flush.
            if (m_updateTimer != nullptr && !m_updateTimer->isActive()) {
                m_updateTimer->start();
            }
        },
        Qt::QueuedConnection);
}

void CQuoteClient::onPushQuoteData(MessagePtr message, std::string typeName)
{
    // The generated class is final: comparing the dynamic type is the whole check.
    if (!message || typeid(*message) != typeid(QuoteMsgCarrier)) {
        return;
    }
    const auto* carrier = static_cast<const QuoteMsgCarrier*>(message.get());
    switch (carrier->type()) {
        case pbq::PUSH_BASIC:
            bufferParsed(*carrier, typeName, m_spares.basic, &tradehelper::GetBasicInfoKey, m_buffers.basic);
            return;
        case pbq::PUSH_SNAPSHOT:
            bufferParsed(*carrier, typeName, m_spares.snapshot, &tradehelper::MakeSnapshotKey, m_buffers.snapshot,
                         &m_buffers.snapshotRealTime);
            return;
        case pbq::PUSH_ORDER_BOOK:
            bufferParsed(*carrier, typeName, m_spares.orderBook, &tradehelper::GetOrderBookKey, m_buffers.orderBook);
            return;
        case pbq::PUSH_TRADE_STATUS:
            bufferParsed(*carrier, typeName, m_spares.tradeStatus, &tradehelper::MakeTradeStatusKey,
                         m_buffers.tradeStatus);
            return;
        case pbq::PUSH_BROKER_SNAPSHOT:
            bufferParsed(*carrier, typeName, m_spares.broker, &tradehelper::MakeBrokerSnapshotKey, m_buffers.broker);
            return;
        case pbq::PUSH_TRADE_DATA: {
            // Decoding and the permission check come before the lock, so a rejected trade costs
            // the flush nothing.
            auto trade = parsed<pbq::QuoteTradeData>(*carrier);
            if (!trade || !tickAllowed(trade)) {
                return;
            }
            auto tick = std::make_shared<pbq::TradeTick>();
            const auto& source = trade->trade_tick();
            tick->set_price(source.price());
            tick->set_vol(source.vol());
            tick->set_time(source.time());
            tick->set_direct(source.direct());
            // Reading an unset oneof member gives a default value, and setting it on the copy
            // would mark it as present; so only the member that is set gets copied.
            if (source.tradeType_case() == pbq::TradeTick::kStock) {
                tick->set_stock(source.stock());
            } else if (source.tradeType_case() == pbq::TradeTick::kFuture) {
                tick->set_future(source.future());
            }
            const std::string key = tradehelper::MakeTradeDataKey(trade);
            std::lock_guard<std::recursive_mutex> lock(m_bufferMutex);
            // Ticks are appended, not replaced: each trade matters, and the list keeps them in the
            // order they came.
            m_buffers.tick[typeId<pbq::TradeTick>()][key].push_back(std::move(tick));
            armFlushLocked();
            return;
        }
        case pbq::PUSH_KLINE: {
            auto push = parsed<pbq::PushKLineData>(*carrier);
            if (!push) {
                return;
            }
            auto bar = std::make_shared<pbq::KlineData>(push->kdata());
            // The period is taken from the push and written into the bar, where publish() reads it
            // to group the loaded ranges.
            bar->set_peroid_type(push->peroid_type());
            std::string key = tradehelper::MakeKlineKey(push);
            std::lock_guard<std::recursive_mutex> lock(m_bufferMutex);
            Slot& slot = pendingSlot(m_buffers.kline, typeId<pbq::KlineData>(), std::move(key));
            slot.record = std::move(bar);
            ++slot.count;
            armFlushLocked();
            return;
        }
        case pbq::PUSH_KLINE_MIN: {
            auto push = parsed<pbq::PushKLineMinData>(*carrier);
            // data(0) below needs at least one element, so an empty push is dropped here.
            if (!push || push->data_size() == 0) {
                return;
            }
            auto bar = std::make_shared<pbq::KlineDataMin>(push->data(0));
            std::string key = tradehelper::MakeKlineMinKey(push);
            std::lock_guard<std::recursive_mutex> lock(m_bufferMutex);
            Slot& slot = pendingSlot(m_buffers.klineMin, typeId<pbq::KlineDataMin>(), std::move(key));
            slot.record = std::move(bar);
            ++slot.count;
            armFlushLocked();
            return;
        }
        default:
            return;
    }
}

// Moves the pending records to out in order of type, then key; publish() relies on this to find
// runs of one type. The entries stay in the index for the next flush. Call it with m_bufferMutex
// held.
void CQuoteClient::take(KindBuffer& buffer, TakenList& out)
{
    auto less = [](const KeyEntry* a, const KeyEntry* b) {
        return a->type != b->type ? a->type < b->type : a->key < b->key;
    };
    auto handOut = [&out](KeyEntry* entry) {
        // The key is copied because the entry keeps it; the record is moved, which leaves the slot
        // empty. Setting the count to 0 marks the entry as not pending.
        out.push_back(Taken{entry->type, entry->key, std::move(entry->slot.record), entry->slot.count});
        entry->slot.count = 0;
    };
    out.reserve(buffer.pending.size());
    // A few keys are sorted; a batch of a good part of the known keys is picked out of their
    // order, which only the keys new since the last walk change.
    if (buffer.pending.size() * 8 < buffer.entries.size()) {
        std::sort(buffer.pending.begin(), buffer.pending.end(), less);
        for (KeyEntry* entry : buffer.pending) {
            handOut(entry);
        }
    } else if (!buffer.pending.empty()) {
        auto& ordered = buffer.ordered;
        // The first orderedSorted pointers are in order already. Only the tail of new keys is
        // sorted and merged in, so a flush without new keys sorts nothing.
        if (buffer.orderedSorted < ordered.size()) {
            const auto middle = ordered.begin() + static_cast<std::ptrdiff_t>(buffer.orderedSorted);
            std::sort(middle, ordered.end(), less);
            std::inplace_merge(ordered.begin(), middle, ordered.end(), less);
            buffer.orderedSorted = ordered.size();
        }
        for (KeyEntry* entry : ordered) {
            if (entry->slot.count != 0) {
                handOut(entry);
            }
        }
    }
    buffer.pending.clear();
    // The key index outlives a flush only up to a bound: a stream of new keys (K-line bars,
    // a server pushing unsubscribed codes) must not grow it for the life of the connection.
    if (buffer.entries.size() > kMaxKeptKeys) {
        buffer.entries.clear();
        buffer.cells.clear();
        buffer.ordered.clear();
        buffer.orderedSorted = 0;
    }
}

void CQuoteClient::slotTimeOut()
{
    Batch taken;
    std::vector<RecordKey> removed;
    {
        std::lock_guard<std::recursive_mutex> lock(m_bufferMutex);
        std::swap(removed, m_keysToRemove);
        // The spare batch comes back with empty lists that kept their capacity, so a steady flow
        // of pushes does not allocate them anew at each flush.
        std::swap(taken, m_spareBatch);
        take(m_buffers.basic, taken.basic);
        take(m_buffers.snapshot, taken.snapshot);
        // After the delayed ones: a key's real-time record is the one it holds at the end.
        take(m_buffers.snapshotRealTime, taken.snapshot);
        take(m_buffers.orderBook, taken.orderBook);
        std::swap(taken.tick, m_buffers.tick);
        take(m_buffers.tradeStatus, taken.tradeStatus);
        take(m_buffers.kline, taken.kline);
        take(m_buffers.klineMin, taken.klineMin);
        take(m_buffers.broker, taken.broker);
        // Released keys count as work too, since their stored records have yet to be removed. The
        // flag is cleared and the timer stopped under the lock, so a push either is in this batch
        // or finds the flag clear and arms the timer again.
        if (removed.empty() && taken.basic.empty() && taken.snapshot.empty() && taken.orderBook.empty() &&
            taken.tick.empty() && taken.tradeStatus.empty() && taken.kline.empty() && taken.klineMin.empty() &&
            taken.broker.empty()) {
            // Nothing came since the last flush: sleep until a push comes.
            m_bFlushArmed = false;
            if (m_updateTimer != nullptr) {
                m_updateTimer->stop();
            }
            std::swap(taken, m_spareBatch);
            return;
        }
    }
    // Outside the lock: a slow subscriber never stalls the loop thread's pushes. The released
    // records go first: a flush that took one before its release has handed it on already, and
    // a new subscription's first image in this batch is stored after them.
    if (const auto user = std::atomic_load(&m_userDataPtr)) {
        for (const auto& [type, key] : removed) {
            user->removeData(type, key, nullptr);
        }
    }
    count(taken);
    publish(taken);
    // Drops this side's hold on the records before the batch is kept as the spare; otherwise they
    // would live on until a later flush.
    for (TakenList* list : {&taken.basic, &taken.snapshot, &taken.orderBook, &taken.tradeStatus, &taken.kline,
                            &taken.klineMin, &taken.broker}) {
        list->clear();
    }
    taken.tick.clear();
    std::lock_guard<std::recursive_mutex> lock(m_bufferMutex);
    std::swap(taken, m_spareBatch);
}

// Adds the batch to the counters per carrier type and key. It counts pushes, not stored records: a
// key with three pushes between flushes adds 3 though one record is handed on, and a tick list
// adds one for each tick.
void CQuoteClient::count(const Batch& batch)
{
    std::lock_guard<std::recursive_mutex> lock(m_countMutex);
    auto add = [this](int carrierType, const TakenList& list) {
        if (list.empty()) {
            return;
        }
        auto& counts = m_pushCounts[carrierType];
        for (const auto& taken : list) {
            counts[taken.key] += taken.count;
        }
    };
    add(pbq::PUSH_BASIC, batch.basic);
    add(pbq::PUSH_SNAPSHOT, batch.snapshot);
    add(pbq::PUSH_ORDER_BOOK, batch.orderBook);
    for (const auto& byType : batch.tick) {
        for (const auto& [key, ticks] : byType.second) {
            m_pushCounts[pbq::PUSH_TRADE_DATA][key] += static_cast<int>(ticks.size());
        }
    }
    add(pbq::PUSH_TRADE_STATUS, batch.tradeStatus);
    add(pbq::PUSH_KLINE, batch.kline);
    add(pbq::PUSH_KLINE_MIN, batch.klineMin);
    add(pbq::PUSH_BROKER_SNAPSHOT, batch.broker);
}

void CQuoteClient::publish(Batch& batch)
{
    auto user = std::atomic_load(&m_userDataPtr);
    // The lists come sorted out of take(), the snapshots in two runs: delayed, then real time.
    auto store = [&user](TakenList& list) {
        for (auto& taken : list) {
            // A record released while it waited here is no longer handed on.
            if (user && taken.record) {
                user->setData(taken.type, taken.key, taken.record);
            }
        }
    };
    store(batch.basic);
    store(batch.snapshot);
    store(batch.orderBook);
    for (auto& [type, lists] : batch.tick) {
        for (auto* entry : sortedEntries(lists)) {
            for (auto& tick : entry->second) {
                if (user) {
                    user->setData(type, entry->first, tick);
                }
            }
        }
    }
    // Trade status goes to the shared contract data rather than to the user's data, so it is
    // stored even when no user is set.
    if (m_contractDataPtr) {
        for (auto& taken : batch.tradeStatus) {
            m_contractDataPtr->setData(taken.type, taken.key, taken.record);
        }
    }
    // Per type id: the bars, then the loaded range of each (code, period).
    for (auto run = batch.kline.begin(); run != batch.kline.end();) {
        // take() sorted the list by type first, so equal types are adjacent and one run holds all
        // bars of a type.
        auto runEnd = std::find_if(run, batch.kline.end(), [&run](const Taken& t) { return t.type != run->type; });
        std::map<std::pair<std::string, int>, datacenter::KlineRange> ranges;
        for (auto it = run; it != runEnd; ++it) {
            const std::string& key = it->key;
            const size_t first = key.find('_');
            const size_t second = first == std::string::npos ? first : key.find('_', first + 1);
            // A key needs exactly two underscores: "A_1_99" gives the code "A", while "A_1" and
            // "A_B_1_99" are skipped.
            if (second == std::string::npos || key.find('_', second + 1) != std::string::npos) {
                continue;
            }
            const std::string code = key.substr(0, first);
            const auto* bar = static_cast<const pbq::KlineData*>(it->record.get());
            const auto barKey = static_cast<int64_t>(bar->klinekey());
            if (user) {
                // Stored under the code alone, unlike the other records, which use their full key;
                // the bar itself carries its period and time.
                user->setData(it->type, code, it->record);
            }
            const auto slot = std::make_pair(code, static_cast<int>(bar->peroid_type()));
            auto found = ranges.find(slot);
            // Widens the range to cover each bar: keys 100, 105 and 102 of one code and period end
            // as (100, 105).
            if (found == ranges.end()) {
                ranges.emplace(slot, datacenter::KlineRange(barKey, barKey));
            } else {
                found->second.first = std::min(found->second.first, barKey);
                found->second.second = std::max(found->second.second, barKey);
            }
        }
        for (const auto& [slot, range] : ranges) {
            if (user) {
                user->updateKlineFinishTimePair(slot.first, slot.second, range);
            }
        }
        run = runEnd;
    }
    store(batch.klineMin);
    store(batch.broker);
}

// The text must match counterText() exactly; an unknown one gives 0. The count covers only pushes
// already flushed, and starts again from zero after each slotPushDataLog().
int CQuoteClient::pushCount(const std::string& text)
{
    std::lock_guard<std::recursive_mutex> lock(m_countMutex);
    for (const auto& [type, counts] : m_pushCounts) {
        for (const auto& [key, count] : counts) {
            if (counterText(type, key) == text) {
                return count;
            }
        }
    }
    return 0;
}

void CQuoteClient::slotPushDataLog()
{
    std::lock_guard<std::recursive_mutex> lock(m_countMutex);
    // The sorted map puts the lines in text order, so successive logs are easy to compare.
    std::map<std::string, int> texts;
    for (const auto& [type, counts] : m_pushCounts) {
        for (const auto& [key, count] : counts) {
            texts[counterText(type, key)] = count;
        }
    }
    for (const auto& [text, count] : texts) {
        NLOG_INFO << " PUSH DATA TYPE:" << text << " CNT:" << count;
    }
    // Each log covers the time since the last one, and keys that no longer receive pushes drop out
    // of the counters.
    m_pushCounts.clear();
}

}  // namespace norva::pylon::quote
