#include "bussiness/localData/cache_strategies.h"

#include <mutex>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/localData/cache_services.h"
#include "bussiness/localData/req_srv_task.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "common/msg/message_text.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"

Q_DECLARE_METATYPE(std::shared_ptr<norva::pylon::local::CReqSrvTask>)

namespace norva::pylon::local {

std::atomic<bool> g_useDefaultKlinePeriod{true};

// Keeps a subscription callback from emitting on a strategy that is being destroyed: the store
// may still run a callback after its handle is released. Recursive: a slot run directly may
// publish again on the same thread.
struct CStrategyLiveness
{
    std::recursive_mutex m_mutex;
    bool m_bAlive = true;
};

namespace {

constexpr int kLatestBars = 500;
constexpr double kSlowCallbackMs = 300;

std::shared_ptr<datacenter::IDataCenter> dataCenter()
{
    const auto services = cacheServices();
    return services ? services->dataCenter() : nullptr;
}

std::shared_ptr<datacenter::CUserData> currentUser()
{
    const auto center = dataCenter();
    return center ? center->getUserData("") : nullptr;
}

std::shared_ptr<norva::common::InstrumentInfo> findInstrument(std::int64_t exchange, const std::string& code)
{
    const auto center = dataCenter();
    const auto contracts = center ? center->getContractData() : nullptr;
    if (!contracts || exchange < INT32_MIN || exchange > INT32_MAX) {
        return nullptr;
    }
    return contracts->findInstrument(static_cast<int>(exchange), code);
}

std::uint64_t nowDigits()
{
    const auto services = cacheServices();
    return services ? epochDigits(services->localNow()) : 0;
}

int chartPeriod()
{
    const auto services = cacheServices();
    return services ? services->chartKlinePeriod() : norva::quote::FIFTEEN_MIN;
}

std::shared_ptr<CReqSrvTask> serverTask(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, int period,
                                        std::uint64_t start, std::uint64_t end, int queryType, int count)
{
    auto task = std::make_shared<CReqSrvTask>();
    task->m_instrument = instrument;
    task->m_period = period;
    task->m_startTime = start;
    task->m_endTime = end;
    task->m_queryType = queryType;
    task->m_count = count;
    return task;
}

// A record of the watched type, else null.
template <class T>
std::shared_ptr<T> watched(const data::IMessagePtr& record)
{
    if (!record || utils::GetMessageTypeId(record) != datacenter::recordTypeId<T>()) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<T>(record);
}

void registerTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<data::IMessagePtr>("norva::pylon::data::IMessagePtr");
        qRegisterMetaType<std::shared_ptr<CReqSrvTask>>("std::shared_ptr<norva::pylon::local::CReqSrvTask>");
    });
}

// Subscribes the strategy to every record of T in the current user's store; the callback emits
// the strategy's signal. The handle goes under (type id, key).
template <class T, class Strategy, class Signal>
void subscribeTo(Strategy* strategy, Signal signal, const char* event, const std::string& key,
                 std::map<int, std::map<std::string, std::shared_ptr<void>>>& subscriptions,
                 std::shared_ptr<CStrategyLiveness>& liveness)
{
    const auto user = currentUser();
    if (!user) {
        NLOG_ERR << " no logged-in user: " << event << " not subscribed";
        return;
    }
    if (!liveness) {
        liveness = std::make_shared<CStrategyLiveness>();
    }
    const int typeId = datacenter::recordTypeId<T>();
    const QString eventText = QString::fromLatin1(event);
    std::weak_ptr<CStrategyLiveness> weak = liveness;
    auto handle = user->subscribe(typeId, "", [strategy, signal, eventText, weak](const datacenter::Record& record) {
        if (!record) {
            return;
        }
        const auto alive = weak.lock();
        if (!alive) {
            return;
        }
        std::lock_guard<std::recursive_mutex> lock(alive->m_mutex);
        if (!alive->m_bAlive) {
            return;
        }
        net::CSlowLog slow(kSlowCallbackMs, -50, eventText);
        emit(strategy->*signal)(record);
    });
    subscriptions[typeId][key] = std::move(handle);
}

}  // namespace

int chooseKlinePeriod(const norva::common::InstrumentInfo& instrument, int chartPeriodValue)
{
    if (!g_useDefaultKlinePeriod) {
        return chartPeriodValue;
    }
    const int exchange = instrument.base().exchange();
    const int category = instrument.proc().category_type();
    if (tradehelper::isHkStock(exchange, category, true)) {
        return norva::quote::DAY;
    }
    if (tradehelper::isUsStock(exchange, category) || tradehelper::isFutures(exchange, category)) {
        return norva::quote::FIFTEEN_MIN;
    }
    return chartPeriodValue;
}

IStrategy::IStrategy() : QObject(nullptr)
{
    registerTypes();
}

IStrategy::~IStrategy() = default;

// ---- K-line requests ----

CKLineChangedStrategy::CKLineChangedStrategy()
{
    connect(this, &CKLineChangedStrategy::sigDataChanged, this, &CKLineChangedStrategy::slotDataChanged);
}

