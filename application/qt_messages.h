#pragma once

namespace norva::pylon::main {

// Start-up thread, before the application object. Qt's messages from then on: debug and info
// lines go to the log only; warnings and errors go to the log and, as Qt writes them, to standard
// error. Calling it again changes nothing.
void routeQtMessages();

}  // namespace norva::pylon::main
