/*
 * Loads the transcribed schema table, runs shell commands and builds the command lines and paths
 * that the schema tests use. Paths into the source tree start from NORVA_SOURCE_DIR, while
 * temporary files depend on the environment and the process id. The functions share no state, so
 * they can be called in any order.
 */
#include "proto/quote/schema_test_support.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include <gtest/gtest.h>

namespace norva::prototest {

std::vector<MessageEntry> loadSchemaTable()
{
    std::ifstream in(std::string(NORVA_SOURCE_DIR) + "/tests/proto/quote/schema_fields.tsv");
    if (!in) {
        throw std::runtime_error("schema_fields.tsv missing");
    }
    std::vector<MessageEntry> table;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream cells(line);
        std::string message;
        FieldEntry field;
        std::getline(cells, message, '\t');
        std::getline(cells, field.number, '\t');
        std::getline(cells, field.name, '\t');
        std::getline(cells, field.type, '\t');
        std::getline(cells, field.label, '\t');
        std::getline(cells, field.oneof, '\t');
        // A new entry starts whenever the message name differs from the previous row, so all rows
        // of one message must be adjacent.
        if (table.empty() || table.back().fullName != message) {
            table.push_back({message, {}});
        }
        table.back().fields.push_back(field);
    }
    return table;
}

std::string runCommand(const std::string& command, bool* ok)
{
    std::string output;
    // Only standard output is captured; error output goes wherever the test's own does.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        *ok = false;
        return output;
    }
    char buffer[4096];
    size_t n = 0;
    // Reads until end of file before pclose, so the child can finish writing and its exit status
    // reflects its own result.
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        output.append(buffer, n);
    }
    *ok = ::pclose(pipe) == 0;
    return output;
}

std::string schemaDir()
{
    return std::string(NORVA_SOURCE_DIR) + "/proto/quote";
}

std::string protocCommand(const std::string& arguments)
{
    return std::string("'") + NORVA_PROTOC + "' -I'" + schemaDir() + "' " + arguments +
           " base_msg_def.proto common_msg_def.proto quote_msg_def.proto";
}

std::string fixturePath(const std::string& name)
{
    return std::string(NORVA_SOURCE_DIR) + "/tests/proto/quote/fixtures/" + name + ".textproto";
}

std::string tempPath(const std::string& name)
{
    // The process id separates test processes that run in parallel.
    const char* dir = std::getenv("TEST_TMPDIR");
    std::string base = dir ? dir : "/tmp";
    return base + "/norva_proto_quote_" + std::to_string(::getpid()) + "_" + name;
}

}  // namespace norva::prototest
