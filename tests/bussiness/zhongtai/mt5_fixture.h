#pragma once

// The MT5 side of the trade client against the scripted gateway: the FOREX account M3001 of the
// data-center fixture is the current forex account; pushes can be handed to the client directly
// on the test thread, and its order notices are recorded.

#include "bussiness/zhongtai/trade_gateway_fixture.h"
#include "mt5_msg.pb.h"

#include <tuple>

namespace trade_test {

namespace mt5 = norva::mt5;

// The client with its MT5 push handler reachable by the tests.
class CMt5Client : public CZhongTaiClient
{
public:
    using CZhongTaiClient::CZhongTaiClient;
    void push(const std::string& payload) { onMt5PushData(payload); }
};

// A push carrier of this type and inner message, as the gateway writes it.
inline std::string carrierBytes(int type, const google::protobuf::Message& inner, int retCode = 0)
{
    mt5::TradeMsgCarrier carrier;
    carrier.set_type(static_cast<mt5::RequestType>(type));
    carrier.set_data(inner.SerializeAsString());
    if (retCode != 0) {
        carrier.mutable_ret()->set_code(static_cast<mt5::TreadeRetCode>(retCode));
    }
    return carrier.SerializeAsString();
}

// Every emission of one signal, its arguments as the receiver got them.
template <class... Args>
class CSignalLog
{
public:
    template <class Sender, class Signal>
    CSignalLog(Sender* sender, Signal signal)
    {
        QObject::connect(
            sender, signal, sender,
            [this](Args... args) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_calls.emplace_back(args...);
            },
            Qt::DirectConnection);
    }
    std::vector<std::tuple<Args...>> calls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    size_t count() { return calls().size(); }

private:
    std::mutex m_mutex;
    std::vector<std::tuple<Args...>> m_calls;
};

// The positions a store publishes, (key, side) in order.
class CPositionSides
{
public:
    explicit CPositionSides(const std::shared_ptr<dc::CAccountData>& store)
    {
        m_handle = store->subscribeKeyed(
            dc::recordTypeId<mt5::PositionRsp>(), std::string(),
            [this](const norva::pylon::tradecommon::IDataKey& key, const dc::Record& record) {
                const auto p = std::dynamic_pointer_cast<mt5::PositionRsp>(record);
                std::lock_guard<std::mutex> lock(m_mutex);
                m_sides.emplace_back(key.m_strKey, p ? p->action() : -1);
            });
    }
    std::vector<std::pair<std::string, int>> sides()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sides;
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<std::string, int>> m_sides;
    dc::RecordHandle m_handle;
};

struct CNotice
{
    int type;
    IMessagePtr record;
};

class Mt5Test : public TradeGatewayTest
{
protected:
    static constexpr const char* kForex = "M3001";

    void SetUp() override
    {
        TradeGatewayTest::SetUp();
        auto info = std::make_shared<dc::CAccountInfo>(fixture<dc::CAccountInfo>("forex_account"));
        m_store = std::make_shared<dc::CAccountData>(3000);
        m_store->setAccountInfo(info);
        m_dataCenter->addAccount(kForex, m_store);
        m_dataCenter->setCurrentAccount(kForex);
    }

    static CTradeTimings mt5Timings(int mt5TimeoutSecond = 2)
    {
        CTradeTimings timings = FastTimings(mt5TimeoutSecond, kPauseMs);
        timings.accountRepeatMs = 100;
        return timings;
    }

    std::unique_ptr<CZhongTaiClient> newClient(CTradeTimings timings) override
    {
        auto client = std::make_unique<CMt5Client>(&m_loop, std::string(), std::move(timings), m_dataCenter);
        QObject::connect(
            client.get(), &CZhongTaiClient::sigOrderNotify, client.get(),
            [this](IMessagePtr record, IMessagePtr, int type) {
                std::lock_guard<std::mutex> lock(m_noticeMutex);
                m_notices.push_back({type, std::move(record)});
            },
            Qt::DirectConnection);
        return client;
    }

    void startMt5(std::vector<std::string> peerArgs = {"--fixtures"}, int mt5TimeoutSecond = 2)
    {
        start(std::move(peerArgs), mt5Timings(mt5TimeoutSecond));
    }

    // Connected to a gateway whose fixture accounts answer, M3001 logged in.
    void startLoggedIn(CTradeTimings timings = mt5Timings())
    {
        start({"--fixtures"}, std::move(timings));
        connectAndAuth();
        loggedIn();
    }

    CMt5Client& mt5Client() { return static_cast<CMt5Client&>(*m_client); }

    // The client's MT5 session as a logged-in account M3001 with session 5001 would have it.
    void loggedIn(uint64_t session = 5001)
    {
        setLogin(kForex, true, session);
        m_client->core().withSession([&](norva::pylon::zhongtai::CTradeSession& s) {
            s.m_strMt5Account = kForex;
            s.m_nMt5SessionNo = static_cast<int64_t>(session);
        });
    }

    std::vector<int> notices()
    {
        std::lock_guard<std::mutex> lock(m_noticeMutex);
        std::vector<int> out;
        for (const auto& n : m_notices) {
            out.push_back(n.type);
        }
        return out;
    }
    std::vector<CNotice> noticeRecords()
    {
        std::lock_guard<std::mutex> lock(m_noticeMutex);
        return m_notices;
    }
    void clearNotices()
    {
        std::lock_guard<std::mutex> lock(m_noticeMutex);
        m_notices.clear();
    }

    void mt5Reply(const IMessagePtr& rsp, const IMessagePtr& error, int type,
                  const ResponseCallback& callback = nullptr)
    {
        m_client->onMt5Respone(rsp, error, true, static_cast<mt5::RequestType>(type), callback);
    }

    template <class T>
    std::shared_ptr<T> stored(const std::string& key)
    {
        return m_store->getDataAs<T>(typeId<T>(), key);
    }

    std::vector<CCommand> mt5Commands(std::chrono::milliseconds window) { return commands("/mt5", window); }

    std::shared_ptr<dc::CAccountData> m_store;
    std::mutex m_noticeMutex;
    std::vector<CNotice> m_notices;
};

}  // namespace trade_test
