/*
 * Holds the session and user data of a trade client under one mutex, books sent requests under
 * their series ids and translates instrument codes of gateway records. A request passes through
 * emitBooked to the host's hostEmit; if seriesAssigned is called on the same thread meanwhile, the
 * booking runs there, otherwise emitBooked runs it afterwards with the returned id. The mutex is
 * not held during hostEmit, so the host can call back into this object. Code translation goes from
 * the record's exchange enum to the contract data and leaves the code unchanged when no contract
 * matches.
 */
#include "bussiness/zhongtai/trade_client_core.h"

#include <google/protobuf/generated_enum_reflection.h>

#include <QDateTime>

#include <type_traits>
#include <unordered_map>
#include <utility>

#include "bussiness/zhongtai/series_id_clock.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "datacenter/account_data.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::zhongtai {

// Tests for equality, not for a set flag: a variation with servesConnectGts false takes the
// unflagged accounts, and one with true takes the flagged ones.
bool CTradeVariation::servesFutures(const datacenter::CAccountInfo& info) const
{
    // An absent futures part reads as unflagged.
    return info.future().is_connect_gts() == servesConnectGts;
}

// The host is not owned and is called by each emitBooked, so it must outlive this object. The data
// center may be null; code translation then returns its input.
CTradeClientCore::CTradeClientCore(ITradeClientHost& host, std::shared_ptr<datacenter::IDataCenter> dataCenter)
    : m_host(host), m_dataCenter(std::move(dataCenter))
{
}

// Returns a copy taken under the lock: a consistent snapshot that does not follow later bookings.
CTradeSession CTradeClientCore::session() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_session;
}

void CTradeClientCore::setUserData(std::shared_ptr<datacenter::CUserData> userData)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_userData = std::move(userData);
}

// The returned pointer keeps the user data alive even if setUserData replaces it right after the
// lock is released.
std::shared_ptr<datacenter::CUserData> CTradeClientCore::userData() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_userData;
}

// Empty without user data or a login token. userData() has released the mutex before getLoginToken
// is called, so no foreign code runs under it.
std::string CTradeClientCore::accessToken() const
{
    const auto user = userData();
    const auto login = user ? user->getLoginToken() : nullptr;
    return login ? login->access_token() : std::string();
}

std::string CTradeClientCore::deviceId() const
{
    const auto user = userData();
    const auto login = user ? user->getLoginToken() : nullptr;
    return login ? login->deviceid() : std::string();
}

namespace {

// The booking of the emitBooked call running on this thread; a nested call (an answer that
// sends again) stacks its own.
struct CPendingBooking
{
    // Raw pointers suffice because the struct lives on emitBooked's stack, and both the core and
    // the booking outlast that call.
    const CTradeClientCore* core;
    const CTradeClientCore::Booking* book;
    bool done;
};
// One slot per thread, so simultaneous sends do not see each other's bookings. Null when no
// emitBooked is running on the thread.
thread_local CPendingBooking* t_pendingBooking = nullptr;

// Puts the outer booking back in its destructor, also when hostEmit throws. If send A triggers
// send B, the slot holds B during the inner call and A again after it.
class CBookingScope
{
public:
    explicit CBookingScope(CPendingBooking* pending) : m_outer(std::exchange(t_pendingBooking, pending)) {}
    ~CBookingScope() { t_pendingBooking = m_outer; }
    CBookingScope(const CBookingScope&) = delete;
    CBookingScope& operator=(const CBookingScope&) = delete;

private:
    CPendingBooking* m_outer;
};

}  // namespace

// Runs the booking at most once, preferably from seriesAssigned while hostEmit is still running,
// so that an answer arriving early already finds its request booked.
int64_t CTradeClientCore::emitBooked(const std::string& channel, data::IMessagePtr carrier, ResponseCallback callback,
                                     const Booking& book)
{
    CPendingBooking pending{this, &book, false};
    int64_t id = 0;
    {
        CBookingScope scope(&pending);
        id = m_host.hostEmit(channel, std::move(carrier), std::move(callback));
    }
    // Reached with done false when the host did not call seriesAssigned on this thread. An empty
    // booking is skipped.
    if (!pending.done && book) {
        // The booking runs with the mutex held, so it must work on the session passed to it;
        // calling session() or userData() from it would lock the same mutex again.
        std::lock_guard<std::mutex> lock(m_mutex);
        book(m_session, static_cast<uint64_t>(id));
    }
    return id;
}

void CTradeClientCore::seriesAssigned(uint64_t seriesId)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Remembers which session numbers were current when the id was assigned, since they may
        // have changed by the time an answer comes. This is done for each id, with or without a
        // booking.
        auto& sent = m_session.m_mapSentSessions;
        sent[seriesId] = CSentSessions{m_session.m_nSessionId, m_session.m_nStockSessionNo};
        // Keeps the table at no more than kMaxSentSessions entries by removing from its front.
        while (sent.size() > CTradeSession::kMaxSentSessions) {
            sent.erase(sent.begin());
        }
    }
    // Nothing to book when no emitBooked runs on this thread, when the innermost one belongs to
    // another core, or when its booking was already handled: the first id assigned wins.
    CPendingBooking* pending = t_pendingBooking;
    if (pending == nullptr || pending->core != this || pending->done) {
        return;
    }
    // Set even for an empty booking, which tells emitBooked that the id has been dealt with.
    pending->done = true;
    if (*pending->book) {
        std::lock_guard<std::mutex> lock(m_mutex);
        (*pending->book)(m_session, seriesId);
    }
}

