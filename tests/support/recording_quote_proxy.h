#pragma once

// A quote subscription proxy that records what widgets ask of it instead of going to a server:
// subscriber registrations, subscriptions and releases (codes per child type), queries and
// minute K-line subscriptions. Replies are left to the test (the recorded callbacks).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bussiness/proxy/proxy_quote_client.h"

namespace norva::test {

struct QuoteSubscribeCall
{
    int id;
    std::map<int, std::vector<std::string>> codes;  // child type -> instrument codes
    int type;
    bool hasCallback;
    bool subscribe;
    int session;
};

struct QuoteQueryCall
{
    std::shared_ptr<google::protobuf::Message> request;
    int type;
    pylon::proxy::CProxyQuoteClient::ReplyCallback callback;
};

// One sort query: kind 0 stock, 1 plate, 2 warrant; zone holds the exchange of a warrant query
// and field the plate type of a plate query.
struct SortQueryCall
{
    int kind;
    int zone;
    int field;
    int direction;
    std::uint64_t count;
    int quoteType;
    int session;
};

struct KlineMinCall
{
    std::string code;
    bool subscribe;
    int session;
    const void* instrument;
};

// GUI thread (as the widgets under test call it).
class CRecordingProxy : public pylon::proxy::CProxyQuoteClient
{
public:
    // With a subscriber id every registration answers it; without one the proxy registers for real.
    explicit CRecordingProxy(std::shared_ptr<pylon::datacenter::IDataCenter> center,
                             std::optional<int> subscriberId = std::nullopt)
        : CProxyQuoteClient(std::move(center), nullptr, nullptr), m_subscriberId(subscriberId)
    {
    }

    int RegisterSubscriber(const std::string& name, bool realtime) override
    {
        registered.emplace_back(name, realtime);
        return m_subscriberId ? *m_subscriberId : CProxyQuoteClient::RegisterSubscriber(name, realtime);
    }

    void Subscribe(int id, InstrumentList instruments, norva::quote::SubscribeMsgType type, SubscribeCallback callback,
                   bool subscribe, norva::quote::SessionType session) override
    {
        QuoteSubscribeCall call{id, {}, type, static_cast<bool>(callback), subscribe, session};
        for (const auto& [child, list] : instruments) {
            for (const auto& info : list) {
                call.codes[child].push_back(info->base().instr_code());
            }
        }
        calls.push_back(std::move(call));
        replies.push_back(std::move(callback));
    }

    void QueryQuoteData(MessagePtr request, int type, ReplyCallback callback) override
    {
        queries.push_back({std::move(request), type, std::move(callback)});
    }

    void QueryStockSort(norva::common::ZoneType zone, norva::common::SnapshotSortField field,
                        norva::quote::QueryInstrSortType direction, std::uint64_t count,
                        norva::quote::SubQuoteMsgType quoteType, norva::quote::SessionType session) override
    {
        sorts.push_back({0, zone, field, direction, count, quoteType, session});
    }

    void QueryPlateSort(norva::common::ZoneType zone, norva::common::PlateType plateType,
                        norva::quote::QueryInstrSortType direction, std::uint64_t count,
                        norva::quote::SubQuoteMsgType quoteType) override
    {
        sorts.push_back({1, zone, plateType, direction, count, quoteType, 0});
    }

    void QuerySharedWarrantSort(norva::common::ExchangeType exchange, norva::common::SnapshotSortField field,
                                norva::quote::QueryInstrSortType direction, std::uint64_t count,
                                norva::quote::SubQuoteMsgType quoteType) override
    {
        sorts.push_back({2, exchange, field, direction, count, quoteType, 0});
    }

    void SubscribeKlineMinData(InstrumentPtr instrument, bool subscribe, norva::quote::SessionType session) override
    {
        klineMins.push_back({instrument->base().instr_code(), subscribe, session, instrument.get()});
    }

    void clear()
    {
        calls.clear();
        replies.clear();
        queries.clear();
        klineMins.clear();
        sorts.clear();
    }

    std::vector<std::pair<std::string, bool>> registered;
    std::vector<QuoteSubscribeCall> calls;
    std::vector<SubscribeCallback> replies;
    std::vector<QuoteQueryCall> queries;
    std::vector<KlineMinCall> klineMins;
    std::vector<SortQueryCall> sorts;

private:
    std::optional<int> m_subscriberId;
};

}  // namespace norva::test
