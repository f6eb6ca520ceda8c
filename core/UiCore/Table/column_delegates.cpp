/*
 * Gives table columns content that is not plain text: one image, or a line of small buttons, per
 * row key. Setters store per-row state in a map; paint looks the row up, draws it and keeps the
 * rectangles it used. The button mouse handlers test the pointer against those rectangles, so a
 * row has to be painted before its buttons can react. Repaint and click messages go out after the
 * mutex is released, because a receiver may call back into the delegate and the mutex is not
 * recursive.
 */
#include "core/UiCore/Table/column_delegates.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cfloat>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/simple_text.h"

namespace norva::pylon::uicore {

namespace {

constexpr int kTextFlags = Qt::AlignCenter | Qt::TextSingleLine;  // 0x184
// Left and right of buttons squeezed into a narrow column.
constexpr int kFitMargin = 2;
// Indexed by ST_ButtonInfo::style, so the order matters: the default style 1 picks
// img_btn_small_normal.
const char* const kStyleKeys[4] = {"img_btn_small_lite", "img_btn_small_normal", "img_btn_small_warning",
                                   "img_btn_small_critical"};

}  // namespace

// ---- base ----

CBaseTableColumnWidgetDelegate::CBaseTableColumnWidgetDelegate(int columnId, CMsgDeliver* next)
    : CMsgDeliver(next), m_nColumnId(columnId), m_strFontKey(QStringLiteral("fnt_default_normal"))
{
}

CBaseTableColumnWidgetDelegate::~CBaseTableColumnWidgetDelegate() = default;

void CBaseTableColumnWidgetDelegate::clearRows() {}

QSize CBaseTableColumnWidgetDelegate::sizeHint(int row) const
{
    Q_UNUSED(row);
    return QSize(0, 0);
}

int CBaseTableColumnWidgetDelegate::idealWidth() const
{
    return 0;
}

// Gives the same value for each row, so a comparison by this key finds them all equal. A delegate
// with numbers to sort by overrides it.
int CBaseTableColumnWidgetDelegate::keyInt(const QString& rowKey) const
{
    Q_UNUSED(rowKey);
    return INT_MAX;
}

double CBaseTableColumnWidgetDelegate::keyDouble(const QString& rowKey) const
{
    Q_UNUSED(rowKey);
    return DBL_MAX;
}

QStringList CBaseTableColumnWidgetDelegate::keyTexts(const QString& rowKey) const
{
    Q_UNUSED(rowKey);
    return QStringList();
}

void CBaseTableColumnWidgetDelegate::mouseMove(const QString& rowKey, const QRect& cell, QMouseEvent* event)
{
    Q_UNUSED(rowKey);
    Q_UNUSED(cell);
    Q_UNUSED(event);
}

void CBaseTableColumnWidgetDelegate::mousePress(const QString& rowKey, const QRect& cell, QMouseEvent* event)
{
    Q_UNUSED(rowKey);
    Q_UNUSED(cell);
    Q_UNUSED(event);
}

void CBaseTableColumnWidgetDelegate::mouseRelease(const QString& rowKey, const QRect& cell, QMouseEvent* event)
{
    Q_UNUSED(rowKey);
    Q_UNUSED(cell);
    Q_UNUSED(event);
}

// Filtering falls back to the sort text. The image and button delegates return an empty keyText,
// so their filter text is empty too.
QString CBaseTableColumnWidgetDelegate::keyFilterText(const QString& rowKey) const
{
    return keyText(rowKey);
}

bool CBaseTableColumnWidgetDelegate::refreshesSort() const
{
    return false;
}

// Empty here, so setFontKey sends no message for a subclass that does not override this. The image
// and button delegates override it with deliverRepaint.
void CBaseTableColumnWidgetDelegate::requestRepaint() {}

void CBaseTableColumnWidgetDelegate::setFontKey(const QString& key)
{
    if (key == m_strFontKey) {
        return;
    }
    m_strFontKey = key;
    requestRepaint();
}

QString CBaseTableColumnWidgetDelegate::fontKey() const
{
    return m_strFontKey;
}

// Fetches the font by key on each call instead of keeping it, so a changed key counts at once. The
// result has no margins.
int CBaseTableColumnWidgetDelegate::textWidth(const QString& text) const
{
    return QFontMetrics(CUIResMgr::getInstance()->font(m_strFontKey)).horizontalAdvance(text);
}

void CBaseTableColumnWidgetDelegate::deliverRepaint()
{
    deliverMsg(msg::MsgColumnRepaint, static_cast<std::uint32_t>(m_nColumnId), 0, QString(), nullptr);
}

// ---- images ----

CBaseTableColumnImgDelegate::CBaseTableColumnImgDelegate(int columnId, CMsgDeliver* next)
    : CBaseTableColumnWidgetDelegate(columnId, next)
{
}

// Defined here because the header only forward-declares CNStateImage, and destroying the
// unique_ptr elements needs the complete type.
CBaseTableColumnImgDelegate::~CBaseTableColumnImgDelegate() = default;

// A key's position in the list is the index that setImageIndex takes. Row states stay as they are,
// and paint skips an index that a shorter list no longer covers.
void CBaseTableColumnImgDelegate::setImages(const QStringList& keys, int stateCount)
{
    m_images.clear();
    for (const QString& key : keys) {
        m_images.push_back(std::make_unique<CNStateImage>(key, stateCount));
    }
}

// Writes one field through a pointer to member, so index and visibility share the lock, compare
// and repaint steps. A missing row is created with defaults first: setImageIndex(key, 0) on a new
// row adds it but asks for no repaint, as 0 is already stored.
template <class T>
void CBaseTableColumnImgDelegate::setRowState(const QString& rowKey, T ST_ImageInfo::*member, T value)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        T& stored = m_rows[rowKey].*member;
        if (stored == value) {
            return;
        }
        stored = value;
    }
    requestRepaint();
}

