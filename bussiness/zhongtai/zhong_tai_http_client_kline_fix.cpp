// The K-line fix-file list: the addresses of the files that name the cached K-lines to discard.

#include <stdexcept>

#include "bussiness/zhongtai/zhong_tai_http_client.h"
#include "bussiness/zhongtai/zhong_tai_json.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/url_join.h"
#include "datacenter/user_data/user_data.h"

namespace norva::pylon::zhongtai {

using namespace json_read;

// Only the request goes out here: the return value is that of perform, and the list itself is read
// in parseFixKlineFileListData.
int CZhongTaiHttpClient::QueryFixKlineFileList()
{
    Request request;
    request.url =
        cfg::joinUrl(cfg::CConfigureMgr::getInstance()->getSystemItem()->getOperation(), "/file/list?businessType=KLINE");
    request.reqId = ID_FIX_KLINE_FILE_LIST_REQ;
    request.logSuffix = " param:";
    return perform(request);
}

void CZhongTaiHttpClient::parseFixKlineFileListData(const nlohmann::json& doc)
{
    try {
        if (!codeIs200(doc)) {
            return;
        }
        auto record = std::make_shared<datacenter::FixKlineInfo>();
        // Without a "data" list the loops are skipped and a record with no names is still handed
        // to the user data.
        if (const json* data = arrayMember(doc, "data")) {
            for (const json& group : *data) {
                if (!group.is_object()) {
                    throw std::invalid_argument("a file group is not an object");
                }
                if (const json* urls = arrayMember(group, "sourceUrls")) {
                    for (const json& url : *urls) {
                        // The get throws on an address that is not text. As the record is stored
                        // after the loops, one such entry drops the whole list and keeps what was
                        // stored before.
                        record->add_strfilename(url.get<std::string>());
                    }
                }
            }
        }
        const auto user = userData();
        if (!user) {
            NLOG_ERR << " no user data; the fix-file list is dropped";
            return;
        }
        // Nothing here sets the root path, so the key is that field's default and is the same for
        // each reply.
        user->setData(typeIdOf<datacenter::FixKlineInfo>(), record->strrootpath(), record);
    } catch (const std::exception& e) {
        NLOG_FUNC(norva::logutils::LEVEL_ERR, "parseFixKlineFileListData") << " " << e.what();
    }
}

}  // namespace norva::pylon::zhongtai
