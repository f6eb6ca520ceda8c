#pragma once

#include <QString>

namespace norva::pylon::ui {

// The MT5 web page's files in the profiles folder: "index.html" from the application folder's
// "mt5/index.html" and "qwebchannel.js" from Qt's own copy, each only when missing, so a page a
// deployment put there stays. True when the page is there afterwards.
bool installMt5PageFiles(const QString& appFolder, const QString& profilesFolder);

// The page's theme call for skin 0 (black) or 1 (white); the folder goes in as a JSON string
// literal, so any character in it stays text.
QString mt5ThemeScript(int theme, const QString& appFolder);

}  // namespace norva::pylon::ui
