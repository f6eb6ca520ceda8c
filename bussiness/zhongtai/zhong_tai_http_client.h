#pragma once

// The one client of the broker's middle-office JSON API: common headers, the blocking request
// path with its result check, the dispatch of a reply to its parser by request id, the device
// and notice timers, and the endpoint families built so far (account information, watch-list).

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <nlohmann/json_fwd.hpp>

#include "bussiness/http_client_base/http_base.h"
#include "bussiness/services/i_zhongtai_http_client.h"
#include "common/utils/program_version.h"
#include "network/engine/asy_task.h"

namespace norva::pylon::http {
class CHttpClient;
}
namespace norva::pylon::net {
class CHttpFileDownloader;
}
namespace norva::pylon::datacenter {
class CDueDiligenceInfo;
class CFutureAgreementInfo;
class CIdentificationInfo;
class NoticeTask;
}
namespace norva::common {
class InstrBaseInfo;
class ProductInfo;
class FutureInstr;
}  // namespace norva::common

namespace norva::pylon::zhongtai {

// Request ids: each selects the parser of its reply in parasRespone.
enum ZhongTaiReqId : unsigned int
{
    ID_INSTR_DATA_REQ = 16,
    ID_USER_AND_ACC_REQ = 17,
    ID_ADD_CUSTOM_CODE_REQ = 18,
    ID_QUERY_CUSTOM_CODE_REQ = 19,
    ID_DEL_CUSTOM_CODE_REQ = 20,
    ID_LAST_INSTR_DATA_REQ = 21,
    ID_TRADE_DATE_REQ = 23,
    ID_VER_UPGRADE_REQ = 32,
    ID_GET_ACCOUNT_INFO_REQ = 33,
    ID_ADD_COLLECTION_NEWS_REQ = 34,
    ID_DEL_COLLECTION_NEWS_REQ = 35,
    ID_QUERY_COLLECTION_NEWS_REQ = 36,
    ID_REDEEM_COUPONS_CRM_REQ = 37,
    ID_ACCEPT_COUPONS_CRM_REQ = 38,
    ID_REDEEM_COUPONS_REQ = 39,
    ID_QUERY_COUPONS_LIST_REQ = 40,
    ID_NEW_STOCKS_SUMMARY_INFO_REQ = 41,
    ID_US_STOCK_IDENTIFICATION_REQ = 48,
    ID_BATCH_STATUS_REQ = 51,
    ID_FIX_KLINE_FILE_LIST_REQ = 52,
    ID_QUERY_HK_LEVEL1_REQ = 54,
    ID_USE_HK_LEVEL1_REQ = 55,
    ID_DEVICE_LOGIN_CHECK_REQ = 56,
    ID_NOTICE_LIST_REQ = 57,
};

// One common request header; an empty value is not sent.
struct CommonHeadItem
{
    int id;
    const char* name;
    std::string value;
    bool enabled;
};

// Market tab and market type of an instrument on the middle office's watch-list; both empty when
// the instrument has no tab.
struct WatchListMarket
{
    std::string tab;
    std::string type;
};
WatchListMarket watchListMarketOf(const norva::common::InstrumentInfo& instrument);

class CZhongTaiHttpClient : public IZhongTaiHttpClient, public http::CHttpBase
{
    Q_OBJECT

public:
    static constexpr int kDeviceIntervalMs = 20000;
    static constexpr int kNoticeIntervalMs = 60000;
    // The deadline of every request, connect to last byte.
    static constexpr int kRequestTimeoutSecond = 30;

    // GUI thread: the timers live there; their ticks post the check to the workers, one check of
    // each kind at a time. Returns when the 8 workers run.
    explicit CZhongTaiHttpClient(int deviceIntervalMs = kDeviceIntervalMs, int noticeIntervalMs = kNoticeIntervalMs);
    ~CZhongTaiHttpClient() override;

    // GUI thread.
    void StartTimers() override;
    void StopTimers() override;
    void StopNoticeTimer() override;
    const QTimer& deviceTimer() const { return *m_deviceTimer; }
    const QTimer& noticeTimer() const { return *m_noticeTimer; }

