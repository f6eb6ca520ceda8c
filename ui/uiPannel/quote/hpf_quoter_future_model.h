#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>

#include "core/UiCore/Table/hpf_table_model.h"
#include "ui/uiPannel/quote/hpf_quoter_base_data.h"

namespace norva::pylon::ui {

// One futures contract of a futures list: last, change, best bid and ask, volume, open interest,
// the day's range and the previous settlement. Prices are scaled doubles at the precision of the
// common info; the ratio is a fraction. GUI thread.
class CHpfQuoterFutureData : public CHpfQuoterBaseData
{
public:
    static constexpr int kColumnCount = 18;

    CHpfQuoterFutureData();
    ~CHpfQuoterFutureData() override;

    QString text(int column) const override;
    QString dataText(int column) const override;
    // Columns 7 to 11 as the low 32 bits of their figure, as the table sorts them.
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    qint64 int64Value(int column) const override;
    const QColor& textColor(int column) const override;

    void recalcData(std::shared_ptr<norva::quote::QuoteOrderBookData> book) override;
    void recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot) override;
    void recalcData(std::shared_ptr<norva::quote::QuoteBasicInfo> basic) override;
    void setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    std::shared_ptr<CHpfQuoterBaseData> cloneRow() const override;

    bool isSpread() const;
    // The previous settlement when it is a price, else the previous close.
    double referencePrice() const;
    // A spread's snapshot last whatever it is; else the first valid of snapshot, basic info, book.
    double currentLast() const;

    std::shared_ptr<norva::common::InstrumentInfo> pInstrument;
    std::string sInstrName;
    double dSnapShotLast = 0;
    double dBasicInfoLast = 0;
    double dBookLast = 0;
    double dRiseFall = 0;
    double dRiseFallRatio = 0;
    double dBidPrice = 0;
    double dAskPrice = 0;
    std::uint64_t nBidVolume = 0;
    std::uint64_t nAskVolume = 0;
    std::uint64_t nDeal = 0;
    std::uint64_t nOpenInterest = 0;
    std::int64_t nOpenInterestChange = 0;
    double dOpen = 0;
    double dHighest = 0;
    double dLowest = 0;
    double dYesterdaySet = 0;
    double dYesterdayClose = 0;
    double dPrevBidPrice = 0;
    double dPrevAskPrice = 0;
    std::uint64_t nPrevBidVolume = 0;
    std::uint64_t nPrevAskVolume = 0;

private:
    int precision() const;
};

// The futures lists' model: "代码" .. "交易所". Any thread, as every row model.
class CHpfQuoterFutureTableModel : public QObject, public uicore::CStripedHpfTableModel
{
    Q_OBJECT

public:
    explicit CHpfQuoterFutureTableModel(bool appendMode, QObject* parent = nullptr);
    ~CHpfQuoterFutureTableModel() override;

    // Each row's contract again from the contract data (after a language change).
    void reloadRows() override { refreshInstrumentInfo(); }
    int refreshInstrumentInfo();
    int columnCount() const override { return CHpfQuoterFutureData::kColumnCount; }
    QString headerText(int column) const override;
    int columnType(int column) const override;
    // Column 12: the opens of the view rows added up, each partial sum cut to a whole number.
    QString statisticText(int column) const override;
};

}  // namespace norva::pylon::ui
