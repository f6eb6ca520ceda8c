#include "datacenter/data_center_helpers.h"

#include "client_msg_def.pb.h"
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
    return helpers().m_fnCustomCodeKey ? helpers().m_fnCustomCodeKey(code) : std::string();
}

bool dataCenterIsHkStock(int exchange, int category, bool allowIndex)
{
    return helpers().m_fnIsHkStock ? helpers().m_fnIsHkStock(exchange, category, allowIndex) : false;
}

}  // namespace norva::pylon::datacenter
