#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "core/UiCore/Table/hpf_table_model.h"
#include "ui/uiPannel/quote/hpf_quoter_base_data.h"

namespace norva::common {
class InstrBaseInfo;
}  // namespace norva::common

namespace norva::pylon::ui {

// The figures of a US stock row, in their order: the Hong Kong row's with the pre-market and
// post-market price, ratio and change after the intraday change. Prices and changes are scaled
// doubles, ratios fractions.
struct UsStockFields
{
    std::string sCode;
    // sCode as text, made when the code is set: the code column is compared at every sort step.
    QString sCodeText;
    std::string sName;
    double dSnapShotLast = 0;
    double dBasicInfoLast = 0;
    double dBookLast = 0;
    double dRiseFallRatio = 0;
    double dRiseFall = 0;
    double dPreMarketPrice = 0;
    double dPreMarketRatio = 0;
    double dPreMarketRiseFall = 0;
    double dPostMarketPrice = 0;
    double dPostMarketRatio = 0;
    double dPostMarketRiseFall = 0;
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

// One US stock of a list (37 columns). The name, once set, stays. GUI thread.
class CHpfQuoterStocksUsData : public CHpfQuoterBaseData, public UsStockFields
{
public:
    static constexpr int kColumnCount = 37;

    CHpfQuoterStocksUsData();
    ~CHpfQuoterStocksUsData() override;

    QString text(int column) const override;
    QString dataText(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    qint64 int64Value(int column) const override;
    const QColor& textColor(int column) const override;

    void recalcData(std::shared_ptr<norva::quote::QuoteOrderBookData> book) override;
    // The intraday snapshot.
    void recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot) override;
    void recalcData(std::shared_ptr<norva::quote::QuoteBasicInfo> basic) override;
    void setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    std::shared_ptr<CHpfQuoterBaseData> cloneRow() const override;

    void setBaseInfo(const std::shared_ptr<norva::common::InstrBaseInfo>& base);
    void setBaseInfo(const norva::common::InstrBaseInfo& base);
    // A snapshot of the pre-market (session 1) or post-market (session 2) session: its price,
    // change and ratio only.
    void recalcPreMarket(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot);
    void recalcPostMarket(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot);
    // The snapshot's last when it is a price, else the basic info's, else the book's.
    double last() const;

protected:
    // The category the basic-info and order-book converters read the message as: a stock here,
    // the row's own in the all-markets watch-list.
    virtual int converterCategory() const;
};

// The US lists' model: "代码" .. "股息率TTM" with "盘前价" .. "盘后涨跌额" in columns 5 to 10. Any
// thread, as every row model.
class CHpfQuoterStocksUSTableModel : public QObject, public uicore::CStripedHpfTableModel
{
    Q_OBJECT

public:
    explicit CHpfQuoterStocksUSTableModel(bool appendMode, QObject* parent = nullptr);
    ~CHpfQuoterStocksUSTableModel() override;

    void reloadRows() override { refreshInstrumentInfo(); }
    // Each row's code again from the contract data (after a language change); names stay.
    int refreshInstrumentInfo();
    int columnCount() const override { return CHpfQuoterStocksUsData::kColumnCount; }
    QString headerText(int column) const override;
    int columnType(int column) const override;
};

}  // namespace norva::pylon::ui
