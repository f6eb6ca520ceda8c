#include "bussiness/localData/fix_kline_data_task.h"

#include <QDir>
#include <QHostAddress>
#include <QUrl>

#include <chrono>
#include <vector>

#include "bussiness/localData/cache_services.h"
#include "bussiness/localData/sqlite_client.h"
#include "bussiness/services/i_sqlite_cli.h"
#include "bussiness/services/i_zhongtai_http_client.h"
#include "client_msg_def.pb.h"
#include "common/db/sqlite_db.h"
#include "common/http/http_file_downloader.h"
#include "common/log/norva_log.h"
#include "common/utils/app_path.h"
#include "configure/configure_mgr.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::local {

namespace {

// https anywhere; plain http only to a loopback host or with the development setting.
bool downloadAllowed(const std::string& url)
{
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty() || (scheme != "http" && scheme != "https")) {
        return false;
    }
    if (scheme == "https") {
        return true;
    }
    const QString host = parsed.host();
    return host.compare("localhost", Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback() ||
           cfg::CConfigureMgr::getInstance()->getSystemItem()->getAllowPlainHttp();
}

// atoi's reading (blanks, sign, digits) without its undefined overflow: out of int is 0.
int numberField(const std::string& text)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > INT32_MAX + 1LL) {
            return 0;
        }
    }
    value = negative ? -value : value;
    return value < INT32_MIN || value > INT32_MAX ? 0 : static_cast<int>(value);
}

}  // namespace

CFixKlineDataTask::CFixKlineDataTask()
{
    const auto services = cacheServices();
    if (!services) {
        return;
    }
    m_httpClient = services->middleOffice();
    const auto center = services->dataCenter();
    m_userData = center ? center->getUserData("") : nullptr;
}

CFixKlineDataTask::~CFixKlineDataTask() = default;

std::string CFixKlineDataTask::fixFileBaseName(const std::string& url)
{
    const size_t slash = url.find_last_of('/');
    std::string base = slash == std::string::npos ? url : url.substr(slash + 1);
    if (base.empty() || base == "." || base == "..") {
        return "";
    }
    for (const unsigned char c : base) {
        if (c == '\\' || c == ':' || c < 0x20 || c == 0x7f) {
            return "";
        }
    }
    return base;
}

QString CFixKlineDataTask::fixFolder()
{
    // Apart from the database: no server name can replace or truncate "KLineDb" or its journal.
    const QString folder = uicore::appPath(0) + QStringLiteral("common/db/fix");
    QDir().mkpath(folder);
    return folder;
}

void CFixKlineDataTask::doTask(DbCallback& /*callback*/)
{
    if (!m_httpClient || !m_userData) {
        NLOG_ERR << " no middle-office client or logged-in user: no K-line repair";
        return;
    }
    // No fresh list, no download: a list the user data kept from before may be stale, and a
    // client closed by the program's close refuses the query; nothing is fetched after it.
    if (m_stopped || m_httpClient->QueryFixKlineFileList() != 0) {
        NLOG_INFO << " no fix-file list: no K-line repair";
        return;
    }
    const QString folder = fixFolder();
    const auto records = m_userData->getDataList(datacenter::recordTypeId<datacenter::FixKlineInfo>());
    if (records.empty()) {
        return;
    }
    const auto info = std::dynamic_pointer_cast<datacenter::FixKlineInfo>(records.front());
    if (!info) {
        return;
    }
    int handled = 0;
    for (const std::string& url : info->strfilename()) {
        if (m_stopped) {
            NLOG_INFO << " the K-line repair stopped: the program closes";
            break;
        }
        const std::string baseName = fixFileBaseName(url);
        if (baseName.empty()) {
            NLOG_ERR << " fix file skipped: its address names no file (length " << url.size() << ")";
            continue;
        }
        if (!downloadAllowed(url)) {
            NLOG_ERR << " fix file " << baseName << " skipped: not an https address (or plain http to loopback)";
            continue;
        }
        if (handled++ == kMaxFiles) {
            NLOG_ERR << " more than " << kMaxFiles << " fix files: the rest are left for the next run";
            break;
        }
        if (!handleFile(url, folder, baseName)) {
            break;
        }
    }
}

