/*
 * Exercises WebSocket framing and the handshake on plain byte strings, without a socket.
 * serverFrame() makes the bytes that are fed to ParseMsg(), while decodeClientFrame() takes apart
 * what BuildWsFrame() returns. A Recorder collects the messages and control frames handed to the
 * parser's callbacks, so a test can compare what was delivered, the result code and the number of
 * bytes still buffered. The parser keeps state between calls, so the pieces of one stream must go
 * to the same object, in order and under the same id, which is 0 here.
 */
#include "websocket/ws_proto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using norva::EN_OP_CODE;
using norva::wsutils::CWsProto;

namespace {

// A server frame (unmasked unless a key is given).
std::string serverFrame(uint8_t opcode, const std::string& payload, bool fin = true, bool force127 = false,
                        const char* key = nullptr)
{
    std::string f;
    // The top bit is FIN and the low four bits are the opcode: a final binary frame starts with
    // 0x82, the first part of a fragmented one with 0x02.
    f.push_back(static_cast<char>((fin ? 0x80 : 0) | opcode));
    const uint8_t maskBit = key != nullptr ? 0x80 : 0;
    // force127 selects the eight-byte length even where a shorter form would do: "small" is then
    // announced as 127, seven zero bytes and 5.
    if (force127 || payload.size() > 65535) {
        f.push_back(static_cast<char>(maskBit | 127));
        for (int s = 56; s >= 0; s -= 8) {
            f.push_back(static_cast<char>((uint64_t(payload.size()) >> s) & 0xff));
        }
    } else if (payload.size() > 125) {
        f.push_back(static_cast<char>(maskBit | 126));
        // The length is big-endian: 300 is 0x012c and goes out as 0x01, 0x2c.
        f.push_back(static_cast<char>(payload.size() >> 8));
        f.push_back(static_cast<char>(payload.size() & 0xff));
    } else {
        f.push_back(static_cast<char>(maskBit | payload.size()));
    }
    std::string body = payload;
    if (key != nullptr) {
        // Exactly four bytes are read from the key, so it may contain zero bytes and needs no
        // terminator.
        f.append(key, 4);
        // XOR undoes itself, so applying the same repeating key a second time gives the payload
        // back.
        for (size_t i = 0; i < body.size(); ++i) {
            body[i] = static_cast<char>(body[i] ^ key[i % 4]);
        }
    }
    return f + body;
}

// Decodes one client frame: opcode, fin, the length code and the unmasked payload.
struct Decoded
{
    int opcode;
    bool fin;
    bool masked;
    // The raw seven-bit field, not the payload size: 126 and 127 say that two or eight length
    // bytes follow.
    int lengthCode;
    std::string payload;
};

// Expects one whole masked frame. The header bytes are read without a size check, and four key
// bytes are taken after the length even when the mask bit is clear, so output of serverFrame()
// without a key would decode wrongly.
Decoded decodeClientFrame(const std::string& f)
{
    Decoded d{f[0] & 0x0f, (f[0] & 0x80) != 0, (f[1] & 0x80) != 0, f[1] & 0x7f, {}};
    size_t off = 2;
    uint64_t len = static_cast<uint64_t>(d.lengthCode);
    if (d.lengthCode == 126) {
        // Going through uint8_t keeps a byte of 0x80 or more from being sign-extended into the
        // length where char is signed.
        len = (uint64_t(uint8_t(f[2])) << 8) | uint8_t(f[3]);
        off = 4;
    } else if (d.lengthCode == 127) {
        len = 0;
        for (int i = 2; i < 10; ++i) {
            len = (len << 8) | uint8_t(f[i]);
        }
        off = 10;
    }
    const std::string key = f.substr(off, 4);
    // substr stops at the end of the string, so a frame that declares more than it carries shows
    // up as a payload that is too short.
    d.payload = f.substr(off + 4, len);
    for (size_t i = 0; i < d.payload.size(); ++i) {
        d.payload[i] = static_cast<char>(d.payload[i] ^ key[i % 4]);
    }
    return d;
}

// The callbacks capture this, so a Recorder has to outlive every parse that can call them, and a
// copy would not receive anything: the parser would go on filling the original.
struct Recorder
{
    explicit Recorder(CWsProto& proto)
    {
        proto.m_msgCallback = [this](int64_t, std::string&& m, EN_OP_CODE op) {
            messages.push_back(std::move(m));
            opcodes.push_back(op);
        };
        proto.m_controlCallback = [this](int64_t, EN_OP_CODE op, std::string&& p) {
            // Opcode and payload share one string, so a ping carrying "pi" is recorded as "9:pi".
            controls.push_back(std::to_string(op) + ":" + p);
        };
    }
    std::vector<std::string> messages;
    std::vector<int> opcodes;
    std::vector<std::string> controls;
};

}  // namespace

