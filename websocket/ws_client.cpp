/*
 * Runs the client side of a WebSocket link on an event loop: it writes the upgrade request, checks
 * the answer, then passes frames both ways. OnReadDone takes received bytes to onHandshakeBytes
 * until the upgrade is accepted and to parseFrames afterwards; m_proto hands messages to OnData
 * and control frames to onControl. m_bHandshakeComplete admits outgoing messages, m_bLinkEnding
 * stops reading on a link being given up, and m_nLinkSerial tells a late timer that its link is
 * gone. Init must come before sending, since it creates m_client.
 */
#include "websocket/ws_client.h"

#include <event2/buffer.h>

#include <algorithm>
#include <cstdio>

#include "common/log/norva_log.h"

namespace norva::wsutils {

// Delayed tasks hold weak references to this token and the destructor releases it, so a task can
// tell whether the object still exists.
CWsClient::CWsClient(event_wrap::CEvLoop* loop) : m_pAlive(std::make_shared<bool>(true)), m_pLoop(loop) {}

namespace {

std::string closePayload(uint16_t code)
{
    // High byte first, as a close frame needs: 1000 is 0x03E8 and gives the bytes 03 E8.
    return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xff)};
}

}  // namespace

CWsClient::~CWsClient()
{
    Close(kCloseNormal);
    // On the loop thread, so a delayed task of ours either ran already or sees us gone.
    if (m_pLoop != nullptr) {
        m_pLoop->RunInLoopSync([this] { m_pAlive.reset(); });
    }
}

int CWsClient::Init(const std::string& addr, int port, const std::map<std::string, std::string>& headers,
                    int reconnectSeconds)
{
    std::string host = addr;
    m_bTls = false;
    if (host.rfind("wss://", 0) == 0) {
        m_bTls = true;
        host = host.substr(6);
    } else if (host.rfind("ws://", 0) == 0) {
        host = host.substr(5);
    }
    const size_t slash = host.find('/');
    if (slash != std::string::npos) {
        host.resize(slash);
    }
    m_addr = host;
    m_nPort = port;
    if (m_client) {
        m_client->Close();
    }
    m_client = std::make_shared<event_wrap::Client<CWsClient>>(this, m_pLoop);
    m_client->Init(m_addr, m_nPort, reconnectSeconds, m_bTls ? &m_tlsOptions : nullptr);
    m_proto.m_msgCallback = norva_bind(*this, &CWsClient::OnData);
    m_proto.m_controlCallback = norva_bind(*this, &CWsClient::onControl);
    m_extraHeaders.clear();
    for (const auto& [name, value] : headers) {
        m_extraHeaders += name + ": " + value + "\r\n";
    }
    NLOG_INFO << " m_addr:" << m_addr << " m_port:" << m_nPort;
    return 0;
}

std::string CWsClient::openingText()
{
    // A fresh key for every link; the answer must carry its derived value.
    m_bLinkEnding = false;
    // The serial must rise before the timer is armed: the timer captures it, and with the old
    // number it would never match and the timeout would do nothing.
    ++m_nLinkSerial;
    armUpgradeTimer();
    const std::string key = NewWsClientKey();
    m_expectedAccept = WsAcceptValue(key);
    char fixed[2048];
    std::snprintf(fixed, sizeof(fixed),
                  "Upgrade: websocket\r\n"
                  "Connection: Upgrade\r\n"
                  "Sec-WebSocket-Key: %s\r\n"
                  "Host: %s:%d\r\n"
                  "Sec-WebSocket-Version: 13\r\n",
                  key.c_str(), m_addr.c_str(), m_nPort);
    return "GET " + m_target + " HTTP/1.1\r\n" + fixed + m_extraHeaders + "\r\n";
}

void CWsClient::armUpgradeTimer()
{
    if (m_nUpgradeTimeoutMs <= 0 || m_pLoop == nullptr) {
        return;
    }
    // Owners send heartbeats only after the upgrade: a server that never answers would leave
    // this link up and useless for ever.
    std::weak_ptr<bool> alive = m_pAlive;
    const uint64_t link = m_nLinkSerial;
    m_pLoop->RunInLoop(
        [this, alive, link] {
            // The token is tested first, since the other conditions read members of an object that
            // may be gone. The timer is not cancelled; it does nothing once the upgrade is done or
            // the serial has moved on.
            if (alive.expired() || link != m_nLinkSerial || m_bHandshakeComplete) {
                return;
            }
            dropLink("no upgrade answer within " + std::to_string(m_nUpgradeTimeoutMs) + " ms");
        },
        m_nUpgradeTimeoutMs);
}

