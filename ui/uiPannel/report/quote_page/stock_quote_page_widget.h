#pragma once

#include <QUrl>

#include <memory>
#include <vector>

#include "ui/uiPannel/report/quote_page/book_quote_page_widget.h"

class QTimer;
class QVBoxLayout;
class QWebEngineView;

namespace norva::pylon::trade {
class CTradeStatusClient;
}
namespace norva::pylon::uicore {
class CBaseTabPage;
class CLabel;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CQuoteDetailInfoBase;
class CQuoteNewsInfoPage;
class CRelatedStockWidget;

// The page of Hong Kong and US stocks, funds, warrants and indexes: the instrument header over the
// tabs "报价" and "资讯". The quote tab holds the grid of the detail mode with its fold button and,
// in a scroll area, the order book with its broker popup, the ticks and the "分析" section with the
// stock diagnosis page (an index shows its related list instead). Basic, snapshot and order-book,
// trade-tick and broker subscriptions (the US extended session's too), the US session followed
// through its own trade-status client ("DIA" on NYSE). The diagnosis view is released 10 s after
// the page is hidden and made again when it shows. GUI thread.
class CStockQuotePageWidget : public CBookQuotePageWidget
{
    Q_OBJECT

public:
    static constexpr int kReleaseMs = 10000;

    explicit CStockQuotePageWidget(QWidget* parent = nullptr);
    ~CStockQuotePageWidget() override;

    void subscribeQuote() override;
    void resubscribeQuote() override;
    void unsubscribeQuote() override;
    void setRiseFallMode(const int& mode) override;
    void setLanguage(const int& language) override;
    void setDetailMode(int mode) override;
    void setDirection(int direction) override;
    void setLevelCount(int count) override;
    void startReleaseTimer() override;
    void restoreWebView() override;
    void setUsSessionType(int sessionType) override;
    void clearQuoteData() override;
    void resetData() override;
    // Loads the diagnosis page of the instrument into a fresh web page of the view; an address that
    // is refused or a page that fails to load leaves a short note in the area instead.
    void LoadDiagnosisUrl();

    int detailMode() const { return m_nDetailMode; }
    int usSessionType() const { return m_nUsSessionType; }
    int tickSessionType() const { return m_nTickSessionType; }
    CQuoteDetailInfoBase* currentDetailInfo() const { return m_pCurDetailInfo; }
    const std::vector<CQuoteDetailInfoBase*>& detailInfos() const { return m_vecDetailInfos; }
    CRelatedStockWidget* relatedStocks() const { return m_pRelatedStock; }
    QWidget* analysisBox() const { return m_pAnalysisBox; }
    QWebEngineView* webView() const { return m_pWebView; }
    // The word shown in the analysis area in place of a page that cannot be shown.
    uicore::CLabel* diagnosisNote() const { return m_pDiagnosisNote; }
    CQuoteNewsInfoPage* newsPage() const { return m_pNewsPage; }
    QTimer* releaseTimer() const { return m_pReleaseTimer; }
    const QUrl& diagnosisAddress() const { return m_lastDiagnosisUrl; }
    trade::CTradeStatusClient* tradeStatusClient() const { return m_pTradeStatusClient.get(); }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    void slotUsStockSessionType(norva::quote::SessionType sessType);

protected slots:
    void slotUpdateInstInfo() override;
    void slotUpdateQuoteBs() override;
    void slotUpdateSnapShot() override;
    void slotUpdateSnapShotPre() override;
    void slotUpdateSnapShotPost() override;
    void slotUpdateOrderBook() override;
    void slotUpdateTradeData() override;
    void slotUpdateBrokerSnapShot() override;
    void slotDirectionChanged(int nDirection) override;
    void slotTimerOut();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void initUi();
    void adjustLayout();
    void createWebView();
    // Basic, snapshot and book of one session (never the intraday one, which stays held).
    void subscribeSession(int session, bool subscribe);

    uicore::CBaseTabPage* m_pNewsTabPage = nullptr;
    // One grid per detail mode 0 to 7, Qt children of the page.
    std::vector<CQuoteDetailInfoBase*> m_vecDetailInfos;
    CQuoteDetailInfoBase* m_pCurDetailInfo = nullptr;
    CRelatedStockWidget* m_pRelatedStock = nullptr;
    uicore::CBaseWidget* m_pAnalysisBox = nullptr;
    uicore::CLabel* m_pAnalysisTitle = nullptr;
    QWebEngineView* m_pWebView = nullptr;
    uicore::CLabel* m_pDiagnosisNote = nullptr;
    CQuoteNewsInfoPage* m_pNewsPage = nullptr;
    QVBoxLayout* m_pAnalysisLayout = nullptr;
    QString m_strLang = QStringLiteral("zh-hans");
    QString m_strPreferences = QStringLiteral("redRiseGreenFall");
    QTimer* m_pReleaseTimer = nullptr;
    bool m_bReleaseTimerRunning = false;
    int m_nDetailMode = 0;
    int m_nUsSessionType = 0;
    // The session the server's trade-tick subscription was last asked for.
    int m_nTickServerSession = 0;
    QUrl m_lastDiagnosisUrl;
    std::shared_ptr<trade::CTradeStatusClient> m_pTradeStatusClient;
};

}  // namespace norva::pylon::ui
