/*
 * Shows a stack of pages of which one is current, with a row of tabs to choose it. Each page fills
 * the whole control and paints its own tab and body, so the row is made of tabs showing through
 * the pages above them. The control gives each page its index and tab position in layoutTabs, and
 * setCurrentIndex raises one page, hides the other pages' contents and reports the change. Mouse
 * events that the raised page ignores reach the control, which tests them against the tabs of its
 * pages. Changes to texts, icons or margins come back to layoutTabs through relayoutRow.
 */
#include "core/UiCore/Widgets/tab_control.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

namespace {

// Visual state 0 normal, 1 hover, 3 pressed to the picture of a four-state strip (as buttons).
int stripOf(int state)
{
    // States outside the table are clamped to its ends: -1 reads as 0 and gives picture 0, 9 reads
    // as 5 and gives picture 3.
    static const int kStrip[] = {0, 1, 1, 2, 2, 3};
    return kStrip[std::clamp(state, 0, 5)];
}

const QString kTabFont = QStringLiteral("fnt_tab_header");

}  // namespace

CBaseTabPage::CBaseTabPage(int headerPosition, QWidget* parent)
    : CBaseWidget(QStringLiteral("xub_basetabpage"), false, parent),
      m_nHeaderPosition(headerPosition),
      m_pIcon(std::make_unique<CNStateImage>(QString(), 1)),
      m_inactiveText(QString(), QStringLiteral("clr_tab_header_noninteractive"), kTabFont)
{
    // Other pages' tabs lie under this page and have to show through wherever it paints nothing.
    setAttribute(Qt::WA_TranslucentBackground);
}

CBaseTabPage::~CBaseTabPage() = default;

void CBaseTabPage::setBgImage(const QString& key, int x1, int x2, int y1, int y2)
{
    m_bgKey = {key, x1, x2, y1, y2};
    // Kept for the page's size: every paint of a child that shows through (a live tick list)
    // paints this background under it, and cutting the image anew each time cost more than the
    // child's own paint. A skin change makes it anew.
    m_pBg = std::make_unique<CJiuGongImage>(true, key, x1, x2, y1, y2);
    // bodyHidden asks this of the current page on paints of the pages below it, so the answer is
    // kept with the image.
    m_bBgOpaque = m_pBg->isOpaque(0);
}

void CBaseTabPage::setSelectedBgImage(const QString& key, int x1, int x2, int y1, int y2)
{
    m_selectedKey = {key, x1, x2, y1, y2};
    // The four states are the pictures that stripOf selects in paintEvent.
    m_pSelected = std::make_unique<CNStateJiuGongImage>(true, key, 4, x1, x2, y1, y2);
}

void CBaseTabPage::setNormalBgImage(const QString& key, int x1, int x2, int y1, int y2)
{
    m_normalKey = {key, x1, x2, y1, y2};
    m_pNormal = std::make_unique<CNStateJiuGongImage>(true, key, 4, x1, x2, y1, y2);
}

void CBaseTabPage::setSeparatorImage(const QString& key, int x1, int x2, int y1, int y2)
{
    m_separatorKey = {key, x1, x2, y1, y2};
    m_pSeparator = std::make_unique<CJiuGongImage>(true, key, x1, x2, y1, y2);
}

void CBaseTabPage::setIcon(const QString& key, int stateCount)
{
    m_strIconKey = key;
    m_nIconStates = stateCount;
    m_pIcon = std::make_unique<CNStateImage>(key, stateCount);
    update();
    relayoutRow();
}

void CBaseTabPage::setText(const QString& text)
{
    // The text is the same in the four styles, so a change of state changes only colour and font.
    for (CSimpleText* style : {&m_selectedText, &m_hoverText, &m_normalText, &m_inactiveText}) {
        style->setText(text);
    }
    relayoutRow();
}

void CBaseTabPage::relayoutRow()
{
    // A longer title, a larger font or wider margins move the tabs after it.
    if (auto* control = qobject_cast<CBaseTabControl*>(parentWidget())) {
        control->layoutTabs();
    }
}

