/*
 * Turns the bytes of a futures or stock reply into records in an account store. FileFuturesReply
 * and FileStockReply switch on the message type, and each case hands parseAndFile a callback that
 * runs once the bytes have parsed. The callbacks copy the reply's parts into shared records and
 * file them under the record's type and a string key. Futures records that carry instrument codes
 * pass through the core's conversion before they are filed; stock records are filed as they came.
 * Lists that are whole are collected first and swapped in through replaceData, while the others
 * are filed record by record.
 */
#include "bussiness/zhongtai/trade_reply_filing.h"

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/currency_name.h"
#include "bussiness/zhongtai/trade_client_core.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common/msg/message_type_registry.h"
#include "datacenter/account_data.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::zhongtai {

namespace {

namespace tg = norva::trade_gateway;
namespace ag = norva::ayers_gateway;

// The table a record lands in follows from the static type T, not from the object behind the
// pointer. A pointer to a base type would therefore be filed under another id than readers of the
// concrete type ask for.
template <class T>
void file(datacenter::CDataSub& store, const std::string& key, std::shared_ptr<T> record)
{
    store.setData(datacenter::recordTypeId<T>(), key, std::move(record));
}

// Parses the whole reply; on success files it through `filing`.
template <class T, class Filing>
EFiling parseAndFile(const std::string& data, int type, Filing&& filing)
{
    // The reply lives only for this call and reaches the callback by const reference, so whatever
    // a callback wants to keep it must copy.
    T reply;
    if (!ParseWhole(reply, data, type)) {
        return EFiling::ParseError;
    }
    // The callback gives nothing back: Filed means the bytes parsed and were handed on, also when
    // the reply's list was empty.
    filing(reply);
    return EFiling::Filed;
}

// A copy of each element, converted, filed under its key; last to first when `reverse`.
template <class Element, class List, class Key>
void fileEach(const CTradeClientCore& core, datacenter::CDataSub& store, const List& list, bool reverse,
              Key&& key, const char* logText)
{
    // With reverse set and n = 3 the elements are taken at 2, 1, 0, otherwise at 0, 1, 2. Where
    // two elements share a key, this direction decides which of them is filed last.
    const int n = list.size();
    for (int k = 0; k < n; ++k) {
        auto copy = std::make_shared<Element>(list.Get(reverse ? n - 1 - k : k));
        // Conversion comes before the filing because the store shares the record from then on;
        // changing it later would alter an object that others may be reading.
        core.convertInstrCode(copy);
        NLOG_INFO << logText << utils::messageToSingleLine(*copy);
        file(store, key(*copy), copy);
    }
}

// The number of the account this store belongs to, or an empty string while the store has no
// account record. An empty result makes fileBalances skip each balance that names an account.
std::string ownAccount(datacenter::CAccountData& store)
{
    const auto info = store.getAccountInfo();
    return info ? info->tradeaccountnumber() : std::string();
}

// One reply yields three kinds of entry: the sum, the own balances by currency, and the reply
// itself under its account. The sum and the single balances share the FutureBalance table, so the
// suffix keeps them apart: for a currency named HKD the keys are HKDSum and HKD.
void fileBalances(datacenter::CAccountData& store, const tg::QueryFutureBalanceRsp& reply)
{
    auto sum = std::make_shared<tg::FutureBalance>(reply.sum_balance());
    NLOG_INFO << " QUERY_FREE_BALANCE_RSP QUERY_BALANCE_RSP " << utils::messageToSingleLine(*sum);
    file(store, tradehelper::GetCurrencyName(*sum) + "Sum", sum);
    // Read once before the loop, so that all balances of one reply are held against the same
    // account number even if the account record changes meanwhile.
    const std::string own = ownAccount(store);
    for (const auto& balance : reply.balances()) {
        if (balance.account() != own) {
            continue;
        }
        auto copy = std::make_shared<tg::FutureBalance>(balance);
        NLOG_INFO << " QUERY_FREE_BALANCE_RSP QUERY_BALANCE_RSP " << utils::messageToSingleLine(*copy);
        file(store, tradehelper::GetCurrencyName(*copy), copy);
    }
    NLOG_INFO << " 22QUERY_FREE_BALANCE_RSP QUERY_BALANCE_RSP " << utils::messageToSingleLine(reply);
    // Filed as a QueryFutureBalanceRsp, a table of its own, so the account key cannot meet a
    // currency key. This record keeps the balances of all accounts in the reply, also those
    // skipped above.
    file(store, reply.account(), std::make_shared<tg::QueryFutureBalanceRsp>(reply));
}

// The history list rebuilt from the converted entries, filed under the own account.
template <class Reply, class Element, class List, class Key, class Add>
void fileHistory(const CTradeClientCore& core, datacenter::CAccountData& store, const List& list, bool reverse,
                 const char* logText, Key&& key, Add&& add)
{
    // The reply is const and its entries carry unconverted codes, so a new list is put together
    // from the converted copies instead of filing the reply as it came.
    auto rebuilt = std::make_shared<Reply>();
    const int n = list.size();
    for (int k = 0; k < n; ++k) {
        auto copy = std::make_shared<Element>(list.Get(reverse ? n - 1 - k : k));
        core.convertInstrCode(copy);
        // The single record is filed here and its content is then copied by value into the rebuilt
        // list. List entry and single record are separate objects afterwards, and changing one
        // does not touch the other.
        file(store, key(*copy), copy);
        NLOG_INFO << logText << utils::messageToSingleLine(*copy);
        *add(*rebuilt) = *copy;
    }
    // The account is taken from the store and not from the reply, so the rebuilt list is found
    // under the same number the store's account record shows.
    rebuilt->set_account(ownAccount(store));
    file(store, rebuilt->account(), rebuilt);
}

// Gives the name of a currency enum value for use as a key. The field is looked up by its name, so
// the record must be of a message type that has a field called ccy.
std::string ccyName(const google::protobuf::Message& record, int value)
{
    return utils::GetEnumValueName(record, "ccy", value);
}

// Each element copied and filed under its key, after the list record itself.
template <class Element, class List, class Key>
void fileElements(datacenter::CDataSub& store, const List& list, Key&& key)
{
    // Elements are filed in the reply's order, and of two with the same key the later one is filed
    // last.
    for (const auto& element : list) {
        auto copy = std::make_shared<Element>(element);
        file(store, key(*copy), copy);
    }
}

// Stock order records keep what the stored record of the same order knows and the new one
// lacks: the order list its charge (a charge of its own wins), the trade list the order's terms
// and an executed order's FEX.
void fileOrderRecords(datacenter::CAccountData& store, const google::protobuf::RepeatedPtrField<ag::QryClientOrderSubRsp>& orders,
                      bool tradeList)
{
    const int typeId = datacenter::recordTypeId<ag::QryClientOrderSubRsp>();
    for (const auto& element : orders) {
        auto copy = std::make_shared<ag::QryClientOrderSubRsp>(element);
        // The stored record has to be read before the new one is filed under the same number. If
        // one reply names an order twice, the second element therefore meets the first one's
        // merged record here.
        const auto stored = store.getDataAs<ag::QryClientOrderSubRsp>(typeId, copy->order_no());
        // A charge of 0 counts as not told. With 12 stored, a new 0 becomes 12, while a new 15
        // stays 15.
        if (stored && !tradeList && copy->charge() == 0) {
            copy->set_charge(stored->charge());
        }
        if (stored && tradeList) {
            // These terms are taken over without looking at what the trade record holds: with an
            // order of 500 stored and a trade element of 200, the filed quantity is 500. Without a
            // stored record the element keeps its own values.
            copy->set_qty(stored->qty());
            copy->set_price(stored->price());
            copy->set_create_time(stored->create_time());
            copy->set_order_type(stored->order_type());
            copy->set_order_validity(stored->order_validity());
            copy->set_order_expiry_date(stored->order_expiry_date());
            copy->set_last_order_action_code(stored->last_order_action_code());
            // Keeps an order that was already FEX from falling back when a trade reply brings
            // another status. The order list has no such rule, and its status is filed as it
            // comes.
            if (copy->order_status() != ag::FEX && stored->order_status() == ag::FEX) {
                copy->set_order_status(ag::FEX);
            }
        }
        file(store, copy->order_no(), copy);
    }
}

}  // namespace

