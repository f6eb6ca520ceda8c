#pragma once

#include <QString>

namespace norva::pylon::cfg {

// Opens the settings file of the user with this premobile through the configuration manager,
// making the profile folder when it is missing (ERR line when it can't be made). Any thread.
void openUserSettings(const QString& premobile);

}  // namespace norva::pylon::cfg
