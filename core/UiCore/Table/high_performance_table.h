#pragma once

#include <memory>

#include "core/UiCore/Table/base_table.h"

namespace norva::pylon::uicore {

class CHpfTableStatWidget;
class CHpfTextWidthTally;
class IBaseHpfTableModel;

// The table the pages use: a high-performance body panel that paints straight from a row model, a
// statistics row at the bottom whose columns follow the body's, and filtering through the model.
// The model belongs to the page; after a batch of model changes the page calls refreshTable.
// GUI thread; the model may be fed from other threads.
class CBaseHighPerformanceTable : public IBaseTable
{
public:
    CBaseHighPerformanceTable(int tableId, QWidget* parent, unsigned int menuFlags);
    ~CBaseHighPerformanceTable() override;

    virtual void refresh();
    // Clears the columns, takes the model's columns and header texts; null leaves no columns.
    virtual void setModel(IBaseHpfTableModel* model);

    IBaseHpfTableModel* model() const;
    CHpfTableStatWidget* statisticsRow() const { return m_pStatRow; }
    void setColumnAlignment(int column, int alignment, bool repaint);
    void setColumnFont(int column, const QFont& font, bool repaint);
    void setStatisticsBackgroundKeys(const char* rowKey, const char* titleKey);
    void setStatisticsRowHeight(int pixels);
    void setStatisticsBorder(const char* colorKey, int width);
    void setStatisticsTitleStyle(const char* colorKey, const char* fontKey);
    void setStatisticsTitleMargin(int pixels);

    void retranslateUi() override;
    void applyLayoutText(const QString& text) override;
    void setTableOptions(TableOptions options) override;
    void clearColumns() override;
    void setColumnCount(int n) override;
    int addColumn() override;
    void removeColumn(int column) override;
    int rowCount() const override;
    void setColumnVisible(int column, bool visible) override;
    void setColumnLocked(int column, bool locked) override;
    void moveColumn(int column, int position) override;
    void setColumnWidth(int column, int width) override;
    QString filterText(int row, int column) const override;
    void applyColumnFilter() override;
    void applyFilters(QList<int> columns) override;
    void showColumnFilter(int column, const QRect& cell) override;
    void setColumnDelegate(int column, CBaseTableColumnWidgetDelegate* delegate) override;
    int fitColumnWidth(int column) override;
    int fitVisibleColumnWidth(int column) override;
    // fitColumnWidth of this column keeps its widest row text from now on by the rows that came,
    // changed and went since it last fitted, instead of measuring every row each time (the same
    // width; measured anew on retranslateUi, updateSkin and a font of the column's own).
    void trackFitWidth(int column);
    void layoutTable(const QSize& size) override;
    int statisticsRowHeight() const override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    void updateSkin(int a, int b) override;

    // The values the column filter offers: every distinct text of the column over all rows of
    // the model, in row order, an empty text included.
    QStringList filterValues(int column) const;

private:
    void layoutStatisticsRow(const QSize& size);
    // What the body's rows ask of the column at position: from the tally when it counts it.
    int rowsFitWidth(int column, int position);

    CHpfTableStatWidget* m_pStatRow = nullptr;
    std::unique_ptr<CHpfTextWidthTally> m_pWidths;  // made by the first trackFitWidth
};

}  // namespace norva::pylon::uicore
