/*
 * Helpers for gallery pages that need live services: one paints a page in the skin's background,
 * one brings up the business center, one logs in a fixed user. The last two share the singleton
 * center, so the services are started before the login asks it for its proxy client. Login
 * statuses come back as signals, and the logged-in value hands control to the page's callback.
 */
#include "gallery/gallery_login.h"

#include <QWidget>

#include <cstdio>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "configure/configure_mgr.h"
#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::gallery {

namespace {

constexpr int kLoggedIn = 13;

}  // namespace

void paintGalleryBackground(QWidget* page, QSize size)
{
    page->setAttribute(Qt::WA_StyledBackground);
    // The selector is built from the object name right here, so the page must have its name set
    // before this call.
    page->setStyleSheet(QStringLiteral("#%1{background:%2;}")
                            .arg(page->objectName(),
                                 pylon::uicore::CUIResMgr::getInstance()->colorString(QStringLiteral("clr_bk"))));
    page->resize(size);
}

pylon::bussiness::CBussinessCenter* startGalleryServices()
{
    const QByteArray folder = qgetenv("NORVA_GALLERY_CONFIG");
    if (!folder.isEmpty()) {
        pylon::cfg::CConfigureMgr::getInstance()->getSystemItem()->Init(folder.toStdString());
    }
    auto* center = pylon::bussiness::CBussinessCenter::getInstance();
    center->Init();
    return center;
}

void loginFixtureUser(QObject* context, std::function<void()> onLoggedIn)
{
    const auto facade = pylon::bussiness::CBussinessCenter::getInstance()->getProxyClient();
    // Connected before UserLogin, so that no status of the attempt is missed.
    QObject::connect(facade.get(), &pylon::proxy::CProxyClient::sigLoginStatus, context,
                     [onLoggedIn = std::move(onLoggedIn)](pylon::proxy::EProxyConnectionStatus status, const QString&) {
                         std::printf("login %d\n", static_cast<int>(status));
                         std::fflush(stdout);
                         if (static_cast<int>(status) == kLoggedIn) {
                             onLoggedIn();
                         }
                     });
    facade->UserLogin("85260000001", "Norva2026", "");
}

}  // namespace norva::gallery
