#pragma once

// The world of the chart datafeed in tests: a data folder and Qt application of the process's
// own, the type registry, one fake that is both the cache's and the chart helper's services (a
// real data center with a user and instruments, the real cache task queue over a cache file, and
// a quote connection that records every K-line fetch (start, count) and answers it from a
// scripted server series), and the page socket and curl as the pages' side.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bussiness/localData/cache_services.h"
#include "bussiness/localData/task_queue_core.h"
#include "bussiness/services/i_sqlite_cli.h"
#include "datacenter/data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/tradingView/chart_data_helper.h"

namespace datafeed_test {

using namespace norva::pylon;

// Runs the calling thread's Qt events until the condition holds or the time is up.
bool waitQt(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10));
// The process's cache file "common/db/KLineDb".
std::string cacheFile();

std::shared_ptr<norva::common::InstrumentInfo> instrumentOf(norva::common::ExchangeType exchange,
                                                            const std::string& code, int precision = 2);
// A bar at key with prices around close (high close + 2, low close - 3) and volume.
norva::quote::KlineData barAt(std::uint64_t key, std::int64_t close, norva::quote::KLinePeriodType period,
                              std::uint64_t volume = 100);
// The next 15-minute steps after key (yyyyMMddhhmmss, local), `count` keys from key on.
std::vector<std::uint64_t> minuteKeys(std::uint64_t first, int stepMinutes, int count);
// yyyyMMddhhmmss local digits to ms since the epoch and back.
std::uint64_t msOf(std::uint64_t digits);

class CFakeChartServices : public local::ICacheServices, public ui::IChartDataServices
{
public:
    struct Fetch
    {
        std::uint64_t start = 0;  // yyyyMMddhhmmss
        int count = 0;
        int period = 0;
        std::string code;
    };

    CFakeChartServices();
    ~CFakeChartServices() override;

    // ICacheServices
    std::shared_ptr<db::ISqliteCli> sqliteCli() override { return m_sqlite; }
    std::shared_ptr<datacenter::IDataCenter> dataCenter() override { return m_dataCenter; }
    std::shared_ptr<zhongtai::IZhongTaiHttpClient> middleOffice() override { return nullptr; }
    std::int64_t emitQuoteRequest(const std::string& name, std::shared_ptr<norva::quote::QuoteMsgCarrier> carrier,
                                  local::QuoteReply reply) override;
    int chartKlinePeriod() override { return norva::quote::FIFTEEN_MIN; }
    QDateTime localNow() override;
    double tickMs() override { return 0; }

    // IChartDataServices
    std::shared_ptr<local::CTaskQueueCore> taskQueue() override { return m_queue; }
    void queryQuote(MessagePtr request, int type, QuoteReply reply) override;
    void subscribeKline(std::shared_ptr<norva::common::InstrumentInfo> instrument, int period, bool subscribe) override;
    void subscribeKlineMin(std::shared_ptr<norva::common::InstrumentInfo> instrument, bool subscribe,
                           int sessionType) override;

    // Starts the real task queue over the process's cache file (registers the cache services).
    void startQueue();
    // The bars the "server" holds for a code and period; a fetch answers the `count` newest ones
    // at or before its start.
    void serve(const std::string& code, norva::quote::KLinePeriodType period, const std::vector<std::uint64_t>& keys);
    std::vector<Fetch> fetches();

    // Store helpers.
    void storeBars(const std::string& code, norva::quote::KLinePeriodType period, const std::vector<std::uint64_t>& keys);
    // Rows into the cache file with the sqlite3 command line.
    void cacheRows(const std::string& table, const std::string& code, norva::common::ExchangeType exchange,
                   norva::quote::KLinePeriodType period, const std::vector<std::uint64_t>& keys);

    std::shared_ptr<db::ISqliteCli> m_sqlite;
    std::shared_ptr<datacenter::CDataCenter> m_dataCenter;
    std::shared_ptr<datacenter::CUserData> m_user;
    std::shared_ptr<local::CTaskQueueCore> m_queue;
    std::atomic<bool> m_bStuck{false};      // fetches are never answered
    std::atomic<bool> m_bBadReply{false};   // fetches are answered with bytes that do not parse

    std::mutex m_mutex;
    std::vector<Fetch> m_fetches;
    std::map<std::pair<std::string, int>, std::vector<std::uint64_t>> m_served;
    std::vector<std::pair<MessagePtr, QuoteReply>> m_queries;  // minute-bar queries
    std::vector<std::string> m_subscriptions;
};

// A fresh world per test: the fake services, registered, with the real queue.
class DatafeedWorldTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<CFakeChartServices> m_services;
    std::unique_ptr<ui::CChartDataHelper> m_helper;
};

// Page sockets through tests/peers/page_socket.py.
class CPageSockets
{
public:
    CPageSockets();
    ~CPageSockets();
    void command(const QJsonObject& command);
    void open(const QString& id, const QString& url) { command({{"id", id}, {"open", url}}); }
    void send(const QString& id, const QString& text) { command({{"id", id}, {"send", text}}); }
    // Waits for a report matching the predicate; the reports seen so far stay readable.
    bool waitFor(const std::function<bool(const QJsonObject&)>& match, int timeoutMs = 10000);
    bool waitEvent(const QString& event, const QString& id, int timeoutMs = 10000);
    std::vector<QJsonObject> reports();
    std::vector<QString> messagesOf(const QString& id);

private:
    void drain();
    QProcess m_process;
    QByteArray m_buffer;
    std::vector<QJsonObject> m_reports;
};

struct CurlAnswer
{
    int status = 0;
    std::map<std::string, std::string> headers;  // names lower-case
    std::string body;
    std::string trace;  // curl's -v lines
};
// One curl run; extra: further arguments (method, several URLs, ...).
CurlAnswer curl(const std::string& url, const std::string& extra = "");

}  // namespace datafeed_test
