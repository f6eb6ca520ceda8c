// Account data of the socket.io trade client: throttled fetches, refreshes, the query series on
// the worker, the query builders and the account heartbeat.

#include <chrono>
#include <thread>

#include "ayers_data.pb.h"
#include "base_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common/utils/time_utils.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "network/engine/asy_task.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::zhongtai {

namespace {

namespace tg = norva::trade_gateway;
namespace ag = norva::ayers_gateway;

std::shared_ptr<datacenter::CAccountInfo> infoOf(const std::shared_ptr<datacenter::CAccountData>& store)
{
    return store ? store->getAccountInfo() : nullptr;
}

// The throttle interval, read at every fetch as an unsigned 32-bit value.
double repeatIntervalMs()
{
    return static_cast<double>(
        static_cast<uint32_t>(cfg::CConfigureMgr::getInstance()->getSystemItem()->getTradeFundReqInterva()));
}

struct CQuery
{
    int replyType;
    std::function<std::unique_ptr<google::protobuf::Message>(uint64_t session, const std::string& account)> build;
};

template <class T>
std::unique_ptr<google::protobuf::Message> futuresQuery(uint64_t session, const std::string& account)
{
    auto query = std::make_unique<T>();
    query->set_session_id(session);
    query->set_account(account);
    return query;
}

const CQuery* futuresQueryOf(int type)
{
    static const std::map<int, CQuery> kQueries = {
        {tg::ACCOUNT_HEARTBEAT_REQ, {tg::ACCOUNT_HEARTBEAT_RSP, futuresQuery<tg::AccountHeartBeatReq>}},
        {tg::QUERY_BALANCE_REQ, {tg::QUERY_BALANCE_RSP, futuresQuery<tg::QueryFutureBalanceReq>}},
        {tg::QUERY_FREE_BALANCE_REQ, {tg::QUERY_FREE_BALANCE_RSP, futuresQuery<tg::QueryFutureBalanceReq>}},
        {tg::QUERY_ORDER_REQ, {tg::QUERY_ORDER_RSP, futuresQuery<tg::QueryOrderReq>}},
        {tg::QUERY_POSITION_SUM_REQ, {tg::QUERY_POSITION_SUM_RSP, futuresQuery<tg::QueryPositionSummaryReq>}},
        // The gateway answers 157 with 168.
        {tg::QUERY_FREE_POSITION_SUM_REQ, {tg::QUERY_FREE_POSITION_SUM_RSP, futuresQuery<tg::QueryPositionSummaryReq>}},
        {tg::QUERY_POSITION_DETAIL_REQ, {tg::QUERY_POSITION_DETAIL_RSP, futuresQuery<tg::QueryPositionReq>}},
        {tg::QUERY_MATCH_REQ, {tg::QUERY_MATCH_RSP, futuresQuery<tg::QueryMatchReq>}},
    };
    const auto it = kQueries.find(type);
    return it == kQueries.end() ? nullptr : &it->second;
}

template <class T, bool withSession = true>
std::unique_ptr<google::protobuf::Message> stockQuery(uint64_t session, const std::string& account)
{
    auto query = std::make_unique<T>();
    if constexpr (withSession) {
        query->set_session_no(static_cast<int64_t>(session));
    }
    query->set_client_acc_code(account);
    return query;
}

const CQuery* stockQueryOf(int type)
{
    static const std::map<int, CQuery> kQueries = {
        {ag::ACCT_HEART_BEATING_REQ, {ag::ACCT_HEART_BEATING_RSP, stockQuery<ag::AccountHeartBeatReq>}},
        {ag::CLIENT_BALANCE_REQ, {ag::CLIENT_BALANCE_RSP, stockQuery<ag::ClientBalanceReq>}},
        {ag::CCY_ENQ_REQ, {ag::CCY_ENQ_RSP, stockQuery<ag::CcyEnqReq, false>}},
        {ag::IPO_ENQ_REQ, {ag::IPO_ENQ_RSP, stockQuery<ag::IpoEnqReq, false>}},
        {ag::CLIENT_ORDER_REQ, {ag::CLIENT_ORDER_RSP, stockQuery<ag::ClientOrderReq>}},
        {ag::CLIENT_TRADE_REQ, {ag::CLIENT_TRADE_RSP, stockQuery<ag::ClientTradeReq>}},
        {ag::PORTFOLIO_REQ, {ag::PORTFOLIO_RSP, stockQuery<ag::PortfolioReq>}},
        {ag::OS_ORDER_REQ, {ag::OS_ORDER_RSP, stockQuery<ag::OsOrderReq>}},
        {ag::PORTFOLIO_HOLD_REQ, {ag::PORTFOLIO_HOLD_RSP, stockQuery<ag::PortfolioReq>}},
    };
    const auto it = kQueries.find(type);
    return it == kQueries.end() ? nullptr : &it->second;
}

// The blocking queries whose failure is logged before it is dispatched.
bool logsBlockingFailure(int type, bool futures)
{
    if (futures) {
        return type == tg::ACCOUNT_HEARTBEAT_REQ || type == tg::QUERY_BALANCE_REQ || type == tg::QUERY_FREE_BALANCE_REQ;
    }
    return type == ag::ACCT_HEART_BEATING_REQ || type == ag::CLIENT_BALANCE_REQ || type == ag::CCY_ENQ_REQ ||
           type == ag::IPO_ENQ_REQ || type == ag::PORTFOLIO_REQ || type == ag::OS_ORDER_REQ;
}

}  // namespace

