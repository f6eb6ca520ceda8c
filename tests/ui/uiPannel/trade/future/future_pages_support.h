#pragma once

// The futures pages on the real data center (and, where a case needs the wire, the real trade
// clients against the gateway stand-ins): one contract of precision 2 (HKFE MHIM4), "today"
// pinned through the data center's helpers, and builders of the gateway records.

#include <QTest>

#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_center_helpers.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/account_login/trade_login_fixture.h"
#include "ui/uiPannel/trade/common_page.h"

namespace future_pages_test {

using namespace trade_login_test;
namespace esunny = norva::trade_gateway;
namespace uicore = norva::pylon::uicore;

// The pinned "today" of the history page.
inline QDate& pinnedToday()
{
    static QDate today(2023, 4, 10);
    return today;
}

inline const QColor& skinColor(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

class FuturePagesTest : public TradeLoginTest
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
        auto mini = std::make_shared<norva::common::InstrumentInfo>();
        mini->mutable_base()->set_exchange(norva::common::HKFE);
        mini->mutable_base()->set_instr_code("MHIM4");
        mini->mutable_base()->set_internal_code("MHI2406");
        mini->mutable_base()->set_cn_simple_name("小型恒指");
        mini->mutable_base()->set_tc_simple_name("小型恆指");
        mini->mutable_base()->set_en_simple_name("Mini HSI");
        mini->mutable_base()->set_trade_currency(norva::common::CurrencyType(3));
        mini->mutable_proc()->set_category_type(norva::common::FUTURE);
        mini->mutable_proc()->set_product_type(norva::common::ProductType(1));
        mini->set_precision(2);
        m_dataCenter->getContractData()->Initialize({mini}, false);
    }

    // The logged-in futures account F1001, current (on the OMS link unless told).
    void futuresAccount(bool connectGts = true)
    {
        addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", connectGts, connectGts, true}});
        m_dataCenter->setCurrentAccount(std::string("F1001"));
    }

    static std::shared_ptr<esunny::FutureOrderInfo> order(const std::string& code, const std::string& number)
    {
        auto record = std::make_shared<esunny::FutureOrderInfo>();
        record->set_exchange(norva::trade::common::HKFE);
        record->set_instr_code(code);
        record->set_order_no(number);
        record->set_precision(2);
        return record;
    }

    static std::shared_ptr<esunny::MatchInfo> deal(const std::string& code, const std::string& number)
    {
        auto record = std::make_shared<esunny::MatchInfo>();
        record->set_exchange(norva::trade::common::HKFE);
        record->set_instr_code(code);
        record->set_match_no(number);
        record->set_precision(2);
        return record;
    }
};

}  // namespace future_pages_test
