#include "platform/socket_owner.h"

#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace norva::platform {

namespace {

// /proc/net/tcp writes each address as the hexadecimal of its 32-bit word in the kernel's
// (network) byte order read as a native integer; on this little-endian machine that is the
// address byte-swapped.
std::uint32_t procAddress(std::uint32_t hostOrder)
{
    return ((hostOrder & 0xffu) << 24) | ((hostOrder & 0xff00u) << 8) | ((hostOrder >> 8) & 0xff00u) |
           (hostOrder >> 24);
}

// A table larger than this is not read further: the search stays bounded in time.
constexpr int kMaxLines = 1 << 20;

}  // namespace

bool loopbackPeerIsOwnUser(std::uint32_t peerAddress, std::uint16_t peerPort, std::uint32_t localAddress,
                           std::uint16_t localPort)
{
    std::FILE* table = std::fopen("/proc/net/tcp", "re");
    if (table == nullptr) {
        return false;
    }
    const std::uint32_t wantedPeer = procAddress(peerAddress);
    const std::uint32_t wantedLocal = procAddress(localAddress);
    char line[512];
    bool found = false;
    bool own = false;
    // The header line fails the scan below and is skipped like any other odd line.
    for (int n = 0; !found && n < kMaxLines && std::fgets(line, sizeof line, table) != nullptr; ++n) {
        unsigned slot = 0;
        unsigned fromAddress = 0;
        unsigned fromPort = 0;
        unsigned toAddress = 0;
        unsigned toPort = 0;
        unsigned state = 0;
        unsigned long queues[4] = {};
        unsigned retransmits = 0;
        unsigned long uid = 0;
        // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid
        if (std::sscanf(line, " %u: %8X:%4X %8X:%4X %2X %lX:%lX %lX:%lX %X %lu", &slot, &fromAddress,
                        &fromPort, &toAddress, &toPort, &state, &queues[0], &queues[1], &queues[2],
                        &queues[3], &retransmits, &uid) != 12) {
            continue;
        }
        // The connecting side's own entry: its address is the peer, its remote end is us.
        if (fromAddress == wantedPeer && fromPort == peerPort && toAddress == wantedLocal &&
            toPort == localPort) {
            found = true;
            own = uid == static_cast<unsigned long>(::geteuid());
        }
    }
    std::fclose(table);
    return own;
}

}  // namespace norva::platform