QString CBaseTabPage::shownText() const
{
    return shownStyle().text();
}

CSimpleText CBaseTabPage::shownStyle() const
{
    // Works on a copy, so cutting never touches the stored text and a larger limit can bring the
    // whole title back. A negative limit means uncut.
    CSimpleText shown = currentText();
    if (m_nTextWidthLimit >= 0) {
        shown.elideRight(m_nTextWidthLimit);
    }
    return shown;
}

void CBaseTabPage::setTextWidthLimit(int limit)
{
    // Does not lay the row out again: layoutTabs is the caller that searches for the limit, and
    // calling back into it from here would recurse.
    if (m_nTextWidthLimit != limit) {
        m_nTextWidthLimit = limit;
        update();
    }
}

int CBaseTabPage::fullTextWidth() const
{
    // Takes the widest of the four styles, so the width that wholeRowWidth asks for stays the same
    // when a tab is hovered or selected.
    int widest = 0;
    for (const CSimpleText* style : {&m_selectedText, &m_hoverText, &m_normalText, &m_inactiveText}) {
        widest = std::max(widest, style->sizeHint().width());
    }
    return widest;
}

void CBaseTabPage::setTextStyle(const QString& selectedColorKey, const QString& selectedFontKey,
                                const QString& normalColorKey, const QString& normalFontKey, int textFlags)
{
    // Replaces the hover style with the normal one as well, so a separate hover style has to be
    // set after this call. The flags stay as they are when -1 is passed.
    const QString text = m_normalText.text();
    m_selectedText = CSimpleText(text, selectedColorKey, selectedFontKey);
    m_normalText = CSimpleText(text, normalColorKey, normalFontKey);
    m_strHoverColorKey = normalColorKey;
    m_strHoverFontKey = normalFontKey;
    m_hoverText = m_normalText;
    if (textFlags != -1) {
        m_nTextFlags = textFlags;
    }
    relayoutRow();
}

void CBaseTabPage::setHoverTextStyle(const QString& colorKey, const QString& fontKey)
{
    m_strHoverColorKey = colorKey;
    // An empty font key keeps the hover font set before, so the colour can be changed alone.
    if (!fontKey.isEmpty()) {
        m_strHoverFontKey = fontKey;
    }
    m_hoverText = CSimpleText(m_hoverText.text(), m_strHoverColorKey, m_strHoverFontKey);
    relayoutRow();
}

void CBaseTabPage::setUnderline(bool on, const QString& colorKey, const QString& secondColorKey)
{
    m_bUnderline = on;
    m_strUnderlineKey = colorKey;
    m_strSecondUnderlineKey = secondColorKey;
}

void CBaseTabPage::setTextMargins(int left, int top, int right, int bottom)
{
    m_textMargins = QMargins(left, top, right, bottom);
    relayoutRow();
}

void CBaseTabPage::setIconMargins(int left, int top, int right, int bottom)
{
    m_iconMargins = QMargins(left, top, right, bottom);
    relayoutRow();
}

void CBaseTabPage::setContentMargins(int left, int top, int right, int bottom)
{
    // The new margins are applied when layoutContent next runs, on setWidget or a resize.
    m_contentMargins = QMargins(left, top, right, bottom);
}

void CBaseTabPage::setInteractive(bool on)
{
    m_bInteractive = on;
    update();
}

void CBaseTabPage::setWidget(QWidget* widget)
{
    m_pWidget = widget;
    if (widget != nullptr) {
        // setParent hides a widget, so show has to follow it. The page becomes the Qt parent and
        // deletes the widget along with itself.
        widget->setParent(this);
        widget->show();
        layoutContent();
    }
}

void CBaseTabPage::setHover(bool on)
{
    m_bHovered = on;
    update();
}

void CBaseTabPage::setTabX(int x)
{
    m_nTabX = x;
    update();
}

