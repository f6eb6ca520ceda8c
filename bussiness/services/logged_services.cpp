/*
 * Each service method writes one DEBUG line ending in a shared suffix and then returns a neutral
 * result: false, 0, an empty protobuf record or a null pointer. Arguments are not stored, so no
 * call changes the outcome of a later one and no order of calls is needed. The factory methods at
 * the end create these objects and return them through their interface types, so a caller works
 * with them as with any other implementation.
 */
#include "bussiness/services/logged_services.h"

#include "common/log/norva_log.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::bussiness {

namespace {

constexpr const char* kNotBuilt = " (service not built yet)";

}  // namespace

// The parameters are unnamed because none is read: no folder, file or version check comes out of
// this call, and the other methods work the same without it.
void CLoggedSqliteCli::Init(const QString&, const QString&, int)
{
    NLOG_DEBUG << "Init" << kNotBuilt;
}

// The record is newly made and never null, so a caller can read it without a null check and finds
// no instruments. Each call makes its own object, so changing one answer does not affect the next.
std::shared_ptr<norva::quote::SyncInstrRsp> CLoggedSqliteCli::ReqInstruments()
{
    NLOG_DEBUG << "ReqInstruments" << kNotBuilt;
    return std::make_shared<norva::quote::SyncInstrRsp>();
}

// The pointer is released on return and nothing is kept: ReqInstruments after this call still
// gives an empty record. A null pointer does no harm, as it is not dereferenced.
void CLoggedSqliteCli::PersistInstruments(std::shared_ptr<norva::quote::SyncInstrRsp>)
{
    NLOG_DEBUG << "PersistInstruments" << kNotBuilt;
}

// False on each call, as there are no stored instruments to remove.
bool CLoggedSqliteCli::DeleteInstruments()
{
    NLOG_DEBUG << "DeleteInstruments" << kNotBuilt;
    return false;
}

// The table name is not read, so each name gets the same kind of answer: a new, empty, non-null
// record.
std::shared_ptr<norva::quote::QueryPlateSharedListMsgRsp> CLoggedSqliteCli::ReqPlateSharedList(
    const std::string&)
{
    NLOG_DEBUG << "ReqPlateSharedList" << kNotBuilt;
    return std::make_shared<norva::quote::QueryPlateSharedListMsgRsp>();
}

void CLoggedSqliteCli::PersistPlateSharedList(std::shared_ptr<norva::quote::QueryPlateSharedListMsgRsp>)
{
    NLOG_DEBUG << "PersistPlateSharedList" << kNotBuilt;
}

// Answers false like DeleteInstruments, whatever PersistPlateSharedList was given before.
bool CLoggedSqliteCli::DeletePlateSharedList()
{
    NLOG_DEBUG << "DeletePlateSharedList" << kNotBuilt;
    return false;
}

// The request is not looked at, so it may be null. Bars handed to PersistKline do not come back
// here; the answer has all its fields at their defaults.
std::shared_ptr<norva::quote::QueryKLineMsgRsp> CLoggedSqliteCli::ReqKline(
    std::shared_ptr<norva::quote::QueryKLineMsgReq>)
{
    NLOG_DEBUG << "ReqKline" << kNotBuilt;
    return std::make_shared<norva::quote::QueryKLineMsgRsp>();
}

void CLoggedSqliteCli::PersistKline(std::shared_ptr<norva::quote::QueryKLineMsgRsp>)
{
    NLOG_DEBUG << "PersistKline" << kNotBuilt;
}

// Has no result, unlike the two other deletes, so the log line is the only sign of the call.
void CLoggedSqliteCli::DelKline(std::shared_ptr<norva::quote::QueryKLineMsgRsp>)
{
    NLOG_DEBUG << "DelKline" << kNotBuilt;
}

// Creates no timer, which leaves StopTimers and StopNoticeTimer nothing to stop: they can be
// called first, repeatedly or not at all.
void CLoggedZhongTaiHttpClient::StartTimers()
{
    NLOG_DEBUG << "StartTimers" << kNotBuilt;
}

void CLoggedZhongTaiHttpClient::StopTimers()
{
    NLOG_DEBUG << "StopTimers" << kNotBuilt;
}

void CLoggedZhongTaiHttpClient::StopNoticeTimer()
{
    NLOG_DEBUG << "StopNoticeTimer" << kNotBuilt;
}

// The by-value pointer is dropped on return, so this client does not extend the life of the data
// center.
void CLoggedZhongTaiHttpClient::SetDataCenter(std::shared_ptr<datacenter::IDataCenter>)
{
    NLOG_DEBUG << "SetDataCenter" << kNotBuilt;
}

