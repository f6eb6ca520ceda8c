#pragma once

// What the quote list tests share: a recording quote proxy and login facade over the test world's
// data center, with the lists' services pointed at them.

#include <QApplication>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui::test {

namespace pbq = norva::quote;

struct ListSubscribeCall
{
    int id;
    std::map<int, std::vector<std::string>> codes;  // child type -> instrument codes
    int type;
    bool subscribe;
    int session;
};

class CListRecordingProxy : public proxy::CProxyQuoteClient
{
public:
    explicit CListRecordingProxy(std::shared_ptr<datacenter::IDataCenter> center)
        : CProxyQuoteClient(std::move(center), nullptr, nullptr)
    {
    }

    int RegisterSubscriber(const std::string& name, bool realtime) override
    {
        registered.emplace_back(name, realtime);
        return 55;
    }

    void Subscribe(int id, InstrumentList instruments, pbq::SubscribeMsgType type, SubscribeCallback, bool subscribe,
                   pbq::SessionType session) override
    {
        ListSubscribeCall call{id, {}, type, subscribe, session};
        for (const auto& [child, list] : instruments) {
            for (const auto& info : list) {
                call.codes[child].push_back(info->base().instr_code());
            }
        }
        calls.push_back(call);
    }

    std::vector<std::pair<std::string, bool>> registered;
    std::vector<ListSubscribeCall> calls;
};

// The test world holding count SEHK stocks "00001".. and the lists' services on it; the user's HK
// right is real time.
struct ListWorld
{
    explicit ListWorld(int count)
    {
        world.setRights({{"HK_STOCK", "REAL"}, {"US_STOCK", "REAL"}, {"HK_FUTURES", "REAL"}});
        std::vector<std::shared_ptr<norva::common::InstrumentInfo>> instruments;
        for (int i = 1; i <= count; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "%05d", i);
            auto instrument = bussiness_test::makeInstrument(norva::common::SEHK, code, norva::common::STOCKS);
            instrument->mutable_base()->set_cn_simple_name("股票" + std::string(code));
            instrument->mutable_stock()->set_producttype(norva::common::ProductType(11));
            instruments.push_back(instrument);
        }
        world.m_dataCenter->getContractData()->Initialize(instruments, false);
        center = std::static_pointer_cast<datacenter::IDataCenter>(world.m_dataCenter);
        proxy = std::make_shared<CListRecordingProxy>(center);
        auto c = center;
        auto p = proxy;
        tradehelper::setDataCenterProvider([c] { return c; });
        setQuotePanelServices({[c] { return c; }, [p] { return std::static_pointer_cast<proxy::CProxyQuoteClient>(p); },
                               {}, {}});
    }
    ~ListWorld()
    {
        setQuotePanelServices({});
        tradehelper::setDataCenterProvider({});
    }

    bussiness_test::QuoteWorld world;
    std::shared_ptr<datacenter::IDataCenter> center;
    std::shared_ptr<CListRecordingProxy> proxy;
};

}  // namespace norva::pylon::ui::test
