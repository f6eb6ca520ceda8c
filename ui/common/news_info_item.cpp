/*
 * Draws one clickable news row and keeps its hover and pressed flags. Mouse events change the
 * flags and ask for a repaint, and paintEvent turns them into one background colour. The row never
 * clears its own pressed flag on release: that is left to setPressed.
 */
#include "ui/common/news_info_item.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"

namespace norva::pylon::ui {

CNewsInfoItem::CNewsInfoItem(QWidget* parent) : CBaseWidget(QStringLiteral("norva_bg_fxbl"), false, parent)
{
    m_pHeadline = new uicore::CLabel(tr("文章名称"), this);
    m_pHeadline->setWordWrap(true);
    m_pHeadline->setColorKey("clr_text");
    m_pHeadline->setFontKey("fnt_14");
    m_pTime = new uicore::CLabel(tr("8:00"), this);
    m_pTime->setColorKey("clr_default_light_gray");
    m_pTime->setFontKey("fnt_12");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 8, 8);
    column->setSpacing(6);
    column->addWidget(m_pHeadline);
    auto* timeRow = new QHBoxLayout;
    timeRow->setContentsMargins(0, 0, 0, 0);
    timeRow->setSpacing(0);
    timeRow->addWidget(m_pTime);
    timeRow->addStretch();
    column->addLayout(timeRow);
}

void CNewsInfoItem::setHeadline(const QString& text)
{
    m_pHeadline->setText(text);
}

void CNewsInfoItem::setTime(const QString& text)
{
    m_pTime->setText(text);
}

void CNewsInfoItem::setArticleAddress(const QString& address)
{
    m_strAddress = address;
}

void CNewsInfoItem::setPressed(bool pressed)
{
    m_bPressed = pressed;
    update();
}

void CNewsInfoItem::enterEvent(QEvent* event)
{
    m_bHovered = true;
    update();
    CBaseWidget::enterEvent(event);
}

void CNewsInfoItem::leaveEvent(QEvent* event)
{
    m_bHovered = false;
    update();
    CBaseWidget::leaveEvent(event);
}

void CNewsInfoItem::mousePressEvent(QMouseEvent* event)
{
    // Set before the signal, so a slot that calls setPressed on this row has the last word. The
    // mouse button is not looked at, so a right press reports the row too.
    m_bPressed = true;
    emit sigItemClicked();
    update();
    CBaseWidget::mousePressEvent(event);
}

void CNewsInfoItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit sigItemDoubleClicked(m_strAddress);
    CBaseWidget::mouseDoubleClickEvent(event);
}

void CNewsInfoItem::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // Hover wins over pressed: a row just clicked keeps the hover colour while the mouse is on it
    // and shows the pressed one after the mouse leaves.
    const char* key = m_bHovered ? "clr_table_item_hover" : m_bPressed ? "clr_table_item_press" : "clr_table_item_normal";
    QPainter painter(this);
    painter.fillRect(rect(), uicore::CUIResMgr::getInstance()->color(QLatin1String(key)));
}

}  // namespace norva::pylon::ui
