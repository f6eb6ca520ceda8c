// The quote connection's reading side: carriers as the WebSocket client hands them over, through
// the message-type registry into the client's dispatch (answers by number, the eight push types
// into the push stage), then one flush into the data stores. The input is a series of carriers,
// each led by its length in two bytes (little-endian).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <QCoreApplication>

#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "datacenter/data_center.h"
#include "fuzz/quote_fuzz_support.h"
#include "quote_msg_def.pb.h"

using namespace norva::pylon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUpQuoteProcess();
    auto dataCenter = std::make_shared<datacenter::CDataCenter>();
    auto user = std::make_shared<datacenter::CUserData>(3000);
    dataCenter->setUserData("trader01", user);
    dataCenter->getContractData()->Initialize(
        {bussiness_test::makeInstrument(norva::common::SEHK, "00700", norva::common::STOCKS),
         bussiness_test::makeInstrument(norva::common::NASDAQ, "AAPL", norva::common::STOCKS),
         bussiness_test::makeInstrument(norva::common::HKFE, "HSImain", norva::common::FUTURE)},
        false);
    quote::QuoteClientOptions options;
    options.pushLogSecond = 0;
    options.refreshRateMs = 3600 * 1000;  // flushed below, never by the timer
    // Never connected: the carriers come straight from the input.
    auto client = std::make_unique<quote::CQuoteClient>(&fuzz::clientLoop(), "ws://127.0.0.1:9", dataCenter, options);

    fuzz::clientLoop().RunInLoopSync([&client, data, size] {
        size_t at = 0;
        while (at + 2 <= size) {
            const size_t length = data[at] | (size_t(data[at + 1]) << 8);
            at += 2;
            const size_t take = length < size - at ? length : size - at;
            client->OnRecvData(std::string(reinterpret_cast<const char*>(data + at), take), norva::OP_BINARY);
            at += take;
        }
    });
    client->slotTimeOut();
    client->slotPushDataLog();
    client.reset();
    return 0;
}
