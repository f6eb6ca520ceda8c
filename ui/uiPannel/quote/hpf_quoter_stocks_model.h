#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>

#include "ui/uiPannel/quote/hpf_quoter_stock_row.h"

namespace norva::common {
class InstrBaseInfo;
}  // namespace norva::common

namespace norva::pylon::ui {

// One Hong Kong stock of a board list: 31 columns of price, change, best bid and ask, the day's
// range, volume and turnover, 52-week range, lot size, ratios and capitalisation. GUI thread.
class CHpfQuoterStocksData : public CHpfQuoterStockRow<StockFields, false>
{
public:
    CHpfQuoterStocksData();
    // What cloneRow makes: every field in one pass.
    CHpfQuoterStocksData(const CHpfQuoterStocksData& other) = default;
    ~CHpfQuoterStocksData() override;

    QString dataText(int column) const override;
    void setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    std::shared_ptr<CHpfQuoterBaseData> cloneRow() const override;

    // Code and display name from an instrument base record.
    void setBaseInfo(const std::shared_ptr<norva::common::InstrBaseInfo>& base);

    // The contract data's instrument of the row, for the rights test of each push.
    std::shared_ptr<norva::common::InstrumentInfo> instrument;
};

// The Hong Kong board lists' model: "代码" .. "股息率TTM".
class CHpfQuoterStocksTableModel : public QObject, public CHpfQuoterStockRowModel<CHpfQuoterStocksData>
{
    Q_OBJECT

public:
    explicit CHpfQuoterStocksTableModel(bool appendMode, QObject* parent = nullptr);
    ~CHpfQuoterStocksTableModel() override;
};

}  // namespace norva::pylon::ui
