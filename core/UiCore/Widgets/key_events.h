#pragma once

class QKeyEvent;

namespace norva::pylon::uicore {

// Return, Enter, or the keypad's Enter reported as key 0x010000BA; false for null.
bool isEnterKeyEvent(const QKeyEvent* event);

}  // namespace norva::pylon::uicore