// ---- fetches and refreshes ----

void CZhongTaiClient::DoFetchAccData(std::string account, bool force)
{
    const auto store = m_core.dataCenter() ? m_core.dataCenter()->getCurrentFutureAccount() : nullptr;
    const auto info = infoOf(store);
    if (!info) {
        return;
    }
    if (account.empty()) {
        account = info->tradeaccountnumber();
    }
    const double now = utils::GetTickCountMs();
    const double interval = repeatIntervalMs();
    enum { throttled, same, other } kind = same;
    m_core.withSession([&](CTradeSession& s) {
        if (!force && account == s.m_strAccount) {
            kind = interval >= now - s.m_dAccDataReqTime ? throttled : same;
        } else {
            kind = account != s.m_strAccount ? other : same;
            s.m_strAccount = account;
        }
        if (kind != throttled) {
            s.m_dAccDataReqTime = now;
        }
    });
    if (kind == throttled) {
        return;
    }
    if (kind == other) {
        hostLoginStatus(bussiness::IAS_FUTURE_RESET, QString());
    }
    if (info->is_login()) {
        DoReqAccData(tg::QUERY_BALANCE_REQ, false, false);
    } else if (IsConnected()) {
        m_asyTask->post([this]() { runFuturesSeries({tg::QUERY_FREE_BALANCE_REQ, tg::QUERY_FREE_POSITION_SUM_REQ}, false); });
    } else {
        DoConnect(futuresFetchContinuation());
    }
}

void CZhongTaiClient::DoStockFetchAccData(std::string account, bool sync, bool force)
{
    const auto store = m_core.dataCenter() ? m_core.dataCenter()->getCurrentStockAccount() : nullptr;
    const auto info = infoOf(store);
    if (!info) {
        return;
    }
    if (account.empty()) {
        account = info->tradeaccountnumber();
    }
    const double now = utils::GetTickCountMs();
    const double interval = repeatIntervalMs();
    enum { throttled, same, other } kind = same;
    m_core.withSession([&](CTradeSession& s) {
        if (!force && account == s.m_strStockAccount) {
            kind = interval >= now - s.m_dStockAccDataReqTime ? throttled : same;
        } else {
            kind = account != s.m_strStockAccount ? other : same;
            s.m_strStockAccount = account;
        }
        if (kind != throttled) {
            s.m_dStockAccDataReqTime = now;
        }
    });
    if (kind == throttled) {
        return;
    }
    if (kind == other) {
        hostLoginStatus(bussiness::IAS_STOCK_RESET, QString());
    }
    if (IsConnected()) {
        m_asyTask->post([this, sync]() { runStockSeries(sync); });
    } else {
        DoConnect(stockFetchContinuation(sync));
    }
}

ResponseCallback CZhongTaiClient::futuresFetchContinuation()
{
    return [this](data::IMessagePtr, data::IMessagePtr error, const bool&) {
        if (error) {
            NLOG_ERR << " futures fetch: connect failed " << utils::messageToSingleLine(error);
            return;
        }
        m_asyTask->post([this]() { runFuturesSeries({tg::QUERY_FREE_BALANCE_REQ, tg::QUERY_FREE_POSITION_SUM_REQ}, false); });
        const bool first = m_core.withSession([](CTradeSession& s) { return std::exchange(s.m_bFirstConnect, false); });
        if (!first) {
            DoStockFetchAccData(std::string(), false, true);
        }
    };
}

