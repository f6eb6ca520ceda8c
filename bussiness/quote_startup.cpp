// The business center's part of a login after the facade's: the quote connections from the
// user's market list and the start-up chain from the "sub" connect to the "history" connect.

#include <QDateTime>
#include <QTimer>

#include "base_msg_def.pb.h"
#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/account_base_calc.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/quote_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common/utils/singleton_t.h"
#include "configure/configure_mgr.h"
#include "datacenter/i_data_center.h"
#include "network/engine/asy_task.h"
#include "network/engine/net_engine.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::bussiness {

namespace {

using MessagePtr = std::shared_ptr<google::protobuf::Message>;

// Builds the subscription and query connections from the user's market list, then walks a login
// through its stages, each starting the next from a reply callback or by posting a task to the
// worker. AllocQuoteCli has to come before InitQuoteCli, which does nothing without both
// connections. The path runs from the subscription connect through its login, the instrument sync,
// the plate lists and the IPO data to the query connect; a failed connect, login or sync leaves
// the later stages unstarted. Progress leaves through the facade's two status signals. Beside the
// chain, a timer retries subscriptions within a counted budget, and reconnect attempts are
// reported while the login state is 0.
std::string now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
}

std::string environment()
{
    return cfg::CConfigureMgr::getInstance()->getSystemItem()->getEnv();
}

// Takes the message text when the error is an ErrorMsg. Another message type, or a null pointer,
// makes the cast give null and falls to the one-line dump.
std::string errorTextOf(const MessagePtr& error)
{
    auto* record = dynamic_cast<norva::base::ErrorMsg*>(error.get());
    return record != nullptr ? record->err_msg() : utils::messageToSingleLine(error);
}

}  // namespace

// Without a facade the status is dropped. The emit happens on the calling thread, which may be the
// worker or the network loop, so a receiver that touches widgets needs a queued connection.
void CBussinessCenter::loginStatus(proxy::EProxyConnectionStatus status, const QString& text)
{
    if (m_facade != nullptr) {
        emit m_facade->sigLoginStatus(status, text);
    }
}

void CBussinessCenter::connectStatus(proxy::EProxyConnectionStatus status, const QString& text)
{
    if (m_facade != nullptr) {
        emit m_facade->sigConnectStatus(status, text);
    }
}

std::shared_ptr<quote::CQuoteClient> CBussinessCenter::makeQuoteClient(const std::string& address)
{
    const auto* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    auto* engine = utils::CSingletonT<utils::CNetEngine>::getInstance();
    // The client takes the loop at construction, and the engine has none until it is started. The
    // first client made therefore starts the engine; the second finds the loop and shares it.
    if (engine->GetEvLoop() == nullptr) {
        engine->Start(system->getEventPollWorks(), system->getThreadPoolWorks());
    }
    return std::make_shared<quote::CQuoteClient>(engine->GetEvLoop(), address, getDataCenter(), m_quoteOptions);
}

// While m_bQuoteCliAllocated is unset, each "sub" or "history" row makes a new client, so the
// later of two "sub" rows wins. Once it is set, an existing client is kept and only an absent one
// is made.
void CBussinessCenter::AllocQuoteCli()
{
    if (environment() == "DEV") {
        return;
    }
    auto dataCenter = getDataCenter();
    auto user = dataCenter ? dataCenter->getUserData(std::string()) : nullptr;
    std::vector<std::shared_ptr<datacenter::CMarket>> markets;
    if (user) {
        markets = user->getDataListAs<datacenter::CMarket>(datacenter::recordTypeId<datacenter::CMarket>());
    }
    bool sub = false;
    bool history = false;
    for (const auto& market : markets) {
        if (!market) {
            continue;
        }
        NLOG_INFO << " market:" << market->market() << " ip:" << market->ip() << " port:" << market->port();
        const std::string address = "ws://" + market->ip() + ":" + std::to_string(market->port());
        if (market->market() == "sub") {
            sub = true;
            if (!getSubQuoteClient() || !m_bQuoteCliAllocated) {
                NLOG_INFO << " m_subQuoteCliPtr:" << address;
                // An atomic store, so that a thread loading the pointer atomically meanwhile gets
                // the old client or the new one whole, never a half-written pointer.
                std::atomic_store(&m_subQuoteCliPtr, makeQuoteClient(address));
                // On the first run there is no proxy yet; it receives both clients when it is made
                // after the loop.
                if (auto proxy = getProxyQuoteClient()) {
                    proxy->SetQuoteCli(getSubQuoteClient());
                }
            }
        } else if (market->market() == "history") {
            history = true;
            if (!getQryQuoteClient() || !m_bQuoteCliAllocated) {
                NLOG_INFO << " m_qryQuoteCliPtr:" << address;
                std::atomic_store(&m_qryQuoteCliPtr, makeQuoteClient(address));
                if (auto proxy = getProxyQuoteClient()) {
                    proxy->SetQryQuoteCli(getQryQuoteClient());
                }
            }
        }
    }
    // One message for each gap: no user, or a list with neither row, reports the account
    // information; a list with "sub" alone reports the query address; one with "history" alone
    // reports the subscription address.
    if (!sub && !history) {
        loginStatus(proxy::PCS_ERROR, tr("获取账号信息失败"));
    } else if (!history) {
        loginStatus(proxy::PCS_ERROR, tr("获取查询地址失败"));
    } else if (!sub) {
        loginStatus(proxy::PCS_ERROR, tr("获取订阅地址失败"));
    }
    // Made even when an address was missing, so the proxy can start with an empty client; a later
    // run that finds the address hands the client over in the loop above.
    if (!getProxyQuoteClient()) {
        auto proxy = std::make_shared<proxy::CProxyQuoteClient>(getDataCenter(), getSubQuoteClient(), getSqliteCli());
        proxy->SetQryQuoteCli(getQryQuoteClient());
        std::atomic_store(&m_proxyQuoteCliPtr, std::move(proxy));
    }
    m_bQuoteCliAllocated = true;
}

