/*
 * Provides the popup that filters a table column by its values, and the self-painted scrolling
 * list it is built on. The base list keeps no row widgets: it computes item positions from an item
 * height, a spacing and the scroll bar's value, and a subclass paints the items. The subclass here
 * draws a check mark beside each text and keeps the checked texts in a set. The popup takes all
 * values and the checked ones, narrows the list as the user types, and hands the chosen set to a
 * callback. Search texts are remembered per column between openings.
 */
#include "core/UiCore/Table/table_filter_popup.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>

#include "core/UiCore/CustomerWidgets/pinyin_initials.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/scroll_bar.h"
#include "core/UiCore/Widgets/simple_text.h"

namespace norva::pylon::uicore {

namespace {

// Gives the list a scroll bar; without this flag it has none and its scroll offset stays 0.
constexpr int kScrollBarFlag = 0x1;
// While the bar is shown, cuts the viewport down to a whole number of items.
constexpr int kWholeViewportFlag = 0x2;
// Leaves partly visible items out of both painting and hit testing.
constexpr int kWholeItemsFlag = 0x4;
constexpr int kFilterItemHeight = 18;
constexpr int kMaxPopupHeight = 314;

const QPixmap& skinPixmap(const char* key)
{
    return CUIResMgr::getInstance()->pixmap(QString::fromLatin1(key));
}

}  // namespace

// The bar starts hidden; updateScrollBar() shows it once the items no longer fit. Mouse tracking
// is on so that the hover item follows the pointer without a button pressed.
CVScrollDrawList::CVScrollDrawList(int flags, int itemHeight, int spacing, QWidget* parent)
    : CBaseWidget(parent), m_nFlags(flags), m_nItemHeight(itemHeight), m_nSpacing(spacing)
{
    setObjectName(QStringLiteral("vscrolldrawlist"));
    setMouseTracking(true);
    if ((flags & kScrollBarFlag) != 0) {
        m_pScrollBar = new CScrollBar(0, CScrollBar::Vertical, this);
        m_pScrollBar->resize(CUIResMgr::getInstance()->size(QStringLiteral("siz_scroll_bar_width")), 10);
        m_pScrollBar->setContextMenuPolicy(Qt::NoContextMenu);
        m_pScrollBar->hide();
    }
}

// A negative count is taken as 0. The list also returns to its start, because updateScrollBar()
// resets the bar.
void CVScrollDrawList::setItemCount(int count)
{
    m_nItemCount = std::max(count, 0);
    updateScrollBar();
}

void CVScrollDrawList::setMargins(int left, int right, int top, int bottom)
{
    m_nLeft = left;
    m_nRight = right;
    m_nTop = top;
    m_nBottom = bottom;
    updateScrollBar();
}

// Spacing counts between items but not after the last: 10 items of 18 with spacing 2 take 180 + 18
// = 198.
int CVScrollDrawList::totalHeight() const
{
    return m_nItemCount > 0 ? m_nItemCount * m_nItemHeight + (m_nItemCount - 1) * m_nSpacing : 0;
}

// The result depends on whether the bar is shown: with kWholeViewportFlag, a height of 100 and a
// pitch of 18, it is 100 without the bar and 90 with it.
int CVScrollDrawList::viewportHeight() const
{
    int viewport = height() - m_nTop - m_nBottom;
    if ((m_nFlags & kWholeViewportFlag) != 0 && m_bScrollBarShown && itemPitch() > 0) {
        viewport -= viewport % itemPitch();
    }
    return viewport;
}

int CVScrollDrawList::scrollBarWidth() const
{
    return m_pScrollBar != nullptr && m_bScrollBarShown ? m_pScrollBar->width() : 0;
}

// Scales the bar's value to the part of the content that does not fit. With 360 in total, a
// viewport of 200 and a bar running from 0 to 160, value 40 gives an offset of 40. The product is
// taken in 64 bits, as it could overflow an int in a long list.
int CVScrollDrawList::scrollOffset() const
{
    if (m_pScrollBar == nullptr || !m_bScrollBarShown || m_nItemCount == 0) {
        return 0;
    }
    const int range = m_pScrollBar->maximum() - m_pScrollBar->minimum();
    if (range <= 0) {
        return 0;
    }
    return static_cast<int>(static_cast<qint64>(totalHeight() - viewportHeight()) *
                            (m_pScrollBar->value() - m_pScrollBar->minimum()) / range);
}

// In widget coordinates, and negative for items scrolled far enough past the top.
int CVScrollDrawList::itemTop(int index) const
{
    return m_nTop + index * itemPitch() - scrollOffset();
}

// Returns -1 in the margins, over the bar and in the spacing between items. A point below the last
// item gives the last item, and an empty list gives 0, so callers have to check the index against
// their own item count.
int CVScrollDrawList::itemAt(int x, int y) const
{
    if (x < m_nLeft || x >= width() - m_nRight - scrollBarWidth() || y < m_nTop || y >= height() - m_nBottom) {
        return -1;
    }
    const int pitch = itemPitch();
    if (pitch <= 0) {
        return -1;
    }
    const int shifted = y + scrollOffset() - m_nTop;
    // The remainder is the position within one pitch. With items of 18 and a pitch of 20, y = 39
    // leaves 19 and falls in a gap, while y = 45 leaves 5 and hits item 2.
    if (shifted % pitch >= m_nItemHeight) {
        return -1;
    }
    const int i = shifted / pitch;
    if ((m_nFlags & kWholeItemsFlag) != 0 && itemBottom(i) > viewportHeight() + m_nTop) {
        return -1;
    }
    return std::clamp(i, 0, std::max(m_nItemCount - 1, 0));
}

// With a pitch of 18, an offset of 40 and no top margin, item 2 starts at -4: it is the first
// partly visible item, and item 3 is the first whole one.
int CVScrollDrawList::firstVisibleItem(bool wholeItemsOnly) const
{
    const int pitch = std::max(itemPitch(), 1);
    int k = scrollOffset() / pitch;
    if (wholeItemsOnly ? itemTop(k) < 0 : itemBottom(k) <= 0) {
        ++k;
    }
    return k;
}

// Continuing that case with a viewport of 200, 240 / 18 gives item 13, which runs from 194 to 212;
// if only whole items count, the answer is 12. An empty list gives 0, so paintEvent() tests the
// count as well.
int CVScrollDrawList::lastVisibleItem(bool wholeItemsOnly) const
{
    const int pitch = std::max(itemPitch(), 1);
    int k = (scrollOffset() + viewportHeight()) / pitch;
    if ((wholeItemsOnly || (m_nFlags & kWholeItemsFlag) != 0) && itemBottom(k) >= viewportHeight()) {
        --k;
    }
    return std::clamp(k, 0, std::max(m_nItemCount - 1, 0));
}

// Decides whether the bar is needed and sets its range. The value goes back to the minimum on
// every call that shows the bar, so a new item count, new margins or a resize scrolls the list to
// the top.
void CVScrollDrawList::updateScrollBar()
{
    if (m_pScrollBar == nullptr) {
        return;
    }
    m_bScrollBarShown = false;  // the viewport of the test below is the one without the bar
    const int viewport = viewportHeight();
    if (viewport < totalHeight()) {
        // Set before the range is computed, because viewportHeight() may come out smaller once the
        // bar is shown. With 10 items of 18 in a height of 100 and kWholeViewportFlag, the maximum
        // is 180 - 90 = 90.
        m_bScrollBarShown = true;
        m_pScrollBar->setMinimum(0);
        m_pScrollBar->setMaximum(totalHeight() - viewportHeight());
        m_pScrollBar->setValue(m_pScrollBar->minimum(), false);
        m_pScrollBar->setPageSize(std::max(viewportHeight(), 5));
        m_pScrollBar->show();
    } else {
        m_pScrollBar->hide();
    }
    update();
}

// A scroll needs no more than a repaint, since painting and hit testing read the offset from the
// bar each time. Other codes are reported as not handled and are not passed to the base class.
bool CVScrollDrawList::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    Q_UNUSED(w);
    Q_UNUSED(l);
    Q_UNUSED(text);
    Q_UNUSED(data);
    if (code == msg::MsgScroll) {
        update();
        return true;
    }
    return false;
}

