#pragma once

#include <QLabel>
#include <QMap>
#include <QRectF>

#include <memory>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/msg_deliver.h"
#include "core/UiCore/Widgets/skin_interfaces.h"

class QTimer;

namespace norva::pylon::uicore {

// A label in skin colours and font that reports a press and release inside it as code 209
// (w id, l value). Texts are plain by default: outside texts (notice titles, instrument names)
// must never be read as rich text; a caller that built rich text itself sets the format. GUI thread.
class CLabel : public CMsgWidgetT<QLabel>, public ISkin
{
    Q_OBJECT
    Q_INTERFACES(norva::pylon::uicore::ISkin)

public:
    CLabel(const QString& text, QWidget* parent = nullptr);
    CLabel(int id, QWidget* parent = nullptr);
    explicit CLabel(QWidget* parent = nullptr);

    // The keys are kept as pointers: pass literals.
    void setColorKeys(const char* normal, const char* hover, const char* pressed);
    // The normal key only; all three states show its colour.
    void setColorKey(const char* key);
    // 0 normal, 1 hover, 2 pressed; a missing key gives an empty text.
    QMap<int, QString> colorKeys() const;
    void setFontKey(const char* key);
    void setImageKey(const QString& key);
    // Only the cursor: a label that is not clickable still reports clicks.
    void setClickable(bool on);
    bool isClickable() const { return m_bClickable; }
    int id() const { return m_nId; }
    void setId(int id) { m_nId = id; }
    int value() const { return m_nValue; }
    void setValue(int value) { m_nValue = value; }
    bool isSelected() const { return m_bSelected; }
    void setSelected(bool on);

    void updateSkin() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    virtual QString clickText() const { return QString(); }

private:
    void applyColors(const char* normal, const char* hover, const char* pressed);

    int m_nId = -1;
    bool m_bClickable = false;
    bool m_bSelected = false;
    bool m_bPressed = false;
    int m_nValue = -1;
    const char* m_pNormalKey = nullptr;
    const char* m_pHoverKey = nullptr;
    const char* m_pPressedKey = nullptr;
};

// A line of items scrolling right to left (status-bar notices); pauses under the pointer,
// highlights the item there and reports the clicked item as the text of code 209.
class CScrollLabel : public CLabel
{
    Q_OBJECT

public:
    explicit CScrollLabel(QWidget* parent = nullptr);

    void setScrollText(const QString& text);
    int offset() const { return m_nOffset; }
    bool isScrolling() const;
    const QString& clickedItem() const { return m_strClickedItem; }
    // The item at a point of the label, empty when none.
    QString itemAt(const QPoint& pos, int* start = nullptr, int* end = nullptr) const;

public slots:
    void TimerOutSlot();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QString clickText() const override { return m_strClickedItem; }

private:
    int scrollFontWidth(const QString& text) const;

    int m_nOffset = 0;
    int m_nCopyWidth = 0;
    QString m_strLastText;
    QString m_strRunning;
    int m_nStep = 1;
    QRectF m_paintRect;
    QString m_strHovered;
    int m_nHoverStart = 0;
    int m_nHoverEnd = 0;
    QTimer* m_pTimer = nullptr;
    QString m_strClickedItem;
};

// A panel that paints a skin image (nine-grid or plain) as its whole background.
class CImageWidget : public CBaseWidget
{
    Q_OBJECT

public:
    CImageWidget(const QString& key, int x1, int x2, int y1, int y2, QWidget* parent = nullptr);
    CImageWidget(const QString& key, QWidget* parent = nullptr);
    ~CImageWidget() override;

    void setGridImage(const QString& key, int x1, int x2, int y1, int y2);
    void setImage(const QString& key);
    void updateSkin() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Opaque painting when the image hides everything beneath the widget at its size.
    void followImageOpacity();

    QString m_strKey;
    QString m_strPlainKey;
    int m_nX1 = 0;
    int m_nX2 = 0;
    int m_nY1 = 0;
    int m_nY2 = 0;
    std::unique_ptr<CNStateGridImage> m_pImage;
    bool m_bImageOpaque = false;  // every pixel of the image, read once per image
};

// One-pixel lines on chosen sides: 1 left, 2 top, 4 right, 8 bottom.
class CBaseBorderWidget : public CBaseWidget
{
    Q_OBJECT

public:
    explicit CBaseBorderWidget(QWidget* parent = nullptr);

    void setBorderSides(int sides);
    int borderSides() const { return m_nSides; }
    void setBorderColorKey(const char* key) { m_pColorKey = key; }
    void setPenWidth(int width) { m_nPenWidth = width; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nSides = 15;
    const char* m_pColorKey = "clr_widget_border_line";
    int m_nPenWidth = 1;
};

}  // namespace norva::pylon::uicore