// The core serves for converting instrument codes, and seriesId appears in log lines without
// steering anything.
EFiling FileFuturesReply(const CTradeClientCore& core, datacenter::CAccountData& store, int type,
                         const std::string& data, uint64_t seriesId)
{
    switch (type) {
    case tg::QUERY_BALANCE_RSP:
    case tg::QUERY_FREE_BALANCE_RSP:
        return parseAndFile<tg::QueryFutureBalanceRsp>(data, type, [&](const auto& reply) { fileBalances(store, reply); });
    case tg::QUERY_ORDER_RSP:
        return parseAndFile<tg::QueryOrderRsp>(data, type, [&](const auto& reply) {
            // Filed from the last element to the first, so that the reply's first order is the one
            // filed last.
            fileEach<tg::FutureOrderInfo>(core, store, reply.orders(), true,
                                          [](const tg::FutureOrderInfo& r) { return r.order_no(); }, " ");
        });
    case tg::QUERY_POSITION_SUM_RSP:
    case tg::QUERY_FREE_POSITION_SUM_RSP:
        return parseAndFile<tg::QueryPositionSummaryRsp>(data, type, [&](const auto& reply) {
            // The whole list: a position it no longer holds goes, told as one of no lots.
            std::vector<std::pair<std::string, datacenter::Record>> listed;
            // The list must be complete before replaceData runs, since a stored position that is
            // not in it counts as gone. A reply that parses but lists no positions thus clears
            // them all.
            for (const auto& position : reply.positions()) {
                auto copy = std::make_shared<tg::PositionInfo>(position);
                // Must come before the record is listed, because the converted code is the key.
                // Listed under the raw code, a position would not match its stored entry.
                core.convertInstrCode(copy);
                NLOG_INFO << " QUERY_POSITION_SUM_RSP " << utils::messageToSingleLine(*copy);
                listed.emplace_back(copy->instr_code(), copy);
            }
            // The closing record is a fresh copy with the changes made on it, because the held one
            // is shared and may be in use elsewhere. A position of 3 lots that is no longer listed
            // is told with position 0 and profit 0, its other fields unchanged; a record of
            // another type gives null.
            store.replaceData(datacenter::recordTypeId<tg::PositionInfo>(), listed, [](const datacenter::Record& record) {
                const auto held = std::dynamic_pointer_cast<tg::PositionInfo>(record);
                auto gone = held ? std::make_shared<tg::PositionInfo>(*held) : nullptr;
                if (gone) {
                    gone->set_position(0);
                    gone->set_position_profit(0);
                }
                return gone;
            });
            NLOG_INFO << " 22QUERY_POSITION_SUM_RSP " << utils::messageToSingleLine(reply) << " id= " << seriesId;
        });
    case tg::QUERY_MATCH_RSP:
        return parseAndFile<tg::QueryMatchRsp>(data, type, [&](const auto& reply) {
            // The day's whole list: a deal it does not hold (one of a server that no longer has
            // it) goes, told once as cancelled, which no list shows.
            std::vector<std::pair<std::string, datacenter::Record>> listed;
            const int n = reply.matchs_size();
            for (int k = n - 1; k >= 0; --k) {
                // Taken from the end of the reply to its beginning, as the orders are, and listed
                // under the match number, which conversion does not concern.
                auto copy = std::make_shared<tg::MatchInfo>(reply.matchs(k));
                core.convertInstrCode(copy);
                NLOG_INFO << " QUERY_MATCH_RSP " << utils::messageToSingleLine(*copy);
                listed.emplace_back(copy->match_no(), copy);
            }
            store.replaceData(datacenter::recordTypeId<tg::MatchInfo>(), listed, [](const datacenter::Record& record) {
                const auto held = std::dynamic_pointer_cast<tg::MatchInfo>(record);
                auto gone = held ? std::make_shared<tg::MatchInfo>(*held) : nullptr;
                if (gone) {
                    // Only the status changes; the copy keeps the deal's number and its other
                    // fields, so a receiver can tell which deal went.
                    gone->set_status(tg::TRADE_STATUS_CANCEL);
                }
                return gone;
            });
            NLOG_INFO << " 22QUERY_MATCH_RSP " << utils::messageToSingleLine(reply);
        });
    case tg::QUERY_HIS_ORDER_RSP:
        return parseAndFile<tg::QueryHisOrderRsp>(data, type, [&](const auto& reply) {
            // Entries are filed last to first, and the rebuilt list therefore also runs opposite
            // to the reply.
            fileHistory<tg::QueryHisOrderRsp, tg::HisOrderInfo>(
                core, store, reply.orders(), true, " 11 QUERY_HIS_ORDER_RSP ",
                [](const tg::HisOrderInfo& r) { return r.order_no(); },
                [](tg::QueryHisOrderRsp& r) { return r.add_orders(); });
            NLOG_INFO << " 22 QUERY_HIS_ORDER_RSP " << utils::messageToSingleLine(reply);
        });
    case tg::QUERY_HIS_MATCH_RSP:
        return parseAndFile<tg::QueryHisMatchRsp>(data, type, [&](const auto& reply) {
            // Here the reply's order is kept, both for the single deals and in the rebuilt list.
            fileHistory<tg::QueryHisMatchRsp, tg::HisMatchInfo>(
                core, store, reply.matchs(), false, " QUERY_HIS_MATCH_RSP ",
                [](const tg::HisMatchInfo& r) { return r.match_no(); },
                [](tg::QueryHisMatchRsp& r) { return r.add_matchs(); });
            NLOG_INFO << " QUERY_HIS_MATCH_RSP " << utils::messageToSingleLine(reply);
        });
    case tg::INSERT_ORDER_RSP:
        return parseAndFile<tg::InsertOrderRsp>(data, type, [&](const auto& reply) {
            auto copy = std::make_shared<tg::InsertOrderRsp>(reply);
            core.convertInstrCode(copy);
            NLOG_INFO << " " << utils::messageToSingleLine(*copy) << " " << copy->local_time() << " id= " << seriesId;
            // The key is a constant, so a newer reply of this type takes the place of the former
            // one. Whoever needs each reply must take it as it is filed.
            file(store, "unknow", copy);
        });
    case tg::CANCEL_ORDER_RSP:
        return parseAndFile<tg::CancelOrderRsp>(data, type, [&](const auto& reply) {
            NLOG_INFO << " CANCEL_ORDER_RSP " << utils::messageToSingleLine(reply);
            file(store, "unknow", std::make_shared<tg::CancelOrderRsp>(reply));
        });
    case tg::MOD_ORDER_RSP:
        return parseAndFile<tg::ModOrderRsp>(data, type, [&](const auto& reply) {
            NLOG_INFO << " MOD_ORDER_RSP " << utils::messageToSingleLine(reply);
            file(store, "unknow", std::make_shared<tg::ModOrderRsp>(reply));
        });
    default:
        // Returned before any parsing, so a caller can tell a type that is not handled here from
        // bytes that did not parse.
        return EFiling::NotFiled;
    }
}

