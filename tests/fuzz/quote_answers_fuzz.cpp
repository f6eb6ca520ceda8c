// The quote proxy's reply handlers, the readers of the quote answers' inner messages: a query or
// subscription sent through the proxy on a fresh, never connected quote client (its requests
// are numbered from 1 and stay pending), then carriers as the WebSocket client hands them over
// into the client's dispatch, which answers the pending requests by number; the instrument,
// plate and option-chain lists, whose queries block or need a loaded market, go to their public
// handlers as the dispatch would hand them. The first byte picks the operation (% 8); then
// carriers, each led by its length in two bytes (little-endian); a length of 0 asks for a
// re-subscription pass at that point.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/support/fake_sqlite_cli.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "datacenter/data_center.h"
#include "fuzz/quote_fuzz_support.h"
#include "quote_msg_def.pb.h"

namespace {

using namespace norva::pylon;
namespace pbq = norva::quote;
namespace pbc = norva::common;

using Carriers = std::vector<std::shared_ptr<pbq::QuoteMsgCarrier>>;

// The loop-thread handlers of the lists, each carrier as the dispatch hands it over.
void handLists(proxy::CProxyQuoteClient& proxy, int operation, const Carriers& carriers)
{
    for (const auto& carrier : carriers) {
        if (operation == 5) {
            proxy.getAllInstrInfo(carrier);
        } else if (operation == 6) {
            proxy.getPlateSharedList(carrier);
        } else {
            proxy.getOptionChain(carrier);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUpQuoteProcess();
    if (size < 1) {
        return 0;
    }
    const int operation = data[0] % 8;
    auto dataCenter = std::make_shared<datacenter::CDataCenter>();
    auto user = std::make_shared<datacenter::CUserData>(3000);
    user->setData(datacenter::recordTypeId<datacenter::CMarket>(), "sub",
                  bussiness_test::makeMarket("sub", "market-token", {{"HK_STOCK", "REAL"}, {"US_STOCK", "DELAYED"}}));
    dataCenter->setUserData("trader01", user);
    const auto tencent = bussiness_test::makeInstrument(pbc::SEHK, "00700", pbc::STOCKS);
    dataCenter->getContractData()->Initialize(
        {tencent, bussiness_test::makeInstrument(pbc::NASDAQ, "AAPL", pbc::STOCKS),
         bussiness_test::makeInstrument(pbc::HKFE, "HSImain", pbc::FUTURE)},
        false);
    quote::QuoteClientOptions options;
    options.pushLogSecond = 0;
    options.refreshRateMs = 3600 * 1000;
    auto client = std::make_shared<quote::CQuoteClient>(&fuzz::clientLoop(), "ws://127.0.0.1:9", dataCenter, options);
    auto proxy = std::make_shared<proxy::CProxyQuoteClient>(dataCenter, client,
                                                            std::make_shared<bussiness_test::CFakeSqliteCli>());
    proxy->SetQryQuoteCli(client);

    switch (operation) {
    case 0:
        proxy->QueryPlateSort(pbc::HK, pbc::ETF, pbq::DESCENDING_ORDER, 20, pbq::REAL_QUOTE_MSG);
        break;
    case 1:
        proxy->QuerySharedWarrantSort(pbc::SEHK, pbc::PE_RATIO, pbq::DESCENDING_ORDER, 20, pbq::REAL_QUOTE_MSG);
        break;
    case 2:
        proxy->QueryStockSort(pbc::US, pbc::PB_RATIO, pbq::ASCENDING_ORDER, 20, pbq::DELAY_QUOTE_MSG,
                              pbq::INTRADAY);
        break;
    case 3:
    case 4: {
        // The second form for a subscriber of real-time quotes.
        const int subscriber = proxy->RegisterSubscriber("CQuoteList", operation == 4);
        proxy->Subscribe(subscriber, {{pbq::SUB_BASIC, {tencent}}, {pbq::SUB_SNAPSHOT, {tencent}}},
                         pbq::SUB_WITH_MSG_DATA, nullptr, true, pbq::INTRADAY);
        break;
    }
    default:
        break;
    }

    // Records of length 0 start a re-subscription pass there (it runs before the next carrier).
    Carriers listed;
    size_t at = 1;
    while (at < size) {
        fuzz::clientLoop().RunInLoopSync([&] {
            while (at + 2 <= size) {
                const size_t length = data[at] | (size_t(data[at + 1]) << 8);
                at += 2;
                if (length == 0) {
                    return;
                }
                const size_t take = length < size - at ? length : size - at;
                std::string bytes(reinterpret_cast<const char*>(data + at), take);
                at += take;
                if (operation >= 5) {
                    auto carrier = std::make_shared<pbq::QuoteMsgCarrier>();
                    if (carrier->ParseFromString(bytes)) {
                        listed.push_back(std::move(carrier));
                    }
                    continue;
                }
                client->OnRecvData(std::move(bytes), norva::OP_BINARY);
            }
            at = size;
        });
        if (at < size) {
            proxy->ReSubscribe();
        }
    }
    if (operation >= 5) {
        fuzz::clientLoop().RunInLoopSync([&] { handLists(*proxy, operation, listed); });
    }
    // What the answers posted back to the loop.
    fuzz::clientLoop().RunInLoopSync([] {});
    proxy.reset();
    client->Release();
    client.reset();
    return 0;
}
