#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include "core/UiCore/Skin/bg_painter.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::uicore {

class CNStateJiuGongImage;

// The filter icon (15 x 19) inside a header cell; a press delivers 23 with the column id.
class CBaseTableHeaderCellTipWidget : public CBaseWidget, public CBgPainter
{
    Q_OBJECT

public:
    CBaseTableHeaderCellTipWidget(int columnId, QWidget* parent);

    void setFiltered(bool filtered);
    void setTableOptions(unsigned int flags) { m_nTableOptions = flags; }
    bool isFiltered() const { return m_bFiltered; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    unsigned int m_nTableOptions = 0x584FFB;
    int m_nColumnId;
    bool m_bFiltered = false;
};

// The lock and hide buttons of a column; also the holder of the column's locked state. Its clicks
// deliver 21 (lock or unlock) and 20 (hide); the table answers by changing the column.
class CBaseTableHeaderCellToolWidget : public CBaseWidget
{
    Q_OBJECT

public:
    CBaseTableHeaderCellToolWidget(int columnId, QWidget* parent);

    void setLocked(bool locked);
    bool isLocked() const { return m_bLocked; }
    void setTableOptions(unsigned int flags);
    CPushButton* lockButton() const { return m_pLockButton; }
    CPushButton* hideButton() const { return m_pHideButton; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

private:
    unsigned int m_nTableOptions = 0x584FFB;
    CPushButton* m_pHideButton;
    CPushButton* m_pLockButton;
    bool m_bLocked = false;
    int m_nColumnId;
};

// One column's header: a push button whose id is the column id, with a nine-grid background, a
// caption, an optional sort icon, a border, a filter icon, the lock/hide tool and an optional menu
// arrow. The 8 pixels at each edge belong to the header's border resize: presses there pass to
// the header. GUI thread.
class CBaseTableHeaderCell : public CPushButton
{
public:
    CBaseTableHeaderCell(const QString& imageKey, int columnId, int x1, int x2, int y1, int y2, QWidget* parent);
    ~CBaseTableHeaderCell() override;

    virtual void setTableOptions(unsigned int flags);

    int columnId() const { return id(); }
    void setCellVisible(bool visible);
    bool isCellVisible() const { return m_bVisible; }
    void setFilterable(bool filterable) { m_bFilterable = filterable; }
    bool isFilterable() const { return m_bFilterable; }
    void setFiltered(bool filtered);
    bool isFiltered() const { return m_bFiltered; }
    void setArrow(bool alwaysShown, bool pressRequestsMenu);
    void setContentWidth(int width);
    void setContentHeight(int height);
    int contentWidth() const { return m_nContentWidth; }
    int contentHeight() const { return m_nContentHeight; }
    void setBorder(const char* colorKey, int width);
    int borderWidth() const { return m_nBorderWidth; }
    void setLocked(bool locked);
    bool isLocked() const;
    // The nine-grid background in 4 states; kept for the cell's own paint.
    void setCellImage(const QString& key, int x1, int x2, int y1, int y2);
    // Caption colour for all four states and the caption font.
    void setTextStyle(const char* colorKey, const char* fontKey);
    void setFontPixelSize(int pixels);
    // The sort arrow before the caption; an empty key clears it.
    void setSortIcon(const QString& key);
    const QString& sortIconKey() const { return m_strSortIcon; }
    unsigned int tableOptions() const { return m_nTableOptions; }
    CBaseTableHeaderCellTipWidget* filterIcon() const { return m_pFilterIcon; }
    // The lock and hide buttons, made at the first ask: the cell keeps its locked state itself.
    CBaseTableHeaderCellToolWidget* tool();
    CPushButton* arrow() const { return m_pArrow; }

    QSize minimumSizeHint() const override;
    // The advance of the title in the cell's font at that pixel size (0: its own).
    int titleWidth(int pixelSize = 0) const;
    // The title is wider than the room the cell draws it in, which cuts it.
    bool titleClipped() const;
    // How much of the cell's left lies under the locked cells: a scrolling cell partly under them
    // draws its title in the part in sight, whole where it fits there and else cut with dots, as
    // its column's cells are, so no tail of it reads as part of a locked one's.
    void setCoveredLeft(int pixels);
    int coveredLeft() const { return m_nCoveredLeft; }
    // The title as the cell paints it.
    QString shownTitle() const;
    void updateSkin() override;
    // 1 from the arrow gives 35; 23 from the filter icon gives 24 with the option ColumnFilter.
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void setTableOptionsMasked(unsigned int flags);

private:
    bool inEdgeZone(int x) const;
    void drawTitle(QPainter* painter);
    QRect shownTitleRoom() const;
    void resizeToContent();

    bool m_bVisible = true;
    bool m_bLocked = false;
    bool m_bFilterable = false;
    bool m_bFiltered = false;
    bool m_bArrowAlwaysShown = false;
    bool m_bPressRequestsMenu = false;
    bool m_bHasArrow = false;
    const char* m_pBorderKey = nullptr;
    int m_nContentHeight = 30;
    int m_nContentWidth = 100;
    int m_nBorderWidth = 1;
    int m_nCoveredLeft = 0;
    QByteArray m_fontKeyStorage;
    const char* m_pFontKey = "fnt_btn_default";
    unsigned int m_nTableOptions = 0x584FFB;
    CBaseTableHeaderCellTipWidget* m_pFilterIcon;
    CBaseTableHeaderCellToolWidget* m_pTool = nullptr;
    CPushButton* m_pArrow = nullptr;
    std::unique_ptr<CNStateJiuGongImage> m_pCellImage;
    QString m_strImageKey;
    int m_cuts[4] = {-1, -1, -1, -1};
    QString m_strSortIcon;
};

// The cell right of the last column (id -1); shown only with the option HeaderFiller.
class CBaseTablePlaceHolderCell : public CBaseTableHeaderCell
{
public:
    CBaseTablePlaceHolderCell(const QString& imageKey, int x1, int x2, int y1, int y2, QWidget* parent);
    void setTableOptions(unsigned int flags) override;
};

// The cell over the row-number column, caption "序号"; shown only with the option RowNumbers.
class CBaseTableNumberCell : public CBaseTablePlaceHolderCell
{
public:
    CBaseTableNumberCell(const QString& imageKey, int x1, int x2, int y1, int y2, QWidget* parent);
    void setTableOptions(unsigned int flags) override;
    void retranslate();
};

}  // namespace norva::pylon::uicore