struct LengthCodeRow
{
    const char* name;
    size_t size;
    int lengthCode;
};

class BuildWsFrameLength : public ::testing::TestWithParam<LengthCodeRow>
{
};

TEST_P(BuildWsFrameLength, UsesTheLengthCodeAndMasksThePayload)
{
    const std::string message(GetParam().size, 'a');
    // The last argument limits the payload of one frame; the sizes in the table are far below
    // 1048576, so one frame is expected.
    const auto frames = CWsProto::BuildWsFrame(message, norva::OP_BINARY, 1048576);
    // ASSERT rather than EXPECT, because frames[0] must not be read from an empty list.
    ASSERT_EQ(frames.size(), 1u);
    const Decoded d = decodeClientFrame(frames[0]);
    EXPECT_EQ(d.lengthCode, GetParam().lengthCode);
    EXPECT_TRUE(d.masked);
    EXPECT_TRUE(d.fin);
    EXPECT_EQ(d.opcode, 2);
    EXPECT_EQ(d.payload, message);
}

// The rows sit on both sides of each change of form: 125 is the largest size that fits the
// seven-bit field, 126 and 65535 are the ends of the two-byte range, and 65536 is the first size
// to need eight bytes.
INSTANTIATE_TEST_SUITE_P(Rows, BuildWsFrameLength,
                         ::testing::Values(LengthCodeRow{"s125", 125, 125}, LengthCodeRow{"s126", 126, 126},
                                           LengthCodeRow{"s65535", 65535, 126},
                                           LengthCodeRow{"s65536", 65536, 127}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuildWsFrame, EmptyMessageIsOneSixByteFrame)
{
    const auto frames = CWsProto::BuildWsFrame("", norva::OP_BINARY, 1048576);
    ASSERT_EQ(frames.size(), 1u);
    // Two header bytes and four key bytes: an empty payload still gets a mask. 0x82 is FIN with
    // binary, and 0x80 is the mask bit with length 0.
    EXPECT_EQ(frames[0].size(), 6u);
    EXPECT_EQ(uint8_t(frames[0][0]), 0x82);
    EXPECT_EQ(uint8_t(frames[0][1]), 0x80);
}

TEST(BuildWsFrame, LargeMessageIsCutIntoContinuationFrames)
{
    // This is 3 * 1048576 + 1, so three full frames are followed by a fourth with a single byte.
    std::string message(3145729, '\0');
    for (size_t i = 0; i < message.size(); ++i) {
        // With a varying pattern, data shifted by a byte shows in the comparison, which a constant
        // fill would hide.
        message[i] = static_cast<char>(i * 7);
    }
    const auto frames = CWsProto::BuildWsFrame(message, norva::OP_BINARY, 1048576);
    ASSERT_EQ(frames.size(), 4u);
    std::string joined;
    // Only the first frame names the message type; the rest carry opcode 0, continuation, and FIN
    // is set on the last alone.
    const int opcodes[] = {2, 0, 0, 0};
    const bool fins[] = {false, false, false, true};
    for (size_t i = 0; i < 4; ++i) {
        const Decoded d = decodeClientFrame(frames[i]);
        EXPECT_EQ(d.opcode, opcodes[i]) << i;
        EXPECT_EQ(d.fin, fins[i]) << i;
        joined += d.payload;
    }
    EXPECT_EQ(decodeClientFrame(frames[3]).payload.size(), 1u);
    EXPECT_EQ(joined, message);
}

TEST(BuildWsFrame, EveryFrameHasItsOwnKey)
{
    const auto a = CWsProto::BuildWsFrame("same", norva::OP_BINARY, 1048576);
    const auto b = CWsProto::BuildWsFrame("same", norva::OP_BINARY, 1048576);
    // Four bytes of payload need no extended length, so the key sits at offsets 2 to 5.
    EXPECT_NE(a[0].substr(2, 4), b[0].substr(2, 4));
}

TEST(ParseMsg, FrameSplitOverSeveralReadsIsDeliveredOnce)
{
    CWsProto proto;
    Recorder rec(proto);
    // 300 bytes take length code 126, so the header is four bytes long: the first read ends inside
    // it, and the second completes it without any payload.
    const std::string f = serverFrame(2, std::string(300, 'x'));
    EXPECT_EQ(proto.ParseMsg(0, f.substr(0, 1)), CWsProto::kWaiting);
    EXPECT_EQ(proto.ParseMsg(0, f.substr(1, 3)), CWsProto::kWaiting);
    EXPECT_TRUE(rec.messages.empty());
    // kWaiting is also the result once a frame is complete; the delivery shows only in the
    // callback and in the emptied buffer.
    EXPECT_EQ(proto.ParseMsg(0, f.substr(4)), CWsProto::kWaiting);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0], std::string(300, 'x'));
    EXPECT_EQ(proto.bufferedBytes(0), 0u);
}

