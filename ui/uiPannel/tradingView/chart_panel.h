#pragma once

// The chart panel of the trade view: one, two or four chart pages (web views of the pages in
// "charting_library" beside the executable) following the host's instrument, steered through
// the chart data server, with the floating buttons, the layout chooser and the order side pad.
// The trade panel builds it with the base name "index" and drives it; it is never docked alone.
//
// GUI thread. The server's signals arrive queued from its own thread.

#include <QJsonArray>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>

#include <memory>

#include "common/msg/message_ptr.h"
#include "core/UiCore/DockSystem/dockable_widget.h"

class QTimer;
class QWebEngineView;

namespace norva::common {
class InstrumentInfo;
}

namespace norva::pylon::uicore {
class CCustomSellOrBuyWidget;
class CImageWidget;
class CPushButton;
}

namespace norva::pylon::ui {

class CChartDataHelper;
class CGearSelectorWidget;
class CQuoteHttpServer;

// Where chart panels find the chart data server and the K-line helper; null members mean the
// process-wide ones. GUI thread; read by every panel built afterwards (tests set their own).
struct ChartPanelServices
{
    CQuoteHttpServer* server = nullptr;
    CChartDataHelper* helper = nullptr;
    int historyRetryWaitMs = -1;  // -1: the datafeed's own pause between history retries
};
void setChartPanelServices(const ChartPanelServices& services);

// Whether a chart page may make a request: its own local files, and the chart data server's HTTP
// and WebSocket ports on 127.0.0.1. Any thread.
bool chartPageMayRequest(const QUrl& url, int httpPort, int webSocketPort);

class CChartPageGuard;

class CChartPanel : public ITradeDockableWidget
{
    Q_OBJECT

public:
    static constexpr int kPanelFlags = 512;
    static constexpr int kReleaseMs = 10000;
    static constexpr int kCharts = 4;

    // Button ids; commands with them climb on to the host after the panel's own handling.
    enum ButtonId
    {
        kTopButtonId = 307,
        kRightButtonId = 299,
        kLeftButtonId = 298,
        kLayoutButtonId = 110,
        kLayoutArrowId = 111,
        kShowPadId = 11111,
        kHidePadId = 11112,
    };
    // Sent up the chain (code 5) when a page switches to its real-time session; l the session.
    static constexpr int kIntradayCommandId = 40;

    CChartPanel(int tradeType, const QString& baseName, int unused, QWidget* parent = nullptr);
    ~CChartPanel() override;

    // Called by the host.
    void SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument);
    void setIntervalByKey(int key);
    void SetIntraday(int type);
    void createWeb();
    void releaseWeb();
    void ChangeUpColor(int mode, bool force);
    void ChangeLan(const QString& language, bool force);
    double orderQuantity() const;
    // The price the pad's sell or buy half shows for the instrument; NaN when it shows none or
    // shows another instrument.
    double orderPrice(bool sell, const norva::common::InstrumentInfo& instrument) const;
    void retranslateUi() override;
    void updateSkin() override;

