#pragma once

// The business center's side of the local cache's services: its cache client, data center and
// middle-office client, the query quote connection, the chart's current K-line period and the
// system clock.

#include "bussiness/localData/cache_services.h"

namespace norva::pylon::bussiness {

class CBussinessCenter;

// The period the chart asked for last (a KLinePeriodType value, FIFTEEN_MIN until then). Any
// thread.
void setChartKlinePeriod(int period);
int chartKlinePeriod();

class CCenterCacheServices : public local::ICacheServices
{
public:
    // The center outlives the services: it unregisters them before it goes.
    explicit CCenterCacheServices(CBussinessCenter* center) : m_center(center) {}

    std::shared_ptr<db::ISqliteCli> sqliteCli() override;
    std::shared_ptr<datacenter::IDataCenter> dataCenter() override;
    std::shared_ptr<zhongtai::IZhongTaiHttpClient> middleOffice() override;
    std::int64_t emitQuoteRequest(const std::string& name, std::shared_ptr<norva::quote::QuoteMsgCarrier> carrier,
                                  local::QuoteReply reply) override;
    int chartKlinePeriod() override;
    QDateTime localNow() override;
    double tickMs() override;

    CBussinessCenter* center() const { return m_center; }

private:
    CBussinessCenter* m_center;
};

}  // namespace norva::pylon::bussiness
