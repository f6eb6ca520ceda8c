// The query side of the quote subscription proxy: one-shot queries, the sort lists and option
// chains kept in the user data, and the instrument and plate lists from the cache or the server.

#include <QCoreApplication>

#include "base_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/localData/cache_table_names.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/services/i_sqlite_cli.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/time_utils.h"
#include "datacenter/i_data_center.h"
#include "network/engine/asy_task.h"

namespace norva::pylon::proxy {

namespace pbq = norva::quote;
using pbq::QuoteMsgCarrier;

namespace {

// The translation context under which the texts passed to failure() are looked up. It has to match
// the context in the translation files, since Qt returns the source text unchanged when it finds
// no entry.
const char* const kContext = "norva::pylon::proxy::CProxyQuoteClient";

// Fills the caller's record in place and returns the same pointer, so an error path can end in one
// return statement. The text is both the lookup key and the fallback: rewording it at a call site
// also detaches it from its translation.
std::shared_ptr<norva::base::ErrorMsg> failure(std::shared_ptr<norva::base::ErrorMsg> result, const char* text)
{
    result->set_err_msg(QCoreApplication::translate(kContext, text).toStdString());
    return result;
}

// Accepts null because the catch blocks pass on whatever shared_ptr was thrown, and that pointer
// may be empty.
std::string errorText(const std::shared_ptr<norva::base::ErrorMsg>& error)
{
    return error ? utils::messageToSingleLine(*error) : std::string("(no error record)");
}

// The reply's data as T when the reply is a carrier of that type.
template <class T>
std::shared_ptr<T> replyAs(const CProxyQuoteClient::MessagePtr& reply, int type)
{
    // dynamic_cast of a null pointer gives null, so an empty reply ends here like one of a foreign
    // class. Callers can therefore pass an answer on without testing it first.
    auto* carrier = dynamic_cast<QuoteMsgCarrier*>(reply.get());
    if (carrier == nullptr || carrier->type() != type) {
        return nullptr;
    }
    auto parsed = std::make_shared<T>();
    // The carrier is an envelope: its type names the message and its data holds that message's
    // serialized bytes. Data that does not parse gives null as well, so a caller cannot tell a
    // wrong type from broken content.
    if (!parsed->ParseFromString(carrier->data())) {
        return nullptr;
    }
    return parsed;
}

// The records of a list the proxy owns, each in a record of its own for the contract tables. They
// are moved out, not copied: the list is no longer read (the cache has written it when its
// Persist call returns), and for 30,000 instruments a copy and the freeing of the originals cost
// about as much as parsing them.
template <class T>
std::vector<std::shared_ptr<T>> takeRecords(google::protobuf::RepeatedPtrField<T>* records)
{
    // The parsed records themselves, in their order: no copy per record, and no emptied record
    // left in the answer to be freed with it.
    std::vector<std::shared_ptr<T>> out(static_cast<size_t>(records->size()));
    // ReleaseLast gives up ownership of the last record, so filling from the back keeps the order
    // without shifting anything. With three records, n runs 3, 2, 1 and fills out[2], out[1],
    // out[0]. Counting down to n > 0 also keeps the unsigned index from wrapping on an empty list.
    for (size_t n = out.size(); n > 0; --n) {
        out[n - 1].reset(records->ReleaseLast());
    }
    return out;
}

// The instrument list and a plate list, alike but for the answer's type, where the cache keeps
// them and how the contract tables take their records.
struct CInstrumentList
{
    using Answer = pbq::SyncInstrRsp;
    static constexpr int kType = pbq::SYNC_INSTR_RSP;
    static void persist(db::ISqliteCli& cache, std::shared_ptr<Answer> list)
    {
        cache.PersistInstruments(std::move(list));
    }
    // Leaves the list without its instruments, so whatever else needs them has to run before this
    // call. The callers pass merge as true for a list read from the cache and false for one from
    // the server.
    static void hand(datacenter::CContractData& contracts, Answer& list, bool merge)
    {
        contracts.Initialize(takeRecords(list.mutable_instruments()), merge);
    }
};

// Must offer the same four names as CInstrumentList (Answer, kType, persist, hand), because
// fileAnswer picks them up at compile time through its List parameter. A further kind of list
// needs just another such struct.
struct CPlateList
{
    using Answer = pbq::QueryPlateSharedListMsgRsp;
    static constexpr int kType = pbq::QUERY_PLATE_SHARED_LIST_RSP;
    static void persist(db::ISqliteCli& cache, std::shared_ptr<Answer> list)
    {
        cache.PersistPlateSharedList(std::move(list));
    }
    static void hand(datacenter::CContractData& contracts, Answer& list, bool merge)
    {
        contracts.InitializePlates(takeRecords(list.mutable_infos()), merge);
    }
};

// A list answer from the server: kept in the cache, then handed to the contract tables. False
// when the reply is no such list.
template <class List>
bool fileAnswer(const CProxyQuoteClient::MessagePtr& reply, const std::shared_ptr<db::ISqliteCli>& cache,
                const std::shared_ptr<datacenter::CContractData>& contracts)
{
    // Parsed into a message of its own, so emptying it below leaves the reply itself untouched.
    auto list = replyAs<typename List::Answer>(reply, List::kType);
    if (!list) {
        return false;
    }
    if (cache) {
        // Has to come before hand(), which moves the records out: the other way round the cache
        // would be given an empty list.
        List::persist(*cache, list);
    }
    if (contracts) {
        List::hand(*contracts, *list, false);
    }
    // True means that the reply was readable, even if the cache or the contract tables were absent
    // and that step was skipped.
    return true;
}

// Counterpart of replyAs: packs a request into the envelope. The type is not checked against the
// request's class, so the caller has to pass a matching pair.
std::shared_ptr<QuoteMsgCarrier> carrierOf(int type, const google::protobuf::Message& request)
{
    auto carrier = std::make_shared<QuoteMsgCarrier>();
    carrier->set_type(static_cast<pbq::QuoteMsgType>(type));
    carrier->set_data(request.SerializeAsString());
    return carrier;
}

// The call's elapsed milliseconds, for the " all time:" lines.
double since(double start)
{
    return utils::GetTickCountMs() - start;
}

}  // namespace

void CProxyQuoteClient::SetQryQuoteCli(std::shared_ptr<quote::CQuoteClient> quoteCli)
{
    // The pointer is swapped while other threads may be reading it, so each access goes through
    // atomic_store or atomic_load; a plain read of the member would be a data race. Code that
    // already loaded the old connection keeps it alive through its own shared_ptr.
    std::atomic_store(&m_qryQuoteCli, std::move(quoteCli));
}

std::shared_ptr<quote::CQuoteClient> CProxyQuoteClient::qryQuoteCli() const
{
    return std::atomic_load(&m_qryQuoteCli);
}

// ---- one-shot queries ---------------------------------------------------------------------------

void CProxyQuoteClient::QueryQuoteData(MessagePtr request, int type, ReplyCallback callback)
{
    // The connection is chosen by the class of the request, not by the type argument, which just
    // labels the carrier and groups the remembered queries.
    const int id = utils::GetMessageTypeId(request);
    std::shared_ptr<quote::CQuoteClient> cli;
    if (id == datacenter::recordTypeId<pbq::QueryTradeStatusMsgReq>() ||
        id == datacenter::recordTypeId<pbq::QueryRFCountReq>()) {
        cli = quoteCli();
        // Remembered even without a connection: the next re-subscription sends it.
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        // The serialized bytes are the key, so asking the same thing twice keeps one entry with
        // the latest callback, while a request differing in one field gets its own. The callback
        // is copied here because it is moved into the send below.
        m_reqMap[type][request->SerializeAsString()] = callback;
    } else if (id == datacenter::recordTypeId<pbq::QueryKLineMsgReq>() ||
               id == datacenter::recordTypeId<pbq::QueryTradeTickMsgReq>() ||
               id == datacenter::recordTypeId<pbq::QueryKLineMinMsgReq>()) {
        cli = qryQuoteCli();
    } else {
        NLOG_DEBUG << " type:" << type << " not a query of the quote connections, dropped";
        return;
    }
    // Without a connection nothing is sent and the callback is not called from here. A history
    // request is then lost, as it was not put into m_reqMap.
    if (cli) {
        cli->emitRequest("req", carrierOf(type, *request), std::move(callback));
    }
}

size_t CProxyQuoteClient::rememberedQueryCount()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    size_t count = 0;
    // Adds up the inner maps, as the outer one has an entry per carrier type: two types with three
    // and one remembered requests give 4, not 2.
    for (const auto& [type, requests] : m_reqMap) {
        count += requests.size();
    }
    return count;
}

