#pragma once

// The answers a link's response callback gets for one request, kept for a test to read from its
// own thread.

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "base_msg_def.pb.h"
#include "common/msg/message_ptr.h"
#include "peers/wait_until.h"

namespace bussiness_test {

struct CAnswer
{
    norva::pylon::data::IMessagePtr reply;
    std::shared_ptr<norva::base::ErrorMsg> error;
    bool first = false;
    std::chrono::steady_clock::time_point at;
};

// Collects the answers of one request; callbacks come on the link's threads or the caller's.
class CAnswers
{
public:
    using Callback =
        std::function<void(norva::pylon::data::IMessagePtr, norva::pylon::data::IMessagePtr, const bool&)>;

    Callback callback()
    {
        return [this](norva::pylon::data::IMessagePtr reply, norva::pylon::data::IMessagePtr error,
                      const bool& first) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_answers.push_back({reply, std::dynamic_pointer_cast<norva::base::ErrorMsg>(error), first,
                                 std::chrono::steady_clock::now()});
        };
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_answers.size();
    }
    CAnswer at(size_t i)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_answers.at(i);
    }
    bool waitFor(size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(15))
    {
        return norva::test::WaitUntil([&] { return count() >= n; }, timeout);
    }

private:
    std::mutex m_mutex;
    std::vector<CAnswer> m_answers;
};

}  // namespace bussiness_test
