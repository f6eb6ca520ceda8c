#pragma once

#include <QString>

namespace norva::platform {

// Files the program makes are its user's alone (mode 0600, folders 0700): they hold phone and
// account numbers. Call first thing in main, before any thread starts.
void keepNewFilesPrivate();

// Restricts a folder tree made by earlier versions: folders to 0700, files to 0600 (symbolic links
// are not followed). Returns how many entries were changed. GUI thread, at start-up.
int makeTreePrivate(const QString& folder);

}  // namespace norva::platform