// ---- sort lists and option chains ---------------------------------------------------------------

void CProxyQuoteClient::sendStoredQuery(int type, const google::protobuf::Message& request,
                                        void (CProxyQuoteClient::*handler)(MessagePtr))
{
    auto cli = quoteCli();
    // Without a connection the query is dropped; unlike the trade-status requests it leaves no
    // entry in m_reqMap.
    if (!cli) {
        return;
    }
    // The reply may come after the proxy is gone, so the callback holds it weakly. Capturing a
    // shared_ptr instead would let a pending reply prolong the proxy's life.
    std::weak_ptr<CProxyQuoteClient> weak = weak_from_this();
    cli->emitSubscribe("sub", carrierOf(type, request), [weak, handler](MessagePtr answer, MessagePtr error, bool) {
        if (error) {
            NLOG_DEBUG << " " << utils::messageToSingleLine(error);
            return;
        }
        // Holding self until the lambda ends keeps the proxy, and with it the mutex locked below,
        // alive while the handler runs.
        auto self = weak.lock();
        if (!self) {
            return;
        }
        // The handlers lock m_mutex again themselves, which works because it is recursive. With a
        // plain mutex this second lock would be undefined behaviour, typically a deadlock.
        std::lock_guard<std::recursive_mutex> lock(self->m_mutex);
        ((*self).*handler)(std::move(answer));
    });
}

