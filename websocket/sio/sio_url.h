#pragma once

// Where a socket.io connection goes: the address of a server URL and the request target of one
// WebSocket attempt. Pure functions, any thread.

#include <cstdint>
#include <map>
#include <string>

namespace sio::wire {

struct endpoint
{
    bool tls = true;
    std::string host;  // without brackets for an IPv6 literal
    int port = 443;
    std::string path = "/socket.io/";
};

// http/ws give ws, https/wss or no scheme give wss; the port from the URL, else 80 or 443; the
// URL's own path unless it is empty or "/". False with the reason for anything else.
bool ParseUrl(const std::string& url, endpoint& out, std::string& error);

// localhost, 127.0.0.0/8 and ::1.
bool IsLoopbackHost(const std::string& host);

// path?EIO=4&transport=websocket&t=<unixSeconds> and the caller's pairs, percent-encoded. The
// names the engine owns (EIO, transport, t, sid) are left out of the caller's pairs.
std::string BuildTarget(const std::string& path, const std::map<std::string, std::string>& query,
                        int64_t unixSeconds);

// RFC 3986 unreserved characters stay, every other byte becomes %XX.
std::string PercentEncode(const std::string& text);

}  // namespace sio::wire
