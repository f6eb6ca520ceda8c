// The socket.io trade client's reading side: carriers of the futures, stock and MT5 families as
// its dispatch receives them (the reply completions that read the inner records and file them in
// the accounts' stores, the failure half, the namespace push handlers), with a fresh data center
// behind a fresh client per input; its futures, stock and forex accounts are logged in. The
// input is a series of records:
//   flags (1 byte: channel = flags & 3, 0 futures, 1 stock, 2 or 3 MT5; kind = (flags >> 2) & 3,
//          0 reply, 1 failure, 2 or 3 push), request type (2 bytes, little-endian),
//   length (2 bytes, little-endian), then that many bytes: a carrier of the channel's family for
//   a reply, an ErrorMsg for a failure, the serialised carrier for a push.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ayers_data.pb.h"
#include "base_msg_def.pb.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "datacenter/data_center.h"
#include "fuzz/trade_fuzz_support.h"
#include "mt5_msg.pb.h"
#include "trade_msg_def.pb.h"

namespace {

using namespace norva::pylon;
namespace dc = norva::pylon::datacenter;

// The push handlers are the client's own, reached as its socket.io listeners reach them.
class CFuzzedClient : public zhongtai::CZhongTaiClient
{
public:
    using CZhongTaiClient::CZhongTaiClient;
    void push(int channel, const std::string& payload)
    {
        if (channel == 0) {
            onPushData(payload);
        } else if (channel == 1) {
            onStockPushData(payload);
        } else {
            onMt5PushData(payload);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUpTradeProcess();
    auto center = std::make_shared<dc::CDataCenter>();
    center->setCurrentFutureAccount(fuzz::loggedInAccount(*center, "F100", "FUTURES"));
    center->setCurrentStockAccount(fuzz::loggedInAccount(*center, "S100", "STOCK"));
    center->setCurrentFxAccount(fuzz::loggedInAccount(*center, "M100", "FOREX"));
    fuzz::loadInstruments(*center);
    const auto user = fuzz::loggedInUser();

    zhongtai::CTradeTimings timings;
    // Account series that follow a login reply run at once; nothing is ever connected.
    timings.accountSeriesPauseMs = 0;
    timings.accountRepeatMs = 0;
    timings.sioOptions.close_grace_ms = 0;
    auto client = std::make_unique<CFuzzedClient>(&fuzz::clientLoop(), std::string(), timings, center);
    client->SetUserData(user);
    client->core().withSession([](zhongtai::CTradeSession& session) {
        session.m_strMt5Account = "M100";
        session.m_nMt5SessionNo = 5001;
    });

    // As the socket.io thread delivers them: one after another on one thread.
    fuzz::clientLoop().RunInLoopSync([&client, data, size] {
        size_t at = 0;
        while (at + 5 <= size) {
            const int channel = (data[at] & 3) == 3 ? 2 : data[at] & 3;
            const int kind = (data[at] >> 2) & 3;
            const int type = data[at + 1] | (data[at + 2] << 8);
            const size_t length = data[at + 3] | (size_t(data[at + 4]) << 8);
            at += 5;
            const size_t take = length < size - at ? length : size - at;
            const std::string bytes(reinterpret_cast<const char*>(data + at), take);
            at += take;
            if (kind >= 2) {
                client->push(channel, bytes);
                continue;
            }
            data::IMessagePtr reply;
            data::IMessagePtr error;
            if (kind == 1) {
                error = fuzz::parsedOr<norva::base::ErrorMsg>(bytes);
            } else if (channel == 0) {
                reply = fuzz::parsedOr<norva::trade_gateway::TradeMsgCarrier>(bytes);
            } else if (channel == 2) {
                reply = fuzz::parsedOr<norva::mt5::TradeMsgCarrier>(bytes);
            } else {
                reply = fuzz::parsedOr<norva::ayers_gateway::TradeMsgCarrier>(bytes);
            }
            if (!reply && !error) {
                continue;  // what the client's own carrier parse drops
            }
            if (channel == 0) {
                client->onRespone(reply, error, true, static_cast<norva::trade_gateway::TradeMsgType>(type), nullptr);
            } else if (channel == 2) {
                client->onMt5Respone(reply, error, true, static_cast<norva::mt5::RequestType>(type), nullptr);
            } else {
                client->onStockRespone(reply, error, true, static_cast<norva::ayers_gateway::RequestType>(type),
                                       nullptr);
            }
        }
    });
    client->Release();
    client.reset();
    return 0;
}