void CVScrollDrawList::onScrollValueChanged(int value)
{
    Q_UNUSED(value);
    update();
}

// A press that hits no item leaves the current item unchanged.
void CVScrollDrawList::mousePressEvent(QMouseEvent* event)
{
    CBaseWidget::mousePressEvent(event);
    const int i = itemAt(event->pos().x(), event->pos().y());
    if (i != -1 && i != m_nCurrentItem) {
        m_nCurrentItem = i;
        update();
    }
}

// The hover item also stays while the pointer is over a gap or margin; leaveEvent() clears it.
void CVScrollDrawList::mouseMoveEvent(QMouseEvent* event)
{
    CBaseWidget::mouseMoveEvent(event);
    const int i = itemAt(event->pos().x(), event->pos().y());
    if (i != -1 && i != m_nHoverItem) {
        m_nHoverItem = i;
        update();
    }
}

void CVScrollDrawList::wheelEvent(QWheelEvent* event)
{
    if (m_pScrollBar == nullptr || !m_bScrollBarShown) {
        // Ignoring the event lets Qt offer the wheel to the parent widget when there is nothing to
        // scroll here.
        event->ignore();
        return;
    }
    m_pScrollBar->setValue(std::clamp(m_pScrollBar->value() - event->angleDelta().y(), m_pScrollBar->minimum(),
                                      m_pScrollBar->maximum()));
    event->accept();
}

