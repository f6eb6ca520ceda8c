/*
 * Loads web pages in one embedded view and turns a PDF address into a file on disk that is shown
 * in a separate PDF widget. openPdfUrl starts the load, the engine's download signal leads to
 * slotWebDownload, and the progress, state and finished slots carry the item on to openPdf and
 * showPdfWidget. m_nPdfState holds the stage of the current request, and m_nShowMode tells a
 * download asked for here (1) from one a page started (0). Two single-shot timers fail a request
 * that brings no download. clearRequest wipes all of this, so it has to run before a new request
 * stores its values.
 */
#include "ui/uiDialog/web/nvWebDlg.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "common/log/norva_log.h"
#include "core/UiCore/DockSystem/dock_window_manager.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/web_engine_context.h"
#include "core/UiCore/Widgets/widget_geometry.h"
#include "ui/common/logged_url.h"
#include "ui/common/web_load_guard.h"
#include "ui/uiDialog/web/pdf_document.h"
#include "ui/uiDialog/web/pdf_widget.h"

namespace norva::pylon::ui {

namespace {

// Marks a download still in progress; a file without it under the final name has been received
// completely, which slotWebDownload relies on when it reuses one.
constexpr const char* kPartSuffix = ".part";
// Longer names are not kept: the file system's limit is 255 bytes, the part suffix included.
constexpr int kMaxNameBytes = 200;

// With the engine's viewer on, a PDF would be displayed inside the page and no download would be
// announced, so slotWebDownload would not run for it.
void settleSettings(QWebEngineSettings* settings)
{
    // A PDF arrives as a download, never in a viewer of the engine's own.
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
}

}  // namespace

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// "docs/report%C2%A0Q1.pdf" is cut to "report%C2%A0Q1.pdf" and becomes "report Q1.pdf"; "docs/"
// leaves nothing after the slash and becomes "download.pdf".
QString safeDownloadName(const QString& suggested)
{
    QString name = suggested.section(QLatin1Char('/'), -1);
    name.replace(QStringLiteral("%C2%A0"), QStringLiteral(" "));
    // The engine hands the same no-break space over decoded.
    name.replace(QChar(0x00A0), QLatin1Char(' '));
    // A NUL would end the path early once it reaches the file system calls.
    name.remove(QChar(0));
    // The length is taken in UTF-8 bytes, not characters: 66 Chinese characters of three bytes
    // make 198 and pass, 67 make 201 and fall back to the fixed name.
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.toUtf8().size() > kMaxNameBytes) {
        return QStringLiteral("download.pdf");
    }
    return name;
}

CWebEngineView::CWebEngineView(QWidget* parent) : QWebEngineView(parent)
{
    settleSettings(page()->settings());
    connect(page(), &QWebEnginePage::linkHovered, this, &CWebEngineView::slotLinkHovered);
}

// The engine reports an empty address when the cursor leaves a link. It is skipped, so
// createWindow can still use the last real link.
void CWebEngineView::slotLinkHovered(const QString& url)
{
    if (!url.isEmpty()) {
        m_hoveredLink = QUrl(url);
    }
}

// The engine does not pass the target address to this call, so the last hovered link stands in for
// it.
QWebEngineView* CWebEngineView::createWindow(QWebEnginePage::WebWindowType type)
{
    Q_UNUSED(type);
    if (isWebAddress(m_hoveredLink)) {
        load(m_hoveredLink);
    } else if (!m_hoveredLink.isEmpty()) {
        NLOG_WARN << " new window for " << m_hoveredLink.scheme() << " link ignored";
    }
    // No window of its own: the engine drops the request.
    return nullptr;
}