void CBaseTableColumnImgDelegate::setImageIndex(const QString& rowKey, int index)
{
    setRowState(rowKey, &ST_ImageInfo::imageIndex, index);
}

// A new row starts hidden, so setting an index alone draws nothing until this is called with true.
void CBaseTableColumnImgDelegate::setImageVisible(const QString& rowKey, bool visible)
{
    setRowState(rowKey, &ST_ImageInfo::visible, visible);
}

ST_ImageInfo CBaseTableColumnImgDelegate::imageInfo(const QString& rowKey) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Unlike operator[], value() does not add a row for an unknown key.
    return m_rows.value(rowKey);
}

void CBaseTableColumnImgDelegate::clearRows()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rows.clear();
}

QString CBaseTableColumnImgDelegate::keyText(const QString& rowKey) const
{
    Q_UNUSED(rowKey);
    return QString();
}

// Copies the state under the lock, draws without it and locks again to store the rectangle. A
// hidden image or an index outside the loaded images draws nothing and leaves paintedRect
// unchanged.
void CBaseTableColumnImgDelegate::paint(const QString& rowKey, const QRect& cell, QPainter* painter, bool selected)
{
    Q_UNUSED(selected);
    if (painter == nullptr) {
        return;
    }
    ST_ImageInfo info;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_rows.constFind(rowKey);
        if (found == m_rows.constEnd()) {
            return;
        }
        info = found.value();
    }
    if (!info.visible || info.imageIndex < 0 || info.imageIndex >= static_cast<int>(m_images.size())) {
        return;
    }
    CNStateImage* image = m_images[static_cast<size_t>(info.imageIndex)].get();
    const QSize size = image->stateSize();
    // Centres the image unscaled: 16 pixels in a 40 pixel cell start 12 pixels in. An image larger
    // than the cell reaches past its edges.
    const QRect target(cell.x() + (cell.width() - size.width()) / 2, cell.y() + (cell.height() - size.height()) / 2,
                       size.width(), size.height());
    image->draw(painter, 0, target);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Looked up again because the row may have been cleared while the lock was open; find avoids
    // creating it anew.
    const auto found = m_rows.find(rowKey);
    if (found != m_rows.end()) {
        found.value().paintedRect = target;
    }
}