// ---- the start-up chain -------------------------------------------------------------------------

void CBussinessCenter::InitQuoteCli()
{
    auto sub = getSubQuoteClient();
    auto qry = getQryQuoteClient();
    // No status here: AllocQuoteCli has already reported a missing address, and in the DEV
    // environment it makes no clients.
    if (!sub || !qry) {
        return;
    }
    loginStatus(proxy::PCS_INIT_SUBSCRIBE, tr("正在初始化订阅服务..."));
    // One handler per connection: a login after Release connects the new connections.
    disconnect(m_subReconnect);
    disconnect(m_qryReconnect);
    // Direct, so onReconnect runs on the thread that emits the signal and must neither block it
    // nor touch widgets.
    m_subReconnect = connect(sub.get(), &quote::CQuoteClient::sigReconnect, this,
                             [this](int count) { onReconnect(true, count); }, Qt::DirectConnection);
    m_qryReconnect = connect(qry.get(), &quote::CQuoteClient::sigReconnect, this,
                             [this](int count) { onReconnect(false, count); }, Qt::DirectConnection);
    NLOG_INFO << "start connect subQuote time:" << now();
    sub->DoConnect([this](MessagePtr, MessagePtr error, const bool&) { onSubConnect(std::move(error)); });
}

void CBussinessCenter::onSubConnect(MessagePtr error)
{
    auto sub = getSubQuoteClient();
    if (error) {
        // The link's end at its release (the close) is no failure.
        if (!sub || sub->isReleasing() || sub->isReleased()) {
            NLOG_INFO << "subQuote link ended with its release: " << errorTextOf(error);
            return;
        }
        NLOG_ERR << "Test-slotOnLoginStatus行情中心连接失败..." << errorTextOf(error);
        connectStatus(proxy::PCS_ERROR, tr("行情中心连接失败..."));
        loginStatus(proxy::PCS_ERROR, tr("行情中心连接失败..."));
        return;
    }
    // Connected is said once the login is accepted (CheckLoginRsp), not at the connect.
    NLOG_INFO << "subQuote connected; start login subQuote time:" << now();
    // The login request leaves from the worker instead of the connect callback. The captured
    // pointer keeps the client alive until the task has run, even if the center has dropped it by
    // then.
    m_asyTaskPtr->post([this, sub] {
        if (sub) {
            sub->LoginReq([this](MessagePtr answer, MessagePtr error, const bool&) {
                InitQuoteData(std::move(answer), std::move(error));
            });
        }
    });
}

void CBussinessCenter::InitQuoteData(MessagePtr answer, MessagePtr error)
{
    if (error) {
        NLOG_ERR << " " << utils::messageToSingleLine(error);
        auto sub = getSubQuoteClient();
        if (sub && !sub->isReleased()) {
            connectStatus(proxy::PCS_ERROR,
                          tr("行情中心登录失败：") + QString::fromStdString(errorTextOf(error)));
        }
        // Only an ErrorMsg has a text for the login status; another error type shows in the log
        // and, while the client is not released, in the connection status.
        if (auto* record = dynamic_cast<norva::base::ErrorMsg*>(error.get())) {
            loginStatus(proxy::PCS_ERROR, QString::fromStdString(record->err_msg()));
        }
        return;
    }
    NLOG_DEBUG << " quote login answered";
    // The budget slotReSubscribeQuote spends, one per retry. It is refilled before the signal that
    // asks for the check, because a check that finds it at zero gives up.
    m_nResubLeftCnt = 10;
    emit sigCheckSubQuoteStatus();
    if (auto proxy = getProxyQuoteClient()) {
        proxy->ReSubscribe();
    }
    // CheckLoginRsp calls this only for an accepted login, and before it returns. The sync is
    // posted so that the thread delivering the reply is not held by it.
    CheckLoginRsp(std::move(answer), true, [this](MessagePtr, MessagePtr, const bool&) {
        loginStatus(proxy::PCS_GETDATA, tr("正在同步合约列表..."));
        NLOG_INFO << "start sync all instumentinfo time:" << now();
        m_asyTaskPtr->post([this] { syncInstruments(); });
    });
}

