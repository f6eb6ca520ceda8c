#pragma once

namespace norva::pylon::ui {

class CH5Helper;
class CNvWebPopup;

// Makes the process's web popup (once) and has it serve the page channel's requests to open a
// page or a PDF, once for the process whichever panels exist. Start-up, GUI thread, before the
// login dialog.
CNvWebPopup* createWebPopup();
// The same wiring for a given popup and channel (tests).
void serveWebRequests(CNvWebPopup* popup, CH5Helper* helper);

}  // namespace norva::pylon::ui
