#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/types.h>

#include "common/log/norva_log.h"

namespace norva::logutils {

// Appends the text lines to one file (mode 0600) and rolls it over to path + "_" + the next free
// number when it grows past the size limit. A line that can't be written whole (a full disk, a
// quota) is dropped and counted; the first line that fits again is preceded by one line with the
// count, and a partly written line is ended first. open and close on the start-up thread, write
// on the writer thread.
class NorvaLogFileWriter : public norva_base_writer
{
public:
    static constexpr std::int64_t kDefaultSizeLimit = 41943040;  // 40 MiB

    explicit NorvaLogFileWriter(std::string path, std::int64_t sizeLimit = kDefaultSizeLimit);
    ~NorvaLogFileWriter() override;

    int open() override;
    void close() override;
    void write(const std::shared_ptr<LogLine>& line) override;

    const std::string& path() const { return m_strPath; }
    // The file a writer of this process has open (the last one opened), empty when none: what
    // cleaning the log folder must leave alone. Any thread.
    static std::string openFilePath();
    std::int64_t bytesInFile() const { return m_nFileBytes; }
    // Lines dropped since the last one that was written.
    std::uint64_t droppedLines() const { return m_nDropped; }

    // Tests: replaces write(2); an empty hook restores it. Writer thread.
    using WriteHook = std::function<ssize_t(int fd, const char* data, std::size_t size)>;
    void setWriteHookForTests(WriteHook hook) { m_writeHook = std::move(hook); }

private:
    void rollFile();
    int openFile();
    // False when not all of it reached the file; written counts what did.
    bool writeAll(const std::string& text, std::size_t& written);

    std::uint32_t m_nRollCount = 0;
    std::int64_t m_nFileBytes = 0;
    std::int64_t m_nSizeLimit;
    std::uint64_t m_nDropped = 0;
    bool m_bLineCut = false;  // the file ends inside a line
    int m_fd = -1;
    std::string m_strPath;
    std::ostringstream m_lineBuffer;
    WriteHook m_writeHook;
};

}  // namespace norva::logutils
