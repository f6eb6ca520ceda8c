#pragma once

// The one-line text form of a message for log lines: protobuf text format on a single line,
// strings as readable UTF-8, no trailing blank. Every field whose name marks a secret
// (a text named like password, pwd or token, a verification or validation code) is printed as
// "***" at any depth, so a log line never carries one.

#include <memory>
#include <string>

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

namespace norva::logutils {
struct deferred_text;
}  // namespace norva::logutils

namespace norva::pylon::utils {

// Any thread. An empty handle gives an empty text.
std::string messageToSingleLine(const std::shared_ptr<google::protobuf::Message>& message);
std::string messageToSingleLine(const google::protobuf::Message& message);

// The same text, made on the log writer's thread when the line is written: only for a record
// that nobody changes once it is logged (a filed data-center record). Streamed into a log line.
logutils::deferred_text singleLineLater(std::shared_ptr<const google::protobuf::Message> message);

// True when the field's name marks a secret that a log line must not carry. Any thread.
bool isSecretField(const google::protobuf::FieldDescriptor* field);

}  // namespace norva::pylon::utils