CNvWebPopup::CNvWebPopup(QWidget* parent) : uicore::CCommonDialog(parent)
{
    setFixedSize(600, 445);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setIcon(QStringLiteral("norva_set_ico_system"));

    m_pViewList = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, this);
    m_pViewList->setSpacing(0);
    m_pViewList->setMargins(2, 3, 2, 2);
    setContentWidget(m_pViewList, true, 0, titleHeight() + 2, 0, 0);

    // Created without a parent, it is a top-level window of its own, and the destructor has to
    // delete it.
    m_pPdfWidget = new CPdfWidget(nullptr);

    m_pProgressDialog = new uicore::CCommonDialog(this);
    m_pProgressDialog->hide();
    m_pProgressLabel = new uicore::CLabel(QString(), m_pProgressDialog);
    m_pProgressLabel->setFontKey("fnt_12");
    m_pProgressLabel->setColorKey("clr_default");
    m_pProgressBar = new QProgressBar(m_pProgressDialog);
    // QProgressBar ignores values outside its range, so slotDownloadProgress clamps to the same 1
    // to 100.
    m_pProgressBar->setRange(1, 100);
    m_pProgressBar->setValue(1);
    auto* progressList = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, m_pProgressDialog);
    progressList->setSpacing(0);
    progressList->setMargins(2, 3, 2, 2);
    progressList->addStretchWidget(m_pProgressLabel, 1, 3, true);
    progressList->addStretchWidget(m_pProgressBar, 1, 3, true);
    m_pProgressDialog->setContentWidget(progressList, true, 0, m_pProgressDialog->titleHeight() + 2, 0, 0);
    m_pProgressDialog->resize(400, 70);

    // This timer covers the whole wait for an answer; the settle timer below starts only once the
    // requested load has ended. Both finish in checkRequestAnswered, and their state test keeps
    // the log line to requests still waiting.
    m_pAnswerTimer = new QTimer(this);
    m_pAnswerTimer->setSingleShot(true);
    m_pAnswerTimer->setInterval(kAnswerTimeoutMs);
    connect(m_pAnswerTimer, &QTimer::timeout, this, [this] {
        if (m_nPdfState == PdfRequested) {
            NLOG_ERR << " PDF " << loggedUrl(QUrl(m_strUrl)) << ": no answer within " << m_pAnswerTimer->interval()
                     << " ms";
        }
        checkRequestAnswered();
    });
    m_pSettleTimer = new QTimer(this);
    m_pSettleTimer->setSingleShot(true);
    m_pSettleTimer->setInterval(kDownloadSettleMs);
    connect(m_pSettleTimer, &QTimer::timeout, this, [this] {
        if (m_nPdfState == PdfRequested) {
            NLOG_ERR << " PDF " << loggedUrl(QUrl(m_strUrl)) << ": the answer is not a download";
        }
        checkRequestAnswered();
    });

    retranslateUi();
}

// A timer that is already running starts its count again with the new interval.
void CNvWebPopup::setAnswerTimeoutMs(int ms)
{
    m_pAnswerTimer->setInterval(ms);
}

CWebEngineView* CNvWebPopup::ensureWebView()
{
    if (m_pWebView == nullptr) {
        // Runs before the first view is constructed, since that view starts the engine.
        uicore::prepareWebEngineContext();
        m_pWebView = new CWebEngineView(m_pViewList);
        // A page the broker's pages open says, as theirs do, when it cannot be opened.
        new CWebLoadGuard(m_pWebView);
        m_pViewList->addStretchWidget(m_pWebView, 1, 3, true);
        connect(m_pWebView, &QWebEngineView::loadStarted, this, [this] {
            // Only the load of the requested address answers the request, not one it stopped.
            m_bRequestLoading = m_nPdfState == PdfRequested && m_pWebView->page()->requestedUrl() == QUrl(m_strUrl);
        });
        connect(m_pWebView, &QWebEngineView::loadFinished, this, &CNvWebPopup::slotRequestLoadFinished);
        // The signal belongs to the profile, not to this page, so downloads from other views on
        // the same profile arrive here as well.
        connect(m_pWebView->page()->profile(), &QWebEngineProfile::downloadRequested, this,
                &CNvWebPopup::slotWebDownload, Qt::UniqueConnection);
        // The popup is kept for the whole process; its page must still go before the profile.
        uicore::deleteBeforeWebEngineTeardown(m_pWebView);
    }
    return m_pWebView;
}

