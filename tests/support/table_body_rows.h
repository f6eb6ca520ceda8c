/*
 * Supplies in-memory rows and a model, so table tests need no real data source. A row stores
 * nothing but texts, one colour and two style keys; the numeric getters parse the text on each
 * call and answer with the type's largest value when that fails. The model fixes the column count
 * and gives neutral answers for statistics, flags and row backgrounds.
 */
#pragma once

#include <QColor>
#include <QStringList>

#include <climits>
#include <cfloat>
#include <memory>

#include "core/UiCore/Table/hpf_table_model.h"

namespace norva::test {

// A row of text cells for the painted table: one text per column, a text colour and an optional
// flash style (fill and border keys) on every cell.
class BodyRow : public pylon::uicore::IBaseHpfTableData
{
public:
    BodyRow(QString key, QStringList texts, QColor color = Qt::white, QString flashFill = QString(),
            QString flashBorder = QString())
        : m_key(std::move(key)), m_texts(std::move(texts)), m_color(std::move(color)),
          m_flashFill(std::move(flashFill)), m_flashBorder(std::move(flashBorder))
    {
    }

    // Hands the row out as the shared pointer type that the model interface works with.
    static pylon::uicore::HpfRowPtr make(const QString& key, const QStringList& texts, QColor color = Qt::white,
                                          const QString& flashFill = QString(), const QString& flashBorder = QString())
    {
        return std::make_shared<BodyRow>(key, texts, color, flashFill, flashBorder);
    }

    // value() gives an empty string for a column outside the list, so a row may hold fewer texts
    // than the model has columns.
    QString text(int column) const override { return m_texts.value(column); }
    QString dataText(int column) const override { return m_texts.value(column); }
    // "12" gives 12; "12.5", "abc", an empty text and a missing column all give INT_MAX, which a
    // caller cannot tell from a cell that really holds that number.
    int intValue(int column) const override
    {
        bool ok = false;
        const int value = m_texts.value(column).toInt(&ok);
        return ok ? value : INT_MAX;
    }
    double doubleValue(int column) const override
    {
        bool ok = false;
        const double value = m_texts.value(column).toDouble(&ok);
        return ok ? value : DBL_MAX;
    }
    // "3000000000" is read in full here, while intValue() overflows on it and gives INT_MAX.
    qint64 int64Value(int column) const override
    {
        bool ok = false;
        const qint64 value = m_texts.value(column).toLongLong(&ok);
        return ok ? value : LLONG_MAX;
    }
    // The reference points into the row, so it is valid only as long as the row lives.
    const QColor& textColor(int column) const override
    {
        Q_UNUSED(column);
        return m_color;
    }
    // Both outputs are overwritten each time; a row made without a flash style sets them to empty
    // keys.
    void cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const override
    {
        Q_UNUSED(column);
        Q_UNUSED(viewIndex);
        backgroundKey = m_flashFill;
        frameKey = m_flashBorder;
    }
    QString key() const override { return m_key; }

private:
    QString m_key;
    QStringList m_texts;
    QColor m_color;
    QString m_flashFill;
    QString m_flashBorder;
};

// A model of text columns in the order rows are added; columns sort as text.
class BodyModel : public pylon::uicore::IBaseHpfTableModel
{
public:
    explicit BodyModel(int columns) : IBaseHpfTableModel(true), m_nColumns(columns) {}

    int columnCount() const override { return m_nColumns; }
    // The heading is the column's index, "2" for column 2.
    QString headerText(int column) const override { return QString::number(column); }
    int columnType(int column) const override
    {
        Q_UNUSED(column);
        return QMetaType::QString;
    }
    // Keeps no totals, which is why statisticText() is empty for each column.
    void updateStatistic(int, QVariant&, int, const pylon::uicore::HpfRowPtr&, const pylon::uicore::HpfRowPtr&) override
    {
    }
    QString statisticText(int column) const override
    {
        Q_UNUSED(column);
        return QString();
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

private:
    int m_nColumns;
};

}  // namespace norva::test