bool CFixKlineDataTask::handleFile(const std::string& url, const QString& folder, const std::string& baseName)
{
    // A fresh downloader per file, released (its worker joined) before the next one starts.
    auto downloader = std::make_shared<net::CHttpFileDownloader>();
    downloader->SetTimeoutSeconds(std::max(1, m_fileWaitMs / 1000));
    {
        std::lock_guard<std::mutex> lock(m_fileMutex);
        m_fileDone = false;
        m_downloader = downloader;
    }
    const QString folderSlash = folder + QStringLiteral("/");
    const std::string localPath = (folderSlash + QString::fromStdString(baseName)).toStdString();
    downloader->Start(
        [this, folderSlash, baseName](std::int64_t total, std::int64_t last, std::string text) {
            onFileProgress(total, last, text, folderSlash, baseName);
        },
        localPath);
    bool done = false;
    {
        std::unique_lock<std::mutex> lock(m_fileMutex);
        done = m_fileDone;  // the local file could not be opened: nothing to download
        if (!done && !m_stopped) {
            lock.unlock();
            downloader->DownloadAsync(url);
            lock.lock();
            done = m_fileCond.wait_for(lock, std::chrono::milliseconds(m_fileWaitMs),
                                       [this] { return m_fileDone || m_stopped; }) &&
                   m_fileDone;
        }
    }
    if (!done) {
        if (!m_stopped) {
            NLOG_ERR << " fix file " << baseName << " not done after " << m_fileWaitMs << " ms: the repair ends";
        }
        downloader->Stop();
    }
    {
        std::lock_guard<std::mutex> lock(m_fileMutex);
        m_downloader.reset();
    }
    downloader.reset();
    return done && !m_stopped;
}

std::shared_ptr<net::CHttpFileDownloader> CFixKlineDataTask::currentDownloader()
{
    std::lock_guard<std::mutex> lock(m_fileMutex);
    return m_downloader;
}

void CFixKlineDataTask::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_fileMutex);
        m_stopped = true;
    }
    m_fileCond.notify_all();
    if (const auto downloader = currentDownloader()) {
        downloader->Stop();
    }
}

void CFixKlineDataTask::onFileProgress(std::int64_t total, std::int64_t last, const std::string& text,
                                       const QString& folderSlash, const std::string& baseName)
{
    if (total == -1 || last == -1) {
        NLOG_DEBUG << " " << text;
        setFileDone();
        return;
    }
    if (last + 1 < total) {
        return;
    }
    try {
        const std::string name = text.empty() ? baseName : text;
        applyFile((folderSlash + QString::fromStdString(name)).toStdString());
    } catch (const std::exception& e) {
        NLOG_ERR << " fix file " << baseName << " not applied: " << e.what();
    }
    setFileDone();
}

void CFixKlineDataTask::applyFile(const std::string& path)
{
    std::vector<std::vector<std::string>> rows;
    db::CSqliteCli::GetCsvFileData(path, rows);
    for (const auto& row : rows) {
        if (row.size() < 4 || !m_sqliteCli) {
            continue;
        }
        auto klines = std::make_shared<norva::quote::QueryKLineMsgRsp>();
        klines->set_exchange(static_cast<norva::common::ExchangeType>(numberField(row[1])));
        klines->set_code(row[2]);
        klines->set_peroid_type(static_cast<norva::quote::KLinePeriodType>(numberField(row[3])));
        try {
            m_sqliteCli->DelKline(klines);
        } catch (const db::CSqliteException& e) {
            NLOG_ERR << " K-line delete failed: " << e.message();
        }
    }
}

void CFixKlineDataTask::setFileDone()
{
    {
        std::lock_guard<std::mutex> lock(m_fileMutex);
        m_fileDone = true;
    }
    m_fileCond.notify_one();
}

}  // namespace norva::pylon::local
