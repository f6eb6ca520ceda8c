#pragma once

#include <memory>

namespace google::protobuf {
class Message;
}

namespace norva::pylon::data {

// A record handed between threads in queued signals.
using IMessagePtr = std::shared_ptr<google::protobuf::Message>;

}  // namespace norva::pylon::data
