// The XML files of the configuration: the first byte picks the reader, the rest is the file.
// 0: config/sys_config.xml; 1: a user's layout file Config.xml as plain XML; 2: the same file
// encrypted as the terminal writes it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "configure/system_configure_item.h"
#include "configure/user/user_config.h"
#include "core/UiCore/utils/ui_paths.h"
#include "fuzz/config_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    fuzz::setUpConfigProcess();
    const int reader = data[0] % 3;
    ++data;
    --size;
    if (reader == 0) {
        const QString path = fuzz::appFolder() + "/config/sys_config.xml";
        fuzz::writeFile(path, data, size);
        norva::pylon::cfg::CSystemConfigureItem item;
        item.Init(fuzz::appFolder().toStdString());
        QFile::remove(path);
        return 0;
    }
    const QString folder = QStringLiteral("fuzz");
    const QString userFolder = norva::pylon::uicore::userPath(folder);
    fuzz::clearFolder(userFolder);
    const QString path = userFolder + "/Config.xml";
    if (reader == 1) {
        fuzz::writeFile(path, data, size);
    } else {
        norva::pylon::utils::writeEncryptedFile(path.toStdString(),
                                                std::string(reinterpret_cast<const char*>(data), size));
    }
    norva::pylon::user::CUserConfig config;
    config.load(folder);
    return 0;
}
