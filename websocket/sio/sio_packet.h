#pragma once

// The socket.io (protocol 5) packet codec under the client: parses the text of one packet that an
// Engine.IO message carries and builds the packets the client sends. Pure functions, any thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "websocket/sio/sio_message.h"

namespace sio::wire {

enum class packet_type : int
{
    connect = 0,
    disconnect = 1,
    event = 2,
    ack = 3,
    connect_error = 4,
    binary_event = 5,
    binary_ack = 6,
};

using attachment_list = std::vector<std::shared_ptr<const std::string>>;

struct packet
{
    packet_type type = packet_type::connect;
    std::string nsp = "/";
    bool hasId = false;
    uint64_t id = 0;
    size_t attachments = 0;  // binary frames that follow a binary event or ack
    nlohmann::json data;     // discarded when the packet has no payload
};

// "" and "x" name "/" and "/x"; every other name is kept.
std::string NormalizeNamespace(const std::string& nsp);

// Parses one packet (the text after the Engine.IO type). False with the reason when malformed:
// unknown type, bad attachment count or id, JSON that does not parse, or a payload of the wrong
// shape for its type (an event needs an array led by its name, and as many distinct placeholders
// as it announces attachments).
bool ParsePacket(const char* text, size_t length, packet& out, std::string& error);

// The event's arguments with every placeholder replaced by its attachment; one argument is
// handed on as itself, several (or none) as an array. Null when data holds no event.
message::ptr EventMessage(const nlohmann::json& data, const attachment_list& attachments);

// Engine.IO message texts ("4" included) of the packets the client sends.
std::string EncodeConnect(const std::string& nsp);
std::string EncodeDisconnect(const std::string& nsp);
std::string EncodeEmptyAck(const std::string& nsp, uint64_t id);
// An event without an ack id; binaries receives the buffers to send after the text, in order.
std::string EncodeEvent(const std::string& nsp, const std::string& event, const message::ptr& msg,
                        attachment_list& binaries);

}  // namespace sio::wire