void CVScrollDrawList::leaveEvent(QEvent* event)
{
    CBaseWidget::leaveEvent(event);
    m_nHoverItem = -1;
    update();
}

void CVScrollDrawList::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    paintBackground(&painter);
    const int innerWidth = width() - m_nLeft - m_nRight - scrollBarWidth();
    if (m_nItemCount > 0) {
        painter.setClipRect(QRect(m_nLeft, m_nTop, width() - m_nLeft - m_nRight, height() - m_nTop - m_nBottom));
        // True when the bar is shown but has no range to scroll; the items are then not painted.
        const bool blocked = (m_nFlags & kScrollBarFlag) != 0 &&
                             (m_pScrollBar == nullptr || m_pScrollBar->minimum() == m_pScrollBar->maximum()) &&
                             m_bScrollBarShown;
        if (!blocked) {
            const bool whole = (m_nFlags & kWholeItemsFlag) != 0;
            for (int i = firstVisibleItem(whole); i <= lastVisibleItem(whole) && i < m_nItemCount; ++i) {
                paintItem(&painter, i, QRect(m_nLeft, itemTop(i), innerWidth, m_nItemHeight));
            }
        }
    }
    if (m_nItemCount > 1 && itemPitch() > 0) {
        QPainter gaps(this);
        for (int i = scrollOffset() / itemPitch(); i <= (viewportHeight() + scrollOffset()) / itemPitch() - 1; ++i) {
            paintSeparator(&gaps, QRect(m_nLeft, itemTop(i) + m_nItemHeight, innerWidth, m_nSpacing));
        }
    }
}

// The bar is placed against the right margin first, then its range is computed again for the new
// height.
void CVScrollDrawList::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    if (m_pScrollBar != nullptr) {
        m_pScrollBar->setGeometry(width() - m_nRight - m_pScrollBar->width(), m_nTop, m_pScrollBar->width(),
                                  height() - m_nTop - m_nBottom);
    }
    updateScrollBar();
}

// Uses a scroll bar but neither whole-item flag, so rows cut off at the top and bottom are still
// drawn and can be clicked.
CBaseHpfColumnDrawListWidget::CBaseHpfColumnDrawListWidget(QWidget* parent)
    : CVScrollDrawList(kScrollBarFlag, kFilterItemHeight, 0, parent)
{
}

void CBaseHpfColumnDrawListWidget::setItems(const QStringList& items)
{
    m_items = items;
    setItemCount(m_items.size());
}

// A QSet has no defined order, so rows set this way may appear in another order than the list the
// values came from.
void CBaseHpfColumnDrawListWidget::setItems(const QSet<QString>& items)
{
    m_items = QStringList(items.begin(), items.end());
    setItemCount(m_items.size());
}

// Checks are kept by text and apart from the rows: a text can be checked without being in the
// list, and equal texts share one check.
void CBaseHpfColumnDrawListWidget::setCheckedItems(const QStringList& items)
{
    m_checked = QSet<QString>(items.begin(), items.end());
}

