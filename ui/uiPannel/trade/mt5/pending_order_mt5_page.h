#pragma once

#include <memory>

#include "common/msg/message_ptr.h"
#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/mt5/mt5_row_support.h"
#include "ui/uiPannel/trade/trade_list_page.h"

namespace norva::mt5 {
class QueryOrderRsp;
}
namespace norva::quote {
class QuoteSnapshot;
}
namespace norva::pylon::proxy {
class CProxyQuoteClient;
}
namespace norva::pylon::uicore {
class CBaseTableColumnMultiButtonsDelegate;
}

namespace norva::pylon::ui {

class CMt5QuoteFeed;

// One working MT5 order; its current price follows the bid (buy types) or the ask (sell types).
class CPendingOrderMt5Data : public CBaseTradeData
{
public:
    explicit CPendingOrderMt5Data(std::shared_ptr<norva::mt5::QueryOrderRsp> record);

    void updateQuote(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot);
    std::shared_ptr<CPendingOrderMt5Data> clone() const;

    QString text(int column) const override;
    QString dataText(int column) const override;
    double doubleValue(int column) const override;
    const QColor& textColor(int column) const override;
    QString key() const override;
    data::IMessagePtr record() const override;

    const std::shared_ptr<norva::mt5::QueryOrderRsp>& order() const { return m_pRecord; }

private:
    // 1 a buy type, -1 a sell type, 0 any other.
    int side() const;
    double currentPrice() const;

    std::shared_ptr<norva::mt5::QueryOrderRsp> m_pRecord;
    mt5_rows::LivePrice m_price;
};

// The 14 columns of the MT5 working orders.
class CPendOrderMt5Model : public CTradeColumnsModel
{
public:
    CPendOrderMt5Model();
};

// "挂单" of the MT5 tab page: the working orders of the current forex account from the order-list
// reply (501) and the order pushes (601), newest setup time first, with modify and delete in
// "操作". A row's buttons act on the order whose buttons were pressed (5000020 / 5000021, after
// 5000011 in the account overview); the count goes up as 5000029. GUI thread.
class CPendingOrderMt5Page : public CTradeListPage
{
    Q_OBJECT

public:
    CPendingOrderMt5Page(CTradeLoginServices services, std::shared_ptr<proxy::CProxyQuoteClient> proxy,
                         QWidget* parent = nullptr);
    ~CPendingOrderMt5Page() override;

    int rowCount() const;
    void selectRowByData(const QString& key);
    uicore::CBaseTableColumnMultiButtonsDelegate* buttons() const { return m_pButtons; }
    const CMt5QuoteFeed& quoteFeed() const { return *m_pFeed; }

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
    int sortColumn() const override { return 11; }
    void clearRows() override;

private:
    void updateOrderRow(const std::shared_ptr<norva::mt5::QueryOrderRsp>& order, bool refresh);
    void sendCount();

    std::unique_ptr<CMt5QuoteFeed> m_pFeed;
    uicore::CBaseTableColumnMultiButtonsDelegate* m_pButtons = nullptr;
};

}  // namespace norva::pylon::ui
