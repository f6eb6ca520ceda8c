// A user's setting.ini: opened twice as the terminal does once the user is known (the second
// opening reads the shortcuts and the start-at-login value), then the values read at start-up.

#include <cstddef>
#include <cstdint>

#include <QList>
#include <QStringList>

#include "configure/settings_configure_item.h"
#include "fuzz/config_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUpConfigProcess();
    const QString folder = config_test::processRoot().path() + "/profile";
    fuzz::clearFolder(folder);
    const QString path = folder + "/setting.ini";
    fuzz::writeFile(path, data, size);

    norva::pylon::cfg::CSettingsConfigureItem item;
    item.initSettings(path.toStdString());
    item.initSettings(path.toStdString());
    item.getAutoLocked();
    item.getAutoLockedTime();
    item.getSkin();
    item.getUpColor();
    item.getDevice();
    item.getUsPrePost();
    QStringList recent;
    item.getRecentlyView(recent);
    QList<norva::pylon::cfg::ShortCutKeyItem> shortcuts;
    item.getShortCutKeyList(shortcuts);
    return 0;
}