void CBaseHpfColumnDrawListWidget::setCheckedItems(const QSet<QString>& items)
{
    m_checked = items;
}

QSet<QString> CBaseHpfColumnDrawListWidget::allItems() const
{
    return QSet<QString>(m_items.begin(), m_items.end());
}

void CBaseHpfColumnDrawListWidget::uncheckAll()
{
    m_checked.clear();
    update();
}

void CBaseHpfColumnDrawListWidget::paintBackground(QPainter* painter)
{
    painter->fillRect(rect(), CUIResMgr::getInstance()->color(QStringLiteral("clr_table_background")));
}

// Draws nothing if either check image is missing from the skin or the index is past the end.
void CBaseHpfColumnDrawListWidget::paintItem(QPainter* painter, int index, const QRect& rect)
{
    const QPixmap& unchecked = skinPixmap("img_chk_uncheck");
    const QPixmap& checked = skinPixmap("img_chk_check");
    if (unchecked.isNull() || checked.isNull() || index >= m_items.size()) {
        return;
    }
    const QString& text = m_items[index];
    const int w = unchecked.width();
    // mousePressEvent() uses the same position for its hit test, so the two must be changed
    // together. A 14-pixel image in an 18-pixel row starts 2 pixels down.
    painter->drawPixmap(0, rect.top() + (itemPitch() - w) / 2, m_checked.contains(text) ? checked : unchecked);
    painter->setPen(CUIResMgr::getInstance()->color(QStringLiteral("clr_table_text_default")));
    painter->setFont(CUIResMgr::getInstance()->font(QStringLiteral("fnt_btn_default")));
    // The text is right-aligned and ends 3 pixels before the scroll bar, or before the widget's
    // edge when no bar is shown.
    painter->drawText(QRect(w + 5, rect.top(), width() - w - scrollBarWidth() - 8, itemPitch()),
                      Qt::AlignRight | Qt::AlignVCenter, text);
}

// The list is built with a spacing of 0, so there is no gap to fill.
void CBaseHpfColumnDrawListWidget::paintSeparator(QPainter* painter, const QRect& rect)
{
    Q_UNUSED(painter);
    Q_UNUSED(rect);
}

// Toggles a row only when the press is inside its check image; a press on the text just makes the
// row current. The base class runs first because it sets the current item used here.
void CBaseHpfColumnDrawListWidget::mousePressEvent(QMouseEvent* event)
{
    CVScrollDrawList::mousePressEvent(event);
    const QPixmap& unchecked = skinPixmap("img_chk_uncheck");
    const int current = currentItem();
    if (!unchecked.isNull() && current >= 0) {
        const QRect box(0, itemTop(current) + (itemPitch() - unchecked.width()) / 2, unchecked.width(),
                        unchecked.height());
        // The size test covers the empty list, for which itemAt() gives 0. The box test covers a
        // press that hit no item and so left an earlier row current.
        if (box.contains(event->pos()) && current < m_items.size()) {
            const QString& text = m_items[current];
            if (m_checked.contains(text)) {
                m_checked.remove(text);
            } else {
                m_checked.insert(text);
            }
            deliverMsg(msg::MsgDrawListPress, 0, 0, QString(), nullptr);
        }
    }
    update();
}

CBaseTableColumnFilterWidget::CBaseTableColumnFilterWidget(QWidget* parent) : CFloatWidget(false, parent)
{
    buildUi();
}

