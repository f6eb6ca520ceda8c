/*
 * Builds the terminal's services, connects them to each other and steers a login from the facade's
 * first status to success or failure. Init creates in order of need (data center, calculator,
 * login facade, quote clients, quote proxy) and skips what already exists, so it can run again
 * after Release. From then on slotOnLoginStatus reacts to the facade's statuses: one allocates the
 * quote connections, a later one starts them on the worker, another starts the token renewal, and
 * an error ends the attempt. Release ends one attempt, Close ends the services for good, and the
 * destructor first cuts the callbacks that capture this object.
 */
#include "bussiness/bussiness_center.h"

#include <QTimer>

#include <algorithm>

#include "bussiness/auth_center/auth_client.h"
#include "bussiness/cache_services_provider.h"
#include "bussiness/calculator/account_base_calc.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/meta_types.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/quoteClient/tradestatusclient.h"
#include "bussiness/service_factory.h"
#include "bussiness/services/i_h5_helper.h"
#include "bussiness/services/i_local_storage_center.h"
#include "bussiness/services/i_oms_trd_client.h"
#include "bussiness/services/i_sqlite_cli.h"
#include "bussiness/services/i_zhongtai_client.h"
#include "bussiness/services/i_zhongtai_http_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common/net/net_client.h"
#include "common/utils/singleton_t.h"
#include "common/utils/time_utils.h"
#include "configure/configure_mgr.h"
#include "datacenter/data_center.h"
#include "datacenter/data_center_helpers.h"
#include "network/engine/asy_task.h"
#include "network/engine/net_engine.h"

