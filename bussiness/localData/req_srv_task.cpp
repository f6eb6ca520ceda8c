/*
 * Sends a K-line query to the quote service and handles its reply in a later callback.
 * runWithServer picks the quote type and requestKline builds and sends the message. onReply then
 * checks the carrier, parses it, publishes the K-lines, writes them to the cache and records the
 * covered range. Every path through these steps ends in finish, directly or through fail, which
 * first marks the task as failed. The request time and the Pending copy carry what the reply needs
 * from the sending side.
 */
#include "bussiness/localData/req_srv_task.h"

#include <algorithm>

#include "bussiness/services/i_sqlite_cli.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::local {

namespace {

std::shared_ptr<datacenter::CUserData> currentUser()
{
    const auto services = cacheServices();
    const auto center = services ? services->dataCenter() : nullptr;
    return center ? center->getUserData("") : nullptr;
}

// Without services this gives 0, so the elapsed time comes out at or below zero and no reply is
// logged as slow.
double nowMs()
{
    const auto services = cacheServices();
    return services ? services->tickMs() : 0.0;
}

}  // namespace

CReqSrvTask::CReqSrvTask() = default;

CReqSrvTask::~CReqSrvTask() = default;

void CReqSrvTask::fail()
{
    // Set before finish, so that a waiter woken by it already sees failed() as true.
    m_failed = true;
    finish();
}

void CReqSrvTask::runWithServer()
{
    if (!m_instrument) {
        finish();
        return;
    }
    const auto user = currentUser();
    const int subQuoteType = user && user->hasMarketRight(m_instrument, false) ? norva::quote::REAL_QUOTE_MSG
                                                                               : norva::quote::DELAY_QUOTE_MSG;
    requestKline(m_startTime, m_count, subQuoteType);
}

// The task must be owned by a shared_ptr: weak_from_this yields nothing otherwise, and the request
// is then not sent.
void CReqSrvTask::requestKline(std::uint64_t start, int count, int subQuoteType)
{
    const auto services = cacheServices();
    // The reply handler keeps the task alive: the queue may release it before the reply comes.
    const auto self = std::static_pointer_cast<CReqSrvTask>(weak_from_this().lock());
    std::int64_t startMs = 0;
    if (!services || !m_instrument || !self) {
        NLOG_ERR << " K-line request not sent: no quote service, instrument or owner";
        finish();
        return;
    }
    // The task holds the start as local time digits, for example 20240102093000 for 09:30:00 on 2
    // January 2024, while the request carries epoch milliseconds. Only the request gets the
    // converted value. Pending keeps the digits, because the K-line keys are compared with them
    // later.
    if (!localDigitsToEpochMs(start, startMs)) {
        NLOG_ERR << " K-line request not sent: start " << start << " is no yyyyMMddhhmmss time, code "
                 << m_instrument->base().instr_code();
        finish();
        return;
    }
    auto request = std::make_shared<norva::quote::QueryKLineMsgReq>();
    request->set_exchange(m_instrument->base().exchange());
    request->set_code(m_instrument->base().instr_code());
    request->set_peroid_type(static_cast<norva::quote::KLinePeriodType>(m_period));
    request->set_sub_quote_type(static_cast<norva::quote::SubQuoteMsgType>(subQuoteType));
    request->set_type(norva::quote::BY_VOL);
    request->set_direct(norva::quote::WITH_FRONT);
    // A zero or negative count is sent as 0 and does not wrap to a huge unsigned number.
    request->set_vol(count > 0 ? static_cast<std::uint64_t>(count) : 0);
    request->set_start(static_cast<std::uint64_t>(startMs));

    Pending pending;
    pending.period = utils::GetEnumValueName(*request, "peroid_type", m_period);
    pending.code = m_instrument->base().instr_code();
    pending.start = start;
    pending.carrier = std::make_shared<norva::quote::QuoteMsgCarrier>();
    pending.carrier->set_type(norva::quote::QUERY_KLINE_REQ);
    pending.carrier->set_data(request->SerializeAsString());

    // Taken before sending, because the reply may arrive on another thread before emitQuoteRequest
    // returns.
    m_requestTimeMs = services->tickMs();
    const std::int64_t sent = services->emitQuoteRequest(
        "req", pending.carrier,
        [self, pending](MessagePtr reply, MessagePtr error) { self->onReply(pending, reply, error); });
    if (sent == -1) {
        fail();
    }
}