// An answer without a transport error can still be a refusal, so the carrier is unpacked and the
// return code inside decides. An unreadable answer reports an error, leaves the client's login
// flag as it was and never calls next.
void CBussinessCenter::CheckLoginRsp(MessagePtr answer, bool isSub, const QuoteCallback& next)
{
    const QString title = tr("订阅服务");
    auto* carrier = dynamic_cast<norva::quote::QuoteMsgCarrier*>(answer.get());
    if (carrier == nullptr) {
        loginStatus(proxy::PCS_ERROR, tr("QuoteMsgCarrier解析失败..."));
        return;
    }
    norva::quote::LoginRsp reply;
    if (!reply.ParseFromString(carrier->data())) {
        loginStatus(proxy::PCS_ERROR, title + tr("登录返回解析失败..."));
        return;
    }
    const int code = static_cast<int>(reply.ret_result().ret_code());
    constexpr int kCheckTokenSuccess = 27060000;
    constexpr int kTokenInvalid = 27060027;
    constexpr int kTokenExpired = 27060028;
    const bool accepted = code == norva::common::SUCCESS || code == kCheckTokenSuccess;
    // Set before any status and before next: onQryConnect reads the subscription client's flag to
    // decide whether a query link counts as a login.
    if (auto cli = isSub ? getSubQuoteClient() : getQryQuoteClient()) {
        cli->SetLogined(accepted);
    }
    if (accepted) {
        if (isSub) {
            NLOG_INFO << "Test-slotOnLoginStatus行情中心连接成功...";
            connectStatus(proxy::PCS_SUCCESS, tr("行情中心连接成功..."));
        }
        next(nullptr, nullptr, true);
    } else {
        const QString text = title + tr("登录失败,错误信息:") + QString::fromStdString(reply.ret_result().ret_msg()) +
                             tr(",错误码:") + QString::number(code);
        // A refused login is no link: disconnected, with the server's reason.
        connectStatus(proxy::PCS_ERROR, text);
        // Expiry is an extra status, not a replacement: code 27060028 gives the connection error,
        // then PCS_LOGIN_EXPIRED, then PCS_ERROR with the text. Any other refusal skips the middle
        // one.
        if (code == kTokenInvalid || code == kTokenExpired) {
            loginStatus(proxy::PCS_LOGIN_EXPIRED, QString());
        }
        loginStatus(proxy::PCS_ERROR, text);
    }
}

void CBussinessCenter::syncInstruments()
{
    auto proxy = getProxyQuoteClient();
    if (!proxy) {
        return;
    }
    // An empty result means success. On an error the chain stops here, so the query connection is
    // not opened.
    if (auto error = proxy->SyncAllInstrInfo()) {
        NLOG_ERR << " " << error->err_msg();
        loginStatus(proxy::PCS_ERROR, QString::fromStdString(error->err_msg()));
        return;
    }
    loginStatus(proxy::PCS_GETDATA, tr("正在同步板块成分股列表..."));
    NLOG_INFO << "start query plate shared list time:" << now();
    m_asyTaskPtr->post([this] { loadPlateLists(); });
}

// The results of these queries are not examined, and a missing proxy merely skips them: the login
// goes on to the query connect either way.
void CBussinessCenter::loadPlateLists()
{
    if (auto proxy = getProxyQuoteClient()) {
        for (const auto& [zone, plateType] : proxy::CProxyQuoteClient::plateListPairs()) {
            proxy->QueryPlateSharedList(zone, plateType);
        }
        proxy->QueryOptionChain();
    }
    loginStatus(proxy::PCS_GETDATA, tr("正在同步板块成分股列表..."));
    NLOG_INFO << "start query index shared list time:" << now();
    // Each task is posted from inside the one before, which keeps the order (status, IPO query,
    // query connect) however many workers run the tasks.
    m_asyTaskPtr->post([this] {
        loginStatus(proxy::PCS_GETDATA, tr("正在获取新股汇总信息..."));
        NLOG_INFO << "start query new stock summary info time:" << now();
        m_asyTaskPtr->post([this] {
            if (m_facade != nullptr) {
                m_facade->QueryIpoCenter();
            }
            m_asyTaskPtr->post([this] { connectQuery(); });
        });
    });
}

