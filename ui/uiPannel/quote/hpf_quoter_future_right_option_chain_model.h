#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>

#include "core/UiCore/Table/hpf_table_model.h"
#include "ui/uiPannel/quote/hpf_quoter_base_data.h"

namespace norva::pylon::ui {

// One option of the T-board's calls or puts side: best ask and bid with their volumes, last, the
// day's range, the reference price, open interest and volume. Prices are doubles at the
// precision of the common info. Flashes stay until a later push of the same column: the T-board
// runs no expiry. GUI thread.
class CHpfQuoterFutureRightOptionChainData : public CHpfQuoterBaseData
{
public:
    static constexpr int kColumnCount = 10;

    CHpfQuoterFutureRightOptionChainData();
    ~CHpfQuoterFutureRightOptionChainData() override;

    QString text(int column) const override;
    // Columns 0, 3, 8 and 9 as the low 32 bits of their figure, as the table sorts them.
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    qint64 int64Value(int column) const override;
    const QColor& textColor(int column) const override;

    void recalcData(std::shared_ptr<norva::quote::QuoteOrderBookData> book) override;
    void recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot) override;
    void recalcData(std::shared_ptr<norva::quote::QuoteBasicInfo> basic) override;
    void setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    std::shared_ptr<CHpfQuoterBaseData> cloneRow() const override;

    // dYesterdaySet when it is a price, else dYesterdayClose.
    double referencePrice() const;

    std::string sInstrName;
    double dBidPrice = 0;
    double dAskPrice = 0;
    double dYesterdayClose = 0;
    double dYesterdaySet = 0;
    double dRiseFall = 0;
    double dHighest = 0;
    double dLowest = 0;
    double dSnapShotLast = 0;
    double dBasicInfoLast = 0;
    double dBookLast = 0;
    std::uint64_t nBidVolume = 0;
    std::uint64_t nAskVolume = 0;
    std::int64_t nDeal = 0;
    std::uint64_t nOpenInterest = 0;
    double dPrevBidPrice = 0;
    double dPrevAskPrice = 0;
    std::uint64_t nPrevBidVolume = 0;
    std::uint64_t nPrevAskVolume = 0;
    // A snapshot has come: its volume and open interest are figures, even 0.
    bool bSnapshotKnown = false;

private:
    int precision() const;
    QString volumeColorName(std::uint64_t value, std::uint64_t previous) const;
};

// The model of either side of the T-board: "卖量" .. "成交量". Any thread, as every row model.
class CHpfQuoterFutureRightOptionChainTableModel : public QObject, public uicore::CStripedHpfTableModel
{
    Q_OBJECT

public:
    explicit CHpfQuoterFutureRightOptionChainTableModel(bool appendMode, QObject* parent = nullptr);
    ~CHpfQuoterFutureRightOptionChainTableModel() override;

    void reloadRows() override { refreshInstrumentInfo(); }
    // Each row's option again from the contract data; the row count.
    int refreshInstrumentInfo();
    int columnCount() const override { return CHpfQuoterFutureRightOptionChainData::kColumnCount; }
    QString headerText(int column) const override;
    int columnType(int column) const override;
    // "clr_text_info_login" for every row.
    const QColor* rowBackground(int viewIndex) const override;
};

}  // namespace norva::pylon::ui
