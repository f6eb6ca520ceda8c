#pragma once

#include <QUrl>

#include "core/UiCore/Widgets/common_dialog.h"

class QWebEngineView;

namespace norva::pylon::ui {

class CWebLoadGuard;

// Notes on US pre-market orders: the configured help page ("trade_help", "trade_help_hk" for
// traditional Chinese) in a web view without a channel to the program, and an OK button. OK ends
// it with 102, the close button with 101. A page that cannot be opened says so. GUI thread.
class CTradeHelpWidget : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    explicit CTradeHelpWidget(QWidget* parent = nullptr);

    // The page for the interface language (1 traditional Chinese); empty unless http or https.
    static QUrl helpPageUrl(int language);

    QWebEngineView* webView() const { return m_pWebView; }
    CWebLoadGuard* loadGuard() const { return m_pLoadGuard; }
    uicore::CPushButton* okButton() const { return m_pOk; }

    void retranslateUi() override;

private:
    uicore::CPushButton* m_pOk;
    QWebEngineView* m_pWebView;
    CWebLoadGuard* m_pLoadGuard;  // the view's child
};

}  // namespace norva::pylon::ui
