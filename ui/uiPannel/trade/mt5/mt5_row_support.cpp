/*
 * Helpers shared by the MT5 tables: they format record figures as text, look up instruments, set
 * up the table and keep a row's live bid and ask. Most are stateless functions; LivePrice is the
 * one that remembers something, the quote before the current one. A page would test a snapshot
 * with pricesRows and then let its rows take it, which shifts the prices that have a valid
 * successor.
 */
#include "ui/uiPannel/trade/mt5/mt5_row_support.h"

#include <QDateTime>

#include <cfloat>
#include <cmath>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "calc_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "mt5_msg.pb.h"
#include "quote_msg_def.pb.h"
#include "ui/uiDialog/trade_confirm/confirm_figures.h"

#include "common/utils/market_time.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"

namespace norva::pylon::ui {

CMt5DealRow::CMt5DealRow(std::shared_ptr<norva::mt5::ClientTradeRsp> deal) : m_pDeal(std::move(deal)) {}

QString CMt5DealRow::key() const
{
    // The ticket as decimal text; a row without a deal has an empty key.
    return m_pDeal ? QString::number(m_pDeal->deal()) : QString();
}

data::IMessagePtr CMt5DealRow::record() const
{
    return m_pDeal;
}

}  // namespace norva::pylon::ui

namespace norva::pylon::ui::mt5_rows {

QString price(double value, std::uint32_t digits)
{
    return uicore::formatNumber(value, static_cast<int>(digits), uicore::FormatThousands);
}

double lots(std::uint64_t volume)
{
    // 10000 gives 1.0 and 2500 gives 0.25; the conversion to double comes first, so the division
    // keeps the fraction.
    return static_cast<double>(volume) / 10000.0;
}

QString lotsText(std::uint64_t volume)
{
    return mt5LotsText(volume);
}

QString pricedOrBlank(double value, std::uint32_t digits)
{
    // Meant for fields where 0 cannot be a real price; a profit or swap of 0 would vanish here.
    return value == 0.0 ? QString() : price(value, digits);
}

QString localDateTime(std::int64_t seconds)
{
    // marketDateTime is given milliseconds, hence the factor of 1000. Negative times come out
    // blank just like 0.
    return seconds <= 0 ? QString() : uicore::formatDateTime(uicore::marketDateTime(seconds * 1000));
}

QString localDate(std::int64_t seconds)
{
    return seconds <= 0 ? QString() : uicore::formatDate(uicore::marketDateTime(seconds * 1000).date());
}

double roundedToCents(double value)
{
    // NaN is handed back as it is, without the trip through text.
    if (std::isnan(value)) {
        return value;
    }
    // Going through text makes the number equal to what a 2-decimal display shows: 12.3456 becomes
    // "12.35" and then 12.35.
    return QString::number(value, 'f', 2).toDouble();
}

int upColorSetting()
{
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    // Settings that are absent or not open, and any value other than 1, count as 0.
    return settings != nullptr && settings->isOpen() && settings->getUpColor() == 1 ? 1 : 0;
}

std::shared_ptr<norva::common::InstrumentInfo> findInstrument(datacenter::IDataCenter* center, const std::string& code)
{
    if (center == nullptr || code.empty()) {
        // A null center, an empty code and absent contract data all end in null, so callers need a
        // single check.
        return nullptr;
    }
    const auto contracts = center->getContractData();
    return contracts ? contracts->findInstrumentByCode(code) : nullptr;
}

void styleTable(CBaseTradeTable* table, std::initializer_list<int> telling,
                std::initializer_list<std::pair<int, int>> widths)
{
    // The bit is added to the options the table already has, which stay set.
    table->setTableOptions(uicore::TableOptions(table->tableOptions().value() | 0x2000000));
    // The symbol as narrow as its title and rows allow: the chart beside the table needs the room.
    table->keepInView({0});
    table->keepInView(telling);
    for (const auto& [column, width] : widths) {
        table->setColumnWidth(column, width);
    }
}

double dealFigure(const norva::mt5::ClientTradeRsp& deal, int column)
{
    switch (column) {
        case 1:
            return deal.price();
        case 4:
            return lots(deal.volume());
        case 5:
            return deal.profit();
        case 6:
            return deal.price_sl();
        case 7:
            return deal.price_tp();
        case 8:
            return deal.storage();
        default:
            // Marks a column without a figure; 0 would not do, since a profit or swap can really
            // be 0.
            return DBL_MAX;
    }
}

const QColor& dealSideColor(int action)
{
    // Balance entries and other actions that are neither buy nor sell take the neutral colour.
    const char* key = action == norva::mt5::DEAL_BUY    ? "clr_rise"
                      : action == norva::mt5::DEAL_SELL ? "clr_fall"
                                                        : "clr_noChange";
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

void LivePrice::take(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot)
{
    if (!snapshot) {
        return;
    }
    const auto local = tradehelper::toLocalForexSnapshot(snapshot);
    const double newBid = local ? local->forexs().bid() : 0.0;
    const double newAsk = local ? local->forexs().ask() : 0.0;
    // Bid and ask move independently. With bid 1.1050 held and 1.1052 arriving, prevBid becomes
    // 1.1050 and bid 1.1052; if the ask in the same snapshot is invalid, ask and prevAsk keep
    // their values. The old price must be saved before it is overwritten.
    if (tradehelper::isValidPrice(newBid)) {
        prevBid = bid;
        bid = newBid;
    }
    if (tradehelper::isValidPrice(newAsk)) {
        prevAsk = ask;
        ask = newAsk;
    }
}

// False when the center or its contract data is absent. The snapshot must not be null, as its
// common info is read for the lookup.
bool pricesRows(datacenter::IDataCenter* center, const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot)
{
    const auto contracts = center != nullptr ? center->getContractData() : nullptr;
    const auto instrument =
        contracts ? contracts->findInstrument(snapshot->common_info().exchange(), snapshot->common_info().instr_code())
                  : nullptr;
    return instrument && tradehelper::isSubQuoteTypeMatched(snapshot, false);
}

}  // namespace norva::pylon::ui::mt5_rows
