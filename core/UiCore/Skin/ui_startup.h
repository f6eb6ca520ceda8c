#pragma once

#include <QString>

namespace norva::pylon::uicore {

// The application font: the shipped font file when there is one, else WenQuanYi Micro Hei at 10
// points, full hinting, quality first. GUI thread, once the application object exists.
void initFont(const QString& appFolder);

// The style sheet of the skin (qss/black.qss, qss/white.qss for skin 1), then the theme and the
// language. Without the style sheet it logs "read filename error" and applies neither; false
// then. GUI thread.
bool initResource(int skin, int language, const QString& appFolder);

// Both from the configuration manager's saved-user item and the executable's folder; false
// without the item.
void initFont();
bool initResource();

}  // namespace norva::pylon::uicore
