#pragma once

#include <QMap>
#include <QMutex>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/msg/message_ptr.h"
#include "common_type_def.pb.h"
#include "core/UiCore/Table/column_delegates.h"
#include "datacenter/data_sub.h"
#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/stocks/stock_list_page.h"

namespace norva::common {
class InstrumentInfo;
}
namespace norva::ayers_gateway {
class PortfolioProductRsp;
}
namespace norva::pylon::proxy {
class CProxyQuoteClient;
}
namespace norva::pylon::oms {
class ITradeStatusClient;
}
namespace norva::pylon::uicore {
class CNStateImage;
}

namespace norva::pylon::ui {

// One stock holding valued at the last price: market value, floating profit and the ratio against
// the average cost. Key: the product code, so one product on two exchanges is one row. GUI thread.
class COpenPositionStocksData : public CBaseTradeData
{
public:
    using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

    COpenPositionStocksData(std::shared_ptr<norva::ayers_gateway::PortfolioProductRsp> position,
                            InstrumentPtr instrument);

    // Values the row at the price; an invalid price (0 included) changes nothing.
    void calcData(double price);
    void copyFigures(const COpenPositionStocksData& other);
    std::shared_ptr<COpenPositionStocksData> clone() const;

    QString text(int column) const override;
    QString dataText(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    const QColor& textColor(int column) const override;
    QString key() const override;
    data::IMessagePtr record() const override;

    const std::shared_ptr<norva::ayers_gateway::PortfolioProductRsp>& position() const { return m_pPositionInfo; }
    const InstrumentPtr& instrument() const { return m_pInstrument; }
    bool lastValid() const;

    double m_dLast = -100000000.0;
    double m_dProfitRatio = 0.0;
    double m_dProfit = 0.0;
    double m_dRiseFall = 0.0;
    int m_nQuoteKind = 1;

private:
    std::shared_ptr<norva::ayers_gateway::PortfolioProductRsp> m_pPositionInfo;
    InstrumentPtr m_pInstrument;
};

// The nine columns of the stock position page, titles translated in this class's context.
class COpenPositionStocksModel : public CTradeColumnsModel
{
public:
    COpenPositionStocksModel();
};

// Draws a mark after the text of a cell (the delayed-quote mark after a Hong Kong code) and shows
// its tool tip while the pointer rests on it. Marks are kept per row key. GUI thread for painting
// and the setters; keyText may be asked from a feeder thread, so the marks sit behind a mutex.
class CBaseTablePosiontionRowDelegate : public uicore::CBaseTableColumnWidgetDelegate
{
public:
    struct RowMark
    {
        QString text;
        int imageIndex = -1;
        int offset = 0;
        bool drawn = false;
        QRect imageRect;
    };

    CBaseTablePosiontionRowDelegate(int column, uicore::CMsgDeliver* parent);
    ~CBaseTablePosiontionRowDelegate() override;

    void clearRows() override;
    QString keyText(const QString& rowKey) const override;
    void paint(const QString& rowKey, const QRect& cell, QPainter* painter, bool selected) override;
    void mouseMove(const QString& rowKey, const QRect& cell, QMouseEvent* event) override;
    int textWidth(const QString& text) const override;

    void setIcons(const QStringList& keys, int stateCount);
    // A copy; an unknown key gives index -1, offset 0 and empty text and creates nothing.
    RowMark rowMark(const QString& rowKey) const;
    void setRowMark(const QString& rowKey, const RowMark& mark);
    void setShowIcons(bool show);
    void setRowDrawn(const QString& rowKey, bool drawn);
    int iconCount() const { return static_cast<int>(m_images.size()); }

    static QString tipText();

private:
    mutable QMutex m_mutex;
    QMap<QString, RowMark> m_marks;
    bool m_bShowIcons = false;
    std::vector<std::unique_ptr<uicore::CNStateImage>> m_images;
};

// "持仓" of the stock tab page: the stock account's holdings of the page's market from its
// portfolio reply, one row per product, valued live. Every shown instrument is subscribed for its
// basic information, snapshot and book at the quote proxy and in the user's store; a row that goes
// (and the page when it goes) releases them. US quotes follow the session that the trading status
// of "DIA" gives. The row count goes up as 5000028. GUI thread.
class CPostionStocksPage : public CStockListPage
{
    Q_OBJECT

public:
    using StatusClientFactory = std::function<std::shared_ptr<oms::ITradeStatusClient>()>;

    // proxy and statusClients: the business center's when null.
    explicit CPostionStocksPage(CTradeLoginServices services, std::shared_ptr<proxy::CProxyQuoteClient> proxy = nullptr,
                                StatusClientFactory statusClients = nullptr, QWidget* parent = nullptr);
    ~CPostionStocksPage() override;

    int subscriberId() const { return m_nSubscriberId; }
    int sessionType() const { return m_nSessionType; }
    CBaseTablePosiontionRowDelegate* rowDelegate() const { return m_pDelegate; }
    const std::map<int, std::map<std::string, datacenter::RecordHandle>>& quoteSubscriptions() const
    {
        return m_quoteHandles;
    }
    void updateSkin(int a, int b) override;

signals:
    void sigSubScribeData(norva::pylon::data::IMessagePtr priceData);

public slots:
    void slotSubScribeData(norva::pylon::data::IMessagePtr priceData);
    void slotUpdateTradeStatus(norva::common::ProductTradeStatus status);

protected:
    void setupUi() override;
    int recordType() const override;
    void UpdateData(const data::IMessagePtr& record, bool repaint) override;
    void repaintRows() override;
    void clearRows() override;

private:
    using InstrumentPtr = COpenPositionStocksData::InstrumentPtr;
    void updatePosition(const std::shared_ptr<norva::ayers_gateway::PortfolioProductRsp>& product);
    std::vector<std::pair<int, std::string>> quoteKeys(const InstrumentPtr& instrument) const;
    void subscribeQuotes(const InstrumentPtr& instrument);
    void unsubscribeQuotes(const InstrumentPtr& instrument);
    void pushStoredQuotes(const InstrumentPtr& instrument);
    void sendProxy(const InstrumentPtr& instrument, bool subscribe);
    void updateMark(const QString& key, const InstrumentPtr& instrument);
    void sendCount();

    std::shared_ptr<proxy::CProxyQuoteClient> m_pProxy;
    std::shared_ptr<oms::ITradeStatusClient> m_pStatusClient;
    int m_nSubscriberId = -1;
    int m_nSessionType = 0;
    CBaseTablePosiontionRowDelegate* m_pDelegate = nullptr;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pQuoteRelay;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_quoteHandles;
    // The instruments subscribed at the proxy, by row key, with the session they went under.
    QMap<QString, InstrumentPtr> m_subscribed;
};

}  // namespace norva::pylon::ui
