/*
 * Gives the service interfaces their out-of-line constructors and destructors, and IH5Helper its
 * default slot bodies. Classes derived from the interfaces link against these definitions.
 */
#include "bussiness/services/i_h5_helper.h"
#include "bussiness/services/i_local_storage_center.h"
#include "bussiness/services/i_oms_trd_client.h"
#include "bussiness/services/i_service_factory.h"
#include "bussiness/services/i_sqlite_cli.h"
#include "bussiness/services/i_trade_status_client.h"
#include "bussiness/services/i_zhongtai_client.h"
#include "bussiness/services/i_zhongtai_http_client.h"
#include "common/log/norva_log.h"

namespace norva::pylon {

db::ISqliteCli::~ISqliteCli() = default;
// The parent goes to QObject, which deletes its children. An instance held by a shared pointer
// must therefore have no parent, or it would be deleted twice.
local::ILocalStorageCenter::ILocalStorageCenter(QObject* parent) : QObject(parent) {}
local::ILocalStorageCenter::~ILocalStorageCenter() = default;
h5::IH5Helper::IH5Helper(QObject* parent) : QObject(parent) {}
h5::IH5Helper::~IH5Helper() = default;

// Having a body here, together with closeWeb, lets IH5Helper be created on its own, as
// CLoggedServiceFactory::createH5Helper does.
void h5::IH5Helper::slotSettingDataChanged()
{
    NLOG_INFO << "settings push to the web pages: no bridge attached";
}

// Only logs; there is no window state to change.
void h5::IH5Helper::closeWeb()
{
    NLOG_INFO << "web popup close: no popup attached";
}
zhongtai::IZhongTaiClient::IZhongTaiClient() = default;
zhongtai::IZhongTaiClient::~IZhongTaiClient() = default;
zhongtai::IZhongTaiHttpClient::IZhongTaiHttpClient() = default;
zhongtai::IZhongTaiHttpClient::~IZhongTaiHttpClient() = default;
oms::IOmsTrdClient::~IOmsTrdClient() = default;
oms::ITradeStatusClient::ITradeStatusClient(QObject* parent) : QObject(parent) {}
oms::ITradeStatusClient::~ITradeStatusClient() = default;
bussiness::IServiceFactory::~IServiceFactory() = default;

}  // namespace norva::pylon
