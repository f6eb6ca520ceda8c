#pragma once

namespace norva::pylon::ui {

// Gives the main window its idle lock and notices dialog and the start routine its
// due-diligence dialog. Start-up, GUI thread.
void registerExemptionDialogs();

}  // namespace norva::pylon::ui