ResponseCallback CZhongTaiClient::stockFetchContinuation(bool sync)
{
    return [this, sync](data::IMessagePtr, data::IMessagePtr error, const bool&) {
        if (error) {
            if (const auto msg = std::dynamic_pointer_cast<norva::base::ErrorMsg>(error)) {
                hostLoginStatus(bussiness::IAS_CONNECT_FAILED,
                                tr("链接失败,原因:") +
                                    tradehelper::getTradeErrorText(true, static_cast<int>(msg->err_id()),
                                                                   QString::fromStdString(msg->err_msg())));
                NLOG_ERR << " stock fetch: connect failed " << utils::messageToSingleLine(*msg);
            }
            return;
        }
        m_asyTask->post([this, sync]() { runStockSeries(sync); });
        const bool first = m_core.withSession([](CTradeSession& s) { return std::exchange(s.m_bFirstConnect, false); });
        if (!first) {
            DoFetchAccData(std::string(), true);
        }
    };
}

void CZhongTaiClient::DoRefreshAccData(bool sync, bool reselect)
{
    const auto store = m_core.dataCenter() ? m_core.dataCenter()->getCurrentFutureAccount() : nullptr;
    const auto info = infoOf(store);
    if (!info || !info->is_login()) {
        return;
    }
    m_core.withSession([&](CTradeSession& s) {
        s.m_strAccount = info->tradeaccountnumber();
        s.m_nSessionId = info->session_id();
    });
    if (reselect) {
        m_core.dataCenter()->setCurrentAccount(info->tradeaccountnumber());
        hostLoginStatus(bussiness::IAS_LOGGED_IN, QString());
    } else {
        hostLoginStatus(bussiness::IAS_FUTURE_RESET, QString());
    }
    m_asyTask->post([this, sync]() {
        runFuturesSeries({tg::QUERY_BALANCE_REQ, tg::QUERY_POSITION_SUM_REQ, tg::QUERY_ORDER_REQ, tg::QUERY_MATCH_REQ},
                         sync);
    });
}

void CZhongTaiClient::DoStockRefreshAccData(bool sync, bool reselect)
{
    const auto store = m_core.dataCenter() ? m_core.dataCenter()->getCurrentStockAccount() : nullptr;
    const auto info = infoOf(store);
    if (!info || !info->is_login()) {
        return;
    }
    m_core.withSession([&](CTradeSession& s) {
        s.m_strStockAccount = info->tradeaccountnumber();
        s.m_nStockSessionNo = static_cast<int64_t>(info->session_id());
    });
    if (reselect) {
        m_core.dataCenter()->setCurrentAccount(info->tradeaccountnumber());
        hostLoginStatus(bussiness::IAS_LOGGED_IN, QString());
    } else {
        hostLoginStatus(bussiness::IAS_STOCK_RESET, QString());
    }
    m_asyTask->post([this, sync]() { runStockSeries(sync); });
}

// ---- series ----

void CZhongTaiClient::pause() const
{
    std::this_thread::sleep_for(std::chrono::milliseconds(m_timings.accountSeriesPauseMs));
}

void CZhongTaiClient::runFuturesSeries(const std::vector<int>& types, bool sync)
{
    for (size_t i = 0; i < types.size(); ++i) {
        if (i > 0) {
            pause();
        }
        DoReqAccData(types[i], sync, false);
    }
}

void CZhongTaiClient::runStockSeries(bool sync)
{
    DoStockReqAccData(ag::PORTFOLIO_REQ, sync, false);
    pause();
    DoStockReqAccData(ag::CCY_ENQ_REQ, sync, false);
    pause();
    DoStockReqAccData(ag::CLIENT_BALANCE_REQ, sync, false);
    // Checked here: a login that completes during the series adds the order and trade lists.
    const auto store = m_core.dataCenter() ? m_core.dataCenter()->getCurrentStockAccount() : nullptr;
    const auto info = infoOf(store);
    if (info && info->is_login()) {
        pause();
        DoStockReqAccData(ag::CLIENT_ORDER_REQ, sync, false);
        pause();
        DoStockReqAccData(ag::CLIENT_TRADE_REQ, sync, false);
    }
}

// ---- query builders ----

