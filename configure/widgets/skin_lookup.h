#pragma once

#include <QFont>
#include <QString>

#include <functional>

namespace norva::pylon::uicore {

// How widgets below the UI core look up skin values by key. The resource manager registers itself
// at start-up; until then colours are empty texts and fonts the application font. GUI thread.
struct SkinLookup
{
    std::function<QString(const QString& key)> colorString;
    std::function<QFont(const QString& key)> font;
};

void setSkinLookup(SkinLookup lookup);
QString skinColorString(const QString& key);
QFont skinFont(const QString& key);

}  // namespace norva::pylon::uicore
