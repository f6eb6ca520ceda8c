#include "platform/hot_keys.h"

#include "platform/linux/x_grab_linux.h"

namespace norva::platform {

namespace {

// The keysyms of X11/keysymdef.h: Latin letters and digits are their ASCII codes, F1 is 0xFFBE.
constexpr unsigned long kKeysymF1 = 0xFFBE;

unsigned long keysymOf(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return static_cast<unsigned long>('a' + (key - Qt::Key_A));
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return static_cast<unsigned long>(key);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        return kKeysymF1 + static_cast<unsigned long>(key - Qt::Key_F1);
    }
    return 0;
}

}  // namespace

bool probeGlobalShortcut(const QKeySequence& sequence)
{
    if (sequence.count() != 1) {
        return true;
    }
    const int combined = sequence[0];
    const int key = combined & ~static_cast<int>(Qt::KeyboardModifierMask);
    const unsigned long keysym = keysymOf(key);
    if (keysym == 0) {
        return true;
    }
    unsigned int modifiers = 0;
    if ((combined & Qt::ShiftModifier) != 0) {
        modifiers |= XGrabShift;
    }
    if ((combined & Qt::ControlModifier) != 0) {
        modifiers |= XGrabControl;
    }
    if ((combined & Qt::AltModifier) != 0) {
        modifiers |= XGrabAlt;
    }
    return xProbeGrab(keysym, modifiers) != 1;
}

}  // namespace norva::platform
