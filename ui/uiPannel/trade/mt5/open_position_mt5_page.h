#pragma once

#include <QList>

#include <memory>
#include <string>
#include <vector>

#include "common/msg/message_ptr.h"
#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/mt5/mt5_row_support.h"
#include "ui/uiPannel/trade/trade_list_page.h"

namespace norva::mt5 {
class PositionRsp;
}
namespace norva::quote {
class QuoteSnapshot;
}
namespace norva::pylon::datacenter {
class CAccountData;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::proxy {
class CProxyQuoteClient;
}
namespace norva::pylon::uicore {
class CBaseTableColumnMultiButtonsDelegate;
class CPushButton;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CMt5QuoteFeed;

// One open MT5 position priced from the bid (a buy) or the ask (a sell) of its symbol. A row
// starts from the record's current price and profit; a snapshot values a copy that replaces it.
class COpenPositionMt5Data : public CBaseTradeData
{
public:
    explicit COpenPositionMt5Data(std::shared_ptr<norva::mt5::PositionRsp> record);

    // The snapshot's valid bid and ask move in (the old ones become the previous), then the
    // floating profit, kept to the cent.
    void updateQuote(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot);
    std::shared_ptr<COpenPositionMt5Data> clone() const;

    QString text(int column) const override;
    QString dataText(int column) const override;
    double doubleValue(int column) const override;
    const QColor& textColor(int column) const override;
    QString key() const override;
    data::IMessagePtr record() const override;

    const std::shared_ptr<norva::mt5::PositionRsp>& position() const { return m_pRecord; }
    bool isSell() const;
    double profit() const { return m_dProfit; }
    double bid() const { return m_price.bid; }
    double ask() const { return m_price.ask; }
    // The side of the book the position closes at, as the row shows it.
    double currentPrice() const;

private:

    std::shared_ptr<norva::mt5::PositionRsp> m_pRecord;
    double m_dProfit = 0.0;
    mt5_rows::LivePrice m_price;
};

// The 12 columns of the MT5 positions, and the account figures that follow from their profits.
// Of all the live position models one publishes the figures: the oldest; when it goes the next
// oldest takes over. GUI thread.
class COpenPositionMt5Model : public CTradeColumnsModel
{
public:
    COpenPositionMt5Model();
    ~COpenPositionMt5Model() override;

    int modelIndex() const { return m_nModelIndex; }
    bool isPublisher() const;
    double totalProfit() const { return m_dTotalProfit; }

    // The publisher sums the rows' profits and, while the current forex account is logged in,
    // writes profit, equity, free margin and margin level into a copy of that account's record
    // and publishes the copy under its number.
    // The rows' profit is kept in that account's store, so that a later server reply is reckoned
    // with it too.
    void calculateAccInfo(datacenter::IDataCenter* center);
    // The rows went (a logout, another account): their profit no longer stands over the replies.
    void forgetRowsProfit();

private:
    int m_nModelIndex = 0;
    double m_dTotalProfit = 0.0;
    // The store and account whose rows' profit this model keeps.
    std::weak_ptr<datacenter::CAccountData> m_pProfitStore;
    std::string m_strProfitAccount;
};

// "持仓" of the MT5 tab page: the open positions of the current forex account, each priced live
// from its symbol's snapshots (subscribed while a row shows the symbol), with modify and close in
// "操作" and "全部平仓" above. A row's buttons act on the position whose buttons were pressed.
// Row count up the chain as 5000028; actions as 5000025/5000026/5000027 (5000022/23/24 in the
// account overview, each after 5000011). GUI thread.
class CPostionMt5Page : public CTradeListPage
{
    Q_OBJECT

public:
    // proxy: the quote subscription proxy (the business center's when null).
    CPostionMt5Page(CTradeLoginServices services, std::shared_ptr<proxy::CProxyQuoteClient> proxy,
                    QWidget* parent = nullptr);
    ~CPostionMt5Page() override;

    int rowCount() const;
    QList<uicore::HpfRowPtr> allRows() const;
    void selectRowByData(const QString& key);
    COpenPositionMt5Model* positionModel() const;
    uicore::CPushButton* closeAllButton() const { return m_pCloseAll; }
    uicore::CBaseTableColumnMultiButtonsDelegate* buttons() const { return m_pButtons; }
    const CMt5QuoteFeed& quoteFeed() const { return *m_pFeed; }

    void updateSkin(int a, int b) override;
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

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
    void removeRow(const std::shared_ptr<COpenPositionMt5Data>& row);
    void sendCount();
    void sendAction(int code, int w, const uicore::IBaseHpfTableData* row);
    void syncCloseAll();

    std::unique_ptr<CMt5QuoteFeed> m_pFeed;
    uicore::CPushButton* m_pCloseAll = nullptr;
    uicore::CBaseTableColumnMultiButtonsDelegate* m_pButtons = nullptr;
};

}  // namespace norva::pylon::ui
