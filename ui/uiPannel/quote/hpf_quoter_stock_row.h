#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "core/UiCore/Table/hpf_table_model.h"
#include "ui/uiPannel/quote/hpf_quoter_base_data.h"
#include "ui/uiPannel/quote/hpf_quoter_model_support.h"
#include "ui/uiPannel/quote/quote_snapshot_parts.h"

class QColor;

namespace norva::pylon::ui {

// The figures of a stock row of the board lists. Prices and changes are scaled doubles, ratios
// fractions.
struct StockFields
{
    // The snapshot's last when it is a price, else the basic info's, else the book's.
    double last() const;

    std::string sCode;
    std::string sName;
    double dSnapShotLast = 0;
    double dBasicInfoLast = 0;
    double dBookLast = 0;
    double dRiseFallRatio = 0;
    double dRiseFall = 0;
    double dBidPrice = 0;
    double dAskPrice = 0;
    std::uint64_t nBidVolume = 0;
    std::uint64_t nAskVolume = 0;
    double dOpen = 0;
    double dHighest = 0;
    double dLowest = 0;
    double dYesterdayClose = 0;
    double dAverage = 0;
    std::int64_t nDeal = 0;
    double dTurnover = 0;
    double dHigh52Week = 0;
    double dLow52Week = 0;
    // The basic information's lot size, and the instrument's board lot the lot column shows first.
    std::uint32_t nLotSize = 0;
    std::int64_t nBoardLot = 0;
    double dAmplitude = 0;
    double dCommittee = 0;
    double dQuantityRatio = 0;
    double dTurnoverRate = 0;
    std::int64_t nIssuedShares = 0;
    std::int64_t nTotalMarketValue = 0;
    std::int64_t nOutstandingShares = 0;
    std::int64_t nCirculatingMarketValue = 0;
    double dPeTtm = 0;
    double dPb = 0;
    double dDividendTtm = 0;
    double dDividendRatioTtm = 0;
    double dPrevBidPrice = 0;
    double dPrevAskPrice = 0;
    std::uint64_t nPrevBidVolume = 0;
    std::uint64_t nPrevAskVolume = 0;
};

// The US row's figures: the Hong Kong row's with the pre-market and post-market price, ratio and
// change, each unknown until its session's snapshot gives it.
struct UsStockFields : StockFields
{
    // sCode as text, made when the code is set: the code column is compared at every sort step.
    QString sCodeText;
    double dPreMarketPrice = kUnknownFigure;
    double dPreMarketRatio = kUnknownFigure;
    double dPreMarketRiseFall = kUnknownFigure;
    double dPostMarketPrice = kUnknownFigure;
    double dPostMarketRatio = kUnknownFigure;
    double dPostMarketRiseFall = kUnknownFigure;
};

// One stock of a board list over its figures, in the Hong Kong lists' 31 columns "代码" ..
// "股息率TTM"; with kSessions (the US lists) the pre-market and post-market price, ratio and change
// follow the change in columns 5 to 10 and the later columns move six on. The code and name
// (columns 0 and 1) are each market's own. GUI thread.
template <class Fields, bool kSessions>
class CHpfQuoterStockRow : public CHpfQuoterBaseData, public Fields
{
public:
    static constexpr int kSessionColumns = kSessions ? 6 : 0;
    static constexpr int kColumnCount = 31 + kSessionColumns;

    // The instrument's kind (category and product type), which picks the part its snapshots are read
    // from, and its board lot.
    void setKindOf(const norva::common::InstrumentInfo& instrument);

    QString text(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    qint64 int64Value(int column) const override;
    const QColor& textColor(int column) const override;

    void recalcData(std::shared_ptr<norva::quote::QuoteOrderBookData> book) override;
    // The intraday snapshot.
    void recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot) override;
    void recalcData(std::shared_ptr<norva::quote::QuoteBasicInfo> basic) override;

    // A column's translated title, empty past the last.
    static QString headerText(int column);
    // A column's QMetaType; 0 past the last.
    static int columnType(int column);

protected:
    CHpfQuoterStockRow() = default;
    // Every field and the flash records in one pass, no settings read.
    CHpfQuoterStockRow(const CHpfQuoterStockRow& other) = default;

    // The category the basic-info and order-book converters read the message as: a stock here,
    // the row's own in the all-markets watch-list.
    virtual int converterCategory() const;

private:
    // The row's column of a Hong Kong list's column.
    static constexpr int own(int column) { return column < 5 ? column : column + kSessionColumns; }
};

// Both made in hpf_quoter_stock_row.cpp.
extern template class CHpfQuoterStockRow<StockFields, false>;
extern template class CHpfQuoterStockRow<UsStockFields, true>;

// A board list's model over one stock row type. Any thread, as every row model.
template <class Row>
class CHpfQuoterStockRowModel : public uicore::CStripedHpfTableModel
{
public:
    // Each row's code (and, where its row takes it, name) again from the contract data, after a
    // language change.
    void reloadRows() override { refreshInstrumentInfo(); }
    int refreshInstrumentInfo() { return renameRowsFromContracts<Row>(*this); }
    int columnCount() const override { return Row::kColumnCount; }
    QString headerText(int column) const override { return Row::headerText(column); }
    int columnType(int column) const override { return Row::columnType(column); }

protected:
    explicit CHpfQuoterStockRowModel(bool appendMode) : CStripedHpfTableModel(appendMode) {}
};

}  // namespace norva::pylon::ui
