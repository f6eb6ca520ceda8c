/*
 * Tells whether a key combination is taken by grabbing it briefly over a connection of its own.
 * XGrabKey reports no result itself: a refusal comes back later as an error event, which a
 * temporary handler notes in a flag that is read after a sync.
 */
#include "platform/linux/x_grab_linux.h"

// Kept apart from Qt: Xlib's macros (Bool, None, KeyPress) break Qt's headers.
#include <X11/Xlib.h>

#include <atomic>
#include <cstdlib>

namespace norva::platform {

namespace {

std::atomic<bool> g_bAccessRefused{false};

int recordRefusal(Display* display, XErrorEvent* error)
{
    (void)display;
    // The server answers BadAccess when another client already grabbed the same combination.
    if (error->error_code == BadAccess) {
        g_bAccessRefused.store(true);
    }
    return 0;
}

}  // namespace

int xProbeGrab(unsigned long keysym, unsigned int modifiers)
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        return -1;
    }
    Display* display = XOpenDisplay(name);
    if (display == nullptr) {
        return -1;
    }
    const KeyCode code = XKeysymToKeycode(display, static_cast<KeySym>(keysym));
    if (code == 0) {
        XCloseDisplay(display);
        return -1;
    }
    unsigned int mask = 0;
    mask |= (modifiers & XGrabShift) != 0 ? ShiftMask : 0;
    mask |= (modifiers & XGrabControl) != 0 ? ControlMask : 0;
    mask |= (modifiers & XGrabAlt) != 0 ? Mod1Mask : 0;
    // Caps Lock and Num Lock (Mod2 on the usual maps) change the state a grab must match.
    const unsigned int locks[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
    const Window root = DefaultRootWindow(display);

    // Errors of earlier requests reach the previous handler before it is replaced.
    XSync(display, False);
    g_bAccessRefused.store(false);
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(recordRefusal);
    // A refusal of any one of the four variants counts as taken.
    for (unsigned int lock : locks) {
        XGrabKey(display, code, mask | lock, root, True, GrabModeAsync, GrabModeAsync);
    }
    // Waits until the server has handled all four grabs; before that the flag could miss a
    // refusal.
    XSync(display, False);
    const bool refused = g_bAccessRefused.load();
    for (unsigned int lock : locks) {
        XUngrabKey(display, code, mask | lock, root);
    }
    XSync(display, False);
    // The handler is process-wide, so the previous one is put back.
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return refused ? 1 : 0;
}

}  // namespace norva::platform
