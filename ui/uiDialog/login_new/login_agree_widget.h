#pragma once

#include <QString>

#include "core/UiCore/Widgets/common_dialog.h"

class QUrl;
class QVBoxLayout;
class QWebEngineView;

namespace norva::pylon::uicore {
class CLabel;
class CPushButton;
}

namespace norva::pylon::ui {

// Shows the privacy policy or the service agreement as HTML in a web view that runs no script and
// goes nowhere else, with one OK button; OK and close both end it with 1. The view is made on the
// first setHtml, so a login dialog that never opens an agreement starts no web engine; a page that
// could not be fetched shows why in its place. GUI thread.
class CLoginAgreeWidget : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    explicit CLoginAgreeWidget(QWidget* parent = nullptr);

    void setHtml(const QString& html);
    const QString& html() const { return m_strHtml; }
    // Instead of the page: the reason it could not be fetched.
    void setFailure(const QString& reason);
    // The shown failure text; empty while a page is shown.
    QString failureText() const;
    QWebEngineView* webView() const { return m_pView; }
    uicore::CPushButton* okButton() const { return m_pOk; }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

private:
    QVBoxLayout* m_pLayout = nullptr;
    QWebEngineView* m_pView = nullptr;
    QWidget* m_pViewSlot = nullptr;
    uicore::CPushButton* m_pOk = nullptr;
    uicore::CLabel* m_pFailure = nullptr;
    QString m_strHtml;
};

// Agreement pages come only over https (loopback, or any host with allow_plain_http, may use
// http).
bool agreementUrlAllowed(const QUrl& url, bool allowPlainHttp);

}  // namespace norva::pylon::ui