// The controls are told apart in handleMsg() by the ids given here: 1 for the check box and 102
// and 103 for the two buttons. The check box stays hidden, yet its state is still set and read.
void CBaseTableColumnFilterWidget::buildUi()
{
    auto* base = new CBaseWidget(QStringLiteral("draw_list_base_widget"), false, this);
    setContentWidget(base, true, 1, 4, 3, 4);
    auto* column = new CWidgetList(CWidgetList::Vertical, base);
    column->setMargins(12, 8, 0, 6);
    column->setSpacing(4);
    base->setContentWidget(column, true);

    // Rows are made in the list they stay in: a built row moved there would be polished anew.
    auto* searchRow = new CWidgetList(CWidgetList::Horizontal, column);
    searchRow->setMargins(0, 0, 0, 0);
    searchRow->setSpacing(0);
    searchRow->setFixedHeight(20);
    m_pCheckBox = new CCheckBox(1, QString(), searchRow);
    m_pCheckBox->hide();
    m_pSearch = new CLineEdit(1, searchRow);
    m_pSearch->setPlaceholderText(tr("搜索"));
    m_pSearch->setIconButton(true, QStringLiteral("img_text_filter_edit_btn_search"));
    searchRow->addWidget(m_pCheckBox);
    m_pCheckBox->hide();
    searchRow->addStretchWidget(m_pSearch, 1);
    column->addWidget(searchRow, 3);

    m_pSeparator =
        new CImageWidget(QStringLiteral("img_table_filter_widget_seperator"), 7, 113, 0, 1, column);
    m_pSeparator->setFixedHeight(5);
    column->addWidget(m_pSeparator, 3);

    m_pDrawList = new CBaseHpfColumnDrawListWidget(column);
    column->addStretchWidget(m_pDrawList, 1, 3, true);

    auto* buttons = new CWidgetList(CWidgetList::Horizontal, column);
    CUIResMgr* skin = CUIResMgr::getInstance();
    const QSize buttonSize(skin->size(QStringLiteral("tc_siz_setting_inner_bottom_btn_width")),
                           skin->size(QStringLiteral("tc_siz_setting_inner_bottom_btn_height")));
    for (const auto& [id, caption] : {std::pair<int, const char*>{102, "确定"}, {103, "取消"}}) {
        auto* button = new CMediumNormalButton(id, true, buttons);
        button->setText(QString::fromUtf8(caption));
        button->setFocusPolicy(Qt::NoFocus);
        button->resize(buttonSize);
        buttons->addStretchWidget(button, 1);
    }
    buttons->setFixedHeight(buttonSize.height());
    column->addWidget(buttons, 3);
}

// The column is stored before populate(), which looks up the search text by it, and the move comes
// after, because populate() works out the shift to the left. The new callback replaces the one
// from the last opening.
void CBaseTableColumnFilterWidget::showFilter(const QPoint& globalPos, int column, const QStringList& allValues,
                                              const QStringList& checkedValues, Callback callback)
{
    m_nColumn = column;
    m_callback = std::move(callback);
    populate(allValues, checkedValues, globalPos);
    move(globalPos.x() - m_nXShift, globalPos.y());
    show();
    raise();
}

// Sizes the popup for its values and, if shift is set, works out how far it must move left to stay
// on the desktop.
void CBaseTableColumnFilterWidget::fitSize(const QStringList& values, const QPoint& globalPos, bool shift)
{
    int textWidth = 0;
    for (const QString& value : values) {
        textWidth = std::max(textWidth, CSimpleText::textSize(value, QStringLiteral("fnt_btn_default")).width());
    }
    const int pitch = m_pDrawList->itemPitch();
    // Counts all the column's values rather than the matching ones, so the popup does not shrink
    // while the user types.
    const int h = m_pSeparator->height() + 8 + static_cast<int>(m_allValues.size()) * pitch + m_pSearch->height() +
                  pitch + CUIResMgr::getInstance()->size(QStringLiteral("tc_siz_setting_inner_bottom_btn_height"));
    // Text width plus 60, held between 120 and 300: a text of 20 gives 120, of 90 gives 150 and of
    // 400 gives 300.
    const int w = std::max(120, std::min(textWidth + 60, 300));
    const QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (shift) {
        const int desktopWidth = screen != nullptr ? screen->virtualGeometry().width() : 0;
        // At x = 1850 with a width of 150 on a desktop 1920 wide the shift is 80, so the popup
        // opens at 1770.
        m_nXShift = std::max(w + globalPos.x() - desktopWidth, 0);
    }
    int height = std::min(h + 40, kMaxPopupHeight);
    if (screen != nullptr) {
        // bottom() is the last row inside the area, hence the + 1: with a bottom of 1039 and y =
        // 800, 240 pixels are left.
        height = std::min(height, screen->availableGeometry().bottom() - globalPos.y() + 1);
    }
    setFixedSize(w, height);
    m_pDrawList->setFixedWidth(w - 18);
    m_pSearch->setFixedWidth(w - 28);
}