TEST(ParseMsg, FramesStraddlingReadsAreDeliveredWholeAndInOrder)
{
    CWsProto proto;
    Recorder rec(proto);
    const std::string a = serverFrame(2, std::string(200, 'a'));
    const std::string b = serverFrame(2, "b");
    // Over 65535 bytes, so this frame has a ten-byte header: two bytes and then eight of length.
    const std::string c = serverFrame(2, std::string(70000, 'c'));
    const std::string all = a + b + c;
    // Cut inside a's header, inside c's payload and at the very end.
    const size_t cuts[] = {1, 3, a.size() + b.size() + 5, all.size()};
    size_t at = 0;
    // Each cut is an end offset, and the piece starts where the previous one ended. The third read
    // holds the rest of a, all of b and the first five bytes of c, so one call has to deliver two
    // messages and keep a remainder.
    for (size_t cut : cuts) {
        EXPECT_EQ(proto.ParseMsg(0, all.substr(at, cut - at)), CWsProto::kWaiting);
        at = cut;
    }
    ASSERT_EQ(rec.messages.size(), 3u);
    EXPECT_EQ(rec.messages[0], std::string(200, 'a'));
    EXPECT_EQ(rec.messages[1], "b");
    EXPECT_EQ(rec.messages[2], std::string(70000, 'c'));
    EXPECT_EQ(proto.bufferedBytes(0), 0u);
}

TEST(ParseMsg, LengthCode127WithASmallLengthIsAccepted)
{
    CWsProto proto;
    Recorder rec(proto);
    // RFC 6455 asks senders for the shortest length form, yet the parser accepts 5 written in
    // eight bytes.
    EXPECT_EQ(proto.ParseMsg(0, serverFrame(2, "small", true, true)), CWsProto::kWaiting);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0], "small");
}

