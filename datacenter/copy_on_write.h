#pragma once

#include <memory>
#include <mutex>
#include <shared_mutex>

namespace norva::pylon::datacenter {

// Copy-on-write change of a record held through a pointer behind a reader/writer lock. The copy
// (a new T when none is held) is made and changed with no lock held and set only if the pointer
// still holds the record it was made from; otherwise it starts again from the newer record, so
// `change` may run more than once and must touch nothing but the copy. Readers keep the record
// they already hold unchanged. Returns the record now set. Any thread.
template <class T, class Change>
std::shared_ptr<T> updateCopyOnWrite(std::shared_mutex& mutex, std::shared_ptr<T>& member, Change&& change)
{
    while (true) {
        std::shared_ptr<T> current;
        {
            std::shared_lock<std::shared_mutex> lock(mutex);
            current = member;
        }
        auto copy = current ? std::make_shared<T>(*current) : std::make_shared<T>();
        change(*copy);
        std::unique_lock<std::shared_mutex> lock(mutex);
        if (member == current) {
            member = copy;
            return copy;
        }
    }
}

}  // namespace norva::pylon::datacenter
