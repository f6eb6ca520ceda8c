/*
 * Reads the notices of one type id from the user's data store as typed pointers, treating absent
 * user data as an empty list.
 */
#include "ui/uiMain/notice_tasks.h"

#include "client_msg_def.pb.h"
#include "datacenter/user_data/user_data.h"

namespace norva::pylon::ui {

std::vector<std::shared_ptr<datacenter::NoticeTask>> getNoticeTasks(const std::shared_ptr<datacenter::CUserData>& userData,
                                                                    int typeId)
{
    if (!userData) {
        return {};
    }
    return userData->getDataListAs<datacenter::NoticeTask>(typeId);
}

}  // namespace norva::pylon::ui
