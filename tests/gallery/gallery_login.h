#pragma once

#include <QSize>

#include <functional>

class QObject;
class QWidget;

namespace norva::pylon::bussiness {
class CBussinessCenter;
}  // namespace norva::pylon::bussiness

namespace norva::gallery {

// The page's background in the skin's clr_bk (the style sheet names the page's object name) and
// its size.
void paintGalleryBackground(QWidget* page, QSize size);
// The system configuration of NORVA_GALLERY_CONFIG when it is set, then the business center
// started.
pylon::bussiness::CBussinessCenter* startGalleryServices();
// Logs the fixture user in at the stand-ins; every login status is printed as "login <status>"
// and each logged-in one runs onLoggedIn, within context's life.
void loginFixtureUser(QObject* context, std::function<void()> onLoggedIn);

}  // namespace norva::gallery
