#pragma once

// What the cache's tasks, strategies and storage center take from the services around them: the
// cache client, the data center, the middle-office client, the query quote connection, the chart's
// current K-line period and the clock. The business center registers its implementation before
// the storage center starts; tests register fakes. Any thread.

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace google::protobuf {
class Message;
}
namespace norva::quote {
class QuoteMsgCarrier;
}
namespace norva::pylon::db {
class ISqliteCli;
}
namespace norva::pylon::datacenter {
class IDataCenter;
}
namespace norva::pylon::zhongtai {
class IZhongTaiHttpClient;
}

namespace norva::pylon::local {

using MessagePtr = std::shared_ptr<google::protobuf::Message>;
// Exactly once, on the quote connection's loop thread: (reply carrier, null) or (null, error).
using QuoteReply = std::function<void(MessagePtr reply, MessagePtr error)>;

class ICacheServices
{
public:
    virtual ~ICacheServices();

    virtual std::shared_ptr<db::ISqliteCli> sqliteCli() = 0;
    virtual std::shared_ptr<datacenter::IDataCenter> dataCenter() = 0;
    virtual std::shared_ptr<zhongtai::IZhongTaiHttpClient> middleOffice() = 0;
    // The query quote connection's one-shot request ("req"): -1 when it is refused, and the reply
    // callback then never runs.
    virtual std::int64_t emitQuoteRequest(const std::string& name, std::shared_ptr<norva::quote::QuoteMsgCarrier> carrier,
                                          QuoteReply reply) = 0;
    // A KLinePeriodType value: FIFTEEN_MIN until a chart asks for another period.
    virtual int chartKlinePeriod() = 0;
    // Local date and time now; the millisecond clock for durations.
    virtual QDateTime localNow() = 0;
    virtual double tickMs() = 0;
};

// The registered services; null before registration (the cache then does nothing).
void setCacheServices(std::shared_ptr<ICacheServices> services);
std::shared_ptr<ICacheServices> cacheServices();

// A yyyyMMddhhmmss decimal number read as a local date-time, in milliseconds since the epoch;
// false when the digits are no valid date-time.
bool localDigitsToEpochMs(std::uint64_t digits, std::int64_t& epochMs);
// The local date-time as the yyyyMMddhhmmss decimal number.
std::uint64_t epochDigits(const QDateTime& local);

}  // namespace norva::pylon::local
