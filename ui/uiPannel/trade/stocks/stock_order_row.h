#pragma once

#include <QString>

#include <cfloat>
#include <climits>
#include <memory>

#include "bussiness/calculator/tradehelper/trade_texts.h"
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
    // A price of the order (its own, its average fill's) at its market's decimals.
    QString priceText(double price) const
    {
        return stock_rows::priceText(static_cast<int>(m_pOrder->exchange_code()), price);
    }
    // The average fill price; blank before a fill, when the record carries none.
    QString averageText() const
    {
        return m_pOrder->exec_price() == 0.0 ? QString() : priceText(m_pOrder->exec_price());
    }
    QString code(bool withExchangeName) const
    {
        return stock_rows::codeText(*m_pOrder, m_pOrder->product_code(), static_cast<int>(m_pOrder->exchange_code()),
                                    withExchangeName);
    }

    std::shared_ptr<Record> m_pOrder;
    stock_rows::InstrumentPtr m_pInstrument;
};

// An order row of the order pages: side, price, quantity, average price and executed quantity
// in the columns from Side on.
template <class Record, int Side>
class CStockOrderFiguresRow : public CStockOrderRow<Record>
{
public:
    using CStockOrderRow<Record>::CStockOrderRow;

    int intValue(int column) const override
    {
        if (this->m_pOrder && column == Side + 2) {
            return this->m_pOrder->qty();
        }
        if (this->m_pOrder && column == Side + 4) {
            return this->m_pOrder->exec_qty();
        }
        return INT_MAX;
    }
    double doubleValue(int column) const override
    {
        if (this->m_pOrder && column == Side + 1) {
            return this->m_pOrder->price();
        }
        if (this->m_pOrder && column == Side + 3) {
            return this->m_pOrder->exec_price();
        }
        return DBL_MAX;
    }
    const QColor& textColor(int column) const override
    {
        return this->m_pOrder && column == Side ? this->sideColorOf(this->m_pOrder->bs_flag()) : this->noChangeColor();
    }
};

// A row of the day's or the history orders: the figures from column 4 on.
template <class Record>
class CStockOrderListRow : public CStockOrderFiguresRow<Record, 4>
{
public:
    using CStockOrderFiguresRow<Record, 4>::CStockOrderFiguresRow;

protected:
    // The columns both order lists show alike: 3 status, 4 side, 5 price, 6 quantity, 7 average
    // price, 8 executed quantity, 9 order number, 10 extended trading, 11 validity, 13 order type
    // and 14 last update; "--" without an order and in any other.
    QString orderText(int column) const
    {
        if (!this->m_pOrder) {
            return QStringLiteral("--");
        }
        const Record& order = *this->m_pOrder;
        switch (column) {
        case 3:
            return tradehelper::getStockOrderStatusText(order.order_status());
        case 4:
            return stock_rows::sideText(order.bs_flag());
        case 5:
            return this->priceText(order.price());
        case 6:
            return QString::number(order.qty());
        case 7:
            return this->averageText();
        case 8:
            return QString::number(order.exec_qty());
        case 9:
            return QString::fromStdString(order.order_no());
        case 10:
            return stock_rows::extendedText(static_cast<int>(order.exchange_code()), order.extended_trading());
        case 11:
            return tradehelper::getStockTimeInForceText(order.order_validity());
        case 13:
            return tradehelper::getHkOrderTypeText(order.order_type());
        case 14:
            return QString::fromStdString(order.updated_time());
        default:
            return QStringLiteral("--");
        }
    }
};

// A row of the deals pages: name, code, side, average price, executed quantity, charge, last
// update and order type.
template <class Record>
class CStockDealRow : public CStockOrderRow<Record>
{
public:
    using CStockOrderRow<Record>::CStockOrderRow;

    int intValue(int column) const override
    {
        return this->m_pOrder && column == 4 ? this->m_pOrder->exec_qty() : INT_MAX;
    }
    double doubleValue(int column) const override
    {
        if (this->m_pOrder && column == 3) {
            return this->m_pOrder->exec_price();
        }
        if (this->m_pOrder && column == 5) {
            return this->m_pOrder->charge();
        }
        return DBL_MAX;
    }
    const QColor& textColor(int column) const override
    {
        return this->m_pOrder && column == 2 ? this->sideColorOf(this->m_pOrder->bs_flag()) : this->noChangeColor();
    }

protected:
    // The columns after the name; none without an order or past the last column.
    QString dealText(int column, bool withExchangeName, const QString& none) const
    {
        if (!this->m_pOrder) {
            return none;
        }
        const Record& order = *this->m_pOrder;
        switch (column) {
        case 1:
            return this->code(withExchangeName);
        case 2:
            return stock_rows::sideText(order.bs_flag());
        case 3:
            return this->priceText(order.exec_price());
        case 4:
            return QString::number(order.exec_qty());
        case 5:
            return stock_rows::plain(order.charge(), 2);
        case 6:
            return QString::fromStdString(order.updated_time());
        case 7:
            return tradehelper::getHkOrderTypeText(order.order_type());
        default:
            return none;
        }
    }
};

}  // namespace norva::pylon::ui
