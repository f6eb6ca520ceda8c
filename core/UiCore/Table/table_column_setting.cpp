/*
 * Runs the popup in which a table's columns are shown, hidden and reordered. It fills a list from
 * a table header, one row per titled column, and on closing sends the result as one text of ids,
 * flags and widths. While a row is dragged the row vector keeps its order and a separate map from
 * row index to slot decides where rows are placed; the end of the drag writes the new order into
 * the vector. The list asks the popup by message whether it is auto-scrolling, and a timer in the
 * popup then moves the scroll bar.
 */
#include "core/UiCore/Table/table_column_setting.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QPainter>
#include <QStringList>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/radio_button.h"
#include "core/UiCore/Widgets/scroll_bar.h"
#include "core/UiCore/Widgets/simple_text.h"

namespace norva::pylon::uicore {

namespace {

// The radio group's click, handled on the popup itself.
constexpr std::uint32_t kRadioGroupClicked = 75;
// Height in pixels of the bands at the top and bottom of the list where a dragged row sets off the
// auto-scroll.
constexpr int kEdge = 6;
// The step is in pixels, like the scroll offset: 5 pixels every 20 ms is about 250 pixels, or
// eight rows, a second.
constexpr int kScrollStep = 5;
constexpr int kScrollIntervalMs = 20;
constexpr int kFill = 3;
constexpr int kCentre = 2;

int skinSize(const char* key)
{
    return CUIResMgr::getInstance()->size(QString::fromLatin1(key));
}

}  // namespace

// The check box is a child of the row, so Qt deletes it together with the row; the row image is
// owned through the unique_ptr.
CBaseTableColumnListItem::CBaseTableColumnListItem(int columnId, const QString& title, int width, QWidget* parent)
    : CPushButton(QStringLiteral("img_table_column_setting_row"), columnId, 10, 17, 1, 6, parent),
      m_pCheckBox(new CCheckBox(0, QString(), this)),
      m_pRowImage(std::make_unique<CJiuGongImage>(true, QStringLiteral("img_table_column_setting_row"), 10, 17, 1, 6)),
      m_strTitle(title),
      m_nColumnWidth(width)
{
    m_pCheckBox->resize(m_pCheckBox->minimumSizeHint());
    m_pCheckBox->setFocusPolicy(Qt::NoFocus);
}

// Defined here because the header only forward-declares CJiuGongImage, and the unique_ptr needs
// the complete type to delete it.
CBaseTableColumnListItem::~CBaseTableColumnListItem() = default;

// Does nothing on a locked row. Callers that set both states must therefore set the check before
// the lock, as addItem() and restoreDefaultLayout() do.
void CBaseTableColumnListItem::setChecked(bool checked)
{
    if (!m_bLocked) {
        m_pCheckBox->setChecked(checked);
    }
}

bool CBaseTableColumnListItem::isChecked() const
{
    return m_pCheckBox != nullptr && m_pCheckBox->isChecked();
}

// Locked rows are raised and unlocked ones lowered, so that a locked row is drawn on top where the
// two overlap during a drag.
void CBaseTableColumnListItem::setLocked(bool locked)
{
    m_bLocked = locked;
    if (locked) {
        raise();
    } else {
        lower();
    }
    // Disabling the box stops clicks by the user; the test in setChecked() stops changes made from
    // code.
    m_pCheckBox->setEnabled(!locked);
}

// Reports the mouse and command codes as handled, without acting on them, so CPushButton's own
// handling does not run for them. The list's handleMsg() is where the same press, drag, release
// and leave codes drive the reordering.
bool CBaseTableColumnListItem::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                         void* data)
{
    switch (code) {
    case msg::MsgButtonPress:
    case msg::MsgButtonHoverMove:
    case msg::MsgButtonDragMove:
    case msg::MsgButtonRelease:
    case msg::MsgCommand:
    case msg::MsgButtonLeave:
    case msg::MsgCheckStateChanged:
        return true;
    default:
        return CPushButton::handleMsg(code, w, l, text, data);
    }
}

