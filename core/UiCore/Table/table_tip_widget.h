#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <memory>

#include "core/UiCore/Widgets/base_widget.h"

class QPainter;

namespace norva::pylon::uicore {

class CJiuGongImage;

// Paints one kind of cell record for the panels that hand it to their columns; no column of the
// program calls it, the default paints nothing.
class CBaseTableCellPainter
{
public:
    virtual ~CBaseTableCellPainter() = default;
    virtual void paint(const void* cellRecord, QPainter* painter, const QRect& rect, int row, const char* firstKey,
                       const char* secondKey)
    {
        Q_UNUSED(cellRecord);
        Q_UNUSED(painter);
        Q_UNUSED(rect);
        Q_UNUSED(row);
        Q_UNUSED(firstKey);
        Q_UNUSED(secondKey);
    }
};

// The frameless tool window that shows the whole text of a cell whose text is cut. It lies over
// the cell it explains, so its moves and presses are handed to its column (with Control added,
// a click on it acts like a Ctrl-click on the row). Its window is named "TipWidgetWindow", which
// the panel recognises for mouse releases. GUI thread.
class CBaseTableTipWidget : public CBaseWidget
{
    Q_OBJECT

public:
    explicit CBaseTableTipWidget(QWidget* parent = nullptr);
    ~CBaseTableTipWidget() override;

    void setTipText(const QString& text);
    // The width follows with the next text.
    void setTipFont(const QFont& font);
    // Width = the text's advance + 20, 0 for an empty text; the column sets the height.
    void fitWidth();
    const QString& tipText() const { return m_strText; }
    const QFont& tipFont() const { return m_font; }

    void updateSkin() override;

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void forwardToParent(QMouseEvent* event);

    std::unique_ptr<CJiuGongImage> m_pBackground;
    QString m_strText;
    QFont m_font;
};

}  // namespace norva::pylon::uicore
