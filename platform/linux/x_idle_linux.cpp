#include "platform/linux/x_idle_linux.h"

// Kept apart from Qt: Xlib's macros (Bool, None, KeyPress) break Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdlib>
#include <string>

namespace norva::platform {

namespace {

// One connection per display name, kept for the run: the idle question is asked every few
// minutes, and a connection per question would cost a round of handshakes each time.
class CXIdleSource
{
public:
    ~CXIdleSource() { close(); }

    // -1 when there is no X server with the extension at $DISPLAY.
    std::int64_t idleMs()
    {
        const char* env = std::getenv("DISPLAY");
        const std::string name = env != nullptr ? env : "";
        if (name != m_strName) {
            close();
            m_strName = name;
            if (!name.empty()) {
                open();
            }
        }
        if (m_pDisplay == nullptr || m_pInfo == nullptr) {
            return -1;
        }
        if (XScreenSaverQueryInfo(m_pDisplay, DefaultRootWindow(m_pDisplay), m_pInfo) == 0) {
            return -1;
        }
        return static_cast<std::int64_t>(m_pInfo->idle);
    }

private:
    void open()
    {
        m_pDisplay = XOpenDisplay(m_strName.c_str());
        if (m_pDisplay == nullptr) {
            return;
        }
        int eventBase = 0;
        int errorBase = 0;
        if (XScreenSaverQueryExtension(m_pDisplay, &eventBase, &errorBase) == 0) {
            close();
            return;
        }
        m_pInfo = XScreenSaverAllocInfo();
    }

    void close()
    {
        if (m_pInfo != nullptr) {
            XFree(m_pInfo);
            m_pInfo = nullptr;
        }
        if (m_pDisplay != nullptr) {
            XCloseDisplay(m_pDisplay);
            m_pDisplay = nullptr;
        }
    }

    std::string m_strName;
    Display* m_pDisplay = nullptr;
    XScreenSaverInfo* m_pInfo = nullptr;
};

}  // namespace

std::int64_t xServerIdleMs()
{
    static CXIdleSource s_source;
    return s_source.idleMs();
}

}  // namespace norva::platform