// Returns nothing and takes no callback: the result shows up in the user data once getPlateSort
// has stored the reply. The two sort queries below work the same way with their own request and
// handler.
void CProxyQuoteClient::QueryPlateSort(norva::common::ZoneType zone, norva::common::PlateType plateType,
                                       pbq::QueryInstrSortType direction, uint64_t count,
                                       pbq::SubQuoteMsgType quoteType)
{
    pbq::QueryPlateSortMsgReq request;
    request.set_zone(zone);
    request.set_plate_type(plateType);
    request.set_sort_direct(direction);
    request.set_count(count);
    request.set_sub_quote_type(quoteType);
    sendStoredQuery(pbq::QUERY_PALTE_SORT_REQ, request, &CProxyQuoteClient::getPlateSort);
}

void CProxyQuoteClient::QuerySharedWarrantSort(norva::common::ExchangeType exchange,
                                               norva::common::SnapshotSortField field,
                                               pbq::QueryInstrSortType direction, uint64_t count,
                                               pbq::SubQuoteMsgType quoteType)
{
    pbq::QueryShareWarrantSortMsgReq request;
    request.set_exchange(exchange);
    request.set_sortfiled(field);
    request.set_sort_direct(direction);
    request.set_count(count);
    request.set_sub_quote_type(quoteType);
    sendStoredQuery(pbq::QUERY_SHARE_WARRANT_SORT_REQ, request, &CProxyQuoteClient::getSharedWarrantSort);
}

void CProxyQuoteClient::QueryStockSort(norva::common::ZoneType zone, norva::common::SnapshotSortField field,
                                       pbq::QueryInstrSortType direction, uint64_t count,
                                       pbq::SubQuoteMsgType quoteType, pbq::SessionType session)
{
    pbq::QueryStockSortMsgReq request;
    request.set_zone(zone);
    request.set_sortfiled(field);
    request.set_sort_direct(direction);
    request.set_count(count);
    request.set_sub_quote_type(quoteType);
    // The stock sort carries a session as well, which the plate and warrant sorts do not have.
    request.set_session_type(session);
    sendStoredQuery(pbq::QUERY_STOCK_SORT_REQ, request, &CProxyQuoteClient::getStockSort);
}

namespace {

// Parses a stored-list reply of its carrier type and files it in the user data under its key;
// an option chain without entries is not filed.
template <class T>
void storeReply(const std::shared_ptr<datacenter::CUserData>& user, const CProxyQuoteClient::MessagePtr& reply,
                int type, std::string (*keyOf)(const std::shared_ptr<google::protobuf::Message>&))
{
    // A reply of another type or with unreadable data changes nothing, so the list stored earlier
    // under that key stays in place.
    auto parsed = replyAs<T>(reply, type);
    if (!parsed) {
        return;
    }
    NLOG_DEBUG << " " << utils::messageToSingleLine(*parsed);
    // Has to be if constexpr: options_chain_size() belongs to the option-chain reply, and an
    // ordinary if would have to compile for the sort replies too.
    if constexpr (std::is_same_v<T, pbq::QueryOptionsChainRsp>) {
        if (parsed->options_chain_size() == 0) {
            return;
        }
    }
    if (user) {
        // The key is built from the reply, not from the request, so answers may arrive in any
        // order and still land under their own key.
        user->setData(datacenter::recordTypeId<T>(), keyOf(parsed), parsed);
    }
}

}  // namespace

