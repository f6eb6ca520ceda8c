#pragma once

#include <QList>
#include <QRect>

#include <memory>

#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/simple_text.h"

namespace norva::pylon::uicore {

class CJiuGongImage;
class CNStateGridImage;

// One page of a CBaseTabControl: a full-size translucent child of the control that draws its own
// tab at its tab x in a header band (top or bottom) and its content widget beside the band. The
// page's selected state is its active flag. GUI thread.
class CBaseTabPage : public CBaseWidget
{
    Q_OBJECT
    // Read by the widget tree of the end-to-end runs: the painted tab and whether it is current.
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(QString shownText READ shownText)
    Q_PROPERTY(QRect tabRect READ tabRect)
    Q_PROPERTY(bool current READ isActive)

public:
    enum HeaderPosition
    {
        HeaderTop = 32,
        HeaderBottom = 64,
    };

    CBaseTabPage(int headerPosition, QWidget* parent = nullptr);
    ~CBaseTabPage() override;

    void setBgImage(const QString& key, int x1, int x2, int y1, int y2);
    void setSelectedBgImage(const QString& key, int x1, int x2, int y1, int y2);
    void setNormalBgImage(const QString& key, int x1, int x2, int y1, int y2);
    void setSeparatorImage(const QString& key, int x1, int x2, int y1, int y2);
    void setIcon(const QString& key, int stateCount);
    // The same text for every style.
    void setText(const QString& text);
    QString text() const { return m_normalText.text(); }
    // The text as painted: cut with an ellipsis to the text width limit, else whole.
    QString shownText() const;
    // Pixels the tab's text may take; -1 none. A longer text is cut, whole in the tab's tip.
    void setTextWidthLimit(int limit);
    int textWidthLimit() const { return m_nTextWidthLimit; }
    // The width of the whole text in the wider of its styles.
    int fullTextWidth() const;
    // Selected style, then the normal and hover style; flags -1 keep the current ones.
    void setTextStyle(const QString& selectedColorKey, const QString& selectedFontKey, const QString& normalColorKey,
                      const QString& normalFontKey, int textFlags);
    // An empty font key keeps the hover font.
    void setHoverTextStyle(const QString& colorKey, const QString& fontKey);
    void setUnderline(bool on, const QString& colorKey, const QString& secondColorKey);
    void setTextMargins(int left, int top, int right, int bottom);
    void setIconMargins(int left, int top, int right, int bottom);
    void setContentMargins(int left, int top, int right, int bottom);
    void setInteractive(bool on);
    bool isInteractive() const { return m_bInteractive; }
    // The page takes the widget as a child, shows it and lays it out.
    void setWidget(QWidget* widget);
    QWidget* widget() const { return m_pWidget; }

    void setIndex(int index) { m_nIndex = index; }
    int index() const { return m_nIndex; }
    void setHover(bool on);
    bool isHovered() const { return m_bHovered; }
    void setTabX(int x);
    int tabX() const { return m_nTabX; }
    int visualState() const { return m_nVisualState; }
    int tabWidth() const;
    // The tab's width but for its text: margins and icon.
    int chromeWidth() const;
    int headerHeight() const;
    // Empty without a header.
    QRect tabRect() const;
    bool hitTab(int x, int y) const { return tabRect().contains(x, y); }
    // The text style in effect: non-interactive, selected, hover or normal.
    const CSimpleText& currentText() const;

    void onActivated() override;
    void updateSkin() override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public:
    // A nine-grid image as set: its key and borders.
    struct ImageKey
    {
        QString key;
        int x1 = 0;
        int x2 = 0;
        int y1 = 0;
        int y2 = 0;
    };
    // The look as set, for the pages' style checks.
    int textFlags() const { return m_nTextFlags; }
    QMargins textMargins() const { return m_textMargins; }
    QMargins iconMargins() const { return m_iconMargins; }
    QMargins contentMargins() const { return m_contentMargins; }
    const ImageKey& selectedBgKey() const { return m_selectedKey; }
    const ImageKey& normalBgKey() const { return m_normalKey; }

private:
    void layoutContent();
    void setVisualState(int state);
    // The style in effect with its text cut to the limit.
    CSimpleText shownStyle() const;
    // The control places its tabs again.
    void relayoutRow();
    int iconWidth() const;
    // Where the background is drawn below a header band of height h (the separator lies inside);
    // empty without a header.
    QRect bodyRect(int h) const;
    // Whether the current page, raised over this one, hides the body with its opaque background:
    // the tabs of the pages below show through, their bodies never.
    bool bodyHidden(const QRect& body) const;

