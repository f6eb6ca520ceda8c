// Set before the application object of a test that shows web pages: the web engine needs the
// virtual screen (the offscreen platform has no GL context for it), runs as root here without its
// sandbox, and starts with its GL context deferred. With its own home, the engine's profile and
// downloads go to a folder of the test's, not the user's.
#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

#include "core/UiCore/Widgets/web_engine_context.h"

namespace norva::test {

enum class WebEngineHome { Shared, Own };

inline bool setUpWebEngineForTest(WebEngineHome home = WebEngineHome::Shared)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    if (home == WebEngineHome::Own) {
        static QTemporaryDir folder;
        qputenv("HOME", folder.path().toUtf8());
        qunsetenv("XDG_DATA_HOME");
    }
    norva::pylon::uicore::deferWebEngineContext();
    return true;
}

}  // namespace norva::test
