/*
 * Drives the business center through Init, Release and Close, then checks which of its services
 * are the same objects and which have been shut. The factories passed to the constructor decide
 * what the center works with: each one builds on the previous, from logged services with counters,
 * through real trade clients, to a real middle-office client and a shared counting cache. Tests
 * keep their own shared pointers across the calls, so state can be read after the center has let
 * go. A separate test looks up type names in Qt's meta-type registry once registration has run.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaType>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

#include "bussiness/bussiness_center.h"
#include "bussiness/meta_types.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/services/logged_services.h"
#include "bussiness/support/system_config_fixture.h"
#include "bussiness/zhongtai/zhong_tai_http_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"

namespace {

using namespace norva::pylon;

// Counts what the center asks for, so a test sees that nothing is made twice.
class CCountingFactory : public bussiness::CLoggedServiceFactory
{
public:
    std::shared_ptr<h5::IH5Helper> createH5Helper() override
    {
        ++m_nH5;
        return CLoggedServiceFactory::createH5Helper();
    }
    std::shared_ptr<local::ILocalStorageCenter> createLocalStorageCenter() override
    {
        ++m_nLocal;
        return CLoggedServiceFactory::createLocalStorageCenter();
    }
    std::atomic<int> m_nH5{0};
    std::atomic<int> m_nLocal{0};
};

class BussinessCenterTest : public ::testing::Test
{
protected:
    // Loads a default configuration before each test body, so it is in place by the time a center
    // is constructed.
    void SetUp() override { bussiness_test::loadSystemConfig(bussiness_test::SystemConfig{}); }
};

TEST_F(BussinessCenterTest, SecondInitAfterReleaseCreatesNothingTwice)
{
    auto factory = std::make_shared<CCountingFactory>();
    bussiness::CBussinessCenter center(factory);
    // Before Init the data center and H5 helper are null, while the cache client and the
    // middle-office client can already be fetched.
    EXPECT_FALSE(center.getDataCenter());
    EXPECT_FALSE(center.getH5Helper());
    ASSERT_TRUE(center.getSqliteCli());
    ASSERT_TRUE(center.getZhongTaiHttpClient());

    center.Init();
    const auto dataCenter = center.getDataCenter();
    const auto h5 = center.getH5Helper();
    ASSERT_TRUE(dataCenter);
    ASSERT_TRUE(h5);
    // The pointers taken above keep the first objects alive, so a replacement could not reuse an
    // old address and pass the equality checks by chance.
    center.Release();
    center.Init();
    EXPECT_EQ(center.getDataCenter(), dataCenter);
    EXPECT_EQ(center.getH5Helper(), h5);
    EXPECT_EQ(factory->m_nH5.load(), 1);

    // Two Inits have not asked for the storage center. The first getter call makes it and the
    // second returns the same one, so the count goes from 0 to 1.
    EXPECT_EQ(factory->m_nLocal.load(), 0);
    const auto local = center.getLocalStorageCenter();
    EXPECT_EQ(center.getLocalStorageCenter(), local);
    EXPECT_EQ(factory->m_nLocal.load(), 1);
}

// The real trade links, never connected.
class CTradeLinkFactory : public CCountingFactory
{
public:
    std::shared_ptr<zhongtai::IZhongTaiClient> createZhongTaiClient(norva::event_wrap::CEvLoop* loop) override
    {
        return std::make_shared<zhongtai::CZhongTaiClient>(loop);
    }
    std::shared_ptr<oms::IOmsTrdClient> createOmsTrdClient(norva::event_wrap::CEvLoop* loop,
                                                           const std::string&) override
    {
        // Ignores the address the center passes in and uses a fixed loopback one, so the link does
        // not depend on the loaded configuration.
        return std::make_shared<oms::COmsTrdClient>(loop, "ws://127.0.0.1:9");
    }
};

TEST_F(BussinessCenterTest, CloseEndsBothTradeLinksBeforeTheNetworkLoopsGo)
{
    bussiness::CBussinessCenter center(std::make_shared<CTradeLinkFactory>());
    center.Init();
    // Holding both clients here lets isReleased be asked after Close, whatever the center does
    // with its own pointers.
    const auto socketIo = center.zhongTaiTradeClient();
    const auto oms = center.omsTradeClient();
    ASSERT_TRUE(socketIo);
    ASSERT_TRUE(oms);
    EXPECT_FALSE(socketIo->isReleased());
    EXPECT_FALSE(oms->isReleased());
    center.Close();
    EXPECT_TRUE(socketIo->isReleased());
    EXPECT_TRUE(oms->isReleased());
    // A repeated Close has to be harmless; nothing is asserted after it, so the check is that it
    // returns.
    center.Close();
}

// The cache center counts its releases.
class CCountingStorage : public bussiness::CLoggedLocalStorageCenter
{
public:
    // Does not call the base class, so a release leaves no trace but the count.
    void Release() override { ++m_nReleased; }
    std::atomic<int> m_nReleased{0};
};

// The real middle-office client and trade links, the cache counted.
class CProgramClientsFactory : public CTradeLinkFactory
{
public:
    std::shared_ptr<zhongtai::IZhongTaiHttpClient> createZhongTaiHttpClient() override
    {
        return std::make_shared<zhongtai::CZhongTaiHttpClient>();
    }
    // Hands out one stored object on every call instead of a new one, which lets the test read the
    // release count through the factory. The inherited m_nLocal is not touched on this path.
    std::shared_ptr<local::ILocalStorageCenter> createLocalStorageCenter() override { return m_storage; }
    std::shared_ptr<CCountingStorage> m_storage = std::make_shared<CCountingStorage>();
};

// A failed or cancelled login's Release and the next Init leave every client open for the next
// attempt; the program's Close alone shuts the middle office, the facade's task thread, the
// cache and the trade links, and a later Release or Init opens nothing again.
TEST_F(BussinessCenterTest, ARetrysReleaseKeepsTheClientsOpenAndOnlyTheCloseEndsThem)
{
    struct Row
    {
        const char* name;
        std::function<void(bussiness::CBussinessCenter&)> act;
        // The one expectation for a row: true means all clients are shut, the cache was released
        // once and no task runs; false means the opposite of each.
        bool ended;
    };
    const Row rows[] = {
        {"retry", [](bussiness::CBussinessCenter& c) { c.Release(); c.Init(); }, false},
        {"two retries", [](bussiness::CBussinessCenter& c) { c.Release(); c.Init(); c.Release(); c.Init(); }, false},
        {"quit", [](bussiness::CBussinessCenter& c) { c.Close(); }, true},
        {"retry after the quit", [](bussiness::CBussinessCenter& c) { c.Close(); c.Release(); c.Init(); }, true},
    };
    for (const Row& row : rows) {
        auto factory = std::make_shared<CProgramClientsFactory>();
        bussiness::CBussinessCenter center(factory);
        center.Init();
        // Init alone does not create the storage center, so it is requested here to give Close a
        // cache to release.
        ASSERT_TRUE(center.getLocalStorageCenter());
        const auto middleOffice = std::dynamic_pointer_cast<zhongtai::CZhongTaiHttpClient>(center.getZhongTaiHttpClient());
        ASSERT_TRUE(middleOffice);
        const auto facade = center.getProxyClient();
        std::atomic<int> tasks{0};
        // The direct connection runs the lambda in whichever thread emits, so no event loop is
        // needed here, and the counter is atomic because that may be another thread.
        QObject::connect(
            facade.get(), &proxy::CProxyClient::sigAddCustomResult, facade.get(), [&tasks](int, QString) { ++tasks; },
            Qt::DirectConnection);

        row.act(center);
        EXPECT_EQ(middleOffice->isClosed(), row.ended) << row.name;
        EXPECT_EQ(center.zhongTaiTradeClient()->isReleased(), row.ended) << row.name;
        EXPECT_EQ(center.omsTradeClient()->isReleased(), row.ended) << row.name;
        // In the last row a Release follows the Close, and the count must still be 1.
        EXPECT_EQ(factory->m_storage->m_nReleased.load(), row.ended ? 1 : 0) << row.name;
        // A watch-list add with nothing to add: its task answers at once where the thread runs.
        facade->AddCustomCode(nullptr);
        // Waits at most 200 x 10 ms, about two seconds, and stops at the first answer. Rows that
        // ended use up the whole wait, since their count should stay 0.
        for (int i = 0; i < 200 && tasks.load() == 0; ++i) {
            QThread::msleep(10);
        }
        if (row.ended) {
            QThread::msleep(200);
        }
        EXPECT_EQ(tasks.load(), row.ended ? 0 : 1) << row.name;
    }
}

TEST(MetaTypesTest, EveryQueuedTypeIsKnownByItsName)
{
    bussiness::registerMetaTypes();
    const char* names[] = {
        "QSet<QString>",
        "QVector<int>",
        "std::string",
        "norva::pylon::tradecommon::IDataPtr",
        "std::shared_ptr<norva::trade_gateway::TradeMsgCarrier>",
        "norva::pylon::data::IMessagePtr",
        "data::IMessagePtr",
        "IMessagePtr",
        "std::shared_ptr<google::protobuf::Message>",
        "norva::common::ProductTradeStatus",
        "norva::ayers_gateway::RequestType",
        "norva::quote::TradeStatusData",
        "norva::quote::SessionType",
        "norva::pylon::proxy::EProxyConnectionStatus",
        "norva::pylon::bussiness::EInitAccStatus",
    };
    for (const char* name : names) {
        EXPECT_NE(QMetaType::type(name), QMetaType::UnknownType) << name;
    }
    // Qt looks up queued argument types by the name as spelled in the signature, so each alias
    // must lead to the same type id as the full name.
    for (const char* spelling : {"data::IMessagePtr", "IMessagePtr", "std::shared_ptr<google::protobuf::Message>"}) {
        EXPECT_EQ(QMetaType::type(spelling), QMetaType::type("norva::pylon::data::IMessagePtr")) << spelling;
    }
    EXPECT_EQ(QMetaType::sizeOf(QMetaType::type("norva::pylon::proxy::EProxyConnectionStatus")), 4);
    EXPECT_EQ(QMetaType::sizeOf(QMetaType::type("norva::pylon::bussiness::EInitAccStatus")), 4);
    // This converter is what lets a QVariant holding the set be walked as a generic sequence.
    EXPECT_TRUE(QMetaType::hasRegisteredConverterFunction(
        QMetaType::type("QSet<QString>"), qMetaTypeId<QtMetaTypePrivate::QSequentialIterableImpl>()));
}

}  // namespace
