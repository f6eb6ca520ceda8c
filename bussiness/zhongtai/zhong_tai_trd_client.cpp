#include "bussiness/zhongtai/zhong_tai_trd_client.h"

#include <QCoreApplication>
#include <QTimer>

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "mt5_msg.pb.h"
#include "network/engine/asy_task.h"
#include "network/ev_loop/ev_loop.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::zhongtai {

namespace {

template <typename Carrier>
Carrier* carrierOf(const data::IMessagePtr& message)
{
    return dynamic_cast<Carrier*>(message.get());
}

// A carrier's header for the log: never its data, which may hold a password or a code.
template <typename Carrier>
void logCarrier(const std::string& channel, const Carrier& carrier)
{
    NLOG_INFO << " channel:" << channel << " series_id:" << carrier.series_id()
              << " type:" << utils::GetEnumValueName(carrier, "type", carrier.type()) << " platform:" << carrier.platform()
              << " data length:" << static_cast<uint64_t>(carrier.data().size());
}

template <typename Carrier>
bool stampCarrier(const std::string& channel, const data::IMessagePtr& message, uint64_t seriesId)
{
    Carrier* carrier = carrierOf<Carrier>(message);
    if (carrier == nullptr) {
        return false;
    }
    carrier->set_series_id(seriesId);
    logCarrier(channel, *carrier);
    return true;
}

}  // namespace

CZhongTaiClient::CZhongTaiClient(event_wrap::CEvLoop* loop, const std::string&, CTradeTimings timings,
                                 std::shared_ptr<datacenter::IDataCenter> dataCenter, CTradeVariation variation)
    : CZhongTaiSioClient(loop, std::move(timings)),
      m_variation(variation),
      m_asyTask(std::make_shared<utils::CAsyTask>("trade task")),
      m_core(*this, dataCenter ? std::move(dataCenter) : tradehelper::providedDataCenter())
{
    m_asyTask->start();
    m_futuresPushFunc = [this](const std::string& payload) { onPushData(payload); };
    m_stockPushFunc = [this](const std::string& payload) { onStockPushData(payload); };
    m_mt5PushFunc = [this](const std::string& payload) { onMt5PushData(payload); };
    m_pHeartBeatTimer = new QTimer(this);
    m_pHeartBeatTimer->setObjectName("zhongtaiHeartBeat");
    m_pHeartBeatTimer->setInterval(m_timings.heartbeatIntervalMs);
    connect(m_pHeartBeatTimer, &QTimer::timeout, this, &CZhongTaiClient::onHeartBeat);
    m_pHeartBeatTimer->start();
}

CZhongTaiClient::~CZhongTaiClient()
{
    m_pHeartBeatTimer->stop();
    delete m_pHeartBeatTimer;
    m_pHeartBeatTimer = nullptr;
    // No listener may reach the push handlers of a half-destroyed client.
    stopTransport();
    stopWork();
}

void CZhongTaiClient::stopWork()
{
    {
        std::lock_guard<std::mutex> lock(m_delayGuard->mutex);
        m_delayGuard->open = false;
    }
    // Waits for a running account series; its sends fail once the client is released.
    m_asyTask->stop();
}

void CZhongTaiClient::postAfter(int delayMs, std::function<void()> job)
{
    const auto run = [this, guard = m_delayGuard, job = std::move(job)]() {
        std::lock_guard<std::mutex> lock(guard->mutex);
        if (guard->open) {
            m_asyTask->post(job);
        }
    };
    if (delayMs <= 0 || !m_evLoop->RunInLoop(run, delayMs)) {
        run();
    }
}

void CZhongTaiClient::SetUserData(std::shared_ptr<datacenter::CUserData> userData)
{
    m_core.setUserData(std::move(userData));
}

void CZhongTaiClient::SetQuoteAccountSink(QuoteAccountSink sink)
{
    std::lock_guard<std::mutex> lock(m_sinkMutex);
    m_quoteAccountSink = std::move(sink);
}

void CZhongTaiClient::Release()
{
    CZhongTaiSioClient::Release();
}

std::map<std::string, std::string> CZhongTaiClient::handshakeHeaders()
{
    return {
        {"Content-Type", "application/protobuf"},
        {"Authorization", kAuthPrefix + m_core.accessToken()},
        {"Platform", CTradeClientCore::kPlatform},
        {"Device-Id", m_core.deviceId()},
        {"Version", "v1.0.0"},
    };
}

