/*
 * Answers chart bar requests from three sources in turn: the current user's in-memory store, the
 * local cache, then a server fetch, moving on when the earlier source does not cover the range. A
 * fetch hands back no bars, so its caller reads the store again afterwards. Cache reads and K-line
 * fetches block the calling thread for up to m_nWaitBoundMs each. Minute bars go another way: an
 * asynchronous query emits a signal whose slot rewrites the store, and a later read picks them up.
 * The working lists m_vecKData and m_vecKMinData are reused between calls, so two such reads must
 * not overlap.
 */
#include "ui/uiPannel/tradingView/chart_data_helper.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>

#include <algorithm>

#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/localData/req_db_task.h"
#include "bussiness/localData/req_srv_task.h"
#include "bussiness/localData/task_queue_core.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "common/msg/message_type_registry.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::ui {

namespace {

using norva::quote::KlineData;
using norva::quote::KlineDataMin;

constexpr double kSlowMs = 1000.0;
constexpr int kSlowObject = -2;

double nowMs()
{
    return net::CSlowLog::nowMs();
}

// ms since the epoch as the local yyyyMMddhhmmss number.
std::int64_t barTimeOf(std::uint64_t epochMs)
{
    // The milliseconds are cut off, not rounded, and the result depends on the machine's time
    // zone. Local 2024-01-02 09:30:45 becomes 20240102093045. Such numbers compare in calendar
    // order, but subtracting them gives no duration; dividing by 100 drops the seconds.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(epochMs / 1000));
    return local.toString(QStringLiteral("yyyyMMddhhmmss")).toLongLong();
}

// Puts the oldest bar first, which every later use of front() and back() as the range's ends
// relies on. Bars with equal keys keep their order.
void sortByKey(ChartKlineList& bars)
{
    std::stable_sort(bars.begin(), bars.end(), [](const auto& a, const auto& b) { return a->klinekey() < b->klinekey(); });
}

// Both ends count: keys 10, 20 and 30 with from 20 and to 30 give 2. A from above to gives 0. The
// list need not be sorted.
std::size_t countWithin(const ChartKlineList& bars, std::uint64_t from, std::uint64_t to)
{
    return static_cast<std::size_t>(std::count_if(bars.begin(), bars.end(), [&](const auto& bar) {
        return from <= bar->klinekey() && bar->klinekey() <= to;
    }));
}

}  // namespace

IChartDataServices::~IChartDataServices() = default;

// One cache read: the rows its result callback delivered. A read whose wait ran out keeps its own
// slot, so rows that come late never land in another read.
struct CChartDataHelper::DbRead
{
    // Guards rows, which the queue's callback writes and the waiting reader copies.
    std::mutex mutex;
    ChartKlineList rows;
    std::shared_ptr<local::CReqDbTask> task;
};

CChartDataHelper* CChartDataHelper::instance()
{
    return getInstance();
}

// A null services pointer selects the data-center-backed default, so m_services can be used
// without a test elsewhere.
CChartDataHelper::CChartDataHelper(std::shared_ptr<IChartDataServices> services)
    : QObject(nullptr), m_services(services ? std::move(services) : centerChartDataServices())
{
    // The helper listens to its own signals. With Qt's default connection type, a signal emitted
    // on another thread is queued to the helper's thread, and one emitted on its own thread runs
    // the slot at once.
    connect(this, &CChartDataHelper::sigUpdateKMinDataToUI, this, &CChartDataHelper::slotUpdateKMinDataToUi);
    connect(this, &CChartDataHelper::sigupdateDataToUserCenter, this, &CChartDataHelper::slotUpdateDataToUserCenter);
}

CChartDataHelper::~CChartDataHelper() = default;

// Takes the first non-empty part as the exchange and the last as the code, so "A|B|C" gives A and
// C, and a symbol without a separator gives the same text for both. An empty symbol returns false
// and leaves out unchanged.
bool CChartDataHelper::splitSymbol(const std::string& symbol, Symbol& out)
{
    const QStringList parts = QString::fromStdString(symbol).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        return false;
    }
    out.exchange = parts.first().toStdString();
    out.code = parts.last().toStdString();
    return true;
}

// Null when there is no data center or no user data; each caller tests for it.
std::shared_ptr<datacenter::CUserData> CChartDataHelper::currentUser()
{
    const auto center = m_services->dataCenter();
    return center ? center->getUserData("") : nullptr;
}

