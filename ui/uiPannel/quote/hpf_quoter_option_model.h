#pragma once

#include <QObject>

#include <memory>

#include "core/UiCore/Table/hpf_table_model.h"
#include "ui/uiPannel/quote/hpf_quoter_stocks_us_model.h"

namespace norva::pylon::ui {

// One instrument of the all-markets watch-list, whatever its market: Hong Kong and US stocks,
// warrants, trusts, indexes, futures, options and forex side by side in 31 columns. The US row's
// figures and its pre-market and post-market recalculation serve every market; a snapshot is
// read by the row's category and product type, and a column a market does not fill keeps its
// last value. GUI thread.
class CHpfQuoterOptionData : public CHpfQuoterStocksUsData
{
public:
    static constexpr int kColumnCount = 31;

    CHpfQuoterOptionData();
    ~CHpfQuoterOptionData() override;

    QString text(int column) const override;
    QString dataText(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    qint64 int64Value(int column) const override;
    const QColor& textColor(int column) const override;

    void recalcData(std::shared_ptr<norva::quote::QuoteOrderBookData> book) override;
    void recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot) override;
    void recalcData(std::shared_ptr<norva::quote::QuoteBasicInfo> basic) override;
    // Code (the internal one where the system shows it), the name in the UI language, category.
    void setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    std::shared_ptr<CHpfQuoterBaseData> cloneRow() const override;

    // The US row's column that holds the same figure.
    static int usColumn(int column);

protected:
    int converterCategory() const override { return category; }

private:
    int precision() const;
};

// The all-markets watch-list's model: "代码" .. "流通值". Any thread, as every row model.
class CHpfQuoterOptionTableModel : public QObject, public uicore::CStripedHpfTableModel
{
    Q_OBJECT

public:
    explicit CHpfQuoterOptionTableModel(bool appendMode, QObject* parent = nullptr);
    ~CHpfQuoterOptionTableModel() override;

    void reloadRows() override { refreshInstrumentInfo(); }
    // Each row's code and name again from the contract data (after a language change).
    int refreshInstrumentInfo();
    int columnCount() const override { return CHpfQuoterOptionData::kColumnCount; }
    QString headerText(int column) const override;
    int columnType(int column) const override;
};

}  // namespace norva::pylon::ui
