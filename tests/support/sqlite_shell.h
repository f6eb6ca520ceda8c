#pragma once

// The sqlite3 command line as an independent reader and writer of database files, and a scratch
// folder that removes itself.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace norva::test {

inline std::string shellQuote(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// Standard output of `sh -c command`, one trailing line end removed; *status is the exit status.
inline std::string runShell(const std::string& command, int* status = nullptr)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        if (status) {
            *status = -1;
        }
        return output;
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        output.append(buffer, n);
    }
    const int result = ::pclose(pipe);
    if (status) {
        *status = result;
    }
    if (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    return output;
}

// Runs SQL text on the file with the sqlite3 command line (rows as a|b|c, one per line).
inline std::string sqliteShell(const std::string& dbPath, const std::string& sql, int* status = nullptr)
{
    return runShell("sqlite3 -batch " + shellQuote(dbPath) + " " + shellQuote(sql) + " 2>&1", status);
}

class CScratchDir
{
public:
    CScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "norva_db_XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    ~CScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    CScratchDir(const CScratchDir&) = delete;
    CScratchDir& operator=(const CScratchDir&) = delete;

    // The folder with a trailing "/".
    std::string folder() const { return m_path + "/"; }
    std::string file(const std::string& name) const { return folder() + name; }

private:
    std::string m_path;
};

}  // namespace norva::test