// The row image and the title go on after the base class has painted, so they cover the button's
// own drawing. The title starts at x = 55, which leaves room on the left for the check box.
void CBaseTableColumnListItem::paintEvent(QPaintEvent* event)
{
    CPushButton::paintEvent(event);
    QPainter painter(this);
    m_pRowImage->drawNormal(&painter, rect());
    CSimpleText(m_strTitle, QStringLiteral("clr_table_text_default"), QStringLiteral("fnt_table_text_default"))
        .draw(&painter, QRect(55, 0, width() - 40, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
              false, false);
}

void CBaseTableColumnListItem::resizeEvent(QResizeEvent* event)
{
    CPushButton::resizeEvent(event);
    // Centres the box vertically: a 15-pixel box in a 31-pixel row sits at y = 8.
    m_pCheckBox->move(skinSize("siz_table_column_setting_item_left_margin"), (height() - m_pCheckBox->height()) / 2);
}

void CBaseTableColumnListItem::enterEvent(QEvent* event)
{
    update();
    CPushButton::enterEvent(event);
}

void CBaseTableColumnListItem::leaveEvent(QEvent* event)
{
    update();
    CPushButton::leaveEvent(event);
}

CBaseTableColumnList::CBaseTableColumnList(QWidget* parent) : CBaseWidget(parent)
{
    setObjectName(QStringLiteral("basetablecolumnlist"));
}

// Rebuilds the rows from the header's cells in their current order. A null header leaves the
// present rows as they are. The header is kept as a plain pointer for dragTo(), so it has to
// outlive its use there.
void CBaseTableColumnList::loadFromHeader(CBaseTableHeader* header)
{
    if (header == nullptr) {
        return;
    }
    // Slots, rows, height and locked count must all be reset before the loop, because addItem()
    // numbers the new row by the vector's size and adds to both totals.
    m_slots.clear();
    for (CBaseTableColumnListItem* item : m_items) {
        // deleteLater() waits for the event loop, so the old row is hidden at once to keep it from
        // showing among the new ones.
        item->hide();
        item->deleteLater();
    }
    m_items.clear();
    m_nContentHeight = 0;
    m_nLockedCount = 0;
    m_pHeader = header;
    for (int i = 0; i < header->cellCount(); ++i) {
        const int id = header->columnIdAt(i);
        addItem(id, header->columnText(id), header->widthOf(id), header->isColumnVisible(id), header->isColumnLocked(id));
    }
}

// Appends a row whose slot equals its index. A column without a title gets no row, so it is also
// absent from layoutText().
void CBaseTableColumnList::addItem(int columnId, const QString& title, int width, bool visible, bool locked)
{
    if (title.isEmpty()) {
        return;
    }
    auto* item = new CBaseTableColumnListItem(columnId, title, width, this);
    m_slots.insert(static_cast<int>(m_items.size()), static_cast<int>(m_items.size()));
    item->setFocusPolicy(Qt::NoFocus);
    item->setFixedHeight(kItemHeight);
    // The check goes in while the new row is still unlocked; after setLocked(true) it would be
    // ignored.
    item->setChecked(visible);
    item->setLocked(locked);
    item->show();
    m_items.push_back(item);
    m_nContentHeight += kItemHeight;
    if (locked) {
        ++m_nLockedCount;
    }
    relayout(size());
}

// Writes one "id-flags-width" entry per row in list order, joined by commas. Flag 1 means checked
// and flag 2 locked, so column 12, checked and locked, 80 wide, becomes "12-3-80".
QString CBaseTableColumnList::layoutText() const
{
    QStringList entries;
    for (const CBaseTableColumnListItem* item : m_items) {
        const int flags = (item->isChecked() ? 1 : 0) | (item->isLocked() ? 2 : 0);
        entries << QStringLiteral("%1-%2-%3").arg(item->id()).arg(flags).arg(item->columnWidth());
    }
    return entries.join(QLatin1Char(','));
}

// Applies order, checks and locks from the default text, which must be two parts divided by a
// single colon, with the entries in the second. A text without the colon, such as layoutText()
// returns, changes nothing.
void CBaseTableColumnList::restoreDefaultLayout()
{
    const QStringList parts = m_strDefaultLayout.split(QLatin1Char(':'));
    if (parts.size() != 2) {
        return;
    }
    // Maps a column id to its position and flags. From "x:7-1-80,4-3-60" column 7 gets position 0
    // and flags 1, column 4 position 1 and flags 3. The width field is not applied, and if an id
    // occurs twice the later entry wins.
    QMap<int, QPair<int, int>> wanted;
    const QStringList entries = parts[1].split(QLatin1Char(','));
    for (int n = 0; n < entries.size(); ++n) {
        const QStringList fields = entries[n].split(QLatin1Char('-'));
        if (fields.size() == 3) {
            wanted.insert(fields[0].toInt(), {n, fields[1].toInt()});
        }
    }
    for (CBaseTableColumnListItem* item : m_items) {
        const auto it = wanted.constFind(item->id());
        if (it == wanted.cend()) {
            continue;
        }
        item->setOrder(it->first);
        // Check before lock again: a row that was already locked keeps its check state, while one
        // that becomes locked here first takes the default's.
        item->setChecked((it->second & 1) != 0);
        item->setLocked((it->second & 2) != 0);
    }
    // The sort is stable, so rows with equal order numbers keep their relative places.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const CBaseTableColumnListItem* a, const CBaseTableColumnListItem* b) {
                         return a->order() < b->order();
                     });
    relayout(size());
}

