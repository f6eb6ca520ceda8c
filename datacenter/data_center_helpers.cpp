/*
 * Answers four small questions for the stores, each through a registered helper if there is one
 * and through a built-in rule otherwise. The helpers arrive as one set behind an atomic pointer,
 * which each query loads once and then uses without a lock. The choice is made per helper, so a
 * registered set with one empty function still gets the built-in rule for that one.
 */
#include "datacenter/data_center_helpers.h"

#include <atomic>

#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/market_time.h"
#include "common_msg_def.pb.h"
#include "common_type_def.pb.h"
#include "configure/configure_mgr.h"

namespace norva::pylon::datacenter {

namespace {

// Set once and never freed, so readers on any thread need no lock: they see either no helpers
// or the complete set.
std::atomic<const DataCenterHelpers*> g_pHelpers{nullptr};

const DataCenterHelpers* registered()
{
    return g_pHelpers.load(std::memory_order_acquire);
}

}  // namespace

bool setDataCenterHelpers(DataCenterHelpers helpers)
{
    auto* next = new DataCenterHelpers(std::move(helpers));
    const DataCenterHelpers* expected = nullptr;
    // Succeeds only while the pointer is still null. Of two threads registering at once, one wins
    // and the other deletes its own set, which no reader can have seen.
    if (!g_pHelpers.compare_exchange_strong(expected, next, std::memory_order_acq_rel)) {
        delete next;
        NLOG_ERR << "data center helpers are already registered; the new ones are ignored";
        return false;
    }
    return true;
}

QDate dataCenterToday()
{
    const auto* helpers = registered();
    return helpers && helpers->m_fnToday ? helpers->m_fnToday() : uicore::marketToday();
}

bool dataCenterShowMt5()
{
    const auto* helpers = registered();
    if (helpers && helpers->m_fnIsShowMt5) {
        return helpers->m_fnIsShowMt5();
    }
    return cfg::CConfigureMgr::getInstance()->getSystemItem()->getIsShowMt5();
}

std::string dataCenterCustomCodeKey(const std::shared_ptr<CCustomCode>& code)
{
    const auto* helpers = registered();
    if (helpers && helpers->m_fnCustomCodeKey) {
        return helpers->m_fnCustomCodeKey(code);
    }
    // A null entry gives an empty key here, while a registered helper receives the null pointer as
    // it is.
    if (!code) {
        return std::string();
    }
    norva::common::InstrBaseInfo base;
    base.set_exchange(static_cast<norva::common::ExchangeType>(code->exchange()));
    return utils::GetExchangeName(base) + "_" + code->instr_code();
}

bool dataCenterIsHkStock(int exchange, int category, bool allowIndex)
{
    const auto* helpers = registered();
    if (helpers && helpers->m_fnIsHkStock) {
        return helpers->m_fnIsHkStock(exchange, category, allowIndex);
    }
    // An SEHK index passes with allowIndex true and fails with it false; any other exchange fails
    // whatever the category.
    return exchange == norva::common::SEHK &&
           (category == norva::common::STOCKS || (allowIndex && category == norva::common::INDEX));
}

}  // namespace norva::pylon::datacenter
