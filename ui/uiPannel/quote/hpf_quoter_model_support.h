#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <memory>

#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "calc_msg_def.pb.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

// Gives each row of the model the contract data's present record of its instrument. Rows handed
// over stay as they are: a renamed row is a copy.
template <class Row>
int renameRowsFromContracts(uicore::IBaseHpfTableModel& model)
{
    const auto center = quotePanelDataCenter();
    const auto contracts = center ? center->getContractData() : nullptr;
    for (int index = 0; contracts && index < model.rowCount(); ++index) {
        const auto row = std::dynamic_pointer_cast<Row>(model.rowAt(index));
        if (!row) {
            continue;
        }
        const auto instrument = contracts->findInstrument(row->commonInfo->exchange(), row->commonInfo->instr_code());
        if (!instrument) {
            continue;
        }
        auto renamed = std::static_pointer_cast<Row>(row->cloneRow());
        renamed->setInstrumentInfo(instrument);
        model.updateRow(renamed);
    }
    return model.rowCount();
}

// The cells a book's best prices and volumes flash in.
struct BookTopColumns
{
    int bid;
    int ask;
    int bidVolume;
    int askVolume;
};

// The book's best ask and bid into the row, read as category; the previous ones are kept and the
// four cells flash by the move.
template <class Row>
void takeBookTop(Row& row, const std::shared_ptr<norva::quote::QuoteOrderBookData>& book, unsigned category,
                 BookTopColumns columns)
{
    row.dPrevAskPrice = row.dAskPrice;
    row.nPrevAskVolume = row.nAskVolume;
    row.dPrevBidPrice = row.dBidPrice;
    row.nPrevBidVolume = row.nBidVolume;
    if (const auto local = tradehelper::toLocalOrderBook(book, category)) {
        if (local->asks_data_size() > 0) {
            row.dAskPrice = local->asks_data(0).price();
            row.nAskVolume = local->asks_data(0).volume();
        }
        if (local->bids_data_size() > 0) {
            row.dBidPrice = local->bids_data(0).price();
            row.nBidVolume = local->bids_data(0).volume();
        }
    }
    row.setCellBackground(columns.bid, row.getRiseFallBgColorName(row.dBidPrice, row.dPrevBidPrice));
    row.setCellBackground(columns.ask, row.getRiseFallBgColorName(row.dAskPrice, row.dPrevAskPrice));
    row.flashVolume(columns.bidVolume, row.nBidVolume, row.nPrevBidVolume);
    row.flashVolume(columns.askVolume, row.nAskVolume, row.nPrevAskVolume);
}

// A column's title, translated; empty past the last one.
template <std::size_t N>
QString columnTitle(int column, const char* const (&titles)[N])
{
    return column >= 0 && static_cast<std::size_t>(column) < N ? QObject::tr(titles[column]) : QString();
}

}  // namespace norva::pylon::ui
