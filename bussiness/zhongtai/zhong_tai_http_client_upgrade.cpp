// The version query in its two forms and the installer download. The server gives the installer's
// address and nothing to check it by, so the download trusts only verified TLS and the transfer's
// own checks, and records size and SHA-256 for the start at exit (platform/installer.h).

#include <array>
#include <atomic>
#include <cstdlib>
#include <utility>

#include <QUrl>
#include <nlohmann/json.hpp>

#include "base_msg_def.pb.h"
#include "bussiness/http_client_base/http_base.h"
#include "bussiness/zhongtai/zhong_tai_http_client.h"
#include "bussiness/zhongtai/zhong_tai_json.h"
#include "common/http/http_client.h"
#include "common/http/http_file_downloader.h"
#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/url_join.h"
#include "datacenter/global_data.h"
#include "datacenter/i_data_center.h"
#include "platform/installer.h"

namespace norva::pylon::zhongtai {

namespace {

using nlohmann::json;
using namespace json_read;
using norva::base::VersionMsg;

const char* const kDownloadFailed = "下载失败,请重试";
const char* const kApplicationName = "诺瓦派隆PC";

cfg::CSystemConfigureItem* systemItem()
{
    return cfg::CConfigureMgr::getInstance()->getSystemItem();
}

// Asked once when the query is built and again when its reply is parsed, so the setting must hold
// still between the two, or the reply is read by the other form's rules.
bool secondForm()
{
    return systemItem()->getUpdatepath() == "SYS";
}

int uiLanguage()
{
    const auto* userItem = cfg::CConfigureMgr::getInstance()->getUserItem();
    return userItem != nullptr ? userItem->getLanguage() : 0;
}

// "major.minor.patch" as three numbers; false for any other text.
bool versionNumbers(const std::string& text, std::array<long, 3>* numbers)
{
    size_t start = 0;
    for (size_t i = 0; i < 3; ++i) {
        const size_t end = i < 2 ? text.find('.', start) : text.size();
        if (end == std::string::npos || end == start || end - start > 9) {
            return false;
        }
        long value = 0;
        for (size_t k = start; k < end; ++k) {
            if (text[k] < '0' || text[k] > '9') {
                return false;
            }
            value = value * 10 + (text[k] - '0');
        }
        (*numbers)[i] = value;
        start = end + 1;
    }
    return true;
}

// An address with a host, https, or plain http to a loopback host (or with allow_plain_http).
bool installerLinkAllowed(const std::string& url)
{
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty() && (scheme == "https" || scheme == "http") &&
           http::PlainLinkAllowed(url, systemItem()->getAllowPlainHttp());
}

// Copies the member when present and not null; a wrong type throws.
template <typename T, typename Set>
void optionalMember(const json& data, const char* key, Set&& set)
{
    const auto it = data.find(key);
    if (it == data.end() || it->is_null()) {
        return;
    }
    // Converted before set runs, so a wrong type leaves the record's field alone and the exception
    // drops the whole record in the parser's catch.
    const T value = it->get<T>();
    NLOG_DEBUG << key << "------------00" << value;
    set(value);
}

}  // namespace

// ---- version query ----

namespace {
// Set by the reply's parser on the querying thread once a version record was stored.
thread_local bool t_versionTaken = false;
}  // namespace

// The parser returns nothing and catches its own exceptions, so a zero from perform does not show
// that a version was read. The thread-local flag carries that back, which needs the parser to run
// on this thread before perform returns.
int CZhongTaiHttpClient::VerUpgrade()
{
    Request request;
    request.acceptLanguage = true;
    request.reqId = ID_VER_UPGRADE_REQ;
    if (secondForm()) {
        // Members in this order, as the server reads them.
        request.method = http::HTTP_POST;
        request.url = systemItem()->getNowUpdate();
        // json sorts its keys rather than keeping the written order; name, platform and version
        // come out as wanted because they are alphabetical. A further member would land at its
        // sorted place.
        request.body = json{{"name", kApplicationName}, {"platform", kPlatform}, {"version", kProgramVersion}}.dump();
        request.apiLabel = "QA  api:";
    } else {
        request.url = cfg::joinUrl(systemItem()->getUpdate(), std::string("open/operation/application/version/upgrade?p=") +
                                                                   kPlatform + "&v=" + kProgramVersion);
    }
    // Cleared for each query, or the success of an earlier one on this thread would hide a refused
    // reply.
    t_versionTaken = false;
    const int result = perform(request);
    if (result == 0 && !t_versionTaken) {
        // A reply that names no version, or a refusal in its body: the check failed all the same.
        NLOG_ERR << " version reply refused";
        return http::kHttpErrBadAnswer;
    }
    return result;
}

// Turns either form of reply into VersionMsg records filed under their version string, from which
// DowloadNewVerPackage later chooses. A refused reply, or an exception before the first store,
// leaves the flag false, which VerUpgrade reports as a bad answer. Records stored before an
// exception stay.
void CZhongTaiHttpClient::parasVerUpgradeCodeData(const nlohmann::json& doc)
{
    try {
        const auto center = dataCenter();
        const auto global = center ? center->getGlobalData() : nullptr;
        if (!global) {
            NLOG_ERR << " no data center; versions dropped";
            return;
        }
        const int typeId = typeIdOf<VersionMsg>();
        const auto store = [&](const std::shared_ptr<VersionMsg>& record) {
            global->setData(typeId, record->version(), record);
            t_versionTaken = true;
        };
        const std::int64_t code = integerOf<std::int64_t>(doc.at("code"));
        if (!secondForm()) {
            if (code != 200 || doc.at("msg").get<std::string>() != "OK") {
                return;
            }
            const json* data = objectMember(doc, "data");
            if (data == nullptr) {
                return;
            }
            auto record = std::make_shared<VersionMsg>();
            // Each member may be absent: an empty data object still gives a stored record, with an
            // empty version that the download skips.
            optionalMember<std::string>(*data, "version", [&](const std::string& v) { record->set_version(v); });
            optionalMember<std::string>(*data, "platform", [&](const std::string& v) { record->set_platform(v); });
            optionalMember<std::string>(*data, "path", [&](const std::string& v) { record->set_path(v); });
            optionalMember<bool>(*data, "needUpgrade", [&](bool v) { record->set_needupgrade(v); });
            optionalMember<bool>(*data, "forceUpgrade", [&](bool v) { record->set_forceupgrade(v); });
            optionalMember<bool>(*data, "noticeUpgrade", [&](bool v) { record->set_noticeupgrade(v); });
            optionalMember<bool>(*data, "textUpgrade", [&](bool v) { record->set_textupgrade(v); });
            optionalMember<std::string>(*data, "text", [&](const std::string& v) { record->set_text(v); });
            store(record);
            return;
        }
        if (code != 0 || doc.at("message").get<std::string>() != "service operation success") {
            return;
        }
        const json* data = objectMember(doc, "data");
        const json* list = data ? arrayMember(*data, "list") : nullptr;
        if (list == nullptr) {
            return;
        }
        // An empty list still counts as an answer. The record made for it has no path, so should
        // the download pick it, the address check refuses it.
        if (list->empty()) {
            // No newer version: the running one.
            auto record = std::make_shared<VersionMsg>();
            record->set_version(kProgramVersion);
            record->set_platform(kPlatform);
            store(record);
        }
        const int language = uiLanguage();
        const char* notesKey = language == 1 ? "releaseNotes_tc" : language == 2 ? "releaseNotes_en" : "releaseNotes_cn";
        for (const json& element : *list) {
            auto record = std::make_shared<VersionMsg>();
            record->set_version(element.at("upgradeVersion").get<std::string>());
            record->set_path(element.at("updatePath").get<std::string>());
            record->set_platform(element.at("platform").get<std::string>());
            NLOG_DEBUG << "upgradeVersion------------" << record->version();
            NLOG_DEBUG << "updatePath------------" << record->path();
            const std::int64_t upgrade = integerOf<std::int64_t>(element.at("upgrade"));
            // Any non-zero value asks for an upgrade, 1 also as a notice and 3 also by force. So 2
            // sets needupgrade alone, and 0 sets none of the three.
            record->set_needupgrade(upgrade != 0);
            record->set_forceupgrade(upgrade == 3);
            record->set_noticeupgrade(upgrade == 1);
            // Required, unlike the text of the first form: a missing or null member for the chosen
            // language throws and ends the parsing. Empty notes leave textupgrade unset.
            const std::string notes = element.at(notesKey).get<std::string>();
            if (!notes.empty()) {
                record->set_text(notes);
                record->set_textupgrade(true);
            }
            store(record);
        }
    } catch (const std::exception& e) {
        NLOG_ERR << "parasVerUpgradeCodeData " << e.what();
    }
}

// ---- installer download ----

std::string CZhongTaiHttpClient::GetUserProfilePath()
{
    return platform::userProfilePath();
}

// Picks the newest stored version, checks the profile folder and the address, then downloads to
// the installer's part path and seals the file before reporting the end. A failure reaches
// progress as -1, -1 with a text; a refusal is reported on the caller's thread, before this
// returns. With no usable record it returns without any report.
void CZhongTaiHttpClient::DowloadNewVerPackage(DownloadProgress progress)
{
    const auto center = dataCenter();
    const auto global = center ? center->getGlobalData() : nullptr;
    const auto records = global ? global->getDataList(typeIdOf<VersionMsg>()) : std::vector<datacenter::Record>();
    // The greatest version as three numbers (as strings 2.7.9 came after 2.7.14: a downgrade).
    int index = -1;
    std::array<long, 3> newest{};
    for (size_t i = 0; i < records.size(); ++i) {
        const auto record = std::dynamic_pointer_cast<VersionMsg>(records[i]);
        std::array<long, 3> numbers{};
        if (!record || !versionNumbers(record->version(), &numbers)) {
            NLOG_ERR << " version record without a version of three numbers skipped";
            continue;
        }
        // Arrays compare from the left, so {2,7,14} beats {2,7,9}. The strict comparison keeps the
        // first of equal versions, and index < 0 lets even 0.0.0 be taken, which does not exceed
        // the zeroed start value.
        if (index < 0 || numbers > newest) {
            index = static_cast<int>(i);
            newest = numbers;
        }
    }
    NLOG_INFO << " nNewVerIndex:" << index;
    if (index < 0) {
        return;
    }
    const std::string url = std::static_pointer_cast<VersionMsg>(records[static_cast<size_t>(index)])->path();
    NLOG_INFO << " api:" << url;
    const auto refuse = [&progress](const char* why) {
        NLOG_ERR << " installer download not started: " << why;
        if (progress) {
            progress(-1, -1, kDownloadFailed);
        }
    };
    if (GetUserProfilePath().empty()) {
        refuse("no profile folder (HOME unset, relative or too long)");
        return;
    }
    if (!installerLinkAllowed(url)) {
        refuse("the address is neither https nor plain http to a loopback host");
        return;
    }
    std::shared_ptr<net::CHttpFileDownloader> downloader;
    {
        // One downloader serves the calls of this client; the local pointer keeps it alive after
        // the lock is let go.
        std::lock_guard<std::mutex> lock(m_handleMutex);
        if (!m_downloader) {
            m_downloader = std::make_shared<net::CHttpFileDownloader>();
        }
        downloader = m_downloader;
    }
    // Leftovers of an earlier download go before Start, which creates the new part file.
    platform::removeInstallerFiles();
    downloader->SetUseServerFileName(false);
    // The last report waits for the checks: on the worker, after the file is closed.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    // progress and ended are captured by value because the callback outlives this call; both sides
    // share the one flag.
    downloader->Start(
        [progress, ended](std::int64_t total, std::int64_t last, std::string name) {
            // Nothing passes after the final report, so a late failure cannot remove a file
            // already sealed.
            if (ended->load()) {
                return;
            }
            const auto forward = [&progress](std::int64_t t, std::int64_t l, std::string text) {
                if (progress) {
                    progress(t, l, std::move(text));
                }
            };
            if (total == -1 && last == -1) {
                ended->store(true);
                platform::removeInstallerFiles();
                forward(-1, -1, kDownloadFailed);
                return;
            }
            // last is the zero-based index of the last byte received: with total 1000, 998 goes on
            // and 999 ends it. A report of (0, 0) ends it too, and the size then goes to the seal
            // as -1.
            if (last + 1 >= total) {
                ended->store(true);
                std::string reason;
                // A whole-file answer reports (0, 0); the downloader has matched it to its length.
                if (!platform::sealInstallerFile(total > 0 ? total : -1, &reason)) {
                    NLOG_ERR << " installer refused: " << reason;
                    forward(-1, -1, kDownloadFailed);
                    return;
                }
                NLOG_INFO << " installer complete, " << platform::recordedInstaller().size << " bytes";
            }
            // For the last block this comes after the seal, so a listener that sees the end finds
            // the installer already recorded.
            forward(total, last, std::move(name));
        },
        platform::installerPartPath());
    if (ended->load()) {
        return;  // the partial file could not be created
    }
    downloader->DownloadAsync(url);
}

}  // namespace norva::pylon::zhongtai