// Locked rows keep their state here and in invertChecks(), since both go through setChecked().
void CBaseTableColumnList::checkAll()
{
    for (CBaseTableColumnListItem* item : m_items) {
        item->setChecked(true);
    }
}

void CBaseTableColumnList::invertChecks()
{
    for (CBaseTableColumnListItem* item : m_items) {
        item->setChecked(!item->isChecked());
    }
}

// True for an empty list. One unchecked locked row is enough to make it false, even right after
// checkAll().
bool CBaseTableColumnList::allChecked() const
{
    return std::all_of(m_items.begin(), m_items.end(), [](const CBaseTableColumnListItem* item) {
        return item->isChecked();
    });
}

void CBaseTableColumnList::setScrollOffset(int pixels)
{
    m_nScrollOffset = pixels;
    relayout(size());
}

// Places each row at its slot times the row height, less the scroll offset: slot 4 with an offset
// of 50 gives 4 * 31 - 50 = 74. A row whose index has no slot is left where it is, which is how a
// dragged row escapes being pulled back while the others move or scroll.
void CBaseTableColumnList::relayout(const QSize& size)
{
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        const auto it = m_slots.constFind(i);
        if (it != m_slots.cend()) {
            m_items[i]->setGeometry(0, it.value() * kItemHeight - m_nScrollOffset, size.width(), m_items[i]->height());
        }
    }
}

// Gives the index in the current order, not the slot drawn during a drag, or -1 if no row has the
// id.
int CBaseTableColumnList::indexOfColumn(int columnId) const
{
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        if (m_items[i]->id() == columnId) {
            return i;
        }
    }
    return -1;
}

// The target index counts after the removal: moving 1 to 3 in A B C D gives A C D B. An index out
// of range changes nothing.
void CBaseTableColumnList::moveItem(int from, int to)
{
    const int count = static_cast<int>(m_items.size());
    if (from < 0 || from >= count || to < 0 || to >= count) {
        return;
    }
    CBaseTableColumnListItem* item = m_items[from];
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, item);
    relayout(size());
}

// Begins a drag for the row with this column id; an unknown or negative id is ignored. State 3
// marks a running drag, and dragTo() and endDrag() do nothing without it.
void CBaseTableColumnList::startDrag(int columnId, int y)
{
    const int index = columnId < 0 ? -1 : indexOfColumn(columnId);
    if (index < 0) {
        return;
    }
    m_nDragState = 3;
    m_nDraggedIndex = index;
    m_nPressY = y;
    m_nDropSlot = index;
    // Every row but the dragged one gets a slot, so relayout() leaves the dragged row to dragTo().
    m_slots.clear();
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        if (i != index) {
            m_slots.insert(i, i);
        }
    }
    // Puts the other unlocked rows at the bottom of the stacking order, so the dragged row passes
    // over them.
    for (int i = m_nLockedCount; i < static_cast<int>(m_items.size()); ++i) {
        if (i != index) {
            m_items[i]->lower();
        }
    }
    // With the mouse grabbed, the row goes on receiving moves and the release when the pointer
    // leaves it. endDrag() must release the grab.
    m_items[index]->grabMouse();
}

