/*
 * Answers the local cache's requests with the services the business center holds at the moment of
 * each call, so a quote client replaced between two logins is picked up without registering again.
 * The chart's K-line period is kept beside it in one process-wide atomic, which the chart side
 * sets and the cache reads.
 */
#include "bussiness/cache_services_provider.h"

#include <atomic>

#include "bussiness/bussiness_center.h"
#include "bussiness/quoteClient/quote_client.h"
#include "common/utils/time_utils.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::bussiness {

namespace {
std::atomic<int> g_chartKlinePeriod{norva::quote::FIFTEEN_MIN};
}

void setChartKlinePeriod(int period)
{
    g_chartKlinePeriod = period;
}

int chartKlinePeriod()
{
    return g_chartKlinePeriod;
}

std::shared_ptr<db::ISqliteCli> CCenterCacheServices::sqliteCli()
{
    return m_center->getSqliteCli();
}

std::shared_ptr<datacenter::IDataCenter> CCenterCacheServices::dataCenter()
{
    return m_center->getDataCenter();
}

std::shared_ptr<zhongtai::IZhongTaiHttpClient> CCenterCacheServices::middleOffice()
{
    // The client the center hands the login facade.
    return m_center->getZhongTaiHttpClient();
}

std::int64_t CCenterCacheServices::emitQuoteRequest(const std::string& name,
                                                    std::shared_ptr<norva::quote::QuoteMsgCarrier> carrier,
                                                    local::QuoteReply reply)
{
    // Without a query connection the result is -1 and the reply is not called, so the caller has
    // to handle that case itself.
    const auto client = m_center->getQryQuoteClient();
    if (!client) {
        return -1;
    }
    return client->emitRequest(name, std::move(carrier),
                               [reply = std::move(reply)](net::MessagePtr answer, net::MessagePtr error, bool) {
                                   reply(answer, error);
                               });
}

int CCenterCacheServices::chartKlinePeriod()
{
    // The namespace is needed: the bare name would find this method and call it without end.
    return bussiness::chartKlinePeriod();
}

QDateTime CCenterCacheServices::localNow()
{
    return QDateTime::currentDateTime();
}

double CCenterCacheServices::tickMs()
{
    return utils::GetTickCountMs();
}

}  // namespace norva::pylon::bussiness
