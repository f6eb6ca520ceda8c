#include "datacenter/gui_relay.h"

#include <QMetaObject>
#include <QThread>

namespace norva::pylon::datacenter {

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
        // The strong reference keeps the relay alive while the signal is queued; the queued
        // call itself is dropped by Qt if the relay is deleted before it runs.
        if (auto strong = weak.lock()) {
            QMetaObject::invokeMethod(
                strong.get(), [relay = strong.get(), record] { emit relay->sigRecord(record); },
                Qt::QueuedConnection);
        }
    };
}

}  // namespace norva::pylon::datacenter