void CZhongTaiClient::request(const std::string& name, data::IMessagePtr message,
                              std::shared_ptr<net::IResult> result, int64_t* id, int)
{
    if (name == "connect") {
        doConnectCommand(std::move(result), id);
    } else if (name == "disconnect") {
        doDisconnectCommand(std::move(result), id);
    } else if (name == "/futures" || name == "/stock" || name == "/mt5") {
        sendCarrier(name, std::move(message), std::move(result), id);
    } else {
        NLOG_WARN << " unknown request name dropped, length " << static_cast<uint64_t>(name.size());
    }
}

void CZhongTaiClient::sendCarrier(const std::string& channel, data::IMessagePtr message,
                                  std::shared_ptr<net::IResult> result, int64_t* id)
{
    const bool family = channel == "/futures" ? carrierOf<norva::trade_gateway::TradeMsgCarrier>(message) != nullptr
                        : channel == "/stock" ? carrierOf<norva::ayers_gateway::TradeMsgCarrier>(message) != nullptr
                                              : carrierOf<norva::mt5::TradeMsgCarrier>(message) != nullptr;
    if (!family) {
        NLOG_WARN << " channel:" << channel << " carrier of another family dropped";
        return;
    }
    const uint64_t seriesId = CTradeClientCore::MakeSeriesId(nextSeq(channel));
    if (channel == "/futures") {
        stampCarrier<norva::trade_gateway::TradeMsgCarrier>(channel, message, seriesId);
    } else if (channel == "/stock") {
        stampCarrier<norva::ayers_gateway::TradeMsgCarrier>(channel, message, seriesId);
    } else {
        stampCarrier<norva::mt5::TradeMsgCarrier>(channel, message, seriesId);
    }
    // An order's bookkeeping is in place before the carrier can be answered, also at once below.
    m_core.seriesAssigned(seriesId);
    // A namespace that failed to open takes nothing until the link is made anew.
    const std::string refused = namespaceFailure(channel);
    if (!IsConnected() || !refused.empty()) {
        NLOG_WARN << " channel:" << channel << " series_id:" << seriesId << " not sent: "
                  << (refused.empty() ? "link down" : "namespace failed");
        if (result) {
            result->giveAnswer(
                net::ANSWER_ERROR,
                net::MakeErrorMsg(seriesId, kLinkLostErrId,
                                  refused.empty()
                                      ? QCoreApplication::translate("CZhongTaiClient", "链接已断开,无法发送请求").toStdString()
                                      : refused));
        }
        return;
    }
    addRequest(channel, std::move(message), std::move(result), static_cast<int64_t>(seriesId), false);
    if (id != nullptr) {
        *id = static_cast<int64_t>(seriesId);
    }
}

// ---- ITradeClientHost ----

int64_t CZhongTaiClient::hostEmit(const std::string& channel, data::IMessagePtr carrier, ResponseCallback callback)
{
    return emitRequest(channel, std::move(carrier), std::move(callback));
}

int64_t CZhongTaiClient::hostConnect(ResponseCallback callback)
{
    return DoConnect(connectContinuation(
        [callback = std::move(callback)](const data::IMessagePtr& reply, const data::IMessagePtr& error, bool first) {
            if (callback) {
                callback(reply, error, first);
            }
            return ETradeMarket::None;
        }));
}

bool CZhongTaiClient::hostConnected() const
{
    return IsConnected();
}

std::string CZhongTaiClient::hostErrorText(int type, const std::string& code)
{
    return getErrorMsg(type, code);
}

void CZhongTaiClient::hostLoginStatus(bussiness::EInitAccStatus status, const QString& description)
{
    Q_EMIT sigLoginStatus(status, description);
}

void CZhongTaiClient::hostConnectStatus(bussiness::EInitAccStatus status, const QString& description)
{
    Q_EMIT sigConnectStatus(status, description);
}

void CZhongTaiClient::hostOrderNotify(data::IMessagePtr data, data::IMessagePtr error, int type)
{
    Q_EMIT sigOrderNotify(std::move(data), std::move(error), type);
}

void CZhongTaiClient::hostForgetRequest(uint64_t seriesId)
{
    removeRequest(static_cast<int64_t>(seriesId));
}

}  // namespace norva::pylon::zhongtai
