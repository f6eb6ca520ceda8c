#include "bussiness/zhongtai/trade_futures_pushes.h"

#include <QCoreApplication>

#include <vector>

#include "base_msg_def.pb.h"
#include "bussiness/zhongtai/trade_reply_filing.h"
#include "client_msg_def.pb.h"
#include "client_type_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/time_utils.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::zhongtai {

namespace {

namespace tg = norva::trade_gateway;

// What one order push announces.
struct COrderOutcome
{
    enum Kind
    {
        Nothing,
        Inserted,   // the pending insert's order (191)
        Confirmed,  // a pending cancel or modify, with the order (8, 9; 0 without a recorded kind)
        Refused,    // a pending cancel or modify, with an error (193, 195, 191)
        Failed,     // an order in state FAIL (191)
    } kind = Nothing;
    int type = 0;
    uint64_t insertSeries = 0;  // the pending insert request the order answers, 0 for none
};

bool isOmsAccount(const datacenter::CAccountInfo& info)
{
    return info.has_future() && info.future().is_oms_account();
}

int recordedType(const CTradeSession& s, const std::string& orderNo)
{
    const auto it = s.m_mapPendingOrderType.find(orderNo);
    return it == s.m_mapPendingOrderType.end() ? 0 : it->second;
}

bool isInsert(const CTradeSession& s, uint64_t seriesId)
{
    const auto it = s.m_mapSeriesOrder.find(seriesId);
    return it != s.m_mapSeriesOrder.end() && it->second.empty() && s.m_setStockInsert.count(seriesId) == 0;
}

// The pending insert an order push answers: the one of the push's series id or of its order
// reference, else (a new order while an insert waits) the oldest; 0 for none.
uint64_t insertOf(const CTradeSession& s, const tg::FutureOrderInfo& order, uint64_t pushSeries)
{
    if (pushSeries != 0 && isInsert(s, pushSeries)) {
        return pushSeries;
    }
    if (!order.local_no().empty()) {
        for (const auto& [series, reference] : s.m_mapInsertRef) {
            if (reference == order.local_no() && isInsert(s, series)) {
                return series;
            }
        }
    }
    if (!s.m_bOrderAdding) {
        return 0;
    }
    for (const auto& [series, orderNo] : s.m_mapSeriesOrder) {
        if (orderNo.empty() && s.m_setStockInsert.count(series) == 0) {
            return series;
        }
    }
    return 0;
}

// The order tracking a push moves, under the client mutex.
COrderOutcome resolveOrder(CTradeSession& s, const tg::FutureOrderInfo& order, uint64_t pushSeries, bool oms,
                           const CFuturesPushRules& rules)
{
    const std::string& no = order.order_no();
    const uint64_t insert = s.m_setNotifiedOrder.count(no) == 0 ? insertOf(s, order, pushSeries) : 0;
    if ((s.m_bOrderAdding || insert != 0) && s.m_setNotifiedOrder.count(no) == 0) {
        s.m_bOrderAdding = false;
        s.m_setNotifiedOrder.insert(no);
        if (insert != 0) {
            // Answered by its order: a lost reply must not fail it at its time-out.
            s.m_mapSeriesOrder.erase(insert);
            s.m_mapInsertRef.erase(insert);
        }
        return {COrderOutcome::Inserted, tg::INSERT_ORDER_RSP, insert};
    }
    if (!oms) {
        const int type = recordedType(s, no);
        if (!s.m_mapPendingOrderType.empty() && s.m_setPendingOrder.count(no) != 0 &&
            (type == tg::CANCELING || type == tg::MODIFYING)) {
            s.m_setPendingOrder.erase(no);
            s.m_mapPendingOrderType.erase(no);
            return {COrderOutcome::Confirmed, type};
        }
        if (order.state() == tg::CANCELING || order.state() == tg::MODIFYING) {
            s.m_mapPendingOrderType[no] = order.state();
        }
    } else if (!s.m_mapPendingOrderType.empty() && s.m_setPendingOrder.count(no) != 0) {
        const int type = recordedType(s, no);
        s.m_setPendingOrder.erase(no);
        s.m_mapPendingOrderType.erase(no);
        if (order.error_code() == 0) {
            return {COrderOutcome::Confirmed, type};
        }
        const int refused = type == tg::CANCELING   ? tg::CANCEL_ORDER_RSP
                            : type == tg::MODIFYING ? tg::MOD_ORDER_RSP
                                                    : tg::INSERT_ORDER_RSP;
        return {COrderOutcome::Refused, refused};
    }
    if (order.state() == tg::FAIL) {
        if (rules.announceAnyFailedOrder) {
            s.m_setNotifiedOrder.insert(no);
            return {COrderOutcome::Failed, tg::INSERT_ORDER_RSP};
        }
        if (s.m_setNotifiedOrder.count(no) != 0) {
            return {COrderOutcome::Failed, tg::INSERT_ORDER_RSP};
        }
    }
    return {};
}

// Whether an order in this state is over: filled, cancelled, failed or deleted.
bool orderEnded(int state)
{
    switch (state) {
    case tg::FINISHED:
    case tg::CANCELED:
    case tg::LEFTDELETED:
    case tg::FAIL:
    case tg::DELETED:
    case tg::DELETEDFOREXPIRE:
        return true;
    default:
        return false;
    }
}

// The cancels and modifies still waiting on an order that ended are answered by its end: their
// series, taken out of the bookkeeping, under the client mutex.
std::vector<uint64_t> settleActionsOf(CTradeSession& s, const std::string& orderNo)
{
    std::vector<uint64_t> settled;
    for (auto it = s.m_mapSeriesOrder.begin(); it != s.m_mapSeriesOrder.end();) {
        if (!orderNo.empty() && it->second == orderNo) {
            settled.push_back(it->first);
            it = s.m_mapSeriesOrder.erase(it);
        } else {
            ++it;
        }
    }
    s.m_setPendingOrder.erase(orderNo);
    s.m_mapPendingOrderType.erase(orderNo);
    return settled;
}

std::string errorText(CTradeClientCore& core, uint32_t code)
{
    return core.host().hostErrorText(norva::pylon::client::FUTURES, std::to_string(code));
}

// The order list fetched again a while after order pushes: one query for a burst of them.
void requeryOrders(IFuturesPushClient& client, const CFuturesPushRules& rules)
{
    client.pushQueryCoalesced(tg::QUERY_ORDER_REQ, rules.orderRequeryMs, rules.orderRequeryMs);
}

void onOrder(CTradeClientCore& core, IFuturesPushClient& client, const CFuturesPushRules& rules,
             datacenter::CAccountData& store, const datacenter::CAccountInfo& info, const std::string& data,
             uint64_t pushSeries)
{
    auto order = ParsedWhole<tg::FutureOrderInfo>(data, tg::PUSH_ORDER);
    if (!order) {
        // The order it told of is fetched instead.
        requeryOrders(client, rules);
        return;
    }
    core.convertInstrCode(order);
    if (order->account() != info.tradeaccountnumber()) {
        return;
    }
    NLOG_INFO << " PUSH_ORDER " << utils::messageToSingleLine(*order);
    const int typeId = datacenter::recordTypeId<tg::FutureOrderInfo>();
    if (rules.completeFailedOrder && order->instr_code().empty() && order->state() == tg::FAIL) {
        if (const auto stored = store.getDataAs<tg::FutureOrderInfo>(typeId, order->order_no())) {
            order->set_instr_code(stored->instr_code());
            order->set_direct(stored->direct());
            order->set_price(stored->price());
            order->set_precision(stored->precision());
            order->set_vol(stored->vol());
        }
    }
    if (order->instr_code().empty()) {
        // A push naming no contract tells a change of an order held here, not the whole order:
        // what it leaves out keeps the held values instead of blanking the row.
        if (const auto stored = store.getDataAs<tg::FutureOrderInfo>(typeId, order->order_no())) {
            auto whole = std::make_shared<tg::FutureOrderInfo>(*stored);
            whole->MergeFrom(*order);
            order = std::move(whole);
        }
    }
    const bool oms = isOmsAccount(info);
    const COrderOutcome outcome =
        core.withSession([&](CTradeSession& s) { return resolveOrder(s, *order, pushSeries, oms, rules); });
    if (outcome.insertSeries != 0) {
        core.host().hostForgetRequest(outcome.insertSeries);
    }
    if (orderEnded(order->state())) {
        // A late time-out or refusal of one would tell of an order the lists show gone.
        const std::vector<uint64_t> settled =
            core.withSession([&](CTradeSession& s) { return settleActionsOf(s, order->order_no()); });
        for (const uint64_t series : settled) {
            NLOG_INFO << " series_id:" << series << " of order " << order->order_no() << " ended with the order";
            core.host().hostForgetRequest(series);
        }
    }
    if (outcome.kind == COrderOutcome::Failed && rules.announceAnyFailedOrder) {
        // Before filing: a filed record is shared and never changed again.
        const std::string text = errorText(core, order->error_code());
        if (!text.empty()) {
            order->set_error_text(text);
        }
        NLOG_INFO << " 指令失败 " << text << " error_text= " << order->error_text();
    }
    store.setData(typeId, order->order_no(), order);
    requeryOrders(client, rules);
    switch (outcome.kind) {
    case COrderOutcome::Nothing:
        return;
    case COrderOutcome::Refused: {
        auto error = std::make_shared<norva::base::ErrorMsg>();
        const std::string text = errorText(core, order->error_code());
        error->set_err_msg(text.empty() ? order->error_text() : text);
        error->set_err_type(static_cast<uint64_t>(outcome.type));
        core.host().hostOrderNotify(nullptr, error, outcome.type);
        break;
    }
    default:
        core.host().hostOrderNotify(order, nullptr, outcome.type);
        break;
    }
    client.pushFetchFunds(true);
}

void onTakeover(CTradeClientCore& core, const CFuturesPushRules& rules, datacenter::CAccountData& store,
                const datacenter::CAccountInfo& info, const std::string& data)
{
    tg::AccountDisConnect notice;
    if (!ParseWhole(notice, data, tg::PUSH_ACCOUNT_DISCONNECT)) {
        return;
    }
    const bool loggingOut = core.withSession([](CTradeSession& s) { return s.m_bLogoutPending; });
    if (loggingOut || !info.is_login() || notice.account() != info.tradeaccountnumber()) {
        return;
    }
    const auto clear = [&store]() {
        store.updateAccountInfo([](datacenter::CAccountInfo& record) { record.set_is_login(false); });
    };
    if (rules.clearLoginFirst) {
        clear();
    }
    core.host().hostLoginStatus(bussiness::IAS_FUTURE_RESET, QString());
    if (!rules.clearLoginFirst) {
        clear();
    }
    core.host().hostConnectStatus(
        bussiness::IAS_FUTURE_DROPPED,
        QCoreApplication::translate("CZhongTaiClient", "您的期货交易账号在其他设备登录，请检查是否您本人操作！"));
    NLOG_INFO << " IAC_FUTURE_DISCONNECT " << utils::messageToSingleLine(notice);
}

// One query at a window's start; pushes inside the window are summed up by one more query at
// its end, so the last change of a burst is never left unseen.
void onPositionSummary(CTradeClientCore& core, IFuturesPushClient& client, const CFuturesPushRules& rules,
                       const datacenter::CAccountInfo& info, const std::string& data)
{
    // A push that does not parse still tells of a change: the window's query fetches it.
    auto position = ParsedWhole<tg::PositionInfo>(data, tg::PUSH_POSITION_SUMMARY);
    if (position) {
        core.convertInstrCode(position);
        if (position->account() != info.tradeaccountnumber()) {
            return;
        }
    }
    const double window = rules.positionWindowMs;
    const double now = utils::GetTickCountMs();
    double trailInMs = -1;
    const bool sendNow = core.withSession([&](CTradeSession& s) {
        if (now - s.m_dLastPosSumTime >= window) {
            s.m_dLastPosSumTime = now;
            s.m_bPosSumDropped = false;
            return true;
        }
        if (!s.m_bPosSumDropped) {
            s.m_bPosSumDropped = true;
            trailInMs = s.m_dLastPosSumTime + window - now;
        }
        return false;
    });
    if (sendNow) {
        client.pushQuery(tg::QUERY_POSITION_SUM_REQ);
        if (position) {
            NLOG_INFO << " PUSH_POSITION_SUMMARY " << utils::messageToSingleLine(*position);
        }
        return;
    }
    if (trailInMs < 0) {
        return;
    }
    client.pushLater(static_cast<int>(trailInMs + 0.5), [&core, &client]() {
        const bool send = core.withSession([](CTradeSession& s) {
            if (!s.m_bPosSumDropped) {
                return false;
            }
            s.m_bPosSumDropped = false;
            s.m_dLastPosSumTime = utils::GetTickCountMs();
            return true;
        });
        if (send) {
            client.pushQuery(tg::QUERY_POSITION_SUM_REQ);
            NLOG_INFO << " PUSH_POSITION_SUMMARY window end";
        }
    });
}

}  // namespace

