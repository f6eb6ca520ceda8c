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

// The terminal's application object: names the program, loads the configuration, starts the
// engine and the log, and hands second starts to their handler. A start that finds another
// instance running does none of that: it only hands over. SIGTERM, SIGINT and SIGHUP end the event
// loop normally. GUI thread.
class CApplication : public CSingleInstanceApp
{
public:
    CApplication(int& argc, char** argv);
    // Stops the event loops and drains the log; the base then releases the guard.
    ~CApplication() override;

protected:
    void guardTaken() override;

private:
    void init();
    // Crash handlers, log folder prune, the day's log file and the logger, then the start lines.
    void initLog();
    void initFont();
    void initResource();
    void slotMessageAvailable(const QString& message);
    void quitOnSignal(int signalNumber);

    cfg::CConfigureMgr* m_pConfigureMgr = nullptr;  // process-wide, not owned
    bool m_bInitialized = false;
};

// The environment part of the log file name: the letters, digits, "_" and "-" of env in lower
// case; the shipped environment's name when none are left.
QString logFileEnv(const QString& env);

}  // namespace norva::pylon::main
