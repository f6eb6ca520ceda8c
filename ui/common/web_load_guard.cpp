/*
 * Watches the loads of one web view and covers the view with a message and a retry button when a
 * load fails. A started load runs the answer timer; a failed end starts the short settle timer,
 * which a download of the same page cancels. Either timer running out leads to showFailure, while
 * a new start or a good end leads to hideFailure. The reason field is the state they share: it
 * tells whether a failure is already shown and which text belongs to it.
 */
#include "ui/common/web_load_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineDownloadItem>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "common/log/norva_log.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/common/logged_url.h"

namespace norva::pylon::ui {

namespace {

// The retry button's command: no owner answers it, the guard takes its click.
constexpr int kRetryId = 16777301;

}  // namespace

QString CWebLoadGuard::failureText(const QString& reason)
{
    return tr("页面未能打开：%1").arg(reason);
}

QString CWebLoadGuard::timeoutReason()
{
    return tr("超时");
}

QString CWebLoadGuard::loadFailedReason()
{
    return tr("加载失败");
}

// The error page setting and the download signal are taken from the page and profile the view has
// at this moment, so the view must have its final page before the guard is made.
CWebLoadGuard::CWebLoadGuard(QWebEngineView* view) : QObject(view), m_pView(view)
{
    // The failure is told in the user's language, never by the engine's own page.
    m_pView->page()->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    m_pAnswerTimer = new QTimer(this);
    m_pAnswerTimer->setSingleShot(true);
    m_pAnswerTimer->setInterval(kAnswerTimeoutMs);
    connect(m_pAnswerTimer, &QTimer::timeout, this, [this] {
        NLOG_ERR << " page " << loggedUrl(m_askedUrl) << ": no answer within " << m_pAnswerTimer->interval() << " ms";
        // Must come before stop(): the failed end that stop() causes then finds a reason already
        // set, and slotLoadFinished does not start the settle timer. In the other order the
        // timeout could be reported a second time as a failed load.
        showFailure(NoAnswer);
        // Its end (a failed load) changes nothing more.
        m_pView->stop();
    });
    m_pSettleTimer = new QTimer(this);
    m_pSettleTimer->setSingleShot(true);
    m_pSettleTimer->setInterval(kDownloadSettleMs);
    connect(m_pSettleTimer, &QTimer::timeout, this, [this] {
        NLOG_ERR << " page " << loggedUrl(m_askedUrl) << " failed to load";
        showFailure(LoadFailed);
    });
    connect(m_pView, &QWebEngineView::loadStarted, this, &CWebLoadGuard::slotLoadStarted);
    connect(m_pView, &QWebEngineView::loadFinished, this, &CWebLoadGuard::slotLoadFinished);
    connect(m_pView->page()->profile(), &QWebEngineProfile::downloadRequested, this, &CWebLoadGuard::slotDownload);
    m_pView->installEventFilter(this);
}

CWebLoadGuard::~CWebLoadGuard() = default;

QString CWebLoadGuard::reasonText() const
{
    switch (m_eReason) {
    case NoAnswer:
        return timeoutReason();
    case LoadFailed:
        return loadFailedReason();
    case NoFailure:
        break;
    }
    return QString();
}

QString CWebLoadGuard::shownText() const
{
    // isHidden() looks only at the panel's own state, so the text is also reported while the
    // window around the view is not on screen.
    return m_pPanel != nullptr && !m_pPanel->isHidden() ? m_pText->text() : QString();
}

QWidget* CWebLoadGuard::failurePanel() const
{
    return m_pPanel;
}

void CWebLoadGuard::setAnswerTimeoutMs(int ms)
{
    // On a running timer this starts the wait again with the new length.
    m_pAnswerTimer->setInterval(ms);
}

void CWebLoadGuard::slotLoadStarted()
{
    const QUrl asked = m_pView->page()->requestedUrl();
    // A start without a usable address keeps the previous one, so retry() still has something to
    // load.
    if (asked.isValid() && !asked.isEmpty()) {
        m_askedUrl = asked;
    }
    m_bLoading = true;
    m_pSettleTimer->stop();
    m_pAnswerTimer->start();
    // The page is asked for again: what it says next is the answer.
    hideFailure();
}

void CWebLoadGuard::slotLoadFinished(bool ok)
{
    m_bLoading = false;
    m_pAnswerTimer->stop();
    if (ok) {
        m_pSettleTimer->stop();
        hideFailure();
    } else if (m_eReason == NoFailure) {
        // Not yet a failure: the panel appears only if no download of this page is announced
        // before the timer ends. With a reason already set, as after a timeout, the panel is up
        // and nothing is started.
        m_pSettleTimer->start();
    }
}

// The profile can serve several pages and announces the downloads of them all, hence the
// comparison with this view's page.
void CWebLoadGuard::slotDownload(QWebEngineDownloadItem* item)
{
    // The load became a download: the page it left stays, and nothing failed.
    if (item != nullptr && item->page() == m_pView->page()) {
        m_pSettleTimer->stop();
    }
}

void CWebLoadGuard::showFailure(Reason reason)
{
    m_pSettleTimer->stop();
    m_pAnswerTimer->stop();
    m_eReason = reason;
    // The panel is built at the first failure and reused later. It is a child of the view, so it
    // goes with it.
    if (m_pPanel == nullptr) {
        auto* res = uicore::CUIResMgr::getInstance();
        m_pPanel = new QWidget(m_pView);
        m_pPanel->setObjectName(QStringLiteral("web_page_failure"));
        m_pPanel->setAutoFillBackground(true);
        QPalette palette = m_pPanel->palette();
        palette.setColor(QPalette::Window, res->color(QStringLiteral("clr_bk")));
        m_pPanel->setPalette(palette);
        m_pText = new uicore::CLabel(m_pPanel);
        m_pText->setObjectName(QStringLiteral("web_page_failure_text"));
        // Plain text: the reason is ours, the address is not shown.
        m_pText->setTextFormat(Qt::PlainText);
        m_pText->setWordWrap(true);
        m_pText->setAlignment(Qt::AlignCenter);
        m_pText->setFontKey("fnt_14");
        m_pText->setColorKey("clr_text");
        m_pRetry = new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, kRetryId, 2, 4, 2, 4, m_pPanel);
        m_pRetry->setObjectName(QStringLiteral("web_page_retry"));
        m_pRetry->setFixedSize(100, 30);
        m_pRetry->setTextColorKey("clr_dialog_ok_btn_color");
        m_pRetry->setFontKey("fnt_14");
        connect(m_pRetry, &QPushButton::clicked, this, &CWebLoadGuard::retry);
        auto* layout = new QVBoxLayout(m_pPanel);
        layout->setContentsMargins(20, 20, 20, 20);
        layout->setSpacing(20);
        layout->addStretch(1);
        layout->addWidget(m_pText);
        layout->addWidget(m_pRetry, 0, Qt::AlignHCenter);
        layout->addStretch(1);
    }
    // The text depends on m_eReason, set above, and is written at each failure because the panel
    // may still hold an earlier reason.
    retranslateUi();
    placePanel();
    m_pPanel->show();
    m_pPanel->raise();
    // Sent last, so a listener that asks failed() or shownText() already sees the new state.
    emit sigFailed(reasonText());
}

