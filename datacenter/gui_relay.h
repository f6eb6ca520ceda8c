#pragma once

#include <QObject>

#include <memory>

#include "datacenter/data_sub.h"

Q_DECLARE_METATYPE(std::shared_ptr<google::protobuf::Message>)

namespace norva::pylon::datacenter {

// Hands records published on any thread to the GUI thread. A page keeps the relay (made on the
// GUI thread with create) and connects sigRecord to its slot; the store keeps only the callback
// from callbackFor, which holds the relay weakly: once the page has dropped the relay, a record
// published later, or by a writer already inside the callback, reaches nothing.
class CGuiRecordRelay : public QObject
{
    Q_OBJECT

public:
    // GUI thread. The relay is deleted on its own thread whichever thread drops it last.
    static std::shared_ptr<CGuiRecordRelay> create();

    // GUI thread. The callback ignores an empty record.
    static RecordCallback callbackFor(const std::shared_ptr<CGuiRecordRelay>& relay);

signals:
    // Delivered queued, on the relay's thread.
    void sigRecord(std::shared_ptr<google::protobuf::Message> record);

private:
    CGuiRecordRelay() = default;
};

}  // namespace norva::pylon::datacenter
