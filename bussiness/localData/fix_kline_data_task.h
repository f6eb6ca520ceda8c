#pragma once

// The K-line repair: asks the middle office for its fix files, downloads each into the cache's
// own "common/db/fix/" folder and deletes every cached K-line of each code, period and exchange
// a file names. Runs once after the login on the storage center's worker, outside the queue;
// nobody waits for it. One download at a time, each file applied before the next starts, and
// every wait bounded: a failed file is skipped, a stalled one ends the repair, and a stop (the
// program's close) ends it at once.

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "bussiness/localData/task_base.h"

namespace norva::pylon::zhongtai {
class IZhongTaiHttpClient;
}
namespace norva::pylon::net {
class CHttpFileDownloader;
}
namespace norva::pylon::datacenter {
class CUserData;
}

namespace norva::pylon::local {

class CFixKlineDataTask : public CTaskBase
{
    Q_OBJECT

public:
    static constexpr int kDefaultFileWaitMs = 120000;
    // Entries of one list handled at most; the rest are dropped with an ERR line.
    static constexpr int kMaxFiles = 256;

    // After a login: takes the middle-office client and the current user's data.
    CFixKlineDataTask();
    ~CFixKlineDataTask() override;

    // Worker thread; blocks until every file is handled. The callback is not used.
    void doTask(DbCallback& callback) override;

    // The bound of one file's download (ms); on time-out the download is stopped and the repair
    // ends. Before doTask.
    void setFileWaitMs(int milliseconds) { m_fileWaitMs = milliseconds; }
    // Any thread: the download in flight is stopped and no further file or list is asked for;
    // doTask returns within a piece's stop.
    void stop();

    // The part of an address after its last "/", or "" when that names no file of the fix
    // folder (empty, ".", "..", or holding "\\", ":" or a control character).
    static std::string fixFileBaseName(const std::string& url);
    // The fix files' folder, without a trailing "/"; created when missing.
    static QString fixFolder();

    std::shared_ptr<zhongtai::IZhongTaiHttpClient> m_httpClient;
    std::shared_ptr<net::CHttpFileDownloader> m_downloader;
    std::shared_ptr<datacenter::CUserData> m_userData;

private:
    // False when the wait timed out.
    bool handleFile(const std::string& url, const QString& folder, const std::string& baseName);
    // Downloader worker thread.
    void onFileProgress(std::int64_t total, std::int64_t last, const std::string& text, const QString& folderSlash,
                        const std::string& baseName);
    void applyFile(const std::string& path);
    void setFileDone();

    // The downloader of the file in flight, for stop().
    std::shared_ptr<net::CHttpFileDownloader> currentDownloader();

    std::mutex m_fileMutex;  // m_fileDone, m_downloader
    std::condition_variable m_fileCond;
    bool m_fileDone = false;
    std::atomic<bool> m_stopped{false};
    int m_fileWaitMs = kDefaultFileWaitMs;
};

}  // namespace norva::pylon::local
