#pragma once

#include <QList>
#include <QMap>
#include <QRect>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <functional>
#include <set>

#include "core/UiCore/Table/hpf_compare_traits.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Widgets/base_widget.h"

class QAction;
class QMenu;
class QTimer;

namespace norva::pylon::uicore {

class CBaseHpfTablePanel;
class CBaseTableColumnFilterWidget;
class CBaseTableColumnSettingWidget;
class CBaseTableRowSettingWidget;
class CBaseTableUiSettingWidget;
class CBaseTableColumnWidgetDelegate;
class CBaseTableHeader;
class CScrollBar;
class IBaseTablePanel;

// The table widget of the program: a header along the top, a body panel below it (made by the
// derived class), two painted scroll bars it sizes and reads itself, a context menu of table
// actions and the column filters. Header, panel and bars report to it by message code; it drives
// them in step and reports table events to its owner with the table id as w. Columns are given by
// column id and turned into positions through the header. GUI thread.
class IBaseTable : public CBaseWidget
{
    Q_OBJECT

public:
    // The optional context-menu entries.
    enum MenuFlag : unsigned int
    {
        MenuLockLayout = 0x1,
        MenuUnlockLayout = 0x2,
        MenuFitColumns = 0x4,
        MenuFormat = 0x8,
        MenuCustomizeColumns = 0x10,
        MenuExport = 0x20,
        MenuCopy = 0x40,
    };

    IBaseTable(int tableId, QWidget* parent, unsigned int menuFlags);
    ~IBaseTable() override;

    virtual void clearTable() {}
    virtual void applyLayoutText(const QString& text);
    virtual void resetLayout();
    virtual void setTableEnabled(bool enabled);
    virtual void setTableOptions(TableOptions options);
    virtual void clearColumns();
    virtual void setColumnCount(int n);
    virtual int addColumn();
    virtual void removeColumn(int column);
    virtual int rowCount() const;
    virtual void aboutToDeleteRow(int rowId) { Q_UNUSED(rowId); }
    virtual void setColumnVisible(int column, bool visible);
    virtual void setColumnLocked(int column, bool locked);
    virtual void moveColumn(int column, int position);
    virtual void setColumnWidth(int column, int width);
    virtual int cellInt(int row, int column) const;
    virtual qint64 cellInt64(int row, int column) const;
    virtual double cellDouble(int row, int column) const;
    virtual QString cellText(int row, int column) const;
    // The texts of the rows on screen, one list per row in the shown column order (test tools read
    // it through the meta-object).
    Q_INVOKABLE QVariantList visibleCellTexts() const;
    // The same as they show on screen: a text cut in its cell ends in "...".
    Q_INVOKABLE QVariantList visibleShownTexts() const;
    // The titles of the shown columns that their header cells cut.
    Q_INVOKABLE QStringList clippedTitles() const;
    // The titles over visibleCellTexts()' cells, in the same order: a reader finds a column by
    // its title wherever the layout has put it.
    Q_INVOKABLE QStringList visibleTitles() const;
    // Those titles as their header cells paint them (cut beside the locked columns).
    Q_INVOKABLE QStringList visibleShownTitles() const;
    virtual QString filterText(int row, int column) const;
    virtual int columnType(int row, int column) const;
    virtual int cellFlags(int row, int column) const;
    // Nothing is exported: false, so no caller takes the action for done.
    virtual bool exportData();
    virtual void applyColumnFilter() {}
    virtual void applyFilters(QList<int> columns) { Q_UNUSED(columns); }
    virtual void showColumnFilter(int column, const QRect& cell);
    virtual void setColumnFilter(int column, int mode, const QSet<QString>& values);
    virtual void doMatch(const QList<int>& columns, int mode, const QSet<QString>& values);
    virtual void setColumnDelegate(int column, CBaseTableColumnWidgetDelegate* delegate);
    virtual int fitColumnWidth(int column);
    virtual int fitVisibleColumnWidth(int column);
    virtual void setFontSize(int pixelSize);
    virtual void layoutTable(const QSize& size);
    virtual int statisticsRowHeight() const { return 0; }

