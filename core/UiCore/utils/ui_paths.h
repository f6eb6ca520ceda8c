#pragma once

#include <QString>

namespace norva::pylon::uicore {

// Folders below the application folder (the executable's folder, absolute), with native
// separators and no trailing separator. They create nothing. Any thread, once the application
// object exists.

// Takes the place of the executable's folder for the builders below (tests, relocated
// installs); an empty text goes back to the executable's folder. GUI thread, before use.
void setApplicationFolder(const QString& folder);
// The application folder itself (absolute, '/' separators, no trailing one).
QString applicationFolderPath();

// The application folder + "config".
QString configPath();
// The application folder + "resource".
QString resourcePath();
// The per-user data folder (appPath kind 0) + "appData" + "users": what the program writes for a
// user lives there, never beside the executable.
QString usersPath();
// The application folder + "appData" + "users": the installation's files, shared by every user of
// it; only read.
QString installedUsersPath();
// usersPath() + name; an empty name gives usersPath() itself. A name that is not one plain folder
// name (a separator, "..", a control character or a leading ".") gives an empty text and a WARN
// line.
QString userPath(const QString& name);
// True for a name that stays one folder below its parent: no separator, no control character,
// no leading "." (so neither "." nor "..").
bool isPlainFolderName(const QString& name);

}  // namespace norva::pylon::uicore
