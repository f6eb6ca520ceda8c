#include "bussiness/proxy/proxy_client.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include "bussiness/auth_center/auth_client.h"
#include "bussiness/services/i_oms_trd_client.h"
#include "bussiness/services/i_service_factory.h"
#include "bussiness/services/i_zhongtai_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/utils/qasytask.h"
#include "common/utils/singleton_t.h"
#include "configure/configure_mgr.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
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
    AbandonLogin();
    m_authCli->StopQRCodePoll();
    m_asyTask.reset();
    m_taskThread.reset();
    m_omsTrdCli.reset();
    m_authCli.reset();
    m_zhongTaiCli.reset();
    m_zhongTaiHttpCli.reset();
}

void CProxyClient::StopTasks()
{
    m_taskThread->stop();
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

int CProxyClient::offGui(const char* name, std::function<int()> call)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() != app->thread()) {
        return call();
    }
    post([name, call = std::move(call)] {
        const int result = call();
        NLOG_INFO << " " << name << " result:" << result;
    });
    return 0;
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
    return AddCustomCode(std::move(instrument), nullptr, {});
}

namespace {

// done(result, text) on the GUI thread, while the receiver lives. Any thread.
void answerOnGui(const QPointer<QObject>& guard, const std::function<void(int, QString)>& done, int result,
                 const QString& description)
{
    if (!done) {
        return;
    }
    // The guard is read on the GUI thread, where the receiver is deleted.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard, done, result, description] {
            if (guard) {
                done(result, description);
            }
        },
        Qt::QueuedConnection);
}

// The watch-list records the logged-in user's store holds.
std::size_t storedWatchListSize(const std::shared_ptr<datacenter::IDataCenter>& center)
{
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    return user ? user->getDataList(datacenter::recordTypeId<datacenter::CCustomCode>()).size() : 0;
}

}  // namespace

int CProxyClient::AddCustomCode(std::shared_ptr<norva::common::InstrumentInfo> instrument, QObject* receiver,
                                std::function<void(int, QString)> done)
{
    QPointer<QObject> guard(receiver);
    m_taskThread->addTask([this, instrument, guard, done = std::move(done)] {
        const unsigned generation = m_nLoginGeneration.load();
        const std::size_t before = storedWatchListSize(m_dataCenter);
        const int result = m_zhongTaiHttpCli->AddCustomCode(instrument);
        std::string text;
        m_zhongTaiHttpCli->GetErrorInfo(text);
        const QString description = QString::fromStdString(text);
        emit sigAddCustomResult(result, description);
        answerOnGui(guard, done, result, description);
        // An add's reply does not say where the middle office put a new entry: the lists are read
        // back as at login, so the entry takes the place the server holds it in.
        if (result == 0 && storedWatchListSize(m_dataCenter) > before && current(generation)) {
            queryWatchLists(generation);
        }
    });
    return 0;
}

void CProxyClient::ReloadErrorMap()
{
    m_authCli->ReloadErrorMap();
}

int CProxyClient::GetUserDevices()
{
    return offGui("GetUserDevices", [auth = m_authCli] { return auth->GetUserDevices(); });
}

int CProxyClient::DelUserDevices(const std::string& deviceId)
{
    return offGui("DelUserDevices", [auth = m_authCli, deviceId] { return auth->DelUserDevices(deviceId); });
}

void CProxyClient::DelCustomCode(std::shared_ptr<google::protobuf::Message> record)
{
    offGui("DelCustomCode", [client = m_zhongTaiHttpCli, record = std::move(record)] {
        return client->DelCustomCode(record);
    });
}

int CProxyClient::DelCustomCode(const norva::common::InstrumentInfo& instrument)
{
    return offGui("DelCustomCode", [client = m_zhongTaiHttpCli, copy = instrument] {
        return client->DelCustomCode(copy);
    });
}

void CProxyClient::DelCustomCode(std::shared_ptr<google::protobuf::Message> record, QObject* receiver,
                                 std::function<void(int, QString)> done)
{
    postRemoval([record = std::move(record)](zhongtai::IZhongTaiHttpClient& client) { return client.DelCustomCode(record); },
                receiver, std::move(done));
}

void CProxyClient::DelCustomCode(const norva::common::InstrumentInfo& instrument, QObject* receiver,
                                 std::function<void(int, QString)> done)
{
    postRemoval([copy = instrument](zhongtai::IZhongTaiHttpClient& client) { return client.DelCustomCode(copy); },
                receiver, std::move(done));
}

void CProxyClient::postRemoval(std::function<int(zhongtai::IZhongTaiHttpClient&)> remove, QObject* receiver,
                               std::function<void(int, QString)> done)
{
    QPointer<QObject> guard(receiver);
    post([client = m_zhongTaiHttpCli, remove = std::move(remove), guard, done = std::move(done)] {
        const int result = remove(*client);
        NLOG_INFO << " DelCustomCode result:" << result;
        std::string text;
        client->GetErrorInfo(text);
        answerOnGui(guard, done, result, QString::fromStdString(text));
    });
}

int CProxyClient::VerUpgrade()
{
    return offGui("VerUpgrade", [client = m_zhongTaiHttpCli] { return client->VerUpgrade(); });
}

void CProxyClient::VerUpgrade(QObject* receiver, std::function<void(int)> done)
{
    QPointer<QObject> guard(receiver);
    post([client = m_zhongTaiHttpCli, guard, done = std::move(done)] {
        const int result = client->VerUpgrade();
        NLOG_INFO << " VerUpgrade result:" << result;
        answerOnGui(guard, [done](int code, const QString&) { if (done) done(code); }, result, QString());
    });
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
    offGui("DueDiligence", [client = m_zhongTaiHttpCli, request = std::move(request)] {
        client->DueDiligence(request);
        return 0;
    });
}

void CProxyClient::FuturesAgreement(std::shared_ptr<google::protobuf::Message> request)
{
    offGui("FuturesAgreement", [client = m_zhongTaiHttpCli, request = std::move(request)] {
        client->FuturesAgreement(request);
        return 0;
    });
}

void CProxyClient::UsStockIdentification(std::shared_ptr<google::protobuf::Message> request)
{
    offGui("UsStockIdentification", [client = m_zhongTaiHttpCli, request = std::move(request)] {
        client->UsStockIdentification(request);
        return 0;
    });
}

int CProxyClient::UseHKlevel1Premision()
{
    return offGui("UseHKlevel1Premision", [client = m_zhongTaiHttpCli] { return client->UseHKlevel1Premision(); });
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
    return offGui("QueryIpoCenter", [client = m_zhongTaiHttpCli] { return client->QueryIpoCenter(); });
}

void CProxyClient::QueryOptionalStockNews(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    m_zhongTaiHttpCli->QueryOptionalNewsAsync(std::move(instrument));
}

void CProxyClient::QueryOptionalStockNews(std::shared_ptr<norva::common::InstrumentInfo> instrument,
                                          QObject* receiver, std::function<void(int)> done)
{
    QPointer<QObject> guard(receiver);
    post([client = m_zhongTaiHttpCli, instrument = std::move(instrument), guard, done = std::move(done)] {
        const int result = client->QueryOptionalNews(instrument);
        answerOnGui(guard, [done](int code, const QString&) { if (done) done(code); }, result, QString());
    });
}

}  // namespace norva::pylon::proxy
