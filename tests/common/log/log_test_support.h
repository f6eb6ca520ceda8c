/*
 * Shared helpers for the log tests: a writer that collects formatted lines in memory, a temporary
 * folder that cleans up after itself, and functions that read log files back and cut the header
 * off a line. The writer is filled on the logger's thread and read on the test's thread, so its
 * state is guarded by one mutex. A test either waits for a number of lines or shuts the logger
 * down before it reads them.
 */
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "common/log/norva_log.h"

namespace norva::logutils::test {

// Keeps the formatted lines in memory; lets a test wait for a count.
class CMemoryWriter : public norva_base_writer
{
public:
    int open() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_nOpened;
        return 0;
    }
    void close() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_nClosed;
        m_condition.notify_all();
    }
    void write(const std::shared_ptr<LogLine>& line) override
    {
        if (!line) {
            return;
        }
        // Formatted before the lock is taken, so a test reading the lines waits just for the
        // push_back.
        std::ostringstream text;
        line->format(text);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(text.str());
        m_condition.notify_all();
    }

    // Returns false if the limit passes first. The count is the total since construction, as lines
    // are not removed, and the predicate also covers lines that arrived before the call.
    bool waitForLines(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_condition.wait_for(lock, limit, [&] { return m_lines.size() >= count; });
    }
    // Returns a copy, so the caller can walk through it without the lock while writing goes on.
    std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    int closedCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_nClosed;
    }
    int openedCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_nOpened;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::vector<std::string> m_lines;
    int m_nOpened = 0;
    int m_nClosed = 0;
};

// A fresh folder under the build tree, removed afterwards.
class CTempFolder
{
public:
    // The name must differ between tests that may run at the same time, because leftovers under it
    // are deleted first.
    explicit CTempFolder(const std::string& name)
        : m_path(std::filesystem::path(NORVA_BINARY_DIR) / "test_tmp" / "log" / name)
    {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~CTempFolder()
    {
        // The error_code overload is used because an exception leaving a destructor would end the
        // test program.
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// A file that cannot be opened gives an empty text, the same as an empty file.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits at \n and drops it, so "a\nb\n" gives two lines and no empty third. Binary mode leaves a
// \r visible where the platform would otherwise translate it.
inline std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The text after the header of a formatted line, without its line end.
inline std::string argumentsOf(const std::string& line)
{
    // Header fields are joined by "][", so the first "]:" is the end of the header:
    // "[f.cpp:fn:1]:a1\n" gives "a1". A text without it gives an empty result, just like a line
    // without arguments.
    const std::size_t at = line.find("]:");
    std::string args = at == std::string::npos ? std::string() : line.substr(at + 2);
    if (!args.empty() && args.back() == '\n') {
        args.pop_back();
    }
    return args;
}

}  // namespace norva::logutils::test
