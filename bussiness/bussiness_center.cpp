#include "bussiness/bussiness_center.h"

#include <QDir>
#include <QTimer>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/service_factory.h"
#include "bussiness/services/i_h5_helper.h"
#include "bussiness/services/i_local_storage_center.h"
#include "bussiness/services/i_sqlite_cli.h"
#include "bussiness/services/i_zhongtai_http_client.h"
#include "common/db/sqlite_db.h"
#include "common/log/norva_log.h"
#include "common/utils/singleton_t.h"
#include "common/utils/time_utils.h"
#include "configure/configure_mgr.h"
#include "core/UiCore/utils/app_path.h"
#include "datacenter/data_center.h"
#include "datacenter/data_center_helpers.h"
#include "network/engine/asy_task.h"

namespace norva::pylon::bussiness {

namespace {

template <class T>
std::shared_ptr<T> load(const std::shared_ptr<T>& member)
{
    return std::atomic_load(&member);
}

template <class T>
void store(std::shared_ptr<T>& member, std::shared_ptr<T> value)
{
    std::atomic_store(&member, std::move(value));
}

// Until the cache task queue exists, the center opens the file the queue would open.
void openCacheFile(db::ISqliteCli& cache)
{
    const QString folder = uicore::appPath(0) + QStringLiteral("common/db/");
    QDir().mkpath(folder);
    try {
        cache.Init(folder, QStringLiteral("KLineDb"), 1);
    } catch (const db::CSqliteException& e) {
        NLOG_DEBUG << " " << e.message();
    }
}

}  // namespace

CBussinessCenter::CBussinessCenter(std::shared_ptr<IServiceFactory> factory)
    : QObject(nullptr), m_factory(factory ? std::move(factory) : std::make_shared<CServiceFactory>())
{
    m_asyTaskPtr = std::make_shared<utils::CAsyTask>();
    store(m_zhongTaiHttpCliPtr, m_factory->createZhongTaiHttpClient());
    m_nResubLeftCnt = 10;
    store(m_sqliteCliPtr, m_factory->createSqliteCli());
    m_asyTaskPtr->start();
}

CBussinessCenter::~CBussinessCenter()
{
    // The worker's tasks may still reach the services: stop it before they go.
    m_asyTaskPtr.reset();
}

CBussinessCenter* CBussinessCenter::getInstance()
{
    return utils::CSingletonT<CBussinessCenter>::getInstance();
}

void CBussinessCenter::Init()
{
    if (!load(m_dataCenterPtr)) {
        store<datacenter::IDataCenter>(m_dataCenterPtr, std::make_shared<datacenter::CDataCenter>());
        // The stores and the quote-right questions reach the layers above through these.
        datacenter::DataCenterHelpers helpers;
        helpers.m_fnIsHkStock = [](int exchange, int category, bool allowIndex) {
            return tradehelper::isHkStock(exchange, category, allowIndex);
        };
        datacenter::setDataCenterHelpers(std::move(helpers));
        std::weak_ptr<datacenter::IDataCenter> weak = load(m_dataCenterPtr);
        tradehelper::setDataCenterProvider([weak]() { return weak.lock(); });
    }
    load(m_zhongTaiHttpCliPtr)->SetDataCenter(load(m_dataCenterPtr));
    if (!m_bCacheOpened.exchange(true)) {
        openCacheFile(*load(m_sqliteCliPtr));
    }
    if (!load(m_h5HelperPtr)) {
        // Owned by the shared pointer alone: a Qt parent as well would delete it twice.
        store(m_h5HelperPtr, m_factory->createH5Helper());
    }
    const std::string env = cfg::CConfigureMgr::getInstance()->getSystemItem()->getEnv();
    if (env != "QA" && env != "PRO") {
        m_bQuoteCliAllocated = true;
    }
    connect(this, &CBussinessCenter::sigCheckSubQuoteStatus, this, &CBussinessCenter::slotCheckSubQuoteStatus,
            Qt::UniqueConnection);
}

void CBussinessCenter::Release()
{
    const double start = utils::GetTickCountMs();
    m_bQuoteCliAllocated = false;
    NLOG_DEBUG << " cost time = " << utils::GetTickCountMs() - start << "msec.";
}

std::shared_ptr<datacenter::IDataCenter> CBussinessCenter::getDataCenter() const
{
    return load(m_dataCenterPtr);
}

std::shared_ptr<db::ISqliteCli> CBussinessCenter::getSqliteCli() const
{
    return load(m_sqliteCliPtr);
}

std::shared_ptr<h5::IH5Helper> CBussinessCenter::getH5Helper() const
{
    return load(m_h5HelperPtr);
}

std::shared_ptr<zhongtai::IZhongTaiHttpClient> CBussinessCenter::getZhongTaiHttpClient() const
{
    return load(m_zhongTaiHttpCliPtr);
}

std::shared_ptr<utils::CAsyTask> CBussinessCenter::getAsyTask() const
{
    return m_asyTaskPtr;
}

std::shared_ptr<local::ILocalStorageCenter> CBussinessCenter::getLocalStorageCenter()
{
    if (!load(m_localStorageCenterPtr)) {
        store(m_localStorageCenterPtr, m_factory->createLocalStorageCenter());
    }
    return load(m_localStorageCenterPtr);
}

void CBussinessCenter::slotOnLoginStatus(proxy::EProxyConnectionStatus status, QString description)
{
    NLOG_INFO << " status:" << static_cast<int>(status) << " description:" << description.toStdString();
}

void CBussinessCenter::slotCheckSubQuoteStatus() {}

void CBussinessCenter::slotReSubscribeQuote() {}

}  // namespace norva::pylon::bussiness