    void setParam(const QString& param) override { m_strParam = param; }
    QString getParam() override { return m_strParam; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // The interval text of a key: 1-7 "1", "5", "15", "30", "60", "1D", "1W"; "" otherwise.
    static QString intervalOfKey(int key);
    // The language name of a language setting (0, 1, 2); "CHINESE_SIMPLE" for any other value.
    static QString languageName(int language);
    // The script that runs a page function with its arguments as JSON literals.
    static QString scriptCall(const QString& function, const QJsonArray& arguments);

    // What the host and tests read.
    QWebEngineView* view(int chart) const { return m_mapView.value(chart, nullptr); }
    QWidget* chartItem(int chart) const { return m_mapItem.value(chart, nullptr); }
    int layoutCount() const { return m_nLayout; }
    int currentChart() const { return m_nCurrentChart; }
    QString currentPageName() const { return m_strCurrentPage; }
    QString pageName(int chart) const { return m_strBaseName + QString::number(chart - 1); }
    const QMap<QString, bool>& readyMap() const { return m_mapReady; }
    const QMap<int, QString>& intervalMap() const { return m_mapInterval; }
    int sessionType() const { return m_nSessionType; }
    std::shared_ptr<norva::common::InstrumentInfo> instrument() const { return m_pInstrument; }
    uicore::CCustomSellOrBuyWidget* orderSideWidget() const { return m_pOrderSide; }
    CGearSelectorWidget* layoutSelector() const { return m_pLayoutSelector; }
    uicore::CPushButton* button(int id) const;
    bool hideTimerRunning() const { return m_bHideTimerRunning; }
    bool releaseTimerRunning() const { return m_bReleaseAllTimerRunning; }
    // The page address of a chart with its fragment; empty while the server has not bound.
    QUrl pageUrl(int chart) const;
    // Tests shorten the 10 s of both timers.
    void setReleaseDelays(int hideMs, int releaseAllMs);

signals:
    void sigDataChange(norva::pylon::data::IMessagePtr dataPtr);

public slots:
    void slotInstrumentDataChange(norva::pylon::data::IMessagePtr dataPtr);
    void slotCrossHairMoved(QString jsonData);
    void slotChartViewReady(QString msg);
    void slotSplitTvItemClicked(int index);
    void onTVCommunicateMsg(QString client, QString msg);
    void onTimeOut();
    void onTimeOutAll();
    void DoSetSymbol();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildPanel();
    uicore::CPushButton* makeButton(const QString& image, int id);
    void createChartView(int chart);
    void releaseChartView(int chart);
    void loadPage(int chart);
    void layoutCharts();
    void selectChart(int chart);
    void subData();
    // The instrument the order pad shows and trades for the chart's.
    static std::shared_ptr<norva::common::InstrumentInfo> padInstrument(
        const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    void subscribeKlines(bool subscribe);
    void subscribeMinutes(int sessionType, bool subscribe);
    void ChangeTheme(bool white);
    void runInView(QWebEngineView* view, const QString& script);
    void startHideTimer();
    void setLayoutImage(const QString& image);
    bool allPagesReady() const;
    int currentLanguage() const;
    void slotServerListening();

    QMap<int, QWebEngineView*> m_mapView;
    QMap<int, QWidget*> m_mapItem;
    std::shared_ptr<norva::common::InstrumentInfo> m_pInstrument;
    QMap<QString, bool> m_mapReady;
    QMap<int, QString> m_mapInterval;
    QString m_strBaseName;
    bool m_bTopToggle = false;
    bool m_bRightToggle = false;
    bool m_bLeftToggle = false;
    uicore::CPushButton* m_pTopBtn = nullptr;
    uicore::CPushButton* m_pRightBtn = nullptr;
    uicore::CPushButton* m_pLeftBtn = nullptr;
    uicore::CPushButton* m_pLayoutBtn = nullptr;
    uicore::CPushButton* m_pLayoutArrow = nullptr;
    uicore::CPushButton* m_pShowPadBtn = nullptr;
    uicore::CPushButton* m_pHidePadBtn = nullptr;
    uicore::CCustomSellOrBuyWidget* m_pOrderSide = nullptr;
    CGearSelectorWidget* m_pLayoutSelector = nullptr;
    QTimer* m_pHideTimer = nullptr;
    QTimer* m_pReleaseAllTimer = nullptr;
    int m_nLayout = 1;
    int m_nPreLayout = 1;
    bool m_bLanPushed = false;
    // Pages loaded since their last language push: each starts in its own default language.
    QSet<QString> m_pagesWithoutLanguage;
    bool m_bFirstCreate = true;
    bool m_bReleaseAllTimerRunning = false;
    bool m_bHideTimerRunning = false;
    bool m_bFirstReady = true;
    QString m_strCurrentPage = QStringLiteral("index0");
    int m_nCurrentChart = 0;
    int m_nSessionType = 0;

    // The subscriptions of m_pInstrument are held once, however many pages report ready.
    bool m_bSubscribed = false;
    int m_nHideMs = kReleaseMs;
    int m_nReleaseAllMs = kReleaseMs;
    QSize m_lastSize;
    QString m_strParam;
    uicore::CImageWidget* m_pBackground = nullptr;
    CQuoteHttpServer* m_pServer = nullptr;
    CChartPageGuard* m_pGuard = nullptr;
    CChartDataHelper* m_pHelper = nullptr;
    // Views made before the server had bound its ports load once it has.
    QList<int> m_pendingLoads;
};

}  // namespace norva::pylon::ui