const CSimpleText& CBaseTabPage::currentText() const
{
    // The order decides: a page that is not interactive keeps the inactive style even while it is
    // active, and hover counts only for a page that is not current.
    if (!m_bInteractive) {
        return m_inactiveText;
    }
    if (isActive()) {
        return m_selectedText;
    }
    return m_bHovered ? m_hoverText : m_normalText;
}

int CBaseTabPage::iconWidth() const
{
    return m_pIcon ? m_pIcon->stateWidth() : 0;
}

int CBaseTabPage::chromeWidth() const
{
    // Everything in the tab but its text. Icon margins 8 and 4, an icon of 16 and text margins 0
    // and 10 give 38, so a text of 50 makes a tab of 88. layoutTabs subtracts this to get the
    // text's share.
    return m_iconMargins.left() + iconWidth() + m_iconMargins.right() + m_textMargins.left() + m_textMargins.right();
}

int CBaseTabPage::tabWidth() const
{
    // Measures the text as cut, so the tab narrows as layoutTabs lowers the limit.
    return chromeWidth() + shownStyle().sizeHint().width();
}

int CBaseTabPage::headerHeight() const
{
    // Follows the font of the state shown now; the icon's height does not count.
    return currentText().sizeHint().height() + m_textMargins.top() + m_textMargins.bottom();
}

QRect CBaseTabPage::tabRect() const
{
    if (m_nHeaderPosition == HeaderTop) {
        return QRect(m_nTabX, 0, tabWidth(), headerHeight());
    }
    if (m_nHeaderPosition == HeaderBottom) {
        return QRect(m_nTabX, height() - headerHeight(), tabWidth(), headerHeight());
    }
    // With any other header position the page has no tab, and paintEvent draws nothing on meeting
    // this null rectangle.
    return QRect();
}

void CBaseTabPage::onActivated()
{
    // Brings back the content that setCurrentIndex hid while another page was current.
    if (m_pWidget != nullptr && isActive()) {
        m_pWidget->setVisible(true);
    }
}

void CBaseTabPage::setVisualState(int state)
{
    if (m_nVisualState != state) {
        m_nVisualState = state;
        update();
    }
}

void CBaseTabPage::mouseMoveEvent(QMouseEvent* event)
{
    CBaseWidget::mouseMoveEvent(event);
    const bool inside = hitTab(event->pos().x(), event->pos().y());
    // Moves switch only between normal and hover, so a pressed tab (3) keeps its picture while the
    // mouse moves.
    if (inside && m_nVisualState == 0) {
        setVisualState(1);
    } else if (!inside && m_nVisualState == 1) {
        setVisualState(0);
    }
    // The tabs of the pages below show through this one: the control hovers them.
    if (!inside) {
        event->ignore();
    }
}

