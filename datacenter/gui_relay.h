#pragma once

#include <QObject>

#include <memory>

#include "datacenter/data_sub.h"

Q_DECLARE_METATYPE(std::shared_ptr<google::protobuf::Message>)

namespace norva::pylon::datacenter {

// Hands records published on any thread to the GUI thread. A page keeps the relay (made on the
// GUI thread with create) and connects sigRecord to its slot; the store keeps only the callback,
// which holds the relay weakly: once the page has dropped the relay, a record published later,
// or by a writer already inside the callback, reaches nothing.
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
    // state: when the queued emission runs, it emits the record the store then holds under the
    // published record's key (the published one when the store holds none there), so that after
    // writers on several threads race, the record shown last is the one stored. The relay and
    // the store are held weakly.
    static RecordHandle subscribeLatest(const std::shared_ptr<CGuiRecordRelay>& relay,
                                        const std::shared_ptr<CDataSub>& store, int type, std::string key);

signals:
    // Delivered queued, on the relay's thread.
    void sigRecord(std::shared_ptr<google::protobuf::Message> record);

private:
    CGuiRecordRelay() = default;
};

}  // namespace norva::pylon::datacenter
