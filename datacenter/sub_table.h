#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace norva::pylon::utils {

// Subscriber table: the subscriptions of each key in the order they were made. Always held
// through a std::shared_ptr; handles refer to it weakly, so a handle may outlive the table.
// Callbacks run on the publishing thread with no lock of the table held: a callback may
// subscribe, end subscriptions (its own included) and publish again. Ending a subscription
// never waits for a callback already running on another thread. Any thread.
template <class K, class V>
class SubTable
{
public:
    using Callback = std::function<void(const V&)>;

    struct RequestInfo
    {
        RequestInfo(K key, Callback callback) : m_key(std::move(key)), m_callback(std::move(callback)) {}

        // Written under the table lock, read by publishers without it.
        std::atomic<bool> m_bActive{true};
        const K m_key;
        const Callback m_callback;
    };

    // The subscription handle: the subscription ends when the last reference goes.
    class SubRequest
    {
    public:
        SubRequest(std::weak_ptr<SubTable> table, std::shared_ptr<RequestInfo> info)
            : m_pTable(std::move(table)), m_pInfo(std::move(info))
        {
        }
        ~SubRequest()
        {
            if (auto table = m_pTable.lock()) {
                table->unsubscribe(m_pInfo->m_key, m_pInfo);
            }
        }
        SubRequest(const SubRequest&) = delete;
        SubRequest& operator=(const SubRequest&) = delete;

    private:
        std::weak_ptr<SubTable> m_pTable;
        std::shared_ptr<RequestInfo> m_pInfo;
    };

    using Handle = std::shared_ptr<SubRequest>;
    using Map = std::map<K, std::vector<std::shared_ptr<RequestInfo>>>;

    static Handle subscribe(const std::shared_ptr<SubTable>& table, const K& key, Callback callback)
    {
        auto info = std::make_shared<RequestInfo>(key, std::move(callback));
        {
            std::lock_guard<std::recursive_mutex> lock(table->m_mutex);
            table->m_map[key].push_back(info);
        }
        return std::make_shared<SubRequest>(table, std::move(info));
    }

    // Calls the subscribers filed under exactly `key`, in subscription order. A subscription
    // made during the round is not called in it; one ended before its turn is skipped.
    void publish(const K& key, const V& value)
    {
        std::vector<std::shared_ptr<RequestInfo>> round;
        {
            std::lock_guard<std::recursive_mutex> lock(m_mutex);
            auto it = m_map.find(key);
            if (it == m_map.end()) {
                return;
            }
            round = it->second;
        }
        for (const auto& info : round) {
            if (info->m_callback && info->m_bActive.load(std::memory_order_acquire)) {
                info->m_callback(value);
            }
        }
    }

    void unsubscribe(const K& key, const std::shared_ptr<RequestInfo>& info)
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        auto it = m_map.find(key);
        if (it == m_map.end()) {
            return;
        }
        auto& list = it->second;
        for (auto pos = list.begin(); pos != list.end(); ++pos) {
            if (*pos == info) {
                info->m_bActive.store(false, std::memory_order_release);
                list.erase(pos);
                break;
            }
        }
        if (list.empty()) {
            m_map.erase(it);
        }
    }

    // Ends every subscription at once; the handles stay valid and later find nothing to remove.
    void clear()
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        for (auto& entry : m_map) {
            for (auto& info : entry.second) {
                info->m_bActive.store(false, std::memory_order_release);
            }
        }
        m_map.clear();
    }

    Map snapshot() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        return m_map;
    }

    size_t subscriptionCount() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        size_t count = 0;
        for (const auto& entry : m_map) {
            count += entry.second.size();
        }
        return count;
    }

private:
    mutable std::recursive_mutex m_mutex;
    Map m_map;
};

}  // namespace norva::pylon::utils
