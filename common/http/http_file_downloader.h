#pragma once

// Downloads one file over HTTP(S) into a local file in ranged pieces of 1 MiB, one request per
// piece, on a worker of its own. Every download ends with exactly one completion or failure
// report, unless stopped: Stop sets a flag that ends a piece in flight within 50 ms and closes the
// file without a report. A
// piece must answer the asked range with exactly its bytes, and the download completes only
// when the file holds the announced length.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "common/http/http_client.h"
#include "network/engine/asy_task.h"

namespace norva::pylon::net {

// Progress: (total length, index of the last byte received, file name from the server or "").
// Failure: (-1, -1, "下载失败,请重试"). Runs on a worker thread; it must not call Stop.
using DownloadCallback = std::function<void(int64_t, int64_t, std::string)>;

class CHttpFileDownloader : public std::enable_shared_from_this<CHttpFileDownloader>
{
public:
    static constexpr int64_t kPieceSize = 1048576;
    // The largest file a server may announce.
    static constexpr int64_t kMaxFileBytes = 2ll * 1024 * 1024 * 1024;

    CHttpFileDownloader();
    ~CHttpFileDownloader();
    CHttpFileDownloader(const CHttpFileDownloader&) = delete;
    CHttpFileDownloader& operator=(const CHttpFileDownloader&) = delete;

    // Caller thread, not during a download. Creates or truncates the local file.
    void Start(DownloadCallback callback, const std::string& localPath);
    // Any thread. Posts the first piece and returns.
    void DownloadAsync(const std::string& url);
    // Any thread; never waits for a piece in progress.
    void Stop();
    // Caller thread, before Start. false: Content-Disposition is not read, the file keeps its
    // local name and the reports name no file.
    void SetUseServerFileName(bool use);

    // Caller thread, before a download: the deadline of each piece request (600 s by default).
    void SetTimeoutSeconds(int seconds) { m_request.SetTimeoutSeconds(seconds); }
    // Tests: the TLS options of the piece requests.
    void SetTlsOptions(const event_wrap::CTlsOptions& options) { m_request.SetTlsOptions(options); }
    // The file name the server announced, made safe (a base name only).
    std::string fileName();

    // The base name of a Content-Disposition file name, or "" when none is safe.
    static std::string SafeFileName(const std::string& name);

private:
    void downloadChunk();
    // What the piece in progress was asked for and announces; worker thread, under m_mutex.
    struct CPiece
    {
        int64_t m_nAskFirst = 0;
        int64_t m_nAskLast = 0;
        int64_t m_nLast = 0;
        int64_t m_nTotal = 0;
        int64_t m_nExpected = 0;
        int64_t m_nWritten = 0;
        bool m_bWhole = false;  // a 200 answer with the whole file
    };

    // A piece must answer the asked range exactly; the reason when it does not.
    std::string checkPieceHead(const http::CHttpResponse& head);
    std::string writePieceBytes(const char* data, size_t length);
    void readFileName(const std::string& disposition);
    void requestFileDone(const http::CHttpResponse& response);
    void report(int64_t total, int64_t last, const std::string& name);
    void fail(const std::string& reason);
    void closeFile();

    http::CHttpClient m_request;
    DownloadCallback m_callback;
    std::shared_ptr<utils::CAsyTask> m_task;
    std::FILE* m_file = nullptr;
    std::string m_url;
    std::string m_localPath;
    std::string m_fileName;
    std::mutex m_mutex;  // serialises the pieces; held for a whole piece
    std::atomic<bool> m_stop{false};
    bool m_bFinished = false;  // the download's one final report has been given
    bool m_bUseServerName = true;
    CPiece m_piece;
    int64_t m_nTotal = -1;     // the file's length as the first piece announced it
    int64_t m_nFileBytes = 0;  // bytes written to the local file
};

}  // namespace norva::pylon::net
