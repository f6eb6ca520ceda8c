#pragma once

#include <QMap>
#include <QString>

#include <memory>
#include <vector>

#include "core/UiCore/Table/table_popups.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/push_button.h"

class QButtonGroup;
class QTimer;

namespace norva::pylon::uicore {

class CBaseTableHeader;
class CCheckBox;
class CJiuGongImage;
class CRadioButton;
class CScrollBar;

// One entry of the column settings: the column's title with a visibility check box; a locked
// entry keeps its check state.
class CBaseTableColumnListItem : public CPushButton
{
public:
    CBaseTableColumnListItem(int columnId, const QString& title, int width, QWidget* parent);
    ~CBaseTableColumnListItem() override;

    void setChecked(bool checked);
    bool isChecked() const;
    void setLocked(bool locked);
    bool isLocked() const { return m_bLocked; }
    int columnWidth() const { return m_nColumnWidth; }
    void setOrder(int order) { m_nOrder = order; }
    int order() const { return m_nOrder; }
    const QString& title() const { return m_strTitle; }
    CCheckBox* checkBox() const { return m_pCheckBox; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    CCheckBox* m_pCheckBox;
    std::unique_ptr<CJiuGongImage> m_pRowImage;
    bool m_bLocked = false;
    QString m_strTitle;
    int m_nColumnWidth;
    int m_nOrder = 0;
};

// The entries in display order: loaded from a header, reordered by dragging (locked entries stay
// in their block at the top) and written back as a layout text.
class CBaseTableColumnList : public CBaseWidget
{
public:
    static constexpr int kItemHeight = 31;

    explicit CBaseTableColumnList(QWidget* parent);

    void loadFromHeader(CBaseTableHeader* header);
    void addItem(int columnId, const QString& title, int width, bool visible, bool locked);
    QString layoutText() const;
    void setDefaultLayout(const QString& text) { m_strDefaultLayout = text; }
    void restoreDefaultLayout();
    void checkAll();
    void invertChecks();
    bool allChecked() const;
    void setScrollOffset(int pixels);
    void relayout(const QSize& size);
    int indexOfColumn(int columnId) const;
    void moveItem(int from, int to);
    void startDrag(int columnId, int y);
    void dragTo(int y);
    bool endDrag();
    int contentHeight() const { return m_nContentHeight; }
    int lockedCount() const { return m_nLockedCount; }
    const std::vector<CBaseTableColumnListItem*>& items() const { return m_items; }
    int dropSlot() const { return m_nDropSlot; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<CBaseTableColumnListItem*> m_items;
    int m_nContentHeight = 0;
    int m_nScrollOffset = 0;
    int m_nLockedCount = 0;
    CBaseTableHeader* m_pHeader = nullptr;  // not owned
    bool m_bMoved = false;
    int m_nDragState = 0;
    int m_nDraggedIndex = -1;
    int m_nPressY = -1;
    int m_nDropSlot = -1;
    QMap<int, int> m_slots;
    QString m_strDefaultLayout;
};

// The "定制列" popup: the column list with "全选" and "反选", a scroll bar and the auto-scroll
// while an entry is dragged near an edge. Closing it (by the user, by deactivation or by a
// command) reports the layout text with code 32; there is no cancel.
class CBaseTableColumnSettingWidget : public CFloatWidget
{
    Q_OBJECT

public:
    explicit CBaseTableColumnSettingWidget(QWidget* parent);

    void loadFromHeader(CBaseTableHeader* header);
    void setDefaultLayout(const QString& text);
    void syncSelectAll();
    void commitLayout();
    void updateScrollBar(const QSize& size);
    CBaseTableColumnList* columnList() const { return m_pList; }
    CScrollBar* scrollBar() const { return m_pScrollBar; }
    CRadioButton* checkAllRadio() const { return m_pCheckAll; }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    void verticalScrollValue(int value);
    void onMoveScrollTimerTimeout();
    void slotRadioChanged(int id);

protected:
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_nScrollStep = 0;
    QTimer* m_pTimer;
    bool m_bScrollBarShown = false;
    CScrollBar* m_pScrollBar = nullptr;
    CBaseTableColumnList* m_pList = nullptr;
    CRadioButton* m_pCheckAll = nullptr;
    CRadioButton* m_pInvert = nullptr;
    QButtonGroup* m_pGroup = nullptr;
};

}  // namespace norva::pylon::uicore
