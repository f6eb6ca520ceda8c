/*
 * Supplies the rows, the model and two cell painters for a table of devices. A row carries its key
 * and order number but no visible text; the delegates draw the cells from their own maps, looked
 * up by row key. Each delegate guards its map with a mutex and releases it before it asks for a
 * repaint or sends a message. In the button delegate, paint stores the rectangle it drew and the
 * mouse handlers test against it, so a button has to be painted before it can be hit. Press and
 * release then turn into message 193 with the row key.
 */
#include "ui/uiDialog/settings/device_table_parts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <cfloat>
#include <climits>

#include "client_msg_def.pb.h"
#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::ui {

namespace {

uicore::CUIResMgr* res()
{
    return uicore::CUIResMgr::getInstance();
}

}  // namespace

// CHpfDeviceCodeData

CHpfDeviceCodeData::CHpfDeviceCodeData(std::shared_ptr<datacenter::DevicesItems> device)
    : m_device(std::move(device)), m_key(QString::fromStdString(m_device->device_id()))
{
}

// The three real columns answer with an empty text, even column 2, whose number is available
// through intValue. A column outside 0 to 2 answers "-".
QString CHpfDeviceCodeData::text(int column) const
{
    return column >= 0 && column <= 2 ? QString() : QStringLiteral("-");
}

// Reads seq from the shared record at the time of the call, so a later change to the record shows
// without making a new row. The record must not be null; the constructor already reads the id from
// it.
int CHpfDeviceCodeData::intValue(int column) const
{
    return column == 2 ? m_device->seq() : 0;
}

// No column holds a floating-point value, so the answer is DBL_MAX whatever the column.
double CHpfDeviceCodeData::doubleValue(int column) const
{
    Q_UNUSED(column);
    return DBL_MAX;
}

qint64 CHpfDeviceCodeData::int64Value(int column) const
{
    return intValue(column);
}

const QColor& CHpfDeviceCodeData::textColor(int column) const
{
    Q_UNUSED(column);
    return res()->color(QStringLiteral("clr_default"));
}

// Both keys are output parameters. They are emptied so that nothing the caller left in them from
// another cell is taken as this cell's style.
void CHpfDeviceCodeData::cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const
{
    Q_UNUSED(column);
    Q_UNUSED(viewIndex);
    backgroundKey.clear();
    frameKey.clear();
}

// Has to agree with CHpfDeviceModel::columnType, which repeats the same mapping. Outside columns 0
// to 2 the answer is 0, the unknown type of QMetaType.
int CHpfDeviceCodeData::columnType(int column) const
{
    return column == 0 || column == 1 ? QMetaType::QString : column == 2 ? QMetaType::Int : 0;
}

// CHpfDeviceModel

CHpfDeviceModel::CHpfDeviceModel() : CStripedHpfTableModel(false) {}

QString CHpfDeviceModel::headerText(int column) const
{
    Q_UNUSED(column);
    return QString();
}

int CHpfDeviceModel::columnType(int column) const
{
    return column == 0 || column == 1 ? QMetaType::QString : column == 2 ? QMetaType::Int : 0;
}

int CHpfDeviceModel::cellFlags(int column) const
{
    Q_UNUSED(column);
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// CDeviceInfoColumnDelegate

CDeviceInfoColumnDelegate::CDeviceInfoColumnDelegate(int columnId, uicore::CMsgDeliver* next)
    : CBaseTableColumnWidgetDelegate(columnId, next)
{
}

// Hands out a copy, so the caller can use it after the lock is gone. QMap::value does not insert:
// an unknown key yields a default Info with shown false and leaves the map as it was.
CDeviceInfoColumnDelegate::Info CDeviceInfoColumnDelegate::deviceInfo(const QString& rowKey) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rows.value(rowKey);
}

