#pragma once

#include <QString>
#include <QUrl>

namespace norva::pylon::ui {

// An address as the log may show it: without its query, fragment or user part, which may carry a
// page's tokens.
inline QString loggedUrl(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toDisplayString();
}

}  // namespace norva::pylon::ui