void CProxyQuoteClient::getPlateSort(MessagePtr reply)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    storeReply<pbq::QueryPlateSortMsgRsp>(userData(), reply, pbq::QUERY_PALTE_SORT_RSP, &tradehelper::MakePlateSortKey);
}

void CProxyQuoteClient::getSharedWarrantSort(MessagePtr reply)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    storeReply<pbq::QueryShareWarrantSortMsgRsp>(userData(), reply, pbq::QUERY_SHARE_WARRANT_SORT_RSP,
                                                 &tradehelper::MakeSharedWarrantSortKey);
}

void CProxyQuoteClient::getStockSort(MessagePtr reply)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    storeReply<pbq::QueryStockSortMsgRsp>(userData(), reply, pbq::QUERY_STOCK_SORT_RSP, &tradehelper::MakeStockSortKey);
}

void CProxyQuoteClient::getOptionChain(MessagePtr reply)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    storeReply<pbq::QueryOptionsChainRsp>(userData(), reply, pbq::QUERY_OPTION_CHAIN_RSP,
                                          &tradehelper::MakeOptionChainKey);
}

// Works in two stages: it lists the HKFE futures, then asks for one chain per contract in each
// one's group. It needs the contract tables to be loaded; with no futures in them it sends
// nothing.
void CProxyQuoteClient::QueryOptionChain()
{
    auto cli = quoteCli();
    auto contracts = contractData();
    if (!cli || !contracts) {
        return;
    }
    std::vector<InstrumentPtr> futures;
    contracts->getInstrumentsByCategory(norva::common::HKFE, norva::common::FUTURE, futures);
    for (const auto& future : futures) {
        if (!future || future->base().instr_code() == "CUSmain") {
            continue;
        }
        std::vector<InstrumentPtr> related;
        // The group is looked up by exchange name and code joined with an underscore, so the code
        // has to be exactly the one in the contract tables.
        contracts->getMainContractGroup(utils::GetExchangeName(future->base()) + "_" + future->base().instr_code(),
                                        related, future->base().instr_code(), false);
        for (const auto& instrument : related) {
            // Master entries are passed over, so the requests are made from the remaining
            // contracts of the group, with their own expiry dates.
            if (!instrument || instrument->future().is_master_instr()) {
                continue;
            }
            pbq::QueryOptionsChainReq request;
            // The first three characters of the code are the series and the first six of the
            // expiry date are year and month: an expiry of "20240627" gives "202406". A shorter
            // text is taken whole, as substr from position 0 does not throw.
            request.set_series(instrument->base().instr_code().substr(0, 3));
            request.set_month(instrument->future().expire_date().substr(0, 6));
            sendStoredQuery(pbq::QUERY_OPTION_CHAIN_REQ, request, &CProxyQuoteClient::getOptionChain);
        }
    }
}

// ---- instrument and plate lists ----------------------------------------------------------------

std::shared_ptr<datacenter::CContractData> CProxyQuoteClient::contractData() const
{
    // Null without a data center, which is why the callers test the result before using it.
    return m_dataCenter ? m_dataCenter->getContractData() : nullptr;
}

const std::vector<std::pair<int, int>>& CProxyQuoteClient::plateListPairs()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. ETF appears under both HK and US, so a plate type alone does not identify a
    // list.
    static const std::vector<std::pair<int, int>> s_pairs = {
        {norva::common::HK, norva::common::RED_SHIPS},
        {norva::common::HK, norva::common::MAIN},
        {norva::common::HK, norva::common::GME},
        {norva::common::HK, norva::common::LISTED_NEW_SHARES},
        {norva::common::HK, norva::common::ETF},
        {norva::common::US, norva::common::CHINA_CONCEPT_STOCK},
        {norva::common::US, norva::common::START_STOCK},
        {norva::common::US, norva::common::ETF},
    };
    return s_pairs;
}

std::string CProxyQuoteClient::plateTableName(int zone, int plateType)
{
    // The name comes from db::plateTableName, which takes a whole record, so a record with just
    // the two fields is made for it.
    norva::common::PlateSharedInfo plate;
    plate.set_zone(static_cast<norva::common::ZoneType>(zone));
    plate.set_plate_type(static_cast<norva::common::PlateType>(plateType));
    return db::plateTableName(plate);
}