uint64_t CTradeClientCore::MakeSeriesId(int64_t counter)
{
    return CSeriesIdClock::instance().make(QDateTime::currentMSecsSinceEpoch(), counter);
}

// Looks the gateway's code up as a counter code and returns the contract's own code. Without
// contract data, with a negative exchange, a "_" in the code or no match, the input comes back
// unchanged.
std::string CTradeClientCore::tradeCode(int contractExchange, const std::string& code) const
{
    const auto contracts = m_dataCenter ? m_dataCenter->getContractData() : nullptr;
    // The counter key "EXCHANGE_CODE" names nothing when either half holds its separator.
    if (!contracts || contractExchange < 0 || code.find('_') != std::string::npos) {
        return code;
    }
    const auto instrument = contracts->findInstrumentByCounterCode(contractExchange, code);
    return instrument ? instrument->base().instr_code() : code;
}

namespace {

// The contracts' exchange number for each number of a record's exchange enum, matched by value
// name once instead of on every record: -1 where the name holds the key separator; an unknown
// number is 0, as an empty name is.
template <typename Exchange>
int contractExchange(int number)
{
    // Built once for each enum type on first use; C++ makes that initialisation thread-safe, and
    // the map is only read afterwards.
    static const std::unordered_map<int, int> s_numbers = [] {
        std::unordered_map<int, int> numbers;
        const google::protobuf::EnumDescriptor* type = google::protobuf::GetEnumDescriptor<Exchange>();
        for (int i = 0; i < type->value_count(); ++i) {
            const std::string& name = type->value(i)->name();
            // A value named "A_B" is stored as -1, which makes tradeCode return the code
            // untouched. For enum aliases sharing a number, emplace keeps the first name.
            numbers.emplace(type->value(i)->number(),
                            name.find('_') == std::string::npos ? utils::GetExchangeByName(name) : -1);
        }
        return numbers;
    }();
    const auto it = s_numbers.find(number);
    return it == s_numbers.end() ? utils::GetExchangeByName(std::string()) : it->second;
}

template <typename Record>
void convert(const CTradeClientCore& core, const std::shared_ptr<Record>& record)
{
    // A null record is ignored, so callers need not check.
    if (!record) {
        return;
    }
    using Exchange = std::decay_t<decltype(record->exchange())>;
    // Overwrites the code in place, so convert a record only once: a second pass would look up the
    // translated code as if it were a counter code.
    record->set_instr_code(core.tradeCode(contractExchange<Exchange>(record->exchange()), record->instr_code()));
}

}  // namespace

// Works in the opposite direction from tradeCode: finds the contract by the order's trade code and
// returns its internal_code. An unknown contract or an empty internal_code gives the order's own
// code.
std::string CTradeClientCore::gatewayCodeOf(const norva::trade_gateway::FutureOrderInfo& order) const
{
    const auto contracts = m_dataCenter ? m_dataCenter->getContractData() : nullptr;
    const int exchange = contractExchange<norva::trade::common::ExchangeType>(order.exchange());
    // A negative exchange marks a name unfit for a lookup key, so the search is skipped.
    const auto instrument = contracts && exchange >= 0 ? contracts->findInstrument(exchange, order.instr_code()) : nullptr;
    return instrument && !instrument->base().internal_code().empty() ? instrument->base().internal_code()
                                                                     : order.instr_code();
}

// The overloads expose the file-local template for fixed record types. The const applies to the
// core and the pointer; the record itself is modified.
void CTradeClientCore::convertInstrCode(const std::shared_ptr<norva::trade_gateway::FutureOrderInfo>& record) const
{
    convert(*this, record);
}

void CTradeClientCore::convertInstrCode(const std::shared_ptr<norva::trade_gateway::MatchInfo>& record) const
{
    convert(*this, record);
}

void CTradeClientCore::convertInstrCode(const std::shared_ptr<norva::trade_gateway::HisOrderInfo>& record) const
{
    convert(*this, record);
}

void CTradeClientCore::convertInstrCode(const std::shared_ptr<norva::trade_gateway::HisMatchInfo>& record) const
{
    convert(*this, record);
}

void CTradeClientCore::convertInstrCode(const std::shared_ptr<norva::trade_gateway::PositionInfo>& record) const
{
    convert(*this, record);
}

// Translates the answer to an order insert by the same rules, so its code matches those of
// converted orders and positions.
void CTradeClientCore::convertInstrCode(const std::shared_ptr<norva::trade_gateway::InsertOrderRsp>& record) const
{
    convert(*this, record);
}

}  // namespace norva::pylon::zhongtai