// Builds a throwaway instrument just to turn the exchange number into its name, then looks up
// "<exchange name>_<code>". Returns null while there is no data center or contract data.
std::shared_ptr<norva::common::InstrumentInfo> CChartDataHelper::findByKey(int exchange, const std::string& code)
{
    norva::common::InstrumentInfo built;
    built.mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    built.mutable_base()->set_instr_code(code);
    const auto center = m_services->dataCenter();
    const auto contracts = center ? center->getContractData() : nullptr;
    return contracts ? contracts->findInstrumentByKey(utils::GetExchangeName(built.base()) + "_" + code) : nullptr;
}

// Replaces m_vecKData with the store's present bars for this code and period. Run it after any
// fetch or setData, as the list does not follow the store by itself. Sorting is a separate step.
void CChartDataHelper::reload(datacenter::CUserData& user, const std::string& code, int period)
{
    m_vecKData.clear();
    user.getKlineData(datacenter::recordTypeId<KlineData>(), code, period, m_vecKData);
}

// Chooses the cheapest source that covers from..to, both in epoch milliseconds. The range steers
// the choice of source but does not trim the answer, so bars outside it may be returned. The
// period selects the bars; resolution goes into the slow-log label alone.
ChartKlineList CChartDataHelper::getKDataFromDataCenter(const std::string& symbol, int period,
                                                        const std::string& resolution, std::uint64_t from,
                                                        std::uint64_t to)
{
    net::CSlowLog slow(kSlowMs, kSlowObject, QString::fromStdString("KL-" + symbol + "-" + resolution));
    // Reset for each request; any fetch below that times out or fails sets it again, so afterwards
    // it speaks for the whole call.
    m_bFetchFailed = false;
    Symbol parts;
    if (!splitSymbol(symbol, parts)) {
        return {};
    }
    const std::string& code = parts.code;
    const int exchange = utils::GetExchangeByName(parts.exchange);
    const auto user = currentUser();
    if (!user) {
        NLOG_ERR << " no logged-in user: no K-lines for " << symbol;
        return {};
    }

    double start = nowMs();
    reload(*user, code, period);
    sortByKey(m_vecKData);
    // Bar keys are local yyyyMMddhhmmss numbers, so the epoch bounds must be converted before any
    // comparison. The signed forms go to getKlineFinishStart and the logs, the unsigned ones are
    // compared with klinekey().
    const std::int64_t S = barTimeOf(from);
    const std::int64_t E = barTimeOf(to);
    const auto uS = static_cast<std::uint64_t>(S);
    const auto uE = static_cast<std::uint64_t>(E);
    NLOG_DEBUG << " FROM MEMORY TIME:" << nowMs() - start << " CODE:" << code << " RS=" << S << " RE=" << E
               << " SIZE:" << static_cast<std::uint64_t>(m_vecKData.size());
    // Remembered here because the cache rows overwrite m_vecKData further down, while later
    // branches still need to know whether the store had bars.
    const bool memoryEmpty = m_vecKData.empty();
    if (!memoryEmpty) {
        NLOG_DEBUG << " FROM MEMORY" << " [frontTime = " << m_vecKData.front()->klinekey()
                   << " backTime:" << m_vecKData.back()->klinekey() / 100 << " startTime=" << S
                   << " endTime=" << E / 100 << "]";
    }

    // The store reaches back to the start: trust it when the finished range up to E is full.
    if (!memoryEmpty && m_vecKData.front()->klinekey() <= uS) {
        // B is where the finished range ending at E begins. Reaching back to S is not enough by
        // itself, since there may be a gap before B; hence the bars from B to E are counted, and
        // when they are too few the fetch is anchored at B rather than at E.
        const std::int64_t B = user->getKlineFinishStart(code, period, E);
        NLOG_DEBUG << " FROM MEMORY TIME:" << nowMs() - start << " CODE:" << code << " MISSING DATA FROM:" << B;
        const std::size_t n = countWithin(m_vecKData, static_cast<std::uint64_t>(B), uE);
        NLOG_DEBUG << " FROM MEMORY DATA CHECK IS ENOUGHT OR NOT" << " need count:"
                   << static_cast<std::uint64_t>(kEnoughBars) << " exist count:" << static_cast<std::uint64_t>(n);
        if (n >= kEnoughBars) {
            return m_vecKData;
        }
        NLOG_DEBUG << " FROM MEMORY DATA NOT ENOUGHT-->REQ FROM SVR" << " endTime:" << B << " count:" << kFetchCount;
        reqKDataFromSvr(code, exchange, period, static_cast<std::uint64_t>(B), kFetchCount);
        reload(*user, code, period);
        return m_vecKData;
    }

    // Reached when the store is empty or its first bar is later than S.
    start = nowMs();
    ChartKlineList cacheRows;
    reqKDataFromDb(code, exchange, period, uE, kCacheReadCount, cacheRows);
    m_vecKData = cacheRows;
    NLOG_DEBUG << " FROM DB TIME:" << nowMs() - start << " CODE:" << code << " RS=" << S << " RE=" << E
               << " SIZE:" << static_cast<std::uint64_t>(cacheRows.size());
    // An empty result covers more than an empty cache: it also means no queue, an earlier read
    // still running, or a wait that ran out. Each of these falls back to a fetch anchored at E.
    if (cacheRows.empty()) {
        start = nowMs();
        reqKDataFromSvr(code, exchange, period, uE, kFetchCount);
        reload(*user, code, period);
        if (memoryEmpty) {
            NLOG_DEBUG << " FROM SVR TIME:" << nowMs() - start << " CODE:" << code << " RS=" << S << " RE=" << E
                       << " SIZE:" << static_cast<std::uint64_t>(m_vecKData.size());
        }
        return m_vecKData;
    }

    // Valid as the two ends of the cached range because the list is not empty here and
    // reqKDataFromDb has sorted it.
    const std::uint64_t F2 = cacheRows.front()->klinekey();
    const std::uint64_t L2 = cacheRows.back()->klinekey();
    if (memoryEmpty) {
        NLOG_DEBUG << " FROM DB" << " [frontTime = " << F2 << " backTime:" << L2 / 100 << " startTime=" << S
                   << " endTime=" << E / 100 << "]";
    }
    // The cache reaches back to S. With an empty store it must pass the same count test as the
    // memory path; with a partly filled store that test is skipped and a smaller fetch at E is
    // made before the merge below.
    if (F2 <= uS) {
        if (memoryEmpty) {
            const std::int64_t B = user->getKlineFinishStart(code, period, E);
            const std::size_t n = countWithin(cacheRows, static_cast<std::uint64_t>(B), uE);
            NLOG_DEBUG << " FROM DB DATA CHECK IS ENOUGHT OR NOT" << " need count:"
                       << static_cast<std::uint64_t>(kEnoughBars) << " exist count:" << static_cast<std::uint64_t>(n);
            if (n >= kEnoughBars) {
                // These rows go straight to the caller without entering the store, so this path
                // leaves the store as empty as it was.
                return cacheRows;
            }
            NLOG_DEBUG << " FROM DB DATA NOT ENOUGHT-->REQ FROM SVR" << " endTime:" << B << " count:" << kFetchCount;
            reqKDataFromSvr(code, exchange, period, static_cast<std::uint64_t>(B), kFetchCount);
        } else {
            NLOG_DEBUG << " FROM DB DATA NOT ENOUGHT-->REQ FROM SVR" << " endTime:" << E
                       << " count:" << kPartFetchCount;
            reqKDataFromSvr(code, exchange, period, uE, kPartFetchCount);
        }
    } else if (memoryEmpty && F2 >= uE) {
        // All cached rows lie at or after E, so one fetch anchored at the oldest cached bar is
        // made, with the full count.
        reqKDataFromSvr(code, exchange, period, F2, kFetchCount);
    } else {
        reqKDataFromSvr(code, exchange, period, F2, kPartFetchCount);
        // Compares whole minutes by dropping the seconds. With L2 20240102093000, an E of
        // 20240102093045 gives 202401020930 on both sides and needs no second fetch, while
        // 20240102093100 gives 202401020931 and does.
        if (L2 / 100 < uE / 100) {
            reqKDataFromSvr(code, exchange, period, uE, kPartFetchCount);
        }
    }

    // Merge: the cache rows join the store when the store's finished range now runs through them.
    const auto E2 = static_cast<std::uint64_t>(user->getKlineFinishStart(code, period, E));
    NLOG_DEBUG << " FROM DB DATA RANGE " << "[" << F2 << "," << L2 << "]" << " lastTime:" << E2;
    if (F2 <= E2 && E2 <= L2) {
        const int typeId = datacenter::recordTypeId<KlineData>();
        for (const auto& row : cacheRows) {
            // setData is given no period, so the bar itself has to carry it. Zero is the protobuf
            // default for an unset field; a period already present is kept.
            if (row->peroid_type() == 0) {
                row->set_peroid_type(static_cast<norva::quote::KLinePeriodType>(period));
            }
            user->setData(typeId, code, row);
        }
    }
    // Drops the cache rows held in m_vecKData since the read, so the answer is what the store
    // holds; rows refused by the merge are not in it.
    reload(*user, code, period);
    return m_vecKData;
}

