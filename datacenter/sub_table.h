#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace norva::pylon::utils {

// Subscriber table: the subscriptions of each key in the order they were made. Always held
// through a std::shared_ptr; handles refer to it weakly, so a handle may outlive the table.
// Callbacks run on the publishing thread with no lock of the table held: a callback may
// subscribe, end subscriptions (its own included) and publish again. Ending a subscription
// never waits for a callback already running on another thread. The table lock guards the map
// only and is never taken twice by one thread. Any thread.
template <class K, class V>
class SubTable
{
public:
    using Callback = std::function<void(const V&)>;
    // Also told the key the value was published for, which an every-key subscription needs.
    using KeyedCallback = std::function<void(const K& source, const V&)>;

    struct RequestInfo
    {
        RequestInfo(K key, Callback callback) : m_key(std::move(key)), m_callback(std::move(callback)) {}
        RequestInfo(K key, KeyedCallback callback)
            : m_key(std::move(key)), m_keyedCallback(std::move(callback))
        {
        }

        bool hasCallback() const { return m_callback || m_keyedCallback; }
        void call(const K& source, const V& value) const
        {
            if (m_callback) {
                m_callback(value);
            } else if (m_keyedCallback) {
                m_keyedCallback(source, value);
            }
        }
        const std::type_info& callableType() const
        {
            return m_keyedCallback ? m_keyedCallback.target_type() : m_callback.target_type();
        }

        // Written under the table lock, read by publishers without it.
        std::atomic<bool> m_bActive{true};
        const K m_key;
        const Callback m_callback;
        const KeyedCallback m_keyedCallback;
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
        return file(table, std::make_shared<RequestInfo>(key, std::move(callback)));
    }

    static Handle subscribeKeyed(const std::shared_ptr<SubTable>& table, const K& key, KeyedCallback callback)
    {
        return file(table, std::make_shared<RequestInfo>(key, std::move(callback)));
    }

    // Calls the subscribers filed under exactly `key`, in subscription order; keyed callbacks are
    // told `source`. A subscription made during the round is not called in it; one ended before
    // its turn is skipped.
    void publish(const K& key, const V& value, const K& source)
    {
        std::vector<std::shared_ptr<RequestInfo>> round;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_map.find(key);
            if (it == m_map.end()) {
                return;
            }
            round = it->second;
        }
        for (const auto& info : round) {
            if (info->m_bActive.load(std::memory_order_acquire)) {
                info->call(source, value);
            }
        }
    }
    void publish(const K& key, const V& value) { publish(key, value, key); }

    void unsubscribe(const K& key, const std::shared_ptr<RequestInfo>& info)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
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
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& entry : m_map) {
            for (auto& info : entry.second) {
                info->m_bActive.store(false, std::memory_order_release);
            }
        }
        m_map.clear();
    }

    Map snapshot() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_map;
    }

    size_t subscriptionCount() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        size_t count = 0;
        for (const auto& entry : m_map) {
            count += entry.second.size();
        }
        return count;
    }

private:
    static Handle file(const std::shared_ptr<SubTable>& table, std::shared_ptr<RequestInfo> info)
    {
        {
            std::lock_guard<std::mutex> lock(table->m_mutex);
            table->m_map[info->m_key].push_back(info);
        }
        return std::make_shared<SubRequest>(table, std::move(info));
    }

    mutable std::mutex m_mutex;
    Map m_map;
};

}  // namespace norva::pylon::utils