void CWebLoadGuard::hideFailure()
{
    m_eReason = NoFailure;
    if (m_pPanel != nullptr) {
        m_pPanel->hide();
    }
}

void CWebLoadGuard::retranslateUi()
{
    if (m_pPanel == nullptr) {
        return;
    }
    m_pText->setText(failureText(reasonText()));
    m_pRetry->setText(tr("重新打开"));
}

void CWebLoadGuard::placePanel()
{
    if (m_pPanel != nullptr) {
        m_pPanel->setGeometry(m_pView->rect());
    }
}

void CWebLoadGuard::retry()
{
    if (!m_askedUrl.isValid() || m_askedUrl.isEmpty()) {
        return;
    }
    NLOG_INFO << " page " << loggedUrl(m_askedUrl) << " asked again";
    // The panel is not hidden here; slotLoadStarted does that once the load begins.
    m_pView->load(m_askedUrl);
}

void CWebLoadGuard::retryIfFailed()
{
    // While a load is running its result is still to come, so it is not interrupted by another
    // request.
    if (failed() && !m_bLoading) {
        retry();
    }
}

bool CWebLoadGuard::eventFilter(QObject* watched, QEvent* event)
{
    // While the panel is being constructed m_pPanel is still null, so the panel's own ChildAdded
    // event is passed over here.
    if (watched == m_pView && m_pPanel != nullptr) {
        if (event->type() == QEvent::Resize) {
            placePanel();
        } else if (event->type() == QEvent::ChildAdded && !m_pPanel->isHidden()) {
            // The engine's new drawing surface goes over the text otherwise.
            QTimer::singleShot(0, m_pPanel, [panel = m_pPanel] { panel->raise(); });
        } else if (event->type() == QEvent::LanguageChange) {
            retranslateUi();
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace norva::pylon::ui
