/*
 * Declares the filter popup for a table column and the virtually scrolled check list inside it.
 * The scroll list keeps the geometry, hover and current-item state and leaves the drawing of
 * background, items and separators to three hooks, which the check list implements over its item
 * texts and a set of checked texts. The popup takes the full and the checked values through
 * showFilter, points to the list, search line and check box, and stores a callback that receives
 * the column, a mode and the chosen values.
 */
#pragma once

#include <QMap>
#include <QPoint>
#include <QSet>
#include <QStringList>

#include <functional>

#include "core/UiCore/Table/table_popups.h"
#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {

class CCheckBox;
class CImageWidget;
class CLineEdit;
class CScrollBar;

// A painted list of equally tall items that scrolls virtually (only the visible items are
// painted). Flags: 0x1 a vertical scroll bar, 0x2 the viewport cut to whole items while the bar
// shows, 0x4 items cut at an edge are neither painted nor hit.
class CVScrollDrawList : public CBaseWidget
{
    Q_OBJECT

public:
    CVScrollDrawList(int flags, int itemHeight, int spacing, QWidget* parent);

    // A subclass must supply all three paint hooks; while one is missing it stays abstract and
    // cannot be created.
    virtual void paintBackground(QPainter* painter) = 0;
    virtual void paintItem(QPainter* painter, int index, const QRect& rect) = 0;
    virtual void paintSeparator(QPainter* painter, const QRect& rect) = 0;

    void setItemCount(int count);
    int itemCount() const { return m_nItemCount; }
    void setMargins(int left, int right, int top, int bottom);
    int itemAt(int x, int y) const;
    int firstVisibleItem(bool wholeItemsOnly) const;
    int lastVisibleItem(bool wholeItemsOnly) const;
    int itemTop(int index) const;
    // The spacing is left out: with items 20 high and a spacing of 2, the bottom is the top + 20,
    // while itemPitch() is 22.
    int itemBottom(int index) const { return itemTop(index) + m_nItemHeight; }
    int itemPitch() const { return m_nItemHeight + m_nSpacing; }
    int viewportHeight() const;
    int scrollOffset() const;
    int scrollBarWidth() const;
    int totalHeight() const;
    int hoverItem() const { return m_nHoverItem; }
    int currentItem() const { return m_nCurrentItem; }
    CScrollBar* scrollBar() const { return m_pScrollBar; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    void onScrollValueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void updateScrollBar();
    bool isScrollBarShown() const { return m_bScrollBarShown; }

private:
    int m_nFlags;
    int m_nItemHeight;
    int m_nSpacing;
    int m_nLeft = 0;
    int m_nRight = 0;
    int m_nTop = 0;
    int m_nBottom = 0;
    int m_nItemCount = 0;
    // Both indexes start at -1, which is no item, so a reader must check them before indexing.
    int m_nHoverItem = -1;
    int m_nCurrentItem = -1;
    bool m_bScrollBarShown = false;
    // Null until a bar is created, so callers of scrollBar() must expect a null pointer.
    CScrollBar* m_pScrollBar = nullptr;
};

// The check list of a column's values in the filter popup.
class CBaseHpfColumnDrawListWidget : public CVScrollDrawList
{
    Q_OBJECT

public:
    explicit CBaseHpfColumnDrawListWidget(QWidget* parent);

    void setItems(const QStringList& items);
    // A QSet has no defined order, so only the QStringList overload can pass a row order in.
    void setItems(const QSet<QString>& items);
    void setCheckedItems(const QStringList& items);
    void setCheckedItems(const QSet<QString>& items);
    // Returns a reference to the live set; copy it to keep a snapshot across later changes.
    const QSet<QString>& checkedItems() const { return m_checked; }
    QSet<QString> allItems() const;
    const QStringList& items() const { return m_items; }
    void uncheckAll();

    void paintBackground(QPainter* painter) override;
    void paintItem(QPainter* painter, int index, const QRect& rect) override;
    void paintSeparator(QPainter* painter, const QRect& rect) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QStringList m_items;
    // Checks are kept by text and not by row, so two items with equal text share one state.
    QSet<QString> m_checked;
};

// The popup under a header cell that lists the column's values with check boxes and a search
// line (substring or pinyin initials) and reports the chosen values as a keyword filter.
class CBaseTableColumnFilterWidget : public CFloatWidget
{
    Q_OBJECT

public:
    using Callback = std::function<void(int column, int mode, QSet<QString> values)>;

    explicit CBaseTableColumnFilterWidget(QWidget* parent);

    // Virtual, so a call from this class's constructor would not reach an override in a subclass.
    virtual void buildUi();
    void showFilter(const QPoint& globalPos, int column, const QStringList& allValues,
                    const QStringList& checkedValues, Callback callback);
    void populate(const QStringList& allValues, const QStringList& checkedValues, const QPoint& globalPos);
    void applySearch();

    CBaseHpfColumnDrawListWidget* drawList() const { return m_pDrawList; }
    CLineEdit* searchEdit() const { return m_pSearch; }
    int column() const { return m_nColumn; }
    int xShift() const { return m_nXShift; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

private:
    void fitSize(const QStringList& values, const QPoint& globalPos, bool shift);
    void report(const QSet<QString>& values);

    // Empty until assigned; calling an empty std::function throws std::bad_function_call, so it
    // has to be tested first.
    Callback m_callback;
    int m_nColumn = -1;
    CCheckBox* m_pCheckBox = nullptr;
    CLineEdit* m_pSearch = nullptr;
    CBaseHpfColumnDrawListWidget* m_pDrawList = nullptr;
    CImageWidget* m_pSeparator = nullptr;
    QMap<int, QString> m_searchTexts;
    int m_nXShift = 0;
    QStringList m_allValues;
    QStringList m_checkedValues;
    QPoint m_anchor;
};

}  // namespace norva::pylon::uicore
