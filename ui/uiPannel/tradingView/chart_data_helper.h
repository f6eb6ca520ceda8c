#pragma once

// The bars of the chart pages: K-lines of a chart symbol ("SEHK|00700") from the user's memory
// store, the local cache or the quote server, the minute bars of a US extended session from the
// store, the chart panel's subscriptions and the symbols' price precision.
//
// Threads: created on the GUI thread, where its slots run. getKDataFromDataCenter and
// getUsSessionKData run on the chart data server's thread only (the first blocks while a cache
// read or a server fetch runs, at most the wait bound each); the precision table is any thread.

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "configure/singleton_template.h"

namespace google::protobuf {
class Message;
}
namespace norva::common {
class InstrumentInfo;
}
namespace norva::quote {
class KlineData;
class KlineDataMin;
}
namespace norva::pylon::datacenter {
class IDataCenter;
class CUserData;
}
namespace norva::pylon::local {
class CTaskQueueCore;
}

namespace norva::pylon::ui {

using ChartKlineList = std::vector<std::shared_ptr<norva::quote::KlineData>>;
using ChartKlineMinList = std::vector<std::shared_ptr<norva::quote::KlineDataMin>>;

// What the helper takes from the services; the business center's by default, fakes in tests.
// Any thread.
class IChartDataServices
{
public:
    using MessagePtr = std::shared_ptr<google::protobuf::Message>;
    // (reply carrier, null) or (null or reply, error record), on the quote connection's thread.
    using QuoteReply = std::function<void(MessagePtr reply, MessagePtr error)>;

    virtual ~IChartDataServices();
    virtual std::shared_ptr<datacenter::IDataCenter> dataCenter() = 0;
    // Empty before the cache's queue runs.
    virtual std::shared_ptr<local::CTaskQueueCore> taskQueue() = 0;
    virtual void queryQuote(MessagePtr request, int type, QuoteReply reply) = 0;
    virtual void subscribeKline(std::shared_ptr<norva::common::InstrumentInfo> instrument, int period,
                                bool subscribe) = 0;
    virtual void subscribeKlineMin(std::shared_ptr<norva::common::InstrumentInfo> instrument, bool subscribe,
                                   int sessionType) = 0;
};

// The business center's services.
std::shared_ptr<IChartDataServices> centerChartDataServices();

class CChartDataHelper : public QObject, public norva::utility::CSingleTonTemplate<CChartDataHelper>
{
    Q_OBJECT

public:
    // The most a chart waits for one cache read or server fetch (ms); then it answers from what
    // the store holds.
    static constexpr int kWaitBoundMs = 20000;
    static constexpr std::size_t kEnoughBars = 600;
    static constexpr int kFetchCount = 600;
    static constexpr int kPartFetchCount = 300;
    static constexpr int kCacheReadCount = 300;

    static CChartDataHelper* instance();

    // The process uses instance(); tests make their own. Without services the business center's.
    explicit CChartDataHelper(std::shared_ptr<IChartDataServices> services = nullptr);
    ~CChartDataHelper() override;

    // Server thread. Times in ms since the epoch; bars ascending by KLineKey.
    ChartKlineList getKDataFromDataCenter(const std::string& symbol, int period, const std::string& resolution,
                                          std::uint64_t from, std::uint64_t to);
    // Server thread: a server fetch of the last getKDataFromDataCenter brought no K-lines, for an
    // error, a damaged answer or none in time.
    bool lastFetchFailed() const { return m_bFetchFailed; }
    // Server thread; never waits. Emits setKlineUpdate when bars appear after a call that found none.
    ChartKlineMinList getUsSessionKData(const std::string& symbol, int sessionType, std::uint64_t from,
                                        std::uint64_t to, const QString& clientName);
    // Any thread: one minute-bar query; the reply replaces the session's stored minute bars.
    void queryKMinData(int exchange, const std::string& code, int sessionType);
    // GUI thread.
    void subscribeKData(std::shared_ptr<norva::common::InstrumentInfo> instrument, int period, bool subscribe);
    void subscribeKMinData(const std::string& code, int exchange, bool subscribe, int sessionType);
    // Any thread.
    void setPrecision(const std::string& symbol, int precision);
    int getPrecision(const std::string& symbol);

    // Tests.
    void setWaitBoundMs(int milliseconds) { m_nWaitBoundMs = milliseconds; }

signals:
    void sigUpdateView();
    void sigUpdateKMinDataToUI(std::string data);
    void sigupdateDataToUserCenter(std::string data);
    void setKlineUpdate(QString clientName);

private slots:
    void slotUpdateDataToUserCenter(std::string data);
    void slotUpdateKMinDataToUi(std::string data);

private:
    struct DbRead;
    struct Symbol
    {
        std::string exchange;
        std::string code;
    };
    static bool splitSymbol(const std::string& symbol, Symbol& out);
    std::shared_ptr<datacenter::CUserData> currentUser();
    std::shared_ptr<norva::common::InstrumentInfo> findByKey(int exchange, const std::string& code);
    // Reloads m_vecKData from the store of (code, period).
    void reload(datacenter::CUserData& user, const std::string& code, int period);
    void reqKDataFromDb(const std::string& code, int exchange, int period, std::uint64_t start, int count,
                        ChartKlineList& destination);
    void reqKDataFromSvr(const std::string& code, int exchange, int period, std::uint64_t start, int count);

    std::shared_ptr<IChartDataServices> m_services;
    int m_nWaitBoundMs = kWaitBoundMs;
    // Server thread only.
    ChartKlineList m_vecKData;
    ChartKlineMinList m_vecKMinData;
    int m_nLastKMinCount = 0;
    bool m_bFetchFailed = false;
    // A cache read that outlived its wait; no other read is queued behind it until it ends.
    std::shared_ptr<DbRead> m_pendingDbRead;

    std::unordered_map<std::string, int> m_hashSymbolPrecision;
    std::mutex m_mtxSymbolPrecision;
};

}  // namespace norva::pylon::ui
