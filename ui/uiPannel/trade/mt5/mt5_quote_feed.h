#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "common/msg/message_ptr.h"
#include "datacenter/data_sub.h"

namespace norva::common {
class InstrumentInfo;
}
namespace norva::pylon::datacenter {
class CGuiRecordRelay;
class IDataCenter;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::proxy {
class CProxyQuoteClient;
}

namespace norva::pylon::ui {

// The intraday snapshots an MT5 page prices its rows with: per instrument one subscription at the
// quote proxy and one in the user's store, held while at least one row shows the instrument and
// released with the last such row or with the feed. Snapshots reach the sink on the GUI thread,
// the stored one first when an instrument is taken. GUI thread.
class CMt5QuoteFeed
{
public:
    using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;
    using Sink = std::function<void(data::IMessagePtr)>;

    // name: the proxy registration and the timing label; context: the sink's receiver.
    CMt5QuoteFeed(std::string name, std::shared_ptr<datacenter::IDataCenter> center,
                  std::shared_ptr<proxy::CProxyQuoteClient> proxy, QObject* context, Sink sink);
    ~CMt5QuoteFeed();

    // One more row of the instrument; the first one subscribes and hands over the stored snapshot.
    void take(const InstrumentPtr& instrument);
    // One row fewer of the code; the last one releases it.
    void drop(const std::string& code);
    void dropAll();

    int subscriberId() const { return m_nSubscriberId; }
    // Store key -> handle of the snapshots held.
    const std::map<std::string, datacenter::RecordHandle>& handles() const { return m_handles; }
    // "FX_EURUSD_0": the intraday snapshot key of the instrument.
    static std::string snapshotKey(const norva::common::InstrumentInfo& instrument);

private:
    void sendProxy(const InstrumentPtr& instrument, bool subscribe);

    struct Held
    {
        InstrumentPtr instrument;
        int rows = 0;
    };

    std::string m_strName;
    std::shared_ptr<datacenter::IDataCenter> m_pCenter;
    std::shared_ptr<proxy::CProxyQuoteClient> m_pProxy;
    int m_nSubscriberId = -1;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelay;
    std::map<std::string, datacenter::RecordHandle> m_handles;
    std::map<std::string, Held> m_held;
    Sink m_sink;
};

}  // namespace norva::pylon::ui
