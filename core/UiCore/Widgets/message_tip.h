#pragma once

#include <QPointer>
#include <QRect>

#include <memory>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Widgets/base_widget.h"

class QTimer;

namespace norva::pylon::uicore {

class CSimpleTextWidget;

// A translucent overlay over its owner: a nine-grid skin image over the whole widget, an outline
// around one rectangle, and pointer moves and presses turned into codes 147 and 148 (data: the
// QPoint in the overlay) for the owner's help texts.
class CMaskingWidget : public CBaseWidget
{
    Q_OBJECT

public:
    CMaskingWidget(int imageState, const QString& key, int left, int top, int right, int bottom, int mode,
                   const QString& highlightKey, QWidget* parent = nullptr);
    ~CMaskingWidget() override;

    // An empty key keeps the previous image.
    void setBackground(int imageState, const QString& key, int left, int top, int right, int bottom);
    void setHighlightRect(const QRect& rect);
    QRect highlightRect() const { return m_highlight; }
    int mode() const { return m_nMode; }
    void updateSkin() override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nMode;
    QString m_strHighlightKey;
    QRect m_highlight;
    std::unique_ptr<CJiuGongImage> m_pImage;
    int m_nImageState;
    QString m_strKey;
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nRight = 0;
    int m_nBottom = 0;
};

// A short-lived bubble with a text, next to a widget or at a screen point; it closes and deletes
// itself after its seconds (-1: stays until its parent goes). GUI thread.
class CMessageTip : public CBaseWidget
{
    Q_OBJECT

public:
    CMessageTip(QWidget* parent, int seconds, int textWidthLimit);
    ~CMessageTip() override;

    void setText(const QString& text);
    QString text() const;

    // flags: Qt alignment bits choosing the anchor in the widget (0x1 left, 0x2 right, 0x4 centre;
    // 0x20 top, 0x40 bottom, 0x80 centre); the tip's top-left goes there. A tip for a missing or
    // hidden widget is not kept: null is returned.
    static CMessageTip* showTip(QWidget* widget, int flags, const QString& text, int seconds, int textWidthLimit);
    // The tip's top-left at the global point (x, y).
    static CMessageTip* showTipAt(QWidget* widget, int x, int y, const QString& text, int seconds, int textWidthLimit);

public slots:
    void slotTimeout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static CMessageTip* showAt(QWidget* widget, const QPoint& anchor, bool global, const QString& text, int seconds,
                               int textWidthLimit);
    void relayout();

    CSimpleTextWidget* m_pText;
    QTimer* m_pTimer;
    std::unique_ptr<CJiuGongImage> m_pImage;
    QPointer<QWidget> m_pWatched;
    int m_nSecondsLeft;
    int m_nTextWidthLimit;
};

}  // namespace norva::pylon::uicore
