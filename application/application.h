#pragma once

#include <QPointer>
#include <QString>

#include <functional>

#include "application/single_instance_app.h"

#include <QDialog>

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

// The steps of the start routine that the user interface above this library supplies; main (and
// the login dialog's registration) set them before go. A step left empty is logged and skipped,
// except the login dialog: without one go logs an ERR line and gives false.
struct StartRoutineHooks
{
    // The modal login dialog, made without a parent; its exec() gives 1 after a login. Kept by the
    // application object until it goes.
    std::function<QDialog*()> createLoginDialog;
    // The resource manager's language (0 simplified, 1 traditional Chinese, 2 English).
    std::function<void(int language)> setLanguage;
    // The UI manager's init: the saved layout, the main windows, the clock.
    std::function<void()> initUi;
    // A second start while logged in: raise every window, when the UI manager is running.
    std::function<void()> showAllWindows;
    // The due-diligence dialog, made without a parent; run application-modal, its result unused.
    std::function<QDialog*()> createDueDiligenceDialog;
    // A stop signal while logged in: the close sequence's release and save steps, asking nothing.
    std::function<void()> releaseForQuit;
    // The process-wide web popup, made before the login dialog.
    std::function<void()> createWebPopup;
};
void setStartRoutineHooks(StartRoutineHooks hooks);
StartRoutineHooks& startRoutineHooks();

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

    // The start routine: the business center, the local cache's queue, the login dialog run
    // modally; after a login the user's settings, the user manager and layout file, the language,
    // the UI manager and the due-diligence dialog when the profile asks for it. False when the
    // dialog ended without a login (or there is none). GUI thread, once.
    bool go();
    // Steps 7 on of the start routine, after an accepted login (also for a run that logged in by
    // other means, the end-to-end gallery). GUI thread, once.
    void startAfterLogin();
    bool isLoggedIn() const { return m_bLoggedIn; }
    QDialog* loginDialog() const { return m_pLoginDialog; }
    // True once a stop signal asked the program to end (then -1 is not the exit status).
    bool quitBySignal() const { return m_bQuitBySignal; }

protected:
    void guardTaken() override;

private:
    void init();
    // Crash handlers, log folder prune, the day's log file and the logger, then the start lines.
    void initLog();
    void initFont();
    void initResource();
    // The per-user settings file of the logged-in user's profile folder.
    void openUserSettings();
    void runDueDiligence();
    void slotMessageAvailable(const QString& message);
    void quitOnSignal(int signalNumber);

    cfg::CConfigureMgr* m_pConfigureMgr = nullptr;  // process-wide, not owned
    bool m_bInitialized = false;
    bool m_bLoggedIn = false;
    bool m_bQuitBySignal = false;
    QPointer<QDialog> m_pLoginDialog;  // owned
};

// The environment part of the log file name: the letters, digits, "_" and "-" of env in lower
// case; the shipped environment's name when none are left.
QString logFileEnv(const QString& env);

}  // namespace norva::pylon::main