bool CBaseTabPage::event(QEvent* event)
{
    // The pages lie over one another: the one raised answers for every tab, a cut title shows
    // whole in its tip.
    auto* control = qobject_cast<CBaseTabControl*>(parentWidget());
    if (event->type() != QEvent::ToolTip || control == nullptr) {
        return CBaseWidget::event(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    for (int i = 0; i < control->count(); ++i) {
        const CBaseTabPage* page = control->page(i);
        // The position is in this page's coordinates, yet it suits the other pages' tabs too,
        // because the control gives its pages the same geometry.
        if (page->hitTab(help->pos().x(), help->pos().y())) {
            if (page->shownText() != page->text()) {
                // Qt drops the tip once the mouse leaves the given rectangle, here the tab.
                QToolTip::showText(help->globalPos(), page->text(), this, page->tabRect());
                return true;
            }
            break;
        }
    }
    // Over an uncut title or outside the tabs, a tip left from another tab has to go.
    QToolTip::hideText();
    return CBaseWidget::event(event);
}

void CBaseTabPage::mousePressEvent(QMouseEvent* event)
{
    CBaseWidget::mousePressEvent(event);
    if (hitTab(event->pos().x(), event->pos().y())) {
        setVisualState(3);
    } else {
        event->ignore();  // on to the control, which selects the tab under the point
    }
}

void CBaseTabPage::mouseReleaseEvent(QMouseEvent* event)
{
    if (hitTab(event->pos().x(), event->pos().y())) {
        setVisualState(1);
    }
}

void CBaseTabPage::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    layoutContent();
}

void CBaseTabPage::layoutContent()
{
    if (m_pWidget == nullptr) {
        return;
    }
    // A page of 400 by 300 with a header of 30 and margins of 5 leaves 390 by 260 for the content,
    // at y 35 under a top header and at y 5 above a bottom one.
    const int h = headerHeight();
    const int w = width() - m_contentMargins.right() - m_contentMargins.left();
    const int contentHeight = height() - m_contentMargins.bottom() - h - m_contentMargins.top();
    if (m_nHeaderPosition == HeaderTop) {
        m_pWidget->setGeometry(m_contentMargins.left(), h + m_contentMargins.top(), w, contentHeight);
    } else if (m_nHeaderPosition == HeaderBottom) {
        m_pWidget->setGeometry(m_contentMargins.left(), m_contentMargins.top(), w, contentHeight);
    }
}

QRect CBaseTabPage::bodyRect(int h) const
{
    // The body overlaps the tab row by one pixel. With a height of 300 and a header of 30 it
    // covers rows 29 to 299 under a top header, and rows 0 to 270 above a bottom one, whose tab
    // begins at 270.
    if (m_nHeaderPosition == HeaderTop) {
        return QRect(0, h - 1, width(), height() - h + 1);
    }
    if (m_nHeaderPosition == HeaderBottom) {
        return QRect(0, 0, width(), height() - h + 1);
    }
    return QRect();
}

bool CBaseTabPage::bodyHidden(const QRect& body) const
{
    const auto* control = qobject_cast<const CBaseTabControl*>(parentWidget());
    const CBaseTabPage* top = control != nullptr ? control->page(control->currentIndex()) : nullptr;
    // Skipping the body is right only if the current page surely paints over it, so any doubt here
    // means drawing: no current page, a hidden one, one without an opaque background, or one of
    // another geometry.
    if (top == nullptr || top == this || top->isHidden() || !top->m_pBg || !top->m_bBgOpaque ||
        top->geometry() != geometry()) {
        return false;
    }
    // Qt keeps sibling widgets in stacking order in children(), the topmost last; a page earlier
    // in the list lies underneath and covers nothing.
    const QObjectList& stack = control->children();
    if (stack.indexOf(const_cast<CBaseTabPage*>(top)) < stack.indexOf(const_cast<CBaseTabPage*>(this))) {
        return false;
    }
    // Headers may differ in height. A current page with a header of 32 has its body from row 31,
    // which does not contain a body starting at row 29, so that one is still drawn.
    const QRect topBody = top->bodyRect(top->headerHeight());
    return !body.isEmpty() && topBody.contains(body) && top->m_pBg->covers(topBody.size());
}

void CBaseTabPage::paintEvent(QPaintEvent* event)
{
    const QRect tab = tabRect();
    if (tab.isNull()) {
        return;
    }
    QPainter painter(this);
    const int h = tab.height();
    // Under a repaint of the content (each pushed price) only the background is exposed; the
    // pages below the current one draw only what shows of them, their tabs.
    const QRect exposed = event->rect();
    const QRect bodyArea = bodyRect(h);
    const bool body = exposed.intersects(bodyArea) && !bodyHidden(bodyArea);
    // The tab's surroundings count by one header height on each side: for a tab at the top left,
    // 30 high, an exposed area starting at row 60 or below leaves the header undrawn.
    const bool header = exposed.intersects(tab.adjusted(-h, -h, h, h));
    CNStateGridImage* tabImage = isActive() ? m_pSelected.get() : m_pNormal.get();
    if (m_nHeaderPosition == HeaderTop) {
        // The order matters: the tab picture goes over the pixel row it shares with the
        // background, and the separator goes on last, in the row next to the tab.
        if (m_pBg && body) {
            m_pBg->draw(&painter, 0, bodyArea);
        }
        if (tabImage != nullptr && header) {
            tabImage->draw(&painter, stripOf(m_nVisualState), tab);
        }
        if (m_pSeparator && body) {
            m_pSeparator->draw(&painter, 0, QRect(0, h, width(), 1));
        }
    } else {
        if (m_pBg && body) {
            m_pBg->draw(&painter, 0, bodyArea);
        }
        if (tabImage != nullptr && header) {
            tabImage->draw(&painter, stripOf(m_nVisualState), tab);
        }
        // Mirrors the top band: the line on the content side of the tabs.
        if (m_pSeparator && body) {
            // With a height of 300 and a header of 30 this is row 269, directly above the tab's
            // first row.
            m_pSeparator->draw(&painter, 0, QRect(0, height() - h - 1, width(), 1));
        }
    }
    if (!header) {
        return;
    }
    if (m_pIcon && iconWidth() > 0) {
        m_pIcon->draw(&painter, 0, QRect(QPoint(tab.left() + m_iconMargins.left(), tab.top() + m_iconMargins.top() - 1),
                                        m_pIcon->stateSize()));
    }
    const QRect textRect = tab.adjusted(m_iconMargins.left() + iconWidth() + m_textMargins.left(), 0, 0, 0);
    shownStyle().draw(&painter, textRect, m_nTextFlags, false, false);
    if (m_bUnderline && (isActive() || m_bHovered)) {
        // The colour is looked up at each paint, so it follows a skin change without being rebuilt
        // in updateSkin.
        painter.setPen(CUIResMgr::getInstance()->color(m_strUnderlineKey));
        painter.drawLine(tab.left() + m_iconMargins.left(), tab.bottom(), tab.right(), tab.bottom());
    }
}

void CBaseTabPage::updateSkin()
{
    // The images were built from the earlier skin, so they are made anew from the keys and borders
    // the setters stored. Images that were never set have an empty key and stay null, which
    // paintEvent allows for.
    if (!m_bgKey.key.isEmpty()) {
        setBgImage(m_bgKey.key, m_bgKey.x1, m_bgKey.x2, m_bgKey.y1, m_bgKey.y2);
    }
    if (!m_selectedKey.key.isEmpty()) {
        setSelectedBgImage(m_selectedKey.key, m_selectedKey.x1, m_selectedKey.x2, m_selectedKey.y1, m_selectedKey.y2);
    }
    if (!m_normalKey.key.isEmpty()) {
        setNormalBgImage(m_normalKey.key, m_normalKey.x1, m_normalKey.x2, m_normalKey.y1, m_normalKey.y2);
    }
    if (!m_separatorKey.key.isEmpty()) {
        setSeparatorImage(m_separatorKey.key, m_separatorKey.x1, m_separatorKey.x2, m_separatorKey.y1,
                          m_separatorKey.y2);
    }
    m_pIcon = std::make_unique<CNStateImage>(m_strIconKey, m_nIconStates);
    update();
    CBaseWidget::updateSkin();
}

CBaseTabControl::CBaseTabControl(QWidget* parent) : CBaseWidget(QStringLiteral("xub_basetabcontrol"), false, parent)
{
    // Without tracking, Qt sends moves only while a button is held, and tabs would not light up
    // under a resting button.
    setMouseTracking(true);
}

void CBaseTabControl::addPage(CBaseTabPage* page)
{
    if (page == nullptr) {
        return;
    }
    if (page->parentWidget() != this) {
        page->setParent(this);
    }
    m_pages.append(page);
    page->show();
    for (CBaseTabPage* each : m_pages) {
        each->setGeometry(rect());
    }
    // Each page added makes the first one current again and sends the change message, so a caller
    // that wants another page has to select it after the last addPage. The page must be in the
    // list by now, since layoutTabs gives it its index.
    setCurrentIndex(0);
}

CBaseTabPage* CBaseTabControl::page(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

int CBaseTabControl::indexOfWidget(const QWidget* widget) const
{
    // Pages without content hold a null widget, so a null argument would otherwise match the first
    // of them.
    if (widget == nullptr) {
        return -1;
    }
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_pages.at(i)->widget() == widget) {
            return i;
        }
    }
    return -1;
}

