#pragma once

#include <QColor>
#include <QString>

#include <memory>

#include "core/UiCore/Table/hpf_table_model.h"

namespace norva::common {
class InstrumentInfo;
}  // namespace norva::common
namespace norva::quote {
class QuoteBasicInfo;
class QuoteSnapshot;
}  // namespace norva::quote

namespace norva::pylon::ui {

// One watch-list row: the instrument, its display name and the figures of the regular session and
// of the US pre-market or post-market session. The lists paint it through their column delegates
// from cellText; a changed figure is a copy of the row handed to the model again.
class CHpfCustomCodeData : public uicore::IBaseHpfTableData
{
public:
    static constexpr int kColumnCount = 6;

    CHpfCustomCodeData();
    ~CHpfCustomCodeData() override;

    // A copy carrying every field, for an update.
    std::shared_ptr<CHpfCustomCodeData> cloneRow() const;

    // The display name in the current language; "--" without an instrument.
    void setName(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    void updateBasicInfo(const std::shared_ptr<norva::quote::QuoteBasicInfo>& basic);
    void updateSnapshot(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot);
    // Columns 1 to 5 from the regular session's figures (true) or the extended session's.
    QString cellText(int column, bool regular) const;

    QString text(int column) const override;
    QString dataText(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    qint64 int64Value(int column) const override;
    const QColor& textColor(int column) const override;
    void cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const override;
    // Exchange number followed by the code: "1500700".
    QString key() const override;
    int columnCount() const { return kColumnCount; }
    int columnType(int column) const;

    bool isSpread() const;
    int category() const;

    QString m_strName;
    double m_dLast = 0;
    double m_dRatio = 0;
    double m_dChange = 0;
    double m_dLastExt = 0;
    double m_dRatioExt = 0;
    double m_dChangeExt = 0;
    double m_dBid = 0;
    double m_dAsk = 0;
    double m_dPrevBid = 0;
    double m_dPrevAsk = 0;
    double m_dSettlement = 0;
    double m_dPreClose = 0;
    int m_nPrecision = 3;
    // 1 stock, 2 futures, 3 forex, 4 options: what the quote converters are given.
    int m_nCategory = 2;
    std::shared_ptr<norva::common::InstrumentInfo> m_pInstrument;
};

// The watch-list model: "名称", "最新价", "涨跌幅", "涨跌额", "卖价", "买价". Any thread, as every
// row model.
class CHpfCustomCodeModel : public uicore::CStripedHpfTableModel
{
public:
    explicit CHpfCustomCodeModel(bool appendMode);
    ~CHpfCustomCodeModel() override;

    int columnCount() const override { return CHpfCustomCodeData::kColumnCount; }
    QString headerText(int column) const override;
    int columnType(int column) const override;
};

}  // namespace norva::pylon::ui
