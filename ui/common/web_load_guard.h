#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QTimer;
class QWebEngineDownloadItem;
class QWebEngineView;
class QWidget;

namespace norva::pylon::uicore {
class CLabel;
class CPushButton;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The one rule for a broker's page that cannot be opened: a load that fails, or gives no answer
// within 30 s, is stopped and the view is covered by "页面未能打开：REASON" in the user's
// language with "重新打开", which asks for the address again; a load that succeeds uncovers it.
// The engine's own (English) error page is never shown. The agreement pages of the login window
// say their failure with the same words and time. Owned by the view (its Qt child); GUI thread.
class CWebLoadGuard : public QObject
{
    Q_OBJECT

public:
    static constexpr int kAnswerTimeoutMs = 30000;
    // A load that ends unloaded may still become a download, announced just after it.
    static constexpr int kDownloadSettleMs = 300;

    // "页面未能打开：REASON", translated.
    static QString failureText(const QString& reason);
    // The reason of a page that gave no answer in time ("超时").
    static QString timeoutReason();
    // The reason of a page that failed to load.
    static QString loadFailedReason();

    explicit CWebLoadGuard(QWebEngineView* view);
    ~CWebLoadGuard() override;

    bool failed() const { return m_eReason != NoFailure; }
    // The failure text shown, empty while none is.
    QString shownText() const;
    QWidget* failurePanel() const;
    uicore::CPushButton* retryButton() const { return m_pRetry; }
    // The address the view was last asked to load.
    QUrl askedUrl() const { return m_askedUrl; }

    // Loads the address that failed again.
    void retry();
    // Its host shows the view again: a failed page is asked for anew.
    void retryIfFailed();
    // Tests: a shorter wait for the answer.
    void setAnswerTimeoutMs(int ms);
    void retranslateUi();

signals:
    void sigFailed(QString reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void slotLoadStarted();
    void slotLoadFinished(bool ok);
    void slotDownload(QWebEngineDownloadItem* item);
    enum Reason
    {
        NoFailure,
        NoAnswer,
        LoadFailed,
    };
    QString reasonText() const;
    void showFailure(Reason reason);
    void hideFailure();
    void placePanel();

    QWebEngineView* m_pView;
    QWidget* m_pPanel = nullptr;
    uicore::CLabel* m_pText = nullptr;
    uicore::CPushButton* m_pRetry = nullptr;
    QTimer* m_pAnswerTimer;
    QTimer* m_pSettleTimer;
    QUrl m_askedUrl;
    Reason m_eReason = NoFailure;
    bool m_bLoading = false;
};

}  // namespace norva::pylon::ui