void CBaseTabControl::setTabSpacing(int spacing)
{
    m_nTabSpacing = spacing;
    layoutTabs();
}

void CBaseTabControl::setTabRowReserve(int pixels)
{
    // A negative value turns the cutting off, while 0 still cuts the row to the control's width.
    m_nTabRowReserve = pixels;
    layoutTabs();
}

void CBaseTabControl::layoutTabs()
{
    // Lifts the earlier limits first, so the search starts from whole texts and a widened control
    // gets its titles back.
    for (CBaseTabPage* page : m_pages) {
        page->setTextWidthLimit(-1);
    }
    // With room kept at the right end, the longest text is cut by a character while the row runs
    // into the room; each cut text ends with an ellipsis, at worst is the ellipsis alone or empty.
    if (m_nTabRowReserve >= 0 && !m_pages.isEmpty()) {
        // A width of 400, start 10, reserve 40 and spacing 2 with three pages leave 400 - 10 - 40
        // - 4 = 346 for the tabs themselves.
        const int room = width() - m_nTabStart - m_nTabRowReserve - m_nTabSpacing * (m_pages.size() - 1);
        const auto textWidth = [](const CBaseTabPage* page) { return page->tabWidth() - page->chromeWidth(); };
        for (;;) {
            int used = 0;
            CBaseTabPage* longest = nullptr;
            for (CBaseTabPage* page : m_pages) {
                used += page->tabWidth();
                // Of texts as wide, the one longer whole is cut first.
                if (longest == nullptr || textWidth(page) > textWidth(longest) ||
                    (textWidth(page) == textWidth(longest) && page->fullTextWidth() > longest->fullTextWidth())) {
                    longest = page;
                }
            }
            // The limit falls at each step even where a cut text measures wider than Qt cut it.
            const int limit = longest->textWidthLimit();
            // If a text cut at limit 50 still measures 52, the next limit is 49; going by the
            // measured width alone would give 51 and the loop might never end.
            const int next = std::min(textWidth(longest), limit >= 0 ? limit : textWidth(longest)) - 1;
            // A negative next means that even the longest text has nothing left to cut, so the row
            // stays wider than the room.
            if (used <= room || next < 0) {
                break;
            }
            longest->setTextWidthLimit(next);
        }
    }
    // Indexes follow the order of the list, and setCurrentIndex relies on them. From start 10 with
    // spacing 2, tabs of 80 and 60 stand at 10 and 92.
    int x = m_nTabStart;
    for (int i = 0; i < m_pages.size(); ++i) {
        CBaseTabPage* page = m_pages.at(i);
        page->setIndex(i);
        page->setTabX(x);
        x += page->tabWidth() + m_nTabSpacing;
    }
    if (m_nTabRowReserve >= 0 && wholeRowWidth() != m_nWholeRowWidth) {
        // Stored before the signal goes out, so a receiver that resizes the control and so comes
        // back here does not set it off again.
        m_nWholeRowWidth = wholeRowWidth();
        updateGeometry();
        emit sigWholeRowWidthChanged(m_nWholeRowWidth);
    }
}

