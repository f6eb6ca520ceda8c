#include "core/UiCore/Widgets/key_events.h"

#include <QKeyEvent>

namespace norva::pylon::uicore {

bool isEnterKeyEvent(const QKeyEvent* event)
{
    if (event == nullptr) {
        return false;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        return true;
    }
    // Some keyboards report the keypad Enter under this code.
    return key == 0x010000BA && (event->modifiers() & Qt::KeypadModifier) != 0;
}

}  // namespace norva::pylon::uicore
