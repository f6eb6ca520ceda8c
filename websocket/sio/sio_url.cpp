/*
 * Turns a server URL into an endpoint and builds the request target of a connection attempt.
 * ParseUrl takes the URL apart in steps: scheme, query and fragment, path, then host and port.
 * BuildTarget joins a path that is already escaped with the engine's parameters and the caller's
 * pairs. Both escape through escapeExcept, but with different sets of kept characters.
 */
#include "websocket/sio/sio_url.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cctype>

namespace sio::wire {

namespace {

std::string lower(std::string text)
{
    for (char& c : text) {
        // tolower is undefined for negative values other than EOF, so the byte goes through
        // unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

bool isEngineName(const std::string& name)
{
    return name == "EIO" || name == "transport" || name == "t" || name == "sid";
}

// Alphanumerics and the kept characters stay, every other byte becomes %XX: a request line
// stays one line whatever the caller gave.
std::string escapeExcept(const std::string& text, const std::string& kept)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || kept.find(static_cast<char>(c)) != std::string::npos) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace

bool ParseUrl(const std::string& url, endpoint& out, std::string& error)
{
    out = endpoint();
    std::string rest = url;
    const size_t schemeEnd = rest.find("://");
    if (schemeEnd != std::string::npos) {
        const std::string scheme = lower(rest.substr(0, schemeEnd));
        if (scheme == "http" || scheme == "ws") {
            out.tls = false;
        } else if (scheme != "https" && scheme != "wss") {
            error = "unsupported scheme";
            return false;
        }
        rest = rest.substr(schemeEnd + 3);
    }
    // The query and fragment of the URL itself are not used: the engine builds its own query.
    const size_t cut = rest.find_first_of("?#");
    // Cut before the slash search, so that in host?x=/a the slash is not taken for the start of a
    // path.
    if (cut != std::string::npos) {
        rest.resize(cut);
    }
    const size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    const std::string path = slash == std::string::npos ? std::string() : rest.substr(slash);
    if (authority.find('@') != std::string::npos) {
        error = "credentials in the URL";
        return false;
    }
    std::string portText;
    // The brackets keep the colons of an IPv6 address apart from the port: [::1]:8080 gives host
    // ::1 and port 8080.
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) {
            error = "unclosed IPv6 literal";
            return false;
        }
        out.host = authority.substr(1, close - 1);
        const std::string tail = authority.substr(close + 1);
        if (!tail.empty()) {
            if (tail[0] != ':') {
                error = "bad port";
                return false;
            }
            portText = tail.substr(1);
        }
    } else {
        // An IPv6 address without brackets is refused: ::1 ends as an empty host, and fe80::1
        // leaves the port text :1, which is not a number.
        const size_t colon = authority.find(':');
        out.host = authority.substr(0, colon);
        if (colon != std::string::npos) {
            portText = authority.substr(colon + 1);
        }
    }
    if (out.host.empty()) {
        error = "no host";
        return false;
    }
    for (char c : out.host) {
        if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c))) {
            error = "bad host";
            return false;
        }
    }
    out.port = out.tls ? 443 : 80;
    if (!portText.empty()) {
        // The limit of five digits keeps stoi from overflowing; the range test then refuses 0 and
        // 65536. An empty port, as in host:, keeps the default.
        if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos) {
            error = "bad port";
            return false;
        }
        out.port = std::stoi(portText);
        if (out.port < 1 || out.port > 65535) {
            error = "bad port";
            return false;
        }
    }
    // The percent sign is kept so that escapes already in the URL are not doubled: /a%20b stays as
    // it is, while a raw space becomes %20.
    out.path = path.empty() || path == "/" ? "/socket.io/" : escapeExcept(path, "-._~/!$&'()*+,;=:@%");
    return true;
}

bool IsLoopbackHost(const std::string& host)
{
    if (lower(host) == "localhost") {
        return true;
    }
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

std::string PercentEncode(const std::string& text)
{
    return escapeExcept(text, "-._~");
}

std::string BuildTarget(const std::string& path, const std::map<std::string, std::string>& query,
                        int64_t unixSeconds)
{
    std::string target = path + "?EIO=4&transport=websocket&t=" + std::to_string(unixSeconds);
    for (const auto& [name, value] : query) {
        // Names are compared with exact case, so sid is skipped while SID is sent.
        if (!isEngineName(name)) {
            target += "&" + PercentEncode(name) + "=" + PercentEncode(value);
        }
    }
    return target;
}

}  // namespace sio::wire