void CReqSrvTask::onReply(const Pending& pending, const MessagePtr& reply, const MessagePtr& error)
{
    const double elapsed = nowMs() - m_requestTimeMs;
    // Gives null both for an absent reply and for a message of another class, so one test covers
    // the two.
    const auto carrier = std::dynamic_pointer_cast<norva::quote::QuoteMsgCarrier>(reply);
    if (error || !carrier) {
        if (elapsed >= kSlowReplyMs) {
            NLOG_ERR << " ERR SLOW REQ ID:" << static_cast<std::uint64_t>(pending.carrier->id())
                     << " CODE:" << pending.code << " PEROID:" << pending.period << " space:" << elapsed;
        }
        fail();
        return;
    }
    if (carrier->type() != norva::quote::QUERY_KLINE_RSP) {
        NLOG_ERR << " K-line request " << static_cast<std::uint64_t>(pending.carrier->id()) << " for " << pending.code
                 << " answered with carrier type " << static_cast<std::int32_t>(carrier->type()) << "; nothing stored";
        fail();
        return;
    }
    auto klines = std::make_shared<norva::quote::QueryKLineMsgRsp>();
    // A damaged reply is dropped whole: a partly parsed one would record a range the store does
    // not hold, and the chart would never fetch that range again.
    if (!klines->ParseFromString(carrier->data())) {
        NLOG_ERR << " K-line reply of " << static_cast<std::uint64_t>(carrier->data().size()) << " bytes for "
                 << pending.code << " does not parse; nothing stored";
        fail();
        return;
    }
    if (elapsed >= kSlowReplyMs) {
        NLOG_WARN << " SLOW REQ ID:" << static_cast<std::uint64_t>(carrier->id())
                 << " TYPE:" << utils::GetEnumValueName(*carrier, "type", carrier->type())
                 << " CODE:" << klines->code() << " PEROID:" << pending.period << " space:" << elapsed;
    }
    // Comes before the cache write because it sets the reply's code to the instrument's, and both
    // PersistKline and the recorded range use that code.
    publishKlines(klines);
    if (m_sqliteCli && klines->kdata_size() > 0) {
        m_sqliteCli->PersistKline(klines);
    }
    // Starts from the first key, since starting from 0 would make the minimum always 0. With start
    // 20240105000000 and keys for 3, 2 and 4 January at midnight, low ends at 20240102000000 and
    // the recorded pair is 20240102000000 to 20240105000000. An empty reply leaves low at 0, so
    // everything up to the start is recorded.
    std::uint64_t low = klines->kdata_size() > 0 ? klines->kdata(0).klinekey() : 0;
    for (const auto& kline : klines->kdata()) {
        low = std::min<std::uint64_t>(low, kline.klinekey());
    }
    if (const auto user = currentUser()) {
        if (low <= pending.start) {
            user->updateKlineFinishTimePair(klines->code(), klines->peroid_type(),
                                            {static_cast<std::int64_t>(low), static_cast<std::int64_t>(pending.start)});
        } else {
            NLOG_ERR << " K-lines of " << klines->code() << " begin after the asked start " << pending.start
                     << "; no range recorded";
        }
    }
    // Last: a waiting chart reads the store and the recorded range as soon as it wakes.
    finish();
}

void CReqSrvTask::publishKlines(const std::shared_ptr<norva::quote::QueryKLineMsgRsp>& reply)
{
    if (!reply || !m_instrument) {
        return;
    }
    // Set even when no user is logged in, so the cache write that follows still gets the
    // instrument's code.
    reply->set_code(m_instrument->base().instr_code());
    const auto user = currentUser();
    if (!user) {
        NLOG_ERR << " no logged-in user: " << reply->kdata_size() << " K-lines of " << reply->code()
                 << " not stored";
        return;
    }
    const int typeId = datacenter::recordTypeId<norva::quote::KlineData>();
    for (const auto& kline : reply->kdata()) {
        auto copy = std::make_shared<norva::quote::KlineData>(kline);
        // The period is taken from the reply as a whole, whatever the single K-line carries.
        copy->set_peroid_type(reply->peroid_type());
        user->setData(typeId, reply->code(), copy);
    }
}

}  // namespace norva::pylon::local
