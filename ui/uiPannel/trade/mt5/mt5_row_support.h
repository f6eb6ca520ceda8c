#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "ui/uiPannel/trade/base_trade_table.h"

class QColor;

namespace norva::common {
class InstrumentInfo;
}
namespace norva::mt5 {
class ClientTradeRsp;
}
namespace norva::quote {
class QuoteSnapshot;
}
namespace norva::pylon::datacenter {
class IDataCenter;
}

namespace norva::pylon::ui {

// A row over one MT5 deal, keyed by its deal ticket (the fills of one order stay apart). The deals
// pages' rows give its columns.
class CMt5DealRow : public CBaseTradeData
{
public:
    explicit CMt5DealRow(std::shared_ptr<norva::mt5::ClientTradeRsp> deal);

    QString key() const override;
    data::IMessagePtr record() const override;

    const std::shared_ptr<norva::mt5::ClientTradeRsp>& deal() const { return m_pDeal; }

protected:
    std::shared_ptr<norva::mt5::ClientTradeRsp> m_pDeal;
};

}  // namespace norva::pylon::ui

namespace norva::pylon::ui::mt5_rows {

// A price or amount with the record's own decimals and thousands separators.
QString price(double value, std::uint32_t digits);
// A volume in 1/10000 of a trading unit, in units with 2 decimals.
double lots(std::uint64_t volume);
QString lotsText(std::uint64_t volume);
// A price that a record always has when it has one at all (an open or an order price): 0 is a
// field the record does not carry, shown blank.
QString pricedOrBlank(double value, std::uint32_t digits);
// Seconds since 1970 as "yyyy-MM-dd hh:mm:ss" / "yyyy-MM-dd" in Beijing time, as every market time;
// blank for 0 (no time carried).
QString localDateTime(std::int64_t seconds);
QString localDate(std::int64_t seconds);
// The value printed with 2 fixed decimals and read back.
double roundedToCents(double value);
// The rise-colour setting (1 swaps rise and fall); 0 without settings.
int upColorSetting();
// The forex instrument of the code, over all exchanges; null when the contract data lacks it.
std::shared_ptr<norva::common::InstrumentInfo> findInstrument(datacenter::IDataCenter* center, const std::string& code);

// The width of an MT5 table's time column: its "yyyy-MM-dd hh:mm:ss" whole and no more, for the
// chart beside the table at full screen.
constexpr int kTimeColumnWidth = 124;

// An MT5 page's table: rows painted below the last one, column 0 (the symbol) and the telling
// columns kept in view beside it, the (column, width) pairs set.
void styleTable(CBaseTradeTable* table, std::initializer_list<int> telling,
                std::initializer_list<std::pair<int, int>> widths);

// A deal's figure in the columns the deals pages share (1 price, 4 lots, 5 profit, 6 stop loss,
// 7 take profit, 8 swap); DBL_MAX in any other.
double dealFigure(const norva::mt5::ClientTradeRsp& deal, int column);
// A deal's side: rise for a buy, fall for a sell, whatever the rise-colour setting; else no change.
const QColor& dealSideColor(int action);

// The bid and ask of a row priced from its symbol's snapshots, with the previous ones for the
// colour of its current price; all four start at the record's current price.
struct LivePrice
{
    double bid = 0.0;
    double ask = 0.0;
    double prevBid = 0.0;
    double prevAsk = 0.0;

    void reset(double price) { bid = ask = prevBid = prevAsk = price; }
    // The snapshot's valid bid and ask move in; the old ones become the previous.
    void take(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot);
};

// A snapshot the rows are priced from: of a known instrument, at the grade the user's right
// gives (delayed against real time).
bool pricesRows(datacenter::IDataCenter* center, const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot);

// Each row of the snapshot's symbol replaced by a copy priced from it; symbolOf gives a row's
// symbol, null without a record.
template <class Row, class Model, class Snapshot, class SymbolOf>
void repriceRows(Model& model, const Snapshot& snapshot, SymbolOf symbolOf)
{
    const std::string& code = snapshot->common_info().instr_code();
    for (const auto& shown : model.allRows()) {
        const auto row = std::dynamic_pointer_cast<Row>(shown);
        const std::string* symbol = row ? symbolOf(*row) : nullptr;
        if (symbol != nullptr && *symbol == code) {
            auto priced = row->clone();
            priced->updateQuote(snapshot);
            model.updateRow(priced);
        }
    }
}

}  // namespace norva::pylon::ui::mt5_rows
