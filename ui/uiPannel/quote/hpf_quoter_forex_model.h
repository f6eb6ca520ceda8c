#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>

#include "core/UiCore/Table/hpf_table_model.h"
#include "ui/uiPannel/quote/hpf_quoter_base_data.h"

namespace norva::pylon::ui {

// The figures of a forex row: the symbol and its stop level and execution mode from the
// instrument, the rest from the last snapshot (prices in price units at nDigits decimals, the
// spread in points) with the values before it.
struct ForexFields
{
    int nDigits = 3;
    std::string sSymbol;
    double dBidPrice = 0;
    double dAskPrice = 0;
    std::int32_t nSpread = 0;
    std::int32_t nStopLevel = 0;
    std::int32_t nExecMode = 0;
    std::string sTime;
    double dHighest = 0;
    double dLowest = 0;
    double dAskHigh = 0;
    double dAskLow = 0;
    double dBidHigh = 0;
    double dBidLow = 0;
    double dPrevBidPrice = 0;
    double dPrevAskPrice = 0;
    double dPrevHighest = 0;
    double dPrevLowest = 0;
    double dPrevAskHigh = 0;
    double dPrevAskLow = 0;
    double dPrevBidHigh = 0;
    double dPrevBidLow = 0;
};

// One forex symbol of a list (13 columns): bid, ask, spread, stop level, execution mode, the
// snapshot's local time and the day's highs and lows, each price coloured and flashed against its
// previous value. Basic information and order books change nothing. GUI thread.
class CHpfQuoterForexData : public CHpfQuoterBaseData, public ForexFields
{
public:
    static constexpr int kColumnCount = 13;

    CHpfQuoterForexData();
    ~CHpfQuoterForexData() override;

    QString text(int column) const override;
    QString dataText(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    const QColor& textColor(int column) const override;

    using CHpfQuoterBaseData::recalcData;
    void recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot) override;
    void setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    std::shared_ptr<CHpfQuoterBaseData> cloneRow() const override;

    // "request", "instant", "market", "exchange"; empty for another value.
    static QString execModeText(int mode);
};

// The forex lists' model: "交易品种" .. "最低买价". Any thread, as every row model.
class CHpfQuoterForexTableModel : public QObject, public uicore::CStripedHpfTableModel
{
    Q_OBJECT

public:
    explicit CHpfQuoterForexTableModel(bool appendMode, QObject* parent = nullptr);
    ~CHpfQuoterForexTableModel() override;

    void reloadRows() override { refreshInstrumentInfo(); }
    // Each row's symbol, stop level and execution mode again from the contract data.
    int refreshInstrumentInfo();
    int columnCount() const override { return CHpfQuoterForexData::kColumnCount; }
    QString headerText(int column) const override;
    int columnType(int column) const override;
};

}  // namespace norva::pylon::ui
