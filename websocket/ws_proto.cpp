/*
 * Turns raw bytes from a WebSocket link into whole messages and messages into masked frames. The
 * handshake functions split the server's answer into a status line and headers and compare its
 * accept value with the one derived from the client's key. After that, incoming bytes go through
 * ParseMsg, which keeps an unfinished frame per connection and hands complete ones to parseFrames,
 * where messages and control frames leave through callbacks. Callbacks run in the middle of
 * decoding, so a Reset made there is only recorded and carried out when ParseMsg ends.
 * BuildWsFrame keeps no state and serves the sending side alone.
 */
#include "websocket/ws_proto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "common/log/norva_log.h"

namespace norva::wsutils {

namespace {

// Base64 takes 4 characters for each started group of 3 bytes, so 16 bytes give 24 characters and
// 20 bytes give 28. EVP_EncodeBlock also writes a terminating zero, which lands on the string's
// own terminator and is not part of the returned count.
std::string base64(const unsigned char* data, size_t length)
{
    std::string out(4 * ((length + 2) / 3), '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(length));
    out.resize(static_cast<size_t>(n));
    return out;
}

void randomBytes(unsigned char* out, size_t length)
{
    if (RAND_bytes(out, static_cast<int>(length)) != 1) {
        // The generator is seeded by the system; this does not happen in practice.
        NLOG_ERR << " RAND_bytes failed";
    }
}

// XOR is its own inverse, so the same routine masks outgoing payloads and unmasks incoming ones.
// The key index starts at 0, so payload must point at the first payload byte of a frame, not at
// some later part of it.
void unmask(char* payload, size_t length, const unsigned char* key)
{
    for (size_t i = 0; i < length; ++i) {
        payload[i] = static_cast<char>(payload[i] ^ key[i & 3]);
    }
}

// The map's own lookup is case-sensitive, hence the scan over all entries. The returned pointer is
// into the map and holds only while that entry exists.
const std::string* findHeader(const std::unordered_map<std::string, std::string>& headers, const char* name)
{
    for (const auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), name) == 0) {
            return &value;
        }
    }
    return nullptr;
}

}  // namespace

std::string NewWsClientKey()
{
    unsigned char key[16];
    randomBytes(key, sizeof(key));
    return base64(key, sizeof(key));
}

// The hash covers the base64 text of the key, not the 16 bytes behind it, joined to the fixed GUID
// of RFC 6455. The raw 20-byte digest is encoded, not its hex form.
std::string WsAcceptValue(const std::string& clientKey)
{
    const std::string text = clientKey + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return base64(digest, sizeof(digest));
}

// Adds to headers without emptying it first, and a repeated name keeps its last value. On a
// malformed line the status line and earlier headers are already stored, so the outputs count only
// when the result is not 0. Bytes past the returned length are not looked at here.
size_t ParseWsHandshakePkg(const std::string& text, std::string& statusLine,
                           std::unordered_map<std::string, std::string>& headers)
{
    const size_t end = text.find("\r\n\r\n");
    if (end == std::string::npos) {
        NLOG_DEBUG << " handshake incomplete, length " << text.size();
        return 0;
    }
    const size_t blockLength = end + 4;
    const std::string block = text.substr(0, blockLength);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t lf = block.find('\n'); lf != std::string::npos; lf = block.find('\n', start)) {
        // Drops the CR before the LF: for "A: b\r\n" from 0, lf is 5 and 4 characters are kept.
        // The test keeps the length from wrapping below zero when the LF is the first character.
        lines.push_back(block.substr(start, lf > start ? lf - start - 1 : 0));
        start = lf + 1;
    }
    // The block ends with an empty line, which is not kept.
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    if (lines.empty()) {
        return 0;
    }
    statusLine = lines[0];
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon + 1 >= line.size()) {
            NLOG_DEBUG << " malformed header line " << i;
            return 0;
        }
        const std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
        headers[line.substr(0, colon)] = value;
    }
    NLOG_DEBUG << " handshake block length " << blockLength;
    return blockLength;
}

bool IsWsHandshakeAccepted(const std::string& statusLine,
                           const std::unordered_map<std::string, std::string>& headers,
                           const std::string& expectedAccept)
{
    if (statusLine.find("HTTP") == std::string::npos || statusLine.find("101") == std::string::npos) {
        return false;
    }
    // Names and these two values compare without case (RFC 6455 4.1, RFC 7230 3.2).
    const std::string* connection = findHeader(headers, "Connection");
    if (connection == nullptr || strcasecmp(connection->c_str(), "Upgrade") != 0) {
        return false;
    }
    const std::string* upgrade = findHeader(headers, "Upgrade");
    if (upgrade == nullptr || strcasecmp(upgrade->c_str(), "websocket") != 0) {
        return false;
    }
    // Unlike the two values above, this one is compared exactly, since case carries meaning in
    // base64. An empty expected value refuses every answer.
    const std::string* accept = findHeader(headers, "Sec-WebSocket-Accept");
    return accept != nullptr && !expectedAccept.empty() && *accept == expectedAccept;
}

