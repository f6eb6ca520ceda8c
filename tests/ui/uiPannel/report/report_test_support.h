/*
 * Builds the instruments and services that a report page looks up at run time and keeps them
 * registered for the lifetime of one ReportWorld. The constructor fills the test world's contract
 * data, wraps its data center in a recording proxy and installs both behind process-wide
 * providers; the destructor clears those providers again. What a page asks for comes out as data:
 * subscriptions and queries in the proxy, watch-list changes and warnings in the world's vectors.
 * Because installed callbacks capture the world's address, it must be declared before the pages
 * that use it and must not move.
 */
#pragma once

// What the instrument page tests share: the recording quote proxy over the test world's data
// center (SEHK 00700 with product code P, NASDAQ AAPL, HKFE HSImain, a forex pair), the pages'
// services pointed at it, and a watch list answered by the test.

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/meta_types.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/services/logged_services.h"
#include "network/engine/asy_task.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "support/recording_quote_proxy.h"
#include "ui/uiPannel/report/report_services.h"

namespace norva::pylon::ui::test {

namespace pbq = norva::quote;

inline std::shared_ptr<norva::common::InstrumentInfo> stockInstrument(int exchange, const std::string& code,
                                                                      int productType, const std::string& etf = "")
{
    auto instrument = bussiness_test::makeInstrument(exchange, code, norva::common::STOCKS, "P");
    instrument->mutable_base()->set_cn_simple_name("股票" + code);
    instrument->mutable_stock()->set_producttype(static_cast<norva::common::ProductType>(productType));
    instrument->mutable_stock()->set_etf(etf);
    return instrument;
}

struct AddRequest
{
    std::string code;
    // Turns null by itself when the receiver is destroyed, so a test can answer late and still
    // tell whether the asker exists.
    QPointer<QObject> receiver;
    // Held until the test calls it, which lets the test choose the moment and the result code of
    // the answer.
    std::function<void(int, QString)> done;
};

struct ReportWorld
{
    ReportWorld()
    {
        norva::pylon::bussiness::registerMetaTypes();
        world.setRights({{"HK_STOCK", "REAL"}, {"US_STOCK", "REAL"}, {"HK_FUTURES", "REAL"}});
        auto hk = stockInstrument(norva::common::SEHK, "00700", 11);
        hk->mutable_base()->set_trade_currency(norva::common::CurrencyType(3));
        auto hk2 = stockInstrument(norva::common::SEHK, "00005", 11);
        auto us = stockInstrument(norva::common::NASDAQ, "AAPL", 30, "N");
        auto future = bussiness_test::makeInstrument(norva::common::HKFE, "HSImain", norva::common::FUTURE, "HSI");
        future->mutable_proc()->set_product_type(norva::common::ProductType(1));
        auto forex = bussiness_test::makeInstrument(norva::common::ExchangeType(39), "EURUSD", norva::common::FOREX, "EURUSD");
        world.m_dataCenter->getContractData()->Initialize({hk, hk2, us, future, forex}, false);
        center = std::static_pointer_cast<datacenter::IDataCenter>(world.m_dataCenter);
        proxy = std::make_shared<norva::test::CRecordingProxy>(center);
        // Captured by value as a shared pointer, so the provider keeps the data center alive until
        // the destructor replaces it.
        auto c = center;
        tradehelper::setDataCenterProvider([c] { return c; });
        setServices({});
    }
    ~ReportWorld()
    {
        // The add, delete and warning callbacks hold this world's address; left installed, they
        // would write into destroyed vectors.
        setReportPageServices({});
        tradehelper::setDataCenterProvider({});
    }

    // The pages' facade over this world with the given middle office (and its worker, for the
    // asynchronous queries).
    void useMiddleOffice(std::shared_ptr<bussiness::CLoggedZhongTaiHttpClient> office,
                         std::shared_ptr<norva::pylon::utils::CAsyTask> worker = {})
    {
        // Installs a whole new set of services around the facade; without a worker, SetAsyTask is
        // not called.
        auto facade = std::make_shared<proxy::CProxyClient>(std::make_shared<bussiness::CLoggedServiceFactory>(), center);
        facade->SetZhongTaiHttpClient(std::move(office));
        if (worker)
            facade->SetAsyTask(std::move(worker));
        setServices(facade);
    }

    std::shared_ptr<norva::common::InstrumentInfo> find(int exchange, const std::string& code) const
    {
        return world.m_dataCenter->getContractData()->findInstrument(exchange, code);
    }
    std::shared_ptr<datacenter::CUserData> user() const { return world.m_user; }

    bussiness_test::QuoteWorld world;
    std::shared_ptr<datacenter::IDataCenter> center;
    std::shared_ptr<norva::test::CRecordingProxy> proxy;
    std::vector<AddRequest> adds;
    std::vector<std::string> removals;
    std::vector<QString> warnings;

private:
    void setServices(std::shared_ptr<proxy::CProxyClient> facade)
    {
        auto c = center;
        auto p = proxy;
        ReportPageServices services;
        services.dataCenter = [c] { return c; };
        services.quoteProxy = [p] { return std::static_pointer_cast<proxy::CProxyQuoteClient>(p); };
        // Returns null until useMiddleOffice has run, because the constructor passes an empty
        // facade.
        services.proxyClient = [facade] { return facade; };
        services.addCustomCode = [this](const std::shared_ptr<norva::common::InstrumentInfo>& instrument,
                                        QObject* receiver, std::function<void(int, QString)> done) {
            // Records the code without its exchange, so equal codes on two exchanges look the same
            // to a test.
            adds.push_back({instrument->base().instr_code(), receiver, std::move(done)});
        };
        services.delCustomCode = [this](const std::shared_ptr<norva::common::InstrumentInfo>& instrument) {
            removals.push_back(instrument->base().instr_code());
        };
        services.warning = [this](QWidget*, const QString& text) { warnings.push_back(text); };
        setReportPageServices(std::move(services));
    }
};

}  // namespace norva::pylon::ui::test
