#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <absl/container/flat_hash_map.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "datacenter/data_sub.h"

class QTimer;

Q_DECLARE_METATYPE(std::shared_ptr<google::protobuf::Message>)

namespace norva::pylon::datacenter {

// Hands records published on any thread to the GUI thread. A page keeps the relay (made on the
// GUI thread with create) and connects sigRecord to its slot; the store keeps only the callback,
// which holds the relay weakly: once the page has dropped the relay, a record published later,
// or by a writer already inside the callback, reaches nothing.
// Records wait in one queue that the relay's thread empties in one posted call, not one call per
// record, emitted in the order they were published; a state record of subscribeLatest stands in
// the queue once per key however often it was published meanwhile. A trickle goes at the next
// turn; once more than kFloodRecords records went out within kFloodGapMs, the queue is emptied at
// most once per kFloodGapMs, so that a flood costs the GUI thread one turn per gap rather than one
// per record or two, and waiting state records of one key fold into one.
class CGuiRecordRelay : public QObject
{
    Q_OBJECT

public:
    // GUI thread. The relay is deleted on its own thread whichever thread drops it last.
    static std::shared_ptr<CGuiRecordRelay> create();

    // GUI thread. Every published record is emitted, in the order the callback was called: for
    // records where each one counts (ticks). The callback ignores an empty record.
    static RecordCallback callbackFor(const std::shared_ptr<CGuiRecordRelay>& relay);

    // GUI thread. Subscribes the relay to (type, key) of the store for records that stand for a
    // state: once for all the publications of a key since its last emission, it emits the record
    // the store held under that key at the last of them, so that after writers on several threads
    // race, the record shown last is the one stored. A record the store does not hold (minute
    // bars are published, never stored) is emitted as published, each one. The relay and the
    // store are held weakly.
    static RecordHandle subscribeLatest(const std::shared_ptr<CGuiRecordRelay>& relay,
                                        const std::shared_ptr<CDataSub>& store, int type, std::string key);

    static constexpr int kFloodGapMs = 8;
    static constexpr int kFloodRecords = 64;

signals:
    // Delivered queued, on the relay's thread.
    void sigRecord(std::shared_ptr<google::protobuf::Message> record);

private:
    CGuiRecordRelay() = default;

    // One subscribeLatest callback's key of a record.
    struct LatestKey
    {
        std::uint64_t m_nSubscription = 0;
        int m_nType = 0;
        std::string m_strKey;

        friend bool operator==(const LatestKey& lhs, const LatestKey& rhs)
        {
            return lhs.m_nSubscription == rhs.m_nSubscription && lhs.m_nType == rhs.m_nType &&
                   lhs.m_strKey == rhs.m_strKey;
        }
        template <class H>
        friend H AbslHashValue(H hash, const LatestKey& key)
        {
            return H::combine(std::move(hash), key.m_nSubscription, key.m_nType, key.m_strKey);
        }
    };

    // Any thread.
    void enqueue(Record record);
    void enqueueLatest(std::uint64_t subscription, const std::shared_ptr<CDataSub>& store,
                       const tradecommon::IDataKey& source, const Record& record);
    // Under m_mutex: posts the turn's emission unless it is already posted.
    void postDrainLocked();
    // GUI thread: emits what waited (at the end of a flooded window); a record published
    // meanwhile waits for the next turn.
    void drain();
    void emitPending();

    // Taken before the store's read side (which never waits) when a state record is queued.
    std::mutex m_mutex;
    std::vector<Record> m_pending;
    absl::flat_hash_map<LatestKey, std::size_t> m_latestAt;  // state key -> its place in m_pending
    bool m_bPosted = false;  // a drain is posted or its gap timer runs
    // GUI thread: the records emitted in the window of kFloodGapMs that began with the first
    // emptying after the previous window.
    QElapsedTimer m_window;
    std::size_t m_nWindowRecords = 0;
    QTimer* m_pGapTimer = nullptr;
    std::atomic<std::uint64_t> m_nSubscriptions{0};
};

}  // namespace norva::pylon::datacenter
