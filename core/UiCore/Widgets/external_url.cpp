#include "core/UiCore/Widgets/external_url.h"

#include <QDesktopServices>

#include "common/log/norva_log.h"

namespace norva::pylon::uicore {

bool openExternalUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        // Scheme and host only: the rest of an address may carry a token.
        NLOG_WARN << "outside address refused, scheme \"" << scheme.toStdString() << "\" host \""
                  << url.host().toStdString() << "\"";
        return false;
    }
    if (!QDesktopServices::openUrl(url)) {
        NLOG_WARN << "desktop did not open the address of host " << url.host().toStdString();
        return false;
    }
    return true;
}

}  // namespace norva::pylon::uicore
