#include "bussiness/service_factory.h"

#include "bussiness/localData/sqlite_client.h"

namespace norva::pylon::bussiness {

std::shared_ptr<db::ISqliteCli> CServiceFactory::createSqliteCli()
{
    return std::make_shared<db::CSqliteCli>();
}

}  // namespace norva::pylon::bussiness
