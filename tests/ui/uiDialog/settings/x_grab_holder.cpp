// Another program of the desktop: grabs Control+Alt+K on the root window of $DISPLAY, prints
// "grabbed" and holds the grab until its standard input closes.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const KeyCode code = XKeysymToKeycode(display, XK_k);
    XGrabKey(display, code, ControlMask | Mod1Mask, DefaultRootWindow(display), True, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    std::printf("grabbed\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    XCloseDisplay(display);
    return 0;
}
