#include "datacenter/gui_relay.h"

#include <QMetaObject>
#include <QThread>

namespace norva::pylon::datacenter {

namespace {

// The strong reference keeps the relay alive while the call is queued; the queued call itself
// is dropped by Qt if the relay is deleted before it runs.
template <class Emit>
void postToRelay(const std::weak_ptr<CGuiRecordRelay>& weak, Emit emitRecord)
{
    if (auto strong = weak.lock()) {
        QMetaObject::invokeMethod(
            strong.get(), [relay = strong.get(), emitRecord] { emitRecord(relay); }, Qt::QueuedConnection);
    }
}

}  // namespace

std::shared_ptr<CGuiRecordRelay> CGuiRecordRelay::create()
{
    qRegisterMetaType<std::shared_ptr<google::protobuf::Message>>();
    return std::shared_ptr<CGuiRecordRelay>(new CGuiRecordRelay(), [](CGuiRecordRelay* relay) {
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
        postToRelay(weak, [record](CGuiRecordRelay* target) { emit target->sigRecord(record); });
    };
}

RecordHandle CGuiRecordRelay::subscribeLatest(const std::shared_ptr<CGuiRecordRelay>& relay,
                                              const std::shared_ptr<CDataSub>& store, int type, std::string key)
{
    std::weak_ptr<CGuiRecordRelay> weak = relay;
    std::weak_ptr<CDataSub> weakStore = store;
    return store->subscribeKeyed(
        type, std::move(key), [weak, weakStore](const tradecommon::IDataKey& source, const Record& record) {
            if (!record) {
                return;
            }
            postToRelay(weak, [weakStore, source, record](CGuiRecordRelay* target) {
                Record shown = record;
                if (auto owner = weakStore.lock()) {
                    if (Record stored = owner->getData(source.m_nTypeId, source.m_strKey)) {
                        shown = std::move(stored);
                    }
                }
                emit target->sigRecord(shown);
            });
        });
}

}  // namespace norva::pylon::datacenter
