#pragma once

#include <cstdint>
#include <string>

namespace norva::pylon::utils {

// The device identity sent to the servers. Any thread.

// Writes the local IPv4 address as dotted text and a terminating zero. 0 on success; -1 when the
// host name can't be read or resolved, or the text does not fit (the buffer is then untouched).
// The third argument is not used.
int GetLocalIp(char* pBuffer, int nSize, const char* pUnused = nullptr);

// Writes the hardware address of an adapter as twelve upper-case hex digits and a terminating zero.
// With no name (null or empty) the first adapter: the first non-loopback interface by index with a
// non-zero address. 0 on success, and also when the named adapter does not exist (nothing is
// written then); -1 when the adapter list can't be read, no adapter qualifies, or the buffer holds
// fewer than 13 characters.
int GetMacAddress(char* pBuffer, int nSize, const char* pAdapterName = nullptr);

// The machine's host name (Qt's local host name).
std::string GetLocalHostName();

// The six-byte address as "%02X%02X%02X%02X%02X%02X"; missing bytes count as zero.
std::string formatMacAddress(const std::uint8_t* pBytes, std::size_t nCount);

}  // namespace norva::pylon::utils
