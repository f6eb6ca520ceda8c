#include "common/utils/device_info.h"

#include <QSysInfo>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/log/norva_log.h"
#include "platform/adapters.h"

namespace norva::pylon::utils {

std::string formatMacAddress(const std::uint8_t* pBytes, std::size_t nCount)
{
    std::uint8_t b[6] = {0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < 6 && i < nCount; ++i) {
        b[i] = pBytes[i];
    }
    char text[13];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X%02X%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
    return text;
}

int GetLocalIp(char* pBuffer, int nSize, const char* /*pUnused*/)
{
    std::string address;
    if (pBuffer == nullptr || nSize <= 0 || platform::localIpv4(address) != 0) {
        NLOG_WARN << "local address unavailable";
        return -1;
    }
    if (address.size() + 1 > static_cast<std::size_t>(nSize)) {
        NLOG_ERR << "buffer of " << nSize << " too small for the local address";
        return -1;
    }
    std::memcpy(pBuffer, address.c_str(), address.size() + 1);
    return 0;
}

int GetMacAddress(char* pBuffer, int nSize, const char* pAdapterName)
{
    if (pBuffer == nullptr || nSize < 13) {
        NLOG_ERR << "buffer of " << nSize << " too small for a hardware address";
        return -1;
    }
    std::vector<platform::AdapterInfo> adapters;
    if (!platform::listAdapters(adapters)) {
        NLOG_ERR << "network adapter list unavailable";
        return -1;
    }
    const platform::AdapterInfo* adapter = nullptr;
    if (pAdapterName == nullptr || *pAdapterName == '\0') {
        adapter = platform::firstAdapter(adapters);
        if (adapter == nullptr) {
            NLOG_WARN << "no network adapter with a hardware address";
            return -1;
        }
    } else {
        for (const platform::AdapterInfo& info : adapters) {
            if (info.name == pAdapterName) {
                adapter = &info;
                break;
            }
        }
        if (adapter == nullptr) {
            return 0;
        }
    }
    const std::string text = formatMacAddress(adapter->hardware.data(), adapter->hardware.size());
    std::memcpy(pBuffer, text.c_str(), text.size() + 1);
    return 0;
}

std::string GetLocalHostName()
{
    return QSysInfo::machineHostName().toStdString();
}

}  // namespace norva::pylon::utils
