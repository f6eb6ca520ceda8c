/*
 * Shows an agreement page in a web view and closes with the user's answer as the dialog result.
 * loadAgreement checks the address first, creates the view on first use and starts the load; until
 * then the dialog has just an empty slot and its buttons. Navigation is held to the origin of the
 * agreement, and button messages come back through handleMsg, which ends the dialog.
 */
#include "ui/uiDialog/settings/mt5_quickly_order_dlg.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "bussiness/http_client_base/http_base.h"
#include "common/log/norva_log.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/web_engine_context.h"
#include "ui/common/locked_web_page.h"

namespace norva::pylon::ui {

// A host is required whatever the scheme, so a local file address is refused. The plain-http
// setting has no effect on https; for http the decision lies with PlainLinkAllowed, and other
// schemes fail.
bool quicklyOrderAgreementAllowed(const QUrl& url, bool allowPlainHttp)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    return scheme == QLatin1String("https") ||
           (scheme == QLatin1String("http") && http::PlainLinkAllowed(url.toString().toStdString(), allowPlainHttp));
}

CMT5QuicklyOrderDlg::CMT5QuicklyOrderDlg(QWidget* parent) : CCommonDialog(parent)
{
    setFixedSize(700, 520);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 40);
    layout->setSpacing(0);
    layout->addSpacing(65);
    // Holds the place of the web view, which loadAgreement adds later. As the one stretching item
    // it gets the height left over: 520 - 65 - 20 - 30 - 40 = 365 pixels.
    m_pViewSlot = new QWidget(this);
    m_pViewSlot->setLayout(new QVBoxLayout);
    m_pViewSlot->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pViewSlot, 1);
    layout->addSpacing(20);

    m_pOk = new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, 102, 2, 4, 2, 4, this);
    m_pOk->setTextColorKey("clr_dialog_ok_btn_color");
    m_pCancel = new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, 103, 2, 4, 2, 4, this);
    m_pCancel->setTextColorKey("clr_dialog_cancel_btn_color");
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    row->addStretch(1);
    for (uicore::CPushButton* button : {m_pOk, m_pCancel}) {
        button->setFixedSize(80, 30);
        button->setFontKey("fnt_14");
        row->addWidget(button);
    }
    row->addStretch(1);
    layout->addLayout(row);
    setFocusWidget(m_pOk);
    // Last, because it sets the texts of both buttons and they must exist by then.
    retranslateUi();
}

// True means the load was started, not that the page arrived. After a refusal the view is neither
// created nor changed.
bool CMT5QuicklyOrderDlg::loadAgreement(const QUrl& url, bool allowPlainHttp)
{
    if (!quicklyOrderAgreementAllowed(url, allowPlainHttp)) {
        // The query is cut off so that parameters in the address do not reach the log.
        NLOG_ERR << "one-click agreement address refused: " << url.toString(QUrl::RemoveQuery);
        return false;
    }
    // View and page are made once; later calls reuse them and just load again.
    if (m_pView == nullptr) {
        uicore::prepareWebEngineContext();
        m_pView = new QWebEngineView(m_pViewSlot);
        // Follows links only within the agreement's own origin.
        auto* page = new CLockedWebPage(
            [origin = url](const QUrl& to, QWebEnginePage::NavigationType) {
                // port() is -1 when the address names none, so an address that spells out 443 does
                // not match one that leaves it out.
                const bool same =
                    to.scheme() == origin.scheme() && to.host() == origin.host() && to.port() == origin.port();
                if (!same) {
                    NLOG_WARN << "agreement page navigation refused: " << to.toString(QUrl::RemoveQuery);
                }
                return same;
            },
            m_pView);
        m_pView->setPage(page);
        m_pViewSlot->layout()->addWidget(m_pView);
    }
    m_pView->load(url);
    return true;
}

void CMT5QuicklyOrderDlg::retranslateUi()
{
    setTitle(tr("外汇快速下单协议"));
    m_pOk->setText(tr("确定"));
    m_pCancel->setText(tr("取消"));
}

bool CMT5QuicklyOrderDlg::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand) {
        // 102 ends with result 1, 101 and 103 with 0. Other commands are swallowed without closing
        // the dialog.
        if (w == 101 || w == 102 || w == 103) {
            done(w == 102 ? 1 : 0);
        }
        return true;
    }
    // Calls CBaseDialog by name, so any handling in CCommonDialog is passed over.
    return CBaseDialog::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
