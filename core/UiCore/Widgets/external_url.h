#pragma once

#include <QUrl>

namespace norva::pylon::uicore {

// Every outside address the terminal opens goes through here: only http and https reach the
// desktop's handler; anything else (file:, a command scheme, a relative or empty address) is
// logged and dropped, so a configured or server-sent address cannot start a local program.
// True when the desktop took the address.
bool openExternalUrl(const QUrl& url);

}  // namespace norva::pylon::uicore
