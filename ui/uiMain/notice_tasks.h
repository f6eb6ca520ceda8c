#pragma once

#include <memory>
#include <vector>

namespace norva::pylon::datacenter {
class CUserData;
class NoticeTask;
}  // namespace norva::pylon::datacenter

namespace norva::pylon::ui {

// The user's stored notices of the type id in the store's order; a record of another type gives
// an empty pointer in its place; no user data gives none. Any thread.
std::vector<std::shared_ptr<datacenter::NoticeTask>> getNoticeTasks(const std::shared_ptr<datacenter::CUserData>& userData,
                                                                    int typeId);

}  // namespace norva::pylon::ui
