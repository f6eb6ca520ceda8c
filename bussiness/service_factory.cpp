#include "bussiness/service_factory.h"

#include "bussiness/localData/local_storage_center.h"
#include "bussiness/localData/sqlite_client.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/quoteClient/tradestatusclient.h"
#include "bussiness/zhongtai/zhong_tai_http_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"

namespace norva::pylon::bussiness {

namespace {

// A function-local static is built on first use, so a registration made during static
// initialisation still finds it constructed.
CServiceFactory::H5HelperMaker& h5HelperMaker()
{
    static CServiceFactory::H5HelperMaker maker;
    return maker;
}

}  // namespace

void CServiceFactory::setH5HelperMaker(H5HelperMaker maker)
{
    h5HelperMaker() = std::move(maker);
}

std::shared_ptr<h5::IH5Helper> CServiceFactory::createH5Helper()
{
    // Calling an empty std::function throws, hence the test first. A maker registered later
    // affects only helpers created after it.
    return h5HelperMaker() ? h5HelperMaker()() : CLoggedServiceFactory::createH5Helper();
}

std::shared_ptr<db::ISqliteCli> CServiceFactory::createSqliteCli()
{
    return std::make_shared<db::CSqliteCli>();
}

std::shared_ptr<local::ILocalStorageCenter> CServiceFactory::createLocalStorageCenter()
{
    return std::make_shared<local::CLocalStorageCenter>();
}

std::shared_ptr<zhongtai::IZhongTaiHttpClient> CServiceFactory::createZhongTaiHttpClient()
{
    return std::make_shared<zhongtai::CZhongTaiHttpClient>();
}

std::shared_ptr<zhongtai::IZhongTaiClient> CServiceFactory::createZhongTaiClient(norva::event_wrap::CEvLoop* loop)
{
    return std::make_shared<zhongtai::CZhongTaiClient>(loop);
}

std::shared_ptr<oms::IOmsTrdClient> CServiceFactory::createOmsTrdClient(norva::event_wrap::CEvLoop* loop,
                                                                        const std::string& address)
{
    return std::make_shared<oms::COmsTrdClient>(loop, address);
}

std::shared_ptr<oms::ITradeStatusClient> CServiceFactory::createTradeStatusClient()
{
    // Made without arguments, so the client falls back on the registered data center and query.
    return std::make_shared<trade::CTradeStatusClient>();
}

}  // namespace norva::pylon::bussiness
