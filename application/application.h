#pragma once

#include <QString>

#include "application/single_instance_app.h"

namespace norva::pylon::cfg {
class CConfigureMgr;
}

namespace norva::pylon::main {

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
    void slotMessageAvailable(const QString& message);

    cfg::CConfigureMgr* m_pConfigureMgr = nullptr;  // process-wide, not owned
};

}  // namespace norva::pylon::main
