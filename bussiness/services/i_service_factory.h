#pragma once

#include <memory>
#include <string>

namespace norva::event_wrap {
class CEvLoop;
}
namespace norva::pylon::db {
class ISqliteCli;
}
namespace norva::pylon::local {
class ILocalStorageCenter;
}
namespace norva::pylon::h5 {
class IH5Helper;
}
namespace norva::pylon::oms {
class IOmsTrdClient;
class ITradeStatusClient;
}
namespace norva::pylon::zhongtai {
class IZhongTaiClient;
class IZhongTaiHttpClient;
}  // namespace norva::pylon::zhongtai

namespace norva::pylon::bussiness {

// Makes the services the business center and the login facade own. The application uses the
// business center's own factory; tests hand in theirs. GUI thread.
class IServiceFactory
{
public:
    virtual ~IServiceFactory();

    virtual std::shared_ptr<zhongtai::IZhongTaiHttpClient> createZhongTaiHttpClient() = 0;
    virtual std::shared_ptr<db::ISqliteCli> createSqliteCli() = 0;
    virtual std::shared_ptr<local::ILocalStorageCenter> createLocalStorageCenter() = 0;
    virtual std::shared_ptr<h5::IH5Helper> createH5Helper() = 0;
    // On the network engine's loop.
    virtual std::shared_ptr<zhongtai::IZhongTaiClient> createZhongTaiClient(
        norva::event_wrap::CEvLoop* loop) = 0;
    // address: the system configuration's "future_oms_trade".
    virtual std::shared_ptr<oms::IOmsTrdClient> createOmsTrdClient(norva::event_wrap::CEvLoop* loop,
                                                                   const std::string& address) = 0;
    // The account calculator's trade-status client.
    virtual std::shared_ptr<oms::ITradeStatusClient> createTradeStatusClient() = 0;
};

}  // namespace norva::pylon::bussiness