// Moves the dragged row with the pointer, then works out which slot it would drop into and shifts
// the other rows to leave that slot free.
void CBaseTableColumnList::dragTo(int y)
{
    if (m_nDragState != 3) {
        return;
    }
    // Sent before the query below because the popup stops its scroll timer on this code while the
    // pointer is within its width; the query then restarts it if the pointer is still at an edge.
    // In the reverse order a scroll just started would be stopped again.
    deliverMsg(msg::MsgColumnDragMove2, 0, 0, QString(), nullptr);
    CBaseTableColumnListItem* dragged = m_items[m_nDraggedIndex];
    // Keeps the pressed point of the row under the pointer: a row at 62, pressed at 10 and now
    // reported at 25, moves to 77.
    dragged->move(dragged->x(), dragged->y() + y - m_nPressY);
    update();
    bool scrolling = false;
    deliverMsg(msg::MsgAutoScrollQuery, 0, 0, QString(), &scrolling);
    // While the list scrolls by itself the rows are shifting under the pointer, so no drop slot is
    // chosen.
    if (scrolling) {
        return;
    }
    const QPoint p = mapFromGlobal(QCursor::pos());
    int hit = -1;
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        if (i == m_nDraggedIndex) {
            continue;
        }
        const bool titled = m_pHeader == nullptr || !m_pHeader->columnText(m_pHeader->columnIdAt(i)).isEmpty();
        const QRect g = m_items[i]->geometry();
        if (titled && g.top() < p.y() && p.y() <= g.bottom()) {
            hit = i;
            break;
        }
    }
    if (hit < 0 || !m_slots.contains(hit)) {
        return;
    }
    const int r = m_slots.value(hit);
    // Keeps locked rows in their block at the top. With two locked rows, a locked one dragged over
    // slot 4 gets slot 1, and an unlocked one over slot 0 gets slot 2.
    const int target = dragged->isLocked() ? std::min(r, m_nLockedCount - 1) : std::max(r, m_nLockedCount);
    if (target == m_nDropSlot) {
        return;
    }
    m_bMoved = true;
    // Numbers the other rows in order and leaves out the target. With five rows, row 1 dragged and
    // target 3, rows 0, 2, 3 and 4 get slots 0, 1, 2 and 4.
    int k = 0;
    for (int j = 0; j < static_cast<int>(m_items.size()); ++j) {
        if (j == m_nDraggedIndex) {
            continue;
        }
        if (k == target) {
            ++k;
        }
        m_slots[j] = k;
        ++k;
    }
    m_nDropSlot = target;
    relayout(size());
}

// Drops the row into the last chosen slot and clears the drag state. Returns whether the target
// changed at some point in the drag, which is also true if the row came back to its start. Without
// a running drag it returns false, so a second call does no harm.
bool CBaseTableColumnList::endDrag()
{
    if (m_nDragState != 3) {
        return false;
    }
    const bool moved = m_bMoved;
    CBaseTableColumnListItem* dragged = m_items[m_nDraggedIndex];
    dragged->releaseMouse();
    m_items.erase(m_items.begin() + m_nDraggedIndex);
    // Clamped after the erase: the drop slot counts places without the dragged row, and the
    // shortened size is itself a valid place, the end.
    const int slot = std::clamp(m_nDropSlot, 0, static_cast<int>(m_items.size()));
    m_items.insert(m_items.begin() + slot, dragged);
    // Slots equal indexes again, now including the dropped row, so the relayout below snaps it
    // into place.
    m_slots.clear();
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        m_slots.insert(i, i);
    }
    m_nDragState = 0;
    m_nDraggedIndex = -1;
    m_nPressY = -1;
    m_nDropSlot = -1;
    m_bMoved = false;
    relayout(size());
    return moved;
}

// On a press w carries the column id, and on press and drag the text carries the y position.
// Release and command both end the drag; whichever comes second finds no drag running.
bool CBaseTableColumnList::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case msg::MsgButtonPress:
        startDrag(static_cast<int>(w), text.toInt());
        return true;
    case msg::MsgButtonDragMove:
        dragTo(text.toInt());
        return true;
    case msg::MsgButtonRelease:
    case msg::MsgCommand:
        endDrag();
        return true;
    case msg::MsgButtonLeave:
        if (l == 3) {
            endDrag();
        }
        return true;
    default:
        return CBaseWidget::handleMsg(code, w, l, text, data);
    }
}

void CBaseTableColumnList::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    relayout(size());
}

