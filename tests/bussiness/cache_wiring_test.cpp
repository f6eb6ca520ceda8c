// The application's factory makes the real cache client and storage center; the storage center's
// task queue opens the cache file in the application's data folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "bussiness/bussiness_center.h"
#include "bussiness/localData/cache_services.h"
#include "bussiness/localData/local_storage_center.h"
#include "bussiness/localData/sqlite_client.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "bussiness/service_factory.h"
#include "quote_msg_def.pb.h"
#include "support/sqlite_shell.h"
#include "support/system_config_fixture.h"

namespace {

using namespace norva::pylon;

TEST(CacheWiringTest, TheTaskQueueOpensTheCacheFileInTheDataFolder)
{
    // Before anything reads the data folder: appPath keeps what it finds first.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    bussiness_test::loadSystemConfig(bussiness_test::SystemConfig{});

    bussiness::CBussinessCenter center(std::make_shared<bussiness::CServiceFactory>());
    const auto cache = center.getSqliteCli();
    ASSERT_NE(dynamic_cast<db::CSqliteCli*>(cache.get()), nullptr);
    EXPECT_FALSE(center.zhongTaiTradeClient());
    EXPECT_FALSE(center.omsTradeClient());
    EXPECT_FALSE(center.getZhongTaiClient());
    center.Init();
    // The typed trade clients are the very clients the facade holds.
    ASSERT_TRUE(center.zhongTaiTradeClient());
    ASSERT_TRUE(center.omsTradeClient());
    EXPECT_EQ(static_cast<zhongtai::IZhongTaiClient*>(center.zhongTaiTradeClient().get()),
              center.getZhongTaiClient().get());
    EXPECT_EQ(static_cast<oms::IOmsTrdClient*>(center.omsTradeClient().get()), center.getOmsTrdClient().get());
    const auto storage = center.getLocalStorageCenter();
    ASSERT_NE(dynamic_cast<local::CLocalStorageCenter*>(storage.get()), nullptr);
    EXPECT_FALSE(storage->getTaskQueue());
    storage->InitTaskQueue();
    ASSERT_TRUE(storage->getTaskQueue());
    // The queue reaches the center's services.
    ASSERT_TRUE(local::cacheServices());
    EXPECT_EQ(local::cacheServices()->sqliteCli(), cache);
    EXPECT_EQ(local::cacheServices()->dataCenter(), center.getDataCenter());
    EXPECT_EQ(local::cacheServices()->middleOffice(), center.getZhongTaiHttpClient());
    EXPECT_EQ(local::cacheServices()->chartKlinePeriod(), norva::quote::FIFTEEN_MIN);

    const QString path = home.path() + "/" + QCoreApplication::organizationName() + "/" +
                         QCoreApplication::applicationName() + "/common/db/KLineDb";
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    const std::string file = path.toStdString();
    EXPECT_EQ(norva::test::sqliteShell(file, "SELECT * FROM T_VERSION;"), "1|1|0");

    // A second Init after Release leaves the file open: the rows written stay.
    auto klines = std::make_shared<norva::quote::QueryKLineMsgRsp>();
    klines->set_exchange(norva::common::SEHK);
    klines->set_code("00700");
    klines->set_peroid_type(norva::quote::DAY);
    klines->add_kdata()->set_klinekey(20240102);
    cache->PersistKline(klines);
    center.Release();
    center.Init();
    EXPECT_EQ(norva::test::sqliteShell(file, "SELECT code, KLineKey FROM K_DAY_SEHK;"), "00700|20240102");
}

}  // namespace
