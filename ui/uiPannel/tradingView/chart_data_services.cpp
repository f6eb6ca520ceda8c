// The chart helper's services from the process-wide business center.

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/services/i_local_storage_center.h"
#include "base_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "datacenter/i_data_center.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/tradingView/chart_data_helper.h"

namespace norva::pylon::ui {

namespace {

// Holds no state: each call asks the business center again for the service it needs. A helper made
// before the quote proxy or the local storage exists therefore finds it on a later call.
class CCenterChartDataServices : public IChartDataServices
{
public:
    std::shared_ptr<datacenter::IDataCenter> dataCenter() override
    {
        return bussiness::CBussinessCenter::getInstance()->getDataCenter();
    }

    std::shared_ptr<local::CTaskQueueCore> taskQueue() override
    {
        const auto storage = bussiness::CBussinessCenter::getInstance()->getLocalStorageCenter();
        // An empty queue is a normal answer here, given while there is no local storage center.
        // Callers must test it before they queue a read.
        return storage ? storage->getTaskQueue() : nullptr;
    }

    void queryQuote(MessagePtr request, int type, QuoteReply reply) override
    {
        const auto proxy = bussiness::CBussinessCenter::getInstance()->getProxyQuoteClient();
        if (!proxy) {
            // Without a proxy the reply runs on the caller's own thread, before queryQuote
            // returns, and carries an empty error record. A caller must not hold a lock that its
            // reply also takes.
            reply(nullptr, std::make_shared<norva::base::ErrorMsg>());
            return;
        }
        // The lambda keeps its own copy of the reply, so the caller's function object may go
        // before the answer comes. The proxy's third argument is dropped.
        proxy->QueryQuoteData(std::move(request), type,
                              [reply](MessagePtr answer, MessagePtr error, const bool&) { reply(answer, error); });
    }

    void subscribeKline(std::shared_ptr<norva::common::InstrumentInfo> instrument, int period, bool subscribe) override
    {
        // With no proxy the call does nothing, and the request is not kept for later.
        if (const auto proxy = bussiness::CBussinessCenter::getInstance()->getProxyQuoteClient()) {
            proxy->SubscribeKlineData(std::move(instrument), static_cast<norva::quote::KLinePeriodType>(period),
                                      subscribe);
        }
    }

    void subscribeKlineMin(std::shared_ptr<norva::common::InstrumentInfo> instrument, bool subscribe,
                           int sessionType) override
    {
        if (const auto proxy = bussiness::CBussinessCenter::getInstance()->getProxyQuoteClient()) {
            proxy->SubscribeKlineMinData(std::move(instrument), subscribe,
                                         static_cast<norva::quote::SessionType>(sessionType));
        }
    }
};

}  // namespace

std::shared_ptr<IChartDataServices> centerChartDataServices()
{
    return std::make_shared<CCenterChartDataServices>();
}

}  // namespace norva::pylon::ui
