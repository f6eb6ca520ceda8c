/*
 * Supplies the defaults of a table row and picks its rise and fall colours. A row reads the
 * up-colour mode from the settings when it is made, or is given one, and setUpColorMode() may
 * change it later. Both colour methods pass that mode to riseFallColorKey(), so they agree on the
 * key and differ in answering the colour or its name.
 */
#include "core/UiCore/Table/hpf_table_data.h"

#include "configure/configure_mgr.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::uicore {

IBaseHpfTableData::IBaseHpfTableData()
{
    // Without an open store the landed getter answers -1, which must not swap the colours.
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    if (settings != nullptr && settings->isOpen()) {
        const int mode = settings->getUpColor();
        m_nUpColorMode.store(mode == -1 ? 0 : mode, std::memory_order_relaxed);
    }
}

IBaseHpfTableData::IBaseHpfTableData(int upColorMode) : m_nUpColorMode(upColorMode) {}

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
    // Relaxed is enough: the mode is a single number and no other data is published with it.
    m_nUpColorMode.store(mode, std::memory_order_relaxed);
}

QStringList IBaseHpfTableData::extraTexts() const
{
    return QStringList();
}

const QColor& IBaseHpfTableData::getRiseFallColor(const double& value, const double& reference) const
{
    return CUIResMgr::getInstance()->color(QLatin1String(riseFallColorKey(upColorMode(), value, reference)));
}

QString IBaseHpfTableData::getRiseFallColorName(const double& value, const double& reference) const
{
    return QLatin1String(riseFallColorKey(upColorMode(), value, reference));
}

}  // namespace norva::pylon::uicore
