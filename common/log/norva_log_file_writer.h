#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/log/norva_log.h"

namespace norva::logutils {

// Appends the text lines to one file and rolls it over to path + "_" + the next free number when
// it grows past the size limit. open and close on the start-up thread, write on the writer thread.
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
    std::int64_t bytesInFile() const { return m_nFileBytes; }

private:
    void rollFile();
    void openStream();

    std::uint32_t m_nRollCount = 0;
    std::int64_t m_nFileBytes = 0;
    std::int64_t m_nSizeLimit;
    std::string m_strPath;
    std::unique_ptr<std::ofstream> m_stream;
    std::ostringstream m_lineBuffer;
};

}  // namespace norva::logutils
