#pragma once

#include <functional>
#include <map>

#include <QString>

#include "configure/singleton_template.h"

class QNetworkReply;
class QWidget;

namespace norva::pylon::uicore {
class CCommonDialog;
}

namespace norva::pylon::ui {

// What the main window sets on an agreement page (kinds 5 and 6) besides its title.
class IAgreementPage
{
public:
    virtual ~IAgreementPage() = default;
    // The agreement as HTML.
    virtual void setAgreementContent(const QString& html) = 0;
    // No agreement: why it could not be fetched.
    virtual void setAgreementFailure(const QString& reason) = 0;
};

// Why a fetch of a page failed, for the user: the server's status line ("HTTP 404 Not Found")
// when it answered, else the network's own error text.
QString pageFetchFailure(const QNetworkReply& reply);

// Makes the pages the main window shows modally, by kind. The dialogs of later subsystems
// register their kind with one maker at start-up; a kind nobody registered gives no page.
// Created on the first getInstance (once for the process) and never destroyed. GUI thread.
class CPageCreateFactory : public norva::utility::CSingleTonTemplate<CPageCreateFactory>
{
public:
    enum PageKind
    {
        PageSettings = 1,          // CSettingsPage
        PageUpgrade = 2,           // CUpgradePage
        PageUpgradeFinished = 3,   // CUpgradeFinishedPage
        PagePrivacyPolicy = 5,     // CLoginAgreeWidget
        PageServiceAgreement = 6,  // CLoginAgreeWidget
    };
    using PageMaker = std::function<uicore::CCommonDialog*(QWidget* parent)>;

    // Replaces the maker of the kind; an empty maker removes it.
    void registerPage(int kind, PageMaker maker);
    bool hasPage(int kind) const { return m_makers.count(kind) != 0; }
    // A new page of the kind, null for a kind without a maker (or when the maker gives none).
    uicore::CCommonDialog* createPage(int kind, QWidget* parent = nullptr) const;

private:
    friend class norva::utility::CSingleTonTemplate<CPageCreateFactory>;
    CPageCreateFactory() = default;

    std::map<int, PageMaker> m_makers;
};

}  // namespace norva::pylon::ui
