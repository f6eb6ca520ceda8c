#pragma once

// What the client targets share: one event loop for the process, and once per process the
// configuration home, the message-type registry and a quiet protobuf log (a line per malformed
// text field would bury the fuzzer's own output). Each input makes its own client and data center.

#include <csignal>
#include <string>

#include <google/protobuf/stubs/logging.h>

#include "common/msg/message_type_registry.h"
#include "fuzz/config_fuzz_support.h"
#include "network/ev_loop/ev_loop.h"

namespace fuzz {

inline norva::event_wrap::CEvLoop& clientLoop()
{
    static norva::event_wrap::CEvLoop* s_loop = [] {
        auto* created = new norva::event_wrap::CEvLoop();
        created->Initialize(1);
        created->Start();
        return created;
    }();
    return *s_loop;
}

// True the first time: the caller adds its own once-only set-up.
inline bool setUpClientProcess()
{
    static bool s_done = false;
    if (s_done) {
        return false;
    }
    s_done = true;
    signal(SIGPIPE, SIG_IGN);
    google::protobuf::SetLogHandler([](google::protobuf::LogLevel, const char*, int, const std::string&) {});
    setUpConfigProcess();
    norva::pylon::utils::InitMessageTypeRegistry();
    clientLoop();
    return true;
}

}  // namespace fuzz
