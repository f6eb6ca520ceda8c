/*
 * Puts a test data center and a recording quote proxy behind the global hooks through which the
 * minute charts reach their services, and empties the hooks again at the end. Create the world
 * before the first chart and delete the charts before it, so that their releases still reach the
 * proxy. Records go in through store(), which also runs pending events; what the charts asked for
 * is read from the proxy.
 */
#pragma once

// What the chart tests share: the recording quote proxy over the test world's data center, and the
// services of the charts pointed at both.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "support/protoc_record.h"
#include "support/recording_quote_proxy.h"
#include "ui/uiComponent/minChart/min_chart_data_helper.h"

namespace norva::pylon::ui::test {

namespace pbq = norva::quote;

using CRecordingProxy = norva::test::CRecordingProxy;
using SubscribeCall = norva::test::QuoteSubscribeCall;
using QueryCall = norva::test::QuoteQueryCall;
using KlineMinCall = norva::test::KlineMinCall;

// The test world with the charts' services on it; its user's HK rights are real time.
struct ChartWorld
{
    ChartWorld()
    {
        world.setRights({{"HK_STOCK", "REAL"}, {"US_STOCK", "REAL"}, {"HK_FUTURES", "REAL"}});
        center = std::static_pointer_cast<datacenter::IDataCenter>(world.m_dataCenter);
        proxy = std::make_shared<CRecordingProxy>(center);
        // The lambdas hold shared pointers of their own, not this, so both services live until the
        // hooks are replaced.
        auto c = center;
        tradehelper::setDataCenterProvider([c] { return c; });
        auto p = proxy;
        setMinChartServices({[c] { return c; }, [p] { return std::static_pointer_cast<proxy::CProxyQuoteClient>(p); }});
    }
    ~ChartWorld()
    {
        // Empty services drop those pointers, so the next test does not meet this world.
        setMinChartServices({});
        tradehelper::setDataCenterProvider({});
    }

    std::shared_ptr<norva::common::InstrumentInfo> find(int exchange, const std::string& code) const
    {
        return world.m_dataCenter->getContractData()->findInstrument(exchange, code);
    }

    template <class Record>
    void store(const std::string& key, const std::string& text)
    {
        world.m_user->setData(datacenter::recordTypeId<Record>(), key, norva::test::protocRecord<Record>(text));
        QApplication::processEvents();
    }

    bussiness_test::QuoteWorld world;
    std::shared_ptr<datacenter::IDataCenter> center;
    std::shared_ptr<CRecordingProxy> proxy;
};

inline void moveMouse(QWidget* widget, const QPoint& at)
{
    // No button is held, so this is a hover; sendEvent() handles it before returning, so a stack
    // event will do.
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

}  // namespace norva::pylon::ui::test
