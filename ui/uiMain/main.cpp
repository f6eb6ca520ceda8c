#include <QCoreApplication>

#include "application/application.h"
#include "core/UiCore/DockSystem/layout_tree.h"
#include "core/UiCore/Skin/ui_startup.h"
#include "platform/process_signals.h"

int main(int argc, char** argv)
{
    norva::platform::ignoreBrokenPipe();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    norva::pylon::main::setUiStartupHooks(
        {[] { norva::pylon::uicore::initFont(); }, [] { norva::pylon::uicore::initResource(); }});
    norva::pylon::main::CApplication app(argc, argv);
    // The user layout file builds the dock system's layout trees, not raw XML.
    norva::pylon::uicore::registerLayoutReader();

    // A second start has loaded nothing yet. When the holder ended while it waited, sendMessage
    // took the guard and initialised this instance, which goes on as the first.
    if (app.isRunning() && (app.sendMessage(QStringLiteral("running")) || app.isRunning())) {
        return -1;
    }
    return app.exec();
}