// The PDF widget has no parent that would delete it; the progress dialog, the view list and the
// timers are children of the popup.
CNvWebPopup::~CNvWebPopup()
{
    delete m_pPdfWidget;
}

// Only composes the path; slotWebDownload creates the folder before it is used.
QString CNvWebPopup::downloadFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/download/");
}

// The constructor calls this last because it writes to the progress dialog and its label, which
// must exist by then.
void CNvWebPopup::retranslateUi()
{
    setTitle(tr("诺瓦网页弹出框"));
    m_pProgressDialog->setTitle(tr("下载进度"));
    m_pProgressLabel->setText(tr("文件下载中，请稍后..."));
}

int CNvWebPopup::progressValue() const
{
    return m_pProgressBar->value();
}

// Three codes are passed on as sigDataChanged with l as the value, and a close command stops the
// page load. Neither consumes the message: the base class receives it in every case.
bool CNvWebPopup::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == 5000005 || code == 5000006 || code == 5000007) {
        emit sigDataChanged(static_cast<int>(code), static_cast<int>(l));
        if (code == 5000007) {
            updateSkin();
            update();
        }
    } else if (code == uicore::msg::MsgCommand && w == CmdClose && m_pWebView != nullptr) {
        m_pWebView->stop();
    }
    return uicore::CCommonDialog::handleMsg(code, w, l, text, data);
}

// Disconnecting comes before cancel(), because the cancel reports a state change that would
// otherwise run slotDownloadStateChanged in the middle of the reset. The item's own
// finished-to-deleteLater connection is not touched by it. partPath() is built from m_strFilePath,
// so the part file is removed before the strings are cleared.
void CNvWebPopup::clearRequest()
{
    if (!m_pDownload.isNull() && m_pDownload->state() == QWebEngineDownloadItem::DownloadInProgress) {
        // The earlier request's download is not wanted any more, nor its part file.
        disconnect(m_pDownload, nullptr, this, nullptr);
        m_pDownload->cancel();
        QFile::remove(partPath());
    }
    m_pDownload.clear();
    m_pAnswerTimer->stop();
    m_pSettleTimer->stop();
    m_bRequestLoading = false;
    m_nPdfState = PdfIdle;
    m_nShowMode = 0;
    m_strUrl.clear();
    m_strTitle.clear();
    m_strFileName.clear();
    m_strFilePath.clear();
}

void CNvWebPopup::openPdfUrl(const QString& url, const QString& title)
{
    const QUrl address(url);
    if (!isWebAddress(address)) {
        NLOG_WARN << " PDF address of scheme \"" << address.scheme() << "\" ignored";
        return;
    }
    // Asking again for the same address is ignored while it is being fetched or opened, and brings
    // the existing view back up once shown. After PdfIdle or PdfFailed it falls through and starts
    // over.
    if (url == m_strUrl) {
        if (m_nPdfState >= PdfRequested && m_nPdfState <= PdfOpening) {
            return;
        }
        if (m_nPdfState == PdfShown) {
            m_nShowMode = 1;
            showPdfWidget();
            return;
        }
    }
    // Must precede the assignments below, since it resets the state, the mode, the address and the
    // title.
    clearRequest();
    m_nPdfState = PdfRequested;
    m_nShowMode = 1;
    m_strUrl = url;
    m_strTitle = title;
    NLOG_INFO << " PDF " << loggedUrl(address) << " title:" << title;
    ensureWebView()->stop();
    // Stays false until loadStarted sees the requested address, so a late end of the page just
    // stopped does not start the settle timer.
    m_bRequestLoading = false;
    m_pAnswerTimer->start();
    m_pWebView->load(address);
}

// The result is not used, because a load that turns into a download can end as a failure too. The
// settle timer gives the download kDownloadSettleMs to be announced before the request counts as
// failed.
void CNvWebPopup::slotRequestLoadFinished(bool ok)
{
    Q_UNUSED(ok);
    if (!m_bRequestLoading) {
        return;
    }
    m_bRequestLoading = false;
    if (m_nPdfState == PdfRequested) {
        m_pSettleTimer->start();
    }
}

