#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebEngineDownloadItem>
#include <QWebEngineView>

#include <memory>

#include "core/UiCore/Widgets/common_dialog.h"

class QProgressBar;
class QTimer;

namespace norva::pylon::uicore {
class CLabel;
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CPdfDocument;
class CPdfWidget;

// The popup's page view: a link the page opens in a new window loads here instead, when it is
// http or https. GUI thread.
class CWebEngineView : public QWebEngineView
{
    Q_OBJECT

public:
    explicit CWebEngineView(QWidget* parent = nullptr);

    QUrl hoveredLink() const { return m_hoveredLink; }

public slots:
    void slotLinkHovered(const QString& url);

protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;

private:
    QUrl m_hoveredLink;
};

// True for an absolute http or https address with a host: the only ones the popup loads.
bool isWebAddress(const QUrl& url);
// The file name a download is saved under: the last element of the suggested name with
// "%C2%A0" (or the no-break space itself) as a blank; "download.pdf" for an empty, ".", ".." or overlong one.
QString safeDownloadName(const QString& suggested);

// The one web popup of the process: shows pages the broker's pages open, downloads files into
// the user's download folder (a temporary name until complete) and shows them as PDF. GUI thread.
class CNvWebPopup : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    enum PdfState
    {
        PdfIdle = 0,
        PdfRequested = 1,
        PdfDownloading = 2,
        PdfDownloaded = 3,
        PdfOpening = 4,
        PdfShown = 5,
        PdfFailed = 6,
    };
    // A download larger than this is cancelled as failed.
    static constexpr qint64 kMaxDownloadBytes = 512LL << 20;
    // A requested PDF whose answer has not begun as a download by then has failed.
    static constexpr int kAnswerTimeoutMs = 30000;
    // After a load of the requested address ends, how long its download may take to be announced
    // (the engine ends the load just before it hands the download over).
    static constexpr int kDownloadSettleMs = 500;

    explicit CNvWebPopup(QWidget* parent = nullptr);
    ~CNvWebPopup() override;

    // The user's download folder with a trailing "/".
    static QString downloadFolder();

    void openPdfUrl(const QString& url, const QString& title);
    void openUrl(const QString& url);
    void closeWeb();
    bool openPdf(const QString& path, const QString& title);

    int pdfState() const { return m_nPdfState; }
    int progressValue() const;
    QString filePath() const { return m_strFilePath; }
    // Null until the first page: the web engine starts only when the popup is first used.
    CWebEngineView* webView() const { return m_pWebView; }
    // Makes the view (and the engine's shared context) and takes the profile's downloads; the news
    // panel calls it before its own view so that its page's downloads arrive here too.
    CWebEngineView* ensureWebView();
    CPdfWidget* pdfWidget() const { return m_pPdfWidget; }
    uicore::CCommonDialog* progressDialog() const { return m_pProgressDialog; }
    // The window the warning box is centred on: the active window unless it is the popup or its
    // PDF view, else the main window; null when none is shown.
    QWidget* boxParent() const;
    // Tests: the time a requested PDF may take to begin.
    void setAnswerTimeoutMs(int ms);
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    void sigDataChanged(int type, int value);

public slots:
    void slotWebDownload(QWebEngineDownloadItem* item);
    void slotDownloadStateChanged(QWebEngineDownloadItem::DownloadState state);
    void slotDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void slotDownloadFinished();

private:
    void clearRequest();
    void showPdfWidget();
    void showOpenError();
    void failDownload(const QString& logLine);
    // The load of the requested address ended: unless a download came of it, the request failed.
    void slotRequestLoadFinished(bool ok);
    void checkRequestAnswered();
    QString partPath() const;

    CWebEngineView* m_pWebView = nullptr;
    uicore::CWidgetList* m_pViewList;
    uicore::CCommonDialog* m_pProgressDialog;
    uicore::CLabel* m_pProgressLabel;
    QProgressBar* m_pProgressBar;
    CPdfWidget* m_pPdfWidget;
    int m_nPdfState = PdfIdle;
    int m_nShowMode = 0;
    QString m_strUrl;
    QString m_strTitle;
    QString m_strFileName;
    QString m_strFilePath;
    QPointer<QWebEngineDownloadItem> m_pDownload;
    QTimer* m_pAnswerTimer;
    QTimer* m_pSettleTimer;
    bool m_bRequestLoading = false;  // the view loads the requested address
};

}  // namespace norva::pylon::ui