int CBaseTabControl::wholeRowWidth() const
{
    // The width the row needs uncut. Start 10, reserve 40, two tabs with 38 beside texts of 50 and
    // 70, and spacing 2 give 50 + 88 + 108 + 2 = 248. A negative reserve counts as 0.
    int width = m_nTabStart + std::max(0, m_nTabRowReserve);
    for (const CBaseTabPage* page : m_pages) {
        width += page->chromeWidth() + page->fullTextWidth();
    }
    if (!m_pages.isEmpty()) {
        width += m_nTabSpacing * (static_cast<int>(m_pages.size()) - 1);
    }
    return width;
}

QSize CBaseTabControl::minimumSizeHint() const
{
    // Qt gives -1 by -1 where a widget has no minimum hint; expandedTo lifts that to 0.
    QSize hint = CBaseWidget::minimumSizeHint().expandedTo(QSize(0, 0));
    if (m_nTabRowReserve >= 0) {
        hint.setWidth(std::max(hint.width(), wholeRowWidth()));
    }
    return hint;
}

void CBaseTabControl::setCurrentIndex(int index)
{
    // Runs first because the loop compares page indexes, and a page just added gets its index
    // here.
    layoutTabs();
    for (CBaseTabPage* page : m_pages) {
        if (page->index() == index) {
            page->raise();
            page->setActive(true, false);
        } else {
            page->setActive(false, false);
            // The pages lie one over another: a covered page's content would still paint, and
            // whatever it shows would still count as on screen.
            if (page->widget() != nullptr) {
                page->widget()->setVisible(false);
            }
        }
    }
    // Set before the message, so a receiver asking for the current index gets the new one. The
    // message is sent even when the index has not changed.
    m_nCurrentIndex = index;
    deliverMsg(msg::MsgTabChanged, static_cast<std::uint32_t>(m_nId), static_cast<std::uint32_t>(index), QString(),
               nullptr);
}