// Reached from either timer. Both are stopped first so that one request is reported once, and a
// request that has already moved on to a download is left alone.
void CNvWebPopup::checkRequestAnswered()
{
    m_pAnswerTimer->stop();
    m_pSettleTimer->stop();
    if (m_nPdfState != PdfRequested) {
        return;
    }
    if (m_pWebView != nullptr) {
        m_pWebView->stop();
    }
    // A page in the view (the broker's "not found", an error) is no document: the same address
    // may be asked again.
    m_nPdfState = PdfFailed;
    // With the mode back at 0, a download that comes later is treated as the page's own and not as
    // the answer to this request.
    m_nShowMode = 0;
    showOpenError();
}

// Shares the view with PDF requests, so whatever it is loading is stopped first; m_nPdfState and
// m_nShowMode are not changed.
void CNvWebPopup::openUrl(const QString& url)
{
    const QUrl address(url);
    if (!isWebAddress(address)) {
        NLOG_WARN << " page address of scheme \"" << address.scheme() << "\" ignored";
        return;
    }
    NLOG_INFO << " page " << loggedUrl(address);
    ensureWebView()->stop();
    m_pWebView->load(address);
}

void CNvWebPopup::closeWeb()
{
    if (m_pWebView != nullptr) {
        m_pWebView->stop();
    }
    // While a PDF is fetched the popup may be hidden, and then there is no dialog to end.
    if (isVisible()) {
        done(0);
    }
}

// Empty while no file path is known, so that the bare suffix is not taken for a file; otherwise
// "a.pdf" gives "a.pdf.part".
QString CNvWebPopup::partPath() const
{
    return m_strFilePath.isEmpty() ? QString() : m_strFilePath + QLatin1String(kPartSuffix);
}

// Removes no files: callers delete the part file or the broken PDF before they come here. m_strUrl
// is kept, and PdfFailed lets openPdfUrl accept the same address again.
void CNvWebPopup::failDownload(const QString& logLine)
{
    NLOG_ERR << logLine;
    m_nPdfState = PdfFailed;
    m_pProgressDialog->hide();
    showOpenError();
}

void CNvWebPopup::slotWebDownload(QWebEngineDownloadItem* item)
{
    // An item that another receiver has already accepted or cancelled is left to it.
    if (item == nullptr || item->state() != QWebEngineDownloadItem::DownloadRequested) {
        return;
    }
    // The profile keeps every item as its child until the engine's teardown, which then crashes
    // deleting one: each goes once it has ended (the slots below have read it by then), and one
    // still going at the end (the engine resumes a cut download by itself) before the teardown.
    connect(item, &QWebEngineDownloadItem::finished, item, &QObject::deleteLater);
    uicore::deleteBeforeWebEngineTeardown(item);
    // The answer has arrived as a download, so neither timer may fail the request any more.
    m_pAnswerTimer->stop();
    m_pSettleTimer->stop();
    m_bRequestLoading = false;
    if (m_nShowMode == 0) {
        // A download the page started itself.
        clearRequest();
    }
    // Without a suggested name, the last segment of the address is used, and safeDownloadName
    // settles the case where that is empty too.
    const QString suggested =
        item->downloadFileName().isEmpty() ? item->url().fileName() : item->downloadFileName();
    m_strFileName = safeDownloadName(suggested);
    const QString folder = downloadFolder();
    if (!QDir().mkpath(folder)) {
        item->cancel();
        failDownload(tr("文件下载失败：%1").arg(folder));
        return;
    }
    m_strFilePath = folder + m_strFileName;
    if (m_nShowMode == 0) {
        m_strTitle = m_strFileName;
    }
    // A finished file is reused instead of fetched again. The cancel reaches none of the slots
    // here, because they are connected further down. A file that does not open is deleted, so the
    // next request downloads it anew.
    if (QFileInfo(m_strFilePath).isFile()) {
        item->cancel();
        if (!openPdf(m_strFilePath, m_strTitle)) {
            QFile::remove(m_strFilePath);
            failDownload(tr("文件打开失败：%1").arg(m_strFilePath));
        }
        return;
    }
    // An unknown size is reported as -1 and passes; slotDownloadProgress then applies the same
    // limit to the bytes received. Exactly 536870912 bytes are still accepted.
    if (item->totalBytes() > kMaxDownloadBytes) {
        item->cancel();
        failDownload(
            tr("文件下载失败：%1 (%2 bytes)").arg(m_strFilePath).arg(item->totalBytes()));
        return;
    }
    m_nPdfState = PdfDownloading;
    m_pProgressBar->setValue(1);
    // A part file left by an earlier attempt is not continued.
    QFile::remove(partPath());
    connect(item, &QWebEngineDownloadItem::downloadProgress, this, &CNvWebPopup::slotDownloadProgress,
            Qt::UniqueConnection);
    connect(item, &QWebEngineDownloadItem::stateChanged, this, &CNvWebPopup::slotDownloadStateChanged,
            Qt::UniqueConnection);
    connect(item, &QWebEngineDownloadItem::finished, this, &CNvWebPopup::slotDownloadFinished,
            Qt::UniqueConnection);
    // Directory and name can only be set before accept(), and m_pDownload has to be set by then
    // for the slots that read it.
    item->setDownloadDirectory(folder);
    item->setDownloadFileName(m_strFileName + QLatin1String(kPartSuffix));
    m_pDownload = item;
    NLOG_INFO << " downloading " << loggedUrl(item->url()) << " to " << m_strFilePath;
    item->accept();
}

