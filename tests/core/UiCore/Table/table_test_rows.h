/*
 * Supplies table rows, a table model and a column delegate whose values a test sets and can
 * therefore predict. A row wraps a RowValues and answers the per-column questions from it, the
 * model keeps a running sum of the double column as rows come, change and go, and the delegate
 * serves values by row key from its own tables. INT_MAX, LLONG_MAX and DBL_MAX mean "no value",
 * both in unset fields and in answers for a column of another type. enableSum() creates the entry
 * that holds the sum, and the statistics are reached under the model's lock there and in
 * statisticText().
 */
#pragma once

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <cfloat>
#include <climits>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/column_delegates.h"
#include "core/UiCore/Table/hpf_table_model.h"

namespace norva::test {

using pylon::uicore::HpfRowPtr;

// Columns of the test rows and their value types.
enum TestColumn
{
    ColKey = 0,      // text: the key
    ColInt = 1,      // int
    ColInt64 = 2,    // 64-bit int
    ColDouble = 3,   // double, summed by the statistics row
    ColName = 4,     // text
    ColList = 5,     // string list without a delegate: ordered by key only
    ColDelegate = 6, // int from a delegate
    ColAlias = 7,    // text; texts() gives the aliases
    ColDelegateList = 8,
    ColDelegateDouble = 9,
    ColCount = 10,
};

// Plain data for one row. A number left alone keeps the maximum of its type, which is also what
// TestRow returns for a column without such a value, so a test sets just the fields it needs.
struct RowValues
{
    QString key;
    int i = INT_MAX;
    qint64 l = LLONG_MAX;
    double d = DBL_MAX;
    QString name;
    QStringList aliases;
};

class TestRow : public pylon::uicore::IBaseHpfTableData
{
public:
    explicit TestRow(RowValues values) : m_values(std::move(values)) {}
    static HpfRowPtr make(RowValues values) { return std::make_shared<TestRow>(std::move(values)); }

    const RowValues& values() const { return m_values; }
    // Only for tests of a feeder that breaks the rule and changes a stored row.
    RowValues& mutableValues() { return m_values; }

    // Unset numbers are printed as they are, so an unset int reads "2147483647". Doubles get six
    // significant digits: 1234567.0 becomes "1.23457e+06". ColList and the delegate columns fall
    // to the empty default.
    QString text(int column) const override
    {
        switch (column) {
        case ColKey:
            return m_values.key;
        case ColInt:
            return QString::number(m_values.i);
        case ColInt64:
            return QString::number(m_values.l);
        case ColDouble:
            return QString::number(m_values.d);
        case ColName:
            return m_values.name;
        case ColAlias:
            // value(0) gives an empty string for an empty list, where at(0) would be out of range.
            return m_values.aliases.value(0);
        default:
            return QString();
        }
    }
    QString dataText(int column) const override { return text(column); }
    int intValue(int column) const override { return column == ColInt ? m_values.i : INT_MAX; }
    double doubleValue(int column) const override { return column == ColDouble ? m_values.d : DBL_MAX; }
    qint64 int64Value(int column) const override { return column == ColInt64 ? m_values.l : LLONG_MAX; }
    // The reference points into this row, so it is valid only while the row lives.
    const QColor& textColor(int column) const override
    {
        Q_UNUSED(column);
        return m_color;
    }
    // Both keys are output parameters and both are written on each call, so a frame key left over
    // from another cell does not survive.
    void cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const override
    {
        Q_UNUSED(column);
        Q_UNUSED(viewIndex);
        backgroundKey = QStringLiteral("clr_bg");
        frameKey.clear();
    }
    QString key() const override { return m_values.key; }
    QStringList texts(int column) const override
    {
        return column == ColAlias ? m_values.aliases : IBaseHpfTableData::texts(column);
    }
    // An index past the end of the aliases gives an empty string, as does any column but ColAlias.
    QString textAt(int column, int textIndex) const override
    {
        return column == ColAlias ? m_values.aliases.value(textIndex) : QString();
    }

private:
    RowValues m_values;
    QColor m_color{Qt::white};
};

// The cast is unchecked: the pointer must be non-null and hold a TestRow. The reference dies with
// the row.
inline const RowValues& valuesOf(const HpfRowPtr& row)
{
    return static_cast<const TestRow&>(*row).values();
}

// A model over the test rows; the double column's statistic is the sum of the view rows.
class TestModel : public pylon::uicore::IBaseHpfTableModel
{
public:
    explicit TestModel(bool appendMode = true) : IBaseHpfTableModel(appendMode) {}

