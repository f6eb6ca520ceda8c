#pragma once

#include <QString>

#include <string>

#include "core/UiCore/Table/hpf_table_data.h"
#include "ui/common/hpf_data_table.h"

namespace norva::pylon::ui {

// The base of every trade table row: harmless defaults for each row operation ("-", sort value
// 0, empty key, clr_noChange), so a page's row overrides only what it shows.
class CBaseTradeData : public uicore::IBaseHpfTableData
{
public:
    CBaseTradeData() = default;

    QString text(int column) const override;
    QString dataText(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    qint64 int64Value(int column) const override;
    const QColor& textColor(int column) const override;
    void cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const override;
    QString key() const override;

protected:
    // clr_rise for a buy (or a positive value), clr_fall otherwise; swapped unless the row's
    // colour mode is 0.
    const QColor& sideColor(bool rise) const;
    static const QColor& noChangeColor();
};

// The table every trade page shows: the standard table with grey split lines, numeric (int and
// double) columns right-aligned, the others left-aligned. GUI thread.
class CBaseTradeTable : public CHpfDataTable
{
    Q_OBJECT

public:
    // kind: 4 for every trade page; name is not used. The only optional menu entry is "定制列".
    CBaseTradeTable(int kind, std::string name, QWidget* parent);
    ~CBaseTradeTable() override;

    void setModel(uicore::IBaseHpfTableModel* model) override;
    // Repaints the rows even when their count did not change.
    void repaintRows();
};

}  // namespace norva::pylon::ui
