#pragma once

#include <cstdint>

namespace norva::platform {

// Whether the loopback TCP connection from peer (address, port) to local (address, port) was
// opened by a process of this program's own user. IPv4 addresses in host byte order. False when
// the connection is not found (already closed) or belongs to another user. Any thread.
bool loopbackPeerIsOwnUser(std::uint32_t peerAddress, std::uint16_t peerPort, std::uint32_t localAddress,
                           std::uint16_t localPort);

}  // namespace norva::platform