    // Any thread. Ends every request running or starting now as failed (ECANCELED).
    void CancelRequests() override { ++m_nCancelEpoch; }
    // Owner thread: the lists being stored stop at their next element and the workers are joined.
    void Close() override;
    bool isClosed() const { return m_bClosed.load(); }
    void setRequestTimeoutSeconds(int seconds) { m_nTimeoutSecond = seconds; }

    // Any thread.
    void SetDataCenter(std::shared_ptr<datacenter::IDataCenter> dataCenter) override;
    // Fills Authorization and Device-Id from the user's login record and marks the client ready.
    void SetUserData(std::shared_ptr<datacenter::CUserData> userData) override;
    bool isReady() const { return m_isReady.load(); }
    // The common header table as it stands.
    static std::vector<CommonHeadItem> commonHeads();
    // The table as the program starts it, without a user's values: a client made afterwards in
    // the same process sends what the program's first one does before its SetUserData. Tests only.
    static void clearUserHeadsForTests();

    // Blocking, on the caller's thread; 0 or the result check's code.
    int GetAccountInfo() override;
    int QueryCustomCode(const std::string& market) override;
    int AddCustomCode(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    int DelCustomCode(std::shared_ptr<google::protobuf::Message> record) override;
    int DelCustomCode(const norva::common::InstrumentInfo& instrument) override;
    // The calling thread's last code, its message copied into text.
    int GetLastErrMsg(std::string& text);
    int GetErrorInfo(std::string& text) override { return GetLastErrMsg(text); }

    // The HK quote level (2, 1 or 0) of the current user.
    void UpdateHkQuoteLevel();
    void UpdateHKMarketLevel() override { UpdateHkQuoteLevel(); }
    int hkQuoteLevel() const { return m_hkQuoteLevel.load(); }
    void NotifyNewDeviceLogin() override;

    void StopDownload() override;

    // ---- login-time checks, notices, agreements and the version upgrade ----
    static inline const char* const kProgramVersion = utils::programVersion();
    static constexpr char kPlatform[] = "PC";
    // Blocking, on the caller's thread; 0 or the result check's code. The device check and the
    // notice poll give -1 and send nothing before SetUserData.
    int GetBatchStatus() override;
    int QuereyDeveiceLevel() override;
    int QuereyHKlevel1Premision() override;
    int UseHKlevel1Premision() override;
    int QuereyNotice() override;
    // The declaration posts: 0 and nothing sent for a null record, -1 when the body cannot be
    // written. A successful agreement or identification post refreshes the agreement status.
    int FuturesAgreement(const std::shared_ptr<datacenter::CFutureAgreementInfo>& info);
    int UsStockIdentification(const std::shared_ptr<datacenter::CIdentificationInfo>& info);
    int DueDiligence(const std::shared_ptr<datacenter::CDueDiligenceInfo>& info);
    // The dialogs' forms: a record of another type sends nothing.
    void FuturesAgreement(std::shared_ptr<google::protobuf::Message> request) override;
    void UsStockIdentification(std::shared_ptr<google::protobuf::Message> request) override;
    void DueDiligence(std::shared_ptr<google::protobuf::Message> request) override;
    // GUI thread, blocking: stores the offered versions in the global store.
    int VerUpgrade() override;
    // GUI thread, returns at once: downloads the newest stored version's installer to
    // <profile>/norva-installer on the downloader's worker. progress runs there; its last report
    // comes only for a file whose checks passed, any failure as (-1, -1, "下载失败,请重试").
    void DowloadNewVerPackage(DownloadProgress progress) override;
    // $HOME, or "" (see platform/installer.h). Any thread.
    static std::string GetUserProfilePath();

    // Reply parsers of this family, reached through parasRespone.
    void paraseBatchStatusData(const nlohmann::json& doc);
    void paraseUsStocksIdentificationData(const nlohmann::json& doc);
    void parseDeviceUseData(const nlohmann::json& doc);
    void parseQuHKLevel1PremisionData(const nlohmann::json& doc);
    void parseUseHKLevel1PremisionData(const nlohmann::json& doc);
    void parseNoticeData(const nlohmann::json& doc);
    void parasVerUpgradeCodeData(const nlohmann::json& doc);
    // ---- end of the login-time family ----

    int QueryIpoCenter() override { return QueryNewStocksSummaryInfo(); }

    // The common path's pieces. feedCommonHead is false (ERR line naming the header) when a value
    // holds CR, LF or NUL; nothing may then be sent.
    bool feedCommonHead(http::CHttpClient& request);
    // Keeps the reply in the calling thread's record.
    void onHttpRsp(std::string body, int code, std::string text);
    // Parses the calling thread's last reply and hands it to the parser of reqId.
    void parasRespone(unsigned int reqId);

    // Reply parsers, reached through parasRespone.
    void paraseAccountInfoData(const nlohmann::json& doc);
    void parseUserAndAccData(const nlohmann::json& doc);
    void parasAddCustomCodeData(const nlohmann::json& doc);
    void parasDelCustomCodeData(const nlohmann::json& doc);
    void parseQueryCustomCodeData(const nlohmann::json& doc);

    // ---- reference data and content replies ----
    // Post their request to m_asyTask and return at once.
    void QueryBrokerListAsync() override;
    int QueryErrorCodeListAsync() override;
    // The job holds its own share of the instrument.
    int QueryOptionalNewsAsync(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    // Worker jobs; each keeps its reply in its own variables. The texts go to the global store
    // under MakeErrorCodeKey, the brokers to the user's store by code, one by one.
    int QueryErrorCodeList();
    void parseErrorCodeListData(const nlohmann::json& doc);
    // One attempt of a series of at most three; it queues the next one itself while no broker
    // has arrived.
    int QueryBrokerList();
    // The process-wide series state: attempts left, received flag. (3, false) between series.
    static std::pair<int, bool> brokerSeriesState();
    // "codes" carries the instrument's code; the page goes to the global store under "" and under
    // the instrument's key (exchange name + "_" + code).
    int QueryOptionalNews(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    // Blocking, on the business center's worker; the summary goes to the global store under
    // "unknow".
    int QueryNewStocksSummaryInfo();
    // Reply parsers of the dispatch. News and the summary are stored only whole; coupons one by
    // one under their order id; instruments go to the contract tables.
    void paraseQueryCollectionNewsData(const nlohmann::json& doc);
    void paraseAddCollectionNewsData(const nlohmann::json& doc);
    void paraseDelCollectionNewsData(const nlohmann::json& doc);
    void paraseQueryCouponsListData(const nlohmann::json& doc);
    void paraseRedeemCouponsCRMData(const nlohmann::json& doc);
    void paraseAcceptCouponsCRMData(const nlohmann::json& doc);
    void paraseRedeemCouponsData(const nlohmann::json& doc);
    void paraseQueryNewStocksSummaryInfoData(const nlohmann::json& doc);
    void parseInstrData(const nlohmann::json& doc);
    void parseLastInstrData(const nlohmann::json& doc);
    void parseTradeDateData(const nlohmann::json& doc);
    // One array of "data" ("results", "add", "del" or "upd") to the contract tables.
    void parseInstrData(const nlohmann::json& data, const std::string& key);
    // Each fills its record up to the first missing or mistyped key and logs that at ERR.
    static void formartInstrumentInfo(const nlohmann::json& element, norva::common::InstrumentInfo& info);
    static void formartInstrBaseInfo(const nlohmann::json& element, norva::common::InstrBaseInfo& base);
    static void formartProductInfo(const nlohmann::json& element, norva::common::ProductInfo& product);
    static void formartExternalData(const nlohmann::json& element, norva::common::FutureInstr& future);
    // The parser of reqId among the ones above; false when it has none.
    bool dispatchReferenceReply(unsigned int reqId, const nlohmann::json& doc);

    // K-line fix-file list (zhong_tai_http_client_kline_fix.cpp): the repair task's thread.
    int QueryFixKlineFileList() override;
    void parseFixKlineFileListData(const nlohmann::json& doc);

private:
    // Stores the brokers of an attempt's reply; their count.
    int storeBrokers(const std::string& body);
    // The collection and coupon replies that only carry "code"; logged under the handler's name.
    static void readCodeOnly(const nlohmann::json& doc, const char* handler, const char* entry);
    // "data"'s arrays of keys, or "error_description" into the message when "data" is no object.
    void applyInstrumentLists(const nlohmann::json& doc, std::initializer_list<const char*> keys);

private:
    struct Request
    {
        int method = 1;
        std::string url;
        std::string body;
        bool commonExtras = true;    // "Request-Origion" and "accept"
        bool acceptLanguage = false;
        bool withBody = false;       // the result check reads "msg" of a failed answer
        unsigned int reqId = 0;      // 0: no dispatch
        std::string logSuffix;
        // Added after the extras; a value with CR, LF or NUL is refused like the table's.
        std::vector<std::pair<std::string, std::string>> headers;
        // Set over the common headers, replacing their values.
        std::vector<std::pair<std::string, std::string>> setHeaders;
        bool logBody = true;         // " param:" with the body
        const char* apiLabel = " api:";
        const char* logFunction = nullptr;  // the function name of the request's log line
        bool logResult = false;      // " ret:" with the checked result, an ERR line for a failure
    };
    // Headers, URL check, log and the blocking start, the reply kept in record. Returns the start
    // result: 0 when the request was made, else non-zero with the reason in record.
    int exchange(const Request& request, http::CHttpCallResult& record);
    // The common request path: exchange on the calling thread's record, result check, dispatch.
    int perform(const Request& request);
    std::shared_ptr<datacenter::CUserData> userData() const;
    std::shared_ptr<datacenter::IDataCenter> dataCenter() const;
    // Sets the flag of the hot-list entry of code, if any; nothing once closed.
    void flagHotList(const std::string& code, int flag);
    // The shared part of the add and remove parsers.
    void storeChangedCodes(const nlohmann::json& doc, bool deleted);
    // The stored record's number, else fallback; -1 without a logged-in user.
    std::int64_t removeNumber(const norva::common::InstrumentInfo& instrument, const std::string& tab,
                              std::int64_t fallback);
    int sendRemove(std::int64_t number, const std::string& logSuffix);
    // A failed add or remove's message becomes what the trader is told of it. Returns result.
    int tellWatchListFailure(bool add, int result);

    // Posts check to the workers unless the last one of its kind still runs. GUI thread.
    void postTimerCheck(std::atomic<bool>& running, int (CZhongTaiHttpClient::*check)());

    utils::CAsyTask m_asyTask{"middle office"};
    std::atomic<unsigned> m_nCancelEpoch{0};
    std::atomic<bool> m_bClosed{false};
    std::atomic<int> m_nTimeoutSecond{kRequestTimeoutSecond};
    std::atomic<bool> m_bDeviceCheckRunning{false};
    std::atomic<bool> m_bNoticeCheckRunning{false};
    const std::string m_bearerPrefix = "Bearer ";
    mutable std::mutex m_handleMutex;  // m_dataCenter, m_userData, m_downloader, m_newDevicePlatform
    std::shared_ptr<datacenter::IDataCenter> m_dataCenter;
    std::shared_ptr<datacenter::CUserData> m_userData;
    std::shared_ptr<net::CHttpFileDownloader> m_downloader;
    std::unique_ptr<QTimer> m_deviceTimer;
    std::atomic<bool> m_isReady{false};
    std::atomic<bool> m_firstDeviceCheck{true};
    QString m_newDevicePlatform;
    std::atomic<int> m_level1ZeroUseCount{0};
    std::atomic<int> m_hkQuoteLevel{0};
    std::unique_ptr<QTimer> m_noticeTimer;
    QList<std::shared_ptr<datacenter::NoticeTask>> m_noticeTasks;
    QStringList m_noticeIds;

    // ---- login-time family ----
    // The demotion parameter of the level-1 requests: "true" or "false".
    std::string marketRelegation() const;
    int sendLevel1(const char* path, unsigned int reqId, const char* function);
    // The current user's data from the data center, else the one SetUserData gave.
    std::shared_ptr<datacenter::CUserData> currentUser() const;
    int postDeclaration(const char* path, const nlohmann::json& body, bool refreshStatus);
    mutable std::mutex m_noticeMutex;  // m_noticeTasks, m_noticeIds; never held across a store
};

}  // namespace norva::pylon::zhongtai