    int m_nIndex = -1;
    bool m_bInteractive = true;
    int m_nHeaderPosition;
    std::unique_ptr<CJiuGongImage> m_pBg;
    bool m_bBgOpaque = false;  // every pixel of the background, read once per image
    ImageKey m_bgKey;
    std::unique_ptr<CNStateGridImage> m_pSelected;
    ImageKey m_selectedKey;
    std::unique_ptr<CNStateGridImage> m_pNormal;
    ImageKey m_normalKey;
    QString m_strUnderlineKey;
    QString m_strSecondUnderlineKey;  // kept, not drawn
    std::unique_ptr<CNStateGridImage> m_pIcon;
    int m_nIconStates = 1;
    QString m_strIconKey;
    int m_nVisualState = 0;
    QMargins m_textMargins;
    QMargins m_iconMargins;
    QMargins m_contentMargins{0, 2, 0, 0};
    CSimpleText m_selectedText;
    QString m_strHoverColorKey = QStringLiteral("clr_default");
    QString m_strHoverFontKey = QStringLiteral("fnt_default");
    CSimpleText m_hoverText;
    CSimpleText m_normalText;
    CSimpleText m_inactiveText;
    QWidget* m_pWidget = nullptr;
    int m_nTabX = 0;
    int m_nTextWidthLimit = -1;
    int m_nTextFlags = Qt::AlignCenter | Qt::TextSingleLine;
    std::unique_ptr<CJiuGongImage> m_pSeparator;
    ImageKey m_separatorKey;
    bool m_bUnderline = false;
    bool m_bHovered = false;
};

// Pages stacked on one another, each drawing its own tab; the current page is raised and
// activated, the others deactivated. Every setCurrentIndex delivers 56 (w id, l the index). GUI
// thread.
class CBaseTabControl : public CBaseWidget
{
    Q_OBJECT

public:
    explicit CBaseTabControl(QWidget* parent = nullptr);

    // The control adopts the page; page 0 becomes current (56 with l 0).
    void addPage(CBaseTabPage* page);
    // Also an index no page has: every page is deactivated and the index kept.
    virtual void setCurrentIndex(int index);
    int currentIndex() const { return m_nCurrentIndex; }
    int count() const { return static_cast<int>(m_pages.size()); }
    CBaseTabPage* page(int index) const;
    // The first page whose content is the widget; -1 for none.
    int indexOfWidget(const QWidget* widget) const;
    // Pixels between tabs, negative to overlap; the tabs move at once.
    void setTabSpacing(int spacing);
    int tabSpacing() const { return m_nTabSpacing; }
    void setTabStartOffset(int offset) { m_nTabStart = offset; }
    // Pixels at the control's right end that no tab takes (another widget lies there); -1, the
    // default, lets the tabs run on at their own widths. With room kept, tabs that do not fit are
    // narrowed, the longest first, their texts cut with an ellipsis and whole in their tips.
    void setTabRowReserve(int pixels);
    int tabRowReserve() const { return m_nTabRowReserve; }
    // Places the tabs again after a title changed.
    void layoutTabs();
    // What the tabs take whole, their spacing and the room kept at the right end.
    int wholeRowWidth() const;
    // With room kept at the right end, at least the whole row: a layout then gives the tabs their
    // titles whole rather than cutting them to the width left over.
    QSize minimumSizeHint() const override;
    void setId(int id) { m_nId = id; }
    int id() const { return m_nId; }

    bool setActive(bool on, bool force = false) override;
    void onActivated() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    // With room kept at the right end: the whole row's width changed (a title, a font, the spacing).
    void sigWholeRowWidthChanged(int width);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<CBaseTabPage*> m_pages;
    int m_nTabStart = 0;
    int m_nTabRowReserve = -1;
    // The whole row as last asked of the layout.
    int m_nWholeRowWidth = -1;
    int m_nTabSpacing = 0;
    int m_nCurrentIndex = -1;
    int m_nId = -1;
};

}  // namespace norva::pylon::uicore