// The list replies file the reply under its client account code and then its elements under keys
// of their own; the two IPO replies file just their elements.
EFiling FileStockReply(datacenter::CAccountData& store, int type, const std::string& data)
{
    switch (type) {
    case ag::CLIENT_BALANCE_RSP:
        return parseAndFile<ag::ClientBalanceRsp>(data, type, [&](const auto& reply) {
            NLOG_INFO << " CLIENT_BALANCE_RSP " << utils::messageToSingleLine(reply);
            file(store, reply.client_acc_code(), std::make_shared<ag::ClientBalanceRsp>(reply));
            fileElements<ag::ClientBalanceSubRsp>(store, reply.bals(),
                                                  [](const auto& r) { return ccyName(r, r.ccy()); });
        });
    case ag::CCY_ENQ_RSP:
        return parseAndFile<ag::CcyEnqRsp>(data, type, [&](const auto& reply) {
            NLOG_INFO << " CCY_ENQ_RSP " << utils::messageToSingleLine(reply);
            file(store, reply.client_acc_code(), std::make_shared<ag::CcyEnqRsp>(reply));
            fileElements<ag::CcyEnqSubRsp>(store, reply.ccy(), [](const auto& r) { return ccyName(r, r.ccy()); });
        });
    case ag::ORDER_CHARGE_RSP:
        return parseAndFile<ag::OrderChargeRsp>(data, type, [&](const auto& reply) {
            NLOG_INFO << " ORDER_CHARGE_RSP " << utils::messageToSingleLine(reply);
            file(store, reply.client_acc_code(), std::make_shared<ag::OrderChargeRsp>(reply));
        });
    case ag::IPO_ENQ_RSP:
        // Every element under one key: the store keeps the last, each is published in turn.
        return parseAndFile<ag::IpoEnqRsp>(data, type, [&](const auto& reply) {
            NLOG_INFO << " IPO_ENQ_RSP " << utils::messageToSingleLine(reply);
            fileElements<ag::IpoEnqSubRsp>(store, reply.sub(), [](const auto&) { return std::string("unknow"); });
        });
    case ag::IPO_MASTER_RSP:
        // As the enquiry: each IPO, its quantity list inside, under one key.
        return parseAndFile<ag::IpoMasterRsp>(data, type, [&](const auto& reply) {
            NLOG_INFO << " IPO_MASTER_RSP " << utils::messageToSingleLine(reply);
            fileElements<ag::IpoRsp>(store, reply.ipo(), [](const auto&) { return std::string("unknow"); });
        });
    case ag::CLIENT_ORDER_RSP:
        return parseAndFile<ag::QryClientOrderRsp>(data, type, [&](const auto& reply) {
            NLOG_INFO << " CLIENT_ORDER_RSP " << utils::messageToSingleLine(reply);
            // The list record keeps the orders as the reply gave them, while the single order
            // records filed next carry what was merged from the store. The two can differ for one
            // order, for instance in the charge.
            file(store, reply.client_acc_code(), std::make_shared<ag::QryClientOrderRsp>(reply));
            fileOrderRecords(store, reply.orders(), false);
        });
    case ag::CLIENT_TRADE_RSP:
        return parseAndFile<ag::QryClientTradeRsp>(data, type, [&](const auto& reply) {
            NLOG_INFO << " CLIENT_TRADE_RSP " << utils::messageToSingleLine(reply);
            file(store, reply.client_acc_code(), std::make_shared<ag::QryClientTradeRsp>(reply));
            fileOrderRecords(store, reply.orders(), true);
        });
    case ag::PORTFOLIO_RSP:
        return parseAndFile<ag::PortfolioRsp>(data, type, [&](const auto& reply) {
            NLOG_INFO << " PORTFOLIO_RSP " << utils::messageToSingleLine(reply);
            file(store, reply.client_acc_code(), std::make_shared<ag::PortfolioRsp>(reply));
            fileElements<ag::PortfolioCashRsp>(store, reply.cash(), [](const auto& r) { return ccyName(r, r.ccy()); });
            fileElements<ag::PortfolioLimitRsp>(store, reply.limit(),
                                                [](const auto& r) { return std::to_string(r.limit_code()); });
            // The whole holding: a product it no longer lists goes, told as one of no shares.
            std::vector<std::pair<std::string, datacenter::Record>> listed;
            for (const auto& product : reply.product()) {
                listed.emplace_back(product.product_code(), std::make_shared<ag::PortfolioProductRsp>(product));
            }
            // The same exchange as for futures positions: a product missing from the new list is
            // told through a copy whose three quantities are 0, and the record held so far is left
            // untouched.
            store.replaceData(datacenter::recordTypeId<ag::PortfolioProductRsp>(), listed,
                              [](const datacenter::Record& record) {
                                  const auto held = std::dynamic_pointer_cast<ag::PortfolioProductRsp>(record);
                                  auto gone = held ? std::make_shared<ag::PortfolioProductRsp>(*held) : nullptr;
                                  if (gone) {
                                      gone->set_qty(0);
                                      gone->set_avail_qty(0);
                                      gone->set_avail_sell_qty(0);
                                  }
                                  return gone;
                              });
        });
    case ag::MULTI_ORDER_RSP:
        return parseAndFile<ag::MultiOrderRsp>(data, type, [&](const auto& reply) {
            NLOG_INFO << " MULTI_ORDER_RSP " << utils::messageToSingleLine(reply);
            file(store, reply.client_acc_code(), std::make_shared<ag::MultiOrderRsp>(reply));
            fileElements<ag::MultiOrderSubRsp>(store, reply.orders(), [](const auto& r) { return r.updated_time(); });
        });
    case ag::MULTI_TRADE_RSP:
        return parseAndFile<ag::MultiTradeRsp>(data, type, [&](const auto& reply) {
            NLOG_INFO << " MULTI_TRADE_RSP " << utils::messageToSingleLine(reply);
            file(store, reply.client_acc_code(), std::make_shared<ag::MultiTradeRsp>(reply));
            // The elements have the same type as those of the multi order reply, so both replies
            // file into one table.
            fileElements<ag::MultiOrderSubRsp>(store, reply.orders(), [](const auto& r) { return r.updated_time(); });
        });
    default:
        return EFiling::NotFiled;
    }
}

// After a false return the message may hold part of the data and must not be used, which is why
// parseAndFile leaves at once.
bool ParseWhole(google::protobuf::MessageLite& message, const std::string& data, int type)
{
    if (message.ParseFromString(data)) {
        return true;
    }
    // The length is logged in place of the bytes, so account data stays out of the log.
    NLOG_ERR << " Parse Error, type " << type << " length " << static_cast<uint64_t>(data.size());
    return false;
}

}  // namespace norva::pylon::zhongtai
