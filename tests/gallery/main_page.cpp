// Page "main": the start routine from the accepted login on, against the stand-ins of a
// configuration given as NORVA_GALLERY_CONFIG: the fixture user logs in through the facade, then
// the steps after the login dialog run (settings, layout file, language, UI manager) with the
// shipped default layout. Prints "login <status>", then the main window and its bars in screen
// coordinates ("main", "cell top_bar", "cell side_bar", "cell status_bar") and "main ready". With
// NORVA_GALLERY_MAIN_COMMAND set, a second later the main window gets that menu command, as the
// main menu sends it.
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <cstdio>

#include "application/application.h"
#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/services/i_local_storage_center.h"
#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "gallery/gallery_pages.h"
#include "ui/uiDialog/login_new/login_page_registration.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiMain/main_side_bar.h"
#include "ui/uiMain/main_tool_bar.h"
#include "ui/uiMain/main_ui_registration.h"
#include "ui/uiMain/main_window.h"
#include "ui/uiMain/status_bar.h"
#include "ui/uiMain/ui_manager.h"

namespace norva::gallery {

namespace {

using namespace pylon;

constexpr int kLoggedIn = 13;

void printRect(const char* name, const QWidget* widget)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    std::printf("%s %d %d %d %d\n", name, origin.x(), origin.y(), widget->width(), widget->height());
}

// The stand-ins' configuration, and its log level (the log started with the shipped one).
void useGalleryConfig()
{
    const QByteArray folder = qgetenv("NORVA_GALLERY_CONFIG");
    if (!folder.isEmpty()) {
        cfg::CSystemConfigureItem* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
        system->Init(folder.toStdString());
        logutils::norva_logger::instance().initialize(nullptr, system->getLogLevel());
    }
}

class CMainPage : public IGalleryPage
{
public:
    CMainPage()
    {
        useGalleryConfig();
        ui::registerMainUi();
        ui::registerLoginPages();
        m_pLabel = new QLabel(QStringLiteral("main"));
        m_pLabel->resize(60, 20);
        auto* center = bussiness::CBussinessCenter::getInstance();
        center->Init();
        center->getLocalStorageCenter()->InitTaskQueue();
        const auto facade = center->getProxyClient();
        QObject::connect(facade.get(), &proxy::CProxyClient::sigLoginStatus, m_pLabel,
                         [this](proxy::EProxyConnectionStatus status, const QString&) {
                             std::printf("login %d\n", static_cast<int>(status));
                             std::fflush(stdout);
                             if (static_cast<int>(status) == kLoggedIn && !m_bStarted) {
                                 m_bStarted = true;
                                 // As go after the dialog: on the next turn of the loop.
                                 QTimer::singleShot(0, m_pLabel, [this] { start(); });
                             }
                         });
        facade->UserLogin("85260000001", "Norva2026", "");
    }
    ~CMainPage() override { delete m_pLabel; }

    QWidget* widget() override { return m_pLabel; }
    QVector<GalleryCell> cells() const override { return {}; }

private:
    void start()
    {
        static_cast<main::CApplication*>(qApp)->startAfterLogin();
        m_pLabel->hide();
        // Once the windows are laid out.
        QTimer::singleShot(500, m_pLabel, [] {
            auto* window = qobject_cast<ui::CMainWindow*>(ui::CUiManager::getInstance()->mainWindowOfDefaultGroup());
            if (window == nullptr) {
                std::printf("no main window\n");
                std::fflush(stdout);
                return;
            }
            printRect("main", window);
            printRect("cell top_bar", window->toolBar());
            printRect("cell side_bar", window->sideBar());
            printRect("cell status_bar", window->statusBar());
            printRect("cell close_button", window->toolBar()->closeButton());
            std::printf("main ready\n");
            std::fflush(stdout);
            const int command = qEnvironmentVariableIntValue("NORVA_GALLERY_MAIN_COMMAND");
            if (command != 0) {
                QPointer<ui::CMainWindow> target = window;
                QTimer::singleShot(1000, window, [target, command] {
                    if (!target.isNull()) {
                        target->handleMsg(4, static_cast<std::uint32_t>(command), 0, QString(), nullptr);
                    }
                });
            }
        });
    }

    QLabel* m_pLabel;
    bool m_bStarted = false;
};

}  // namespace

IGalleryPage* createMainPage()
{
    return new CMainPage;
}

}  // namespace norva::gallery
