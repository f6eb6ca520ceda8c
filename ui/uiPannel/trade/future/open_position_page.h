#pragma once

#include <QMap>
#include <QString>

#include <map>
#include <memory>
#include <string>

#include "common/msg/message_ptr.h"
#include "datacenter/data_sub.h"
#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/trade_list_page.h"

namespace norva::common {
class InstrumentInfo;
}
namespace norva::quote {
class QuoteBasicInfo;
class QuoteOrderBookData;
class QuoteSnapshot;
}  // namespace norva::quote
namespace norva::trade_gateway {
class PositionInfo;
}
namespace norva::pylon::proxy {
class CProxyQuoteClient;
}

namespace norva::pylon::ui {

// One futures position valued against live quotes: the last price, the floating profit in the
// trade currency and in HKD (through the exchange rate of the futures account's balance in that
// currency) and the floating ratio against the average price. A row is valued once and handed to
// the model; a quote makes a copy that is valued and replaces it. GUI thread.
class COpenPositionData : public CBaseTradeData
{
public:
    using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

    // instrument: the contract of the position (null when the contract data does not know it);
    // account: the futures account holding the position, whose balances give the HKD rate.
    COpenPositionData(std::shared_ptr<norva::trade_gateway::PositionInfo> position, InstrumentPtr instrument,
                      std::shared_ptr<datacenter::CAccountData> account);

    // Values the row at the price; an invalid price changes nothing.
    void calcData(double price);
    // A basic information record: the previous close (or pre-settlement) values a row without a
    // valid last price; a valid last price stays.
    void recalcData(const std::shared_ptr<norva::quote::QuoteBasicInfo>& basic);
    // A snapshot: its last price (or settlement price) values the row.
    void recalcData(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot);
    // An order book: best bid and ask kept; a row without a valid last price is valued at the ask
    // (long) or bid (short), else at the last snapshot's close.
    void applyOrderBook(const std::shared_ptr<norva::quote::QuoteOrderBookData>& book);
    // The price and figure fields of another row of the same contract.
    void copyFigures(const COpenPositionData& other);
    // A copy to value and hand over in this row's place.
    std::shared_ptr<COpenPositionData> clone() const;

    QString text(int column) const override;
    QString dataText(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    const QColor& textColor(int column) const override;
    QString key() const override;

    const std::shared_ptr<norva::trade_gateway::PositionInfo>& position() const { return m_pPositionInfo; }
    const InstrumentPtr& instrument() const { return m_pInstrument; }

    double m_dLast = -100000000.0;
    double m_dProfitRatio = -100000000.0;
    double m_dProfit = -100000000.0;
    double m_dProfitHkd = -100000000.0;
    double m_dBid1 = -100000000.0;
    double m_dAsk1 = -100000000.0;
    double m_dClose = -100000000.0;
    double m_dSettlement = -100000000.0;
    double m_dPreClose = -100000000.0;
    double m_dRiseFall = 0.0;
    int m_nQuoteKind = 2;

private:
    // The rate of the trade currency to HKD from the account's balances: 1 without account or
    // instrument, 0 without a balance of the currency (CNH falls back to CNY).
    double hkdRate() const;
    // The contract multiplier as the contract data gives it, fractions kept.
    double multiplier() const;
    bool lastValid() const;

    std::shared_ptr<norva::trade_gateway::PositionInfo> m_pPositionInfo;
    InstrumentPtr m_pInstrument;
    std::shared_ptr<datacenter::CAccountData> m_pAccount;
};

// The ten columns of the position page, titles translated in this class's context.
class COpenPositionModel : public CTradeColumnsModel
{
public:
    COpenPositionModel();
};

// The tab "持仓" of the futures tab page: one row per contract of the futures account, valued
// live. Every contract shown is subscribed for its basic information, snapshot and order book at
// the quote proxy and in the user's store; a row that goes (and the page when it goes) releases
// them. The row count goes up the chain as 5000028 after every change. GUI thread.
class CPostionPage : public CTradeListPage
{
    Q_OBJECT

public:
    // proxy: the quote subscription proxy (the business center's when null).
    explicit CPostionPage(int pageId, CTradeLoginServices services, std::shared_ptr<proxy::CProxyQuoteClient> proxy,
                          QWidget* parent = nullptr);
    ~CPostionPage() override;

    int subscriberId() const { return m_nSubscriberId; }
    // The quote records held in the user's store: type id -> key -> handle.
    const std::map<int, std::map<std::string, datacenter::RecordHandle>>& quoteSubscriptions() const
    {
        return m_quoteHandles;
    }

signals:
    void sigSubScribeData(norva::pylon::data::IMessagePtr priceData);

public slots:
    void slotSubScribeData(norva::pylon::data::IMessagePtr priceData);

protected:
    void setupUi() override;
    int recordType() const override;
    void UpdateData(const data::IMessagePtr& record, bool repaint) override;
    void repaintRows() override;
    void clearRows() override;

private:
    void subscribeQuotes(const COpenPositionData::InstrumentPtr& instrument);
    void unsubscribeQuotes(COpenPositionData::InstrumentPtr instrument);
    void pushStoredQuotes(const COpenPositionData::InstrumentPtr& instrument);
    void sendProxy(const COpenPositionData::InstrumentPtr& instrument, bool subscribe);
    // Applies the change to a copy of the row of the code and hands it over; false without row.
    template <class Apply>
    bool changeRow(const std::string& code, Apply&& apply);
    void sendCount();

    std::shared_ptr<proxy::CProxyQuoteClient> m_pProxy;
    int m_nSubscriberId = -1;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pQuoteRelay;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_quoteHandles;
    // The contracts subscribed at the proxy, by row key.
    QMap<QString, COpenPositionData::InstrumentPtr> m_subscribed;
};

}  // namespace norva::pylon::ui