// The table is indexed by the low four bits of a frame's first byte, so 16 entries cover every
// possible opcode; 3 to 7 and 11 to 15 stay false.
CWsProto::CWsProto() : m_acceptedOpcodes{0, 1, 2, 8, 9, 10}
{
    for (uint8_t opcode : m_acceptedOpcodes) {
        m_bAccepted[opcode & 0x0f] = true;
    }
}

// Creates the entry on first use and reserves both buffers then. References into an unordered_map
// survive later insertions, so ParseMsg can hold the result while callbacks run.
CWsProto::Buffers& CWsProto::buffersOf(int64_t connId)
{
    auto found = m_buffers.find(connId);
    if (found != m_buffers.end()) {
        return found->second;
    }
    Buffers& buffers = m_buffers[connId];
    buffers.m_recv.reserve(kReserve);
    buffers.m_message.reserve(kReserve);
    return buffers;
}

void CWsProto::clear(Buffers& buffers)
{
    buffers.m_recv.clear();
    buffers.m_message.clear();
    buffers.m_bInMessage = false;
    buffers.m_messageOpcode = OP_CONTINUATION;
}

void CWsProto::Reset(int64_t connId)
{
    // A callback is running inside ParseMsg. The flag makes parseFrames stop before the next frame
    // and keeps ParseMsg from storing the leftover bytes; clearing at once would let old bytes be
    // buffered again afterwards.
    if (m_nParsing > 0) {
        m_bResetRequested = true;
        return;
    }
    auto found = m_buffers.find(connId);
    if (found != m_buffers.end()) {
        clear(found->second);
    }
}

size_t CWsProto::bufferedBytes(int64_t connId) const
{
    auto found = m_buffers.find(connId);
    if (found == m_buffers.end()) {
        return 0;
    }
    return found->second.m_recv.size() + found->second.m_message.size();
}

// The answer grows as the header becomes readable, so the caller asks again after each append. An
// unmasked 300-byte frame gives 2, then 4, then 304.
size_t CWsProto::frameBytesNeeded(const std::string& bytes, size_t messageBytes) const
{
    if (bytes.size() < 2) {
        return 2;
    }
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const uint8_t code = b[1] & 0x7f;
    const size_t extra = code == 126 ? 2 : (code == 127 ? 8 : 0);
    if (bytes.size() < 2 + extra) {
        return 2 + extra;
    }
    uint64_t length = code;
    if (code == 126) {
        length = (uint64_t(b[2]) << 8) | b[3];
    } else if (code == 127) {
        length = 0;
        for (int i = 2; i < 10; ++i) {
            length = (length << 8) | b[i];
        }
    }
    const bool data = (b[0] & 0x0f) < OP_CLOSE;
    // The single length is checked before it enters a sum, which keeps a huge declared length from
    // wrapping the addition. Only data frames count towards the message being collected.
    if (length > m_nMaxFrameLength || !m_bAccepted[b[0] & 0x0f] || (b[0] & kReservedBits) != 0 ||
        (data && messageBytes + length > m_nMaxFrameLength)) {
        return bytes.size();  // the decoder refuses it without more bytes
    }
    return 2 + extra + ((b[1] & 0x80) ? 4 : 0) + static_cast<size_t>(length);
}

