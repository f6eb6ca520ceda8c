#pragma once

// The world of the cache's moving parts in tests: a data folder of the process's own (set before
// anything asks for it), a Qt application for the strategies' slots, the type registry, and the
// services the cache takes from the business center as fakes with a pinned clock and a scripted
// quote connection.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bussiness/localData/cache_services.h"
#include "bussiness/localData/task_base.h"
#include "bussiness/services/i_sqlite_cli.h"
#include "common/db/sqlite_db.h"
#include "datacenter/data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"

namespace cache_test {

using namespace norva::pylon;

// The process's data folder (appPath kind 0), with a trailing "/".
std::string dataFolder();
// The cache folder "common/db/" in it.
std::string cacheFolder();

// Runs the calling thread's Qt events until the condition holds or the time is up.
bool waitQt(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10));

class CFakeCacheServices : public local::ICacheServices
{
public:
    struct Sent
    {
        std::string name;
        std::shared_ptr<norva::quote::QuoteMsgCarrier> carrier;
        local::QuoteReply reply;
    };

    CFakeCacheServices();

    std::shared_ptr<db::ISqliteCli> sqliteCli() override { return m_sqlite; }
    std::shared_ptr<datacenter::IDataCenter> dataCenter() override { return m_dataCenter; }
    std::shared_ptr<zhongtai::IZhongTaiHttpClient> middleOffice() override { return m_middleOffice; }
    std::int64_t emitQuoteRequest(const std::string& name, std::shared_ptr<norva::quote::QuoteMsgCarrier> carrier,
                                  local::QuoteReply reply) override;
    int chartKlinePeriod() override { return m_chartPeriod; }
    QDateTime localNow() override;
    double tickMs() override;

    void setNow(const QDateTime& now);
    void advanceMs(double ms);
    size_t sentCount();
    Sent sent(size_t index);
    // Answers request `index` with a QUERY_KLINE_RSP carrier holding the reply, or fails it.
    void answer(size_t index, const norva::quote::QueryKLineMsgRsp& reply);
    void fail(size_t index);
    void reply(size_t index, local::MessagePtr answer, local::MessagePtr error);

    std::shared_ptr<db::ISqliteCli> m_sqlite;
    std::shared_ptr<datacenter::CDataCenter> m_dataCenter;
    std::shared_ptr<datacenter::CUserData> m_user;
    std::shared_ptr<zhongtai::IZhongTaiHttpClient> m_middleOffice;
    std::atomic<int> m_chartPeriod{norva::quote::FIFTEEN_MIN};
    std::atomic<bool> m_bRefuse{false};

private:
    std::mutex m_mutex;
    QDateTime m_now;
    double m_tickMs = 5000000.0;
    std::uint64_t m_nextId = 100;
    std::vector<Sent> m_sent;
};

// Registers fresh fake services for the length of a test.
class CacheWorldTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The logged-in user's rights: HK stocks real.
    void grantHkReal();

    std::shared_ptr<CFakeCacheServices> m_services;
};

std::shared_ptr<norva::common::InstrumentInfo> instrumentOf(int exchange, const std::string& code, int category);
norva::quote::KlineData barAt(std::uint64_t key, std::int64_t close);

// An ISqliteCli whose K-line read throws; every other operation does nothing.
class CThrowingSqliteCli : public db::ISqliteCli
{
public:
    explicit CThrowingSqliteCli(bool sqliteError) : m_bSqliteError(sqliteError) {}
    void Init(const QString&, const QString&, int) override;
    std::shared_ptr<norva::quote::SyncInstrRsp> ReqInstruments() override { return nullptr; }
    void PersistInstruments(std::shared_ptr<norva::quote::SyncInstrRsp>) override {}
    bool DeleteInstruments() override { return true; }
    std::shared_ptr<norva::quote::QueryPlateSharedListMsgRsp> ReqPlateSharedList(const std::string&) override
    {
        return nullptr;
    }
    void PersistPlateSharedList(std::shared_ptr<norva::quote::QueryPlateSharedListMsgRsp>) override {}
    bool DeletePlateSharedList() override { return true; }
    std::shared_ptr<norva::quote::QueryKLineMsgRsp> ReqKline(std::shared_ptr<norva::quote::QueryKLineMsgReq>) override;
    void PersistKline(std::shared_ptr<norva::quote::QueryKLineMsgRsp>) override {}
    void DelKline(std::shared_ptr<norva::quote::QueryKLineMsgRsp>) override {}

    bool m_bInitThrows = false;

private:
    bool m_bSqliteError;
};

}  // namespace cache_test