void CNvWebPopup::slotDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    // Disconnected before the cancel, so that the outcome is PdfFailed with a message and not the
    // PdfIdle that slotDownloadStateChanged sets for a cancel.
    if (bytesReceived > kMaxDownloadBytes) {
        if (!m_pDownload.isNull()) {
            disconnect(m_pDownload, nullptr, this, nullptr);
            m_pDownload->cancel();
            m_pDownload.clear();
        }
        QFile::remove(partPath());
        failDownload(
            tr("文件下载失败：%1 (over %2 bytes)").arg(m_strFilePath).arg(kMaxDownloadBytes));
        return;
    }
    // Zero would divide by zero. 300 of 1200 bytes give 25; an unknown total of -1 gives a
    // negative value, which the clamp turns into 1.
    if (bytesTotal != 0) {
        m_pProgressBar->setValue(static_cast<int>(qBound<qint64>(1, bytesReceived * 100 / bytesTotal, 100)));
        m_pProgressBar->repaint();
    }
}

// An interruption is a failure the user is told about; a cancel returns quietly to PdfIdle.
// Cancels made by this class do not arrive here, since it disconnects first or has not connected
// yet.
void CNvWebPopup::slotDownloadStateChanged(QWebEngineDownloadItem::DownloadState state)
{
    if (state == QWebEngineDownloadItem::DownloadInterrupted) {
        QFile::remove(partPath());
        failDownload(tr("文件下载失败：%1").arg(m_strFilePath));
    } else if (state == QWebEngineDownloadItem::DownloadCancelled) {
        NLOG_ERR << "用户取消下载：" << m_strFilePath;
        QFile::remove(partPath());
        m_nPdfState = PdfIdle;
        if (m_pProgressDialog->isVisible()) {
            m_pProgressDialog->hide();
        }
    }
}

void CNvWebPopup::slotDownloadFinished()
{
    // finished also follows a cancel or an interruption, which the state change has handled.
    if (m_pDownload.isNull() || m_pDownload->state() != QWebEngineDownloadItem::DownloadCompleted) {
        return;
    }
    // Read back from the item, which knows where it wrote, and before m_pDownload is cleared.
    const QString part = QDir(m_pDownload->downloadDirectory()).filePath(m_pDownload->downloadFileName());
    m_pDownload.clear();
    m_nPdfState = PdfDownloaded;
    m_pProgressBar->setValue(100);
    m_pProgressDialog->hide();
    // QFile::rename does not overwrite an existing file, so the target has to go first.
    QFile::remove(m_strFilePath);
    if (!QFile::rename(part, m_strFilePath)) {
        QFile::remove(part);
        failDownload(tr("文件下载失败：%1").arg(m_strFilePath));
        return;
    }
    if (!openPdf(m_strFilePath, m_strTitle)) {
        // A broken file would be opened again on the next request for its name.
        QFile::remove(m_strFilePath);
        failDownload(tr("文件打开失败：%1").arg(m_strFilePath));
    }
}

