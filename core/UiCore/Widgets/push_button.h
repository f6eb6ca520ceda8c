#pragma once

#include <QMap>
#include <QPointer>
#include <QPushButton>

#include <memory>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Widgets/msg_deliver.h"
#include "core/UiCore/Widgets/skin_interfaces.h"

class QMenu;
class QTimer;

namespace norva::pylon::uicore {

// The one button of the program: a painted strip of state pictures, an optional icon and a skin
// caption. Everything that happens to it climbs the message chain with its id as w (codes 0-7);
// owners answer in handleMsg instead of connecting signals. GUI thread.
class CPushButton : public CMsgWidgetT<QPushButton>, public IHelpWidget, public ISkin
{
    Q_OBJECT
    Q_INTERFACES(norva::pylon::uicore::IHelpWidget norva::pylon::uicore::ISkin)

public:
    // Visual states; the strip shows 0, 1, 1, 2, 2, 3 for them.
    enum State
    {
        StateNormal = 0,
        StateHover = 1,
        StateHoverChecked = 2,
        StatePressed = 3,
        StateChecked = 4,
        StateDisabled = 5,
    };
    // 0 plain, 1 toggle, 2 latch (once checked it ignores the mouse until an owner unchecks it).
    enum CheckMode
    {
        CheckNone = 0,
        CheckToggle = 1,
        CheckLatch = 2,
    };

    CPushButton(const QString& key, int stateCount, int id, int x1, int x2, int y1, int y2, QWidget* parent = nullptr);
    CPushButton(const QString& key, int id, int x1, int x2, int y1, int y2, QWidget* parent = nullptr);
    CPushButton(const QString& key, int stateCount, int id, QWidget* parent = nullptr);
    CPushButton(const QString& key, int id, QWidget* parent = nullptr);
    ~CPushButton() override;

    void setGridImage(const QString& key, int x1, int x2, int y1, int y2, int stateCount = 4);
    void setImage(const QString& key, int stateCount = 4);
    // placement 0 before the caption, 1 after it, 2 above it; gap in pixels.
    void setIcon(const QString& key, int placement, int gap, int stateCount = 1);
    void setIconOnly(const QString& key, int stateCount = 1);
    void clearIcon();
    const QString& iconKey() const { return m_strIconKey; }
    // Drawn over the normal state while the button has focus.
    void setFocusImage(const QString& key, int x1 = 0, int x2 = 0, int y1 = 0, int y2 = 0);

    void setTextColorKeys(const char* normal, const char* hover, const char* pressed, const char* disabled);
    void setTextColorKey(const char* key);
    void setShadowColorKeys(const char* normal, const char* hover, const char* pressed, const char* disabled);
    void setFontKey(const char* key);
    const char* fontKey() const { return m_pFontKey; }
    void setTextMargins(int left, int top, int right, int bottom);
    // The room the text is drawn in: the button less its text margins.
    QRect textArea() const
    {
        return rect().adjusted(m_nMarginLeft, m_nMarginTop, -m_nMarginRight, -m_nMarginBottom);
    }
    void setTextFlags(int flags);
    int textFlags() const { return m_nTextFlags; }
    void setHorizontalText(bool horizontal);
    void setShadow(bool on, int dx = 1, int dy = 1);
    void setUnderline(int width, int gap);
    void setHoverBold(bool on);
    void setFocusDashColorKey(const char* key);
    const char* focusDashColorKey() const { return m_pFocusDashKey; }
    const QString& backgroundKey() const { return m_strKey; }
    // "%1（%2s）" with the seconds left, disabled until they run out. Ignored for 0 or less.
    void startCountdown(int seconds);

    void setCheckMode(int mode);
    int checkMode() const { return m_nCheckMode; }
    void setState(int state) { m_nState = state; }
    int state() const { return m_nState; }
    int id() const { return m_nId; }
    int imageState() const;
    void setRaiseOnHover(bool on) { m_bRaiseOnHover = on; }
    void setCheckedUnderline(bool on);
    void setShowToolTip(bool on) { m_bShowToolTip = on; }
    // Shown as plain text: the text is escaped before Qt reads it as rich text.
    void setToolTipText(const QString& text);
    const QString& toolTipText() const { return m_strToolTip; }
    // Sides 1 left, 2 right, 4 top, 8 bottom.
    void setBorderLine(int side, bool on);
    void setBorderColorKey(const char* key);
    // A drop-down menu (not owned) pops up on press instead of codes 1 and 5.
    void setDropMenu(QMenu* menu);

