#pragma once

namespace norva::platform {

// Modifier bits of the probe, independent of Xlib's headers.
enum XGrabModifier : unsigned int
{
    XGrabShift = 1u << 0,
    XGrabControl = 1u << 2,
    XGrabAlt = 1u << 3,
};

// Grabs the key of the keysym with the modifiers on the root window of $DISPLAY and releases it
// at once. 1 when another client holds it, 0 when it was free, -1 when nothing could be asked.
int xProbeGrab(unsigned long keysym, unsigned int modifiers);

}  // namespace norva::platform
