#include "datacenter/data_center_helpers.h"

#include <mutex>

#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"

namespace norva::pylon::datacenter {

namespace {

DataCenterHelpers& helpers()
{
    static DataCenterHelpers s_helpers;
    return s_helpers;
}

}  // namespace

void setDataCenterHelpers(DataCenterHelpers value)
{
    helpers() = std::move(value);
}

QDate dataCenterToday()
{
    return helpers().m_fnToday ? helpers().m_fnToday() : QDate::currentDate();
}

bool dataCenterShowMt5()
{
    if (helpers().m_fnIsShowMt5) {
        return helpers().m_fnIsShowMt5();
    }
    return cfg::CConfigureMgr::getInstance()->getSystemItem()->getIsShowMt5();
}

std::string dataCenterCustomCodeKey(const std::shared_ptr<CCustomCode>& code)
{
    if (helpers().m_fnCustomCodeKey) {
        return helpers().m_fnCustomCodeKey(code);
    }
    static std::once_flag s_reported;
    std::call_once(s_reported,
                   [] { NLOG_ERR << "no watch-list key helper registered: entries cannot be matched"; });
    return std::string();
}

bool dataCenterIsHkStock(int exchange, int category, bool allowIndex)
{
    return helpers().m_fnIsHkStock ? helpers().m_fnIsHkStock(exchange, category, allowIndex) : false;
}

}  // namespace norva::pylon::datacenter
