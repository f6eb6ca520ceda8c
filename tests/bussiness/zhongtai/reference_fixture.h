#pragma once

// The middle-office client with a way to hand its dispatch a reply body, the fixture files of the
// reference-data replies, the stores observed through their subscriptions and the log lines
// written since a mark.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/msg/message_text.h"
#include "datacenter/global_data.h"
#include "tests/bussiness/zhongtai/zhong_tai_fixture.h"

namespace zhongtai_test {

// The client with its dispatch reachable for a body that did not come over the wire.
class CReplyClient : public zhongtai::CZhongTaiHttpClient
{
public:
    // The body as the calling thread's last reply, then the dispatch of reqId.
    void dispatch(unsigned int reqId, std::string body)
    {
        callResult().m_rsp = std::move(body);
        parasRespone(reqId);
    }
};

inline std::string fixtureText(const std::string& name)
{
    std::ifstream in(std::string(NORVA_SOURCE_DIR) + "/tests/peers/fixtures/middle_office/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

// Every record one store publishes for a type, as "key text" in the order stored.
class CStoreLog
{
public:
    CStoreLog(datacenter::CDataSub& store, int type)
    {
        m_handle = store.subscribeKeyed(type, std::string(),
                                        [this](const tradecommon::IDataKey& key, const datacenter::Record& record) {
                                            std::lock_guard<std::mutex> lock(m_mutex);
                                            m_records.push_back(key.m_strKey + " " + utils::messageToSingleLine(record));
                                        });
        clear();  // what the subscription replayed
    }
    std::vector<std::string> records()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_records;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_records.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_records;
    datacenter::RecordHandle m_handle;
};

// The log lines written from here on.
class CLogWindow
{
public:
    // The mark follows this thread's earlier lines.
    CLogWindow()
    {
        settled();
        m_mark = all().size();
    }

    // The lines since the mark, once this thread's earlier lines have reached the writer.
    std::vector<std::string> settled()
    {
        static std::atomic<int> s_count{0};
        const std::string sentinel = "log window " + std::to_string(++s_count);
        NLOG_INFO << sentinel;
        waitFor(sentinel);
        return since();
    }
    // Lines holding text since the mark, once this thread's earlier lines are in.
    int count(const std::string& text)
    {
        int found = 0;
        for (const std::string& line : settled()) {
            found += line.find(text) != std::string::npos ? 1 : 0;
        }
        return found;
    }
    // For lines of other threads: waits until one holds text.
    bool waitFor(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            for (const std::string& line : since()) {
                if (line.find(text) != std::string::npos) {
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

private:
    static std::vector<std::string> all()
    {
        auto* capture = bussiness_test::CLogCapture::current();
        return capture ? capture->lines() : std::vector<std::string>();
    }
    std::vector<std::string> since() const
    {
        std::vector<std::string> lines = all();
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(m_mark, lines.size())));
        return lines;
    }

    std::size_t m_mark = 0;
};

// The client above beside the stand-in.
class ReferenceTest : public MiddleOfficeTest
{
protected:
    void SetUp() override
    {
        MiddleOfficeTest::SetUp();
        auto client = std::make_unique<CReplyClient>();
        m_reply = client.get();
        m_client = std::move(client);
        m_client->SetDataCenter(m_dataCenter);
    }

    datacenter::CDataSub& global() { return *m_dataCenter->getGlobalData(); }

    CReplyClient* m_reply = nullptr;
};

}  // namespace zhongtai_test