void CBaseTableColumnImgDelegate::requestRepaint()
{
    deliverRepaint();
}

// ---- buttons ----

CBaseTableColumnMultiButtonsDelegate::CBaseTableColumnMultiButtonsDelegate(int columnId, CMsgDeliver* next)
    : CBaseTableColumnWidgetDelegate(columnId, next)
{
    // One image per style, each with four states that match the values 0 to 3 of
    // ST_ButtonInfo::state.
    for (int style = 0; style < 4; ++style) {
        m_styles[static_cast<size_t>(style)] =
            std::make_unique<CNStateJiuGongImage>(true, QLatin1String(kStyleKeys[style]), 4, 7, 30, 6, 15);
    }
}

CBaseTableColumnMultiButtonsDelegate::~CBaseTableColumnMultiButtonsDelegate() = default;

// Must pass before buttonWidth is called, since that method indexes m_styles and dereferences the
// image without a check of its own.
bool CBaseTableColumnMultiButtonsDelegate::shown(const ST_ButtonInfo& button) const
{
    return button.visible && button.style >= 0 && button.style < 4 && m_styles[static_cast<size_t>(button.style)];
}

// One state width per two characters of the text.
int CBaseTableColumnMultiButtonsDelegate::buttonWidth(const ST_ButtonInfo& button) const
{
    // Integer division: 4 characters give two state widths, and so do 5.
    return m_styles[static_cast<size_t>(button.style)]->stateWidth() * (button.text.length() / 2);
}

// Leaves the gaps out so that paint can scale the bare widths; rowTotal and idealWidth add them.
// These helpers do not lock, so their callers hold m_mutex.
int CBaseTableColumnMultiButtonsDelegate::shownWidths(const std::vector<ST_ButtonInfo>& row, int* count) const
{
    int total = 0;
    *count = 0;
    for (const ST_ButtonInfo& button : row) {
        if (shown(button)) {
            total += buttonWidth(button);
            ++*count;
        }
    }
    return total;
}

int CBaseTableColumnMultiButtonsDelegate::rowTotal(const std::vector<ST_ButtonInfo>& row) const
{
    int count = 0;
    const int total = shownWidths(row, &count);
    // Gaps lie between buttons only: two of 40 pixels without extra spacing give 40 + 5 + 40 = 85.
    return count > 0 ? total + (count - 1) * gap() : 0;
}

// Brings the row to the wanted list with at most one repaint. While the count stays the same,
// buttons are updated in place and keep their visible, enabled and state values, so setting the
// same list again does not disturb a hover or press. Another count rebuilds the row with defaults.
void CBaseTableColumnMultiButtonsDelegate::setButtons(const QString& rowKey, const QList<ST_ButtonSpec>& wantedButtons)
{
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<ST_ButtonInfo>& row = m_buttons[rowKey];
        if (row.size() != static_cast<size_t>(wantedButtons.size())) {
            row.assign(static_cast<size_t>(wantedButtons.size()), ST_ButtonInfo());
            // Set here because a list cut to zero leaves the loop below nothing to compare.
            changed = true;
        }
        for (int i = 0; i < wantedButtons.size(); ++i) {
            ST_ButtonInfo& button = row[static_cast<size_t>(i)];
            const ST_ButtonSpec& wanted = wantedButtons.at(i);
            if (button.id != wanted.id) {
                button.id = wanted.id;
                changed = true;
            }
            if (button.text != wanted.text) {
                button.text = wanted.text;
                changed = true;
            }
            if (button.style != wanted.style) {
                button.style = wanted.style;
                changed = true;
            }
        }
    }
    if (changed) {
        requestRepaint();
    }
}