// The user data is not retained. Two other classes below log the same text for their SetUserData,
// so the message alone does not tell which client was called.
void CLoggedZhongTaiHttpClient::SetUserData(std::shared_ptr<datacenter::CUserData>)
{
    NLOG_DEBUG << "SetUserData" << kNotBuilt;
}

// Returns at once with 0 and sends no request, so no account data follows from this call. The
// other int methods of this class do the same.
int CLoggedZhongTaiHttpClient::GetAccountInfo()
{
    NLOG_DEBUG << "GetAccountInfo" << kNotBuilt;
    return 0;
}

int CLoggedZhongTaiHttpClient::GetBatchStatus()
{
    NLOG_DEBUG << "GetBatchStatus" << kNotBuilt;
    return 0;
}

int CLoggedZhongTaiHttpClient::QuereyHKlevel1Premision()
{
    NLOG_DEBUG << "QuereyHKlevel1Premision" << kNotBuilt;
    return 0;
}

void CLoggedZhongTaiHttpClient::UpdateHKMarketLevel()
{
    NLOG_DEBUG << "UpdateHKMarketLevel" << kNotBuilt;
}

int CLoggedZhongTaiHttpClient::QuereyDeveiceLevel()
{
    NLOG_DEBUG << "QuereyDeveiceLevel" << kNotBuilt;
    return 0;
}

int CLoggedZhongTaiHttpClient::QuereyNotice()
{
    NLOG_DEBUG << "QuereyNotice" << kNotBuilt;
    return 0;
}

int CLoggedZhongTaiHttpClient::QueryCustomCode(const std::string&)
{
    NLOG_DEBUG << "QueryCustomCode" << kNotBuilt;
    return 0;
}

// The instrument is not remembered, so a later QueryCustomCode is unaffected by it.
int CLoggedZhongTaiHttpClient::AddCustomCode(std::shared_ptr<norva::common::InstrumentInfo>)
{
    NLOG_DEBUG << "AddCustomCode" << kNotBuilt;
    return 0;
}

// The string is left exactly as the caller passed it: one holding "abc" still holds "abc"
// afterwards. The 0 does not mean that a text was written.
int CLoggedZhongTaiHttpClient::GetErrorInfo(std::string&)
{
    NLOG_DEBUG << "GetErrorInfo" << kNotBuilt;
    return 0;
}

// Logs the same name as the overload below, so the two cannot be told apart by the message.
int CLoggedZhongTaiHttpClient::DelCustomCode(std::shared_ptr<google::protobuf::Message>)
{
    NLOG_DEBUG << "DelCustomCode" << kNotBuilt;
    return 0;
}

int CLoggedZhongTaiHttpClient::DelCustomCode(const norva::common::InstrumentInfo&)
{
    NLOG_DEBUG << "DelCustomCode" << kNotBuilt;
    return 0;
}

int CLoggedZhongTaiHttpClient::VerUpgrade()
{
    NLOG_DEBUG << "VerUpgrade" << kNotBuilt;
    return 0;
}

// The progress argument is discarded, so nothing is reported through it, and StopDownload has no
// transfer to end.
void CLoggedZhongTaiHttpClient::DowloadNewVerPackage(zhongtai::DownloadProgress)
{
    NLOG_DEBUG << "DowloadNewVerPackage" << kNotBuilt;
}

void CLoggedZhongTaiHttpClient::StopDownload()
{
    NLOG_DEBUG << "StopDownload" << kNotBuilt;
}

void CLoggedZhongTaiHttpClient::DueDiligence(std::shared_ptr<google::protobuf::Message>)
{
    NLOG_DEBUG << "DueDiligence" << kNotBuilt;
}

void CLoggedZhongTaiHttpClient::FuturesAgreement(std::shared_ptr<google::protobuf::Message>)
{
    NLOG_DEBUG << "FuturesAgreement" << kNotBuilt;
}

void CLoggedZhongTaiHttpClient::UsStockIdentification(std::shared_ptr<google::protobuf::Message>)
{
    NLOG_DEBUG << "UsStockIdentification" << kNotBuilt;
}

int CLoggedZhongTaiHttpClient::UseHKlevel1Premision()
{
    NLOG_DEBUG << "UseHKlevel1Premision" << kNotBuilt;
    return 0;
}

void CLoggedZhongTaiHttpClient::QueryBrokerListAsync()
{
    NLOG_DEBUG << "QueryBrokerListAsync" << kNotBuilt;
}

int CLoggedZhongTaiHttpClient::QueryErrorCodeListAsync()
{
    NLOG_DEBUG << "QueryErrorCodeListAsync" << kNotBuilt;
    return 0;
}

