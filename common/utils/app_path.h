#pragma once

#include <QString>

namespace norva::pylon::uicore {

// The program's folders by kind, created (with missing parents) when they do not exist:
// 0 the per-user application-data folder with a trailing "/", 1 its "profiles" and 2 its "cache"
// sub-folder, 3 the temporary folder + "/" + application name, 4 the home folder + "/" +
// application name, 5 the folder of the executable, 6 the desktop, 7 the documents folder + "/" +
// application name. Any other kind gives an empty text and creates nothing.
// The table is built on the first call from the organisation and application names, so those
// names must be set before (kind 5 also needs the application object). Any thread.
QString appPath(int kind);

}  // namespace norva::pylon::uicore
