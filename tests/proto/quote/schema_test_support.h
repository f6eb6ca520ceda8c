#pragma once

// Helpers of the quote schema tests: the transcribed field table, running protoc and the
// system python on fixtures, and hex texts of byte strings.

#include "proto/hex_text.h"

#include <string>
#include <vector>

namespace norva::prototest {

struct FieldEntry
{
    std::string number;
    std::string name;
    std::string type;   // scalar name, "enum <full name>" or "message <full name>"
    std::string label;  // "optional" or "repeated"
    std::string oneof;  // "-" outside a oneof
};

struct MessageEntry
{
    std::string fullName;
    std::vector<FieldEntry> fields;
};

// The transcribed table tests/proto/quote/schema_fields.tsv, messages in declaration order.
std::vector<MessageEntry> loadSchemaTable();

// Runs a shell command, returns its standard output; `ok` tells whether it exited with 0.
std::string runCommand(const std::string& command, bool* ok);

// protoc invoked on the schema folder with every message schema of the family loaded.
std::string protocCommand(const std::string& arguments);

std::string schemaDir();
std::string fixturePath(const std::string& name);

// A fresh file path under the test's temporary folder.
std::string tempPath(const std::string& name);

}  // namespace norva::prototest
