#pragma once

#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Table/table_panel_column.h"

namespace norva::pylon::uicore {

// The caption cell "合计" over the left end of the statistics row.
class CBaseTableStatTitleWidget : public CBaseWidget
{
    Q_OBJECT

public:
    explicit CBaseTableStatTitleWidget(QWidget* parent);

    void setBackgroundKey(const char* key);
    void setTextStyle(const char* colorKey, const char* fontKey);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const char* m_pBackgroundKey = "clr_table_background";
    QString m_strColorKey = QStringLiteral("clr_table_text_default");
    QString m_strFontKey = QStringLiteral("fnt_table_number_default");
};

// A column of the statistics row: the model's statistic text of its column.
class CBaseHpfStatColumn : public CBaseHpfTablePanelColumn
{
public:
    CBaseHpfStatColumn(int tableId, int columnId, CBaseTableHeader* header, QWidget* parent);

    QSize cellSizeHint(int row) const override;
    // Its row count follows the body's, every row the one statistic: measured once.
    int contentWidth() const override;
    // The totals' colour and font; without them "clr_default" and the default font.
    void setTextStyle(const char* colorKey, const char* fontKey) override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The statistics row at the bottom of a table: a panel of one row whose columns follow the body's
// and scroll only sideways; no selection, hover or sorting. Its grid line is its border.
class CHpfTableStatWidget : public CBaseHpfTablePanel
{
public:
    CHpfTableStatWidget(int tableId, CBaseTableHeader* header, QWidget* parent);

    void setBackgroundKeys(const char* rowKey, const char* titleKey) override;
    void setRowHeight(int pixels) override;
    void clearColumns() override;
    void setColumnCount(int n) override;
    void addColumn(int columnId) override;
    void removeColumn(int position) override;
    void setColumnLocked(int position, bool locked) override;
    void toggleSort(int columnId) override { Q_UNUSED(columnId); }
    void setSortIndicator(int columnId, int order) override
    {
        Q_UNUSED(columnId);
        Q_UNUSED(order);
    }
    void selectRow(int rowId) override { Q_UNUSED(rowId); }
    void toggleRowSelection(int rowId) override { Q_UNUSED(rowId); }
    void extendSelection(int rowId) override { Q_UNUSED(rowId); }
    void setScrollOffsets(int horizontalOffset, int visibleWidth, int verticalOffset) override;
    IBaseTablePanelColumn* createColumn(int columnId) override;

    void setBorder(const char* colorKey, int width);
    void setTitleStyle(const char* colorKey, const char* fontKey);
    void setTitleMargin(int pixels);
    CBaseTableStatTitleWidget* title() const { return m_pTitle; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layoutTitle();

    CBaseTableStatTitleWidget* m_pTitle;
    int m_nTitleMargin = 0;
    const char* m_pRowKey = nullptr;
};

}  // namespace norva::pylon::uicore
