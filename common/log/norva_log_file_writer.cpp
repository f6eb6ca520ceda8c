/*
 * Each log line is formatted into one reused buffer and sent to an append-only descriptor, and the
 * bytes that arrived are added to a running file size. When that size passes the limit after a
 * whole line, the file is closed, renamed and opened anew. A failed write leaves a drop count and
 * possibly a cut-line flag behind, which the next write turns into a prefix of its own text.
 */
#include "common/log/norva_log_file_writer.h"

// A descriptor, not a stream: a stream that failed once on a full disk stays failed, and its
// buffer hides how much of a line reached the file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <system_error>

namespace norva::logutils {

namespace {

std::mutex& openPathMutex()
{
    static std::mutex s_mutex;
    return s_mutex;
}

std::string& openPath()
{
    static std::string s_path;
    return s_path;
}

}  // namespace

std::string NorvaLogFileWriter::openFilePath()
{
    std::lock_guard<std::mutex> lock(openPathMutex());
    return openPath();
}

NorvaLogFileWriter::NorvaLogFileWriter(std::string path, std::int64_t sizeLimit)
    : m_nSizeLimit(sizeLimit), m_strPath(std::move(path))
{
}

NorvaLogFileWriter::~NorvaLogFileWriter()
{
    close();
}

int NorvaLogFileWriter::openFile()
{
    m_fd = ::open(m_strPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        return errno;
    }
    // O_APPEND may continue an earlier file, so counting starts from its present size.
    struct stat info = {};
    m_nFileBytes = ::fstat(m_fd, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
    std::lock_guard<std::mutex> lock(openPathMutex());
    openPath() = m_strPath;
    return 0;
}

int NorvaLogFileWriter::open()
{
    const int error = openFile();
    if (error == 0) {
        return 0;
    }
    std::cerr << "Open log file: " << m_strPath << ", error msg: " << std::strerror(error) << std::endl;
    return -1;
}

void NorvaLogFileWriter::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        std::lock_guard<std::mutex> lock(openPathMutex());
        // Another writer may have opened its own path since; that entry must stay.
        if (openPath() == m_strPath) {
            openPath().clear();
        }
    }
}

bool NorvaLogFileWriter::writeAll(const std::string& text, std::size_t& written)
{
    written = 0;
    while (written < text.size()) {
        const char* data = text.data() + written;
        const std::size_t size = text.size() - written;
        const ssize_t n = m_writeHook ? m_writeHook(m_fd, data, size) : ::write(m_fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A return of 0 counts as failure too, since retrying it could loop forever.
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

void NorvaLogFileWriter::write(const std::shared_ptr<LogLine>& line)
{
    if (!line || m_fd < 0) {
        return;
    }
    m_lineBuffer.str(std::string());
    m_lineBuffer.clear();
    if (m_nDropped > 0 || m_bLineCut) {
        if (m_bLineCut) {
            m_lineBuffer << '\n';
        }
        if (m_nDropped > 0) {
            m_lineBuffer << "[log] " << m_nDropped << " lines dropped: the log file could not be written\n";
        }
    }
    line->format(m_lineBuffer);
    const std::string& text = m_lineBuffer.str();
    std::size_t written = 0;
    const bool whole = writeAll(text, written);
    m_nFileBytes += static_cast<std::int64_t>(written);
    if (!whole) {
        ++m_nDropped;
        // With nothing written the file's tail is unchanged, so the earlier flag stands. If 3
        // bytes of "ab\ncd\n" arrive, the last is a newline and no line is cut; after 4 the flag
        // is set.
        if (written > 0) {
            m_bLineCut = text[written - 1] != '\n';
        }
        return;
    }
    m_nDropped = 0;
    m_bLineCut = false;
    if (m_nFileBytes > m_nSizeLimit) {
        rollFile();
    }
}

void NorvaLogFileWriter::rollFile()
{
    close();
    std::string target;
    std::error_code error;
    // The count starts at 0 in each writer, so files left by earlier runs are probed: with _1 and
    // _2 present the target ends in _3. An error in exists yields false and ends the loop.
    do {
        ++m_nRollCount;
        target = m_strPath + "_" + std::to_string(m_nRollCount);
    } while (std::filesystem::exists(target, error));
    std::rename(m_strPath.c_str(), target.c_str());

    m_nFileBytes = 0;
    openFile();
}

}  // namespace norva::logutils
