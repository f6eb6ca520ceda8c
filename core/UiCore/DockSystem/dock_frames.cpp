#include "core/UiCore/DockSystem/dock_frames.h"

#include <QPainter>

namespace norva::pylon::uicore {

CDockNavigator::CDockNavigator() : CBaseWidget(QStringLiteral("docknavigator"), false, nullptr)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void CDockNavigator::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::red);
}

CDockFrameWidget::CDockFrameWidget(QWidget* parent)
    : CBaseWidget(QStringLiteral("vemt_qoralint_dockframewidget"), false, parent)
{
    // A child that fills nothing is see-through as it is; the translucent-background attribute
    // would also keep Qt from painting the style sheet's border, which is all the frame shows.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_StyledBackground);
}

void CDockFrameWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
}

}  // namespace norva::pylon::uicore