TEST(ParseMsg, MaskedServerFrameIsUnmasked)
{
    CWsProto proto;
    Recorder rec(proto);
    // Servers normally send unmasked frames; this one sets the mask bit, and the parser is
    // expected to remove the key before delivery.
    proto.ParseMsg(0, serverFrame(1, "masked text", true, false, "\x11\x22\x33\x44"));
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0], "masked text");
    EXPECT_EQ(rec.opcodes[0], 1);
}

TEST(ParseMsg, PingInsideAFragmentedMessageLeavesTheMessageWhole)
{
    CWsProto proto;
    Recorder rec(proto);
    // A control frame may stand between the fragments of a message. The ping must go to the
    // control callback alone, and the joined message keeps opcode 2 from its first frame, not the
    // 0 of the continuation.
    const std::string bytes = serverFrame(2, "frag-", false) + serverFrame(9, "pi") + serverFrame(0, "ment");
    EXPECT_EQ(proto.ParseMsg(0, bytes), CWsProto::kWaiting);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0], "frag-ment");
    EXPECT_EQ(rec.opcodes[0], 2);
    ASSERT_EQ(rec.controls.size(), 1u);
    EXPECT_EQ(rec.controls[0], "9:pi");
}

TEST(ParseMsg, CloseFrameEmptiesTheBuffersAndReportsClosed)
{
    CWsProto proto;
    Recorder rec(proto);
    proto.ParseMsg(0, serverFrame(2, "part", false));
    // The close payload is status 1000 (0x03e8) in big-endian order, and it reaches the control
    // callback unchanged. Both the open fragment sent earlier and the frame behind the close must
    // vanish.
    const std::string bytes = serverFrame(8, "\x03\xe8") + serverFrame(2, "after");
    EXPECT_EQ(proto.ParseMsg(0, bytes), CWsProto::kClosed);
    EXPECT_EQ(proto.bufferedBytes(0), 0u);
    EXPECT_TRUE(rec.messages.empty());
    ASSERT_EQ(rec.controls.size(), 1u);
    EXPECT_EQ(rec.controls[0], std::string("8:\x03\xe8"));
}

TEST(ParseMsg, DeclaredLengthAboveTheCapIsRefusedBeforeBuffering)
{
    CWsProto proto;
    proto.SetMaxFrameLength(1000);
    Recorder rec(proto);
    // Four bytes are the complete header for 1001 bytes, with no payload yet, so the refusal can
    // rest only on the declared length.
    std::string header = serverFrame(2, std::string(1001, 'y')).substr(0, 4);
    EXPECT_EQ(proto.ParseMsg(0, header), CWsProto::kTooLong);
    EXPECT_EQ(proto.bufferedBytes(0), 0u);
    // A payload of exactly the cap is accepted, and the same parser object takes new frames after
    // a refusal.
    EXPECT_EQ(proto.ParseMsg(0, serverFrame(2, std::string(1000, 'y'))), CWsProto::kWaiting);
    EXPECT_EQ(rec.messages.size(), 1u);
}

TEST(ParseMsg, UnknownOpcodeDiscardsTheBuffers)
{
    CWsProto proto;
    Recorder rec(proto);
    // Leaves a message open, so that the buffers hold something to discard when the reserved
    // opcode 3 arrives.
    proto.ParseMsg(0, serverFrame(2, "part", false));
    EXPECT_EQ(proto.ParseMsg(0, serverFrame(3, "bad")), CWsProto::kRefused);
    EXPECT_EQ(proto.bufferedBytes(0), 0u);
    EXPECT_TRUE(rec.messages.empty());
}

struct OutOfStepRow
{
    const char* name;
    // Must itself be acceptable, since the test asserts kWaiting for it; an empty string is fed as
    // an empty read.
    std::string before;  // frames that precede the bad one
    std::string bad;
    int result;
};

class ParseMsgOutOfStep : public ::testing::TestWithParam<OutOfStepRow>
{
};

