#pragma once

#include "core/UiCore/Widgets/base_window.h"

namespace norva::pylon::uicore {
class IDockElement;
}

namespace norva::pylon::ui {

// A new floating dock window (no title, no key, no parent) holding the root; it registers with
// the dock window manager, so its panel group takes it into its window set. GUI thread.
uicore::CCustomWindow* makeFloatingDockWindow(uicore::IDockElement* root);

}  // namespace norva::pylon::ui