// A result other than kWaiting ends decoding for good: the buffers have been cleared and the rest
// of the input is dropped, so the next bytes would not start at a frame boundary.
int CWsProto::ParseMsg(int64_t connId, const char* data, size_t length)
{
    Buffers& buffers = buffersOf(connId);
    ++m_nParsing;
    size_t consumed = 0;
    int result = kWaiting;
    if (buffers.m_recv.empty()) {
        // Common case: decode straight from the new bytes and keep only an incomplete tail.
        result = parseFrames(connId, buffers, data, length, &consumed);
        if (result == kWaiting && !m_bResetRequested) {
            buffers.m_recv.append(data + consumed, length - consumed);
        }
    } else {
        // Complete the buffered frame with only the bytes it lacks, then go on in place.
        size_t used = 0;
        for (;;) {
            const size_t need = frameBytesNeeded(buffers.m_recv, buffers.m_message.size());
            if (buffers.m_recv.size() >= need) {
                break;
            }
            // Takes no more than the buffered frame lacks, so what remains of data starts exactly
            // at the next frame. With 1 byte buffered of an unmasked 300-byte frame, the passes
            // take 1, 2 and 300 bytes. If the input runs out first, the bytes stay buffered for
            // the next call.
            const size_t take = std::min(need - buffers.m_recv.size(), length - used);
            buffers.m_recv.append(data + used, take);
            used += take;
            if (buffers.m_recv.size() < need) {
                --m_nParsing;
                return kWaiting;
            }
        }
        std::string pending;
        // The frame is decoded from a separate string because parseFrames may clear the buffers.
        // It also leaves m_recv empty, ready for the tail of the new bytes.
        pending.swap(buffers.m_recv);
        result = parseFrames(connId, buffers, pending.data(), pending.size(), &consumed);
        if (result == kWaiting && !m_bResetRequested) {
            consumed = 0;
            result = parseFrames(connId, buffers, data + used, length - used, &consumed);
            if (result == kWaiting && !m_bResetRequested) {
                buffers.m_recv.append(data + used + consumed, length - used - consumed);
            }
        }
        // The swap gave the reserved storage away with pending, so it is set up again here.
        if (buffers.m_recv.capacity() < kReserve) {
            buffers.m_recv.reserve(kReserve);
        }
    }
    --m_nParsing;
    // Carries out a Reset asked for by a callback, once no parse is in progress.
    if (m_bResetRequested && m_nParsing == 0) {
        m_bResetRequested = false;
        clear(buffers);
    }
    return result;
}

// Handles frames until one is incomplete, refused or a close. Nothing of an incomplete frame is
// remembered, so its header is decoded again from the first byte when more data arrives.
int CWsProto::parseFrames(int64_t connId, Buffers& buffers, const char* data, size_t length, size_t* consumed)
{
    size_t offset = 0;
    for (;;) {
        *consumed = offset;
        if (m_bResetRequested) {
            return kWaiting;
        }
        const size_t available = length - offset;
        if (available < 2) {
            return kWaiting;
        }
        const auto* frame = reinterpret_cast<const unsigned char*>(data + offset);
        const uint8_t opcode = frame[0] & 0x0f;
        const bool fin = (frame[0] & 0x80) != 0;
        if (!m_bAccepted[opcode]) {
            NLOG_ERR << " opCode:" << static_cast<int>(opcode) << " connid:" << connId;
            clear(buffers);
            return kRefused;
        }
        if ((frame[0] & kReservedBits) != 0) {
            // No extension is negotiated, so no reserved bit may be set.
            NLOG_ERR << " reserved bits " << static_cast<int>((frame[0] & kReservedBits) >> 4)
                     << " opCode:" << static_cast<int>(opcode) << " connid:" << connId;
            clear(buffers);
            return kRefused;
        }
        // Control frames are exempt, as they may arrive between the fragments of a message.
        if (opcode < OP_CLOSE && (opcode == OP_CONTINUATION) != buffers.m_bInMessage) {
            // A continuation needs a message started, and a new message needs the last one ended.
            NLOG_ERR << " opCode:" << static_cast<int>(opcode) << " out of sequence, in message "
                     << buffers.m_bInMessage << " connid:" << connId;
            clear(buffers);
            return kRefused;
        }
        const bool masked = (frame[1] & 0x80) != 0;
        uint64_t payloadLength = frame[1] & 0x7f;
        size_t header = 2;
        if (payloadLength == 126) {
            if (available < 4) {
                return kWaiting;
            }
            // Lengths are big-endian: bytes 0x01 0x2C give 300.
            payloadLength = (uint64_t(frame[2]) << 8) | frame[3];
            header = 4;
        } else if (payloadLength == 127) {
            if (available < 10) {
                return kWaiting;
            }
            payloadLength = 0;
            for (int i = 2; i < 10; ++i) {
                payloadLength = (payloadLength << 8) | frame[i];
            }
            header = 10;
        }
        if (payloadLength > m_nMaxFrameLength) {
            NLOG_ERR << " frame length " << payloadLength << " above " << m_nMaxFrameLength
                     << " connid:" << connId;
            clear(buffers);
            return kTooLong;
        }
        // With a cap of 100 and 60 bytes collected, a fragment of 50 makes 110 and is refused
        // before its payload arrives.
        if (opcode < OP_CLOSE && buffers.m_message.size() + payloadLength > m_nMaxFrameLength) {
            // Fragments count together: the assembled message has the same cap.
            NLOG_ERR << " message length " << buffers.m_message.size() + payloadLength << " above "
                     << m_nMaxFrameLength << " connid:" << connId;
            clear(buffers);
            return kTooLong;
        }
        // Only the position is taken here; the key is read after the check below has shown that
        // the whole frame is present.
        const unsigned char* key = masked ? frame + header : nullptr;
        if (masked) {
            header += 4;
        }
        // The header test comes first so that the subtraction cannot wrap below zero.
        if (available < header || available - header < payloadLength) {
            return kWaiting;
        }
        const char* payload = data + offset + header;
        const size_t size = static_cast<size_t>(payloadLength);
        offset += header + size;

        if (opcode >= OP_CLOSE) {
            std::string control(payload, size);
            if (key != nullptr) {
                unmask(control.data(), size, key);
            }
            if (opcode == OP_CLOSE) {
                *consumed = offset;
                // Drops any half-collected message before the owner is told; frames after a close
                // are not decoded.
                clear(buffers);
                if (m_controlCallback) {
                    m_controlCallback(connId, OP_CLOSE, std::move(control));
                }
                return kClosed;
            }
            if (m_controlCallback) {
                m_controlCallback(connId, static_cast<EN_OP_CODE>(opcode), std::move(control));
            }
            continue;
        }

        // A message in a single frame goes out directly and never passes through m_message.
        if (fin && !buffers.m_bInMessage) {
            std::string message(payload, size);
            if (key != nullptr) {
                unmask(message.data(), size, key);
            }
            if (m_msgCallback) {
                m_msgCallback(connId, std::move(message), static_cast<EN_OP_CODE>(opcode));
            }
            continue;
        }
        if (!buffers.m_bInMessage) {
            buffers.m_bInMessage = true;
            buffers.m_messageOpcode = static_cast<EN_OP_CODE>(opcode);
        }
        const size_t before = buffers.m_message.size();
        buffers.m_message.append(payload, size);
        if (key != nullptr) {
            // Each fragment has its own key, starting at its first byte, so only the part just
            // appended is unmasked.
            unmask(buffers.m_message.data() + before, size, key);
        }
        if (fin) {
            // Copying leaves m_message its storage for the next message. The message state is
            // ended before the callback runs, so the callback sees none in progress.
            std::string message = buffers.m_message;
            const EN_OP_CODE messageOpcode = buffers.m_messageOpcode;
            buffers.m_message.clear();
            buffers.m_bInMessage = false;
            if (m_msgCallback) {
                m_msgCallback(connId, std::move(message), messageOpcode);
            }
        }
    }
}

