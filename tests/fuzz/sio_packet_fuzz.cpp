// The socket.io packet of an Engine.IO message ("4..."), then the binary attachments it
// announces. The input is the packet text, then each attachment after a 0xFF byte (a byte no
// UTF-8 text holds).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "websocket/sio/sio_packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t textEnd = std::min(input.find('\xff'), input.size());

    sio::wire::packet packet;
    std::string error;
    if (!sio::wire::ParsePacket(input.data(), textEnd, packet, error)) {
        if (error.empty()) {
            __builtin_trap();  // a refusal always says why
        }
        return 0;
    }
    sio::wire::attachment_list attachments;
    for (size_t at = textEnd; at < input.size() && attachments.size() < packet.attachments;) {
        const size_t next = std::min(input.find('\xff', at + 1), input.size());
        attachments.push_back(std::make_shared<const std::string>(input.substr(at + 1, next - at - 1)));
        at = next;
    }
    if (attachments.size() < packet.attachments) {
        return 0;  // the client goes on waiting for them
    }
    const bool event =
        packet.type == sio::wire::packet_type::event || packet.type == sio::wire::packet_type::binary_event;
    if (event) {
        // The client reads the name without a check: the parser promised it.
        const std::string name = packet.data[0].get<std::string>();
        const sio::message::ptr message = sio::wire::EventMessage(packet.data, attachments);
        if (!message) {
            __builtin_trap();
        }
    }
    return 0;
}
