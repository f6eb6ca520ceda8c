#pragma once

#include <functional>

#include "bussiness/services/logged_services.h"

namespace norva::pylon::bussiness {

// The application's factory: each service that exists is made for real, the others are the
// stand-ins that log their calls.
class CServiceFactory : public CLoggedServiceFactory
{
public:
    using H5HelperMaker = std::function<std::shared_ptr<h5::IH5Helper>()>;
    // The web-page bridge the UI builds; registered at start-up before the center's Init. GUI
    // thread.
    static void setH5HelperMaker(H5HelperMaker maker);

    std::shared_ptr<db::ISqliteCli> createSqliteCli() override;
    std::shared_ptr<h5::IH5Helper> createH5Helper() override;
    std::shared_ptr<local::ILocalStorageCenter> createLocalStorageCenter() override;
    std::shared_ptr<zhongtai::IZhongTaiHttpClient> createZhongTaiHttpClient() override;
    std::shared_ptr<zhongtai::IZhongTaiClient> createZhongTaiClient(norva::event_wrap::CEvLoop* loop) override;
    std::shared_ptr<oms::IOmsTrdClient> createOmsTrdClient(norva::event_wrap::CEvLoop* loop,
                                                           const std::string& address) override;
    std::shared_ptr<oms::ITradeStatusClient> createTradeStatusClient() override;
};

}  // namespace norva::pylon::bussiness