// Builds the popup from the top down: the two radios, then the list beside its scroll bar.
CBaseTableColumnSettingWidget::CBaseTableColumnSettingWidget(QWidget* parent)
    : CFloatWidget(true, parent), m_pTimer(new QTimer(this))
{
    setTitle(tr("定制列"));
    connect(m_pTimer, &QTimer::timeout, this, &CBaseTableColumnSettingWidget::onMoveScrollTimerTimeout);

    // Each part is made where it stays: a built part moved into its list would be polished anew.
    auto* main = new CWidgetList(CWidgetList::Vertical, this);
    main->setFocusPolicy(Qt::NoFocus);
    main->setMargins(25, 0, 5, 0);
    main->setSpacing(0);

    auto* radios = new CWidgetList(CWidgetList::Horizontal, main);
    radios->setFixedHeight(41);
    radios->setMargins(0, 0, 0, 0);
    radios->setSpacing(0);
    m_pCheckAll = new CRadioButton(tr("全选"), 0, radios);
    m_pInvert = new CRadioButton(tr("反选"), 1, radios);
    radios->addSpacing(10);
    for (CRadioButton* radio : {m_pCheckAll, m_pInvert}) {
        radio->resize(100, 24);
        radio->setImageKey(QStringLiteral("clr_default"));
        radios->addWidget(radio, kCentre);
    }
    radios->addSpacing(10);
    main->addWidget(radios, kFill);

    auto* body = new CWidgetList(CWidgetList::Horizontal, main);
    body->setMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_pList = new CBaseTableColumnList(body);
    m_pScrollBar = new CScrollBar(0, CScrollBar::Vertical, body);
    m_pScrollBar->setFixedWidth(skinSize("siz_scroll_bar_width"));
    body->addStretchWidget(m_pList, 1, kFill, true);
    body->addWidget(m_pScrollBar, kFill);
    main->addStretchWidget(body, 1, kFill, true);
    main->addSpacing(20);

    // The ids given here are the ones slotRadioChanged() passes on: 0 checks all rows, 1 inverts
    // them.
    m_pGroup = new QButtonGroup(this);
    m_pGroup->addButton(m_pCheckAll, 0);
    m_pGroup->addButton(m_pInvert, 1);
    connect(m_pGroup, &QButtonGroup::idClicked, this,
            &CBaseTableColumnSettingWidget::slotRadioChanged);

    setContentWidget(main, true, borderWidth(), borderWidth() + titleHeight(), borderWidth(), borderWidth());
    setFixedWidth(skinSize("siz_table_column_setting_width"));
    resize(width(), skinSize("siz_table_column_setting_height"));
}

// The scroll range depends on the number of rows, so it is worked out again after each load.
void CBaseTableColumnSettingWidget::loadFromHeader(CBaseTableHeader* header)
{
    m_pList->loadFromHeader(header);
    updateScrollBar(size());
}

void CBaseTableColumnSettingWidget::setDefaultLayout(const QString& text)
{
    m_pList->setDefaultLayout(text);
}

void CBaseTableColumnSettingWidget::syncSelectAll()
{
    // Checkable off and on again: an exclusive group keeps a checked radio otherwise.
    m_pCheckAll->setCheckable(false);
    m_pCheckAll->setCheckable(true);
    // Exclusivity is lifted so that the radio can also be unchecked. setChecked() does not raise
    // idClicked, so this does not lead back to checkAll().
    m_pGroup->setExclusive(false);
    m_pCheckAll->setChecked(m_pList->allChecked());
    m_pGroup->setExclusive(true);
    update();
}

void CBaseTableColumnSettingWidget::commitLayout()
{
    deliverMsg(msg::MsgTableLayout, 0, 0, m_pList->layoutText(), nullptr);
}

// Shows the bar when the rows are taller than the room left after title, borders and a fixed 80
// pixels. Twenty rows take 620 pixels, so with room for 500 the maximum is 120. An old value
// beyond the new maximum is pulled back, and a hidden bar is set to 0.
void CBaseTableColumnSettingWidget::updateScrollBar(const QSize& size)
{
    const int reserved = titleHeight() + 2 * borderWidth() + 80;
    const int room = size.height() - reserved;
    m_bScrollBarShown = room < m_pList->contentHeight();
    m_pScrollBar->setVisible(m_bScrollBarShown);
    if (m_bScrollBarShown) {
        m_pScrollBar->setMinimum(0);
        m_pScrollBar->setMaximum(m_pList->contentHeight() - room);
        m_pScrollBar->setValue(std::min(m_pScrollBar->value(), m_pScrollBar->maximum()));
        m_pScrollBar->setPageSize(room);
    } else {
        m_pScrollBar->setValue(0);
    }
}

void CBaseTableColumnSettingWidget::retranslateUi()
{
    setTitle(tr("定制列"));
    m_pCheckAll->setText(tr("全选"));
    m_pInvert->setText(tr("反选"));
}

bool CBaseTableColumnSettingWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                              void* data)
{
    switch (code) {
    case msg::MsgCommand:
        switch (w) {
        case 0:
            m_pList->checkAll();
            break;
        case 1:
            m_pList->invertChecks();
            break;
        case 2:
            m_pList->restoreDefaultLayout();
            break;
        case 3:
        case 4:
            close();  // the close handler commits
            break;
        default:
            break;
        }
        return true;
    // Comes from slotRadioChanged() and does the same as commands 0 to 2, but never closes the
    // popup.
    case kRadioGroupClicked:
        if (w == 0) {
            m_pList->checkAll();
        } else if (w == 1) {
            m_pList->invertChecks();
        } else if (w == 2) {
            m_pList->restoreDefaultLayout();
        }
        return true;
    case msg::MsgScroll:
        m_pList->setScrollOffset(static_cast<int>(l));
        return true;
    case msg::MsgCheckClicked:
        syncSelectAll();
        return true;
    case msg::MsgAutoScrollQuery: {
        auto* answer = static_cast<bool*>(data);
        // Starts the timer when the pointer is within 6 pixels of the list's top or bottom, or
        // beyond, and the bar can still move that way. With the list at 80 and 300 high, y below
        // 86 scrolls up and y from 374 scrolls down.
        if (m_bScrollBarShown) {
            const QPoint c = mapFromGlobal(QCursor::pos());
            const QPoint t = m_pList->mapTo(this, QPoint(0, 0));
            if (c.y() < t.y() + kEdge && m_pScrollBar->value() > m_pScrollBar->minimum()) {
                m_nScrollStep = -kScrollStep;
                m_pTimer->start(kScrollIntervalMs);
            } else if (c.y() >= t.y() + m_pList->height() - kEdge && m_pScrollBar->value() < m_pScrollBar->maximum()) {
                m_nScrollStep = kScrollStep;
                m_pTimer->start(kScrollIntervalMs);
            }
        }
        // Also true for a timer left running from an earlier move, as happens when the pointer is
        // outside the popup's width.
        if (m_pTimer->isActive() && answer != nullptr) {
            *answer = true;
        }
        return true;
    }
    case msg::MsgColumnDragMove2: {
        const int x = mapFromGlobal(QCursor::pos()).x();
        if (m_pTimer->isActive() && x >= 0 && x < width()) {
            m_pTimer->stop();
        }
        return true;
    }
    default:
        return CFloatWidget::handleMsg(code, w, l, text, data);
    }
}

void CBaseTableColumnSettingWidget::verticalScrollValue(int value)
{
    m_pList->setScrollOffset(value);
}

void CBaseTableColumnSettingWidget::onMoveScrollTimerTimeout()
{
    const int value = m_pScrollBar->value();
    const int limit = m_nScrollStep > 0 ? m_pScrollBar->maximum() : m_pScrollBar->minimum();
    if (value == limit) {
        m_pTimer->stop();
        return;
    }
    // The last step is cut to end exactly on the limit: from 97 with a maximum of 100 it moves 3,
    // not 5. The next tick finds the limit reached and stops the timer.
    const int step = m_nScrollStep > 0 ? std::min(m_nScrollStep, limit - value) : std::max(m_nScrollStep, limit - value);
    m_pScrollBar->setValue(value + step);
}

void CBaseTableColumnSettingWidget::slotRadioChanged(int id)
{
    handleMsg(kRadioGroupClicked, static_cast<std::uint32_t>(id), 0, QString(), nullptr);
}

// Reports the layout on every close event, even if nothing was changed.
void CBaseTableColumnSettingWidget::closeEvent(QCloseEvent* event)
{
    commitLayout();
    CFloatWidget::closeEvent(event);
}

void CBaseTableColumnSettingWidget::wheelEvent(QWheelEvent* event)
{
    if (!m_bScrollBarShown) {
        return;
    }
    // Wheel up gives a positive delta and so lowers the value. A usual notch of 120 moves just
    // under four rows; from 50 it would reach -70 and is held at the minimum.
    m_pScrollBar->setValue(std::min(std::max(m_pScrollBar->value() - event->angleDelta().y(), m_pScrollBar->minimum()),
                                    m_pScrollBar->maximum()));
}

void CBaseTableColumnSettingWidget::resizeEvent(QResizeEvent* event)
{
    CFloatWidget::resizeEvent(event);
    updateScrollBar(size());
}

}  // namespace norva::pylon::uicore
