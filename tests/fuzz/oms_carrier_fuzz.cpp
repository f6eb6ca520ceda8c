// The order-management (OMS) link's reading side: messages as the WebSocket client hands them
// to the link (a futures carrier matched to no pending request goes to the trade client's push
// handlers), and the futures and stock reply completions of the OMS trade client that read and
// file the inner records, with a fresh data center behind a fresh, never connected client per
// input; its futures account is flagged is_connect_gts and logged in. The input is a series of
// records:
//   kind (1 byte, % 4: 0 futures reply, 1 futures failure, 2 message on the link, 3 stock reply),
//   request type (2 bytes, little-endian), length (2 bytes, little-endian), then that many bytes:
//   a futures or stock carrier for a reply, an ErrorMsg for a failure, the message itself.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ayers_data.pb.h"
#include "base_msg_def.pb.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "datacenter/data_center.h"
#include "fuzz/trade_fuzz_support.h"
#include "trade_msg_def.pb.h"

namespace {

using namespace norva::pylon;
namespace dc = norva::pylon::datacenter;

std::shared_ptr<dc::CAccountData> account(dc::CDataCenter& center, const std::string& number, const std::string& type)
{
    auto store = fuzz::loggedInAccount(center, number, type);
    store->updateAccountInfo([&type](dc::CAccountInfo& info) {
        info.set_session_id(9);
        if (type == "FUTURES") {
            info.set_tradeaccounttype("FUTURES_MARGIN");
            info.mutable_future()->set_is_connect_gts(true);
        }
    });
    return store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUpTradeProcess();
    auto center = std::make_shared<dc::CDataCenter>();
    center->setCurrentFutureAccount(account(*center, "F200", "FUTURES"));
    center->setCurrentStockAccount(account(*center, "S200", "STOCK"));
    fuzz::loadInstruments(*center);
    const auto user = fuzz::loggedInUser();

    oms::COmsLinkOptions link;
    link.reconnectMs = 3600 * 1000;
    zhongtai::CTradeTimings timings;
    // Account series that follow a login reply run at once; nothing is ever connected.
    timings.accountSeriesPauseMs = 0;
    timings.accountRepeatMs = 0;
    auto client = std::make_unique<oms::COmsTrdClient>(&fuzz::clientLoop(), "ws://127.0.0.1:9", link, timings, center);
    client->SetUserData(user);
    client->trade().core().withSession([](zhongtai::CTradeSession& session) {
        session.m_strAccount = "F200";
        session.m_nSessionId = 9;
    });

    // As the link's loop thread delivers them: one after another.
    fuzz::clientLoop().RunInLoopSync([&client, data, size] {
        size_t at = 0;
        while (at + 5 <= size) {
            const int kind = data[at] % 4;
            const int type = data[at + 1] | (data[at + 2] << 8);
            const size_t length = data[at + 3] | (size_t(data[at + 4]) << 8);
            at += 5;
            const size_t take = length < size - at ? length : size - at;
            std::string bytes(reinterpret_cast<const char*>(data + at), take);
            at += take;
            if (kind == 2) {
                // The link's own entry for a message, as its WebSocket callback reaches it.
                client->OnRecvData(std::move(bytes), norva::OP_BINARY);
                continue;
            }
            if (kind == 3) {
                if (auto reply = fuzz::parsedOr<norva::ayers_gateway::TradeMsgCarrier>(bytes)) {
                    client->onStockRespone(reply, nullptr, true, static_cast<norva::ayers_gateway::RequestType>(type),
                                           nullptr);
                }
                continue;
            }
            data::IMessagePtr reply;
            data::IMessagePtr error;
            if (kind == 1) {
                error = fuzz::parsedOr<norva::base::ErrorMsg>(bytes);
            } else {
                reply = fuzz::parsedOr<norva::trade_gateway::TradeMsgCarrier>(bytes);
            }
            if (reply || error) {
                client->onRespone(reply, error, true, static_cast<norva::trade_gateway::TradeMsgType>(type), nullptr);
            }
        }
    });
    client->Release();
    client.reset();
    return 0;
}