// Fills the popup for the stored column. The remembered search text is put back, but the list
// starts with all the values; it is narrowed at the next edit.
void CBaseTableColumnFilterWidget::populate(const QStringList& allValues, const QStringList& checkedValues,
                                            const QPoint& globalPos)
{
    m_pSearch->setEnabled(true);
    m_pSearch->setText(m_searchTexts.value(m_nColumn));
    m_pDrawList->setItems(allValues);
    m_pDrawList->setCheckedItems(checkedValues);
    // Must be set before fitSize(), which takes the number of rows from it.
    m_allValues = allValues;
    fitSize(allValues, globalPos, true);
    if (checkedValues.size() == 1 && checkedValues.front() == m_searchTexts.value(m_nColumn)) {
        m_pCheckBox->setChecked(true);
        m_pSearch->setEnabled(true);
    }
    // The checks and position of this opening are kept because applySearch() starts from them
    // again after each edit.
    m_checkedValues = checkedValues;
    m_anchor = globalPos;
}

// Narrows the list to the values that contain the column's search text or match it by pinyin
// initials. An empty search is contained in every value and so brings all of them back.
void CBaseTableColumnFilterWidget::applySearch()
{
    const QString search = m_searchTexts.value(m_nColumn);
    if (m_pSearch->text() != search) {
        m_pSearch->setText(search);
    }
    // The narrow form is the GBK helper's: the system's own 8-bit encoding gives no initials.
    const QByteArray keyword = toPinyinLocal8Bit(search.toUpper());
    QSet<QString> matching;
    for (const QString& value : m_allValues) {
        // contains() is case-sensitive here, while the initials are compared with the search text
        // in upper case.
        if (value.contains(search) || matchPinyinInitials(toPinyinLocal8Bit(value), keyword)) {
            matching.insert(value);
        }
    }
    m_pDrawList->setItems(matching);
    QSet<QString> checked;
    // The checks are rebuilt from those the popup was opened with, and only if they were a real
    // selection: with 2 of 5 values checked those 2 return, with none or all 5 the list starts
    // unchecked. Values hidden by the search can be among them.
    if (!m_checkedValues.isEmpty() && m_checkedValues.size() < m_allValues.size()) {
        for (const QString& value : m_allValues) {
            if (m_checkedValues.contains(value)) {
                checked.insert(value);
            }
        }
    }
    m_pDrawList->setCheckedItems(checked);
    // The shift is not recomputed, so the popup stays where it was opened.
    fitSize(m_allValues, m_anchor, false);
}

void CBaseTableColumnFilterWidget::report(const QSet<QString>& values)
{
    if (m_callback) {
        m_callback(m_nColumn, 1, values);
    }
}

bool CBaseTableColumnFilterWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                             void* data)
{
    switch (code) {
    case msg::MsgCommand:
        if (w == 102) {
            report(m_pDrawList->checkedItems());
        } else if (w == 103) {
            // Button 103 does not close silently: it clears the checks and reports an empty set to
            // the callback.
            m_pDrawList->uncheckAll();
            report(m_pDrawList->checkedItems());
        }
        hide();
        return true;
    case msg::MsgCheckClicked:
        if (w == 1) {
            m_pDrawList->uncheckAll();
            m_pSearch->setEnabled(m_pCheckBox->isChecked());
        } else if (w == 0) {
            m_pCheckBox->setChecked(false);
            m_pSearch->setEnabled(false);
        }
        return true;
    case msg::MsgLineTextEdited:
        m_searchTexts[m_nColumn] = text;
        applySearch();
        return true;
    case msg::MsgLineReturnPressed:
        m_searchTexts[m_nColumn] = text;
        applySearch();
        // applySearch() has just cut the list to the matches, so Return checks and reports exactly
        // those, or an empty set if nothing matched.
        m_pDrawList->setCheckedItems(m_pDrawList->allItems());
        report(m_pDrawList->checkedItems());
        hide();
        return true;
    case msg::MsgLineEditingFinished:
    // A toggled row needs no action here, since the checks are read from the list when button 102
    // is pressed.
    case msg::MsgDrawListPress:
        return true;
    default:
        return CFloatWidget::handleMsg(code, w, l, text, data);
    }
}

}  // namespace norva::pylon::uicore