// Runs one cache read and waits for it. The destination is cleared first, so on every early return
// or timeout the caller sees an empty list; on success it is sorted by key.
void CChartDataHelper::reqKDataFromDb(const std::string& code, int exchange, int period, std::uint64_t start,
                                      int count, ChartKlineList& destination)
{
    net::CSlowLog slow(kSlowMs, kSlowObject, QString::fromStdString("KL-DB-R-" + code + "-" + std::to_string(period)));
    destination.clear();
    const auto queue = m_services->taskQueue();
    if (!queue) {
        NLOG_ERR << " no cache task queue: cache not read for " << code;
        return;
    }
    // The queue has a single m_dbCallback. Starting another read while an old one is running would
    // replace that callback, and the old read's late rows could reach the new slot. Until the old
    // task ends, reads are refused and the caller goes to the server.
    if (m_pendingDbRead && !m_pendingDbRead->task->isFinished()) {
        NLOG_ERR << " an earlier cache read has not ended: cache not read for " << code;
        return;
    }
    m_pendingDbRead.reset();

    // An instrument missing from the contract data does not stop a cache read: a stand-alone one
    // with exchange and code takes its place. The server fetch, in contrast, gives up in that
    // case.
    auto instrument = findByKey(exchange, code);
    if (!instrument) {
        instrument = std::make_shared<norva::common::InstrumentInfo>();
        instrument->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
        instrument->mutable_base()->set_instr_code(code);
    }
    auto read = std::make_shared<DbRead>();
    read->task = std::make_shared<local::CReqDbTask>();
    read->task->m_instrument = instrument;
    read->task->m_period = period;
    read->task->m_queryType = norva::quote::BY_VOL;
    read->task->m_startTime = start;
    read->task->m_endTime = 0;
    read->task->m_count = count;
    // The callback stays in the queue after this method returns, so it holds the slot weakly: once
    // the read is dropped, a late call finds nothing to fill and does no harm.
    std::weak_ptr<DbRead> slot = read;
    queue->m_dbCallback = [slot](const local::KlineList& rows) {
        if (const auto target = slot.lock()) {
            std::lock_guard<std::mutex> lock(target->mutex);
            target->rows = rows;
        }
    };
    // The callback has to be in place before this call, since the task may run as soon as it is
    // queued.
    queue->AddTask(read->task, 1);
    if (!read->task->waitFinishedFor(m_nWaitBoundMs)) {
        NLOG_ERR << " cache read of " << code << " period " << period << " not done after " << m_nWaitBoundMs
                 << " ms; answering without it";
        // Keeps the slot alive for the late rows and lets the next call ask whether this task has
        // ended. The late rows are not used; the slot is dropped once the task is found finished.
        m_pendingDbRead = read;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(read->mutex);
        destination = read->rows;
    }
    sortByKey(destination);
}