    // The invalid QVariant marks a sum without rows, which updateStatistic() reads as 0.0. One
    // write lock covers both inserts, so a reader holding the lock sees both entries or neither.
    void enableSum()
    {
        WriteLock lock(modelLock());
        statistics().insert(ColDouble, QVariant());
        statistics().insert(ColInt, QVariant(5));  // not a double column: statisticDouble ignores it
    }

    int columnCount() const override { return ColCount; }
    QString headerText(int column) const override { return QString::number(column); }
    int columnType(int column) const override
    {
        switch (column) {
        case ColInt:
        case ColDelegate:
            return QMetaType::Int;
        case ColInt64:
            return QMetaType::LongLong;
        case ColDouble:
        case ColDelegateDouble:
            return QMetaType::Double;
        case ColKey:
        case ColName:
        case ColAlias:
            return QMetaType::QString;
        case ColList:
        case ColDelegateList:
            return QMetaType::QStringList;
        default:
            return 0;
        }
    }
    // Adjusts the sum by the difference instead of adding up the rows again. Change 0 adds newRow,
    // 1 removes oldRow, and another value swaps one for the other: a sum of 10 with 4 changed to 7
    // becomes 13. A row the case does not need is not dereferenced and may be null. oldRow must
    // still hold the amount it was added with, or the sum drifts.
    void updateStatistic(int column, QVariant& value, int change, const HpfRowPtr& oldRow,
                         const HpfRowPtr& newRow) override
    {
        if (column != ColDouble) {
            return;
        }
        const auto amount = [](const HpfRowPtr& row) {
            const double d = valuesOf(row).d;
            // An unset double counts as 0, because adding DBL_MAX would swallow the real amounts.
            return d == DBL_MAX ? 0.0 : d;
        };
        double sum = value.isValid() ? value.toDouble() : 0.0;
        if (change == 0) {
            sum += amount(newRow);
        } else if (change == 1) {
            sum -= amount(oldRow);
        } else {
            sum += amount(newRow) - amount(oldRow);
        }
        value = sum;
    }
    QString statisticText(int column) const override
    {
        ReadLock lock(modelLock());
        return statistics().value(column).toString();
    }
    bool modelFlag() const override { return false; }
    const QColor* rowBackground(int viewIndex) const override
    {
        Q_UNUSED(viewIndex);
        return nullptr;
    }
    int cellFlags(int column) const override
    {
        Q_UNUSED(column);
        return 0;
    }

    // Order and duplicates of viewRows() are kept, so one list comparison checks both content and
    // sorting.
    QStringList viewKeys() const
    {
        QStringList keys;
        for (const HpfRowPtr& row : viewRows()) {
            keys << row->key();
        }
        return keys;
    }
    QStringList fullKeys() const
    {
        QStringList keys;
        for (const HpfRowPtr& row : allRows()) {
            keys << row->key();
        }
        return keys;
    }
};

// A delegate whose values per key the test sets; guarded by its own mutex as the model requires.
class ValueDelegate : public pylon::uicore::CBaseTableColumnWidgetDelegate
{
public:
    explicit ValueDelegate(int column = ColDelegate) : CBaseTableColumnWidgetDelegate(column, nullptr) {}

    void setInt(const QString& key, int value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ints[key] = value;
    }
    void setDouble(const QString& key, double value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_doubles[key] = value;
    }
    void setTexts(const QString& key, const QStringList& texts)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lists[key] = texts;
    }
    void setText(const QString& key, const QString& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_texts[key] = text;
    }

    QString keyText(const QString& rowKey) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_texts.value(rowKey);
    }
    int keyInt(const QString& rowKey) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A key that was never set yields INT_MAX, just like an unset row field.
        return m_ints.value(rowKey, INT_MAX);
    }
    double keyDouble(const QString& rowKey) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_doubles.value(rowKey, DBL_MAX);
    }
    QStringList keyTexts(const QString& rowKey) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lists.value(rowKey);
    }
    void paint(const QString&, const QRect&, QPainter*, bool) override {}

private:
    // It is mutable because the const getters lock too. The mutex is not recursive, so a method
    // holding it must not call another locking method of this class.
    mutable std::mutex m_mutex;
    QHash<QString, int> m_ints;
    QHash<QString, double> m_doubles;
    QHash<QString, QStringList> m_lists;
    QHash<QString, QString> m_texts;
};

}  // namespace norva::test