void CZhongTaiClient::DoReqAccData(int type, bool sync, bool showStatus)
{
    const CQuery* query = futuresQueryOf(type);
    if (query == nullptr) {
        return;
    }
    try {
        if (showStatus && (type == tg::QUERY_BALANCE_REQ || type == tg::QUERY_FREE_BALANCE_REQ)) {
            hostLoginStatus(bussiness::IAS_LOADING_ACCOUNT, tr("正在加载账号资金数据..."));
        }
        const auto [account, session] =
            m_core.withSession([](CTradeSession& s) { return std::make_pair(s.m_strAccount, s.m_nSessionId); });
        const auto inner = query->build(session, account);
        auto carrier = m_core.makeCarrier<tg::TradeMsgCarrier>(type, *inner);
        const auto replyType = static_cast<tg::TradeMsgType>(query->replyType);
        if (!sync) {
            const int64_t id = emitRequest("/futures", carrier, futuresCompletion(replyType));
            NLOG_INFO << " id= " << id << " " << tg::TradeMsgType_Name(static_cast<tg::TradeMsgType>(type)) << " "
                      << utils::messageToSingleLine(*carrier);
            return;
        }
        data::IMessagePtr reply;
        try {
            reply = syncRequest("/futures", carrier);
        } catch (const std::shared_ptr<norva::base::ErrorMsg>& error) {
            if (logsBlockingFailure(type, true)) {
                NLOG_ERR << " " << tg::TradeMsgType_Name(static_cast<tg::TradeMsgType>(type)) << " failed "
                         << utils::messageToSingleLine(*error);
            }
            onRespone(nullptr, error, true, replyType, nullptr);
            return;
        }
        onRespone(reply, nullptr, true, replyType, nullptr);
    } catch (const std::exception& e) {
        NLOG_ERR << " account query " << type << " failed: " << e.what();
        hostLoginStatus(bussiness::IAS_LOGIN_FAILED, tr("加载账号数据失败..."));
    }
}

void CZhongTaiClient::DoStockReqAccData(int type, bool sync, bool showStatus)
{
    // The current stock account once one is known; the stored one otherwise.
    const auto info = infoOf(m_core.dataCenter() ? m_core.dataCenter()->getCurrentStockAccount() : nullptr);
    if (info && !info->tradeaccountnumber().empty()) {
        m_core.withSession([&](CTradeSession& s) { s.m_strStockAccount = info->tradeaccountnumber(); });
    }
    const CQuery* query = stockQueryOf(type);
    if (query == nullptr) {
        return;
    }
    try {
        if (showStatus && (type == ag::PORTFOLIO_REQ || type == ag::IPO_ENQ_REQ)) {
            hostLoginStatus(bussiness::IAS_LOADING_ACCOUNT, tr("正在加载账号资金数据..."));
        }
        const auto [account, session] = m_core.withSession(
            [](CTradeSession& s) { return std::make_pair(s.m_strStockAccount, s.m_nStockSessionNo); });
        const auto inner = query->build(static_cast<uint64_t>(session), account);
        auto carrier = m_core.makeCarrier<ag::TradeMsgCarrier>(type, *inner);
        const auto replyType = static_cast<ag::RequestType>(query->replyType);
        if (!sync) {
            const int64_t id = emitRequest("/stock", carrier, stockCompletion(replyType));
            NLOG_INFO << " id= " << id << " " << ag::RequestType_Name(static_cast<ag::RequestType>(type)) << " "
                      << utils::messageToSingleLine(*carrier);
            return;
        }
        data::IMessagePtr reply;
        try {
            reply = syncRequest("/stock", carrier);
        } catch (const std::shared_ptr<norva::base::ErrorMsg>& error) {
            if (logsBlockingFailure(type, false)) {
                NLOG_ERR << " " << ag::RequestType_Name(static_cast<ag::RequestType>(type)) << " failed "
                         << utils::messageToSingleLine(*error);
            }
            onStockRespone(nullptr, error, true, replyType, nullptr);
            return;
        }
        onStockRespone(reply, nullptr, true, replyType, nullptr);
    } catch (const std::exception& e) {
        NLOG_ERR << " stock account query " << type << " failed: " << e.what();
        hostLoginStatus(bussiness::IAS_LOGIN_FAILED, tr("加载账号数据失败..."));
    }
}

ResponseCallback CZhongTaiClient::futuresCompletion(tg::TradeMsgType type)
{
    return [this, type](data::IMessagePtr reply, data::IMessagePtr error, const bool& first) {
        onRespone(std::move(reply), std::move(error), first, type, nullptr);
    };
}

ResponseCallback CZhongTaiClient::stockCompletion(ag::RequestType type)
{
    return [this, type](data::IMessagePtr reply, data::IMessagePtr error, const bool& first) {
        onStockRespone(std::move(reply), std::move(error), first, type, nullptr);
    };
}

// ---- heartbeat ----

void CZhongTaiClient::onHeartBeat()
{
    const auto center = m_core.dataCenter();
    if (!center) {
        return;
    }
    // An account flagged is_connect_gts is served by the OMS link.
    const auto futures = infoOf(center->getCurrentFutureAccount());
    if (futures && futures->is_login() && !futures->future().is_connect_gts() && IsConnected()) {
        DoReqAccData(tg::ACCOUNT_HEARTBEAT_REQ, false, false);
    }
    const auto stock = infoOf(center->getCurrentStockAccount());
    if (stock && stock->is_login() && IsConnected()) {
        DoStockReqAccData(ag::ACCT_HEART_BEATING_REQ, false, false);
    }
}

}  // namespace norva::pylon::zhongtai
