#pragma once

namespace norva::pylon::ui {

// Makes the settings dialog the page factory's kind 1 and the settings menu the main window's
// main menu popup. Start-up, GUI thread.
void registerSettingsPages();

}  // namespace norva::pylon::ui