void CBaseTableColumnMultiButtonsDelegate::setButtonEnabled(const QString& rowKey, int buttonId, bool enabled)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<ST_ButtonInfo>& row = m_buttons[rowKey];
        auto button = std::find_if(row.begin(), row.end(), [buttonId](const ST_ButtonInfo& b) { return b.id == buttonId; });
        if (button == row.end() || button->enabled == enabled) {
            return;
        }
        button->enabled = enabled;
        // State 3 selects the disabled look and also keeps the button out of the hover and press
        // tests. Enabling goes back to normal; hover returns with a later mouse move.
        button->state = enabled ? 0 : 3;
    }
    requestRepaint();
}

void CBaseTableColumnMultiButtonsDelegate::setButtonVisible(const QString& rowKey, int buttonId, bool visible)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_buttons.find(rowKey);
        if (found == m_buttons.end()) {
            return;
        }
        std::vector<ST_ButtonInfo>& row = found.value();
        auto button = std::find_if(row.begin(), row.end(), [buttonId](const ST_ButtonInfo& b) { return b.id == buttonId; });
        if (button == row.end() || button->visible == visible) {
            return;
        }
        // A hidden button keeps its entry but takes no width or gap in paint, so its neighbours
        // move together.
        button->visible = visible;
    }
    requestRepaint();
}

// Gathers the changes of the whole row into one repaint request.
void CBaseTableColumnMultiButtonsDelegate::setRowButtonsVisible(const QString& rowKey, bool visible)
{
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_buttons.find(rowKey);
        if (found == m_buttons.end()) {
            return;
        }
        for (ST_ButtonInfo& button : found.value()) {
            if (button.visible != visible) {
                button.visible = visible;
                changed = true;
            }
        }
    }
    if (changed) {
        requestRepaint();
    }
}

void CBaseTableColumnMultiButtonsDelegate::setButtonImage(int style, const QString& key, int stateCount, int x1,
                                                          int x2, int y1, int y2)
{
    if (style < 0 || style > 3) {
        return;
    }
    // Destroys the old image. paint uses raw image pointers after releasing its lock, which works
    // because both methods run on the GUI thread.
    m_styles[static_cast<size_t>(style)] = std::make_unique<CNStateJiuGongImage>(true, key, stateCount, x1, x2, y1, y2);
}

// Added to the fixed 5 pixels in gap(), so 0 still leaves 5 between buttons. No repaint is
// requested; the next paint picks it up.
void CBaseTableColumnMultiButtonsDelegate::setButtonSpacing(int pixels)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nSpacing = pixels;
}

void CBaseTableColumnMultiButtonsDelegate::setShowTips(bool show)
{
    m_bShowTips = show;
}

std::vector<ST_ButtonInfo> CBaseTableColumnMultiButtonsDelegate::buttons(const QString& rowKey) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_buttons.value(rowKey);
}

// The widest natural total that paint has met, so unpainted rows do not count. It never shrinks,
// not even in clearRows.
int CBaseTableColumnMultiButtonsDelegate::widestRow() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nWidestRow;
}

void CBaseTableColumnMultiButtonsDelegate::clearRows()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A remembered hover or press key may now name a missing row. The mouse handlers look it
        // up with find and then touch no button.
        m_buttons.clear();
    }
    requestRepaint();
}

// Measures the first row in key order, whatever row is asked for, and reports no height.
QSize CBaseTableColumnMultiButtonsDelegate::sizeHint(int row) const
{
    Q_UNUSED(row);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_buttons.isEmpty()) {
        return QSize(0, 0);
    }
    return QSize(rowTotal(m_buttons.first()), 0);
}

