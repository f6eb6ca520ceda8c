#include "common/http/http_file_downloader.h"

#include <strings.h>

#include <cctype>
#include <cstdio>

#include "common/log/norva_log.h"

namespace norva::pylon::net {

namespace {

const char* const kFailureText = "下载失败,请重试";

bool parseInt64(const std::string& text, int64_t* value)
{
    if (text.empty() || text.size() > 18) {
        return false;
    }
    int64_t v = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

// "bytes FIRST-LAST/TOTAL"
bool parseContentRange(const std::string& value, int64_t* last, int64_t* total)
{
    const size_t dash = value.find('-');
    const size_t slash = value.find('/');
    if (dash == std::string::npos || slash == std::string::npos || slash < dash) {
        return false;
    }
    return parseInt64(value.substr(dash + 1, slash - dash - 1), last) &&
           parseInt64(value.substr(slash + 1), total);
}

}  // namespace

std::string CHttpFileDownloader::SafeFileName(const std::string& name)
{
    std::string base = name;
    const size_t cut = base.find_last_of("/\\");
    if (cut != std::string::npos) {
        base = base.substr(cut + 1);
    }
    if (base.empty() || base == "." || base == ".." || base.find("..") != std::string::npos) {
        return "";
    }
    for (unsigned char c : base) {
        if (c < 0x20 || c == 0x7f) {
            return "";
        }
    }
    return base;
}

CHttpFileDownloader::CHttpFileDownloader() : m_task(std::make_shared<utils::CAsyTask>())
{
    m_task->start();
}

CHttpFileDownloader::~CHttpFileDownloader()
{
    m_stop = true;
    m_task.reset();  // waits for a piece in progress
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
        NLOG_FUNC(norva::logutils::LEVEL_DEBUG, "~CHttpFileDownloader") << " CLOSE FILE";
    }
}

void CHttpFileDownloader::Start(DownloadCallback callback, const std::string& localPath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callback = std::move(callback);
    m_localPath = localPath;
    m_fileName.clear();
    m_bFinished = false;
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
    m_file = std::fopen(localPath.c_str(), "wb+");
    m_request.headers()["Range"] = "bytes=0-" + std::to_string(kPieceSize);
    if (m_file == nullptr) {
        std::printf("can't open local file\n");
        fail("local file not created");
    }
}

void CHttpFileDownloader::DownloadAsync(const std::string& url)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_url = url;
    }
    m_stop = false;
    m_task->post([this] { downloadChunk(); });
}

void CHttpFileDownloader::Stop()
{
    m_stop = true;
}

std::string CHttpFileDownloader::fileName()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fileName;
}

void CHttpFileDownloader::closeFile()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
        NLOG_DEBUG << " CLOSE FILE";
    }
}

void CHttpFileDownloader::downloadChunk()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stop) {
        closeFile();
        return;
    }
    if (m_file == nullptr || m_bFinished) {
        return;
    }
    const bool notPerformed =
        m_request._statrt(m_url, nullptr, http::HTTP_GET,
                          [this](const http::CHttpResponse& response) { requestFileDone(response); });
    if (notPerformed && !m_bFinished) {
        fail("request not performed");
    }
}

void CHttpFileDownloader::requestFileDone(const http::CHttpResponse& response)
{
    if (!response.m_bHasResponse) {
        std::printf("some request failed - no idea which one though!\n");
        std::printf("socket error = %s (%d)\n",
                    response.m_errors.empty() ? "" : response.m_errors.front().c_str(),
                    response.m_nSocketError);
        fail("some request failed - no idea which one though");
        return;
    }
    std::printf("Response line: %d\n", response.m_nStatus);
    if (response.m_nStatus != 200 && response.m_nStatus != 206) {
        // An error page is not file data.
        fail("status " + std::to_string(response.m_nStatus));
        return;
    }
    int64_t total = 0;
    int64_t last = 0;
    bool haveRange = false;
    for (const auto& [name, value] : response.m_headers) {
        if (strcasecmp(name.c_str(), "Content-Range") == 0 && !haveRange) {
            if (!parseContentRange(value, &last, &total)) {
                fail("malformed Content-Range");
                return;
            }
            haveRange = true;
        } else if (strcasecmp(name.c_str(), "Content-Disposition") == 0 && m_fileName.empty()) {
            size_t start = 0;
            while (start <= value.size()) {
                size_t end = value.find(';', start);
                if (end == std::string::npos) {
                    end = value.size();
                }
                const std::string part = value.substr(start, end - start);
                const size_t eq = part.find('=');
                if (eq != std::string::npos && part.substr(0, eq) == "filename") {
                    std::string name = part.substr(eq + 1);
                    if (!name.empty() && name.front() == '"') {
                        name.erase(0, 1);
                    }
                    if (!name.empty() && name.back() == '"') {
                        name.pop_back();
                    }
                    m_fileName = SafeFileName(name);
                    if (m_fileName.empty()) {
                        NLOG_ERR << " unsafe file name from the server ignored, length " << name.size();
                    }
                }
                start = end + 1;
            }
        }
    }
    if (response.m_nStatus == 206 && !haveRange) {
        fail("partial answer without Content-Range");
        return;
    }
    const size_t written = std::fwrite(response.m_body.data(), 1, response.m_body.size(), m_file);
    if (written != response.m_body.size()) {
        fail("local file write failed");
        return;
    }
    NLOG_DEBUG << " _download_file_len:" << last << " _total_file_len:" << total
               << " nPackageLengh:" << static_cast<uint64_t>(written);
    if (written == 0) {
        fail("empty piece");
        return;
    }
    const bool complete = last + 1 >= total;
    if (complete) {
        closeFile();
        if (!m_fileName.empty()) {
            const size_t slash = m_localPath.find_last_of('/');
            const std::string folder = slash == std::string::npos ? "" : m_localPath.substr(0, slash + 1);
            const std::string name = slash == std::string::npos ? m_localPath : m_localPath.substr(slash + 1);
            if (name != m_fileName && std::rename(m_localPath.c_str(), (folder + m_fileName).c_str()) != 0) {
                NLOG_ERR << " rename to the server's file name failed";
            }
        }
        m_bFinished = true;
    }
    int64_t nextFirst = last + 1;
    int64_t nextLast = last + kPieceSize;
    if (total < nextLast) {
        nextLast = total - 1;
    }
    const std::string range = "bytes=" + std::to_string(nextFirst) + "-" + std::to_string(nextLast);
    report(total, last, m_fileName);
    NLOG_FUNC(norva::logutils::LEVEL_DEBUG, "OnDownload")
        << " " << (complete ? "Done" : "Partial") << " " << range;
    if (!complete) {
        m_request.headers()["Range"] = range;
        m_task->post([this] { downloadChunk(); });
    }
}

void CHttpFileDownloader::report(int64_t total, int64_t last, const std::string& name)
{
    if (m_callback) {
        m_callback(total, last, name);
    }
}

void CHttpFileDownloader::fail(const std::string& reason)
{
    if (m_bFinished) {
        return;
    }
    m_bFinished = true;
    NLOG_ERR << " download failed: " << reason;
    report(-1, -1, kFailureText);
}

}  // namespace norva::pylon::net
