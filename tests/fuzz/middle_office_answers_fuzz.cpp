// The middle-office client's answer handling: its blocking requests against the loopback answer
// server (http_answer_support.h), the installer download's pieces, and the reply parsers that no
// request of this client reaches yet through the public dispatch, with a fresh client, data
// center and logged-in user per input. The first byte picks the operation (% kOperations); the
// rest are the answers its requests get, in order (for a dispatched reply, its first answer's
// status and body as the request path keeps them).

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "base_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/support/system_config_fixture.h"
#include "bussiness/zhongtai/zhong_tai_http_client.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "configure/configure_mgr.h"
#include "datacenter/data_center.h"
#include "datacenter/data_center_helpers.h"
#include "fuzz/http_answer_support.h"

namespace {

using namespace norva::pylon;
using zhongtai::CZhongTaiHttpClient;

// The replies only the dispatch reads: instruments, trade dates, news, coupons, accounts.
constexpr unsigned kDispatched[] = {
    zhongtai::ID_INSTR_DATA_REQ,         zhongtai::ID_LAST_INSTR_DATA_REQ,    zhongtai::ID_TRADE_DATE_REQ,
    zhongtai::ID_ADD_COLLECTION_NEWS_REQ, zhongtai::ID_DEL_COLLECTION_NEWS_REQ, zhongtai::ID_REDEEM_COUPONS_CRM_REQ,
    zhongtai::ID_ACCEPT_COUPONS_CRM_REQ, zhongtai::ID_REDEEM_COUPONS_REQ,     zhongtai::ID_QUERY_COUPONS_LIST_REQ,
    zhongtai::ID_USER_AND_ACC_REQ,
};
constexpr int kRequests = 20;
constexpr int kOperations = kRequests + static_cast<int>(sizeof(kDispatched) / sizeof(kDispatched[0]));

// The version query's second form reads another configuration; it is loaded when the form changes.
void loadConfig(bool secondForm)
{
    static int s_loaded = -1;
    if (s_loaded == static_cast<int>(secondForm)) {
        return;
    }
    s_loaded = secondForm;
    const std::string base = fuzz::CAnswerServer::instance().url();
    bussiness_test::SystemConfig config;
    config.login = base;
    config.account = base + "/account";
    config.info = base + "/info";
    config.operation = base + "/operation";
    config.update = base + "/update/";
    config.nowUpdate = base + "/now_update";
    config.updatepath = secondForm ? "SYS" : "";
    bussiness_test::loadSystemConfig(config);
}

void setUpProcess()
{
    if (!fuzz::setUpAnswerProcess()) {
        return;
    }
    datacenter::DataCenterHelpers helpers;
    helpers.m_fnCustomCodeKey = [](const std::shared_ptr<datacenter::CCustomCode>& code) {
        return tradehelper::MakeCustomCodeKey(code);
    };
    datacenter::setDataCenterHelpers(std::move(helpers));
    // The installer goes to $HOME, the process's temporary home.
    QDir().mkpath(qEnvironmentVariable("HOME"));
    static QTemporaryDir s_settings(config_test::processRoot().path() + "/settings-XXXXXX");
    cfg::CConfigureMgr::getInstance()->getSettingsItem()->initSettings(
        (s_settings.path() + "/setting.ini").toStdString());
    loadConfig(false);
}

std::shared_ptr<norva::common::InstrumentInfo> instrument()
{
    auto info = std::make_shared<norva::common::InstrumentInfo>();
    info->mutable_base()->set_exchange(norva::common::SEHK);
    info->mutable_base()->set_instr_code("00700");
    info->mutable_proc()->set_category_type(norva::common::STOCKS);
    return info;
}

// A broker attempt that finds no broker queues the next on the client's worker; the series ends,
// its state back where it started, within three attempts.
void brokerSeries(CZhongTaiHttpClient& client)
{
    const auto rest = CZhongTaiHttpClient::brokerSeriesState();
    client.QueryBrokerList();
    for (int i = 0; i < 4000 && CZhongTaiHttpClient::brokerSeriesState() != rest; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

// The newest version's installer from the answer server, until its one final report.
void download(CZhongTaiHttpClient& client, datacenter::IDataCenter& center)
{
    auto version = std::make_shared<norva::base::VersionMsg>();
    version->set_version("9.9.9");
    version->set_path(fuzz::CAnswerServer::instance().url() + "/installer");
    center.getGlobalData()->setData(utils::GetMessageTypeId(version), version->version(), version);
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    client.DowloadNewVerPackage([&](std::int64_t total, std::int64_t last, const std::string&) {
        if ((total == -1 && last == -1) || last + 1 >= total) {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
            ended.notify_all();
        }
    });
    std::unique_lock<std::mutex> lock(mutex);
    ended.wait_for(lock, std::chrono::seconds(5), [&done] { return done; });
}

void run(CZhongTaiHttpClient& client, datacenter::IDataCenter& center, int operation,
         const fuzz::CAnswerRecord& reply)
{
    switch (operation) {
    case 0:
        client.GetAccountInfo();
        break;
    case 1:
        client.QueryCustomCode("ALL");
        break;
    case 2:
        client.AddCustomCode(instrument());
        break;
    case 3:
        client.DelCustomCode(*instrument());
        break;
    case 4:
        client.GetBatchStatus();
        break;
    case 5:
        client.QuereyDeveiceLevel();
        break;
    case 6:
        client.QuereyHKlevel1Premision();
        break;
    case 7:
        client.UseHKlevel1Premision();
        break;
    case 8:
        client.QuereyNotice();
        break;
    case 9:
        client.FuturesAgreement(std::make_shared<datacenter::CFutureAgreementInfo>());
        break;
    case 10:
        client.UsStockIdentification(std::make_shared<datacenter::CIdentificationInfo>());
        break;
    case 11:
        client.DueDiligence(std::make_shared<datacenter::CDueDiligenceInfo>());
        break;
    case 12:
    case 13:
        client.VerUpgrade();
        break;
    case 14:
        client.QueryErrorCodeList();
        break;
    case 15:
        brokerSeries(client);
        break;
    case 16:
        client.QueryOptionalNews(instrument());
        break;
    case 17:
        client.QueryNewStocksSummaryInfo();
        break;
    case 18:
        client.QueryFixKlineFileList();
        break;
    case 19:
        download(client, center);
        break;
    default: {
        // As the request path keeps and checks a reply before it dispatches it.
        if (reply.bytes.empty() && reply.status == fuzz::kRawAnswer) {
            break;
        }
        client.onHttpRsp(reply.bytes, reply.status == fuzz::kRawAnswer ? 200 : reply.status, "OK");
        if (client.checkError(0, false) == 0) {
            client.parasRespone(kDispatched[operation - kRequests]);
        }
        break;
    }
    }
    std::string text;
    client.GetLastErrMsg(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setUpProcess();
    if (size < 1) {
        return 0;
    }
    const int operation = data[0] % kOperations;
    loadConfig(operation == 13);
    auto center = std::make_shared<datacenter::CDataCenter>();
    auto user = std::make_shared<datacenter::CUserData>(100);
    auto token = std::make_shared<datacenter::CUserBaseInfo>();
    token->set_user_name("85260000001");
    token->set_deviceid("DEV-42");
    token->set_access_token("acc-token");
    user->setLoginToken(token);
    center->setUserData("85260000001", user);
    fuzz::CAnswerServer::instance().setAnswers(fuzz::answersOf(data, size, 1));
    {
        CZhongTaiHttpClient client;
        client.SetDataCenter(center);
        client.SetUserData(user);
        const auto records = fuzz::recordsOf(data, size, 1);
        run(client, *center, operation, records.empty() ? fuzz::CAnswerRecord() : records.front());
        client.StopDownload();
    }
    fuzz::CAnswerServer::instance().clear();
    return 0;
}
