#include "bussiness/proxy/proxy_client.h"

#include "bussiness/auth_center/auth_client.h"
#include "bussiness/services/i_oms_trd_client.h"
#include "bussiness/services/i_service_factory.h"
#include "bussiness/services/i_zhongtai_client.h"
#include "common/log/norva_log.h"
#include "common/utils/qasytask.h"
#include "common/utils/singleton_t.h"
#include "configure/configure_mgr.h"
#include "datacenter/i_data_center.h"
#include "network/engine/asy_task.h"
#include "network/engine/net_engine.h"

namespace norva::pylon::proxy {

CProxyClient::CProxyClient(std::shared_ptr<bussiness::IServiceFactory> factory,
                           std::shared_ptr<datacenter::IDataCenter> dataCenter)
    : QObject(nullptr),
      m_taskThread(std::make_unique<utils::CQAsyTask>()),
      m_dataCenter(std::move(dataCenter))
{
    m_taskThread->start(QThread::InheritPriority);
    event_wrap::CEvLoop* loop = utils::CSingletonT<utils::CNetEngine>::getInstance()->GetEvLoop();
    m_zhongTaiCli = factory->createZhongTaiClient(loop);
    m_authCli = std::make_shared<auth::CAuthClient>(m_dataCenter);
    m_omsTrdCli = factory->createOmsTrdClient(
        loop, cfg::CConfigureMgr::getInstance()->getSystemItem()->getFutureOmsTrade());
}

CProxyClient::~CProxyClient()
{
    // Tasks on the worker use every client: end a running QR wait and let the worker finish its
    // tasks before the clients go (when the facade holds the last reference to it).
    m_authCli->StopQRCodePoll();
    m_asyTask.reset();
    m_taskThread.reset();
    m_omsTrdCli.reset();
    m_authCli.reset();
    m_zhongTaiCli.reset();
    m_zhongTaiHttpCli.reset();
}

void CProxyClient::SetAsyTask(std::shared_ptr<utils::CAsyTask> asyTask)
{
    m_asyTask = std::move(asyTask);
}

void CProxyClient::SetZhongTaiHttpClient(std::shared_ptr<zhongtai::IZhongTaiHttpClient> client)
{
    m_zhongTaiHttpCli = std::move(client);
}

bool CProxyClient::isNeedSetPassword() const
{
    return m_authCli->isNeedPwd();
}

void CProxyClient::post(std::function<void()> task)
{
    if (m_asyTask) {
        m_asyTask->post(std::move(task));
    } else {
        NLOG_ERR << " no worker; the task is dropped";
    }
}

std::pair<int, QString> CProxyClient::lastError()
{
    std::string text;
    const int code = m_authCli->GetErrorInfo(text);
    return {code, QString::fromStdString(text)};
}

void CProxyClient::emitStatus(EProxyConnectionStatus status, const QString& text)
{
    emit sigLoginStatus(status, text);
}

int CProxyClient::AddCustomCode(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    m_taskThread->addTask([this, instrument] {
        const int result = m_zhongTaiHttpCli->AddCustomCode(instrument);
        std::string text;
        m_zhongTaiHttpCli->GetErrorInfo(text);
        emit sigAddCustomResult(result, QString::fromStdString(text));
    });
    return 0;
}

void CProxyClient::ReloadErrorMap()
{
    m_authCli->ReloadErrorMap();
}

int CProxyClient::GetUserDevices()
{
    return m_authCli->GetUserDevices();
}

int CProxyClient::DelUserDevices(const std::string& deviceId)
{
    return m_authCli->DelUserDevices(deviceId);
}

void CProxyClient::DelCustomCode(std::shared_ptr<google::protobuf::Message> record)
{
    m_zhongTaiHttpCli->DelCustomCode(std::move(record));
}

int CProxyClient::DelCustomCode(const norva::common::InstrumentInfo& instrument)
{
    return m_zhongTaiHttpCli->DelCustomCode(instrument);
}

int CProxyClient::VerUpgrade()
{
    return m_zhongTaiHttpCli->VerUpgrade();
}

void CProxyClient::DowloadNewVerPackage(zhongtai::DownloadProgress progress)
{
    m_zhongTaiHttpCli->DowloadNewVerPackage(progress);
}

void CProxyClient::StopDownload()
{
    m_zhongTaiHttpCli->StopDownload();
}

void CProxyClient::DueDiligence(std::shared_ptr<google::protobuf::Message> request)
{
    m_zhongTaiHttpCli->DueDiligence(std::move(request));
}

void CProxyClient::FuturesAgreement(std::shared_ptr<google::protobuf::Message> request)
{
    m_zhongTaiHttpCli->FuturesAgreement(std::move(request));
}

void CProxyClient::UsStockIdentification(std::shared_ptr<google::protobuf::Message> request)
{
    m_zhongTaiHttpCli->UsStockIdentification(std::move(request));
}

int CProxyClient::UseHKlevel1Premision()
{
    return m_zhongTaiHttpCli->UseHKlevel1Premision();
}

void CProxyClient::QueryBrokerList()
{
    m_zhongTaiHttpCli->QueryBrokerListAsync();
}

void CProxyClient::QueryErrorCodeList()
{
    m_zhongTaiHttpCli->QueryErrorCodeListAsync();
}

int CProxyClient::QueryIpoCenter()
{
    return m_zhongTaiHttpCli->QueryIpoCenter();
}

void CProxyClient::QueryOptionalStockNews(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    m_zhongTaiHttpCli->QueryOptionalNewsAsync(std::move(instrument));
}

}  // namespace norva::pylon::proxy
