#pragma once

// The datafeed interface of the chart pages: the answers of the datafeed routes, the price range
// of the bars a page shows and the session type a page shows, plus the signals through which the
// chart panel's pushes reach the chart data server's thread. The object lives on the GUI thread,
// where its signals are emitted; its answer operations run on the server thread.

#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>

#include "ui/uiPannel/tradingView/local_http_server.h"

namespace norva::common {
class InstrumentInfo;
}

namespace norva::pylon::ui {

class TVInterfaceBase : public QObject
{
    Q_OBJECT

public:
    explicit TVInterfaceBase(QObject* parent = nullptr);
    ~TVInterfaceBase() override;

    virtual QJsonObject onConfig() = 0;
    virtual QString onTime() = 0;
    virtual QJsonObject onSymbols(const CHttpRequest& request) = 0;
    virtual QJsonObject onHistory(const CHttpRequest& request, QString pageId) = 0;
    virtual QJsonObject onHistoryUS(const CHttpRequest& request, int sessionType, QString pageId) = 0;
    // An empty object means no answer.
    virtual QJsonObject onVisibleRangeChange(QString message, QString symbol) = 0;
    virtual QJsonObject onIntradayChange(QString message, QString symbol, QString pageName) = 0;

    // Any thread, under the interface's mutex. The "pricescale" of symbol answers (100 until the
    // first symbol), and the instrument last pushed with "setSymbol" (a copy; empty at start).
    void setPriceScale(int priceScale);
    int priceScale() const;
    void setInstrument(std::shared_ptr<norva::common::InstrumentInfo> instrument);
    std::shared_ptr<norva::common::InstrumentInfo> instrument() const;

signals:
    void setSymbolSignal(QString clientName, QString symbol, QString qsResolution, int type, int Precision);
    void setColorSignal(QString clientName, int nColor);
    void setLanSignal(QString clientName, QString lan, QString path);
    void setInterval(QString clientName, QString Interval);
    void setUsSessionTypeSignal(QString clientName, int sessionType);
    void setHightAndLowPrice(QString clientName, QString msg);
    void setKlinedataSessionType(QString clientName, QString msg);

protected:
    mutable QMutex m_mutex;
    int m_nPriceScale = 100;
    std::shared_ptr<norva::common::InstrumentInfo> m_pInstrument;
};

}  // namespace norva::pylon::ui
