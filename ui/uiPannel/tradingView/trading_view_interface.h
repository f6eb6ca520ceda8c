#pragma once

// The one datafeed interface: UDF answers for the chart pages (configuration, time, symbol,
// history), the price range of the visible bars from the bars it answered, and the session type
// each page shows. Answers run on the chart data server's thread; the retry counter, the page
// session types and the bar-range cache are touched there only.

#include <QMap>

#include <cstdint>
#include <map>

#include "ui/uiPannel/tradingView/tv_interface_base.h"

namespace norva::pylon::ui {

class CChartDataHelper;

struct TvBarRange
{
    QString symbol;
    std::int64_t time = 0;  // Unix seconds
    double low = 0;
    double high = 0;
    int decimals = 0;
};

class TradingViewInterface : public TVInterfaceBase
{
    Q_OBJECT

public:
    static constexpr int kMaxSteps = 3000;
    static constexpr int kFewBars = 10;
    static constexpr int kRetryWaitMs = 1000;
    static constexpr int kRetryBudget = 4;  // a counter above this before its increment ends the waits

    // Gap filling from the Commons setting kline_budian; the process-wide K-line helper.
    explicit TradingViewInterface(QObject* parent = nullptr);
    ~TradingViewInterface() override;

    QJsonObject onConfig() override;
    QString onTime() override;
    QJsonObject onSymbols(const CHttpRequest& request) override;
    QJsonObject onHistory(const CHttpRequest& request, QString pageId) override;
    QJsonObject onHistoryUS(const CHttpRequest& request, int sessionType, QString pageId) override;
    QJsonObject onVisibleRangeChange(QString message, QString symbol) override;
    QJsonObject onIntradayChange(QString message, QString symbol, QString pageName) override;

    // The session type a page shows, 0 when none was recorded. Server thread.
    int pageSessionType(const QString& pageName) const { return m_mapPageSessionType.value(pageName, 0); }

    // The chart time of a bar key (yyyyMMddhhmmss) for a resolution; false for an unknown
    // resolution or a key that is no date-time. Any thread.
    static bool chartTimeOf(const QString& resolution, std::uint64_t key, std::int64_t& time);
    // The symbol with its five double-encoded sequences decoded.
    static QString decodeSymbol(QString symbol);

    // Tests: another helper, gap filling, the pause between history retries (ms).
    void setHelper(CChartDataHelper* helper) { m_pHelper = helper; }
    void setGapFilling(bool on) { m_bGapFill = on; }
    void setRetryWaitMs(int milliseconds) { m_nRetryWaitMs = milliseconds; }

private:
    struct Query
    {
        QString symbol;
        QString resolution;
        std::uint64_t from = 0;
        std::uint64_t to = 0;
    };
    static Query readQuery(const CHttpRequest& request);
    static QJsonObject noData();
    // The answer of a history whose K-lines could not be fetched.
    static QJsonObject loadFailed();
    QString shownCode(const QString& symbol) const;
    CChartDataHelper* helper();
    void recordRange(const QString& symbol, const QString& resolution, std::int64_t time, double low, double high,
                     int decimals);

    int m_nRetryCount = 0;
    bool m_bGapFill = false;
    int m_nRetryWaitMs = kRetryWaitMs;
    CChartDataHelper* m_pHelper = nullptr;
    QMap<QString, int> m_mapPageSessionType;
    std::map<QString, std::map<QString, std::map<int, TvBarRange>>> m_mapBarRange;
};

}  // namespace norva::pylon::ui
