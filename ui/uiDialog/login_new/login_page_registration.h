#pragma once

namespace norva::pylon::ui {

// Makes the agreement dialog the page factory's privacy-policy (5) and service-agreement (6)
// page, so that the main window's menu shows the agreements in it, and the set-password page the
// one the main window runs for a user without a login password. Start-up, GUI thread.
void registerLoginPages();

}  // namespace norva::pylon::ui