void HandleFuturesPush(CTradeClientCore& core, IFuturesPushClient& client, const CFuturesPushRules& rules,
                       const std::string& payload)
{
    tg::TradeMsgCarrier carrier;
    if (!carrier.ParseFromString(payload)) {
        NLOG_ERR << " Parse Error";
        return;
    }
    if (carrier.ret().code() != 0) {
        NLOG_ERR << " " << utils::messageToSingleLine(carrier);
        return;
    }
    NLOG_DEBUG << " msg:" << utils::GetEnumValueName(carrier, "type", carrier.type())
               << " err info:" << utils::messageToSingleLine(carrier.ret());
    const auto center = core.dataCenter();
    const auto store = center ? center->getCurrentFutureAccount() : nullptr;
    const auto info = store ? store->getAccountInfo() : nullptr;
    if (!info) {
        return;
    }
    const std::string& data = carrier.data();
    const std::string& account = info->tradeaccountnumber();
    switch (carrier.type()) {
    case tg::PUSH_ORDER:
        onOrder(core, client, rules, *store, *info, data, carrier.series_id());
        break;
    case tg::PUSH_MATCH: {
        auto match = ParsedWhole<tg::MatchInfo>(data, tg::PUSH_MATCH);
        if (!match) {
            break;
        }
        core.convertInstrCode(match);
        if (match->account() != account) {
            break;
        }
        // Filed as it is: its text is made on the log's thread.
        NLOG_INFO << " PUSH_MATCH " << utils::singleLineLater(match);
        store->setData(datacenter::recordTypeId<tg::MatchInfo>(), match->match_no(), match);
        core.host().hostOrderNotify(match, nullptr, tg::PUSH_MATCH);
        client.pushFetchFunds(true);
        break;
    }
    case tg::PUSH_FUND: {
        tg::FutureBalance balance;
        if (!ParseWhole(balance, data, tg::PUSH_FUND) || balance.account() != account) {
            break;
        }
        if (rules.fundLineAtInfo) {
            NLOG_INFO << " PUSH_FUND " << utils::messageToSingleLine(balance);
        } else {
            NLOG_DEBUG << " PUSH_FUND " << utils::messageToSingleLine(balance);
        }
        client.pushFetchFunds(false);
        break;
    }
    case tg::PUSH_ACCOUNT_DISCONNECT:
        onTakeover(core, rules, *store, *info, data);
        break;
    case tg::PUSH_POSITION_SUMMARY:
        onPositionSummary(core, client, rules, *info, data);
        break;
    case tg::PUSH_2FA_CONTACTINFO: {
        // Filed under its own account: the contact list of a login still waiting for its code.
        auto contact = ParsedWhole<tg::ContactInfo>(data, tg::PUSH_2FA_CONTACTINFO);
        if (!contact) {
            break;
        }
        // The contacts are a mobile number or an e-mail address: the line names only their count.
        tg::ContactInfo shown(*contact);
        shown.clear_contact();
        NLOG_INFO << " PUSH_2FA_CONTACTINFO " << utils::messageToSingleLine(shown) << " contacts "
                  << contact->contact_size();
        store->setData(datacenter::recordTypeId<tg::ContactInfo>(), contact->account(), contact);
        break;
    }
    default:
        break;
    }
}

}  // namespace norva::pylon::zhongtai
