#pragma once

#include <QString>

namespace norva::platform {

// The per-user entry that starts a program when the user logs in to the desktop: on Linux the XDG
// autostart file $XDG_CONFIG_HOME/autostart/<name>.desktop (default ~/.config). Any thread.

// Where the entry of that name lies.
QString autostartEntryPath(const QString& name);

// Writes the entry to start the program at the absolute path (enabled) or removes it. False, with
// the reason in error, when the file can't be written or removed.
bool setAutostart(const QString& name, const QString& executablePath, bool enabled, QString* error = nullptr);

// Whether the entry of that name exists.
bool isAutostartEnabled(const QString& name);

}  // namespace norva::platform
