#pragma once

// RFC 6455 client codec: the upgrade answer check, the frame decoder with per-connection buffers,
// and the frame builder that cuts a message into masked client frames.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "websocket/ws_common.h"

namespace norva::wsutils {

// Returns the length of the header block including its empty line, or 0 when it is incomplete
// or malformed.
size_t ParseWsHandshakePkg(const std::string& text, std::string& statusLine,
                           std::unordered_map<std::string, std::string>& headers);
// Whether the answer accepts the upgrade whose expected accept value is given.
bool IsWsHandshakeAccepted(const std::string& statusLine,
                           const std::unordered_map<std::string, std::string>& headers,
                           const std::string& expectedAccept);
// A new client key: 16 random bytes in base64.
std::string NewWsClientKey();
// The accept value RFC 6455 derives from a client key.
std::string WsAcceptValue(const std::string& clientKey);

class CWsProto
{
public:
    // ParseMsg results.
    static constexpr int kWaiting = -1;  // every complete frame consumed
    // A frame the link cannot go on after: an opcode outside the accepted set, a reserved bit set
    // (no extension is negotiated), or a data frame out of sequence. Drop the link.
    static constexpr int kRefused = -2;
    static constexpr int kTooLong = -3;  // a frame or assembled message above the cap; drop the link
    static constexpr int kClosed = -4;   // a close frame; the link is to be closed
    static constexpr uint64_t kDefaultMaxFrameLength = 64ull * 1024 * 1024;
    static constexpr size_t kReserve = 1024 * 1024;

    CWsProto();

    // Whole data messages: connection id, message, opcode of the message.
    norva_function_wrap<void(int64_t, std::string&&, EN_OP_CODE)> m_msgCallback;
    // Control frames (close, ping, pong) with their payload; they never touch a message.
    norva_function_wrap<void(int64_t, EN_OP_CODE, std::string&&)> m_controlCallback;

    // Loop thread. Decodes the new bytes of a connection.
    int ParseMsg(int64_t connId, const char* data, size_t length);
    int ParseMsg(int64_t connId, const std::string& bytes)
    {
        return ParseMsg(connId, bytes.data(), bytes.size());
    }
    // Loop thread. Empties both buffers of a connection; inside a callback, once it returns.
    void Reset(int64_t connId);

    void SetMaxFrameLength(uint64_t length) { m_nMaxFrameLength = length; }
    uint64_t maxFrameLength() const { return m_nMaxFrameLength; }
    size_t bufferedBytes(int64_t connId) const;

    // Any thread. The masked client frames of one message, in sending order.
    static std::vector<std::string> BuildWsFrame(const std::string& message, EN_OP_CODE opcode,
                                                 size_t maxPayload);

private:
    struct Buffers
    {
        std::string m_recv;
        std::string m_message;
        EN_OP_CODE m_messageOpcode = OP_CONTINUATION;
        bool m_bInMessage = false;
    };
    // Parses complete frames of [data, data + length); the number of bytes consumed, or a result.
    int parseFrames(int64_t connId, Buffers& buffers, const char* data, size_t length, size_t* consumed);
    Buffers& buffersOf(int64_t connId);
    // Bytes the frame at the start of bytes needs in all (or the header bytes known so far).
    // messageBytes: the payload collected so far for the current message.
    size_t frameBytesNeeded(const std::string& bytes, size_t messageBytes) const;
    static constexpr uint8_t kReservedBits = 0x70;
    void clear(Buffers& buffers);

    std::unordered_set<uint8_t> m_acceptedOpcodes;
    bool m_bAccepted[16] = {};  // the same set as a table, read per frame
    std::unordered_map<int64_t, Buffers> m_buffers;
    uint64_t m_nMaxFrameLength = kDefaultMaxFrameLength;
    int m_nParsing = 0;
    bool m_bResetRequested = false;
};

}  // namespace norva::wsutils
