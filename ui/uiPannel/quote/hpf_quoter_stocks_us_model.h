#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "ui/uiPannel/quote/hpf_quoter_stock_row.h"

namespace norva::common {
class InstrBaseInfo;
}  // namespace norva::common

namespace norva::pylon::ui {

// One US stock of a list (37 columns). Its name is the contract data's in the interface language
// whenever that has one, else the quote's. GUI thread.
class CHpfQuoterStocksUsData : public CHpfQuoterStockRow<UsStockFields, true>
{
public:
    CHpfQuoterStocksUsData();
    // What cloneRow makes: every field in one pass, no settings read.
    CHpfQuoterStocksUsData(const CHpfQuoterStocksUsData& other) = default;
    ~CHpfQuoterStocksUsData() override;

    QString dataText(int column) const override;
    void setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    std::shared_ptr<CHpfQuoterBaseData> cloneRow() const override;

    void setBaseInfo(const std::shared_ptr<norva::common::InstrBaseInfo>& base);
    void setBaseInfo(const norva::common::InstrBaseInfo& base);
    // A snapshot of the pre-market (session 1) or post-market (session 2) session: its price,
    // change and ratio only.
    void recalcPreMarket(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot);
    void recalcPostMarket(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot);

private:
    void takeName(const QString& name);
};

// The US lists' model: "代码" .. "股息率TTM" with "盘前价" .. "盘后涨跌额" in columns 5 to 10; a reload
// names the rows anew in the interface language.
class CHpfQuoterStocksUSTableModel : public QObject, public CHpfQuoterStockRowModel<CHpfQuoterStocksUsData>
{
    Q_OBJECT

public:
    explicit CHpfQuoterStocksUSTableModel(bool appendMode, QObject* parent = nullptr);
    ~CHpfQuoterStocksUSTableModel() override;
};

}  // namespace norva::pylon::ui