CProxyQuoteClient::MessagePtr CProxyQuoteClient::requestInstruments(const std::shared_ptr<quote::CQuoteClient>& cli)
{
    pbq::SyncInstrReq request;
    request.set_type(pbq::ALL_INSTR);
    auto answer = cli->syncRequest("/instrument", carrierOf(pbq::SYNC_INSTR_REQ, request));
    std::lock_guard<std::recursive_mutex> lock(m_syncMutex);
    // Set once the call has returned, even with a null answer; if syncRequest throws, the flag
    // stays as it was and a later attempt is still possible. Both SyncAllInstrInfo and
    // refreshInstruments read it before asking the server.
    m_bInstrRequested = true;
    return answer;
}

CProxyQuoteClient::MessagePtr CProxyQuoteClient::requestPlateList(const std::shared_ptr<quote::CQuoteClient>& cli,
                                                                  int zone, int plateType)
{
    pbq::QueryPlateSharedListMsgReq request;
    request.set_zone(static_cast<norva::common::ZoneType>(zone));
    request.set_plate_type(static_cast<norva::common::PlateType>(plateType));
    return cli->syncRequest("/instrument", carrierOf(pbq::QUERY_PLATE_SHARED_LIST_REQ, request));
}

std::shared_ptr<norva::base::ErrorMsg> CProxyQuoteClient::SyncAllInstrInfo()
{
    const double start = utils::GetTickCountMs();
    auto result = std::make_shared<norva::base::ErrorMsg>();
    auto cached = m_sqliteCli ? m_sqliteCli->ReqInstruments() : nullptr;
    auto contracts = contractData();
    // An empty cached list counts as no cache, so a first start goes on to the server.
    if (cached && cached->instruments_size() > 0) {
        if (contracts) {
            CInstrumentList::hand(*contracts, *cached, true);
        }
        NLOG_DEBUG << " sync instr from db finish";
        NLOG_DEBUG << " all time:" << since(start);
        return nullptr;
    }
    // Tested before the loop, not inside it: the retry below calls requestInstruments directly and
    // is not stopped by the flag its first round has set.
    if (m_bInstrRequested) {
        NLOG_DEBUG << " all time:" << since(start);
        return failure(result, "重复获取合约列表");
    }
    NLOG_DEBUG << " sync instr from svr......";
    auto cli = quoteCli();
    if (!cli) {
        return failure(result, "行情订阅服务器获取失败");
    }
    try {
        for (;;) {
            if (auto answer = requestInstruments(cli)) {
                // An answer that is no readable list would leave the login without instruments.
                if (!getAllInstrInfo(answer)) {
                    NLOG_ERR << " the instrument answer is not a readable list";
                    return failure(result, "合约列表获取失败");
                }
                NLOG_DEBUG << " all time:" << since(start);
                return nullptr;
            }
            // exchange returns the previous value. The first empty answer finds false, sets true
            // and goes round again; the second finds true and gives up. As the flag stays set, a
            // later call would get no further retry.
            if (m_bSyncRetryUsed.exchange(true)) {
                return failure(result, "合约列表获取为空");
            }
        }
    } catch (const std::shared_ptr<norva::base::ErrorMsg>& error) {
        // The server's own error goes to the log; the user gets the general text returned after
        // the block.
        NLOG_DEBUG << " " << errorText(error);
    }
    return failure(result, "合约列表获取失败");
}

bool CProxyQuoteClient::getAllInstrInfo(MessagePtr reply)
{
    // Keeps two instrument lists from being written to the cache and the contract tables at the
    // same time. It is a separate mutex from m_mutex, so filing a long list does not hold up the
    // sort replies.
    std::lock_guard<std::recursive_mutex> lock(m_instrMutex);
    return fileAnswer<CInstrumentList>(reply, m_sqliteCli, contractData());
}