// Queues a fetch of count bars anchored at start and waits for it. Nothing is returned: the caller
// has to reload the store to see new bars, and finds the old ones there if the fetch failed.
void CChartDataHelper::reqKDataFromSvr(const std::string& code, int exchange, int period, std::uint64_t start,
                                       int count)
{
    net::CSlowLog slow(kSlowMs, kSlowObject, QString::fromStdString("KL-SVR-R-" + code + "-" + std::to_string(period)));
    const auto center = m_services->dataCenter();
    const auto contracts = center ? center->getContractData() : nullptr;
    const auto instrument = contracts ? contracts->findInstrument(exchange, code) : nullptr;
    if (!instrument) {
        NLOG_DEBUG << " no instrument " << exchange << " " << code << ": nothing fetched";
        return;
    }
    const auto queue = m_services->taskQueue();
    if (!queue) {
        NLOG_ERR << " no cache task queue: K-lines of " << code << " not fetched";
        return;
    }
    auto task = std::make_shared<local::CReqSrvTask>();
    task->m_instrument = instrument;
    task->m_period = period;
    task->m_queryType = norva::quote::BY_VOL;
    task->m_startTime = start;
    task->m_endTime = 0;
    task->m_count = count;
    queue->AddTask(task, 0);
    // Running out of time does not cancel the task. A timeout and a reported failure both set
    // m_bFetchFailed, and the caller still answers with whatever the store holds.
    if (!task->waitFinishedFor(m_nWaitBoundMs)) {
        NLOG_ERR << " K-line fetch of " << code << " period " << period << " from " << start << " not done after "
                 << m_nWaitBoundMs << " ms; answering from the store";
        m_bFetchFailed = true;
    } else if (task->failed()) {
        NLOG_ERR << " K-line fetch of " << code << " period " << period << " from " << start
                 << " brought no K-lines; answering from the store";
        m_bFetchFailed = true;
    }
}

