/*
 * Tests create a CalcWorld, add accounts and then call calc(), in that order, because the
 * calculator is made on the first call and its Init looks for accounts already in the center.
 * After that a test mostly just stores records and reads the outcome with published(). Deliveries
 * that are queued run only while processEvents drives the Qt event loop on the test's thread. The
 * record builders take prices as integers scaled by a precision, so 300000 at 3 decimals is 300.
 * The application object and the data center provider are process-wide; the provider is replaced
 * by each world and cleared by its destructor.
 */
#pragma once

// The world of the account calculator: a real data center with a logged-in user holding real-time
// rights, the contract tables of the tests, account stores and a trade-status client that records
// its queries. Quotes are stored in the user store and trade records in the account stores, as the
// quote pushes and the trade clients do.

#include <QCoreApplication>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ayers_data.pb.h"
#include "bussiness/calculator/account_base_calc.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/meta_types.h"
#include "bussiness/services/i_trade_status_client.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "datacenter/data_center.h"
#include "datacenter/data_center_helpers.h"
#include "mt5_msg.pb.h"
#include "quote_msg_def.pb.h"
#include "trade_msg_def.pb.h"

namespace calc_test {

namespace dc = norva::pylon::datacenter;
namespace ayers = norva::ayers_gateway;
namespace esunny = norva::trade_gateway;
using dc::recordTypeId;

// Records queries in call order, duplicates included, and answers nothing. A test that wants a
// status change emits sigUpdateTradeStatus on it.
class CFakeTradeStatusClient : public norva::pylon::oms::ITradeStatusClient
{
public:
    void QueryTradeStatus(const std::string& code, int exchange) override { m_queries.emplace_back(code, exchange); }
    std::vector<std::pair<std::string, int>> m_queries;
};

inline std::shared_ptr<norva::common::InstrumentInfo> instrument(int exchange, const std::string& code, int category,
                                                                 int currency = 0, uint64_t multiplier = 0,
                                                                 uint32_t multiplierPrecision = 0)
{
    auto info = std::make_shared<norva::common::InstrumentInfo>();
    info->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    info->mutable_base()->set_instr_code(code);
    info->mutable_base()->set_trade_currency(static_cast<norva::common::CurrencyType>(currency));
    info->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(category));
    // Only futures carry a multiplier; for other categories the last two arguments are ignored.
    // The multiplier is scaled like a price: 1000 with precision 2 stands for 10.
    if (category == norva::common::FUTURE) {
        info->mutable_future()->set_contract_multiplier(multiplier);
        info->mutable_future()->set_contract_multiplier_precision(multiplierPrecision);
        info->mutable_proc()->set_product_type(static_cast<norva::common::ProductType>(1));
    }
    return info;
}

// A snapshot of a real-time subscription whose last price is price × 10^precision.
inline std::shared_ptr<norva::quote::QuoteSnapshot> snapshot(int exchange, const std::string& code, int64_t last,
                                                             uint32_t precision = 3, int session = 0)
{
    auto record = std::make_shared<norva::quote::QuoteSnapshot>();
    record->mutable_common_info()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    record->mutable_common_info()->set_instr_code(code);
    record->mutable_common_info()->set_precision(precision);
    record->set_last(last);
    // The calculator takes prices from this quote type; a test that needs a snapshot whose price
    // is ignored overwrites the field afterwards.
    record->set_sub_quote_type(norva::quote::REAL_QUOTE_MSG);
    // Session 0 goes with the keys ending in _0, under which holdings are subscribed until a US
    // session is reported.
    record->set_session_type(static_cast<norva::quote::SessionType>(session));
    return record;
}