// Counts a gap at both outer edges too: two buttons of 40 without extra spacing give 80 + 3 * 5 =
// 95, where rowTotal gives 85.
int CBaseTableColumnMultiButtonsDelegate::idealWidth() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int widest = 0;
    for (const std::vector<ST_ButtonInfo>& row : m_buttons) {
        int count = 0;
        const int total = shownWidths(row, &count);
        widest = std::max(widest, total + (count + 1) * gap());
    }
    return widest;
}

QString CBaseTableColumnMultiButtonsDelegate::keyText(const QString& rowKey) const
{
    Q_UNUSED(rowKey);
    return QString();
}

// Lays out the row and stores its rectangles under the lock, then draws from copies, so no drawing
// happens while the mutex is held.
void CBaseTableColumnMultiButtonsDelegate::paint(const QString& rowKey, const QRect& cell, QPainter* painter,
                                                 bool selected)
{
    Q_UNUSED(selected);
    if (painter == nullptr) {
        return;
    }
    struct Drawn
    {
        CNStateJiuGongImage* image;
        int state;
        QRect rect;
        QString text;
    };
    std::vector<Drawn> drawn;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_buttons.find(rowKey);
        if (found == m_buttons.end()) {
            return;
        }
        const int total = rowTotal(found.value());
        // A column narrower than its buttons (a long label where the table's room is short) shares
        // its width among them, so every button stays whole and labelled rather than cut at the edge.
        int count = 0;
        const int widths = shownWidths(found.value(), &count);
        // Pixels left for the buttons themselves: a 70 pixel cell with two buttons of 40 and no
        // extra spacing has 70 - 5 - 4 = 61.
        const int room = cell.width() - std::max(0, count - 1) * gap() - 2 * kFitMargin;
        // A positive widths protects the division below. Without any room the row keeps its
        // natural size and overhangs the cell on both sides.
        const bool fit = total > cell.width() && widths > 0 && room > 0;
        int x = fit ? cell.x() + kFitMargin : cell.x() + (cell.width() - total) / 2;
        for (ST_ButtonInfo& button : found.value()) {
            if (!shown(button)) {
                continue;
            }
            CNStateJiuGongImage* image = m_styles[static_cast<size_t>(button.style)].get();
            // Rounding down keeps the shares within room: 40 * 61 / 80 gives 30 for each of two
            // buttons, 60 of the 61 pixels.
            const int width = fit ? buttonWidth(button) * room / widths : buttonWidth(button);
            // The mouse handlers hit-test this rectangle. A hidden button keeps its old one, so
            // they have to check visible as well.
            button.paintedRect = QRect(x, cell.y() + (cell.height() - image->height()) / 2, width, image->height());
            drawn.push_back({image, button.state, button.paintedRect, button.text});
            x += width + gap();
        }
        m_nWidestRow = std::max(m_nWidestRow, total);
    }
    for (const Drawn& button : drawn) {
        button.image->draw(painter, button.state, button.rect);
        CSimpleText(button.text, QStringLiteral("clr_default_white"), QStringLiteral("fnt_default_normal"))
            .draw(painter, button.rect, kTextFlags);
    }
}

// Tracks one hovered button across all rows. In the hovered row a move only checks whether the
// pointer has left that button; otherwise the old hover is undone and a new one sought. Going
// straight to a neighbouring button therefore takes two moves: the first clears, the second
// highlights.
void CBaseTableColumnMultiButtonsDelegate::mouseMove(const QString& rowKey, const QRect& cell, QMouseEvent* event)
{
    Q_UNUSED(cell);
    if (event == nullptr) {
        return;
    }
    const QPoint p = event->pos();
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_buttons.find(rowKey);
        if (found == m_buttons.end()) {
            return;
        }
        if (rowKey == m_strHoverKey) {
            for (ST_ButtonInfo& button : found.value()) {
                if (button.visible && button.enabled && button.state == 1 && button.id == m_nHoverId &&
                    !button.paintedRect.contains(p)) {
                    button.state = 0;
                    m_strHoverKey.clear();
                    m_nHoverId = INT_MAX;
                    changed = true;
                    break;
                }
            }
        } else {
            const auto hovered = m_buttons.find(m_strHoverKey);
            if (hovered != m_buttons.end()) {
                for (ST_ButtonInfo& button : hovered.value()) {
                    if (button.visible && button.enabled && button.state == 1 && button.id == m_nHoverId) {
                        button.state = 0;
                        changed = true;
                    }
                }
                m_strHoverKey.clear();
            }
            for (ST_ButtonInfo& button : found.value()) {
                // Requiring state 0 keeps a pressed button from dropping to the hover look while
                // the pointer moves over it.
                if (button.visible && button.enabled && button.state == 0 && button.paintedRect.contains(p)) {
                    button.state = 1;
                    m_strHoverKey = rowKey;
                    m_nHoverId = button.id;
                    changed = true;
                    break;
                }
            }
        }
    }
    if (changed) {
        requestRepaint();
    }
}