    TableOptions tableOptions() const { return m_options; }
    int tableId() const { return m_nTableId; }
    int columnCount() const;
    int columnPosition(int column) const;
    CBaseTableColumnWidgetDelegate* columnDelegate(int column) const;
    int columnWidth(int column) const;
    int headerCellWidth(int column) const;
    void setSortIndicator(int column, int order);
    void selectRow(int row);
    int currentRow() const;
    std::set<int> selectedRowIds() const;
    void setRowHeight(int pixels);
    void setGridLine(const char* colorKey, int rowLineWidth, int headerLineWidth, const char* sortSplitKey,
                     const char* inactiveSortSplitKey);
    void setBackgroundKeys(const char* tableKey, const char* numberColumnKey);
    void setSelectionKeys(const char* focusedKey, const char* unfocusedKey);
    void setNumberColumnStyle(const char* colorKey, const char* fontKey, int alignment);
    void setHeaderHeight(int pixels);
    void setHeaderBackground(const QString& imageKey, int x1, int x2, int y1, int y2);
    void setHeaderTextStyle(const char* colorKey, const char* fontKey);
    void setHeaderText(int column, const QString& text);
    void setColumnFilterable(int column, bool filterable);
    void setColumnArrow(int column, bool alwaysShown, bool pressRequestsMenu);
    void setVerticalScrollBarEnabled(bool enabled) { m_bVerticalBarEnabled = enabled; }
    // The dock-active flag: kept by the panel and its columns for painting.
    void setColumnsTag(int tag);
    CScrollBar* horizontalScrollBar() const { return m_pHorizontalBar; }
    CScrollBar* verticalScrollBar() const { return m_pVerticalBar; }
    QAction* addMenuAction(const QString& text);
    QMenu* contextMenu() const { return m_pMenu; }
    void fitAllColumnWidths();
    void copyToClipboard();
    // The text copyToClipboard puts on the clipboard.
    QString tableText() const;
    void relayout() { layoutTable(size()); }
    int rowAreaHeight(int tableHeight) const;
    // The height at which that many rows show whole, no vertical scroll bar beside them.
    int heightForRows(int rows) const;
    // After a batch of model changes: row counts and scroll bars; the columns repaint on the next
    // paint event. No timer, no throttling.
    void refreshTable();
    CBaseHpfTablePanel* hpfPanel() const;
    CBaseTableHeader* header() const { return m_pHeader; }
    IBaseTablePanel* panel() const { return m_pPanel; }
    const QMap<int, ColumnFilterEntry>& columnFilters() const { return m_filters; }
    const QString& defaultLayout() const { return m_strDefaultLayout; }
    void setPasteHandler(std::function<void(bool)> handler) { m_pasteHandler = std::move(handler); }
    int fontPixelSize() const { return m_nFontPixelSize; }
    int rowLineWidth() const { return m_nRowLineWidth; }
    bool isDragScrolling() const;
    void showColumnSettingPopup();
    void showRowSettingPopup();
    void showFormatPopup();
    // The popups, each made hidden at its first use: most tables never open one.
    CBaseTableRowSettingWidget* rowSettingPopup();
    CBaseTableUiSettingWidget* formatPopup();
    CBaseTableColumnFilterWidget* filterPopup();
    CBaseTableColumnSettingWidget* columnSettingPopup();

    void updateSkin(int a, int b) override;
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    void onMoveScrollTimerTimeout();
    void onCustomizeColumnTriggered(bool checked);
    void onAdjustColumnWidthTriggered(bool checked);
    void onAdjustRowHeightTriggered(bool checked);
    void onAutoAdjustToggled(bool on);
    void onExportDataTriggered(bool checked);
    void onCopyDataTriggered(bool checked);
    void onPasteDataTriggered(bool checked);
    void onDelSelectionTriggered(bool checked);
    void onDelAllTriggered(bool checked);
    void onLockTriggered(bool checked);
    void onUnlockTriggerd(bool checked);
    void onAdjustFontTriggered(bool checked);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    void setPanel(IBaseTablePanel* panel) { m_pPanel = panel; }
    void followBackgroundOpacity();
    void layoutScrollBars(const QSize& size);
    void layoutHeader(const QSize& size);
    void layoutPanel(const QSize& size);
    int headerAreaHeight() const;
    int verticalBarSpace() const;
    int horizontalBarSpace() const;
    bool isHorizontalBarShown() const { return m_bHorizontalShown; }
    bool isVerticalBarShown() const { return m_bVerticalShown; }
    void updateVerticalStep();
    void applyRowSettings(const QString& settings);
    int lastFilteredColumn() const { return m_nLastFilteredColumn; }
    // Opens the filter popup under the cell with these offered values.
    void openFilterPopup(int column, const QRect& cell, const QStringList& values);

private:
    QVariantList visibleTexts(bool asShown) const;
    QStringList visibleColumnTitles(bool asShown) const;
    QAction* makeAction(const char* text, void (IBaseTable::*slot)(bool));
    // Under the header, kept on the screen.
    void showPopup(QWidget* popup);
    void deliverDelete(const std::set<int>& rows);

    bool m_bVerticalBarEnabled = true;
    int m_nTableId;
    TableOptions m_options;
    CBaseTableHeader* m_pHeader = nullptr;
    IBaseTablePanel* m_pPanel = nullptr;
    int m_nRowLineWidth = 1;
    int m_nHeaderLineWidth = 1;
    int m_nDragScrollStep = 0;
    QTimer* m_pDragScrollTimer = nullptr;
    QString m_strBackgroundKey;
    QString m_strDefaultLayout;
    bool m_bHorizontalShown = false;
    bool m_bVerticalShown = false;
    CScrollBar* m_pHorizontalBar = nullptr;
    CScrollBar* m_pVerticalBar = nullptr;
    QMenu* m_pMenu = nullptr;
    CBaseTableColumnFilterWidget* m_pFilterPopup = nullptr;
    CBaseTableColumnSettingWidget* m_pColumnPopup = nullptr;
    CBaseTableRowSettingWidget* m_pRowPopup = nullptr;
    CBaseTableUiSettingWidget* m_pFormatPopup = nullptr;
    int m_nLastFilteredColumn = 0;
    QAction* m_pFormatAction = nullptr;
    QAction* m_pLockAction = nullptr;
    QAction* m_pUnlockAction = nullptr;
    QAction* m_pLockSeparator = nullptr;
    QAction* m_pCustomizeAction = nullptr;
    QAction* m_pFitAction = nullptr;
    QAction* m_pCopyAction = nullptr;
    QAction* m_pPasteAction = nullptr;
    QAction* m_pDeleteSelectedAction = nullptr;
    QAction* m_pDeleteAllAction = nullptr;
    QMap<int, ColumnFilterEntry> m_filters;
    std::function<void(bool)> m_pasteHandler;
    int m_nFontPixelSize = 0;
};

}  // namespace norva::pylon::uicore
