/*
 * Shows a text in a small frameless tool window whose width follows that text. Setting the text
 * refits the width, and painting draws the skin background with the text centred on it. A mouse
 * move or press that reaches the window is translated to the parent's coordinates and sent on to
 * the parent, and leaving the window hides it.
 */
#include "core/UiCore/Table/table_tip_widget.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::uicore {

namespace {

// Used by both the constructor and updateSkin(), so the insets stay the same after a skin change.
std::unique_ptr<CJiuGongImage> tipBackground()
{
    return std::make_unique<CJiuGongImage>(true, QStringLiteral("img_table_tip"), 1, 4, 1, 4);
}

}  // namespace

CBaseTableTipWidget::CBaseTableTipWidget(QWidget* parent)
    : CBaseWidget(parent), m_pBackground(tipBackground()),
      m_font(CUIResMgr::getInstance()->font(QStringLiteral("fnt_table_text_default")))
{
    setObjectName(QStringLiteral("basetabletipwidget"));
    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(1.0);
    setGraphicsEffect(effect);
    // The text is still empty here, so the window starts with width 0; m_font is already set by
    // the initialiser list.
    fitWidth();
    // These flags make it a window of its own, yet parentWidget() still returns the parent, which
    // forwardToParent() needs.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setMouseTracking(false);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("TipWidget"));
}

// Defined here because the header only forward-declares CJiuGongImage, and unique_ptr needs the
// complete type to delete it.
CBaseTableTipWidget::~CBaseTableTipWidget() = default;

void CBaseTableTipWidget::setTipText(const QString& text)
{
    m_strText = text;
    fitWidth();
}

void CBaseTableTipWidget::setTipFont(const QFont& font)
{
    m_font = font;
}

void CBaseTableTipWidget::fitWidth()
{
    // The 20 extra pixels leave 10 on each side of the centred text: an advance of 80 gives a
    // width of 100.
    setFixedWidth(m_strText.isEmpty() ? 0 : QFontMetrics(m_font).horizontalAdvance(m_strText) + 20);
}

void CBaseTableTipWidget::updateSkin()
{
    // Replaced before the base class reacts to the new skin, so a repaint from there already finds
    // the new image.
    m_pBackground = tipBackground();
    CBaseWidget::updateSkin();
}

void CBaseTableTipWidget::enterEvent(QEvent* event)
{
    CBaseWidget::enterEvent(event);
}

void CBaseTableTipWidget::leaveEvent(QEvent* event)
{
    CBaseWidget::leaveEvent(event);
    hide();
}

void CBaseTableTipWidget::mouseMoveEvent(QMouseEvent* event)
{
    CBaseWidget::mouseMoveEvent(event);
    forwardToParent(event);
}

void CBaseTableTipWidget::mousePressEvent(QMouseEvent* event)
{
    CBaseWidget::mousePressEvent(event);
    forwardToParent(event);
}

void CBaseTableTipWidget::forwardToParent(QMouseEvent* event)
{
    QWidget* parent = parentWidget();
    if (parent == nullptr) {
        return;
    }
    // The tip takes no focus itself, so the nearest ancestor that accepts focus gets it, starting
    // with the parent. This happens before the event is sent, for moves as well as presses.
    for (QWidget* widget = parent; widget != nullptr; widget = widget->parentWidget()) {
        if (widget->focusPolicy() != Qt::NoFocus) {
            widget->setFocus(Qt::MouseFocusReason);
            break;
        }
    }
    // Goes through global coordinates because the tip is a separate window. A point at (5, 5) in a
    // tip at global (110, 55) is (15, 10) in a parent at global (100, 50).
    const QPoint pos = parent->mapFromGlobal(mapToGlobal(event->pos()));
    QMouseEvent forwarded(event->type(), pos, parent->mapToGlobal(pos), event->button(), event->buttons(),
                          event->modifiers() | Qt::ControlModifier);
    // sendEvent() returns only after the parent has handled the event, so an event on the stack is
    // enough.
    QApplication::sendEvent(parent, &forwarded);
}

void CBaseTableTipWidget::paintEvent(QPaintEvent* event)
{
    CBaseWidget::paintEvent(event);
    // An empty text gives width 0, and then there is nothing to paint.
    if (width() <= 0) {
        return;
    }
    QPainter painter(this);
    if (m_pBackground) {
        m_pBackground->draw(&painter, 0, rect());
    }
    painter.setFont(m_font);
    painter.setPen(CUIResMgr::getInstance()->color(QStringLiteral("clr_table_text_default")));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_strText);
}

}  // namespace norva::pylon::uicore
