/*
 * Builds web pages that only display text. The constructor turns off scripts, plugins and local
 * content access on the page's own settings, then the engine passes a navigation to
 * acceptNavigationRequest, which leaves the decision to the stored rule. A request for a new
 * window gets no page.
 */
#include "ui/common/locked_web_page.h"

#include <QWebEngineSettings>

namespace norva::pylon::ui {

CLockedWebPage::CLockedWebPage(NavigationRule rule, QObject* parent)
    : QWebEnginePage(parent), m_rule(std::move(rule))
{
    QWebEngineSettings* lock = settings();
    lock->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    lock->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    lock->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    lock->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    lock->setAttribute(QWebEngineSettings::PluginsEnabled, false);
}

CLockedWebPage* CLockedWebPage::givenContentOnly(QObject* parent)
{
    return new CLockedWebPage(
        [](const QUrl& url, NavigationType type) {
            // Type and address must both match: a clicked data: link fails on its type, a typed
            // https: address on its scheme.
            return type == NavigationTypeTyped && (url.scheme() == QLatin1String("data") || url.isEmpty() ||
                                                   url.toString() == QLatin1String("about:blank"));
        },
        parent);
}

bool CLockedWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(isMainFrame);
    // With an empty rule the page refuses all navigation; calling the empty function would throw.
    return m_rule && m_rule(url, type);
}

QWebEnginePage* CLockedWebPage::createWindow(WebWindowType type)
{
    Q_UNUSED(type);
    return nullptr;
}

}  // namespace norva::pylon::ui