// A frame the stream cannot go on after ends the parse; nothing of it or after it is delivered,
// whether it comes whole or one byte at a time.
TEST_P(ParseMsgOutOfStep, RefusesAndDeliversNothingMore)
{
    const OutOfStepRow& row = GetParam();
    for (const bool byteWise : {false, true}) {
        SCOPED_TRACE(byteWise ? "byte by byte" : "whole");
        CWsProto proto;
        proto.SetMaxFrameLength(1000);
        Recorder rec(proto);
        ASSERT_EQ(proto.ParseMsg(0, row.before), CWsProto::kWaiting);
        // A valid frame follows the bad one, so a parser that carried on would betray itself by
        // delivering "after".
        const std::string bytes = row.bad + serverFrame(2, "after");
        int result = CWsProto::kWaiting;
        if (byteWise) {
            // Stops at the first result other than kWaiting: the parser starts afresh after a
            // refusal, so later bytes would be read as the beginning of a new stream.
            for (size_t i = 0; i < bytes.size() && result == CWsProto::kWaiting; ++i) {
                result = proto.ParseMsg(0, bytes.substr(i, 1));
            }
        } else {
            result = proto.ParseMsg(0, bytes);
        }
        EXPECT_EQ(result, row.result);
        EXPECT_TRUE(rec.messages.empty());
        EXPECT_EQ(proto.bufferedBytes(0), 0u);
    }
}

// The payload of the reserved-opcode row is itself a valid frame, which catches a parser that
// skips just the header and reads on. In rsv1, 0xc2 is FIN, the first reserved bit and binary. In
// the last row each fragment is under the cap of 1000, but together they make 600 + 401 = 1001.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseMsgOutOfStep,
    ::testing::Values(
        OutOfStepRow{"reservedOpcode", "", serverFrame(3, serverFrame(2, "inside")), CWsProto::kRefused},
        OutOfStepRow{"rsv1", "", std::string("\xc2\x03rsv"), CWsProto::kRefused},
        OutOfStepRow{"rsv3OnPing", "", std::string("\x99\x00"), CWsProto::kRefused},
        OutOfStepRow{"orphanContinuation", "", serverFrame(0, "orphan"), CWsProto::kRefused},
        OutOfStepRow{"newMessageInsideAFragmented", serverFrame(2, "part", false), serverFrame(2, "new"),
                     CWsProto::kRefused},
        OutOfStepRow{"fragmentsAboveTheCap", serverFrame(2, std::string(600, 'a'), false),
                     serverFrame(0, std::string(401, 'b'), false), CWsProto::kTooLong}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseMsg, FragmentsUpToTheCapMakeOneMessage)
{
    CWsProto proto;
    proto.SetMaxFrameLength(1000);
    Recorder rec(proto);
    // The cap applies to the sum of the fragments and is inclusive: 600 + 400 is exactly 1000.
    EXPECT_EQ(proto.ParseMsg(0, serverFrame(2, std::string(600, 'a'), false) +
                                    serverFrame(0, std::string(400, 'b'))),
              CWsProto::kWaiting);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0], std::string(600, 'a') + std::string(400, 'b'));
}

TEST(ParseMsg, ResetFromInsideACallbackStopsTheRead)
{
    CWsProto proto;
    std::vector<std::string> got;
    proto.m_msgCallback = [&](int64_t id, std::string&& m, EN_OP_CODE) {
        got.push_back(m);
        // Clears the parser's state while ParseMsg() is still on the stack. The second frame and
        // the lone first byte of a third are in the same read, and they must be neither delivered
        // nor left in the buffer.
        proto.Reset(id);
    };
    const std::string bytes = serverFrame(2, "one") + serverFrame(2, "two") + "\x82";
    proto.ParseMsg(0, bytes);
    EXPECT_EQ(got, std::vector<std::string>{"one"});
    EXPECT_EQ(proto.bufferedBytes(0), 0u);
}

