#pragma once

namespace norva::pylon::ui {

// Puts the user interface into the start routine of the application object: the language, the UI
// manager's init after the login, and the raise of every window when a second start is handed
// over. Start-up, GUI thread, before go.
void registerMainUi();

}  // namespace norva::pylon::ui