// Starts a click by remembering the row key and button id for mouseRelease. A press on a gap or a
// disabled button changes nothing.
void CBaseTableColumnMultiButtonsDelegate::mousePress(const QString& rowKey, const QRect& cell, QMouseEvent* event)
{
    Q_UNUSED(cell);
    if (event == nullptr) {
        return;
    }
    const QPoint p = event->pos();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_buttons.find(rowKey);
        if (found == m_buttons.end()) {
            return;
        }
        auto& row = found.value();
        auto button = std::find_if(row.begin(), row.end(), [&p](const ST_ButtonInfo& b) {
            return b.visible && b.enabled && b.paintedRect.contains(p) && b.state < 3;
        });
        if (button == row.end()) {
            return;
        }
        button->state = 2;
        m_strPressedKey = rowKey;
        m_strHoverKey.clear();
        m_nPressedId = button->id;
    }
    requestRepaint();
}

// Restores the pressed button even when the release lands elsewhere, but reports a click only for
// the same row and a position inside the button. A null event restores without a click.
void CBaseTableColumnMultiButtonsDelegate::mouseRelease(const QString& rowKey, const QRect& cell, QMouseEvent* event)
{
    Q_UNUSED(cell);
    bool changed = false;
    bool clicked = false;
    int clickedId = INT_MAX;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Matches id and state, so a button disabled, hidden or rebuilt since the press gives null
        // and no click. The pointer leads into the row's vector and is valid only under this lock.
        const auto restore = [this](std::vector<ST_ButtonInfo>& row) -> ST_ButtonInfo* {
            for (ST_ButtonInfo& button : row) {
                if (button.visible && button.enabled && button.state == 2 && button.id == m_nPressedId) {
                    button.state = 0;
                    return &button;
                }
            }
            return nullptr;
        };
        const auto pressed = m_buttons.find(m_strPressedKey);
        if (!m_strPressedKey.isEmpty() && rowKey == m_strPressedKey && pressed != m_buttons.end()) {
            if (ST_ButtonInfo* button = restore(pressed.value())) {
                changed = true;
                if (event != nullptr && button->paintedRect.contains(event->pos())) {
                    clicked = true;
                    clickedId = button->id;
                }
            }
        } else if (pressed != m_buttons.end()) {
            // Released over another row (or one without buttons): the pressed button only comes back.
            changed = restore(pressed.value()) != nullptr;
        }
        m_strPressedKey.clear();
        m_nPressedId = INT_MAX;
    }
    // Sent before the repaint request, so the repaint follows whatever the receiver changes in the
    // row.
    if (clicked) {
        deliverMsg(msg::MsgCellButtonClicked, static_cast<std::uint32_t>(clickedId),
                   static_cast<std::uint32_t>(clickedId), rowKey, nullptr);
    }
    if (changed) {
        requestRepaint();
    }
}

void CBaseTableColumnMultiButtonsDelegate::requestRepaint()
{
    deliverRepaint();
}

}  // namespace norva::pylon::uicore
