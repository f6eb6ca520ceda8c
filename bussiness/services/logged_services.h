#pragma once

// Stand-ins for the services not built yet: each call is logged at DEBUG and does nothing;
// operations with a result give 0 (an empty record for the cache reads).

#include "bussiness/services/i_h5_helper.h"
#include "bussiness/services/i_local_storage_center.h"
#include "bussiness/services/i_oms_trd_client.h"
#include "bussiness/services/i_service_factory.h"
#include "bussiness/services/i_sqlite_cli.h"
#include "bussiness/services/i_trade_status_client.h"
#include "bussiness/services/i_zhongtai_client.h"
#include "bussiness/services/i_zhongtai_http_client.h"

namespace norva::pylon::bussiness {

// Persist and Delete calls have no influence on the Req calls, which answer with empty but
// non-null records. Callers thus see a cache that misses each time.
class CLoggedSqliteCli : public db::ISqliteCli
{
public:
    // None of the three values is used, so the class is ready without this call.
    void Init(const QString& folder, const QString& name, int version) override;
    std::shared_ptr<norva::quote::SyncInstrRsp> ReqInstruments() override;
    void PersistInstruments(std::shared_ptr<norva::quote::SyncInstrRsp> instruments) override;
    bool DeleteInstruments() override;
    // The table name has no effect on the answer.
    std::shared_ptr<norva::quote::QueryPlateSharedListMsgRsp> ReqPlateSharedList(
        const std::string& tableName) override;
    void PersistPlateSharedList(std::shared_ptr<norva::quote::QueryPlateSharedListMsgRsp> plates) override;
    bool DeletePlateSharedList() override;
    std::shared_ptr<norva::quote::QueryKLineMsgRsp> ReqKline(
        std::shared_ptr<norva::quote::QueryKLineMsgReq> request) override;
    void PersistKline(std::shared_ptr<norva::quote::QueryKLineMsgRsp> klines) override;
    void DelKline(std::shared_ptr<norva::quote::QueryKLineMsgRsp> klines) override;
};

// A QObject through its base. The factory creates it without a parent, so the shared pointer is
// its only owner. A signal or slot added here would also need the Q_OBJECT macro.
class CLoggedLocalStorageCenter : public local::ILocalStorageCenter
{
public:
    void InitTaskQueue() override;
    void InitStrategies() override;
    // Returns null even after InitTaskQueue; check it before use.
    std::shared_ptr<local::CTaskQueueCore> getTaskQueue() override;
    void Release() override;
};

// The int methods return 0 immediately and the void ones only log. No request goes out, so code
// that waits for an answer to one of these calls gets none from this class.
class CLoggedZhongTaiHttpClient : public zhongtai::IZhongTaiHttpClient
{
public:
    void StartTimers() override;
    void StopTimers() override;
    void StopNoticeTimer() override;
    void SetDataCenter(std::shared_ptr<datacenter::IDataCenter> dataCenter) override;
    void SetUserData(std::shared_ptr<datacenter::CUserData> userData) override;
    int GetAccountInfo() override;
    int GetBatchStatus() override;
    int QuereyHKlevel1Premision() override;
    void UpdateHKMarketLevel() override;
    int QuereyDeveiceLevel() override;
    int QuereyNotice() override;
    int QueryCustomCode(const std::string& market) override;
    int AddCustomCode(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    // The output string is not written; it keeps the caller's content.
    int GetErrorInfo(std::string& text) override;
    // Both overloads are declared together because declaring just one would hide the other for
    // calls made through this class.
    int DelCustomCode(std::shared_ptr<google::protobuf::Message> record) override;
    int DelCustomCode(const norva::common::InstrumentInfo& instrument) override;
    int VerUpgrade() override;
    void DowloadNewVerPackage(zhongtai::DownloadProgress progress) override;
    void StopDownload() override;
    void DueDiligence(std::shared_ptr<google::protobuf::Message> request) override;
    void FuturesAgreement(std::shared_ptr<google::protobuf::Message> request) override;
    void UsStockIdentification(std::shared_ptr<google::protobuf::Message> request) override;
    int UseHKlevel1Premision() override;
    void QueryBrokerListAsync() override;
    int QueryErrorCodeListAsync() override;
    // Returns as soon as it has logged, and no later delivery follows.
    int QueryOptionalNewsAsync(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    int QueryIpoCenter() override;
    int QueryOptionalNews(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    int QueryFixKlineFileList() override;
};

// Overrides SetUserData alone; all other behaviour comes from the interface class.
class CLoggedZhongTaiClient : public zhongtai::IZhongTaiClient
{
public:
    void SetUserData(std::shared_ptr<datacenter::CUserData> userData) override;
};

// Like CLoggedZhongTaiClient, replaces only SetUserData and does not keep the pointer.
class CLoggedOmsTrdClient : public oms::IOmsTrdClient
{
public:
    void SetUserData(std::shared_ptr<datacenter::CUserData> userData) override;
};

// A QObject through its base, created without a parent. Queries are logged and produce no status.
class CLoggedTradeStatusClient : public oms::ITradeStatusClient
{
public:
    void QueryTradeStatus(const std::string& code, int exchange) override;
};

// Every service as its stand-in. The business center's factory derives from it and makes the
// real services as they exist.
class CLoggedServiceFactory : public IServiceFactory
{
public:
    // Each create method makes a new object per call, so a caller that wants one shared instance
    // must keep the pointer it gets.
    std::shared_ptr<zhongtai::IZhongTaiHttpClient> createZhongTaiHttpClient() override;
    std::shared_ptr<db::ISqliteCli> createSqliteCli() override;
    std::shared_ptr<local::ILocalStorageCenter> createLocalStorageCenter() override;
    // Returns a plain IH5Helper, the one service made from its interface class directly.
    std::shared_ptr<h5::IH5Helper> createH5Helper() override;
    // The loop is not used by this implementation, but an overriding factory may need it.
    std::shared_ptr<zhongtai::IZhongTaiClient> createZhongTaiClient(
        norva::event_wrap::CEvLoop* loop) override;
    // The address is logged when the client is created; the loop is not used.
    std::shared_ptr<oms::IOmsTrdClient> createOmsTrdClient(norva::event_wrap::CEvLoop* loop,
                                                           const std::string& address) override;
    std::shared_ptr<oms::ITradeStatusClient> createTradeStatusClient() override;
};

}  // namespace norva::pylon::bussiness