// Only the first frame carries the opcode and only the last has the FIN bit. A 10-byte binary
// message with maxPayload 4 gives payloads of 4, 4 and 2 with first bytes 0x02, 0x00 and 0x80. An
// empty message still gives one frame, because the loop body runs before its test.
std::vector<std::string> CWsProto::BuildWsFrame(const std::string& message, EN_OP_CODE opcode,
                                                size_t maxPayload)
{
    std::vector<std::string> frames;
    // A limit of 0 would never advance the offset, and the loop would not end.
    if (maxPayload == 0) {
        maxPayload = 1;
    }
    size_t offset = 0;
    bool first = true;
    do {
        const size_t remaining = message.size() - offset;
        const size_t size = remaining < maxPayload ? remaining : maxPayload;
        std::string frame;
        // The largest header is 14 bytes: 2 fixed, 8 of length and 4 of key.
        frame.reserve(size + 14);
        frame.push_back(static_cast<char>((remaining <= maxPayload ? 0x80 : 0) | (first ? opcode : 0)));
        // Up to 125 the length fits in the second byte; 126 and 127 there announce a 2-byte or
        // 8-byte length instead. 0x80 marks the frame as masked.
        if (size <= 125) {
            frame.push_back(static_cast<char>(0x80 | size));
        } else if (size <= 65535) {
            frame.push_back(static_cast<char>(0x80 | 126));
            frame.push_back(static_cast<char>((size >> 8) & 0xff));
            frame.push_back(static_cast<char>(size & 0xff));
        } else {
            frame.push_back(static_cast<char>(0x80 | 127));
            for (int shift = 56; shift >= 0; shift -= 8) {
                frame.push_back(static_cast<char>((uint64_t(size) >> shift) & 0xff));
            }
        }
        unsigned char key[4];
        randomBytes(key, sizeof(key));
        frame.append(reinterpret_cast<const char*>(key), 4);
        const size_t start = frame.size();
        frame.append(message, offset, size);
        unmask(frame.data() + start, size, key);
        frames.push_back(std::move(frame));
        offset += size;
        first = false;
    } while (offset < message.size());
    return frames;
}

}  // namespace norva::wsutils
