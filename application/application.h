#pragma once

#include <QString>

#include <functional>

#include "application/single_instance_app.h"

namespace norva::pylon::cfg {
class CConfigureMgr;
}

namespace norva::pylon::main {

// The start-up steps of the UI core, which lies above this library: main registers them before
// the application object is built. A step left empty is skipped.
struct UiStartupHooks
{
    std::function<void()> initFont;
    std::function<void()> initResource;  // style sheet, theme and language of the saved user
};
void setUiStartupHooks(UiStartupHooks hooks);

// The terminal's application object: names the program, starts the log and hands second starts
// to their handler. GUI thread.
class CApplication : public CSingleInstanceApp
{
public:
    CApplication(int& argc, char** argv);
    ~CApplication() override;

private:
    void init();
    // Crash handlers, log folder prune, the day's log file and the logger, then the start lines.
    void initLog();
    void initFont();
    void initResource();
    void slotMessageAvailable(const QString& message);

    cfg::CConfigureMgr* m_pConfigureMgr = nullptr;  // process-wide, not owned
};

}  // namespace norva::pylon::main
