/*
 * Provides the state that the MT5 page tests share, and the ways to feed and read it. SetUp pins
 * the time zone, starts the base fixture, and then fills the data center with contracts, accounts
 * and their figures before choosing the current account. A test files positions and quotes into
 * the stores with file() and quote(), lets the pages react, and reads the outcome with figures().
 * TearDown detaches the data center from the trade helper before the base fixture ends.
 */
#pragma once

// The MT5 pages on the real data center: the logged-in forex account M3001 (balance 10000,
// margin 500), the FX symbols in the contract data, local time pinned to Hong Kong, and builders
// of the gateway's records and quote snapshots. Expected texts were worked out with python3.

#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>
#include <ctime>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "datacenter/contract_data.h"
#include "mt5_msg.pb.h"
#include "quote_msg_def.pb.h"
#include "ui/uiDialog/account_login/trade_login_fixture.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "ui/uiPannel/trade/common_page.h"

namespace mt5_pages_test {

using namespace trade_login_test;
namespace mt5 = norva::mt5;
namespace pbc = norva::common;
namespace pbq = norva::quote;

inline const QColor& skinColor(const char* key)
{
    return norva::pylon::uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

inline std::shared_ptr<pbc::InstrumentInfo> forex(const std::string& code, int precision)
{
    auto instrument = std::make_shared<pbc::InstrumentInfo>();
    instrument->mutable_base()->set_exchange(pbc::FX);
    instrument->mutable_base()->set_instr_code(code);
    instrument->set_precision(static_cast<std::uint32_t>(precision));
    instrument->mutable_proc()->set_category_type(static_cast<pbc::CategoryType>(pbc::FOREX));
    return instrument;
}

// {1001, "EURUSD", BUY, digits 5, 2, contract 100000, 1 lot, open 1.1, current 1.101, profit 10,
// storage -1.5, rate 1, created 2024-01-05 10:00:00 in Hong Kong}, with the side and number given.
inline std::shared_ptr<mt5::PositionRsp> position(std::uint64_t number = 1001, int action = 0,
                                                  const std::string& symbol = "EURUSD")
{
    auto record = std::make_shared<mt5::PositionRsp>();
    record->set_position(number);
    record->set_symbol(symbol);
    record->set_action(static_cast<mt5::EnPositionAction>(action));
    record->set_digits(5);
    record->set_digits_currency(2);
    record->set_contract_size(100000);
    // 10000 is one lot. The prices alone would make (1.101 - 1.1) x 100000 = 100, so a profit of
    // 10 in a test shows that the record's own figure was taken.
    record->set_volume(10000);
    record->set_price_open(1.1);
    record->set_price_current(1.101);
    record->set_profit(10);
    record->set_storage(-1.5);
    record->set_rate_profit(1);
    // 02:00:00 UTC, which is 10:00:00 in Hong Kong.
    record->set_time_create(1704420000);
    return record;
}

inline std::shared_ptr<pbq::QuoteSnapshot> fxSnapshot(const std::string& code, std::int64_t bid, std::int64_t ask,
                                                      int precision = 5)
{
    auto record = std::make_shared<pbq::QuoteSnapshot>();
    record->mutable_common_info()->set_exchange(pbc::FX);
    record->mutable_common_info()->set_instr_code(code);
    record->mutable_common_info()->set_precision(static_cast<std::uint32_t>(precision));
    // Forex quotes are real time for every user.
    record->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    // Prices are whole numbers scaled by the precision: 110250 with 5 decimals is 1.10250, 150250
    // with 3 is 150.250.
    record->mutable_forexs()->set_bid(bid);
    record->mutable_forexs()->set_ask(ask);
    return record;
}

class Mt5PagesTest : public TradeLoginTest
{
protected:
    void SetUp() override
    {
        // Set before anything formats a time; tzset makes the C library read the variable again.
        // It holds for the whole process.
        setenv("TZ", "Asia/Hong_Kong", 1);
        tzset();
        TradeLoginTest::SetUp();
        CCommonPage::setUiReady(nullptr);
        auto center = m_dataCenter;
        // The lambda keeps its own copy of the data center and does not refer to the fixture.
        norva::pylon::tradehelper::setDataCenterProvider([center] { return center; });
        m_dataCenter->getContractData()->Initialize(
            {forex("EURUSD", 5), forex("USDJPY", 3), forex("XCENT", 4)}, false);
        addAccounts({{"M3001", "FOREX", "MT5", "OPEN", false, false, true},
                     {"M3002", "FOREX", "MT5", "OPEN", false, false, true}});
        for (const char* number : {"M3001", "M3002"}) {
            m_dataCenter->getAccount(number)->updateAccountInfo([](dc::CAccountInfo& info) {
                // The entry added here is the one figures() reads at index 0. Profit and equity
                // start at zero, and leverage 123 does not fit the other figures, so a test can
                // see when a page has written its own.
                auto* entry = info.mutable_fx()->add_total_info();
                entry->set_balance(10000);
                entry->set_margin(500);
                entry->set_leverage(123);
            });
        }
        m_dataCenter->setCurrentAccount(std::string("M3001"));
    }

    void TearDown() override
    {
        // Done first, so that the trade helper no longer holds the data center when the base
        // fixture takes it down.
        norva::pylon::tradehelper::setDataCenterProvider(nullptr);
        TradeLoginTest::TearDown();
    }

    std::shared_ptr<dc::CAccountData> account(const char* number = "M3001") { return m_dataCenter->getAccount(number); }

    void file(const std::shared_ptr<mt5::PositionRsp>& record)
    {
        // Keyed by position number: filing the same number again addresses the same row. It goes
        // to M3001, whichever account is current.
        account()->setData(dc::recordTypeId<mt5::PositionRsp>(), std::to_string(record->position()), record);
    }
    void quote(const std::shared_ptr<pbq::QuoteSnapshot>& snapshot)
    {
        // The key has the form the page's quote feed uses for its handles, such as FX_EURUSD_0;
        // with another key the page would not find the snapshot.
        m_dataCenter->getUserData(std::string())
            ->setData(dc::recordTypeId<pbq::QuoteSnapshot>(), "FX_" + snapshot->common_info().instr_code() + "_0",
                      snapshot);
    }
    // The figures of the account's first entry.
    const dc::CAccountFxInfo& figures(const char* number = "M3001")
    {
        // The member keeps the record alive, since the returned reference points into it. The next
        // call replaces it, so a reference must not be kept across calls. The account needs at
        // least one entry.
        m_held = account(number)->getAccountInfo();
        return m_held->fx().total_info(0);
    }

    std::shared_ptr<dc::CAccountInfo> m_held;
};

}  // namespace mt5_pages_test
