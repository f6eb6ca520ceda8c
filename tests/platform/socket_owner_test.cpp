#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/socket_owner.h"

namespace {

// A loopback connection of this process: listener, client and the accepted end.
struct LoopbackPair
{
    LoopbackPair()
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(listener, 1);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        serverPort = ntohs(address.sin_port);
        client = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        accepted = ::accept(listener, nullptr, nullptr);
        sockaddr_in own{};
        size = sizeof own;
        ::getsockname(client, reinterpret_cast<sockaddr*>(&own), &size);
        clientPort = ntohs(own.sin_port);
    }
    ~LoopbackPair()
    {
        ::close(accepted);
        ::close(client);
        ::close(listener);
    }
    int listener = -1;
    int client = -1;
    int accepted = -1;
    std::uint16_t serverPort = 0;
    std::uint16_t clientPort = 0;
};

TEST(SocketOwnerTest, FindsTheConnectingSideOfThisUser)
{
    LoopbackPair pair;
    ASSERT_GE(pair.accepted, 0);
    const std::uint32_t loopback = INADDR_LOOPBACK;
    EXPECT_TRUE(norva::platform::loopbackPeerIsOwnUser(loopback, pair.clientPort, loopback, pair.serverPort));
    // Another address, a port no one holds.
    EXPECT_FALSE(
        norva::platform::loopbackPeerIsOwnUser(loopback + 1, pair.clientPort, loopback, pair.serverPort));
    EXPECT_FALSE(norva::platform::loopbackPeerIsOwnUser(loopback, pair.clientPort, loopback,
                                                        static_cast<std::uint16_t>(pair.serverPort + 1)));
}

}  // namespace
