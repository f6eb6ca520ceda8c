#pragma once

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {

// The drop indicator every dock element owns: a translucent tool window filled red over the zone
// a dragged element would land in. Made without parent and hidden. GUI thread.
class CDockNavigator : public CBaseWidget
{
    Q_OBJECT

public:
    CDockNavigator();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The selection frame over the selected tab set: it paints nothing itself, the style sheet gives
// the object name "vemt_qoralint_dockframewidget" its look. Mouse events pass through. GUI thread.
class CDockFrameWidget : public CBaseWidget
{
    Q_OBJECT

public:
    explicit CDockFrameWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace norva::pylon::uicore