namespace norva::pylon::bussiness {

namespace {

// Returns a counted copy, so the service outlives the caller's use of it even when another thread
// replaces the member meanwhile. Test and use one copy; two separate loads may see different
// objects.
template <class T>
std::shared_ptr<T> load(const std::shared_ptr<T>& member)
{
    return std::atomic_load(&member);
}

// Swaps the pointer in one atomic step: a reader on another thread gets the old service or the new
// one, never a half-written pointer. The old service is destroyed here if nobody else holds it.
template <class T>
void store(std::shared_ptr<T>& member, std::shared_ptr<T> value)
{
    std::atomic_store(&member, std::move(value));
}

}  // namespace

// The middle-office and cache clients are made here rather than in Init, so both can be fetched
// before the first Init. The middle-office client gets its data center later, once Init has
// created one.
CBussinessCenter::CBussinessCenter(std::shared_ptr<IServiceFactory> factory)
    : QObject(nullptr), m_factory(factory ? std::move(factory) : std::make_shared<CServiceFactory>())
{
    // The facade's statuses reach the center queued.
    RegisterLoginMetaTypes();
    m_asyTaskPtr = std::make_shared<utils::CAsyTask>("business task");
    store(m_zhongTaiHttpCliPtr, m_factory->createZhongTaiHttpClient());
    m_nResubLeftCnt = 10;
    store(m_sqliteCliPtr, m_factory->createSqliteCli());
    // Started last, when the clients above are already stored.
    m_asyTaskPtr->start();
}

CBussinessCenter::~CBussinessCenter()
{
    // The registered query captures this object, so it has to go before the members it reads.
    trade::setTradeStatusQuery(nullptr);
    // Their callbacks reach the center: no connect or reply after this.
    for (const auto& cli : {load(m_subQuoteCliPtr), load(m_qryQuoteCliPtr)}) {
        if (cli) {
            cli->Release();
        }
    }
    // The cache's queue and repair reach the services through this center: they stop first.
    std::atomic_store(&m_localStorageCenterPtr, std::shared_ptr<local::ILocalStorageCenter>());
    // The registration is process-wide and may belong to another center by now; it is removed only
    // when it points back to this one.
    const auto services = std::dynamic_pointer_cast<CCenterCacheServices>(local::cacheServices());
    if (services && services->center() == this) {
        local::setCacheServices(nullptr);
    }
    // The worker's tasks may still reach the services: the facade lets it finish (it holds the
    // last reference) before its clients go.
    m_asyTaskPtr.reset();
    std::atomic_store(&m_proxyCliPtr, std::shared_ptr<proxy::CProxyClient>());
}

CBussinessCenter* CBussinessCenter::getInstance()
{
    return utils::CSingletonT<CBussinessCenter>::getInstance();
}

// A repeated Init skips the blocks whose pointer is set. The data center and the subscription
// client are handed over again each time, because the quote client may be a new one after a
// Release.
void CBussinessCenter::Init()
{
    if (!load(m_dataCenterPtr)) {
        // The template argument is spelled out because the member holds the interface and the new
        // pointer the concrete class; deduction would find two different types and fail.
        store<datacenter::IDataCenter>(m_dataCenterPtr, std::make_shared<datacenter::CDataCenter>());
        // The stores and the quote-right questions reach the layers above through these.
        datacenter::DataCenterHelpers helpers;
        helpers.m_fnIsHkStock = [](int exchange, int category, bool allowIndex) {
            return tradehelper::isHkStock(exchange, category, allowIndex);
        };
        helpers.m_fnCustomCodeKey = [](const std::shared_ptr<datacenter::CCustomCode>& code) {
            return tradehelper::MakeCustomCodeKey(code);
        };
        datacenter::setDataCenterHelpers(std::move(helpers));
        // The provider is registered process-wide and may outlive this center. A weak pointer lets
        // it answer null then, instead of keeping the data center alive.
        std::weak_ptr<datacenter::IDataCenter> weak = load(m_dataCenterPtr);
        tradehelper::setDataCenterProvider([weak]() { return weak.lock(); });
        // The trade-status clients ask through the subscription proxy.
        trade::setTradeStatusQuery([this](data::IMessagePtr request, int type,
                                          proxy::CProxyQuoteClient::ReplyCallback reply) {
            // The proxy is looked up for each request because it is created further down in Init.
            // Without one the request is dropped and the reply callback is not called.
            if (auto proxy = getProxyQuoteClient()) {
                proxy->QueryQuoteData(std::move(request), type, std::move(reply));
            }
        });
    }
    // The calculator gets a function for the quote proxy, not the proxy itself: on the first Init
    // it does not exist yet at this point.
    if (!load(m_calcPtr)) {
        store(m_calcPtr, std::make_shared<calc::CAccountBaseCalc>(
                             load(m_dataCenterPtr), [this] { return getProxyQuoteClient(); },
                             m_factory->createTradeStatusClient()));
    }
    // Relies on the factory having returned a client in the constructor; there is no null check
    // here.
    load(m_zhongTaiHttpCliPtr)->SetDataCenter(load(m_dataCenterPtr));
    if (!load(m_proxyCliPtr)) {
        auto facade = std::make_shared<proxy::CProxyClient>(m_factory, load(m_dataCenterPtr));
        facade->SetAsyTask(m_asyTaskPtr);
        facade->SetZhongTaiHttpClient(load(m_zhongTaiHttpCliPtr));
        connect(facade.get(), &proxy::CProxyClient::sigLoginStatus, this,
                &CBussinessCenter::slotOnLoginStatus);
        // A strong copy in the connection below would keep the facade alive, since that connection
        // lasts until the facade or the trade client is destroyed.
        std::weak_ptr<proxy::CProxyClient> weak = facade;
        connect(
            facade->getZhongTaiClient().get(), &zhongtai::IZhongTaiClient::sigAuthCode, facade.get(),
            [weak](int code) {
                // Code 200 needs nothing. Any other code, say 401, asks for a token refresh
                // directly on the thread that emitted the signal, unless the facade is already
                // gone.
                if (code != 200) {
                    if (auto strong = weak.lock()) {
                        strong->RefreshToken(std::string());
                    }
                }
            },
            Qt::DirectConnection);
        // A trade login or logout hands its account store to the subscription quote client.
        const auto quoteAccountSink = [this](std::shared_ptr<datacenter::CAccountData> account) {
            // Looked up when the account arrives, so it reaches the current client even if that
            // was replaced after this wiring. With no subscription client the account is not
            // passed on.
            if (auto sub = getSubQuoteClient()) {
                sub->setAccountData(std::move(account));
            }
        };
        facade->getZhongTaiClient()->SetQuoteAccountSink(quoteAccountSink);
        if (const auto oms = facade->getOmsTrdClient()) {
            oms->SetQuoteAccountSink(quoteAccountSink);
        }
        // Direct: the switches run on the middle office's thread and read the proxy when they fire.
        auto zhongTai = load(m_zhongTaiHttpCliPtr);
        connect(zhongTai.get(), &zhongtai::IZhongTaiHttpClient::ChangeQuoteLevel, this, [this] {
            if (auto proxy = getProxyQuoteClient()) {
                proxy->OnQuoteLevelChanged();
            }
        }, Qt::DirectConnection);
        connect(zhongTai.get(), &zhongtai::IZhongTaiHttpClient::ChangeQuoteDevicesignal, this, [this] {
            if (auto proxy = getProxyQuoteClient()) {
                proxy->OnQuoteDeviceChanged();
            }
        }, Qt::DirectConnection);
        // Has to precede the store below, which moves from the local pointer and leaves it empty.
        m_facade = facade.get();
        store(m_proxyCliPtr, std::move(facade));
        // Owned by the shared pointer alone: a Qt parent as well would delete it twice.
        store(m_h5HelperPtr, m_factory->createH5Helper());
    }
    const auto* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    const std::string env = system->getEnv();
    // In "DEV" the first Init finds no client and creates both. A second Init straight after finds
    // the client and a true flag, and skips this. After Release the flag is false, so both are
    // made anew although the old pointers are still set.
    if ((!load(m_subQuoteCliPtr) || !m_bQuoteCliAllocated) && env == "DEV") {
        auto* engine = utils::CSingletonT<utils::CNetEngine>::getInstance();
        // The engine is shared by the whole process: it is started once, and a later pass reuses
        // its loops. The quote clients need the loop in their constructor, so this comes first.
        if (engine->GetEvLoop() == nullptr) {
            engine->Start(system->getEventPollWorks(), system->getThreadPoolWorks());
        }
        store(m_subQuoteCliPtr, std::make_shared<quote::CQuoteClient>(engine->GetEvLoop(), system->getQuoteChannel(),
                                                                      load(m_dataCenterPtr)));
        store(m_qryQuoteCliPtr, std::make_shared<quote::CQuoteClient>(
                                    engine->GetEvLoop(), system->getQueryQuoteChannel(), load(m_dataCenterPtr)));
        // A proxy from an earlier Init still holds the released query client. Its subscription
        // client is replaced further down, where SetQuoteCli runs on each Init.
        if (auto proxy = load(m_proxyQuoteCliPtr)) {
            proxy->SetQryQuoteCli(load(m_qryQuoteCliPtr));
        }
    }
    // Outside "DEV" the quote clients are still empty on the first Init, so the proxy starts with
    // null ones; the connections are allocated at status 7.
    if (!load(m_proxyQuoteCliPtr)) {
        store(m_proxyQuoteCliPtr, std::make_shared<proxy::CProxyQuoteClient>(load(m_dataCenterPtr), load(m_subQuoteCliPtr),
                                                                             load(m_sqliteCliPtr)));
        load(m_proxyQuoteCliPtr)->SetQryQuoteCli(load(m_qryQuoteCliPtr));
    }
    const double start = utils::GetTickCountMs();
    load(m_proxyQuoteCliPtr)->SetQuoteCli(load(m_subQuoteCliPtr));
    NLOG_DEBUG << " cost time = " << utils::GetTickCountMs() - start << "msec.";
    // Only "DEV" made its connections here; elsewhere a login after Release needs new ones.
    if (env == "DEV") {
        m_bQuoteCliAllocated = true;
    }
    // Unique, because Init runs again after Release: with a plain connection two Inits would make
    // each signal run the check twice.
    connect(this, &CBussinessCenter::sigCheckSubQuoteStatus, this, &CBussinessCenter::slotCheckSubQuoteStatus,
            Qt::UniqueConnection);
}

// Shared by Release and Close. The renewal stops first, so its timer cannot ask for a new token
// once the login is abandoned. Before the first Init there is no facade, and this is all that
// happens.
void CBussinessCenter::stopLogin()
{
    stopTokenRenewal();
    if (const auto facade = load(m_proxyCliPtr)) {
        // A login still running (cancelled, or failed in the dialog's eyes) ends here with its
        // requests.
        facade->AbandonLogin();
        if (const auto middleOffice = facade->getZhongTaiHttpClient()) {
            middleOffice->StopTimers();
        }
        // A QR-code wait of the abandoned login ends here.
        facade->getAuthClient()->StopQRCodePoll();
    }
}

// The members keep pointing to the released clients, so the getters still return them. Clearing
// the flag is what makes the next Init in "DEV" build new ones.
void CBussinessCenter::releaseQuoteClients()
{
    if (auto sub = load(m_subQuoteCliPtr)) {
        sub->Release();
    }
    if (auto qry = load(m_qryQuoteCliPtr)) {
        qry->Release();
    }
    m_bQuoteCliAllocated = false;
}

void CBussinessCenter::Release()
{
    const double start = utils::GetTickCountMs();
    // The middle office, the facade's task thread, the cache and the trade links stay open: the
    // next attempt of the dialog logs in on them.
    stopLogin();
    releaseQuoteClients();
    NLOG_DEBUG << " cost time = " << utils::GetTickCountMs() - start << "msec.";
}

void CBussinessCenter::Close()
{
    const double start = utils::GetTickCountMs();
    stopLogin();
    if (const auto facade = load(m_proxyCliPtr)) {
        if (const auto middleOffice = facade->getZhongTaiHttpClient()) {
            // The watch-list adds and checks still queued on the workers fail without a request.
            middleOffice->Close();
        }
        // The K-line repair downloads over the network and writes the cache: it ends before both
        // go (its list query was cancelled above).
        if (const auto storage = load(m_localStorageCenterPtr)) {
            // The cache is read with load, not through getLocalStorageCenter(), which would create
            // one just to close it.
            storage->Release();
        }
        // A watch-list task still running ends with its answer; none runs after.
        facade->StopTasks();
        // The trade links' heartbeats and sockets live on the network loops, which go after this
        // step: a link still logged in would write on a freed socket.
        const std::shared_ptr<net::CNetClient> tradeLinks[] = {
            std::dynamic_pointer_cast<net::CNetClient>(facade->getOmsTrdClient()),
            std::dynamic_pointer_cast<net::CNetClient>(facade->getZhongTaiClient())};
        // A trade client made by the factory that is not a CNetClient casts to null and is
        // skipped; a link that was already released is not released twice.
        for (const auto& link : tradeLinks) {
            if (link && !link->isReleased()) {
                link->Release();
            }
        }
    }
    releaseQuoteClients();
    NLOG_DEBUG << " cost time = " << utils::GetTickCountMs() - start << "msec.";
}

std::shared_ptr<datacenter::IDataCenter> CBussinessCenter::getDataCenter() const
{
    return load(m_dataCenterPtr);
}

std::shared_ptr<db::ISqliteCli> CBussinessCenter::getSqliteCli() const
{
    return load(m_sqliteCliPtr);
}

std::shared_ptr<h5::IH5Helper> CBussinessCenter::getH5Helper() const
{
    return load(m_h5HelperPtr);
}

std::shared_ptr<zhongtai::IZhongTaiHttpClient> CBussinessCenter::getZhongTaiHttpClient() const
{
    return load(m_zhongTaiHttpCliPtr);
}

// A plain copy, unlike the other getters: the pointer is set in the constructor and reset in the
// destructor, and neither Init nor Release replaces it.
std::shared_ptr<utils::CAsyTask> CBussinessCenter::getAsyTask() const
{
    return m_asyTaskPtr;
}

std::shared_ptr<calc::CAccountBaseCalc> CBussinessCenter::getAccountCalc() const
{
    return load(m_calcPtr);
}

std::shared_ptr<oms::ITradeStatusClient> CBussinessCenter::createTradeStatusClient()
{
    return m_factory->createTradeStatusClient();
}

std::shared_ptr<proxy::CProxyQuoteClient> CBussinessCenter::getProxyQuoteClient() const
{
    return load(m_proxyQuoteCliPtr);
}

std::shared_ptr<quote::CQuoteClient> CBussinessCenter::getSubQuoteClient() const
{
    return load(m_subQuoteCliPtr);
}

std::shared_ptr<quote::CQuoteClient> CBussinessCenter::getQryQuoteClient() const
{
    return load(m_qryQuoteCliPtr);
}

std::shared_ptr<local::ILocalStorageCenter> CBussinessCenter::getLocalStorageCenter()
{
    if (!load(m_localStorageCenterPtr)) {
        // Registered before the cache is created, so the cache finds its services from its first
        // call on. The destructor takes the registration back.
        local::setCacheServices(std::make_shared<CCenterCacheServices>(this));
        store(m_localStorageCenterPtr, m_factory->createLocalStorageCenter());
    }
    return load(m_localStorageCenterPtr);
}

std::shared_ptr<proxy::CProxyClient> CBussinessCenter::getProxyClient() const
{
    return load(m_proxyCliPtr);
}

std::shared_ptr<auth::CAuthClient> CBussinessCenter::getAuthClient() const
{
    return load(m_proxyCliPtr)->getAuthClient();
}

std::shared_ptr<oms::IOmsTrdClient> CBussinessCenter::getOmsTrdClient() const
{
    const auto facade = load(m_proxyCliPtr);
    return facade ? facade->getOmsTrdClient() : nullptr;
}

std::shared_ptr<zhongtai::IZhongTaiClient> CBussinessCenter::getZhongTaiClient() const
{
    const auto facade = load(m_proxyCliPtr);
    return facade ? facade->getZhongTaiClient() : nullptr;
}

std::shared_ptr<zhongtai::CZhongTaiClient> CBussinessCenter::zhongTaiTradeClient() const
{
    const auto facade = load(m_proxyCliPtr);
    return facade ? std::dynamic_pointer_cast<zhongtai::CZhongTaiClient>(facade->getZhongTaiClient()) : nullptr;
}

std::shared_ptr<oms::COmsTrdClient> CBussinessCenter::omsTradeClient() const
{
    const auto facade = load(m_proxyCliPtr);
    return facade ? std::dynamic_pointer_cast<oms::COmsTrdClient>(facade->getOmsTrdClient()) : nullptr;
}

void CBussinessCenter::StartHttpTimers()
{
    const auto facade = load(m_proxyCliPtr);
    if (facade && facade->getZhongTaiHttpClient()) {
        facade->getZhongTaiHttpClient()->StartTimers();
    }
}

void CBussinessCenter::StopNoticeTimer()
{
    const auto facade = load(m_proxyCliPtr);
    if (facade && facade->getZhongTaiHttpClient()) {
        facade->getZhongTaiHttpClient()->StopNoticeTimer();
    }
}

void CBussinessCenter::ReloadErrorMap()
{
    if (const auto facade = load(m_proxyCliPtr)) {
        facade->ReloadErrorMap();
    }
}

// The largest of three candidates wins. A lifetime of 7200 s gives max(5400, 3600, 60), so 5400 s
// or 5400000 ms. Below 3600 s half the life is larger: 1200 s gives max(-600, 600, 60), so 600 s.
// Below 120 s, and for 0 when no token is known, the floor of 60 s applies.
int CBussinessCenter::tokenRenewalIntervalMs(int overTimeSeconds)
{
    constexpr int kBeforeEnd = 1800;
    constexpr int kMinimum = 60;
    const int seconds = std::max({overTimeSeconds - kBeforeEnd, overTimeSeconds / 2, kMinimum});
    return seconds * 1000;
}

// The order of the tests matters: an error during the login is handled first, then the leftovers
// of a failed login are dropped, and only then does a status move the login on. Status 7 has to
// come before status 9, since the second needs the quote clients that the first allocates.
void CBussinessCenter::slotOnLoginStatus(proxy::EProxyConnectionStatus status, QString description)
{
    NLOG_INFO << " status:" << static_cast<int>(status) << " description:" << description.toStdString();
    const auto facade = load(m_proxyCliPtr);
    if (!facade) {
        return;
    }
    // Login state 0 means the login has not finished. Once it is 1, a lost connection or failed
    // reconnect is no longer a failed login and passes through without ending the session.
    if ((status == proxy::PCS_ERROR || status == proxy::PCS_RECONNECT_FAILED) && facade->getLoginState() == 0) {
        failLogin(*facade);
        return;
    }
    // Statuses are queued, so a step that succeeded before the failure can still be delivered
    // after it. Without this test it would start quote connections or a token renewal for a dead
    // login.
    if (facade->loginFailed() && (status == proxy::PCS_CUSTOM_SYNCED || status == proxy::PCS_USERINFO_READY ||
                                  status == proxy::PCS_USER_ID)) {
        // The failure already told the user which step failed.
        NLOG_INFO << " status " << static_cast<int>(status) << " after a failed login ignored";
        return;
    }
    if (status == proxy::PCS_CUSTOM_SYNCED) {
        const std::string loginType = cfg::CConfigureMgr::getInstance()->getSystemItem()->getLonginType();
        // These two login types finish here, without the quote start-up. The state is set before
        // the signal, so a listener sees a finished login and a later error is not taken for a
        // failed one.
        if (loginType == "NO" || loginType == "ZT") {
            facade->setLoginState(1);
            emit facade->sigLoginStatus(proxy::PCS_SUCCESS, tr("成功登录..."));
        } else if (load(m_subQuoteCliPtr) && load(m_qryQuoteCliPtr)) {
            // Posted because the start-up connects and waits on the network, which would block the
            // GUI thread.
            m_asyTaskPtr->post([this] { InitQuoteCli(); });
        } else {
            // This signal comes straight back into this slot, where an error with login state 0
            // leads to failLogin.
            emit facade->sigLoginStatus(proxy::PCS_ERROR, tr("初始化订阅/查询服务失败"));
        }
    } else if (status == proxy::PCS_USERINFO_READY) {
        AllocQuoteCli();
    } else if (status == proxy::PCS_USER_ID) {
        // For this status the description carries the user id, not a text to show.
        startTokenRenewal(description);
    }
}

// One failed login can report several errors; the first cleans up and the rest return at the test.
// The facade is marked as failed before the timers stop, so statuses still in the queue are
// ignored from then on.
void CBussinessCenter::failLogin(proxy::CProxyClient& facade)
{
    if (facade.loginFailed()) {
        return;
    }
    NLOG_INFO << " the login failed: its steps, timers and tokens go";
    facade.FailLogin();
    stopTokenRenewal();
    if (const auto middleOffice = facade.getZhongTaiHttpClient()) {
        middleOffice->StopTimers();
    }
    facade.getAuthClient()->StopQRCodePoll();
    facade.getAuthClient()->ForgetTokens();
}

// Works before any renewal has started: the timer is then null, and disconnecting an empty
// connection does nothing. The timer object is kept for the next login, while the connection goes
// because it carries the old user's id.
void CBussinessCenter::stopTokenRenewal()
{
    if (m_updateTokenTimer != nullptr) {
        m_updateTokenTimer->stop();
    }
    disconnect(m_tokenConnection);
}

// Runs once per login. The timer is created on first use and then reused, so a connection left
// from the earlier login would refresh the tokens of both users at each timeout.
void CBussinessCenter::startTokenRenewal(const QString& userId)
{
    if (m_updateTokenTimer == nullptr) {
        m_updateTokenTimer = new QTimer(this);
        m_updateTokenTimer->setObjectName("updateToken");
    }
    // A later status 20 replaces the renewal of the earlier one.
    disconnect(m_tokenConnection);
    m_tokenConnection = connect(
        m_updateTokenTimer, &QTimer::timeout, this,
        [this, userId] {
            if (const auto facade = load(m_proxyCliPtr)) {
                facade->RefreshToken(userId.toStdString());
            }
            // Computed again after each refresh request, from the lifetime stored at that moment,
            // so a token with another lifetime changes the next interval.
            armTokenTimer(userId);
        },
        Qt::DirectConnection);
    armTokenTimer(userId);
}

// Needs the timer that startTokenRenewal creates. If the data center, the user or the token is
// missing, the lifetime counts as 0 and the timer fires after 60 s, so the renewal keeps trying
// instead of stopping.
void CBussinessCenter::armTokenTimer(const QString& userId)
{
    const auto dataCenter = load(m_dataCenterPtr);
    const auto user = dataCenter ? dataCenter->getUserData(userId.toStdString()) : nullptr;
    const auto token = user ? user->getLoginToken() : nullptr;
    const int interval = tokenRenewalIntervalMs(token ? token->over_time() : 0);
    m_updateTokenTimer->stop();
    m_updateTokenTimer->start(interval);
}

}  // namespace norva::pylon::bussiness
