#include "core/UiCore/Table/hpf_table_data.h"

#include "configure/configure_mgr.h"
#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::uicore {

namespace {

const char* riseFallKey(double value, double reference, int upColorMode)
{
    const bool swapped = upColorMode != 0;
    if (value > reference) {
        return swapped ? "clr_fall" : "clr_rise";
    }
    if (value < reference) {
        return swapped ? "clr_rise" : "clr_fall";
    }
    return "clr_noChange";
}

}  // namespace

IBaseHpfTableData::IBaseHpfTableData()
{
    // Without an open store the landed getter answers -1, which must not swap the colours.
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    if (settings != nullptr && settings->isOpen()) {
        const int mode = settings->getUpColor();
        m_nUpColorMode.store(mode == -1 ? 0 : mode, std::memory_order_relaxed);
    }
}

IBaseHpfTableData::~IBaseHpfTableData() = default;

QStringList IBaseHpfTableData::texts(int column) const
{
    return QStringList{text(column)};
}

QString IBaseHpfTableData::textAt(int column, int textIndex) const
{
    Q_UNUSED(column);
    Q_UNUSED(textIndex);
    return QString();
}

void IBaseHpfTableData::setUpColorMode(const int& mode)
{
    m_nUpColorMode.store(mode, std::memory_order_relaxed);
}

QStringList IBaseHpfTableData::extraTexts() const
{
    return QStringList();
}

const QColor& IBaseHpfTableData::getRiseFallColor(const double& value, const double& reference) const
{
    return CUIResMgr::getInstance()->color(QLatin1String(riseFallKey(value, reference, upColorMode())));
}

QString IBaseHpfTableData::getRiseFallColorName(const double& value, const double& reference) const
{
    return QLatin1String(riseFallKey(value, reference, upColorMode()));
}

}  // namespace norva::pylon::uicore
