#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace norva::platform {

// One network interface as the device identity sees it.
struct AdapterInfo
{
    std::string name;    // interface name, e.g. "eth0"
    unsigned index = 0;  // interface index
    bool loopback = false;
    std::vector<std::uint8_t> hardware;  // link-layer address; empty when the interface has none
    std::vector<std::string> ipv4;       // dotted IPv4 addresses, in the order the system lists them
    bool hasDevice = false;              // backed by a hardware device (not a virtual interface)
    int addrAssignType = -1;             // how the address was given: 0 permanent; -1 unknown
};

// Reads all interfaces, sorted by index. False when the list can't be read. Any thread.
bool listAdapters(std::vector<AdapterInfo>& adapters);

// The adapter whose address names the device: the first non-loopback adapter (in the given order)
// with a non-zero hardware address that is backed by a device and keeps a permanent address;
// when none is, the first non-loopback adapter with a non-zero hardware address; else null.
// (A virtual adapter may come first and get a new address at every boot.)
const AdapterInfo* firstAdapter(const std::vector<AdapterInfo>& adapters);

// The machine's host name; false when it can't be read. Any thread.
bool hostName(std::string& name);

// The IPv4 addresses that a passive stream look-up of the host gives, in the resolver's order;
// false when the look-up fails. Any thread.
bool resolveIpv4(const std::string& host, std::vector<std::string>& addresses);

// The device's local IPv4 address: the first non-loopback address the host name resolves to; when
// it resolves only to loopback addresses (a Debian host maps its name to 127.0.1.1), the first
// non-loopback IPv4 address of the interfaces, and the first resolved address when there is none.
// -1 when the host name can't be read or resolved, else 0. Any thread.
int localIpv4(std::string& address);

}  // namespace norva::platform
