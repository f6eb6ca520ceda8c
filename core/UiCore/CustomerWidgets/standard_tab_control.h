#pragma once

#include "core/UiCore/Widgets/tab_control.h"

namespace norva::pylon::uicore {

// The tab control with the program's standard look: headers from x 0 overlapping by one pixel so
// that neighbours share a border, and every page built with the same images, margins, fonts and
// colours. GUI thread.
class CStandardTabControl : public CBaseTabControl
{
public:
    explicit CStandardTabControl(QWidget* parent = nullptr);

    // textFlags -1 keeps the page's centred default; callers pass 0x180 (left, centred, one line).
    CBaseTabPage* addTabPage(const QString& title, int textFlags, QWidget* content);
    CBaseTabPage* createTabPage(const QString& title, int textFlags, QWidget* content);
    // Null outside 0 .. count-1 or for a page without content.
    QWidget* pageWidget(int index) const;

    // Colours and fonts follow a skin change; images and sizes stay as built.
    void updateSkin(int a, int b) override;
};

}  // namespace norva::pylon::uicore
