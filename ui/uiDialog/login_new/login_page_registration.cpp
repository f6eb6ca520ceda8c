/*
 * Registers makers for three main-window dialogs: the two agreement pages in the page factory and
 * the set-password page through a hook. The makers capture nothing, and a dialog is built only
 * when its maker is called.
 */
#include "ui/uiDialog/login_new/login_page_registration.h"

#include "ui/uiDialog/login_new/change_password_widget.h"
#include "ui/uiDialog/login_new/login_agree_widget.h"
#include "ui/uiMain/main_window_hooks.h"
#include "ui/uiMain/page_create_factory.h"

namespace norva::pylon::ui {

namespace {

// The agreement dialog as the main window fills it: title, then the HTML.
class CAgreementPage : public CLoginAgreeWidget, public IAgreementPage
{
public:
    explicit CAgreementPage(QWidget* parent) : CLoginAgreeWidget(parent) {}
    // Forwards to the login dialog's own agreement widget, so a caller that knows only
    // IAgreementPage can fill it.
    void setAgreementContent(const QString& html) override { setHtml(html); }
    void setAgreementFailure(const QString& reason) override { setFailure(reason); }
};

}  // namespace

void registerLoginPages()
{
    CPageCreateFactory* factory = CPageCreateFactory::getInstance();
    for (int kind : {CPageCreateFactory::PagePrivacyPolicy, CPageCreateFactory::PageServiceAgreement}) {
        // One maker serves both kinds; the page learns which agreement it shows only from what is
        // set afterwards.
        factory->registerPage(kind, [](QWidget* parent) -> uicore::CCommonDialog* { return new CAgreementPage(parent); });
    }
    // The owner argument is fixed here, so the hook's caller supplies just a parent.
    setSetPasswordPageMaker([](QWidget* parent) -> uicore::CCommonDialog* {
        return new CChangePassWordWidget(CChangePassWordWidget::kMainWindowOwner, parent);
    });
}

}  // namespace norva::pylon::ui