bool CBaseTabControl::setActive(bool on, bool force)
{
    Q_UNUSED(force);
    if (isActive() == on) {
        return false;
    }
    setActiveFlag(on);
    for (CBaseTabPage* page : m_pages) {
        // Of the pages only the current one follows the control; the rest stay inactive even when
        // the control becomes active.
        page->setActive(on && page->index() == m_nCurrentIndex, false);
    }
    update();
    return true;
}

void CBaseTabControl::onActivated()
{
    // Passes the call to the active page, which then shows its content.
    for (CBaseTabPage* page : m_pages) {
        if (page->isActive()) {
            page->onActivated();
            return;
        }
    }
}

bool CBaseTabControl::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

void CBaseTabControl::mouseMoveEvent(QMouseEvent* event)
{
    CBaseWidget::mouseMoveEvent(event);
    for (CBaseTabPage* page : m_pages) {
        // The raised page starts at the control's origin, so a move it passes on has the same
        // coordinates here. Pages that are not interactive never count as hovered, and only a
        // changed state causes a repaint.
        const bool over = page->isInteractive() && page->hitTab(event->pos().x(), event->pos().y());
        if (page->isHovered() != over) {
            page->setHover(over);
        }
    }
}

void CBaseTabControl::leaveEvent(QEvent* event)
{
    CBaseWidget::leaveEvent(event);
    // No move arrives once the mouse is outside, so a tab still lit has to be cleared here.
    for (CBaseTabPage* page : m_pages) {
        if (page->isHovered()) {
            page->setHover(false);
        }
    }
}

void CBaseTabControl::mousePressEvent(QMouseEvent* event)
{
    CBaseWidget::mousePressEvent(event);
    for (CBaseTabPage* page : m_pages) {
        if (page->isInteractive() && page->hitTab(event->pos().x(), event->pos().y())) {
            // Returns right after selecting: one press picks one tab, and the message sent may
            // lead a receiver to add pages to the list being walked.
            setCurrentIndex(page->index());
            return;
        }
    }
}

void CBaseTabControl::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    for (CBaseTabPage* page : m_pages) {
        page->setGeometry(rect());
    }
    // Without a reserve the tab positions do not depend on the control's width, so the row can
    // stay as it is.
    if (m_nTabRowReserve >= 0) {
        layoutTabs();
    }
}

}  // namespace norva::pylon::uicore
