/*
 * Paints a flat background with the window title centred on it, taking colours and font from the
 * skin resources at each paint.
 */
#include "core/UiCore/DockSystem/placeholder_panel.h"

#include <QPainter>

#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::ui {

namespace {
constexpr int kPanelFlags = 512;
}

CPlaceholderPanel::CPlaceholderPanel(const QString& key, int instanceNumber, QWidget* parent)
    : ITradeDockableWidget(false, key, instanceNumber, kPanelFlags, parent)
{
}

void CPlaceholderPanel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    const uicore::CUIResMgr* res = uicore::CUIResMgr::getInstance();
    QPainter painter(this);
    painter.fillRect(rect(), res->color(QStringLiteral("clr_dock_tab_gra_3")));
    painter.setPen(res->color(QStringLiteral("clr_default")));
    painter.setFont(res->font(QStringLiteral("fnt_default_normal")));
    // The single-line flag makes Qt treat line breaks in the title as spaces, so the text stays on
    // one line.
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, windowTitle());
}

}  // namespace norva::pylon::ui
