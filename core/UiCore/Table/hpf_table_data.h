#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

namespace norva::pylon::uicore {

// One row of a live table. A feeder builds a row, fills it and hands it to a row model; after that
// the row is never changed (a change is a new row object with the same key), so painting may read
// it on the GUI thread while feeders work. Rows are always held by shared pointers (HpfRowPtr). Only the model's own bookkeeping (sequence number,
// matched text index) and setUpColorMode change a handed-over row.
class IBaseHpfTableData : public std::enable_shared_from_this<IBaseHpfTableData>
{
public:
    // Reads the user's rise colour setting once, when the settings store is open.
    IBaseHpfTableData();
    virtual ~IBaseHpfTableData();

    IBaseHpfTableData(const IBaseHpfTableData&) = delete;
    IBaseHpfTableData& operator=(const IBaseHpfTableData&) = delete;

    virtual QString text(int column) const = 0;
    // Compared when a text column is sorted.
    virtual QString dataText(int column) const = 0;
    // INT_MAX, DBL_MAX and INT64_MAX mean no value.
    virtual int intValue(int column) const = 0;
    virtual double doubleValue(int column) const = 0;
    virtual qint64 int64Value(int column) const = 0;
    virtual const QColor& textColor(int column) const = 0;
    // Skin colour keys of the cell's background and frame (the flash of a changed cell).
    virtual void cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const = 0;
    // Unique within a model.
    virtual QString key() const = 0;
    // Every text of the cell a filter tests; base: the cell's text.
    virtual QStringList texts(int column) const;
    virtual QString textAt(int column, int textIndex) const;
    // GUI thread.
    virtual void setUpColorMode(const int& mode);
    virtual QStringList extraTexts() const;

    // "clr_rise" above the reference, "clr_fall" below, "clr_noChange" otherwise (equal or NaN);
    // a non-zero up-colour mode swaps rise and fall. GUI thread.
    const QColor& getRiseFallColor(const double& value, const double& reference) const;
    QString getRiseFallColorName(const double& value, const double& reference) const;

    int sequence() const { return m_nSequence.load(std::memory_order_relaxed); }
    void setSequence(int sequence) { m_nSequence.store(sequence, std::memory_order_relaxed); }
    int upColorMode() const { return m_nUpColorMode.load(std::memory_order_relaxed); }
    int matchedTextIndex() const { return m_nMatchedTextIndex.load(std::memory_order_relaxed); }
    void setMatchedTextIndex(int index) { m_nMatchedTextIndex.store(index, std::memory_order_relaxed); }

protected:
    // The base of a row copied from another: its up-colour mode, the settings not read again
    // (a push copies a row, and the settings store takes a lock).
    explicit IBaseHpfTableData(int upColorMode);

private:
    std::atomic<int> m_nSequence{0};
    std::atomic<int> m_nUpColorMode{0};
    std::atomic<int> m_nMatchedTextIndex{-1};
};

using HpfRowPtr = std::shared_ptr<IBaseHpfTableData>;

}  // namespace norva::pylon::uicore
