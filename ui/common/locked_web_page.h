#pragma once

#include <QWebEnginePage>

#include <functional>

namespace norva::pylon::ui {

// A page for text the user must read, not use: no scripts, plugins or windows, and local content
// reaches neither the network nor files. Where it may navigate is its owner's rule.
class CLockedWebPage : public QWebEnginePage
{
public:
    using NavigationRule = std::function<bool(const QUrl& url, NavigationType type)>;

    CLockedWebPage(NavigationRule rule, QObject* parent);

    // Shows only what its owner sets (setHtml, a typed data: or blank address); a link goes nowhere.
    static CLockedWebPage* givenContentOnly(QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    NavigationRule m_rule;
};

}  // namespace norva::pylon::ui
