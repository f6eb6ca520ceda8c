/*
 * Shows one agreement page, or the reason it is missing, in a dialog with a single button. setHtml
 * and setFailure swap two widgets that share one slot: a web view made for the first page, and a
 * plain text label. Whichever of the two is called last decides what is seen, as each hides the
 * other's widget. agreementUrlAllowed stands apart and tells a caller whether an address may be
 * fetched at all.
 */
#include "ui/uiDialog/login_new/login_agree_widget.h"

#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWindow>

#include "bussiness/http_client_base/http_base.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/web_engine_context.h"
#include "ui/common/locked_web_page.h"
#include "ui/common/web_load_guard.h"

namespace norva::pylon::ui {

bool agreementUrlAllowed(const QUrl& url, bool allowPlainHttp)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        return !url.host().isEmpty();
    }
    return scheme == QLatin1String("http") && !url.host().isEmpty() &&
           http::PlainLinkAllowed(url.toString().toStdString(), allowPlainHttp);
}

CLoginAgreeWidget::CLoginAgreeWidget(QWidget* parent) : uicore::CCommonDialog(parent)
{
    setFixedSize(700, 520);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(20, 0, 20, 40);
    m_pLayout->setSpacing(0);
    m_pLayout->addSpacing(65);
    m_pViewSlot = new QWidget(this);
    m_pViewSlot->setLayout(new QVBoxLayout);
    m_pViewSlot->layout()->setContentsMargins(0, 0, 0, 0);
    m_pLayout->addWidget(m_pViewSlot, 1);
    m_pFailure = new uicore::CLabel(m_pViewSlot);
    m_pFailure->setTextFormat(Qt::PlainText);
    m_pFailure->setWordWrap(true);
    m_pFailure->setAlignment(Qt::AlignCenter);
    m_pFailure->setFontKey("fnt_14");
    m_pFailure->setColorKey("clr_text");
    m_pFailure->hide();
    m_pViewSlot->layout()->addWidget(m_pFailure);
    m_pLayout->addSpacing(20);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    m_pOk = new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, CmdOk, 2, 4, 2, 4, this);
    m_pOk->setFixedSize(80, 30);
    m_pOk->setTextColorKey("clr_dialog_ok_btn_color");
    m_pOk->setFontKey("fnt_14");
    row->addStretch(1);
    row->addWidget(m_pOk);
    row->addStretch(1);
    m_pLayout->addLayout(row);
    retranslateUi();
}

void CLoginAgreeWidget::setHtml(const QString& html)
{
    m_strHtml = html;
    m_pFailure->hide();
    m_pFailure->clear();
    if (m_pView == nullptr) {
        // The context is prepared before the first QWebEngineView exists; later pages reuse that
        // view and skip this block.
        uicore::prepareWebEngineContext();
        // Shown before with a failure, its window was made without GL; the next show makes it anew.
        if (isWindow() && isHidden() && windowHandle() != nullptr &&
            windowHandle()->surfaceType() == QSurface::RasterSurface) {
            destroy();
        }
        m_pView = new QWebEngineView(m_pViewSlot);
        auto* page = CLockedWebPage::givenContentOnly(m_pView);
        m_pView->setPage(page);
        m_pView->setContextMenuPolicy(Qt::NoContextMenu);
        m_pViewSlot->layout()->addWidget(m_pView);
    }
    // With an empty base URL the relative links in the page have nothing to resolve against.
    m_pView->setHtml(html, QUrl());
    m_pView->show();
}

void CLoginAgreeWidget::setFailure(const QString& reason)
{
    // Dropped so that html() does not return a page that is no longer shown. The view is hidden,
    // not deleted, and the next setHtml shows it again.
    m_strHtml.clear();
    if (m_pView != nullptr) {
        m_pView->hide();
    }
    // Plain text: the reason may quote what a server said. The words of every broker page.
    m_pFailure->setText(CWebLoadGuard::failureText(reason));
    m_pFailure->show();
}

QString CLoginAgreeWidget::failureText() const
{
    // isHidden() looks at the label's own flag, so the answer is right even while the dialog is
    // not on screen.
    return m_pFailure->isHidden() ? QString() : m_pFailure->text();
}

void CLoginAgreeWidget::retranslateUi()
{
    setTitle(tr("隐私政策"));
    m_pOk->setText(tr("确定"));
}

bool CLoginAgreeWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand) {
        if (w == CmdClose || w == CmdOk) {
            done(1);
        }
        // Other commands end here too and do not reach the base class.
        return true;
    }
    return uicore::CCommonDialog::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