// Creates the entry if the key is new, and leaves shown alone: a new row stays hidden until
// setInfoVisible turns it on, while an update to a visible row keeps it visible.
void CDeviceInfoColumnDelegate::setDeviceInfo(const QString& rowKey, const QString& deviceId,
                                              const QString& operatedAt, const QString& deviceName)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Info& info = m_rows[rowKey];
        info.deviceId = deviceId;
        info.operatedAt = operatedAt;
        info.deviceName = deviceName;
    }
    // Outside the locked block on purpose. paint takes the same mutex, which is not recursive, so
    // a repaint that ran at once under the lock would block itself.
    requestRepaint();
}

void CDeviceInfoColumnDelegate::setInfoVisible(const QString& rowKey, bool visible)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The lookup inserts a hidden, empty entry for an unknown key. Visibility may therefore be
        // set before the texts; hiding an unknown key changes nothing on screen and asks for no
        // repaint.
        Info& info = m_rows[rowKey];
        if (info.shown == visible) {
            return;
        }
        info.shown = visible;
    }
    requestRepaint();
}

// Forgets the visibility flags along with the texts, so a row that comes back starts hidden.
// Unlike the setters it requests no repaint.
void CDeviceInfoColumnDelegate::clearRows()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rows.clear();
}

QString CDeviceInfoColumnDelegate::keyText(const QString& rowKey) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rows.value(rowKey).deviceName;
}

void CDeviceInfoColumnDelegate::paint(const QString& rowKey, const QRect& cell, QPainter* painter, bool selected)
{
    Q_UNUSED(selected);
    // Works on a copy, so the mutex is not held while drawing. A key without an entry comes back
    // with shown false and leaves the cell blank.
    const Info info = deviceInfo(rowKey);
    if (painter == nullptr || !info.shown) {
        return;
    }
    painter->save();
    const QFont nameFont = res()->font(QStringLiteral("fnt_default"));
    painter->setFont(nameFont);
    painter->setPen(res()->color(QStringLiteral("clr_default")));
    // Example with m_nLeft 2 and m_nTop 4: in a cell whose top is 100 the name starts at y 108,
    // inset 2 pixels on both sides. Longer names are cut with an ellipsis at that width.
    const QRect nameRect = cell.adjusted(m_nLeft, m_nTop + 4, -m_nLeft, 0);
    const int nameHeight = QFontMetrics(nameFont).height();
    painter->drawText(QRect(nameRect.left(), nameRect.top(), nameRect.width(), nameHeight),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      QFontMetrics(nameFont).elidedText(info.deviceName, Qt::ElideRight, nameRect.width()));
    const QFont timeFont = res()->font(QStringLiteral("fnt_default_normal"));
    painter->setFont(timeFont);
    painter->setPen(res()->color(QStringLiteral("clr_default_gray")));
    // Counted from the cell's top, not from nameRect. With cell top 100 and a name height of 16
    // the second line starts at 129, 5 pixels below the name's box, which ends at 124.
    const int timeTop = cell.top() + nameHeight + m_nTop + 9;
    // The translation is looked up under CSettingsDevicesWidget, not under this class; with
    // another context string the entry would not be found and the source text would show.
    painter->drawText(QRect(nameRect.left(), timeTop, nameRect.width(), QFontMetrics(timeFont).height()),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      QCoreApplication::translate("norva::pylon::ui::CSettingsDevicesWidget", "最近登录 ") +
                          info.operatedAt);
    painter->restore();
}

void CDeviceInfoColumnDelegate::requestRepaint()
{
    deliverRepaint();
}

// Measures with the same font that paint uses for the name. The login time is drawn in a different
// font, so this width does not fit that line.
int CDeviceInfoColumnDelegate::textWidth(const QString& text) const
{
    return QFontMetrics(res()->font(QStringLiteral("fnt_default"))).horizontalAdvance(text);
}

}  // namespace norva::pylon::ui