inline void processEvents()
{
    // Several passes, because a handled event can post another one: a quote is delivered first and
    // the recalculation it asks for follows later.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

struct CalcWorld
{
    CalcWorld()
    {
        // Qt allows one application object per process, so the first world makes it and later ones
        // reuse it. It is static to outlive each world, and so are argc and argv, which Qt keeps
        // referring to.
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "calc_test";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
        // Arguments of signals that cross threads are copied into the event queue, which requires
        // their types to be registered with Qt.
        norva::pylon::bussiness::registerMetaTypes();
        norva::pylon::utils::InitMessageTypeRegistry();
        dc::DataCenterHelpers helpers;
        helpers.m_fnIsHkStock = [](int exchange, int category, bool withIndex) {
            return norva::pylon::tradehelper::isHkStock(exchange, category, withIndex);
        };
        dc::setDataCenterHelpers(std::move(helpers));
        m_center = std::make_shared<dc::CDataCenter>();
        // The provider is global and outlives this object, so it holds the center weakly and
        // returns null once the center is gone.
        norva::pylon::tradehelper::setDataCenterProvider(
            [weak = std::weak_ptr<dc::CDataCenter>(m_center)]() -> std::shared_ptr<dc::IDataCenter> {
                return weak.lock();
            });
        m_user = std::make_shared<dc::CUserData>(3000);
        auto market = std::make_shared<dc::CMarket>();
        market->set_market("sub");
        // Each market used by the tests' quotes gets a real-time right, matching the quote type
        // that snapshot() sets.
        for (const char* type : {"HK_STOCK", "US_STOCK", "HK_FUTURES", "CHICAGO_FUTURES"}) {
            auto* right = market->add_rights();
            right->set_markettype(type);
            right->set_type("REAL");
        }
        m_user->setData(recordTypeId<dc::CMarket>(), "sub", market);
        m_center->setUserData("trader01", m_user);
        // Figures in the tests depend on this table. The multiplier of 50 for HSI2601, for
        // example, turns a gain of 10 points on 2 lots into 1000.
        m_center->getContractData()->addInstruments(
            {instrument(norva::common::SEHK, "00700", norva::common::STOCKS, norva::common::HKD),
             instrument(norva::common::SEHK, "00005", norva::common::STOCKS, norva::common::HKD),
             instrument(norva::common::NASDAQ, "AAPL", norva::common::STOCKS, norva::common::USD),
             instrument(norva::common::HKFE, "HSI2601", norva::common::FUTURE, norva::common::HKD, 50),
             instrument(norva::common::HKFE, "MHI2601", norva::common::FUTURE, norva::common::HKD, 1000, 2),
             instrument(norva::common::CME, "ES2603", norva::common::FUTURE, norva::common::USD, 50),
             instrument(norva::common::FX, "EURUSD", norva::common::FOREX)});
        m_status = std::make_shared<CFakeTradeStatusClient>();
    }
    ~CalcWorld()
    {
        // The calculator goes first, while the center and the user store still exist. Events left
        // in the queue are then run, so that none carries over into the next test, and the
        // provider is cleared last.
        m_calc.reset();
        processEvents();
        norva::pylon::tradehelper::setDataCenterProvider({});
    }

    // The calculator, made after the accounts so that Init finds them.
    norva::pylon::calc::CAccountBaseCalc& calc(
        norva::pylon::calc::CAccountBaseCalc::ProxyProvider proxy = nullptr)
    {
        // The proxy provider counts only on the call that creates the calculator; later calls
        // return the same object and ignore it.
        if (!m_calc) {
            m_calc = std::make_shared<norva::pylon::calc::CAccountBaseCalc>(m_center, std::move(proxy), m_status);
        }
        return *m_calc;
    }

    std::shared_ptr<dc::CAccountData> addAccount(const std::string& number, const std::string& type,
                                                 const std::string& status = "OPEN", bool login = true)
    {
        auto account = std::make_shared<dc::CAccountData>(100);
        auto info = std::make_shared<dc::CAccountInfo>();
        info->set_status(status);
        info->set_tradeaccountnumber(number);
        info->set_type(type);
        info->set_is_login(login);
        // Stock accounts start with their zones in place, HK at index 0 and US at index 1, and
        // tests read them by index. Futures zones come from the balance replies instead.
        if (type == "STOCK") {
            for (const char* zone : {"HK", "US"}) {
                info->mutable_stock()->add_total_info()->set_zone(zone);
            }
        }
        account->setAccountInfo(info);
        m_center->addAccount(number, account);
        // Each added account also becomes the current one of its type, whatever its status, so the
        // last one added wins.
        if (type == "STOCK") {
            m_center->setCurrentStockAccount(account);
        } else if (type == "FUTURES") {
            m_center->setCurrentFutureAccount(account);
        } else if (type == "FOREX") {
            m_center->setCurrentFxAccount(account);
        }
        return account;
    }

    // Stores a quote as a flush does and lets the calculator's thread absorb it.
    void quote(const std::shared_ptr<norva::quote::QuoteSnapshot>& record, bool absorb = true)
    {
        m_user->setData(recordTypeId<norva::quote::QuoteSnapshot>(), norva::pylon::tradehelper::GetSnapshotKey(record),
                        record);
        // Without this pass a quote coming from the test's thread stays queued, which lets a test
        // build up a burst.
        if (absorb) {
            processEvents();
        }
    }

    std::shared_ptr<dc::CDataCenter> m_center;
    std::shared_ptr<dc::CUserData> m_user;
    std::shared_ptr<CFakeTradeStatusClient> m_status;
    // Null until calc() is first called.
    std::shared_ptr<norva::pylon::calc::CAccountBaseCalc> m_calc;
};

// The published record of an account.
inline std::shared_ptr<dc::CAccountInfo> published(const std::shared_ptr<dc::CAccountData>& account,
                                                   const std::string& number)
{
    // Null until the calculator has published for this account, which tests use to show that
    // nothing has happened yet.
    return account->getDataAs<dc::CAccountInfo>(recordTypeId<dc::CAccountInfo>(), number);
}

}  // namespace calc_test
