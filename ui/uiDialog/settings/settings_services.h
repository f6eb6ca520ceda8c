#pragma once

namespace norva::pylon::bussiness {
class CBussinessCenter;
}

namespace norva::pylon::ui {

// The business center the settings pages work with: the process-wide one unless one was set
// (tests run the pages on services of their own). GUI thread.
bussiness::CBussinessCenter* settingsCenter();
// Null returns to the process-wide center.
void setSettingsCenter(bussiness::CBussinessCenter* center);

// After storing: the web-page popup closed and the settings pushed to the embedded pages.
void pushSettingsToWebPages(bool closePopup);

}  // namespace norva::pylon::ui