// On failure it only logs and returns false. The slots that call it then delete the file and call
// failDownload, which sets the state and tells the user.
bool CNvWebPopup::openPdf(const QString& path, const QString& title)
{
    m_nPdfState = PdfOpening;
    auto document = std::make_shared<CPdfDocument>();
    QString error;
    if (!document->open(path, &error)) {
        NLOG_ERR << " " << error;
        return false;
    }
    m_nPdfState = PdfShown;
    m_pPdfWidget->setPdfPages(std::move(document), title);
    showPdfWidget();
    return true;
}

void CNvWebPopup::showPdfWidget()
{
    const QPoint cursor = QCursor::pos();
    QScreen* under = QGuiApplication::screenAt(cursor);
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The cursor can lie on no screen at all; the first screen is used then.
    const int index = under != nullptr ? screens.indexOf(under) : 0;
    const QPoint clamped =
        uicore::clampToScreen(cursor, index, m_pPdfWidget->width(), m_pPdfWidget->height());
    QScreen* screen = QGuiApplication::screenAt(clamped);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        const QRect area = screen->geometry();
        // Centres the view: an 800 x 600 widget on a 1920 x 1080 screen at 0,0 goes to 560,240.
        m_pPdfWidget->move(area.left() + area.width() / 2 - m_pPdfWidget->width() / 2,
                           area.top() + (area.height() - m_pPdfWidget->height()) / 2);
    }
    // The mode serves one showing only; resetting it makes the next download count as the page's
    // own unless openPdfUrl sets it again.
    const int mode = m_nShowMode;
    m_nShowMode = 0;
    // A download the page started itself is shown modal for the user, without a nested event
    // loop under the web engine's signal. Over a modal dialog a view of its own would be blocked
    // under it, deaf to its Escape and its close button: it runs modal then too.
    QWidget* blocking = QApplication::activeModalWidget();
    // The PDF view itself does not count as blocking, so a view left modal by a page's download
    // can become non-modal for a requested PDF.
    const bool overModal = blocking != nullptr && blocking != m_pPdfWidget;
    const Qt::WindowModality modality = mode == 1 && !overModal ? Qt::NonModal : Qt::ApplicationModal;
    if (m_pPdfWidget->windowModality() != modality) {
        m_pPdfWidget->hide();  // a modality takes effect at the next show
        m_pPdfWidget->setWindowModality(modality);
    }
    // The view may already be open behind other windows, where show() alone would not bring it
    // forward.
    m_pPdfWidget->show();
    m_pPdfWidget->raise();
    m_pPdfWidget->activateWindow();
}

QWidget* CNvWebPopup::boxParent() const
{
    // The popup, the PDF view and the progress dialog are passed over even when active, since they
    // may be hidden or closed while the box is up.
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active->isVisible() && active != this && active != m_pPdfWidget &&
        active != m_pProgressDialog) {
        return active;
    }
    for (uicore::IDockWindow* window : uicore::CDockWindowManager::instance()->windows()) {
        auto* widget = dynamic_cast<QWidget*>(window);
        if (window->isMainWindow() && widget != nullptr && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Callers set PdfFailed first, so a request for the same address made after this starts afresh.
void CNvWebPopup::showOpenError()
{
    // The popup itself is hidden while it fetches a PDF: the box goes where the trader looks.
    uicore::CMessageBox::warning(boxParent(), QString(), tr("提示"), tr("文件打开失败，重新打开或稍后再试试哦~"),
                                 uicore::CMessageBox::Ok);
}

}  // namespace norva::pylon::ui