void CBussinessCenter::connectQuery()
{
    loginStatus(proxy::PCS_GETDATA, tr("正在初始化查询服务..."));
    NLOG_INFO << "start connect qryQuote time:" << now() << " IsHkVersion= "
              << cfg::CConfigureMgr::getInstance()->getSystemItem()->getHkVersion();
    if (auto qry = getQryQuoteClient()) {
        qry->DoConnect([this](MessagePtr, MessagePtr error, const bool&) { onQryConnect(std::move(error)); });
    }
}

void CBussinessCenter::onQryConnect(MessagePtr error)
{
    if (error) {
        auto qry = getQryQuoteClient();
        if (!qry || qry->isReleasing() || qry->isReleased()) {
            NLOG_INFO << "qryQuote link ended with its release time:" << now();
            return;
        }
        NLOG_ERR << "slotOnLoginStatus查询中心连接失败..." << " time:" << now();
        connectStatus(proxy::PCS_ERROR, tr("查询中心连接失败..."));
        return;
    }
    NLOG_INFO << "slotOnLoginStatus查询中心连接成功..." << " time:" << now();
    // While the state stays non-zero, onReconnect reports nothing, so later link losses do not
    // bring the login progress texts back.
    if (m_facade != nullptr) {
        m_facade->setLoginState(1);
    }
    // The query link also comes back on its own after a loss: while the subscription link is not
    // logged in (its login refused, or not yet answered) that is no login and no link.
    auto sub = getSubQuoteClient();
    if (sub && !sub->isLogined()) {
        NLOG_INFO << "query link up, the subscription link not logged in: no status";
    } else {
        connectStatus(proxy::PCS_SUCCESS, tr("查询中心连接成功..."));
        loginStatus(proxy::PCS_SUCCESS, tr("成功登录..."));
    }
    // On the worker: the device query blocks for its HTTP call, and this loop carries the quotes
    // and heartbeats of both connections.
    m_asyTaskPtr->post([this] {
        if (auto calc = getAccountCalc()) {
            calc->Init();
        }
        if (m_facade != nullptr) {
            m_facade->QueryErrorCodeList();
            m_facade->GetUserDevices();
            m_facade->QueryBrokerList();
        }
    });
}

// Reports attempts only during a login. Attempts 1 to 10 give PCS_RECONNECTING with the number put
// in for %1; from 11 on the status is PCS_RECONNECT_FAILED. It only reports and does not itself
// stop the attempts.
void CBussinessCenter::onReconnect(bool isSub, int count)
{
    if (m_facade == nullptr || m_facade->getLoginState() != 0) {
        return;
    }
    if (count > 10) {
        loginStatus(proxy::PCS_RECONNECT_FAILED, isSub ? tr("订阅服务重连失败") : tr("查询服务重连失败"));
        return;
    }
    // The texts stand twice because tr() needs literals for Qt's extraction tool; the log keeps
    // the untranslated one.
    const char* source = isSub ? "正在初始化订阅服务...\n正在第%1次重连订阅服务..."
                               : "正在初始化查询服务...\n正在第%1次重连查询服务...";
    NLOG_INFO << QString::fromUtf8(source).arg(count).toStdString();
    const QString text = isSub ? tr("正在初始化订阅服务...\n正在第%1次重连订阅服务...")
                               : tr("正在初始化查询服务...\n正在第%1次重连查询服务...");
    loginStatus(proxy::PCS_RECONNECTING, text.arg(count));
}

// ---- re-subscription check ----------------------------------------------------------------------

void CBussinessCenter::slotCheckSubQuoteStatus()
{
    // Made on first use, on the thread that runs this slot. Starting a timer that is already
    // running restarts it, so repeated requests give one check, an interval after the last.
    if (m_resubTimer == nullptr) {
        m_resubTimer = new QTimer(this);
        m_resubTimer->setSingleShot(true);
        connect(m_resubTimer, &QTimer::timeout, this, &CBussinessCenter::slotReSubscribeQuote);
    }
    m_resubTimer->start(m_nResubIntervalMs);
}

// Ends without rearming once the budget is spent, the proxy is gone or nothing needs subscribing
// again. From 10, the rounds log 9 down to 0, and the timeout after that returns at the check.
void CBussinessCenter::slotReSubscribeQuote()
{
    auto proxy = getProxyQuoteClient();
    if (m_nResubLeftCnt <= 0 || !proxy || !proxy->NeedReSubscribe()) {
        return;
    }
    const int left = --m_nResubLeftCnt;
    NLOG_INFO << " resubscribe quote left count:" << left;
    proxy->ReSubscribe();
    if (m_resubTimer != nullptr) {
        m_resubTimer->start(m_nResubIntervalMs);
    }
}

}  // namespace norva::pylon::bussiness
