#pragma once

#include <QString>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "common/msg/message_ptr.h"
#include "core/UiCore/Table/hpf_table_data.h"
#include "core/UiCore/Table/hpf_table_model.h"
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
    // The record the row shows; empty by default.
    virtual data::IMessagePtr record() const { return nullptr; }

protected:
    // clr_rise for a buy (or a positive value), clr_fall otherwise; swapped unless the row's
    // colour mode is 0.
    const QColor& sideColor(bool rise) const;
    static const QColor& noChangeColor();
};

// A trade page's row model described by its columns: titles translated in the model's context,
// QVariant column types (2 int, 6 double, 10 text), alternating row backgrounds. Any thread.
class CTradeColumnsModel : public uicore::CStripedHpfTableModel
{
public:
    struct Column
    {
        const char* title;
        int type;
    };

    // appendMode false puts new rows at the front of the full list.
    CTradeColumnsModel(const char* context, std::vector<Column> columns, bool appendMode = false);

    int columnCount() const override { return static_cast<int>(m_columns.size()); }
    QString headerText(int column) const override;
    int columnType(int column) const override;

private:
    const char* m_pContext;
    const std::vector<Column> m_columns;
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
    // The least width of a column kept in view: narrow enough for an MT5 table to show its telling
    // columns beside the chart at full screen in every language, and a stock or futures table
    // beside the account bar at the window's least size.
    static constexpr int kKeptColumnWidth = 66;

    // Locks the columns, in this order, after those already locked: the few that tell one row
    // from another (its side and its one telling figure beside the instrument) stay in view
    // together, whatever the table's width and sideways scroll. Each is as wide as its title and
    // every row's text need (again in each language and as the rows change), never below
    // kKeptColumnWidth: a locked figure is never cut.
    void keepInView(std::initializer_list<int> columns);
    void retranslateUi() override;
    // What shows the row numbers, the locked columns and the vertical scroll bar whole.
    int lockedWidth() const;
    // The widest column that scrolls, a column of buttons aside: it takes its buttons' room up
    // to this width.
    int widestScrolling() const;
    // The width at which every scrolling column shows whole at some turn of the bar beside the
    // locked ones: lockedWidth() and widestScrolling() side by side.
    int leastWidth() const;

signals:
    // The locked columns or a column of buttons took another width.
    void leastWidthChanged();

private:
    void fitKept();

    std::vector<int> m_kept;
    // The widths fitKept gave, by column.
    std::map<int, int> m_fitted;
};

}  // namespace norva::pylon::ui
