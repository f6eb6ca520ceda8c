#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datacenter/data_sub.h"
#include "datacenter/gui_relay.h"

namespace norva::common {
class InstrumentInfo;
}
namespace norva::quote {
class KlineDataMin;
}
namespace norva::pylon::datacenter {
class IDataCenter;
}
namespace norva::pylon::proxy {
class CProxyQuoteClient;
}

namespace norva::pylon::ui {

class CMinChartWidget;

// Where the charts reach the data center and the quote proxy; unset members fall back to the
// business center's. Tests and benchmarks set their own.
struct MinChartServices
{
    std::function<std::shared_ptr<datacenter::IDataCenter>()> dataCenter;
    std::function<std::shared_ptr<proxy::CProxyQuoteClient>()> quoteProxy;
};
// GUI thread; read at every later call of the charts.
void setMinChartServices(MinChartServices services);
std::shared_ptr<datacenter::IDataCenter> minChartDataCenter();
std::shared_ptr<proxy::CProxyQuoteClient> minChartQuoteProxy();
// The instrument's basic and snapshot records subscribed (or released) at the charts' proxy under
// the subscriber id, with the data attached, intraday; a refused subscription is only logged.
void subscribeChartQuotes(int subscriberId, const std::shared_ptr<norva::common::InstrumentInfo>& instrument,
                          bool subscribe);

// The data side of one minute chart: the day's history (query type 17), the instrument's
// snapshots and minute bars from the data store, its basic, snapshot and minute-bar
// subscriptions at the proxy (released on a switch and at destruction), and the header texts.
// Store and proxy callbacks only hand records to a relay made per instrument, so a record or a
// reply of a previous instrument never reaches the chart. GUI thread.
class CMinChartDataHelper : public QObject
{
    Q_OBJECT

public:
    CMinChartDataHelper(int subscriberId, QObject* parent);
    ~CMinChartDataHelper() override;

    void setChartWidget(CMinChartWidget* widget) { m_pChart = widget; }
    void setInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    void refreshName();

    const std::shared_ptr<norva::common::InstrumentInfo>& instrument() const { return m_pInstrument; }
    int subscriberId() const { return m_nSubscriberId; }

signals:
    void sigUpdateKLineMinData(std::shared_ptr<norva::quote::KlineDataMin> bar);
    void sigUpdateQuoteSnap(std::shared_ptr<google::protobuf::Message> message);
    void sigUpdateHisKLineMinData(std::string bytes);

public slots:
    void slotUpdateKLineMinData(std::shared_ptr<norva::quote::KlineDataMin> bar);
    void slotUpdateQuoteSnap(std::shared_ptr<google::protobuf::Message> message);
    void slotUpdateKMinDataToUi(std::string bytes);

private:
    void queryHistory();
    void subscribeInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, bool subscribe);
    void applyBar(const norva::quote::KlineDataMin& bar);
    void onRecord(const std::shared_ptr<google::protobuf::Message>& record);

    CMinChartWidget* m_pChart = nullptr;
    std::shared_ptr<norva::common::InstrumentInfo> m_pInstrument;
    std::vector<datacenter::RecordHandle> m_handles;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelay;
    int m_nSubscriberId;
};

}  // namespace norva::pylon::ui
