#pragma once

#include <QPoint>
#include <QString>

// The market titles the outline's two tabs show and match their lists by (translated in the
// context "CMiniUserPick", where the lists' own titles live).
namespace norva::pylon::ui::outline {

QString marketTitle(int market);
// The tab bar's cursor-anchored popup position: centred on x, 10 px below the cursor.
QPoint popupPosition(const QPoint& cursor, int width);

}  // namespace norva::pylon::ui::outline
