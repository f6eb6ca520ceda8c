#include "configure/user_settings_file.h"

#include <QDir>

#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"

namespace norva::pylon::cfg {

void openUserSettings(const QString& premobile)
{
    // The folder helper takes the server's name only when it is a plain number.
    const QString folder = CSettingsConfigureItem::userProfileFolder(premobile);
    if (!QDir().mkpath(folder)) {
        NLOG_ERR << "can't create the profile folder " << folder;
    }
    CConfigureMgr::getInstance()->initSettings(CSettingsConfigureItem::userSettingsFile(premobile).toUtf8().toStdString());
}

}  // namespace norva::pylon::cfg
