/*
 * Collects the machine's network interfaces from getifaddrs and sysfs, and answers two questions
 * from them: which adapter identifies the device, and which IPv4 address is its own. localIpv4
 * asks the resolver about the host name first and turns to listAdapters when that yields nothing
 * but loopback addresses. The functions share no state; results go into the caller's objects.
 */
#include "platform/adapters.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <limits.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>

namespace norva::platform {
namespace {

bool isLoopbackText(const std::string& dotted)
{
    in_addr addr{};
    return inet_pton(AF_INET, dotted.c_str(), &addr) == 1 && (ntohl(addr.s_addr) >> 24) == 127;
}

}  // namespace

bool listAdapters(std::vector<AdapterInfo>& adapters)
{
    adapters.clear();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    // getifaddrs gives one entry per address, so an interface with a link-layer and an IPv4
    // address appears twice; keying by name merges them into one AdapterInfo.
    std::map<std::string, AdapterInfo> byName;
    for (ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        if (it->ifa_name == nullptr) {
            continue;
        }
        AdapterInfo& info = byName[it->ifa_name];
        info.name = it->ifa_name;
        // Gives 0 when the interface has vanished since the list was taken; such an entry sorts
        // first.
        info.index = if_nametoindex(it->ifa_name);
        info.loopback = info.loopback || (it->ifa_flags & IFF_LOOPBACK) != 0;
        // An interface without an address is still listed, with its name, index and loopback flag.
        if (it->ifa_addr == nullptr) {
            continue;
        }
        if (it->ifa_addr->sa_family == AF_PACKET) {
            const auto* link = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
            // sll_addr holds 8 bytes, so a reported length of 20 is cut to 8 rather than read past
            // the array.
            const size_t len = std::min<size_t>(link->sll_halen, sizeof(link->sll_addr));
            info.hardware.assign(link->sll_addr, link->sll_addr + len);
        } else if (it->ifa_addr->sa_family == AF_INET) {
            char text[INET_ADDRSTRLEN] = {0};
            const auto* in = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
            if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text)) != nullptr) {
                info.ipv4.emplace_back(text);
            }
        }
    }
    freeifaddrs(list);
    for (auto& entry : byName) {
        AdapterInfo& info = entry.second;
        const std::string sys = "/sys/class/net/" + info.name;
        struct stat st{};
        info.hasDevice = stat((sys + "/device").c_str(), &st) == 0;
        std::ifstream assign(sys + "/addr_assign_type");
        int type = -1;
        // A missing or unreadable value leaves -1, which keeps the adapter out of firstAdapter's
        // first pass.
        if (assign >> type) {
            info.addrAssignType = type;
        }
        adapters.push_back(std::move(info));
    }
    // Adapters with equal indexes keep the map's name order, so the result doesn't depend on the
    // order of getifaddrs.
    std::stable_sort(adapters.begin(), adapters.end(),
                     [](const AdapterInfo& a, const AdapterInfo& b) { return a.index < b.index; });
    return true;
}

// The result points into the caller's vector and is valid until that vector changes. For example,
// with a virtual adapter at index 2 and a permanent hardware one at index 3, the first pass picks
// index 3; without the latter, the second pass picks index 2.
const AdapterInfo* firstAdapter(const std::vector<AdapterInfo>& adapters)
{
    const auto usable = [](const AdapterInfo& info) {
        return !info.loopback &&
               std::any_of(info.hardware.begin(), info.hardware.end(), [](std::uint8_t b) { return b != 0; });
    };
    for (const AdapterInfo& info : adapters) {
        if (usable(info) && info.hasDevice && info.addrAssignType == 0) {
            return &info;
        }
    }
    for (const AdapterInfo& info : adapters) {
        if (usable(info)) {
            return &info;
        }
    }
    return nullptr;
}

bool hostName(std::string& name)
{
    // The last byte is never offered to gethostname and stays zero, so the name is terminated even
    // if the call cuts it off.
    char buf[HOST_NAME_MAX + 1] = {0};
    if (gethostname(buf, sizeof(buf) - 1) != 0) {
        return false;
    }
    name = buf;
    return true;
}

bool resolveIpv4(const std::string& host, std::vector<std::string>& addresses)
{
    addresses.clear();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Fixing the socket type avoids one result per type for the same address; the std::find below
    // drops duplicates that remain, keeping the first position.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* result = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &result) != 0) {
        return false;
    }
    for (addrinfo* it = result; it != nullptr; it = it->ai_next) {
        if (it->ai_family != AF_INET || it->ai_addr == nullptr) {
            continue;
        }
        char text[INET_ADDRSTRLEN] = {0};
        const auto* in = reinterpret_cast<const sockaddr_in*>(it->ai_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text)) != nullptr &&
            std::find(addresses.begin(), addresses.end(), text) == addresses.end()) {
            addresses.emplace_back(text);
        }
    }
    freeaddrinfo(result);
    // A look-up without a usable IPv4 address counts as failed, so success guarantees at least one
    // entry.
    return !addresses.empty();
}

int localIpv4(std::string& address)
{
    std::string host;
    std::vector<std::string> resolved;
    if (!hostName(host) || !resolveIpv4(host, resolved)) {
        return -1;
    }
    for (const std::string& candidate : resolved) {
        if (!isLoopbackText(candidate)) {
            address = candidate;
            return 0;
        }
    }
    std::vector<AdapterInfo> adapters;
    if (listAdapters(adapters)) {
        for (const AdapterInfo& info : adapters) {
            for (const std::string& candidate : info.ipv4) {
                // Both tests matter: a loopback interface can carry an address outside the 127
                // block, and another interface can carry one inside it.
                if (!info.loopback && !isLoopbackText(candidate)) {
                    address = candidate;
                    return 0;
                }
            }
        }
    }
    // Also reached when listAdapters fails. front() is valid because resolveIpv4 succeeded, so the
    // list isn't empty.
    address = resolved.front();
    return 0;
}

}  // namespace norva::platform
