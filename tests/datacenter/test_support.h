#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common_msg_def.pb.h"

namespace norva::pylon::datacenter::test {

// The local date every test sees as today.
constexpr int kTodayYear = 2027;
constexpr int kTodayMonth = 1;
constexpr int kTodayDay = 15;

// The show-MT5 flag that the helpers report; tests set it and restore it.
extern std::atomic<bool> g_bShowMt5;

// Reads the encoded instrument fixture.
std::vector<std::shared_ptr<norva::common::InstrumentInfo>> loadInstrumentFixture();

// Fails the running test and aborts the process when `body` does not end within the limit, so a
// deadlock shows as a failure instead of a hung run.
void runWithWatchdog(const std::function<void()>& body,
                     std::chrono::seconds limit = std::chrono::seconds(60));

}  // namespace norva::pylon::datacenter::test
