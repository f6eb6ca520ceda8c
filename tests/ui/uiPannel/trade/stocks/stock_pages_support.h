#pragma once

// The stock pages on the real data center: a contract store of 00700 on SEHK and on SZSE (the same
// code on two exchanges), 00005 (spread table "01"), AAPL on NASDAQ; "today" pinned through the
// data center's helpers; the stock account S2001 current and logged in; builders of the
// securities records.

#include <QTest>

#include <thread>

#include "ayers_data.pb.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_center_helpers.h"
#include "ui/uiDialog/account_login/trade_login_fixture.h"
#include "ui/uiPannel/trade/common_page.h"

namespace stock_pages_test {

using namespace trade_login_test;
namespace ag = norva::ayers_gateway;
namespace uicore = norva::pylon::uicore;
using norva::pylon::bussiness::EInitAccStatus;

inline QDate pinnedToday()
{
    return QDate(2023, 4, 10);
}

inline const QColor& skinColor(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

inline std::shared_ptr<norva::common::InstrumentInfo> stock(norva::common::ExchangeType exchange, const std::string& code,
                                                            const std::string& name)
{
    auto instrument = std::make_shared<norva::common::InstrumentInfo>();
    instrument->mutable_base()->set_exchange(exchange);
    instrument->mutable_base()->set_instr_code(code);
    instrument->mutable_base()->set_cn_simple_name(name);
    instrument->mutable_base()->set_tc_simple_name(name + "(tc)");
    instrument->mutable_base()->set_en_simple_name(name + "(en)");
    instrument->mutable_proc()->set_category_type(norva::common::STOCKS);
    instrument->mutable_stock()->set_spread("01");
    instrument->set_precision(3);
    return instrument;
}

class StockPagesTest : public TradeLoginTest
{
protected:
    static void SetUpTestSuite()
    {
        TradeLoginTest::SetUpTestSuite();
        static const bool s_helpers = [] {
            dc::DataCenterHelpers helpers;
            helpers.m_fnToday = [] { return pinnedToday(); };
            return dc::setDataCenterHelpers(std::move(helpers));
        }();
        (void)s_helpers;
    }

    void SetUp() override
    {
        TradeLoginTest::SetUp();
        CCommonPage::setUiReady(nullptr);
        // SZSE's 00700 first: a lookup by code alone would find it.
        m_dataCenter->getContractData()->Initialize({stock(norva::common::SZSE, "00700", "深市七百"),
                                                     stock(norva::common::SEHK, "00700", "腾讯控股"),
                                                     stock(norva::common::SEHK, "00005", "汇丰控股"),
                                                     stock(norva::common::NASDAQ, "AAPL", "苹果")},
                                                    false);
    }

    void TearDown() override
    {
        CCommonPage::setUiReady(nullptr);
        TradeLoginTest::TearDown();
    }

    // S2001, logged in and current.
    void stockAccount()
    {
        addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN", false, false, true}});
        m_dataCenter->setCurrentAccount(std::string("S2001"));
    }

    std::shared_ptr<dc::CAccountData> store() { return m_dataCenter->getAccount("S2001"); }

    static std::shared_ptr<ag::QryClientOrderSubRsp> order(const std::string& number, int exchange,
                                                           const std::string& code, int status)
    {
        auto record = std::make_shared<ag::QryClientOrderSubRsp>();
        record->set_order_no(number);
        record->set_exchange_code(static_cast<ag::ExchangeCode>(exchange));
        record->set_product_code(code);
        record->set_order_status(static_cast<ag::OrderStatus>(status));
        record->set_bs_flag(ag::BUY);
        return record;
    }

    // Files the record in S2001's store, which publishes it to the subscribers.
    void publish(const std::shared_ptr<ag::QryClientOrderSubRsp>& record)
    {
        store()->setData(dc::recordTypeId<ag::QryClientOrderSubRsp>(), record->order_no(), record);
    }

    // From a client thread of its own, as the trade client emits.
    void emitStatus(int status)
    {
        std::thread client([&] { emit m_zhongTai->sigLoginStatus(static_cast<EInitAccStatus>(status), QString()); });
        client.join();
    }
};

}  // namespace stock_pages_test