// Gives up the current link once; further calls return early while m_bLinkEnding is set. An
// upgraded link gets its close frame first if a code was given, then the callback runs, and the
// connection is dropped last.
void CWsClient::dropLink(const std::string& reason, uint16_t closeCode)
{
    if (m_bLinkEnding) {
        return;
    }
    NLOG_ERR << " drop link: " << reason << " " << m_addr;
    // Set before the close frame is written: if that frame would exceed the output cap,
    // writeFrames leads back here and must find the flag.
    m_bLinkEnding = true;
    // Nothing more goes out on this link but the close frame.
    const bool upgraded = m_bHandshakeComplete.exchange(false);
    if (upgraded && closeCode != 0) {
        writeFrames(closePayload(closeCode), OP_CLOSE);
    }
    if (m_linkDroppedCallback) {
        m_linkDroppedCallback(reason);
    }
    if (m_client) {
        m_client->DropLink(upgraded && closeCode != 0);
    }
}

void CWsClient::Close(uint16_t code)
{
    if (!m_client) {
        return;
    }
    // The server learns why the link ends instead of seeing it cut.
    const bool upgraded = m_bHandshakeComplete.exchange(false);
    if (upgraded && !m_client->isClosed()) {
        writeFrames(closePayload(code), OP_CLOSE);
    }
    m_client->Close(upgraded ? kCloseLingerMs : 0);
}

void CWsClient::notifyDisconnect()
{
    ++m_nLinkSerial;
    // Bytes of a frame cut by the loss must not precede the next link's first frame.
    m_proto.Reset(0);
    m_handshakeBytes.clear();
    m_bLinkEnding = false;
    if (m_disconnectCallback) {
        m_disconnectCallback();
    }
}

void CWsClient::OnReadDone(evbuffer* readBuffer)
{
    evbuffer_iovec local[16];
    std::vector<evbuffer_iovec> more;
    const int chunks = evbuffer_peek(readBuffer, -1, nullptr, local, 16);
    evbuffer_iovec* vectors = local;
    // evbuffer_peek returns the number of chunks needed, which may exceed the 16 offered; a second
    // call then fills an array that is large enough.
    if (chunks > 16) {
        more.resize(static_cast<size_t>(chunks));
        evbuffer_peek(readBuffer, -1, nullptr, more.data(), chunks);
        vectors = more.data();
    }
    for (int i = 0; i < chunks; ++i) {
        const evbuffer_iovec& v = vectors[i];
        const char* data = static_cast<const char*>(v.iov_base);
        if (m_bLinkEnding) {
            break;
        }
        // Tested for each chunk, as the upgrade may complete in one chunk and leave frames in the
        // next.
        if (!m_bHandshakeComplete) {
            onHandshakeBytes(data, v.iov_len);
        } else {
            parseFrames(data, v.iov_len);
        }
    }
    evbuffer_drain(readBuffer, evbuffer_get_length(readBuffer));
}

void CWsClient::onHandshakeBytes(const char* data, size_t length)
{
    // Only the new bytes are searched, and the answer never grows past its cap.
    const size_t before = m_handshakeBytes.size();
    // The size held stays below the cap between calls, because a full buffer without an end is
    // cleared below, so the subtraction cannot wrap.
    const size_t take = std::min(length, kMaxUpgradeAnswer - before);
    m_handshakeBytes.append(data, take);
    // The search starts three bytes back, since the four-byte terminator may be split between
    // reads: with 100 bytes held it begins at 97.
    const size_t end = m_handshakeBytes.find("\r\n\r\n", before >= 3 ? before - 3 : 0);
    if (end == std::string::npos) {
        if (m_handshakeBytes.size() >= kMaxUpgradeAnswer) {
            m_handshakeBytes.clear();
            dropLink("upgrade answer above " + std::to_string(kMaxUpgradeAnswer) + " bytes");
        }
        return;  // the answer goes on in the next read
    }
    const size_t blockEnd = end + 4;
    std::string statusLine;
    std::unordered_map<std::string, std::string> headers;
    const size_t blockLength = ParseWsHandshakePkg(m_handshakeBytes.substr(0, blockEnd), statusLine, headers);
    if (blockLength != 0 && IsWsHandshakeAccepted(statusLine, headers, m_expectedAccept)) {
        // Frames may arrive together with the answer. They are gathered from the buffer past the
        // header, then from the bytes that the cap kept out of it.
        std::string rest = m_handshakeBytes.substr(blockLength);
        rest.append(data + take, length - take);
        m_handshakeBytes.clear();
        // Set before the callback, so that the owner can already send from it; Send returns -1
        // until then.
        m_bHandshakeComplete = true;
        if (m_connectedCallback) {
            m_connectedCallback();
        }
        if (!rest.empty() && !m_bLinkEnding) {
            parseFrames(rest.data(), rest.size());
        }
        return;
    }
    NLOG_ERR << "Error http hand shake:" << statusLine << " length " << blockEnd;
    m_handshakeBytes.clear();
    // A refused upgrade leaves nothing usable on this link; the reconnect cycle takes over.
    dropLink("upgrade refused");
}

