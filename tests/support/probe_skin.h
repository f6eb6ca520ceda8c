#pragma once

#include <QColor>
#include <QString>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/ui_paths.h"

namespace norva::test {

// The probe skin drawn by the skin generator for tests: every colour key a distinct pure colour,
// every image state a flat fill with its cut lines in black. Loads theme 0 of it; the widget test
// main does so before the tests run.
inline void loadProbeSkin()
{
    pylon::uicore::setApplicationFolder(QStringLiteral(NORVA_PROBE_SKIN_DIR));
    pylon::uicore::CUIResMgr::getInstance()->loadTheme(0);
}

// The fill of image number index (in the sorted image list) in a state, as the generator draws it.
inline QColor probeImageColor(int index, int state)
{
    return QColor((255 - 3 * index + 60 * state + 768) % 256, (index * 97) % 256, (index * 41 + 20) % 256);
}

}  // namespace norva::test
