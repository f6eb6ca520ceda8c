/*
 * Resolves which business center the settings pages use, with a replaceable pointer checked on
 * each call before the process-wide instance, and notifies the web helper through it.
 */
#include "ui/uiDialog/settings/settings_services.h"

#include "bussiness/bussiness_center.h"
#include "bussiness/services/i_h5_helper.h"

namespace norva::pylon::ui {

namespace {

bussiness::CBussinessCenter*& chosenCenter()
{
    static bussiness::CBussinessCenter* s_center = nullptr;
    return s_center;
}

}  // namespace

bussiness::CBussinessCenter* settingsCenter()
{
    bussiness::CBussinessCenter* center = chosenCenter();
    return center != nullptr ? center : bussiness::CBussinessCenter::getInstance();
}

void setSettingsCenter(bussiness::CBussinessCenter* center)
{
    // Borrowed pointer: nothing here deletes it, so reset it to null before that center is
    // destroyed.
    chosenCenter() = center;
}

void pushSettingsToWebPages(bool closePopup)
{
    const std::shared_ptr<h5::IH5Helper> helper = settingsCenter()->getH5Helper();
    if (!helper) {
        return;
    }
    if (closePopup) {
        helper->closeWeb();
    }
    helper->slotSettingDataChanged();
}

}  // namespace norva::pylon::ui
