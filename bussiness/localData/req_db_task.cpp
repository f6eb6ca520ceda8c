/*
 * Turns the task's instrument, period and time window into a query message, runs it against the
 * cache client and passes copies of the K-lines to the callback. A database exception only ends
 * the read early, and finish is still called, so a waiter is released in either case.
 */
#include "bussiness/localData/req_db_task.h"

#include "bussiness/localData/cache_services.h"
#include "bussiness/services/i_sqlite_cli.h"
#include "common/db/sqlite_db.h"
#include "common/log/norva_log.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::local {

namespace {

// The user's right for the instrument: REAL_QUOTE_MSG (1), else DELAY_QUOTE_MSG (0).
int subQuoteTypeOf(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    // Any missing link, from the services to the user, leads to the delayed type.
    const auto services = cacheServices();
    const auto center = services ? services->dataCenter() : nullptr;
    const auto user = center ? center->getUserData("") : nullptr;
    return user && user->hasMarketRight(instrument, false) ? norva::quote::REAL_QUOTE_MSG
                                                           : norva::quote::DELAY_QUOTE_MSG;
}

}  // namespace

CReqDbTask::CReqDbTask() = default;

CReqDbTask::~CReqDbTask() = default;

void CReqDbTask::doTask(DbCallback& callback)
{
    if (!m_instrument || !m_sqliteCli) {
        finish();
        return;
    }
    try {
        auto request = std::make_shared<norva::quote::QueryKLineMsgReq>();
        request->set_exchange(m_instrument->base().exchange());
        request->set_code(m_instrument->base().instr_code());
        request->set_peroid_type(static_cast<norva::quote::KLinePeriodType>(m_period));
        request->set_start(m_startTime);
        request->set_sub_quote_type(static_cast<norva::quote::SubQuoteMsgType>(subQuoteTypeOf(m_instrument)));
        request->set_type(static_cast<norva::quote::QueryKLineMsgType>(m_queryType));
        // A count query reaches back from the start time and needs no end. The other types are
        // bounded by the end time instead.
        if (m_queryType == norva::quote::BY_VOL) {
            request->set_direct(norva::quote::WITH_FRONT);
            // A negative count becomes 0, since cast to unsigned, -1 would turn into
            // 18446744073709551615.
            request->set_vol(m_count > 0 ? static_cast<std::uint64_t>(m_count) : 0);
        } else {
            request->set_end(m_endTime);
        }
        const auto response = m_sqliteCli->ReqKline(request);
        m_klines.clear();
        if (response) {
            m_klines.reserve(static_cast<size_t>(response->kdata_size()));
            for (const auto& kline : response->kdata()) {
                // Each K-line is copied into its own object, so receivers may keep single ones
                // after the response is gone.
                m_klines.push_back(std::make_shared<norva::quote::KlineData>(kline));
            }
        }
        if (callback) {
            callback(m_klines);
        } else {
            NLOG_ERR << " no database result callback; " << m_klines.size() << " K-lines not delivered";
        }
    } catch (const db::CSqliteException& e) {
        NLOG_DEBUG << " " << e.message();
    }
    finish();
}

}  // namespace norva::pylon::local
