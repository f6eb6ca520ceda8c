#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>

#include "core/UiCore/Table/hpf_table_model.h"
#include "ui/uiPannel/quote/hpf_quoter_base_data.h"

namespace norva::common {
class InstrBaseInfo;
}  // namespace norva::common

namespace norva::pylon::ui {

// One Hong Kong stock of a board list: 31 columns of price, change, best bid and ask, the day's
// range, volume and turnover, 52-week range, lot size, ratios and capitalisation. Prices and ratios
// are scaled doubles (ratios are fractions). GUI thread.
class CHpfQuoterStocksData : public CHpfQuoterBaseData
{
public:
    static constexpr int kColumnCount = 31;

    CHpfQuoterStocksData();
    // What cloneRow makes: every field in one pass.
    CHpfQuoterStocksData(const CHpfQuoterStocksData& other) = default;
    ~CHpfQuoterStocksData() override;

    QString text(int column) const override;
    QString dataText(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    qint64 int64Value(int column) const override;
    const QColor& textColor(int column) const override;

    void recalcData(std::shared_ptr<norva::quote::QuoteOrderBookData> book) override;
    void recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot) override;
    void recalcData(std::shared_ptr<norva::quote::QuoteBasicInfo> basic) override;
    void setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    std::shared_ptr<CHpfQuoterBaseData> cloneRow() const override;

    // Code and display name from an instrument base record.
    void setBaseInfo(const std::shared_ptr<norva::common::InstrBaseInfo>& base);
    // The snapshot's last when it is a price, else the basic info's, else the book's.
    double last() const;

    std::string sCode;
    std::string sName;
    // The contract data's instrument of the row, for the rights test of each push.
    std::shared_ptr<norva::common::InstrumentInfo> instrument;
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
    std::uint32_t nLotSize = 0;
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

// The Hong Kong board lists' model: "代码" .. "股息率TTM". Any thread, as every row model.
class CHpfQuoterStocksTableModel : public QObject, public uicore::CStripedHpfTableModel
{
    Q_OBJECT

public:
    explicit CHpfQuoterStocksTableModel(bool appendMode, QObject* parent = nullptr);
    ~CHpfQuoterStocksTableModel() override;

    // Each row's code and name again from the contract data (after a language change).
    void reloadRows() override { refreshInstrumentInfo(); }
    int refreshInstrumentInfo();
    int columnCount() const override { return CHpfQuoterStocksData::kColumnCount; }
    QString headerText(int column) const override;
    int columnType(int column) const override;
};

}  // namespace norva::pylon::ui