    QSize minimumSizeHint() const override;
    void updateSkin() override;

public slots:
    virtual void slotClicked(bool checked);
    void slotToggled(bool checked);
    void slotMenuAboutToHide();
    void slotTemporaryDisable();

protected:
    virtual void drawContent(QPainter* painter);
    // The icon and the text shown laid out in area, as drawContent lays out the text in textArea.
    void drawContentIn(QPainter* painter, const QRect& area, const QString& shown);
    // What the paint event draws, with the caller's painter.
    void paintButton(QPainter* painter);
    void drawVerticalText(QPainter* painter);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void commonSetup();
    void send(std::uint32_t code, std::uint32_t l, const QString& text);
    bool isBold() const;
    int colorSlot() const;
    const char* colorKeyOfSlot() const { return m_colorKeys[colorSlot()]; }
    bool latchedChecked() const;
    void rebuildIcon();

    int m_nId;
    int m_nStateCount = 4;
    int m_nCheckMode = CheckNone;
    int m_nState = StateNormal;
    int m_nSavedState = StateNormal;
    bool m_bHorizontal = true;
    bool m_bShadow = false;
    bool m_bRaiseOnHover = false;
    bool m_bCheckedUnderline = false;
    int m_nTextFlags = Qt::AlignCenter | Qt::TextSingleLine;
    int m_nMarginLeft = 5;
    int m_nMarginTop = 5;
    int m_nMarginRight = 5;
    int m_nMarginBottom = 5;
    std::unique_ptr<CNStateGridImage> m_pBackground;
    std::unique_ptr<CNStateGridImage> m_pIcon;
    QString m_strIconKey;
    QString m_strIconOnlyKey;
    int m_nIconStateCount = 1;
    int m_nIconPlacement = -1;
    int m_nIconGap = 0;
    std::unique_ptr<CNStateGridImage> m_pFocusImage;
    const char* m_pFocusDashKey = "";
    const char* m_pFontKey = "fnt_btn_default";
    int m_nUnderlineWidth = 0;
    int m_nUnderlineGap = 0;
    int m_nShadowX = 0;
    int m_nShadowY = 0;
    const char* m_colorKeys[4] = {"clr_btn_default", "clr_btn_default", "clr_btn_default", "clr_btn_d_default"};
    const char* m_shadowKeys[4] = {"clr_btn_default", "clr_btn_default", "clr_btn_default", "clr_btn_d_default"};
    QString m_strToolTip;
    bool m_bShowToolTip = false;
    QString m_strKey;
    int m_nX1 = 0;
    int m_nX2 = 0;
    int m_nY1 = 0;
    int m_nY2 = 0;
    QPointer<QMenu> m_pMenu;
    double m_dLastClick = 0;
    bool m_bHoverBold = false;
    QMap<int, bool> m_borders;
    const char* m_pBorderKey = "";
    QString m_strCountdownCaption;
    int m_nCountdown = 0;
    QTimer* m_pCountdownTimer = nullptr;
};

// The standard dialog buttons.
class CMediumNormalButton : public CPushButton
{
    Q_OBJECT

public:
    CMediumNormalButton(int id, bool freeSize, QWidget* parent = nullptr);
};

// Styles 0 lite, 1 normal, 2 warning, 3 critical; any other style looks normal without a focus dash.
class CSmallNormalButton : public CPushButton
{
    Q_OBJECT

public:
    CSmallNormalButton(int id, bool freeSize, int style, QWidget* parent = nullptr);
};

class CSmallNoNormalButton : public CPushButton
{
    Q_OBJECT

public:
    CSmallNoNormalButton(int id, bool freeSize, const QString& caption, QWidget* parent = nullptr);
};

}  // namespace norva::pylon::uicore
