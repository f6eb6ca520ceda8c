#pragma once

// The WebSocket client of the quote and order-management links: writes the upgrade request when
// the TCP link comes up, checks the "101" answer, decodes frames into whole messages for its
// owner, answers pings and close frames, sends messages as masked binary frames, and ends its
// own links with a close frame (1000 when closed, 1009 for a message above the cap).
// "ws://" addresses (or bare hosts) use a plain stream, "wss://" a verified TLS stream.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "network/ev_loop/ev_loop.h"
#include "network/net/client.h"
#include "websocket/ws_common.h"
#include "websocket/ws_proto.h"

namespace norva::wsutils {

class CWsClient
{
public:
    static constexpr size_t kMaxFramePayload = 1048576;
    // The most bytes an upgrade answer may take before its empty line.
    static constexpr size_t kMaxUpgradeAnswer = 16 * 1024;
    static constexpr int kDefaultUpgradeTimeoutMs = 10000;
    static constexpr size_t kDefaultMaxOutputBytes = 16 * 1024 * 1024;
    // Close status codes this client sends.
    static constexpr uint16_t kCloseNormal = 1000;
    static constexpr uint16_t kCloseProtocolError = 1002;
    static constexpr uint16_t kCloseTooBig = 1009;
    // How long a closing link waits for its close frame to go out and the server to end it.
    static constexpr int kCloseLingerMs = 1000;

    explicit CWsClient(event_wrap::CEvLoop* loop);
    ~CWsClient();
    CWsClient(const CWsClient&) = delete;
    CWsClient& operator=(const CWsClient&) = delete;

    // Set by the owner before Init. They run on the loop thread (the disconnect callback also on
    // the thread that closes the client).
    norva_function_wrap<void()> m_connectedCallback;
    norva_function_wrap<void()> m_disconnectCallback;
    norva_function_wrap<void(std::string&&, EN_OP_CODE)> m_recvCallback;
    // The client itself ends a link (refused upgrade or frame, a time-out, output above its
    // limit), with the reason; the disconnect callback follows. Nothing sent on that link will
    // be answered. Loop thread.
    norva_function_wrap<void(const std::string&)> m_linkDroppedCallback;
    // A close frame arrived with this status (1005 when it holds none); the link drops next.
    norva_function_wrap<void(uint16_t)> m_closeCallback;

    // Owner thread, before Init. TLS settings of "wss://" and the cap on a frame's declared length.
    void SetTlsOptions(const event_wrap::CTlsOptions& options) { m_tlsOptions = options; }
    void SetMaxFrameLength(uint64_t length) { m_proto.SetMaxFrameLength(length); }
    // Owner thread, before Init. How long a link may wait for its upgrade answer, in ms.
    void SetUpgradeTimeoutMs(int ms) { m_nUpgradeTimeoutMs = ms; }
    // Owner thread, before Init. The most bytes written but not yet sent; a Send above it fails
    // and ends the link (a peer that does not read).
    void SetMaxOutputBytes(size_t bytes) { m_nMaxOutputBytes = bytes; }
    // Loop thread, or the owner thread before Init. Path and query of the next upgrade request.
    void SetRequestTarget(const std::string& target) { m_target = target.empty() ? "/" : target; }

    // Owner thread, once. addr is a host, or "ws://host" / "wss://host". Returns 0.
    int Init(const std::string& addr, int port, const std::map<std::string, std::string>& headers,
             int reconnectSeconds);

    // Any thread; waits for the loop thread. Ends the client for good (no reconnect, no callback
    // afterwards): an upgraded link first gets a close frame with code, and its stream stays
    // open at most kCloseLingerMs for the frame to go out and the server to end it.
    void Close(uint16_t code = kCloseNormal);

    // Any thread. Cuts the message into frames and writes them in order; -1 when the link is not
    // upgraded or the output would pass its limit (nothing is written), else 0.
    int Send(const std::string& message, EN_OP_CODE opcode = OP_BINARY);

    // Any thread.
    bool isHandshakeComplete() const { return m_bHandshakeComplete.load(); }
    const std::shared_ptr<event_wrap::Client<CWsClient>>& tcpClient() const { return m_client; }
    const std::string& host() const { return m_addr; }
    bool isTls() const { return m_bTls; }

    // Loop thread: called by the TCP client.
    std::string openingText();
    std::atomic<bool>& handshakeFlag() { return m_bHandshakeComplete; }
    void notifyDisconnect();
    void OnReadDone(evbuffer* readBuffer);

    void OnData(int64_t connId, std::string&& message, EN_OP_CODE opcode);

private:
    void onControl(int64_t connId, EN_OP_CODE opcode, std::string&& payload);
    // Loop thread. Ends the current link for reason; a closeCode above 0 goes out first in a
    // close frame (bounded by the TCP client's flush wait).
    void dropLink(const std::string& reason, uint16_t closeCode = 0);
    void armUpgradeTimer();
    // Any thread. Ends the link whose output passed its limit.
    void dropForOutput();
    void onHandshakeBytes(const char* data, size_t length);
    void parseFrames(const char* data, size_t length);
    bool writeFrames(const std::string& message, EN_OP_CODE opcode);

    std::string m_addr;
    int m_nPort = 0;
    bool m_bTls = false;
    event_wrap::CTlsOptions m_tlsOptions;
    std::string m_extraHeaders;
    std::string m_target = "/";
    std::string m_expectedAccept;
    std::string m_handshakeBytes;
    int m_nUpgradeTimeoutMs = kDefaultUpgradeTimeoutMs;
    size_t m_nMaxOutputBytes = kDefaultMaxOutputBytes;
    uint64_t m_nLinkSerial = 0;          // loop thread: counts links, so a late timer knows its own
    std::shared_ptr<bool> m_pAlive;      // reset on the loop thread by the destructor
    std::shared_ptr<event_wrap::Client<CWsClient>> m_client;
    event_wrap::CEvLoop* m_pLoop;
    CWsProto m_proto;
    std::atomic<bool> m_bHandshakeComplete{false};
    bool m_bLinkEnding = false;  // loop thread: the link is being dropped; ignore its bytes
    std::mutex m_sendMutex;      // keeps the frames of one message together
};

}  // namespace norva::wsutils