namespace norva::pylon::uicore {

CTableDevicePushButtonDelegate::CTableDevicePushButtonDelegate(int columnId, CMsgDeliver* next)
    : CBaseTableColumnWidgetDelegate(columnId, next)
{
    // The order is the meaning of Button::imageKind, which paint uses as the index. There must be
    // as many keys as m_images has places, because the loop below runs over m_images.
    const char* keys[] = {"bg_device_title_1", "bg_button_device_del", "img_btn_small_warning",
                          "img_btn_small_critical"};
    for (std::size_t i = 0; i < m_images.size(); ++i) {
        m_images[i] = std::make_unique<CNStateJiuGongImage>(false, QLatin1String(keys[i]), 4, 7, 30, 6, 15);
    }
}

// Defined here because the header only forward-declares CNStateGridImage, and unique_ptr needs the
// complete type to delete it.
CTableDevicePushButtonDelegate::~CTableDevicePushButtonDelegate() = default;

// Replaces all rows at once. The pressed and hovered keys belong to the old map and are dropped
// with it, so a press made before the call cannot become a click after it. A button given without
// a rectangle takes no clicks until paint has stored one.
void CTableDevicePushButtonDelegate::setButtons(const QMap<QString, Button>& buttons)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_buttons = buttons;
        m_strPressedKey.clear();
        m_strHoverKey.clear();
    }
    requestRepaint();
}

void CTableDevicePushButtonDelegate::setButtonVisible(const QString& rowKey, bool visible)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Button& button = m_buttons[rowKey];
        if (button.visible == visible) {
            return;
        }
        // State and rectangle survive hiding; the mouse handlers test visible themselves, so the
        // old rectangle of a hidden button does not react.
        button.visible = visible;
    }
    requestRepaint();
}

CTableDevicePushButtonDelegate::Button CTableDevicePushButtonDelegate::button(const QString& rowKey) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_buttons.value(rowKey);
}

void CTableDevicePushButtonDelegate::clearRows()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_buttons.clear();
    m_strPressedKey.clear();
    m_strHoverKey.clear();
}

QString CTableDevicePushButtonDelegate::keyText(const QString& rowKey) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_buttons.value(rowKey).text;
}

void CTableDevicePushButtonDelegate::paint(const QString& rowKey, const QRect& cell, QPainter* painter, bool selected)
{
    Q_UNUSED(selected);
    if (painter == nullptr) {
        return;
    }
    Button button;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_buttons.constFind(rowKey);
        if (found == m_buttons.constEnd() || !found->visible) {
            return;
        }
        // Copied so that the image and text are drawn without the lock; the rectangle goes back
        // into the map in a second locked step at the end.
        button = found.value();
    }
    // A kind outside the array falls back to the delete image: 7 or -1 both become 1.
    const int kind = button.imageKind >= 0 && button.imageKind < static_cast<int>(m_images.size()) ? button.imageKind : 1;
    CNStateGridImage* image = m_images[static_cast<std::size_t>(kind)].get();
    const QSize size = image->stateSize();
    QRect target;
    if (button.local) {
        // QRect::right() is left + width - 1, hence the + 1. With cell right 199 and width 40 the
        // left is 154 and the badge's right edge 193, 6 pixels inside. With centre y 30 and height
        // 20 its top is 14, raised by 6.
        target = QRect(cell.right() - 6 - size.width() + 1, cell.center().y() - 6 - size.height() / 2, size.width(),
                       size.height());
    } else {
        // Same arithmetic with a margin of 10 and one pixel down: centre y 30 and height 20 give a
        // top of 21.
        target = QRect(cell.right() - 10 - size.width() + 1, cell.center().y() - size.height() / 2 + 1, size.width(),
                       size.height());
    }
    image->draw(painter, button.state, target);
    if (button.local) {
        painter->save();
        painter->setFont(CUIResMgr::getInstance()->font(QStringLiteral("fnt_btn_default")));
        painter->setPen(CUIResMgr::getInstance()->color(QStringLiteral("clr_default")));
        painter->drawText(target, Qt::AlignCenter,
                          QCoreApplication::translate("norva::pylon::ui::CSettingsDevicesWidget", "本机"));
        painter->restore();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Looked up again because the map may have been replaced while the lock was free. find does
    // not insert, so a row removed meanwhile is not brought back.
    const auto found = m_buttons.find(rowKey);
    if (found != m_buttons.end()) {
        found->rect = target;
    }
}

