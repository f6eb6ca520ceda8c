// The saved-user list userCfg.dat. The first byte picks the form: even, the input is the
// plaintext and is written encrypted as the terminal writes it; odd, the input is the file's
// bytes as they stand (the older unencrypted form, damaged ciphertext).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "configure/memory_vault.h"
#include "configure/user_configure_item.h"
#include "fuzz/config_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    fuzz::setUpConfigProcess();
    const bool asStored = (data[0] & 1) != 0;
    ++data;
    --size;
    const QString folder = config_test::processRoot().path() + "/profiles";
    fuzz::clearFolder(folder);
    const QString path = folder + "/userCfg.dat";
    if (asStored) {
        fuzz::writeFile(path, data, size);
    } else {
        norva::pylon::utils::writeEncryptedFile(path.toStdString(),
                                                std::string(reinterpret_cast<const char*>(data), size));
    }
    norva::pylon::cfg::CUserConfigureItem item;
    item.setFilePath(path);
    item.setSecretVault(std::make_shared<config_test::CMemoryVault>());
    item.Init(std::string());
    for (const auto& user : item.getUsers()) {
        item.FindPremobileNumber(user.name);
    }
    item.getLastCompanyUuid();
    return 0;
}