void CProxyQuoteClient::QueryPlateSharedList(int zone, int plateType)
{
    const double start = utils::GetTickCountMs();
    const std::string table = plateTableName(zone, plateType);
    NLOG_DEBUG << " zone:" << zone << " platetype:" << plateType << " tabel:" << table;
    auto cached = m_sqliteCli ? m_sqliteCli->ReqPlateSharedList(table) : nullptr;
    if (cached && cached->infos_size() > 0) {
        for (const auto& info : cached->infos()) {
            NLOG_DEBUG << " zone:" << static_cast<int>(info.zone()) << " type:" << static_cast<int>(info.plate_type());
        }
        if (auto contracts = contractData()) {
            CPlateList::hand(*contracts, *cached, true);
        }
        NLOG_DEBUG << " init data from db finish";
        NLOG_DEBUG << " all time:" << since(start);
        return;
    }
    NLOG_DEBUG << " init data from svr......";
    auto cli = quoteCli();
    if (!cli) {
        return;
    }
    try {
        // The blocking request runs before m_mutex is taken. Locking first would stall the sort
        // and option-chain handlers, which need the same mutex, until the server answers.
        auto answer = requestPlateList(cli, zone, plateType);
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        getPlateSharedList(answer);
        NLOG_DEBUG << " all time:" << since(start);
    } catch (const std::shared_ptr<norva::base::ErrorMsg>& error) {
        NLOG_DEBUG << " " << errorText(error);
    }
}

bool CProxyQuoteClient::getPlateSharedList(MessagePtr reply)
{
    // Recursive again: the two callers in this file already hold m_mutex. A null reply is no
    // readable list and gives false.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return fileAnswer<CPlateList>(reply, m_sqliteCli, contractData());
}

void CProxyQuoteClient::SyncListsFromServer()
{
    // The destructor waits for running tasks before the proxy goes.
    m_asyTask->post([this] { refreshInstruments(); });
    // Done on the calling thread before the plate refreshes are posted, so the delete cannot wipe
    // a list that one of them has just saved.
    if (m_sqliteCli) {
        auto cached = m_sqliteCli->ReqPlateSharedList(std::string());
        if (cached && cached->infos_size() > 0) {
            m_sqliteCli->DeletePlateSharedList();
        }
    }
    for (const auto& [zone, plateType] : plateListPairs()) {
        // The init-captures copy both values into the task. It runs after the loop has moved on,
        // when references to the pair's names would no longer be valid.
        m_asyTask->post([this, zone = zone, plateType = plateType] { refreshPlateList(zone, plateType); });
    }
}

void CProxyQuoteClient::refreshInstruments()
{
    // When the login had to take the list from the server, the flag is set and a second fetch is
    // spared. After a login from the cache it is still false, so the refresh goes ahead.
    if (m_bInstrRequested) {
        return;
    }
    NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "operator ()") << " sync instr from svr......";
    auto cli = quoteCli();
    if (!cli) {
        return;
    }
    try {
        auto answer = requestInstruments(cli);
        // One more attempt after an empty answer, with a flag separate from the one in
        // SyncAllInstrInfo, so neither uses up the other's retry.
        if (!answer && !m_bRefreshRetryUsed.exchange(true)) {
            answer = requestInstruments(cli);
        }
        if (!answer) {
            NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "operator ()") << " 合约列表获取为空";
        }
        auto cached = m_sqliteCli ? m_sqliteCli->ReqInstruments() : nullptr;
        if (!cached || cached->instruments_size() == 0) {
            return;
        }
        // The cached list goes only for one that can replace it.
        if (!replyAs<pbq::SyncInstrRsp>(answer, pbq::SYNC_INSTR_RSP)) {
            NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "operator ()") << " no readable list: the cache is kept";
            return;
        }
        // Must precede getAllInstrInfo, which writes the new list to the cache; deleting
        // afterwards would remove the fresh one. The parse above serves as a check and its result
        // is thrown away, so the answer still holds its data here.
        m_sqliteCli->DeleteInstruments();
        getAllInstrInfo(answer);
    } catch (const std::shared_ptr<norva::base::ErrorMsg>& error) {
        NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "operator ()") << " " << errorText(error);
    }
}

// Goes straight to the server without looking at the cache, unlike QueryPlateSharedList. The
// answer is filed with merge false.
void CProxyQuoteClient::refreshPlateList(int zone, int plateType)
{
    NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "operator ()") << " zone:" << zone << " platetype:" << plateType;
    auto cli = quoteCli();
    if (!cli) {
        return;
    }
    try {
        auto answer = requestPlateList(cli, zone, plateType);
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        getPlateSharedList(answer);
    } catch (const std::shared_ptr<norva::base::ErrorMsg>& error) {
        NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "operator ()") << " " << errorText(error);
    }
}

}  // namespace norva::pylon::proxy
