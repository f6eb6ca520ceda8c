// NorvaGallery <page>: the terminal's real start-up (configuration, log, skin, language) and then,
// in place of the login dialog, one frameless window with a page of widgets. Test-only. Prints the
// page's cells in screen coordinates, then "ready", for the end-to-end scripts. Like the terminal
// it hands a second start over to the first and ends the event loop's 10008 with a new process,
// which runs "go", the terminal's own start routine with its login dialog.
#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "application/application.h"
#include "application/program_exit.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Skin/ui_startup.h"
#include "gallery/gallery_pages.h"
#include "ui/uiDialog/login_new/login_dialog.h"
#include "ui/uiDialog/login_new/login_page_registration.h"
#include "ui/uiMain/main_ui_registration.h"

namespace {

int finish(norva::pylon::main::CApplication& app, int result)
{
    norva::pylon::main::ProgramExitActions actions;
    actions.releaseGuard = [&app] { app.releaseGuard(); };
    actions.startProgram = [] {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(), {QStringLiteral("go")});
    };
    return norva::pylon::main::finishEventLoop(result, actions);
}

}  // namespace

int main(int argc, char** argv)
{
    norva::pylon::main::setUiStartupHooks(
        {[] { norva::pylon::uicore::initFont(); }, [] { norva::pylon::uicore::initResource(); }});
    norva::pylon::main::CApplication app(argc, argv);
    if (app.isRunning() && (app.sendMessage(QStringLiteral("running")) || app.isRunning())) {
        return -1;
    }
    const QStringList args = QCoreApplication::arguments();
    const QString pageName = args.size() > 1 ? args[1] : QStringLiteral("skin");
    if (pageName == QLatin1String("go")) {
        norva::pylon::main::startRoutineHooks().createLoginDialog = [] {
            return new norva::pylon::ui::CLoginDialog(nullptr);
        };
        norva::pylon::ui::registerMainUi();
        norva::pylon::ui::registerLoginPages();
        if (!app.go()) {
            return -1;
        }
        return finish(app, app.exec());
    }
    std::unique_ptr<norva::gallery::IGalleryPage> page(norva::gallery::createGalleryPage(pageName));
    if (!page) {
        std::fprintf(stderr, "unknown page %s\n", qPrintable(pageName));
        return 2;
    }
    QWidget* window = page->widget();
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window->setWindowTitle(QStringLiteral("NorvaGallery ") + pageName);
    window->move(16, 10);
    window->show();

    // Once the window is on the screen, tell where everything is.
    QTimer::singleShot(300, window, [&page, window] {
        const QColor bk = norva::pylon::uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_bk"));
        std::printf("background %d %d %d\n", bk.red(), bk.green(), bk.blue());
        const QPoint origin = window->mapToGlobal(QPoint(0, 0));
        std::printf("window %d %d %d %d\n", origin.x(), origin.y(), window->width(), window->height());
        for (const norva::gallery::GalleryCell& cell : page->cells()) {
            const QRect r = cell.rect.translated(origin);
            std::printf("cell %s %d %d %d %d\n", qPrintable(cell.name), r.x(), r.y(), r.width(), r.height());
        }
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return finish(app, app.exec());
}
