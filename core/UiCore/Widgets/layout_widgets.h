#pragma once

#include <QRect>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

#include "core/UiCore/Skin/bg_painter.h"
#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {

// A painted text in skin keys, split at line breaks, optionally wrapped to the width and cut with
// "……" after a number of lines; it sizes itself to the text. A clickable one sends code 8
// (w id, text) on a press; one that is not lets the mouse through. GUI thread.
class CSimpleTextWidget : public CBaseWidget
{
    Q_OBJECT
    // What it paints, for readers of the widget tree.
    Q_PROPERTY(QString text READ text)

public:
    CSimpleTextWidget(const QString& text, QWidget* parent = nullptr);
    CSimpleTextWidget(int clickable, int id, const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text, int maxLines = 100000);
    QString text() const { return m_strText; }
    void setColorKey(const QString& key);
    void setFontKey(const QString& key);
    // 0x1000 (word wrap) or 0x2000 (wrap anywhere) make the height follow the width.
    void setTextFlags(int flags);
    void setLineSpacing(int spacing);
    int lineSpacing() const { return m_nLineSpacing; }
    void setTextEnabled(bool on);
    void setShadow(bool on, int dx, int dy, const QString& key, const QString& disabledKey);
    int textLineHeight() const;
    QString currentColorKey() const { return m_bEnabled ? m_strColorKey : m_strDisabledColorKey; }
    // The lines as painted.
    const QStringList& visualLines() const { return m_visualLines; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return wraps(); }
    int heightForWidth(int width) const override;
    void updateSkin() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void init(int clickable, int id, const QString& text);
    bool wraps() const { return (m_nTextFlags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)) != 0; }
    QSize measure(const QString& text) const;
    QString fittingPrefix(const QString& text, int width) const;
    void splitHardLines();
    void fitSize();
    void buildVisualLines(const QSize& size);
    void clearCache() { m_nCachedWidth = -1; }

    int m_nClickable = 0;
    int m_nId = -1;
    bool m_bTightMeasure = false;
    QString m_strText;
    QStringList m_hardLines;
    QStringList m_visualLines;
    QString m_strColorKey = QStringLiteral("clr_default");
    QString m_strDisabledColorKey = QStringLiteral("clr_simple_text_disable");
    QString m_strFontKey = QStringLiteral("fnt_default_normal");
    int m_nTextFlags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
    int m_nLineSpacing = 0;
    int m_nShadowX = 0;
    int m_nShadowY = 0;
    QString m_strShadowKey;
    QString m_strDisabledShadowKey;
    bool m_bShadow = false;
    bool m_bHovered = false;
    bool m_bEnabled = true;
    mutable int m_nCachedWidth = -1;
    mutable int m_nCachedHeight = 0;
    int m_nMaxLines = 100000;
};

// A row (1) or column (2) that places its children itself: fixed items, stretch items sharing
// the rest in proportion, spacings, alignment across the list (0 start, 1 centre, 2 end, 3 fill),
// margins, spacing and an optional nine-grid background. Code 88 from below re-measures it.
class CWidgetList : public CBaseWidget, public CJiuGongBgPainter
{
    Q_OBJECT

public:
    enum Orientation
    {
        Horizontal = 1,
        Vertical = 2,
    };

    CWidgetList(int orientation, QWidget* parent = nullptr);
    CWidgetList(int orientation, const char* key, int x1, int x2, int y1, int y2, QWidget* parent = nullptr);
    ~CWidgetList() override;

    // With the show flag the widget stays in the layout whatever its own show and hide say.
    int addWidget(QWidget* widget, int alignment = 1, bool show = false);
    int addStretchWidget(QWidget* widget, int stretch, int alignment = 3, bool show = false);
    void addSpacing(int extent);
    void addStretch(int stretch);
    void setMargins(int left, int top, int right, int bottom);
    void setMargin(int margin) { setMargins(margin, margin, margin, margin); }
    void setSpacing(int spacing);
    void relayout();
    int count() const { return static_cast<int>(m_items.size()); }
    QWidget* widgetAt(int index) const;

    QSize minimumSizeHint() const override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    void updateSkin() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followImageOpacity();

    struct Item
    {
        QWidget* widget;
        int alignment;
        int extent;
        int stretch;
        bool visible;
        bool keepShown;
    };

    void init();
    int addItem(QWidget* widget, int alignment, int extent, int stretch, bool show);
    void layoutFor(const QSize& size);
    int alongOf(const QWidget* widget) const;

    int m_nOrientation;
    std::vector<std::unique_ptr<Item>> m_items;
    int m_nLeft = 6;
    int m_nTop = 6;
    int m_nRight = 6;
    int m_nBottom = 6;
    int m_nSpacing = 6;
    QString m_strKey;
    int m_nX1 = 0;
    int m_nX2 = 0;
    int m_nY1 = 0;
    int m_nY2 = 0;
};

// Two panes and a draggable handle; one pane keeps a fixed extent that the user drags, the other
// takes the rest. Orientation 1 side by side, 2 one above the other.
class CSplitContainer : public CBaseWidget
{
    Q_OBJECT

public:
    CSplitContainer(int orientation, int handleWidth, QWidget* parent = nullptr);

    void setWidgets(QWidget* first, QWidget* second, bool firstFixed, int fixedExtent);
    void setMinimumExtent(int extent) { m_nMinExtent = extent; }
    void setPaneVisible(bool first, bool second);
    int fixedExtent() const { return m_nFixedExtent; }
    QRect handleRect() const { return m_handleRect; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutFor(const QSize& size);

    int m_nOrientation;
    int m_nHandleWidth;
    QWidget* m_pFirst = nullptr;
    QWidget* m_pSecond = nullptr;
    bool m_bFirstFixed = true;
    int m_nFixedExtent = 0;
    QRect m_handleRect;
    bool m_bDragging = false;
    int m_nPressExtent = 0;
    int m_nPressX = 0;
    int m_nPressY = 0;
    bool m_bFirstVisible = true;
    bool m_bSecondVisible = true;
    int m_nMinExtent = 0;
};

}  // namespace norva::pylon::uicore
