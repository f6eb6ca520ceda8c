/*
 * Implements a popup list of rows in which a choice marks one row and reports its id. A click
 * arrives either through the row's own mouse events or as a command message from its icon button;
 * both ways end in choose(), whose signal makes the popup mark the chosen row, clear the others
 * and pass the id on. Rows position their icon and text by hand, so a change of text, icon, font
 * or size has to run layoutChildren() again.
 */
#include "ui/common/gear_selector_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::ui {

namespace {

constexpr int kIconLeft = 6;
constexpr int kTextGap = 3;
constexpr int kRightMargin = 12;
constexpr int kMinRowHeight = 28;

}  // namespace

// CSelectorItem

CSelectorItem::CSelectorItem(int id, QWidget* parent) : CBaseWidget(parent), m_nId(id)
{
    m_pIcon = new uicore::CPushButton(QString(), kIconButtonId, this);
    m_pText = new uicore::CLabel(this);
    m_pText->setColorKey("clr_default");
    m_pText->setFontKey("fnt_12");
    setMouseTracking(true);
}

void CSelectorItem::setText(const QString& text)
{
    m_pText->setText(text);
    m_pText->adjustSize();
    layoutChildren();
    updateGeometry();
}

void CSelectorItem::setIcon(const QString& key, int stateCount)
{
    m_pIcon->setIconOnly(key, stateCount);
    layoutChildren();
    updateGeometry();
}

void CSelectorItem::setFontKey(const QString& key)
{
    // The assignment can free the bytes the label still points to, so the new pointer must be
    // handed over straight away.
    m_fontKey = key.toUtf8();
    m_pText->setFontKey(m_fontKey.constData());
    m_pText->adjustSize();
    layoutChildren();
    updateGeometry();
}

void CSelectorItem::setSelected(bool selected)
{
    m_bSelected = selected;
    update();
}

QSize CSelectorItem::sizeHint() const
{
    const QSize icon = m_pIcon->size();
    const QSize text = m_pText->sizeHint();
    // With an icon of 16 by 16 and a text of 40 by 14, the width is 6 + 16 + 3 + 40 + 12 = 77 and
    // the height max(28, 24, 22) = 28.
    return QSize(kIconLeft + icon.width() + kTextGap + text.width() + kRightMargin,
                 std::max({kMinRowHeight, icon.height() + 8, text.height() + 8}));
}

void CSelectorItem::choose()
{
    // Both flags change before the signal goes out, so a connected slot already sees the row as
    // selected and no longer pressed.
    m_bPressed = false;
    m_bSelected = true;
    emit sigSelected(m_nId);
    update();
}

bool CSelectorItem::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    Q_UNUSED(l);
    Q_UNUSED(text);
    Q_UNUSED(data);
    if (code == uicore::msg::MsgCommand && w == kIconButtonId) {
        choose();
    }
    return true;
}

void CSelectorItem::mousePressEvent(QMouseEvent* event)
{
    m_bPressed = true;
    update();
    event->accept();
}

void CSelectorItem::mouseMoveEvent(QMouseEvent* event)
{
    if (!rect().contains(event->pos())) {
        // Leaving the row cancels the press for good: moving back in with the button held does not
        // set the flag again, so the release chooses nothing.
        m_bPressed = false;
    }
    update();
    event->accept();
}

void CSelectorItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bPressed) {
        choose();
    } else {
        update();
    }
    event->accept();
}

void CSelectorItem::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    uicore::CUIResMgr* skin = uicore::CUIResMgr::getInstance();
    painter.setBrush(skin->color(m_bPressed || m_bSelected ? QStringLiteral("clr_table_item_press")
                                                            : QStringLiteral("clr_bk")));
    painter.drawRect(rect());
}

void CSelectorItem::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    layoutChildren();
}

void CSelectorItem::layoutChildren()
{
    const QSize icon = m_pIcon->size();
    // Centring depends on the current height, which is why resizeEvent() has to repeat the layout.
    m_pIcon->move(kIconLeft, (height() - icon.height()) / 2);
    const QSize text = m_pText->sizeHint();
    m_pText->setGeometry(kIconLeft + icon.width() + kTextGap, (height() - text.height()) / 2, text.width(),
                         text.height());
}

// CGearSelectorWidget

CGearSelectorWidget::CGearSelectorWidget(QWidget* parent)
    : CImageWidget(QStringLiteral("norva_custom_dialog_bg"), 2, 4, 2, 4, parent)
{
    // The popup flag makes this a top-level window even though it has a parent.
    setWindowFlags(Qt::Popup);
    setFocusPolicy(Qt::WheelFocus);
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 5, 1, 5);
    layout->setSpacing(0);
}

void CGearSelectorWidget::addItem(int id, const QString& iconKey, const QString& text, int iconStates)
{
    auto* item = new CSelectorItem(id, this);
    item->setText(text);
    item->setIcon(iconKey, iconStates);
    m_items.append(item);
    layout()->addWidget(item);
    connect(item, &CSelectorItem::sigSelected, this, &CGearSelectorWidget::slotItemSelected);
}

CSelectorItem* CGearSelectorWidget::findItem(int id) const
{
    for (CSelectorItem* item : m_items) {
        if (item->id() == id) {
            return item;
        }
    }
    return nullptr;
}

void CGearSelectorWidget::setCurrentItem(int id, bool notify)
{
    for (CSelectorItem* item : m_items) {
        // Compares ids, so rows sharing an id would all be marked, whereas slotItemSelected()
        // marks just the first of them.
        item->setSelected(item->id() == id);
    }
    if (notify) {
        // Emitted even when no row has the id.
        emit sigSelected(id);
    }
}

void CGearSelectorWidget::setItemFont(const QString& fontKey)
{
    // Reaches only the rows present now; one added later starts with the font set in its
    // constructor.
    for (CSelectorItem* item : m_items) {
        item->setFontKey(fontKey);
    }
}

void CGearSelectorWidget::slotItemSelected(int index)
{
    // Null for an unknown id, which then matches no row: every mark is cleared, and the id is
    // still emitted.
    const CSelectorItem* chosen = findItem(index);
    for (CSelectorItem* item : m_items) {
        item->setSelected(item == chosen);
    }
    emit sigSelected(index);
}

bool CGearSelectorWidget::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        close();
    }
    return CImageWidget::event(event);
}

}  // namespace norva::pylon::ui