// Keeps at most one key in m_strHoverKey. Moving from the hovered button of row A straight onto
// the button of row B sets A to 0 and B to 1 with a single repaint.
void CTableDevicePushButtonDelegate::mouseMove(const QString& rowKey, const QRect& cell, QMouseEvent* event)
{
    Q_UNUSED(cell);
    if (event == nullptr) {
        return;
    }
    const QPoint p = event->pos();
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_buttons.find(rowKey);
        if (found == m_buttons.end() || !found->visible || !found->enabled || found->local) {
            return;
        }
        // Still in the hovered row but off its button: back to normal.
        if (m_strHoverKey == rowKey && found->state == 1 && !found->rect.contains(p)) {
            found->state = 0;
            m_strHoverKey.clear();
            changed = true;
        } else {
            if (!m_strHoverKey.isEmpty() && m_strHoverKey != rowKey) {
                auto previous = m_buttons.find(m_strHoverKey);
                // Only a hovered button is reset; one that is pressed keeps state 2 until
                // mouseRelease deals with it.
                if (previous != m_buttons.end() && previous->state == 1) {
                    previous->state = 0;
                    changed = true;
                }
                m_strHoverKey.clear();
            }
            if (found->state == 0 && found->rect.contains(p)) {
                found->state = 1;
                m_strHoverKey = rowKey;
                changed = true;
            }
        }
    }
    if (changed) {
        requestRepaint();
    }
}

void CTableDevicePushButtonDelegate::mousePress(const QString& rowKey, const QRect& cell, QMouseEvent* event)
{
    Q_UNUSED(cell);
    if (event == nullptr) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_buttons.find(rowKey);
        // This machine's badge takes no clicks: it would ask to delete the machine in use.
        if (found == m_buttons.end() || !found->visible || !found->enabled || found->local ||
            !found->rect.contains(event->pos()) || found->state >= 3) {
            return;
        }
        // The key is remembered because the release may arrive for a different row, and
        // mouseRelease has to find the button that was pressed.
        found->state = 2;
        m_strPressedKey = rowKey;
    }
    requestRepaint();
}

// rowKey is the row under the release, m_strPressedKey the row of the press. Pressing on A and
// releasing on B returns A to normal and delivers nothing.
void CTableDevicePushButtonDelegate::mouseRelease(const QString& rowKey, const QRect& cell, QMouseEvent* event)
{
    Q_UNUSED(cell);
    if (event == nullptr) {
        return;
    }
    bool clicked = false;
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_strPressedKey.isEmpty()) {
            auto pressed = m_buttons.find(m_strPressedKey);
            if (pressed != m_buttons.end() && pressed->state == 2) {
                // Goes to normal even if the pointer is still over the button; the next mouseMove
                // there sets hover again.
                pressed->state = 0;
                changed = true;
                clicked = m_strPressedKey == rowKey && pressed->visible && pressed->enabled &&
                          pressed->rect.contains(event->pos());
            }
        }
        // Cleared whether or not the button was found, so one press can give no more than one
        // click.
        m_strPressedKey.clear();
    }
    if (changed) {
        requestRepaint();
    }
    // Delivered after the lock is released: a receiver that reacts by calling setButtons or
    // clearRows needs the same mutex.
    if (clicked) {
        deliverMsg(193, 0, 0, rowKey, nullptr);
    }
}

void CTableDevicePushButtonDelegate::requestRepaint()
{
    deliverRepaint();
}

}  // namespace norva::pylon::uicore
