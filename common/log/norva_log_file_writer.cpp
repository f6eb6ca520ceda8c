#include "common/log/norva_log_file_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace norva::logutils {

NorvaLogFileWriter::NorvaLogFileWriter(std::string path, std::int64_t sizeLimit)
    : m_nSizeLimit(sizeLimit), m_strPath(std::move(path))
{
}

NorvaLogFileWriter::~NorvaLogFileWriter() = default;

void NorvaLogFileWriter::openStream()
{
    // "ate" puts the write position at the end, so the count starts at the existing length.
    m_stream = std::make_unique<std::ofstream>(
        m_strPath, std::ios::out | std::ios::app | std::ios::ate | std::ios::binary);
}

int NorvaLogFileWriter::open()
{
    errno = 0;
    openStream();
    if (m_stream->is_open()) {
        const std::streamoff position = m_stream->tellp();
        m_nFileBytes = position > 0 ? static_cast<std::int64_t>(position) : 0;
        return 0;
    }
    const int error = errno;
    std::cerr << "Open log file: " << m_strPath << ", error msg: " << std::strerror(error) << std::endl;
    return -1;
}

void NorvaLogFileWriter::close()
{
    if (m_stream) {
        m_stream->flush();
        m_stream->close();
    }
}

void NorvaLogFileWriter::write(const std::shared_ptr<LogLine>& line)
{
    if (!line || !m_stream) {
        return;
    }
    m_lineBuffer.str(std::string());
    m_lineBuffer.clear();
    line->format(m_lineBuffer);
    const std::string& text = m_lineBuffer.str();
    m_stream->write(text.data(), static_cast<std::streamsize>(text.size()));
    m_stream->flush();
    if (!m_stream->good()) {
        return;
    }
    m_nFileBytes += static_cast<std::int64_t>(text.size());
    if (m_nFileBytes > m_nSizeLimit) {
        rollFile();
    }
}

void NorvaLogFileWriter::rollFile()
{
    m_stream->flush();
    m_stream->close();

    std::string target;
    std::error_code error;
    do {
        ++m_nRollCount;
        target = m_strPath + "_" + std::to_string(m_nRollCount);
    } while (std::filesystem::exists(target, error));
    std::rename(m_strPath.c_str(), target.c_str());

    m_nFileBytes = 0;
    openStream();
}

}  // namespace norva::logutils
