/*
 * Fetches a file over HTTP piece by piece and appends the pieces to a local file. Start opens the
 * file and sets the first Range header, DownloadAsync posts downloadChunk to the worker, and
 * requestFileDone either finishes the download or sets the next range and posts downloadChunk
 * again. During a request, checkPieceHead judges the answer's head and writePieceBytes stores its
 * body, both leaving their numbers in m_piece for requestFileDone. Start must come before
 * DownloadAsync, since without an open file a posted piece returns at once.
 */
#include "common/http/http_file_downloader.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "common/log/norva_log.h"

namespace norva::pylon::net {

namespace {

// The one failure text callers receive; it travels in the name argument beside -1 and -1, while
// the exact reason goes to the log.
const char* const kFailureText = "下载失败,请重试";

// Accepts digits only, so a sign, a space or the * of an unknown total is refused. At most 18
// digits are taken: 999999999999999999 still fits int64_t, so the sum needs no overflow check. On
// failure *value keeps what it had.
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
bool parseContentRange(const std::string& value, int64_t* first, int64_t* last, int64_t* total)
{
    const size_t space = value.find(' ');
    const size_t dash = value.find('-');
    const size_t slash = value.find('/');
    // In "bytes 0-1048576/3000000" the marks stand at 5, 7 and 15, which cuts out 0, 1048576 and
    // 3000000. The order test keeps the lengths given to substr from going below zero.
    if (space == std::string::npos || dash == std::string::npos || slash == std::string::npos || dash < space ||
        slash < dash) {
        return false;
    }
    return parseInt64(value.substr(space + 1, dash - space - 1), first) &&
           parseInt64(value.substr(dash + 1, slash - dash - 1), last) &&
           parseInt64(value.substr(slash + 1), total);
}

// "bytes=FIRST-LAST", as this downloader writes it.
bool parseRangeRequest(const std::string& value, int64_t* first, int64_t* last)
{
    const size_t eq = value.find('=');
    const size_t dash = value.find('-');
    return eq != std::string::npos && dash != std::string::npos && dash > eq &&
           parseInt64(value.substr(eq + 1, dash - eq - 1), first) && parseInt64(value.substr(dash + 1), last);
}

std::string headerValue(const http::CHttpResponse& head, const char* name, bool* found)
{
    for (const auto& [key, value] : head.m_headers) {
        if (strcasecmp(key.c_str(), name) == 0) {
            *found = true;
            return value;
        }
    }
    *found = false;
    return "";
}

}  // namespace

// Cuts at the last slash or backslash, so "a/b\c.txt" gives "c.txt" and a name ending in a
// separator gives "". Two dots in a row refuse the whole name, even inside one such as "a..b".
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

CHttpFileDownloader::CHttpFileDownloader() : m_task(std::make_shared<utils::CAsyTask>("file download"))
{
    // The body goes straight to the file, so memory stays small whatever a piece carries.
    m_request.SetMaxBodyBytes(static_cast<size_t>(kMaxFileBytes));
    m_request.SetAnswerHooks([this](const http::CHttpResponse& head) { return checkPieceHead(head); },
                             [this](const char* data, size_t length) { return writePieceBytes(data, length); });
    // Stop ends a piece in flight: a stalled server holds neither the worker nor the next Start.
    m_request.SetCancelCheck([this] { return m_stop.load(); });
    m_task->start();
}

CHttpFileDownloader::~CHttpFileDownloader()
{
    // The flag goes up first to cut the wait below short. The file is closed only once the worker,
    // which writes to it, is gone.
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
    m_nTotal = -1;
    m_nFileBytes = 0;
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
    m_file = std::fopen(localPath.c_str(), "wb+");
    m_request.headers()["Range"] = "bytes=0-" + std::to_string(kPieceSize);
    if (m_file == nullptr) {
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

// Only raises the flag: m_mutex is held for a whole piece, so taking it would wait. The worker
// closes the file when downloadChunk or requestFileDone sees the flag.
void CHttpFileDownloader::Stop()
{
    m_stop = true;
}

void CHttpFileDownloader::SetUseServerFileName(bool use)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bUseServerName = use;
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

// One run is one piece. It keeps m_mutex throughout, so the hooks and requestFileDone use the
// shared fields without locking; locking there again would deadlock.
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
    m_piece = CPiece();
    const bool notPerformed =
        m_request._statrt(m_url, nullptr, http::HTTP_GET,
                          [this](const http::CHttpResponse& response) { requestFileDone(response); });
    if (notPerformed && !m_bFinished) {
        fail("request not performed");
    }
}

void CHttpFileDownloader::readFileName(const std::string& value)
{
    size_t start = 0;
    // The last part sets start to size + 1, which ends the loop. A start equal to size is still
    // valid for substr and gives an empty part, as after a trailing semicolon.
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

// Returns "" to accept the answer, otherwise the reason for refusing it. It fills in the numbers
// writePieceBytes and requestFileDone rely on, so it has to run before the first body byte.
std::string CHttpFileDownloader::checkPieceHead(const http::CHttpResponse& head)
{
    m_piece = CPiece();
    if (!parseRangeRequest(m_request.headers()["Range"], &m_piece.m_nAskFirst, &m_piece.m_nAskLast)) {
        return "no range asked";
    }
    if (head.m_nStatus != 200 && head.m_nStatus != 206) {
        // An error page is not file data.
        return "status " + std::to_string(head.m_nStatus);
    }
    bool found = false;
    const std::string disposition = headerValue(head, "Content-Disposition", &found);
    if (found && m_fileName.empty() && m_bUseServerName) {
        readFileName(disposition);
    }
    bool hasLength = false;
    int64_t length = -1;
    const std::string lengthText = headerValue(head, "Content-Length", &hasLength);
    if (hasLength && !parseInt64(lengthText, &length)) {
        return "malformed Content-Length";
    }
    bool hasRange = false;
    const std::string rangeText = headerValue(head, "Content-Range", &hasRange);
    if (head.m_nStatus == 206 || hasRange) {
        if (!hasRange) {
            return "partial answer without Content-Range";
        }
        int64_t first = 0;
        if (!parseContentRange(rangeText, &first, &m_piece.m_nLast, &m_piece.m_nTotal)) {
            return "malformed Content-Range";
        }
        // Each piece starts where it was asked, moves forward, and stays inside the file.
        if (first != m_piece.m_nAskFirst || m_piece.m_nLast < first || m_piece.m_nLast > m_piece.m_nAskLast ||
            m_piece.m_nLast >= m_piece.m_nTotal) {
            return "range " + rangeText + " does not answer bytes=" + std::to_string(m_piece.m_nAskFirst) + "-" +
                   std::to_string(m_piece.m_nAskLast);
        }
        // Both ends are included: 1048577-2097152 is 2097152 - 1048577 + 1 = 1048576 bytes. A
        // server may give less than was asked, and the next piece then starts after the last byte
        // it gave.
        m_piece.m_nExpected = m_piece.m_nLast - first + 1;
        if (hasLength && length != m_piece.m_nExpected) {
            return "Content-Length " + lengthText + " does not match range " + rangeText;
        }
    } else {
        // The whole file in one answer: only as the first piece, and only with its length.
        if (m_piece.m_nAskFirst != 0 || !hasLength) {
            return "whole-file answer without its length or not at the start";
        }
        m_piece.m_bWhole = true;
        m_piece.m_nExpected = length;
        m_piece.m_nTotal = length;
        // A length of 0 makes this -1 and is refused below as an empty piece.
        m_piece.m_nLast = length - 1;
    }
    // A different total means the file changed between pieces, and the parts would not belong
    // together.
    if (m_nTotal >= 0 && m_piece.m_nTotal != m_nTotal) {
        return "the file's length changed from " + std::to_string(m_nTotal);
    }
    if (m_piece.m_nTotal > kMaxFileBytes) {
        return "file above " + std::to_string(kMaxFileBytes) + " bytes";
    }
    if (m_piece.m_nExpected == 0) {
        return "empty piece";
    }
    return "";
}

std::string CHttpFileDownloader::writePieceBytes(const char* data, size_t length)
{
    // Checked before writing, so bytes beyond the announced piece never reach the file.
    if (m_piece.m_nWritten + static_cast<int64_t>(length) > m_piece.m_nExpected) {
        return "more bytes than the piece announced";
    }
    if (std::fwrite(data, 1, length, m_file) != length) {
        return "local file write failed";
    }
    m_piece.m_nWritten += static_cast<int64_t>(length);
    m_nFileBytes += static_cast<int64_t>(length);
    return "";
}

void CHttpFileDownloader::requestFileDone(const http::CHttpResponse& response)
{
    if (m_stop) {
        // Stopped: no report, as for a stop between pieces.
        closeFile();
        return;
    }
    if (!response.m_bHasResponse) {
        NLOG_ERR << " socket error " << response.m_nSocketError;
        fail(response.m_errors.empty() ? "some request failed - no idea which one though"
                                       : response.m_errors.front());
        return;
    }
    NLOG_DEBUG << " status " << response.m_nStatus << " _download_file_len:" << m_piece.m_nLast << " _total_file_len:" << m_piece.m_nTotal
               << " nPackageLengh:" << m_piece.m_nWritten;
    if (m_piece.m_nWritten != m_piece.m_nExpected) {
        fail("short piece: " + std::to_string(m_piece.m_nWritten) + " of " + std::to_string(m_piece.m_nExpected) +
             " bytes");
        return;
    }
    m_nTotal = m_piece.m_nTotal;
    const int64_t last = m_piece.m_nLast;
    const int64_t total = m_piece.m_nTotal;
    const bool complete = last + 1 == total;
    // Pieces are appended without seeking, so the bytes written over all pieces must add up to the
    // total.
    if (complete && m_nFileBytes != total) {
        fail("file holds " + std::to_string(m_nFileBytes) + " bytes of " + std::to_string(total));
        return;
    }
    if (complete) {
        // Closing flushes the buffered data, so it comes before the rename and the final report.
        closeFile();
        if (!m_fileName.empty()) {
            const size_t slash = m_localPath.find_last_of('/');
            const std::string folder = slash == std::string::npos ? "" : m_localPath.substr(0, slash + 1);
            const std::string name = slash == std::string::npos ? m_localPath : m_localPath.substr(slash + 1);
            // "/tmp/a.part" with the server name "b.zip" becomes "/tmp/b.zip". A failed rename is
            // only logged, and the download still ends as complete.
            if (name != m_fileName && std::rename(m_localPath.c_str(), (folder + m_fileName).c_str()) != 0) {
                NLOG_ERR << " rename to the server's file name failed";
            }
        }
        // Set before the report, so no failure report can follow it.
        m_bFinished = true;
    }
    const int64_t nextFirst = last + 1;
    // After last = 1048576 of 3000000 the range is 1048577-2097152, then 2097153-2999999, cut at
    // the file's end. After the final piece the range lies past the end and is only logged.
    const int64_t nextLast = std::min(last + kPieceSize, total - 1);
    const std::string range = "bytes=" + std::to_string(nextFirst) + "-" + std::to_string(nextLast);
    if (m_piece.m_bWhole) {
        report(0, 0, m_fileName);  // a server that ignores ranges: as callers know it
    } else {
        report(total, last, m_fileName);
    }
    NLOG_FUNC(norva::logutils::LEVEL_DEBUG, "OnDownload")
        << " " << (complete ? "Done" : "Partial") << " " << range;
    // Posted, not called: downloadChunk locks m_mutex, which this piece still holds.
    if (!complete) {
        m_request.headers()["Range"] = range;
        m_task->post([this] { downloadChunk(); });
    }
}

// Runs the callback with m_mutex held, so the callback must not call Start, fileName or another
// method that locks it; it gets the name as an argument.
void CHttpFileDownloader::report(int64_t total, int64_t last, const std::string& name)
{
    if (m_callback) {
        m_callback(total, last, name);
    }
}

// The first final report wins: a later failure, or one after completion, returns without logging
// or reporting.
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