TEST(Handshake, AcceptValueFollowsTheRfcExample)
{
    // Key and answer are the sample pair printed in RFC 6455.
    EXPECT_EQ(norva::wsutils::WsAcceptValue("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
    const std::string a = norva::wsutils::NewWsClientKey();
    // Base64 turns 16 bytes into 24 characters, padding included.
    EXPECT_EQ(a.size(), 24u);
    EXPECT_NE(a, norva::wsutils::NewWsClientKey());
}

struct HandshakeRow
{
    const char* name;
    const char* answer;
    bool accepted;
};

class HandshakeAnswer : public ::testing::TestWithParam<HandshakeRow>
{
};

TEST_P(HandshakeAnswer, IsCheckedAgainstTheExpectedAccept)
{
    std::string status;
    std::unordered_map<std::string, std::string> headers;
    const std::string text = GetParam().answer;
    const size_t length = norva::wsutils::ParseWsHandshakePkg(text, status, headers);
    // A length of 0 counts as not accepted whatever the headers hold. The literal "ACCEPT" stands
    // for the expected value, so the rows need no real hash.
    const bool accepted = length != 0 && norva::wsutils::IsWsHandshakeAccepted(status, headers, "ACCEPT");
    EXPECT_EQ(accepted, GetParam().accepted);
}

// Header names and the values of Upgrade and Connection match in any case, while the accept value
// is compared exactly, because case carries meaning in Base64. The last row lacks the blank line
// that ends the header block.
INSTANTIATE_TEST_SUITE_P(
    Rows, HandshakeAnswer,
    ::testing::Values(HandshakeRow{"good",
                                   "HTTP/1.1 101 OK\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                   "Sec-WebSocket-Accept: ACCEPT\r\n\r\n",
                                   true},
                      HandshakeRow{"lowercase",
                                   "HTTP/1.1 101 OK\r\nUpgrade: websocket\r\nConnection: upgrade\r\n"
                                   "Sec-WebSocket-Accept: ACCEPT\r\n\r\n",
                                   true},
                      HandshakeRow{"otherCases",
                                   "HTTP/1.1 101 OK\r\nupgrade: WebSocket\r\nCONNECTION: UPGRADE\r\n"
                                   "sec-websocket-accept: ACCEPT\r\n\r\n",
                                   true},
                      HandshakeRow{"acceptValueKeepsItsCase",
                                   "HTTP/1.1 101 OK\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                   "Sec-WebSocket-Accept: accept\r\n\r\n",
                                   false},
                      HandshakeRow{"keepalive",
                                   "HTTP/1.1 101 OK\r\nUpgrade: websocket\r\nConnection: "
                                   "keep-alive, Upgrade\r\nSec-WebSocket-Accept: ACCEPT\r\n\r\n",
                                   false},
                      HandshakeRow{"wrongaccept",
                                   "HTTP/1.1 101 OK\r\nUpgrade: websocket\r\nConnection: "
                                   "Upgrade\r\nSec-WebSocket-Accept: OTHER\r\n\r\n",
                                   false},
                      HandshakeRow{"status200",
                                   "HTTP/1.1 200 OK\r\nUpgrade: websocket\r\nConnection: "
                                   "Upgrade\r\nSec-WebSocket-Accept: ACCEPT\r\n\r\n",
                                   false},
                      HandshakeRow{"incomplete", "HTTP/1.1 101 OK\r\nUpgrade: websocket\r\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Handshake, BlockLengthExcludesTheFramesThatFollow)
{
    std::string status;
    std::unordered_map<std::string, std::string> headers;
    const std::string block = "HTTP/1.1 101 OK\r\nA: b\r\n\r\n";
    // The result is the offset just past the blank line. Frame bytes can arrive in the same read
    // as the answer, and a caller needs this offset to find where they begin.
    EXPECT_EQ(norva::wsutils::ParseWsHandshakePkg(block + "\x82\x01z", status, headers), block.size());
    EXPECT_EQ(status, "HTTP/1.1 101 OK");
    EXPECT_EQ(headers["A"], "b");
}
