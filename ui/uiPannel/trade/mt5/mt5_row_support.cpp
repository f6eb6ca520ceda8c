#include "ui/uiPannel/trade/mt5/mt5_row_support.h"

#include <QDateTime>

#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"

namespace norva::pylon::ui::mt5_rows {

QString price(double value, std::uint32_t digits)
{
    return uicore::formatNumber(value, static_cast<int>(digits), uicore::FormatThousands);
}

double lots(std::uint64_t volume)
{
    return static_cast<double>(volume) / 10000.0;
}

QString lotsText(std::uint64_t volume)
{
    return uicore::formatNumber(lots(volume), 2);
}

QString localDateTime(std::int64_t seconds)
{
    return uicore::formatDateTime(QDateTime::fromSecsSinceEpoch(seconds));
}

QString localDate(std::int64_t seconds)
{
    return uicore::formatDate(QDateTime::fromSecsSinceEpoch(seconds).date());
}

double roundedToCents(double value)
{
    return QString::number(value, 'f', 2).toDouble();
}

int upColorSetting()
{
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    return settings != nullptr && settings->isOpen() && settings->getUpColor() == 1 ? 1 : 0;
}

std::shared_ptr<norva::common::InstrumentInfo> findInstrument(datacenter::IDataCenter* center, const std::string& code)
{
    if (center == nullptr || code.empty()) {
        return nullptr;
    }
    const auto contracts = center->getContractData();
    return contracts ? contracts->findInstrumentByCode(code) : nullptr;
}

}  // namespace norva::pylon::ui::mt5_rows