// Behaves exactly like QueryOptionalNews apart from the logged name: neither starts any work, so
// neither has a result to deliver later.
int CLoggedZhongTaiHttpClient::QueryOptionalNewsAsync(std::shared_ptr<norva::common::InstrumentInfo>)
{
    NLOG_DEBUG << "QueryOptionalNewsAsync" << kNotBuilt;
    return 0;
}

int CLoggedZhongTaiHttpClient::QueryOptionalNews(std::shared_ptr<norva::common::InstrumentInfo>)
{
    NLOG_DEBUG << "QueryOptionalNews" << kNotBuilt;
    return 0;
}

int CLoggedZhongTaiHttpClient::QueryIpoCenter()
{
    NLOG_DEBUG << "QueryIpoCenter" << kNotBuilt;
    return 0;
}

int CLoggedZhongTaiHttpClient::QueryFixKlineFileList()
{
    NLOG_DEBUG << "QueryFixKlineFileList" << kNotBuilt;
    return 0;
}

void CLoggedZhongTaiClient::SetUserData(std::shared_ptr<datacenter::CUserData>)
{
    NLOG_DEBUG << "SetUserData" << kNotBuilt;
}

void CLoggedOmsTrdClient::SetUserData(std::shared_ptr<datacenter::CUserData>)
{
    NLOG_DEBUG << "SetUserData" << kNotBuilt;
}
// Logs its arguments as well: code "ABC" and exchange 3 are streamed between the method name and
// the suffix, with the spaces supplied by the literals.
void CLoggedTradeStatusClient::QueryTradeStatus(const std::string& code, int exchange)
{
    NLOG_DEBUG << "QueryTradeStatus " << code << " " << exchange << kNotBuilt;
}

// Makes no queue, so getTaskQueue still returns null after this call.
void CLoggedLocalStorageCenter::InitTaskQueue()
{
    NLOG_DEBUG << "InitTaskQueue" << kNotBuilt;
}

void CLoggedLocalStorageCenter::InitStrategies()
{
    NLOG_DEBUG << "InitStrategies" << kNotBuilt;
}

// Always null, whether or not InitTaskQueue ran, so a caller must test the pointer before using
// it.
std::shared_ptr<local::CTaskQueueCore> CLoggedLocalStorageCenter::getTaskQueue()
{
    NLOG_DEBUG << "getTaskQueue" << kNotBuilt;
    return nullptr;
}

// Holds no resources to give back, so repeated calls are harmless.
void CLoggedLocalStorageCenter::Release()
{
    NLOG_DEBUG << "Release" << kNotBuilt;
}

// Makes a new object on each call and keeps no reference to it; the caller's shared pointer
// decides its lifetime. Nothing is logged until a method of the client is called.
std::shared_ptr<zhongtai::IZhongTaiHttpClient> CLoggedServiceFactory::createZhongTaiHttpClient()
{
    return std::make_shared<CLoggedZhongTaiHttpClient>();
}

std::shared_ptr<db::ISqliteCli> CLoggedServiceFactory::createSqliteCli()
{
    return std::make_shared<CLoggedSqliteCli>();
}

std::shared_ptr<local::ILocalStorageCenter> CLoggedServiceFactory::createLocalStorageCenter()
{
    return std::make_shared<CLoggedLocalStorageCenter>();
}

// Creates the interface class itself, which has no logging subclass here: its own slot bodies
// already do nothing but log.
std::shared_ptr<h5::IH5Helper> CLoggedServiceFactory::createH5Helper()
{
    return std::make_shared<h5::IH5Helper>();
}

// The event loop is ignored, so it may be null and need not outlive the client.
std::shared_ptr<zhongtai::IZhongTaiClient> CLoggedServiceFactory::createZhongTaiClient(
    norva::event_wrap::CEvLoop*)
{
    return std::make_shared<CLoggedZhongTaiClient>();
}

// The address only goes into the log line and is not passed to the client, so no connection is
// opened to it. The loop is ignored.
std::shared_ptr<oms::IOmsTrdClient> CLoggedServiceFactory::createOmsTrdClient(norva::event_wrap::CEvLoop*,
                                                                              const std::string& address)
{
    NLOG_DEBUG << "COmsTrdClient at " << address << kNotBuilt;
    return std::make_shared<CLoggedOmsTrdClient>();
}

std::shared_ptr<oms::ITradeStatusClient> CLoggedServiceFactory::createTradeStatusClient()
{
    return std::make_shared<CLoggedTradeStatusClient>();
}

}  // namespace norva::pylon::bussiness
