#include "datacenter/data_center_helpers.h"

#include "client_msg_def.pb.h"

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
    return helpers().m_fnIsShowMt5 ? helpers().m_fnIsShowMt5() : true;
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
