#include "ui/uiPannel/trade/sim/trade_sim_svr.h"

#include "bussiness/bussiness_center.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::ui {

namespace {

namespace tg = norva::trade_gateway;

constexpr size_t kQueueSize = 6 * 32;

template <class Reply>
std::shared_ptr<google::protobuf::Message> parsed(const std::string& data)
{
    auto reply = std::make_shared<Reply>();
    if (!reply->ParseFromString(data)) {
        NLOG_ERR << " trade simulator: a reply of type " << Reply::descriptor()->full_name() << " does not parse";
        return nullptr;
    }
    return reply;
}

// The stored form of a reply type; null for the types that store nothing.
std::shared_ptr<google::protobuf::Message> storedReply(int type, const std::string& data)
{
    switch (type) {
    case tg::LOGIN_RSP:
        return parsed<tg::UsrLoginRsp>(data);
    case tg::QUERY_ORDER_RSP:
        return parsed<tg::QueryOrderRsp>(data);
    case tg::QUERY_POSITION_SUM_RSP:
        return parsed<tg::QueryPositionSummaryRsp>(data);
    case tg::QUERY_MATCH_RSP:
        return parsed<tg::QueryMatchRsp>(data);
    case tg::QUERY_HIS_ORDER_RSP:
        return parsed<tg::QueryHisOrderRsp>(data);
    case tg::QUERY_HIS_MATCH_RSP:
        return parsed<tg::QueryHisMatchRsp>(data);
    default:
        return nullptr;
    }
}

}  // namespace

CTradeSimSvr::CTradeSimSvr(std::shared_ptr<datacenter::IDataCenter> dataCenter)
    : m_pDataCenter(dataCenter ? std::move(dataCenter) : bussiness::CBussinessCenter::getInstance()->getDataCenter()),
      m_queue(kQueueSize),
      m_pStopMark(std::make_shared<tg::TradeMsgCarrier>())
{
}

CTradeSimSvr::~CTradeSimSvr()
{
    // A started worker outliving its service would take from a queue that is gone.
    stop();
}

void CTradeSimSvr::start()
{
    std::lock_guard<std::mutex> lock(m_workerMutex);
    if (!m_pWorker) {
        m_pWorker = std::make_unique<std::thread>([this] { run(); });
    }
}

void CTradeSimSvr::stop()
{
    std::lock_guard<std::mutex> lock(m_workerMutex);
    if (!m_pWorker) {
        return;
    }
    m_queue.enqueue(m_pStopMark);
    m_pWorker->join();
    m_pWorker.reset();
}

void CTradeSimSvr::post(std::shared_ptr<google::protobuf::Message> request)
{
    if (request && request != m_pStopMark) {
        m_queue.enqueue(std::move(request));
    }
}

bool CTradeSimSvr::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_workerMutex);
    return m_pWorker != nullptr;
}

std::vector<int> CTradeSimSvr::processedTypes() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_processed;
}

std::shared_ptr<tg::TradeMsgCarrier> CTradeSimSvr::currentCarrier() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_pCurrent;
}

void CTradeSimSvr::run()
{
    moodycamel::ConsumerToken token(m_queue);
    for (;;) {
        std::shared_ptr<google::protobuf::Message> item;
        m_queue.wait_dequeue(token, item);
        if (item == m_pStopMark) {
            return;
        }
        auto carrier = std::dynamic_pointer_cast<tg::TradeMsgCarrier>(item);
        if (!carrier) {
            NLOG_WARN << " trade simulator: dropped a request that is no trade carrier";
            continue;
        }
        process(carrier);
        if (carrier->type() == tg::INSERT_ORDER_RSP) {
            // What a ticket asks after its order went in.
            for (const tg::TradeMsgType type : {tg::QUERY_POSITION_SUM_REQ, tg::QUERY_ORDER_REQ, tg::QUERY_MATCH_REQ}) {
                auto query = std::make_shared<tg::TradeMsgCarrier>();
                query->set_type(type);
                process(query);
            }
        }
    }
}

void CTradeSimSvr::process(std::shared_ptr<tg::TradeMsgCarrier> carrier)
{
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_pCurrent.reset();
    }
    if (!carrier) {
        return;
    }
    m_generator.handleRequest(carrier);
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_pCurrent = carrier;
        m_processed.push_back(carrier->type());
    }
    const auto account = m_pDataCenter ? m_pDataCenter->getAccount(zhongtai::CDataGeneratorTester::kAccount) : nullptr;
    if (!account) {
        return;
    }
    if (auto reply = storedReply(carrier->type(), carrier->data())) {
        account->setData(utils::GetMessageTypeId(reply), std::string(), reply);
    }
}

}  // namespace norva::pylon::ui