void CWsClient::parseFrames(const char* data, size_t length)
{
    const int result = m_proto.ParseMsg(0, data, length);
    if (result == CWsProto::kRefused || result == CWsProto::kTooLong) {
        // The rest of the stream cannot be read in step any more.
        NLOG_ERR << "Parse websocket msg failed:"
                 << " length " << length;
        if (result == CWsProto::kRefused) {
            dropLink("refused frame", kCloseProtocolError);
        } else {
            dropLink("frame or message above the cap", kCloseTooBig);
        }
    }
}

void CWsClient::OnData(int64_t /*connId*/, std::string&& message, EN_OP_CODE opcode)
{
    if (m_recvCallback) {
        m_recvCallback(std::move(message), opcode);
    }
}

void CWsClient::onControl(int64_t /*connId*/, EN_OP_CODE opcode, std::string&& payload)
{
    if (opcode == OP_PING) {
        writeFrames(payload, OP_PONG);
        return;
    }
    if (opcode == OP_CLOSE) {
        // Answer with the peer's status code, then end the link; the reconnect cycle takes over.
        NLOG_INFO << " close frame from " << m_addr;
        if (m_closeCallback) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(payload.data());
            // Bytes 03 E8 give 1000; a payload shorter than two bytes gives 1005, the standard
            // code for no status received.
            m_closeCallback(payload.size() >= 2 ? static_cast<uint16_t>(bytes[0] << 8 | bytes[1]) : 1005);
        }
        writeFrames(payload.substr(0, 2), OP_CLOSE);
        m_bHandshakeComplete = false;
        m_bLinkEnding = true;
        if (m_client) {
            m_client->DropLink();
        }
    }
}

// Called once writeFrames has released m_sendMutex: on the loop thread the link-dropped callback
// runs at once, and a send from it would lock that mutex again.
void CWsClient::dropForOutput()
{
    const std::string reason = "output above " + std::to_string(m_nMaxOutputBytes) + " bytes";
    if (m_pLoop->IsInLoopThread()) {
        dropLink(reason);
        return;
    }
    std::weak_ptr<bool> alive = m_pAlive;
    m_pLoop->RunInLoop([this, alive, reason] {
        if (!alive.expired()) {
            dropLink(reason);
        }
    });
}

bool CWsClient::writeFrames(const std::string& message, EN_OP_CODE opcode)
{
    if (!m_client) {
        return false;
    }
    const std::vector<std::string> frames = CWsProto::BuildWsFrame(message, opcode, kMaxFramePayload);
    size_t total = 0;
    for (const std::string& frame : frames) {
        total += frame.size();
    }
    {
        // Held over the size check and all the writes, so that frames of two messages sent from
        // different threads do not mix.
        std::lock_guard<std::mutex> lock(m_sendMutex);
        const size_t pending = m_client->pendingOutput();
        // The message is weighed whole before its first frame goes out: with a cap of 1000 and 900
        // pending, 100 bytes pass and 101 are refused.
        if (pending + total <= m_nMaxOutputBytes) {
            for (const std::string& frame : frames) {
                if (!m_client->Write(frame.data(), frame.size())) {
                    return false;
                }
            }
            return true;
        }
        NLOG_ERR << " send refused: " << pending << " bytes not yet sent, " << total << " more above "
                 << m_nMaxOutputBytes << " " << m_addr;
    }
    // The peer does not read: nothing sent on this link can be answered in time.
    dropForOutput();
    return false;
}

// A result of 0 means that the frames were handed to the connection, not that the peer has
// received them.
int CWsClient::Send(const std::string& message, EN_OP_CODE opcode)
{
    if (!m_client || !m_bHandshakeComplete) {
        return -1;
    }
    return writeFrames(message, opcode) ? 0 : -1;
}

}  // namespace norva::wsutils
