#pragma once

#include <QString>

#include <memory>

#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/stocks/stock_row_support.h"

namespace norva::pylon::ui {

// A row over one securities order record (the day's QryClientOrderSubRsp or a history
// MultiOrderSubRsp), keyed by its order number, with its instrument found once. Any thread.
template <class Record>
class CStockOrderRow : public CBaseTradeData
{
public:
    CStockOrderRow(std::shared_ptr<Record> order, stock_rows::InstrumentPtr instrument)
        : m_pOrder(std::move(order)), m_pInstrument(std::move(instrument))
    {
        setUpColorMode(stock_rows::upColorMode());
    }

    QString key() const override { return m_pOrder ? QString::fromStdString(m_pOrder->order_no()) : QString(); }
    data::IMessagePtr record() const override { return m_pOrder; }
    QString dataText(int column) const override { return text(column); }

    const std::shared_ptr<Record>& order() const { return m_pOrder; }
    const stock_rows::InstrumentPtr& instrument() const { return m_pInstrument; }

protected:
    const QColor& sideColorOf(int side) const { return side == 1 || side == 2 ? sideColor(side == 1) : noChangeColor(); }
    int averageDecimals() const
    {
        return stock_rows::averageDecimals(static_cast<int>(m_pOrder->exchange_code()), m_pInstrument, m_pOrder->price());
    }
    QString code(bool withExchangeName) const
    {
        return stock_rows::codeText(*m_pOrder, m_pOrder->product_code(), static_cast<int>(m_pOrder->exchange_code()),
                                    withExchangeName);
    }

    std::shared_ptr<Record> m_pOrder;
    stock_rows::InstrumentPtr m_pInstrument;
};

}  // namespace norva::pylon::ui