// Reads session minute bars from the store without fetching; queryKMinData is what asks for them.
// Returns an empty list for a symbol that cannot be split or when no bars are stored.
ChartKlineMinList CChartDataHelper::getUsSessionKData(const std::string& symbol, int sessionType, std::uint64_t from,
                                                      std::uint64_t to, const QString& clientName)
{
    net::CSlowLog slow(kSlowMs, kSlowObject, QString::fromStdString("KL-" + symbol + "-POST_MARKET"));
    Symbol parts;
    if (!splitSymbol(symbol, parts)) {
        return {};
    }
    m_vecKMinData.clear();
    // Code, exchange and session type together form the store key. slotUpdateKMinDataToUi fills
    // the same three fields, and both must stay alike or the bars written there are not found
    // here.
    auto key = std::make_shared<norva::quote::PushKLineMinData>();
    key->set_code(parts.code);
    key->set_exchange(static_cast<norva::common::ExchangeType>(utils::GetExchangeByName(parts.exchange)));
    key->set_session_type(static_cast<norva::quote::SessionType>(sessionType));
    if (const auto user = currentUser()) {
        user->getKlineDataMin(datacenter::recordTypeId<KlineDataMin>(), tradehelper::MakeKlineMinKey(key),
                              m_vecKMinData);
    }
    std::stable_sort(m_vecKMinData.begin(), m_vecKMinData.end(),
                     [](const auto& a, const auto& b) { return a->update_date_time() < b->update_date_time(); });
    const auto S = static_cast<std::uint64_t>(barTimeOf(from));
    const auto E = static_cast<std::uint64_t>(barTimeOf(to));
    // Signals the change from no bars to some. Successive counts of 0, 5 and 8 emit once, at 5;
    // after a read that finds none, the next non-empty one emits again.
    if (m_nLastKMinCount == 0 && !m_vecKMinData.empty()) {
        emit setKlineUpdate(clientName);
    }
    m_nLastKMinCount = static_cast<int>(m_vecKMinData.size());
    if (m_vecKMinData.empty()) {
        return {};
    }
    ChartKlineMinList out;
    // One bound is applied per case. For bars at 10, 20 and 30: S 5 and E 20 take this branch and
    // give 10 and 20, while S 20 and E 25 take the loop below, which tests S alone, and give 20
    // and 30.
    if (m_vecKMinData.front()->update_date_time() >= S) {
        for (const auto& bar : m_vecKMinData) {
            if (bar->update_date_time() <= E) {
                out.push_back(bar);
            }
        }
        return out;
    }
    for (const auto& bar : m_vecKMinData) {
        if (bar->update_date_time() >= S) {
            out.push_back(bar);
        }
    }
    // When all stored bars are older than S, the whole list is returned instead of nothing.
    return out.empty() ? m_vecKMinData : out;
}

// Sends the query and returns at once; the bars reach the store later through
// slotUpdateKMinDataToUi. An unknown instrument sends nothing.
void CChartDataHelper::queryKMinData(int exchange, const std::string& code, int sessionType)
{
    const auto instrument = findByKey(exchange, code);
    if (!instrument) {
        return;
    }
    const auto user = currentUser();
    // Without a user, or without the market right, delayed quotes are requested instead of
    // real-time ones.
    const bool real = user && user->hasMarketRight(instrument, false);
    auto request = std::make_shared<norva::quote::QueryKLineMinMsgReq>();
    request->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    request->set_code(code);
    request->set_sub_quote_type(real ? norva::quote::REAL_QUOTE_MSG : norva::quote::DELAY_QUOTE_MSG);
    request->set_session_type(static_cast<norva::quote::SessionType>(sessionType));
    // The reply may come after the helper is gone; the QPointer is then null and the reply is
    // dropped.
    QPointer<CChartDataHelper> self(this);
    m_services->queryQuote(request, norva::quote::QUERY_KLINE_MIN_REQ,
                           [self](IChartDataServices::MessagePtr reply, IChartDataServices::MessagePtr error) {
                               // The cast also gives null for a null reply or one of another
                               // message type, so a single test below covers both.
                               const auto carrier = std::dynamic_pointer_cast<norva::quote::QuoteMsgCarrier>(reply);
                               if (error || !carrier || !self) {
                                   return;
                               }
                               emit self->sigUpdateKMinDataToUI(carrier->data());
                           });
}

