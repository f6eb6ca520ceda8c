#pragma once

#include <QString>
#include <QTime>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/UiCore/Table/hpf_table_data.h"

namespace norva::common {
class InstrumentInfo;
}  // namespace norva::common
namespace norva::quote {
class QuoteBasicInfo;
class QuoteCommonInfo;
class QuoteOrderBookData;
class QuoteSnapshot;
}  // namespace norva::quote

namespace norva::pylon::uicore {

// The flash of one cell: the background key and when it last changed.
struct ST_DataAttr
{
    QTime time;
    QString colorKey;
    bool expired = false;
};

}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The base row of every quote table: the instrument's common info (its code is the key), category,
// product type and the flash records of its cells. A row handed to a model is never changed: a push
// makes a copy (cloneRow), recalculates the copy and hands it over in place of the old one.
// GUI thread.
class CHpfQuoterBaseData : public uicore::IBaseHpfTableData
{
public:
    using FlashClock = std::function<QTime()>;

    CHpfQuoterBaseData();
    ~CHpfQuoterBaseData() override;

    QString text(int column) const override;
    QString dataText(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    qint64 int64Value(int column) const override;
    const QColor& textColor(int column) const override;
    // The flash: "clr_bg_rise" / "clr_bg_fall" with their border keys while it is younger than
    // a second; both outputs cleared for a column that never flashed.
    void cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const override;
    // The instrument code of the common info.
    QString key() const override;

    virtual void recalcData(std::shared_ptr<norva::quote::QuoteOrderBookData> book);
    virtual void recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot);
    virtual void recalcData(std::shared_ptr<norva::quote::QuoteBasicInfo> basic);
    virtual void setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument);
    // A new row with this row's values and its own copies of the flash records.
    virtual std::shared_ptr<CHpfQuoterBaseData> cloneRow() const = 0;

    void setCellBackground(int column, const QString& colorKey);
    // Resets the flashes at least a second old; true when one changed.
    bool expireCellBackgrounds();
    // True when a shown flash is at least a second old: the next paint draws it no more.
    bool hasDueFlash() const;
    QString getRiseFallBgColorName(double value, double reference) const;
    // The same for a volume, compared exactly.
    QString volumeBgColorName(std::uint64_t value, std::uint64_t previous) const;
    // The cell flashes by the sign of value.
    void flashBySign(int column, double value);
    void flashVolume(int column, std::uint64_t value, std::uint64_t previous);
    const uicore::ST_DataAttr* cellAttr(int column) const;

    // Tests turn the time of day; null restores the local time of day.
    static void setFlashClock(FlashClock clock);

    std::shared_ptr<norva::quote::QuoteCommonInfo> commonInfo;
    int category = 0;
    int productType = 0;
    // The flash records by column, in column order: a push copies them with the row in one
    // allocation and one contiguous read (their keys are static strings).
    std::vector<std::pair<int, uicore::ST_DataAttr>> cellAttrs;
    std::string displayCode;

protected:
    // A copy of other's base fields, flash records and colour mode, for a row type's cloneRow:
    // no common info of its own made and thrown away, no settings read.
    CHpfQuoterBaseData(const CHpfQuoterBaseData& other);
    // The same into a row made already.
    void copyBaseFrom(const CHpfQuoterBaseData& other);
    static QTime now();
};

using QuoterRowPtr = std::shared_ptr<CHpfQuoterBaseData>;

}  // namespace norva::pylon::ui
