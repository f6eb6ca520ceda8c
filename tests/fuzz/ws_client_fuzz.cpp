// The WebSocket client's reading side: the upgrade answer, then the frames that follow it, cut
// into reads at points the fuzzer chooses. A refused answer still hands its bytes to the frame
// decoder so that frames are reached without a valid answer.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "fuzz/split_points.h"
#include "websocket/ws_proto.h"

namespace {

using norva::EN_OP_CODE;
using norva::wsutils::CWsProto;

const std::string& clientKey()
{
    static const std::string s_key = "dGhlIHNhbXBsZSBub25jZQ==";
    return s_key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::SplitInput input = fuzz::splitInput(data, size);
    const std::string stream(reinterpret_cast<const char*>(input.data), input.size);

    // The client hands over the block up to its empty line, capped at 16 KiB.
    size_t framesFrom = 0;
    const size_t end = stream.find("\r\n\r\n");
    if (end != std::string::npos && end < 16 * 1024) {
        std::string statusLine;
        std::unordered_map<std::string, std::string> headers;
        const size_t block =
            norva::wsutils::ParseWsHandshakePkg(stream.substr(0, end + 4), statusLine, headers);
        static const std::string s_accept = norva::wsutils::WsAcceptValue(clientKey());
        norva::wsutils::IsWsHandshakeAccepted(statusLine, headers, s_accept);
        framesFrom = block;
    }

    CWsProto proto;
    // A small cap so that the too-long paths are reached with small inputs.
    proto.SetMaxFrameLength(4096);
    size_t delivered = 0;
    proto.m_msgCallback = [&delivered](int64_t, std::string&& message, EN_OP_CODE) {
        delivered += message.size();
    };
    proto.m_controlCallback = [&proto](int64_t connId, EN_OP_CODE opcode, std::string&& payload) {
        // As the client: a close ends the link, and its buffers go with it.
        if (opcode == norva::OP_CLOSE) {
            proto.Reset(connId);
        }
        (void)payload;
    };
    fuzz::forEachRead(input.data + framesFrom, input.size - framesFrom, input.cuts,
                      [&proto](const char* bytes, size_t length) {
                          const int result = proto.ParseMsg(0, bytes, length);
                          if (result == CWsProto::kRefused || result == CWsProto::kTooLong) {
                              return false;
                          }
                          if (result == CWsProto::kClosed) {
                              proto.Reset(0);
                          }
                          return true;
                      });
    // What the decoder keeps between reads never outgrows one frame and one message.
    if (proto.bufferedBytes(0) > 2 * (proto.maxFrameLength() + 14)) {
        __builtin_trap();
    }
    return 0;
}
