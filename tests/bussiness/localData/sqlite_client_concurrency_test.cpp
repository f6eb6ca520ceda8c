// One client used from several threads at once; the lock serializes every operation. Run under
// ThreadSanitizer with -DNORVA_TSAN=ON.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "cache_test_support.h"

using namespace norva::test;

TEST_F(CacheTest, WritersAndAReaderOnSeveralThreads)
{
    constexpr int kRounds = 40;
    std::atomic<bool> writing{true};
    std::thread instruments([&] {
        for (int i = 0; i < kRounds; ++i) {
            auto list = std::make_shared<norva::quote::SyncInstrRsp>();
            *list->add_instruments() = hkStock(std::to_string(i));
            *list->add_instruments() = hkFuture("HSI" + std::to_string(i));
            m_client->PersistInstruments(list);
            if (i % 10 == 9) {
                EXPECT_TRUE(m_client->DeleteInstruments());
            }
        }
    });
    std::thread klines([&] {
        for (int i = 0; i < kRounds; ++i) {
            m_client->PersistKline(klineResponse(norva::common::SEHK, "00700", norva::quote::DAY,
                                                 {makeKline(static_cast<std::uint64_t>(2 * i), i),
                                                  makeKline(static_cast<std::uint64_t>(2 * i + 1), i)}));
        }
    });
    std::thread reader([&] {
        auto request = std::make_shared<norva::quote::QueryKLineMsgReq>();
        request->set_exchange(norva::common::SEHK);
        request->set_code("00700");
        request->set_peroid_type(norva::quote::DAY);
        request->set_type(norva::quote::BY_VOL);
        request->set_direct(norva::quote::WITH_FRONT);
        request->set_start(1000);
        request->set_vol(1000);
        int previous = 0;
        while (writing.load()) {
            const int count = m_client->ReqKline(request)->kdata_size();
            // Each persist is one transaction: a reader sees whole pairs, never fewer than before.
            EXPECT_EQ(count % 2, 0);
            EXPECT_GE(count, previous);
            previous = count;
            m_client->ReqInstruments();
            m_client->ReqPlateSharedList("");
        }
    });
    instruments.join();
    klines.join();
    writing = false;
    reader.join();

    EXPECT_EQ(shell("SELECT count(*) FROM K_DAY_SEHK;"), std::to_string(2 * kRounds));
    // The last delete came after round 39, so nothing is listed any more.
    EXPECT_EQ(m_client->ReqInstruments()->instruments_size(), 0);
}