CKLineChangedStrategy::~CKLineChangedStrategy()
{
    endSubscriptions();
}

void CKLineChangedStrategy::doOperation()
{
    subscribeTo<datacenter::CKLineReqInfo>(this, &CKLineChangedStrategy::sigDataChanged,
                                          "CKLineChangedStrategy::doOperation", "", m_subscriptions, m_liveness);
}

void CKLineChangedStrategy::slotDataChanged(data::IMessagePtr record)
{
    if (watched<datacenter::CKLineReqInfo>(record)) {
        createTask(record);
    }
}

void CKLineChangedStrategy::createTask(const data::IMessagePtr& record)
{
    const auto request = watched<datacenter::CKLineReqInfo>(record);
    if (!request) {
        return;
    }
    auto task = std::make_shared<CReqSrvTask>();
    task->m_instrument = findInstrument(request->exchange(), request->instr_code());
    task->m_startTime = static_cast<std::uint64_t>(request->start_time());
    task->m_endTime = static_cast<std::uint64_t>(request->end_time());
    task->m_period = request->peroid_type();
    task->m_queryType = request->type();
    task->m_count = static_cast<std::int32_t>(request->count());
    NLOG_FUNC(norva::logutils::LEVEL_DEBUG, "createTask")
        << " Strategy " << utils::messageToSingleLine(*request) << " info:"
        << (task->m_instrument ? utils::messageToSingleLine(*task->m_instrument) : std::string());
    emit sigAddTask(task);
}

// ---- instrument switches ----

CDataChangedStrategy::CDataChangedStrategy()
{
    connect(this, &CDataChangedStrategy::sigDataChanged, this, &CDataChangedStrategy::slotDataChanged);
}

CDataChangedStrategy::~CDataChangedStrategy()
{
    endSubscriptions();
}

void CDataChangedStrategy::doOperation()
{
    subscribeTo<norva::common::InstrumentInfo>(this, &CDataChangedStrategy::sigDataChanged,
                                               "CDataChangedStrategy::doOperation", "", m_subscriptions, m_liveness);
}

void CDataChangedStrategy::slotDataChanged(data::IMessagePtr record)
{
    const auto instrument = watched<norva::common::InstrumentInfo>(record);
    if (!instrument) {
        return;
    }
    createTask(instrument, chooseKlinePeriod(*instrument, chartPeriod()), nowDigits(), 0, norva::quote::BY_VOL,
               kLatestBars);
}

void CDataChangedStrategy::createTask(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, int period,
                                      std::uint64_t start, std::uint64_t end, int queryType, int count)
{
    auto task = serverTask(instrument, period, start, end, queryType, count);
    NLOG_FUNC(norva::logutils::LEVEL_DEBUG, "createTask")
        << " Strategy " << (instrument ? utils::messageToSingleLine(*instrument) : std::string()) << "  " << period
        << "  " << start << "  " << end << "  count = " << count;
    emit sigAddTask(task);
}

// ---- watch-list codes ----

COptionalStrategy::COptionalStrategy()
{
    connect(this, &COptionalStrategy::sigUserPickData, this, &COptionalStrategy::slotUserPickData);
}

COptionalStrategy::~COptionalStrategy()
{
    endSubscriptions();
}

void COptionalStrategy::doOperation()
{
    const std::string key = tradehelper::MakeCustomCodeKey(std::make_shared<datacenter::CCustomCode>());
    subscribeTo<datacenter::CCustomCode>(this, &COptionalStrategy::sigUserPickData,
                                         "COptionalStrategy::doOperation", key, m_subscriptions, m_liveness);
    const auto user = currentUser();
    if (!user) {
        return;
    }
    const auto codes = tradehelper::GetCustomCodeList(user, datacenter::recordTypeId<datacenter::CCustomCode>());
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
        emit sigUserPickData(*it);
    }
}

void COptionalStrategy::slotUserPickData(data::IMessagePtr record)
{
    const auto code = watched<datacenter::CCustomCode>(record);
    if (!code || code->deleted()) {
        return;
    }
    const auto instrument = findInstrument(code->exchange(), code->instr_code());
    if (!instrument) {
        return;
    }
    createTask(instrument, chooseKlinePeriod(*instrument, chartPeriod()), nowDigits(), 0, norva::quote::BY_VOL,
               kLatestBars);
}

void COptionalStrategy::createTask(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, int period,
                                   std::uint64_t start, std::uint64_t end, int queryType, int count)
{
    auto task = serverTask(instrument, period, start, end, queryType, count);
    NLOG_FUNC(norva::logutils::LEVEL_DEBUG, "createTask")
        << " Strategy " << (instrument ? instrument->base().instr_code() : std::string()) << "  " << period << "  "
        << start << "  " << end << " count = " << count;
    emit sigAddTask(task);
}

void CAbsStrategy::endSubscriptions()
{
    if (m_liveness) {
        std::lock_guard<std::recursive_mutex> lock(m_liveness->m_mutex);
        m_liveness->m_bAlive = false;
    }
    m_subscriptions.clear();
}

}  // namespace norva::pylon::local