// Stores the whole reply under "<code>_<session number>", for example "ABC_2", and its bars one by
// one under the minute key. Parsing and the user check come before anything is cleared, so a bad
// reply leaves the stored bars alone.
void CChartDataHelper::slotUpdateKMinDataToUi(std::string data)
{
    auto reply = std::make_shared<norva::quote::QueryKLineMinMsgRsp>();
    if (!reply->ParseFromString(data)) {
        NLOG_ERR << " minute-bar reply of " << static_cast<std::uint64_t>(data.size())
                 << " bytes does not parse; the stored minute bars stay";
        return;
    }
    const auto user = currentUser();
    if (!user) {
        return;
    }
    user->setData(datacenter::recordTypeId<norva::quote::QueryKLineMinMsgRsp>(),
                  reply->code() + "_" + std::to_string(static_cast<int>(reply->session_type())), reply);
    auto key = std::make_shared<norva::quote::PushKLineMinData>();
    key->set_code(reply->code());
    key->set_exchange(reply->exchange());
    key->set_session_type(reply->session_type());
    const std::string minuteKey = tradehelper::MakeKlineMinKey(key);
    const int typeId = datacenter::recordTypeId<KlineDataMin>();
    // Cleared first so that the reply replaces the old bars instead of mixing with them. A valid
    // reply without bars therefore leaves this key empty.
    user->clearKlineDataMin(typeId, minuteKey);
    for (const auto& bar : reply->data()) {
        user->setData(typeId, minuteKey, std::make_shared<KlineDataMin>(bar));
    }
}

// Adds the reply's bars to the store without clearing it first, unlike the minute-bar slot, so
// bars from earlier replies stay available.
void CChartDataHelper::slotUpdateDataToUserCenter(std::string data)
{
    norva::quote::QueryKLineMsgRsp reply;
    if (!reply.ParseFromString(data)) {
        NLOG_ERR << " K-line reply of " << static_cast<std::uint64_t>(data.size()) << " bytes does not parse";
        return;
    }
    const auto user = currentUser();
    if (!user) {
        return;
    }
    const int typeId = datacenter::recordTypeId<KlineData>();
    for (const auto& bar : reply.kdata()) {
        // Copied because the reply is a local object that ends with this method. The period is
        // stated once on the reply and must be written into each bar, as setData takes none.
        auto copy = std::make_shared<KlineData>(bar);
        copy->set_peroid_type(reply.peroid_type());
        user->setData(typeId, reply.code(), copy);
    }
}

// Passes on both subscribing and, with subscribe false, unsubscribing; a null instrument is
// ignored.
void CChartDataHelper::subscribeKData(std::shared_ptr<norva::common::InstrumentInfo> instrument, int period,
                                      bool subscribe)
{
    if (instrument) {
        m_services->subscribeKline(std::move(instrument), period, subscribe);
    }
}

// Needs the code in the contract data: if it is not found, neither a subscribe nor an unsubscribe
// is sent.
void CChartDataHelper::subscribeKMinData(const std::string& code, int exchange, bool subscribe, int sessionType)
{
    if (auto instrument = findByKey(exchange, code)) {
        m_services->subscribeKlineMin(std::move(instrument), subscribe, sessionType);
    }
}

// Keyed by the symbol text exactly as given, so getPrecision has to be called with the same
// spelling. A later value replaces the earlier one.
void CChartDataHelper::setPrecision(const std::string& symbol, int precision)
{
    std::lock_guard<std::mutex> lock(m_mtxSymbolPrecision);
    m_hashSymbolPrecision[symbol] = precision;
}

// Returns 0 for an unknown symbol, which looks the same as a stored precision of 0. Using find
// keeps a lookup from adding an entry.
int CChartDataHelper::getPrecision(const std::string& symbol)
{
    std::lock_guard<std::mutex> lock(m_mtxSymbolPrecision);
    const auto it = m_hashSymbolPrecision.find(symbol);
    return it == m_hashSymbolPrecision.end() ? 0 : it->second;
}

}  // namespace norva::pylon::ui
