#include "datacenter/gui_relay.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace norva::pylon::datacenter {

std::shared_ptr<CGuiRecordRelay> CGuiRecordRelay::create()
{
    qRegisterMetaType<std::shared_ptr<google::protobuf::Message>>();
    auto* made = new CGuiRecordRelay();
    made->m_pGapTimer = new QTimer(made);
    made->m_pGapTimer->setSingleShot(true);
    made->m_pGapTimer->setTimerType(Qt::PreciseTimer);
    connect(made->m_pGapTimer, &QTimer::timeout, made, [made] {
        // The flooded window is over: the next one begins with this emptying.
        made->m_window.invalidate();
        made->emitPending();
    });
    return std::shared_ptr<CGuiRecordRelay>(made, [](CGuiRecordRelay* relay) {
        if (relay->thread() == QThread::currentThread()) {
            delete relay;
        } else {
            relay->deleteLater();
        }
    });
}

RecordCallback CGuiRecordRelay::callbackFor(const std::shared_ptr<CGuiRecordRelay>& relay)
{
    std::weak_ptr<CGuiRecordRelay> weak = relay;
    return [weak](const Record& record) {
        if (!record) {
            return;
        }
        // The strong reference keeps the relay alive while the record is queued.
        if (auto strong = weak.lock()) {
            strong->enqueue(record);
        }
    };
}

RecordHandle CGuiRecordRelay::subscribeLatest(const std::shared_ptr<CGuiRecordRelay>& relay,
                                              const std::shared_ptr<CDataSub>& store, int type, std::string key)
{
    std::weak_ptr<CGuiRecordRelay> weak = relay;
    std::weak_ptr<CDataSub> weakStore = store;
    const std::uint64_t subscription = ++relay->m_nSubscriptions;
    return store->subscribeKeyed(
        type, std::move(key),
        [weak, weakStore, subscription](const tradecommon::IDataKey& source, const Record& record) {
            if (!record) {
                return;
            }
            auto strong = weak.lock();
            if (!strong) {
                return;
            }
            strong->enqueueLatest(subscription, weakStore.lock(), source, record);
        });
}

void CGuiRecordRelay::enqueue(Record record)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.push_back(std::move(record));
    postDrainLocked();
}

void CGuiRecordRelay::enqueueLatest(std::uint64_t subscription, const std::shared_ptr<CDataSub>& store,
                                    const tradecommon::IDataKey& source, const Record& record)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Read under the queue's lock, so that of racing writers the one queued last read the store
    // last: the waiting record is the stored one. A record the store does not hold is shown as it
    // is, each one (minute bars).
    Record stored = store ? store->getData(source.m_nTypeId, source.m_strKey) : nullptr;
    if (!stored) {
        m_pending.push_back(record);
        postDrainLocked();
        return;
    }
    const auto [it, added] = m_latestAt.try_emplace(LatestKey{subscription, source.m_nTypeId, source.m_strKey},
                                                    m_pending.size());
    if (!added) {
        m_pending[it->second] = std::move(stored);
        return;
    }
    m_pending.push_back(std::move(stored));
    postDrainLocked();
}

void CGuiRecordRelay::postDrainLocked()
{
    if (m_bPosted) {
        return;
    }
    m_bPosted = true;
    // Qt drops the queued call if the relay is deleted before it runs.
    QMetaObject::invokeMethod(this, [this] { drain(); }, Qt::QueuedConnection);
}

void CGuiRecordRelay::drain()
{
    if (m_window.isValid() && m_nWindowRecords > kFloodRecords) {
        // A flood: nothing more goes out in this window.
        const qint64 age = m_window.elapsed();
        if (age < kFloodGapMs) {
            m_pGapTimer->start(static_cast<int>(kFloodGapMs - age));
            return;
        }
    }
    emitPending();
}

void CGuiRecordRelay::emitPending()
{
    std::vector<Record> batch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        batch.swap(m_pending);
        m_latestAt.clear();
        m_bPosted = false;
    }
    if (!m_window.isValid() || m_window.elapsed() >= kFloodGapMs) {
        m_window.start();
        m_nWindowRecords = 0;
    }
    m_nWindowRecords += batch.size();
    // A slot may drop the page and with it the relay.
    const QPointer<CGuiRecordRelay> alive(this);
    for (const Record& record : batch) {
        emit sigRecord(record);
        if (alive.isNull()) {
            return;
        }
    }
}

}  // namespace norva::pylon::datacenter
