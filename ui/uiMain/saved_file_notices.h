#pragma once

namespace norva::pylon::ui {

// Tells the user, once per run each, that a file could not be saved (a full disk) and that the
// saved users and layout stay untouched because their key can't be read (keyring away). Start-up,
// GUI thread, before the application object.
void registerSavedFileNotices();

}  // namespace norva::pylon::ui
